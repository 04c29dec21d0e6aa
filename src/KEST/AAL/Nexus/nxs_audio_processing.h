// What the audio post-processing components share: the started flags, the source connector
// of a join, and the word handling of their actions.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/nexus/nexus_audio_processing.h"
#include "src/KEST/AAL/aal_internal.h"

extern "C" {
// The audio output component resolves the connector a source hands to a stage.
NEXUS_AudioInput nxs_audio_input_get_handle(AAL_HANDLE source, void* info) __attribute__((weak));

// 1 between the path's start and stop of the stage: actions are dropped while 0.
extern uint32_t bAdvStarted, bAbxStarted, bEqualizerStarted, bAVLStarted, bSrsStarted, bStudioStarted,
    bTruVolStarted;
}

namespace nxs {

inline uint32_t ActionNumber(AAL_ACTION code) {
    return code & 0x00FFFFFFu;
}

inline bool Started(uint32_t& flag) {
    return std::atomic_ref<uint32_t>(flag).load() != 0;
}
inline void SetStarted(uint32_t& flag, bool on) {
    std::atomic_ref<uint32_t>(flag).store(on ? 1 : 0);
}

// The start and stop operations of a stage whose actions follow its started flag.
template <uint32_t& Flag> KEST_RESULT StartStage(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    SetStarted(Flag, true);
    return KEST_SUCCESS;
}
template <uint32_t& Flag> KEST_RESULT StopStage(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    SetStarted(Flag, false);
    return KEST_SUCCESS;
}

// The connector the source feeds into a stage; null when there is none.
inline NEXUS_AudioInput SourceConnector(AAL_HANDLE source, void* info) {
    return source && nxs_audio_input_get_handle ? nxs_audio_input_get_handle(source, info) : nullptr;
}

// Stores a value in the caller's word that an argument points to; a null word takes nothing.
inline void Put(uintptr_t word, int64_t value) {
    if (auto* out = reinterpret_cast<uint32_t*>(word))
        *out = static_cast<uint32_t>(value);
}

// The caller's record an argument points to, or null.
template <class S> const S* Record(uintptr_t word) {
    return reinterpret_cast<const S*>(word);
}

// True when the caller's record equals the current settings byte for byte.
template <class S> bool SameRecord(const S& current, const void* record, size_t size = sizeof(S)) {
    return std::memcmp(&current, record, size) == 0;
}

// The operations a stage does not use.
inline KEST_RESULT NoOp(AAL_COMPONENT*) {
    return KEST_SUCCESS;
}
inline KEST_RESULT NoRun(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    return KEST_SUCCESS;
}
inline KEST_RESULT NoJoin(AAL_COMPONENT*, AAL_HANDLE, AAL_COMPONENT*, AAL_HANDLE, void*) {
    return KEST_SUCCESS;
}
inline KEST_RESULT NoConfig(AAL_COMPONENT*, AAL_HANDLE, void*) {
    return KEST_SUCCESS;
}
inline KEST_RESULT NoAction(AAL_COMPONENT*, AAL_ACTION, uintptr_t*) {
    return KEST_SUCCESS;
}

// The driver calls of a stage that takes inputs, and the texts of its add and remove.
template <class H> struct StageCalls {
    NEXUS_AudioInput (*connector)(H);
    void (*close)(H);
    NEXUS_Error (*add)(H, NEXUS_AudioInput);
    NEXUS_Error (*remove)(H, NEXUS_AudioInput);
    const char* addText;
    const char* removeText;
};

// Close, connect and disconnect of such a stage, over its handle global.
template <class H, AAL_HANDLE& Handle, const StageCalls<H>& Calls> struct StageOps {
    static H Stage() { return static_cast<H>(Handle); }
    // Shuts the stage's own connector down: what it built in the stages after it goes.
    static void Shutdown() { NEXUS_AudioInput_Shutdown(Calls.connector(Stage())); }
    static KEST_RESULT Close(AAL_COMPONENT*) {
        if (!Handle)
            return KEST_SUCCESS;
        Shutdown();
        Calls.close(Stage());
        Handle = nullptr;
        return KEST_SUCCESS;
    }
    // A source without a connector joins nothing.
    static KEST_RESULT Join(AAL_HANDLE source, AAL_HANDLE sink, void* info, bool add) {
        NEXUS_AudioInput input = SourceConnector(source, info);
        if (!input)
            return KEST_SUCCESS;
        const H stage = static_cast<H>(sink);
        return add ? aal_driver_result(Calls.add(stage, input), Calls.addText, __FILE_NAME__, __LINE__)
                   : aal_driver_result(Calls.remove(stage, input), Calls.removeText, __FILE_NAME__, __LINE__);
    }
    static KEST_RESULT Connect(AAL_COMPONENT*, AAL_HANDLE source, AAL_COMPONENT*, AAL_HANDLE sink,
                               void* info) {
        return Join(source, sink, info, true);
    }
    static KEST_RESULT Disconnect(AAL_COMPONENT*, AAL_HANDLE source, AAL_COMPONENT*, AAL_HANDLE sink,
                                  void* info) {
        return Join(source, sink, info, false);
    }
};

inline bool Answers(const char* name, const char* instance) {
    return name && std::strcmp(name, instance) == 0;
}

} // namespace nxs

// Adds (or removes) the source's connector to the stage; a null connector does nothing.
#define NXS_JOIN_STAGE(call)                                                                                 \
    do {                                                                                                     \
        if (!Input)                                                                                          \
            return KEST_SUCCESS;                                                                             \
        return AAL_DRIVER_CALL(call);                                                                        \
    } while (0)
