#include "app/Record/USBDisk.h"

#include "app/Resources/Colors.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/RootPages.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/QuickMenu/QuickMenu.h"
#include "app/SkinBin/RecordLists.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

JQ_CLASS_TABLE(Record::RecordConfirmDialog, "Record::RecordConfirmDialog")
JQ_CLASS_TABLE(Record::USBDiskFormatDialog, "Record::USBDiskFormatDialog")
JQ_CLASS_TABLE(Record::USBSpeedCheckDialog, "Record::USBSpeedCheckDialog")
JQ_CLASS_TABLE(Record::RecordStatusDialog, "Record::RecordStatusDialog")
JQ_CLASS_TABLE(Record::USBDiskStatusDialog, "Record::USBDiskStatusDialog")
JQ_CLASS_TABLE(Record::RecordProgressDialog, "Record::RecordProgressDialog")
JQ_CLASS_TABLE(Record::USBDiskFormatStatusDialog, "Record::USBDiskFormatStatusDialog")
JQ_CLASS_TABLE(Record::USBSpeedCheckStatusDialog, "Record::USBSpeedCheckStatusDialog")
JQ_CLASS_TABLE(Record::USBDiskErrorDialog, "Record::USBDiskErrorDialog")

namespace Record {

using NonMenuSystem::Parts::KeyDown;
using NonMenuSystem::Parts::SetText;

namespace {

XString Sid(const XStringVariant& id) {
    return JqGetVariantOfString(&id);
}

XString Lit(const char16_t* text) {
    return JqNewString(text);
}

bool SameText(XString a, XString b) {
    return JqCompString(a, b) == 0;
}

XString SpeedLabel() {
    return Sid(Strings::SID_USB_READ_WRITE_SPEED);
}

// A size set after the frame width: the frame-width setter shrinks the panel it finds.
void Size(NonMenuSystem::RDXWidgetClass* d, int32_t w, int32_t h) {
    d->OnSetBounds(JqNewRect(0, 0, w, h));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// RecordConfirmDialog

RecordConfirmDialog::RecordConfirmDialog(XObject* owner, intptr_t arg) : ConfirmOptionDialog(owner, arg) {
    Add(&yes_, 0);
    Add(&no_, 0);
    OnSetFrameWidth(0);
    Size(this, 530, 200);
    OnSetWinID(WinIDs::WIN_ID_ConfirmMultiOptionsDialog);
    OnSetIsShortcut(true);
    WarningText()->OnSetBounds(JqNewRect(53, 81, 480, 120));
    WarningText()->OnSetColor(Colors::StandardTextColor);
    OnSetItemWidth(110);
    OnSetItemHeight(27);
    yes_.OnSetBounds(JqNewRect(140, 130, 250, 157));
    no_.OnSetBounds(JqNewRect(270, 130, 380, 157));
    OnSetYesButtonLabel(Sid(Strings::SID_OK));
    OnSetNoButtonLabel(Sid(Strings::SID_CANCEL));
    yes_.OnSetOnActivate(JqSlot<&RecordConfirmDialog::DoActivate>(this));
    no_.OnSetOnActivate(JqSlot<&RecordConfirmDialog::DoActivate>(this));
    OnNoSlot_ = JqSlot<&WidgetClass::EnterPrevState>(this);
    OnSetFocus(&no_);
}

void RecordConfirmDialog::Mark() {
    JqMarkSlot(OnYesSlot_);
    JqMarkSlot(OnNoSlot_);
    JqMarkObject(&yes_);
    JqMarkObject(&no_);
    ConfirmOptionDialog::Mark();
}

void RecordConfirmDialog::Refresh(XObject* sender) {
    ConfirmOptionDialog::Refresh(sender);
    NonMenuSystem::PlaceButtonPair(this, &yes_, &no_);
}

void RecordConfirmDialog::OnSetYesButtonLabel(XString value) {
    ConfirmOptionDialog::OnSetYesButtonLabel(value);
    yes_.OnSetText(value);
}

void RecordConfirmDialog::OnSetNoButtonLabel(XString value) {
    ConfirmOptionDialog::OnSetNoButtonLabel(value);
    no_.OnSetText(value);
}

void RecordConfirmDialog::DoActivate(XObject* sender) {
    if (sender == &no_)
        JqSignal(OnNoSlot_, this);
    else
        DoYesMethod(sender);
}

void RecordConfirmDialog::DoYesMethod(XObject*) {
    JqSignal(OnYesSlot_, this);
    WidgetClass::EnterNextState(this);
}

XObject* RecordConfirmDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key)
        return ConfirmOptionDialog::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::Up:
    case Core::KeyCode::Down:
        break; // the two buttons share a row: nothing above or below
    case Core::KeyCode::Left:
        if (OnGetFocus() == &no_)
            OnSetFocus(&yes_);
        break;
    case Core::KeyCode::Right:
        if (OnGetFocus() == &yes_)
            OnSetFocus(&no_);
        break;
    default:
        return ConfirmOptionDialog::HandleEvent(event);
    }
    RestartTimeOut();
    return this;
}

