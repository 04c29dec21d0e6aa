#include "app/Network/AddressEntry.h"

#include "app/Colors.h"
#include "app/Fonts.h"
#include "app/Network/Common.h"
#include "app/Strings.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(Network::NumberSpinner, "Network::NumberSpinner")
JQ_CLASS_TABLE(Network::AddressErrorInfo, "Network::AddressErrorInfo")

namespace Network {

namespace {

constexpr int32_t kOctetMax = 255;
constexpr int32_t kErrorTimeOut = 2000;

Resources::Font* MediumFont() {
    return JqLoadResource<Resources::Font>(&Fonts::MediumFont);
}

} // namespace

NumberSpinner::NumberSpinner(XObject* owner, intptr_t arg) : ::Button::NumberSpinner(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 50, 25));
    OnSetMaximum(kOctetMax);
    OnSetHasLeadingZeros(false);
    // Octets are typed, never stepped.
    OnSetIncreaseKey(0);
    OnSetDecreaseKey(0);
    OnSetNonfocused_TextColor(Colors::StandardTextColor);
    OnSetFocused_TextColor(Colors::StandardTextColor);
    OnSetDisabled_TextColor(Colors::DisableTextColor);
    OnSetFocused_BackgroundColor(Colors::HighlightOptionBgColor);
    OnSetNonfocused_TextFont(MediumFont());
    OnSetFocused_TextFont(MediumFont());
    OnSetDisabled_TextFont(MediumFont());
    OnSetCurrent(kOctetMax);
}

void NumberSpinner::Mark() {
    JqMarkSlot(OnValueSaved_);
    JqMarkSlot(OnValueBack_);
    ::Button::NumberSpinner::Mark();
}

bool NumberSpinner::Cleared() {
    return JqGetStringLength(OnGetText()) == 0;
}

void NumberSpinner::processDigit(int32_t digit) {
    int32_t value = digit;
    if (DigitTimer()->OnGetEnabled() && !RestartEntry) {
        value = OnGetCurrent() * 10 + digit;
        if (value > kOctetMax)
            RestartEntry = true;
    } else {
        RestartEntry = false;
    }
    OnSetCurrent(value); // held at 255
    JqSignal(OnGetOnValueChange(), this);
    DigitTimer()->OnSetEnabled(false);
    DigitTimer()->OnSetEnabled(true);
}

XObject* NumberSpinner::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return ::Button::NumberSpinner::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::Up: return this;
    case Core::KeyCode::Down:
        OnSetText(JqNewStringAnsi(""));
        RestartEntry = true;
        return this;
    case 1:
        // A cleared field saves the octet it had.
        if (Cleared())
            JqSignal(OnValueBack_, this);
        JqSignal(OnValueSaved_, this);
        return this;
    case 41: JqSignal(OnValueBack_, this); return this;
    default: return ::Button::NumberSpinner::HandleEvent(event);
    }
}

void NumberSpinner::HandleFocus(bool focused) {
    ::Button::NumberSpinner::HandleFocus(focused);
    if (focused)
        return;
    if (Cleared())
        JqSignal(OnValueBack_, this);
    RestartEntry = true;
}

void NumberSpinner::Refresh(XObject* sender) {
    ::Button::NumberSpinner::Refresh(sender);
    const XRect c = CaptionView()->OnGetBounds();
    CaptionView()->OnSetBounds(JqSetRectOrigin(c, XPoint{c.X1, c.Y1 + 3}));
}

// ---------------------------------------------------------------------------------------------
// AddressErrorInfo

AddressErrorInfo::AddressErrorInfo(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    Add(&background_, 0);
    Add(&border_, 0);
    Add(&text_, 0);
    OnSetBounds(JqNewRect(0, 0, 270, 60));
    background_.OnSetBounds(JqNewRect(0, 0, 270, 60));
    background_.OnSetColor(Colors::HighlightBgColor);
    border_.OnSetBounds(JqNewRect(0, 0, 270, 60));
    border_.OnSetWidth(1);
    border_.OnSetColor(Colors::DefaultTextColor);
    text_.OnSetBounds(JqNewRect(1, 0, 271, 60));
    text_.OnSetFont(MediumFont());
    text_.OnSetAlignH(1);
    text_.OnSetAlignV(1);
    text_.OnSetColor(Colors::StandardTextColor);
    OnSetCaption(Text(Strings::SID_INVALID_ADDRESS_MSG));
    OnSetTimeOutValue(kErrorTimeOut);
    OnSetOnTimeOut(JqSlot<&AddressErrorInfo::DoTimeout>(this));
}

void AddressErrorInfo::Mark() {
    JqMarkObject(&background_);
    JqMarkObject(&border_);
    JqMarkObject(&text_);
    JqMarkSlot(OnClose_);
    KeyRoutingForm::Mark();
}

void AddressErrorInfo::OnSetCaption(XString value) {
    Caption_ = value;
    text_.OnSetString(value);
}

XObject* AddressErrorInfo::HandleEvent(Core::Event* event) {
    if (!JqCast<Core::KeyEvent>(event))
        return KeyRoutingForm::HandleEvent(event);
    JqSignal(OnClose_, this);
    return this;
}

void AddressErrorInfo::HandleFocus(bool focused) {
    KeyRoutingForm::HandleFocus(focused);
    SetTimeout(focused);
}

void AddressErrorInfo::DoTimeout(XObject*) {
    JqSignal(OnClose_, this);
}

} // namespace Network
