// Section message: the driver's section filters, driven by the demultiplexer through five
// actions. No instance name, no path role.
#include "src/KEST/AAL/Nexus/nxs_message.h"

#include <algorithm>
#include <cstring>

#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/nexus_message.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/AAL/aal_stub.h"

namespace {

constexpr size_t kMaxContiguousMessage = 8192;
constexpr size_t kHeaderBytes = 3;

size_t RoundUp4(size_t n) { return (n + 3) & ~size_t{3}; }

size_t SectionLength(const uint8_t* header) { return ((header[1] & 0x0F) * 256u + header[2]) + kHeaderBytes; }

KEST_RESULT Open(uintptr_t* p) {
    auto* out = reinterpret_cast<NEXUS_MessageHandle*>(p[0]);
    NEXUS_MessageSettings settings;
    NEXUS_Message_GetDefaultSettings(&settings);
    settings.bufferSize = p[3];
    settings.maxContiguousMessageSize = kMaxContiguousMessage;
    settings.dataReady = NEXUS_CallbackDesc{reinterpret_cast<NEXUS_Callback>(p[1]), reinterpret_cast<void*>(p[2]), 0};
    NEXUS_MessageHandle handle = NEXUS_Message_Open(&settings);
    if (out)
        *out = handle;
    return KEST_SUCCESS;
}

KEST_RESULT RouteBand(uint32_t bank) {
    const bool fe1 = bank == 1;
    NEXUS_FrontendUserParameters userParams{};
    if (KEST_RESULT rc = AAL_DRIVER_CALL(
            NEXUS_Frontend_GetUserParameters((NEXUS_FrontendHandle)(fe1 ? hFe1 : hFe), &userParams)))
        return rc;
    const NEXUS_ParserBand band = fe1 ? 1 : 0;
    NEXUS_ParserBandSettings parserBandSettings;
    NEXUS_ParserBand_GetSettings(band, &parserBandSettings);
    parserBandSettings.sourceType = NEXUS_ParserBandSourceType_eInputBand;
    parserBandSettings.inputBand = static_cast<NEXUS_InputBand>(userParams.param1);
    return AAL_DRIVER_CALL(NEXUS_ParserBand_SetSettings(band, &parserBandSettings));
}

KEST_RESULT Start(uintptr_t* action_param) {
    auto handle = reinterpret_cast<NEXUS_MessageHandle>(action_param[0]);
    const auto* M = reinterpret_cast<const uint8_t*>(action_param[2]);
    const auto* V = reinterpret_cast<const uint8_t*>(action_param[3]);
    const auto* X = reinterpret_cast<const uint8_t*>(action_param[4]);
    if (!M || !V || !X)
        return KEST_ERR_FAILURE;
    NEXUS_MessageStartSettings MessageStartSettings;
    NEXUS_Message_GetDefaultStartSettings(handle, &MessageStartSettings);
    MessageStartSettings.pidChannel = reinterpret_cast<NEXUS_PidChannelHandle>(action_param[1]);
    MessageStartSettings.format = 0;
    MessageStartSettings.psfCrcDisabled = action_param[5] != 0;
    MessageStartSettings.psiCrcDisabled = action_param[6] != 0;
    NEXUS_MessageFilter& f = MessageStartSettings.filter;
    // Position 0 is the table id, position 1 section byte 1; the length byte 2 has no
    // position, so positions 2 to 14 take bytes 3 to 15.
    for (size_t pos = 0; pos < 15; ++pos) {
        const size_t b = pos < 2 ? pos : pos + 1;
        f.mask[pos] = get_inclusion_bits(M[b], X[b]);
        f.coefficient[pos] = V[b];
        f.exclusion[pos] = get_exclusion_bits(M[b], X[b]);
    }
    f.mask[15] = 0xFF;
    f.coefficient[15] = 0;
    f.exclusion[15] = 0xFF;
    if (NEXUS_Error e = NEXUS_Message_Start((NEXUS_MessageHandle)action_param[0], &MessageStartSettings)) {
        if (KEST_RESULT rc =
                aal_driver_result(e, "NEXUS_Message_Start((NEXUS_MessageHandle)action_param[0], &MessageStartSettings)",
                                  __FILE_NAME__, __LINE__))
            return rc;
    }
    return RouteBand(static_cast<uint32_t>(action_param[7]));
}

// Reads one whole section. Its header is parsed only once its three bytes are there; a
// section the driver wrote across the end of its ring comes in two parts and is put back
// together; one that is not all there, or is longer than the buffer, is taken out of the
// driver buffer and dropped. Nothing is released beyond what the driver has filled.
KEST_RESULT Read(uintptr_t* action_param) {
    auto handle = reinterpret_cast<NEXUS_MessageHandle>(action_param[0]);
    auto* section = reinterpret_cast<uint8_t*>(action_param[1]);
    auto* length = reinterpret_cast<size_t*>(action_param[2]);
    auto* consumed = reinterpret_cast<size_t*>(action_param[3]);
    if (!length)
        return KEST_ERR_FAILURE;
    *length = 0;
    if (consumed)
        *consumed = 0;
    if (!section)
        return KEST_ERR_FAILURE;

    uint8_t header[kHeaderBytes] = {};
    size_t have = 0; // bytes of this section taken so far
    size_t need = 0; // its whole length once the header is complete
    size_t released = 0;
    for (int part = 0; part < 2; ++part) {
        const void* buffer = nullptr;
        size_t filled = 0;
        if (NEXUS_Message_GetBuffer(handle, &buffer, &filled) != NEXUS_SUCCESS || filled == 0 || !buffer)
            break;
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        for (size_t i = 0; have + i < kHeaderBytes && i < filled; ++i)
            header[have + i] = bytes[i];
        if (!need && have + filled >= kHeaderBytes)
            need = SectionLength(header);
        // The part of this piece that belongs to the section, and what is released with it:
        // the padding up to 4 bytes once the section is whole, never more than is filled.
        size_t take = filled, release = filled;
        if (need && have + filled >= need) {
            take = need - have;
            release = std::min(filled, RoundUp4(need) - have);
        }
        if (need <= AAL_MESSAGE_SECTION_MAX)
            std::memcpy(section + have, bytes, std::min(take, AAL_MESSAGE_SECTION_MAX - have));
        have += take;
        *length = 0;
        if (NEXUS_Message_ReadComplete((NEXUS_MessageHandle)action_param[0], release) != NEXUS_SUCCESS) {
            AAL_PRINT_FAILED("NEXUS_Message_ReadComplete((NEXUS_MessageHandle)action_param[0], *((size_t *)action_param[2]))",
                             KEST_ERR_UNSUPPORTED);
            if (consumed)
                *consumed = released;
            return KEST_ERR_UNSUPPORTED;
        }
        released += release;
        if (need && have >= need)
            break;
    }
    if (consumed)
        *consumed = released;
    if (need && have == need && need <= AAL_MESSAGE_SECTION_MAX)
        *length = need;
    return KEST_SUCCESS;
}

KEST_RESULT message_action(AAL_COMPONENT*, AAL_ACTION action_type, uintptr_t* p) {
    switch (action_type) {
    case AAL_ACTION_MESSAGE_CLOSE:
        NEXUS_Message_Close(reinterpret_cast<NEXUS_MessageHandle>(p[0]));
        return KEST_SUCCESS;
    case AAL_ACTION_MESSAGE_OPEN:
        return Open(p);
    case AAL_ACTION_MESSAGE_START:
        return Start(p);
    case AAL_ACTION_MESSAGE_STOP:
        NEXUS_Message_Stop(reinterpret_cast<NEXUS_MessageHandle>(p[0]));
        return KEST_SUCCESS;
    case AAL_ACTION_MESSAGE_READ:
        return Read(p);
    default:
        return KEST_SUCCESS;
    }
}

// No instance name: only the actions do something.
AAL_COMPONENT Record() {
    AAL_COMPONENT c = aal_stub_component(AAL_COMPONENT_MESSAGE, nullptr, nullptr, nullptr);
    c.action = message_action;
    return c;
}

} // namespace

extern "C" {

uint8_t get_inclusion_bits(uint8_t m, uint8_t x) { return static_cast<uint8_t>(~(m & ~x)); }
uint8_t get_exclusion_bits(uint8_t m, uint8_t x) { return static_cast<uint8_t>(~(x & ~m)); }

AAL_COMPONENT component_message = Record();

} // extern "C"
