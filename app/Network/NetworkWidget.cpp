/*
 * Handles keys, the busy state and cancelling for the wireless setup pages. Key presses arrive in
 * HandleEvent, which uses Busy() to choose between moving on, cancelling at once and asking first.
 * When it asks, CheckCancel hides the page and hands it to a CancelDialog, which ends by calling
 * either DoCancel or UndoCancel on that same page. ShowWaiting_ must stay as it is while the
 * question is open, because UndoCancel restores the waiting circle from it.
 */
#include "app/Network/NetworkWidget.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Colors.h"
#include "app/Network/Common.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Frame/MainApp.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(Network::NetworkWidgetClass, "Network::NetworkWidgetClass")
JQ_CLASS_TABLE(Network::CancelDialog, "Network::CancelDialog")

namespace Network {

namespace {

constexpr int32_t kYesNoOption = 0x03000017;

} // namespace

// ---------------------------------------------------------------------------------------------
// NetworkWidgetClass

NetworkWidgetClass::NetworkWidgetClass(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&border_, 0);
    Add(&captionText_, 0);
    Add(&infoText_, 0);
    OnSetBounds(JqNewRect(0, 0, 526, 150));
    OnSetWinID(WinIDs::WIN_ID_NetworkWidget);
    OnSetIsModal(true);
    OnSetTimeOutValue(0);
    border_.OnSetWidth(1);
    border_.OnSetColor(Colors::DialogBorder);
    border_.OnSetBounds(JqNewRect(0, 0, 526, 150));
    captionText_.OnSetFont(MediumFont());
    captionText_.OnSetAlignH(0);
    captionText_.OnSetAlignV(1);
    captionText_.OnSetColor(Colors::StandardTextColor);
    captionText_.OnSetBounds(JqNewRect(20, 0, 526, 40));
    OnSetCaption(Text(Strings::SID_NETWORK_SETUP));
    HelpString_ = Text(Strings::SID_BACK);
    infoText_.OnSetFont(MediumFont());
    infoText_.OnSetAlignH(0);
    infoText_.OnSetAlignV(0);
    infoText_.OnSetAutoSize(false);
    infoText_.OnSetColor(Colors::StandardTextColor);
    infoText_.OnSetBounds(JqNewRect(20, 43, 506, 112));
}

void NetworkWidgetClass::Mark() {
    JqMarkObject(&border_);
    JqMarkObject(&captionText_);
    JqMarkObject(&infoText_);
    WidgetClass::Mark();
}

void NetworkWidgetClass::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    ShowHelp();
}

// The time-out value is read before the base setter and written back after it, so whatever the
// base does to it has no lasting effect.
void NetworkWidgetClass::OnSetMenuTriggered(bool value) {
    const int32_t timeOut = OnGetTimeOutValue();
    WidgetClass::OnSetMenuTriggered(value);
    OnSetTimeOutValue(timeOut);
}

// Fits the texts and the border to the page's current size, keeping the top and bottom edges of
// the texts. For the 420 wide CancelDialog the caption runs from 20 to 420 and the info text from
// 20 to 20 + (420 - 40) = 400.
void NetworkWidgetClass::Refresh(XObject* sender) {
    WidgetClass::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    const XRect c = captionText_.OnGetBounds();
    captionText_.OnSetBounds(JqNewRect(20, c.Y1, w, c.Y2));
    border_.OnSetBounds(JqNewRect(0, 0, w, h));
    const XRect i = infoText_.OnGetBounds();
    infoText_.OnSetBounds(JqNewRect(20, i.Y1, 20 + (w - 40), i.Y2));
}

void NetworkWidgetClass::HandleFocus(bool focused) {
    WidgetClass::HandleFocus(focused);
    SetTimeout(focused);
}

void NetworkWidgetClass::OnSetCaption(XString value) {
    Caption_ = value;
    captionText_.OnSetString(value);
}

void NetworkWidgetClass::OnSetInfo(XString value) {
    Info_ = value;
    infoText_.OnSetString(value);
}

