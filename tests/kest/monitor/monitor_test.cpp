// The monitor: subscriptions and their delivery, the timers on the test's clock, the picture
// states as signal comes and goes, the front-end lock debounce and the driver callbacks.
#include <array>
#include <atomic>
#include <cstring>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "src/KEST/AAL/Nexus/nxs_audio_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_frontend.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/kest_callbacks.h"
#include "src/KEST/kest_monitor.h"
#include "tests/kest/kest_fixture.h"
#include "tests/kest/monitor/action_stub.h"

namespace {

using kest_test::ActionStub;
using kest_test::KestTest;

constexpr uint32_t kTid = 7;
constexpr AAL_ACTION kAvdcGetLock = 0x0F000002;

struct VideoReport {
    uint32_t signal, status;
    int32_t state;
};

// What the video subscriber of path 0 heard, on the event thread.
struct Heard {
    std::mutex m;
    std::condition_variable cv;
    std::vector<VideoReport> reports;
    std::function<void()> during; // runs inside the callback

    bool WaitCount(size_t n) {
        std::unique_lock<std::mutex> g(m);
        return cv.wait_for(g, std::chrono::seconds(5), [&] { return reports.size() >= n; });
    }
    std::vector<VideoReport> Reports() {
        std::lock_guard<std::mutex> g(m);
        return reports;
    }
};
Heard* gHeard = nullptr;

void OnVideo(uint32_t path, uint32_t, void* data, uintptr_t) {
    const auto* d = static_cast<const uint32_t*>(data);
    const VideoReport r{d[1], d[2], gpKEST->path[path].monitoredVideoState};
    if (gHeard->during)
        gHeard->during();
    {
        std::lock_guard<std::mutex> g(gHeard->m);
        gHeard->reports.push_back(r);
    }
    gHeard->cv.notify_all();
}

class Monitor : public KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        kest_monitor_manual_clock = 1;
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        stub = std::make_unique<ActionStub>();
        gHeard = &heard;
        path = Path(0);
    }
    void TearDown() override {
        // Terminate joins the event thread, so no subscriber is called after it; the
        // library's threads end before the components get their own actions back.
        KestTest::TearDown();
        stub.reset();
        g_bFeFrequencyTuned = 0;
        g_feLockCheckInterval = 50;
        kest_monitor_manual_clock = 0;
        gHeard = nullptr;
    }
    // Path 0 monitored as the given input, as the ready step of a first configuration leaves it.
    void Monitored(int32_t inputType, int32_t analogVideo) {
        path->info.inputType = inputType;
        path->info.analogVideo = analogVideo;
        path->info.sourceId = inputType;
        path->transactionId = kTid;
        ASSERT_EQ(kest_monitor_start(path, KEST_OP_VIDEO, 1), KEST_SUCCESS);
        context = &driverCallerCntxt[0];
    }
    KEST_MONITOR_RECORD Record(uint32_t p = 0) {
        BKNI_AcquireMutex(eventMod.mutex);
        const KEST_MONITOR_RECORD r = eventMod.data.record[p];
        BKNI_ReleaseMutex(eventMod.mutex);
        return r;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            kest_monitor_tick();
    }
    void Info(bool noSignal, bool valid) {
        KEST_VIDEO_INFO info{};
        info.analogDecoder = static_cast<uint32_t>(path->info.analogVideo);
        info.inputType = static_cast<uint32_t>(path->info.inputType);
        info.noSignal = noSignal;
        info.signalValid = valid;
        info.Vsi.format = 5;
        VideoInfoChangedCallback(context, &info);
    }

    std::unique_ptr<ActionStub> stub;
    Heard heard;
    KEST_PATH* path = nullptr;
    KEST_DRIVER_CONTEXT* context = nullptr;
};

// ---- Subscriptions.

void Nop(uint32_t, uint32_t, void*, uintptr_t) {}

