// Section filtering throughput: a synthetic stream of sections at 38.8 Mbit/s (the ATSC
// transport rate) through 32 table-id filters on one PID. "x_realtime" is how many times
// faster than the stream the library reads, compares and delivers its sections.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/nexus/nexus_message.h"
#include "platform/nexus/sim.h"
#include "src/KEST/AAL/aal.h"
#include "src/KEST/kest_dmx.h"
#include "src/KEST/kest_dmx_internal.h"

namespace {

constexpr double kStreamBytesPerSecond = 38.8e6 / 8;
constexpr int kFilters = 32;
constexpr int kSectionsPerBatch = 64;
constexpr size_t kSizes[] = {188, 1024, 512, 4096, 64, 2048};

// Count receives no pointer to a total of its own, so the sum lives at file scope and is zeroed
// before each run's loop.
uint64_t gDelivered = 0;

void Count(uint32_t, DmxTidFilter, const DMX_SECTION_DELIVERY* d) { gDelivered += d->length; }

// total includes the three header bytes and must be at least 3. The length field holds total - 3,
// its upper four bits in s[1] and the rest in s[2]: 4096 gives 4093 = 0xFFD, stored as 0xBF 0xFD.
std::vector<uint8_t> Section(uint8_t tableId, size_t total) {
    std::vector<uint8_t> s(total, 0x5A);
    s[0] = tableId;
    s[1] = static_cast<uint8_t>(0xB0 | (((total - 3) >> 8) & 0x0F));
    s[2] = static_cast<uint8_t>(total - 3);
    return s;
}

} // namespace

static void BM_SectionFilterThroughput(benchmark::State& state) {
    sim::Reset();
    sim::SetDelivery(sim::Delivery::Manual);
    component_fe.open(&component_fe);
    uint32_t h = 0;
    if (DMX_Initialize(2, &h, 2, 2, 2, 0)) {
        state.SkipWithError("no demultiplexer");
        return;
    }
    struct Filter {
        DmxTidFilter handle;
        dmx::SectionMessage notice;
        NEXUS_MessageHandle message;
    };
    std::vector<Filter> filters;
    const DMX_TID_OPTIONS options{64 * 1024, 0, 0};
    for (int i = 0; i < kFilters; ++i) {
        DmxTidFilter f = 0;
        DMX_OpenTidFilterEx(h, 0, 0x1FF0, static_cast<uint32_t>(0x40 + i), &options, &f);
        DMX_RegisterCallback(h, f, Count, 0);
        DMX_StartTidFilter(h, f);
        // Index 2 is the instance passed to DMX_Initialize; the filter's slot in the bank is taken
        // from bits 19 to 24 of its handle.
        const dmx::Bank& b = gpDMX->instance[2].bank[0];
        const uint8_t s = b.tid[(f >> 19) & 0x3F].sectionIndex;
        filters.push_back({f, {dmx::ContextWord(2, 0, s, b.section[s].tag), b.section[s].message, {}},
                           reinterpret_cast<NEXUS_MessageHandle>(b.section[s].message)});
    }
    std::vector<std::vector<uint8_t>> stream;
    // 7 and 32 share no factor, so 64 sections give every filter exactly two, in scattered order:
    // 0x40, 0x47, 0x4E and so on.
    for (int i = 0; i < kSectionsPerBatch; ++i)
        stream.push_back(Section(static_cast<uint8_t>(0x40 + (i * 7) % kFilters), kSizes[i % std::size(kSizes)]));

    // Holds the largest entry of kSizes.
    std::vector<uint8_t> buffer(4096);
    uint64_t bytes = 0;
    gDelivered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Filters were opened in table-id order from 0x40, so the id minus 0x40 is the index.
        // Writing stays outside the timing.
        for (const auto& s : stream)
            sim::nexus::MessageWriteSection(filters[s[0] - 0x40].message, s, false);
        state.ResumeTiming();
        // One call per filter has to deliver both of its sections, or the totals compared after
        // the loop differ.
        for (const Filter& f : filters)
            dmx::ProcessSectionMessage(2, f.notice, buffer.data());
        for (const auto& s : stream)
            bytes += s.size();
    }
    if (gDelivered != bytes)
        state.SkipWithError("sections lost");
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    // Bytes over 4.85e6 are seconds of stream; kIsRate divides them by the measured time, so 48.5
    // MB in one second reads 10.
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(bytes) / kStreamBytesPerSecond, benchmark::Counter::kIsRate);
    for (const Filter& f : filters) {
        DMX_StopTidFilter(h, f.handle);
        DMX_CloseTidFilter(h, f.handle);
    }
    DMX_Terminate(h);
    component_fe.close(&component_fe);
    sim::Reset();
    sim::SetDelivery(sim::Delivery::Thread);
}
BENCHMARK(BM_SectionFilterThroughput);
