// The source-change state machine: moves a path's video and audio sub-paths one step at a
// time along the ladder stop, disconnect, connect, configure, ready, start.
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/ruq/ruq.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"
#include "src/KEST/kest_path_util.h"

extern "C" {

// Indexed by transition type: the state whose completion ends the ladder. Type 2 ends at 2,
// stopped; the others end at 7, started. The check comes after a step, so a path already at 7
// still runs the whole round on a full change.
const int32_t kestFinalStateMatrix[6] = {7, 7, 2, 7, 7, 7};

// The row is the transition type, the column the current state and the entry the next state; -1
// means there is no valid step. States 2 to 7 follow the ladder from stopped to started. From 7,
// row 0 gives 2, 3, 4, 5, 6, 7, while row 1 gives 2, 5, 6, 7 and so leaves out disconnect and
// connect.
const int32_t kestStateTransitionMatrix[6][8] = {
    {-1, 4, 3, 4, 5, 6, 7, 2},     // 0 full change
    {-1, -1, 5, -1, -1, 6, 7, 2},  // 1 reconfigure without reconnecting
    {-1, -1, -1, -1, -1, 2, -1, 2}, // 2 stop
    {-1, -1, -1, -1, -1, 6, 7, -1}, // 3 start a configured path
    {-1, -1, -1, -1, -1, -1, 7, 2}, // 4
    {-1, -1, 3, 4, 5, 6, 7, 2},    // 5 reconnect a running path
};

// Replaces the transition's row for a single step: connected and configured (4, 5) drop to
// disconnected, ready and started (6, 7) to stopped. States below 4 have no such step.
const int32_t preemptionTransitionMatrix[8] = {-1, -1, -1, -1, 3, 3, 2, 2};

uint32_t bSkipVideoWindowReconnect[KEST_NUM_PATHS] = {0, 0};
// Modulation of the channel each path last started with; a start without a channel stores 0, and
// ExitStop clears it. Stop and Disconnect compare it with the new channel's, so it must keep the
// old value until Start.
int32_t gModulation[KEST_NUM_PATHS] = {0, 0};

} // extern "C"

KestStepObserver kest_step_observer = nullptr;

namespace {

constexpr int32_t kDigitalVideoSource = 22;
constexpr uint32_t kFrameSyncSlot = 4; // event bit 0x10
constexpr uint32_t kNumTransitions = 6;
// Every ladder ends within seven steps; this bound only guards against a table that cycles.
constexpr int kMaxSteps = 16;

// Not the opposite of Analog below: 0 passes neither, 1 and 7 only Analog, 2 to 4 only Digital,
// and 5 passes both.
bool Digital(int32_t modulation) { return modulation >= 2 && modulation != 7; }
bool Analog(int32_t modulation) { return modulation != 0 && modulation != 2 && modulation != 3 && modulation != 4; }

using kest_util::IsRf;
using kest_util::VideoOutputs;

int32_t ReferenceState(const KEST_PATH* path, uint32_t opType) {
    if ((opType & 3) == 3)
        return std::max(path->videoState, path->audioState);
    return (opType & KEST_OP_VIDEO) ? path->videoState : path->audioState;
}

// The path's stored input read as a channel record (RF inputs only are selected by channel).
bool StoredChannelHasDigitalVideo(const KEST_PATH* path) {
    return IsRf(path->info.inputType) && path->info.input.channel.videoType != KEST_VIDEO_TYPE_ANALOG;
}

bool FrameSyncSubscribed(const KEST_PATH* path) { return path->subscriptions[kFrameSyncSlot].callback != nullptr; }

// Holds the working state of one call. The first six fields are filled by position from the state
// machine's arguments, so their order must match the initializer there; reference and stepSet are
// renewed as the ladder advances.
struct Run {
    KEST_PATH* path;
    const KEST_SOURCE* source;
    const KEST_CHANNEL* channel;
    uint32_t opType;
    uint32_t type;
    bool first;
    int32_t reference = 0;
    uint32_t stepSet = 0;
    bool stopAfterDisconnect = false;
    bool carryOn = true;
    KEST_RESULT firstFailure = KEST_SUCCESS;

