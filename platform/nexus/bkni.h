/* Kernel interface of the AV driver layer: memory, sleeps, mutexes and events. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int BERR_Code;
#define BERR_SUCCESS 0
#define BERR_NOT_INITIALIZED 1
#define BERR_INVALID_PARAMETER 2
#define BERR_OUT_OF_SYSTEM_MEMORY 3
#define BERR_TIMEOUT 5
#define BERR_OS_ERROR 6
#define BERR_NOT_SUPPORTED 8
#define BERR_UNKNOWN 9

#define BKNI_INFINITE (-1)

typedef struct BKNI_MutexObj* BKNI_MutexHandle;
typedef struct BKNI_EventObj* BKNI_EventHandle;

void* BKNI_Malloc(size_t size);
void BKNI_Free(void* mem);
void* BKNI_Memset(void* mem, int ch, size_t n);
void* BKNI_Memcpy(void* dst, const void* src, size_t n);
int BKNI_Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

BERR_Code BKNI_Sleep(unsigned int milliseconds);
void BKNI_Delay(unsigned int microseconds);

BERR_Code BKNI_CreateMutex(BKNI_MutexHandle* mutex);
void BKNI_DestroyMutex(BKNI_MutexHandle mutex);
BERR_Code BKNI_AcquireMutex(BKNI_MutexHandle mutex);
BERR_Code BKNI_TryAcquireMutex(BKNI_MutexHandle mutex); /* BERR_TIMEOUT when held */
void BKNI_ReleaseMutex(BKNI_MutexHandle mutex);

/* Auto-reset events: a wait consumes the set state. */
BERR_Code BKNI_CreateEvent(BKNI_EventHandle* event);
void BKNI_DestroyEvent(BKNI_EventHandle event);
void BKNI_SetEvent(BKNI_EventHandle event);
void BKNI_ResetEvent(BKNI_EventHandle event);
/* timeout in ms, 0 to poll, BKNI_INFINITE to wait for ever; BERR_TIMEOUT when not set in time. */
BERR_Code BKNI_WaitForEvent(BKNI_EventHandle event, int timeoutMs);

#ifdef __cplusplus
}
#endif
