// Dolby ProLogic II stage: it only takes inputs.
#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
// Null until pl2_open succeeds, and passed to Ops as a template argument, so connecting and
// closing act on this same variable.
AAL_HANDLE hPL2 = nullptr;
}

namespace {

const nxs::StageCalls<NEXUS_ProLogic2Handle> kCalls = {
    NEXUS_ProLogic2_GetConnector,
    NEXUS_ProLogic2_Close,
    NEXUS_ProLogic2_AddInput,
    NEXUS_ProLogic2_RemoveInput,
    "NEXUS_ProLogic2_AddInput((NEXUS_ProLogic2Handle)sink, Input)",
    "NEXUS_ProLogic2_RemoveInput((NEXUS_ProLogic2Handle)sink, Input)",
};
using Ops = nxs::StageOps<NEXUS_ProLogic2Handle, hPL2, kCalls>;

AAL_HANDLE pl2_gethandle(const char* name) {
    // A null answer does not tell a wrong name from a stage that has not been opened.
    return nxs::Answers(name, "PL2") ? hPL2 : nullptr;
}

KEST_RESULT pl2_open(AAL_COMPONENT*) {
    hPL2 = NEXUS_ProLogic2_Open(0, nullptr);
    // A failed open leaves hPL2 null, so pl2_gethandle then has no handle to give.
    return hPL2 ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

} // namespace

AAL_COMPONENT component_pl2 = {
    0,          AAL_COMPONENT_PL2, pl2_gethandle, nxs::NoOp,       nxs::NoOp,     pl2_open,      Ops::Close,
    nxs::NoRun, nxs::NoRun,        Ops::Connect,  Ops::Disconnect, nxs::NoConfig, nxs::NoAction,
};
