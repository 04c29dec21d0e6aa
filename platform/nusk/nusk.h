/* The TV service manager as the GUI process sees it: the power-on protocol, the callbacks it
   calls, the window registration, asynchronous reports, and the agents and the exclusive AV
   resource it arbitrates for the embedded applications. 0 is success unless said otherwise. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Commands to the GUI process. */
#define NUSK_COMMAND_TERMINATE 2
#define NUSK_COMMAND_DISABLE_STREAMING 3
#define NUSK_COMMAND_ENABLE_STREAMING 4
/* A register-table value changed; the payload is its key, a zero-terminated text. */
#define NUSK_COMMAND_REGISTER_TABLE_CHANGED 20

/* Failure of the register-table calls; success is 0. */
#define NUSK_ERROR 1

/* Report codes of NUSK_ReportAsyncEvent. */
#define NUSK_REPORT_GUI_ENDED 2
#define NUSK_REPORT_STREAMING 3
#define NUSK_REPORT_LOCK_FAILED 5
#define NUSK_REPORT_NETWORK 17
#define NUSK_REPORT_SETUP_WILL_RUN 1
#define NUSK_REPORT_SIDEBAR 6
#define NUSK_REPORT_FLOATER 7
#define NUSK_REPORT_INPUT_OSD 8
#define NUSK_REPORT_SETUP_FINISHED 10
#define NUSK_REPORT_REQUEST_RESOURCES 20
#define NUSK_REPORT_LAUNCH_APP 21
#define NUSK_REPORT_TERMINATE_FLASH 25
#define NUSK_REPORT_TERMINATE_DOCK 28
#define NUSK_REPORT_TERMINATE_WIDGET 31

/* Application kinds of the launch record. */
#define NUSK_LAUNCH_FLASH 2
#define NUSK_LAUNCH_DOCK 4
#define NUSK_LAUNCH_WIDGET 6

/* The launch record, and one entry of the active-application status in the same layout. */
#define NUSK_APP_TEXT_SIZE 512
typedef struct NUSK_APP_RECORD {
    int32_t kind;                   /* 0: launch kind, or the status type */
    char text[NUSK_APP_TEXT_SIZE];  /* 4: command text, zero-filled */
    int32_t mode;                   /* 516: start mode, or the status flags */
} NUSK_APP_RECORD;

/* Status types of the active applications. */
#define NUSK_APP_TV_GUI 1
#define NUSK_APP_WIDGET 2
#define NUSK_APP_FLASH 3
#define NUSK_APP_FLASH_2 4
#define NUSK_APP_DOCK 6
/* Status flag of an entry that does not count as active. */
#define NUSK_APP_INACTIVE 32

#define NUSK_MAX_ACTIVE_APPS 8
typedef struct NUSK_ACTIVE_APPS {
    int32_t count;
    NUSK_APP_RECORD apps[NUSK_MAX_ACTIVE_APPS];
} NUSK_ACTIVE_APPS;
int NUSK_GetActiveAppsStatus(NUSK_ACTIVE_APPS* status);
/* Ends the network application's connections. */
int NUSK_ResetConnectedApps(int32_t app);

typedef int (*NUSK_ProcessCommandCallback)(int32_t client, int32_t command, const void* data, uint32_t size);
typedef void (*NUSK_KeyReceivedCallback)(int32_t client, int32_t key);
typedef void (*NUSK_OsdStateCallback)(int32_t client, int32_t state);

/* 1 while the set is to be on (blocks until the manager decides), 0 when the process is to end. */
int NUSK_Standby(void);
/* Blocks until the set goes to standby. */
int NUSK_WaitForStandby(void);

int NUSK_RegisterProcessCommandCallback(int32_t client, NUSK_ProcessCommandCallback callback, int32_t mode);
int NUSK_RegisterKeyReceivedCallback(int32_t client, NUSK_KeyReceivedCallback callback, int32_t mode);
int NUSK_RegisterOsdStateCallback(int32_t client, NUSK_OsdStateCallback callback, int32_t mode);
int NUSK_RegisterWindowID(int32_t kind, uint32_t windowId);
/* Non-zero when the report was taken. A request for the TV resources (code 20) while the GUI has
   handed the screen to an application (its last streaming reply, code 3, was {0, 0}) makes the
   manager hand it back: enable-streaming follows. */
int NUSK_ReportAsyncEvent(int32_t kind, int32_t code, const void* data, uint32_t size);
int NUSK_GetLaunchedAppId(int32_t* appId);

/* Profile and standby agents of the manager. */
int32_t profile_agent_get_ext_source(void);
int32_t profile_agent_get_multimedia_source(void);
int agent_standby_notify_tv101_state(int32_t state);
int32_t agent_standby_get_standby_mode(void);

/* The register table: texts (at most 127 characters) and floats by key, shared with the other
   processes. A client registered for a key gets NUSK_COMMAND_REGISTER_TABLE_CHANGED when the
   key's value changes. */
int NUSK_RegisterTableGetString(const char* key, char* value, int32_t size);
int NUSK_RegisterTablePutString(const char* key, const char* value, int32_t length);
int NUSK_RegisterTableGetFloat(const char* key, float* value);
int NUSK_RegisterTablePutFloat(const char* key, float value);
int NUSK_RegisterTableRegisterValueChangeNotice(const char* key, int32_t mode);
int NUSK_RegisterTableUnregisterValueChangeNotice(const char* key, int32_t mode);

/* Exclusive AV resource of the resource manager (kind 1: the display path). 0 when taken. */
int B_NRM_LockExclusiveResource(int32_t kind, int32_t timeoutMs, int32_t flag);
int B_NRM_UnlockExclusiveResource(int32_t kind);

#ifdef __cplusplus
}
#include <cstddef>
static_assert(offsetof(NUSK_APP_RECORD, text) == 4 && offsetof(NUSK_APP_RECORD, mode) == 516 &&
                  sizeof(NUSK_APP_RECORD) == 520 && sizeof(NUSK_ACTIVE_APPS) == 4164,
              "application record layout");
#endif
