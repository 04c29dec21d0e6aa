/* The middleware's HDMI-CEC calls, the version and device-identifier texts and the video
   output properties. 0 is success. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Control numbers of HGL_HdmiCec_Set / _Get and their quick forms. */
#define HGL_CEC_CNTL_DECK 8
#define HGL_CEC_CNTL_AUDIO_CONTROL 9
#define HGL_CEC_CNTL_AUDIO_STATUS 11
#define HGL_CEC_CNTL_AUDIO_VOLUME 12
#define HGL_CEC_CNTL_AUDIO_MUTE 13
#define HGL_CEC_CNTL_ARC_REQUEST 16
#define HGL_CEC_CNTL_ARC_STATUS 17
#define HGL_CEC_CNTL_DISCOVERY 18
#define HGL_CEC_CNTL_USER_CONTROL 19

int HGL_HdmiCec_Set(int32_t control, int32_t value);
int HGL_HdmiCec_Get(int32_t control, int32_t* value);
int HGL_HdmiCec_SetQuick(int32_t control, int32_t value);
int HGL_HdmiCec_GetQuick(int32_t control, int32_t* value);
int HGL_HdmiCecEnableDevAutoPowerOff(uint8_t on);
int HGL_HdmiCecDevAutoPowerOffIsEnabled(uint8_t* on);
int HGL_HdmiCecEnableTvAutoPowerOn(uint8_t on);
int HGL_HdmiCecTvAutoPowerOnIsEnabled(uint8_t* on);
int HGL_HdmiCecSetAddr(int32_t source, uint8_t address);
int HGL_HdmiCecSetAddrEx(int32_t source, uint8_t address, int32_t extra);

/* One CEC device as the middleware reports it. The name may fill its field without a zero. */
#define HGL_CEC_NAME_SIZE 15
typedef struct HGL_CEC_DEVICE_INFO {
    uint8_t logicalAddress;       /* 0 */
    uint8_t physical[4];          /* 1: the four digits of the physical address */
    char name[HGL_CEC_NAME_SIZE]; /* 5 */
    int32_t connected;            /* 20 */
    int32_t source;               /* 24 */
    uint8_t flag;                 /* 28 */
    uint8_t pad[3];
} HGL_CEC_DEVICE_INFO;
/* The device of a logical address (0 to 15). */
int HGL_GetCecDevInfo(int32_t address, HGL_CEC_DEVICE_INFO* info);
/* The device behind an HDMI source. */
int HGL_HdmiCecRetrieveSrcInfo(int32_t source, HGL_CEC_DEVICE_INFO* info);
/* The menu language told to CEC devices: "eng", "fre" or "spa". */
int HGL_SetUILanguage(const char* code);

/* Version and identifier texts (the firmware version is with the model information), zero-terminated within
 * the buffer. */
int HGL_GetTVMVersion(char* buffer, int32_t size);
int HGL_GetFrcVersion(char* buffer, int32_t size);
int HGL_NetFlixGetESN(char* buffer, int32_t size);
int HGL_GetWidevineDeviceId(char* buffer, int32_t size);

/* The panel output; -1 where unknown. Rate and scan index the system-information tables. */
typedef struct HGL_VIDEO_OUTPUT_PROPS {
    int32_t width, height, scanRate, scanType, format;
} HGL_VIDEO_OUTPUT_PROPS;
int HGL_GetVideoOutputProps(int32_t window, HGL_VIDEO_OUTPUT_PROPS* props);

#ifdef __cplusplus
}
#include <cstddef>
static_assert(offsetof(HGL_CEC_DEVICE_INFO, name) == 5 && offsetof(HGL_CEC_DEVICE_INFO, connected) == 20 &&
                  offsetof(HGL_CEC_DEVICE_INFO, source) == 24 && offsetof(HGL_CEC_DEVICE_INFO, flag) == 28,
              "CEC device record layout");
#endif
