// Typing an IPv4 address: Network::NumberSpinner, one octet entered by digits (no stepping; Down
// clears, OK saves, back restores), and Network::AddressErrorInfo, the two-second box that
// refuses a typed address.
#pragma once

#include "app/Controls/ButtonSpinner.h"
#include "app/Controls/Primitives.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace Network {

// What the two octet fields share (the settings rows' and the address dialog's): typed, never
// stepped, held at 255; digits typed within 3 s build one number, one that would pass 255 ends
// the number there; leaving the field cleared signals OnValueBack so that its octet comes back.
class OctetField : public ::Button::NumberSpinner {
    JQ_CLASS(OctetField, ::Button::NumberSpinner)
public:
    OctetField(XObject* owner, intptr_t arg);
    void Mark() override;

    void HandleFocus(bool focused) override;
    // The text starts 3 pixels below the top.
    void Refresh(XObject* sender) override;
    void processDigit(int32_t digit) override;

    // True while the field is cleared and shows no number.
    bool Cleared();
    // Down: the field shows nothing and the next digit starts a new number.
    void Clear();

    bool RestartEntry = false;
    BUTTON_STORED(XSlot, OnValueBack)

protected:
    // After a digit has set the value.
    virtual void DigitTyped() {}

private:
    XSlot OnValueBack_{};
};

class NumberSpinner : public OctetField {
    JQ_CLASS(NumberSpinner, OctetField)
public:
    NumberSpinner(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;

    BUTTON_STORED(XSlot, OnValueSaved)

protected:
    void DigitTyped() override;

private:
    XSlot OnValueSaved_{};
};

class AddressErrorInfo : public Primitives::KeyRoutingForm {
    JQ_CLASS(AddressErrorInfo, Primitives::KeyRoutingForm)
public:
    AddressErrorInfo(XObject* owner, intptr_t arg);
    void Mark() override;

    // Any key closes the box and does nothing else.
    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void DoTimeout(XObject* sender);

    XString OnGetCaption() const { return Caption_; }
    void OnSetCaption(XString value);
    BUTTON_STORED(XSlot, OnClose)

    Views::Text* TextView() { return &text_; }

private:
    Views::Rectangle background_{this, 0};
    Views::Border border_{this, 0};
    Views::Text text_{this, 0};
    XStringField Caption_{};
    XSlot OnClose_{};
};

} // namespace Network
