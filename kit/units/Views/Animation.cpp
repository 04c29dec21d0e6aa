#include "kit/units/Views/Animation.h"

#include <algorithm>

#include "kit/runtime/jqgc.h"
#include "kit/units/Graphics/Canvas.h"

namespace Views {

void FrameAnimation::Start(XSlot tick, int32_t begin, int32_t frameDelay) {
    Stop();
    Timer = JqNew<Core::Timer>();
    Timer->OnSetOnTrigger(tick);
    Timer->OnSetBegin(begin);
    Timer->OnSetPeriod(std::max(frameDelay, 10));
    Timer->OnSetEnabled(true);
    Frame = 0;
}

void FrameAnimation::Stop() {
    if (Timer)
        Timer->OnSetEnabled(false);
    Timer = nullptr;
    Frame = 0;
}

void FrameAnimation::Mark() const {
    JqMarkObject(Timer);
}

bool AnnouncesChanges(Resources::Bitmap* bitmap) {
    return JqCast<Graphics::Canvas>(bitmap) != nullptr;
}

} // namespace Views
