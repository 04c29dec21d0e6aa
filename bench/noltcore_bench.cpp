// NoltCore's costs per operation (the time column is ns per iteration): a queue round trip
// between two threads, and the timed mutex taken and released with nobody else wanting it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <thread>

#include "os/NoltCore.h"

// One message to an echo thread and its answer back, through two one-word queues.
static void BM_NoltCoreQueueRoundTrip(benchmark::State& state) {
    NoltCore_QueueHandle ping = NoltCore_QueueCreate(1, 32, 1);
    NoltCore_QueueHandle pong = NoltCore_QueueCreate(2, 32, 1);
    std::thread echo([&] {
        uint32_t msg = 0;
        while (NoltCore_QueueWait(ping, &msg, NOLTCORE_WAIT_FOREVER) == NOLTCORE_SUCCESS && msg != UINT32_MAX)
            NoltCore_QueuePost(pong, &msg);
    });
    uint32_t n = 0, back = 0;
    for (auto _ : state) {
        NoltCore_QueuePost(ping, &n);
        NoltCore_QueueWait(pong, &back, NOLTCORE_WAIT_FOREVER);
        benchmark::DoNotOptimize(back);
        n = (n + 1) & 0xFFFF;
    }
    const uint32_t stop = UINT32_MAX;
    NoltCore_QueuePost(ping, &stop);
    echo.join();
    NoltCore_QueueDelete(ping);
    NoltCore_QueueDelete(pong);
}
BENCHMARK(BM_NoltCoreQueueRoundTrip)->UseRealTime();

// The bounded time-out takes the polling path's first try, as callers with a time-out do.
static void BM_NoltCoreTimedMutexUncontended(benchmark::State& state) {
    BKNI_MutexHandle m = nullptr;
    BKNI_CreateMutex(&m);
    for (auto _ : state) {
        benchmark::DoNotOptimize(NoltCore_MutexLockTimeout(m, 100));
        BKNI_ReleaseMutex(m);
    }
    BKNI_DestroyMutex(m);
}
BENCHMARK(BM_NoltCoreTimedMutexUncontended);
