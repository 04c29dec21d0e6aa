// What the image and frame views share: the bitmap they show, which frame of it, and the
// frame animation (a fresh Core::Timer per start, counting the shown frame from 0). Not a
// GUI object itself; the view embeds it as a field, marks it, and passes itself, its
// Animated flag and its trigger slot in.
#pragma once

#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Timer.h"

struct GenBitmap;

namespace Resources {
class Bitmap;
}

namespace Core {
class View;
}

namespace Views {

struct AnimatedBitmap {
    Core::Timer* Timer{};
    int32_t Frame{};
    XSlot OnFinished{};
    int32_t Begin{};
    int32_t FrameNumber{};
    int32_t Opacity{};
    Resources::Bitmap* Bitmap{};
    // Times the frames started over on their own (endless) since the animation was switched on.
    int32_t Cycles{};

    // The Animated setter: switching on with an animated bitmap starts a new timer ticking
    // into tick, anything else drops the timer; the view is invalidated either way.
    void SetAnimated(Core::View* view, bool& animated, bool value, XSlot tick);
    // Animated off and on again, when it is on.
    void Restart(Core::View* view, bool& animated, XSlot tick);
    // A timer tick: the next frame, or after the last one a stop (and a new start when
    // endless) and OnFinished.
    void Tick(Core::View* view, bool& animated, bool endless, XSlot tick);
    // Holds running frames at the first one (for a picture that does not depend on when it is
    // taken), or lets them run on from there.
    void Hold(Core::View* view, bool hold);
    void SetBegin(Core::View* view, bool& animated, int32_t value, XSlot tick);
    void SetFrameNumber(Core::View* view, int32_t value);
    void SetOpacity(Core::View* view, int32_t value);
    // Stores a new bitmap and moves observer to it from the old one (only bitmaps that
    // announce changes are observed); false when it is the same bitmap.
    bool SwapBitmap(Resources::Bitmap* value, XSlot observer);
    // The frame shown: the animation's while a timer exists, else FrameNumber.
    int32_t Shown() const { return Timer ? Frame : FrameNumber; }
    void Mark() const;

    // Of a frame of the bitmap: its size in the bitmap and whether every pixel of it is opaque.
    // The walk asks a view for its opaque area on every redraw, so the answer is kept with the
    // bitmap's stamp (new whenever its pixels may have changed) and its frame layout.
    struct FrameFacts {
        uint64_t stamp; // 0: nothing known
        int32_t frame, width, height, frameWidth, frameHeight;
        XPoint size;
        bool opaque;
    };
    const FrameFacts& FactsOf(GenBitmap* image, int32_t frame);

private:
    // First tick after Begin (or one frame delay when Begin is 0), then every frame delay,
    // at least 10 ms.
    void Start(XSlot tick, int32_t frameDelay);
    // Disables and drops the timer; the collector takes it.
    void Stop();

    FrameFacts facts_{};
};

} // namespace Views
