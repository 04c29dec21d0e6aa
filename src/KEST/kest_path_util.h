// Small helpers of the state operations, the monitor and the driver callbacks.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/ruq/ruq.h"
#include "src/KEST/kest.h"

namespace kest_util {

// RF of either tuner.
inline bool IsRf(int32_t inputType) {
    return inputType == RUQ_INPUT_TYPE_DIGITAL_RF1 || inputType == RUQ_INPUT_TYPE_RF;
}

inline uint32_t VideoOutputs(const KEST_PATH* path) {
    return path->destinationMask & KEST_DEST_VIDEO_MASK;
}

inline bool HasAudioOutputs(const KEST_PATH* path) {
    return (path->destinationMask & KEST_DEST_AUDIO_MASK) != 0;
}

// The path record of the published library block, for threads that hold no interface call.
inline KEST_PATH* PathOf(uint32_t path) {
    KEST_CONTEXT* block = std::atomic_ref<KEST_CONTEXT*>(gpKEST).load();
    return block && path < KEST_NUM_PATHS ? &block->path[path] : nullptr;
}

// A service's result as the library's: 0 or 15.
inline KEST_RESULT Service(int rc) {
    return rc ? KEST_ERR_FAILURE : KEST_SUCCESS;
}

// A weakly linked service; a missing one counts as failed.
template <class F, class... A> KEST_RESULT CallWeak(F* f, A... a) {
    return f ? Service(f(a...)) : KEST_ERR_FAILURE;
}

} // namespace kest_util
