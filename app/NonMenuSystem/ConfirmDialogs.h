// The confirm dialogs: the base with a caption, a question and button labels, the one-button
// form that other units derive from, and the two-button form whose confirm type (0 to 65)
// decides its texts, its Yes and No actions, its time-out and the screens around it.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"
#include "app/Common/Structures.h"

namespace NonMenuSystem {

class ConfirmOptionDialog : public RDXWidgetClass {
    JQ_CLASS(ConfirmOptionDialog, RDXWidgetClass)
public:
    ConfirmOptionDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;

    // Sets the question and resizes the dialog to fit it.
    virtual void OnSetWarningInfo(XString value);
    virtual void OnSetConfirmType(uint32_t value) { ConfirmType_ = value; }
    virtual void OnSetYesButtonLabel(XString value) { YesButtonLabel_ = value; }
    virtual void OnSetNoButtonLabel(XString value) { NoButtonLabel_ = value; }

    XString OnGetWarningInfo() const { return WarningInfo_; }
    uint32_t OnGetConfirmType() const { return ConfirmType_; }
    int32_t OnGetItemWidth() const { return ItemWidth_; }
    void OnSetItemWidth(int32_t value);
    int32_t OnGetItemHeight() const { return ItemHeight_; }
    void OnSetItemHeight(int32_t value);
    XString OnGetYesButtonLabel() const { return YesButtonLabel_; }
    XString OnGetNoButtonLabel() const { return NoButtonLabel_; }

    Views::MultilineText* WarningText() { return &warningText_; }

private:
    XStringField WarningInfo_{};
    Views::MultilineText warningText_{this, 0};
    uint32_t ConfirmType_{};
    int32_t ItemWidth_{};
    int32_t ItemHeight_{};
    XStringField YesButtonLabel_{};
    XStringField NoButtonLabel_{};
};

// Places a two-button dialog's Yes and No side by side, centred above its bottom edge, each
// of the dialog's item size.
void PlaceButtonPair(ConfirmOptionDialog* dialog, Core::Group* yes, Core::Group* no);

class ConfirmOneOptionDialog : public ConfirmOptionDialog {
    JQ_CLASS(ConfirmOneOptionDialog, ConfirmOptionDialog)
public:
    ConfirmOneOptionDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    void Refresh(XObject* sender) override;
    void OnSetYesButtonLabel(XString value) override;
    // The focused button's help keys to the help bar.
    void UpdateHelp(XObject* sender);

    SkinBin::Button* SingleButton() { return &button_; }

private:
    SkinBin::Button button_{this, 0};
};

class ConfirmMultiOptionDialog : public ConfirmOptionDialog {
    JQ_CLASS(ConfirmMultiOptionDialog, ConfirmOptionDialog)
public:
    ConfirmMultiOptionDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void Close() override;
    void ClearAll(XObject* sender) override;
    void EnterNextState(XObject* sender) override;
    void EnterPrevState(XObject* sender) override;
    // Stores the type and applies its row of the confirm types.
    void OnSetConfirmType(uint32_t value) override;
    void OnSetYesButtonLabel(XString value) override;
    void OnSetNoButtonLabel(XString value) override;

    XSlot OnGetOnYesSlot() const { return OnYesSlot_; }
    void OnSetOnYesSlot(XSlot value) { OnYesSlot_ = value; }
    XSlot OnGetOnNoSlot() const { return OnNoSlot_; }
    void OnSetOnNoSlot(XSlot value) { OnNoSlot_ = value; }
    uint8_t LaunchFlag() const { return LaunchFlag_; }

    void DoActivate(XObject* sender);
    void DoYesMethod(XObject* sender);
    int32_t GetNextStateType() const;
    int32_t GetPrevStateType() const;
    void UpdateHelp(XObject*) {}
    void ClearHelp(XObject*) {}
    void StartUpdateCheck(XObject*) {}
    // The preset's name; empty past the eight presets.
    XString PictureModeName(int32_t preset) const;

