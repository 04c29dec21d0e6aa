// The middleware stand-in's channel scans: one report per physical channel of the medium's plan
// with the channels found there (added to the map as found), the end report, an abort honoured
// mid-way, a refused start, an additive scan and the single-channel scan.
#include "platform/hgl/hgl_scan_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/nexus/sim.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>

namespace {

// One event as received, its payload cut into 32-bit words so that tests can index the fields.
struct Report {
    uint32_t event;
    std::vector<int32_t> words;
};
// Guards g_reports, which the event callback fills while a test may be reading it.
std::mutex g_lock;
std::vector<Report> g_reports;

void OnEvent(uint32_t, uint32_t event, const void* payload, uint32_t size) {
    // Copies the payload, so the report does not depend on the sender's buffer after the callback.
    // Only whole words are kept: 52 bytes give 13, and fewer than 4 give none and skip the copy.
    Report r{event, std::vector<int32_t>(size / 4)};
    if (size >= 4)
        std::memcpy(r.words.data(), payload, r.words.size() * 4);
    std::lock_guard<std::mutex> l(g_lock);
    g_reports.push_back(std::move(r));
}

sim::hgl::Channel Ch(int32_t major, int32_t minor, int32_t rf, bool digital = true) {
    sim::hgl::Channel c;
    c.major = major, c.minor = minor, c.physical = rf, c.digital = digital;
    return c;
}

class ScanStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        {
            // The inner block drops the lock before subscribing, since OnEvent takes the same
            // lock.
            std::lock_guard<std::mutex> l(g_lock);
            g_reports.clear();
        }
        ASSERT_EQ(HGL_SubscribeEventClient(OnEvent, 0), 0);
    }
    void TearDown() override {
        HGL_UnsubscribeEventClient(OnEvent, 0);
        sim::Reset();
    }
    // Waits for the scan to finish first and for delivery second; the other way round, a report
    // made in between could be missed. Returns a copy, so the caller reads it without the lock.
    static std::vector<Report> Reports() {
        EXPECT_TRUE(sim::hgl::WaitScanIdle(10000));
        EXPECT_TRUE(sim::hgl::WaitDelivered(10000));
        std::lock_guard<std::mutex> l(g_lock);
        return g_reports;
    }
};

TEST_F(ScanStandIn, FullScanReportsEveryChannelOfThePlanAndFillsTheMap) {
    sim::hgl::ScanScript script;
    // Slot 0 is the antenna's air; the cable scan further down uses slot 1.
    script.onAir[0] = std::vector<sim::hgl::Channel>{Ch(4, 1, 4), Ch(4, 2, 4), Ch(6, 0, 6, false), Ch(9, 1, 9)};
    script.reportKind[9] = 1;
    sim::hgl::SetScanScript(script);
    ASSERT_EQ(HGL_StartChannelScan(HGL_MEDIUM_ANTENNA, 0, 1, 0, 0, 0), 0); // digital only
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 68u + 1u); // RF 2 to 69, then the end
    EXPECT_EQ(reports.back().event, sim::hgl::kEventScanCompleted);
    // Reports start at RF 2, so the index is the RF number less 2: RF 4 is at 2, RF 6 at 4, RF 9
    // at 7 and RF 69 at 67.
    const Report& rf4 = reports[2];
    ASSERT_EQ(rf4.event, sim::hgl::kEventScanProgress);
    // Nine fixed words, then a major and minor pair for each channel found: two channels make 9 +
    // 4 = 13. Word 7 holds the number of pairs.
    ASSERT_EQ(rf4.words.size(), 9u + 4u);
    EXPECT_EQ(rf4.words[0], 4);
    // Percent done in whole numbers: RF 4 is the third of 68 channels, so 300 / 68 gives 4.
    EXPECT_EQ(rf4.words[2], 3 * 100 / 68);
    EXPECT_EQ(rf4.words[7], 2);
    EXPECT_EQ(std::vector<int32_t>(rf4.words.begin() + 9, rf4.words.end()), (std::vector<int32_t>{4, 1, 4, 2}));
    EXPECT_EQ(reports[4].words[7], 0) << "the analog channel on RF 6 is not looked for";
    EXPECT_EQ(reports[7].words[3], 1) << "RF 9's kind word";
    EXPECT_EQ(reports[67].words[2], 100);
    const auto map = sim::hgl::Channels(HGL_MEDIUM_ANTENNA);
    ASSERT_EQ(map.size(), 3u) << "the old map went: the scan is not additive";
    EXPECT_EQ(map[2].major, 9);
    ASSERT_EQ(sim::hgl::Scans().size(), 1u);
    EXPECT_FALSE(sim::hgl::Scans()[0].analog);
}

TEST_F(ScanStandIn, AbortAtTheHoldPointEndsWithTheAbortedReport) {
    sim::hgl::ScanScript script;
    script.holdAfter = 3;
    sim::hgl::SetScanScript(script);
    const size_t before = sim::hgl::Channels(HGL_MEDIUM_CABLE).size();
    // With an empty map the later size check could not tell a kept map from a cleared one.
    ASSERT_GT(before, 0u);
    ASSERT_EQ(HGL_StartChannelScan(HGL_MEDIUM_CABLE, 1, 1, 1, 0, 0), 0); // additive: keeps the map
    // The scan is now parked after three channels, so the abort is sure to land midway: three
    // progress reports and the aborted one make four.
    ASSERT_TRUE(sim::hgl::WaitScanHeld(10000));
    EXPECT_NE(HGL_StartChannelScan(HGL_MEDIUM_CABLE, 1, 1, 0, 0, 0), 0) << "one scan at a time";
    ASSERT_EQ(HGL_AbortChannelScan(), 0);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports.back().event, sim::hgl::kEventScanAborted);
    EXPECT_EQ(sim::hgl::Channels(HGL_MEDIUM_CABLE).size(), before);
    EXPECT_EQ(HGL_AbortChannelScan(), 0) << "nothing running: nothing to report";
    EXPECT_EQ(Reports().size(), 4u);
}

TEST_F(ScanStandIn, RefusedStartRunsNothingAndTheSingleScanReportsItsChannel) {
    sim::hgl::ScanScript script;
    // This answer is for the full scan alone; the single-channel scan below still starts with 0.
    script.startResult = 9;
    script.onAir[1] = std::vector<sim::hgl::Channel>{Ch(33, 1, 33), Ch(34, 1, 34)};
    sim::hgl::SetScanScript(script);
    EXPECT_EQ(HGL_StartChannelScan(HGL_MEDIUM_CABLE, 1, 1, 0, 0, 0), 9);
    EXPECT_TRUE(sim::hgl::Scans().empty());
    // The single-channel call names no medium, so the current one is set first. Channel 34 is also
    // on the air but must not be reported.
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_CABLE), 0);
    ASSERT_EQ(HGL_StartChannelDiscovery(33, 1, 1, 1, 0, 1), 0);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, sim::hgl::kEventSingleScanCompleted);
    EXPECT_EQ(reports[0].words[0], 33);
    EXPECT_EQ(reports[0].words[7], 1);
    const auto map = sim::hgl::Channels(HGL_MEDIUM_CABLE);
    EXPECT_EQ(map.back().major, 33) << "added to the map as found";
}

} // namespace
