// ListForm::OptionList: the choices of one option as a column of up to six buttons, focused on
// the current choice; OK writes the chosen value through the option into the binding.
#pragma once

#include "app/ListForm/ListClass.h"
#include "kit/units/Forms/Indicator.h"

namespace ListForm {

// The time-zone option lists its zones on wider buttons.
inline constexpr int32_t kTimeZoneOption = 0x0300001E;

class OptionListItem : public ListItem {
    JQ_CLASS(OptionListItem, ListItem)
public:
    OptionListItem(XObject* owner, intptr_t arg);
    void Refresh(XObject* sender) override;
};

class OptionList : public ListClass {
    JQ_CLASS(OptionList, ListClass)
public:
    OptionList(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    // The option id may come as the parameter's SkinBin::UserRefInt; the list then sizes itself
    // to its rows.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void InitializeItems() override;
    int32_t GetFocusItemIndex() override;
    int32_t GetItemsNum() override;

    // The items' activation: writes the item's choice, then signals OnValueChanged.
    void DoActivate(XObject* sender);
    int32_t GetItemsWidth() const;
    int32_t GetItemsHeight() const { return 27; }
    Resources::Bitmap* GetFocusBitmap() const;
    Resources::Bitmap* GetNonfocusBitmap() const { return nullptr; }

    XSlot OnGetOnValueChanged() const { return OnValueChanged_; }
    void OnSetOnValueChanged(XSlot value) { OnValueChanged_ = value; }
    int32_t OnGetOptionType() const { return OptionType_; }
    void OnSetOptionType(int32_t value) { OptionType_ = value; }

    Forms::ImageIndicator* PrevArrow() { return &prev_; }
    Forms::ImageIndicator* NextArrow() { return &next_; }

private:
    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};
    XSlot OnValueChanged_{};
    int32_t OptionType_{};
};

} // namespace ListForm
