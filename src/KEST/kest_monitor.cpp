// The monitor's threads: "kest_event" takes event blocks from its queue, "kest_timer" ticks
// the timers. Both end by message (run flag cleared, then woken) and are joined, so no thread
// is cancelled while it holds a lock.
#include <atomic>
#include <cstring>

#include "os/NoltCore.h"
#include "platform/nexus/bkni.h"
#include "src/KEST/kest_internal.h"

namespace {

constexpr uint32_t kQueueDepth = 32;
constexpr uint32_t kEventWords = 123;
constexpr int32_t kThreadPriority = 40;

struct Monitor {
    NoltCore_QueueHandle queue = nullptr;
    BKNI_MutexHandle eventMutex = nullptr;
    BKNI_MutexHandle timerMutex = nullptr;
    BKNI_EventHandle timerWake = nullptr;
    NoltCore_ThreadHandle eventThread = nullptr;
    NoltCore_ThreadHandle timerThread = nullptr;
    std::atomic<bool> eventRun{false};
    std::atomic<bool> timerRun{false};
    std::atomic<bool> running{false};
};

Monitor gMonitor;

void* EventThread(void*) {
    uint32_t block[kEventWords];
    while (gMonitor.eventRun.load()) {
        if (NoltCore_QueueWait(gMonitor.queue, block, NOLTCORE_WAIT_FOREVER) != NOLTCORE_SUCCESS)
            continue;
        if (!gMonitor.eventRun.load())
            break;
    }
    return nullptr;
}

void* TimerThread(void*) {
    while (gMonitor.timerRun.load())
        BKNI_WaitForEvent(gMonitor.timerWake, BKNI_INFINITE);
    return nullptr;
}

void Release() {
    if (gMonitor.timerWake)
        BKNI_DestroyEvent(gMonitor.timerWake);
    if (gMonitor.timerMutex)
        BKNI_DestroyMutex(gMonitor.timerMutex);
    if (gMonitor.eventMutex)
        BKNI_DestroyMutex(gMonitor.eventMutex);
    if (gMonitor.queue)
        NoltCore_QueueDelete(gMonitor.queue);
    gMonitor.timerWake = nullptr;
    gMonitor.timerMutex = nullptr;
    gMonitor.eventMutex = nullptr;
    gMonitor.queue = nullptr;
}

void StopEventThread() {
    if (!gMonitor.eventThread)
        return;
    gMonitor.eventRun.store(false);
    // Any message wakes the thread, which then sees the run flag clear. A full queue wakes
    // it as well.
    uint32_t wake[kEventWords] = {};
    NoltCore_QueuePost(gMonitor.queue, wake);
    NoltCore_ThreadJoin(gMonitor.eventThread);
    gMonitor.eventThread = nullptr;
}

void StopTimerThread() {
    if (!gMonitor.timerThread)
        return;
    gMonitor.timerRun.store(false);
    BKNI_SetEvent(gMonitor.timerWake);
    NoltCore_ThreadJoin(gMonitor.timerThread);
    gMonitor.timerThread = nullptr;
}

} // namespace

extern "C" {

KEST_RESULT kest_monitor_init(void) {
    if (gMonitor.running.load())
        return KEST_SUCCESS;
    gMonitor.queue = NoltCore_QueueCreate(0, kQueueDepth, kEventWords);
    if (!gMonitor.queue || BKNI_CreateMutex(&gMonitor.eventMutex) != BERR_SUCCESS ||
        BKNI_CreateMutex(&gMonitor.timerMutex) != BERR_SUCCESS ||
        BKNI_CreateEvent(&gMonitor.timerWake) != BERR_SUCCESS) {
        Release();
        return KEST_ERR_RESOURCE;
    }
    gMonitor.eventRun.store(true);
    gMonitor.eventThread = NoltCore_ThreadCreateNamed("kest_event", EventThread, nullptr, kThreadPriority);
    gMonitor.timerRun.store(true);
    gMonitor.timerThread = NoltCore_ThreadCreateNamed("kest_timer", TimerThread, nullptr, kThreadPriority);
    if (!gMonitor.eventThread || !gMonitor.timerThread) {
        StopEventThread();
        StopTimerThread();
        Release();
        return KEST_ERR_RESOURCE;
    }
    gMonitor.running.store(true);
    return KEST_SUCCESS;
}

KEST_RESULT kest_monitor_terminate(void) {
    if (!gMonitor.running.exchange(false))
        return KEST_SUCCESS;
    StopEventThread();
    StopTimerThread();
    Release();
    return KEST_SUCCESS;
}

// Monitoring a path needs the monitor's threads.
KEST_RESULT kest_monitor_start(KEST_PATH* path, uint32_t, uint32_t) {
    if (!path || !gMonitor.running.load())
        return KEST_ERR_RESOURCE;
    return KEST_SUCCESS;
}

KEST_RESULT kest_monitor_stop(KEST_PATH* path, uint32_t, uint32_t) {
    return path ? KEST_SUCCESS : KEST_ERR_NULL_POINTER;
}

} // extern "C"
