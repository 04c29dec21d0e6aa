// The recording screens in the whole application: live TV paused into the time-shift buffer
// shows the bar at a transport key and it follows the buffer; the record menu's format and
// speed test get the middleware's results through the event path.
#include "app/Common/Constants.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/Record/TimeshiftStatus.h"
#include "app/Record/USBDisk.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

namespace {

using frame_test::FrameSet;

// These tests run the whole application on a simulated set: keys and events go in through the
// frame fixture, the simulated middleware is started, advanced or given results directly, and the
// outcome is read from the open dialogs and from the simulator's own records. Dialogs open and
// change in later passes, so each step waits for a visible condition before the next one relies on
// it. PowerOn has to run first in each test, since the other helpers need a running application.
constexpr int32_t kOk = 20, kExit = 25, kLeft = 30, kPlay = 102, kPause = 104;

class RecordFrameTest : public ::testing::Test {
protected:
    void PowerOn() {
        ASSERT_TRUE(set.StoreSetupDone());
        ASSERT_TRUE(set.Start({}, [] { sim::world::Load(); }));
        ASSERT_TRUE(set.Event(3, {1}));
        // The first key or menu call must not meet a start-up still in progress, so the set is run
        // until idle first.
        ASSERT_TRUE(set.RunUntilIdle(60000));
    }
    template <class P> bool WaitUntil(P done, int timeoutMs = 60000) {
        return set.WaitUntil(done, timeoutMs);
    }
    static Primitives::KeyRoutingForm* Form(int32_t winId) {
        return MainApp::TheWidgetManager()->FindForm(winId);
    }
    // Null both when no form has the id and when the form is of another class. The speed check and
    // format questions share one window id, so the cast is what tells them apart.
    template <class T> static T* Shown(int32_t winId) { return JqCast<T>(Form(winId)); }
    static std::string Text(Views::Text* t) {
        char buf[128] = {};
        JqStringToAnsi(t->OnGetString(), buf, sizeof buf, 0);
        return buf;
    }
    // Stops at the first key that fails, and does not wait between keys for their effects.
    bool Keys(std::initializer_list<int32_t> keys) {
        for (int32_t k : keys)
            if (!set.Key(k))
                return false;
        return true;
    }
    // Opens a dialog as a record menu item does.
    void OpenFromMenu(const XClass* cls) {
        set.WithGui([&] {
            NonMenuSystem::NonMenuSystem* nms =
                set.Root()->StandbyGroup()->OnGetActiveApp()->OnGetNonMenuSystem();
            auto* p = JqNew<SkinBin::UserRefInt>();
            p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
            nms->ChangeState(SubSystem::NewState(cls, p));
        });
    }

    FrameSet set;
};

TEST_F(RecordFrameTest, PausedLiveTvShowsTheBarWhichFollowsTheBuffer) {
    PowerOn();
    ASSERT_EQ(HGL_TIMESHIFT_START(), 0); // live TV paused, as the confirm's Yes asks the middleware
    sim::hgl::AdvanceRecorder(30);
    ASSERT_TRUE(Keys({kExit, kPlay}));
    using Bar = Record::TimeshiftStatusDialog;
    // Looked up afresh at each use, because the dialog can close between passes and a kept pointer
    // would dangle.
    auto bar = [] { return Shown<Bar>(WinIDs::WIN_ID_TimeshiftStatusDialog); };
    ASSERT_TRUE(WaitUntil([&] { return bar() && bar()->bufferBar.OnGetValue() == 30; }));
    set.WithGui([&] { EXPECT_EQ(bar()->PlayState, Record::HGL_TIMESHIFT_PLAY_STATE_PLAY); });
    // The buffer fills while playing behind live TV; the next poll shows it.
    sim::hgl::AdvanceRecorder(20);
    ASSERT_TRUE(WaitUntil([&] { return bar() && bar()->bufferBar.OnGetValue() == 50; }));
    // Playback began with 30 s buffered and has run for 20 s, so the position is 20 while the
    // buffer has grown from 30 to 50; the picture stays 30 s behind live.
    set.WithGui([&] { EXPECT_EQ(bar()->positionBar.OnGetValue(), 20); });
    ASSERT_TRUE(Keys({kPause}));
    ASSERT_TRUE(
        WaitUntil([&] { return bar() && bar()->PlayState == Record::HGL_TIMESHIFT_PLAY_STATE_PAUSE; }));
    // The dialog's own PlayState was checked above; this reads the state the middleware holds.
    EXPECT_EQ(sim::hgl::TimeshiftStatus().values[5], sim::hgl::kTimeshiftPause)
        << "the key reached the middleware";
    ASSERT_TRUE(Keys({kExit}));
    ASSERT_TRUE(WaitUntil([&] { return bar() == nullptr; }));
}

TEST_F(RecordFrameTest, FormatAndSpeedTestGetTheirResultsFromTheMiddleware) {
    PowerOn();
    sim::hgl::SetUsbSpeedResult(0, 12.7);
    OpenFromMenu(&Record::USBSpeedCheckDialog::JqClass);
    ASSERT_TRUE(WaitUntil(
        [] { return Shown<Record::USBSpeedCheckDialog>(WinIDs::WIN_ID_ConfirmMultiOptionsDialog); }));
    ASSERT_TRUE(Keys({kOk}));
    using Speed = Record::USBSpeedCheckStatusDialog;
    auto speed = [] { return Shown<Speed>(WinIDs::WIN_ID_ConfirmOneOptionDialog); };
    ASSERT_TRUE(WaitUntil([&] { return speed() && Text(&speed()->WaitText) == "Testing is finished."; }));
    set.WithGui([&] {
        // The measured 12.7 appears as 12: the fraction is dropped, not rounded up to 13.
        EXPECT_EQ(Text(speed()->WarningText()), "Read/Write Speed:     12MB/s");
        EXPECT_EQ(MainApp::TheWrapper()->OnGetUSBDiskSpeed(), 12);
    });
    ASSERT_TRUE(Keys({kOk}));
    ASSERT_TRUE(WaitUntil([&] { return speed() == nullptr; }));
    // One abort is expected although the test had already finished before OK closed the dialog.
    EXPECT_EQ(sim::hgl::RecorderCalls().speedAborts, 1);

    // USB Disk Format: Start, then the middleware's success.
    OpenFromMenu(&Record::USBDiskFormatDialog::JqClass);
    ASSERT_TRUE(WaitUntil(
        [] { return Shown<Record::USBDiskFormatDialog>(WinIDs::WIN_ID_ConfirmMultiOptionsDialog); }));
    // Unlike the speed check, where OK alone starts, Left must first move the focus to Start.
    ASSERT_TRUE(Keys({kLeft, kOk}));
    using Format = Record::USBDiskFormatStatusDialog;
    auto format = [] { return Shown<Format>(WinIDs::WIN_ID_ConfirmOneOptionDialog); };
    // The result text is awaited, not just the dialog, so the recordings are checked only after
    // the format has ended.
    ASSERT_TRUE(WaitUntil([&] { return format() && Text(&format()->WaitText) == "Format is successful!"; }));
    EXPECT_TRUE(sim::hgl::RecordedShows().empty()) << "the world's recordings went with the format";
    ASSERT_TRUE(Keys({kOk}));
    ASSERT_TRUE(WaitUntil([&] { return format() == nullptr; }));
}

} // namespace
