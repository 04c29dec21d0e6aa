// Typing an IPv4 address: Network::NumberSpinner, one octet entered by digits (no stepping; Down
// clears, OK saves, back restores), and Network::AddressErrorInfo, the two-second box that
// refuses a typed address.
#pragma once

#include "app/ButtonSpinner.h"
#include "app/Primitives.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace Network {

class NumberSpinner : public ::Button::NumberSpinner {
    JQ_CLASS(NumberSpinner, ::Button::NumberSpinner)
public:
    NumberSpinner(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;
    // Digits typed within 3 s build one octet; one that would pass 255 ends the number there.
    void processDigit(int32_t digit) override;

    // True while the field is cleared and shows no number.
    bool Cleared();

    bool RestartEntry = false;
    BUTTON_STORED(XSlot, OnValueSaved)
    BUTTON_STORED(XSlot, OnValueBack)

private:
    XSlot OnValueSaved_{};
    XSlot OnValueBack_{};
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
