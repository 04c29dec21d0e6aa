// Views::Frame: a nine-cell frame drawn from the 3 x 3 grid of a bitmap frame: corners at
// their size, edges and interior tiled; each edge can be switched off, optionally animated.
#pragma once

#include "kit/runtime/jqslot.h"
#include "kit/units/Core/View.h"
#include "kit/units/Views/Animation.h"

struct GenBitmap;

namespace Views {

class Frame : public Core::View {
    JQ_CLASS(Frame, Core::View)
public:
    Frame(XObject* owner, intptr_t arg);
    void Mark() override;

    void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) override;
    XRect GetOpaqueArea(XPoint offset) override;
    void MoveView(XPoint delta) override;
    XRect GetExtent() override { return bounds_; }

    void Activate();

    bool OnGetDrawInterior() const { return drawInterior_; }
    void OnSetDrawInterior(bool value) { SetFlag(drawInterior_, value); }
    bool OnGetDrawUpperEdge() const { return drawUpper_; }
    void OnSetDrawUpperEdge(bool value) { SetFlag(drawUpper_, value); }
    bool OnGetDrawRightEdge() const { return drawRight_; }
    void OnSetDrawRightEdge(bool value) { SetFlag(drawRight_, value); }
    bool OnGetDrawBottomEdge() const { return drawBottom_; }
    void OnSetDrawBottomEdge(bool value) { SetFlag(drawBottom_, value); }
    bool OnGetDrawLeftEdge() const { return drawLeft_; }
    void OnSetDrawLeftEdge(bool value) { SetFlag(drawLeft_, value); }
    bool OnGetAnimated() const { return animated_; }
    // True while the frames run (Animated with an animated bitmap); Looped once they started over
    // on their own, so that they may run without end.
    bool Animating() const { return picture_.Timer != nullptr; }
    bool Looped() const { return picture_.Cycles > 0; }
    // Holds running frames at the first one, or lets them run on.
    void HoldAnimation(bool hold) { picture_.Hold(this, hold); }
    void OnSetAnimated(bool value);
    bool OnGetEndless() const { return endless_; }
    void OnSetEndless(bool value) { endless_ = value; }
    XSlot OnGetOnFinished() const { return picture_.OnFinished; }
    void OnSetOnFinished(XSlot value) { picture_.OnFinished = value; }
    int32_t OnGetBegin() const { return picture_.Begin; }
    void OnSetBegin(int32_t value);
    int32_t OnGetFrameNumber() const { return picture_.FrameNumber; }
    void OnSetFrameNumber(int32_t value);
    int32_t OnGetOpacity() const { return picture_.Opacity; }
    void OnSetOpacity(int32_t value);
    Resources::Bitmap* OnGetBitmap() const { return picture_.Bitmap; }
    void OnSetBitmap(Resources::Bitmap* value);
    XRect OnGetBounds() const { return bounds_; }
    void OnSetBounds(XRect value);

    int32_t ShownFrame() const { return picture_.Shown(); }

private:
    void SetFlag(bool& field, bool value);
    // The largest block of cells of a frame of size that replaces its pixels: the cells whose
    // pixels are opaque where that size shows them (relative to the frame's corner).
    static XRect OpaqueBlock(GenBitmap* image, int32_t frame, XPoint size);
    XSlot TriggerSlot() { return JqSlot<&Frame::trigger>(this); }
    void trigger(XObject* sender);
    void observerSlot(XObject* sender);

    bool drawInterior_{};
    bool drawUpper_{};
    bool drawRight_{};
    bool drawBottom_{};
    bool drawLeft_{};
    bool animated_{};
    bool endless_{};
    AnimatedBitmap picture_{};
    XRect bounds_{};
    struct Known {
        uint64_t stamp; // of the bitmap's pixels; 0: nothing known
        int32_t frame;
        XPoint size;
        XRect block;
    };
    // Of the last two bitmaps shown, the latest first: a row's frame changes between two with
    // its focus.
    Known known_[2]{};
};

} // namespace Views
