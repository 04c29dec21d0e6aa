/*
 * Two dialogs wait for HGL_EVENT_VQP_RESULT and turn its code into the next screen.
 * CheckingMessage starts the check in Initialize, maps the answer with MapResult and moves on
 * through EnterNextState. UpdatingDialog polls the progress by timer until Finish stops the
 * polling, closes the dialog and opens a notice. Both close themselves before OpenOver opens what
 * follows, and both arm a time-out that leads down the same path as an answer. UpdatingDialog also
 * takes the critical section and the power key, and holding_ records whether they are still to be
 * given back.
 */
#include "app/Update/Dialogs.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

using Update_CheckingMessage = Update::CheckingMessage;
using Update_UpdatingDialog = Update::UpdatingDialog;
JQ_CLASS_TABLE(Update_CheckingMessage, "Update::CheckingMessage")
JQ_CLASS_TABLE(Update_UpdatingDialog, "Update::UpdatingDialog")

namespace Update {

using NonMenuSystem::Parts::KeyDown;
using NonMenuSystem::Parts::Res;

namespace {

// These numbers travel to the next form in UserRefInt::Value. 50 goes to ConfirmMultiOptionDialog,
// the others to DirectMessageBar.
constexpr int32_t kCheckResultConfirm = 50; // "a software upgrade is available"
constexpr int32_t kNoUpgrade = 15;
constexpr int32_t kUpgradeWarning = 16;
constexpr int32_t kNetworkUnavailable = 29;
constexpr int32_t kUpgradeError = 17;
constexpr int32_t kNetworkUpgradeComplete = 18;
constexpr int32_t kUsbUpgradeComplete = 19;

XString Key(const char* k) {
    return JqNewStringAnsi(k);
}

// Opens cls with the type through the controller; a message bar is centred over the place the
// dialog had.
void OpenOver(NonMenuSystem::WidgetClass* dialog, const XClass* cls, int32_t type, int32_t openMode) {
    NonMenuSystem::NonMenuSystem* n = dialog->OnGetNonMenuSystem();
    // Without a class or a controller nothing opens, and the caller is not told.
    if (!cls || !n)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = type;
    p->OpenMode = openMode;
    Primitives::KeyRoutingForm* form = n->ChangeState(SubSystem::NewState(cls, p));
    // Only a message bar is moved; any other form stays where it placed itself.
    if (auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(form)) {
        const XRect d = dialog->OnGetBounds();
        const XRect b = bar->OnGetBounds();
        // A 400 by 60 bar over a 500 by 80 dialog at 230,230 lands at 230 + 50 = 280 and 230 + 10
        // = 240. A bar larger than the dialog gets a negative shift and overlaps it evenly on both
        // sides.
        const XPoint at{d.X1 + (JqGetRectW(d) - JqGetRectW(b)) / 2,
                        d.Y1 + (JqGetRectH(d) - JqGetRectH(b)) / 2};
        bar->OnSetBounds(JqSetRectOrigin(b, at));
    }
}

void ShowText(Views::MultilineText* t, XString text, XColor color) {
    t->OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    t->OnSetColor(color);
    t->OnSetString(text);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CheckingMessage

CheckingMessage::CheckingMessage(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&text_, 0);
    OnSetWinID(WinIDs::WIN_ID_VQP_Message);
    OnSetBounds(JqNewRect(0, 0, 500, 80));
    // Pairs with kCheckResultConfirm from Initialize; HandleEvent and GiveUp both replace the pair
    // before they move on.
    OnSetNextState(&NonMenuSystem::ConfirmMultiOptionDialog::JqClass);
    text_.OnSetBounds(JqNewRect(60, 9, 470, 189));
    ShowText(&text_, JqGetVariantOfString(&Strings::SID_CHECK_TV_SOFTWARE_VERSION), Colors::DefaultTextColor);
    text_.OnSetAutoSize(true);
    text_.OnSetAlignV(0);
}

// Hands the embedded view to the collector's marking; a new member that holds objects has to be
// added here too.
void CheckingMessage::Mark() {
    JqMarkObject(&text_);
    WidgetClass::Mark();
}

void CheckingMessage::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    // Keys cannot dismiss the message; only the answer, or its absence, ends it.
    OnSetTimeOutValue(kGuardTimeOut);
    OnSetOnTimeOut(JqSlot<&CheckingMessage::GiveUp>(this));
    NextStateParam = kCheckResultConfirm;
    const XRect b = OnGetBounds();
    // Centres the dialog on a 960 by 540 screen: with the constructor's 500 by 80 the origin is
    // 230,230.
    OnSetWidgetOrigin(JqNewPoint((960 - JqGetRectW(b)) / 2, (540 - JqGetRectH(b)) / 2));
    // Dropped before the check starts, so that a version confirmed earlier does not carry over
    // into this one.
    MainApp::ThePersistentData()->RemoveString(Key("ConfirmedVersion"));
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->StartUpdateCheck(1, nullptr);
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->ClearHelpBar();
}

void CheckingMessage::MapResult(uint32_t result, const XClass** next, int32_t* type) {
    if (result == 0) {
        *next = &NonMenuSystem::ConfirmMultiOptionDialog::JqClass;
        *type = kCheckResultConfirm;
        return;
    }
    *next = &NonMenuSystem::DirectMessageBar::JqClass;
    // The order of the tests matters. 5003 lies in the 5000 range but is no multiple of 1000, so
    // it gives the network notice; 5000 gives kNoUpgrade, while 4000 and 6000 fall through to
    // kUpgradeWarning.
    if (result % 1000 != 0)
        *type = kNetworkUnavailable;
    else if (result >= 5000 && result < 6000)
        *type = kNoUpgrade;
    else
        *type = kUpgradeWarning;
}

XObject* CheckingMessage::HandleEvent(Core::Event* event) {
    if (KeyDown(event))
        return this;
    if (auto* r = JqCast<Events::HGL_EVENT_VQP_RESULT>(event)) {
        const XClass* next = nullptr;
        // The form and its type must both be in place before EnterNextState, which reads them from
        // the dialog.
        MapResult(uint32_t(r->Word0), &next, &NextStateParam);
        OnSetNextState(next);
        EnterNextState(this);
        return this;
    }
    return WidgetClass::HandleEvent(event);
}

void CheckingMessage::GiveUp(XObject*) {
    OnSetNextState(&NonMenuSystem::DirectMessageBar::JqClass);
    NextStateParam = kNetworkUnavailable;
    EnterNextState(this);
}

void CheckingMessage::EnterNextState(XObject*) {
    // OpenOver still reads the controller and the bounds of this dialog after it has closed, so
    // Close must leave both usable.
    Close();
    OpenOver(this, OnGetNextState(), NextStateParam, Constants::MSG_FROM_NONMENUSYSTEM);
}

// ---------------------------------------------------------------------------------------------
// UpdatingDialog

UpdatingDialog::UpdatingDialog(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&bar_, 0);
    Add(&text_, 0);
    Add(&progress_, 0);
    OnSetWinID(WinIDs::WIN_ID_VQP_Updating);
    OnSetBounds(JqNewRect(0, 0, 541, 135));
    Background()->OnSetColor(Colors::MenuBgColor);
    FrameView()->OnSetVisible(false);
    bar_.OnSetColor(Colors::ChannelScanBlockColor);
    ShowText(&text_,
             JqConcatString(JqConcatStringChar(JqGetVariantOfString(&Strings::SID_UPGRADING_TITLE), u'\n'),
                            JqGetVariantOfString(&Strings::SID_SWU_MSG_PROGRESS)),
             Colors::StandardTextColor);
    text_.OnSetAlignH(1);
    text_.OnSetAlignV(1);
    progress_.OnSetMin(0);
    progress_.OnSetMax(100);
    progress_.OnSetValue(0);
    progress_.OnSetBgFrameBitmap(Res<Resources::Bitmap>(Bitmaps::ScanSliderBackground));
    progress_.OnSetIndicatorFrameBitmap(Res<Resources::Bitmap>(Bitmaps::ScanSliderIndicator));
    progress_.OnSetStretchIndicator(2);
    progress_.OnSetBgImageBitmap(nullptr);
    progress_.OnSetIndicatorImageBitmap(nullptr);
    // First tick after one second, then one each second; the timer stands still until Initialize
    // enables it.
    timer_.OnSetBegin(1000);
    timer_.OnSetPeriod(1000);
    timer_.OnSetOnTrigger(JqSlot<&UpdatingDialog::Slot>(this));
}

