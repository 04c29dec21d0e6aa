/* NoltCore: the OS and board layer of libkest. Threads, semaphores, the timed mutex,
   message queues, registers, GPIO, I2C, mounts, the boot probe and the process end.
   Every status is a NoltCore return code; see NOLTCORE_* below. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/nexus/bkni.h"
#include "platform/nexus/nexus_i2c.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Return codes; the numbers are the kernel interface's, so its results pass through unchanged. */
#define NOLTCORE_SUCCESS 0
#define NOLTCORE_NOT_INITIALISED 1
#define NOLTCORE_INVALID_PARAMETER 2
#define NOLTCORE_TIMEOUT 5
#define NOLTCORE_FAILURE 6

/* Time-outs are milliseconds; all bits set waits for ever. */
#define NOLTCORE_WAIT_FOREVER 0xFFFFFFFFu

/* ---- Threads ---- */

/* The POSIX thread identifier as one opaque word; null is no thread (or, where allowed, the caller). */
typedef void* NoltCore_ThreadHandle;
typedef void* (*NoltCore_ThreadEntry)(void* argument);

NoltCore_ThreadHandle NoltCore_ThreadCreateNamed(const char* name, NoltCore_ThreadEntry entry, void* argument,
                                                 int32_t priority);
NoltCore_ThreadHandle NoltCore_ThreadCreate(NoltCore_ThreadEntry entry, void* argument, int32_t priority);
int NoltCore_ThreadSetPriority(NoltCore_ThreadHandle thread, int32_t priority);
NoltCore_ThreadHandle NoltCore_ThreadGetID(NoltCore_ThreadHandle thread);
int NoltCore_ThreadGetInfo(NoltCore_ThreadHandle* thread);
int NoltCore_ThreadJoin(NoltCore_ThreadHandle thread);
/* Another thread: cancel and join, 0. Null or the caller: the caller ends; no return then. */
int NoltCore_ThreadDestroy(NoltCore_ThreadHandle thread);
/* Unsupported, always 6: the stop signal stops every thread of the process, not one. */
int NoltCore_ThreadSuspend(NoltCore_ThreadHandle thread);
/* Sends the continue signal to the thread (null: the caller): 0, or 6 when it cannot be sent. */
int NoltCore_ThreadResume(NoltCore_ThreadHandle thread);

/* ---- Semaphores ---- */

typedef struct NoltCore_SemObj* NoltCore_SemHandle;

NoltCore_SemHandle NoltCore_SemCreate(uint32_t initialCount);
int NoltCore_SemLock(NoltCore_SemHandle sem, uint32_t timeoutMs);
int NoltCore_SemUnlock(NoltCore_SemHandle sem);
int NoltCore_SemDestroy(NoltCore_SemHandle sem);

/* ---- Timed mutex over a kernel-interface mutex created by the caller ---- */

int NoltCore_MutexLockTimeout(BKNI_MutexHandle mutex, uint32_t timeoutMs);

/* ---- Message queues: fixed-size messages copied by value ---- */

typedef struct NoltCore_QueueObj* NoltCore_QueueHandle;
/* Accepted by NoltCore_QueueResize and never called. */
typedef void (*NoltCore_QueueDropFn)(void* message);

NoltCore_QueueHandle NoltCore_QueueCreate(uint32_t id, uint32_t depth, uint32_t messageWords);
int NoltCore_QueuePost(NoltCore_QueueHandle queue, const void* message);
int NoltCore_QueueWait(NoltCore_QueueHandle queue, void* message, uint32_t timeoutMs);
int NoltCore_QueueReset(NoltCore_QueueHandle queue);
int NoltCore_QueueResize(NoltCore_QueueHandle queue, uint32_t depth, uint32_t messageWords,
                         NoltCore_QueueDropFn function);
int NoltCore_QueueDelete(NoltCore_QueueHandle queue);

/* ---- Board: initialisation, registers, GPIO, I2C ---- */

/* g_NoltStat bits. */
#define NOLTCORE_STAT_STARTED 0x01
#define NOLTCORE_STAT_MAPPED 0x02
#define NOLTCORE_STAT_I2C_READY 0x04
#define NOLTCORE_STAT_COMPLETE 0x08

/* The chip's register window: offsets are physical addresses minus the base. */
#define NOLTCORE_REG_WINDOW_BASE 0x10000000u
#define NOLTCORE_REG_WINDOW_SIZE 0x1F80000u

#define NOLTCORE_I2C_PORTS 4

typedef struct NoltCore_I2cInfo {
    BKNI_MutexHandle lock;
    NEXUS_I2cHandle handle; /* null while the port is closed */
    uint8_t port;
} NoltCore_I2cInfo;

/* The address of a port's entry in g_I2cInfo. */
typedef NoltCore_I2cInfo* NoltCore_I2cHandle;

/* Per transfer: mode 1 chip = byte0, mode 2 chip = byte0 x 256 + byte1, mode 3 as 2 plus the sub-address. */
typedef struct NoltCore_I2cAddr {
    uint8_t byte0;
    uint8_t byte1;
    uint8_t subAddr;
    uint8_t mode;
} NoltCore_I2cAddr;

extern uint8_t g_NoltStat;
extern int g_MemFD;
extern void* g_Mem;
extern NoltCore_I2cInfo g_I2cInfo[NOLTCORE_I2C_PORTS];

int NoltCore_Init(void);
int NoltCore_Term(void);
/* 0 when the window cannot be mapped or the offset is not a multiple of 4 inside it. */
uint32_t NoltCore_ReadReg32(uint32_t offset);
/* 0; 2 for an offset outside the window; 6 when the window cannot be mapped. */
int NoltCore_WriteReg32(uint32_t offset, uint32_t value);
int NoltCore_GpioGetPin(uint32_t pin, uint8_t* value);
int NoltCore_GpioSetPin(uint32_t pin, uint8_t value);
int NoltCore_GpioSetPin_Reg(uint32_t pin, uint8_t value);
NoltCore_I2cHandle NoltCore_I2cOpen(uint32_t port, uint32_t clockRate, uint32_t setting3);
int NoltCore_I2cRead(NoltCore_I2cHandle handle, const NoltCore_I2cAddr* addr, uint8_t* buffer, size_t length);
int NoltCore_I2cWrite(NoltCore_I2cHandle handle, const NoltCore_I2cAddr* addr, const uint8_t* buffer,
                      size_t length);
int NoltCore_I2cClose(NoltCore_I2cHandle handle);

/* ---- Mounts, boot probe, process end ---- */

/* File-system type texts of NoltCore_IsMounted_File fit this buffer with their zero. */
#define NOLTCORE_FSTYPE_SIZE 8

int NoltCore_GetMTDMountPoint(const char* partitionName, int* mtdNumber);
int NoltCore_MountPartitionName(const char* partitionName, const char* mountPoint, const char* fsType,
                                unsigned long flags);
int NoltCore_MountPartition(const char* source, const char* target, const char* type, unsigned long flags,
                            const void* data);
int NoltCore_UnMountPartition(const char* target);
int NoltCore_IsMounted(const char* pattern, int* flag);
int NoltCore_IsMounted_File(const char* pattern, int* flag, char fsType[NOLTCORE_FSTYPE_SIZE]);
int NoltCore_IsNFSBoot(int* flag);
int NoltCore_SetRunStatus(int status);
void NoltCore_Kill(void) __attribute__((noreturn));
/* Index of the first occurrence of word in text; -1 when none or text is empty; 0 for an empty word. */
int find_match(const char* text, const char* word);

#ifdef __cplusplus
}
#endif
