// Auto volume leveller: evens out the loudness between programmes and sources.
#include <cstdio>

#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
// Set by avl_open, replaced by action 15 and cleared by Ops::Close, so code here fetches it
// through Avl() for each call and keeps no copy between calls.
AAL_HANDLE hAutoLevel = nullptr;
uint32_t bAVLStarted = 0;
}

namespace {

const nxs::StageCalls<NEXUS_AutoVolumeLevelHandle> kCalls = {
    NEXUS_AutoVolumeLevel_GetConnector,
    NEXUS_AutoVolumeLevel_Close,
    NEXUS_AutoVolumeLevel_AddInput,
    NEXUS_AutoVolumeLevel_RemoveInput,
    "NEXUS_AutoVolumeLevel_AddInput((NEXUS_AutoVolumeLevelHandle)sink, Input)",
    "NEXUS_AutoVolumeLevel_RemoveInput((NEXUS_AutoVolumeLevelHandle)sink, Input)",
};
using Ops = nxs::StageOps<NEXUS_AutoVolumeLevelHandle, hAutoLevel, kCalls>;

// Marks a table entry that avl_config skips, which means INT32_MIN itself cannot be written
// through the tables.
constexpr int kKeep = INT32_MIN; // the parameter keeps its value

// Parameters 1 to 11 written at config: broadcast inputs and the others.
constexpr int32_t kBroadcast[NEXUS_AUTO_VOLUME_LEVEL_PARAMETERS] = {-18, -24, 6,     kKeep, 25600, 25600,
                                                                    3,   1,   32767, 3,     3};
// Differs from the broadcast table in parameters 5, 6, 8 and 10. Parameter 4 is kept in both, so
// config leaves it as the driver or an earlier action set it.
constexpr int32_t kOther[NEXUS_AUTO_VOLUME_LEVEL_PARAMETERS] = {-18, -24, 6,     kKeep, 32736, 32256,
                                                                3,   4,   32767, 5,     3};

NEXUS_AutoVolumeLevelHandle Avl() {
    return static_cast<NEXUS_AutoVolumeLevelHandle>(hAutoLevel);
}

AAL_HANDLE avl_gethandle(const char* name) {
    return nxs::Answers(name, "AUTOLEVEL") ? hAutoLevel : nullptr;
}

KEST_RESULT avl_open(AAL_COMPONENT*) {
    hAutoLevel = NEXUS_AutoVolumeLevel_Open(0, nullptr);
    return hAutoLevel ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

KEST_RESULT avl_config(AAL_COMPONENT*, AAL_HANDLE, void* info) {
    const auto* path = static_cast<const KEST_PATH_INFO*>(info);
    // A null path counts as not broadcast and gets the kOther values.
    const bool broadcast =
        path && (path->inputType == RUQ_INPUT_TYPE_DIGITAL_RF1 || path->inputType == RUQ_INPUT_TYPE_RF);
    const int32_t* values = broadcast ? kBroadcast : kOther;
    NEXUS_AutoVolumeLevelHandle hAvlHandle = Avl();
    NEXUS_AutoVolumeLevelSettings avlSettings;
    NEXUS_AutoVolumeLevel_GetSettings(hAvlHandle, &avlSettings);
    // Config switches the leveller on and overwrites the table's parameters, so an action 0 that
    // disabled it, or a parameter set by an action, does not outlast the next config.
    avlSettings.enabled = true;
    for (int i = 0; i < NEXUS_AUTO_VOLUME_LEVEL_PARAMETERS; ++i)
        if (values[i] != kKeep)
            avlSettings.parameter[i] = values[i];
    return AAL_DRIVER_CALL(NEXUS_AutoVolumeLevel_SetSettings(hAvlHandle, &avlSettings));
}

KEST_RESULT avl_action(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    if (!nxs::Started(bAVLStarted))
        return KEST_SUCCESS;
    const uint32_t number = nxs::ActionNumber(code);
    if (number == 14) {
        Ops::Shutdown();
        return KEST_SUCCESS;
    }
    if (number == 15) { // a fresh stage with the driver's defaults
        hAutoLevel = NEXUS_AutoVolumeLevel_Open(0, nullptr);
        return KEST_SUCCESS;
    }
    NEXUS_AutoVolumeLevelHandle hAvlHandle = Avl();
    NEXUS_AutoVolumeLevelSettings avlSettings;
    NEXUS_AutoVolumeLevel_GetSettings(hAvlHandle, &avlSettings);
    if (number == 0) {
        avlSettings.enabled = w[0] != 0;
    } else if (number <= NEXUS_AUTO_VOLUME_LEVEL_PARAMETERS) {
        // Action numbers count from 1 and the array from 0: action 1 writes parameter[0], action
        // 11 writes parameter[10]. Number 0 has to be caught by the branch before, or the index
        // would wrap.
        avlSettings.parameter[number - 1] = static_cast<int32_t>(w[0]);
    } else if (number == 12) {
        // Word 0 takes the enabled state and word i + 1 takes parameter[i], so the caller supplies
        // one word more than there are parameters. Null words are skipped.
        nxs::Put(w[0], avlSettings.enabled);
        for (int i = 0; i < NEXUS_AUTO_VOLUME_LEVEL_PARAMETERS; ++i)
            nxs::Put(w[i + 1], avlSettings.parameter[i]);
        return KEST_SUCCESS;
    } else if (number == 13) {
        const auto* record = nxs::Record<NEXUS_AutoVolumeLevelSettings>(w[0]);
        // The null test has to stand first, since the comparison reads through the record.
        if (!record || nxs::SameRecord(avlSettings, record))
            return KEST_SUCCESS;
        std::memcpy(&avlSettings, record, sizeof avlSettings);
    }
    // Numbers above 15 match no branch and write the settings back unchanged.
    return AAL_DRIVER_CALL(NEXUS_AutoVolumeLevel_SetSettings(hAvlHandle, &avlSettings));
}

} // namespace

AAL_COMPONENT component_autolevel = {
    0,
    AAL_COMPONENT_AUTOLEVEL,
    avl_gethandle,
    nxs::NoOp,
    nxs::NoOp,
    avl_open,
    Ops::Close,
    nxs::StartStage<bAVLStarted>,
    nxs::StopStage<bAVLStarted>,
    Ops::Connect,
    Ops::Disconnect,
    avl_config,
    avl_action,
};
