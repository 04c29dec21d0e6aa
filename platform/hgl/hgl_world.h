/* The middleware calls that work on the set's world: the source list, the two channel maps
   with their rings and flags, and the clock and time zone. 0 is success. */
#pragma once

#include <stdint.h>

#include "platform/hgl/hgl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Source types are the application's constants (HGL_SOURCE_TYPE_*, app/Common/Constants.h); the
   stand-in's world uses the values below. */

/* Channel maps. */
#define HGL_MEDIUM_ANTENNA 0
#define HGL_MEDIUM_CABLE 1

/* Channel walk: no further channel in the ring. */
#define HGL_END_OF_LIST 11

/* Flag word of a channel that the include and exclude masks of a walk test: a channel
   qualifies when its flags hold every include bit and no exclude bit. */
#define HGL_CHANNEL_FLAG_LISTED 1    /* every channel of the map */
#define HGL_CHANNEL_FLAG_UNSKIPPED 4 /* not hidden from up and down */
#define HGL_CHANNEL_FLAG_DIGITAL 16

typedef struct HGL_VIRTUAL_CHANNEL {
    int32_t major, minor;
} HGL_VIRTUAL_CHANNEL;

int HGL_GetNumSources(int32_t* count);
int HGL_GetSourceID(int32_t index, int32_t* source);
int HGL_GetSourceType(int32_t source, int32_t* type);

/* Whether a source may be chosen now; the stand-in keeps the answer per b in the row
   "SourceSelectable" (default 1). */
int HGL_IsSourceSelectable(int32_t a, int32_t b, uint8_t* selectable);
/* Window rectangles in screen pixels (960 x 540): where a window's picture is shown, and the
   video window. A rectangle not wholly on the screen is refused. */
int HGL_SetDisplayWindow(int32_t window, int32_t x, int32_t y, int32_t w, int32_t h);
int HGL_SetVideoWindow(int32_t x, int32_t y, int32_t w, int32_t h);

/* Picture-in-picture: 0 off. */
int HGL_GetDualWindowMode(int32_t* mode);
int HGL_SetDualWindow(int32_t mode);
/* The main and the second window trade sources and channels (each then raises its source
   acquired event); refused while no second window is shown. */
int HGL_SwapSources(void);

int HGL_SetChannel(int32_t window, int32_t major, int32_t minor);
int HGL_GetCurrentChannel(int32_t window, HGL_VIRTUAL_CHANNEL* channel);
/* One channel of the current map. */
typedef struct HGL_CHANNEL_INFO {
    int32_t major;   /* 0 */
    int32_t minor;   /* 4 */
    int32_t digital; /* 8 */
    char name[40];   /* 12: zero-terminated within the field */
    uint8_t skipped; /* 52 */
    uint8_t pad1[7];
    uint8_t flag60; /* 60: 1 while the channel is in the channel ring */
    uint8_t pad2[3];
    uint8_t locked; /* 64 */
    uint8_t pad3[11];
    int32_t physical; /* 76 */
} HGL_CHANNEL_INFO;
int HGL_GetChannelInfo(int32_t major, int32_t minor, HGL_CHANNEL_INFO* info);

int HGL_GetChannelLock(int32_t major, int32_t minor, int32_t* locked);

/* The video a window shows, 52 bytes. The frame-rate index at 24 is the record's "format word"
   (6 is 50 Hz, 13 is 75 Hz) that the callers compare. */
typedef struct HGL_VIDEO_CONTENT_INFO {
    int32_t width;        /* 0: active pixels */
    int32_t height;       /* 4: active lines */
    int32_t scanType;     /* 8: 1 interlaced, 2 progressive */
    int32_t word12;       /* 12 */
    int32_t aspect;       /* 16: 1 4:3, 2 16:9 */
    int32_t word20;       /* 20: 3D format: 0 unknown, 1 2D, 2 side by side, 3 over/under, 4 frame packing */
    int32_t rateIndex;    /* 24: frame-rate index 0 to 14, the format word */
    int32_t flag28;       /* 28 */
    int32_t pcSignal;     /* 32: set for a PC signal */
    int32_t flag36;       /* 36 */
    int32_t colourFormat; /* 40: 0 RGB full, 3 RGB limited, 1 YUV 4:4:4, else YUV 4:2:2 */
    int32_t colourDepth;  /* 44 */
    int32_t reserved48;   /* 48 */
} HGL_VIDEO_CONTENT_INFO;
int HGL_GetVideoContentInfo(int32_t window, HGL_VIDEO_CONTENT_INFO* info);

/* The channel on a window, as the current-channel record. */
typedef struct HGL_CURRENT_CHANNEL_INFO {
    int32_t major, minor, word8; /* 0, 4, 8: the kind of channel again (see kind) */
    char name[36];               /* 12: zero-terminated within the field */
    uint8_t bytes[40];           /* 48 .. 87: flag bytes at 48, 52, 56, 60, 64, 68 and 84 */
    int32_t word88, word92, word96; /* 88: the physical channel */
    /* The tuned stream: frequency in kHz (-1 unknown), signal quality, the kind of channel
       (1 video and audio, 2 audio only, 3 video only) and its PIDs. */
    int32_t frequency;      /* 100 */
    uint32_t signalQuality; /* 104 */
    int32_t kind;           /* 108 */
    int32_t videoPid, audioPid, pcrPid; /* 112, 116, 120 */
} HGL_CURRENT_CHANNEL_INFO;
int HGL_GetCurrentChannelInfo(int32_t window, HGL_CURRENT_CHANNEL_INFO* info);