USBDiskFormatDialog::USBDiskFormatDialog(XObject* owner, intptr_t arg) : RecordConfirmDialog(owner, arg) {
    Size(this, 530, 220);
    OnSetCaption(Sid(Strings::FixedUSBDiskFormat));
    OnSetWarningInfo(Sid(Strings::SID_USB_FORMAT_WARNING));
    Size(this, 530, 220);
    OnSetYesButtonLabel(Sid(Strings::SID_START));
    OnSetNoButtonLabel(Sid(Strings::SID_CANCEL));
    OnSetNextState(&USBDiskFormatStatusDialog::JqClass);
    OnSetPrevState(&MenuSystem::ReraRecordMenu::JqClass);
    OnSetFocus(NoButton());
}

USBSpeedCheckDialog::USBSpeedCheckDialog(XObject* owner, intptr_t arg) : RecordConfirmDialog(owner, arg) {
    Size(this, 530, 220);
    OnSetCaption(Sid(Strings::SID_USB_SPEED_TEST));
    OnSetYesButtonLabel(Sid(Strings::SID_USB_TEST));
    OnSetNoButtonLabel(Sid(Strings::SID_CANCEL));
    OnSetNextState(&USBSpeedCheckStatusDialog::JqClass);
    OnSetPrevState(&MenuSystem::ReraRecordMenu::JqClass);
    OnSetFocus(YesButton());
}

// ---------------------------------------------------------------------------------------------
// RecordStatusDialog

RecordStatusDialog::RecordStatusDialog(XObject* owner, intptr_t arg) : ConfirmOneOptionDialog(owner, arg) {
    OnSetFrameWidth(0);
    Size(this, 450, 250);
    OnSetItemWidth(110);
    OnSetYesButtonLabel(Sid(Strings::SID_CANCEL));
    SingleButton()->OnSetOnActivate(JqSlot<&RecordStatusDialog::DoActivate>(this));
}

void RecordStatusDialog::DoActivate(XObject*) {
    XString label = SingleButton()->OnGetText();
    if (SameText(label, Sid(Strings::SID_DONE)) || SameText(label, Sid(Strings::SID_OK)))
        JqSignal(JqSlot<&WidgetClass::EnterNextState>(this), this);
    else if (SameText(label, Sid(Strings::SID_CANCEL)))
        JqSignal(JqSlot<&WidgetClass::EnterPrevState>(this), this);
}

void RecordStatusDialog::EnterNextState(XObject*) {
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->ClearHelpBar();
    Close();
    if (OnGetIsShortcut()) {
        ReturnToMenu();
        return;
    }
    if (OnGetNextState())
        OpenState(OnGetNextState(), JqGetClass(), 0);
}

// ---------------------------------------------------------------------------------------------
// USBDiskStatusDialog

