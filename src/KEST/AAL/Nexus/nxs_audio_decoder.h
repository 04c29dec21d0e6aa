/* Digital audio decoder component (id 0x04): the speaker and S/PDIF decoders, the codec maps
   between the driver's codecs and the library's audio types, and the stream status. C ABI. */
#pragma once

#include <stdint.h>

#include "platform/nexus/nexus_audio_decoder.h"
#include "src/KEST/AAL/aal.h"

#ifdef __cplusplus
extern "C" {
#endif

#define AAL_ACTION_ADC_STREAM_STATUS 0x04000000u
#define AAL_ACTION_ADC_GET_STATUS_WORD 0x04000003u
#define AAL_ACTION_ADC_SET_PID 0x04000004u
#define AAL_ACTION_ADC_SET_VOLUME 0x04000005u
#define AAL_ACTION_ADC_GET_VOLUME 0x04000006u
#define AAL_ACTION_ADC_MUTE 0x04000007u
#define AAL_ACTION_ADC_SET_DOLBY_ENABLE 0x04000008u
#define AAL_ACTION_ADC_SET_DRC_MODE 0x04000009u
#define AAL_ACTION_ADC_SET_COMPRESSION 0x0400000Au
#define AAL_ACTION_ADC_SET_DOWNMIX 0x0400000Bu
#define AAL_ACTION_ADC_SET_AGC 0x0400000Cu
#define AAL_ACTION_ADC_SET_CUT 0x0400000Du
#define AAL_ACTION_ADC_SET_BOOST 0x0400000Eu
#define AAL_ACTION_ADC_GET_DOLBY_ENABLE 0x0400000Fu
#define AAL_ACTION_ADC_GET_DRC_MODE 0x04000010u
#define AAL_ACTION_ADC_GET_COMPRESSION 0x04000011u
#define AAL_ACTION_ADC_GET_DOWNMIX 0x04000012u
#define AAL_ACTION_ADC_GET_AGC 0x04000013u
#define AAL_ACTION_ADC_GET_CUT 0x04000014u
#define AAL_ACTION_ADC_GET_BOOST 0x04000015u
#define AAL_ACTION_ADC_SET_LOCKCALLBACK 0x04000016u
/* AAL_ACTION_ADC_SHUTDOWN_CONNECTORS 0x04000017 is the framework's (aal.h). */
#define AAL_ACTION_ADC_REOPEN 0x04000018u
#define AAL_ACTION_ADC_SET_SRCCHANGEDCALLBACK 0x04000019u
#define AAL_ACTION_ADC_GET_PCMSCALE 0x0400001Au
#define AAL_ACTION_ADC_SET_PCMSCALE 0x0400001Bu

/* Library audio types. */
#define KEST_AUDIO_TYPE_UNKNOWN 0
#define KEST_AUDIO_TYPE_PCM 1
#define KEST_AUDIO_TYPE_MPEG 3
#define KEST_AUDIO_TYPE_AC3 4
#define KEST_AUDIO_TYPE_AAC 5
#define KEST_AUDIO_TYPE_AC3_PLUS 6

/* Stream status record of AAL_ACTION_ADC_STREAM_STATUS. */
typedef struct KEST_AUDIO_STREAM_STATUS {
    uint32_t format;      /* 0 AC-3 without valid status, 2 MPEG or other, 3 AC-3, 4 AC-3 Plus, 5 PCM */
    uint32_t channelMode; /* 0 unknown, 1 mono, 2 stereo, 3..8 multichannel layouts */
    uint32_t sampleRate;  /* 0 48 kHz, 1 44.1 kHz, 2 32 kHz, 3 other */
    uint32_t lock;
} KEST_AUDIO_STREAM_STATUS;

/* A callback of the source manager: (context, integer). */
typedef void (*KEST_ADC_CALLBACK)(void* context, int param);

extern NEXUS_AudioDecoderStartSettings AudioDecoderStartSettings;
extern uint32_t bCompressedSPDIFOutput;
extern uint32_t bSPDIFOutputAC3;
extern uint32_t bAdcWaitForAudioPid;
extern KEST_ADC_CALLBACK pAdcLockCallback;
extern void* pAdcLockCallbackData;
extern KEST_ADC_CALLBACK pAdcSrcChangedCallback;
extern void* pAdcSrcChangedContext;

uint32_t KEST_MapAudioToKEST(uint32_t codec);
uint32_t KEST_MapAudioFromKEST(uint32_t type);

/* The driver's source-changed notice; the parameter is the path's info. */
void nxs_adc_SourceChanged(void* context, int param);

#ifdef __cplusplus
}
#endif
