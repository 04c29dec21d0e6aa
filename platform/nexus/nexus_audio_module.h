/* Audio module settings that apply to every audio stage. */
#pragma once

#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Steps of the volume ramps the audio outputs take on mute and volume changes. */
typedef struct NEXUS_AudioRampStepSettings {
    uint32_t muteRampStep;
    uint32_t volumeRampStep;
} NEXUS_AudioRampStepSettings;

void NEXUS_AudioModule_GetRampStepSettings(NEXUS_AudioRampStepSettings* settings);
NEXUS_Error NEXUS_AudioModule_SetRampStepSettings(const NEXUS_AudioRampStepSettings* settings);

#ifdef __cplusplus
}

namespace sim {
// The ramp steps as last written.
NEXUS_AudioRampStepSettings AudioRampSteps();
} // namespace sim
#endif
