/* The middleware's recording, time-shift, usb disk, recorded-show and guide calls, and the
   network interfaces (wired 0, wireless 1), in the shapes the operation table does not cover.
   0 is success. */
#pragma once

#include <stdint.h>

#include "platform/hgl/hgl.h"

#ifdef __cplusplus
extern "C" {
#endif

int HGL_RECORDING_START(int32_t tuner, int32_t major, int32_t minor, int32_t mode);
int HGL_RECORDING_STOP(int32_t tuner);
/* Time-shift of the current tuner: live TV pauses into the buffer, and back to live. */
int HGL_TIMESHIFT_START(void);
int HGL_TIMESHIFT_STOP(void);
/* The usb disk's format and read/write speed test: started here, their results come as the
   events HGL_EVENT_USB_FORMAT (112) and HGL_EVENT_PVR_PERF_STATUS (57). */
int HGL_USB_Format_Start(void);
int HGL_USB_Test(void);
int HGL_USB_Test_Abort(void);
/* The source (one of the source list) a window's recordings come from. */
int hgl_setsource_record(int32_t window, int32_t value);
int HGL_Set_Timer_Record_Valid(int32_t a, int32_t b, int32_t c, int32_t d);
/* A time-shift key code (102 to 115). */
int Timeshift_KeyProc(int32_t code);

typedef struct HGL_TIMESHIFT_STATUS {
    uint8_t flags[2];
    uint8_t pad[2];
    int32_t values[6]; /* buffered seconds, play position, rate, -, -, play state */
} HGL_TIMESHIFT_STATUS;
int HGL_TimeShifting_Status_Check(int32_t tuner, HGL_TIMESHIFT_STATUS* status);

/* The usb disk. */
#define HGL_USB_TEXT_SIZE 64
int HGL_Get_USB_MountPoint(int32_t* mounted);
int HGL_Get_USB_MountPoint_File(int32_t* mounted, char mountPoint[HGL_USB_TEXT_SIZE],
                                char fileSystem[HGL_USB_TEXT_SIZE]);
int HGL_CheckUSB_Space(const char* mountPoint, uint32_t* totalKiB, uint32_t* freeKiB);

/* Files on the disk: paths of at most 255 characters. */
#define HGL_PATH_SIZE 256
int HGL_Delete_File(const char path[HGL_PATH_SIZE]);
int HGL_Get_File_Size(const char path[HGL_PATH_SIZE], int64_t* size);

/* Recorded shows. */
#define HGL_MAX_RECORDED_SHOWS 1000
#define HGL_SHOW_TEXT_SIZE 64
typedef struct HGL_RECORDED_SHOW {
    int32_t flag; /* > 0: the record's flag is set */
    int32_t value;
    int32_t tuner;
    int32_t major, minor;
    int32_t endSeconds; /* local time, seconds since 1970 */
    int32_t map;
    char texts[2][HGL_SHOW_TEXT_SIZE];
    int32_t word;
    int32_t duration; /* seconds */
    int32_t startSeconds;
    char title[256];
    int32_t status;
    int32_t flag2;
    int32_t id;
    char path[HGL_PATH_SIZE];
} HGL_RECORDED_SHOW;
/* The number of recorded shows (which may pass the array) and up to HGL_MAX_RECORDED_SHOWS ids. */
int HGL_Get_All_Recorded_Show_Counts(int32_t* count, int32_t ids[HGL_MAX_RECORDED_SHOWS]);
int HGL_Get_Recorded_Show(int32_t id, HGL_RECORDED_SHOW* show);
/* Removes the show and its file; HGL_ERROR for an unknown id or a show still being recorded. */
int HGL_Delete_Recorded_Show(int32_t id);

/* Guide time: network seconds and their local time. */
int HGL_GetCurrentNetworkTime(uint32_t* seconds);
int HGL_NetworkSeconds2LocalTime(uint32_t seconds, HGL_LOCAL_TIME* time);
/* Guide-data scans: (tuner, first RF, last RF, medium, tuner id) walks every channel of the guide,
   (tuner, RF, medium, tuner id) the channels of one RF channel; each channel is reported by event
   114, the end by 115. */
int HGL_EPG_FullChannelScan(int32_t tuner, int32_t a, int32_t b, int32_t c, int32_t d);
int HGL_EPG_SingleChannelScan(int32_t tuner, int32_t rf, int32_t medium, int32_t tunerId);
/* Ends a guide-data scan under way (reported aborted). */
int HGL_EPG_AbortScan(int32_t tuner);
/* The network test of the given tests (a mask); results by event 81. Quit ends one under way. */
int HGL_LAN_Test_Network(int32_t tests);
int HGL_LAN_Test_Network_Quit(void);

/* The event of a channel at a time, from the middleware's own guide. The texts are allocated
   with BKNI_Malloc; the caller frees them with BKNI_Free. */
typedef struct HGL_EVENT_INFO {
    int32_t startSeconds; /* local time, seconds since 1970 */
    int32_t duration;
    int32_t rating[2];
    char* title;
    char* description;
} HGL_EVENT_INFO;
#define HGL_EVENT_TEXT_MAX 2048 /* the longest text the middleware hands out, with its zero */
int HGL_GetCurrentEventInformation(int32_t window, HGL_EVENT_INFO* info);
typedef struct HGL_EventList* HGL_EVENTS;
/* Up to count events of the channel from the one running at start; released with HGL_ReleaseEvents. */
int HGL_GetEventsByFixedCount(int32_t major, int32_t minor, int32_t start, int32_t count, HGL_EVENTS* events);
int HGL_GetEventCount(HGL_EVENTS events, int32_t* count);
int HGL_GetEventInfo(HGL_EVENTS events, int32_t index, HGL_EVENT_INFO* info);
int HGL_ReleaseEvents(HGL_EVENTS events);

/* Network interfaces; wireless is 1 for the wireless interface, else 0. */
typedef struct HGL_IF_CONFIG {
    int32_t automatic;
    uint8_t addresses[5][4]; /* address, mask, gateway, name servers 1 and 2, most significant first */
} HGL_IF_CONFIG;
#define HGL_MAC_SIZE 18
int HGL_LAN_GetDeviceState(int32_t wireless, int32_t* state);
int HGL_LAN_GetLinkStatus(int32_t wireless, int32_t* state);
int HGL_LAN_GetIFState(int32_t wireless, HGL_IF_CONFIG* config);
int HGL_LAN_SetIFConfig(int32_t wireless, const HGL_IF_CONFIG* config);
int HGL_LAN_GetMacAddr(int32_t wireless, char mac[HGL_MAC_SIZE]);
/* "hh:hh:hh:hh:hh:hh"; read back by HGL_LAN_GetMacAddr. */
int HGL_LAN_SetMacAddr(int32_t wireless, const char* mac);
int HGL_LAN_NetMonitor_Status(uint8_t id, int32_t* on);

/* One access point (also the status record of the connected one). */
#define HGL_WLAN_MAX_AP 20
typedef struct HGL_WLAN_AP {
    char ssid[33];
    char mac[18];     /* 33 .. 50 */
    uint8_t bytes[6]; /* 51 .. 56 */
    uint8_t pad[3];
    int32_t word; /* 60 */
} HGL_WLAN_AP;
/* Null scans for every network; the end is reported by event 82 unless the scan is stopped. */
int HGL_WLAN_Scan(const char* ssid);
int HGL_WLAN_StopScan(void);
/* The interfaces switched on or off (kept across power loss); one switched off is down. */
int HGL_Eth_Enable(int32_t on);
int HGL_WLAN_Enable(int32_t on);
int HGL_WLAN_GetScanResults(void* buffer, int32_t max, int32_t* count);
int HGL_WLAN_StatusEx(int8_t* state, HGL_WLAN_AP* status);

typedef struct HGL_WLAN_JOIN {
    char ssid[33];
    char key[65];
    uint8_t keyLength;
    uint8_t security;
    int32_t flag;
} HGL_WLAN_JOIN;
int HGL_WLAN_JoinNetwork(const HGL_WLAN_JOIN* join);
/* Leaves the wireless network joined, or the join under way. */
int HGL_WLAN_QuitNetwork(void);
/* Joins by WPS push button: the access point whose button is pressed. */
int HGL_WLAN_WPSJoinByPb(void);
int HGL_WLAN_WPSJoinByPinEx(const char ssid[33], const char pin[9], int32_t flag);
int HGL_GenerateWPSPin(uint32_t* pin);

#ifdef __cplusplus
}

#include <cstddef>
static_assert(sizeof(HGL_TIMESHIFT_STATUS) == 28, "time-shift status layout");
static_assert(offsetof(HGL_WLAN_AP, mac) == 33 && offsetof(HGL_WLAN_AP, bytes) == 51 &&
                  offsetof(HGL_WLAN_AP, word) == 60 && sizeof(HGL_WLAN_AP) == 64,
              "access-point entry layout");
static_assert(offsetof(HGL_WLAN_JOIN, key) == 33 && offsetof(HGL_WLAN_JOIN, keyLength) == 98 &&
                  offsetof(HGL_WLAN_JOIN, security) == 99 && offsetof(HGL_WLAN_JOIN, flag) == 100 &&
                  sizeof(HGL_WLAN_JOIN) == 104,
              "join record layout");
static_assert(sizeof(HGL_IF_CONFIG) == 24, "interface record layout");
#endif