void UpdatingDialog::Mark() {
    JqMarkObject(&bar_);
    JqMarkObject(&text_);
    JqMarkObject(&progress_);
    JqMarkObject(&timer_);
    WidgetClass::Mark();
}

void UpdatingDialog::Refresh(XObject* sender) {
    WidgetClass::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    (void)h;
    // At the constructor's width of 541 the bar spans 20 to 521 and 96 to 124, and the text ends
    // at 91. The progress strip is 10 high and centred in the bar: 96 + (28 - 10) / 2 = 105. Its
    // right edge, 434, is fixed and does not follow the width.
    const XRect bar = JqNewRect(20, 96, w - 20, 124);
    bar_.OnSetBounds(bar);
    text_.OnSetBounds(JqNewRect(15, 10, w - 15, bar.Y1 - 5));
    const int32_t top = bar.Y1 + (JqGetRectH(bar) - 10) / 2;
    progress_.OnSetBounds(JqNewRect(bar.X1 + 66, top, 434, top + 10));
}

void UpdatingDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    // No key ends the upgrade; a result that never comes ends it as a failure.
    OnSetTimeOutValue(kGuardTimeOut);
    OnSetOnTimeOut(JqSlot<&UpdatingDialog::GiveUp>(this));
    // The bar stays hidden until Slot reads a progress of at least 1.
    ShowWaiting(false);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper()) {
        // holding_ is set only where the section was really entered, so StopScan and Close give
        // back no more than was taken.
        w->EnterAppCriticalSection(true);
        w->PowerKeyControl(0);
        holding_ = true;
    }
    timer_.OnSetEnabled(true);
    JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

