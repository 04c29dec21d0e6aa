/* The memory pools libkest exports: the video memory pool (mm_) that a path draws into, and
   the KEST_MEMORY_POOL buddy allocator for the middleware. C ABI. */
#pragma once

#include <pthread.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Video memory pool: one area split into two regions filled from their start. */
typedef struct KEST_MM_POOL {
    uintptr_t base[2]; /* region 1 and 2 */
    uintptr_t nextFree[2];
    uint32_t size[2];
} KEST_MM_POOL;
extern KEST_MM_POOL mm;

#define KEST_MM_REGION1_SIZE 14155776u /* 0xD80000 */
#define KEST_MM_REGION2_SIZE 20369408u /* 0x136D000 */
#define KEST_MM_POOL_SIZE (KEST_MM_REGION1_SIZE + KEST_MM_REGION2_SIZE)

int32_t mm_PoolInit(uint32_t unused, uintptr_t base);
/* 4 for a region other than 1 and 2; 5 when the block would run past the pool's end. */
int32_t mm_PoolAlloc(uintptr_t* address, uintptr_t* handle, uint32_t size, uint32_t alignment,
                     uint32_t region);
int32_t mm_PoolFree(uint32_t region);
uintptr_t mm_PoolGetBase(void);
uint32_t mm_PoolGetSize(uint32_t region);
uint32_t mm_PoolGetUsage(uint32_t region);
int32_t mm_PoolReSize(uint32_t region, uint32_t size);

/* ---- Buddy allocator of 128-byte to 8 KB blocks over one heap block. */
#define KEST_MEMORY_POOL_MAGIC 0xD1E4AD00u
#define KEST_MEMORY_POOL_DEAD 0xFFFFFFFFu
#define KEST_MEMORY_POOL_MIN_ORDER 7
#define KEST_MEMORY_POOL_MAX_ORDER 13
#define KEST_MEMORY_POOL_BLOCK 128u
#define KEST_MEMORY_POOL_MAX_BLOCK 8192u
#define KEST_MEMORY_POOL_PROFILE_SIZES 100

/* Map byte: bits 0 to 6 the order; bit 7 clear on the first byte of a free block. */
#define KEST_MEMORY_POOL_USED 0x80u

/* Accounting flags. */
#define KEST_MEMORY_POOL_ACCOUNT_PROFILE 0x1u
#define KEST_MEMORY_POOL_ACCOUNT_WASTE 0x2u
#define KEST_MEMORY_POOL_ACCOUNT_USAGE 0x4u

/* Codes. */
#define KEST_MEMORY_POOL_OK 0
#define KEST_MEMORY_POOL_BAD_ADDRESS 4
#define KEST_MEMORY_POOL_NO_MEMORY 5
#define KEST_MEMORY_POOL_NO_MUTEX 17
#define KEST_MEMORY_POOL_BAD_POOL 22
#define KEST_MEMORY_POOL_LOCK_FAILED 26
#define KEST_MEMORY_POOL_NO_HEAP 27

typedef struct KEST_MEMORY_POOL {
    uint32_t magic;
    uintptr_t owner;
    pthread_mutex_t mutex;
    uint8_t* storage;
    uint32_t size;
    uint32_t blockCount;
    uint8_t* map;
    uint32_t accountingFlags;
    uint32_t accounting; /* 0 off */
    uint32_t totalWaste;
    uint32_t* wasteTable; /* per block: the waste of the block that starts there */
    uint32_t usageTotal;
    uint32_t usageProfile[KEST_MEMORY_POOL_PROFILE_SIZES];
    uint8_t* blockStarts; /* one bit per block: an allocated block starts there */
} KEST_MEMORY_POOL;

/* size: a positive multiple of 8192 (else 4). */
int32_t kest_MemoryPoolInitialize(KEST_MEMORY_POOL** pool, uintptr_t owner, uint32_t size);
int32_t kest_MemAlloc(KEST_MEMORY_POOL* pool, void** address, uint32_t size);
/* 4 also for an address that does not start a live block (an inner address, a second free). */
int32_t kest_MemFree(KEST_MEMORY_POOL* pool, void* address);
int32_t kest_MemoryPoolTerminate(KEST_MEMORY_POOL* pool);
void kest_MemAccumulateUsageProfile(KEST_MEMORY_POOL* pool, uint32_t requested);
void kest_MemAccumulateFragmentation(KEST_MEMORY_POOL* pool, uint32_t requested, uint32_t granted,
                                     uint32_t block);
void kest_MemAccumulateUsage(KEST_MEMORY_POOL* pool, uint32_t granted);

/* Source-memory hooks. */
int32_t kest_allocate_source_memory(void);
int32_t kest_free_source_memory(void);

#ifdef __cplusplus
}
#endif
