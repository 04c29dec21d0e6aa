// The tuner's medium chosen on the Channel page: the set changes the middleware's channel map and
// tunes the channel current there (the one last watched on that map, else its first); its
// acquisition ends the pending tune, and going back finds the channel left.
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/sim.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kOk = 20, kMenu = 23, kExit = 25, kUp = 32, kDown = 33;

class MediumChange : public ::testing::Test {
protected:
    // The menu (which opens on the entry left last), the Channel page, its Tuner row's choices,
    // one up or down, OK.
    bool ChooseTuner(std::vector<int32_t> toChannel, int32_t step) {
        toChannel.insert(toChannel.begin(), kMenu);
        for (int32_t key : {kOk, kDown, kDown, kOk, step, kOk})
            toChannel.push_back(key);
        for (int32_t key : toChannel)
            if (!set.Key(key))
                return false;
        return set.RunUntilIdle();
    }
    // The middleware's medium is m, its main window shows major-minor, and the set's pending tune
    // was acquired.
    bool Tuned(int32_t m, int32_t major, int32_t minor) {
        return set.WaitUntil([&] {
            const HGL_VIRTUAL_CHANNEL c = sim::hgl::CurrentChannel(0);
            return sim::hgl::CurrentMedium() == m && c.major == major && c.minor == minor &&
                   MainApp::TheWrapper()->OnGetIsTuningChannel() == 0;
        });
    }

    frame_test::FrameSet set;
};

TEST_F(MediumChange, TheTunerRowChangesTheMapAndTunesItsChannel) {
    // The world's set: tuner 2 on cable, channel 5-1.
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start({}, [] { sim::world::Load(); }));
    ASSERT_TRUE(set.Event(3, {1}) && set.RunUntilIdle());
    ASSERT_TRUE(Tuned(HGL_MEDIUM_CABLE, 5, 1));
    sim::ClearCalls();
    ASSERT_TRUE(ChooseTuner({kDown, kDown}, kUp)); // Antenna
    ASSERT_TRUE(Tuned(HGL_MEDIUM_ANTENNA, 2, 0)) << "never watched on antenna: its first channel";
    EXPECT_EQ(sim::CallNames("HGL_SetChannel", true), std::vector<std::string>{"HGL_SetChannel 0 2 0"});
    set.WithGui([] { EXPECT_EQ(MainApp::TheWrapper()->OnGetAntCableIn(), HGL_MEDIUM_ANTENNA); });

    ASSERT_TRUE(set.Key(kExit));
    ASSERT_TRUE(set.Key(kExit));
    ASSERT_TRUE(ChooseTuner({}, kDown)); // Cable
    ASSERT_TRUE(Tuned(HGL_MEDIUM_CABLE, 5, 1)) << "back on cable: the channel left there";
}

} // namespace
