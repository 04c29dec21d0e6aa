#include "app/Controls/ButtonSpinner.h"

#include <algorithm>

#include "kit/runtime/jqgc.h"

namespace Button {

// Inside the namespace: in the class scope of the definitions "Button" names the class.
JQ_CLASS_TABLE(NumberSpinner, "Button::NumberSpinner")
JQ_CLASS_TABLE(TextSpinner, "Button::TextSpinner")
JQ_CLASS_TABLE(TextEdit, "Button::TextEdit")

namespace {

// Digit entry ends this long after the last digit.
constexpr int32_t kDigitTimeOut = 3000;
// The fall-back value that means "no number"; shown as "--".
constexpr int32_t kNoValue = -1;

bool IsDigitKey(uint16_t code) {
    return code >= Core::KeyCode::Digit0 && code <= Core::KeyCode::Digit0 + 9;
}

Core::KeyEvent* KeyDown(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    return key && key->Down ? key : nullptr;
}

// The increase or decrease key steps the spinner's value and tells OnValueChange; false for
// every other key.
template <class Spinner> bool StepOnKey(Spinner* spinner, uint16_t code) {
    const uint16_t up = spinner->OnGetIncreaseKey();
    if (code != up && code != spinner->OnGetDecreaseKey())
        return false;
    const int32_t now = spinner->OnGetCurrent(), step = spinner->OnGetStep();
    spinner->OnSetCurrent(code == up ? now + step : now - step);
    JqSignal(spinner->OnGetOnValueChange(), spinner);
    return true;
}

} // namespace

XObject* HandleValueKeys(ButtonClass* button, Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key)
        return nullptr;
    if (key->Code == Core::KeyCode::Left || key->Code == Core::KeyCode::Right) {
        if (!button->OnGetIsDisabled() && button->OnGetOnActivate().Object)
            JqSignal(button->OnGetOnActivate(), button);
        return button;
    }
    return key->Code == Core::KeyCode::Ok ? button : nullptr;
}

// ---------------------------------------------------------------------------------------------
// NumberSpinner

NumberSpinner::NumberSpinner(XObject* owner, intptr_t arg) : Button(owner, arg) {
    HasLeadingZeros_ = true;
    DecreaseKey_ = Core::KeyCode::Down;
    IncreaseKey_ = Core::KeyCode::Up;
    Maximum_ = 9999;
    Step_ = 1;
    timer_.OnSetEnabled(false);
    timer_.OnSetBegin(kDigitTimeOut);
    timer_.OnSetPeriod(0);
    timer_.OnSetOnTrigger(JqSlot<&NumberSpinner::verifySlot>(this));
}

void NumberSpinner::Mark() {
    JqMarkSlot(OnValueChange_);
    JqMarkObject(&timer_);
    Button::Mark();
}

void NumberSpinner::ReInit() {
    Button::ReInit();
    timer_.ReInit();
}

void NumberSpinner::OnSetMinimum(int32_t value) {
    Minimum_ = value < 0 ? 0 : std::min(value, Maximum_);
}

void NumberSpinner::OnSetMaximum(int32_t value) {
    Maximum_ = value >= 10000 ? 9999 : std::max(value, Minimum_);
}

void NumberSpinner::OnSetStep(int32_t value) {
    Step_ = value < Minimum_ ? 1 : value;
}

void NumberSpinner::OnSetCurrent(int32_t value) {
    if (value < Minimum_)
        // A partly typed number may lie below the minimum for now.
        Current_ = WrapAround_ ? Maximum_ : digitEntry_ ? value : Minimum_;
    else if (value > Maximum_)
        Current_ = WrapAround_ ? Minimum_ : Maximum_;
    else
        Current_ = value;
    UpdateStringText();
}

void NumberSpinner::UpdateStringText() {
    int32_t digits = Maximum_ >= 1000 ? 4 : Maximum_ >= 100 ? 3 : Maximum_ >= 10 ? 2 : 0;
    if (!HasLeadingZeros_)
        digits = 0;
    OnSetText(Current_ == kNoValue ? JqNewStringAnsi("--") : JqNewStringInt(Current_, digits));
}

void NumberSpinner::processDigit(int32_t digit) {
    digitEntry_ = true;
    int32_t value = digit;
    if (timer_.OnGetEnabled()) {
        const bool room = (Maximum_ >= 1000 && Current_ < 1000) ||
                          (Maximum_ >= 100 && Maximum_ < 1000 && Current_ < 100) ||
                          (Maximum_ >= 10 && Maximum_ < 100 && Current_ < 10);
        if (room && Current_ * 10 + digit <= Maximum_)
            value = Current_ * 10 + digit;
    }
    OnSetCurrent(value);
    JqSignal(OnValueChange_, this);
    timer_.OnSetEnabled(false);
    timer_.OnSetEnabled(true);
}

