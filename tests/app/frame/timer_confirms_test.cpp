// The whole application on the simulated set: the timer questions of the overlays end where the
// viewer expects. The power-down timer (confirm 63) and the sleep timer over a recording
// (confirm 65) put the set to standby by Yes or by their time-out, and No keeps it on; the
// recording timer's warning (confirm 64) records the timer's channel at its time-out, and a
// warning about an empty timer slot records nothing.
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using frame_test::FrameSet;

constexpr int32_t kOk = 20, kRight = 31;
constexpr uint32_t kEventTimerStandby = 113, kEventTimerRecordWarning = 117;

NonMenuSystem::ConfirmMultiOptionDialog* Confirm(uint32_t type) {
    auto* c = JqCast<NonMenuSystem::ConfirmMultiOptionDialog>(
        MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_ConfirmMultiOptionsDialog));
    return c && c->OnGetConfirmType() == type ? c : nullptr;
}

class WholeApplicationTimerConfirms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(set.StoreSetupDone());
        ASSERT_TRUE(set.Start({}, [] {
            sim::world::Load();
            sim::hgl::SetUsbDisk(true, "/mnt/usb", "vfat", 8000000, 4000000);
        }));
        ASSERT_TRUE(set.Event(3, {1}));           // wake-up by the power key
        ASSERT_TRUE(set.Event(19, {0, 5, 1, 0})); // the channel is on screen
        ASSERT_TRUE(set.RunUntilIdle(60000));
    }
    void TearDown() override { EXPECT_TRUE(set.Stop()); }

    template <class P> bool WaitUntil(P done) { return set.WaitUntil(done, 60000); }
    bool On() {
        bool on = false;
        set.WithGui([&] { on = set.Root()->StandbyGroup()->OnGetActiveApp() != nullptr; });
        return on;
    }
    bool InStandby() {
        return WaitUntil([&] { return set.Root()->StandbyGroup()->OnGetActiveApp() == nullptr; });
    }
    // Leaves the open question by its Yes (OK on the focused Yes), its No, or its time-out.
    enum class Answer { Yes, No, TimeOut };
    void Reply(uint32_t type, Answer a, uint32_t timeOutMs) {
        ASSERT_TRUE(WaitUntil([&] { return Confirm(type) != nullptr; })) << type;
        set.WithGui([&] { EXPECT_EQ(Confirm(type)->OnGetFocus(), Confirm(type)->YesButton()) << type; });
        if (a == Answer::TimeOut) {
            set.AdvanceClock(timeOutMs + 500);
        } else {
            if (a == Answer::No) {
                ASSERT_TRUE(set.Key(kRight));
            }
            ASSERT_TRUE(set.Key(kOk));
        }
        ASSERT_TRUE(WaitUntil([&] { return Confirm(type) == nullptr; })) << type;
    }
    static int32_t Recordings() { return int32_t(sim::hgl::RecordedShows().size()); }
    // The warning about slot 2 holding this record, which names the channel and tuner given.
    void Warn(const HGL_TIMER_RECORD& slot, const std::u16string& names) {
        sim::hgl::SetTimer(2, slot);
        ASSERT_TRUE(set.Event(kEventTimerRecordWarning, {2}));
        ASSERT_TRUE(WaitUntil([] { return Confirm(64) != nullptr; }));
        set.WithGui([&] {
            const std::u16string text = runtime_test::Text(Confirm(64)->OnGetWarningInfo());
            EXPECT_EQ(text.rfind(u"The channel " + names + u" will start recording", 0), 0u);
        });
    }

    FrameSet set;
};