TEST_F(Monitor, SubscriptionRefusesATakenBitAndKeepsTheEarlierOnes) {
    EXPECT_EQ(KEST_SubscribeEvent(0, 0x02, Nop, 1), KEST_SUCCESS);
    EXPECT_EQ(KEST_SubscribeEvent(0, 0x03, Nop, 2), KEST_ERR_RESOURCE);
    EXPECT_EQ(path->subscriptions[0].callback, &Nop);
    EXPECT_EQ(path->subscriptions[0].user, 2u);
    EXPECT_EQ(path->subscriptions[1].user, 1u);
    EXPECT_EQ(KEST_SubscribeEvent(0, 256, Nop, 0), KEST_ERR_OUT_OF_RANGE);
    EXPECT_EQ(KEST_SubscribeEvent(2, 1, Nop, 0), KEST_ERR_INVALID_PATH);
    EXPECT_EQ(KEST_UnsubscribeEvent(0, 256), KEST_ERR_OUT_OF_RANGE);
    // A stale subscription is gone once unsubscribed; the bit can be taken again.
    EXPECT_EQ(KEST_UnsubscribeEvent(0, 0x01), KEST_SUCCESS);
    EXPECT_EQ(path->subscriptions[0].callback, nullptr);
    EXPECT_EQ(KEST_SubscribeEvent(0, 0x01, Nop, 3), KEST_SUCCESS);
    KEST_Terminate();
    EXPECT_EQ(KEST_SubscribeEvent(0, 0x01, Nop, 0), KEST_ERR_NOT_INITIALIZED);
}

TEST_F(Monitor, UnsubscribeWaitsForADeliveryInFlight) {
    Monitored(RUQ_INPUT_TYPE_AV_COMPOSITE, 1);
    std::mutex m;
    std::condition_variable cv;
    bool entered = false, release = false;
    heard.during = [&] {
        std::unique_lock<std::mutex> g(m);
        entered = true;
        cv.notify_all();
        cv.wait(g, [&] { return release; });
    };
    ASSERT_EQ(KEST_SubscribeEvent(0, KEST_EVENT_VIDEO, OnVideo, 0), KEST_SUCCESS);
    Info(false, false);
    {
        std::unique_lock<std::mutex> g(m);
        ASSERT_TRUE(cv.wait_for(g, std::chrono::seconds(5), [&] { return entered; }));
    }
    std::atomic<bool> returned{false};
    std::thread t([&] {
        EXPECT_EQ(KEST_UnsubscribeEvent(0, KEST_EVENT_VIDEO), KEST_SUCCESS);
        returned = true;
        cv.notify_all();
    });
    {
        std::unique_lock<std::mutex> g(m);
        EXPECT_FALSE(cv.wait_for(g, std::chrono::milliseconds(100), [&] { return returned.load(); }));
        release = true;
        cv.notify_all();
    }
    t.join();
    EXPECT_TRUE(returned);
    ASSERT_EQ(heard.Reports().size(), 1u);
    // Nothing reaches the callback any more.
    uint32_t data[3] = {};
    kest_monitor_notify(path, KEST_EVENT_VIDEO, data);
    EXPECT_EQ(heard.Reports().size(), 1u);
}

TEST_F(Monitor, ACallbackMayUnsubscribeItself) {
    Monitored(RUQ_INPUT_TYPE_AV_COMPOSITE, 1);
    heard.during = [] { EXPECT_EQ(KEST_UnsubscribeEvent(0, KEST_EVENT_VIDEO), KEST_SUCCESS); };
    ASSERT_EQ(KEST_SubscribeEvent(0, KEST_EVENT_VIDEO, OnVideo, 0), KEST_SUCCESS);
    Info(false, false);
    ASSERT_TRUE(heard.WaitCount(1));
    EXPECT_EQ(path->subscriptions[1].callback, nullptr);
}

// ---- Timers on the test's clock.

struct CadenceCase {
    int32_t inputType, analogVideo;
    int firstMs;
};

