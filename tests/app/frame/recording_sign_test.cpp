// The whole application on the simulated set: the recorder's own reports reach the screen. The
// Record key's "Record now" starts a recording, the recorder says so and the record flag shows
// at the top right until its time is up; a stop is said on screen, and a start the recorder
// refuses gives the reason.
#include "app/Resources/Bitmaps.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/Record/RecordOptionsDialog.h"
#include "app/SkinBin/Wrapper.h"
#include "kit/units/Resources/Bitmap.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/sim/names.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

namespace {

using frame_test::Find;
using frame_test::FrameSet;

class WholeApplicationRecordingSign : public ::testing::Test {
protected:
    void StartWithDisk(uint32_t freeKiB) {
        ASSERT_TRUE(set.StoreSetupDone());
        ASSERT_TRUE(set.Start({}, [freeKiB] {
            sim::world::Load();
            sim::hgl::SetUsbDisk(true, "/mnt/usb", "vfat", 8000000, freeKiB);
        }));
        ASSERT_TRUE(set.Event(3, {1}));           // wake-up by the power key
        ASSERT_TRUE(set.Event(19, {0, 5, 1, 0})); // the digital channel 5-1 is on screen
        ASSERT_TRUE(set.RunUntilIdle(60000));
    }
    void TearDown() override { EXPECT_TRUE(set.Stop()); }

    // Record, then OK on the focused "Record now".
    void RecordNow() {
        ASSERT_TRUE(set.Key(sim::names::KeyCode("record")));
        ASSERT_TRUE(set.WaitUntil([&] { return Find<Record::RecordOptionsDialog>(set.Root()) != nullptr; }, 60000));
        ASSERT_TRUE(set.Key(sim::names::KeyCode("ok")));
    }
    // Under the GUI mutex: the record flag is on screen.
    bool FlagShown() {
        auto* n = Find<NonMenuSystem::NonMenuSystem>(set.Root());
        NonMenuSystem::WaitingCircle* c = n ? n->OnGetWaitingCircle() : nullptr;
        return c && c->OnGetVisible() &&
               c->OnGetWaitingImage() == JqLoadResource<Resources::Bitmap>(&Bitmaps::RecordFlag);
    }
    bool MessageShown(uint32_t type) {
        auto* bar = Find<NonMenuSystem::DirectMessageBar>(set.Root());
        return bar && bar->OnGetMessageType() == type;
    }

    FrameSet set;
};

TEST_F(WholeApplicationRecordingSign, RecordNowShowsTheFlagUntilItsTimeAndAStopIsSaid) {
    StartWithDisk(4000000);
    RecordNow();
    ASSERT_TRUE(set.WaitUntil([&] { return FlagShown(); }, 60000)) << "the record flag appears";
    set.WithGui([] { EXPECT_EQ(MainApp::TheWrapper()->GetLiveTVState(0), 3) << "recording live TV"; });
    set.AdvanceClock(5500);
    EXPECT_TRUE(set.WaitUntil([&] { return !FlagShown(); }, 60000)) << "and goes after its five seconds";

    set.WithGui([] { MainApp::TheWrapper()->StopRecord(0); });
    EXPECT_TRUE(set.WaitUntil([&] { return MessageShown(40); }, 60000)) << "\"Recording is stopped.\"";
}

TEST_F(WholeApplicationRecordingSign, ARefusedStartGivesItsReasonAndNoFlag) {
    StartWithDisk(100 * 1024); // less than the 600 MB a recording needs
    RecordNow();
    EXPECT_TRUE(set.WaitUntil([&] { return MessageShown(37); }, 60000)) << "the disk has no room";
    set.WithGui([&] {
        EXPECT_FALSE(FlagShown());
        EXPECT_EQ(MainApp::TheWrapper()->GetLiveTVState(0), 1);
    });
}

} // namespace
