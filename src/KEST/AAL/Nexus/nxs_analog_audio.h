/* Analog sound components: the analog audio decoder (id 0x10) of the baseband inputs and the
   RF audio decoder (id 0x08) of analog broadcasts with BTSC stereo and SAP. C ABI. */
#pragma once

#include <stdint.h>

#include "platform/nexus/nexus_analog_audio.h"
#include "src/KEST/AAL/aal.h"

#ifdef __cplusplus
extern "C" {
#endif

#define AAL_ACTION_AADC_MUTE 0x10000000u
#define AAL_ACTION_AADC_GET_MODE 0x10000002u
#define AAL_ACTION_AADC_SET_CALLBACK 0x10000003u
#define AAL_ACTION_AADC_SET_VOLUME 0x10000004u
#define AAL_ACTION_AADC_GET_VOLUME 0x10000005u

#define AAL_ACTION_RF_AADC_MUTE 0x08000000u
#define AAL_ACTION_RF_AADC_SET_MODE 0x08000001u
#define AAL_ACTION_RF_AADC_GET_MODE 0x08000002u
#define AAL_ACTION_RF_AADC_SET_VOLUME 0x08000004u
#define AAL_ACTION_RF_AADC_GET_VOLUME 0x08000005u

/* The viewer's BTSC preference and the modes of the available-modes mask. */
#define KEST_BTSC_MONO 1
#define KEST_BTSC_STEREO 2
#define KEST_BTSC_SAP 4

typedef void (*KEST_AADC_CALLBACK)(void* context, int param);
extern KEST_AADC_CALLBACK pAadcCallback;
extern void* pAadcContext;

extern uint32_t bStereoPresent, bSapPresent, bDualMonoPresent;
/* The viewer's BTSC preference, kept by the source manager's audio state. */
extern int32_t g_aaudio_Preference;

/* The RF decoder's status notice; the parameter is the path's info given to config. */
void nxs_rf_adc_callback(void* context, int param);

/* The output configuration library's audio ADC of a source. Linked weakly: a host
   without it counts as a failed call. */
int RUQ_source_GetAudioInputADC(int32_t source, int32_t* adc) __attribute__((weak));

#ifdef __cplusplus
}
#endif