// A negative value is stored too; only the call to ShowWaitingCircle is skipped. Busy() tests for
// exactly 1, so 2 counts as idle.
void NetworkWidgetClass::OnSetShowWaiting(int32_t value) {
    ShowWaiting_ = value;
    if (value >= 0)
        ShowWaitingCircle(value);
}

void NetworkWidgetClass::SetBusy(bool busy, int32_t busyTimeOut, XSlot onBusyTimeOut) {
    if (busy) {
        OnSetShowWaiting(1);
        // With 0 the value set earlier stays in force, whereas the idle branch always goes back to
        // 60000 ms.
        if (busyTimeOut)
            OnSetTimeOutValue(busyTimeOut);
        OnSetOnTimeOut(onBusyTimeOut);
    } else {
        OnSetShowWaiting(0);
        OnSetTimeOutValue(kIdleTimeOut);
        OnSetOnTimeOut(JqSlot<&NonMenuSystem::WidgetClass::ClearAll>(this));
    }
    SetTimeout(true);
    RestartTimeOut();
}

void NetworkWidgetClass::ShowHelp() {
    if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
        nms->UpdateHelp(int32_t(HelpMask_), HelpString_);
}

// Only stores the joined text and the mask; the help bar changes at the next ShowHelp. Texts A, B
// and C give "A,B,C", a single text gets no comma, and an empty list leaves the string null.
void NetworkWidgetClass::SetHelp(std::initializer_list<const XStringVariant*> texts, uint32_t mask) {
    XString joined = nullptr;
    for (const XStringVariant* t : texts)
        joined = joined ? JqConcatString(JqConcatString(joined, JqNewStringAnsi(",")), Text(*t)) : Text(*t);
    HelpString_ = joined;
    HelpMask_ = mask;
}

void NetworkWidgetClass::MoveFocus(bool forward) {
    if (forward)
        SelectNext();
    else
        SelectPrev();
}

XObject* NetworkWidgetClass::HandleEvent(Core::Event* event) {
    if (JqCast<Events::HGL_EVENT_STANDBY>(event)) {
        if (!OnGetIsModal())
            return WidgetClass::HandleEvent(event);
        DoCancel();
        PassOnStandby(event);
        return this;
    }
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return WidgetClass::HandleEvent(event);
    const bool busy = Busy();
    switch (key->Code) {
    case Core::KeyCode::Ok:
        if (!busy)
            EnterNextState(this);
        break;
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::CloseAll:
        // A busy page with PromptCancel set asks first; otherwise its work is cancelled at once.
        // DoCancel is virtual, so a derived page can stop what it started before the screens
        // close.
        if (busy && PromptCancel) {
            CheckCancel();
        } else {
            if (busy)
                DoCancel();
            ClearAll(this);
        }
        break;
    case Core::KeyCode::Exit:
        if (busy && PromptCancel) {
            CheckCancel();
        } else {
            if (busy)
                DoCancel();
            EnterPrevState(this);
        }
        break;
    case Core::KeyCode::Up:
        MoveFocus(false);
        break;
    case Core::KeyCode::Down:
        MoveFocus(true);
        break;
    default: break;
    }
    // Key presses without a case above also restart the time-out and count as handled, so a
    // derived page must catch its own keys before it calls this method.
    RestartTimeOut();
    return this;
}

void NetworkWidgetClass::OpenNext(const XClass* cls) {
    NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem();
    if (!cls || !nms)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->OpenMode = OpenMode();
    p->Text = Caption_;
    nms->ChangeState(SubSystem::NewState(cls, p));
}

// The page closes first, so with no next class set it just closes and OpenNext does nothing.
void NetworkWidgetClass::EnterNextState(XObject*) {
    Close();
    OpenNext(OnGetNextState());
}

void NetworkWidgetClass::DoCancel() {
    OnSetShowWaiting(0);
    Close();
}

