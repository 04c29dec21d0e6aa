// 2D graphics: only holds the graphics handle, checked out for the library's client.
#include <cstring>

#include "platform/nexus/b_nrm.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hGraphics2d = nullptr;
}

namespace {

constexpr int kGraphicsIndex = 18;

AAL_HANDLE gfx_gethandle(const char* name) { return name && std::strcmp(name, "GFX2D") == 0 ? hGraphics2d : nullptr; }

KEST_RESULT gfx_open(AAL_COMPONENT*) {
    hGraphics2d = B_NRM_CheckoutHandle(B_NRM_KIND_GRAPHICS2D, kGraphicsIndex, nxs::NrmClient());
    return hGraphics2d ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED;
}

KEST_RESULT gfx_close(AAL_COMPONENT*) {
    if (hGraphics2d)
        B_NRM_CheckinHandle(hGraphics2d, nxs::NrmClient());
    hGraphics2d = nullptr;
    return KEST_SUCCESS;
}

} // namespace

AAL_COMPONENT component_graphics2d = aal_stub_component(AAL_COMPONENT_GRAPHICS2D, gfx_gethandle, gfx_open, gfx_close);
