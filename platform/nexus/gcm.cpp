#include "platform/nexus/gcm.h"
#include "platform/nexus/gcm_sim.h"
#include "platform/nexus/dfb_panel.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex g_lock;
IDirectFB* g_dfb = nullptr;
IDirectFBDisplayLayer* g_layer = nullptr;
bool g_initialised = false; // DirectFBInit may run once per process

} // namespace

namespace sim::gcm {

DFBResult Start(const Options& options) {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_dfb)
        return DFB_OK;
    if (!g_initialised) {
        int argc = 1;
        static char name[] = "tvset";
        static char* args[] = {name, nullptr};
        char** argv = args;
        DFBResult r = DirectFBInit(&argc, &argv);
        if (r != DFB_OK)
            return r;
        g_initialised = true;
    }
    RegisterPanelSystem();
    const std::string mode = std::to_string(options.width) + "x" + std::to_string(options.height);
    DirectFBSetOption("system", options.system);
    DirectFBSetOption("mode", mode.c_str());
    DirectFBSetOption("pixelformat", "ARGB");
    DirectFBSetOption("no-vt", nullptr);
    DirectFBSetOption("no-sighandler", nullptr);
    DirectFBSetOption("no-cursor", nullptr);
    DirectFBSetOption("quiet", nullptr);
    DirectFBSetOption("no-banner", nullptr);
    // DirectFB's own copy routine moves eight bytes a step; the C library's uses the widest
    // registers the processor has, and opaque blits are most of a redraw.
    DirectFBSetOption("memcpy", "libc");
    // The layer starts with one front buffer: the window stack composes the windows into it at
    // each flip, with no back buffer to copy to the front after the composition. The panel then
    // shows its windows by themselves (below).
    DirectFBSetOption("layer-buffer-mode", "frontonly");

    IDirectFB* dfb = nullptr;
    DFBResult r = DirectFBCreate(&dfb);
    if (r != DFB_OK)
        return r;
    IDirectFBDisplayLayer* layer = nullptr;
    r = dfb->GetDisplayLayer(dfb, DLID_PRIMARY, &layer);
    if (r == DFB_OK)
        r = layer->SetCooperativeLevel(layer, DLSCL_ADMINISTRATIVE);
    if (r == DFB_OK && std::strcmp(options.system, kPanelSystem) == 0) {
        // The panel's display reads each window out of its own buffer, as hardware windows: a
        // flip is then shown without the window stack copying the window into the layer.
        DFBDisplayLayerConfig config;
        std::memset(&config, 0, sizeof config);
        config.flags = DLCONF_BUFFERMODE;
        config.buffermode = DLBM_WINDOWS;
        r = layer->SetConfiguration(layer, &config);
    }
    if (r != DFB_OK) {
        if (layer)
            layer->Release(layer);
        dfb->Release(dfb);
        return r;
    }
    g_dfb = dfb;
    g_layer = layer;
    return DFB_OK;
}

void Stop() {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_layer)
        g_layer->Release(g_layer);
    if (g_dfb)
        g_dfb->Release(g_dfb);
    g_layer = nullptr;
    g_dfb = nullptr;
}

bool Running() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_dfb != nullptr;
}

} // namespace sim::gcm

extern "C" IDirectFB* GCM_GetDirectFB(void) {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_dfb;
}

extern "C" IDirectFBDisplayLayer* GCM_GetDisplayLayer(int, int, DFBSurfacePixelFormat) {
    // The layer runs in the mode the set was started with; the OSD always asks
    // for the panel's 960 x 540 ARGB.
    std::lock_guard<std::mutex> guard(g_lock);
    return g_layer;
}
