/*
 * Starts DirectFB for tests and copies surface pixels out through a read lock, which is released
 * again before the copy is returned.
 */
#include "tests/support/directfb_env.h"

#include "kit/GE/GenBitmap.h"
#include "platform/nexus/gcm.h"
#include "platform/nexus/gcm_sim.h"

#include <gtest/gtest.h>

#include <cstring>

namespace testing_support {

IDirectFB* RequireDirectFB() {
    const DFBResult r = sim::gcm::Start();
    EXPECT_EQ(r, DFB_OK) << DirectFBErrorString(r);
    return GCM_GetDirectFB();
}

uint32_t ReadPixel(IDirectFBSurface* surface, int x, int y) {
    void* data = nullptr;
    int pitch = 0;
    GenEndLock(surface); // a source's lock kept from a run of drawing
    if (surface->Lock(surface, DSLF_READ, &data, &pitch) != DFB_OK)
        return 0;
    // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels: with a
    // pitch of 256, pixel (3, 2) lies at byte 512 + 12 = 524.
    const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data) + y * pitch)[x];
    surface->Unlock(surface);
    return p;
}

std::vector<uint32_t> ReadPixels(IDirectFBSurface* surface) {
    int w = 0, h = 0, pitch = 0;
    void* data = nullptr;
    surface->GetSize(surface, &w, &h);
    GenEndLock(surface);
    if (surface->Lock(surface, DSLF_READ, &data, &pitch) != DFB_OK)
        return {};
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    // Rows are copied one by one because the pitch may be wider than w * 4 bytes, while the result
    // is packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(w)], static_cast<const uint8_t*>(data) + size_t(y) * size_t(pitch),
                    size_t(w) * 4);
    surface->Unlock(surface);
    return pixels;
}

} // namespace testing_support
