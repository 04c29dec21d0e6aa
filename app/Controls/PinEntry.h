// The base of the PIN fields: collects up to MaxNumDigits digits from the digit keys,
// drops the last one with the delete key and tells the owner after every key so that it
// can restart its time-out. It draws nothing; refreshPin is the subclass's drawing hook.
// The digits are the viewer's input: nothing here stores, compares or prints them.
#pragma once

#include "app/Controls/Button.h"
#include "app/Controls/Primitives.h"

namespace PinEntry {

class PinEntry : public Primitives::KeyRoutingForm {
    JQ_CLASS(PinEntry, Primitives::KeyRoutingForm)
public:
    PinEntry(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    virtual void refreshPin() {}

    XString CurrentPin() const { return pin_; }
    int32_t DigitCount() const { return count_; }
    void Clear();
    void DeleteCurrentDigit();
    void processDigitKeyEvent(Core::KeyEvent* event);

    uint16_t OnGetDeleteKey() const { return DeleteKey_; }
    void OnSetDeleteKey(uint32_t value) { DeleteKey_ = uint16_t(value); }
    BUTTON_STORED(int32_t, MaxNumDigits)
    BUTTON_STORED(XSlot, OnResetTimeout)
    BUTTON_STORED(XSlot, OnPrevPin)

private:
    uint16_t DeleteKey_{};
    XStringField pin_{};
    int32_t count_{};
    XSlot OnResetTimeout_{};
    int32_t MaxNumDigits_{};
    XSlot OnPrevPin_{};
};

} // namespace PinEntry
