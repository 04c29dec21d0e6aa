// The base-colour panel at the bottom of the screen: the hue, saturation and brightness of one
// of the six base colours, side by side; Left and Right choose the value, Up and Down change it
// and each change is written at once.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace NonMenuSystem {

// One value of the panel, bound to its slider option.
class BaseColorAdjustItem : public SkinBin::Button {
    JQ_CLASS(BaseColorAdjustItem, SkinBin::Button)
public:
    BaseColorAdjustItem(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Refresh(XObject* sender) override;

    int32_t OnGetOptionType() const { return OptionType_; }
    // Takes the option's range, step and value.
    void OnSetOptionType(int32_t id);
    int32_t OnGetValue() const { return Value_; }
    // Clamped to Min .. Max and shown, a positive value with a leading "+".
    void OnSetValue(int32_t v);
    // Writes the value through the option's property as it is.
    void ChangeValue();

    int32_t Max = 100;
    int32_t Min = 0;
    int32_t Step = 0;
    XSlot OnResetTimeout{};

    Views::Image* UpArrow() { return &upArrow_; }
    Views::Image* DownArrow() { return &downArrow_; }

private:
    int32_t OptionType_ = 0;
    int32_t Value_ = 0;
    Views::Image upArrow_{this, 0};
    Views::Image downArrow_{this, 0};
};

class BaseColorAdjustmentBar : public BorderWidgetClass {
    JQ_CLASS(BaseColorAdjustmentBar, BorderWidgetClass)
public:
    BaseColorAdjustmentBar(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    int32_t OnGetOptionType() const { return OptionType_; }
    // The colour's hue option: its name, its swatch and the three items on it and the next two.
    void OnSetOptionType(int32_t id);

    BaseColorAdjustItem* Item(int32_t i) { return i == 0 ? &hue_ : i == 1 ? &saturation_ : &brightness_; }
    Views::Text* ColourName() { return &name_; }
    Views::Rectangle* ColourSwatch() { return &swatch_; }

private:
    int32_t OptionType_ = 0;
    Views::Text name_{this, 0};
    Views::Rectangle swatch_{this, 0};
    Views::Border swatchFrame_{this, 0};
    Views::Text labels_[3]{{this, 0}, {this, 0}, {this, 0}};
    BaseColorAdjustItem hue_{this, 0};
    BaseColorAdjustItem saturation_{this, 0};
    BaseColorAdjustItem brightness_{this, 0};
};

} // namespace NonMenuSystem
