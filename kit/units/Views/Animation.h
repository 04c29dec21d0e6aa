// The frame animation shared by the image and frame views: a fresh Core::Timer per start,
// counting the shown frame from 0. Not a GUI object itself; the view embeds it as a field
// and marks it.
#pragma once

#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Timer.h"

namespace Resources {
class Bitmap;
}

namespace Views {

struct FrameAnimation {
    Core::Timer* Timer{};
    int32_t Frame{};

    // Starts a new timer ticking into tick: first tick after begin (or one frame delay when
    // begin is 0), then every frame delay, at least 10 ms.
    void Start(XSlot tick, int32_t begin, int32_t frameDelay);
    // Disables and drops the timer; the collector takes it.
    void Stop();
    bool Running() const { return Timer != nullptr; }
    // The frame shown: the animation's while a timer exists, else the still frame number.
    int32_t Shown(int32_t frameNumber) const { return Timer ? Frame : frameNumber; }
    void Mark() const;
};

// Whether image and frame views observe the bitmap: canvases announce their changes.
bool AnnouncesChanges(Resources::Bitmap* bitmap);

} // namespace Views
