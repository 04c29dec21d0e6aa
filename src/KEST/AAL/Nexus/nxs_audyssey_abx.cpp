// Audyssey ABX stage: bass extension.
#include <cstdio>

#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
// Open fills this handle and Ops::Close clears it after shutting the connector down. Config and
// the actions use it as it stands, so a successful open has to come first.
AAL_HANDLE hABX = nullptr;
uint32_t bAbxStarted = 0;
}

namespace {

const nxs::StageCalls<NEXUS_AudysseyAbxHandle> kCalls = {
    NEXUS_AudysseyAbx_GetConnector,
    NEXUS_AudysseyAbx_Close,
    NEXUS_AudysseyAbx_AddInput,
    NEXUS_AudysseyAbx_RemoveInput,
    "NEXUS_AudysseyAbx_AddInput((NEXUS_AudysseyAbxHandle)sink, Input)",
    "NEXUS_AudysseyAbx_RemoveInput((NEXUS_AudysseyAbxHandle)sink, Input)",
};
using Ops = nxs::StageOps<NEXUS_AudysseyAbxHandle, hABX, kCalls>;

NEXUS_AudysseyAbxHandle Abx() {
    return static_cast<NEXUS_AudysseyAbxHandle>(hABX);
}

AAL_HANDLE abx_gethandle(const char* name) {
    return nxs::Answers(name, "ABX") ? hABX : nullptr;
}

KEST_RESULT abx_open(AAL_COMPONENT*) {
    hABX = NEXUS_AudysseyAbx_Open(0, nullptr);
    return hABX ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

// Changes no value: the driver's current settings are read and set again as they are, and the
// result of that set becomes the result of config.
KEST_RESULT abx_config(AAL_COMPONENT*, AAL_HANDLE, void*) {
    NEXUS_AudysseyAbxHandle hAbxHandle = Abx();
    NEXUS_AudysseyAbxSettings abxSettings;
    NEXUS_AudysseyAbx_GetSettings(hAbxHandle, &abxSettings);
    return AAL_DRIVER_CALL(NEXUS_AudysseyAbx_SetSettings(hAbxHandle, &abxSettings));
}

KEST_RESULT abx_action(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    // While the stage is stopped an action still reports success, so a caller of 1 or 7 finds its
    // words untouched.
    if (!nxs::Started(bAbxStarted))
        return KEST_SUCCESS;
    NEXUS_AudysseyAbxHandle hAbxHandle = Abx();
    const uint32_t number = nxs::ActionNumber(code);
    // Handled before the settings are read. Only the connector is shut down; hABX stays set for
    // Ops::Close.
    if (number == 8) {
        Ops::Shutdown();
        return KEST_SUCCESS;
    }
    // Setters change their fields in this copy and fall out to the common write at the end, so the
    // other fields keep their values. The getters 1 and 7 return before that write.
    NEXUS_AudysseyAbxSettings abxSettings;
    NEXUS_AudysseyAbx_GetSettings(hAbxHandle, &abxSettings);
    switch (number) {
    case 0:
        abxSettings.enabled = w[0] != 0;
        std::printf("########## ABX : enabled = %s\n", abxSettings.enabled ? "TRUE" : "FALSE");
        break;
    case 1:
        nxs::Put(w[0], abxSettings.enabled);
        return KEST_SUCCESS;
    case 3:
        abxSettings.filterSet = static_cast<uint32_t>(w[0]);
        std::printf("ABX: Update filterSet = %u\n", abxSettings.filterSet);
        break;
    case 4:
        abxSettings.harmonicGain = static_cast<uint32_t>(w[0]);
        std::printf("ABX: Update harmonicGain = %u\n", abxSettings.harmonicGain);
        break;
    case 5:
        abxSettings.dryGain = static_cast<uint32_t>(w[0]);
        std::printf("ABX: Update dryGain = %u\n", abxSettings.dryGain);
        break;
    case 6:
        // Copied field by field, so anything else in the settings keeps the driver's value. A null
        // record leaves the copy unchanged, and it is still written back.
        if (const auto* record = nxs::Record<NEXUS_AudysseyAbxSettings>(w[0])) {
            abxSettings.enabled = record->enabled;
            abxSettings.filterSet = record->filterSet;
            abxSettings.harmonicGain = record->harmonicGain;
            abxSettings.dryGain = record->dryGain;
        }
        break;
    case 7:
        // Needs four words, each an address or null; a null one is skipped and the others are
        // still filled.
        nxs::Put(w[0], abxSettings.enabled);
        nxs::Put(w[1], abxSettings.filterSet);
        nxs::Put(w[2], abxSettings.harmonicGain);
        nxs::Put(w[3], abxSettings.dryGain);
        return KEST_SUCCESS;
    default: // 2 and unknown numbers write the settings back as they are
        break;
    }
    return AAL_DRIVER_CALL(NEXUS_AudysseyAbx_SetSettings(hAbxHandle, &abxSettings));
}

} // namespace

AAL_COMPONENT component_abx = {
    0,
    AAL_COMPONENT_ABX,
    abx_gethandle,
    nxs::NoOp,
    nxs::NoOp,
    abx_open,
    Ops::Close,
    nxs::StartStage<bAbxStarted>,
    nxs::StopStage<bAbxStarted>,
    Ops::Connect,
    Ops::Disconnect,
    abx_config,
    abx_action,
};
