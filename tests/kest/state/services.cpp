// The middleware services that the stand-ins do not offer, as the library finds them in
// the host process: recorded, with answers a test sets.
#include <cstring>

#include "src/KEST/kest_services.h"
#include "tests/kest/state/state_fixture.h"

namespace kest_test {
Services& TheServices() {
    static Services s;
    return s;
}
} // namespace kest_test

using kest_test::TheServices;

extern "C" {

int RUQ_DisplayOutput_PanelGetOutputResolution(uint32_t* width, uint32_t* height) {
    *width = TheServices().panelWidth;
    *height = TheServices().panelHeight;
    return 0;
}

int tuzk_scaling_CalculateVideoRectangle(KEST_PATH*, int32_t* placement, int32_t a, int32_t b, int32_t h,
                                         int32_t v, int32_t mode) {
    TheServices().scaling.push_back({placement ? *placement : -1, a, b, h, v, mode});
    return 0;
}

int tuzk_storage_GetAutoProperty(KEST_PATH*, int32_t, int32_t* value, int32_t) {
    *value = TheServices().autoPosition;
    return TheServices().autoPropertyRc;
}

int hgl_update_VGAparams(void) {
    ++TheServices().vgaParamsUpdates;
    return 0;
}

int RUQ_GetVGALUT(void** table, uint16_t* size, uint32_t, uint32_t) {
    static uint32_t lut[2 + 4] = {0, 0, 1, 2, 3, 4};
    ++TheServices().lutRequests;
    *table = lut;
    *size = 4;
    return 0;
}

} // extern "C"
