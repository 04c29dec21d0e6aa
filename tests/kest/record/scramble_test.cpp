// Scrambling detection on demultiplexer instance 0: the patience of a run, its decision and
// the stop that silences it.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"
#include "src/KEST/AAL/aal.h"
#include "src/KEST/kest_scramble.h"

namespace {

constexpr uint32_t kKHz = 60000;
constexpr uint16_t kScrambledVideo = 0x100, kScrambledAudio = 0x101, kClear = 0x200, kAbsent = 0x300;

struct Decisions {
    std::mutex m;
    std::condition_variable cv;
    std::vector<uint32_t> got;

    static void Callback(uint32_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t user, uint32_t decision) {
        auto* d = reinterpret_cast<Decisions*>(user);
        std::lock_guard<std::mutex> g(d->m);
        d->got.push_back(decision);
        d->cv.notify_all();
    }
    bool WaitFor(size_t n) {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, std::chrono::seconds(10), [&] { return got.size() >= n; });
    }
};

class Scrambling : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        ASSERT_EQ(component_fe.open(&component_fe), KEST_SUCCESS);
        sim::RfChannel ch;
        ch.frequencyKHz = kKHz;
        for (uint16_t pid : {kScrambledVideo, kScrambledAudio, kClear}) {
            sim::PidStream s;
            s.pid = pid;
            s.scrambled = pid != kClear;
            ch.pids.push_back(s);
        }
        sim::World::Get().SetRfChannel(ch);
        NEXUS_FrontendQamSettings qam{};
        qam.frequency = kKHz * 1000;
        ASSERT_EQ(NEXUS_Frontend_TuneQam(static_cast<NEXUS_FrontendHandle>(hFe), &qam), 0);
        ASSERT_EQ(DMX_Initialize(0, &handle_, 2, 2, 2, 0), KEST_SUCCESS);
        g_scrambleCheckInterval = 1;
        sim::ClearCalls();
    }
    void TearDown() override {
        DMX_TerminateTSScramblingDetection(handle_);
        EXPECT_EQ(DMX_Terminate(handle_), KEST_SUCCESS);
        component_fe.close(&component_fe);
        g_scrambleCheckInterval = 10;
        SetMostPolls(20);
        sim::Reset();
    }
    KEST_RESULT Start(uint16_t lead, uint16_t second, Decisions* d) {
        return DMX_StartTSScramblingDetection(handle_, 0, second, lead, 0, 0, 0, Decisions::Callback,
                                              reinterpret_cast<uintptr_t>(d));
    }
    // The task reads the tunable while it runs.
    static void SetMostPolls(uint32_t n) { std::atomic_ref<uint32_t>(g_maxScrambleCheckCount).store(n); }
    static size_t StatusReads() { return sim::CallNames("NEXUS_PidChannel_GetScramblingStatus").size(); }
    uint32_t handle_ = 0;
};

TEST_F(Scrambling, StartWithoutASuccessfulPrepareIsRefused) {
    Decisions d;
    EXPECT_EQ(Start(kScrambledVideo, kScrambledAudio, &d), KEST_ERR_FAILURE);
    // Room for one filter only: the second create fails, and the first is given back.
    uintptr_t filter = 0, spare = 0;
    for (int i = 0; i < DMX_NUM_PID_FILTERS - 1; ++i)
        ASSERT_EQ(DMX_CreatePidFilter(handle_, 0, 0, 0, &filter, &spare), KEST_SUCCESS);
    EXPECT_NE(DMX_InitializeTSScramblingDetection(0, handle_), KEST_SUCCESS);
    EXPECT_EQ(Start(kScrambledVideo, kScrambledAudio, &d), KEST_ERR_FAILURE);
    EXPECT_EQ(DMX_CreatePidFilter(handle_, 0, 0, 0, &filter, &spare), KEST_SUCCESS);
}

struct RunCase {
    const char* what;
    uint16_t lead, second;
    uint32_t mostPolls;
    uint32_t decision;
    size_t statusReads;
};