class Cadence : public Monitor, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(Cadence, NoSignalTimerFiresAfterItsPeriod) {
    const CadenceCase c = GetParam();
    g_bFeFrequencyTuned = 1;
    stub->On(kAvdcGetLock, [](uintptr_t* w) {
        *reinterpret_cast<uint32_t*>(w[1]) = 1;
        return 0;
    });
    Monitored(c.inputType, c.analogVideo);
    const AAL_ACTION asked = c.inputType == RUQ_INPUT_TYPE_RF ? AAL_ACTION_FE_GET_LOCK : kAvdcGetLock;
    auto asks = [&] {
        size_t n = 0;
        for (const auto& a : stub->Seen(asked))
            n += asked == kAvdcGetLock || a.w[2] == reinterpret_cast<uintptr_t>(path);
        return n;
    };
    EXPECT_EQ(Record().noSignalTimerArmed, 1u);
    Ticks(c.firstMs / 100 - 1);
    EXPECT_EQ(asks(), 0u);
    Ticks(1);
    EXPECT_GE(asks(), 1u);
    EXPECT_EQ(Record().noSignalTimerArmed, 0u);
    // Re-armed by the event thread or a swap: the long period.
    stub->Clear();
    ASSERT_EQ(update_single_timer(0, KEST_TIMER_NO_SIGNAL, kTid, 1), KEST_SUCCESS);
    Ticks(19);
    EXPECT_EQ(asks(), 0u);
    Ticks(1);
    EXPECT_GE(asks(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Cadence,
                         ::testing::Values(CadenceCase{RUQ_INPUT_TYPE_RF, 0, 500},
                                           CadenceCase{RUQ_INPUT_TYPE_AV_COMPOSITE, 1, 2000}));

TEST_F(Monitor, ALateTimerOfAStoppedSelectionPostsNothing) {
    Monitored(RUQ_INPUT_TYPE_AV_COMPOSITE, 1);
    ASSERT_EQ(update_single_timer(0, KEST_TIMER_AFD_LOSS, kTid, 1), KEST_SUCCESS);
    ASSERT_EQ(kest_monitor_stop(path, KEST_OP_VIDEO, 1), KEST_SUCCESS);
    EXPECT_EQ(Record().transactionId, 0u);
    Ticks(25);
    EXPECT_TRUE(stub->Seen(kAvdcGetLock).empty());
}

// ---- Picture states.

TEST_F(Monitor, PictureStatesFollowTheSignal) {
    stub->On(kAvdcGetLock, [](uintptr_t* w) {
        *reinterpret_cast<uint32_t*>(w[1]) = 1;
        return 0;
    });
    Monitored(RUQ_INPUT_TYPE_AV_COMPOSITE, 1);
    ASSERT_EQ(KEST_SubscribeEvent(0, KEST_EVENT_VIDEO, OnVideo, 0), KEST_SUCCESS);
    EXPECT_EQ(path->monitoredVideoState, 0);

    Info(false, false); // signal: locked, format known
    ASSERT_TRUE(heard.WaitCount(1));
    for (int i = 0; i < 8; ++i) // enough fields: picture shown
        VC_FieldCompleteCallback(context, 0);
    ASSERT_TRUE(heard.WaitCount(2));
    Ticks(20); // the first no-signal timer finds the input locked
    EXPECT_EQ(Record().noSignalTimerArmed, 0u);
    Info(true, false); // signal goes
    ASSERT_TRUE(heard.WaitCount(3));
    Info(false, false); // and returns
    ASSERT_TRUE(heard.WaitCount(4));

    const auto r = heard.Reports();
    const int32_t states[] = {1, 2, 0, 1};
    const uint32_t signal[] = {1, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].state, states[i]) << i;
        EXPECT_EQ(r[i].signal, signal[i]) << i;
    }
    EXPECT_EQ(r[1].status, 0x5u);
    // Losing the picture blanked the main window.
    bool blanked = false;
    for (const auto& a : stub->Seen(0x06000019))
        blanked = blanked || (a.w[0] == KEST_DEST_MAIN && a.w[1] == 1);
    EXPECT_TRUE(blanked);
}

