// Record::TimeshiftStatusDialog: the bar shown while live TV is paused or time-shifted. It shows
// the channel, the clock and the signal icons, and a playback bar with the share of the allowed
// buffer that is filled, the playback position in it, the play state and the speed; it polls
// the time-shift status once a second and hands the transport keys to the middleware.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/Record/RecordTexts.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Core/Timer.h"

namespace Record {

inline constexpr int32_t HGL_TIMESHIFT_PLAY_STATE_PAUSE = 1;
inline constexpr int32_t HGL_TIMESHIFT_PLAY_STATE_PLAY = 2;
inline constexpr int32_t HGL_TIMESHIFT_PLAY_STATE_FAST_FORWARD = 3;
inline constexpr int32_t HGL_TIMESHIFT_PLAY_STATE_SLOW_FORWARD = 4;
inline constexpr int32_t HGL_TIMESHIFT_PLAY_STATE_FAST_BACKWARD = 5;
inline constexpr int32_t HGL_TIMESHIFT_PLAY_STATE_SLOW_BACKWARD = 6;

// The longest buffer in seconds for a duration setting 0 to 4; any other setting falls back to
// the shortest, since the marker divides by the limit.
int32_t TimeshiftBufferLimit(int32_t durationSetting);

class TimeshiftStatusDialog : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(TimeshiftStatusDialog, NonMenuSystem::RDXWidgetClass)
public:
    TimeshiftStatusDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // A closed bar polls no more, though the collector frees it later.
    void Close() override;

    // One poll of the clock and the time-shift status, and the bar redrawn.
    void StatusCheckSlot(XObject* sender);
    void LoadSettings();
    void UpdateBanner();
    void HideAllInfo();

    int32_t OnGetPlayState() const { return PlayState; }
    void OnSetPlayState(int32_t value);
    int32_t OnGetPlayRate() const { return PlayRate; }
    void OnSetPlayRate(int32_t value);

    bool HasProgramInfo = false;
    Core::Timer StatusTimer{this, 0};
    Structures::LocalTime* BufferStart = nullptr;
    Structures::LocalTime* NowTime = nullptr;
    int32_t BufferLimit = 0;
    int32_t PlayState = HGL_TIMESHIFT_PLAY_STATE_PLAY;
    int32_t PlayRate = 2;
    Structures::EventInfo* ProgramInfo = nullptr;

    Views::Text channelNumber{this, 0};
    Views::Text channelName{this, 0};
    Views::Text dateClock{this, 0};
    Views::Line separator{this, 0};
    Views::Image inputIcon{this, 0};
    Views::Image dolbyIcon{this, 0};
    Views::Image sdhdIcon{this, 0};
    Views::Text rating{this, 0};
    Views::Image audioIcon{this, 0};
    Views::Image resolutionIcon{this, 0};
    Views::Image ccIcon{this, 0};
    Views::Image recordIcon{this, 0};
    Views::Frame barBackground{this, 0};
    Views::Image playStateIcon{this, 0};
    Views::Text speed{this, 0};
    Views::Text bufferStartClock{this, 0};
    Views::Text bufferEndClock{this, 0};
    SkinBin::ProgressRDX bufferBar{this, 0};
    SkinBin::ProgressRDX positionBar{this, 0};
    Views::Line marker{this, 0};
    Views::Text positionClock{this, 0};
    Views::Text programTitle{this, 0};
    Views::Text programTime{this, 0};

private:
    void ShowClock();
    // The speed label for the state and rate shown.
    void ShowSpeed();
};

} // namespace Record
