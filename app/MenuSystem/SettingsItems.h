// The rows of the settings pages: the caption row that opens its target, the value rows (the
// current choice between arrows; Left and Right open the target or cycle the choices in place),
// the numeric rows (slider or arrows; opening the adjustment bar or stepping in place) and the
// rows that also take a typed channel, level or time.
#pragma once

#include "app/Controls/Button.h"
#include "app/Controls/ButtonSpinner.h"
#include <initializer_list>

#include "kit/runtime/jqresource.h"
#include "app/SkinBin/Controls.h"
#include "app/SkinBin/EntryControls.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

namespace MenuSystem {

class MenuItemCourier;

// Help-bar key masks of the rows.
namespace HelpMasks {
inline constexpr int32_t Plain = 0x40200;   // Ok, Return
inline constexpr int32_t Value = 0x40004;   // LeftRight, Return
inline constexpr int32_t Digits = 0x40006;  // Num, LeftRight, Return
inline constexpr int32_t Typing = 0x40202;  // Num, Ok, Return
} // namespace HelpMasks

class SubMenuItem : public ::Button::IconButton {
    JQ_CLASS(SubMenuItem, ::Button::IconButton)
public:
    SubMenuItem(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    void RefreshCtrlState(uint16_t state) override;
    // Exchange caption, help text and the two numbers with a courier (made when none is given).
    // The control's exchange of its data object stays callable beside them.
    virtual MenuItemCourier* GetData(MenuItemCourier* courier);
    virtual void SetData(MenuItemCourier* courier);
    using ::Button::IconButton::GetData;
    using ::Button::IconButton::SetData;

    BUTTON_STORED(int32_t, MessageType)
    BUTTON_STORED(int32_t, MessageParam)
    BUTTON_STORED(int32_t, MessageTarget)
    BUTTON_STORED(int32_t, IndentLevel)
    XString OnGetHelpString() const { return HelpString_; }
    void OnSetHelpString(XString value) { HelpString_ = value; }
    BUTTON_STORED(int32_t, HelpMask)
    BUTTON_STORED(int32_t, OptionType)
    int32_t UserData1 = 0;
    int32_t UserData2 = 0;
    int32_t ChoiceCount = 0;

protected:
    // Texts of string ids joined by ",".
    static XString HelpTexts(std::initializer_list<const XStringVariant*> ids);
    // Background bitmaps in place of colours, as the value and numeric rows have.
    void UseOptionButtonBitmaps();

private:
    int32_t MessageType_ = 0;
    int32_t MessageParam_ = 0;
    int32_t MessageTarget_ = 0;
    int32_t IndentLevel_ = 0;
    XStringField HelpString_{};
    int32_t HelpMask_ = 0;
    int32_t OptionType_ = 0;
};

class SubMenuItemValue : public SubMenuItem {
    JQ_CLASS(SubMenuItemValue, SubMenuItem)
public:
    SubMenuItemValue(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;
    void OnSetTextColor(XColor value) override;
    void RefreshCtrlState(uint16_t state) override;
    virtual void OnSetValueString(XString value);

    XString OnGetValueString() const { return ValueString_; }
    BUTTON_STORED(XSlot, OnResetTimeout)
    BUTTON_STORED(int32_t, Value)
    int32_t ValueIndex = 0;

    Views::Text* ValueView() { return &ValueText; }
    Views::Image* LeftArrowView() { return &LeftArrow; }
    Views::Image* RightArrowView() { return &RightArrow; }

protected:
    Views::Text ValueText{this, 0};
    XStringField ValueString_{};
    Views::Image LeftArrow{this, 0};
    Views::Image RightArrow{this, 0};

private:
    XSlot OnResetTimeout_{};
    int32_t Value_ = 0;
};

class SubMenuItemValueSelect : public SubMenuItemValue {
    JQ_CLASS(SubMenuItemValueSelect, SubMenuItemValue)
public:
    SubMenuItemValueSelect(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    // One choice on or back, with wrap-around, written at once.
    virtual void ToggleOption(bool increase);

    BUTTON_KEY(ToggleIncreaseKey)
    BUTTON_KEY(ToggleDecreaseKey)
    BUTTON_STORED(XSlot, OnValueChanged)

protected:
    // The choice at ValueIndex: written (when write), shown; false without an option record.
    bool ApplyIndex(bool write);

private:
    uint16_t ToggleIncreaseKey_ = Core::KeyCode::Right;
    uint16_t ToggleDecreaseKey_ = Core::KeyCode::Left;
    XSlot OnValueChanged_{};
};

class SubMenuItemAdjust : public SubMenuItem {
    JQ_CLASS(SubMenuItemAdjust, SubMenuItem)
public:
    SubMenuItemAdjust(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    void OnSetTextColor(XColor value) override;
    virtual void OnSetMax(int32_t v) { Max_ = v; }
    virtual void OnSetMin(int32_t v) { Min_ = v; }
    // Clamped to Min .. Max; shown in decimal.
    virtual void OnSetValue(int32_t v);
    virtual void OnSetStep(int32_t v) { Step_ = v; }

    int32_t OnGetMax() const { return Max_; }
    int32_t OnGetMin() const { return Min_; }
    int32_t OnGetValue() const { return Value_; }
    int32_t OnGetStep() const { return Step_; }
    XString OnGetValueString() const { return ValueString_; }
    void OnSetValueString(XString v);
    BUTTON_STORED(XSlot, OnResetTimeout)

    Views::Text* ValueView() { return &ValueText; }

protected:
    Views::Text ValueText{this, 0};

private:
    XStringField ValueString_{};
    int32_t Max_ = 100;
    int32_t Min_ = 0;
    int32_t Value_ = 0;
    int32_t Step_ = 0;
    XSlot OnResetTimeout_{};
};

class AdjustItemSlider : public SubMenuItemAdjust {
    JQ_CLASS(AdjustItemSlider, SubMenuItemAdjust)
public:
    AdjustItemSlider(XObject* owner, intptr_t arg);

