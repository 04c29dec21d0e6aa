/* Common types of the AV driver layer: results and callback descriptors. */
#pragma once

#include <stdint.h>

#include "platform/nexus/bkni.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef BERR_Code NEXUS_Error;
#define NEXUS_SUCCESS 0
#define NEXUS_NOT_INITIALIZED 1
#define NEXUS_INVALID_PARAMETER 2
#define NEXUS_OUT_OF_SYSTEM_MEMORY 3
#define NEXUS_TIMEOUT 5
#define NEXUS_OS_ERROR 6
#define NEXUS_NOT_SUPPORTED 8
#define NEXUS_UNKNOWN 9
#define NEXUS_NOT_AVAILABLE 10

/* A driver notice: called on a driver thread with the context and the integer. */
typedef void (*NEXUS_Callback)(void* context, int param);

typedef struct NEXUS_CallbackDesc {
    NEXUS_Callback callback;
    void* context;
    int param;
} NEXUS_CallbackDesc;

void NEXUS_CallbackDesc_Init(NEXUS_CallbackDesc* desc);

#ifdef __cplusplus
}
#endif
