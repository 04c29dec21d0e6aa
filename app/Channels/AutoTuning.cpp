/*
 * Runs the automatic channel scan as a chain of dialogs: confirm, progress, then an error or a
 * complete dialog, chosen by whether the scan counted any channels. The progress dialog starts the
 * scan from an idle signal and then lives on events: progress reports update the counters and the
 * bar, and a completed or aborted report ends the pass. In the initial setup with both tuners, the
 * end of the first pass starts a second one on the other source. StopScan is the common end; it
 * opens the next dialog, or in the setup signals OnStop_ and leaves the next step to its owner.
 */
#include "app/Channels/AutoTuning.h"

#include "app/Resources/Bitmaps.h"
#include "app/Channels/DialogTexts.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/ListForm/RowViews.h"
#include "app/InitialSetup/ScanPages.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

JQ_CLASS_TABLE(Channels::ChannelsDialogClass, "Channels::ChannelsDialogClass")
JQ_CLASS_TABLE(Channels::AutoTuningConfirmDialog, "Channels::AutoTuningConfirmDialog")
JQ_CLASS_TABLE(Channels::AutoTuningDialog, "Channels::AutoTuningDialog")
JQ_CLASS_TABLE(Channels::AutoTuningErrorDialog, "Channels::AutoTuningErrorDialog")
JQ_CLASS_TABLE(Channels::AutoTuningCompleteDialog, "Channels::AutoTuningCompleteDialog")

namespace Channels {

using namespace Strings;
using NonMenuSystem::Parts::HelpTexts;
using NonMenuSystem::Parts::KeyDown;
using NonMenuSystem::Parts::Res;
using Texts::Decimal;
using Texts::InfoText;
using Texts::Str;

namespace {
// On this source type ScanKinds asks for a digital scan whatever the wrapper's analog and digital
// settings say.
constexpr int32_t kTunerSourceDigitalOnly = 12;

// Gives a dialog button its place, label and two bitmaps; the activation slot is left to the
// caller.
void DialogButton(SkinBin::Button* b, const XStringVariant& text, XRect bounds) {
    b->OnSetBounds(bounds);
    b->OnSetText(Str(text));
    b->OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::DialogButtonNonfocus));
    b->OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::DialogButtonFocus));
}
// Does nothing while the widget has no NonMenuSystem, so callers need no check of their own.
void Help(NonMenuSystem::WidgetClass* w, int32_t mask, XString texts) {
    if (auto* nms = w->OnGetNonMenuSystem())
        nms->UpdateHelp(mask, texts);
}
// The form before which the focus moves: Left and Right between two buttons, wrapping.
void Toggle(Forms::Form* form, SkinBin::Button* a, SkinBin::Button* b) {
    // Focus on anything but a, or on nothing, goes to a. With two buttons both arrow directions
    // give the same result, so the caller need not pass one.
    form->OnSetFocus(form->OnGetFocus() == a ? b : a);
}
} // namespace

// The medium is read from the wrapper at the time of the call, so a caller that changes the medium
// must do so first; the source comes from the caller. Without a wrapper the antenna text is used.
// Any source other than 0 reads as the second tuner: cable input and source 1 give the cable text,
// " - " and the tuner 2 text.
XString ScanCaption(int32_t source) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    XString caption = Str(w && w->OnGetAntCableIn() == 1 ? SID_AUTO_TUNING_CABLE : SID_AUTO_TUNING_ANT);
    return JqConcatStrings(
        {caption, JqNewString(u" - "), Str(source != 0 ? SID_AUTO_TUNING_TUNER2 : SID_AUTO_TUNING_TUNER1)});
}

// Both results are written on every path. Without a wrapper both are false; otherwise the source
// type is tested before the two settings, because it overrides them.
void ScanKinds(bool* analog, bool* digital) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w) {
        *analog = *digital = false;
        return;
    }
    if (w->GetSourceType(w->GetCurrentSource(0)) == kTunerSourceDigitalOnly) {
        *analog = false;
        *digital = true;
        return;
    }
    *analog = w->OnGetAddAnalog() != 0;
    *digital = w->OnGetAddDigital() != 0;
}

// ---------------------------------------------------------------------------------------------

