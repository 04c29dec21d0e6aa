/* The HDMI receiver of the AV driver layer: opened with the EDID it offers the source, its
   status and infoframes, its notices, and the video and audio connectors it feeds. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/nexus_audio_decoder.h"
#include "platform/nexus/nexus_types.h"
#include "platform/nexus/nexus_video_window.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NEXUS_HdmiInput* NEXUS_HdmiInputHandle;

typedef struct NEXUS_HdmiInputSettings {
    uint32_t timebase; /* first word: the timebase the receiver drives */
    NEXUS_CallbackDesc sourceChanged;
    NEXUS_CallbackDesc avMuteChanged;
    NEXUS_CallbackDesc aviInfoFrameChanged;
    NEXUS_CallbackDesc audioContentProtectionChanged;
    NEXUS_CallbackDesc cecCallback;
} NEXUS_HdmiInputSettings;

/* Colour spaces of the status. */
#define NEXUS_ColorSpace_eRgb 0
#define NEXUS_ColorSpace_eYCbCr422 1
#define NEXUS_ColorSpace_eYCbCr444 2

/* Aspect ratios of the status. */
#define NEXUS_HdmiAspectRatio_eUnknown 0
#define NEXUS_HdmiAspectRatio_eSquarePixel 1
#define NEXUS_HdmiAspectRatio_e4x3 2
#define NEXUS_HdmiAspectRatio_e16x9 3
#define NEXUS_HdmiAspectRatio_e221x1 4
#define NEXUS_HdmiAspectRatio_e15x9 5

typedef struct NEXUS_HdmiInputStatus {
    bool validHdmiStatus;
    bool noSignal;
    bool pllLocked;
    bool symbolLoss;
    bool deviceAttached;
    bool hdmiMode; /* false: DVI */
    bool interlaced;
    uint32_t colorSpace;
    uint32_t hSyncPolarity, vSyncPolarity; /* 1 positive */
    uint32_t originalFormat;
    uint32_t width, height;
    bool avMute;
    uint32_t vertFreq; /* 1/100 Hz */
    uint32_t lineClock;
    uint32_t vBlank, hBlank;
    uint32_t aspectRatio;
} NEXUS_HdmiInputStatus;

/* Vendor-specific infoframe: hdmiVideoFormat 2 signals a 3D format. */
#define NEXUS_HdmiVendorSpecificInfoFrame_HDMIVideoFormat_e3DFormat 2
typedef struct NEXUS_HdmiVendorSpecificInfoFrame {
    uint32_t hdmiVideoFormat;
    uint32_t hdmi3DStructure;
    uint32_t hdmi3DExtData; /* sub-sampling */
} NEXUS_HdmiVendorSpecificInfoFrame;

typedef struct NEXUS_HdmiAviInfoFrame {
    uint32_t rgbQuantizationRange;
    uint32_t activeFormatAspectRatio;
} NEXUS_HdmiAviInfoFrame;

typedef struct NEXUS_HdmiAudioInfoFrame {
    uint32_t samplingFrequency; /* the infoframe's code */
} NEXUS_HdmiAudioInfoFrame;

typedef struct NEXUS_HdmiAudioContentProtection {
    uint32_t acpType;
} NEXUS_HdmiAudioContentProtection;

typedef struct NEXUS_HdmiGeneralControlPacket {
    uint32_t colorDepth;
} NEXUS_HdmiGeneralControlPacket;

void NEXUS_HdmiInput_GetDefaultSettings(NEXUS_HdmiInputSettings* settings);
/* The receiver offers the EDID (size bytes, a multiple of 128) to the source while open. */
NEXUS_HdmiInputHandle NEXUS_HdmiInput_OpenWithEdid(unsigned index, const NEXUS_HdmiInputSettings* settings,
                                                   const uint8_t* edid, uint16_t size);
void NEXUS_HdmiInput_Close(NEXUS_HdmiInputHandle input);
void NEXUS_HdmiInput_GetSettings(NEXUS_HdmiInputHandle input, NEXUS_HdmiInputSettings* settings);
NEXUS_Error NEXUS_HdmiInput_SetSettings(NEXUS_HdmiInputHandle input, const NEXUS_HdmiInputSettings* settings);
NEXUS_Error NEXUS_HdmiInput_GetStatus(NEXUS_HdmiInputHandle input, NEXUS_HdmiInputStatus* status);
NEXUS_Error NEXUS_HdmiInput_GetVendorSpecificInfoFrameData(NEXUS_HdmiInputHandle input,
                                                           NEXUS_HdmiVendorSpecificInfoFrame* frame);
NEXUS_Error NEXUS_HdmiInput_GetAviInfoFrameData(NEXUS_HdmiInputHandle input, NEXUS_HdmiAviInfoFrame* frame);
NEXUS_Error NEXUS_HdmiInput_GetAudioInfoFrameData(NEXUS_HdmiInputHandle input,
                                                  NEXUS_HdmiAudioInfoFrame* frame);
NEXUS_Error NEXUS_HdmiInput_GetAudioContentProtection(NEXUS_HdmiInputHandle input,
                                                      NEXUS_HdmiAudioContentProtection* acp);
NEXUS_Error NEXUS_HdmiInput_GetGeneralControlPacket(NEXUS_HdmiInputHandle input,
                                                    NEXUS_HdmiGeneralControlPacket* gcp);
/* After a hot plug: false takes the receiver's front end down, true brings it up again. */
NEXUS_Error NEXUS_HdmiInput_ConfigureAfterHotPlug(NEXUS_HdmiInputHandle input, bool hotPlug);
NEXUS_VideoInput NEXUS_HdmiInput_GetVideoConnector(NEXUS_HdmiInputHandle input);
NEXUS_AudioInput NEXUS_HdmiInput_GetAudioConnector(NEXUS_HdmiInputHandle input);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

// The EDID the receiver offers, empty while it is closed.
std::vector<uint8_t> HdmiInputEdid(NEXUS_HdmiInputHandle input);
NEXUS_HdmiInputSettings HdmiInputSettings(NEXUS_HdmiInputHandle input);
int HdmiHotPlugCount(NEXUS_HdmiInputHandle input);

} // namespace sim::nexus
#endif
