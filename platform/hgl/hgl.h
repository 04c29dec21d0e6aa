/* The TV middleware as the GUI process calls it: event subscription, OSD and caption state,
   render notices, the watchdog, sources, the clock and the timer records. 0 is success. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Any failure; success is 0. */
#define HGL_ERROR 1

/* Middleware events reach their subscriber on the middleware's own thread. */
typedef void (*HGL_EventCallback)(uint32_t cookie, uint32_t event, const void* data, uint32_t size);

int HGL_SubscribeEventClient(HGL_EventCallback callback, uint32_t cookie);
int HGL_UnsubscribeEventClient(HGL_EventCallback callback, uint32_t cookie);

#define HGL_DECLARE_PAIR(Name, def, kept) int HGL_Get##Name(int32_t* value); int HGL_Set##Name(int32_t value);
#define HGL_DECLARE_PAIR_W(Name, def, kept)                                                      \
    int HGL_Get##Name(int32_t window, int32_t* value); int HGL_Set##Name(int32_t window, int32_t value);
#define HGL_DECLARE_GETTER_W(Name, def) int HGL_Get##Name(int32_t window, int32_t* value);
#define HGL_DECLARE_PAIR_K(Name, def, kept)                                                      \
    int HGL_Get##Name(int32_t key, int32_t* value); int HGL_Set##Name(int32_t key, int32_t value);
#define HGL_DECLARE_PAIR_VK(Name, def, kept)                                                     \
    int HGL_Get##Name(int32_t key, int32_t* value); int HGL_Set##Name(int32_t value, int32_t key);
#define HGL_DECLARE_PAIR_U8(Name, def, kept) int HGL_Get##Name(uint8_t* value); int HGL_Set##Name(uint8_t value);
#define HGL_DECLARE_GETTER(Name, def) int HGL_Get##Name(int32_t* value);
#define HGL_DECLARE_ACTION(Name) int HGL_##Name(void);
#define HGL_DECLARE_ACTION_1(Name) int HGL_##Name(int32_t a);
#define HGL_DECLARE_ACTION_2(Name) int HGL_##Name(int32_t a, int32_t b);
#define HGL_DECLARE_NOTHING(...)
#define PAIR HGL_DECLARE_PAIR
#define PAIR_W HGL_DECLARE_PAIR_W
#define GETTER_W HGL_DECLARE_GETTER_W
#define PAIR_K HGL_DECLARE_PAIR_K
#define PAIR_VK HGL_DECLARE_PAIR_VK
#define PAIR_U8 HGL_DECLARE_PAIR_U8
#define GETTER HGL_DECLARE_GETTER
#define ACTION HGL_DECLARE_ACTION
#define ACTION_1 HGL_DECLARE_ACTION_1
#define ACTION_2 HGL_DECLARE_ACTION_2
#define ROW HGL_DECLARE_NOTHING
#define DEFAULT_K HGL_DECLARE_NOTHING
#include "platform/hgl/hgl_ops.def"
#include "platform/hgl/hgl_ops_undef.h"

/* A setting was taken, but the middleware's store could not write it: it is lost at power-off. */
#define HGL_NOT_KEPT 45

/* The middleware's factory reset: every setting it keeps back to its default (mode 0). */
int HGL_Reset(int32_t mode);

/* 0 when the middleware answered within the time (it holds its lock for that long at most). */
int HGL_CheckAliveStatus(int32_t timeoutMs);

/* Captions drawn (1) or not (0); kept as the value "EnableCaptionRender". */
int HGL_EnableCaptionRender(int32_t on);

/* Render notice of a client: 2 after the first full-screen flip, 1 after each partial flip. */
int HGL_RenderClient(int32_t client, int32_t code);

/* Puts the set to standby: the middleware hands it to the service manager, which ends the GUI. */
int HGL_StandbyMode(int32_t a, int32_t b);

/* Sources of a presentation window. */
int HGL_GetCurrentSource(int32_t window, int32_t* source);
int HGL_SetSource(int32_t window, int32_t source);

/* Non-zero when the middleware relays this raw remote code to HDMI-CEC devices. */
int hgl_relayhdmicecrcu(int32_t window, int32_t rawCode);

/* The PC input's automatic adjustment has written new position, clock and phase properties:
   the middleware takes them over (counted as the row "UpdateVGAparams"). */
int hgl_update_VGAparams(void);

/* The set's local time, field by field. */
typedef struct HGL_LOCAL_TIME {
    int32_t sec, min, hour, mday, mon, year, wday, yday, isdst; /* as struct tm */
} HGL_LOCAL_TIME;
int HGL_GetLocalTime(HGL_LOCAL_TIME* time);

#define HGL_MAX_SCHEDULES 32
/* Number of scheduled recordings and up to HGL_MAX_SCHEDULES of their ids. */
int HGL_Get_All_Scheduled_Data_Counts(int32_t* count, int32_t ids[HGL_MAX_SCHEDULES]);

/* One timer record as the middleware keeps it. */
typedef struct HGL_TIMER_RECORD {
    int32_t kept;
    int32_t enabled;
    HGL_LOCAL_TIME startTime;
    int32_t startSeconds; /* seconds added to the start time */
    int32_t extraSeconds; /* more seconds added to the start time */
    int32_t duration;
    int32_t days;
    int32_t source;
    int32_t major, minor;
    int32_t volume;
    int32_t timesType; /* 4: once */
    int32_t reserved[5];
} HGL_TIMER_RECORD;
int HGL_GetTimer(int32_t timerId, HGL_TIMER_RECORD* record);
int HGL_Delete_Scheduled_Show(int32_t scheduleId);
int HGL_ResetTimer(int32_t timerId);

/* The middleware's OS layer: counting semaphores with an infinite wait and source tracking. */
typedef struct OS_SemObj* OS_SemId;
#define OS_WAIT_FOREVER (-1)
int OS_SemCreate(OS_SemId* sem, int32_t count);
int OS_SemDelete(OS_SemId sem);
int OS_SemTakeTrack(OS_SemId sem, int32_t timeoutMs, const char* file, int line);
int OS_SemGive(OS_SemId sem);

#ifdef __cplusplus
}
#endif
