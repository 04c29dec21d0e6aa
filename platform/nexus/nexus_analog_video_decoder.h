/* The analog video decoder of the AV driver layer and the analog video inputs it decodes
   (composite, S-video, component, the PC input and the tuner's analog video), with the
   VBI services of their video input: line-21 capture, CGMS-A and WSS. */
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "platform/nexus/nexus_display.h"
#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/nexus_types.h"
#include "platform/nexus/nexus_video_window.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Analog video inputs: the board's connectors (and the tuner's analog video). */
typedef struct NEXUS_AnalogVideoInputObject* NEXUS_AnalogVideoConnector;
typedef struct NEXUS_AnalogVideoInputObject* NEXUS_CompositeInputHandle;
typedef struct NEXUS_AnalogVideoInputObject* NEXUS_SvideoInputHandle;
typedef struct NEXUS_AnalogVideoInputObject* NEXUS_ComponentInputHandle;
typedef struct NEXUS_AnalogVideoInputObject* NEXUS_PcInputHandle;

#define NEXUS_NUM_COMPOSITE_INPUTS 4
#define NEXUS_NUM_SVIDEO_INPUTS 2
#define NEXUS_NUM_COMPONENT_INPUTS 3
#define NEXUS_NUM_PC_INPUTS 2

/* The board's analog video inputs, opened by the platform. */
typedef struct NEXUS_PlatformVideoInputs {
    NEXUS_CompositeInputHandle composite[NEXUS_NUM_COMPOSITE_INPUTS];
    NEXUS_SvideoInputHandle svideo[NEXUS_NUM_SVIDEO_INPUTS];
    NEXUS_ComponentInputHandle component[NEXUS_NUM_COMPONENT_INPUTS];
    NEXUS_PcInputHandle pc[NEXUS_NUM_PC_INPUTS];
} NEXUS_PlatformVideoInputs;

void NEXUS_Platform_GetVideoInputs(NEXUS_PlatformVideoInputs* inputs);

NEXUS_AnalogVideoConnector NEXUS_CompositeInput_GetConnector(NEXUS_CompositeInputHandle input);
NEXUS_AnalogVideoConnector NEXUS_SvideoInput_GetConnector(NEXUS_SvideoInputHandle input);
NEXUS_AnalogVideoConnector NEXUS_ComponentInput_GetConnector(NEXUS_ComponentInputHandle input);
NEXUS_AnalogVideoConnector NEXUS_PcInput_GetConnector(NEXUS_PcInputHandle input);
/* The tuner's demodulated analog video. */
NEXUS_AnalogVideoConnector NEXUS_Frontend_GetAnalogVideoConnector(NEXUS_FrontendHandle frontend);

typedef struct NEXUS_CompositeInputSettings {
    bool externalDemodulator; /* fed by the board's external analog demodulator */
} NEXUS_CompositeInputSettings;

void NEXUS_CompositeInput_GetSettings(NEXUS_CompositeInputHandle input,
                                      NEXUS_CompositeInputSettings* settings);
NEXUS_Error NEXUS_CompositeInput_SetSettings(NEXUS_CompositeInputHandle input,
                                             const NEXUS_CompositeInputSettings* settings);

/* ---- The PC input: manual or automatic phase, clock and position. */
typedef struct NEXUS_PcInputSettings {
    bool manualAdjust, manualPosition, manualPhase, manualClock;
    int32_t hPosition, vPosition;
    uint32_t phase;
    uint32_t clock;
} NEXUS_PcInputSettings;

#define NEXUS_PcInputAutoSync_eDone 10

typedef struct NEXUS_PcInputStatus {
    uint8_t flags[3];
    uint32_t phase[3];
    uint32_t clock;
    int32_t defaultHPosition, defaultVPosition;
    int32_t currentHPosition, currentVPosition;
    uint32_t autoSyncStatus; /* NEXUS_PcInputAutoSync_eDone once the search settled */
} NEXUS_PcInputStatus;

void NEXUS_PcInput_GetSettings(NEXUS_PcInputHandle input, NEXUS_PcInputSettings* settings);
NEXUS_Error NEXUS_PcInput_SetSettings(NEXUS_PcInputHandle input, const NEXUS_PcInputSettings* settings);
NEXUS_Error NEXUS_PcInput_GetStatus(NEXUS_PcInputHandle input, NEXUS_PcInputStatus* status);

/* ---- The decoder. */
typedef struct NEXUS_AnalogVideoDecoder* NEXUS_AnalogVideoDecoderHandle;

/* The status notice's integer is the caller's (the input type). */
typedef struct NEXUS_AnalogVideoDecoderSettings {
    NEXUS_CallbackDesc statusChanged;
    bool autoStandard, adaptiveComb; /* set up for every new input */
    bool useDefaults;                /* the driver's own picture defaults */
    struct {
        int32_t hStart, vStart;
    } startPosition;
    bool fastLock;
} NEXUS_AnalogVideoDecoderSettings;

typedef struct NEXUS_AnalogVideoDecoderStatus {
    bool locked;
    bool noSignal;
    uint32_t activeWidth, activeHeight;
    bool interlaced;
    uint32_t hSyncPolarity, vSyncPolarity; /* 1 positive */
    uint32_t scartFbMode;
} NEXUS_AnalogVideoDecoderStatus;

