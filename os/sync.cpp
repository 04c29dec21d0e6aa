// Counting semaphores with a time-out, and the time-out lock on a kernel-interface mutex.
#include "os/NoltCore.h"

#include <climits>
#include <new>
#include <semaphore.h>

#include "os/memory.h"
#include "os/poll_wait.h"

struct NoltCore_SemObj {
    sem_t sem;
};

extern "C" {

NoltCore_SemHandle NoltCore_SemCreate(uint32_t initialCount) {
    void* mem = noltcore::Alloc(sizeof(NoltCore_SemObj));
    if (!mem)
        return nullptr;
    auto* s = new (mem) NoltCore_SemObj;
    if (initialCount > SEM_VALUE_MAX || sem_init(&s->sem, 0, initialCount) != 0) {
        noltcore::Free(mem);
        return nullptr;
    }
    return s;
}

int NoltCore_SemLock(NoltCore_SemHandle sem, uint32_t timeoutMs) {
    if (!sem)
        return NOLTCORE_INVALID_PARAMETER;
    if (timeoutMs == NOLTCORE_WAIT_FOREVER)
        return sem_wait(&sem->sem) == 0 ? NOLTCORE_SUCCESS : NOLTCORE_FAILURE;
    // Any failure of the try counts as not taken yet.
    return noltcore::PollWait(timeoutMs, NOLTCORE_TIMEOUT, [&]() -> std::optional<int> {
        if (sem_trywait(&sem->sem) == 0)
            return NOLTCORE_SUCCESS;
        return std::nullopt;
    });
}

int NoltCore_SemUnlock(NoltCore_SemHandle sem) {
    if (!sem)
        return NOLTCORE_INVALID_PARAMETER;
    return sem_post(&sem->sem) == 0 ? NOLTCORE_SUCCESS : NOLTCORE_FAILURE;
}

int NoltCore_SemDestroy(NoltCore_SemHandle sem) {
    if (!sem)
        return NOLTCORE_INVALID_PARAMETER;
    if (sem_destroy(&sem->sem) != 0)
        return NOLTCORE_FAILURE; // the handle stays valid
    sem->~NoltCore_SemObj();
    noltcore::Free(sem);
    return NOLTCORE_SUCCESS;
}

int NoltCore_MutexLockTimeout(BKNI_MutexHandle mutex, uint32_t timeoutMs) {
    if (!mutex)
        return NOLTCORE_INVALID_PARAMETER;
    if (timeoutMs == 0)
        return BKNI_TryAcquireMutex(mutex);
    if (timeoutMs == NOLTCORE_WAIT_FOREVER)
        return BKNI_AcquireMutex(mutex);
    // Taken or failed ends the wait; anything else is busy.
    return noltcore::PollWait(timeoutMs, NOLTCORE_TIMEOUT, [&]() -> std::optional<int> {
        const BERR_Code r = BKNI_TryAcquireMutex(mutex);
        if (r == BERR_SUCCESS || r == BERR_OS_ERROR)
            return r;
        return std::nullopt;
    });
}

} // extern "C"
