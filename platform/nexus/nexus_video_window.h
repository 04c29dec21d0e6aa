/* Video inputs and video windows of the AV driver layer. A video input is the connector of a
   picture source (digital decoder, analog decoder, HDMI input, image input); a window shows
   the inputs added to it. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Video inputs. */
typedef struct NEXUS_VideoInputObject* NEXUS_VideoInput;

/* What the input does with a new source: eAuto shows it at once, eManual holds it (source
   pending) until eNow resumes it, eFreezeRts holds the timing of the current one. */
typedef enum NEXUS_VideoInputResumeMode {
    NEXUS_VideoInputResumeMode_eAuto = 0,
    NEXUS_VideoInputResumeMode_eManual = 1,
    NEXUS_VideoInputResumeMode_eNow = 2,
    NEXUS_VideoInputResumeMode_eFreezeRts = 3
} NEXUS_VideoInputResumeMode;

typedef struct NEXUS_VideoInputSettings {
    NEXUS_CallbackDesc sourcePending;
    bool mute;
    uint32_t muteColor;
    bool repeat;
    struct {
        bool enabled;
        uint32_t format, structure, subsample;
    } video3DProcessing;
} NEXUS_VideoInputSettings;

typedef struct NEXUS_VideoInputStatus {
    bool sourcePending; /* held until resumed */
    uint32_t format;
    uint32_t refreshRate; /* mHz */
    bool videoPresent;
} NEXUS_VideoInputStatus;

void NEXUS_VideoInput_GetSettings(NEXUS_VideoInput input, NEXUS_VideoInputSettings* settings);
NEXUS_Error NEXUS_VideoInput_SetSettings(NEXUS_VideoInput input, const NEXUS_VideoInputSettings* settings);
NEXUS_Error NEXUS_VideoInput_SetResumeMode(NEXUS_VideoInput input, NEXUS_VideoInputResumeMode mode);
NEXUS_Error NEXUS_VideoInput_GetStatus(NEXUS_VideoInput input, NEXUS_VideoInputStatus* status);
/* Puts the current source on hold; a source-pending notice follows. */
NEXUS_Error NEXUS_VideoInput_ForcePending(NEXUS_VideoInput input);
/* Releases what the windows built for the input; it must have left every window. */
void NEXUS_VideoInput_Shutdown(NEXUS_VideoInput input);

/* ---- Video windows: from the resource manager (kind 2). */
typedef struct NEXUS_VideoWindow* NEXUS_VideoWindowHandle;

typedef struct NEXUS_Rect {
    int16_t x, y;
    uint16_t width, height;
} NEXUS_Rect;

typedef struct NEXUS_ClipRect {
    uint16_t left, right, top, bottom;
} NEXUS_ClipRect;

#define NEXUS_VideoWindowContentMode_eFull 2
#define NEXUS_PixelFormat_eCr8_Y18_Cb8_Y08 34

typedef struct NEXUS_VideoWindowSettings {
    NEXUS_Rect position;
    NEXUS_Rect clipRect;
    NEXUS_Rect clipBase;
    NEXUS_ClipRect sourceClip;
    bool visible;
    uint32_t forceCapture; /* 0 or 1 */
    uint32_t contentMode;
    struct {
        bool enabled;
        NEXUS_CallbackDesc notify;
        bool verticalOnly;
    } letterBoxDetect;
    uint32_t zorder;
    uint32_t pixelFormat; /* capture format of an external stream */
    uint32_t masterFrameRate;
} NEXUS_VideoWindowSettings;

typedef struct NEXUS_VideoWindowStatus {
    uint32_t delay; /* fields of latency */
    uint32_t inputCount;
} NEXUS_VideoWindowStatus;

/* Letterbox detection's reading of the picture (the bars it measured and how sure it is). */
typedef struct NEXUS_VideoWindowLetterBoxStatus {
    uint32_t activeHeight, activeWidth, boxHeight, top, left, right, reserved;
    uint32_t topConfidence, leftConfidence, rightConfidence, bottomConfidence;
} NEXUS_VideoWindowLetterBoxStatus;