TEST_F(Monitor, ReportsOfAnEarlierSelectionAreDropped) {
    Monitored(RUQ_INPUT_TYPE_AV_COMPOSITE, 1);
    KEST_DRIVER_CONTEXT stale{0, kTid - 1};
    KEST_VIDEO_INFO info{};
    info.analogDecoder = 1;
    info.inputType = RUQ_INPUT_TYPE_AV_COMPOSITE;
    info.Vsi.format = 9;
    VideoInfoChangedCallback(&stale, &info);
    EXPECT_NE(Record().vsi.format, 9u);
    VideoInfoChangedCallback(context, &info);
    EXPECT_EQ(Record().vsi.format, 9u);
}

// ---- Sound.

struct AudioHeard {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::array<uint32_t, 12>> reports;
};
AudioHeard* gAudio = nullptr;

void OnAudio(uint32_t, uint32_t, void* data, uintptr_t) {
    std::array<uint32_t, 12> d;
    std::memcpy(d.data(), data, sizeof d);
    std::lock_guard<std::mutex> g(gAudio->m);
    gAudio->reports.push_back(d);
    gAudio->cv.notify_all();
}

// What the stubs and subscribers read or fill lives in the fixture, not on the test's stack:
// the library's threads may still call them until the tear-down's terminate has joined them.
class Sound : public Monitor {
protected:
    void SetUp() override {
        Monitor::SetUp();
        gAudio = &audio;
    }
    void TearDown() override {
        Monitor::TearDown();
        gAudio = nullptr;
    }
    bool Wait(size_t n) {
        std::unique_lock<std::mutex> g(audio.m);
        return audio.cv.wait_for(g, std::chrono::seconds(5), [&] { return audio.reports.size() >= n; });
    }
    AudioHeard audio;
    std::atomic<bool> locked{true};
};

TEST_F(Sound, ComesAndGoesWithTheDecoderLock) {
    stub->On(AAL_ACTION_ADC_STREAM_STATUS, [this](uintptr_t* w) {
        reinterpret_cast<KEST_AUDIO_STREAM_STATUS*>(w[0])->lock = locked.load();
        return 0;
    });
    path->info.inputType = RUQ_INPUT_TYPE_AV_COMPOSITE;
    path->info.analogVideo = 1;
    path->transactionId = kTid;
    ASSERT_EQ(kest_monitor_start(path, KEST_OP_VIDEO | KEST_OP_AUDIO, 1), KEST_SUCCESS);
    ASSERT_EQ(KEST_SubscribeEvent(0, KEST_EVENT_AUDIO, OnAudio, 0), KEST_SUCCESS);
    ADCLockCallback(&driverCallerCntxt[0], 0);
    ASSERT_TRUE(Wait(1));
    locked = false;
    ADCLockCallback(&driverCallerCntxt[0], 0);
    ASSERT_TRUE(Wait(2));
    std::lock_guard<std::mutex> g(audio.m);
    EXPECT_EQ(audio.reports[0][0], 1u);
    EXPECT_EQ(audio.reports[0][1], kTid);
    EXPECT_EQ(audio.reports[0][2], 48000u); // an analog input's sound is taken as 48 kHz PCM
    EXPECT_EQ(audio.reports[1][0], 0u);
}

// ---- Front-end lock debounce.

struct DebounceCase {
    const char* readings; // 'L' locked, 'U' unlocked; the last one repeats
    size_t polls;         // the poll after which the path hears of it
    uint32_t signal;
};

class Debounce : public Monitor, public ::testing::WithParamInterface<DebounceCase> {
protected:
    // The detection thread polls until the tear-down stops it, so what it reads is kept here.
    std::atomic<size_t> polls{0};
    std::atomic<size_t> pollsAtReport{0};
    std::string readings;
};