USBDiskStatusDialog::USBDiskStatusDialog(XObject* owner, intptr_t arg) : RecordStatusDialog(owner, arg) {
    for (int i = 0; i < kRows; ++i) {
        Add(&Labels[i], 0);
        Add(&Values[i], 0);
    }
    Size(this, 430, 340);
    OnSetCaption(Sid(Strings::RecordMenuUSBDiskStatus));
    OnSetYesButtonLabel(Sid(Strings::SID_OK));
    SingleButton()->OnSetOnActivate(JqSlot<&WidgetClass::EnterPrevState>(this));
    OnSetNextState(&MenuSystem::ReraRecordMenu::JqClass);
    OnSetPrevState(&MenuSystem::ReraRecordMenu::JqClass);
    OnSetIsShortcut(true);
    static const XStringVariant* const labels[kRows] = {
        &Strings::SID_USB_TOTAL_SPACE, &Strings::SID_USB_AVAILABLE_SPACE, &Strings::SID_USB_FILE_SYSTEM_TYPE,
        &Strings::SID_USB_QUALIFICATION};
    static constexpr int32_t labelRight[kRows] = {119, 145, 120, 155};
    static constexpr int32_t valueRight[kRows] = {309, 244, 244, 244};
    for (int i = 0; i < kRows; ++i) {
        const int32_t y = 66 + 40 * i;
        SetText(&Labels[i], JqNewRect(36, y, labelRight[i], y + 22), Sid(*labels[i]),
                Colors::StandardTextColor);
        SetText(&Values[i], JqNewRect(226, y, valueRight[i], y + 22), Lit(u"---"), Colors::StandardTextColor);
        Labels[i].OnSetAutoSize(true);
        Values[i].OnSetAutoSize(true);
    }
}

void USBDiskStatusDialog::Mark() {
    for (int i = 0; i < kRows; ++i) {
        JqMarkObject(&Labels[i]);
        JqMarkObject(&Values[i]);
    }
    RecordStatusDialog::Mark();
}

void USBDiskStatusDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RecordStatusDialog::Initialize(param);
    if (QuickMenuReturn()) {
        OnSetPrevState(&QuickMenu::QuickMenu::JqClass);
        OnSetNextState(&QuickMenu::QuickMenu::JqClass);
    }
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    SkinBin::USBDiskStatus* disk = w ? w->GetUSBDiskStatus() : nullptr;
    if (!disk || !disk->Mounted)
        return;
    auto mb = [](int32_t v) {
        return JqConcatString(JqNewStringUInt(uint32_t(v), 0), Sid(Strings::SID_USB_MB));
    };
    Values[0].OnSetString(mb(disk->TotalMiB));
    Values[1].OnSetString(mb(disk->FreeMiB));
    Values[2].OnSetString(disk->FileSystem);
    const int32_t speed = w->OnGetUSBDiskSpeed();
    Values[3].OnSetString(JqConcatString(speed >= 0 ? JqNewStringInt(speed, 0) : Lit(u"---"),
                                         Sid(Strings::SID_USB_MB_PER_SECOND)));
}

// ---------------------------------------------------------------------------------------------
// The progress dialogs

RecordProgressDialog::RecordProgressDialog(XObject* owner, intptr_t arg) : RecordStatusDialog(owner, arg) {
    Add(&WaitText, 0);
    WaitText.OnSetFont(NonMenuSystem::Parts::Res<Resources::Font>(Fonts::MediumFont));
    WaitText.OnSetColor(Colors::StandardTextColor);
    WaitText.OnSetAutoSize(true);
    // Nothing ends the wait but the answer (or, for the format, the watchdog).
    OnSetOnTimeOut(JqNullSlot);
    WaitTimer.OnSetOnTrigger(JqSlot<&RecordProgressDialog::WaitingSlot>(this));
    WaitTimer.OnSetPeriod(500);
    WaitTimer.OnSetEnabled(true);
}

void RecordProgressDialog::Mark() {
    JqMarkObject(&WaitText);
    JqMarkObject(&WaitTimer);
    RecordStatusDialog::Mark();
}

