/* The demultiplexer of libkest: PID filters that pass one PID of a parser band to the
   decoders, and table-id filters that hand the sections of a PID to the host's callbacks.
   The exported DMX_ functions and their KEST_DMX_ wrappers. C ABI throughout. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/KEST/kest.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes of the service (0, 5, 6, 8 and 15 as in the library). */
#define DMX_ERR_NO_ENTRY 17
#define DMX_ERR_NOT_IN_USE 19
#define DMX_ERR_ALREADY_STOPPED 20
#define DMX_ERR_ALREADY_STARTED 21
#define DMX_ERR_BAD_HANDLE 22
#define DMX_ERR_NO_TASKS 23
#define DMX_ERR_BAD_INSTANCE 24
#define DMX_ERR_NO_LOCK 25

#define DMX_NUM_INSTANCES 4
#define DMX_NUM_BANKS 2
#define DMX_NUM_PID_FILTERS 32
#define DMX_NUM_SECTION_FILTERS 32
#define DMX_NUM_TID_FILTERS 64
#define DMX_FILTER_BYTES 16
#define DMX_MAX_MASK_LENGTH 15
#define DMX_SECTION_QUEUE_DEPTH 256

/* A table-id filter as the caller holds it: its place and a serial checked on every call,
   so the handle of a closed filter is refused. 0 is no filter. */
typedef uintptr_t DmxTidFilter;

/* What a table-id filter's callback receives, valid only during the call. */
typedef struct DMX_SECTION_DELIVERY {
    uintptr_t length;     /* section length in bytes */
    uintptr_t user;       /* the filter's user word */
    uintptr_t generation; /* the filter's generation when the section was delivered */
    const uint8_t* section;
    uintptr_t valid;      /* 1 */
} DMX_SECTION_DELIVERY;

typedef void (*DMX_SECTION_CALLBACK)(uint32_t dmxHandle, DmxTidFilter filter, const DMX_SECTION_DELIVERY* delivery);

typedef struct DMX_TID_OPTIONS {
    uint32_t bufferSize;
    uint32_t option1;
    uint32_t option2;
} DMX_TID_OPTIONS;

typedef struct DMX_CONFIGURATION {
    uint32_t queueDepth;
} DMX_CONFIGURATION;

extern uint32_t g_scrambleCheckInterval;
extern uint32_t g_maxScrambleCheckCount;

/* ---- Instances. */
KEST_RESULT DMX_Initialize(uint32_t index, uint32_t* handle, uint32_t banks, uint32_t unused1, uint32_t unused2,
                           uint32_t multiOpen);
KEST_RESULT DMX_Terminate(uint32_t handle);
KEST_RESULT DMX_Configure(uint32_t handle, const DMX_CONFIGURATION* configuration);
uint32_t DMX_GetPipeHandle(uint32_t pipe);
KEST_RESULT DMX_SetControlWord(uint32_t handle);

/* ---- PID filters. */
KEST_RESULT DMX_CreatePidFilter(uint32_t handle, uintptr_t parserBand, uint32_t shared, uint32_t reserved,
                                uintptr_t* filter, uintptr_t* spare);
KEST_RESULT DMX_SetPid(uint32_t handle, uintptr_t filter, uint32_t pid, uint32_t reserved);
KEST_RESULT DMX_StartPidFilter(uint32_t handle, uintptr_t filter);
KEST_RESULT DMX_StopPidFilter(uint32_t handle, uintptr_t filter);
KEST_RESULT DMX_DestroyPidFilter(uint32_t handle, uintptr_t filter);

/* ---- Table-id filters. Mask arrays hold the bytes after the table id. */
KEST_RESULT DMX_OpenTidFilter(uint32_t handle, uint32_t bank, uint32_t pid, uint32_t tableId, DmxTidFilter* filter);
KEST_RESULT DMX_OpenTidFilterEx(uint32_t handle, uint32_t bank, uint32_t pid, uint32_t tableId,
                                const DMX_TID_OPTIONS* options, DmxTidFilter* filter);
KEST_RESULT DMX_RegisterCallback(uint32_t handle, DmxTidFilter filter, DMX_SECTION_CALLBACK callback, uintptr_t user);
KEST_RESULT DMX_SetTidFilterMask(uint32_t handle, DmxTidFilter filter, uint8_t* mask, uint8_t* value,
                                 uint8_t* exclusion);
KEST_RESULT DMX_SetTidFilterMaskEx(uint32_t handle, DmxTidFilter filter, uint8_t* mask, uint8_t* value,
                                   uint8_t* exclusion, uint32_t length);
KEST_RESULT DMX_StartTidFilter(uint32_t handle, DmxTidFilter filter);
KEST_RESULT DMX_StopTidFilter(uint32_t handle, DmxTidFilter filter);
KEST_RESULT DMX_CloseTidFilter(uint32_t handle, DmxTidFilter filter);
KEST_RESULT DMX_IsSectionValid(uint32_t handle, DmxTidFilter filter, uint32_t generation, uint32_t* valid);

/* The data-ready callback of every driver section filter. */
void SectionFilterCallback(void* context, int param);

/* ---- Wrappers for the host. */
typedef struct KEST_DMX_TID_PARAMS {
    uint16_t pid;
    uint8_t tableId;
    uintptr_t user;
    uint8_t* mask;
    uint8_t* value;
    uint8_t* exclusion;
    DMX_SECTION_CALLBACK callback;
} KEST_DMX_TID_PARAMS;

typedef struct KEST_DMX_TID_PARAMS_EX {
    KEST_DMX_TID_PARAMS base;
    DMX_TID_OPTIONS options;
    uint32_t maskLength;
} KEST_DMX_TID_PARAMS_EX;

typedef struct KEST_DMX_TID_REQUEST {
    uint32_t handle;
    const void* params; /* KEST_DMX_TID_PARAMS, or KEST_DMX_TID_PARAMS_EX for the Ex form */
    DmxTidFilter filter;
    uint32_t open;
} KEST_DMX_TID_REQUEST;

typedef struct KEST_DMX_CONFIGURE_REQUEST {
    uint32_t handle;
    uint32_t queueDepth;
} KEST_DMX_CONFIGURE_REQUEST;

KEST_RESULT KEST_DMX_Init(uint32_t* handle);
KEST_RESULT KEST_DMX_Terminate(uint32_t handle);
KEST_RESULT KEST_DMX_Configure(const KEST_DMX_CONFIGURE_REQUEST* request);
KEST_RESULT KEST_DMX_CloseTidFilter(uint32_t handle, DmxTidFilter filter);
KEST_RESULT KEST_DMX_SetTidFilter(KEST_DMX_TID_REQUEST* request);
KEST_RESULT KEST_DMX_SetTidFilterEx(KEST_DMX_TID_REQUEST* request);

#ifdef __cplusplus
}
#endif
