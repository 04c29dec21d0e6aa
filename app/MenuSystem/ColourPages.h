// The colour pages of the expert and advanced picture pages: the RGB filter (one channel row per
// colour and the Color and Tint sliders), the base-colour table (hue, saturation and brightness
// of six colours) and the white-balance pages.
#pragma once

#include "app/MenuSystem/SettingsItems.h"
#include "app/MenuSystem/ThirdMenu.h"
#include "kit/units/Views/Shapes.h"

namespace MenuSystem {

// A colour channel of the RGB filter: Off/On with a swatch of its colour before the caption.
class RGBFilterOptionItem : public SubMenuItemValueSelect {
    JQ_CLASS(RGBFilterOptionItem, SubMenuItemValueSelect)
public:
    RGBFilterOptionItem(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject* sender) override;

    XColor OnGetBaseColor() const { return BaseColor_; }
    void OnSetBaseColor(XColor value);

private:
    Views::Rectangle Swatch{this, 0};
    Views::Border SwatchFrame{this, 0};
    XColor BaseColor_{};
};

// A slider row whose Left and Right open the option adjustment bar.
class RGBFilterSliderItem : public AdjustItemSlider {
    JQ_CLASS(RGBFilterSliderItem, AdjustItemSlider)
public:
    using AdjustItemSlider::AdjustItemSlider;
};

class RGBFilterMenu : public ThirdMenu {
    JQ_CLASS(RGBFilterMenu, ThirdMenu)
public:
    RGBFilterMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Exit passes all three channels again.
    XObject* HandleEvent(Core::Event* event) override;
    // Keeps the last channel that is on from being switched off.
    void RefreshRGBFilter(XObject* sender);

    int32_t OffCount = 0;
};

// One base colour: its swatch and its hue, saturation and brightness corrections.
class BaseColorAdjustItem : public SubMenuItem {
    JQ_CLASS(BaseColorAdjustItem, SubMenuItem)
public:
    BaseColorAdjustItem(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject* sender) override;
    void HandleFocus(bool focused) override;

    int32_t OnGetHueValue() const { return HueValue_; }
    void OnSetHueValue(int32_t v);
    int32_t OnGetSaturationValue() const { return SaturationValue_; }
    void OnSetSaturationValue(int32_t v);
    int32_t OnGetBrightValue() const { return BrightValue_; }
    void OnSetBrightValue(int32_t v);
    XColor OnGetBaseColor() const { return BaseColor_; }
    void OnSetBaseColor(XColor value);

    Views::Text* HueView() { return &HueText; }
    Views::Text* SaturationView() { return &SaturationText; }
    Views::Text* BrightView() { return &BrightText; }
    Views::Image* FocusArrowView() { return &FocusArrow; }

private:
    Views::Rectangle Swatch{this, 0};
    Views::Border SwatchFrame{this, 0};
    Views::Rectangle Dividers[4]{{this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Image FocusArrow{this, 0};
    Views::Text HueText{this, 0};
    Views::Text SaturationText{this, 0};
    Views::Text BrightText{this, 0};
    int32_t HueValue_ = 0;
    int32_t SaturationValue_ = 0;
    int32_t BrightValue_ = 0;
    XColor BaseColor_{};
};

class BaseColorAdjustmentMenu : public ThirdMenu {
    JQ_CLASS(BaseColorAdjustmentMenu, ThirdMenu)
public:
    BaseColorAdjustmentMenu(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    XRect GetPageArea() override { return JqNewRect(0, 0, 526, 258); }
    // The colour rows show the three options of their colour.
    void LoadSettings() override;

private:
    Views::Text HueHeading{this, 0};
    Views::Text SaturationHeading{this, 0};
    Views::Text BrightnessHeading{this, 0};
};

class WhiteBalanceMenu : public ThirdMenu {
    JQ_CLASS(WhiteBalanceMenu, ThirdMenu)
public:
    WhiteBalanceMenu(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Exit switches the test window off.
    XObject* HandleEvent(Core::Event* event) override;
    void RefreshWBType(XObject* sender = nullptr);

private:
    // Rows that the page takes out when it opens; it keeps them.
    SubMenuItem* SettingTypeRow = nullptr;
    SubMenuItem* TwoPointRow = nullptr;
    SubMenuItem* TenPointRow = nullptr;
};

class WhiteBalance2PMenu : public ThirdMenu {
    JQ_CLASS(WhiteBalance2PMenu, ThirdMenu)
public:
    WhiteBalance2PMenu(XObject* owner, intptr_t arg);
};

class WhiteBalance10PMenu : public ThirdMenu {
    JQ_CLASS(WhiteBalance10PMenu, ThirdMenu)
public:
    WhiteBalance10PMenu(XObject* owner, intptr_t arg);
};

} // namespace MenuSystem
