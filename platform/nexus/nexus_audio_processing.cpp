/*
 * Simulates the audio processing stages, which differ in settings and defaults but share one
 * implementation. Macros produce a struct and the C functions for each stage, and these forward to
 * templates that open, close, configure and connect it. Opening creates the stage and an audio
 * input as its connector, which can be added as an input elsewhere to form a chain; only settings
 * and connections are stored, and no audio is processed. One mutex guards settings, input lists
 * and started flags, and a second one guards the status values that tests set for the ADV stages.
 */
#include "platform/nexus/nexus_audio_processing.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/nexus/sim.h"

namespace {

// Shared by the stages of every type and never freed, so it stays usable while static objects are
// being destroyed.
std::mutex& StageMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

// What every stage keeps: its settings, its own connector and the inputs added to it.
struct StageBase : sim::Object {
    StageBase(const char* type, int index) : sim::Object(type, index) {}
    NEXUS_AudioInput connector = nullptr;
    // Handles in the order they were added, none of them twice. The list does not own them.
    std::vector<NEXUS_AudioInput> inputs;
    // Changed only by the I2S input's start and stop calls; for the other stages it stays false.
    bool started = false;
};

// The base without a template parameter lets AudioStageInputs reach the inputs of a stage whose
// settings type it does not know.
template <class S> struct Stage : StageBase {
    Stage(const char* type, int index) : StageBase(type, index) {}
    S settings{};
};

// Used for settings that have no specialization: every byte is zeroed, which suits plain C structs
// only. A specialization has to be declared before the first use that would instantiate this
// version for its type.
template <class S> void Defaults(S* s) {
    std::memset(s, 0, sizeof *s);
}

// The whole struct is reset before single fields are set, so nothing of the caller's earlier
// content remains.
template <> void Defaults(NEXUS_AudysseyAdvSettings* s) {
    *s = NEXUS_AudysseyAdvSettings{};
    s->channelMask = 0xFF;
    s->volume = 0;
    s->gainCompression = 180;
}

template <> void Defaults(NEXUS_AudioEqualizerSettings* s) {
    *s = NEXUS_AudioEqualizerSettings{};
    s->custom.numFilters = NEXUS_EQUALIZER_MAX_FILTERS;
}

template <> void Defaults(NEXUS_TruSurroundHdSettings* s) {
    *s = NEXUS_TruSurroundHdSettings{};
    s->level6 = s->level8 = s->level9 = s->level10 = 50;
}

template <> void Defaults(NEXUS_StudioSoundSettings* s) {
    // Zeroed as a whole first, so each block listed below ends up with just its first byte set.
    std::memset(s, 0, sizeof *s);
    // The driver starts with every stage on.
    for (uint8_t* first : {s->head, s->block4, s->block6, s->block8, s->block10, s->block12, s->block14,
                           s->block16, s->block18})
        first[0] = 1;
}

template <> void Defaults(NEXUS_TruVolumeSettings* s) {
    *s = NEXUS_TruVolumeSettings{};
    s->enabled = true;
}

template <class T> T* Of(const void* handle) {
    return sim::Check<T>(handle);
}

// The body of every Open call. If sim::Enter fails, null is returned before anything is allocated.
template <class T, class S> T* OpenStage(const char* call, unsigned index, const S* settings) {
    if (sim::Enter(call, nullptr, std::to_string(index)))
        return nullptr;
    auto* stage = new T(static_cast<int>(index));
    // Settings from the caller are taken whole, and only null selects the defaults. A zeroed
    // TruVolume struct therefore opens the stage with enabled false, while null opens it with
    // enabled true.
    if (settings)
        stage->settings = *settings;
    else
        Defaults(&stage->settings);
    // The connector is in place before the stage is handed to the simulator, so the adopted stage
    // already has it.
    stage->connector = sim::nexus::CreateAudioInput(T::kType, static_cast<int>(index));
    return static_cast<T*>(sim::Adopt(stage));
}

template <class T> void CloseStage(const char* call, const void* handle) {
    sim::Log(call, handle);
    if (T* stage = Of<T>(handle)) {
        // The connector is an object of its own and needs its own Destroy, made while the stage
        // that holds its pointer still exists. Input lists of other stages are not touched;
        // RemoveInput takes the connector off them.
        sim::Destroy(reinterpret_cast<sim::Object*>(stage->connector));
        sim::Destroy(stage);
    }
}

// The member pointer selects the settings by stage type, so one body serves all the settings
// structs.
template <class T, class S> void GetStage(const char* call, const void* handle, S* settings) {
    sim::Log(call, handle);
    sim::ReadSettings(StageMutex(), Of<T>(handle), &T::settings, settings);
}

// No check function is passed along, so this code sets no ranges for the values.
template <class T, class S> NEXUS_Error SetStage(const char* call, const void* handle, const S* settings) {
    if (int rc = sim::Enter(call, handle))
        return rc;
    return sim::StoreSettings(StageMutex(), Of<T>(handle), &T::settings, settings);
}

// Needs no lock: the connector is set once in OpenStage, before the handle is returned, and is not
// reassigned afterwards. A bad handle gives null.
template <class T> NEXUS_AudioInput ConnectorOf(const void* handle) {
    T* stage = Of<T>(handle);
    return stage ? stage->connector : nullptr;
}

template <class T> NEXUS_Error AddInput(const char* call, const void* handle, NEXUS_AudioInput input) {
    if (int rc = sim::Enter(call, handle))
        return rc;
    T* stage = Of<T>(handle);
    // The input has to be live when it is added. This is tested before StageMutex is taken, so the
    // simulator's lookup does not run under it.
    if (!stage || !sim::IsLive(input))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(StageMutex());
    if (std::find(stage->inputs.begin(), stage->inputs.end(), input) != stage->inputs.end())
        return NEXUS_INVALID_PARAMETER; // already an input
    stage->inputs.push_back(input);
    return NEXUS_SUCCESS;
}

// Looks for the handle value only and does not require a live input, so the connector of a stage
// that was closed first can still be removed.
template <class T> NEXUS_Error RemoveInput(const char* call, const void* handle, NEXUS_AudioInput input) {
    if (int rc = sim::Enter(call, handle))
        return rc;
    T* stage = Of<T>(handle);
    if (!stage)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(StageMutex());
    auto it = std::find(stage->inputs.begin(), stage->inputs.end(), input);
    // Removing an input that is not listed is an error, so a second removal of the same input
    // fails.
    if (it == stage->inputs.end())
        return NEXUS_INVALID_PARAMETER;
    stage->inputs.erase(it);
    return NEXUS_SUCCESS;
}

} // namespace

