/*
 * Checks a typed parental PIN and, when it is right, sets the wrapper's lock state and closes the
 * popup. Both popups go through the same helpers: Right asks PinCode for a verdict, Unlock lifts
 * the locks, and WrongPin empties the entry and shows the bar. They differ in when they check: the
 * channel popup does so as soon as the entry reports completion, the temporary unblock when Done
 * is pressed. An empty stored PIN is a case of its own in both, matched by an empty entry.
 */
#include "app/ParentalLocks/PinPopups.h"

#include "app/Resources/Colors.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/NonMenuSystem/PinDialogs.h"
#include "app/ParentalLocks/LockParts.h"
#include "app/Storage/PinCode.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Font.h"

using ParentalLocksChannelLockEnterPin = ParentalLocks::ChannelLockEnterPin;
using ParentalLocksTempUnlock = ParentalLocks::TempUnlock;
JQ_CLASS_TABLE(ParentalLocksChannelLockEnterPin, "ParentalLocks::ChannelLockEnterPin")
JQ_CLASS_TABLE(ParentalLocksTempUnlock, "ParentalLocks::TempUnlock")

namespace ParentalLocks {

namespace Parts = NonMenuSystem::Parts;

namespace {

// Gives null when there is no settings store; callers test the length, so that counts as having no
// PIN.
XString StoredPin() {
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    return store ? store->GetString(JqNewStringAnsi(PinCode::kParentalPinKey)) : nullptr;
}

// A right PIN lifts the locks for the moment (nothing happens while the OSD lock is on).
void Unlock() {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->SetParentalLocksState(1);
}

// A PIN that was wrong or refused: the entry is cleared and the bar over the popup says so, with
// the seconds to wait once wrong PINs in a row have earned a wait.
void WrongPin(NonMenuSystem::WidgetClass* popup, SkinBin::PinEntry* entry) {
    // The trace carries a fixed word and neither the typed digits nor the stored value.
    JqTrace("%s", u"PasswordIncorrect");
    entry->Clear();
    NonMenuSystem::DirectMessageBar* bar = NonMenuSystem::ShowMessageOver(popup, 2);
    // Asked after the attempt has been judged, so the wait can take that attempt into account.
    // With no wait the bar keeps the message it was opened with.
    if (const int32_t wait = PinCode::WaitSeconds(MainApp::ThePersistentData(), PinCode::kParentalPinKey);
        wait > 0 && bar)
        bar->OnSetMessageInfo(PinCode::WaitText(wait));
}

// Any verdict but Right gives false, so a wrong PIN and a refused one both end in WrongPin.
bool Right(XString stored, SkinBin::PinEntry* entry) {
    return PinCode::Attempt(MainApp::ThePersistentData(), PinCode::kParentalPinKey, stored, entry->CurrentPin()) ==
           PinCode::Verdict::Right;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ChannelLockEnterPin

ChannelLockEnterPin::ChannelLockEnterPin(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&message_, 0);
    Add(&entry_, 0);
    XString text = JqConcatString(JqGetVariantOfString(&Strings::SID_LOCKED_PROGRAMME), JqNewString(u" "));
    text = JqConcatString(text, JqGetVariantOfString(&Strings::SID_ENTER_PIN_CODE));
    Parts::SetText(&message_, JqNewRect(0, 9, 450, 29), text, Colors::StandardTextColor);
    message_.OnSetAlignH(1);
    // As high as a line of its font about the same middle: the 20 pixels cut the descenders.
    if (Resources::Font* font = message_.OnGetFont()) {
        // With a line of 26 pixels, top is 19 - 13 = 6 and the text spans 6 to 32, still centred
        // on 19, the middle of the 9 to 29 set above. Without a font those first bounds stay.
        const int32_t line = font->OnGetAscent() + font->OnGetDescent(), top = 19 - line / 2;
        message_.OnSetBounds(JqNewRect(0, top, 450, top + line));
    }
    entry_.OnSetBounds(JqNewRect(125, -4, 335, 106));
    // Typing in the entry restarts the popup's own time-out through this slot.
    entry_.OnSetOnResetTimeout(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    entry_.OnSetOnCompleteEntry(JqSlot<&ChannelLockEnterPin::CheckPassword>(this));
    OnSetHasCaption(false);
    OnSetBounds(JqNewRect(0, 0, 450, 80));
    OnSetWidgetOrigin(JqNewPoint(255, 440));
    OnSetWinID(WinIDs::WIN_ID_PinEntry);
    // The empty slot leaves the time-out without an action, so the popup stays up; Initialize puts
    // one in when no PIN is stored.
    OnSetOnTimeOut(XSlot{});
    OnSetFocus(&entry_);
}

void ChannelLockEnterPin::Mark() {
    JqMarkObject(&message_);
    JqMarkObject(&entry_);
    RDXWidgetClass::Mark();
}

void ChannelLockEnterPin::ReInit() {
    RDXWidgetClass::ReInit();
    message_.ReInit();
    entry_.ReInit();
}

void ChannelLockEnterPin::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // Must be set before WithoutPin is asked, which looks at nothing but this field. CheckPassword
    // compares with the same copy, so a PIN changed while the popup is open is not noticed until
    // it is initialized again.
    StoredPin_ = StoredPin();
    // With no PIN to type the popup must not trap the viewer: it times out like any widget.
    if (WithoutPin())
        OnSetOnTimeOut(JqSlot<&WidgetClass::ClearAll>(this));
}

// Without a stored PIN, OK on an empty entry unlocks and other keys get the base handling, so the
// viewer can leave. With one, the closing keys are swallowed and the rest, digits included, goes
// to the base class.
XObject* ChannelLockEnterPin::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    if (key && WithoutPin()) {
        // The empty PIN is confirmed with OK and an empty entry, as the temporary unblock does.
        if (key->Code == Core::KeyCode::Ok && entry_.DigitCount() == 0) {
            Unlock();
            Close();
            return this;
        }
        return RDXWidgetClass::HandleEvent(event);
    }
    // Returning this marks the key as handled without doing anything, so these three keys cannot
    // dismiss the popup while a PIN is required.
    if (key && (key->Code == Core::KeyCode::CloseAllAlt || key->Code == Core::KeyCode::Exit ||
                key->Code == Core::KeyCode::CloseAll))
        return this;
    return RDXWidgetClass::HandleEvent(event);
}

void ChannelLockEnterPin::CheckPassword(XObject* sender) {
    if (!JqCast<SkinBin::PinEntry>(sender))
        return;
    if (Right(StoredPin_, &entry_)) {
        // Emptied before closing so that the digits do not stay behind in the control.
        entry_.Clear();
        Unlock();
        Close();
        return;
    }
    // The popup stays open with an empty entry, ready for another try.
    WrongPin(this, &entry_);
}

// ---------------------------------------------------------------------------------------------
// TempUnlock

TempUnlock::TempUnlock(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    Add(&prompt_, 0);
    Add(&entry_, 0);
    Add(&cancel_, 0);
    Add(&done_, 0);
    Add(&status_, 0);
    // Clear of the dialog's sides.
    Parts::SetText(&prompt_, JqNewRect(16, 60, 414, 82),
                   JqGetVariantOfString(&Strings::SID_MSG_LOCKS_ACTIVE_TEMP_PROMPT),
                   Colors::StandardTextColor);
    prompt_.OnSetAlignH(1);
    entry_.OnSetBounds(JqNewRect(110, 70, 320, 180));
    entry_.OnSetOnResetTimeout(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    // No completion action here: the last digit checks nothing, and the PIN is judged when Done is
    // activated.
    entry_.OnSetOnCompleteEntry(XSlot{});
    struct Row {
        SkinBin::Button* button;
        XRect bounds;
        const XStringVariant* text;
    };
    for (const Row& r : {Row{&cancel_, JqNewRect(30, 210, 150, 240), &Strings::SID_CANCEL},
                         Row{&done_, JqNewRect(276, 210, 396, 240), &Strings::SID_DONE}}) {
        r.button->OnSetBounds(r.bounds);
        r.button->OnSetText(JqGetVariantOfString(r.text));
        // Both buttons share one slot, which tells them apart by the sender.
        r.button->OnSetOnActivate(JqSlot<&TempUnlock::ButtonSlot>(this));
    }
    Parts::SetText(&status_, JqNewRect(17, 0, 411, 30), JqGetVariantOfString(&Strings::SID_ACTIVE),
                   Colors::StandardTextColor);
    status_.OnSetAlignH(2);
    OnSetBounds(JqNewRect(0, 0, 430, 280));
    OnSetCaption(JqGetVariantOfString(&Strings::SID_CH_LOCKED));
    OnSetWinID(WinIDs::WIN_ID_PinEntry);
    OnSetOnTimeOut(XSlot{});
    OnSetFocus(&entry_);
}

void TempUnlock::Mark() {
    for (Core::View* v : std::initializer_list<Core::View*>{&prompt_, &entry_, &cancel_, &done_, &status_})
        JqMarkObject(v);
    BorderWidgetClass::Mark();
}

void TempUnlock::ReInit() {
    BorderWidgetClass::ReInit();
    prompt_.ReInit();
    entry_.ReInit();
    cancel_.ReInit();
    done_.ReInit();
    status_.ReInit();
}

XObject* TempUnlock::HandleEvent(Core::Event* event) {
    // Arrows are taken before the base class sees them, as they are the way from the entry to the
    // two buttons.
    return MoveByArrow(this, event) ? this : BorderWidgetClass::HandleEvent(event);
}

void TempUnlock::ButtonSlot(XObject* sender) {
    if (sender == &cancel_) {
        Close();
        return;
    }
    if (sender != &done_)
        return;
    // Read before WrongPin can clear the entry.
    const XString typed = entry_.CurrentPin();
    // No PIN stored: only the empty entry matches it.
    const XString stored = StoredPin();
    // With nothing stored, an empty entry is right and "12" is wrong, and PinCode::Attempt is not
    // called for either. With a PIN stored, Right reads the entry itself and passes it to Attempt,
    // even if it is incomplete.
    const bool right = JqGetStringLength(stored) == 0 ? JqGetStringLength(typed) == 0 : Right(stored, &entry_);
    if (!right) {
        WrongPin(this, &entry_);
        return;
    }
    entry_.Clear();
    Unlock();
    Close();
}

} // namespace ParentalLocks
