// Input band: the streamer input band the tuners' transport streams come in on.
#include <cstring>

#include "platform/nexus/nexus_transport.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hInputBand = nullptr;
}

namespace {

// The words of the source configuration the input band is set up from.
enum InputBandWord { r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11 };

NEXUS_InputBand Band() { return static_cast<NEXUS_InputBand>(reinterpret_cast<uintptr_t>(hInputBand)); }

AAL_HANDLE input_band_gethandle(const char* name) {
    return name && std::strcmp(name, "InputBand") == 0 ? hInputBand : nullptr;
}

KEST_RESULT input_band_open(AAL_COMPONENT*) {
    NEXUS_InputBand band = 0;
    if (KEST_RESULT rc = AAL_DRIVER_CALL(NEXUS_Platform_GetStreamerInputBand(0, &band)))
        return rc;
    hInputBand = reinterpret_cast<AAL_HANDLE>(uintptr_t{band});
    return KEST_SUCCESS;
}

KEST_RESULT input_band_close(AAL_COMPONENT*) {
    hInputBand = nullptr;
    return KEST_SUCCESS;
}

KEST_RESULT input_band_action(AAL_COMPONENT*, AAL_ACTION action_type, uintptr_t* p) {
    if (action_type != AAL_ACTION_INPUT_BAND_CONFIG)
        return KEST_SUCCESS;
    const auto* r = reinterpret_cast<const uint32_t*>(p[0]);
    if (!r)
        return KEST_ERR_NULL_POINTER;
    NEXUS_InputBandSettings inputBandSettings;
    NEXUS_InputBand_GetSettings(Band(), &inputBandSettings);
    inputBandSettings.validEnabled = r[r9] != 0;
    inputBandSettings.clockActiveHigh = r[r0] != 0;
    inputBandSettings.dataActiveHigh = r[r8] != 0;
    inputBandSettings.syncActiveHigh = r[r6] != 0;
    inputBandSettings.validActiveHigh = r[r7] != 0;
    inputBandSettings.serialInput = r[r4] != 0;
    inputBandSettings.serialLsbFirst = r[r5] != 0;
    inputBandSettings.parallelInput = (r[r11] == 0 || r[r11] == 3 || r[r11] == 7) ? 1 : 0;
    inputBandSettings.packetLength = r[r1] & 0xFFFF;
    return AAL_DRIVER_CALL(NEXUS_InputBand_SetSettings(Band(), &inputBandSettings));
}

AAL_COMPONENT Record() {
    AAL_COMPONENT c = aal_stub_component(AAL_COMPONENT_INPUT_BAND, input_band_gethandle, input_band_open,
                                         input_band_close);
    c.action = input_band_action;
    return c;
}

} // namespace

extern "C" {
AAL_COMPONENT component_input_band = Record();
}
