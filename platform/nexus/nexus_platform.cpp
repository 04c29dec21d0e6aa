#include "platform/nexus/nexus_platform.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/nexus/sim.h"

namespace {

// The board's devices exist once per process, as on the set.
const NEXUS_PlatformConfiguration& Board() {
    static const NEXUS_PlatformConfiguration config = [] {
        NEXUS_PlatformConfiguration c{};
        for (int i = 0; i < NEXUS_MAX_FRONTENDS; ++i)
            c.frontend[i] = sim::AsHandle<NEXUS_FrontendHandle>(sim::Create("Frontend", i));
        for (int i = 0; i < NEXUS_NUM_I2S_OUTPUTS; ++i)
            c.outputs.i2s[i] = sim::AsHandle<NEXUS_I2sOutputHandle>(sim::Create("I2sOutput", i));
        for (int i = 0; i < NEXUS_NUM_AUDIO_DACS; ++i)
            c.outputs.audioDacs[i] = sim::AsHandle<NEXUS_AudioDacHandle>(sim::Create("AudioDac", i));
        for (int i = 0; i < NEXUS_NUM_SPDIF_OUTPUTS; ++i)
            c.outputs.spdif[i] = sim::AsHandle<NEXUS_SpdifOutputHandle>(sim::Create("SpdifOutput", i));
        for (int i = 0; i < NEXUS_NUM_PANEL_OUTPUTS; ++i)
            c.panelOutput[i] = sim::AsHandle<NEXUS_PanelOutputHandle>(sim::Create("PanelOutput", i));
        return c;
    }();
    return config;
}

} // namespace

extern "C" {

void NEXUS_Platform_GetConfiguration(NEXUS_PlatformConfiguration* config) {
    sim::Log("NEXUS_Platform_GetConfiguration");
    if (!config)
        return;
    *config = Board();
    for (unsigned i = 0; i < NEXUS_NUM_I2C_CHANNELS; ++i)
        config->i2c[i] = sim::nexus::PlatformI2c(i);
}

const char* NEXUS_GetEnv(const char* name) {
    sim::Log("NEXUS_GetEnv", nullptr, name ? name : "");
    return name ? std::getenv(name) : nullptr;
}

int NEXUS_atoi(const char* text) {
    if (!text)
        return 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 0);
    if (end == text)
        return 0;
    if (v > 0x7FFFFFFFL)
        return 0x7FFFFFFF;
    if (v < -0x7FFFFFFFL - 1)
        return -0x7FFFFFFF - 1;
    return static_cast<int>(v);
}

} // extern "C"
