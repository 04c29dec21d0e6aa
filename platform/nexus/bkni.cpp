/*
 * Implements the driver layer's memory, sleep, mutex and event calls on the C and C++ standard
 * libraries. Mutex and event handles are heap objects that the caller creates, passes to the other
 * calls and finally destroys, when no thread uses them any more. An event is a flag with its own
 * mutex and condition variable.
 */
#include "platform/nexus/bkni.h"

#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

struct BKNI_MutexObj {
    std::mutex m;
};

struct BKNI_EventObj {
    std::mutex m;
    std::condition_variable cv;
    bool set = false;
};

extern "C" {

// Asks for at least one byte, because malloc(0) may return null, which a caller would take for a
// lack of memory.
void* BKNI_Malloc(size_t size) { return std::malloc(size ? size : 1); }
void BKNI_Free(void* mem) { std::free(mem); }
void* BKNI_Memset(void* mem, int ch, size_t n) { return std::memset(mem, ch, n); }
void* BKNI_Memcpy(void* dst, const void* src, size_t n) { return std::memcpy(dst, src, n); }

int BKNI_Printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vprintf(fmt, ap);
    va_end(ap);
    return n;
}

BERR_Code BKNI_Sleep(unsigned int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return BERR_SUCCESS;
}

// Sleeps instead of spinning, so the pause can last longer than asked.
void BKNI_Delay(unsigned int microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

BERR_Code BKNI_CreateMutex(BKNI_MutexHandle* mutex) {
    if (!mutex)
        return BERR_INVALID_PARAMETER;
    *mutex = new (std::nothrow) BKNI_MutexObj;
    // The nothrow allocation yields null instead of an exception, which becomes an error code
    // here.
    return *mutex ? BERR_SUCCESS : BERR_OUT_OF_SYSTEM_MEMORY;
}

void BKNI_DestroyMutex(BKNI_MutexHandle mutex) { delete mutex; }

BERR_Code BKNI_AcquireMutex(BKNI_MutexHandle mutex) {
    if (!mutex)
        return BERR_INVALID_PARAMETER;
    // A std::mutex is not recursive: the thread that holds it must not acquire it again.
    mutex->m.lock();
    return BERR_SUCCESS;
}

BERR_Code BKNI_TryAcquireMutex(BKNI_MutexHandle mutex) {
    if (!mutex)
        return BERR_INVALID_PARAMETER;
    return mutex->m.try_lock() ? BERR_SUCCESS : BERR_TIMEOUT;
}

// Must be called by the thread that acquired the mutex, as std::mutex demands.
void BKNI_ReleaseMutex(BKNI_MutexHandle mutex) {
    if (mutex)
        mutex->m.unlock();
}

BERR_Code BKNI_CreateEvent(BKNI_EventHandle* event) {
    if (!event)
        return BERR_INVALID_PARAMETER;
    *event = new (std::nothrow) BKNI_EventObj;
    return *event ? BERR_SUCCESS : BERR_OUT_OF_SYSTEM_MEMORY;
}

void BKNI_DestroyEvent(BKNI_EventHandle event) { delete event; }

void BKNI_SetEvent(BKNI_EventHandle event) {
    if (!event)
        return;
    {
        // Setting the flag under the lock keeps a waiter from missing it between its test and its
        // sleep.
        std::lock_guard<std::mutex> guard(event->m);
        event->set = true;
    }
    // Wakes all waiters, but the first to get the lock clears the flag; with three waiting, one
    // set lets one through and the others wait on.
    event->cv.notify_all();
}

void BKNI_ResetEvent(BKNI_EventHandle event) {
    if (!event)
        return;
    std::lock_guard<std::mutex> guard(event->m);
    event->set = false;
}

BERR_Code BKNI_WaitForEvent(BKNI_EventHandle event, int timeoutMs) {
    if (!event)
        return BERR_INVALID_PARAMETER;
    std::unique_lock<std::mutex> lock(event->m);
    if (timeoutMs < 0) {
        // The predicate guards against spurious wake-ups and returns at once if the event was set
        // beforehand.
        event->cv.wait(lock, [&] { return event->set; });
    } else if (!event->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return event->set; })) {
        return BERR_TIMEOUT;
    }
    // Still under the lock, so two waits can't both consume one set.
    event->set = false;
    return BERR_SUCCESS;
}

} // extern "C"
