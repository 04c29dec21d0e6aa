// SRS TruSurround HD stage: virtual surround.
#include <cstdio>

#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
// Written by srs_open and by action 17, and bound into Ops, so code that keeps a copy across
// actions 16 or 17 holds a stale handle.
AAL_HANDLE hSRS = nullptr;
uint32_t bSrsStarted = 0;
}

namespace {

// Positional like the structure it fills; the two strings repeat the add and remove calls and have
// to change with them.
const nxs::StageCalls<NEXUS_TruSurroundHdHandle> kCalls = {
    NEXUS_TruSurroundHd_GetConnector,
    NEXUS_TruSurroundHd_Close,
    NEXUS_TruSurroundHd_AddInput,
    NEXUS_TruSurroundHd_RemoveInput,
    "NEXUS_TruSurroundHd_AddInput((NEXUS_TruSurroundHdHandle)sink, Input)",
    "NEXUS_TruSurroundHd_RemoveInput((NEXUS_TruSurroundHdHandle)sink, Input)",
};
using Ops = nxs::StageOps<NEXUS_TruSurroundHdHandle, hSRS, kCalls>;

NEXUS_TruSurroundHdHandle Srs() {
    return static_cast<NEXUS_TruSurroundHdHandle>(hSRS);
}

AAL_HANDLE srs_gethandle(const char* name) {
    return nxs::Answers(name, "SRS") ? hSRS : nullptr;
}

KEST_RESULT srs_open(AAL_COMPONENT*) {
    hSRS = NEXUS_TruSurroundHd_Open(0, nullptr);
    return hSRS ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

// Overwrites level10 and flag11, the fields that actions 10 and 11 set, so a configuration after
// those actions undoes them. The other fields are kept as read.
KEST_RESULT srs_config(AAL_COMPONENT*, AAL_HANDLE, void*) {
    NEXUS_TruSurroundHdHandle srsHandle = Srs();
    NEXUS_TruSurroundHdSettings srsSettings;
    NEXUS_TruSurroundHd_GetSettings(srsHandle, &srsSettings);
    srsSettings.level10 = 100;
    srsSettings.flag11 = false;
    return AAL_DRIVER_CALL(NEXUS_TruSurroundHd_SetSettings(srsHandle, &srsSettings));
}

// Each setter reads the driver's current settings, changes its own fields and writes the whole
// structure back, so no copy is kept here. Before the stage is started every action is accepted
// and ignored.
KEST_RESULT srs_action(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    if (!nxs::Started(bSrsStarted))
        return KEST_SUCCESS;
    const uint32_t number = nxs::ActionNumber(code);
    // Actions 16 and 17 close and open the stage, so they are handled before the handle is fetched
    // and its settings are read.
    if (number == 16) {
        Ops::Shutdown();
        return KEST_SUCCESS;
    }
    if (number == 17) {
        hSRS = NEXUS_TruSurroundHd_Open(0, nullptr);
        return KEST_SUCCESS;
    }
    NEXUS_TruSurroundHdHandle srsHandle = Srs();
    NEXUS_TruSurroundHdSettings srsSettings;
    NEXUS_TruSurroundHd_GetSettings(srsHandle, &srsSettings);
    const bool flag = w[0] != 0;
    // Keeps the low 32 bits as a signed number, so 0xFFFFFFFF becomes -1.
    const int32_t level = static_cast<int32_t>(w[0]);
    switch (number) {
    case 0:
        // Switches flag11 together with the stage, so a separate choice made through action 11
        // lasts only until the next action 0.
        srsSettings.enabled = srsSettings.flag11 = flag;
        break;
    case 1:
        nxs::Put(w[0], srsSettings.enabled);
        return KEST_SUCCESS;
    case 2:
        srsSettings.flag2 = flag;
        break;
    case 3:
        srsSettings.flag3 = flag;
        break;
    case 6:
        srsSettings.level6 = level;
        break;
    case 7:
        srsSettings.flag7 = flag;
        break;
    case 8:
        srsSettings.level8 = level;
        break;
    case 9:
        srsSettings.level9 = level;
        break;
    case 10:
        srsSettings.level10 = level;
        break;
    case 11:
        srsSettings.flag11 = flag;
        break;
    // Replaces the whole structure, including fields that single actions set earlier. A null
    // record is ignored.
    case 14: {
        const auto* record = nxs::Record<NEXUS_TruSurroundHdSettings>(w[0]);
        if (!record)
            return KEST_SUCCESS;
        if (nxs::SameRecord(srsSettings, record)) {
            std::printf("########## TSHD : same settings. Ignore this call.\n");
            return KEST_SUCCESS;
        }
        std::memcpy(&srsSettings, record, sizeof srsSettings);
        break;
    }
    // The word positions do not follow the action numbers: level10 goes with word 7, level9 with
    // word 8 and level6 with word 12. The caller's array therefore needs at least 13 words.
    case 15:
        nxs::Put(w[0], srsSettings.enabled);
        nxs::Put(w[1], srsSettings.flag2);
        nxs::Put(w[2], srsSettings.flag3);
        nxs::Put(w[12], srsSettings.level6);
        nxs::Put(w[5], srsSettings.flag7);
        nxs::Put(w[6], srsSettings.level8);
        nxs::Put(w[7], srsSettings.level10);
        nxs::Put(w[8], srsSettings.level9);
        nxs::Put(w[9], srsSettings.flag11);
        return KEST_SUCCESS;
    // Numbers without a case, such as 4 or 12, write the settings back unchanged.
    default:
        break;
    }
    return AAL_DRIVER_CALL(NEXUS_TruSurroundHd_SetSettings(srsHandle, &srsSettings));
}

} // namespace

AAL_COMPONENT component_srs = {
    0,
    AAL_COMPONENT_SRS,
    srs_gethandle,
    nxs::NoOp,
    nxs::NoOp,
    srs_open,
    Ops::Close,
    nxs::StartStage<bSrsStarted>,
    nxs::StopStage<bSrsStarted>,
    Ops::Connect,
    Ops::Disconnect,
    srs_config,
    srs_action,
};
