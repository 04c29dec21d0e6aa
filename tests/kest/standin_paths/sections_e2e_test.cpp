// Sections from the air to the host: a section on the air, or transport packets on the
// parser band, pass the driver's message filter and its CRC check, the library's section task
// reads them and the host's table-id filter callback receives them.
#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "platform/nexus/nexus_message.h"
#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/sim_world.h"
#include "src/KEST/kest_dmx.h"
#include "tests/kest/kest_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint16_t kPid = 0x1E0;
constexpr uint8_t kTid = 0x4E;

// A long-form section of the table with its CRC-32 (wrong on purpose when `badCrc`).
Bytes Section(uint8_t version, size_t body, bool badCrc = false) {
    const size_t field = 5 + body + 4;
    Bytes s{kTid, static_cast<uint8_t>(0xB0 | (field >> 8)), static_cast<uint8_t>(field & 0xFF), 0x00, 0x01,
            static_cast<uint8_t>(0xC1 | version << 1), 0x00, 0x00};
    for (size_t i = 0; i < body; ++i)
        s.push_back(static_cast<uint8_t>(i));
    const uint32_t crc = sim::nexus::Crc32Mpeg(s.data(), s.size()) ^ (badCrc ? 0x100u : 0u);
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(static_cast<uint8_t>(crc >> shift));
    return s;
}

// The sections as transport packets of the PID, back to back: a packet in which a section
// starts carries the start flag and the pointer to the first one.
Bytes Packets(const std::vector<Bytes>& sections) {
    Bytes stream;
    std::vector<size_t> starts;
    for (const Bytes& s : sections) {
        starts.push_back(stream.size());
        stream.insert(stream.end(), s.begin(), s.end());
    }
    Bytes ts;
    size_t at = 0;
    for (uint8_t cc = 0; at < stream.size(); ++cc) {
        Bytes p(188, 0xFF);
        p[0] = 0x47;
        p[2] = kPid & 0xFF;
        p[3] = static_cast<uint8_t>(0x10 | (cc & 0x0F));
        size_t to = 4;
        const auto next = std::lower_bound(starts.begin(), starts.end(), at);
        const bool start = next != starts.end() && *next < at + 183;
        p[1] = static_cast<uint8_t>((start ? 0x40 : 0) | kPid >> 8);
        if (start)
            p[to++] = static_cast<uint8_t>(*next - at);
        const size_t n = std::min(stream.size() - at, p.size() - to);
        std::copy_n(stream.begin() + static_cast<long>(at), n, p.begin() + static_cast<long>(to));
        at += n;
        ts.insert(ts.end(), p.begin(), p.end());
    }
    return ts;
}

struct Received {
    std::mutex m;
    std::condition_variable cv;
    std::vector<Bytes> sections;
};
Received gReceived;

void OnSection(uint32_t, DmxTidFilter, const DMX_SECTION_DELIVERY* d) {
    std::lock_guard<std::mutex> g(gReceived.m);
    gReceived.sections.emplace_back(d->section, d->section + d->length);
    gReceived.cv.notify_all();
}

class SectionsEndToEnd : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        {
            std::lock_guard<std::mutex> g(gReceived.m);
            gReceived.sections.clear();
        }
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        ASSERT_EQ(KEST_DMX_Init(&handle_), KEST_SUCCESS);
        KEST_DMX_TID_PARAMS params{kPid, kTid, 0x55, mask_, value_, exclusion_, OnSection};
        KEST_DMX_TID_REQUEST open{handle_, &params, 0, 1};
        ASSERT_EQ(KEST_DMX_SetTidFilter(&open), KEST_SUCCESS);
        filter_ = open.filter;
    }
    // The host's handle names the library's own demultiplexer, which the library's terminate ends.
    void TearDown() override {
        EXPECT_EQ(KEST_DMX_CloseTidFilter(handle_, filter_), KEST_SUCCESS);
        KestTest::TearDown();
    }
    // Waits until the callback has received `count` sections in all; they come back.
    static std::vector<Bytes> WaitFor(size_t count) {
        std::unique_lock<std::mutex> l(gReceived.m);
        gReceived.cv.wait_for(l, std::chrono::seconds(10), [count] { return gReceived.sections.size() >= count; });
        return gReceived.sections;
    }

    uint32_t handle_ = 0;
    DmxTidFilter filter_ = 0;
    uint8_t mask_[DMX_FILTER_BYTES] = {};
    uint8_t value_[DMX_FILTER_BYTES] = {};
    uint8_t exclusion_[DMX_FILTER_BYTES] = {};
};

TEST_F(SectionsEndToEnd, ASectionOnTheAirReachesTheCallback) {
    const Bytes bad = Section(1, 12, true), good = Section(2, 12);
    sim::World::Get().PushSection(kPid, bad);
    sim::World::Get().PushSection(kPid, good);
    // Sections are read in arrival order: once the good one is in, the bad one was dropped.
    EXPECT_EQ(WaitFor(1), std::vector<Bytes>{good});
}

TEST_F(SectionsEndToEnd, PacketsOnTheParserBandReachTheCallback) {
    const Bytes first = Section(3, 300), bad = Section(4, 40, true), last = Section(5, 40);
    const Bytes ts = Packets({first, bad, last});
    ASSERT_GT(ts.size(), 188u * 2) << "the first section spans packets";
    ASSERT_TRUE(sim::nexus::PushTransportPackets(0, ts.data(), ts.size()));
    EXPECT_EQ(WaitFor(2), (std::vector<Bytes>{first, last}));
}

} // namespace
