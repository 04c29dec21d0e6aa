// I2S input: a PCM source of its own, started and stopped with the path; it takes no inputs.
#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"

extern "C" {
AAL_HANDLE hI2SI = nullptr;
}

namespace {

NEXUS_I2sInputHandle I2s() {
    return static_cast<NEXUS_I2sInputHandle>(hI2SI);
}

AAL_HANDLE i2si_gethandle(const char* name) {
    return nxs::Answers(name, "I2SI") ? hI2SI : nullptr;
}

KEST_RESULT i2si_open(AAL_COMPONENT*) {
    hI2SI = NEXUS_I2sInput_Open(0, nullptr);
    return hI2SI ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

KEST_RESULT i2si_close(AAL_COMPONENT*) {
    if (!hI2SI)
        return KEST_SUCCESS;
    NEXUS_AudioInput_Shutdown(NEXUS_I2sInput_GetConnector(I2s()));
    NEXUS_I2sInput_Close(I2s());
    hI2SI = nullptr;
    return KEST_SUCCESS;
}

KEST_RESULT i2si_start(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    return AAL_DRIVER_CALL(NEXUS_I2sInput_Start((NEXUS_I2sInputHandle)hI2SI));
}

KEST_RESULT i2si_stop(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    NEXUS_I2sInput_Stop(I2s());
    return KEST_SUCCESS;
}

} // namespace

AAL_COMPONENT component_i2si = {
    0,          AAL_COMPONENT_I2SI, i2si_gethandle, nxs::NoOp,   nxs::NoOp,     i2si_open,     i2si_close,
    i2si_start, i2si_stop,          nxs::NoJoin,    nxs::NoJoin, nxs::NoConfig, nxs::NoAction,
};
