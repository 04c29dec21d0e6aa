// Fuzzes the demultiplexer's section path without threads: table-id filters on one instance
// without tasks, bytes written into their driver rings (whole sections, raw chunks, writes
// across the ring's end), stops, restarts, closes and notices, some of them forged.
// Checked on every delivery: the length is 3 to 4096 and the one the section's header
// gives, and the filter that receives it is open and running. The stand-in refuses a release
// beyond what was written; such a refusal is a failure too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/nexus/nexus_message.h"
#include "platform/nexus/sim.h"
#include "src/KEST/AAL/aal.h"
#include "src/KEST/kest_dmx.h"
#include "src/KEST/kest_dmx_internal.h"

namespace {

constexpr uint32_t kInstance = 2;
constexpr int kFilters = 4;

// Reads past the end of the input give zeros instead of failing, so an operation that starts with
// too few bytes left still gets all its operands.
struct Input {
    const uint8_t* p;
    size_t n;
    bool Empty() const { return n == 0; }
    uint8_t Byte() {
        if (!n)
            return 0;
        --n;
        return *p++;
    }
    uint16_t Word() { return static_cast<uint16_t>(Byte() << 8 | Byte()); }
};

uint32_t gHandle = 0;
std::vector<uint8_t> gBuffer(4096);

void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// The range check comes first because the header check reads section bytes 1 and 2. The header's
// length is the low 12 bits of those two bytes and counts what follows them: bytes 0xB0 0x0A mean
// 10, so 13 must be delivered.
void OnSection(uint32_t handle, DmxTidFilter filter, const DMX_SECTION_DELIVERY* d) {
    if (d->length < 3 || d->length > 4096)
        Fail("delivered length out of range");
    const size_t header = ((d->section[1] & 0x0Fu) << 8 | d->section[2]) + 3u;
    if (header != d->length)
        Fail("delivered length differs from the header's");
    uint32_t valid = 0;
    if (DMX_IsSectionValid(handle, filter, static_cast<uint32_t>(d->generation), &valid) || !valid)
        Fail("delivery to a filter that changed");
}

// The delivery mode is set before the front end opens and the instance is created, so nothing runs
// under another mode first.
bool Setup() {
    sim::SetDelivery(sim::Delivery::Manual);
    component_fe.open(&component_fe);
    return DMX_Initialize(kInstance, &gHandle, 2, 2, 2, 0) == KEST_SUCCESS;
}

struct Slot {
    DmxTidFilter filter = 0;
    bool running = false;
};

// Returns 0 when the filter is refused, which the callers take as an empty slot. Two possible pids
// for four slots mean that filters often share one.
DmxTidFilter Open(Input& in) {
    const uint16_t pid = static_cast<uint16_t>(0x100 + (in.Byte() & 1));
    const uint8_t tableId = in.Byte();
    // The byte gives sizes from 64 to 4096 in steps of 64: 0 gives 64, 63 gives 64 + 4 * 63 * 16 =
    // 4096.
    const uint32_t bufferSize = 64u + 4u * (in.Byte() % 64) * 16u; // small rings: the end is met often
    const DMX_TID_OPTIONS options{bufferSize, 0, 0};
    DmxTidFilter f = 0;
    if (DMX_OpenTidFilterEx(gHandle, 0, pid, tableId, &options, &f))
        return 0;
    DMX_RegisterCallback(gHandle, f, OnSection, 0);
    uint8_t mask[15], value[15], exclusion[15];
    const uint32_t length = in.Byte() % 17; // 16 is out of range and refused
    for (int i = 0; i < 15; ++i) {
        mask[i] = in.Byte();
        value[i] = in.Byte();
        exclusion[i] = (in.Byte() & 1) ? mask[i] : 0;
    }
    // The result is not looked at: after a refused mask the filter is still open and still goes
    // through the operations.
    DMX_SetTidFilterMaskEx(gHandle, f, mask, value, exclusion, length);
    return f;
}

// The handle carries the bank in bit 25 and the filter's index in bits 19 to 24. An entry not in
// use gives null, which makes the write operations do nothing.
NEXUS_MessageHandle MessageOf(DmxTidFilter f) {
    const dmx::Bank& b = gpDMX->instance[kInstance].bank[(f >> 25) & 1];
    const dmx::TidFilter& t = b.tid[(f >> 19) & 0x3F];
    return t.inUse ? reinterpret_cast<NEXUS_MessageHandle>(b.section[t.sectionIndex].message) : nullptr;
}

// Takes the section's present tag, so the notice matches the filter's current state. It does not
// test the entry for use; callers pass the handle of a slot that holds a filter.
dmx::SectionMessage Notice(DmxTidFilter f) {
    const uint32_t bank = (f >> 25) & 1;
    const dmx::Bank& b = gpDMX->instance[kInstance].bank[bank];
    const uint8_t s = b.tid[(f >> 19) & 0x3F].sectionIndex;
    return {dmx::ContextWord(kInstance, bank, s, b.section[s].tag), b.section[s].message, {}};
}

std::vector<uint8_t> MakeSection(uint8_t tableId, size_t total, Input& in) {
    std::vector<uint8_t> s(total < 3 ? 3 : total);
    const size_t field = s.size() - 3;
    s[0] = tableId;
    // The length field has 12 bits, so totals above 4098 wrap: 4199 gives a field of 4196, stored
    // as 100, and the header then announces 103 bytes.
    s[1] = static_cast<uint8_t>(0xB0 | ((field >> 8) & 0x0F));
    s[2] = static_cast<uint8_t>(field);
    for (size_t i = 3; i < s.size() && i < 16; ++i)
        s[i] = in.Byte();
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The instance is set up once per process and outlives each input, which is why the end of the
    // run has to close every filter.
    static const bool ready = Setup();
    if (!ready)
        return 0;
    Input in{data, size};
    Slot slots[kFilters];
    for (Slot& s : slots)
        s.filter = Open(in);

    for (int op = 0; op < 64 && !in.Empty(); ++op) {
        const uint8_t code = in.Byte();
        // The high four bits choose the slot and the low four the operation: 0x53 starts slot 1,
        // since 5 % 4 is 1. Codes 8 to 15 do nothing.
        Slot& slot = slots[(code >> 4) % kFilters];
        NEXUS_MessageHandle m = slot.filter ? MessageOf(slot.filter) : nullptr;
        switch (code & 0x0F) {
        case 0: { // raw chunk, as a driver might write it
            std::vector<uint8_t> chunk(in.Byte());
            for (uint8_t& b : chunk)
                b = in.Byte();
            if (m)
                sim::nexus::MessageWrite(m, chunk, false);
            break;
        }
        case 1: { // a whole section
            const uint8_t tableId = in.Byte();
            const size_t total = in.Word() % 4200;
            if (m)
                sim::nexus::MessageWriteSection(m, MakeSection(tableId, total, in), false);
            break;
        }
        case 2: // the next write meets the ring's end
            // The position lies 1 to 16 bytes before the end, so a write of 17 bytes or more
            // crosses it.
            if (m)
                sim::nexus::MessagePlaceAt(m, sim::nexus::MessageRingSize(m) - 1 - in.Byte() % 16);
            break;
        case 3:
            if (slot.filter && !slot.running)
                slot.running = DMX_StartTidFilter(gHandle, slot.filter) == KEST_SUCCESS;
            break;
        case 4:
            if (slot.filter && slot.running && DMX_StopTidFilter(gHandle, slot.filter) == KEST_SUCCESS)
                slot.running = false;
            break;
        case 5:
            if (slot.filter) {
                dmx::ProcessSectionMessage(kInstance, Notice(slot.filter), gBuffer.data());
            }
            break;
        case 6: { // a forged notice
            dmx::SectionMessage n{};
            n.context = static_cast<uintptr_t>(in.Word()) << 16 | in.Word();
            n.message = slot.filter ? Notice(slot.filter).message : 0;
            dmx::ProcessSectionMessage(kInstance, n, gBuffer.data());
            break;
        }
        case 7:
            if (slot.filter) {
                // The slot may be stopped already, so the result is ignored. Resetting the slot
                // clears its running flag before the new filter takes its place.
                DMX_StopTidFilter(gHandle, slot.filter);
                DMX_CloseTidFilter(gHandle, slot.filter);
                slot = Slot{};
                slot.filter = Open(in);
            }
            break;
        default:
            break;
        }
    }
    for (Slot& s : slots) {
        if (!s.filter)
            continue;
        if (s.running)
            DMX_StopTidFilter(gHandle, s.filter);
        DMX_CloseTidFilter(gHandle, s.filter);
    }
    // Looked at after the closes, so that releases made while closing count too. The list is then
    // cleared, or the next input would be blamed for this one's calls.
    for (const sim::Call& c : sim::Calls())
        if (c.name == "NEXUS_Message_ReadComplete refused")
            Fail("released more than the driver had filled");
    sim::ClearCalls();
    return 0;
}