ChannelsDialogClass::ChannelsDialogClass(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    // A starting size; the progress, error and complete dialogs set their own bounds later in
    // their constructors.
    OnSetBounds(JqNewRect(0, 0, 280, 220));
}

// There is no null check here, so the next state must be set before the call;
// AutoTuningDialog::EnterNextState tests it first.
void ChannelsDialogClass::OpenNext() {
    Close();
    OpenState(OnGetNextState(), JqGetClass(), 0);
}

// ---------------------------------------------------------------------------------------------
// Confirm

AutoTuningConfirmDialog::AutoTuningConfirmDialog(XObject* owner, intptr_t arg)
    : ConfirmOneOptionDialog(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 420, 250));
    OnSetWinID(WinIDs::WIN_ID_AutoTuningConfirmDialog);
    // Going back leads to the channels menu, while confirming opens the progress dialog, which
    // starts the scan without asking again.
    OnSetPrevState(&MenuSystem::ReraChannelsMenu::JqClass);
    OnSetIsShortcut(true);
    OnSetNextState(&AutoTuningDialog::JqClass);
    WarningText()->OnSetBounds(JqNewRect(53, 81, 370, 130));
    // This runs the override below, since the object is already of this class in its own
    // constructor body, and so fills in the caption, the warning and the button label.
    OnSetConfirmType(1);
}

// The base call comes first so that any texts it sets for the type are replaced by those of the
// scan. The texts are the same for every value.
void AutoTuningConfirmDialog::OnSetConfirmType(uint32_t value) {
    ConfirmOneOptionDialog::OnSetConfirmType(value);
    OnSetCaption(Str(SID_AUTO_TUNING));
    OnSetWarningInfo(Str(SID_AUTO_TUNE_WARNING));
    OnSetYesButtonLabel(Str(SID_START_SCAN));
}

// Takes the same steps as ChannelsDialogClass::OpenNext, which is out of reach here because this
// dialog has another base class.
void AutoTuningConfirmDialog::EnterNextState(XObject*) {
    Close();
    OpenState(OnGetNextState(), JqGetClass(), 0);
}

// ---------------------------------------------------------------------------------------------
// Progress

AutoTuningDialog::AutoTuningDialog(XObject* owner, intptr_t arg) : ChannelsDialogClass(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&progressLabel_, &foundLabel_, &rect1_, &rect2_, &rect3_,
                                                            &percent_, &bar_, &count_, &channel_, &waiting_})
        Add(v, 0);
    InfoText(&progressLabel_, SID_PROGRESS);
    InfoText(&foundLabel_, SID_FOUND);
    foundLabel_.OnSetAlignH(2);
    for (Views::Rectangle* r : {&rect1_, &rect2_, &rect3_}) {
        r->OnSetColor(Colors::ChannelScanBlockColor);
        r->OnSetVisible(false);
    }
    // The strings given to percent_ and count_ here are only start values; SetTexts below replaces
    // them with "0%" and "0".
    InfoText(&percent_, SID_PROGRESS);
    InfoText(&count_, SID_FOUND);
    count_.OnSetAlignH(2);
    InfoText(&channel_, SID_CHANNEL);
    InfoText(&waiting_, SID_WAITING);
    waiting_.OnSetAlignH(1);
    bar_.OnSetStretchIndicator(2);
    SetTexts();
    OnSetBounds(JqNewRect(0, 0, 596, 210));
    OnSetFrameWidth(0);
    OnSetWinID(WinIDs::WIN_ID_AutoTuningDialog);
    OnSetOnTimeOut(XSlot{}); // the scan screen never times out
}

// Marks the embedded views and the stop slot, then lets the base mark its own. An object or slot
// added to the class needs an entry here too.
void AutoTuningDialog::Mark() {
    for (XObject* o : std::initializer_list<XObject*>{&progressLabel_, &foundLabel_, &rect1_, &rect2_, &rect3_,
                                                      &percent_, &bar_, &count_, &channel_, &waiting_})
        JqMarkObject(o);
    JqMarkSlot(OnStop_);
    ChannelsDialogClass::Mark();
}

// A full reset, counters included, used by the constructor only. ReInit renews the fixed labels by
// itself.
void AutoTuningDialog::SetTexts() {
    progressLabel_.OnSetString(Str(SID_PROGRESS));
    foundLabel_.OnSetString(Str(SID_FOUND));
    percent_.OnSetString(JqNewString(u"0%"));
    count_.OnSetString(JqNewString(u"0"));
    channel_.OnSetString(JqConcatString(Str(SID_CHANNEL), JqNewString(u": ")));
    waiting_.OnSetString(Str(SID_WAITING));
}

