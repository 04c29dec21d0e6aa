// Dolby ProLogic II stage: it only takes inputs.
#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
AAL_HANDLE hPL2 = nullptr;
}

namespace {

NEXUS_ProLogic2Handle Pl2() { return static_cast<NEXUS_ProLogic2Handle>(hPL2); }

AAL_HANDLE pl2_gethandle(const char* name) { return nxs::Answers(name, "PL2") ? hPL2 : nullptr; }

KEST_RESULT pl2_open(AAL_COMPONENT*) {
    hPL2 = NEXUS_ProLogic2_Open(0, nullptr);
    return hPL2 ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

KEST_RESULT pl2_close(AAL_COMPONENT*) {
    if (!hPL2)
        return KEST_SUCCESS;
    NEXUS_AudioInput_Shutdown(NEXUS_ProLogic2_GetConnector(Pl2()));
    NEXUS_ProLogic2_Close(Pl2());
    hPL2 = nullptr;
    return KEST_SUCCESS;
}

KEST_RESULT pl2_connect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE sink, void* info) {
    NEXUS_AudioInput Input = nxs::SourceConnector(hSource, info);
    NXS_JOIN_STAGE(NEXUS_ProLogic2_AddInput((NEXUS_ProLogic2Handle)sink, Input));
}

KEST_RESULT pl2_disconnect(AAL_COMPONENT*, AAL_HANDLE hSource, AAL_COMPONENT*, AAL_HANDLE sink, void* info) {
    NEXUS_AudioInput Input = nxs::SourceConnector(hSource, info);
    NXS_JOIN_STAGE(NEXUS_ProLogic2_RemoveInput((NEXUS_ProLogic2Handle)sink, Input));
}

} // namespace

AAL_COMPONENT component_pl2 = {
    0,          AAL_COMPONENT_PL2, pl2_gethandle, nxs::NoOp,     nxs::NoOp,      pl2_open,     pl2_close,
    nxs::NoRun, nxs::NoRun,        pl2_connect,   pl2_disconnect, nxs::NoConfig, nxs::NoAction,
};
