// The buddy allocator of libkest: allocations and frees per second over a mixed-size
// pattern (a window of live blocks of 16 to 8192 bytes, oldest freed first), and the same
// pattern through malloc and free in the same run. The buddy benchmark reports x_malloc, its
// time per operation over malloc's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "src/KEST/kest_memory_pool.h"

namespace {

constexpr uint32_t kPoolBytes = 1024 * 1024;
constexpr size_t kLive = 64;      // blocks held at once
constexpr size_t kPattern = 4096; // requests in one pass

// Mostly small requests with some large ones, fixed so that every run sees the same mix.
const std::vector<uint32_t>& Pattern() {
    static const std::vector<uint32_t> sizes = [] {
        std::vector<uint32_t> s(kPattern);
        uint32_t x = 12345;
        for (uint32_t& size : s) {
            x = x * 1103515245u + 12345u;
            const uint32_t pick = (x >> 16) % 100;
            size = pick < 60 ? 16 + pick * 2 : pick < 90 ? 200 + pick * 20 : 2048 + (pick - 90) * 600;
        }
        return s;
    }();
    return sizes;
}

// One pass of the pattern; the operations done (allocations and frees).
template <class Alloc, class Free> int64_t RunPattern(Alloc alloc, Free release) {
    std::vector<void*> ring(kLive, nullptr);
    int64_t ops = 0;
    size_t slot = 0;
    for (uint32_t size : Pattern()) {
        if (ring[slot]) {
            release(ring[slot]);
            ++ops;
        }
        // Kept through a local: the non-const DoNotOptimize on a vector element miscompiles
        // with GCC at -O2 (the store is lost).
        void* p = alloc(size);
        benchmark::DoNotOptimize(static_cast<const void*>(p));
        ring[slot] = p;
        ++ops;
        slot = (slot + 1) % kLive;
    }
    for (void* p : ring)
        if (p) {
            release(p);
            ++ops;
        }
    return ops;
}

int64_t MallocPass() {
    return RunPattern([](uint32_t size) { return std::malloc(size); }, [](void* p) { std::free(p); });
}

int64_t BuddyPass(KEST_MEMORY_POOL* pool) {
    return RunPattern(
        [pool](uint32_t size) {
            void* p = nullptr;
            kest_MemAlloc(pool, &p, size);
            return p;
        },
        [pool](void* p) { kest_MemFree(pool, p); });
}

// Seconds per malloc or free over the pattern: the best of several rounds.
double MallocSecondsPerOp() {
    static const double seconds = [] {
        double best = 1e9;
        for (int round = 0; round < 8; ++round) {
            const auto start = std::chrono::steady_clock::now();
            const int64_t ops = MallocPass();
            best = std::min(best,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                                static_cast<double>(ops));
        }
        return best;
    }();
    return seconds;
}

void BM_BuddyAllocFree(benchmark::State& state) {
    KEST_MEMORY_POOL* pool = nullptr;
    if (kest_MemoryPoolInitialize(&pool, 0, kPoolBytes) != 0) {
        state.SkipWithError("no pool");
        return;
    }
    MallocSecondsPerOp();
    int64_t ops = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        ops += BuddyPass(pool);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetItemsProcessed(ops);
    state.counters["x_malloc"] =
        elapsed / static_cast<double>(std::max<int64_t>(ops, 1)) / MallocSecondsPerOp();
    kest_MemoryPoolTerminate(pool);
}
BENCHMARK(BM_BuddyAllocFree)->Unit(benchmark::kMicrosecond);

void BM_MallocFree(benchmark::State& state) {
    int64_t ops = 0;
    for (auto _ : state)
        ops += MallocPass();
    state.SetItemsProcessed(ops);
}
BENCHMARK(BM_MallocFree)->Unit(benchmark::kMicrosecond);

} // namespace