// Percentage, count and channel are left alone, so a running scan keeps its figures. Calling
// SetTexts here would show 0% and 0 in the middle of a scan; the channel text is built anew by the
// next progress report anyway.
void AutoTuningDialog::ReInit() {
    ChannelsDialogClass::ReInit();
    progressLabel_.OnSetString(Str(SID_PROGRESS));
    foundLabel_.OnSetString(Str(SID_FOUND));
    waiting_.OnSetString(Str(SID_WAITING));
}

// Prepares the first pass and shows the waiting text, but does not start the scan itself.
void AutoTuningDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    // The caption names the tuner selected before this dialog switches sources.
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t source = w ? w->GetCurrentSource(0) : 0;
    ChannelsDialogClass::Initialize(param);
    Help(this, 0x80000, Str(SID_STOP));
    ShowWaiting(true);
    // The setup driver knows which medium belongs to which tuner. The values are copied because
    // PassEnded and StopScan need them later; if the parent is another kind of page or has no
    // driver, the fields keep what they held.
    if (IsInitialSetup_ && w) {
        auto* page = JqCast<::InitialSetup::AutoTuningDialog>(OnGetParent());
        if (MainApp::InitialSetup* driver = page ? page->OnGetInitialSetup() : nullptr) {
            Tuner1Medium = driver->Tuner1Medium;
            Tuner2Medium = driver->Tuner2Medium;
            BothTuners = driver->BothTuners;
        }
        // The first of two passes has to run on the first source with the first tuner's medium.
        // Source and medium are written only where they differ from the present ones.
        if (BothTuners) {
            const int32_t first = w->GetSourceId(0);
            if (first != w->GetCurrentSource(0))
                w->SetSource(0, first);
            if (w->OnGetAntCableIn() != Tuner1Medium)
                w->OnSetAntCableIn(Tuner1Medium);
        }
    }
    // ScanCaption reads the medium itself, so this comes after the medium has been set above.
    OnSetCaption(ScanCaption(source));
    // The start is deferred to idle time, so Initialize returns with the waiting text in place
    // before the scan call is made.
    JqIdleSignal(JqSlot<&AutoTuningDialog::StartScanProgress>(this));
}

// Everything is placed relative to the divider under the caption and to the dialog's width. With
// the width of 596 the two labels meet at 298: one runs from 20 to 298, the other from 298 to 576.
void AutoTuningDialog::Refresh(XObject* sender) {
    ChannelsDialogClass::Refresh(sender);
    const int32_t w = JqGetRectW(OnGetBounds());
    const int32_t top = Divider()->OnGetBounds().Y2;
    progressLabel_.OnSetBounds(JqNewRect(20, top, w / 2, top + 22));
    foundLabel_.OnSetBounds(JqNewRect(w / 2, top, w - 20, top + 22));
    const int32_t row = top + 26;
    const XRect line = JqNewRect(20, row, w - 20, row + 22);
    rect1_.OnSetBounds(line);
    rect2_.OnSetBounds(JqNewRect(20, row + 24, w - 20, row + 26));
    rect3_.OnSetBounds(JqNewRect(20, row + 28, w - 20, row + 50));
    percent_.OnSetBounds(JqNewRect(20, row, 80, row + 22));
    // At width 596 the percentage takes 20 to 80, the bar 86 to 506 and the count 516 to 576, so
    // the three share a row without touching. The bar is 12 high, set 5 below the top of the 22
    // high row.
    bar_.OnSetBounds(JqNewRect(86, row + 5, w - 20 - 70, row + 17));
    count_.OnSetBounds(JqNewRect(w - 20 - 60, row, w - 20, row + 22));
    channel_.OnSetBounds(JqNewRect(20, row + 28, w - 20, row + 50));
    // The waiting text lies over the percentage, bar and count; ShowWaiting sees to it that they
    // are not visible together.
    waiting_.OnSetBounds(line);
}

