// tvgui on the simulated set: opens the OSD window, draws a test card and saves it.
#include "platform/nexus/gcm.h"
#include "platform/nexus/gcm_sim.h"
#include "platform/sim/png_dump.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main() {
    const DFBResult r = sim::gcm::Start();
    if (r != DFB_OK) {
        std::fprintf(stderr, "tvgui: DirectFB did not start: %s\n", DirectFBErrorString(r));
        return 1;
    }
    IDirectFBDisplayLayer* layer = GCM_GetDisplayLayer(960, 540, DSPF_ARGB);
    DFBWindowDescription wd;
    std::memset(&wd, 0, sizeof wd);
    wd.flags = static_cast<DFBWindowDescriptionFlags>(DWDESC_CAPS | DWDESC_WIDTH | DWDESC_HEIGHT |
                                                      DWDESC_PIXELFORMAT | DWDESC_POSX | DWDESC_POSY |
                                                      DWDESC_SURFACE_CAPS);
    wd.caps = DWCAPS_ALPHACHANNEL;
    wd.width = 960;
    wd.height = 540;
    wd.pixelformat = DSPF_ARGB;
    wd.surface_caps = DSCAPS_VIDEOONLY;
    IDirectFBWindow* window = nullptr;
    IDirectFBSurface* surface = nullptr;
    if (!layer || layer->CreateWindow(layer, &wd, &window) != DFB_OK ||
        window->GetSurface(window, &surface) != DFB_OK) {
        std::fprintf(stderr, "tvgui: the OSD window could not be created\n");
        return 1;
    }
    window->SetOpacity(window, 255);

    // Test card: eight colour bars over a grey frame.
    static const uint32_t bars[] = {0xFFC0C0C0, 0xFFC0C000, 0xFF00C0C0, 0xFF00C000,
                                    0xFFC000C0, 0xFFC00000, 0xFF0000C0, 0xFF101010};
    surface->Clear(surface, 0, 0, 0, 0);
    for (int i = 0; i < 8; ++i) {
        const uint32_t c = bars[i];
        surface->SetColor(surface, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, c >> 24);
        surface->FillRectangle(surface, 40 + i * 110, 40, 110, 380);
    }
    surface->SetColor(surface, 0x80, 0x80, 0x80, 0xFF);
    surface->DrawRectangle(surface, 20, 20, 920, 500);
    surface->Flip(surface, nullptr, DSFLIP_NONE);

    const char* out = std::getenv("TVGUI_SCREENSHOT");
    const char* path = out && *out ? out : "tvgui-screen.png";
    const bool saved = sim::SaveSurfacePng(path, surface);
    std::printf("tvgui: test card %s %s\n", saved ? "saved to" : "could not be saved to", path);

    surface->Release(surface);
    window->Release(window);
    sim::gcm::Stop();
    return saved ? 0 : 1;
}
