/* Picture processing of the video windows in the AV driver layer: picture controls,
   deinterlacer, noise reduction, frame-rate conversion, colour management, statistics,
   scaler and video adjustment tables, and captures of a window's picture. */
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "platform/nexus/nexus_display.h"
#include "platform/nexus/nexus_graphics.h"
#include "platform/nexus/nexus_types.h"
#include "platform/nexus/nexus_video_window.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Picture controls. */
typedef struct NEXUS_PictureCtrlCommonSettings {
    int16_t contrast, saturation, hue, brightness;
    bool colorTempEnabled;
} NEXUS_PictureCtrlCommonSettings;

typedef struct NEXUS_PictureCtrlSharpnessValue {
    bool enable;
    int16_t sharpness;
} NEXUS_PictureCtrlSharpnessValue;

void NEXUS_PictureCtrl_GetCommonSettings(NEXUS_VideoWindowHandle window,
                                         NEXUS_PictureCtrlCommonSettings* settings);
NEXUS_Error NEXUS_PictureCtrl_SetCommonSettings(NEXUS_VideoWindowHandle window,
                                                const NEXUS_PictureCtrlCommonSettings* settings);
void NEXUS_PictureCtrl_GetSharpnessValue(NEXUS_VideoWindowHandle window,
                                         NEXUS_PictureCtrlSharpnessValue* value);
NEXUS_Error NEXUS_PictureCtrl_SetSharpnessValue(NEXUS_VideoWindowHandle window,
                                                const NEXUS_PictureCtrlSharpnessValue* value);

/* ---- Deinterlacer. */
typedef struct NEXUS_VideoWindowMadSettings {
    bool deinterlace;
    uint32_t level; /* set by the configuration manager */
    bool pulldown32;
    bool pulldown22;
    uint32_t gameMode; /* 0 off */
} NEXUS_VideoWindowMadSettings;

void NEXUS_VideoWindow_GetMadSettings(NEXUS_VideoWindowHandle window, NEXUS_VideoWindowMadSettings* settings);
NEXUS_Error NEXUS_VideoWindow_SetMadSettings(NEXUS_VideoWindowHandle window,
                                             const NEXUS_VideoWindowMadSettings* settings);

/* ---- Split-screen demonstration: per feature 0 off, 1 left half, 2 right half. */
typedef struct NEXUS_VideoWindowSplitScreenSettings {
    uint32_t hue, contrast, brightness, colorTemp, sharpness, cm3d, dynamicContrast, anr, dnr;
} NEXUS_VideoWindowSplitScreenSettings;

void NEXUS_VideoWindow_GetSplitScreenSettings(NEXUS_VideoWindowHandle window,
                                              NEXUS_VideoWindowSplitScreenSettings* settings);
NEXUS_Error NEXUS_VideoWindow_SetSplitScreenSettings(NEXUS_VideoWindowHandle window,
                                                     const NEXUS_VideoWindowSplitScreenSettings* settings);

/* ---- Noise reduction. */
#define NEXUS_VideoWindowFilterMode_eDisable 0
#define NEXUS_VideoWindowFilterMode_eBypass 1
#define NEXUS_VideoWindowFilterMode_eEnable 2

typedef struct NEXUS_VideoWindowAnrSettings {
    uint32_t mode;
    int32_t level;
    int32_t adjust;
} NEXUS_VideoWindowAnrSettings;

typedef struct NEXUS_VideoWindowDnrFilter {
    uint32_t mode;
    int32_t level;
} NEXUS_VideoWindowDnrFilter;

/* Mosquito, block and contour filters, in that order. */
typedef struct NEXUS_VideoWindowDnrSettings {
    NEXUS_VideoWindowDnrFilter mnr, bnr, dcr;
} NEXUS_VideoWindowDnrSettings;

void NEXUS_VideoWindow_GetAnrSettings(NEXUS_VideoWindowHandle window, NEXUS_VideoWindowAnrSettings* settings);
NEXUS_Error NEXUS_VideoWindow_SetAnrSettings(NEXUS_VideoWindowHandle window,
                                             const NEXUS_VideoWindowAnrSettings* settings);
void NEXUS_VideoWindow_GetDnrSettings(NEXUS_VideoWindowHandle window, NEXUS_VideoWindowDnrSettings* settings);
NEXUS_Error NEXUS_VideoWindow_SetDnrSettings(NEXUS_VideoWindowHandle window,
                                             const NEXUS_VideoWindowDnrSettings* settings);

