/* Displays, the panel output and the backlight PWM of the AV driver layer. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/nexus_platform.h"
#include "platform/nexus/nexus_types.h"
#include "platform/nexus/nexus_video_window.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Displays: from the resource manager (kind 1). */
typedef struct NEXUS_Display* NEXUS_DisplayHandle;

/* Video formats the display component writes. */
#define NEXUS_VideoFormat_e1080p50hz 31
#define NEXUS_VideoFormat_e1080p60hz 32
#define NEXUS_VideoFormat_eWxga60hz 45
#define NEXUS_VideoFormat_eWxga50hz 46
#define NEXUS_VideoFormat_e720p3DOU 112
#define NEXUS_VideoFormat_e720p50hz3DOU 113
#define NEXUS_VideoFormat_e1080p3DOU 116
#define NEXUS_VideoFormat_e1080p30hz3DOU 117

typedef struct NEXUS_DisplaySettings {
    uint32_t format;
    uint32_t background;
} NEXUS_DisplaySettings;

typedef struct NEXUS_GraphicsSettings {
    bool enabled;
    NEXUS_Rect position;
    NEXUS_Rect clip;
    uint32_t alpha;
} NEXUS_GraphicsSettings;

/* What the driver knows of a format; word 5 is the vertical rate in 1/100 Hz. */
typedef struct NEXUS_VideoFormatInfo {
    uint32_t width, height;
    uint32_t digitalWidth, digitalHeight;
    uint32_t verticalFreq;
    bool interlaced;
} NEXUS_VideoFormatInfo;

typedef struct NEXUS_PictureCtrlColorCorrectionSettings {
    bool enabled;
    uint32_t gammaId;
} NEXUS_PictureCtrlColorCorrectionSettings;

/* A 3 x 5 colour matrix (coefficients in 1/2^shift) of a display output or a video input. */
typedef struct NEXUS_ColorMatrix {
    int32_t shift;
    int32_t coeffMatrix[15];
} NEXUS_ColorMatrix;

void NEXUS_Display_GetSettings(NEXUS_DisplayHandle display, NEXUS_DisplaySettings* settings);
NEXUS_Error NEXUS_Display_SetSettings(NEXUS_DisplayHandle display, const NEXUS_DisplaySettings* settings);
void NEXUS_Display_GetGraphicsSettings(NEXUS_DisplayHandle display, NEXUS_GraphicsSettings* settings);
NEXUS_Error NEXUS_Display_SetGraphicsSettings(NEXUS_DisplayHandle display,
                                              const NEXUS_GraphicsSettings* settings);
NEXUS_Error NEXUS_VideoFormat_GetInfo(uint32_t format, NEXUS_VideoFormatInfo* info);
NEXUS_Error NEXUS_PictureCtrl_SetCustomColorCorrectionTable(NEXUS_DisplayHandle display,
                                                            const uint32_t* table, uint32_t count);
void NEXUS_PictureCtrl_GetColorCorrectionSettings(NEXUS_DisplayHandle display,
                                                  NEXUS_PictureCtrlColorCorrectionSettings* settings);
/* Null turns the correction off. */
NEXUS_Error
NEXUS_PictureCtrl_SetColorCorrectionSettings(NEXUS_DisplayHandle display,
                                             const NEXUS_PictureCtrlColorCorrectionSettings* settings);

/* ---- The panel output (the board's first panel output, platform configuration). */
typedef struct NEXUS_PanelOutputSettings {
    uint32_t dvoMode;
    bool spreadSpectrumEnabled;
    uint32_t spreadSpectrumDelta, spreadSpectrumFrequency;
    NEXUS_ColorMatrix colorMatrix;
} NEXUS_PanelOutputSettings;

void NEXUS_PanelOutput_GetSettings(NEXUS_PanelOutputHandle panel, NEXUS_PanelOutputSettings* settings);
NEXUS_Error NEXUS_PanelOutput_SetSettings(NEXUS_PanelOutputHandle panel,
                                          const NEXUS_PanelOutputSettings* settings);

/* ---- Backlight PWM channel: from the resource manager (kind 14). */
typedef struct NEXUS_PwmChannel* NEXUS_PwmChannelHandle;

NEXUS_Error NEXUS_Pwm_Start(NEXUS_PwmChannelHandle pwm);
NEXUS_Error NEXUS_Pwm_Stop(NEXUS_PwmChannelHandle pwm);
/* Moves the on-interval to the value in small steps. */
NEXUS_Error NEXUS_Pwm_RampOnInterval(NEXUS_PwmChannelHandle pwm, uint16_t onInterval);
NEXUS_Error NEXUS_Pwm_GetOnInterval(NEXUS_PwmChannelHandle pwm, uint16_t* onInterval);
NEXUS_Error NEXUS_Pwm_SetOnInterval(NEXUS_PwmChannelHandle pwm, uint16_t onInterval);
NEXUS_Error NEXUS_Pwm_SetOnAndPeriodInterval(NEXUS_PwmChannelHandle pwm, uint16_t onInterval,
                                             uint16_t period);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

NEXUS_DisplaySettings DisplaySettings(NEXUS_DisplayHandle display);
NEXUS_GraphicsSettings DisplayGraphicsSettings(NEXUS_DisplayHandle display);
NEXUS_PictureCtrlColorCorrectionSettings DisplayColorCorrection(NEXUS_DisplayHandle display);
std::vector<uint32_t> DisplayCustomColorTable(NEXUS_DisplayHandle display);
NEXUS_PanelOutputSettings PanelOutputSettings(NEXUS_PanelOutputHandle panel);

struct PwmState {
    bool running = false;
    uint16_t onInterval = 0;
    uint16_t period = 0;
};
PwmState Pwm(NEXUS_PwmChannelHandle pwm);

} // namespace sim::nexus
#endif