TEST_F(WholeApplicationTimerConfirms, PowerDownTimerGoesToStandbyByYesOrTimeOut) {
    for (auto a : {Answer::Yes, Answer::TimeOut}) {
        ASSERT_TRUE(set.Event(kEventTimerStandby, {0}));
        Reply(63, a, 60000);
        EXPECT_TRUE(InStandby()) << int(a);
        ASSERT_TRUE(set.Event(3, {1})); // the power key wakes it again
        ASSERT_TRUE(WaitUntil([&] { return set.Root()->StandbyGroup()->OnGetActiveApp() != nullptr; }));
    }
    // No keeps the set on, and the controller's own minute no longer runs.
    ASSERT_TRUE(set.Event(kEventTimerStandby, {0}));
    Reply(63, Answer::No, 0);
    set.AdvanceClock(61000);
    ASSERT_TRUE(set.RunUntilIdle(60000));
    ASSERT_TRUE(set.Event(19, {0, 5, 1, 0})); // a pass after the minute
    ASSERT_TRUE(set.RunUntilIdle(60000));
    EXPECT_TRUE(On());
}

TEST_F(WholeApplicationTimerConfirms, SleepTimerOverARecordingStopsItAndSleeps) {
    for (auto a : {Answer::No, Answer::TimeOut}) {
        set.WithGui([] {
            auto* channel = JqNew<Structures::VirtualChannel>();
            channel->Major = 5, channel->Minor = 1;
            EXPECT_EQ(MainApp::TheWrapper()->StartRecord(0, channel), 0);
        });
        ASSERT_TRUE(WaitUntil([] { return MainApp::TheWrapper()->GetLiveTVState(0) == 3; }));
        set.WithGui([] { MainApp::TheWrapper()->OnSetRemainSleepTime(0); }); // the sleep time is up
        Reply(65, a, 15000);
        if (a == Answer::No) {
            ASSERT_TRUE(set.RunUntilIdle(60000));
            EXPECT_TRUE(On());
            set.WithGui([] { EXPECT_EQ(MainApp::TheWrapper()->GetLiveTVState(0), 3) << "still recording"; });
            set.WithGui([] { MainApp::TheWrapper()->StopRecord(0); });
            ASSERT_TRUE(WaitUntil([] { return MainApp::TheWrapper()->GetLiveTVState(0) == 1; }));
        } else {
            EXPECT_TRUE(InStandby());
            for (const HGL_RECORDED_SHOW& s : sim::hgl::RecordedShows())
                EXPECT_NE(s.status, sim::hgl::kShowRecording) << "the recording was stopped";
        }
    }
}

TEST_F(WholeApplicationTimerConfirms, TimerWarningRecordsTheTimersChannelAtItsTimeOut) {
    HGL_TIMER_RECORD timer{};
    timer.enabled = 1;
    timer.source = 0, timer.major = 5, timer.minor = 1, timer.duration = 1800, timer.timesType = 4;
    Warn(timer, u"5-1 of the tuner 1");
    ASSERT_FALSE(HasFatalFailure());
    const int32_t before = Recordings();
    Reply(64, Answer::TimeOut, 15000);
    ASSERT_TRUE(WaitUntil([&] { return Recordings() == before + 1; }));
    const HGL_RECORDED_SHOW r = sim::hgl::RecordedShows().back();
    EXPECT_EQ(r.status, sim::hgl::kShowRecording);
    EXPECT_EQ(r.major, 5);
    EXPECT_EQ(r.minor, 1);
}

TEST_F(WholeApplicationTimerConfirms, TimerWarningAboutAnEmptySlotRecordsNothing) {
    HGL_TIMER_RECORD empty{};
    empty.source = int32_t(0xFFFFFFFF);
    empty.major = empty.minor = -2;
    Warn(empty, u" of the tuner 1");
    ASSERT_FALSE(HasFatalFailure());
    const int32_t before = Recordings();
    Reply(64, Answer::TimeOut, 15000);
    ASSERT_TRUE(set.RunUntilIdle(60000));
    EXPECT_EQ(Recordings(), before);
    EXPECT_EQ(sim::hgl::RecorderCalls().recordings, 0);
    set.WithGui([] { EXPECT_EQ(MainApp::TheWrapper()->GetLiveTVState(0), 1); });
}

} // namespace
