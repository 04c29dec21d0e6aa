// The picture settings pages: the Picture page, its Advanced and Expert sub-pages with the rules
// that grey rows by screen guard, picture mode, source, series, photo viewing and PC timing, and
// the small tuning pages below them (noise reduction, edge enhancer, dynamic contrast, colour
// and brightness sensors).
#pragma once

#include "app/MenuSystem/TablePages.h"

namespace MenuSystem {

class PictureMenu : public TablePage {
    JQ_CLASS(PictureMenu, TablePage)
public:
    PictureMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    // Also the Screenguard row's value-changed slot.
    void RefreshGrayout(XObject* sender = nullptr);

    enum : int32_t {
        kMode,
        kReset,
        kBacklight,
        kContrast,
        kBrightness,
        kColor,
        kTint,
        kSharpness,
        kAdvanced,
        kExpert,
        kScreenguard
    };
};

class AdvancedPictureMenu : public TablePage {
    JQ_CLASS(AdvancedPictureMenu, TablePage)
public:
    AdvancedPictureMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Keeps the motion rows of the model series; the colour-sensor row never shows.
    void CheckSeries(int32_t series);
    void RefreshGrayout(XObject* sender = nullptr);

    enum : int32_t {
        kPrismtune,
        kBaseColor,
        kColorTemperature,
        kBrightnessSensor,
        kColorSensor,
        kGlowshift,
        kDynamicContrast,
        kStaticGamma,
        kNoiseReduction,
        kEdgeEnhancer,
        kSmoothrun480,
        kSmoothrun240,
        kSwiftpane,
        kFilmStabilization240,
        kFilmStabilization,
        kCinemaMode,
        kReset
    };

private:
    int32_t series_ = 0;
};

class ExpertPictureMenu : public TablePage {
    JQ_CLASS(ExpertPictureMenu, TablePage)
public:
    ExpertPictureMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    enum : int32_t { kTestPattern, kRGBFilter, kWhiteBalance, kReset };
};

class NoiseReductionMenu : public TablePage {
    JQ_CLASS(NoiseReductionMenu, TablePage)
public:
    NoiseReductionMenu(XObject* owner, intptr_t arg);
};

class FineliftPlusMenu : public TablePage {
    JQ_CLASS(FineliftPlusMenu, TablePage)
public:
    FineliftPlusMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    enum : int32_t { kEdgeEnhancer, kLevel };
};

class DeepconMenu : public TablePage {
    JQ_CLASS(DeepconMenu, TablePage)
public:
    DeepconMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
};

class ColorSensorSettingsMenu : public TablePage {
    JQ_CLASS(ColorSensorSettingsMenu, TablePage)
public:
    ColorSensorSettingsMenu(XObject* owner, intptr_t arg);
};

class AutoBrightnessSensorMenu : public TablePage {
    JQ_CLASS(AutoBrightnessSensorMenu, TablePage)
public:
    AutoBrightnessSensorMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void RefreshGrayout(XObject* sender = nullptr);

    enum : int32_t { kSensor, kBacklightPro };
};

} // namespace MenuSystem
