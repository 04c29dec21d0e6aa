// The transport input: packets pushed on a parser band come out of the message filters as
// whole sections, assembled as the chip does, and sections whose CRC fails are dropped
// unless the filter was started without the check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/nexus/nexus_message.h"
#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint16_t kPid = 0x123;

// A section with the syntax indicator and a CRC-32 (wrong on purpose when `badCrc`): table id,
// then `body` bytes counting up from `seed`.
Bytes Section(uint8_t tableId, size_t body, uint8_t seed = 0, bool badCrc = false) {
    const size_t field = body + 4;
    Bytes s{tableId, static_cast<uint8_t>(0xB0 | (field >> 8)), static_cast<uint8_t>(field & 0xFF)};
    for (size_t i = 0; i < body; ++i)
        s.push_back(static_cast<uint8_t>(seed + i));
    uint32_t crc = sim::nexus::Crc32Mpeg(s.data(), s.size()) ^ (badCrc ? 1u : 0u);
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(static_cast<uint8_t>(crc >> shift));
    return s;
}

// A short-form section: no syntax indicator, no CRC.
Bytes ShortSection(uint8_t tableId, size_t body) {
    Bytes s{tableId, static_cast<uint8_t>(0x70 | (body >> 8)), static_cast<uint8_t>(body & 0xFF)};
    s.resize(3 + body, 0x5A);
    return s;
}

struct Pkt {
    uint16_t pid = kPid;
    uint8_t cc = 0;
    bool start = false; // the payload's first byte is the pointer field
    Bytes payload;      // stuffed with 0xFF to the packet's end
    int adaptation = -1; // adaptation field length, -1 none
    bool adaptationOnly = false;
    bool discontinuity = false;
    uint8_t scrambling = 0;
    uint8_t sync = 0x47;
    bool damaged = false;
};

Bytes Build(const std::vector<Pkt>& packets) {
    Bytes ts;
    for (const Pkt& p : packets) {
        Bytes b(188, 0xFF);
        b[0] = p.sync;
        b[1] = static_cast<uint8_t>((p.damaged ? 0x80 : 0) | (p.start ? 0x40 : 0) | (p.pid >> 8));
        b[2] = static_cast<uint8_t>(p.pid & 0xFF);
        const uint8_t control = p.adaptationOnly ? 2 : p.adaptation >= 0 ? 3 : 1;
        b[3] = static_cast<uint8_t>(p.scrambling << 6 | control << 4 | (p.cc & 0x0F));
        size_t at = 4;
        if (p.adaptation >= 0) {
            b[4] = static_cast<uint8_t>(p.adaptation);
            if (p.adaptation > 0)
                b[5] = p.discontinuity ? 0x80 : 0x00;
            at = 5 + static_cast<size_t>(p.adaptation);
        }
        EXPECT_LE(at + p.payload.size(), b.size()) << "payload too long for the test packet";
        std::copy(p.payload.begin(), p.payload.end(), b.begin() + static_cast<long>(at));
        ts.insert(ts.end(), b.begin(), b.end());
    }
    return ts;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes Slice(const Bytes& b, size_t from, size_t n) {
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(std::min(b.size(), from + n)));
}
// A packet payload that starts sections: the pointer field, then the bytes.
Bytes Pointed(uint8_t pointer, const Bytes& bytes) { return Cat({{pointer}, bytes}); }

