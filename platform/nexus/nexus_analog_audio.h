/* Analog sound of the AV driver layer: the baseband analog audio decoder of the analog video
   inputs, and the RF audio decoder that demodulates an analog broadcast's BTSC sound. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/nexus_audio_decoder.h"
#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The board's analog audio inputs (one per audio ADC), opened by the platform. */
typedef struct NEXUS_AnalogAudioInputObject* NEXUS_AnalogAudioInputHandle;
#define NEXUS_NUM_ANALOG_AUDIO_INPUTS 4

typedef struct NEXUS_PlatformAudioInputs {
    NEXUS_AnalogAudioInputHandle analogAudio[NEXUS_NUM_ANALOG_AUDIO_INPUTS];
} NEXUS_PlatformAudioInputs;

void NEXUS_Platform_GetAudioInputs(NEXUS_PlatformAudioInputs* inputs);
NEXUS_AudioInput NEXUS_AnalogAudioInput_GetConnector(NEXUS_AnalogAudioInputHandle input);
/* The tuner's demodulated sound carrier. */
NEXUS_AudioInput NEXUS_Frontend_GetAnalogAudioConnector(NEXUS_FrontendHandle frontend);

/* ---- Analog audio decoder. */
typedef struct NEXUS_AnalogAudioDecoder* NEXUS_AnalogAudioDecoderHandle;

typedef struct NEXUS_AnalogAudioDecoderSettings {
    NEXUS_AudioInput input;
    bool autoVolumeReset;
    bool muted;
    int32_t leftGain, rightGain; /* NEXUS_AUDIO_VOLUME_UNITY is unity */
} NEXUS_AnalogAudioDecoderSettings;

void NEXUS_AnalogAudioDecoder_GetDefaultSettings(NEXUS_AnalogAudioDecoderSettings* settings);
NEXUS_AnalogAudioDecoderHandle
NEXUS_AnalogAudioDecoder_Open(unsigned index, const NEXUS_AnalogAudioDecoderSettings* settings);
void NEXUS_AnalogAudioDecoder_Close(NEXUS_AnalogAudioDecoderHandle decoder);
void NEXUS_AnalogAudioDecoder_GetSettings(NEXUS_AnalogAudioDecoderHandle decoder,
                                          NEXUS_AnalogAudioDecoderSettings* settings);
NEXUS_Error NEXUS_AnalogAudioDecoder_SetSettings(NEXUS_AnalogAudioDecoderHandle decoder,
                                                 const NEXUS_AnalogAudioDecoderSettings* settings);
NEXUS_Error NEXUS_AnalogAudioDecoder_Start(NEXUS_AnalogAudioDecoderHandle decoder);
void NEXUS_AnalogAudioDecoder_Stop(NEXUS_AnalogAudioDecoderHandle decoder);
/* Started: the first status word. */
typedef struct NEXUS_AnalogAudioDecoderStatus {
    bool started;
} NEXUS_AnalogAudioDecoderStatus;
NEXUS_Error NEXUS_AnalogAudioDecoder_GetStatus(NEXUS_AnalogAudioDecoderHandle decoder,
                                               NEXUS_AnalogAudioDecoderStatus* status);
NEXUS_AudioInput NEXUS_AnalogAudioDecoder_GetConnector(NEXUS_AnalogAudioDecoderHandle decoder);

/* ---- RF audio decoder (BTSC). */
typedef struct NEXUS_RfAudioDecoder* NEXUS_RfAudioDecoderHandle;

typedef enum NEXUS_RfAudioDecoderMode {
    NEXUS_RfAudioDecoderMode_eMono = 0,
    NEXUS_RfAudioDecoderMode_eStereo = 1,
    NEXUS_RfAudioDecoderMode_eSap = 2
} NEXUS_RfAudioDecoderMode;

#define NEXUS_RfAudioDecoderStandard_eUs 0

typedef struct NEXUS_RfAudioDecoderSettings {
    NEXUS_AudioInput input;
    uint32_t standard;
    NEXUS_RfAudioDecoderMode mode;
    bool muted;
    int32_t volume[2]; /* left, right; NEXUS_AUDIO_VOLUME_UNITY is unity */
    uint32_t outputLevel;
    bool autoVolume;
    NEXUS_CallbackDesc statusChanged;
    /* The sound path: 1 the chip's own demodulator, 2 the board's external one. */
    void* loopbackDecoder;
    bool externalSif;
    uint32_t sifSource;
    uint32_t sifGain, sifOffset;
} NEXUS_RfAudioDecoderSettings;

typedef struct NEXUS_RfAudioDecoderStatus {
    bool stereoPresent;
    bool sapPresent;
    bool dualMonoPresent;
    NEXUS_RfAudioDecoderMode mode;
    bool started;
} NEXUS_RfAudioDecoderStatus;

typedef struct NEXUS_RfAudioDecoderPilotSettings {
    uint32_t threshold;
    uint32_t level[6][2]; /* on and off levels of the six detectors */
} NEXUS_RfAudioDecoderPilotSettings;

void NEXUS_RfAudioDecoder_GetDefaultSettings(NEXUS_RfAudioDecoderSettings* settings);
NEXUS_RfAudioDecoderHandle NEXUS_RfAudioDecoder_Open(unsigned index,
                                                     const NEXUS_RfAudioDecoderSettings* settings);
void NEXUS_RfAudioDecoder_Close(NEXUS_RfAudioDecoderHandle decoder);
void NEXUS_RfAudioDecoder_GetSettings(NEXUS_RfAudioDecoderHandle decoder,
                                      NEXUS_RfAudioDecoderSettings* settings);
NEXUS_Error NEXUS_RfAudioDecoder_SetSettings(NEXUS_RfAudioDecoderHandle decoder,
                                             const NEXUS_RfAudioDecoderSettings* settings);
NEXUS_Error NEXUS_RfAudioDecoder_Start(NEXUS_RfAudioDecoderHandle decoder);
void NEXUS_RfAudioDecoder_Stop(NEXUS_RfAudioDecoderHandle decoder);
/* The pilots of the sound the decoder's front end holds. */
NEXUS_Error NEXUS_RfAudioDecoder_GetStatus(NEXUS_RfAudioDecoderHandle decoder,
                                           NEXUS_RfAudioDecoderStatus* status);
/* Locks the decoder to the carrier it was started on. */
NEXUS_Error NEXUS_RfAudioDecoder_Acquire(NEXUS_RfAudioDecoderHandle decoder);
NEXUS_Error NEXUS_RfAudioDecoder_SetPilotDetectionSettings(NEXUS_RfAudioDecoderHandle decoder,
                                                           const NEXUS_RfAudioDecoderPilotSettings* settings);
NEXUS_AudioInput NEXUS_RfAudioDecoder_GetConnector(NEXUS_RfAudioDecoderHandle decoder);

#ifdef __cplusplus
}

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

NEXUS_AnalogAudioDecoderSettings AnalogAudioDecoderSettings(NEXUS_AnalogAudioDecoderHandle decoder);
bool AnalogAudioDecoderStarted(NEXUS_AnalogAudioDecoderHandle decoder);
NEXUS_RfAudioDecoderSettings RfAudioDecoderSettings(NEXUS_RfAudioDecoderHandle decoder);
NEXUS_RfAudioDecoderPilotSettings RfAudioDecoderPilotSettings(NEXUS_RfAudioDecoderHandle decoder);
bool RfAudioDecoderStarted(NEXUS_RfAudioDecoderHandle decoder);
// The front end whose sound carrier an RF decoder demodulates.
void SetRfAudioFrontend(int frontendIndex);

} // namespace sim::nexus
#endif
