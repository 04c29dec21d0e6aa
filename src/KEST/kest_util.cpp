// Thin wrappers over the POSIX mutex of the library block.
#include <cerrno>

#include "src/KEST/kest_internal.h"

extern "C" {

KEST_RESULT Kest_CreateMutex(pthread_mutex_t* mutex) {
    if (!mutex)
        return KEST_ERR_FAILURE;
    pthread_mutex_init(mutex, nullptr);
    return KEST_SUCCESS;
}

KEST_RESULT Kest_LockMutex(pthread_mutex_t* mutex) {
    if (!mutex || pthread_mutex_lock(mutex) == EINVAL)
        return KEST_ERR_FAILURE;
    return KEST_SUCCESS;
}

KEST_RESULT Kest_UnlockMutex(pthread_mutex_t* mutex) {
    if (!mutex || pthread_mutex_unlock(mutex) == EINVAL)
        return KEST_ERR_FAILURE;
    return KEST_SUCCESS;
}

KEST_RESULT Kest_DestroyMutex(pthread_mutex_t* mutex) {
    if (!mutex || pthread_mutex_destroy(mutex) == EBUSY)
        return KEST_ERR_FAILURE;
    return KEST_SUCCESS;
}

} // extern "C"
