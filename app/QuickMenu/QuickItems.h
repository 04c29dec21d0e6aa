// The quick pages' base (a framed overlay holding a column of quick items: Up and Down move the
// focus with wrap-around, the Quick key goes back, option items are filled from the option
// database, an item opens its next state in quick-menu mode) and the quick items: the plain
// item that opens a screen, the option item that shows a choice, the option item that also steps
// it with Left and Right, and the slider items that show or adjust a number.
#pragma once

#include "app/Controls/Button.h"
#include "app/Controls/ButtonSpinner.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"

namespace QuickMenu {

class QuickMenuClass : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(QuickMenuClass, NonMenuSystem::RDXWidgetClass)
public:
    QuickMenuClass(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    // An item's OnActivate: opens its next state with its OptionType and the quick-menu mode.
    virtual void DoActivate(XObject* item);
    // Fills every option and slider item among the first ItemCount controls.
    void LoadSettings();

    int32_t ItemCount = 0;
};

class QuickMenuItem : public ::Button::IconButton {
    JQ_CLASS(QuickMenuItem, ::Button::IconButton)
public:
    QuickMenuItem(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    void RefreshCtrlState(uint16_t state) override;

    BUTTON_STORED(int32_t, OptionType)
    int32_t OptionCount = 0;

private:
    int32_t OptionType_ = 0;
};

class QuickOptionItem : public QuickMenuItem {
    JQ_CLASS(QuickOptionItem, QuickMenuItem)
public:
    QuickOptionItem(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;
    void RefreshCtrlState(uint16_t state) override;

    XString OnGetValueString() const { return ValueString_; }
    void OnSetValueString(XString value);
    BUTTON_STORED(int32_t, Value)
    BUTTON_STORED(XSlot, OnResetTimeout)
    int32_t OptionIndex = 0;

    Views::Text* ValueView() { return &valueText_; }
    Views::Image* LeftArrowView() { return &leftArrow_; }
    Views::Image* RightArrowView() { return &rightArrow_; }

private:
    Views::Text valueText_{this, 0};
    Views::Image leftArrow_{this, 0};
    Views::Image rightArrow_{this, 0};
    XStringField ValueString_{};
    int32_t Value_ = 0;
    XSlot OnResetTimeout_{};
};

class QuickOptionItemSelect : public QuickOptionItem {
    JQ_CLASS(QuickOptionItemSelect, QuickOptionItem)
public:
    QuickOptionItemSelect(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    // One choice on or back with wrap-around, written at once; OnValueChanged is told always.
    void ToggleOption(bool increase);

    BUTTON_KEY(ToggleIncreaseKey)
    BUTTON_KEY(ToggleDecreaseKey)
    BUTTON_STORED(XSlot, OnValueChanged)

private:
    uint16_t ToggleIncreaseKey_ = Core::KeyCode::Right;
    uint16_t ToggleDecreaseKey_ = Core::KeyCode::Left;
    XSlot OnValueChanged_{};
};

class QuickSliderItem : public QuickMenuItem {
    JQ_CLASS(QuickSliderItem, QuickMenuItem)
public:
    QuickSliderItem(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;

    XString OnGetValueString() const { return ValueString_; }
    void OnSetValueString(XString value);
    BUTTON_STORED(XSlot, OnResetTimeout)
    int32_t OnGetMax() const { return Max_; }
    void OnSetMax(int32_t v);
    int32_t OnGetMin() const { return Min_; }
    void OnSetMin(int32_t v);
    int32_t OnGetStep() const { return Step_; }
    void OnSetStep(int32_t v);
    int32_t OnGetValue() const { return Value_; }
    // Clamped to Min .. Max, shown in decimal and handed to the slider.
    void OnSetValue(int32_t v);

    Views::Text* ValueView() { return &valueText_; }
    SkinBin::ProgressRDX* Slider() { return &slider_; }

private:
    Views::Text valueText_{this, 0};
    SkinBin::ProgressRDX slider_{this, 0};
    XStringField ValueString_{};
    XSlot OnResetTimeout_{};
    int32_t Max_ = 100;
    int32_t Min_ = 0;
    int32_t Value_ = 0;
    int32_t Step_ = 0;
};

class QuickSliderItemSelect : public QuickSliderItem {
    JQ_CLASS(QuickSliderItemSelect, QuickSliderItem)
public:
    QuickSliderItemSelect(XObject* owner, intptr_t arg);
    void Mark() override;

    void HandleFocus(bool focused) override;
    // The slider's value-changed slot: shown, written, marked as changed, then told on.
    void DoValueChanged(XObject* sender);
    BUTTON_STORED(XSlot, OnValueChanged)

private:
    XSlot OnValueChanged_{};
};

// Closes page and hands the state {next, the page's class, value, quick-menu mode} to its
// controller; nothing without a controller.
void OpenFromQuick(NonMenuSystem::WidgetClass* page, const XClass* next, int32_t value);

// Fills an option or slider item from its option (nothing for an unknown option) and binds its
// OnResetTimeout to reset.
void LoadItem(QuickMenuItem* item, XSlot reset);

} // namespace QuickMenu
