// The whole application on the simulated set: power on, a remote key and a middleware event
// reach the root, terminate, standby and a clean stop, with the service manager's calls in
// the order the start-up fixes.
#include "app/Common/Events.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/ntfy/ntfy_sim.h"
#include "platform/board/board_sim.h"
#include "platform/runtimes/runtimes_sim.h"
#include "tests/support/temp_dir.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sys/stat.h>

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
    ASSERT_TRUE(set.RunUntilIdle()); // the power-on has settled: nothing takes the focus later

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
                                "NUSK_WaitForStandby", "NUSK_ReportAsyncEvent",
                                "NUSK_Standby"}));
    EXPECT_TRUE(InOrder(calls, {"NUSK_RegisterOsdStateCallback", "NUSK_RegisterWindowID"}));
    // The GUI's end was reported before the middleware was shut down.
    const std::vector<std::string> all = sim::CallNames("", true);
    EXPECT_TRUE(InOrder(all, {"HGL_UnsubscribeEventClient 0", "NUSK_ReportAsyncEvent 1 2 0", "HGL_Term"}));
    // Enable streaming came after the power-on and was answered.
    bool enabled = false;
    for (const auto& r : sim::nusk::Reports())
        enabled |= r.code == 3 && r.data == sim::hgl::Payload({1, 0}).Bytes();
    EXPECT_TRUE(enabled);
}

// The manager hands the screen over (enable streaming) only once the GUI has registered its
// window, so the command thread finds the GUI's buffer for the state event it posts.
TEST(WholeApplication, EveryPowerOnEnablesStreamingOnceTheGuiTakesEvents) {
    FrameSet set;
    testing::internal::CaptureStdout();
    const bool up = set.Start() && sim::nusk::WaitReport(NUSK_REPORT_STREAMING, 1, 10000) &&
                    sim::set::Standby() && sim::set::PowerOn() &&
                    sim::nusk::WaitReport(NUSK_REPORT_STREAMING, 2, 10000);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(up);
    EXPECT_EQ(out.find("QueuePost"), std::string::npos) << out;
    EXPECT_TRUE(InOrder(sim::CallNames(), {"NUSK_RegisterWindowID", "B_NRM_LockExclusiveResource",
                                           "NUSK_RegisterWindowID", "B_NRM_LockExclusiveResource"}));
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([&] { EXPECT_TRUE(set.Root()->TV101State()); });
    ASSERT_TRUE(set.Stop());
}

// Another process changes the menu language in the register table: the service manager tells
// the GUI with the register-table command, and the active application follows.
TEST(WholeApplication, RegisterTableChangeReachesTheActiveApplication) {
    FrameSet set;
    ASSERT_TRUE(set.Start());
    // Set-up done: the wake-up starts normal TV.
    set.WithGui([&] { MainApp::ThePersistentData()->PutInteger(JqNewStringAnsi("SetupStep"), 9); });
    ASSERT_TRUE(set.Event(3, {1}));
    ASSERT_TRUE(set.RunUntilIdle());
    ASSERT_TRUE(sim::nusk::NoticeRegistered("LANGUAGE_2"));
    sim::nusk::SetRegisterString("LANGUAGE_2", "fre");
    // The notice passes the manager's and the command thread before the GUI sees it.
    auto menuLanguage = [&set] {
        int32_t language = -1;
        set.WithGui([&] { language = MainApp::TheWrapper()->OnGetMenuLanguage(); });
        return language;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (menuLanguage() != 2 && std::chrono::steady_clock::now() < deadline)
        ASSERT_TRUE(set.RunUntilIdle());
    EXPECT_EQ(menuLanguage(), 2);
    EXPECT_EQ(sim::nusk::RegisterString("LANGUAGE_1"), "fr");
    ASSERT_TRUE(set.Stop());
}

TEST(WholeApplication, SecondPowerOnStartsAgainAndStillStartsTheFlashRuntime) {
    // The runtime partition is already mounted (by the first power-on, as far as the set knows).
    testing_support::TempDir dir;
    ASSERT_EQ(mkdir(dir.file("proc").c_str(), 0755), 0);
    std::ofstream(dir.file("proc/mounts")) << "/dev/mtdblock5 /mnt/stagecraft yaffs2 rw 0 0\n";
    std::ofstream(dir.file("proc/cmdline")) << "console=ttyS0,115200 root=/dev/mtdblock3\n";
    FrameSet set;
    // In place before the start-up thread looks for the partition (its wait may already be
    // over when Start returns).
    ASSERT_TRUE(set.Start({}, [&] { sim::board::SetProcRoot(dir.path()); }));
    ASSERT_TRUE(set.Event(19, {0, 2, 1, 0})); // the first picture: the start-up thread goes on
    ASSERT_TRUE(sim::runtimes::WaitVuduStarts(1, 5000));
    ASSERT_TRUE(sim::set::Standby());
    ASSERT_TRUE(sim::set::PowerOn());
    ASSERT_TRUE(sim::runtimes::WaitVuduStarts(2, 5000)); // after the full wait this time
    EXPECT_EQ(sim::runtimes::FlashStarts(), 2);
    EXPECT_TRUE(sim::board::Mounts().empty());

    // Events of the new cycle are delivered: the bridge was subscribed again.
    ASSERT_TRUE(set.RunUntilIdle());
    Recorder* rec = nullptr;
    set.WithGui([&] {
        rec = JqNew<Recorder>();
        set.Root()->Add(rec, 0);
        set.Root()->OnSetFocus(rec);
    });
    ASSERT_TRUE(set.Event(24, {3}));
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([&] { EXPECT_EQ(rec->Of<Events::HGL_EVENT_RATING_REGION_UPDATED>().size(), 1u); });
    ASSERT_TRUE(set.Stop());
    sim::board::SetProcRoot("");
    EXPECT_EQ(sim::CallNames("NUSK_RegisterWindowID").size(), 2u);
    EXPECT_EQ(sim::CallNames("NUSK_RegisterProcessCommandCallback").size(), 2u);
    EXPECT_EQ(sim::hgl::OpenSemaphores(), 0);
}

} // namespace
