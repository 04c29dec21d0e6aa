/*
 * Handles keys, waiting and page changes for the framed network dialogs. RDXNetworkWidgetClass
 * keeps one waiting word that decides whether OK is accepted and whether leaving must first run
 * DoCancel. NetworkConfirmDialog turns a button press into a slot signal: Cancel signals the No
 * slot, which goes back by default, while OK signals the Yes slot and then moves on if the dialog
 * is still up. Moving on closes the dialog and hands the network name to the next page through
 * OpenNext.
 */
#include "app/Network/FramedDialogs.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Events.h"
#include "app/Network/Common.h"
#include "app/Network/ConnectionTest.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(Network::RDXNetworkWidgetClass, "Network::RDXNetworkWidgetClass")
JQ_CLASS_TABLE(Network::NetworkConfirmDialog, "Network::NetworkConfirmDialog")

namespace Network {

namespace {

Resources::Bitmap* Bitmap(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// RDXNetworkWidgetClass

RDXNetworkWidgetClass::RDXNetworkWidgetClass(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    OnSetIsModal(true);
    OnSetFrameWidth(0);
}

// The word is stored even when it is below 0, but then no request is sent to the circle. Waiting()
// is true for exactly 1, so other values leave OK enabled.
void RDXNetworkWidgetClass::OnSetShowWaiting(int32_t value) {
    ShowWaiting_ = value;
    if (value >= 0)
        ShowWaitingCircle(value);
}

void RDXNetworkWidgetClass::DoCancel() {
    OnSetShowWaiting(0);
    Close();
}

XObject* RDXNetworkWidgetClass::HandleEvent(Core::Event* event) {
    // Only a modal dialog reacts to standby here. It cancels its own wait first and then passes
    // the event on, so the standby still reaches the rest of the program.
    if (JqCast<Events::HGL_EVENT_STANDBY>(event) && OnGetIsModal()) {
        DoCancel();
        PassOnStandby(event);
        return this;
    }
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return RDXWidgetClass::HandleEvent(event);
    // Read once before the switch, because DoCancel resets the waiting word.
    const bool waiting = Waiting();
    switch (key->Code) {
    case Core::KeyCode::Ok:
        // While the circle shows, OK does nothing but is still consumed, so the next page cannot
        // open before the wait has ended.
        if (!waiting)
            EnterNextState(this);
        break;
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::CloseAll:
        // The circle never outlives the dialog: the wait is cancelled first.
        if (waiting)
            DoCancel();
        ClearAll(this);
        break;
    case Core::KeyCode::Up:
        SelectPrev();
        break;
    case Core::KeyCode::Down:
        SelectNext();
        break;
    case Core::KeyCode::Exit:
        if (waiting)
            DoCancel();
        EnterPrevState(this);
        break;
    default:
        break;
    }
    // Key presses of any code end up here, including those the switch ignores: they restart the
    // timeout and go no further. Key releases went to the base class above.
    RestartTimeOut();
    return this;
}

// ---------------------------------------------------------------------------------------------
// NetworkConfirmDialog

NetworkConfirmDialog::NetworkConfirmDialog(XObject* owner, intptr_t arg) : ConfirmOptionDialog(owner, arg) {
    Add(&ok_, 0);
    Add(&cancel_, 0);
    OnSetBounds(JqNewRect(0, 0, 530, 200));
    OnSetWinID(WinIDs::WIN_ID_ConfirmMultiOptionsDialog);
    OnSetNextState(&NetworkStatusDialog::JqClass);
    OnSetIsShortcut(true);
    OnSetCaption(JqGetVariantOfString(&Strings::SID_WIFI_SETUP));
    WarningText()->OnSetBounds(JqNewRect(53, 81, 480, 120));
    WarningText()->OnSetColor(Colors::StandardTextColor);
    OnSetItemWidth(110);
    OnSetItemHeight(27);
    for (SkinBin::Button* b : {&ok_, &cancel_}) {
        b->OnSetNonfocused_Bitmap(Bitmap(Bitmaps::DialogButtonNonfocus));
        b->OnSetFocused_Bitmap(Bitmap(Bitmaps::DialogButtonFocus));
        b->OnSetOnActivate(JqSlot<&NetworkConfirmDialog::DoActivate>(this));
    }
    ok_.OnSetBounds(JqNewRect(140, 130, 250, 157));
    cancel_.OnSetBounds(JqNewRect(270, 130, 380, 157));
    LabelButtons();
    // Going back is the default for Cancel; an opener can replace it with OnSetOnNoSlot.
    OnNoSlot_ = JqSlot<&WidgetClass::EnterPrevState>(this);
    // Cancel holds the focus at first, so pressing OK straight away does not confirm.
    OnSetFocus(&cancel_);
}

// The buttons are members of the dialog and the slots are held by value, so they are marked here
// before the base marks its own. A new object field needs a line here too.
void NetworkConfirmDialog::Mark() {
    JqMarkSlot(OnYesSlot_);
    JqMarkSlot(OnNoSlot_);
    JqMarkObject(&ok_);
    JqMarkObject(&cancel_);
    ConfirmOptionDialog::Mark();
}

void NetworkConfirmDialog::LabelButtons() {
    ok_.OnSetText(Text(Strings::SID_OK));
    cancel_.OnSetText(Text(Strings::SID_CANCEL));
}

// The labels are fetched again here, since the buttons keep the text they were given and not the
// string resource.
void NetworkConfirmDialog::ReInit() {
    ConfirmOptionDialog::ReInit();
    LabelButtons();
}

// The correction applies only if the text's height changed and the margin is not 80. With a
// WarningMargin of 100 the dialog becomes 20 higher than the base made it.
void NetworkConfirmDialog::OnSetWarningInfo(XString value) {
    const int32_t before = JqGetRectH(WarningText()->OnGetBounds());
    ConfirmOptionDialog::OnSetWarningInfo(value);
    // The base sized the dialog for its own margin when the text's height changed.
    if (JqGetRectH(WarningText()->OnGetBounds()) != before && WarningMargin() != 80)
        OnSetBounds(JqSetRectH(OnGetBounds(), JqGetRectH(OnGetBounds()) + WarningMargin() - 80));
}

// Places the buttons afresh from the dialog's current size, so they follow a change of height. The
// pair is centred with a gap of 20: at width 530 and item width 110, x is (530 - 220 - 20) / 2 =
// 145 and Cancel starts at 275.
void NetworkConfirmDialog::Refresh(XObject* sender) {
    ConfirmOptionDialog::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    const int32_t iw = OnGetItemWidth(), ih = OnGetItemHeight();
    const int32_t x = (size.X - 2 * iw - 20) / 2, y = size.Y - ih - OnGetFrameWidth() - 25;
    ok_.OnSetBounds(JqNewRect(x, y, x + iw, y + ih));
    cancel_.OnSetBounds(JqNewRect(x + iw + 20, y, x + 2 * iw + 20, y + ih));
}

void NetworkConfirmDialog::HandleFocus(bool focused) {
    ConfirmOptionDialog::HandleFocus(focused);
    if (focused && OnGetNonMenuSystem())
        OnGetNonMenuSystem()->ClearHelpBar();
}

XObject* NetworkConfirmDialog::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return ConfirmOptionDialog::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::Up:
        SelectUpper();
        break;
    case Core::KeyCode::Down:
        SelectLower();
        break;
    // Left and Right stop at the ends: Left acts only from Cancel and Right only from OK, with no
    // wrapping round.
    case Core::KeyCode::Left:
        if (OnGetFocus() == &cancel_)
            OnSetFocus(&ok_);
        break;
    case Core::KeyCode::Right:
        if (OnGetFocus() == &ok_)
            OnSetFocus(&cancel_);
        break;
    default:
        return ConfirmOptionDialog::HandleEvent(event);
    }
    RestartTimeOut();
    return this;
}

void NetworkConfirmDialog::DoActivate(XObject* sender) {
    if (sender == &cancel_)
        JqSignal(OnNoSlot_, this);
    else if (sender == &ok_)
        DoYesMethod(sender);
}

void NetworkConfirmDialog::DoYesMethod(XObject*) {
    JqSignal(OnYesSlot_, this);
    // The Yes slot may have closed the dialog or hidden it behind a question, so both are tested
    // after the signal and not before.
    if (OwnerGroup() && OnGetVisible())
        EnterNextState(this);
}

// Without a class or a NonMenuSystem nothing opens. The parameter must not be null, as its
// OpenMode is written here; PrevClass tells the new page which class it was opened from.
void NetworkConfirmDialog::OpenNext(const XClass* cls, SkinBin::UserRefInt* param) {
    NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem();
    if (!cls || !nms)
        return;
    param->OpenMode = OpenMode();
    SubSystem::State* s = SubSystem::NewState(cls, param);
    s->PrevClass = JqGetClass();
    nms->ChangeState(s);
}

void NetworkConfirmDialog::EnterNextState(XObject*) {
    Close();
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Text = NetworkName_;
    OpenNext(OnGetNextState(), p);
}

} // namespace Network