// STAGE_TYPE(AudioMixer) gives struct NEXUS_AudioMixer with NEXUS_AudioMixerSettings as its
// settings and "AudioMixer" as its type name. The settings struct must already be declared.
#define STAGE_TYPE(Name)                                                                                     \
    struct NEXUS_##Name : Stage<NEXUS_##Name##Settings> {                                                    \
        static constexpr const char* kType = #Name;                                                          \
        explicit NEXUS_##Name(int index) : Stage(kType, index) {}                                            \
    };

// Adjacent string literals join into the call name, so STAGE_BASE(TruVolume) passes
// "NEXUS_TruVolume_Open" to OpenStage. It is expanded inside the extern "C" block, which gives the
// functions C linkage.
#define STAGE_BASE(Name)                                                                                     \
    void NEXUS_##Name##_GetDefaultSettings(NEXUS_##Name##Settings* settings) {                               \
        if (settings)                                                                                        \
            Defaults(settings);                                                                              \
    }                                                                                                        \
    NEXUS_##Name##Handle NEXUS_##Name##_Open(unsigned index, const NEXUS_##Name##Settings* settings) {       \
        return OpenStage<NEXUS_##Name>("NEXUS_" #Name "_Open", index, settings);                             \
    }                                                                                                        \
    void NEXUS_##Name##_Close(NEXUS_##Name##Handle handle) {                                                 \
        CloseStage<NEXUS_##Name>("NEXUS_" #Name "_Close", handle);                                           \
    }                                                                                                        \
    void NEXUS_##Name##_GetSettings(NEXUS_##Name##Handle handle, NEXUS_##Name##Settings* settings) {         \
        GetStage<NEXUS_##Name>("NEXUS_" #Name "_GetSettings", handle, settings);                             \
    }                                                                                                        \
    NEXUS_Error NEXUS_##Name##_SetSettings(NEXUS_##Name##Handle handle,                                      \
                                           const NEXUS_##Name##Settings* settings) {                         \
        return SetStage<NEXUS_##Name>("NEXUS_" #Name "_SetSettings", handle, settings);                      \
    }

