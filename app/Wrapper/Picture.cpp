// Wrapper::Wrapper: the picture properties over the middleware, the mode maps and the video
// content of a window.
#include "app/Wrapper/Wrapper.h"

#include <cstring>

#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_picture.h"
#include "platform/hgl/hgl_world.h"

namespace Wrapper {

// ---- Picture mode

int32_t Wrapper::PresetToMiddleware(int32_t mode) {
    // Binding modes 1 to 7; everything else is the ambient-light mode.
    static constexpr int32_t kToMiddleware[8] = {8, 4, 0, 1, 6, 5, 2, 7};
    return mode >= 1 && mode <= 7 ? kToMiddleware[mode] : 8;
}

int32_t Wrapper::PresetFromMiddleware(int32_t preset) {
    // Middleware 3 and 8 and above have no binding mode of their own.
    static constexpr int32_t kFromMiddleware[8] = {2, 3, 6, 0, 1, 5, 4, 7};
    return preset >= 0 && preset <= 7 ? kFromMiddleware[preset] : 0;
}

void Wrapper::OnSetVideoPreset(int32_t mode) {
    VideoPreset = mode;
    SetCustomVideoPreset(mode);
}

int32_t Wrapper::GetCustomVideoPreset() {
    return PresetFromMiddleware(MwGet(8, HGL_GetVideoPreset, CurrentWindow));
}

int32_t Wrapper::SetVideoPreset(int32_t preset) {
    return MwSet(u"set videp preset", preset, HGL_SetVideoPreset, CurrentWindow);
}

int32_t Wrapper::GetVideoPreset() {
    return MwGet(0, HGL_GetVideoPreset, CurrentWindow);
}

void Wrapper::ResetVideo() {
    JqTrace("%s", u"The picture settings are reset");
    HGL_ResetVideoPreset(CurrentWindow, GetVideoPreset());
    HGL_New_Picture_Preset(0);
}

void Wrapper::ResetAudioVideoSettings() {
    if (int rc = HGL_ResetAudioVideoProperties())
        JqPrint("HGL_ResetAudioVideoProperties Error 0x%x\n", unsigned(rc));
}

// ---- Properties

#define WRAPPER_PICTURE_WINDOW_DEFINE(Name, Hgl, def, label)                                                 \
    int32_t Wrapper::Set##Hgl(int32_t value) {                                                               \
        return MwSet(label, value, HGL_Set##Hgl, CurrentWindow);                                             \
    }                                                                                                        \
    int32_t Wrapper::Get##Hgl() {                                                                            \
        return MwGet(def, HGL_Get##Hgl, CurrentWindow);                                                      \
    }
WRAPPER_PICTURE_WINDOW(WRAPPER_PICTURE_WINDOW_DEFINE)

#define WRAPPER_PICTURE_CACHED_DEFINE(Name, Hgl)                                                             \
    void Wrapper::OnSet##Name(int32_t v) {                                                                   \
        Name = v;                                                                                            \
        HGL_Set##Hgl(v);                                                                                     \
    }                                                                                                        \
    int32_t Wrapper::OnGet##Name() {                                                                         \
        return Name = MwGet(0, HGL_Get##Hgl);                                                                \
    }
WRAPPER_PICTURE_CACHED(WRAPPER_PICTURE_CACHED_DEFINE)

int32_t Wrapper::SetBacklight(int32_t value) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    JqTrace("%s", JqConcatString(JqNewStringAnsi("set backlight to "), JqNewStringInt(value, 0)));
    return HGL_SetBacklight(value);
}

int32_t Wrapper::GetBacklight() {
    return MwGet(0, HGL_GetBacklight);
}

// Noise reduction kinds: 1 digital, 0 analog; the kind follows the value.
int32_t Wrapper::SetNoiseReduction(int32_t value) {
    return MwSet(u"Set Noise Reduction ", value, [](int32_t v) { return HGL_SetNoiseReduction(v, 1); });
}

int32_t Wrapper::GetNoiseReduction() {
    return MwGet(0, HGL_GetNoiseReduction, 1);
}

void Wrapper::OnSetAnalogNR(int32_t v) {
    AnalogNR = v;
    HGL_SetNoiseReduction(v, 0);
}

int32_t Wrapper::OnGetAnalogNR() {
    return AnalogNR = MwGet(0, HGL_GetNoiseReduction, 0);
}

void Wrapper::OnSetCinemaMode(int32_t v) {
    CinemaMode = v;
    JqTrace("%s%i", u"Set CinemaMode", v);
    HGL_SetCinemaMode(uint8_t(v));
}

int32_t Wrapper::OnGetCinemaMode() {
    return CinemaMode = MwGet<uint8_t>(0, HGL_GetCinemaMode);
}

void Wrapper::OnSetSuperResolution(int32_t v) {
    SuperResolution = v;
    HGL_SetSuperResolutionStatus(CurrentWindow, v != 0);
}

int32_t Wrapper::OnGetSuperResolution() {
    return SuperResolution = MwGet(0, HGL_GetSuperResolutionStatus, CurrentWindow) > 0;
}

void Wrapper::OnSetVDECSensitivity(int32_t v) {
    VDECSensitivity = v;
    HGL_SetVDECMotionSensitivity(0, v);
}

int32_t Wrapper::OnGetVDECSensitivity() {
    return VDECSensitivity = MwGet(0, HGL_GetVDECMotionSensitivity, 0);
}

// ---- View mode

int32_t Wrapper::ViewModeToMiddleware(int32_t mode) {
    switch (mode) {
    case 0:
    case 6:
        return 0;
    case 2:
    case 3:
    case 4:
        return mode;
    case 5:
        return 6;
    case 7:
        return 5;
    default:
        return 1;
    }
}