TEST_P(Debounce, LockChangesNeedSixReadingsInARow) {
    const DebounceCase c = GetParam();
    Monitored(RUQ_INPUT_TYPE_RF, 0);
    ASSERT_EQ(KEST_SubscribeEvent(0, KEST_EVENT_VIDEO, OnVideo, 0), KEST_SUCCESS);
    Ticks(5); // the first no-signal timer runs out: the detection may report
    ASSERT_TRUE(heard.WaitCount(1));
    readings = c.readings;
    stub->On(AAL_ACTION_FE_GET_LOCK, [this](uintptr_t* w) {
        if (w[2] == 0) { // the detection thread asks for no path
            const size_t n = polls++;
            *reinterpret_cast<uint32_t*>(w[0]) = readings[std::min(n, readings.size() - 1)] == 'L';
        }
        return 0;
    });
    heard.during = [this] { pollsAtReport = polls.load(); };
    g_feLockCheckInterval = 1;
    FE_Callback(context, 0);
    ASSERT_TRUE(heard.WaitCount(2));
    EXPECT_EQ(pollsAtReport.load(), c.polls);
    EXPECT_EQ(heard.Reports()[1].signal, c.signal);
    FE_Callback(context, 1); // a lock report stops the polling
}

INSTANTIATE_TEST_SUITE_P(Readings, Debounce,
                         ::testing::Values(DebounceCase{"UUUUUU", 6, 0}, DebounceCase{"UUUUULUUUUUU", 12, 0},
                                           DebounceCase{"LLLLLL", 6, 1},
                                           DebounceCase{"LLLLLULLLLLL", 12, 1}));

// ---- Callbacks that only record.

TEST_F(Monitor, LetterboxNeedsTwoStrongReadingsAndDecaysBack) {
    Monitored(RUQ_INPUT_TYPE_RF, 0);
    path->imageRect[1] = (1080u << 16) | 1920u;
    const NEXUS_VideoWindowLetterBoxStatus strong{800, 1920, 600, 0, 0, 0, 0, 30, 0, 0, 30};
    const NEXUS_VideoWindowLetterBoxStatus none{};
    for (int i = 0; i < 4; ++i) // whatever an earlier test left
        LetterBox_Callback(path, 0, none);
    ASSERT_EQ(Record().vsi.letterboxStatus, 0u);
    LetterBox_Callback(path, 0, strong);
    EXPECT_EQ(Record().vsi.letterboxStatus, 0u);
    LetterBox_Callback(path, 0, strong);
    EXPECT_EQ(Record().vsi.letterboxStatus, 1u);
    for (int i = 0; i < 3; ++i) // up to the count's ceiling of 11
        LetterBox_Callback(path, 0, strong);
    LetterBox_Callback(path, 0, none);
    LetterBox_Callback(path, 0, none);
    EXPECT_EQ(Record().vsi.letterboxStatus, 1u);
    LetterBox_Callback(path, 0, none);
    EXPECT_EQ(Record().vsi.letterboxStatus, 0u);
}

TEST_F(Monitor, AspectReadingsLandInTheRecord) {
    Monitored(RUQ_INPUT_TYPE_RF, 0);
    Aspect_Ratio_Callback(path, 0x1A, 1);
    Aspect_Ratio_Callback(path, 0x7, 2);
    Aspect_Ratio_Callback(path, 3, 3);
    Aspect_Ratio_Callback(path, 9, 4); // no such kind
    Aspect_Ratio_Callback(nullptr, 1, 1);
    const KEST_MONITOR_RECORD r = Record();
    EXPECT_EQ(r.vsi.AFD, 0xAu);
    EXPECT_EQ(r.vsi.CGMS, 3u);
    EXPECT_EQ(r.vsi.VideoAspectRatio, 3u);
}

TEST(RefreshRate, CodesOfTheOutputLibrary) {
    const std::pair<uint32_t, int32_t> table[] = {{30, 5},  {50, 6},  {56, 7},  {60, 9},  {67, 10},
                                                  {70, 11}, {72, 12}, {73, 12}, {75, 13}, {85, 14}};
    for (const auto& [hz, code] : table)
        EXPECT_EQ(get_ruq_refresh_rate(hz), code) << hz;
}

} // namespace
