#include "app/MenuSystem/PicturePages.h"

#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/Targets.h"
#include "app/NonMenuSystem/AdjustmentBars.h"
#include "app/NonMenuSystem/Backlight.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/SystemInfoDialogs.h"
#include "app/QuickMenu/QuickMenu.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

TV_SETTINGS_PAGE_CLASS(PictureMenu)
TV_SETTINGS_PAGE_CLASS(AdvancedPictureMenu)
TV_SETTINGS_PAGE_CLASS(ExpertPictureMenu)
TV_SETTINGS_PAGE_CLASS(NoiseReductionMenu)
TV_SETTINGS_PAGE_CLASS(FineliftPlusMenu)
TV_SETTINGS_PAGE_CLASS(DeepconMenu)
TV_SETTINGS_PAGE_CLASS(ColorSensorSettingsMenu)
TV_SETTINGS_PAGE_CLASS(AutoBrightnessSensorMenu)

namespace MenuSystem {

namespace {

using namespace Strings;
using NonMenuSystem::AdjustmentBar;
using NonMenuSystem::AdjustmentBarTint;
using NonMenuSystem::ConfirmMultiOptionDialog;
using NonMenuSystem::NoSliderAdjustmentBar;
using NonMenuSystem::ToggleOptionOverlay;

constexpr const XClass* Item = &SubMenuItem::JqClass;
constexpr const XClass* Value = &SubMenuItemValue::JqClass;
constexpr const XClass* Select = &SubMenuItemValueSelect::JqClass;
constexpr const XClass* Slider = &AdjustItemSlider::JqClass;
constexpr const XClass* Arrow = &AdjustItemArrow::JqClass;

constexpr int32_t Opt(uint32_t id) {
    return int32_t(id);
}

constexpr SettingsRow kPictureRows[] = {
    {&SID_PICTURE_MODE, Value, &ToggleOptionOverlay::JqClass, Opt(0x8100001B)},
    {&SID_RESET, Item, &ConfirmMultiOptionDialog::JqClass, 17},
    {&SID_BACKLIGHT, Slider, &AdjustmentBar::JqClass, Opt(0x01000001)},
    {&SID_CONTRAST, Slider, &AdjustmentBar::JqClass, Opt(0x01000002)},
    {&SID_BRIGHTNESS, Slider, &AdjustmentBar::JqClass, Opt(0x01000003)},
    {&SID_COLOR, Slider, &AdjustmentBar::JqClass, Opt(0x01000004)},
    {&SID_TINT, Slider, &AdjustmentBarTint::JqClass, Opt(0x01000005)},
    {&SID_SHARPNESS, Slider, &AdjustmentBar::JqClass, Opt(0x01000006)},
    {&SID_ADV_PIC_SETTINGS, Item, &AdvancedPictureMenu::JqClass, 0},
    {&SID_EXPERT_PICTURE_SETTINGS, Item, &ExpertPictureMenu::JqClass, 0},
    {&SID_SCREEN_GUARD, Select, nullptr, Opt(0x81000000)},
};

constexpr SettingsRow kAdvancedRows[] = {
    {&SID_PRISMTUNE, Value, &ToggleOptionOverlay::JqClass, Opt(0x01000013)},
    {&SID_BASE_COLOUR_ADJUST, Item, &BaseColorAdjustmentMenu::JqClass, 0},
    {&SID_COLOUR_TEMPERATURE, Arrow, &NoSliderAdjustmentBar::JqClass, Opt(0x81000013)},
    {&SID_BRIGHTNESS_SENSOR_SETTINGS, Item, &AutoBrightnessSensorMenu::JqClass, 0},
    {&SID_COLOR_SENSOR_SETTINGS, Item, &ColorSensorSettingsMenu::JqClass, 0},
    {&SID_GLOWSHIFT, Value, &ToggleOptionOverlay::JqClass, Opt(0x81000005)},
    {&SID_DYNAMIC_CONTRAST, Slider, &AdjustmentBar::JqClass, Opt(0x01000011)},
    {&SID_STATIC_GAMMA, Slider, &AdjustmentBar::JqClass, Opt(0x8100001A)},
    {&SID_NOISE_REDUCTION, Item, &NoiseReductionMenu::JqClass, 0},
    {&SID_FINELIFT_PLUS, Item, &FineliftPlusMenu::JqClass, 0},
    {&SID_SWIFTPANE_240, Value, &ToggleOptionOverlay::JqClass, Opt(0x81000008)},
    {&SID_SMOOTHRUN240, Value, &ToggleOptionOverlay::JqClass, Opt(0x8100001F)},
    {&SID_SWIFTPANE, Value, &ToggleOptionOverlay::JqClass, Opt(0x81000009)},
    {&SID_FILM_STABLIZATION, Value, &ToggleOptionOverlay::JqClass, Opt(0x8100000D)},
    {&SID_FILM_STABLIZATION, Value, &ToggleOptionOverlay::JqClass, Opt(0x8100000F)},
    {&SID_CINEMA_MODE, Value, &ToggleOptionOverlay::JqClass, Opt(0x8100001E)},
    {&SID_RESET, Item, &ConfirmMultiOptionDialog::JqClass, 18},
};

constexpr SettingsRow kExpertRows[] = {
    {&SID_TEST_PATTERN, Value, &ToggleOptionOverlay::JqClass, Opt(0x81000012)},
    {&SID_RGB_FILTER, Item, &RGBFilterMenu::JqClass, 0},
    {&SID_WHITE_BALANCE, Item, &WhiteBalanceMenu::JqClass, 0},
    {&SID_RESET, Item, &ConfirmMultiOptionDialog::JqClass, 19},
};

constexpr SettingsRow kNoiseRows[] = {
    {&SID_MPEG_NR, Value, &ToggleOptionOverlay::JqClass, Opt(0x01000008)},
    {&SID_DNR, Value, &ToggleOptionOverlay::JqClass, Opt(0x81000006)},
};

constexpr SettingsRow kFineliftRows[] = {
    {&SID_FINELIFT_PLUS, Value, &ToggleOptionOverlay::JqClass, Opt(0x01000012)},
    {&SID_LEVEL, Slider, &AdjustmentBar::JqClass, Opt(0x81000019)},
};

constexpr SettingsRow kDeepconRows[] = {
    {&SID_DEEP_CON, Select, nullptr, Opt(0x83000005)},
};

constexpr SettingsRow kColorSensorRows[] = {
    {&SID_BRIGHTNESS_SENSOR, Select, nullptr, Opt(0x81000002)},
    {&SID_BACKLIGHT_ADJ_PRO, Item, nullptr, 0},
    {&SID_ROOM_LIGHTING, Select, nullptr, Opt(0x81000004)},
};

constexpr SettingsRow kBrightnessSensorRows[] = {
    {&SID_BRIGHTNESS_SENSOR, Value, &ToggleOptionOverlay::JqClass, Opt(0x81000002)},
    {&SID_BACKLIGHT_ADJ_PRO, Item, &NonMenuSystem::BacklightAdjustmentProDialog::JqClass, 0},
};

SkinBin::Wrapper* W() {
    return MainApp::TheWrapper();
}

bool Changed(const char* group) {
    return W() && W()->IsOptionChanged(JqNewStringAnsi(group));
}

int32_t Preset() {
    return W() ? W()->OnGetVideoPreset() : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Picture

PictureMenu::PictureMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_PictureMenu, 3, nullptr, &SID_PICTURE}, kPictureRows);
    SetCentreZero(kBacklight, false);
    SetCentreZero(kContrast, false);
    OnValueChanged(kScreenguard, JqSlot<&PictureMenu::RefreshGrayout>(this));
}

void PictureMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    if (W() && W()->OnGetAutoBrightnessSensor() == 1) {
        if (SubMenuItem* backlight = Row(kBacklight))
            backlight->OnSetOptionType(Opt(0x81000001));
        SetCentreZero(kBacklight, true);
    }
    TablePage::Initialize(param);
    RefreshGrayout();
    if (Preset() == 0) {
        if (auto* contrast = RowAs<AdjustItemSlider>(kContrast)) {
            contrast->OnSetSliderVisible(false);
            contrast->OnSetValueString(JqGetVariantOfString(&SID_AUTO));
        }
    }
    if (ReturnMode)
        OnSetPrevState(&QuickMenu::QuickMenu::JqClass);
}

void PictureMenu::RefreshGrayout(XObject*) {
    const bool lock = W() && W()->OnGetScreenguard() != 0;
    const int32_t preset = Preset();
    if (lock) {
        SetDisabled({kReset, kBacklight, kContrast}, true);
    } else {
        SetDisabled(kReset,
                    !(Changed("CommonPicture") || Changed("AdvancedPicture") || Changed("ExpertPicture")));
        SetDisabled(kBacklight, false);
        SetDisabled(kContrast, preset == 0);
    }
    SetDisabled({kBrightness, kColor, kTint, kSharpness, kAdvanced, kExpert}, lock);
    if ((preset < 2 || preset > 4) || PageRules::MediaPlayerOpen() || ReturnMode)
        SetDisabled(kExpert, true);
    if (PageRules::PhotoViewerOpen())
        SetDisabled(kSharpness, true);
}