    uint32_t P() const { return path->thisPath; }
    bool Video() const { return stepSet & KEST_OP_VIDEO; }
    bool Audio() const { return stepSet & KEST_OP_AUDIO; }

    // A failure noted here does not halt the ladder: each is printed, but only the first is kept
    // as the result, and the path's state still advances.
    void Note(KEST_RESULT rc, const char* text, int line) {
        if (!rc)
            return;
        kest_print_failed(text, line, rc);
        if (!firstFailure)
            firstFailure = rc;
    }

    // Undoes Ready and Start only as far as they got. For video on a non-USB input, a stop from
    // started ends both monitor and source, one from ready only the monitor, and one from
    // configured neither.
    void Stop() {
        if (Video()) {
            if (StoredChannelHasDigitalVideo(path) && FrameSyncSubscribed(path))
                aal::Action(AAL_ACTION_VDC_SET_FRAME_SYNC_CALLBACK, VideoOutputs(path),
                            nullptr, nullptr);
            if (path->frozen)
                Note(kest_freeze_video(path, 0), "kest_freeze_video(pPath, FALSE)", 854);
            if (reference >= KEST_STATE_READY && path->info.inputType != RUQ_INPUT_TYPE_USB)
                Note(kest_monitor_stop(path, stepSet, first), "kest_monitor_stop(pPath, opType, firstConfig)", 862);
        }
        if (reference == KEST_STATE_STARTED) {
            Note(aal_source_stop(path, stepSet), "aal_source_stop(pPath, opType)", 870);
            tuzk_libtune_ForceRetune(VideoOutputs(path));
        }
        if (channel && Analog(gModulation[P()]) && Analog(channel->modulation))
            path->monitoredAudioState = 0;
    }

    void Disconnect() {
        // Start has not yet run for the new channel, so gModulation still describes the old one:
        // going from 2 to 3 sets the flag, while 1 to 3, or a change without a channel, clears it.
        bSkipVideoWindowReconnect[P()] = channel && Digital(gModulation[P()]) && Digital(channel->modulation);
        KEST_VSI& vsi = path->info.vsi;
        const uint32_t s2 = vsi.dtv3DStatus.status[0], s3 = vsi.dtv3DStatus.status[1];
        if (Video() && ((s2 >= 2 && s2 <= 6) || (s2 == 1 && s3 == 2))) {
            std::printf("[%s] -- kest_3d_notify[4]\n", "kest_source_change_state_machine");
            vsi.dtv3DMode = 8;
            vsi.dtv3DStatus.input = 1;
            tuzk_apply_3d(path);
            if (s2 == 1 && s3 == 2)
                RUQ_frc_set_3d_Output(1);
            kest_3d_notify(path);
        }
        Note(aal_source_disconnect(path, stepSet), "aal_source_disconnect(pPath, opType)", 783);
        // For a stop this is the bottom of the ladder. If carryOn stayed true, row 0 would lead
        // from 3 on to 4 and connect again.
        if (stopAfterDisconnect) {
            if (Audio())
                RUQ_source_SetAudioSource(static_cast<int32_t>(P()), -1);
            carryOn = false;
        }
    }

    void ConfigureInputBand() {
        const RUQ_SOURCE_CONFIG& c = path->info.inputConfig;
        // Views the configuration as one run of words, with sourceId as word 0 and inputBand[0] as
        // word 1, so word(13) reads inputBand[12].
        auto word = [&c](int i) { return i == 0 ? c.sourceId : c.inputBand[i - 1]; };
        uint32_t record[13];
        record[0] = word(12);
        record[1] = word(13) & 0xFFFF;
        for (int i = 3; i <= 11; ++i)
            record[i - 1] = word(i);
        record[11] = word(2) == 2 ? (word(1) == 1 ? 3 : 0) : (word(1) == 1 ? 4 : 1);
        record[12] = 2;
        aal::Action(AAL_ACTION_INPUT_BAND_CONFIG, record);
    }