class TransportPackets : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        sim::SetDelivery(sim::Delivery::Manual);
    }
    void TearDown() override {
        for (NEXUS_MessageHandle m : sim::nexus::OpenMessages())
            NEXUS_Message_Close(m);
        for (const auto& c : sim::nexus::OpenPidChannels())
            NEXUS_PidChannel_Close(c.handle);
        sim::Reset();
        sim::SetDelivery(sim::Delivery::Thread);
    }

    static void Ready(void* context, int) { ++*static_cast<int*>(context); }

    // A started message filter for every section of the PID on the band.
    NEXUS_MessageHandle Filter(NEXUS_ParserBand band = 0, uint16_t pid = kPid, bool crcDisabled = false) {
        NEXUS_PidChannelSettings ps;
        NEXUS_PidChannel_GetDefaultSettings(&ps);
        ps.forMessages = 1;
        NEXUS_PidChannelHandle channel = NEXUS_PidChannel_Open(band, pid, &ps);
        EXPECT_NE(channel, nullptr);
        NEXUS_MessageSettings s;
        NEXUS_Message_GetDefaultSettings(&s);
        s.bufferSize = 16384;
        s.dataReady = NEXUS_CallbackDesc{Ready, &notices_, 0};
        NEXUS_MessageHandle m = NEXUS_Message_Open(&s);
        EXPECT_NE(m, nullptr);
        NEXUS_MessageStartSettings start;
        NEXUS_Message_GetDefaultStartSettings(m, &start);
        start.pidChannel = channel;
        start.psiCrcDisabled = crcDisabled;
        EXPECT_EQ(NEXUS_Message_Start(m, &start), NEXUS_SUCCESS);
        return m;
    }

    // The sections in the filter's ring, each without its padding to 4 bytes.
    static std::vector<Bytes> Read(NEXUS_MessageHandle m) {
        std::vector<Bytes> out;
        for (;;) {
            const void* p = nullptr;
            size_t n = 0;
            if (NEXUS_Message_GetBuffer(m, &p, &n) != NEXUS_SUCCESS || n < 3)
                return out;
            const auto* b = static_cast<const uint8_t*>(p);
            const size_t total = 3 + ((b[1] & 0x0Fu) << 8 | b[2]);
            if (total > n)
                return out;
            out.emplace_back(b, b + total);
            NEXUS_Message_ReadComplete(m, (total + 3) & ~size_t{3});
        }
    }

    int notices_ = 0;
};

struct AssemblyCase {
    const char* name;
    std::vector<Pkt> packets;
    std::vector<Bytes> sections; // what the filter keeps, in order
};
void PrintTo(const AssemblyCase& c, std::ostream* os) { *os << c.name; }

const Bytes kA = Section(0x42, 20, 1);
const Bytes kB = Section(0x42, 30, 2);
const Bytes kC = Section(0x42, 150, 3); // ends in the packet after it starts
const Bytes kLong = Section(0x42, 500, 4); // spans three packets
const Bytes kShort = ShortSection(0x70, 5);

