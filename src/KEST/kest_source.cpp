// Source and channel selection of the exported interface: what each path shows. The chain
// changes themselves are the state machine's.
#include "src/KEST/kest_source.h"
#include "src/KEST/kest_stream.h"

#include <atomic>

#include <cstdio>

#include "platform/ruq/ruq.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/Nexus/nxs_frontend.h"
#include "src/KEST/AAL/Nexus/nxs_pid_channel.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"
#include "src/KEST/kest_monitor.h"
#include "src/KEST/kest_path_util.h"

// Services of the board and the output configuration library, linked weakly: a host
// without them counts as failed.
extern "C" {
int RUQ_ResetCustomizedProperties(void) __attribute__((weak));
int BCM_HdmiCecMsgWrite(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3) __attribute__((weak));
}

namespace {

constexpr AAL_ACTION kVdcSetVideoType = 0x0300000E;
constexpr uint32_t kVideoEvent = 0x02;
constexpr uint32_t kRestrictedDataStatus = 2;

bool Given(int32_t v) { return v != -1; }

// Sources 1 to 4 come in two instances: a refused one is tried once more with the other.
bool Selectable(uint32_t path, int32_t source, int32_t* instance, bool retry) {
    int32_t ok = 0;
    RUQ_IsSourceSelectable(static_cast<int32_t>(path), source, instance, &ok);
    if (!ok && retry && source >= 1 && source <= 4) {
        *instance = 1 - *instance;
        RUQ_IsSourceSelectable(static_cast<int32_t>(path), source, instance, &ok);
    }
    return ok != 0;
}

// The restriction check never refuses; when it does, the path's video subscriber hears it.
bool Restricted(KEST_PATH* p) {
    if (kest_check_source_restrict_static(p) && kest_check_source_restrict_dynamic())
        return false;
    uint32_t status = kRestrictedDataStatus;
    kest_monitor_notify(p, kVideoEvent, &status);
    return true;
}

KEST_RESULT Stop(KEST_PATH* p) {
    return kest_source_change_state_machine(p, nullptr, nullptr, kest_op_type_of_mask(p->destinationMask),
                                            p->transactionId, KEST_TRANSITION_FULL);
}

uint32_t StartedSubPaths(const KEST_PATH* p) {
    return (p->videoState == KEST_STATE_STARTED ? KEST_OP_VIDEO : 0u) |
           (p->audioState == KEST_STATE_STARTED ? KEST_OP_AUDIO : 0u);
}

using kest_util::HasAudioOutputs;

void PrintChannel(const char* name, const KEST_CHANNEL* c, uint32_t transactionId) {
    std::printf("%s", "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&");
    std::printf("------------\n%s\n------------- \n", name);
    if (c) {
        std::printf("Frequency: %d Modulation: %d\n", c->frequency, c->modulation);
        std::printf("Program: A: 0x%x V: 0x%x P: 0x%x\n", c->program.audioPID, c->program.videoPID, c->program.pcrPID);
        std::printf("VideoType: 0x%x AudioType: 0x%x\n", static_cast<unsigned>(c->videoType),
                    static_cast<unsigned>(c->audioType));
    }
    std::printf("TransactionID: 0x%x\n", transactionId);
}

// A new program of the transport the path is tuned to: the PIDs change, the chains stay.
KEST_RESULT ChangeProgram(KEST_PATH* p, const KEST_CHANNEL& c, uint32_t transactionId, bool idChanged,
                          bool audioOnly) {
    KEST_CHANNEL& stored = p->info.input.channel;
    const bool videoPidChanged = c.program.videoPID != stored.program.videoPID;
    KEST_RESULT first = KEST_SUCCESS;
    auto keep = [&first](KEST_RESULT rc) {
        if (!first)
            first = rc;
    };
    if (!audioOnly || videoPidChanged) {
        keep(kest_monitor_stop(p, KEST_OP_VIDEO | KEST_OP_AUDIO, idChanged));
        keep(kest_monitor_start(p, KEST_OP_VIDEO | KEST_OP_AUDIO, idChanged));
        keep(aal::Action(AAL_ACTION_PID_SET_VIDEO_PID, c.program.videoPID, p));
    }
    if (c.program.audioPID != stored.program.audioPID && HasAudioOutputs(p))
        keep(aal::Action(AAL_ACTION_PID_SET_AUDIO_PID, c.program.audioPID, p));
    if (c.program.pcrPID != stored.program.pcrPID)
        keep(aal::Action(AAL_ACTION_PID_SET_PCR_PID, c.program.pcrPID, p));
    stored.program = c.program;
    stored.sourceId = c.sourceId;
    stored.audioType = c.audioType;
    if (HasAudioOutputs(p)) {
        keep(kest_source_change_state_machine(p, nullptr, &stored, KEST_OP_AUDIO, transactionId,
                                              KEST_TRANSITION_RECONNECT));
        TUZK_ApplyPathAudioProperties(p);
    }
    if (c.videoType != stored.videoType) {
        keep(aal::Action(kVdcSetVideoType, c.videoType, p));
        if (stored.videoType == 0) {
            stored.videoType = c.videoType;
            keep(kest_source_change_state_machine(p, nullptr, &stored, KEST_OP_VIDEO, transactionId,
                                                  KEST_TRANSITION_RECONFIGURE));
        }
    }
    return first;
}

KEST_RESULT SetChannel(uint32_t path, const KEST_CHANNEL* channel, uint32_t transactionId, bool audioOnly) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Initialised().Lock())
        return rc;
    KEST_PATH* p = call.PathRecord(path);
    if (!channel)
        return Stop(p);
    const KEST_CHANNEL c = *channel;
    const bool tuneOnly = c.videoType == -1 && c.audioType == -1;
    if (!tuneOnly && transactionId == 0)
        return KEST_ERR_MISSING_ARGUMENT;
    if (p->pvr)
        return KEST_ERR_BUSY;
    p->info.inputID = 0;
    const bool tunes = Given(c.frequency) && Given(c.modulation);
    if (tunes) {
        p->info.input.channel.frequency = c.frequency;
        p->info.input.channel.modulation = c.modulation;
    }
    if (!Selectable(path, c.sourceId, &p->info.inputID, false))
        return KEST_ERR_NOT_SELECTABLE;
    if (Restricted(p))
        return KEST_ERR_RESTRICTED;

    if (tuneOnly) {
        p->transactionId = transactionId;
        if (!tunes)
            return KEST_SUCCESS;
        KEST_RESULT rc = KEST_SUCCESS;
        if (const uint32_t started = StartedSubPaths(p))
            rc = kest_source_change_state_machine(p, nullptr, nullptr, started, transactionId, KEST_TRANSITION_FULL);
        const KEST_RESULT tuned = aal::Action(AAL_ACTION_FE_SET_FREQUENCY, p, c.frequency, c.modulation);
        p->info.input.channel.frequency = c.frequency;
        p->info.input.channel.modulation = c.modulation;
        return rc ? rc : tuned;
    }

    const bool idChanged = transactionId != p->transactionId;
    p->transactionId = transactionId;
    if (Given(c.frequency) || Given(c.modulation))
        return kest_source_change_state_machine(p, nullptr, &c, kest_op_type_of_mask(p->destinationMask),
                                                transactionId, KEST_TRANSITION_FULL);
    return ChangeProgram(p, c, transactionId, idChanged, audioOnly);
}

