#include "tests/support/directfb_env.h"

#include "platform/nexus/gcm.h"
#include "platform/nexus/gcm_sim.h"

#include <gtest/gtest.h>

namespace testing_support {

IDirectFB* RequireDirectFB() {
    const DFBResult r = sim::gcm::Start();
    EXPECT_EQ(r, DFB_OK) << DirectFBErrorString(r);
    return GCM_GetDirectFB();
}

uint32_t ReadPixel(IDirectFBSurface* surface, int x, int y) {
    void* data = nullptr;
    int pitch = 0;
    if (surface->Lock(surface, DSLF_READ, &data, &pitch) != DFB_OK)
        return 0;
    const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data) + y * pitch)[x];
    surface->Unlock(surface);
    return p;
}

} // namespace testing_support
