// SRS TruVolume stage: loudness levelling.
#include <cstdio>

#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
// Ops holds a reference to this variable, so its shutdown in action 14 and the reopening in action
// 15 concern the same handle.
AAL_HANDLE hTruVolume = nullptr;
uint32_t bTruVolStarted = 0;
}

namespace {

// Positional, with the strings repeating the add and remove calls beside them; keep each pair in
// step.
const nxs::StageCalls<NEXUS_TruVolumeHandle> kCalls = {
    NEXUS_TruVolume_GetConnector,
    NEXUS_TruVolume_Close,
    NEXUS_TruVolume_AddInput,
    NEXUS_TruVolume_RemoveInput,
    "NEXUS_TruVolume_AddInput((NEXUS_TruVolumeHandle)sink, Input)",
    "NEXUS_TruVolume_RemoveInput((NEXUS_TruVolumeHandle)sink, Input)",
};
using Ops = nxs::StageOps<NEXUS_TruVolumeHandle, hTruVolume, kCalls>;

// The default case of tvol_action relies on this bound: a number of 17 would index value3 at 14,
// far beyond its seven entries.
constexpr uint32_t kLastNumber = 16;

NEXUS_TruVolumeHandle TruVol() {
    return static_cast<NEXUS_TruVolumeHandle>(hTruVolume);
}

AAL_HANDLE tvol_gethandle(const char* name) {
    return nxs::Answers(name, "TRU_VOLUME") ? hTruVolume : nullptr;
}

// Opens the stage with the driver's defaults but switched off; action 0 turns it on.
KEST_RESULT tvol_open(AAL_COMPONENT*) {
    NEXUS_TruVolumeSettings eSettings;
    NEXUS_TruVolume_GetDefaultSettings(&eSettings);
    eSettings.enabled = false;
    hTruVolume = NEXUS_TruVolume_Open(0, &eSettings);
    return hTruVolume ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

// Sets flag10 on each configuration, which overrides an earlier action 10. The other fields stay
// as the driver reports them.
KEST_RESULT tvol_config(AAL_COMPONENT*, AAL_HANDLE, void*) {
    NEXUS_TruVolumeHandle hHandle = TruVol();
    NEXUS_TruVolumeSettings eSettings;
    NEXUS_TruVolume_GetSettings(hHandle, &eSettings);
    eSettings.flag10 = true;
    return AAL_DRIVER_CALL(NEXUS_TruVolume_SetSettings(hHandle, &eSettings));
}

// Ignored until the stage is started. Single-value actions take word 0, change one field of the
// driver's current settings and write the whole structure back.
KEST_RESULT tvol_action(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    if (!nxs::Started(bTruVolStarted))
        return KEST_SUCCESS;
    const uint32_t number = nxs::ActionNumber(code);
    if (number > kLastNumber)
        return KEST_SUCCESS;
    // Closing and reopening come before the handle is fetched, because the code below needs a
    // stage that is open.
    if (number == 14) {
        Ops::Shutdown();
        return KEST_SUCCESS;
    }
    if (number == 15) {
        hTruVolume = NEXUS_TruVolume_Open(0, nullptr);
        return KEST_SUCCESS;
    }
    NEXUS_TruVolumeHandle hHandle = TruVol();
    NEXUS_TruVolumeSettings eSettings;
    NEXUS_TruVolume_GetSettings(hHandle, &eSettings);
    const bool flag = w[0] != 0;
    const int32_t value = static_cast<int32_t>(w[0]);
    switch (number) {
    case 0:
        eSettings.enabled = flag;
        break;
    case 1:
        eSettings.value1 = value;
        break;
    case 2:
        eSettings.flag2 = flag;
        break;
    case 10:
        eSettings.flag10 = flag;
        break;
    case 11:
        eSettings.value11 = value;
        break;
    case 16:
        eSettings.flag16 = flag;
        break;
    case 12: {
        const auto* record = nxs::Record<NEXUS_TruVolumeSettings>(w[0]);
        if (!record)
            return KEST_SUCCESS;
        // Compared with what the driver holds now, not with the last record sent, so a field
        // changed by a single action in between makes the record count as new.
        if (nxs::SameRecord(eSettings, record)) {
            std::printf("############  TVOL: same settings. Ignore this call.\n");
            return KEST_SUCCESS;
        }
        std::memcpy(&eSettings, record, sizeof eSettings);
        break;
    }
    // Needs an array of at least 13 words: value3 takes words 3 to 9, and flag10, value11 and
    // flag16 follow in 10 to 12. It returns before the write, so a query never updates the driver.
    case 13:
        nxs::Put(w[0], eSettings.enabled);
        nxs::Put(w[1], eSettings.value1);
        nxs::Put(w[2], eSettings.flag2);
        for (int i = 0; i < 7; ++i)
            nxs::Put(w[3 + i], eSettings.value3[i]);
        nxs::Put(w[10], eSettings.flag10);
        nxs::Put(w[11], eSettings.value11);
        nxs::Put(w[12], eSettings.flag16);
        return KEST_SUCCESS;
    default:
        // The bound check and the cases above leave only 3 to 9 here, so number 3 sets entry 0 and
        // number 9 sets entry 6.
        eSettings.value3[number - 3] = value;
        break; // 3 to 9
    }
    return AAL_DRIVER_CALL(NEXUS_TruVolume_SetSettings(hHandle, &eSettings));
}

} // namespace

// The entries are positional. The start and stop entries share bTruVolStarted with the check at
// the top of tvol_action.
AAL_COMPONENT component_tru_volume = {
    0,
    AAL_COMPONENT_TRU_VOLUME,
    tvol_gethandle,
    nxs::NoOp,
    nxs::NoOp,
    tvol_open,
    Ops::Close,
    nxs::StartStage<bTruVolStarted>,
    nxs::StopStage<bTruVolStarted>,
    Ops::Connect,
    Ops::Disconnect,
    tvol_config,
    tvol_action,
};