int32_t Wrapper::ViewModeFromMiddleware(int32_t mode) {
    switch (mode) {
    case 1:
    case 2:
    case 3:
    case 4:
        return mode;
    case 5:
        return 7;
    case 6:
        return 5;
    default:
        return 0;
    }
}

int32_t Wrapper::SetViewMode(int32_t mode) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    return HGL_SetViewMode(CurrentWindow, ViewModeToMiddleware(mode));
}

int32_t Wrapper::GetViewMode() {
    int32_t mode = 1;
    if (HGL_GetViewMode(CurrentWindow, &mode) != 0)
        return 1;
    return ViewModeFromMiddleware(mode & 0xFF);
}

int32_t Wrapper::SetPreferViewMode(int32_t word) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    return HGL_SetPreferredViewMode(CurrentWindow, (word & 0xF00) | ViewModeToMiddleware(word & 0xFF));
}

int32_t Wrapper::GetPreferViewMode() {
    const int32_t word = MwGet(1, HGL_GetPreferredViewMode, CurrentWindow);
    return (word & 0xF00) | ViewModeFromMiddleware(word & 0xFF);
}

// ---- Geometry, motion, sensor, test pattern, backlight curve

int32_t Wrapper::SetPhaseAdjust(int32_t value) {
    return MwSet(u"Set Phase Adjust", value, HGL_SetPhaseAdjust);
}

int32_t Wrapper::GetPhaseAdjust() {
    return MwGet(0, HGL_GetPhaseAdjust);
}

int32_t Wrapper::AutoSync() {
    JqTrace("%s", u"Auto Sync Position and Phase");
    return HGL_AutoSync();
}

int32_t Wrapper::GetFrcMode() {
    return MwGet(0, HGL_GetFrcMode);
}

int32_t Wrapper::SetFrcMode(int32_t mode) {
    return HGL_SetFrcMode(mode);
}

int32_t Wrapper::GetLightSensor() {
    return MwGet(0, HGL_GetLightSensor);
}

bool Wrapper::ReadLightSensor(int32_t* value) {
    int32_t v = 0;
    if (HGL_GetLightSensor(&v) != 0)
        return false;
    *value = v;
    return true;
}

int32_t Wrapper::GetTestPattern() {
    return MwGet(0, HGL_GetExtOemPathProperty, 0, HGL_EXT_PATH_TEST_PATTERN);
}

int32_t Wrapper::SetTestPattern(int32_t pattern) {
    return HGL_SetExtOemPathProperty(0, HGL_EXT_PATH_TEST_PATTERN, pattern);
}

int32_t Wrapper::GetBacklightAdjustment(int32_t level) {
    HGL_BACKLIGHT_POINT point{GetVideoPreset(), level, 0};
    if (HGL_GetExtOemPropertyRecord(HGL_EXT_BACKLIGHT_CURVE, &point, sizeof point) != 0)
        return 0;
    return point.value;
}

int32_t Wrapper::SetBacklightAdjustment(int32_t level, int32_t value) {
    const HGL_BACKLIGHT_POINT point{GetVideoPreset(), level, value};
    return HGL_SetExtOemPropertyRecord(HGL_EXT_BACKLIGHT_CURVE, &point, sizeof point);
}

int32_t Wrapper::ResetBacklightAdjustment() {
    return HGL_SetExtOemProperty(HGL_EXT_BACKLIGHT_CURVE_RESET, 0);
}

// ---- The video on a window

Structures::VideoContentInfo* Wrapper::GetVideoContentInfo(int32_t window) {
    auto* info = JqNew<Structures::VideoContentInfo>();
    HGL_VIDEO_CONTENT_INFO r{};
    if (HGL_GetVideoContentInfo(window, &r) != 0)
        return info;
    info->Flag = uint8_t(r.flag36);
    info->IsPCSignal = uint8_t(r.pcSignal);
    info->PCFormatText = uint8_t(r.flag28);
    info->ActiveHeight = r.height;
    info->ActiveWidth = r.width;
    info->ScanType = r.scanType;
    info->Word1 = r.word12;
    info->AspectRatio = r.aspect;
    info->FrameRateIndex = r.rateIndex;
    info->ColorFormat = r.colourFormat;
    info->ColorDepth = r.colourDepth;
    info->Word2 = r.word20;
    return info;
}

bool Wrapper::IsPCSignal() {
    HGL_VIDEO_CONTENT_INFO r{};
    return HGL_GetVideoContentInfo(CurrentWindow, &r) == 0 && r.pcSignal != 0;
}

bool Wrapper::Is1080p() {
    HGL_VIDEO_CONTENT_INFO r{};
    return HGL_GetVideoContentInfo(CurrentWindow, &r) == 0 && r.height == 1080 && r.scanType == 2;
}

int32_t Wrapper::GetVideoAspectRatio() {
    HGL_VIDEO_CONTENT_INFO r{};
    return HGL_GetVideoContentInfo(CurrentWindow, &r) == 0 ? r.aspect : -1;
}

bool Wrapper::IsHDMIAvMuted() {
    JqTrace("%s%i", u"is av muted", 0);
    return false;
}

XPoint Wrapper::GetCenterPosition(XPoint size, XPoint extent) {
    return XPoint{(size.X - extent.X) / 2, (size.Y - extent.Y) / 2};
}

XString Wrapper::GetFirmwareVersion() {
    char buffer[255] = {};
    if (HGL_GetFirmwareVersion(buffer, sizeof buffer) != 0) {
        JqPrint("Cannot get the firmware version info.");
        return nullptr;
    }
    return FieldText(buffer, sizeof buffer);
}

} // namespace Wrapper
