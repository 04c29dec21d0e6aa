// Control of the graphics-context stand-in for tests and the simulated set.
#pragma once

#include <directfb.h>

#include "platform/nexus/dfb_panel.h"

namespace sim::gcm {

struct Options {
    // DirectFB system module: the set's panel needs no display (nor does DirectFB's "dummy").
    const char* system = kPanelSystem;
    int width = 960;
    int height = 540;
};

// Brings DirectFB up once per process (later calls return the same result).
DFBResult Start(const Options& options = {});
// Releases the layer and the main interface; GCM_GetDirectFB() is null again.
void Stop();
bool Running();

} // namespace sim::gcm
