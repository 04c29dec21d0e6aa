/* HDMI input component (id 0x0E): the receiver with the set's own EDID, its notices turned
   into HDMI information records, the 3D decision, the RGB range and the front-end reset. C ABI. */
#pragma once

#include <stdint.h>

#include "platform/nexus/nexus_hdmi_input.h"
#include "src/KEST/AAL/aal.h"
#include "src/KEST/kest_callbacks.h"

#ifdef __cplusplus
extern "C" {
#endif

#define AAL_ACTION_HDMI_GET_CONNECTOR_TYPE 0x0E000001u
#define AAL_ACTION_HDMI_SET_INFO_NOTIFY_CALLBACK 0x0E000003u
#define AAL_ACTION_HDMI_GET_STATUS 0x0E000004u
#define AAL_ACTION_HDMI_SET_FREEZE 0x0E000005u
#define AAL_ACTION_HDMI_CONFIGURE_AFTER_HOTPLUG 0x0E000006u
#define AAL_ACTION_HDMI_GET_RGB_RANGE 0x0E00000Au
#define AAL_ACTION_HDMI_GET_GENERAL_STATUS 0x0E00000Bu
#define AAL_ACTION_HDMI_SET_CEC_CALLBACK 0x0E00000Cu
#define AAL_ACTION_HDMI_CEC_STATUS 0x0E00000Du
#define AAL_ACTION_HDMI_CEC_SEND 0x0E00000Eu
#define AAL_ACTION_HDMI_CEC_RECEIVE 0x0E00000Fu
#define AAL_ACTION_HDMI_SET_3D_PROCESSING 0x0E000010u

/* 3D input structures of Vsi.dtv3DStatus.input. */
#define KEST_3D_NONE 0
#define KEST_3D_2D 1
#define KEST_3D_SIDE_BY_SIDE 2
#define KEST_3D_TOP_BOTTOM 3
#define KEST_3D_FP_720P 4
#define KEST_3D_FP_1080P 5
#define KEST_3D_NOT_USABLE 7

#define HDMI_EDID_SIZE 256

/* Words of the HDMI information record's audio part (KEST_HDMI_INFO, the source manager's
   callbacks). Word 11 and the video part's spare word would carry the receiver handle, which
   does not fit a 32-bit word on a 64-bit host: both are 1 once the record is complete. */
#define KEST_HDMI_AUDIO_SAMPLE_RATE 0
#define KEST_HDMI_AUDIO_DVI 6
#define KEST_HDMI_AUDIO_WORD7 7
#define KEST_HDMI_AUDIO_ACP 9
#define KEST_HDMI_AUDIO_RECEIVER 11

typedef void (*KEST_HDMI_INFO_CALLBACK)(void* context, KEST_HDMI_INFO* record);

extern uint32_t bHdmiStart;
extern KEST_HDMI_INFO_CALLBACK pHdmiInfoCallback;
extern void* pHdmiInfoContext;

/* The EDID offered on HDMI input 0. */
const uint8_t* hdmi_input_edid(void);

uint32_t is_source_3D_format(uint32_t format);
void reset_hdmi_hdr_sil(uint32_t mute);
uint32_t processHDMIVideoInfo(const NEXUS_HdmiInputStatus* status, KEST_HDMI_INFO* record,
                              const NEXUS_HdmiVendorSpecificInfoFrame* vsi);
uint32_t get_aspect_ratio(uint32_t width, uint32_t height);

void hdmi_Source_changed(void* context, int param);
void hdmi_avMute_changed(void* context, int param);
void hdmi_aviInfoFrame_changed(void* context, int param);
void hdmi_audioContentProtection_changed(void* context, int param);

/* The frame-rate converter's mute of the output configuration library. Linked weakly: a host
   without it counts as a failed call. */
int RUQ_frc_mute(int32_t on, int32_t milliseconds) __attribute__((weak));

#ifdef __cplusplus
}
#endif
