// SkinBin::Wrapper: the product's picture properties: picture mode with the brightness sensor,
// motion, super resolution, aspect flags, the service test pattern and the banner texts.
#include "app/Screens/Agent.h"
#include "app/Resources/Strings.h"
#include "app/SkinBin/Wrapper.h"

#include <cstdio>

#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_picture.h"

namespace SkinBin {

namespace {

// Frame rates in Hz by the content record's frame-rate index.
constexpr int32_t kFrameRates[15] = {0, 23, 24, 25, 29, 30, 50, 56, 59, 60, 67, 70, 72, 75, 85};

// Acquisition status of a window without signal.
constexpr int32_t kNoSignal = 17;

// Decides whether the film setting also drives the cinema mode, as OnSetFilmStabilization does for
// these two series types.
bool CarriesCinemaMode(int32_t seriesType) {
    return seriesType == 2 || seriesType == 3;
}

} // namespace

// ---- Picture mode and the brightness sensor

void Wrapper::OnSetVideoPreset(int32_t mode) {
    // The sensor thread is stopped before the base class applies any mode but the ambient-light
    // one. Afterwards the sensor switch is read again, because it belongs to the preset that has
    // just changed, and it alone decides whether the thread runs.
    if (mode != PICTURE_MODE_LUMISENSE)
        StopLumisenseThread();
    ::Wrapper::Wrapper::OnSetVideoPreset(mode);
    if (OnGetAutoBrightnessSensor() == 0)
        StopLumisenseThread();
    else
        StartLumisenseThread();
}

void Wrapper::OnSetBacklightAuto(int32_t v) {
    BacklightAuto = v;
    // The setting is an offset from 50: 5 gives a backlight of 55, and -5 gives 45.
    SetBacklight(v + 50);
}

// The sensor switch is kept per middleware preset: the preset rides in the upper half-word.
void Wrapper::OnSetAutoBrightnessSensor(int32_t v) {
    AutoBrightnessSensor = v;
    // Preset 3 with the sensor on gives 0x00030001. The mask keeps a negative value from spilling
    // into the preset's half.
    const uint32_t word = uint32_t(GetVideoPreset()) << 16 | (uint32_t(v) & 0xFFFF);
    HGL_SetExtOemProperty(HGL_EXT_BRIGHTNESS_SENSOR, int32_t(word));
    if (v == 0) {
        StopLumisenseThread();
        OnSetBacklight(OnGetBacklight()); // the manual backlight again
    } else {
        StartLumisenseThread();
    }
}

int32_t Wrapper::OnGetAutoBrightnessSensor() {
    // The word carries the preset into the call and the switch out of it. Its lower half starts at
    // 0, so a call that leaves it untouched reads as off.
    int32_t word = int32_t(uint32_t(GetVideoPreset()) << 16);
    HGL_GetExtOemProperty(HGL_EXT_BRIGHTNESS_SENSOR, &word);
    return AutoBrightnessSensor = int32_t(uint32_t(word) & 0xFFFF);
}

// ---- Motion

int32_t Wrapper::FrcModeFor(int32_t videoStrength, int32_t filmStrength) {
    // Film strength is looked at first: 1 gives mode 5 whatever the video strength is, and 2 or
    // more gives 7 without video strength and 6 with it. Without film strength the video strength
    // alone chooses between 1 and 2.
    if (filmStrength == 1)
        return 5;
    if (filmStrength >= 2)
        return videoStrength == 0 ? 7 : 6;
    return videoStrength == 0 ? 1 : 2;
}

void Wrapper::OnSetFrcMode(int32_t v) {
    FrcMode = v;
    // The on value 1 is sent as mode 6, and the getter folds any non-zero mode back to 1.
    SetFrcMode(v == 1 ? 6 : v);
}

int32_t Wrapper::OnGetFrcMode() {
    return FrcMode = GetFrcMode() != 0 ? 1 : 0;
}

int32_t Wrapper::SetFrcFilm(int32_t value) {
    return HGL_SetFrcFilmStrength(value);
}

int32_t Wrapper::GetFrcFilm() {
    return MwGet(0, HGL_GetFrcFilmStrength);
}

int32_t Wrapper::SetFrcVideo(int32_t value) {
    return HGL_SetFrcVideoStrength(value);
}

int32_t Wrapper::GetFrcVideo() {
    return MwGet(0, HGL_GetFrcVideoStrength);
}

void Wrapper::OnSetSwiftpane(int32_t v) {
    Swiftpane = v;
    SetFrcVideo(v);
    // The mode depends on both strengths, so the other one is read back whenever one of them
    // changes.
    SetFrcMode(FrcModeFor(v, OnGetFilmStabilization()));
}

void Wrapper::OnSetFilmStabilization(int32_t v) {
    FilmStabilization = v;
    SetFrcFilm(v);
    SetFrcMode(FrcModeFor(OnGetSwiftpane(), v));
    if (CarriesCinemaMode(OnGetSeriesType()))
        OnSetQMV_CinemaMode(v);
}

void Wrapper::OnSetFilmStabilization240(int32_t v) {
    FilmStabilization240 = v;
    SetFrcFilm(v);
    // The cinema mode follows here for every series type, and the motion mode is not recomputed as
    // it is in OnSetFilmStabilization.
    OnSetQMV_CinemaMode(v);
}

void Wrapper::OnSetQMV_CinemaMode(int32_t v) {
    QMV_CinemaMode = v;
    HGL_SetCadenceMode(CurrentWindow, 1, v != 0);
}

int32_t Wrapper::OnGetQMV_CinemaMode() {
    return QMV_CinemaMode = MwGet(0, HGL_GetCadenceMode, CurrentWindow, 1) > 0;
}

// ---- Super resolution

void Wrapper::OnSetSuperResolutionStatus(int32_t v) {
    SuperResolutionStatus = v;
    // One middleware number holds both the switch and the level: 6 and above means on, with 5
    // added to the level. Level 3 becomes 8 when switched on and 3 again when switched off; the
    // comparisons keep the 5 from being added or taken away twice.
    int32_t level = MwGet(0, HGL_GetSuperResolutionLevel, CurrentWindow);
    if (v == 0 && level >= 6)
        level -= 5;
    else if (v != 0 && level < 6)
        level += 5;
    HGL_SetSuperResolutionLevel(CurrentWindow, level);
}

int32_t Wrapper::OnGetSuperResolutionStatus() {
    return SuperResolutionStatus = MwGet(0, HGL_GetSuperResolutionLevel, CurrentWindow) >= 6;
}

// The ambient-light mode shows the level 3 below the middleware's.
void Wrapper::OnSetSuperResolutionLevel(int32_t v) {
    SuperResolutionLevel = v;
    // Both offsets can apply: with super resolution on in the ambient-light mode, a shown level of
    // 1 is sent as 1 + 3 + 5 = 9. The switch is read from the middleware first, so setting a level
    // does not turn it off.
    int32_t level = OnGetVideoPreset() != PICTURE_MODE_LUMISENSE ? v : v + 3;
    if (MwGet(0, HGL_GetSuperResolutionLevel, CurrentWindow) >= 6)
        level += 5;
    HGL_SetSuperResolutionLevel(CurrentWindow, level);
}

int32_t Wrapper::OnGetSuperResolutionLevel() {
    int32_t level = MwGet(0, HGL_GetSuperResolutionLevel, CurrentWindow);
    // Undoes the setter's offsets: 9 becomes 4, and the ambient-light mode shows it as 1.
    if (level >= 6)
        level -= 5;
    return SuperResolutionLevel = OnGetVideoPreset() == PICTURE_MODE_LUMISENSE ? level - 3 : level;
}

// ---- Dynamic backlight, RGB range, aspect flags

void Wrapper::OnSetGlowshift(int32_t v) {
    Glowshift = v;
    HGL_SetDCRBacklight(v);
    if (OnGetSeriesType() == 3)
        HGL_3DTV_Set3DLocalDimming(v);
}

int32_t Wrapper::OnGetGlowshift() {
    return Glowshift = MwGet(0, HGL_GetDCRBacklight);
}

void Wrapper::OnSetHDMI_RGBRange(int32_t v) {
    HDMI_RGBRange = v;
    HGL_SetRGBRange(0, v);
}

int32_t Wrapper::OnGetHDMI_RGBRange() {
    return HDMI_RGBRange = MwGet(0, HGL_GetRGBRange, 0);
}

void Wrapper::OnSetStretch43(int32_t v) {
    Stretch43 = v;
    // Only bit 9 changes; the other flags of the view mode are read and written back.
    // OnSetAutoAspect does the same with bit 8.
    OnSetPreferViewMode(SetBit(GetPreferViewMode(), 9, v != 0));
}

void Wrapper::OnSetAutoAspect(int32_t v) {
    AutoAspect = v;
    OnSetPreferViewMode(SetBit(GetPreferViewMode(), 8, v != 0));
}

// ---- Service test pattern

void Wrapper::OnSetTestPattern(int32_t v) {
    if (v == TestPattern)
        return;
    TestPattern = v;
    if (v == 1) {
        const int32_t source = GetCurrentSource(0);
        // The pattern's own source is not saved, as switching the pattern off would then lead back
        // to the pattern.
        if (source != kTestPatternSource)
            SavedSource = source;
        SetTestPattern(9);
        OnSetVideoPreset(OnGetVideoPreset()); // the pattern takes the picture mode again
    } else {
        SetSource(0, SavedSource);
    }
}

int32_t Wrapper::OnGetTestPattern() {
    // The pattern counts as on only when its source is selected and pattern 9 is showing, so
    // leaving the source by another way also reads as 0.
    return TestPattern = GetCurrentSource(0) == kTestPatternSource && GetTestPattern() == 9 ? 1 : 0;
}

// ---- Banner texts

XString Wrapper::GetResolutionString(Structures::VideoContentInfo* info) {
    if (!info)
        return nullptr;
    // Each standard covers a range of line counts, so 1088 lines still read as 1080. Counts
    // between the ranges, such as 600, give null.
    const int32_t lines = info->ActiveHeight;
    const char* base = lines >= 480 && lines <= 549     ? "480"
                       : lines >= 550 && lines <= 599   ? "576"
                       : lines >= 1080 && lines <= 1099 ? "1080"
                                                        : nullptr;
    // 720 lines get "p" without a look at the scan type; the other heights take "p" only for scan
    // type 2.
    if (lines >= 720 && lines <= 799)
        return JqNewStringAnsi("720p");
    if (!base)
        return nullptr;
    return JqConcatStringChar(JqNewStringAnsi(base), info->ScanType == 2 ? u'p' : u'i');
}

XString Wrapper::GetVGAInfo(Structures::VideoContentInfo* info) {
    XString text = nullptr;
    // The frame-rate index comes from the middleware: one outside the table gives no text.
    if (info && info->PCFormatText && info->FrameRateIndex >= 0 && info->FrameRateIndex < 15) {
        char buffer[48];
        // A width of 1024, a height of 768 and index 9 give "1024x768/60Hz".
        std::snprintf(buffer, sizeof buffer, "%ldx%ld/%dHz", long(info->ActiveWidth),
                      long(info->ActiveHeight), int(kFrameRates[info->FrameRateIndex]));
        text = JqNewStringAnsi(buffer);
    }
    // The no-signal message replaces any text built above, and it is returned even when info is
    // null.
    if (auto* agent = JqCast<Agent::EventAgent>(eventAgent_);
        agent && agent->GetMainWindowAcquiredStatus() == kNoSignal)
        return JqGetVariantOfString(&Strings::SID_NO_SIGNAL_MSG);
    return text;
}

} // namespace SkinBin
