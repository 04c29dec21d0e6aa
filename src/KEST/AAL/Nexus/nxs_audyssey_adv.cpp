// Audyssey ADV stage: dynamic volume and equalisation between the decoders and the outputs.
#include <cstdio>

#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
// Null until adv_open succeeds and again after Ops::Close. Config, actions and close work on this
// global, while a join works on the sink handle it is passed.
AAL_HANDLE hADV = nullptr;
uint32_t bAdvStarted = 0;
}

namespace {

const nxs::StageCalls<NEXUS_AudysseyAdvHandle> kCalls = {
    NEXUS_AudysseyAdv_GetConnector,
    NEXUS_AudysseyAdv_Close,
    NEXUS_AudysseyAdv_AddInput,
    NEXUS_AudysseyAdv_RemoveInput,
    "NEXUS_AudysseyAdv_AddInput((NEXUS_AudysseyAdvHandle)sink, Input)",
    "NEXUS_AudysseyAdv_RemoveInput((NEXUS_AudysseyAdvHandle)sink, Input)",
};
using Ops = nxs::StageOps<NEXUS_AudysseyAdvHandle, hADV, kCalls>;

NEXUS_AudysseyAdvHandle Adv() {
    return static_cast<NEXUS_AudysseyAdvHandle>(hADV);
}

AAL_HANDLE adv_gethandle(const char* name) {
    return nxs::Answers(name, "ADV") ? hADV : nullptr;
}

// A refused open leaves hADV null, so a later Ops::Close returns at once without a driver call.
KEST_RESULT adv_open(AAL_COMPONENT*) {
    hADV = NEXUS_AudysseyAdv_Open(0, nullptr);
    return hADV ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

// Sets the current settings again unchanged; what earlier actions configured survives a config.
KEST_RESULT adv_config(AAL_COMPONENT*, AAL_HANDLE, void*) {
    NEXUS_AudysseyAdvHandle hAdvHandle = Adv();
    NEXUS_AudysseyAdvSettings advSettings;
    NEXUS_AudysseyAdv_GetSettings(hAdvHandle, &advSettings);
    return AAL_DRIVER_CALL(NEXUS_AudysseyAdv_SetSettings(hAdvHandle, &advSettings));
}

KEST_RESULT adv_action(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    if (!nxs::Started(bAdvStarted))
        return KEST_SUCCESS;
    NEXUS_AudysseyAdvHandle hAdvHandle = Adv();
    const uint32_t number = nxs::ActionNumber(code);
    if (number == 16) { // AAL_ACTION_ADV_SHUTDOWN
        Ops::Shutdown();
        return KEST_SUCCESS;
    }
    NEXUS_AudysseyAdvSettings advSettings;
    NEXUS_AudysseyAdv_GetSettings(hAdvHandle, &advSettings);
    // Both words are read here for every number that gets this far, so the caller's array needs at
    // least two entries even when the action uses one or none.
    const int32_t v0 = static_cast<int32_t>(w[0]);
    const int32_t v1 = static_cast<int32_t>(w[1]);
    switch (number) {
    case 0:
        advSettings.enabled = w[0] != 0;
        std::printf("ADV: Update enabled = %d\n", advSettings.enabled);
        break;
    case 1:
        nxs::Put(w[0], advSettings.enabled);
        return KEST_SUCCESS;
    case 2:
        // Both values reach the driver in a single write; actions 9 and 10 set them one at a time.
        advSettings.volume = v0;
        advSettings.gainCompression = v1;
        break;
    case 3:
        // Only the low 8 bits count: 0x1FF is stored as 0xFF.
        advSettings.channelMask = static_cast<uint8_t>(w[0]);
        std::printf("ADV: Update channelMask = %d\n", advSettings.channelMask);
        break;
    case 4:
        advSettings.reInitialize = w[0] != 0;
        std::printf("ADV: Update reInitialize = %d\n", advSettings.reInitialize);
        break;
    case 5:
        advSettings.volumeScalingEnabled = w[0] != 0;
        std::printf("ADV: Update volumeScalingEnabled = %d\n", advSettings.volumeScalingEnabled);
        break;
    case 6:
        advSettings.dynamicSurroundGainEnabled = w[0] != 0;
        std::printf("ADV: Update dynamicSurroundGainEnabled = %d\n", advSettings.dynamicSurroundGainEnabled);
        break;
    case 7:
        advSettings.hiLoCompress = w[0] != 0;
        std::printf("ADV: Update hiLoCompress = %d\n", advSettings.hiLoCompress);
        break;
    case 8:
        advSettings.dynamicEqMode = v0;
        std::printf("ADV: Update dynamicEqMode = %d\n", advSettings.dynamicEqMode);
        break;
    case 9:
        advSettings.volume = v0;
        std::printf("ADV: Update volume = %d\n", advSettings.volume);
        break;
    case 10:
        advSettings.gainCompression = v0;
        std::printf("ADV: Update gainCompression = %d\n", advSettings.gainCompression);
        break;
    case 11:
        advSettings.headroomOffset = v0;
        std::printf("ADV: Update headroomOffset = %d\n", advSettings.headroomOffset);
        break;
    case 12:
        // The index is compared as an unsigned word, so a negative one such as -1 becomes huge and
        // is refused too. A refused index changes nothing, but the settings are still written
        // back.
        if (w[0] < NEXUS_AUDYSSEY_ADV_CHANNELS) {
            advSettings.chCalbGain[w[0]] = v1;
            std::printf("ADV: chCalbGain[%d] = %d\n", v0, v1);
        }
        break;
    case 13:
        if (w[0] < NEXUS_AUDYSSEY_ADV_CHANNELS) {
            advSettings.chCalcLevel[w[0]] = v1;
            std::printf("ADV: chCalcLevel[%d] = %d\n", v0, v1);
        }
        break;
    case 14: {
        const auto* record = nxs::Record<NEXUS_AudysseyAdvSettings>(w[0]);
        if (!record)
            return KEST_SUCCESS;
        // An identical record ends here without a driver write. The comparison covers the whole
        // struct, padding included, so a record built from scratch can differ although its fields
        // match; one obtained through action 15 starts from the driver's own bytes.
        if (nxs::SameRecord(advSettings, record)) {
            std::printf("########## ADV : same settings. Ignore this call.\n");
            return KEST_SUCCESS;
        }
        std::memcpy(&advSettings, record, sizeof advSettings);
        break;
    }
    case 15: {
        auto* out = reinterpret_cast<NEXUS_AudysseyAdvSettings*>(w[0]);
        if (!out)
            return KEST_SUCCESS;
        std::memcpy(out, &advSettings, sizeof advSettings);
        // The levels the stage measured, not the configured ones.
        NEXUS_AudysseyAdvStatus status{};
        // The copy above must come first, because this replaces part of it. A record read here and
        // handed back through action 14 therefore sets the measured levels as configured ones.
        NEXUS_AudysseyAdv_GetStatus(hAdvHandle, &status);
        std::memcpy(out->chCalcLevel, status.chCalcLevel, sizeof out->chCalcLevel);
        return KEST_SUCCESS;
    }
    case 17:
        // Same effect as action 4 with a non-zero word, but the caller's words do not matter.
        advSettings.reInitialize = true;
        break;
    default:
        break;
    }
    return AAL_DRIVER_CALL(NEXUS_AudysseyAdv_SetSettings(hAdvHandle, &advSettings));
}

} // namespace

// Start and stop only flip bAdvStarted and make no driver call; the flag decides whether
// adv_action does anything.
AAL_COMPONENT component_adv = {
    0,
    AAL_COMPONENT_ADV,
    adv_gethandle,
    nxs::NoOp,
    nxs::NoOp,
    adv_open,
    Ops::Close,
    nxs::StartStage<bAdvStarted>,
    nxs::StopStage<bAdvStarted>,
    Ops::Connect,
    Ops::Disconnect,
    adv_config,
    adv_action,
};