// The stored selection with its format hint cleared (a pointer the caller gave long ago).
template <class T>
KEST_RESULT GetSelection(uint32_t path, T* out, uint32_t* transactionId, T KEST_INPUT::*member) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Pointer(out).Pointer(transactionId).Initialised().Lock())
        return rc;
    const KEST_PATH* p = call.PathRecord(path);
    *out = p->info.input.*member;
    out->formatHint = nullptr;
    *transactionId = p->transactionId;
    return KEST_SUCCESS;
}

} // namespace

extern "C" {

int32_t kest_check_source_restrict_static(KEST_PATH*) { return 1; }
int32_t kest_check_source_restrict_dynamic(void) { return 1; }

KEST_RESULT KEST_SetSource(uint32_t path, const KEST_SOURCE* source, uint32_t transactionId) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Initialised().Lock())
        return rc;
    KEST_PATH* p = call.PathRecord(path);
    if (p->pvr)
        return KEST_ERR_BUSY;
    if (bExternalAnalogDemod && RUQ_ExtDemod_SetFrequency)
        RUQ_ExtDemod_SetFrequency(0, 0, nullptr, 0);
    if (!source)
        return Stop(p);
    if (transactionId == 0)
        return KEST_ERR_MISSING_ARGUMENT;
    p->info.inputID = 0;
    if (!Selectable(path, source->sourceId, &p->info.inputID, true))
        return KEST_ERR_NOT_SELECTABLE;
    if (Restricted(p))
        return KEST_ERR_RESTRICTED;
    gModulation[path] = 0;
    p->transactionId = transactionId;
    return kest_source_change_state_machine(p, source, nullptr, kest_op_type_of_mask(p->destinationMask),
                                            transactionId, KEST_TRANSITION_FULL);
}

