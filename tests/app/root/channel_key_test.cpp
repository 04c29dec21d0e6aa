// The whole application on the simulated set: a channel-up key from the remote steps the
// channel ring in the middleware, and the acquisition the middleware raises for the new
// channel is parked in the application-wide event agent.
#include "app/Screens/Agent.h"
#include "app/Common/Events.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_world_sim.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <sys/time.h>

namespace {

using frame_test::FrameSet;

// The channel acquisition parked for the main window, or null.
Events::HGL_EVENT_CHANNEL_ACQUIRED* ParkedAcquisition() {
    return JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(
        MainApp::TheEventAgent()->FindEvent(&Events::HGL_EVENT_CHANNEL_ACQUIRED::JqClass, 0));
}

TEST(WholeApplicationChannelKey, ChannelUpTunesAndTheAcquisitionReachesTheEventAgent) {
    FrameSet set;
    ASSERT_TRUE(set.StartInTv());
    HGL_SetChannel(0, 5, 1); // the set shows cable 5-1
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([] {
        auto* parked = ParkedAcquisition();
        ASSERT_NE(parked, nullptr);
        EXPECT_EQ(parked->Channel.Major, 5);
    });

    ASSERT_TRUE(set.Key(37)); // remote "CH+"

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool acquired = false;
    while (!acquired && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(set.RunUntilIdle());
        set.WithGui([&] {
            auto* parked = ParkedAcquisition();
            acquired = parked && parked->Channel.Major == 8;
        });
        std::this_thread::yield();
    }
    ASSERT_TRUE(acquired) << "the acquisition of 8-0 reached the event agent";
    EXPECT_EQ(sim::hgl::CurrentChannel(0).major, 8) << "the next channel of the cable ring";
    EXPECT_EQ(sim::hgl::CurrentChannel(0).minor, 0);
    set.WithGui([] {
        auto* parked = ParkedAcquisition();
        EXPECT_EQ(parked->Status, 0);
        EXPECT_EQ(MainApp::TheWrapper()->RecordedChannel->Major, 5) << "the channel left is recorded";
    });
    EXPECT_TRUE(set.Stop());
}

} // namespace