// Switches between the waiting text and the four live items. The "progress" and "found" labels
// stay as they are in both cases.
void AutoTuningDialog::ShowWaiting(bool show) {
    waiting_.OnSetVisible(show);
    count_.OnSetVisible(!show);
    bar_.OnSetVisible(!show);
    channel_.OnSetVisible(!show);
    percent_.OnSetVisible(!show);
}

// Runs once for each pass and reads medium and source settings afresh from the wrapper, so whoever
// signals it must have switched the source and the medium before.
void AutoTuningDialog::StartScanProgress(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    ShowWaiting(false);
    if (!w) {
        JqSignal(JqSlot<&AutoTuningDialog::StopScan>(this), this);
        return;
    }
    // Entered before the scan is started; StopScan leaves it again.
    w->EnterAppCriticalSection(true);
    const int32_t medium = w->OnGetAntCableIn();
    const bool additive = w->OnGetAdditiveScan() > 0;
    bool analog = false, digital = false;
    ScanKinds(&analog, &digital);
    // A nonzero result is taken as a scan that did not start, so the dialog goes to StopScan at
    // once instead of waiting for an end report. This path does not go through PassEnded, so no
    // second pass follows it.
    if (w->StartChannelScan(medium, analog, digital, additive, 0, 0) != 0)
        JqSignal(JqSlot<&AutoTuningDialog::StopScan>(this), this);
}

// Only asks for the abort. The dialog stays open until the aborted report arrives and PassEnded
// takes over, so channels counted up to then still decide what comes next.
void AutoTuningDialog::AbortScan() {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->AbortChannelScan();
}

// HandleEvent has already checked the event's type, which is what makes the static cast valid.
void AutoTuningDialog::Progress(Core::Event* event) {
    auto* p = static_cast<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS*>(event);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // In tuning mode 2 reports with Param3 equal to 1 are left out of the count; the channel
    // number, bar and percentage still move on.
    const bool uncounted = p->Param3 == 1 && w && w->OnGetChannelTuningMode() == 2;
    if (!uncounted) {
        // The reference selects the counter of the running pass. Counts are added up, so a report
        // stands for newly found channels: reports of 3 and then 2 show 5.
        int32_t& found = SecondPass ? SecondChannelsFound : ChannelsFound;
        found += p->Count;
        count_.OnSetString(Decimal(found));
    }
    channel_.OnSetString(JqConcatString(JqConcatString(Str(SID_CHANNEL), JqNewString(u": ")), Decimal(p->Channel)));
    bar_.OnSetValue(p->Progress);
    percent_.OnSetString(JqConcatString(Decimal(p->Progress), JqNewString(u"%")));
}

// Completed and aborted scans take the same path; they differ only in the line printed. The bar is
// filled in both cases.
void AutoTuningDialog::PassEnded(Core::Event* event) {
    bar_.OnSetValue(100);
    if (auto* a = JqCast<Events::HGL_EVENT_FULL_SCAN_ABORTED>(event))
        JqPrint("****************************The channel scan was aborted!, medium = %ld virtural channels found = %ld\n",
                long(a->Unused1), long(a->Unused2));
    else if (auto* c = JqCast<Events::HGL_EVENT_FULL_SCAN_COMPLETE>(event))
        JqPrint("****************************The channel scan was completed!%ld virtural channels found = %ld\n",
                long(c->Unused1), long(c->Unused2));
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // SecondPass is set inside this branch, so the end report of the second pass fails the test
    // and goes on to StopScan. Without the flag the passes would repeat for ever.
    if (IsInitialSetup_ && BothTuners && !SecondPass && w) {
        // The second tuner's pass follows, also after an aborted first pass.
        ShowWaiting(true);
        SecondPass = true;
        SecondChannelsFound = 0;
        // The second pass has its own counter, so the display starts again from zero while
        // ChannelsFound keeps the first result for StopScan.
        count_.OnSetString(JqNewString(u"0"));
        bar_.OnSetValue(0);
        // Source and medium are switched before the caption is built and the next start is
        // signalled, since both read the medium from the wrapper.
        w->SetSource(0, w->GetSourceId(1));
        if (w->OnGetAntCableIn() != Tuner2Medium)
            w->OnSetAntCableIn(Tuner2Medium);
        OnSetCaption(ScanCaption(1));
        JqIdleSignal(JqSlot<&AutoTuningDialog::StartScanProgress>(this));
        return;
    }
    JqSignal(JqSlot<&AutoTuningDialog::StopScan>(this), this);
}