    // The Yes, No and time-out actions of the confirm types.
    void StartQuickSetup(XObject* sender);
    void DeactivateNetAppSlot(XObject* sender);
    void ResetYahoo(XObject* sender);
    void Continue3DSlot(XObject* sender);
    void Abort3DSlot(XObject* sender);
    void CorfirmUpdate(XObject* sender);
    void USBUpdateAbort(XObject* sender);
    void ResetAllPictureSettingsSlot(XObject* sender);
    void ResetAdvancedPictureSettingsSlot(XObject* sender);
    void ResetExpertPictureSettingsSlot(XObject* sender);
    void ResetColorTemperatureSlot(XObject*) {}
    void CopyToAllInputsSlot(XObject* sender);
    void ResetBaseColorSettingsSlot(XObject* sender);
    void ResetAllSlot(XObject* sender);
    void DeletePinSlot(XObject* sender);
    void ResetRatingSlot(XObject* sender);
    void Delete3DPinSlot(XObject* sender);
    void ResetAutoInputSlot(XObject* sender);
    void ResetRRTSlot(XObject* sender);
    void ResetChBrowserSlot(XObject* sender);
    void ResetDigitalCC(XObject* sender);
    void ResetPicturePosition(XObject* sender);
    void ResetPCSettings(XObject* sender);
    void ResetAudioSlot(XObject* sender);
    void ResetCCSettings(XObject* sender);
    void ResetLocksSlot(XObject* sender);
    void ResetScreenSaver(XObject* sender);
    void StartRecord(XObject* sender);
    void StopRecord(XObject* sender);
    void StartTimeshift(XObject* sender);
    void StopTimeshift(XObject* sender);
    void DeleteMovieFile(XObject* sender);
    void ResetScaleWindow(XObject* sender);
    void DeleteRecordedShow(XObject* sender);
    void DeleteScheduledRecord(XObject* sender);
    void StandbyByTimerExpired(XObject* sender);
    void StartTimerRecord(XObject* sender);
    void CancelTimerRecord(XObject* sender);
    void StartTimerRecordAndClose(XObject* sender);
    void CancelTimerRecordAndClose(XObject* sender);
    void StopAllRecordAndSleep(XObject* sender);

    SkinBin::Button* YesButton() { return &yes_; }
    SkinBin::Button* NoButton() { return &no_; }

private:
    void LoadPictureModeNames();
    void Leave(const XClass* target, int32_t value, const XClass* prevClass);
    // The binding's active timer record, or null when its slot holds no timer.
    Structures::TimerData* ActiveTimer();

    uint8_t LaunchFlag_{};
    XSlot OnYesSlot_{};
    XSlot OnNoSlot_{};
    XStringField PictureModeNames_[8]{};
    SkinBin::Button yes_{this, 0};
    SkinBin::Button no_{this, 0};
};

// One row of the confirm types.
struct ConfirmRow {
    enum class Caption : uint8_t { Reset, None, Text };
    enum class Next : uint8_t { Keep, CopyPrev, Set };
    enum class TimeOutAction : uint8_t { ClearAll, None, Yes, StartTimerRecord };

    uint8_t type;
    Caption caption;
    const XStringVariant* captionId; // Text: the string id
    const XStringVariant* textId;    // null: the reset text
    XSlotProc yes;
    XSlotProc no; // null: leave backwards
    const XClass* prevState;
    Next next;
    const XClass* nextState;
    bool yesNo;       // the labels "Yes" and "No"
    bool focusYes;
    bool notShortcut; // IsShortcut cleared
    int32_t layer;    // 0: the default
    int32_t timeOut;  // 0: the default
    TimeOutAction timeOutAction;
};

// Every confirm type, in type order (row i has type i).
extern const ConfirmRow kConfirmRows[66];

} // namespace NonMenuSystem
