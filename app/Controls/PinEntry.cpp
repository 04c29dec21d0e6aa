/*
 * Turns key-down events into edits of the collected digits and reports each handled key through
 * OnResetTimeout_, while a delete on an empty entry is reported through OnPrevPin_.
 */
#include "app/Controls/PinEntry.h"

#include "kit/runtime/jqgc.h"

namespace PinEntry {

// Inside the namespace: in the class scope of the definitions "PinEntry" names the class.
JQ_CLASS_TABLE(PinEntry, "PinEntry::PinEntry")

PinEntry::PinEntry(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    OnSetDeleteKey(Core::KeyCode::Left);
}

void PinEntry::Mark() {
    JqMarkSlot(OnResetTimeout_);
    JqMarkSlot(OnPrevPin_);
    KeyRoutingForm::Mark();
}

XObject* PinEntry::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return nullptr;
    if (key->Code == DeleteKey_)
        DeleteCurrentDigit();
    else if (key->Code >= Core::KeyCode::Digit0 && key->Code <= Core::KeyCode::Digit0 + 9)
        processDigitKeyEvent(key);
    else
        return nullptr;
    // Sent even if the digit was dropped because the entry is full: the key still counts as
    // activity and as handled.
    JqSignal(OnResetTimeout_, this);
    return this;
}

void PinEntry::Clear() {
    pin_ = nullptr;
    count_ = 0;
    refreshPin();
}

void PinEntry::DeleteCurrentDigit() {
    if (count_ < 1) {
        JqSignal(OnPrevPin_, this);
        return;
    }
    // count_ and the string length must change together, since the limit checks read count_ alone.
    --count_;
    pin_ = count_ == 0 ? nullptr : JqStringLeft(pin_, JqGetStringLength(pin_) - 1);
    refreshPin();
}

void PinEntry::processDigitKeyEvent(Core::KeyEvent* event) {
    // MaxNumDigits_ starts at 0, so no digit is accepted until it is set.
    if (!event || count_ >= MaxNumDigits_)
        return;
    pin_ = JqConcatStringChar(pin_, event->CharCode);
    ++count_;
    refreshPin();
}

} // namespace PinEntry