void UpdatingDialog::ShowWaiting(bool visible) {
    bar_.OnSetVisible(visible);
    progress_.OnSetVisible(visible);
}

void UpdatingDialog::Slot(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t before = progress_.OnGetValue();
    // Without a wrapper the progress counts as 0. Once shown, the bar is not hidden again by a
    // later 0.
    progress_.OnSetValue(w ? w->GetUpdateProgress() : 0);
    if (progress_.OnGetValue() >= 1)
        ShowWaiting(true);
    // The service is still working: the guard counts from its last step.
    if (progress_.OnGetValue() != before)
        RestartTimeOut();
}

XObject* UpdatingDialog::HandleEvent(Core::Event* event) {
    if (auto* r = JqCast<Events::HGL_EVENT_VQP_RESULT>(event))
        Finish(uint32_t(r->Word0));
    // Everything else, keys and standby included, waits for the result.
    return this;
}

void UpdatingDialog::GiveUp(XObject*) {
    Finish(1); // any failure code
}

// Settles the outcome for both a result event and the time-out. Any code but 0 gives
// kUpgradeError, whatever the source; 0 gives kUsbUpgradeComplete or kNetworkUpgradeComplete.
void UpdatingDialog::Finish(uint32_t result) {
    timer_.OnSetEnabled(false);
    progress_.OnSetValue(100);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Read before StopScan closes the dialog and before the USBUpdate entry is removed below.
    const bool usb = w && w->IsUSBUpdate();
    StopScan();
    int32_t type = kNetworkUpgradeComplete;
    if (result != 0) {
        type = kUpgradeError;
        // StopScan has already cleared holding_, so Close did not turn the power key back on; a
        // failed upgrade has to do it here.
        if (w)
            w->PowerKeyControl(1);
    } else if (usb) {
        type = kUsbUpgradeComplete;
    }
    // StopScan may already have opened a next state; the notice opens after it, placed by the
    // bounds of the closed dialog.
    OpenOver(this, &NonMenuSystem::DirectMessageBar::JqClass, type, Constants::MSG_FROM_NONMENUSYSTEM);
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    store->RemoveString(Key("USBUpdate"));
    store->RemoveString(Key("ConfirmedVersion"));
}

void UpdatingDialog::StopScan() {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper(); w && holding_)
        w->ExitAppCriticalSection();
    // The power key stays off after a successful upgrade: the set restarts.
    holding_ = false;
    // holding_ must be false by now: EnterNextState calls Close, which would otherwise leave the
    // critical section a second time and turn the power key on after a success.
    EnterNextState(this);
    // Listeners hear of the stop after the dialog has closed but before Finish opens the notice.
    JqSignal(OnStop_, this);
}

void UpdatingDialog::EnterNextState(XObject*) {
    Close();
    // The follower learns whether the upgrade began in the menu, so it can be opened in the
    // matching mode.
    const int32_t mode =
        OnGetMenuTriggered() ? Constants::MSG_FROM_MENUSYSTEM : Constants::MSG_FROM_NONMENUSYSTEM;
    OpenOver(this, OnGetNextState(), 0, mode);
}

void UpdatingDialog::Close() {
    // Stops the polling first, so that Slot does not go on working on a closed dialog.
    timer_.OnSetEnabled(false);
    // Closed before the result (a clear-all): the set gets its timers and power key back.
    if (holding_) {
        // Cleared before the calls, so a repeated Close gives nothing back twice.
        holding_ = false;
        if (SkinBin::Wrapper* w = MainApp::TheWrapper()) {
            w->ExitAppCriticalSection();
            w->PowerKeyControl(1);
        }
    }
    WidgetClass::Close();
}

} // namespace Update
