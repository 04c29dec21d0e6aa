// The full-screen programme guide: the set's channels on the left, the programmes of one channel
// on the right, the live picture shrunk into the lower left, the details of the focused programme
// in the lower right and a header with the input, the current channel, the volume and the clock.
// Resting on a channel tunes to it (only shows its programmes while the set records); the record
// key or OK on a programme hands over to the recording screens.
#pragma once

#include "app/Channels/EPGInfoForm.h"
#include "app/ListForm/GuideLists.h"
#include "app/NonMenuSystem/Widgets.h"

namespace Channels {

class FullEPGDialog : public NonMenuSystem::WidgetClass {
    JQ_CLASS(FullEPGDialog, NonMenuSystem::WidgetClass)
public:
    static constexpr int32_t kTimeOutMs = 60000;
    static constexpr int32_t kVolumeMs = 2000;
    static constexpr int32_t kClockMs = 2000;

    FullEPGDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;

    void UpdateBanner();
    void UpdateEPGInfo(XObject* sender);
    void RefreshSlot(XObject* sender);
    void ChannelChangeSlot(XObject* sender);
    void UpdateVolume(int32_t key);
    void ToggleMute();
    void ClearVolume(XObject* sender);
    // The details panel's programme title and description (read by the timer editor).
    XString GetFocusedProgramTitle() const { return details_.OnGetTitle(); }
    XString GetFocusedProgramSubtitle() const { return details_.OnGetDescriptionText(); }

    ListForm::EPGChannelList* ChannelList() { return &channels_; }
    ListForm::EPGProgramList* ProgramList() { return &programs_; }
    EPGInfoForm* Details() { return &details_; }
    Views::Text* SourceLabel() { return &sourceLabel_; }
    Views::Text* ChannelNumber() { return &channelNumber_; }
    Views::Text* ChannelName() { return &channelName_; }
    Views::Text* VolumeText() { return &volumeText_; }
    Views::Text* ClockText() { return &clock_; }
    Views::Image* RecordingFlag() { return &recordFlag_; }
    Core::Timer* VolumeTimer() { return &volumeTimer_; }
    Core::Timer* ClockTimer() { return &clockTimer_; }

private:
    void LoadTexts();
    void LayoutClock();
    void HandleAcquired(Core::Event* event);

    Views::Frame sourceBox_{this, 0};
    Views::Text sourceLabel_{this, 0};
    Views::Frame channelBox_{this, 0};
    Views::Text channelNumber_{this, 0};
    Views::Text channelName_{this, 0};
    Views::Text volumeText_{this, 0};
    Views::Frame clockBox_{this, 0};
    Views::Text clock_{this, 0};
    Views::Frame channelPanel_{this, 0};
    Views::Frame programPanel_{this, 0};
    Views::Text channelTitle_{this, 0};
    Views::Text programTitle_{this, 0};
    Views::Line rules_[2]{{this, 0}, {this, 0}};
    ListForm::EPGChannelList channels_{this, 0};
    ListForm::EPGProgramList programs_{this, 0};
    Views::Frame videoBorder_{this, 0};
    Views::Image recordFlag_{this, 0};
    EPGInfoForm details_{this, 0};
    Core::Timer volumeTimer_{this, 0};
    Core::Timer clockTimer_{this, 0};
};

} // namespace Channels