    void Refresh(XObject* sender) override;
    void OnSetMax(int32_t v) override;
    void OnSetMin(int32_t v) override;
    void OnSetValue(int32_t v) override;
    void OnSetStep(int32_t v) override;

    bool OnGetSliderMiddlePoint() const { return SliderMiddlePoint_; }
    void OnSetSliderMiddlePoint(bool v) { SliderMiddlePoint_ = v, PostRefresh(); }
    bool OnGetSliderVisible() const { return SliderVisible_; }
    void OnSetSliderVisible(bool v) { SliderVisible_ = v, PostRefresh(); }
    SkinBin::Progress* Slider() { return &slider_; }

private:
    bool SliderMiddlePoint_ = true;
    bool SliderVisible_ = true;
    SkinBin::Progress slider_{this, 0};
};

class AdjustItemSliderSelect : public AdjustItemSlider {
    JQ_CLASS(AdjustItemSliderSelect, AdjustItemSlider)
public:
    AdjustItemSliderSelect(XObject* owner, intptr_t arg);
    void Mark() override;

    void HandleFocus(bool focused) override;
    void DoValueChanged(XObject* sender);
    BUTTON_STORED(XSlot, OnValueChanged)

private:
    XSlot OnValueChanged_{};
};

class AdjustItemArrow : public SubMenuItemAdjust {
    JQ_CLASS(AdjustItemArrow, SubMenuItemAdjust)
public:
    AdjustItemArrow(XObject* owner, intptr_t arg);

    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;
    void OnSetValue(int32_t v) override;
    virtual void RefreshArrow();

