// The memory pools: the video memory pool that paths draw into, and the buddy allocator the
// library exports to the middleware. The source-memory hooks are empty.
#include "src/KEST/kest_memory_pool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "src/KEST/kest_internal.h"

extern "C" {
// State of the bump allocator behind the mm_ functions. Each region keeps only a cursor:
// mm_PoolAlloc moves nextFree up from base and mm_PoolFree puts it back, so single blocks cannot
// be returned. The cursors mean nothing until mm_PoolInit has set the base.
KEST_MM_POOL mm = {};
}

namespace {

constexpr uint32_t kRegions = 2;

bool ValidRegion(uint32_t region) {
    return region >= 1 && region <= kRegions;
}

// ---- Buddy allocator helpers.

// The pools handed out and not yet terminated: a record is read only once it is known live.
std::mutex gLiveMutex;
std::set<const KEST_MEMORY_POOL*> gLive;

// The order of the tests matters: the set compares pointer values only, so a stale or foreign
// pointer is turned down before its magic is read through it.
bool IsLivePool(const KEST_MEMORY_POOL* pool) {
    std::lock_guard<std::mutex> g(gLiveMutex);
    return pool && gLive.count(pool) && pool->magic == KEST_MEMORY_POOL_MAGIC;
}

// Gives the order without the used bit: a map byte of 0x89 yields 9, a 512-byte block. On an inner
// byte it gives the order of the buddy that would start there after a split, not the size of the
// block around it.
uint32_t OrderAt(const KEST_MEMORY_POOL* pool, uint32_t block) {
    return pool->map[block] & ~KEST_MEMORY_POOL_USED & 0xFFu;
}
// A set bit stands both for an allocated block and for the inside of a larger one. Where the two
// must be told apart, StartsLiveBlock decides.
bool IsFreeStart(const KEST_MEMORY_POOL* pool, uint32_t block) {
    return (pool->map[block] & KEST_MEMORY_POOL_USED) == 0;
}
// Counts 128-byte units: order 7 gives 1, order 9 gives 4, order 13 gives 64. An order below 7
// would make the shift count negative.
uint32_t BlocksOf(uint32_t order) {
    return 1u << (order - KEST_MEMORY_POOL_MIN_ORDER);
}

bool StartsLiveBlock(const KEST_MEMORY_POOL* pool, uint32_t block) {
    return pool->blockStarts[block / 8] & (1u << (block % 8));
}
void MarkStart(KEST_MEMORY_POOL* pool, uint32_t block, bool on) {
    if (on)
        pool->blockStarts[block / 8] |= static_cast<uint8_t>(1u << (block % 8));
    else
        pool->blockStarts[block / 8] &= static_cast<uint8_t>(~(1u << (block % 8)));
}

// The result is non-zero on failure, so callers can test and return it in one step. On failure the
// mutex is not held and the map must not be touched.
int32_t Lock(KEST_MEMORY_POOL* pool) {
    if (Kest_LockMutex(&pool->mutex) != KEST_SUCCESS) {
        std::printf("\n***ERROR: KEST_MEMORY_POOL: Mutex lock failed\n");
        return KEST_MEMORY_POOL_LOCK_FAILED;
    }
    return KEST_MEMORY_POOL_OK;
}
int32_t Unlock(KEST_MEMORY_POOL* pool) {
    return Kest_UnlockMutex(&pool->mutex) == KEST_SUCCESS ? KEST_MEMORY_POOL_OK
                                                          : KEST_MEMORY_POOL_LOCK_FAILED;
}

// Also takes a half-built pool, since freeing a null pointer does nothing. The record goes last
// because it holds the other pointers. It leaves the mutex alone, so a caller that created one
// destroys it first.
void FreeParts(KEST_MEMORY_POOL* pool) {
    std::free(pool->blockStarts);
    std::free(pool->wasteTable);
    std::free(pool->map);
    std::free(pool->storage);
    std::free(pool);
}

} // namespace

