// The recording disk's dialogs: a two-button confirm base and a one-button status base, and on
// them the format confirm and its progress (which waits for the middleware's result), the speed
// test confirm and its progress, the disk's status and the error shown without a disk.
#pragma once

#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "kit/units/Core/Timer.h"

namespace Record {

class RecordConfirmDialog : public NonMenuSystem::ConfirmOptionDialog {
    JQ_CLASS(RecordConfirmDialog, NonMenuSystem::ConfirmOptionDialog)
public:
    RecordConfirmDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    void OnSetYesButtonLabel(XString value) override;
    void OnSetNoButtonLabel(XString value) override;

    void DoActivate(XObject* sender);
    void DoYesMethod(XObject* sender);
    XSlot OnGetOnYesSlot() const { return OnYesSlot_; }
    void OnSetOnYesSlot(XSlot value) { OnYesSlot_ = value; }
    XSlot OnGetOnNoSlot() const { return OnNoSlot_; }
    void OnSetOnNoSlot(XSlot value) { OnNoSlot_ = value; }

    SkinBin::Button* YesButton() { return &yes_; }
    SkinBin::Button* NoButton() { return &no_; }

private:
    SkinBin::Button yes_{this, 0};
    SkinBin::Button no_{this, 0};
    XSlot OnYesSlot_{};
    XSlot OnNoSlot_{};
};

class USBDiskFormatDialog : public RecordConfirmDialog {
    JQ_CLASS(USBDiskFormatDialog, RecordConfirmDialog)
public:
    USBDiskFormatDialog(XObject* owner, intptr_t arg);
};

class USBSpeedCheckDialog : public RecordConfirmDialog {
    JQ_CLASS(USBSpeedCheckDialog, RecordConfirmDialog)
public:
    USBSpeedCheckDialog(XObject* owner, intptr_t arg);
};

class RecordStatusDialog : public NonMenuSystem::ConfirmOneOptionDialog {
    JQ_CLASS(RecordStatusDialog, NonMenuSystem::ConfirmOneOptionDialog)
public:
    RecordStatusDialog(XObject* owner, intptr_t arg);
    void EnterNextState(XObject* sender) override;
    // By the button's label: "Done" or "OK" goes on, "Cancel" goes back.
    void DoActivate(XObject* sender);
};

class USBDiskStatusDialog : public RecordStatusDialog {
    JQ_CLASS(USBDiskStatusDialog, RecordStatusDialog)
public:
    USBDiskStatusDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    static constexpr int kRows = 4; // total, available, file system, qualification
    Views::Text Labels[kRows]{{this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Text Values[kRows]{{this, 0}, {this, 0}, {this, 0}, {this, 0}};
};

// The progress dialogs' waiting text: the word and one to three dots, a step every 500 ms.
class RecordProgressDialog : public RecordStatusDialog {
    JQ_CLASS(RecordProgressDialog, RecordStatusDialog)
public:
    RecordProgressDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    // The waiting text stays below a question that wrapped onto more lines.
    void Refresh(XObject* sender) override;

    void WaitingSlot(XObject* sender);
    // Ends the waiting: the text centred, the timer stopped.
    void StopWaiting(XString text);

    Views::Text WaitText{this, 0};
    Core::Timer WaitTimer{this, 0};
    int32_t WaitStep = 0;

protected:
    void SetWaitWord(const XStringVariant& word, XRect bounds);

private:
    XStringField word_{};
};

class USBDiskFormatStatusDialog : public RecordProgressDialog {
    JQ_CLASS(USBDiskFormatStatusDialog, RecordProgressDialog)
public:
    USBDiskFormatStatusDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void OnSetWarningInfo(XString value) override;

    // A format that reports nothing for this long has failed as far as the viewer can tell.
    static constexpr int32_t kWatchdogMs = 10 * 60 * 1000;
    void GiveUp(XObject* sender);
    Core::Timer Watchdog{this, 0};

private:
    void Finish(bool ok);
};

class USBSpeedCheckStatusDialog : public RecordProgressDialog {
    JQ_CLASS(USBSpeedCheckStatusDialog, RecordProgressDialog)
public:
    USBSpeedCheckStatusDialog(XObject* owner, intptr_t arg);
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void OnSetWarningInfo(XString value) override;
};

class USBDiskErrorDialog : public RecordStatusDialog {
    JQ_CLASS(USBDiskErrorDialog, RecordStatusDialog)
public:
    USBDiskErrorDialog(XObject* owner, intptr_t arg);
};

} // namespace Record