TEST_F(Scrambling, OneRunDecidesOnce) {
    const RunCase cases[] = {
        {"both scrambled: the first poll decides", kScrambledVideo, kScrambledAudio, 20, 1, 2},
        {"one clear stream: every poll, then 0", kScrambledVideo, kClear, 6, 0, 12},
        {"no status: scrambled from the tenth read of each", kAbsent, kAbsent, 20, 1, 20},
        {"a PID not set is never read", kScrambledVideo, KEST_NO_PID, 4, 0, 4},
    };
    ASSERT_EQ(DMX_InitializeTSScramblingDetection(0, handle_), KEST_SUCCESS);
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetMostPolls(c.mostPolls);
        sim::ClearCalls();
        Decisions d;
        ASSERT_EQ(Start(c.lead, c.second, &d), KEST_SUCCESS);
        ASSERT_TRUE(d.WaitFor(1));
        EXPECT_EQ(d.got, std::vector<uint32_t>{c.decision});
        EXPECT_EQ(StatusReads(), c.statusReads);
        ASSERT_EQ(DMX_StopTSScramblingDetection(handle_), KEST_SUCCESS);
    }
}

TEST_F(Scrambling, AStoppedRunReportsNothing) {
    ASSERT_EQ(DMX_InitializeTSScramblingDetection(0, handle_), KEST_SUCCESS);
    SetMostPolls(1000);
    Decisions stopped, next;
    ASSERT_EQ(Start(kAbsent, kClear, &stopped), KEST_SUCCESS);
    ASSERT_EQ(DMX_StopTSScramblingDetection(handle_), KEST_SUCCESS);
    // Runs are one after another on the task: once the next start reports, the stopped one is over.
    SetMostPolls(20);
    ASSERT_EQ(Start(kScrambledVideo, kScrambledAudio, &next), KEST_SUCCESS);
    ASSERT_TRUE(next.WaitFor(1));
    EXPECT_EQ(next.got, std::vector<uint32_t>{1});
    std::lock_guard<std::mutex> g(stopped.m);
    EXPECT_TRUE(stopped.got.empty());
}

TEST_F(Scrambling, TerminateStopsAndFreesBothFiltersAndEndsTheTask) {
    ASSERT_EQ(DMX_InitializeTSScramblingDetection(0, handle_), KEST_SUCCESS);
    Decisions d;
    ASSERT_EQ(Start(kScrambledVideo, kScrambledAudio, &d), KEST_SUCCESS);
    ASSERT_TRUE(d.WaitFor(1));
    EXPECT_EQ(DMX_TerminateTSScramblingDetection(handle_), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::OpenPidChannels().empty());
    EXPECT_EQ(Start(kScrambledVideo, kScrambledAudio, &d), KEST_ERR_FAILURE);
    EXPECT_EQ(DMX_TerminateTSScramblingDetection(handle_), KEST_SUCCESS); // not prepared: nothing to do
    // Prepared again after a terminate, it runs again.
    ASSERT_EQ(DMX_InitializeTSScramblingDetection(0, handle_), KEST_SUCCESS);
    ASSERT_EQ(Start(kScrambledVideo, kScrambledAudio, &d), KEST_SUCCESS);
    ASSERT_TRUE(d.WaitFor(2));
}

TEST_F(Scrambling, HandlesAndInstancesAreChecked) {
    EXPECT_EQ(DMX_InitializeTSScramblingDetection(0, 0x106), DMX_ERR_BAD_HANDLE);
    EXPECT_EQ(DMX_InitializeTSScramblingDetection(0, 4 * 256 + 7), DMX_ERR_BAD_INSTANCE);
    EXPECT_EQ(DMX_InitializeTSScramblingDetection(0, 2 * 256 + 7), DMX_ERR_NO_TASKS);
    EXPECT_EQ(DMX_InitializeTSScramblingDetection(0, 1 * 256 + 7), KEST_ERR_NOT_INITIALIZED);
    EXPECT_EQ(DMX_StopTSScramblingDetection(0x107), KEST_ERR_NOT_INITIALIZED);
}

} // namespace