// Separate from STAGE_BASE because not every stage takes inputs: AudioEqualizer and I2sInput use
// STAGE_BASE alone, and I2sInput has its connector call written by hand.
#define STAGE_INPUTS(Name)                                                                                   \
    NEXUS_AudioInput NEXUS_##Name##_GetConnector(NEXUS_##Name##Handle handle) {                              \
        return ConnectorOf<NEXUS_##Name>(handle);                                                            \
    }                                                                                                        \
    NEXUS_Error NEXUS_##Name##_AddInput(NEXUS_##Name##Handle handle, NEXUS_AudioInput input) {               \
        return AddInput<NEXUS_##Name>("NEXUS_" #Name "_AddInput", handle, input);                            \
    }                                                                                                        \
    NEXUS_Error NEXUS_##Name##_RemoveInput(NEXUS_##Name##Handle handle, NEXUS_AudioInput input) {            \
        return RemoveInput<NEXUS_##Name>("NEXUS_" #Name "_RemoveInput", handle, input);                      \
    }

// These structs have to be complete before STAGE_BASE is expanded for the same name, since the
// templates create the stage and reach into its members. A new stage needs a line in both lists.
STAGE_TYPE(AudysseyAdv)
STAGE_TYPE(AudysseyAbx)
STAGE_TYPE(AudioEqualizer)
STAGE_TYPE(AutoVolumeLevel)
STAGE_TYPE(TruSurroundHd)
STAGE_TYPE(StudioSound)
STAGE_TYPE(TruVolume)
STAGE_TYPE(ProLogic2)
STAGE_TYPE(AudioMixer)
STAGE_TYPE(I2sInput)
STAGE_TYPE(Ac3Encode)

// The levels the ADV stages measured, as the tests set them.
namespace {
// Status values are kept by handle beside the stages, under their own mutex. A handle has at most
// one entry, because setting a status again overwrites it.
struct AdvStatusState {
    std::mutex m;
    std::vector<std::pair<const void*, NEXUS_AudysseyAdvStatus>> status;
};
AdvStatusState& AdvStatus() {
    // The reset hook is registered on first use, which is early enough: before that there is no
    // status to clear.
    static AdvStatusState* s = [] {
        auto* a = new AdvStatusState;
        sim::OnReset([a] {
            std::lock_guard<std::mutex> g(a->m);
            a->status.clear();
        });
        return a;
    }();
    return *s;
}
} // namespace

