// The value-entry buttons: a number in a range changed by two keys or typed with the digit
// keys (a typed number out of range falls back to a default after 3 s), one of twelve texts
// picked by an index, and a typed string of digits with an optional dot.
#pragma once

#include "app/Controls/Button.h"
#include "kit/units/Core/Timer.h"

// A key-code property: stored as the 16-bit code, set from a key word of any width.
#define BUTTON_KEY(Name)                                                                                     \
    uint16_t OnGet##Name() const {                                                                           \
        return Name##_;                                                                                      \
    }                                                                                                        \
    void OnSet##Name(uint32_t value) {                                                                       \
        Name##_ = uint16_t(value);                                                                           \
    }

namespace Button {

class NumberSpinner : public Button {
    JQ_CLASS(NumberSpinner, Button)
public:
    NumberSpinner(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    // The digit-entry rule: digits typed within 3 s build one number.
    virtual void processDigit(int32_t digit);

    // Digit timer expiry: an out-of-range number becomes DefaultValue.
    void verifySlot(XObject* sender);
    void UpdateStringText();

    BUTTON_STORED(bool, HasLeadingZeros)
    BUTTON_STORED(bool, WrapAround)
    BUTTON_STORED(bool, IsLengthFixed)
    BUTTON_STORED(XSlot, OnValueChange)
    BUTTON_STORED(int32_t, DefaultValue)
    BUTTON_KEY(DecreaseKey)
    BUTTON_KEY(IncreaseKey)
    int32_t OnGetMinimum() const { return Minimum_; }
    void OnSetMinimum(int32_t value);
    int32_t OnGetMaximum() const { return Maximum_; }
    void OnSetMaximum(int32_t value);
    int32_t OnGetCurrent() const { return Current_; }
    void OnSetCurrent(int32_t value);
    int32_t OnGetStep() const { return Step_; }
    void OnSetStep(int32_t value);

    bool InDigitEntry() const { return digitEntry_; }

protected:
    // The 3 s that join typed digits into one number.
    Core::Timer* DigitTimer() { return &timer_; }

private:
    bool HasLeadingZeros_{};
    bool digitEntry_{};
    bool WrapAround_{};
    bool IsLengthFixed_{};
    uint16_t DecreaseKey_{};
    uint16_t IncreaseKey_{};
    int32_t Minimum_{};
    int32_t Maximum_{};
    int32_t Current_{};
    int32_t Step_{};
    XSlot OnValueChange_{};
    int32_t DefaultValue_{};
    Core::Timer timer_{this, 0};
};

class TextSpinner : public Button {
    JQ_CLASS(TextSpinner, Button)
public:
    static constexpr int32_t kTexts = 12;

    TextSpinner(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;

    BUTTON_STORED(bool, WrapAround)
    BUTTON_STORED(int32_t, Minimum)
    BUTTON_STORED(int32_t, Maximum)
    BUTTON_STORED(int32_t, Step)
    BUTTON_STORED(XSlot, OnValueChange)
    BUTTON_KEY(DecreaseKey)
    BUTTON_KEY(IncreaseKey)
    int32_t OnGetCurrent() const { return Current_; }
    void OnSetCurrent(int32_t value);

    // The caption of an index 0 to 11 (filled by subclasses).
    void SetText(int32_t index, XString text);

private:
    bool WrapAround_{};
    uint16_t DecreaseKey_{};
    uint16_t IncreaseKey_{};
    int32_t Minimum_{};
    int32_t Maximum_{};
    int32_t Current_{};
    int32_t Step_{};
    XSlot OnValueChange_{};
    XStringField Texts_[kTexts]{};
};

class TextEdit : public Button {
    JQ_CLASS(TextEdit, Button)
public:
    TextEdit(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    // The text a candidate becomes: itself while it fits, else only its last character.
    virtual XString HandleNumber(XString text);

    void ClearText();

    BUTTON_STORED(bool, EnableEraseKey)
    BUTTON_STORED(bool, EditModeEnabled)
    BUTTON_STORED(bool, SupportDot)
    BUTTON_STORED(int32_t, MaxLength)
    BUTTON_STORED(XSlot, TextChanged)
    BUTTON_KEY(EraseKey)
    XString OnGetCursorString() const { return CursorString_; }
    void OnSetCursorString(XString value) { CursorString_ = value; }
    XString OnGetDotString() const { return DotString_; }
    void OnSetDotString(XString value) { DotString_ = value; }
    XString OnGetTextString() const { return TextString_; }
    void OnSetTextString(XString value);

private:
    bool HasDot(XString text) const;
    void Changed(XString text);

    bool EnableEraseKey_{};
    bool EditModeEnabled_{};
    bool SupportDot_{};
    uint16_t EraseKey_{};
    int32_t MaxLength_{};
    XStringField CursorString_{};
    XStringField TextString_{};
    XSlot TextChanged_{};
    XStringField DotString_{};
};

// The keys of a button that shows a value: Left and Right fire its OnActivate (a disabled
// button swallows them), OK is swallowed; null for every other event.
XObject* HandleValueKeys(ButtonClass* button, Core::Event* event);

} // namespace Button
