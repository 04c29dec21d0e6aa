// KEST_Swap: main and PIP exchange their pictures (mode 0) or their sound (mode 1).
#include <cstdio>
#include <utility>

#include "platform/ruq/ruq.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_internal.h"
#include "src/KEST/kest_monitor.h"
#include "src/KEST/kest_path_util.h"

namespace {

constexpr uint32_t kLastSwapMode = 1;
constexpr AAL_ACTION kWindowSwapInputs = 0x0600003E;

using kest_util::HasAudioOutputs;
using kest_util::IsRf;

KEST_RESULT StopAudio(KEST_PATH* p) {
    return kest_source_change_state_machine(p, nullptr, nullptr, KEST_OP_AUDIO, p->transactionId,
                                            KEST_TRANSITION_FULL);
}

// The audio chain again for the path's stored input: a channel for RF, a source otherwise.
KEST_RESULT StartAudio(KEST_PATH* p) {
    const KEST_INPUT input = p->info.input;
    const bool channel = IsRf(p->info.inputType);
    return kest_source_change_state_machine(p, channel ? nullptr : &input.source, channel ? &input.channel : nullptr,
                                            KEST_OP_AUDIO, p->transactionId, KEST_TRANSITION_FULL);
}

KEST_RESULT SwapPictures(KEST_PATH& main, KEST_PATH& pip) {
    for (KEST_PATH* p : {&main, &pip})
        if (HasAudioOutputs(p))
            if (KEST_RESULT rc = StopAudio(p))
                return rc;
    kest_monitor_idle(1);
    // The pictures and what is known of them move; audio states, outputs and subscribers stay.
    std::swap(main.info, pip.info);
    std::swap(main.imageRect, pip.imageRect);
    std::swap(main.reserved, pip.reserved);
    std::swap(main.monitoredAudioState, pip.monitoredAudioState);
    std::swap(main.monitoredVideoState, pip.monitoredVideoState);
    std::swap(main.videoState, pip.videoState);
    if (aal_source_swap(&main, &pip)) {
        std::printf("%s Cannot re-assign source path\n", "KEST_Swap");
        return KEST_ERR_FAILURE;
    }
    std::swap(main.transactionId, pip.transactionId);
    kest_monitor_swap();
    const int32_t mainSource = RUQ_source_GetSource(KEST_MAIN_PATH);
    const int32_t pipSource = RUQ_source_GetSource(KEST_PIP_PATH);
    RUQ_source_SetVideoSource(KEST_MAIN_PATH, pipSource, main.info.inputID);
    RUQ_source_SetVideoSource(KEST_PIP_PATH, mainSource, pip.info.inputID);
    kest_monitor_idle(0);
    for (KEST_PATH* p : {&main, &pip}) {
        if (!HasAudioOutputs(p) || p->info.inputType == RUQ_INPUT_TYPE_NONE)
            continue;
        const KEST_RESULT rc = StartAudio(p);
        TUZK_ApplyPathAudioProperties(p);
        if (rc)
            return rc;
    }
    aal::Action(kWindowSwapInputs, KEST_DEST_MAIN, &main.info, &pip.info, &pip);
    return KEST_SUCCESS;
}

KEST_RESULT SwapSound(KEST_PATH* paths[KEST_NUM_PATHS]) {
    // The monitored audio state goes with the outputs: a path that now has audio outputs got
    // them from the other path, whose state was kept.
    KEST_PATH_STATE kept[KEST_NUM_PATHS] = {0, 0};
    for (uint32_t i = 0; i < KEST_NUM_PATHS; ++i) {
        KEST_PATH* p = paths[i];
        if (!HasAudioOutputs(p))
            continue;
        const uint32_t hdmiAudio = p->info.audio.word[KEST_AUDIO_INFO_HDMI_AUDIO];
        kept[i] = p->monitoredAudioState;
        const KEST_RESULT rc = StopAudio(p);
        p->info.audio.word[KEST_AUDIO_INFO_HDMI_AUDIO] = hdmiAudio;
        if (rc)
            return rc;
    }
    const uint32_t mainAudio = paths[0]->destinationMask & KEST_DEST_AUDIO_MASK;
    const uint32_t pipAudio = paths[1]->destinationMask & KEST_DEST_AUDIO_MASK;
    paths[0]->destinationMask = (paths[0]->destinationMask & ~KEST_DEST_AUDIO_MASK) | pipAudio;
    paths[1]->destinationMask = (paths[1]->destinationMask & ~KEST_DEST_AUDIO_MASK) | mainAudio;
    for (uint32_t i = 0; i < KEST_NUM_PATHS; ++i) {
        KEST_PATH* p = paths[i];
        if (!HasAudioOutputs(p) || p->info.inputType == RUQ_INPUT_TYPE_NONE)
            continue;
        const KEST_RESULT rc = StartAudio(p);
        p->monitoredAudioState = kept[1 - i];
        TUZK_ApplyPathAudioProperties(p);
        if (rc)
            return rc;
    }
    return KEST_SUCCESS;
}

} // namespace

extern "C" KEST_RESULT KEST_Swap(uint32_t mode) {
    KestCall call;
    if (KEST_RESULT rc = call.Initialised().Check(mode > kLastSwapMode, KEST_ERR_OUT_OF_RANGE).Lock())
        return rc;
    KEST_PATH* paths[KEST_NUM_PATHS] = {call.PathRecord(KEST_MAIN_PATH), call.PathRecord(KEST_PIP_PATH)};
    return mode == 0 ? SwapPictures(*paths[0], *paths[1]) : SwapSound(paths);
}
