// The whole set across a restart: what a viewer changed in the picture and sound settings and
// the channel they were on come back from the middleware's store when the program starts again
// on the same settings folder.
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(KeptSettings, PictureSoundAndChannelOutliveARestartOfTheProgram) {
    frame_test::FrameSet set;
    // As the simulated set starts: its world, then what its stores keep below the settings folder.
    auto world = [&set] {
        sim::world::Load();
        ASSERT_TRUE(sim::hgl::UseStore(set.StorageFolder()));
        ASSERT_TRUE(sim::hgl::UseTimerStores(set.StorageFolder()));
    };
    auto wake = [&set] { return set.Event(3, {1}) && set.RunUntilIdle(); }; // the power key
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start({}, world));
    ASSERT_TRUE(wake());
    int32_t brightness = 0, bass = 0, backlight = 0;
    set.WithGui([&] {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        brightness = w->OnGetBrightness();
        bass = w->OnGetBass();
        w->OnSetBrightness(brightness + 11);
        w->OnSetBass(bass - 7);
        w->OnSetBacklight(90);
    });
    // A channel of the other map: the tuner and the channel are kept too.
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0);
    ASSERT_EQ(HGL_SetChannel(0, 4, 2), 0);
    ASSERT_TRUE(set.Stop());

    // The program ends: nothing of the middleware's memory is left.
    sim::Reset();
    EXPECT_EQ(sim::hgl::Value("Brightness"), brightness);

    ASSERT_TRUE(set.Start({}, world));
    ASSERT_TRUE(wake());
    set.WithGui([&] {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        EXPECT_EQ(w->OnGetBrightness(), brightness + 11);
        EXPECT_EQ(w->OnGetBass(), bass - 7);
        backlight = w->OnGetBacklight();
    });
    EXPECT_EQ(backlight, 90);
    EXPECT_EQ(sim::hgl::CurrentMedium(), HGL_MEDIUM_ANTENNA);
    const HGL_VIRTUAL_CHANNEL c = sim::hgl::CurrentChannel(0);
    EXPECT_EQ(c.major * 100 + c.minor, 402);
}

} // namespace