// Reached after the last pass or when a scan did not start. Leaves the critical section first,
// then chooses what is shown and tuned next.
void AutoTuningDialog::StopScan(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    w->ExitAppCriticalSection();
    if (w->OnGetInputLock() == 2) {
        // A new scan must not unlock the channels the input lock keeps locked.
        w->SetChannelLock(3, 0, true);
        w->SetChannelLock(4, 0, true);
    }
    if (!IsInitialSetup_) {
        // The counter decides, not the way the scan ended: an aborted scan that had found 4
        // channels opens the complete dialog. Looking at ChannelsFound alone is enough here,
        // because a second pass runs only in the initial setup.
        OnSetNextState(ChannelsFound == 0 ? &AutoTuningErrorDialog::JqClass : &AutoTuningCompleteDialog::JqClass);
        w->ResetLastChannel();
        w->TuneToFirstChannel();
        EnterNextState(this);
        return;
    }
    // The first source wins whenever it found something, even if the other found more: 3 and 30
    // channels select the first. With 0 and 30 the second is selected, and with 0 and 0 the source
    // stays as the last pass left it.
    if (BothTuners) {
        const int32_t current = w->GetCurrentSource(0);
        if (ChannelsFound > 0) {
            if (w->GetSourceId(0) != current)
                w->SetSource(0, w->GetSourceId(0));
        } else if (SecondChannelsFound > 0 && w->GetSourceId(1) != current)
            w->SetSource(0, w->GetSourceId(1));
    }
    // Comes after the choice of source, so that the first channel is tuned on the source just
    // selected.
    w->ResetLastChannel();
    w->TuneToFirstChannel();
    // In the setup no dialog is opened from here; the owner learns through this slot that scanning
    // is over.
    JqSignal(OnStop_, this);
}

// StopScan sets the next state right before calling this; with none set the dialog just closes.
void AutoTuningDialog::EnterNextState(XObject*) {
    if (OnGetNextState())
        OpenNext();
    else
        Close();
}

// The order matters: the front panel keys are rewritten in the event itself before StopKey looks
// at the code, and StopKey takes all key events, so the tests after it see none. The base handler
// is not called, which keeps its key handling out of a running scan.
XObject* AutoTuningDialog::HandleEvent(Core::Event* event) {
    if (auto* key = JqCast<Events::HGL_EVENT_KEY>(event))
        if (key->KeySource == 1 && (key->Code == Core::KeyCode::Exit || key->Code == Core::KeyCode::Menu))
            key->Code = Core::KeyCode::CloseAllAlt; // the front panel's Menu and Exit stop the scan
    if (StopKey(event))
        return this;
    if (JqCast<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS>(event)) {
        Progress(event);
        return this;
    }
    if (JqCast<Events::HGL_EVENT_FULL_SCAN_ABORTED>(event) || JqCast<Events::HGL_EVENT_FULL_SCAN_COMPLETE>(event)) {
        PassEnded(event);
        return this;
    }
    return OtherEvent(event);
}

bool AutoTuningDialog::StopKey(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key)
        return false;
    // Down is tested so that releasing the stop key does not ask for a second abort.
    if (key->Down && (key->Code == Core::KeyCode::CloseAllAlt || key->Code == Core::KeyCode::CloseAll))
        AbortScan();
    return true;
}

XObject* AutoTuningDialog::OtherEvent(Core::Event* event) {
    if (JqCast<Events::HGL_EVENT_RATING_REGION_UPDATED>(event))
        return nullptr;
    if (JqCast<Events::HGL_EVENT_STANDBY>(event)) {
        AbortScan();
        return nullptr;
    }
    return this;
}

// ---------------------------------------------------------------------------------------------
// Error