XObject* PictureMenu::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (key && key->Down && key->Code == Core::KeyCode::Exit && W() && W()->OnGetTestPattern())
        W()->OnSetTestPattern(0);
    return TablePage::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Advanced picture

namespace {
// The motion rows a series keeps, as bits over Smoothrun 480 .. Cinema Mode; the last row is
// every other series.
constexpr int32_t kFirstMotionRow = AdvancedPictureMenu::kSmoothrun480;
constexpr uint32_t Keep(std::initializer_list<int32_t> rows) {
    uint32_t bits = 0;
    for (int32_t r : rows)
        bits |= 1u << (r - kFirstMotionRow);
    return bits;
}
struct SeriesMotion {
    int32_t series;
    uint32_t keep;
};
using A = AdvancedPictureMenu;
constexpr SeriesMotion kSeriesMotion[] = {
    {3, Keep({A::kSmoothrun480, A::kFilmStabilization240})},
    {2, Keep({A::kSmoothrun240, A::kFilmStabilization})},
    {1, Keep({A::kSwiftpane, A::kFilmStabilization})},
    {0, Keep({A::kCinemaMode})},
    {-1, Keep({A::kFilmStabilization})},
};
} // namespace

AdvancedPictureMenu::AdvancedPictureMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_AdvancedPictureMenu, 4, &PictureMenu::JqClass, &SID_ADV_PIC_SETTINGS},
              kAdvancedRows);
    SetCentreZero(kDynamicContrast, false);
}

void AdvancedPictureMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    series_ = W() ? W()->OnGetSeriesType() : 0;
    if (Preset() == 0) {
        if (SubMenuItem* t = Row(kColorTemperature))
            t->OnSetOptionType(Opt(0x81000014));
        if (SubMenuItem* d = Row(kDynamicContrast))
            d->OnSetOptionType(Opt(0x81000007));
        SetCentreZero(kDynamicContrast, true);
    }
    CheckSeries(series_);
    TablePage::Initialize(param);
    RefreshGrayout();
}

void AdvancedPictureMenu::CheckSeries(int32_t series) {
    series = int32_t(uint16_t(series));
    TakeOff(kColorSensor);
    const SeriesMotion* row = &kSeriesMotion[std::size(kSeriesMotion) - 1];
    for (const SeriesMotion& m : kSeriesMotion)
        if (m.series == series) {
            row = &m;
            break;
        }
    for (int32_t r = kSmoothrun480; r <= kCinemaMode; ++r)
        if (!(row->keep & (1u << (r - kFirstMotionRow))))
            TakeOff(r);
}

