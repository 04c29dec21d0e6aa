// The whole application on the simulated set: power on, a remote key and a middleware event
// reach the root, terminate, standby and a clean stop, with the service manager's calls in
// the order the start-up fixes.
#include "app/Events.h"
#include "platform/ntfy/ntfy_sim.h"
#include "platform/runtimes/runtimes_sim.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using frame_test::FrameSet;
using frame_test::Recorder;

// True when every name of want appears in calls in this order (others may come between).
bool InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& want) {
    auto at = calls.begin();
    for (const std::string& w : want) {
        at = std::find(at, calls.end(), w);
        if (at == calls.end())
            return false;
        ++at;
    }
    return true;
}

TEST(WholeApplication, PowerOnKeyEventAndCleanStop) {
    FrameSet set;
    ASSERT_TRUE(set.Start());

    Recorder* rec = nullptr;
    set.WithGui([&] {
        ASSERT_NE(set.Root(), nullptr);
        EXPECT_TRUE(set.Root()->TV101State());
        rec = JqNew<Recorder>();
        set.Root()->Add(rec, 0);
        set.Root()->OnSetFocus(rec);
    });
    ASSERT_NE(rec, nullptr);

    ASSERT_TRUE(set.Key(32)); // up
    ASSERT_TRUE(set.Event(19, {0, 7, 1, 0}));
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([&] {
        auto keys = rec->Of<Events::HGL_EVENT_KEY>();
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0]->Code, 4);
        auto channels = rec->Of<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]->Channel.Major, 7);
        EXPECT_EQ(channels[0]->Channel.Minor, 1);
    });
    // The screen was flipped whole once and announced.
    EXPECT_GE(sim::hgl::Count("RenderClient"), 1);

    ASSERT_TRUE(set.Stop());
    EXPECT_EQ(rootObject, nullptr);
    EXPECT_EQ(sim::hgl::OpenSemaphores(), 0);

    const std::vector<std::string> calls = sim::CallNames("NUSK_");
    EXPECT_TRUE(InOrder(calls, {"NUSK_Standby", "NUSK_RegisterProcessCommandCallback",
                                "NUSK_RegisterKeyReceivedCallback", "NUSK_RegisterOsdStateCallback",
                                "NUSK_RegisterWindowID", "NUSK_WaitForStandby", "NUSK_ReportAsyncEvent",
                                "NUSK_Standby"}));
    // The GUI's end was reported before the middleware was shut down.
    const std::vector<std::string> all = sim::CallNames("", true);
    EXPECT_TRUE(InOrder(all, {"HGL_UnsubscribeEventClient 0", "NUSK_ReportAsyncEvent 1 2 0", "HGL_Term"}));
    // Enable streaming came after the power-on and was answered.
    bool enabled = false;
    for (const auto& r : sim::nusk::Reports())
        enabled |= r.code == 3 && r.data == sim::hgl::Payload({1, 0}).Bytes();
    EXPECT_TRUE(enabled);
}

TEST(WholeApplication, SecondPowerOnStartsAgainWithFreshResources) {
    FrameSet set;
    ASSERT_TRUE(set.Start());
    ASSERT_TRUE(set.Event(19, {0, 2, 1, 0})); // first picture: the start-up thread goes on
    ASSERT_TRUE(set.RunUntilIdle());
    ASSERT_TRUE(sim::set::Standby());
    ASSERT_TRUE(sim::set::PowerOn());
    ASSERT_TRUE(set.RunUntilIdle());
    // Events of the new cycle are delivered (the bridge was subscribed again).
    Recorder* rec = nullptr;
    set.WithGui([&] {
        rec = JqNew<Recorder>();
        set.Root()->Add(rec, 0);
        set.Root()->OnSetFocus(rec);
    });
    ASSERT_TRUE(set.Event(24, {3}));
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([&] { EXPECT_EQ(rec->Of<Events::HGL_EVENT_RATING_REGION_UPDATED>().size(), 1u); });
    EXPECT_EQ(sim::nusk::Cycles() >= 2, true);
    ASSERT_TRUE(set.Stop());
    EXPECT_EQ(sim::CallNames("NUSK_RegisterWindowID").size(), 2u);
    EXPECT_GE(sim::runtimes::VuduStarts(), 1);
}

} // namespace