    void Connect() {
        KEST_PATH_INFO& info = path->info;
        if (source) {
            info.input.source = *source;
            info.sourceId = source->sourceId;
            info.analogVideo = source->sourceId != kDigitalVideoSource;
        } else if (channel) {
            info.input.channel = *channel;
            info.sourceId = channel->sourceId;
            info.analogVideo = channel->videoType == KEST_VIDEO_TYPE_ANALOG;
        }
        const int32_t src = info.sourceId;
        // A failed read keeps the old values.
        int32_t inputType = info.inputType;
        KEST_RESULT rc = RUQ_GetSourceType(src, info.inputID, &inputType);
        Note(rc, "RUQ_GetSourceType(source, pPath->info.inputID, &(pPath->info.inputType))", 676);
        if (!rc)
            info.inputType = inputType;
        RUQ_SOURCE_CONFIG config = info.inputConfig;
        rc = RUQ_GetSourceConfig(src, info.inputID, &config);
        Note(rc, "RUQ_GetSourceConfig(source, pPath->info.inputID, &(pPath->info.inputConfig))", 677);
        if (!rc)
            info.inputConfig = config;
        // These are only starting values: Configure copies initialVsi into vsi on a first
        // configuration, and a format hint then replaces the size.
        if (IsRf(info.inputType) && !info.analogVideo) {
            info.initialVsi.avWidth = 1920;
            info.initialVsi.avHeight = 540;
        }
        if (Video()) {
            RUQ_source_SetVideoSource(static_cast<int32_t>(P()), src, info.inputID);
            info.sourceId = src;
            if (first && !info.analogVideo && info.inputType != RUQ_INPUT_TYPE_EXTERNAL)
                ConfigureInputBand();
        }
        if (Audio()) {
            if (!(info.inputType == RUQ_INPUT_TYPE_HDMI && info.audio.word[KEST_AUDIO_INFO_HDMI_AUDIO] == 0))
                RUQ_source_SetAudioSource(static_cast<int32_t>(P()), src);
            kest_spdif_output_format_check(path);
        }
        Note(aal_source_connect(path, stepSet), "aal_source_connect(pPath, opType)", 773);
    }

    void Configure() {
        KEST_PATH_INFO& info = path->info;
        // Only a full change starts again from the initial records; the other types keep the
        // present vsi and audio. The tests use opType rather than stepSet, so each requested
        // sub-path is reset even when it is not part of this step.
        if (first) {
            if (opType & KEST_OP_VIDEO) {
                info.vsi = info.initialVsi;
                const KEST_FORMAT_HINT* hint =
                    source ? source->formatHint
                           : (channel && channel->videoType != KEST_VIDEO_TYPE_ANALOG ? channel->formatHint : nullptr);
                if (hint) {
                    info.vsi.avWidth = hint->width;
                    info.vsi.avHeight = hint->height;
                    info.vsi.progressive = hint->interlaced == 0 ? 1 : 0;
                    info.vsi.VideoAspectRatio = hint->aspectRatio;
                    info.vsi.frameRate = hint->frameRate;
                }
            }
            if (opType & KEST_OP_AUDIO) {
                // The reset would overwrite this word, so it is carried over for a source. For a
                // channel it takes the value in initialAudio.
                const uint32_t kept = info.audio.word[KEST_AUDIO_INFO_HDMI_AUDIO];
                info.audio = info.initialAudio;
                if (source)
                    info.audio.word[KEST_AUDIO_INFO_HDMI_AUDIO] = kept;
            }
        }
        if (Video()) {
            KEST_CONTEXT* block = std::atomic_ref<KEST_CONTEXT*>(gpKEST).load();
            const int32_t pipInUse = block && block->outputSlot[1].ownerPath != -1;
            RUQ_GetProcessingVideoInfo(&info.vsi, info.inputType, pipInUse,
                                       (path->destinationMask & KEST_DEST_PIP) ? 1 : 0,
                                       path->videoFeatureMask & 0xC0, &info.processingInfo);
        }
        if (KEST_RESULT rc = aal_source_config(path, stepSet)) {
            std::printf("\n\nAAL Source Config Failed @%d in %s\n", 902, "kest_configure");
            if (!firstFailure)
                firstFailure = rc;
        }
    }

