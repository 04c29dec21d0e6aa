/* The monitor of the source manager: the event block that driver callbacks and timers fill,
   the timers, the driver contexts and the subscription delivery. C ABI. */
#pragma once

#include <stdint.h>

#include "platform/nexus/bkni.h"
#include "src/KEST/kest.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Event word bits of path 0; path 1 uses the same bits shifted by 16. */
#define KEST_EV_LOCK 0x0001u
#define KEST_EV_NO_SIGNAL 0x0002u
#define KEST_EV_FORMAT 0x0004u
#define KEST_EV_SHOWN 0x0008u
#define KEST_EV_AUDIO 0x0010u
#define KEST_EV_AUDIO_CHANGED 0x0020u
#define KEST_EV_AUDIO_PRESENT 0x0040u
#define KEST_EV_AUDIO_LOST 0x0080u
#define KEST_EV_0x100 0x0100u
#define KEST_EV_INPUT_TOGGLE 0x0200u
#define KEST_EV_AFD 0x0400u
#define KEST_EV_NO_FORMAT_INFO 0x0800u
#define KEST_EV_WSS 0x2000u
#define KEST_EV_NEWS 0x8000u
#define KEST_EV_SHIFT(path) ((path) ? 16u : 0u)

/* Subscription event bits. */
#define KEST_EVENT_AUDIO 0x01u
#define KEST_EVENT_VIDEO 0x02u
#define KEST_EVENT_SI_BUFFER 0x04u
#define KEST_EVENT_USER_DATA 0x08u
#define KEST_EVENT_FRAME_SYNC 0x10u
#define KEST_EVENT_3D 0x40u

/* The monitor's record of one path. */
typedef struct KEST_MONITOR_RECORD {
    uint32_t videoOn;
    uint32_t audioOn;
    uint32_t transactionId;
    KEST_AUDIO_INFO audio;
    KEST_VSI vsi;
    int32_t inputType;
    int32_t analogVideo;
    uint32_t sourcePending;
    uint32_t fieldCount;
    uint32_t destinationMask;
    uint32_t noSignalTimerArmed;
} KEST_MONITOR_RECORD;

/* What one queue message carries: the event word and both records, copied whole. */
typedef struct KEST_EVENT_DATA {
    uint32_t event;
    KEST_MONITOR_RECORD record[KEST_NUM_PATHS];
} KEST_EVENT_DATA;

typedef struct KEST_EVENT_BLOCK {
    BKNI_MutexHandle mutex; /* the event mutex */
    KEST_EVENT_DATA data;
} KEST_EVENT_BLOCK;
extern KEST_EVENT_BLOCK eventMod;

/* Timer ids. */
#define KEST_TIMER_INPUT_TOGGLE 0
#define KEST_TIMER_PICTURE_READY 1
#define KEST_TIMER_NO_SIGNAL 2
#define KEST_TIMER_AFD_LOSS 3
#define KEST_NUM_TIMERS 4

typedef void (*KEST_TIMER_CALLBACK)(uint32_t path, uint32_t user);
typedef struct KEST_TIMER {
    uint32_t enabled;
    uint32_t reload;
    uint32_t id;
    int32_t remaining;
    int32_t period;
    uint32_t user;
    KEST_TIMER_CALLBACK callback;
} KEST_TIMER;

/* The context handed to driver callbacks. */
typedef struct KEST_DRIVER_CONTEXT {
    uint32_t path;
    uint32_t transactionId;
} KEST_DRIVER_CONTEXT;
extern KEST_DRIVER_CONTEXT driverCallerCntxt[KEST_NUM_PATHS];
extern uint32_t bSwap;
extern int32_t previousCVBS;

KEST_RESULT kest_monitor_idle(uint32_t idle);
KEST_RESULT kest_monitor_swap(void);
/* Calls the path's subscriber of each set bit; never after KEST_UnsubscribeEvent returned. */
void kest_monitor_notify(KEST_PATH* path, uint32_t event, void* data);
/* As kest_monitor_notify for one bit, with a fourth argument other than the user word. */
void kest_monitor_notify_with(KEST_PATH* path, uint32_t event, void* data, uintptr_t fourth);
/* The 3D event data of a path when its subscriber has news (callers hold the interface mutex). */
bool kest_3d_report(KEST_PATH* path, uint32_t data[3]);
KEST_RESULT update_single_timer(uint32_t path, uint32_t id, uint32_t user, uint32_t enable);

/* Callers hold the event mutex: posts a copy of the event data to the event thread. */
void kest_monitor_post(void);

/* The path's record when the driver context is current (index 0 or 1, transaction id not 0
   and the record's); null otherwise. Callers hold the event mutex. */
KEST_MONITOR_RECORD* kest_monitor_current(const KEST_DRIVER_CONTEXT* context);

/* Registration of the driver callbacks of a path (enable with its context, disable with nulls). */
void kest_monitor_driver_notification(KEST_PATH* path, uint32_t opType, uint32_t enable);

/* The timer thread's clock. By default it ticks every 100 ms on its own; with the manual
   clock set before the monitor starts it only ticks when kest_monitor_tick is called. */
extern uint32_t kest_monitor_manual_clock;
void kest_monitor_tick(void);

#ifdef __cplusplus
}
#endif
