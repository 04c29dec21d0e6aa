/* The schedule and programme database: scheduled recordings keyed by timer id (ids 0 to 31,
   checked out while a recording uses them), the guide's events of each channel, and the
   scheduled status of a programme. Texts are 8-bit, zero-terminated within their fields.
   0 is success. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Any failure; success is 0. */
#define DB_ERROR 1
/* The change was made, but the store could not write it: it is lost at power-off. */
#define DB_NOT_KEPT 2

#define DB_MAX_TIMERS 32
#define DB_NAME_SIZE 37          /* channel name: 36 characters and the zero */
#define DB_TITLE_SIZE 256        /* 255 characters and the zero */
#define DB_DESCRIPTION_SIZE 2048 /* 2047 characters and the zero */

/* What the binding inserts for a timer. */
typedef struct DB_SCHEDULED_DATA {
    int32_t sec, min, hour, mday, mon, year, wday, yday, isdst; /* start, as struct tm */
    int32_t enabled;
    int32_t daysOfWeek;
    int32_t duration; /* seconds */
    int32_t source;
    int32_t major, minor;
    int32_t timesType;
    int32_t mapId;
    int32_t kept, reserved2, sourceType, startEarly, endDelay, volume; /* the further timer words */
    char channelName[DB_NAME_SIZE];
    char title[DB_TITLE_SIZE];
    char description[DB_DESCRIPTION_SIZE];
} DB_SCHEDULED_DATA;

/* One scheduled show as the database gives it back. */
typedef struct DB_SCHEDULED_SHOW {
    int32_t flag; /* > 0: the record's flag is set */
    int32_t value;
    int32_t tuner; /* 0 the first tuner */
    int32_t major, minor;
    int32_t map; /* 0 antenna */
    char channelName[DB_NAME_SIZE];
    char description[DB_DESCRIPTION_SIZE];
    int32_t word;
    int32_t duration;     /* seconds */
    int32_t startSeconds; /* local time, seconds since 1970 */
    char title[DB_TITLE_SIZE];
    int32_t status;
    int32_t timerId;
    int32_t timesType;
    int32_t extra;      /* 1 in a fresh schedule */
    int32_t scheduleId; /* 32 and above */
} DB_SCHEDULED_SHOW;

/* One guide event; start in network seconds. */
typedef struct DB_EVENT {
    uint8_t flags[2];
    uint32_t startSeconds;
    int32_t duration; /* seconds */
    int32_t rating[2];
    char title[DB_TITLE_SIZE];
    char description[DB_DESCRIPTION_SIZE];
} DB_EVENT;

/* Timer ids. */
int DB_Get_TimerId(int32_t* id); /* the lowest id not checked out */
int DB_CheckOut_Timer(int32_t id);
int DB_CheckIn_Timer(int32_t id);

/* Scheduled recordings. An insert for a timer that already has a schedule replaces it. */
int DB_Get_ScheduledID(int32_t timerId, int32_t* scheduleId);
/* The timer whose recording a schedule is. */
int DB_Get_TimerId_By_ScheduledID(int32_t scheduleId, int32_t* timerId);
int DB_Insert_Scheduled_Data(int32_t timerId, const DB_SCHEDULED_DATA* data);
int DB_Update_Scheduled_Show_Dayofweek(int32_t timerId, int32_t timesType);
int DB_Update_Scheduled_Show_Duration(int32_t timerId, int32_t duration);
int DB_Update_Scheduled_Show_Starttime(int32_t timerId, int32_t startSeconds);
int DB_Update_Scheduled_Show_TunerId(int32_t timerId, int32_t tuner);
/* Removes every schedule that starts before the given local time. */
int DB_Delete_Scheduled_Event_Via_Starttime(int32_t seconds);
/* The walk in (start, schedule id) order: the first at or after seconds, then the next after the one read. */
int DB_Get_First_Scheduled_Show(int32_t seconds, DB_SCHEDULED_SHOW* show);
int DB_Get_Scheduled_Show_Next(int32_t seconds, int32_t scheduleId, DB_SCHEDULED_SHOW* show);
/* The schedule of a programme: its start on the channel of the input. */
int DB_Get_Scheduled_Show_Freq(int32_t seconds, int32_t major, int32_t minor, int32_t tuner, int32_t medium,
                               DB_SCHEDULED_SHOW* show);

/* Guide: the event running at a network time, and the first one starting after a start. */
int DB_Get_Program_Info(int32_t major, int32_t minor, uint32_t seconds, int32_t tuner, int32_t medium,
                        DB_EVENT* event);
int DB_Get_Program_Info_Next(int32_t major, int32_t minor, uint32_t start, int32_t tuner, int32_t medium,
                             DB_EVENT* event);

#ifdef __cplusplus
}

#include <cstddef>
static_assert(offsetof(DB_SCHEDULED_DATA, channelName) == 92 && sizeof(DB_EVENT) % 4 == 0,
              "database record layout");
#endif
