// The PIP background: one opaque black DirectFB window on the host's display layer, placed
// over the PIP video rectangle and shown or hidden through its opacity.
#include "src/KEST/kest_pip_background.h"

#include <directfb.h>

#include "platform/nexus/gcm.h"

namespace {

constexpr int kGraphicsWidth = 960;
constexpr int kGraphicsHeight = 540;
constexpr int kVideoWidth = 1920;
constexpr int kVideoHeight = 1080;

IDirectFBWindow* pipBgWindow = nullptr;
uint32_t bInited = 0;
KestPipRect PIP_Rect = {0, 0, 0, 0};

IDirectFBDisplayLayer* Layer() {
    return GCM_GetDisplayLayer(kGraphicsWidth, kGraphicsHeight, DSPF_ARGB);
}

void Flip(IDirectFBWindow* window) {
    IDirectFBSurface* surface = nullptr;
    if (window->GetSurface(window, &surface) != DFB_OK)
        return;
    surface->Flip(surface, nullptr, DSFLIP_NONE);
    surface->Release(surface);
}

} // namespace

extern "C" {

KEST_RESULT kest_pip_background_init(void) {
    if (bInited)
        return KEST_SUCCESS;
    IDirectFBDisplayLayer* layer = Layer();
    if (!layer)
        return KEST_SUCCESS; // not reported to callers; a later init tries again
    DFBWindowDescription desc{};
    desc.flags = static_cast<DFBWindowDescriptionFlags>(DWDESC_CAPS | DWDESC_WIDTH | DWDESC_HEIGHT |
                                                        DWDESC_POSX | DWDESC_POSY | DWDESC_OPTIONS);
    desc.caps = DWCAPS_ALPHACHANNEL;
    desc.width = kGraphicsWidth;
    desc.height = kGraphicsHeight;
    desc.posx = 0;
    desc.posy = 0;
    desc.options = static_cast<DFBWindowOptions>(DWOP_ALPHACHANNEL | DWOP_SCALE);
    IDirectFBWindow* window = nullptr;
    if (layer->CreateWindow(layer, &desc, &window) != DFB_OK || !window)
        return KEST_SUCCESS;
    IDirectFBSurface* surface = nullptr;
    if (window->GetSurface(window, &surface) == DFB_OK) {
        // Above the other windows of the layer, so that it covers the PIP rectangle once opaque.
        window->RaiseToTop(window);
        surface->Clear(surface, 0, 0, 0, 255);
        surface->Flip(surface, nullptr, DSFLIP_NONE);
        surface->Release(surface);
    }
    pipBgWindow = window;
    bInited = 1;
    return KEST_SUCCESS;
}

KEST_RESULT kest_pip_background_redraw(const uint16_t rect[4]) {
    if (!rect || rect[2] / 2 == 0 || rect[3] / 2 == 0)
        return KEST_ERR_INVALID_MODE;
    IDirectFBDisplayLayer* layer = Layer();
    DFBDisplayLayerConfig config{};
    if (!layer || layer->GetConfiguration(layer, &config) != DFB_OK)
        return KEST_SUCCESS;
    const int64_t W = config.width, H = config.height;
    PIP_Rect.x = static_cast<int16_t>(static_cast<int16_t>(rect[0]) * W / kVideoWidth);
    PIP_Rect.y = static_cast<int16_t>(static_cast<int16_t>(rect[1]) * H / kVideoHeight);
    PIP_Rect.width = static_cast<uint16_t>(rect[2] * W / kVideoWidth);
    PIP_Rect.height = static_cast<uint16_t>(rect[3] * H / kVideoHeight);
    if (pipBgWindow) {
        pipBgWindow->SetBounds(pipBgWindow, PIP_Rect.x, PIP_Rect.y, PIP_Rect.width, PIP_Rect.height);
        Flip(pipBgWindow);
    }
    return KEST_SUCCESS;
}

KEST_RESULT kest_pip_background_enable(uint32_t on) {
    if (PIP_Rect.width && PIP_Rect.height && pipBgWindow)
        pipBgWindow->SetOpacity(pipBgWindow, on ? 255 : 0);
    return KEST_SUCCESS;
}

void kest_pip_background_terminate(void) {
    if (pipBgWindow)
        pipBgWindow->Release(pipBgWindow);
    pipBgWindow = nullptr;
    bInited = 0;
}

void kest_pip_background_on(void) {
    kest_pip_background_enable(1);
}
void kest_pip_background_off(void) {
    kest_pip_background_enable(0);
}

} // extern "C"

KestPipRect kest_pip_background_rect() {
    return PIP_Rect;
}
IDirectFBWindow* kest_pip_background_window() {
    return pipBgWindow;
}
