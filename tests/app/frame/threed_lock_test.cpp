// The whole application on the simulated set: the 3D viewing time runs out while 3D is shown,
// and the question whether to go on watching appears.
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(WholeApplication, ThreeDViewingTimeRunningOutAsksWhetherToGoOn) {
    frame_test::FrameSet set;
    ASSERT_TRUE(set.Start());
    set.WithGui([&] { MainApp::ThePersistentData()->PutInteger(JqNewStringAnsi("SetupStep"), 9); });
    ASSERT_TRUE(set.Event(3, {1}));           // wake-up: normal TV
    ASSERT_TRUE(set.Event(19, {0, 5, 1, 0})); // the channel is on screen
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([&] {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        w->Setup3D.Display = SkinBin::Setup3D_State_3D;
        w->OnSetThreeD_EnableTimer(1);
        // The lock timer's last minute ends.
        w->OnSetRemain3DTime(0);
    });
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([&] {
        auto* c = JqCast<NonMenuSystem::ConfirmMultiOptionDialog>(
            MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_ConfirmMultiOptionsDialog));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->OnGetConfirmType(), 4u);
    });
    ASSERT_TRUE(set.Stop());
}

} // namespace
