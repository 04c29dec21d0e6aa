// The set's clock: it runs on from the time it was given; a time from the broadcast or the
// network replaces it only where the auto-update setting says so; the store keeps it across a
// restart, as far ahead of the broadcast's time as it was.
#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_world.h"
#include "platform/nexus/sim.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kBroadcast = 1709580600;       // Mon, Mar 4 2024 19:30:00
constexpr int64_t kByHand = 1735689540;          // Tue, Dec 31 2024 23:59:00
constexpr uint32_t kNetwork = kBroadcast + 3600; // the time server an hour on

int64_t Clock() {
    HGL_LOCAL_TIME t{};
    EXPECT_EQ(HGL_GetLocalTime(&t), 0);
    return sim::hgl::SecondsOf(t);
}

class SetClockTest : public testing::Test {
protected:
    void SetUp() override { World(); }
    void TearDown() override { sim::Reset(); }
    // What a fresh world holds: the broadcast's and the network's time, no clock of the set's yet.
    static void World(int32_t ranOn = 0) {
        sim::Reset();
        sim::hgl::SetGuideNow(kBroadcast + ranOn);
        sim::hgl::SetNetworkTime(kNetwork + uint32_t(ranOn));
    }
    static void SetByHand(int64_t seconds) {
        const HGL_LOCAL_TIME t = sim::hgl::LocalTimeAt(seconds);
        ASSERT_EQ(HGL_SetLocalTime(&t), 0);
    }
    testing_support::TempDir dir_;
};

TEST_F(SetClockTest, TheClockFollowsTheBroadcastOnlyWhereAutoUpdateSaysSo) {
    const struct {
        const char* name;
        int32_t autoUpdate;
        bool byHand;
        int64_t after; // the clock one tick later
    } cases[] = {
        {"a fresh clock takes the broadcast's time", 0, false, kBroadcast + 1},
        {"a clock set by hand runs on", 0, true, kByHand + 1},
        {"from the channel", 1, true, kBroadcast + 1},
        {"from the network", 2, true, kNetwork + 1},
        {"from both: the channel's", 3, true, kBroadcast + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World();
        ASSERT_EQ(HGL_SetAutoTimeUpdate(c.autoUpdate), 0);
        if (c.byHand)
            SetByHand(kByHand);
        sim::hgl::AdvanceRecorder(1);
        EXPECT_EQ(Clock(), c.after);
    }
    // Past the end of the year, with the weekday and the day of the year.
    World();
    SetByHand(kByHand);
    sim::hgl::AdvanceRecorder(61);
    HGL_LOCAL_TIME t{};
    ASSERT_EQ(HGL_GetLocalTime(&t), 0);
    EXPECT_EQ((std::vector<int32_t>{t.year, t.mon, t.mday, t.hour, t.min, t.sec, t.wday, t.yday}),
              (std::vector<int32_t>{125, 0, 1, 0, 0, 1, 3, 0}));
}

TEST_F(SetClockTest, AClockSetByHandOutlivesARestart) {
    ASSERT_TRUE(sim::hgl::UseStore(dir_.path()));
    SetByHand(kByHand);
    sim::hgl::AdvanceRecorder(30);
    // Off and on again: the world's clock ran on 100 s meanwhile, and so did the set's.
    World(100);
    ASSERT_TRUE(sim::hgl::UseStore(dir_.path()));
    EXPECT_EQ(Clock(), kByHand + 100);
    // Taken from the broadcast, it is kept as the broadcast's.
    ASSERT_EQ(HGL_SetAutoTimeUpdate(1), 0);
    sim::hgl::AdvanceRecorder(1);
    World(200);
    ASSERT_TRUE(sim::hgl::UseStore(dir_.path()));
    EXPECT_EQ(Clock(), kBroadcast + 200);
    // A time no calendar holds is refused and changes nothing.
    for (HGL_LOCAL_TIME bad : {HGL_LOCAL_TIME{0, 0, 24, 1, 0, 125, 0, 0, 0}, HGL_LOCAL_TIME{0, 0, 0, 0, 0, 125, 0, 0, 0},
                               HGL_LOCAL_TIME{0, 0, 0, 1, 12, 125, 0, 0, 0}, HGL_LOCAL_TIME{0, 0, 0, 1, 0, 9000, 0, 0, 0}})
        EXPECT_EQ(HGL_SetLocalTime(&bad), HGL_ERROR);
    EXPECT_EQ(Clock(), kBroadcast + 200);
    // A factory reset leaves the clock running.
    SetByHand(kByHand);
    ASSERT_EQ(HGL_Reset(0), 0);
    EXPECT_EQ(Clock(), kByHand);
}

} // namespace
