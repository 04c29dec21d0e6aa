/*
 * Turns typed digits into one octet and shows a short-lived box with a refusal text. Each digit
 * passes through processDigit, which sets the value, calls DigitTyped and restarts the digit
 * timer; that timer and RestartEntry together decide whether the next digit extends the number or
 * begins a new one. The field keeps no copy of the saved octet: it signals OnValueBack and relies
 * on its owner to write the octet back. The box likewise only signals OnClose and leaves its
 * removal to the owner.
 */
#include "app/Network/AddressEntry.h"

#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Network/Common.h"
#include "app/Resources/Strings.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Font.h"

#include <algorithm>

JQ_CLASS_TABLE(Network::OctetField, "Network::OctetField")
JQ_CLASS_TABLE(Network::NumberSpinner, "Network::NumberSpinner")
JQ_CLASS_TABLE(Network::AddressErrorInfo, "Network::AddressErrorInfo")

namespace Network {

namespace {

constexpr int32_t kOctetMax = 255;
// In milliseconds; a key closes the box sooner.
constexpr int32_t kErrorTimeOut = 2000;
constexpr int32_t kErrorWidth = 270;
constexpr int32_t kErrorHeight = 60;

} // namespace

// ---------------------------------------------------------------------------------------------
// OctetField

OctetField::OctetField(XObject* owner, intptr_t arg) : ::Button::NumberSpinner(owner, arg) {
    OnSetMaximum(kOctetMax);
    OnSetHasLeadingZeros(false);
    // Octets are typed, never stepped.
    OnSetIncreaseKey(Core::KeyCode::None);
    OnSetDecreaseKey(Core::KeyCode::None);
    OnSetCurrent(kOctetMax);
}

void OctetField::Mark() {
    JqMarkSlot(OnValueBack_);
    ::Button::NumberSpinner::Mark();
}

bool OctetField::Cleared() {
    return JqGetStringLength(OnGetText()) == 0;
}

void OctetField::Clear() {
    OnSetText(JqNewStringAnsi(""));
    // Without this, a digit typed while the timer still runs would extend the number that was just
    // cleared.
    RestartEntry = true;
}

void OctetField::processDigit(int32_t digit) {
    int32_t value = digit;
    if (DigitTimer()->OnGetEnabled() && !RestartEntry) {
        // With the timer running, 1, 9, 2 gives 1, 19, 192; a further 5 makes 1925, which is held
        // at 255 and sets RestartEntry, so the digit after that stands alone.
        value = OnGetCurrent() * 10 + digit;
        if (value > kOctetMax)
            RestartEntry = true;
    } else {
        RestartEntry = false;
    }
    OnSetCurrent(value); // held at 255
    DigitTyped();
    // Off and on again, so the period counts from the latest digit.
    DigitTimer()->OnSetEnabled(false);
    DigitTimer()->OnSetEnabled(true);
}

void OctetField::HandleFocus(bool focused) {
    ::Button::NumberSpinner::HandleFocus(focused);
    if (focused)
        return;
    if (Cleared())
        JqSignal(OnValueBack_, this);
    // Digits typed on return begin a new number even if the timer is still running.
    RestartEntry = true;
}

void OctetField::Refresh(XObject* sender) {
    ::Button::NumberSpinner::Refresh(sender);
    // The shift is relative to where the base Refresh leaves the caption, so the base must run
    // first.
    const XRect c = CaptionView()->OnGetBounds();
    CaptionView()->OnSetBounds(JqSetRectOrigin(c, XPoint{c.X1, c.Y1 + 3}));
}

// ---------------------------------------------------------------------------------------------
// NumberSpinner

NumberSpinner::NumberSpinner(XObject* owner, intptr_t arg) : OctetField(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 50, 25));
    OnSetNonfocused_TextColor(Colors::StandardTextColor);
    OnSetFocused_TextColor(Colors::StandardTextColor);
    OnSetDisabled_TextColor(Colors::DisableTextColor);
    OnSetFocused_BackgroundColor(Colors::HighlightOptionBgColor);
    OnSetNonfocused_TextFont(MediumFont());
    OnSetFocused_TextFont(MediumFont());
    OnSetDisabled_TextFont(MediumFont());
}

void NumberSpinner::Mark() {
    JqMarkSlot(OnValueSaved_);
    OctetField::Mark();
}

void NumberSpinner::DigitTyped() {
    JqSignal(OnGetOnValueChange(), this);
}

XObject* NumberSpinner::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return OctetField::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::Up:
        return this;
    case Core::KeyCode::Down:
        Clear();
        return this;
    case Core::KeyCode::Ok:
        // A cleared field saves the octet it had.
        if (Cleared())
            JqSignal(OnGetOnValueBack(), this);
        // Sent after OnValueBack, so the owner has had the chance to restore a cleared octet
        // before it reads the field.
        JqSignal(OnValueSaved_, this);
        return this;
    case Core::KeyCode::Exit:
        JqSignal(OnGetOnValueBack(), this);
        return this;
    default:
        return OctetField::HandleEvent(event);
    }
}

// ---------------------------------------------------------------------------------------------
// AddressErrorInfo

AddressErrorInfo::AddressErrorInfo(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    LayOutNoticeBox(this, &background_, &border_, &text_, XPoint{kErrorWidth, 60}, Colors::HighlightBgColor);
    text_.OnSetBounds(JqNewRect(1, 0, 271, 60));
    text_.OnSetFont(MediumFont());
    text_.OnSetAlignH(1);
    text_.OnSetAlignV(1);
    text_.OnSetColor(Colors::StandardTextColor);
    // Comes after the font is set, since OnSetCaption measures the text with it.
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
    // A text wider than the box widens it: the refusal is read in full.
    Resources::Font* font = text_.OnGetFont();
    // A text 200 wide leaves the box at 270, one of 300 gives 324. Without a font the width is
    // 270.
    const int32_t width = std::max(kErrorWidth, (font ? font->GetTextWidth(value, 0, 0) : 0) + 24);
    const XRect b = OnGetBounds();
    // The left and top edges stay, so a wide box grows to the right.
    OnSetBounds(JqNewRect(b.X1, b.Y1, b.X1 + width, b.Y2));
    background_.OnSetBounds(JqNewRect(0, 0, width, kErrorHeight));
    border_.OnSetBounds(JqNewRect(0, 0, width, kErrorHeight));
    text_.OnSetBounds(JqNewRect(1, 0, width + 1, kErrorHeight));
}

XObject* AddressErrorInfo::HandleEvent(Core::Event* event) {
    if (!JqCast<Core::KeyEvent>(event))
        return KeyRoutingForm::HandleEvent(event);
    JqSignal(OnClose_, this);
    return this;
}

void AddressErrorInfo::HandleFocus(bool focused) {
    KeyRoutingForm::HandleFocus(focused);
    // Losing the focus stops the time-out; gaining it starts the time-out.
    SetTimeout(focused);
}

void AddressErrorInfo::DoTimeout(XObject*) {
    JqSignal(OnClose_, this);
}

} // namespace Network
