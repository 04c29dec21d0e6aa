// The whole application on the simulated set: the system-information page, opened through the
// binding the way its list asks for it, shows the set's build version.
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_picture_sim.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/runtime_fixture.h"

#include <gtest/gtest.h>

namespace {

using frame_test::FrameSet;

using runtime_test::Text;

TEST(WholeApplicationSystemInfo, PageShowsTheBuildVersion) {
    FrameSet set;
    ASSERT_TRUE(set.Start());
    sim::hgl::SetFirmwareVersion("KRV.242.20.14");
    ASSERT_TRUE(set.Event(3, {1})); // wake-up, reason power
    ASSERT_TRUE(set.RunUntilIdle());

    set.WithGui([] {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        ASSERT_NE(w, nullptr);
        SkinBin::SystemInfo* info = w->OnGetSystemInfo();
        ASSERT_EQ(info->GetRowCount(), 45);
        ListForm::SystemInfoCourier* row = info->GetRow(1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(row->Caption), u"  Build Version: ");
        EXPECT_EQ(Text(row->Value), u"MQD.242.20.14");
        EXPECT_EQ(Text(info->GetRow(0)->Caption), u"Miscellaneous Info");
    });
    EXPECT_TRUE(set.Stop());
}

} // namespace
