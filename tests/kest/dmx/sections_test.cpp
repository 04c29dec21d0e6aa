// Sections read from the driver's ring and handed to table-id filters: crafted sections,
// the compare, stale notices and callbacks that close filters.
#include <optional>

#include "tests/kest/dmx/dmx_fixture.h"

namespace dmx_test {
namespace {

// Follows a section from the driver's ring to the library's delivery callback. A test opens and
// starts a table-id filter, writes bytes into the ring found through MessageOf, and passes a
// Notice to Process; what the callback received is then compared in deliveries_. The crafted rows
// share one parameterised body that checks lengths and released bytes, while the single tests look
// at content, driver settings and handles. A notice belongs to the start it was taken from, so a
// stop and restart in between makes it stale.
constexpr uint16_t kPid = 0x100;
constexpr uint8_t kTid = 0x42;

// Rounds the length up to a multiple of four and fills with 0xFF: 5 bytes become (5 + 3) & ~3 = 8,
// 4098 become 4100, and 4096 stay as they are.
std::vector<uint8_t> Padded(std::vector<uint8_t> s) {
    s.resize((s.size() + 3) & ~size_t{3}, 0xFF);
    return s;
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The header is left alone, so a section of 20 bytes cut to 10 still declares 20.
std::vector<uint8_t> Prefix(std::vector<uint8_t> s, size_t n) {
    s.resize(n);
    return s;
}

struct CraftedCase {
    const char* name;
    std::vector<uint8_t> bytes;          // written as the driver writes them, in one go
    std::optional<size_t> bytesBeforeEnd; // where the write starts, counted back from the ring's end
    std::vector<size_t> delivered;       // section lengths the filter receives
};

void PrintTo(const CraftedCase& c, std::ostream* os) { *os << c.name; }

class CraftedSections : public DmxTest, public ::testing::WithParamInterface<CraftedCase> {};

TEST_P(CraftedSections, DeliverWholeSectionsOnlyAndReleaseNoMoreThanWritten) {
    const CraftedCase& c = GetParam();
    const DmxTidFilter f = OpenStarted(kPid, kTid);
    NEXUS_MessageHandle m = MessageOf(f);
    if (c.bytesBeforeEnd) {
        // Has to precede the write. With 8, a 20-byte section leaves 8 bytes at the ring's end and
        // puts 12 at its start.
        ASSERT_TRUE(sim::nexus::MessagePlaceAt(m, sim::nexus::MessageRingSize(m) - *c.bytesBeforeEnd));
    }
    ASSERT_TRUE(sim::nexus::MessageWrite(m, c.bytes, false));

    Process(Notice(f));

    EXPECT_EQ(Lengths(), c.delivered);
    for (const Delivery& d : deliveries_) {
        ASSERT_GE(d.length, 3u);
        // The length field is the low four bits of byte 1 and all of byte 2, and does not count
        // the three header bytes: for a section of 4096 it holds 0xFFD = 4093.
        EXPECT_EQ(d.length, ((d.bytes[1] & 0x0Fu) << 8 | d.bytes[2]) + 3u) << "length from the header";
    }
    // Padding must not be taken for granted: a 5-byte section written bare and released as 8 would
    // exceed what was written.
    EXPECT_LE(sim::nexus::MessageReleased(m), c.bytes.size());
    EXPECT_TRUE(sim::CallNames("NEXUS_Message_ReadComplete refused").empty());
    // Whatever stays behind is not a whole section: the driver buffer never keeps a backlog.
    EXPECT_LT(sim::nexus::MessageFilled(m), 3u + (c.delivered.empty() ? c.bytes.size() : 0));
}

// A section of 4096 bytes is delivered, while 4098, the most a 12-bit length field can declare, is
// dropped and the 7-byte one behind it must still be found. HeaderSplitAtTheRingEnd leaves two
// bytes at the end, so the second length byte has to come from the ring's start.
const CraftedCase kCrafted[] = {
    {"ThreeByteSection", Padded(Section(kTid, 3)), std::nullopt, {3}},
    {"LargestSectionKept", Padded(Section(kTid, 4096)), std::nullopt, {4096}},
    {"OneOverTheLimitDroppedAndTheNextKept", Concat({Padded(Section(kTid, 4098)), Padded(Section(kTid, 7))}),
     std::nullopt, {7}},
    {"OneByteFilled", {kTid}, std::nullopt, {}},
    {"TwoBytesFilled", {kTid, 0xB0}, std::nullopt, {}},
    {"DeclaredLongerThanFilled", Prefix(Section(kTid, 20), 10), std::nullopt, {}},
    {"SplitAtTheRingEnd", Padded(Section(kTid, 20)), 8, {20}},
    {"HeaderSplitAtTheRingEnd", Section(kTid, 11), 2, {11}},
    {"OddLengthWithoutPadding", Section(kTid, 5), std::nullopt, {5}},
    {"SeveralSectionsInOneNotice",
     Concat({Padded(Section(kTid, 3)), Padded(Section(kTid, 30)), Padded(Section(kTid, 13))}), std::nullopt,
     {3, 30, 13}},
    {"OtherTableIdNotDelivered", Padded(Section(0x43, 12)), std::nullopt, {}},
};

INSTANTIATE_TEST_SUITE_P(Ring, CraftedSections, ::testing::ValuesIn(kCrafted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DmxTest, SectionTornAtTheRingEndArrivesWhole) {
    const DmxTidFilter f = OpenStarted(kPid, kTid);
    NEXUS_MessageHandle m = MessageOf(f);
    ASSERT_TRUE(sim::nexus::MessagePlaceAt(m, sim::nexus::MessageRingSize(m) - 12));
    const std::vector<uint8_t> section = Section(kTid, 40, 3);
    ASSERT_TRUE(sim::nexus::MessageWriteSection(m, section, false));
    ASSERT_TRUE(sim::nexus::MessageWriteSection(m, Section(kTid, 9), false));
    Process(Notice(f));
    ASSERT_EQ(Lengths(), (std::vector<size_t>{40, 9}));
    // Matching lengths alone would not show the two parts joined in the wrong order.
    EXPECT_EQ(deliveries_[0].bytes, section);
}

TEST_F(DmxTest, ExclusionOnTheVersionBitsDeliversOnlyOtherVersions) {
    const DmxTidFilter f = Open(kPid, kTid);
    // Filter bytes 1 to 5 of the section follow the table id: the version is in byte 5.
    uint8_t mask[15] = {0, 0, 0, 0, 0x3E}, value[15] = {0, 0, 0, 0, 0x3E & (3 << 1)}, exclusion[15] = {0, 0, 0, 0, 0x3E};
    // Mask 0x3E selects the five version bits, and the exclusion turns away the value 3 << 1 = 6:
    // version 3 gives 6 and is dropped, version 4 gives 8 and passes.
    ASSERT_EQ(DMX_SetTidFilterMaskEx(handle_, f, mask, value, exclusion, 15), KEST_SUCCESS);
    ASSERT_EQ(DMX_StartTidFilter(handle_, f), KEST_SUCCESS);
    NEXUS_MessageHandle m = MessageOf(f);
    ASSERT_TRUE(sim::nexus::MessageWriteSection(m, Section(kTid, 12, 3), false));
    ASSERT_TRUE(sim::nexus::MessageWriteSection(m, Section(kTid, 13, 4), false));
    Process(Notice(f));
    ASSERT_EQ(Lengths(), (std::vector<size_t>{13}));
    // The driver compares none of those bits: the difference test is the library's.
    const NEXUS_MessageStartSettings s = sim::nexus::MessageStartSettingsOf(m);
    EXPECT_EQ(s.filter.mask[4], 0xFF);
    EXPECT_EQ(s.filter.exclusion[4], 0xFF);
}

TEST_F(DmxTest, TableIdOnlyFilterTranslatesToAnEqualityCompareOfTheFirstByte) {
    const DmxTidFilter f = OpenStarted(kPid, kTid);
    const NEXUS_MessageStartSettings s = sim::nexus::MessageStartSettingsOf(MessageOf(f));
    // A set bit in the driver's mask means "not compared", the reverse of the mask given to
    // DMX_SetTidFilterMaskEx. So 0x00 makes all eight bits of the table id count, and 0xFF leaves
    // byte 15 out.
    EXPECT_EQ(s.filter.mask[0], 0x00);
    EXPECT_EQ(s.filter.coefficient[0], kTid);
    EXPECT_EQ(s.filter.exclusion[0], 0xFF);
    EXPECT_EQ(s.filter.mask[15], 0xFF);
}

TEST_F(DmxTest, ZeroLengthReadDeliversNothing) {
    const DmxTidFilter f = OpenStarted(kPid, kTid);
    ASSERT_TRUE(sim::nexus::MessageWriteSection(MessageOf(f), Section(kTid, 8), false));
    Process(Notice(f));
    Process(Notice(f)); // nothing left: the earlier section is not handed out again
    EXPECT_EQ(Lengths(), (std::vector<size_t>{8}));
}

TEST_F(DmxTest, NoticeFromBeforeAStopIsDroppedAndTheRestartedFilterDelivers) {
    const DmxTidFilter f = OpenStarted(kPid, kTid);
    // Taken before the stop. The restart keeps handle f, so the handle alone cannot tell this
    // notice from a new one.
    const dmx::SectionMessage stale = Notice(f);
    ASSERT_EQ(DMX_StopTidFilter(handle_, f), KEST_SUCCESS);
    ASSERT_EQ(DMX_StartTidFilter(handle_, f), KEST_SUCCESS);
    // Written before the stale notice is processed, so the empty result shows a dropped notice and
    // not an empty ring.
    ASSERT_TRUE(sim::nexus::MessageWriteSection(MessageOf(f), Section(kTid, 8), false));
    Process(stale);
    EXPECT_TRUE(deliveries_.empty());
    Process(Notice(f));
    EXPECT_EQ(Lengths(), (std::vector<size_t>{8}));
}

TEST_F(DmxTest, NoticeWithIndexesOutOfRangeIsIgnored) {
    const DmxTidFilter f = OpenStarted(kPid, kTid);
    ASSERT_TRUE(sim::nexus::MessageWriteSection(MessageOf(f), Section(kTid, 8), false));
    dmx::SectionMessage n = Notice(f);
    n.context = dmx::ContextWord(kInstance, 7, 200, 0);
    EXPECT_EQ(Process(n), 0u);
    EXPECT_EQ(sim::nexus::MessageFilled(MessageOf(f)), 8u);
}

TEST_F(DmxTest, CallbackClosingItsOwnFilterAndANeighbourEndsTheirDeliveries) {
    const DmxTidFilter a = OpenStarted(kPid, kTid, 1);
    const DmxTidFilter b = OpenStarted(kPid, kTid, 2);
    // Two sections per ring leave work pending for both filters when the callback closes them: one
    // more in a, two in b.
    for (DmxTidFilter f : {a, b})
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(sim::nexus::MessageWriteSection(MessageOf(f), Section(kTid, 10), false));
    const dmx::SectionMessage noticeA = Notice(a), noticeB = Notice(b);
    onDelivery_ = [&](DmxTidFilter) {
        EXPECT_EQ(DMX_StopTidFilter(handle_, a), KEST_SUCCESS);
        EXPECT_EQ(DMX_CloseTidFilter(handle_, a), KEST_SUCCESS);
        EXPECT_EQ(DMX_StopTidFilter(handle_, b), KEST_SUCCESS);
        EXPECT_EQ(DMX_CloseTidFilter(handle_, b), KEST_SUCCESS);
        onDelivery_ = nullptr;
    };
    Process(noticeA);
    Process(noticeB);
    ASSERT_EQ(deliveries_.size(), 1u);
    EXPECT_EQ(deliveries_[0].user, 1u);
    // Their handles are refused from now on, and a new filter in the same entries is not
    // reached through them.
    const DmxTidFilter c = OpenStarted(kPid, kTid, 3);
    // Preset to 1, so the 0 expected below must have been written by the call, which succeeds even
    // for a closed handle.
    uint32_t valid = 1;
    EXPECT_EQ(DMX_StartTidFilter(handle_, a), DMX_ERR_NOT_IN_USE);
    EXPECT_EQ(DMX_IsSectionValid(handle_, b, 0, &valid), KEST_SUCCESS);
    EXPECT_EQ(valid, 0u);
    EXPECT_NE(a, c);
    EXPECT_EQ(DMX_CloseTidFilter(handle_, c), KEST_SUCCESS);
}

TEST_F(DmxTest, DeliveryStaysValidUntilTheFilterChanges) {
    const DmxTidFilter f = OpenStarted(kPid, kTid);
    uint32_t generation = 0;
    onDelivery_ = [&](DmxTidFilter) {
        uint32_t valid = 0;
        // Bits 19 to 24 of the handle give the filter's index, 0 to 63, in the bank's tid table.
        // The generation read during the delivery is kept for the check after the stop.
        generation = static_cast<uint32_t>(gpDMX->instance[kInstance].bank[0].tid[(f >> 19) & 0x3F].generation);
        EXPECT_EQ(DMX_IsSectionValid(handle_, f, generation, &valid), KEST_SUCCESS);
        EXPECT_EQ(valid, 1u);
    };
    ASSERT_TRUE(sim::nexus::MessageWriteSection(MessageOf(f), Section(kTid, 8), false));
    Process(Notice(f));
    ASSERT_EQ(deliveries_.size(), 1u);
    ASSERT_EQ(DMX_StopTidFilter(handle_, f), KEST_SUCCESS);
    uint32_t valid = 1;
    EXPECT_EQ(DMX_IsSectionValid(handle_, f, generation, &valid), KEST_SUCCESS);
    EXPECT_EQ(valid, 0u);
}

} // namespace
} // namespace dmx_test