void RecordProgressDialog::Refresh(XObject* sender) {
    RecordStatusDialog::Refresh(sender);
    const XRect t = WaitText.OnGetBounds();
    const int32_t below = WarningText()->OnGetBounds().Y2 + 8;
    if (JqGetStringLength(OnGetWarningInfo()) && t.Y1 < below)
        WaitText.OnSetBounds(JqNewRect(t.X1, below, t.X2, below + JqGetRectH(t)));
}

void RecordProgressDialog::SetWaitWord(const XStringVariant& word, XRect bounds) {
    word_ = Sid(word);
    WaitText.OnSetBounds(bounds);
    WaitText.OnSetString(word_);
}

void RecordProgressDialog::WaitingSlot(XObject*) {
    static const char16_t* const kDots[4] = {u" ", u" .", u" ..", u" ..."};
    WaitText.OnSetString(JqConcatString(word_, Lit(kDots[WaitStep & 3])));
    WaitStep = WaitStep >= 3 ? 0 : WaitStep + 1;
}

void RecordProgressDialog::StopWaiting(XString text) {
    WaitTimer.OnSetEnabled(false);
    WaitText.OnSetString(text);
    WaitText.AdjustBounds();
    const XRect t = WaitText.OnGetBounds();
    const int32_t x = (JqGetRectW(OnGetBounds()) - JqGetRectW(t)) / 2;
    WaitText.OnSetBounds(JqNewRect(x, t.Y1, x + JqGetRectW(t), t.Y2));
}

USBDiskFormatStatusDialog::USBDiskFormatStatusDialog(XObject* owner, intptr_t arg)
    : RecordProgressDialog(owner, arg) {
    Size(this, 450, 240);
    OnSetCaption(Sid(Strings::SID_USB_DISK_FORMAT_STATUS));
    OnSetWarningInfo(Sid(Strings::SID_USB_FORMATTING_WAIT));
    OnSetYesButtonLabel(Sid(Strings::SID_OK));
    SingleButton()->OnSetOnActivate(JqSlot<&WidgetClass::EnterPrevState>(this));
    SingleButton()->OnSetVisible(false);
    SingleButton()->OnSetEnabled(false);
    OnSetFocus(nullptr);
    SetWaitWord(Strings::SID_USB_FORMATTING, JqNewRect(146, 126, 222, 148));
    Watchdog.OnSetOnTrigger(JqSlot<&USBDiskFormatStatusDialog::GiveUp>(this));
    Watchdog.OnSetBegin(kWatchdogMs);
    Watchdog.OnSetPeriod(0);
}

void USBDiskFormatStatusDialog::Mark() {
    JqMarkObject(&Watchdog);
    RecordProgressDialog::Mark();
}

void USBDiskFormatStatusDialog::OnSetWarningInfo(XString value) {
    const int32_t before = JqGetRectH(OnGetBounds());
    RecordProgressDialog::OnSetWarningInfo(value);
    OnSetBounds(JqSetRectH(OnGetBounds(), before + 40));
}

void USBDiskFormatStatusDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RecordProgressDialog::Initialize(param);
    Watchdog.OnSetEnabled(true);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w || w->USBDiskFormat() != 0)
        Finish(false); // the format never started: no result will come
}

void USBDiskFormatStatusDialog::Finish(bool ok) {
    Watchdog.OnSetEnabled(false);
    if (ok) {
        OnSetPrevState(&MenuSystem::ReraRecordMenu::JqClass);
        OnSetIsShortcut(true);
    } else {
        // OK offers the format confirm again.
        OnSetPrevState(&USBDiskFormatDialog::JqClass);
        OnSetIsShortcut(false);
    }
    StopWaiting(Sid(ok ? Strings::SID_USB_FORMAT_SUCCESSFUL : Strings::SID_USB_FORMAT_FAILED));
    SingleButton()->OnSetEnabled(true);
    SingleButton()->OnSetVisible(true);
    OnSetFocus(SingleButton());
}