    // The one step whose failure ends the routine with the states untouched.
    KEST_RESULT Ready() {
        if (path->info.inputType == RUQ_INPUT_TYPE_USB) {
            Note(TUZK_ApplyPathVideoProperties(path), "TUZK_ApplyPathVideoProperties(pPath)", __LINE__);
            return KEST_SUCCESS;
        }
        // Returning at once leaves the sub-paths at configured (5), from which a start transition
        // can later resume with 6 and 7. It also skips ExitStop.
        if (KEST_RESULT rc = kest_monitor_start(path, stepSet, first)) {
            kest_print_failed("kest_monitor_start(pPath, opType, firstConfig)", __LINE__, rc);
            return rc;
        }
        if (path->info.inputType == RUQ_INPUT_TYPE_EXTERNAL && (opType & KEST_OP_AUDIO))
            Note(TUZK_ApplyPathAudioProperties(path), "TUZK_ApplyPathAudioProperties(pPath)", __LINE__);
        return KEST_SUCCESS;
    }

    void Start() {
        Note(aal_source_start(path, stepSet), "aal_source_start(pPath, opType)", 800);
        // Registered only once the source start has been called; Stop takes the callback off under
        // the same test, before it stops the source.
        if (Video() && StoredChannelHasDigitalVideo(path) && FrameSyncSubscribed(path))
            aal::Action(AAL_ACTION_VDC_SET_FRAME_SYNC_CALLBACK, VideoOutputs(path),
                        &Video_Decode_Frame_Sync_Callback, path);
        gModulation[P()] = channel ? channel->modulation : 0;
    }

    // Clears the path information by sub-path. Stopping both wipes all of info, including inputID,
    // initialVsi and initialAudio, so a later start cannot count on them; stopping only video or
    // only audio keeps those three.
    void ExitStop() {
        KEST_PATH_INFO& info = path->info;
        gModulation[P()] = 0;
        switch (opType) {
        case KEST_OP_AUDIO:
            info.audio = KEST_AUDIO_INFO{};
            break;
        case KEST_OP_VIDEO | KEST_OP_AUDIO:
            info = KEST_PATH_INFO{};
            info.audioWord = KEST_INFO_AUDIO_WORD_DEFAULT;
            break;
        case KEST_OP_VIDEO:
            info.vsi = KEST_VSI{};
            info.inputType = RUQ_INPUT_TYPE_NONE;
            break;
        }
    }
};

} // namespace