std::vector<AssemblyCase> Cases() {
    // Three sections starting in one packet, the third ending in the next: its tail is the
    // bytes before the next packet's pointer, and a fourth section starts there.
    const Bytes three = Cat({kA, kB, kC});
    const size_t head = 183; // payload bytes after the pointer field
    return {
        {"OneSectionInOnePacket", {{kPid, 0, true, Pointed(0, kA)}}, {kA}},
        {"ASectionOverThreePackets",
         {{kPid, 0, true, Pointed(0, Slice(kLong, 0, head))},
          {kPid, 1, false, Slice(kLong, head, 184)},
          {kPid, 2, false, Slice(kLong, head + 184, 184)}},
         {kLong}},
        {"SectionsShareAPacketAndThePointerEndsTheLast",
         {{kPid, 7, true, Pointed(0, Slice(three, 0, head))},
          {kPid, 8, true, Pointed(static_cast<uint8_t>(three.size() - head), Cat({Slice(three, head, 999), kA}))}},
         {kA, kB, kC, kA}},
        {"StuffingAfterTheLastSectionIsSkipped",
         {{kPid, 0, true, Pointed(0, Cat({kA, Bytes(10, 0xFF), kB}))}},
         {kA}},
        {"ARepeatedPacketIsIgnored",
         {{kPid, 3, true, Pointed(0, Slice(kLong, 0, head))},
          {kPid, 4, false, Slice(kLong, head, 184)},
          {kPid, 4, false, Slice(kLong, head, 184)},
          {kPid, 5, false, Slice(kLong, head + 184, 184)}},
         {kLong}},
        {"ACounterGapLosesTheSectionUntilTheNextStart",
         {{kPid, 0, true, Pointed(0, Slice(kLong, 0, head))},
          {kPid, 2, false, Slice(kLong, head, 184)},
          {kPid, 3, false, Slice(kLong, head + 184, 184)},
          {kPid, 4, true, Pointed(0, kB)}},
         {kB}},
        {"TheContinuationOfAnUnseenStartIsSkipped",
         {{kPid, 1, false, Slice(kLong, head, 184)}, {kPid, 2, true, Pointed(0, kA)}},
         {kA}},
        // The adaptation field pads the first packet so that the section's bytes fill its payload.
        {"AdaptationFieldsAndAdaptationOnlyPackets",
         {{kPid, 0, true, Pointed(0, Slice(kC, 0, 100)), 188 - 4 - 1 - 101},
          {kPid, 0, false, {}, 183, true},
          {kPid, 1, false, Slice(kC, 100, 999), 20}},
         {kC}},
        {"ADiscontinuityMarkAcceptsTheNewCounter",
         {{kPid, 0, true, Pointed(0, kA)}, {kPid, 9, true, Pointed(0, kB), 1, false, true}},
         {kA, kB}},
        {"DamagedScrambledAndUnsyncedPacketsCarryNothing",
         {{kPid, 0, true, Pointed(0, kA), -1, false, false, 0, 0x47, true},
          {kPid, 1, true, Pointed(0, kA), -1, false, false, 2},
          {kPid, 2, true, Pointed(0, kA), -1, false, false, 0, 0x46},
          {kPid, 3, true, Pointed(0, kB)}},
         {kB}},
        {"APointerPastThePacketIsRefused",
         {{kPid, 0, true, Pointed(200, kA)}, {kPid, 1, true, Pointed(0, kB)}},
         {kB}},
        {"OtherPidsAndNullPacketsPassBy",
         {{0x124, 0, true, Pointed(0, kA)}, {0x1FFF, 0, false, {}}, {kPid, 0, true, Pointed(0, kShort)}},
         {kShort}},
        {"ABadCrcIsDroppedAndAShortSectionHasNone",
         {{kPid, 0, true, Pointed(0, Cat({Section(0x42, 20, 1, true), kShort, kB}))}},
         {kShort, kB}},
    };
}

class Assembly : public TransportPackets, public ::testing::WithParamInterface<AssemblyCase> {};

TEST_P(Assembly, KeepsWholeSectionsInOrder) {
    const AssemblyCase& c = GetParam();
    NEXUS_MessageHandle m = Filter();
    const Bytes ts = Build(c.packets);
    ASSERT_TRUE(sim::nexus::PushTransportPackets(0, ts.data(), ts.size()));
    EXPECT_EQ(Read(m), c.sections);
    sim::Pump();
    EXPECT_EQ(notices_, static_cast<int>(c.sections.size())) << "one data-ready notice per kept section";
}

INSTANTIATE_TEST_SUITE_P(TransportPackets, Assembly, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransportPackets, AHeaderSplitOverTwoPacketsIsJoined) {
    NEXUS_MessageHandle m = Filter();
    // kA is placed so that only its first two bytes fit into the first packet.
    const Bytes filler = Section(0x42, 183 - 2 - 7, 9);
    const Bytes both = Cat({filler, kA});
    ASSERT_EQ(filler.size(), 183u - 2);
    const Bytes ts = Build({{kPid, 0, true, Pointed(0, Slice(both, 0, 183))},
                            {kPid, 1, false, Slice(both, 183, 184)}});
    ASSERT_TRUE(sim::nexus::PushTransportPackets(0, ts.data(), ts.size()));
    EXPECT_EQ(Read(m), (std::vector<Bytes>{filler, kA}));
}