void USBDiskFormatStatusDialog::GiveUp(XObject*) {
    if (WaitTimer.OnGetEnabled())
        Finish(false);
}

XObject* USBDiskFormatStatusDialog::HandleEvent(Core::Event* event) {
    if (KeyDown(event))
        return this; // formatting must not be left midway; OK, once shown, takes its key first
    if (auto* e = JqCast<Events::PVRUSBFormatEvent>(event)) {
        if (WaitTimer.OnGetEnabled())
            Finish(e->Value == 0);
    }
    return RecordProgressDialog::HandleEvent(event);
}

USBSpeedCheckStatusDialog::USBSpeedCheckStatusDialog(XObject* owner, intptr_t arg)
    : RecordProgressDialog(owner, arg) {
    OnSetCaption(Sid(Strings::SID_USB_SPEED_CHECK_STATUS));
    OnSetWarningInfo(JqConcatString(SpeedLabel(), Lit(u"---")));
    OnSetYesButtonLabel(Sid(Strings::SID_CANCEL));
    SingleButton()->OnSetOnActivate(JqSlot<&WidgetClass::EnterPrevState>(this));
    OnSetPrevState(&MenuSystem::ReraRecordMenu::JqClass);
    OnSetIsShortcut(true);
    SetWaitWord(Strings::SID_TESTING, JqNewRect(156, 86, 206, 108));
}

void USBSpeedCheckStatusDialog::OnSetWarningInfo(XString value) {
    RecordProgressDialog::OnSetWarningInfo(value);
    OnSetBounds(JqSetRectH(OnGetBounds(), 2 * OnGetFrameWidth() + 172));
}

void USBSpeedCheckStatusDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RecordProgressDialog::Initialize(param);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w || w->USBSpeedCheck() != 0) {
        OnSetYesButtonLabel(Sid(Strings::SID_OK));
        StopWaiting(Sid(Strings::SID_USB_TESTING_FAILED));
    }
}

XObject* USBSpeedCheckStatusDialog::HandleEvent(Core::Event* event) {
    if (auto* e = JqCast<Events::PVRPerfStatusEvent>(event)) {
        if (WaitTimer.OnGetEnabled()) {
            // A failed test measured nothing: its speed is neither shown nor kept.
            const bool ok = e->TestStatus == 0;
            SkinBin::Wrapper* w = MainApp::TheWrapper();
            if (ok && w)
                w->OnSetUSBDiskSpeed(int32_t(std::min<uint32_t>(e->Speed, INT32_MAX)));
            OnSetWarningInfo(
                JqConcatString(SpeedLabel(), ok ? JqConcatString(JqNewStringUInt(e->Speed, 0),
                                                                 Sid(Strings::SID_USB_MB_PER_SECOND))
                                                : Lit(u"---")));
            OnSetYesButtonLabel(Sid(Strings::SID_OK));
            StopWaiting(Sid(ok ? Strings::SID_USB_TESTING_FINISHED : Strings::SID_USB_TESTING_FAILED));
        }
    }
    return RecordProgressDialog::HandleEvent(event);
}

void USBSpeedCheckStatusDialog::Close() {
    RecordProgressDialog::Close();
    // A finished test is aborted too: the middleware ends its test state either way.
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->AbortUSBSpeedCheck();
}

USBDiskErrorDialog::USBDiskErrorDialog(XObject* owner, intptr_t arg) : RecordStatusDialog(owner, arg) {
    OnSetCaption(Sid(Strings::SID_USB_DISK_ERROR));
    OnSetWarningInfo(Sid(Strings::SID_USB_DISK_NOT_MOUNTED));
    Size(this, 450, 250);
    OnSetYesButtonLabel(Sid(Strings::SID_OK));
    OnSetNextState(&MenuSystem::ReraRecordMenu::JqClass);
    OnSetIsShortcut(true);
}

} // namespace Record
