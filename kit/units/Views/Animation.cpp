/*
 * Runs the frame animation for a view that embeds this state and passes in itself, its flag and
 * its slot. Switching on creates a timer; its ticks come back through the view into Tick, which
 * advances the frame or ends the run. Start and Stop are reached through SetAnimated, so flag and
 * timer change together. The setters ignore unchanged values and otherwise lead to a redraw or a
 * restart.
 */
#include "kit/units/Views/Animation.h"

#include <algorithm>

#include "kit/GE/GenBitmap.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Core/View.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Bitmap.h"

namespace Views {

namespace {

// Canvases announce their changes; other bitmaps never change.
bool AnnouncesChanges(Resources::Bitmap* bitmap) {
    return JqCast<Graphics::Canvas>(bitmap) != nullptr;
}

} // namespace

void AnimatedBitmap::Start(XSlot tick, int32_t frameDelay) {
    // Disables a previous timer first, so that two timers do not tick into the same slot.
    Stop();
    Timer = JqNew<Core::Timer>();
    Timer->OnSetOnTrigger(tick);
    Timer->OnSetBegin(Begin);
    Timer->OnSetPeriod(std::max(frameDelay, 10));
    Timer->OnSetEnabled(true);
    Frame = 0;
    Cycles = 0;
}

void AnimatedBitmap::Stop() {
    if (Timer)
        Timer->OnSetEnabled(false);
    Timer = nullptr;
    Frame = 0;
}

void AnimatedBitmap::SetAnimated(Core::View* view, bool& animated, bool value, XSlot tick) {
    if (value == animated)
        return;
    // The flag stays true even when the bitmap has no animation and no timer is made; a later
    // Restart with an animated bitmap then starts it.
    animated = value;
    if (value && Bitmap && Bitmap->OnGetIsAnimated())
        Start(tick, Bitmap->OnGetFrameDelay());
    else
        Stop();
    view->InvalidateView();
}

void AnimatedBitmap::Restart(Core::View* view, bool& animated, XSlot tick) {
    if (!animated)
        return;
    // Off first, because SetAnimated ignores a value that is already set.
    SetAnimated(view, animated, false, tick);
    SetAnimated(view, animated, true, tick);
}

void AnimatedBitmap::Tick(Core::View* view, bool& animated, bool endless, XSlot tick) {
    // With 3 frames the ticks show 1 and then 2; the third tick finds 2 + 1 < 3 false and ends the
    // run.
    if (Bitmap && Frame + 1 < Bitmap->OnGetNoOfFrames()) {
        ++Frame;
        view->InvalidateView();
        return;
    }
    const int32_t cycles = Cycles + 1;
    SetAnimated(view, animated, false, tick);
    if (endless) {
        SetAnimated(view, animated, true, tick);
        // Start has just cleared the count, so the saved one is put back.
        Cycles = cycles;
    }
    // Signalled last, so a handler finds the flag and timer already settled.
    JqSignal(OnFinished, view);
}

void AnimatedBitmap::Hold(Core::View* view, bool hold) {
    // Enabled equals hold exactly when there is something to switch; a repeated call returns here.
    if (!Timer || Timer->OnGetEnabled() != hold)
        return;
    Timer->OnSetEnabled(!hold); // on again, the timing starts over
    if (hold) {
        Frame = 0;
        view->InvalidateView();
    }
}

void AnimatedBitmap::SetBegin(Core::View* view, bool& animated, int32_t value, XSlot tick) {
    if (value == Begin)
        return;
    Begin = value;
    Restart(view, animated, tick);
}

// While a timer exists Shown returns Frame, so the new number becomes visible after the timer is
// dropped.
void AnimatedBitmap::SetFrameNumber(Core::View* view, int32_t value) {
    value = std::max(value, 0);
    if (value == FrameNumber)
        return;
    FrameNumber = value;
    view->InvalidateView();
}

void AnimatedBitmap::SetOpacity(Core::View* view, int32_t value) {
    value = std::clamp(value, 0, 255);
    if (value == Opacity)
        return;
    Opacity = value;
    view->InvalidateView();
}

bool AnimatedBitmap::SwapBitmap(Resources::Bitmap* value, XSlot observer) {
    if (value == Bitmap)
        return false;
    // Detaching has to come before the assignment, while Bitmap still names the old one.
    if (AnnouncesChanges(Bitmap))
        JqDetachObjObserver(observer, Bitmap, 0);
    Bitmap = value;
    if (AnnouncesChanges(value))
        JqAttachObjObserver(observer, value, 0);
    return true;
}

// The embedding view must call this from its own Mark, since the collector does not see this
// struct as an object.
void AnimatedBitmap::Mark() const {
    JqMarkObject(Timer);
    JqMarkSlot(OnFinished);
    JqMarkObject(Bitmap);
}

// Keeps a single entry; the returned reference shows other values after a call for another frame
// or image.
const AnimatedBitmap::FrameFacts& AnimatedBitmap::FactsOf(GenBitmap* image, int32_t frame) {
    const FrameFacts& k = facts_;
    if (k.stamp != image->Stamp || k.frame != frame || k.width != image->Width || k.height != image->Height ||
        k.frameWidth != image->FrameWidth || k.frameHeight != image->FrameHeight) {
        const GenRect f = GenFrameRect(image, frame);
        facts_ = FrameFacts{image->Stamp,       frame,
                            image->Width,       image->Height,
                            image->FrameWidth,  image->FrameHeight,
                            XPoint{f.X2 - f.X1, f.Y2 - f.Y1}, GenIsFrameOpaque(image, frame)};
    }
    return facts_;
}

} // namespace Views