TEST_F(TransportPackets, TheCrcCheckCanBeSwitchedOffPerFilter) {
    NEXUS_MessageHandle checked = Filter(0, kPid, false);
    NEXUS_MessageHandle unchecked = Filter(0, kPid, true);
    const Bytes bad = Section(0x42, 20, 1, true);
    const Bytes ts = Build({{kPid, 0, true, Pointed(0, Cat({bad, kA}))}});
    ASSERT_TRUE(sim::nexus::PushTransportPackets(0, ts.data(), ts.size()));
    EXPECT_EQ(Read(checked), std::vector<Bytes>{kA});
    EXPECT_EQ(sim::nexus::MessageCrcErrors(checked), 1u);
    EXPECT_EQ(Read(unchecked), (std::vector<Bytes>{bad, kA}));
}

// A flipped syntax bit must not let a damaged table past the CRC check: the tables that are
// always long-form are dropped in short form; short-form tables (TDT, private) still pass.
TEST_F(TransportPackets, LongFormTablesInShortFormAreDropped) {
    NEXUS_MessageHandle checked = Filter(0, kPid, false);
    NEXUS_MessageHandle unchecked = Filter(0, kPid, true);
    std::vector<Bytes> damaged, kept;
    for (uint8_t id : {0x00, 0x01, 0x02, 0x40, 0x42, 0x46, 0x4E, 0x6F, 0xC7, 0xC8, 0xCB, 0xCD, 0xD3}) {
        Bytes s = Section(id, 12, id);
        s[1] &= 0x7F;
        damaged.push_back(s);
    }
    for (uint8_t id : {0x70, 0x72, 0x80, 0xFE})
        kept.push_back(ShortSection(id, 5));
    std::vector<Pkt> packets;
    for (const auto* list : {&damaged, &kept})
        for (const Bytes& s : *list)
            packets.push_back({kPid, uint8_t(packets.size() & 0x0F), true, Pointed(0, s)});
    const Bytes ts = Build(packets);
    ASSERT_TRUE(sim::nexus::PushTransportPackets(0, ts.data(), ts.size()));
    EXPECT_EQ(Read(checked), kept);
    EXPECT_EQ(sim::nexus::MessageCrcErrors(checked), damaged.size());
    EXPECT_EQ(Read(unchecked).size(), damaged.size() + kept.size());
}

TEST_F(TransportPackets, SectionsStayOnTheirBand) {
    NEXUS_MessageHandle band0 = Filter(0), band1 = Filter(1);
    const Bytes ts = Build({{kPid, 0, true, Pointed(0, kA)}});
    ASSERT_TRUE(sim::nexus::PushTransportPackets(1, ts.data(), ts.size()));
    EXPECT_TRUE(Read(band0).empty());
    EXPECT_EQ(Read(band1), std::vector<Bytes>{kA});
    EXPECT_FALSE(sim::nexus::PushTransportPackets(2, ts.data(), ts.size())) << "no such band";
    EXPECT_FALSE(sim::nexus::PushTransportPackets(0, ts.data(), ts.size() - 1)) << "not whole packets";
}

TEST_F(TransportPackets, SectionsFromTheAirAreCrcCheckedToo) {
    NEXUS_MessageHandle m = Filter();
    sim::World::Get().PushSection(kPid, Section(0x42, 20, 1, true));
    sim::World::Get().PushSection(kPid, kA);
    sim::Pump();
    EXPECT_EQ(Read(m), std::vector<Bytes>{kA});
}

TEST(Crc32Mpeg, MatchesTheStandardCheckValue) {
    const char* text = "123456789";
    EXPECT_EQ(sim::nexus::Crc32Mpeg(reinterpret_cast<const uint8_t*>(text), std::strlen(text)), 0x0376E6E7u);
    const Bytes s = Section(0x00, 9);
    EXPECT_EQ(sim::nexus::Crc32Mpeg(s.data(), s.size()), 0u) << "a section with its CRC checks to 0";
}

} // namespace