void NEXUS_AnalogVideoDecoder_GetDefaultSettings(NEXUS_AnalogVideoDecoderSettings* settings);
NEXUS_AnalogVideoDecoderHandle
NEXUS_AnalogVideoDecoder_Open(unsigned index, const NEXUS_AnalogVideoDecoderSettings* settings);
void NEXUS_AnalogVideoDecoder_Close(NEXUS_AnalogVideoDecoderHandle decoder);
void NEXUS_AnalogVideoDecoder_GetSettings(NEXUS_AnalogVideoDecoderHandle decoder,
                                          NEXUS_AnalogVideoDecoderSettings* settings);
NEXUS_Error NEXUS_AnalogVideoDecoder_SetSettings(NEXUS_AnalogVideoDecoderHandle decoder,
                                                 const NEXUS_AnalogVideoDecoderSettings* settings);
/* The picture defaults that suit the current input, into the settings (callbacks kept). */
void NEXUS_AnalogVideoDecoder_GetDynamicDefaultSettings(NEXUS_AnalogVideoDecoderHandle decoder,
                                                        NEXUS_AnalogVideoDecoderSettings* settings);
/* The decoder digitises the input added last. */
NEXUS_Error NEXUS_AnalogVideoDecoder_AddInput(NEXUS_AnalogVideoDecoderHandle decoder,
                                              NEXUS_AnalogVideoConnector input);
NEXUS_Error NEXUS_AnalogVideoDecoder_RemoveInput(NEXUS_AnalogVideoDecoderHandle decoder,
                                                 NEXUS_AnalogVideoConnector input);
NEXUS_Error NEXUS_AnalogVideoDecoder_GetStatus(NEXUS_AnalogVideoDecoderHandle decoder,
                                               NEXUS_AnalogVideoDecoderStatus* status);
NEXUS_Error NEXUS_AnalogVideoDecoder_ResetInput(NEXUS_AnalogVideoDecoderHandle decoder);
NEXUS_VideoInput NEXUS_AnalogVideoDecoder_GetConnector(NEXUS_AnalogVideoDecoderHandle decoder);

/* Driver notices of a device wait while its callbacks are stopped and come when they start. */
void NEXUS_StopCallbacks(void* handle);
void NEXUS_StartCallbacks(void* handle);

/* ---- VBI services and colour matrix of a video input. */
typedef struct NEXUS_VideoInputVbiSettings {
    uint32_t vbiSource, teletextSource; /* the first two words */
    bool closedCaptionEnabled;
    NEXUS_CallbackDesc closedCaptionDataReady;
    NEXUS_CallbackDesc cgmsChanged;
    NEXUS_CallbackDesc wssChanged;
} NEXUS_VideoInputVbiSettings;

/* One sliced line-21 field: field 0 closed captions, 1 extended data. A read hands the
   entries waiting newest first. */
typedef struct NEXUS_ClosedCaptionData {
    uint32_t reserved;
    uint32_t type;
    uint32_t field;
    uint8_t data[2];
} NEXUS_ClosedCaptionData;

void NEXUS_VideoInput_GetVbiSettings(NEXUS_VideoInput input, NEXUS_VideoInputVbiSettings* settings);
NEXUS_Error NEXUS_VideoInput_SetVbiSettings(NEXUS_VideoInput input,
                                            const NEXUS_VideoInputVbiSettings* settings);
NEXUS_Error NEXUS_VideoInput_ReadClosedCaption(NEXUS_VideoInput input, NEXUS_ClosedCaptionData* entries,
                                               size_t count, size_t* read);
NEXUS_Error NEXUS_VideoInput_FlushClosedCaption(NEXUS_VideoInput input);
NEXUS_Error NEXUS_VideoInput_GetCgms(NEXUS_VideoInput input, uint32_t* cgms);
NEXUS_Error NEXUS_VideoInput_GetWss(NEXUS_VideoInput input, uint32_t* wss);
NEXUS_Error NEXUS_VideoInput_GetColorMatrix(NEXUS_VideoInput input, NEXUS_ColorMatrix* matrix);
/* Null restores the driver's own matrix. */
NEXUS_Error NEXUS_VideoInput_SetColorMatrix(NEXUS_VideoInput input, const NEXUS_ColorMatrix* matrix);

#ifdef __cplusplus
}

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

// The world's connector number of an analog input (sim_world_inputs.h).
int AnalogConnectorOf(NEXUS_AnalogVideoConnector input);
NEXUS_AnalogVideoConnector AnalogDecoderInput(NEXUS_AnalogVideoDecoderHandle decoder);
NEXUS_AnalogVideoDecoderSettings AnalogDecoderSettings(NEXUS_AnalogVideoDecoderHandle decoder);
NEXUS_VideoInputVbiSettings VbiSettings(NEXUS_VideoInput input);
NEXUS_PcInputSettings PcInputSettings(NEXUS_PcInputHandle input);
NEXUS_CompositeInputSettings CompositeInputSettings(NEXUS_CompositeInputHandle input);
bool CallbacksStopped(const void* handle);
// Posts the descriptor's callback unless the device's callbacks are stopped, in which case it
// comes when they start. As on the chip, a closed device's notices never run and its close
// waits for the one running: RetireDevice at close, AdmitDevice at open.
void PostDeviceCallback(const void* handle, const NEXUS_CallbackDesc& desc);
void AdmitDevice(const void* handle);
void RetireDevice(const void* handle);

} // namespace sim::nexus
#endif