    Views::Image* LeftArrowView() { return &LeftArrow; }
    Views::Image* RightArrowView() { return &RightArrow; }

protected:
    Views::Image LeftArrow{this, 0};
    Views::Image RightArrow{this, 0};
};

class AdjustItemArrowSelect : public AdjustItemArrow {
    JQ_CLASS(AdjustItemArrowSelect, AdjustItemArrow)
public:
    using AdjustItemArrow::AdjustItemArrow;
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    BUTTON_STORED(XSlot, OnValueChanged)

private:
    XSlot OnValueChanged_{};
};

class ChannelSetItem : public SubMenuItemValueSelect {
    JQ_CLASS(ChannelSetItem, SubMenuItemValueSelect)
public:
    ChannelSetItem(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void DoChannelNumChanged(XObject* sender);
    void DoResetTimeout(XObject* sender);

    bool OnGetIsChannelEdit() const { return IsChannelEdit_; }
    void OnSetIsChannelEdit(bool on);
    BUTTON_STORED(XSlot, OnChannelEditChanged)
    ::Button::TextEdit* Edit() { return &ChannelEdit; }

private:
    bool IsChannelEdit_ = false;
    ::Button::TextEdit ChannelEdit{this, 0};
    XSlot OnChannelEditChanged_{};
};

class VolumeSetItem : public AdjustItemArrowSelect {
    JQ_CLASS(VolumeSetItem, AdjustItemArrowSelect)
public:
    VolumeSetItem(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void DoNumberChanged(XObject* sender);
    void DoCancelChange(XObject* sender);
    void DoResetTimeout(XObject* sender);

    bool OnGetIsNumberEdit() const { return IsNumberEdit_; }
    void OnSetIsNumberEdit(bool on);
    BUTTON_STORED(XSlot, OnIsEditChanged)
    SkinBin::NumberInput* Edit() { return &NumberEdit; }

private:
    bool IsNumberEdit_ = false;
    SkinBin::NumberInput NumberEdit{this, 0};
    XSlot OnIsEditChanged_{};
};

class TimerSetItem : public SubMenuItemValueSelect {
    JQ_CLASS(TimerSetItem, SubMenuItemValueSelect)
public:
    TimerSetItem(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void ToggleOption(bool increase) override;
    void DoTimeChanged(XObject* sender);
    void DoCancelChange(XObject* sender);
    void DoResetTimeout(XObject* sender);

    BUTTON_STORED(bool, ApplyValue)
    bool OnGetIsTimeEdit() const { return IsTimeEdit_; }
    void OnSetIsTimeEdit(bool on);
    BUTTON_STORED(int32_t, MinIndex)
    int32_t OnGetIndexStep() const { return IndexStep_; }
    void OnSetIndexStep(int32_t v) { IndexStep_ = v > 0 ? v : 1; }
    BUTTON_STORED(XSlot, OnIsEditChanged)
    SkinBin::EnterTime* Edit() { return &TimeEdit; }

private:
    bool ApplyValue_ = true;
    bool IsTimeEdit_ = false;
    SkinBin::EnterTime TimeEdit{this, 0};
    int32_t MinIndex_ = 0;
    int32_t IndexStep_ = 10;
    XSlot OnIsEditChanged_{};
};

// The option's choice index set, its value mapped and written through its property; false
// without an option record.
bool WriteChoice(int32_t optionId, int32_t index, XObject* sender);

// A digit row's entry control starts hidden and disabled inside the row, which shows the digit
// help until the row goes into edit mode.
void AddEntry(SubMenuItem* row, Core::Group* entry);

// The common part of entering and leaving a digit row's edit mode: the entry control shows and
// takes the row's focus, the help follows, the row's edit-changed slot is told.
void SwitchEditMode(SubMenuItem* row, Core::Group* entry, bool on, XSlot changed);

// A typed number or time over the value half of a digit row, reporting back to the row.
template <class Entry> void AddDigitEntry(SubMenuItem* row, Entry* entry, XSlot reset, XSlot cancel) {
    entry->OnSetBounds(JqNewRect(245, 0, 490, 25));
    entry->OnSetOnResetTimeout(reset);
    entry->OnSetOnCancelChange(cancel);
    AddEntry(row, entry);
}

} // namespace MenuSystem