void AdvancedPictureMenu::RefreshGrayout(XObject*) {
    using namespace PageRules;
    const bool photo = PhotoViewerOpen();
    const int32_t source = MainSourceType();
    if (source == 6 || source == 7) {
        SetDisabled({kPrismtune, kBaseColor, kNoiseReduction, kEdgeEnhancer, kFilmStabilization240,
                     kFilmStabilization},
                    true);
        if (source == 7)
            SetDisabled({kGlowshift, kDynamicContrast, kSmoothrun480, kSwiftpane, kCinemaMode}, true);
    } else if (source == 9) {
        if (MediaPlayerOpen())
            SetDisabled({kPrismtune, kBaseColor}, true);
        if (photo)
            SetDisabled({kNoiseReduction, kEdgeEnhancer, kFilmStabilization240, kFilmStabilization,
                         kGlowshift, kDynamicContrast, kSmoothrun480, kSwiftpane, kCinemaMode},
                        true);
    }
    if (W() && W()->OnGetColorManager() == 0)
        SetDisabled(kBaseColor, true);
    const int32_t preset = Preset();
    if (preset == 6 || preset == 7)
        SetDisabled({kNoiseReduction, kEdgeEnhancer, kCinemaMode}, true);
    Structures::VideoContentInfo* content = W() ? W()->GetVideoContentInfo(0) : nullptr;
    if (content) {
        // VGA-style 640 x 480 over HDMI is a video format, not a computer picture.
        if ((source == 5 || source == 10) && content->ActiveWidth == 640 && content->ActiveHeight == 480)
            content->IsPCSignal = 0;
        if (content->IsPCSignal)
            SetDisabled({kNoiseReduction, kEdgeEnhancer}, true);
        if (content->ScanType == 2)
            SetDisabled(kCinemaMode, true);
    }
    if (preset == 6)
        SetDisabled({kSmoothrun240, kSmoothrun480, kSwiftpane, kFilmStabilization240, kFilmStabilization},
                    true);
    if (int32_t(uint16_t(series_)) == 3 && W() && W()->Setup3D.Is3DDisplay())
        SetDisabled(kSmoothrun480, true);
    SetDisabled(kReset, !Changed("AdvancedPicture"));
}

// ---------------------------------------------------------------------------------------------
// Expert picture

ExpertPictureMenu::ExpertPictureMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_ExpertPictureMenu, 4, &PictureMenu::JqClass, &SID_EXPERT_PICTURE_SETTINGS},
              kExpertRows);
}

void ExpertPictureMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    const int32_t source = PageRules::MainSourceType();
    SetDisabled(kTestPattern, source == 9 || PageRules::NetAppRuns());
    SetDisabled(kRGBFilter, source == 7 || source == 9 || Preset() == 0);
    SetDisabled(kReset, !Changed("ExpertPicture"));
}

// ---------------------------------------------------------------------------------------------
// Tuning pages

NoiseReductionMenu::NoiseReductionMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_NoiseReductionMenu, 5, &AdvancedPictureMenu::JqClass, &SID_NOISE_REDUCTION},
              kNoiseRows);
}

FineliftPlusMenu::FineliftPlusMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_FineliftPlusMenu, 5, &AdvancedPictureMenu::JqClass, &SID_FINELIFT_PLUS},
              kFineliftRows);
}

void FineliftPlusMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    if (Preset() == 0) {
        if (SubMenuItem* level = Row(kLevel))
            level->OnSetOptionType(Opt(0x8100001D));
        SetCentreZero(kLevel, false);
    }
    TablePage::Initialize(param);
    if (W() && W()->OnGetSuperResolutionStatus() == 0)
        SetDisabled(kLevel, true);
}

DeepconMenu::DeepconMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    // The single row sits one row lower than a first row does.
    ItemXOffset = 20;
    ItemYOffset = 70;
    BuildRows({WinIDs::WIN_ID_Deepcon, 5, &NonMenuSystem::SystemInfoDialog::JqClass, &SID_DEEP_CON},
              kDeepconRows);
}

void DeepconMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    FitLoweredRows();
}

ColorSensorSettingsMenu::ColorSensorSettingsMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_ColorSensorMenu, 5, &AdvancedPictureMenu::JqClass, &SID_COLOR_SENSOR_SETTINGS},
              kColorSensorRows);
}

AutoBrightnessSensorMenu::AutoBrightnessSensorMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_AutoBrightnessSensorMenu, 5, &AdvancedPictureMenu::JqClass,
               &SID_BRIGHTNESS_SENSOR_SETTINGS},
              kBrightnessSensorRows);
}

void AutoBrightnessSensorMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    if (Preset() == 0)
        SetDisabled(kSensor, true);
    TablePage::Initialize(param);
    RefreshGrayout();
}

void AutoBrightnessSensorMenu::RefreshGrayout(XObject*) {
    SetDisabled(kBacklightPro, !(W() && W()->OnGetAutoBrightnessSensor() == 1));
}

} // namespace MenuSystem
