// Parser bands: band 0 takes the first tuner's stream, band 1 the second's.
#include <cstring>

#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/nexus_transport.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
// The parser band numbers; the component's handles are the addresses of these words.
AAL_HANDLE hParserBand = reinterpret_cast<AAL_HANDLE>(uintptr_t{0});
AAL_HANDLE hParserBand1 = reinterpret_cast<AAL_HANDLE>(uintptr_t{1});
}

namespace {

AAL_HANDLE parser_band_gethandle(const char* name) {
    if (!name)
        return nullptr;
    if (std::strcmp(name, "PB0") == 0)
        return &hParserBand;
    if (std::strcmp(name, "PB1") == 0)
        return &hParserBand1;
    return nullptr;
}

KEST_RESULT parser_band_config(AAL_COMPONENT*, AAL_HANDLE, void* info) {
    const auto* input = static_cast<const KEST_PATH_INFO*>(info);
    const bool second = input && input->inputType == RUQ_INPUT_TYPE_DIGITAL_RF1;
    const auto band = static_cast<NEXUS_ParserBand>(reinterpret_cast<uintptr_t>(second ? hParserBand1 : hParserBand));
    NEXUS_ParserBandSettings parserBandSettings;
    NEXUS_ParserBand_GetSettings(band, &parserBandSettings);
    parserBandSettings.sourceType = NEXUS_ParserBandSourceType_eInputBand;
    NEXUS_FrontendUserParameters userParams{};
    if (KEST_RESULT rc =
            AAL_DRIVER_CALL(NEXUS_Frontend_GetUserParameters((NEXUS_FrontendHandle)(second ? hFe1 : hFe), &userParams)))
        return rc;
    parserBandSettings.inputBand = static_cast<NEXUS_InputBand>(userParams.param1);
    parserBandSettings.transportType = NEXUS_TransportType_eTs;
    return AAL_DRIVER_CALL(NEXUS_ParserBand_SetSettings(band, &parserBandSettings));
}

// The band numbers never close: the handles are the addresses of the two words.
AAL_COMPONENT Record() {
    AAL_COMPONENT c = aal_stub_component(AAL_COMPONENT_PARSER_BAND, parser_band_gethandle, nullptr, nullptr);
    c.config = parser_band_config;
    return c;
}

} // namespace

extern "C" {
AAL_COMPONENT component_parser_band = Record();
}
