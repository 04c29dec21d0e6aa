// STC: the shared system time clock and timebase 0, following the program's PCR.
#include <cstring>

#include "platform/nexus/b_nrm.h"
#include "platform/nexus/nexus_transport.h"
#include "src/KEST/AAL/Nexus/nxs_pid_channel.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
// Null until stc_open succeeds and again after stc_close. The video decoder's connect step
// compares its source handle with this one to recognise the clock.
AAL_HANDLE hStc = nullptr;
}

namespace {

constexpr NEXUS_Timebase kTimebase = 0;
constexpr uint32_t kMaxPcrError = 255, kTrackRange = 3;

// Edits only the caller's copy, which both callers first read from the driver so that fields not
// named here keep their values. Nothing takes effect until NEXUS_Timebase_SetSettings.
void FollowPcr(NEXUS_TimebaseSettings& timebaseSettings, NEXUS_PidChannelHandle channel) {
    timebaseSettings.sourceType = NEXUS_TimebaseSourceType_ePcr;
    timebaseSettings.pcr.pidChannel = channel;
    timebaseSettings.pcr.maxPcrError = kMaxPcrError;
    timebaseSettings.pcr.trackRange = kTrackRange;
}

AAL_HANDLE stc_gethandle(const char* name) { return name && std::strcmp(name, "STC") == 0 ? hStc : nullptr; }

KEST_RESULT stc_open(AAL_COMPONENT*) {
    hStc = B_NRM_GetHandleRef(B_NRM_KIND_STC_CHANNEL, 7, nxs::NrmClient());
    return hStc ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

// Clearing the handle makes a second close do nothing, so the reference is released once.
KEST_RESULT stc_close(AAL_COMPONENT*) {
    if (hStc)
        B_NRM_ReleaseHandleRef(hStc, nxs::NrmClient());
    hStc = nullptr;
    return KEST_SUCCESS;
}

// HDMI input gets automatic mode and leaves the timebase alone. Any other input, or a null info,
// gets PCR mode and rewrites the timebase as well.
KEST_RESULT stc_config(AAL_COMPONENT*, AAL_HANDLE, void* info) {
    const auto* input = static_cast<const KEST_PATH_INFO*>(info);
    NEXUS_StcChannelSettings stcSettings;
    // Starts from defaults, not the channel's current settings, so a PCR channel from an earlier
    // path is not carried over.
    NEXUS_StcChannel_GetDefaultSettings(0, &stcSettings);
    stcSettings.timebase = kTimebase;
    if (input && input->inputType == RUQ_INPUT_TYPE_HDMI) {
        stcSettings.mode = NEXUS_StcChannelMode_eAuto;
    } else {
        stcSettings.mode = NEXUS_StcChannelMode_ePcr;
        stcSettings.offsetThreshold = 0;
        NEXUS_TimebaseSettings timebaseSettings;
        NEXUS_Timebase_GetSettings(kTimebase, &timebaseSettings);
        if (hPidChannelPcr) {
            stcSettings.pcrPidChannel = static_cast<NEXUS_PidChannelHandle>(hPidChannelPcr);
            FollowPcr(timebaseSettings, static_cast<NEXUS_PidChannelHandle>(hPidChannelPcr));
            // The settings came from the driver, so a freeze already set there would otherwise
            // stay in force.
            timebaseSettings.freeze = false;
        } else {
            // With no PCR channel yet there is nothing to follow; AAL_ACTION_STC_SET_PCR can
            // switch the source later.
            timebaseSettings.sourceType = NEXUS_TimebaseSourceType_eFreeRun;
        }
        if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_Timebase_SetSettings(kTimebase, &timebaseSettings)))
            return rc;
    }
    if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_StcChannel_SetRate((NEXUS_StcChannelHandle)hStc, 1, 0)))
        return rc;
    return AAL_DRIVER_CALL(NEXUS_StcChannel_SetSettings((NEXUS_StcChannelHandle)hStc, &stcSettings));
}

KEST_RESULT stc_action(AAL_COMPONENT*, AAL_ACTION action_type, uintptr_t* p) {
    auto stc = static_cast<NEXUS_StcChannelHandle>(hStc);
    switch (action_type) {
    case AAL_ACTION_STC_GET_STC:
        // A null destination is skipped and still counts as success.
        if (auto* out = reinterpret_cast<uint32_t*>(p[0]))
            NEXUS_StcChannel_GetStc(stc, out);
        return KEST_SUCCESS;
    case AAL_ACTION_STC_SET_STC:
        return AAL_DRIVER_CALL(NEXUS_StcChannel_SetStc(stc, static_cast<uint32_t>(p[1])));
    case AAL_ACTION_STC_SET_PCR: {
        NEXUS_TimebaseSettings timebaseSettings;
        NEXUS_Timebase_GetSettings(kTimebase, &timebaseSettings);
        // Losing the PCR changes only the timebase; the STC channel's own settings stay as they
        // are.
        if (p[0] == KEST_NO_PID) {
            timebaseSettings.sourceType = NEXUS_TimebaseSourceType_eFreeRun;
        } else {
            auto channel = reinterpret_cast<NEXUS_PidChannelHandle>(p[1]);
            NEXUS_StcChannelSettings stcSettings;
            NEXUS_StcChannel_GetSettings(stc, &stcSettings);
            stcSettings.pcrPidChannel = channel;
            // The clock channel is switched first, so a failure here leaves the timebase on its
            // old source.
            if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_StcChannel_SetSettings(stc, &stcSettings)))
                return rc;
            FollowPcr(timebaseSettings, channel);
        }
        return AAL_DRIVER_CALL(NEXUS_Timebase_SetSettings(kTimebase, &timebaseSettings));
    }
    default:
        return KEST_SUCCESS;
    }
}

AAL_COMPONENT Record() {
    AAL_COMPONENT c = aal_stub_component(AAL_COMPONENT_STC, stc_gethandle, stc_open, stc_close);
    c.config = stc_config;
    c.action = stc_action;
    return c;
}

} // namespace

extern "C" {
// Filled by a function call during static initialisation, so static initialisers in other source
// files cannot count on it being ready.
AAL_COMPONENT component_stc = Record();
}