/* ---- Frame-rate conversion. */
typedef struct NEXUS_VideoWindowFrcSettings {
    uint32_t mode;
    bool modeFlag;
} NEXUS_VideoWindowFrcSettings;

void NEXUS_VideoWindow_GetFrcSettings(NEXUS_VideoWindowHandle window, NEXUS_VideoWindowFrcSettings* settings);
NEXUS_Error NEXUS_VideoWindow_SetFrcSettings(NEXUS_VideoWindowHandle window,
                                             const NEXUS_VideoWindowFrcSettings* settings);

/* ---- Luma statistics over a region of the picture. */
typedef struct NEXUS_VideoWindowLumaStatsConfiguration {
    uint32_t region[4];
    uint32_t mode;
    uint32_t histogramBins;
    bool histogramEnabled;
} NEXUS_VideoWindowLumaStatsConfiguration;

typedef struct NEXUS_VideoWindowLumaStatistics {
    uint32_t average;
    uint32_t pixelCount;
    uint32_t min, max;
    uint32_t histogram[16];
} NEXUS_VideoWindowLumaStatistics;

NEXUS_Error
NEXUS_VideoWindow_SetLumaStatsConfiguration(NEXUS_VideoWindowHandle window,
                                            const NEXUS_VideoWindowLumaStatsConfiguration* config);
NEXUS_Error NEXUS_VideoWindow_GetLumaStats(NEXUS_VideoWindowHandle window,
                                           NEXUS_VideoWindowLumaStatistics* stats);

/* ---- Colour: the window's non-linear matrices, colour-management regions, RGB attenuation. */
#define NEXUS_NonLinearColorMatrix_eA 0
#define NEXUS_NonLinearColorMatrix_eB 1
#define NEXUS_NonLinearColorMatrix_eC 2
#define NEXUS_CM3D_MAX_REGIONS 8

typedef struct NEXUS_PictureCtrlCm3dRegion {
    bool enabled;
    int32_t hueMin, hueMax, saturationMin, saturationMax;
    int32_t hueGain, saturationGain, lumaGain;
} NEXUS_PictureCtrlCm3dRegion;

/* Attenuation of red, green, blue, then their offsets. */
typedef struct NEXUS_PictureCtrlRgbAttenuation {
    int32_t attenuation[3];
    int32_t offset[3];
} NEXUS_PictureCtrlRgbAttenuation;

NEXUS_Error NEXUS_PictureCtrl_GetNonLinearColorMatrix(NEXUS_VideoWindowHandle window, uint32_t which,
                                                      NEXUS_ColorMatrix* matrix);
NEXUS_Error NEXUS_PictureCtrl_SetNonLinearColorMatrix(NEXUS_VideoWindowHandle window, uint32_t which,
                                                      const NEXUS_ColorMatrix* matrix);
/* Regions 0 to NEXUS_CM3D_MAX_REGIONS - 1. */
NEXUS_Error NEXUS_PictureCtrl_GetCm3dRegion(NEXUS_VideoWindowHandle window, uint32_t id,
                                            NEXUS_PictureCtrlCm3dRegion* region);
NEXUS_Error NEXUS_PictureCtrl_SetCm3dRegion(NEXUS_VideoWindowHandle window, uint32_t id,
                                            const NEXUS_PictureCtrlCm3dRegion* region);
void NEXUS_PictureCtrl_GetRgbAttenuation(NEXUS_VideoWindowHandle window,
                                         NEXUS_PictureCtrlRgbAttenuation* settings);
NEXUS_Error NEXUS_PictureCtrl_SetRgbAttenuation(NEXUS_VideoWindowHandle window,
                                                const NEXUS_PictureCtrlRgbAttenuation* settings);

/* ---- Scaler. */
typedef struct NEXUS_VideoWindowCoefficientIndexSettings {
    uint32_t horizontalLuma, horizontalChroma, verticalLuma, verticalChroma;
} NEXUS_VideoWindowCoefficientIndexSettings;

typedef struct NEXUS_VideoWindowScalerSettings {
    bool nonLinearScaling;
    uint32_t nonLinearParam[2];
    bool bandwidthEqualization;
} NEXUS_VideoWindowScalerSettings;

/* Latency kept by the game mode; active only when enabled. */
typedef struct NEXUS_VideoWindowGameModeDelay {
    bool enable;
    uint32_t delay[2];
} NEXUS_VideoWindowGameModeDelay;

void NEXUS_VideoWindow_GetCoefficientIndexSettings(NEXUS_VideoWindowHandle window,
                                                   NEXUS_VideoWindowCoefficientIndexSettings* settings);
