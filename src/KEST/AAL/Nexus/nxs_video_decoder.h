/* Video decoder component (id 0x03): the main and PIP decoders, their notices and the
   state the window and analog video decoder components share with it. C ABI. */
#pragma once

#include <stdint.h>

#include "platform/nexus/bkni.h"
#include "platform/nexus/nexus_video_decoder.h"
#include "src/KEST/AAL/aal.h"
#include "src/KEST/kest_callbacks.h" /* the source manager's driver callbacks the notices call */

#ifdef __cplusplus
extern "C" {
#endif

#define AAL_ACTION_VDC_SET_DECODEFRAMECOMPLETECALLBACK 0x03000000u
#define AAL_ACTION_VDC_SET_RESOLUTIONCHAGECALLBACK 0x03000001u
#define AAL_ACTION_VDC_SET_FREEZE_MAIN 0x03000004u
#define AAL_ACTION_VDC_SET_FREEZE 0x03000005u
#define AAL_ACTION_VDC_SET_AFDCALLBACK 0x03000006u
#define AAL_ACTION_VDC_SET_USERDATA 0x03000007u
#define AAL_ACTION_VDC_SET_USERDATA_MAIN 0x03000009u
#define AAL_ACTION_VDC_SET_VIDEO_PIDCHANNEL 0x0300000Au
#define AAL_ACTION_VDC_STOP_IF_STARTED 0x0300000Bu
#define AAL_ACTION_VDC_START_IF_STOPPED 0x0300000Cu
#define AAL_ACTION_VDC_GET_STARTED 0x0300000Du
#define AAL_ACTION_VDC_SET_CODEC 0x0300000Eu
#define AAL_ACTION_VDC_GET_CONNECTOR 0x0300000Fu

/* Library aspect-ratio codes. */
#define KEST_ASPECT_UNKNOWN 0
#define KEST_ASPECT_SQUARE 1
#define KEST_ASPECT_4_3 2
#define KEST_ASPECT_16_9 3
#define KEST_ASPECT_2_21 6
#define KEST_ASPECT_15_9 7
#define KEST_ASPECT_SAR 8

/* Library frame-rate codes. */
#define KEST_FRAMERATE_UNKNOWN 0
#define KEST_FRAMERATE_23_976 1
#define KEST_FRAMERATE_24 2
#define KEST_FRAMERATE_25 3
#define KEST_FRAMERATE_29_97 4
#define KEST_FRAMERATE_30 5
#define KEST_FRAMERATE_50 6
#define KEST_FRAMERATE_59_94 8
#define KEST_FRAMERATE_60 9

/* Library video types of a channel. */
#define KEST_VIDEO_TYPE_MPEG1 2
#define KEST_VIDEO_TYPE_MPEG2 3
#define KEST_VIDEO_TYPE_H264 4

/* The source manager's video-information callback: (context, record). */
typedef void (*KEST_VIDEO_INFO_CALLBACK)(void* context, KEST_VIDEO_INFO* info);
/* The decoded-frame callback (recorded only). */
typedef void (*KEST_FRAME_CALLBACK)(void* context, int param);
/* The user-data callback: (context, block in the configured buffer). */
typedef void (*KEST_USERDATA_CALLBACK)(void* context, void* block);

/* A user-data buffer of the source manager. */
typedef struct KEST_UD_CONFIG {
    uintptr_t enable; /* non-zero: on */
    uint8_t* buffer;
    uintptr_t size; /* bytes */
} KEST_UD_CONFIG;

/* User data arrives in blocks: the total size in bytes first, the user-data type third. */
#define KEST_UD_BLOCK_HEADER_SIZE 40
#define KEST_UD_BLOCKS_PER_NOTICE 4
#define KEST_UD_TYPE_CC 3
#define KEST_UD_TYPE_AFD 4

extern NEXUS_VideoDecoderStartSettings VideoDecoderStartSettings, VideoDecoderStartSettings1;
extern NEXUS_VideoCodec CurrentCodec, CurrentCodec1;
extern uint32_t bVdcWaitForVideoPid, bVdcWaitForVideoPid1;
/* Word 0 main path, word 1 PIP path: a source-pending notice went to the source manager. */
extern uint32_t bSourcePending[2];

extern KEST_VIDEO_INFO_CALLBACK pVdcSeqChangeCallback, pVdcSeqChangeCallback1;
extern void *pVdcSeqChangeContext, *pVdcSeqChangeContext1;
extern KEST_FRAME_CALLBACK pVdcReadyCallBack, pVdcReadyCallBack1;
extern void *pVdcReadyContext, *pVdcReadyContext1;
extern KEST_USERDATA_CALLBACK pVdcUserDataCallback, pVdcUserDataCallback1;
extern KEST_UD_CONFIG gUDConfig, gUDConfig1;
extern uint32_t gUDWrite, gUDWrite1;
extern BKNI_MutexHandle gUDMutex;

uint32_t NexusUserDataTypeToKest(uint32_t type);
uint32_t NexusPicturePolarityToKest(uint32_t polarity);

#ifdef __cplusplus
}
#endif
