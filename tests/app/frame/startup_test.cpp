// The start-up thread's choice of runtimes, and the notice to the application player.
#include "app/Frame/FrameState.h"
#include "app/Frame/MainAppTask.h"
#include "platform/board/board_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/nexus/sim.h"
#include "platform/ntfy/ntfy_sim.h"
#include "platform/runtimes/runtimes_sim.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <sys/stat.h>

namespace {

// Each case writes a small proc tree in a temporary directory, runs the start-up task on the
// test's own thread, and then reads from the simulators what was started. Flash is expected only
// outside factory mode and with the runtime's mount in place or a network boot; Vudu is expected
// in every case, even when the mount fails.
TEST(StartUp, RuntimesFollowBootMountAndFactoryMode) {
    const struct {
        const char* cmdline;
        bool mounted;
        int32_t factory;
        // How many Flash starts the case expects; mkdir below says whether the Vudu database
        // directory is expected to be made.
        int flash;
        bool mkdir;
    } cases[] = {
        {"console=ttyS0 root=/dev/nfs nfsroot=10.0.0.1:/srv/tv", false, 0, 1, true}, // network boot
        {"console=ttyS0 root=/dev/nfs", false, 1, 0, true},                         // factory mode
        {"console=ttyS0 root=/dev/mtdblock3", true, 0, 1, true},                    // mounted before
        {"console=ttyS0 root=/dev/mtdblock3", false, 0, 0, false},                  // mount fails
    };
    for (const auto& c : cases) {
        // The start counts and steps checked below are for one case alone, so nothing may carry
        // over from the case before.
        sim::Reset();
        sim::board::Reset();
        testing_support::TempDir dir;
        // An ofstream creates no directories, so proc has to exist before the two files are
        // written.
        ASSERT_EQ(mkdir(dir.file("proc").c_str(), 0755), 0);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the task reads it.
        std::ofstream(dir.file("proc/cmdline")) << c.cmdline << "\n";
        std::ofstream(dir.file("proc/mounts"))
            << (c.mounted ? "/dev/mtdblock5 /mnt/stagecraft yaffs2 rw 0 0\n" : "proc /proc proc rw 0 0\n");
        sim::board::SetProcRoot(dir.path());
        sim::hgl::SetValue("FactoryModeSetting", c.factory, 0);
        // With both waits at 0 the task can be called directly, with no picture signalled.
        qmv::GetTiming().ctvWaitMs = 0;
        qmv::GetTiming().ctvSettleMs = 0;
        qmv::ctvInited = 0;
        qmv::ctv_init_task(nullptr);
        EXPECT_EQ(qmv::ctvInited, 1);
        EXPECT_EQ(sim::runtimes::FlashStarts(), c.flash) << c.cmdline;
        EXPECT_EQ(sim::runtimes::VuduStarts(), 1);
        const auto steps = sim::board::ProcessEndSteps();
        const bool made = std::find(steps.begin(), steps.end(), "system mkdir -p /mnt/stagecraft/vudu/db") != steps.end();
        EXPECT_EQ(made, c.mkdir) << c.cmdline;
        sim::board::SetProcRoot("");
    }
}

// Acquisition events that keep coming after the first picture do not cut the settle time short.
TEST(StartUp, SettleTimeIsWaitedOutWhole) {
    sim::Reset();
    sim::board::Reset();
    testing_support::TempDir dir;
    ASSERT_EQ(mkdir(dir.file("proc").c_str(), 0755), 0);
    std::ofstream(dir.file("proc/cmdline")) << "console=ttyS0 root=/dev/nfs\n";
    std::ofstream(dir.file("proc/mounts")) << "proc /proc proc rw 0 0\n";
    sim::board::SetProcRoot(dir.path());
    BKNI_EventHandle ev = nullptr;
    ASSERT_EQ(BKNI_CreateEvent(&ev), BERR_SUCCESS);
    qmv::g_ctv_event_id = ev;
    qmv::GetTiming().ctvWaitMs = 10000;
    qmv::GetTiming().ctvSettleMs = 300;
    qmv::ctvInited = 0;
    // Set before the task starts, so the wait of up to ten seconds can end at once and the 300 ms
    // settle time remains.
    BKNI_SetEvent(ev); // the first picture
    const auto start = std::chrono::steady_clock::now();
    std::atomic<bool> done{false};
    std::thread task([&] {
        qmv::ctv_init_task(nullptr);
        done = true;
    });
    // A settle wait that ended on this event would return almost at once, well under 300 ms.
    while (!done) { // further acquisitions, as fast as they come
        BKNI_SetEvent(ev);
        std::this_thread::yield();
    }
    task.join();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Only a lower bound: a busy machine may take longer.
    EXPECT_GE(elapsed, std::chrono::milliseconds(300));
    EXPECT_EQ(qmv::ctvInited, 1);
    // Cleared after the join and before the destroy, so the global never holds a dead handle.
    qmv::g_ctv_event_id = nullptr;
    BKNI_DestroyEvent(ev);
    qmv::GetTiming() = qmv::Timing{};
    sim::board::SetProcRoot("");
}

TEST(StartUp, PlayerNoticeReportsFailures) {
    sim::Reset();
    EXPECT_EQ(qmv::SendAppPlayerNotifyMsg(7), 1);
    sim::ntfy::FailSend(true);
    EXPECT_EQ(qmv::SendAppPlayerNotifyMsg(7), 0);
    sim::ntfy::FailConversion(true);
    EXPECT_EQ(qmv::SendAppPlayerNotifyMsg(7), 0);
    // Only the first call got through; the two failed ones left nothing in the sent list.
    EXPECT_EQ(sim::ntfy::SentMessages().size(), 1u);
    // A failed call must release its message too.
    EXPECT_EQ(sim::ntfy::LiveMessages(), 0);
}

} // namespace