KEST_RESULT KEST_GetSource(uint32_t path, KEST_SOURCE* source, uint32_t* transactionId) {
    return GetSelection(path, source, transactionId, &KEST_INPUT::source);
}

KEST_RESULT KEST_SetChannel(uint32_t path, const KEST_CHANNEL* channel, uint32_t transactionId) {
    PrintChannel("KEST_SetChannel", channel, transactionId);
    return SetChannel(path, channel, transactionId, false);
}

KEST_RESULT KEST_SetChannel_Audio(uint32_t path, const KEST_CHANNEL* channel, uint32_t transactionId) {
    return SetChannel(path, channel, transactionId, true);
}

KEST_RESULT KEST_GetChannel(uint32_t path, KEST_CHANNEL* channel, uint32_t* transactionId) {
    return GetSelection(path, channel, transactionId, &KEST_INPUT::channel);
}

// The path index and the library are checked like every other path function's.
KEST_RESULT KEST_SetFrequency(uint32_t path, int32_t frequency, int32_t modulation) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Initialised().Lock())
        return rc;
    return aal::Action(AAL_ACTION_FE_SET_FREQUENCY, call.PathRecord(path), frequency, modulation);
}

KEST_RESULT KEST_ResetAllToDefault(void) {
    KEST_RESULT rc;
    {
        KestCall call;
        if (KEST_RESULT checks = call.Initialised().Lock())
            return checks;
        rc = TUZK_ResetAllProperties() ? KEST_ERR_FAILURE : KEST_SUCCESS;
    }
    if (RUQ_ResetCustomizedProperties)
        RUQ_ResetCustomizedProperties();
    return rc;
}

KEST_RESULT KEST_HDMICEC_SendMsg(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3) {
    if (!BCM_HdmiCecMsgWrite || BCM_HdmiCecMsgWrite(word0, word1, word2, word3))
        return KEST_ERR_FAILURE;
    return KEST_SUCCESS;
}

} // extern "C"

// ---- Destinations and front-end state.

#include "platform/nexus/bkni.h"
#include "src/KEST/kest_fine_tune.h"
#include "src/KEST/kest_pip_background.h"