AutoTuningErrorDialog::AutoTuningErrorDialog(XObject* owner, intptr_t arg) : ChannelsDialogClass(owner, arg) {
    Add(&warning_, 0);
    Add(&ok_, 0);
    Add(&exit_, 0);
    warning_.OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    warning_.OnSetColor(Colors::StandardTextColor);
    warning_.OnSetAutoSize(true);
    DialogButton(&ok_, SID_OK, JqNewRect(146, 71, 256, 98));
    DialogButton(&exit_, SID_EXIT, JqNewRect(276, 71, 386, 98));
    ok_.OnSetOnActivate(JqSlot<&AutoTuningErrorDialog::EnterNextState>(this));
    exit_.OnSetOnActivate(JqSlot<&AutoTuningErrorDialog::ExitSlot>(this));
    OnSetBounds(JqNewRect(0, 0, 596, 186));
    OnSetFrameWidth(0);
    OnSetHasCaption(false);
    OnSetWinID(WinIDs::WIN_ID_AutoTuningErrorDialog);
    OnSetPrevState(&AutoTuningConfirmDialog::JqClass);
    // OK therefore scans again at once, while going back leads to the confirm dialog.
    OnSetNextState(&AutoTuningDialog::JqClass);
    // The text runs from 20 to 508 at the dialog's width of 596.
    warning_.OnSetBounds(JqNewRect(20, 20, 596 - 68 - 20, 50));
    SetTexts();
    OnSetFocus(&ok_);
}

void AutoTuningErrorDialog::Mark() {
    JqMarkObject(&warning_);
    JqMarkObject(&ok_);
    JqMarkObject(&exit_);
    ChannelsDialogClass::Mark();
}

void AutoTuningErrorDialog::SetTexts() {
    warning_.OnSetString(Str(SID_NO_CHANNELS_WARNING));
    ok_.OnSetText(Str(SID_OK));
    exit_.OnSetText(Str(SID_EXIT));
}

void AutoTuningErrorDialog::ReInit() {
    ChannelsDialogClass::ReInit();
    SetTexts();
}

void AutoTuningErrorDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    ChannelsDialogClass::Initialize(param);
    Help(this, 0x40204, HelpTexts({&SID_SELECT, &SID_ENTER, &SID_BACK}));
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->DisplayNoChannel();
}

// Only presses of Left and Right are taken here; the base gets the rest, releases included. As the
// base does not see these two presses, the timeout is restarted by hand.
XObject* AutoTuningErrorDialog::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        if (key->Code == Core::KeyCode::Left || key->Code == Core::KeyCode::Right) {
            Toggle(this, &ok_, &exit_);
            RestartTimeOut();
            return this;
        }
    }
    return ChannelsDialogClass::HandleEvent(event);
}

void AutoTuningErrorDialog::EnterNextState(XObject*) {
    Close();
    OpenState(OnGetNextState(), JqGetClass(), 0);
}

void AutoTuningErrorDialog::ExitSlot(XObject*) {
    SkinBin::ChannelListData* table = ListForm::ChannelTable(true);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (table && w) {
        // The table is loaded anew before it is counted. It can hold channels although the last
        // scan found none, and then the single scan is not needed.
        table->LoadMasterChannelTable(false);
        if (table->GetNumChannels() == 0) {
            // Leave the tuner on a channel: a single scan of physical channel 2.
            bool analog = false, digital = false;
            ScanKinds(&analog, &digital);
            // A nonzero result is taken as a failed start and followed by an abort.
            if (w->StartSingleChannelScan(2, analog, digital, 1, 0, 0) != 0)
                w->AbortSingleChannelScan();
        }
    }
    // Signalled in every case, also when the table or the wrapper is not there.
    JqSignal(JqSlot<&WidgetClass::ClearAll>(this), this);
}

// ---------------------------------------------------------------------------------------------
// Complete

AutoTuningCompleteDialog::AutoTuningCompleteDialog(XObject* owner, intptr_t arg) : ChannelsDialogClass(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&list_, &chHeading_, &rfHeading_, &found_, &typeHeading_,
                                                            &skipHeading_})
        Add(v, 0);
    InfoText(&chHeading_, SID_CH_ABBREV);
    InfoText(&rfHeading_, SID_RF_CH);
    InfoText(&found_, SID_ANT_FOUND_PROGRAMMES);
    InfoText(&typeHeading_, SID_TYPE);
    InfoText(&skipHeading_, SID_SKIP);
    // Moving through the list counts as activity and puts off the timeout; leaving the list goes
    // the same way as the dialog's own close keys.
    list_.OnSetFocusMove(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    list_.OnSetOnExit(JqSlot<&AutoTuningCompleteDialog::ExitSlot>(this));
    OnSetBounds(JqNewRect(0, 0, 428, 350));
    OnSetFrameWidth(0);
    OnSetWinID(WinIDs::WIN_ID_AutoTuningCompleteDialog);
    OnSetPrevState(&AutoTuningConfirmDialog::JqClass);
    OnSetFocus(&list_);
}