void NumberSpinner::verifySlot(XObject*) {
    timer_.OnSetEnabled(false);
    if (Current_ >= Minimum_ && Current_ <= Maximum_)
        return;
    // Digit entry is over: the fall-back goes through the range rules, so a default below
    // the minimum cannot stay (only the explicit "no number" is kept as it is).
    if (DefaultValue_ != kNoValue)
        digitEntry_ = false;
    OnSetCurrent(DefaultValue_);
}

XObject* NumberSpinner::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key)
        return ButtonClass::HandleEvent(event);
    digitEntry_ = false;
    if (StepOnKey(this, key->Code))
        return this;
    if (IsDigitKey(key->Code)) {
        processDigit(key->Code - Core::KeyCode::Digit0);
        return this;
    }
    return ButtonClass::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// TextSpinner

TextSpinner::TextSpinner(XObject* owner, intptr_t arg) : Button(owner, arg) {
    DecreaseKey_ = Core::KeyCode::Down;
    IncreaseKey_ = Core::KeyCode::Up;
    Maximum_ = kTexts - 1;
    Step_ = 1;
}

void TextSpinner::Mark() {
    JqMarkSlot(OnValueChange_);
    Button::Mark();
}

void TextSpinner::SetText(int32_t index, XString text) {
    if (index >= 0 && index < kTexts)
        Texts_[index] = text;
}

void TextSpinner::OnSetCurrent(int32_t value) {
    if (value < Minimum_)
        value = WrapAround_ ? Maximum_ : Minimum_;
    else if (value > Maximum_)
        value = WrapAround_ ? Minimum_ : Maximum_;
    // Minimum and Maximum are not checked against the twelve texts: the index is.
    Current_ = std::clamp(value, 0, kTexts - 1);
    OnSetText(Texts_[Current_]);
}

XObject* TextSpinner::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event); key && StepOnKey(this, key->Code))
        return this;
    return ButtonClass::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// TextEdit

TextEdit::TextEdit(XObject* owner, intptr_t arg) : Button(owner, arg) {
    EnableEraseKey_ = true;
    EraseKey_ = Core::KeyCode::Left;
    MaxLength_ = 4;
    CursorString_ = JqNewStringAnsi("_");
    DotString_ = JqNewStringAnsi(".");
}

void TextEdit::Mark() {
    JqMarkSlot(TextChanged_);
    Button::Mark();
}

bool TextEdit::HasDot(XString text) const {
    return JqGetStringLength(DotString_) > 0 && JqStringFind(text, DotString_, 0) >= 0;
}

XString TextEdit::HandleNumber(XString text) {
    const int32_t length = JqGetStringLength(text);
    if (length <= MaxLength_ || (HasDot(text) && length <= MaxLength_ + 1))
        return text;
    return JqStringRight(text, 1);
}

void TextEdit::OnSetTextString(XString value) {
    const int32_t length = JqGetStringLength(value);
    const bool dot = HasDot(value);
    if (length < MaxLength_ || (length == MaxLength_ && dot)) {
        TextString_ = value;
        OnSetText(JqConcatString(value, CursorString_));
    } else if (length == MaxLength_) {
        TextString_ = value;
        OnSetText(value);
    } else {
        const XString cut = JqStringLeft(value, dot ? MaxLength_ + 1 : MaxLength_);
        TextString_ = cut;
        OnSetText(cut);
    }
}

void TextEdit::ClearText() {
    TextString_ = nullptr;
    OnSetText(nullptr);
}

void TextEdit::Changed(XString text) {
    OnSetTextString(HandleNumber(text));
    JqSignal(TextChanged_, this);
}

XObject* TextEdit::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key || !EditModeEnabled_)
        return ButtonClass::HandleEvent(event);
    const int32_t length = JqGetStringLength(TextString_);
    if (EraseKey_ != 0 && key->Code == EraseKey_) {
        if (!EnableEraseKey_)
            return ButtonClass::HandleEvent(event);
        Changed(JqStringLeft(TextString_, length > 0 ? length - 1 : 0));
        return this;
    }
    if (IsDigitKey(key->Code)) {
        Changed(JqConcatStringChar(TextString_, char16_t(u'0' + (key->Code - Core::KeyCode::Digit0))));
        return this;
    }
    if (key->Code == Core::KeyCode::Dot && SupportDot_ && length > 0 && length < MaxLength_ &&
        !HasDot(TextString_)) {
        Changed(JqConcatString(TextString_, DotString_));
        return this;
    }
    return ButtonClass::HandleEvent(event);
}

} // namespace Button