// Each pass looks up the state after the reference, runs that step for the sub-paths standing at
// the reference, and then advances them. The loop ends at the transition's final state, after the
// disconnect of a stop, or on a refused step or a failed Ready. Passing neither source nor channel
// means stop: a full change on a started path then runs Stop, Disconnect and ExitStop. The result
// is the first noted failure, unless a refusal or Ready returns its own code.
extern "C" KEST_RESULT kest_source_change_state_machine(KEST_PATH* path, const KEST_SOURCE* source,
                                                        const KEST_CHANNEL* channel, uint32_t opType,
                                                        uint32_t /*transactionId*/, uint32_t transitionType) {
    if (!path)
        return KEST_ERR_NULL_POINTER;
    if (path->thisPath >= KEST_NUM_PATHS)
        return KEST_ERR_INVALID_PATH;
    opType &= KEST_OP_VIDEO | KEST_OP_AUDIO;
    if (opType == 0)
        return KEST_SUCCESS;
    if (transitionType >= kNumTransitions)
        return KEST_ERR_OUT_OF_RANGE;

    Run run{path, source, channel, opType, transitionType, transitionType == KEST_TRANSITION_FULL};
    path->info.firstConfig = run.first;
    std::printf(" STATEMACHINE ENTER: Path_%d pathVideoState: 0x%x pathAudioState: 0x%x OpType: 0x%x "
                "transitionType: 0x%x\n",
                static_cast<int>(path->thisPath), static_cast<unsigned>(path->videoState),
                static_cast<unsigned>(path->audioState), static_cast<unsigned>(opType),
                static_cast<unsigned>(transitionType));

    run.reference = ReferenceState(path, opType);
    if ((run.reference == KEST_STATE_STOPPED && transitionType == KEST_TRANSITION_STOP) ||
        (run.reference == KEST_STATE_STARTED && transitionType == KEST_TRANSITION_START))
        return KEST_SUCCESS;
    const bool stopping = !source && !channel;
    if (stopping) {
        // Below connected there is nothing to disconnect; only the input type is cleared, and
        // ExitStop is not run.
        if (run.reference < KEST_STATE_CONNECTED) {
            path->info.inputType = RUQ_INPUT_TYPE_NONE;
            return KEST_SUCCESS;
        }
        run.stopAfterDisconnect = true;
    }

    for (int steps = 0;; ++steps) {
        const int32_t ref = run.reference;
        int32_t next = -1;
        // A stop of a path caught between connect and start goes down to disconnected, as
        // from started, instead of on through ready and start.
        const bool stopMidway = stopping && transitionType == KEST_TRANSITION_FULL && ref >= KEST_STATE_CONNECTED &&
                                ref <= KEST_STATE_READY;
        // Keeps a state outside 0 to 7 from indexing the tables; next then stays -1 and the step
        // is refused.
        if (ref >= 0 && ref <= KEST_STATE_STARTED)
            next = path->preemption || stopMidway ? preemptionTransitionMatrix[ref]
                                                  : kestStateTransitionMatrix[transitionType][ref];
        if (next == -1 || steps >= kMaxSteps) {
            // Nothing valid to do from here: refuse, leaving the states where they are.
            std::printf(path->preemption ? "\n\nINVALID Preemption Transition order currentState: 0x%x transition: 0x%x\n"
                                         : "\n\nINVALID Transition order currentState: 0x%x transition: 0x%x\n",
                        static_cast<unsigned>(ref), static_cast<unsigned>(transitionType));
            return KEST_ERR_BUSY;
        }
        // With video at 7 and audio at 2, a full change first stops the video alone; then both are
        // at 2 and take the later steps together.
        run.stepSet = ((opType & KEST_OP_VIDEO) && path->videoState == ref ? KEST_OP_VIDEO : 0u) |
                      ((opType & KEST_OP_AUDIO) && path->audioState == ref ? KEST_OP_AUDIO : 0u);
        if (kest_step_observer)
            kest_step_observer(path, next, run.stepSet);
        switch (next) {
        case KEST_STATE_STOPPED: run.Stop(); break;
        case KEST_STATE_DISCONNECTED: run.Disconnect(); break;
        case KEST_STATE_CONNECTED: run.Connect(); break;
        case KEST_STATE_CONFIGURED: run.Configure(); break;
        case KEST_STATE_READY:
            if (KEST_RESULT rc = run.Ready())
                return rc;
            break;
        case KEST_STATE_STARTED: run.Start(); break;
        default: std::printf("Invalid state: 0x%x encountered!!\n", static_cast<unsigned>(next)); break;
        }
        if (run.Video())
            path->videoState = next;
        if (run.Audio())
            path->audioState = next;
        // Levels the two sub-paths. With video at 7 and audio at 5, stopping the video leaves 2
        // and 5; the next reference would be 5, and on a full change audio would reach 7 alone and
        // end the ladder with the video still stopped. Setting audio to 2 lets both climb
        // together.
        if (opType == (KEST_OP_VIDEO | KEST_OP_AUDIO) && next == KEST_STATE_STOPPED) {
            if (path->videoState >= KEST_STATE_DISCONNECTED)
                path->videoState = KEST_STATE_STOPPED;
            if (path->audioState >= KEST_STATE_DISCONNECTED)
                path->audioState = KEST_STATE_STOPPED;
        }
        if (path->preemption) {
            // Preemption covers one step only and bypasses the final-state test. A full change
            // caught at 5 goes to 3, and then by row 0 through 4, 5 and 6 to 7.
            path->preemption = 0;
            if (!run.carryOn)
                break;
        } else {
            if (!run.carryOn)
                break;
            run.carryOn = next != kestFinalStateMatrix[transitionType];
            if (!run.carryOn)
                break;
        }
        run.reference = ReferenceState(path, opType);
    }

    // Must wait until the loop is over, since Stop and Disconnect still read the path information
    // that ExitStop clears.
    if (stopping)
        run.ExitStop();
    return run.firstFailure;
}