NEXUS_Error
NEXUS_VideoWindow_SetCoefficientIndexSettings(NEXUS_VideoWindowHandle window,
                                              const NEXUS_VideoWindowCoefficientIndexSettings* settings);
void NEXUS_VideoWindow_GetScalerSettings(NEXUS_VideoWindowHandle window,
                                         NEXUS_VideoWindowScalerSettings* settings);
NEXUS_Error NEXUS_VideoWindow_SetScalerSettings(NEXUS_VideoWindowHandle window,
                                                const NEXUS_VideoWindowScalerSettings* settings);
void NEXUS_VideoWindow_GetGameModeDelay(NEXUS_VideoWindowHandle window,
                                        NEXUS_VideoWindowGameModeDelay* settings);
NEXUS_Error NEXUS_VideoWindow_SetGameModeDelay(NEXUS_VideoWindowHandle window,
                                               const NEXUS_VideoWindowGameModeDelay* settings);

/* ---- Video adjustment tables: the driver's dynamic defaults and the custom values. */
typedef enum NEXUS_VideoAdjCustomSettingsType {
    NEXUS_VideoAdjCustomSettingsType_e32PulldownValue = 0, /* eight words */
    NEXUS_VideoAdjCustomSettingsType_eI2PValue = 1         /* five records of four words */
} NEXUS_VideoAdjCustomSettingsType;

#define NEXUS_VIDEO_ADJ_32PULLDOWN_WORDS 8
#define NEXUS_VIDEO_ADJ_I2P_WORDS 20

/* `size` is in bytes and must be the table's. */
NEXUS_Error NEXUS_VideoAdj_GetDynamicDefaultSettings(NEXUS_VideoWindowHandle window,
                                                     NEXUS_VideoAdjCustomSettingsType type, void* data,
                                                     size_t size);
NEXUS_Error NEXUS_VideoAdj_SetCustomSettings(NEXUS_VideoWindowHandle window,
                                             NEXUS_VideoAdjCustomSettingsType type, const void* data,
                                             size_t size);

/* ---- Captures: a surface holding the window's current picture, held until released;
   null when there is none to give. */
NEXUS_SurfaceHandle NEXUS_VideoWindow_CaptureVideoBuffer(NEXUS_VideoWindowHandle window);
NEXUS_Error NEXUS_VideoWindow_ReleaseVideoBuffer(NEXUS_VideoWindowHandle window, NEXUS_SurfaceHandle surface);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

// The picture-processing settings of a window as last written.
struct WindowPictureState {
    NEXUS_PictureCtrlCommonSettings common{};
    NEXUS_PictureCtrlSharpnessValue sharpness{};
    NEXUS_VideoWindowMadSettings mad{};
    NEXUS_VideoWindowSplitScreenSettings splitScreen{};
    NEXUS_VideoWindowAnrSettings anr{};
    NEXUS_VideoWindowDnrSettings dnr{};
    NEXUS_VideoWindowFrcSettings frc{};
    NEXUS_VideoWindowLumaStatsConfiguration lumaConfig{};
    NEXUS_VideoWindowLumaStatistics lumaStats{};
    NEXUS_ColorMatrix nonLinear[3]{};
    NEXUS_PictureCtrlCm3dRegion cm3d[NEXUS_CM3D_MAX_REGIONS]{};
    NEXUS_PictureCtrlRgbAttenuation rgb{};
    NEXUS_VideoWindowCoefficientIndexSettings coefficients{};
    NEXUS_VideoWindowScalerSettings scaler{};
    NEXUS_VideoWindowGameModeDelay gameMode{};
    std::vector<uint32_t> pulldown32Custom, i2pCustom;
};

WindowPictureState WindowPicture(NEXUS_VideoWindowHandle window);
// Replaces the window's state (for a test that starts from given settings).
void SetWindowPicture(NEXUS_VideoWindowHandle window, const WindowPictureState& state);
// The statistics the next reads give.
void SetLumaStats(NEXUS_VideoWindowHandle window, const NEXUS_VideoWindowLumaStatistics& stats);
// The driver's dynamic default tables.
std::vector<uint32_t> DefaultPulldown32Values();
std::vector<uint32_t> DefaultI2PValues();

// The surface the window's captures give (null: none); the caller keeps it alive.
void SetWindowCapture(NEXUS_VideoWindowHandle window, NEXUS_SurfaceHandle surface);
// Captures taken and not yet released.
int WindowCapturesHeld(NEXUS_VideoWindowHandle window);

} // namespace sim::nexus
#endif