void AutoTuningCompleteDialog::Mark() {
    for (XObject* o : std::initializer_list<XObject*>{&list_, &chHeading_, &rfHeading_, &found_, &typeHeading_,
                                                      &skipHeading_})
        JqMarkObject(o);
    JqMarkSlot(OnExit_);
    JqMarkSlot(OnReturn_);
    ChannelsDialogClass::Mark();
}

// found_ is left out because its text contains the count, which Initialize puts together.
void AutoTuningCompleteDialog::SetTexts() {
    chHeading_.OnSetString(Str(SID_CH_ABBREV));
    rfHeading_.OnSetString(Str(SID_RF_CH));
    typeHeading_.OnSetString(Str(SID_TYPE));
    skipHeading_.OnSetString(Str(SID_SKIP));
}

void AutoTuningCompleteDialog::ReInit() {
    ChannelsDialogClass::ReInit();
    SetTexts();
}

void AutoTuningCompleteDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t source = w ? w->GetCurrentSource(0) : 0;
    ChannelsDialogClass::Initialize(param);
    Help(this, 0x40A00, HelpTexts({&SID_WATCH_TV, &SID_PAGE, &SID_BACK}));
    OnSetCaption(ScanCaption(source));
    // The list is a form of its own and needs its own parameter, with this dialog as the owner.
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    // The list has to be initialized before the count is read below, since the number comes from
    // its data source. Without a data source the count shows as 0.
    list_.Initialize(p);
    // The count is the table the list loaded, not the scan's own count.
    const bool cable = w && w->OnGetAntCableIn() == 1;
    ListForm::ListDataSource* ds = list_.OnGetDataSource();
    const int32_t n = ds ? ds->OnGetNum() : 0;
    found_.OnSetString(JqConcatString(JqConcatString(Str(cable ? SID_CABLE_FOUND_PROGRAMMES : SID_ANT_FOUND_PROGRAMMES),
                                                     JqNewString(u" ")),
                                      Decimal(n)));
}

// Places the found line, the headings and the list one under the other below the divider.
void AutoTuningCompleteDialog::Refresh(XObject* sender) {
    ChannelsDialogClass::Refresh(sender);
    const int32_t f = OnGetFrameWidth();
    const int32_t w = JqGetRectW(OnGetBounds());
    const int32_t top = Divider()->OnGetBounds().Y2 + 2;
    found_.OnSetBounds(JqNewRect(f + 20, top, f + 20 + w - 40, top + 22));
    const int32_t row = top + 24;
    // Headings stand in this order from left to right, which is not the order they were added in.
    // Each column is 80 wide: with no frame they start at 20, 100, 180 and 260.
    Views::Text* order[] = {&chHeading_, &skipHeading_, &typeHeading_, &rfHeading_};
    for (int i = 0; i < 4; ++i)
        order[i]->OnSetBounds(JqNewRect(f + 20 + 80 * i, row, f + 20 + 80 * (i + 1), row + 22));
    const XRect lb = list_.OnGetBounds();
    // The list keeps its own size and is only moved to just below the headings.
    list_.OnSetBounds(JqNewRect(f, row + 22, f + JqGetRectW(lb), row + 22 + JqGetRectH(lb)));
}

// Exit signals OnReturn_ and still goes on to the base, while the two close keys end here through
// ExitSlot.
XObject* AutoTuningCompleteDialog::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        if (key->Code == Core::KeyCode::Exit)
            JqSignal(OnReturn_, this);
        else if (key->Code == Core::KeyCode::CloseAllAlt || key->Code == Core::KeyCode::CloseAll) {
            ExitSlot(this);
            RestartTimeOut();
            return this;
        }
    }
    return ChannelsDialogClass::HandleEvent(event);
}

// Both signals are sent: one clears the widgets, the other tells the owner that the user has left
// the list.
void AutoTuningCompleteDialog::ExitSlot(XObject*) {
    JqSignal(JqSlot<&WidgetClass::ClearAll>(this), this);
    JqSignal(OnExit_, this);
}

} // namespace Channels