int HGL_IsChannelInRing(int32_t ring, int32_t major, int32_t minor, uint8_t* inRing);
/* -1/-1 stands for every channel of the map. */
int HGL_AddChannelToRing(int32_t ring, int32_t major, int32_t minor);
int HGL_RemoveChannelFromRing(int32_t ring, int32_t major, int32_t minor);
/* The name record: 40 bytes, at most 36 characters and their zero. */
int HGL_SetChannelName(int32_t major, int32_t minor, const char name[40]);
/* A full scan of the medium's frequency plan: a progress report (event 8) per physical channel,
   then completed (9), or aborted (10) after HGL_AbortChannelScan. Not 0 when it did not start. */
int HGL_StartChannelScan(int32_t medium, uint8_t analog, uint8_t digital, uint8_t additive, uint16_t first,
                         uint16_t last);
int HGL_AbortChannelScan(void);
/* One physical channel: its report comes as the single-scan completed event (12). */
int HGL_StartChannelDiscovery(int32_t physical, uint8_t analog, uint8_t digital, uint8_t x, uint8_t y,
                              uint8_t z);
int HGL_AbortChannelDiscovery(void);
/* The front display: 1 shows "no channel", 2 the scanning indication. */
int BCM_DisplayChannelNumber(int32_t type, int32_t major, int32_t minor);

int HGL_GetNumChannelsInRing(int32_t ring, int32_t* count);
/* The next qualifying channel of the ring after (major, minor), -1/-1 starting before the
   first; past the end it wraps when wrap is not 0, else answers HGL_END_OF_LIST. */
int HGL_GetNextChannel(int32_t a, int32_t b, int32_t ring, int32_t major, int32_t minor,
                       HGL_VIRTUAL_CHANNEL* result, int32_t include, int32_t exclude, int32_t wrap);
int HGL_GetPrevChannel(int32_t ring, int32_t major, int32_t minor, HGL_VIRTUAL_CHANNEL* result,
                       int32_t include, int32_t exclude, int32_t wrap);
/* A list of the channels on a physical channel, allocated with BKNI_Malloc. */
int HGL_GetVirtualChannels(int32_t physical, HGL_VIRTUAL_CHANNEL** list, int32_t* count);
int HGL_GetTempCurrentChannel(int32_t a, int32_t b, HGL_VIRTUAL_CHANNEL* channel);
int HGL_SetMedium(int32_t medium);
int HGL_GetMedium(int32_t* medium);

/* Favourites rings that hold sources (each with the channel it showed): walked in insertion
   order from source -1; past the end HGL_END_OF_LIST unless wrap is not 0. */
int HGL_GetNumSourcesInRing(int32_t ring, int32_t* count);
int HGL_GetNextSource(int32_t ring, int32_t source, uint8_t flag, int32_t major, int32_t minor,
                      int32_t* nextSource, uint8_t* nextFlag, HGL_VIRTUAL_CHANNEL* nextChannel, int32_t wrap);
int HGL_AddSourceToRing(int32_t ring, int32_t source, uint8_t flag, int32_t major, int32_t minor);
int HGL_RemoveSourceFromRing(int32_t ring, int32_t source, uint8_t flag, int32_t major, int32_t minor);

/* Writes a timer record (ids 0 to 31); HGL_GetTimer reads it back. */
int HGL_SetTimer(int32_t timerId, const HGL_TIMER_RECORD* record);
int HGL_SetActiveTimer(int32_t a, int32_t b);

int HGL_SetLocalTime(const HGL_LOCAL_TIME* time);
int HGL_GetTimeZone(int32_t* zone, int32_t* dst);
int HGL_SetTimeZone(int32_t zone, int32_t dst);
int HGL_GetGMTOffset(int32_t zone, int32_t dst, float* hours);

#ifdef __cplusplus
}
#include <cstddef>
static_assert(offsetof(HGL_CHANNEL_INFO, name) == 12 && offsetof(HGL_CHANNEL_INFO, skipped) == 52 &&
                  offsetof(HGL_CHANNEL_INFO, flag60) == 60 && offsetof(HGL_CHANNEL_INFO, locked) == 64 &&
                  offsetof(HGL_CHANNEL_INFO, physical) == 76 && sizeof(HGL_CHANNEL_INFO) == 80,
              "channel record layout");
static_assert(offsetof(HGL_CURRENT_CHANNEL_INFO, bytes) == 48 &&
                  offsetof(HGL_CURRENT_CHANNEL_INFO, word88) == 88 &&
                  offsetof(HGL_CURRENT_CHANNEL_INFO, frequency) == 100 &&
                  offsetof(HGL_CURRENT_CHANNEL_INFO, pcrPid) == 120 &&
                  sizeof(HGL_CURRENT_CHANNEL_INFO) == 124,
              "current-channel record layout");
static_assert(offsetof(HGL_VIDEO_CONTENT_INFO, aspect) == 16 &&
                  offsetof(HGL_VIDEO_CONTENT_INFO, rateIndex) == 24 &&
                  offsetof(HGL_VIDEO_CONTENT_INFO, pcSignal) == 32 &&
                  offsetof(HGL_VIDEO_CONTENT_INFO, colourFormat) == 40 &&
                  sizeof(HGL_VIDEO_CONTENT_INFO) == 52,
              "video content record layout");
#endif
