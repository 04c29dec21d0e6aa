// The automatic channel scan: the confirm dialog, the progress dialog that runs the middleware's
// scan (also as two passes, one per tuner, inside the first-time setup), and the error and
// complete dialogs that follow it. ChannelsDialogClass is the base of the channel dialogs.
#pragma once

#include "app/ListForm/ChannelLists.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/SkinBin/Controls.h"

namespace Channels {

class ChannelsDialogClass : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(ChannelsDialogClass, NonMenuSystem::RDXWidgetClass)
public:
    ChannelsDialogClass(XObject* owner, intptr_t arg);

protected:
    // Opens the next state with this chain's open-mode word (after closing).
    void OpenNext();
};

// "Auto Tuning (Cable) - Tuner1" and the like, from the medium and the source given.
XString ScanCaption(int32_t source);
// Analog and digital as a scan of the current source must take them.
void ScanKinds(bool* analog, bool* digital);

class AutoTuningConfirmDialog : public NonMenuSystem::ConfirmOneOptionDialog {
    JQ_CLASS(AutoTuningConfirmDialog, NonMenuSystem::ConfirmOneOptionDialog)
public:
    AutoTuningConfirmDialog(XObject* owner, intptr_t arg);
    void OnSetConfirmType(uint32_t value) override;
    void EnterNextState(XObject* sender) override;
};

class AutoTuningDialog : public ChannelsDialogClass {
    JQ_CLASS(AutoTuningDialog, ChannelsDialogClass)
public:
    AutoTuningDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;
    void EnterNextState(XObject* sender) override;

    void ShowWaiting(bool show);
    virtual void StartScanProgress(XObject* sender);
    virtual void AbortScan();
    virtual void StopScan(XObject* sender);

    bool OnGetIsInitialSetup() const { return IsInitialSetup_; }
    void OnSetIsInitialSetup(bool value) { IsInitialSetup_ = value; }
    XSlot OnGetOnStop() const { return OnStop_; }
    void OnSetOnStop(XSlot value) { OnStop_ = value; }

    bool BothTuners{};
    int32_t ChannelsFound{};
    int32_t Tuner1Medium{};
    int32_t Tuner2Medium{};
    bool SecondPass{};
    int32_t SecondChannelsFound{};

    Views::Text* PercentText() { return &percent_; }
    Views::Text* CountText() { return &count_; }
    Views::Text* ChannelText() { return &channel_; }
    Views::Text* WaitingText() { return &waiting_; }
    Views::Text* FoundLabel() { return &foundLabel_; }
    SkinBin::ProgressRDX* Bar() { return &bar_; }

protected:
    // Every key stays here; the two stop keys (2, 45) abort the scan. False for any other event.
    bool StopKey(Core::Event* event);
    // The events besides keys and the scan's reports: the rating region passes on, standby aborts
    // and passes on, the rest stays here.
    XObject* OtherEvent(Core::Event* event);

private:
    void Progress(Core::Event* event);
    void PassEnded(Core::Event* event);
    void SetTexts();

    bool IsInitialSetup_{};
    Views::Text progressLabel_{this, 0};
    Views::Text foundLabel_{this, 0};
    Views::Rectangle rect1_{this, 0};
    Views::Rectangle rect2_{this, 0};
    Views::Rectangle rect3_{this, 0};
    Views::Text percent_{this, 0};
    SkinBin::ProgressRDX bar_{this, 0};
    Views::Text count_{this, 0};
    Views::Text channel_{this, 0};
    XSlot OnStop_{};
    Views::Text waiting_{this, 0};
};

class AutoTuningErrorDialog : public ChannelsDialogClass {
    JQ_CLASS(AutoTuningErrorDialog, ChannelsDialogClass)
public:
    AutoTuningErrorDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    void EnterNextState(XObject* sender) override;
    void ExitSlot(XObject* sender);

    SkinBin::Button* OkButton() { return &ok_; }
    SkinBin::Button* ExitButton() { return &exit_; }

private:
    void SetTexts();
    Views::MultilineText warning_{this, 0};
    SkinBin::Button ok_{this, 0};
    SkinBin::Button exit_{this, 0};
};

class AutoTuningCompleteDialog : public ChannelsDialogClass {
    JQ_CLASS(AutoTuningCompleteDialog, ChannelsDialogClass)
public:
    AutoTuningCompleteDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;
    void ExitSlot(XObject* sender);

    XSlot OnGetOnExit() const { return OnExit_; }
    void OnSetOnExit(XSlot value) { OnExit_ = value; }
    XSlot OnGetOnReturn() const { return OnReturn_; }
    void OnSetOnReturn(XSlot value) { OnReturn_ = value; }
    bool OnGetIsInitialSetup() const { return IsInitialSetup_; }
    void OnSetIsInitialSetup(bool value) { IsInitialSetup_ = value; }

    ListForm::MasterChannelList* List() { return &list_; }
    Views::Text* FoundText() { return &found_; }

private:
    void SetTexts();
    ListForm::MasterChannelList list_{this, 0};
    Views::Text chHeading_{this, 0};
    Views::Text rfHeading_{this, 0};
    Views::Text found_{this, 0};
    Views::Text typeHeading_{this, 0};
    Views::Text skipHeading_{this, 0};
    XSlot OnExit_{};
    XSlot OnReturn_{};
    bool IsInitialSetup_{};
};

} // namespace Channels