extern "C" {

// ---- Video memory pool.

int32_t mm_PoolInit(uint32_t, uintptr_t base) {
    mm.base[0] = base;
    mm.base[1] = base + KEST_MM_REGION1_SIZE;
    mm.nextFree[0] = mm.base[0];
    mm.nextFree[1] = mm.base[1];
    mm.size[0] = KEST_MM_REGION1_SIZE;
    mm.size[1] = KEST_MM_REGION2_SIZE;
    return KEST_SUCCESS;
}

// Rounds the cursor up to the alignment and takes size bytes from there: a cursor at 0x1004 with
// alignment 0x10 starts at 0x1010. An alignment of 0 skips the rounding. The cursor moves only
// after the range check, so a refused call changes nothing. Both output pointers are optional and
// receive the same value.
int32_t mm_PoolAlloc(uintptr_t* address, uintptr_t* handle, uint32_t size, uint32_t alignment,
                     uint32_t region) {
    if (!ValidRegion(region))
        return KEST_ERR_INVALID_MODE;
    uintptr_t& next = mm.nextFree[region - 1];
    uintptr_t start = next;
    if (alignment && start % alignment)
        start += alignment - start % alignment;
    // A block may run from region 1 into region 2 (a main window's does), never past the area.
    if (start + size < start || start + size > mm.base[0] + KEST_MM_POOL_SIZE)
        return KEST_ERR_RESOURCE;
    next = start + size;
    if (address)
        *address = start;
    if (handle)
        *handle = start;
    return KEST_SUCCESS;
}

int32_t mm_PoolFree(uint32_t region) {
    if (!ValidRegion(region))
        return KEST_ERR_INVALID_MODE;
    mm.nextFree[region - 1] = mm.base[region - 1];
    return KEST_SUCCESS;
}

uintptr_t mm_PoolGetBase(void) {
    return mm.base[0];
}

uint32_t mm_PoolGetSize(uint32_t region) {
    return ValidRegion(region) ? mm.size[region - 1] : KEST_ERR_INVALID_MODE;
}

// Measures how far the cursor has moved, so gaps left by alignment count as used, and so does a
// size claimed through mm_PoolReSize.
uint32_t mm_PoolGetUsage(uint32_t region) {
    if (!ValidRegion(region))
        return KEST_ERR_INVALID_MODE;
    return static_cast<uint32_t>(mm.nextFree[region - 1] - mm.base[region - 1]);
}

// Region 1 can be resized only once region 2 has been set to size 0. The cursor jumps to the end
// of the new size, so the whole region reads as used until mm_PoolFree rewinds it. The base of
// region 2 stays where mm_PoolInit put it.
int32_t mm_PoolReSize(uint32_t region, uint32_t size) {
    if (!ValidRegion(region))
        return KEST_ERR_INVALID_MODE;
    if (region == 1 && mm.size[1] != 0)
        return KEST_ERR_FAILURE;
    mm.size[region - 1] = size;
    mm.nextFree[region - 1] = mm.base[region - 1] + size;
    return KEST_SUCCESS;
}

// ---- Buddy allocator.

int32_t kest_MemoryPoolInitialize(KEST_MEMORY_POOL** out, uintptr_t owner, uint32_t size) {
    if (!out)
        return KEST_MEMORY_POOL_BAD_ADDRESS;
    *out = nullptr;
    // The map is laid out in whole 8 KB blocks.
    if (size == 0 || size % KEST_MEMORY_POOL_MAX_BLOCK)
        return KEST_MEMORY_POOL_BAD_ADDRESS;
    auto* pool = static_cast<KEST_MEMORY_POOL*>(std::calloc(1, sizeof(KEST_MEMORY_POOL)));
    if (!pool)
        return KEST_MEMORY_POOL_NO_HEAP;
    pool->blockCount = size / KEST_MEMORY_POOL_BLOCK;
    pool->storage = static_cast<uint8_t*>(std::malloc(size));
    // Each allocation is tried only if the one before it succeeded, so testing the last pointer is
    // enough to catch a failure of any of them.
    pool->map = pool->storage ? static_cast<uint8_t*>(std::malloc(pool->blockCount)) : nullptr;
    // The accounting starts at zero, so its totals mean something once it is switched on.
    pool->wasteTable =
        pool->map ? static_cast<uint32_t*>(std::calloc(pool->blockCount, sizeof(uint32_t))) : nullptr;
    pool->blockStarts =
        pool->wasteTable ? static_cast<uint8_t*>(std::calloc((pool->blockCount + 7) / 8, 1)) : nullptr;
    if (!pool->blockStarts) {
        FreeParts(pool);
        return KEST_MEMORY_POOL_NO_HEAP;
    }
    if (Kest_CreateMutex(&pool->mutex) != KEST_SUCCESS) {
        FreeParts(pool);
        return KEST_MEMORY_POOL_NO_MUTEX;
    }
    // Builds the map from small orders to large. The first pass writes each byte, which the later
    // |= relies on because the map comes from malloc. In each 64-block group byte 0 ends as order
    // 13 and free, byte 32 as order 12 and used, byte 16 as order 11 and used. Those hidden orders
    // are what kest_MemAlloc uncovers when it splits a block.
    for (uint32_t order = KEST_MEMORY_POOL_MIN_ORDER; order <= KEST_MEMORY_POOL_MAX_ORDER; ++order) {
        const uint32_t step = BlocksOf(order);
        for (uint32_t i = 0; i < pool->blockCount; i += step) {
            pool->map[i] = static_cast<uint8_t>(order);
            for (uint32_t j = 1; j < step; ++j)
                pool->map[i + j] |= KEST_MEMORY_POOL_USED;
        }
    }
    pool->magic = KEST_MEMORY_POOL_MAGIC;
    pool->owner = owner;
    pool->size = size;
    pool->accountingFlags = 0;
    pool->accounting = 0;
    {
        // The pool becomes live only when it is complete, because IsLivePool lets other calls in
        // from this point on.
        std::lock_guard<std::mutex> g(gLiveMutex);
        gLive.insert(pool);
    }
    *out = pool;
    return KEST_MEMORY_POOL_OK;
}

void kest_MemAccumulateUsageProfile(KEST_MEMORY_POOL* pool, uint32_t requested) {
    // The profile counts only the small sizes it has counters for.
    if (requested < KEST_MEMORY_POOL_PROFILE_SIZES)
        ++pool->usageProfile[requested];
}

void kest_MemAccumulateFragmentation(KEST_MEMORY_POOL* pool, uint32_t requested, uint32_t granted,
                                     uint32_t block) {
    // A request of 200 bytes that was granted 256 wastes 56. The amount is kept under the first
    // block so that kest_MemFree can take the same figure off the total.
    const uint32_t waste = granted - requested;
    pool->totalWaste += waste;
    pool->wasteTable[block] = waste;
}

void kest_MemAccumulateUsage(KEST_MEMORY_POOL* pool, uint32_t granted) {
    pool->usageTotal += granted;
}

// Finds the smallest free block that fits, halves it while the half still fits, and marks the
// front part used. A size of 0 gets a 128-byte block; a size above 8192 fits no order and ends as
// out of memory.
int32_t kest_MemAlloc(KEST_MEMORY_POOL* pool, void** address, uint32_t size) {
    if (address)
        *address = nullptr;
    if (!IsLivePool(pool))
        return KEST_MEMORY_POOL_BAD_POOL;
    if (!address)
        return KEST_MEMORY_POOL_BAD_ADDRESS;
    if (int32_t rc = Lock(pool))
        return rc;

    // Best fit over the whole map: a free 128-byte block ends the search.
    uint32_t best = pool->blockCount, bestOrder = KEST_MEMORY_POOL_MAX_ORDER + 1;
    for (uint32_t i = 0; i < pool->blockCount;) {
        const uint32_t order = OrderAt(pool, i);
        if (!IsFreeStart(pool, i)) {
            // A live block is passed whole; an inner byte of one never starts the walk again.
            i += StartsLiveBlock(pool, i) ? BlocksOf(order) : 1;
            continue;
        }
        // The strict comparison of orders keeps the first block found among equals, so allocations
        // gather at the low end of the pool.
        if ((1u << order) >= size && order < bestOrder) {
            best = i;
            bestOrder = order;
            if (order == KEST_MEMORY_POOL_MIN_ORDER)
                break;
        }
        i += BlocksOf(order);
    }
    if (best == pool->blockCount) {
        if (Unlock(pool))
            return KEST_MEMORY_POOL_LOCK_FAILED;
        std::printf(
            "\n***WARNING: kest_MemAlloc: Out of memory...NOT fatal, but someone may be hogging the CPU\n");
        return KEST_MEMORY_POOL_NO_MEMORY;
    }

    uint32_t order = bestOrder;
    // For 300 bytes out of a free 8 KB block at 0, the order falls from 13 to 9, freeing the
    // halves at blocks 32, 16, 8 and 4. Clearing the used bit is enough, since the byte of each
    // upper half already holds its order.
    while (order > KEST_MEMORY_POOL_MIN_ORDER && (1u << (order - 1)) >= size) {
        --order;
        pool->map[best + BlocksOf(order)] &= static_cast<uint8_t>(~KEST_MEMORY_POOL_USED);
    }
    pool->map[best] = static_cast<uint8_t>(order | KEST_MEMORY_POOL_USED);
    MarkStart(pool, best, true);

    const uint32_t granted = 1u << order;
    if (pool->accounting) {
        if (pool->accountingFlags & KEST_MEMORY_POOL_ACCOUNT_PROFILE)
            kest_MemAccumulateUsageProfile(pool, size);
        if (pool->accountingFlags & KEST_MEMORY_POOL_ACCOUNT_WASTE)
            kest_MemAccumulateFragmentation(pool, size, granted, best);
        if (pool->accountingFlags & KEST_MEMORY_POOL_ACCOUNT_USAGE)
            kest_MemAccumulateUsage(pool, granted);
    }
    *address = pool->storage + static_cast<size_t>(best) * KEST_MEMORY_POOL_BLOCK;
    return Unlock(pool);
}

// Clears the block's marks and then merges it with its buddy for as long as that is free and of
// equal size, so that large blocks become available again.
int32_t kest_MemFree(KEST_MEMORY_POOL* pool, void* address) {
    if (!IsLivePool(pool))
        return KEST_MEMORY_POOL_BAD_ADDRESS;
    const auto* at = static_cast<const uint8_t*>(address);
    if (!at || at < pool->storage || at >= pool->storage + pool->size)
        return KEST_MEMORY_POOL_BAD_ADDRESS;
    const size_t offset = static_cast<size_t>(at - pool->storage);
    if (int32_t rc = Lock(pool))
        return rc;
    uint32_t block = static_cast<uint32_t>(offset / KEST_MEMORY_POOL_BLOCK);
    // Only the start of a live block may be freed: an inner address or a second free would
    // corrupt the map.
    if (offset % KEST_MEMORY_POOL_BLOCK || !StartsLiveBlock(pool, block)) {
        Unlock(pool);
        return KEST_MEMORY_POOL_BAD_ADDRESS;
    }
    uint32_t order = OrderAt(pool, block);
    if (pool->accounting) {
        if (pool->accountingFlags & KEST_MEMORY_POOL_ACCOUNT_WASTE) {
            pool->totalWaste -= pool->wasteTable[block];
            pool->wasteTable[block] = 0;
        }
        if (pool->accountingFlags & KEST_MEMORY_POOL_ACCOUNT_USAGE)
            pool->usageTotal -= 1u << order;
    }
    MarkStart(pool, block, false);
    pool->map[block] &= static_cast<uint8_t>(~KEST_MEMORY_POOL_USED);
    while (order < KEST_MEMORY_POOL_MAX_ORDER) {
        // Flipping the size bit finds the other half: at order 9, block 4 pairs with 0 and block 0
        // with 4. The orders must match, because a buddy that has been split shows a smaller order
        // on its first byte and must not be merged.
        const uint32_t buddy = block ^ BlocksOf(order);
        if (buddy >= pool->blockCount || !IsFreeStart(pool, buddy) || OrderAt(pool, buddy) != order)
            break;
        const uint32_t lower = block < buddy ? block : buddy;
        const uint32_t upper = block < buddy ? buddy : block;
        // The upper half turns into an inner part but keeps its order bits, which a later split
        // needs.
        pool->map[upper] |= KEST_MEMORY_POOL_USED;
        ++order;
        pool->map[lower] = static_cast<uint8_t>(order);
        block = lower;
    }
    return Unlock(pool);
}

int32_t kest_MemoryPoolTerminate(KEST_MEMORY_POOL* pool) {
    {
        std::lock_guard<std::mutex> g(gLiveMutex);
        if (!pool || !gLive.count(pool) || pool->magic != KEST_MEMORY_POOL_MAGIC)
            return KEST_MEMORY_POOL_BAD_POOL;
        // Leaving the set first, under its lock, makes a second terminate of the same pointer
        // return the bad-pool code instead of freeing twice.
        gLive.erase(pool);
    }
    Kest_DestroyMutex(&pool->mutex);
    pool->magic = KEST_MEMORY_POOL_DEAD;
    FreeParts(pool);
    return KEST_MEMORY_POOL_OK;
}

// ---- Source-memory hooks: the source manager keeps no source memory of its own.

void kest_memory_init(void) {}
void kest_memory_terminate(void) {}
int32_t kest_allocate_source_memory(void) {
    return KEST_SUCCESS;
}
int32_t kest_free_source_memory(void) {
    return KEST_SUCCESS;
}

} // extern "C"