extern "C" {

STAGE_BASE(AudysseyAdv)
STAGE_INPUTS(AudysseyAdv)
STAGE_BASE(AudysseyAbx)
STAGE_INPUTS(AudysseyAbx)
STAGE_BASE(AudioEqualizer)
STAGE_BASE(AutoVolumeLevel)
STAGE_INPUTS(AutoVolumeLevel)
STAGE_BASE(TruSurroundHd)
STAGE_INPUTS(TruSurroundHd)
STAGE_BASE(StudioSound)
STAGE_INPUTS(StudioSound)
STAGE_BASE(TruVolume)
STAGE_INPUTS(TruVolume)
STAGE_BASE(ProLogic2)
STAGE_INPUTS(ProLogic2)
STAGE_BASE(AudioMixer)
STAGE_INPUTS(AudioMixer)
STAGE_BASE(I2sInput)
STAGE_BASE(Ac3Encode)
STAGE_INPUTS(Ac3Encode)

NEXUS_Error NEXUS_AudysseyAdv_GetStatus(NEXUS_AudysseyAdvHandle handle, NEXUS_AudysseyAdvStatus* status) {
    if (int rc = sim::Enter("NEXUS_AudysseyAdv_GetStatus", handle))
        return rc;
    if (!Of<NEXUS_AudysseyAdv>(handle) || !status)
        return NEXUS_INVALID_PARAMETER;
    AdvStatusState& s = AdvStatus();
    // The result is zeroed before the search, so a stage for which no status was set reports zeros
    // and still returns success.
    std::lock_guard<std::mutex> g(s.m);
    *status = NEXUS_AudysseyAdvStatus{};
    for (auto& [h, st] : s.status)
        if (h == handle)
            *status = st;
    return NEXUS_SUCCESS;
}

NEXUS_AudioInput NEXUS_I2sInput_GetConnector(NEXUS_I2sInputHandle handle) {
    return ConnectorOf<NEXUS_I2sInput>(handle);
}

NEXUS_Error NEXUS_I2sInput_Start(NEXUS_I2sInputHandle handle) {
    if (int rc = sim::Enter("NEXUS_I2sInput_Start", handle))
        return rc;
    auto* stage = Of<NEXUS_I2sInput>(handle);
    if (!stage)
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(StageMutex());
    // Starting an input that already runs succeeds and changes nothing.
    stage->started = true;
    return NEXUS_SUCCESS;
}

void NEXUS_I2sInput_Stop(NEXUS_I2sInputHandle handle) {
    sim::Log("NEXUS_I2sInput_Stop", handle);
    // A bad handle is ignored, and stopping an input that is not running has no effect.
    if (auto* stage = Of<NEXUS_I2sInput>(handle)) {
        std::lock_guard<std::mutex> g(StageMutex());
        stage->started = false;
    }
}

} // extern "C"

namespace sim::nexus {

std::vector<NEXUS_AudioInput> AudioStageInputs(const void* stage) {
    // Has to come before the casts: dynamic_cast reads type information from the object itself, so
    // a dead handle must be turned away first.
    if (!IsLive(stage))
        return {};
    // dynamic_cast cannot start from a void pointer, so the handle is first taken back to Object.
    // A live object that is not a stage then gives null and an empty list.
    auto* object = static_cast<Object*>(const_cast<void*>(stage));
    auto* base = dynamic_cast<StageBase*>(object);
    if (!base)
        return {};
    std::lock_guard<std::mutex> g(StageMutex());
    // The list is copied while the lock is held, so later changes to the stage do not show in the
    // result.
    return base->inputs;
}

bool I2sInputStarted(NEXUS_I2sInputHandle handle) {
    auto* stage = Of<NEXUS_I2sInput>(handle);
    if (!stage)
        return false;
    std::lock_guard<std::mutex> g(StageMutex());
    return stage->started;
}

// Overwrites the entry of a known handle or appends a new one. The handle is not checked here;
// GetStatus checks it before it looks for an entry.
void SetAudysseyAdvStatus(NEXUS_AudysseyAdvHandle handle, const NEXUS_AudysseyAdvStatus& status) {
    AdvStatusState& s = AdvStatus();
    std::lock_guard<std::mutex> g(s.m);
    for (auto& [h, st] : s.status)
        if (h == handle) {
            st = status;
            return;
        }
    s.status.emplace_back(handle, status);
}

} // namespace sim::nexus
