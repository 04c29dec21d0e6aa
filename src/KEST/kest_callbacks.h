/* Callbacks the components call on driver threads, and the front-end lock detection. C ABI. */
#pragma once

#include <stdint.h>

#include "src/KEST/kest.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The HDMI input's information record: the video information, then 12 audio words. */
typedef struct KEST_HDMI_INFO {
    KEST_VIDEO_INFO video;
    uint32_t audio[12];
} KEST_HDMI_INFO;

/* Front-end lock detection commands. */
#define KEST_FE_DETECT_START 1
#define KEST_FE_DETECT_STOP 2
#define KEST_FE_DETECT_TERMINATE 3
#define KEST_FE_DETECT_CONTEXT 4

extern uint32_t b_avdc_ready;
extern uint32_t RefreshRateChanged;
extern uint32_t g_feUnlockDetectThreadRun;

void FE_Callback(void* context, int locked);
void VideoInfoChangedCallback(void* context, KEST_VIDEO_INFO* info);
void Hdmi_InfoNotifyCallback(void* context, KEST_HDMI_INFO* info);
void VDC_FrameCompleteCallback(void* context, int param);
void VDC_ResolutionChangeCallback(void* context, KEST_VIDEO_INFO* info);
void VC_FieldCompleteCallback(void* context, int param);
void ADCSourceChangeCallback(void* context, int param);
void ADCLockCallback(void* context, int param);
void SI_APR_Completion_Notification(uint32_t a, uint32_t b, uint32_t c, void* context);
void Aspect_Ratio_Callback(void* path, uint32_t value, uint32_t kind);
void AFD_UD_Callback(void* path, void* value);
void AVDC_Callback(void* context, int param);
void VC_ModeDetectCallback(void* context, int param);

KEST_RESULT FE_Unlock_Detect_Thread_Init(void* context);
KEST_RESULT FE_Unlock_Detect_Thread_Term(void);
KEST_RESULT FE_Unlock_Detect_Thread_Change_Context(void* context);

int32_t get_ruq_refresh_rate(uint32_t hz);

#ifdef __cplusplus
}
#endif