/* Dynamic contrast of a window. */
typedef struct NEXUS_PictureCtrlContrastStretch {
    bool enabled;
    int32_t gain;
    int32_t gainShift;
    int32_t filterNum;
} NEXUS_PictureCtrlContrastStretch;

void NEXUS_VideoWindow_GetSettings(NEXUS_VideoWindowHandle window, NEXUS_VideoWindowSettings* settings);
NEXUS_Error NEXUS_VideoWindow_SetSettings(NEXUS_VideoWindowHandle window,
                                          const NEXUS_VideoWindowSettings* settings);
/* A window shows one input; an input may be shown by several windows. */
NEXUS_Error NEXUS_VideoWindow_AddInput(NEXUS_VideoWindowHandle window, NEXUS_VideoInput input);
NEXUS_Error NEXUS_VideoWindow_RemoveInput(NEXUS_VideoWindowHandle window, NEXUS_VideoInput input);
NEXUS_Error NEXUS_VideoWindow_GetStatus(NEXUS_VideoWindowHandle window, NEXUS_VideoWindowStatus* status);
NEXUS_Error NEXUS_VideoWindow_GetLetterBoxStatus(NEXUS_VideoWindowHandle window,
                                                 NEXUS_VideoWindowLetterBoxStatus* status);
void NEXUS_PictureCtrl_GetContrastStretch(NEXUS_VideoWindowHandle window,
                                          NEXUS_PictureCtrlContrastStretch* settings);
NEXUS_Error NEXUS_PictureCtrl_SetContrastStretch(NEXUS_VideoWindowHandle window,
                                                 const NEXUS_PictureCtrlContrastStretch* settings);

/* Placement of a picture of the source size in the viewport, with the manual crop. */
typedef struct NEXUS_CalculateVideoWindowPositionSettings {
    NEXUS_Rect viewport;
    NEXUS_ClipRect manualClip;
    uint32_t contentMode;
    uint16_t sourceWidth, sourceHeight;
} NEXUS_CalculateVideoWindowPositionSettings;

void NEXUS_GetDefaultCalculateVideoWindowPositionSettings(
    NEXUS_CalculateVideoWindowPositionSettings* settings);
NEXUS_Error NEXUS_CalculateVideoWindowPosition(const NEXUS_CalculateVideoWindowPositionSettings* settings,
                                               const NEXUS_VideoWindowSettings* input,
                                               NEXUS_VideoWindowSettings* output);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

// ---- For the modules whose sources feed video inputs.
// A new input of the given kind ("VideoDecoder", "AnalogVideoDecoder" ...) and index.
NEXUS_VideoInput CreateVideoInput(const char* kind, int index);
void DestroyVideoInput(NEXUS_VideoInput input);
// The source at the input changed: a present source is held (and the pending notice posted)
// when the input is in manual resume mode, else shown; an absent one leaves nothing to show.
void VideoInputSourceChanged(NEXUS_VideoInput input, bool present, uint32_t format, uint32_t refreshMilliHz);

// ---- Inspection.
NEXUS_VideoInputSettings VideoInputSettings(NEXUS_VideoInput input);
NEXUS_VideoInputResumeMode VideoInputResumeMode(NEXUS_VideoInput input);
bool VideoInputPending(NEXUS_VideoInput input);
bool VideoInputWasShutDown(NEXUS_VideoInput input);
NEXUS_VideoWindowSettings WindowSettings(NEXUS_VideoWindowHandle window);
std::vector<NEXUS_VideoInput> WindowInputs(NEXUS_VideoWindowHandle window);
NEXUS_PictureCtrlContrastStretch WindowContrastStretch(NEXUS_VideoWindowHandle window);
// The picture of the window's input is on the screen: visible, an input with a present source
// that is not held.
bool WindowPictureShown(NEXUS_VideoWindowHandle window);
// What letterbox detection reads next; a set notifies the windows that detect.
void SetLetterBoxStatus(NEXUS_VideoWindowHandle window, const NEXUS_VideoWindowLetterBoxStatus& status);

} // namespace sim::nexus
#endif
