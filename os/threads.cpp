// Named POSIX threads. A handle is the pthread identifier itself, so nothing is kept here.
#include "os/NoltCore.h"

#include <csignal>
#include <pthread.h>

#include "platform/board/board.h"

static_assert(sizeof(pthread_t) <= sizeof(NoltCore_ThreadHandle), "a thread id must fit the handle");

namespace {

NoltCore_ThreadHandle ToHandle(pthread_t t) {
    return reinterpret_cast<NoltCore_ThreadHandle>(t);
}
pthread_t ToThread(NoltCore_ThreadHandle h) {
    return reinterpret_cast<pthread_t>(h);
}

} // namespace

extern "C" {

NoltCore_ThreadHandle NoltCore_ThreadCreateNamed(const char* name, NoltCore_ThreadEntry entry, void* argument,
                                                 int32_t priority) {
    if (!entry)
        return nullptr;
    pthread_t thread;
    const int err = pthread_create(&thread, nullptr, entry, argument);
    if (err != 0) {
        BKNI_Printf("[%s:%d] pthread_create returns ERROR! Return value is %ld\n",
                    "NoltCore_ThreadCreateNamed", __LINE__, static_cast<long>(err));
        return nullptr;
    }
    NoltCore_ThreadSetPriority(ToHandle(thread), priority);
    perf_monitor_thread_name_store(static_cast<unsigned long>(thread), 0, name);
    return ToHandle(thread);
}

NoltCore_ThreadHandle NoltCore_ThreadCreate(NoltCore_ThreadEntry entry, void* argument, int32_t priority) {
    return NoltCore_ThreadCreateNamed("unspecified", entry, argument, priority);
}

// Threads run with the library's default attributes; priorities are accepted and not applied.
int NoltCore_ThreadSetPriority(NoltCore_ThreadHandle, int32_t) {
    return NOLTCORE_SUCCESS;
}

NoltCore_ThreadHandle NoltCore_ThreadGetID(NoltCore_ThreadHandle thread) {
    return thread;
}

int NoltCore_ThreadGetInfo(NoltCore_ThreadHandle* thread) {
    if (!thread)
        return NOLTCORE_INVALID_PARAMETER;
    *thread = ToHandle(pthread_self());
    return NOLTCORE_SUCCESS;
}

int NoltCore_ThreadJoin(NoltCore_ThreadHandle thread) {
    if (thread)
        pthread_join(ToThread(thread), nullptr);
    return NOLTCORE_SUCCESS;
}

int NoltCore_ThreadDestroy(NoltCore_ThreadHandle thread) {
    const pthread_t self = pthread_self();
    if (thread && !pthread_equal(ToThread(thread), self)) {
        pthread_cancel(ToThread(thread));
        pthread_join(ToThread(thread), nullptr);
        return NOLTCORE_SUCCESS;
    }
    pthread_detach(self);
    pthread_exit(nullptr);
}

// SIGSTOP cannot be aimed at one thread: it stops the whole process, the caller included.
int NoltCore_ThreadSuspend(NoltCore_ThreadHandle) {
    return NOLTCORE_FAILURE;
}

int NoltCore_ThreadResume(NoltCore_ThreadHandle thread) {
    const pthread_t target = thread ? ToThread(thread) : pthread_self();
    return pthread_kill(target, SIGCONT) == 0 ? NOLTCORE_SUCCESS : NOLTCORE_FAILURE;
}

} // extern "C"
