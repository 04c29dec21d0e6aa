/* Audio outputs of the AV driver layer: the I2S outputs, the DACs, the S/PDIF output and the
   HDMI audio return channel, the connectors they take input from, and the resource manager's
   per-output bookkeeping (output table and mute). */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/b_nrm.h"
#include "platform/nexus/nexus_audio_decoder.h"
#include "platform/nexus/nexus_platform.h"
#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The output side of a device: what inputs are added to. */
typedef struct NEXUS_AudioOutputObject* NEXUS_AudioOutput;
typedef struct NEXUS_AudioReturnChannel* NEXUS_AudioReturnChannelHandle;
typedef struct NEXUS_AudioEqualizer* NEXUS_AudioEqualizerHandle;

NEXUS_AudioOutput NEXUS_I2sOutput_GetConnector(NEXUS_I2sOutputHandle output);
NEXUS_AudioOutput NEXUS_AudioDac_GetConnector(NEXUS_AudioDacHandle output);
NEXUS_AudioOutput NEXUS_SpdifOutput_GetConnector(NEXUS_SpdifOutputHandle output);

NEXUS_AudioReturnChannelHandle NEXUS_AudioReturnChannel_Open(unsigned index, const void* settings);
void NEXUS_AudioReturnChannel_Close(NEXUS_AudioReturnChannelHandle arc);
NEXUS_AudioOutput NEXUS_AudioReturnChannel_GetConnector(NEXUS_AudioReturnChannelHandle arc);

/* Volumes in 1/100 dB: 0 full level, NEXUS_AUDIO_VOLUME_DB_MIN silence. */
#define NEXUS_AUDIO_VOLUME_DB_MIN (-9000)

typedef struct NEXUS_AudioOutputSettings {
    uint32_t channelMode; /* the two leading mode words */
    uint32_t timingMode;
    int32_t leftVolume, rightVolume;
    bool muted;
    uint32_t additionalDelay; /* ms */
    uint32_t defaultSampleRate;
    int32_t leftGain, rightGain; /* amplifier gain of an I2S output; unity NEXUS_AUDIO_VOLUME_UNITY */
} NEXUS_AudioOutputSettings;

void NEXUS_AudioOutput_GetSettings(NEXUS_AudioOutput output, NEXUS_AudioOutputSettings* settings);
NEXUS_Error NEXUS_AudioOutput_SetSettings(NEXUS_AudioOutput output,
                                          const NEXUS_AudioOutputSettings* settings);
NEXUS_Error NEXUS_AudioOutput_AddInput(NEXUS_AudioOutput output, NEXUS_AudioInput input);
NEXUS_Error NEXUS_AudioOutput_RemoveInput(NEXUS_AudioOutput output, NEXUS_AudioInput input);
/* Releases what the output built; its inputs must be removed first. */
void NEXUS_AudioOutput_Shutdown(NEXUS_AudioOutput output);
/* Null takes any equalizer away. */
NEXUS_Error NEXUS_AudioOutput_SetEqualizer(NEXUS_AudioOutput output, NEXUS_AudioEqualizerHandle equalizer);

/* The S/PDIF channel-status bits the output sends. */
typedef struct NEXUS_SpdifOutputSettings {
    struct {
        uint32_t professionalMode;
        uint32_t categoryCode;
        uint32_t cgmsA;
        uint32_t separateLeftRight;
    } channelStatusInfo;
} NEXUS_SpdifOutputSettings;

void NEXUS_SpdifOutput_GetSettings(NEXUS_SpdifOutputHandle output, NEXUS_SpdifOutputSettings* settings);
NEXUS_Error NEXUS_SpdifOutput_SetSettings(NEXUS_SpdifOutputHandle output,
                                          const NEXUS_SpdifOutputSettings* settings);

/* The audio module clocks the I2S outputs from the board's external master clock. */
NEXUS_Error NEXUS_AudioModule_EnableExternalMclk(unsigned mclkIndex, unsigned pllIndex, unsigned multiplier);

/* ---- Resource manager: the six outputs by number (0 speakers ... 5 ARC) and their mute,
   kept per output for each of the two requesters (user and system). */
#define B_NRM_NUM_AUDIO_OUTPUTS 6
#define B_NRM_AUDIO_MUTE_TRACE 0x100 /* added to the number: trace the request */

NEXUS_Error B_NRM_InitAudioOutputHandle(uint32_t index, NEXUS_AudioOutput output);
void B_NRM_ResetAudioOutputHandle(void);
/* The output is muted while either requester wants it. */
NEXUS_Error B_NRM_MuteAudio(uint32_t index, uint32_t user, uint32_t mute);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

NEXUS_AudioOutputSettings AudioOutputSettings(NEXUS_AudioOutput output);
std::vector<NEXUS_AudioInput> AudioOutputInputs(NEXUS_AudioOutput output);
NEXUS_AudioEqualizerHandle AudioOutputEqualizer(NEXUS_AudioOutput output);
bool AudioOutputWasShutDown(NEXUS_AudioOutput output);
NEXUS_SpdifOutputSettings SpdifOutputSettings(NEXUS_SpdifOutputHandle output);
bool ExternalMclkEnabled();
NEXUS_AudioOutput NrmAudioOutput(uint32_t index);
// Whether the resource manager holds the output muted, and the traced requests it saw.
bool NrmAudioMuted(uint32_t index);
int NrmAudioMuteTraces();

} // namespace sim::nexus
#endif
