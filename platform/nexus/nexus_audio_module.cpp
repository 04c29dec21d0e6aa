#include "platform/nexus/nexus_audio_module.h"

#include <mutex>
#include <string>

#include "platform/nexus/sim.h"

namespace {

struct RampState {
    std::mutex m;
    NEXUS_AudioRampStepSettings settings{0x20, 0x20};
};

RampState& Ramp() {
    static RampState* s = [] {
        auto* r = new RampState;
        sim::OnReset([r] {
            std::lock_guard<std::mutex> g(r->m);
            r->settings = NEXUS_AudioRampStepSettings{0x20, 0x20};
        });
        return r;
    }();
    return *s;
}

} // namespace

extern "C" {

void NEXUS_AudioModule_GetRampStepSettings(NEXUS_AudioRampStepSettings* settings) {
    sim::Log("NEXUS_AudioModule_GetRampStepSettings");
    if (!settings)
        return;
    RampState& r = Ramp();
    std::lock_guard<std::mutex> g(r.m);
    *settings = r.settings;
}

NEXUS_Error NEXUS_AudioModule_SetRampStepSettings(const NEXUS_AudioRampStepSettings* settings) {
    if (!settings) {
        sim::Log("NEXUS_AudioModule_SetRampStepSettings");
        return NEXUS_INVALID_PARAMETER;
    }
    if (int rc = sim::Enter("NEXUS_AudioModule_SetRampStepSettings", nullptr,
                            std::to_string(settings->muteRampStep) + "," +
                                std::to_string(settings->volumeRampStep)))
        return rc;
    RampState& r = Ramp();
    std::lock_guard<std::mutex> g(r.m);
    r.settings = *settings;
    return NEXUS_SUCCESS;
}

} // extern "C"

namespace sim {
NEXUS_AudioRampStepSettings AudioRampSteps() {
    RampState& r = Ramp();
    std::lock_guard<std::mutex> g(r.m);
    return r.settings;
}
} // namespace sim
