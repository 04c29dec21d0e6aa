// The product's entry fields made of skinned digit boxes: a three-digit number, a time of
// hours and tens of minutes (00:00 to 12:00), and the four-box PIN field. Each takes the
// digit keys, shows what was typed and reports through its slots.
#pragma once

#include "app/Controls/PinEntry.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Forms/Form.h"
#include "kit/units/Views/Shapes.h"

namespace SkinBin {

class NumberInput : public Forms::Form {
    JQ_CLASS(NumberInput, Forms::Form)
public:
    NumberInput(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void OnSetBounds(XRect value) override;

    // The typed digits as a number (the boxes that show "-" left out).
    int32_t GetNum();
    void RefreshButtons();
    // Back to the first digit place, every place showing "-".
    void ResetDigits() {
        count_ = 0;
        RefreshButtons();
    }

    BUTTON_STORED(XSlot, OnResetTimeout)
    BUTTON_STORED(XSlot, OnNumChanged)
    BUTTON_STORED(XSlot, OnCancelChange)
    XColor OnGetBgColor() const { return BgColor_; }
    void OnSetBgColor(XColor value);

    int32_t Num() const { return num_; }
    SkinBin::Button* Box(int32_t i) { return boxes_[i]; }

    static constexpr int32_t kBoxes = 3;

private:
    Views::Rectangle background_{this, 0};
    SkinBin::Button box1_{this, 0};
    SkinBin::Button box2_{this, 0};
    SkinBin::Button box3_{this, 0};
    int32_t count_{};
    int32_t max_{};
    XStringField lastDigit_{};
    XSlot OnResetTimeout_{};
    XSlot OnNumChanged_{};
    int32_t num_{};
    XColor BgColor_{};
    XSlot OnCancelChange_{};
    SkinBin::Button* boxes_[kBoxes]{&box1_, &box2_, &box3_};
};

class EnterTime : public Forms::Form {
    JQ_CLASS(EnterTime, Forms::Form)
public:
    EnterTime(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void OnSetBounds(XRect value) override;

    // The shown time in minutes.
    int32_t GetTimeIndex();
    // Validates the last digit for its place and shows it, or takes it back.
    void RefreshButtons();

    BUTTON_STORED(XSlot, OnResetTimeout)
    BUTTON_STORED(XSlot, OnTimeChanged)
    BUTTON_STORED(XSlot, OnCancelChange)

    int32_t Time() const { return time_; }
    SkinBin::Button* Box(int32_t i) { return boxes_[i]; }

    static constexpr int32_t kBoxes = 5;

private:
    Views::Rectangle background_{this, 0};
    SkinBin::Button hourTens_{this, 0};
    SkinBin::Button hourUnits_{this, 0};
    SkinBin::Button separator_{this, 0};
    SkinBin::Button minuteTens_{this, 0};
    SkinBin::Button minuteUnits_{this, 0};
    int32_t count_{};
    int32_t max_{};
    XStringField lastDigit_{};
    int32_t time_{};
    XSlot OnResetTimeout_{};
    XSlot OnTimeChanged_{};
    XSlot OnCancelChange_{};
    SkinBin::Button* boxes_[kBoxes]{&hourTens_, &hourUnits_, &separator_, &minuteTens_, &minuteUnits_};
};

class PinEntry : public ::PinEntry::PinEntry {
    JQ_CLASS(PinEntry, ::PinEntry::PinEntry)
public:
    PinEntry(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void OnSetBounds(XRect value) override;
    // Shows the indicator for every digit typed; the fourth signals OnCompleteEntry.
    void refreshPin() override;

    char16_t OnGetIndicator() const { return Indicator_; }
    void OnSetIndicator(char16_t value) { Indicator_ = value; }
    BUTTON_STORED(XSlot, OnCompleteEntry)

    SkinBin::Button* Box(int32_t i) { return boxes_[i]; }

    static constexpr int32_t kBoxes = 4;

private:
    SkinBin::Button box1_{this, 0};
    SkinBin::Button box2_{this, 0};
    SkinBin::Button box3_{this, 0};
    SkinBin::Button box4_{this, 0};
    char16_t Indicator_{};
    XSlot OnCompleteEntry_{};
    XStringField nextDigitText_{};
    SkinBin::Button* boxes_[kBoxes]{&box1_, &box2_, &box3_, &box4_};
};

} // namespace SkinBin
