/*
 * Passes allocations on to BKNI_Malloc, unless the atomic countdown in g_skip, armed by
 * FailAllocation, makes one of them return null.
 */
#include "os/memory.h"

#include <atomic>

#include "platform/nexus/bkni.h"

namespace noltcore {

namespace {
std::atomic<int> g_skip{-1};
} // namespace

void* Alloc(size_t size) {
    int skip = g_skip.load();
    while (skip >= 0) {
        // From 2, two calls go through and the third swaps 0 for -1 and fails; a lost race reloads
        // skip and retries.
        if (g_skip.compare_exchange_weak(skip, skip - 1))
            return skip == 0 ? nullptr : BKNI_Malloc(size);
    }
    return BKNI_Malloc(size);
}

void Free(void* mem) {
    BKNI_Free(mem);
}

void FailAllocation(int skip) {
    g_skip.store(skip);
}

} // namespace noltcore