// Leaves the page hidden but not closed, so its work can go on behind the question. The system is
// checked before hiding, since without it no dialog could open to bring the page back.
void NetworkWidgetClass::CheckCancel() {
    NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem();
    if (!nms)
        return;
    OnSetVisible(false);
    SubSystem::State* s = SubSystem::NewState(&CancelDialog::JqClass, this);
    s->NextClass = OnGetPrevState();
    nms->ChangeState(s);
}

void NetworkWidgetClass::UndoCancel() {
    OnSetVisible(true);
    // CheckCancel left ShowWaiting_ alone while the dialog sent its own 2, so sending the stored
    // value again brings the circle back on a busy page.
    OnSetShowWaiting(ShowWaiting_);
    ShowHelp();
    if (OnGetNonMenuSystem())
        OnGetNonMenuSystem()->OnSetFocus(this);
}

// ---------------------------------------------------------------------------------------------
// CancelDialog

CancelDialog::CancelDialog(XObject* owner, intptr_t arg) : NetworkWidgetClass(owner, arg) {
    Add(&button_, 0);
    OnSetBounds(JqNewRect(0, 0, 420, 130));
    OnSetLayer(0x80);
    // An unanswered question counts as "No" after 60000 ms, and the page comes back.
    OnSetTimeOutValue(kIdleTimeOut);
    OnSetOnTimeOut(JqSlot<&CancelDialog::EnterPrevState>(this));
    OnSetCaption(Text(Strings::SID_EASY_SETUP_PBC));
    OnSetInfo(Text(Strings::SID_CONFIRM_CANCEL));
    SetHelp({&Strings::SID_SELECT, &Strings::SID_ENTER, &Strings::SID_BACK}, Help::SelectEnterBack);
    button_.OnSetBounds(JqNewRect(50, 80, 370, 112));
    button_.OnSetOptionType(kYesNoOption);
    button_.OnSetOnActivate(JqSlot<&CancelDialog::DoActivate>(this));
    button_.OnSetOnResetTimeout(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    OnSetFocus(&button_);
    OnSetShowWaiting(2);
}

void CancelDialog::Mark() {
    JqMarkObject(&button_);
    JqMarkObject(page_);
    JqMarkObject(kept_);
    NetworkWidgetClass::Mark();
}

void CancelDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    NetworkWidgetClass::Initialize(param);
    if (auto* page = param ? JqCast<NetworkWidgetClass>(param->Data) : nullptr) {
        OnSetCaption(page->OnGetCaption());
        page_ = page;
    }
    // The question sits over the page's help: show this one's.
    ShowHelp();
}

void CancelDialog::DoActivate(XObject*) {
    // Index 1 is "No"; any other index confirms the cancel.
    if (button_.CurrentIndex() == 1)
        EnterPrevState(this);
    else
        EnterNextState(this);
}

void CancelDialog::EnterNextState(XObject*) {
    OnSetShowWaiting(0);
    Close();
    // Dropped so that a result that came in during the question is not replayed to the cancelled
    // page.
    kept_ = nullptr;
    if (page_)
        page_->DoCancel();
    if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
        if (OnGetNextState())
            nms->ChangeState(SubSystem::NewState(OnGetNextState(), nullptr));
}

void CancelDialog::EnterPrevState(XObject*) {
    Close();
    if (!page_)
        return;
    // The page is shown and focused again before it gets the kept result. kept_ is cleared before
    // the call, so the event is delivered only once.
    page_->UndoCancel();
    if (Core::Event* e = kept_) {
        kept_ = nullptr;
        page_->HandleEvent(e);
    }
}

XObject* CancelDialog::HandleEvent(Core::Event* event) {
    if (JqCast<Events::WlanScanCompleteEvent>(event) || JqCast<Events::WlanConnectCompleteEvent>(event)) {
        // The page is still hidden, so a finished scan or connection waits here until
        // EnterPrevState replays it. There is one slot: a later result replaces an earlier one.
        kept_ = event;
        return this;
    }
    return NetworkWidgetClass::HandleEvent(event);
}

} // namespace Network
