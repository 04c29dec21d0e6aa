/* Analog video decoder component (id 0x0F): the analog inputs, the lock judgement, the video
   information sent to the source manager, the line-21 rings, CGMS-A and WSS, the PC input's
   adjustment and auto-sync, and the input colour matrix. C ABI. */
#pragma once

#include <stdint.h>

#include "platform/nexus/bkni.h"
#include "platform/nexus/nexus_analog_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/aal.h"

#ifdef __cplusplus
extern "C" {
#endif

#define AAL_ACTION_AVDC_TOGGLE_CONNECTOR 0x0F000000u
#define AAL_ACTION_AVDC_SET_CALLBACK 0x0F000001u
#define AAL_ACTION_AVDC_GET_LOCK_STATUS 0x0F000002u
/* AAL_ACTION_AVDC_SET_CONNECTOR 0x0F000010 is the framework's (aal.h). */
#define AAL_ACTION_AVDC_SET_AUTOSYNC 0x0F000011u
#define AAL_ACTION_AVDC_SET_VGAPHASE 0x0F000012u
#define AAL_ACTION_AVDC_GET_VGAPHASE 0x0F000013u
#define AAL_ACTION_AVDC_SET_VGAPOSITION 0x0F000014u
#define AAL_ACTION_AVDC_GET_VGAPOSITION 0x0F000015u
#define AAL_ACTION_AVDC_SET_VGACLOCK 0x0F000016u
#define AAL_ACTION_AVDC_GET_VGACLOCK 0x0F000017u
#define AAL_ACTION_AVDC_RESET_INPUT 0x0F00001Du
#define AAL_ACTION_AVDC_GET_COLOR_MATRIX 0x0F00001Eu
#define AAL_ACTION_AVDC_SET_COLOR_MATRIX 0x0F00001Fu
#define AAL_ACTION_AVDC_ADJUST_COLOR_MATRIX 0x0F000020u
#define AAL_ACTION_AVDC_SET_DEFAULT_SETTINGS 0x0F000025u
#define AAL_ACTION_AVDC_ENTER_FAST_MODE 0x0F00002Cu
#define AAL_ACTION_AVDC_LEAVE_FAST_MODE 0x0F00002Du
#define AAL_ACTION_AVDC_PRINT_INPUT_MUTE 0x0F00002Eu
#define AAL_ACTION_AVDC_SET_INPUT_MUTE 0x0F00002Fu
#define AAL_ACTION_AVDC_SET_START_POSITION 0x0F000031u
#define AAL_ACTION_VC_SET_CGMS_CALLBACK 0x0F000033u
#define AAL_ACTION_AVDC_SET_CC_CALLBACK 0x0F000034u
#define AAL_ACTION_AVDC_GET_CC_DATA 0x0F000035u
#define AAL_ACTION_AVDC_SET_XDS_CALLBACK 0x0F000036u
#define AAL_ACTION_AVDC_GET_XDS_DATA 0x0F000037u
#define AAL_ACTION_AVDC_SET_FREEZE 0x0F000038u
#define AAL_ACTION_AVDC_SET_VGAPARAMS 0x0F000039u
#define AAL_ACTION_AVDC_GET_AUTOSYNC_STATUS 0x0F00003Au
#define AAL_ACTION_AVDC_GET_CONNECTOR 0x0F00003Cu

/* A line-21 ring: entries of the two data bytes of one field. */
typedef struct AVDC_CC_INFO {
    uint8_t* buffer;
    uint16_t size; /* entries */
    uint16_t read, write;
} AVDC_CC_INFO;

/* An element of the line-21 read actions: the two bytes first, 12 bytes each. */
typedef struct AVDC_CC_ELEMENT {
    uint8_t data[2];
    uint8_t reserved[10];
} AVDC_CC_ELEMENT;

/* Auto-sync record of the PC input, eight words. */
typedef struct AVDC_AUTOSYNC_STATUS {
    uint32_t size; /* 32, written by the auto-sync task only */
    uint8_t flags[3];
    uint8_t reserved;
    uint32_t phase[3]; /* status phase / 4 */
    uint32_t clock;
    int32_t hOffset; /* default - current */
    int32_t vOffset; /* current - default */
} AVDC_AUTOSYNC_STATUS;

/* PC-input parameter record of AAL_ACTION_AVDC_SET_VGAPARAMS. */
typedef struct AVDC_VGA_PARAMS {
    uint32_t reserved[2];
    uint32_t phase;
    uint32_t reserved3[2];
    uint32_t clock;
    int32_t hOffset;
    int32_t vOffset;
} AVDC_VGA_PARAMS;

typedef void (*AVDC_CC_CALLBACK)(void* context, int param);
typedef void (*AVDC_AUTOSYNC_CALLBACK)(void* context, AVDC_AUTOSYNC_STATUS* status);

extern KEST_VIDEO_INFO_CALLBACK pAVDCCallback;
extern void* pAVDCContext;
extern uint32_t g_avdc_locked;
extern uint32_t g_avdc_last_format;
extern int32_t gInputType;
extern AVDC_CC_INFO CCInfo, XDSInfo;
extern BKNI_MutexHandle gAvdcCcMutex, gAvdcCcMutexCB;
extern AVDC_CC_CALLBACK pAVDC_CC_Callback, pAVDC_XDS_Callback;
extern void *pAVDC_CC_Context, *pAVDC_XDS_Context;

void avdc_callback(void* context, int inputType);
void avdc_SourcePendingCallback(void* context, int inputType);
void avdc_cc_callback(void* context, int param);
void avdc_cgms_callback(void* context, int param);
void avdc_wss_callback(void* context, int param);
void avdc_teletext_callback(void* context, int param);
void avdc_gemstar_callback(void* context, int param);
void dbg_avdc_get_general_status(void);
/* The context is not read: the video information goes to pAVDCContext. */
void avdc_trigger_kest_callback(int context, int locked, int pending);
void avdc_trigger_kest_callback_atv_default(int context, int locked, int pending);
void avdc_CheckEnableCC(void);
uint32_t avdc_get_cgms(void);
uint32_t avdc_calc_aspectRatio(uint32_t width, uint32_t height, uint32_t progressive);
/* The lock flag, active size and input format, for the front end's analog lock watch. */
KEST_RESULT avdc_get_lock_sample(uint32_t* locked, uint32_t* width, uint32_t* height, uint32_t* format);

/* Stops the output configuration library's external analog demodulator. Linked weakly: a host
   without it counts as a failed call. */
int RUQ_ExtDemod_Stop(int32_t reserved) __attribute__((weak));

#ifdef __cplusplus
}
#endif