namespace kest_source {
namespace {

constexpr uint32_t kPlacementProperty = 87;
constexpr uint32_t kLockPollMs = 50;

void PipBackground(bool on) {
    if (on)
        kest_pip_background_on();
    else
        kest_pip_background_off();
}

KEST_PATH* MainWindowOwner(KEST_CONTEXT* block) {
    const int32_t owner = block->outputSlot[0].ownerPath;
    return owner == 0 || owner == 1 ? &block->path[owner] : nullptr;
}

} // namespace

KEST_RESULT ProcessDestinationChange(KEST_CONTEXT* block, KEST_PATH* path, uint32_t mask) {
    const uint32_t current = path->destinationMask;
    for (uint32_t bit = 0; bit < KEST_NUM_OUTPUT_SLOTS; ++bit) {
        const uint32_t d = 1u << bit;
        if (!(current & d) || (mask & d))
            continue;
        aal_destination_stop(path, d);
        aal_destination_disconnect(path, d);
        if (d == KEST_DEST_PIP)
            PipBackground(false);
        block->outputSlot[bit] = RUQ_OUTPUT_CONFIG{};
        block->outputSlot[bit].ownerPath = -1;
        path->outputConfig[bit] = nullptr;
        if (d == KEST_DEST_PIP)
            if (KEST_PATH* owner = MainWindowOwner(block))
                TUZK_ApplyPathProperty(owner, kPlacementProperty, -1);
    }
    for (uint32_t bit = 0; bit < KEST_NUM_OUTPUT_SLOTS; ++bit) {
        const uint32_t d = 1u << bit;
        if (!(mask & d) || (current & d))
            continue;
        block->outputSlot[bit].ownerPath = static_cast<int32_t>(path->thisPath);
        path->outputConfig[bit] = &block->outputSlot[bit];
        if (d == KEST_DEST_PIP)
            PipBackground(true);
        aal_destination_connect(path, d);
        aal_destination_config(path, d);
        TUZK_ApplyPathProperty(path, kPlacementProperty, -1);
        aal_destination_start(path, d);
        if (d == KEST_DEST_PIP)
            kest_calculate_backend_memory_requirements_pip(path);
    }
    return KEST_SUCCESS;
}

KEST_RESULT SetDestination(KEST_CONTEXT* block, KEST_PATH* path, uint32_t mask) {
    ProcessDestinationChange(block, path, mask);
    path->destinationMask = mask;
    return KEST_SUCCESS;
}

KEST_RESULT GetFEState(KestCall& call, KEST_PATH* path, uint32_t item, uint32_t* out) {
    const int32_t modulation = path->info.input.channel.modulation;
    switch (item) {
    case 0: {
        // Analog channels under fine tuning: its search knows the lock and the frequency.
        if ((modulation == 1 || modulation == 7) && kest_fe_aft_IsEnabled(path)) {
            int32_t frequency = 0;
            out[0] = kest_fe_aft_GetLockStatus(path, path->info.input.channel.frequency, &frequency) ? 1 : 0;
            if (out[0] && frequency)
                path->info.input.channel.frequency = frequency;
            return KEST_SUCCESS;
        }
        // Polled every 50 ms until locked or the caller's time-out has passed.
        const uint32_t timeout = out[1];
        KEST_RESULT rc = KEST_SUCCESS;
        for (uint32_t waited = 0;;) {
            out[0] = 0;
            rc = aal::Action(AAL_ACTION_FE_GET_LOCK, &out[0], 0, path);
            waited += kLockPollMs;
            if (out[0] == 1 || timeout == 0 || waited >= timeout)
                break;
            // The wait is the caller's: other calls and the event thread go on meanwhile.
            call.Unlock();
            BKNI_Sleep(kLockPollMs);
            if (KEST_RESULT stopped = call.Relock())
                return stopped;
        }
        return rc;
    }
    case 1:
        return aal::Action(AAL_ACTION_FE_GET_SIGNAL_BARS, modulation, &out[1], path);
    case 2:
        out[0] = kest_fe_aft_IsEnabled(path) ? 1 : 0;
        return KEST_SUCCESS;
    case 3:
        aal::Action(AAL_ACTION_FE_GET_ATV_LOCK, &out[0]);
        return KEST_SUCCESS;
    default:
        return KEST_ERR_NOT_HANDLED;
    }
}

KEST_RESULT SetFEState(KEST_PATH* path, uint32_t item, uint32_t value) {
    if (item != 2)
        return KEST_ERR_OUT_OF_RANGE;
    kest_fe_aft_Enable(path, value ? 1 : 0);
    if (value)
        kest_fe_aft_Start(path);
    else
        kest_fe_aft_Stop(path);
    return KEST_SUCCESS;
}

} // namespace kest_source

extern "C" KEST_RESULT kest_process_destination_change(KEST_PATH* path, uint32_t mask) {
    KEST_CONTEXT* block = std::atomic_ref<KEST_CONTEXT*>(gpKEST).load();
    if (!block || !path)
        return KEST_ERR_NULL_POINTER;
    return kest_source::ProcessDestinationChange(block, path, mask);
}
