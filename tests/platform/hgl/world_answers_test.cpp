// The middleware stand-in answers as the platform does, with no test raising events: a Wi-Fi
// scan ends by itself, a join connects with the access point's key and fails with another, and
// the time-shift buffer and position follow the set's running clock; the amplifier reports its
// audio status once it is asked to take the sound.
#include "platform/hgl/hgl_apps.h"
#include "platform/hgl/hgl_apps_sim.h"
#include "platform/hgl/hgl_picture.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_sound.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::mutex g_lock;
std::condition_variable g_arrived;
std::vector<std::pair<uint32_t, int32_t>> g_events; // event, first word (the record status: second)

void OnEvent(uint32_t, uint32_t event, const void* payload, uint32_t size) {
    int32_t word = -1;
    const size_t at = event == sim::hgl::kEventRecordStatus ? 4 : 0;
    if (size >= at + 4)
        std::memcpy(&word, static_cast<const uint8_t*>(payload) + at, 4);
    std::lock_guard<std::mutex> l(g_lock);
    g_events.push_back({event, word});
    g_arrived.notify_all();
}

// The first word of the next event of that number, -100 when none came in time.
int32_t Next(uint32_t event, int timeoutMs = 5000) {
    std::unique_lock<std::mutex> l(g_lock);
    int32_t word = -100;
    g_arrived.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] {
        for (auto e = g_events.begin(); e != g_events.end(); ++e)
            if (e->first == event) {
                word = e->second;
                g_events.erase(e);
                return true;
            }
        return false;
    });
    return word;
}

// Forgets what was delivered, once everything raised has been.
void ForgetDelivered() {
    EXPECT_TRUE(sim::hgl::WaitDelivered(5000));
    std::lock_guard<std::mutex> l(g_lock);
    g_events.clear();
}

HGL_WLAN_AP Ap(const char* ssid) {
    HGL_WLAN_AP ap{};
    std::snprintf(ap.ssid, sizeof ap.ssid, "%s", ssid);
    return ap;
}

class WorldAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        {
            std::lock_guard<std::mutex> l(g_lock);
            g_events.clear();
        }
        ASSERT_EQ(HGL_SubscribeEventClient(OnEvent, 0), 0);
        sim::hgl::SetDeviceState(1, 1, 0);
        sim::hgl::SetScanResults({Ap("HomeNet"), Ap("Cafe")});
        sim::hgl::SetAccessPointKey("HomeNet", "homenet1234");
        sim::hgl::SetWlanAnswers(true, 10, 10);
    }
    void TearDown() override {
        sim::hgl::RunClock(0);
        sim::Reset(); // drops the answers still due
        EXPECT_TRUE(sim::hgl::WaitDelivered(5000));
        HGL_UnsubscribeEventClient(OnEvent, 0);
    }
};

TEST_F(WorldAnswers, AScanEndsByItselfAndJoinsConnectOnlyWithTheRightKey) {
    ASSERT_EQ(HGL_WLAN_Scan(nullptr), 0);
    EXPECT_EQ(Next(sim::hgl::kEventWlanScanComplete), 0);
    const struct {
        const char* ssid;
        const char* key;
        int32_t status;
    } joins[] = {
        {"HomeNet", "wrong key", sim::hgl::kWlanWrongKey},
        {"Nowhere", "homenet1234", sim::hgl::kWlanNoAccessPoint},
        {"Cafe", "", sim::hgl::kWlanJoined}, // open: any key
        {"HomeNet", "homenet1234", sim::hgl::kWlanJoined},
    };
    for (const auto& j : joins) {
        SCOPED_TRACE(std::string(j.ssid) + " / " + j.key);
        ASSERT_EQ(HGL_WLAN_QuitNetwork(), 0);
        HGL_WLAN_JOIN join{};
        std::snprintf(join.ssid, sizeof join.ssid, "%s", j.ssid);
        std::snprintf(join.key, sizeof join.key, "%s", j.key);
        join.keyLength = uint8_t(std::strlen(j.key));
        ASSERT_EQ(HGL_WLAN_JoinNetwork(&join), 0);
        EXPECT_EQ(Next(sim::hgl::kEventWlanConnectComplete), j.status);
        int8_t state = -1;
        HGL_WLAN_AP status{};
        ASSERT_EQ(HGL_WLAN_StatusEx(&state, &status), 0);
        EXPECT_EQ(state == 1, j.status == sim::hgl::kWlanJoined);
        if (j.status == sim::hgl::kWlanJoined) {
            EXPECT_STREQ(status.ssid, j.ssid);
        }
    }
    // A reset drops an answer still due (one that came before it is forgotten).
    sim::hgl::SetWlanAnswers(true, 300, 300);
    ASSERT_EQ(HGL_WLAN_Scan(nullptr), 0);
    sim::Reset();
    ASSERT_EQ(HGL_SubscribeEventClient(OnEvent, 0), 0);
    EXPECT_TRUE(sim::hgl::WaitDelivered(5000));
    {
        std::lock_guard<std::mutex> l(g_lock);
        g_events.clear();
    }
    EXPECT_EQ(Next(sim::hgl::kEventWlanScanComplete, 600), -100);
}

TEST_F(WorldAnswers, PausedLiveTvFillsTheBufferAndPlayMovesOnWithTheClock) {
    sim::hgl::SetUsbDisk(true, "/mnt/usb/sda1", "vfat", 1000, 1000);
    ASSERT_EQ(HGL_TIMESHIFT_START(), 0);
    // buffered seconds, position, rate, ..., play state: a copy, read whole
    const auto status = [] {
        const HGL_TIMESHIFT_STATUS s = sim::hgl::TimeshiftStatus();
        return std::vector<int32_t>(std::begin(s.values), std::end(s.values));
    };
    ASSERT_EQ(status()[5], sim::hgl::kTimeshiftPause);
    sim::hgl::RunClock(5); // a world second every 5 ms
    const auto waitFor = [&](auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    };
    ASSERT_TRUE(waitFor([&] { return status()[0] >= 3; })) << "the buffer fills while paused";
    EXPECT_EQ(status()[1], 0) << "the paused picture stays";
    ASSERT_EQ(Timeshift_KeyProc(102), 0); // play
    const int32_t from = status()[1];
    ASSERT_TRUE(waitFor([&] { return status()[1] >= from + 3; })) << "playing moves on";
    EXPECT_LE(status()[1], status()[0]);
    ASSERT_EQ(Timeshift_KeyProc(104), 0); // pause again: the position holds, the buffer fills
    const int32_t paused = status()[1], buffered = status()[0];
    ASSERT_TRUE(waitFor([&] { return status()[0] >= buffered + 3; }));
    EXPECT_EQ(status()[1], paused);
    EXPECT_EQ(status()[5], sim::hgl::kTimeshiftPause);
}

// A guide-data scan reports each channel of the middleware's guide and then its end; a stop
// ends it with the aborted report and nothing more. A network test passes with a link up and
// fails without one.
TEST_F(WorldAnswers, GuideDataScanAndNetworkTestAnswerByThemselves) {
    sim::hgl::SetGuideEvents(5, 1, {});
    sim::hgl::SetGuideEvents(7, 2, {});
    ASSERT_EQ(HGL_EPG_FullChannelScan(0, 0, 0, 0, 0), 0);
    EXPECT_NE(Next(sim::hgl::kEventEpgScanProgress), -100);
    EXPECT_NE(Next(sim::hgl::kEventEpgScanProgress), -100);
    EXPECT_NE(Next(sim::hgl::kEventEpgScanComplete), -100);
    ASSERT_EQ(HGL_EPG_AbortScan(0), 0); // nothing under way: nothing reported
    // What a scan or test reported before its stop returned is delivered; nothing comes after.
    sim::hgl::SetWlanAnswers(true, 400, 10);
    ASSERT_EQ(HGL_EPG_FullChannelScan(0, 0, 0, 0, 0), 0);
    ASSERT_EQ(HGL_EPG_AbortScan(0), 0);
    EXPECT_NE(Next(sim::hgl::kEventEpgScanAborted), -100);
    ForgetDelivered();
    EXPECT_EQ(Next(sim::hgl::kEventEpgScanProgress, 400), -100) << "a stopped scan reports no more";
    EXPECT_EQ(Next(sim::hgl::kEventEpgScanComplete, 10), -100);

    const struct {
        int32_t link;
        int32_t ntp;
    } tests[] = {{1, 1}, {0, 0}};
    for (const auto& t : tests) {
        sim::hgl::SetDeviceState(0, 1, t.link);
        ASSERT_EQ(HGL_LAN_Test_Network(15), 0);
        EXPECT_EQ(Next(sim::hgl::kEventNetworkTest), t.ntp == 1 ? -1 : 0) << "the first report";
        if (t.link) {
            EXPECT_EQ(Next(sim::hgl::kEventNetworkTest), 1);
        }
    }
    sim::hgl::SetWlanAnswers(true, 10, 300);
    ASSERT_EQ(HGL_LAN_Test_Network(15), 0);
    ASSERT_EQ(HGL_LAN_Test_Network_Quit(), 0);
    ForgetDelivered();
    EXPECT_EQ(Next(sim::hgl::kEventNetworkTest, 400), -100) << "a test quit reports nothing more";

    // A single-channel scan reports the channels of its RF channel: cable 5 holds 5-1.
    sim::hgl::SetWlanAnswers(true, 10, 10);
    ASSERT_EQ(HGL_EPG_SingleChannelScan(0, 5, HGL_MEDIUM_CABLE, 0), 0);
    EXPECT_NE(Next(sim::hgl::kEventEpgScanProgress), -100);
    EXPECT_NE(Next(sim::hgl::kEventEpgScanComplete), -100);
    ForgetDelivered();
    EXPECT_EQ(Next(sim::hgl::kEventEpgScanProgress, 100), -100) << "one channel only";
}

// The recorder reports a start and a stop by the record-status event, and a start it refuses
// with its reason.
TEST_F(WorldAnswers, TheRecorderReportsEveryStartAndStop) {
    using namespace sim::hgl;
    std::vector<Channel> cable = Channels(HGL_MEDIUM_CABLE); // 3-3 analog, 5-1 digital, ...
    Channel silent = cable[1];
    silent.major = 6;
    silent.status = 1; // not acquired
    cable.push_back(silent);
    SetChannels(HGL_MEDIUM_CABLE, cable);
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_CABLE), 0);
    const struct {
        const char* what;
        uint32_t freeKiB; // 0: no disk
        int32_t major, minor;
        int32_t status;
    } starts[] = {
        {"no disk", 0, 5, 1, kRecordStatusNoUsb},
        {"a full disk", 100 * 1024, 5, 1, kRecordStatusNoSpace},
        {"an analog channel", 4000000, 3, 0, kRecordStatusNotDigital},
        {"no signal", 4000000, 6, 1, kRecordStatusNoSignal},
        {"a digital channel", 4000000, 5, 1, kRecordStatusStart},
        {"the tuner busy", 4000000, 10, 1, kRecordStatusTunerInUse},
    };
    for (const auto& t : starts) {
        SCOPED_TRACE(t.what);
        SetUsbDisk(t.freeKiB != 0, "/mnt/usb", "vfat", 8000000, t.freeKiB);
        EXPECT_EQ(HGL_RECORDING_START(0, t.major, t.minor, 0) == 0, t.status == kRecordStatusStart);
        EXPECT_EQ(Next(kEventRecordStatus), t.status);
    }
    EXPECT_EQ(RecorderCalls().recordings, 1);
    ASSERT_EQ(HGL_RECORDING_STOP(0), 0);
    EXPECT_EQ(Next(kEventRecordStatus), kRecordStatusStop);
    EXPECT_NE(HGL_RECORDING_STOP(0), 0) << "nothing left to stop";
    ForgetDelivered();
    EXPECT_EQ(Next(kEventRecordStatus, 50), -100);
}

// The console's Wi-Fi world: an access point out of reach is not found and cannot be joined (the
// set joined to it loses it), a join failure fails every join, and a stopped scan ends silently.
// An interface switched off is down.
TEST_F(WorldAnswers, TheWifiWorldFollowsItsSteeringAndTheSwitches) {
    using namespace sim::hgl;
    const auto found = [] {
        HGL_WLAN_AP aps[8];
        int32_t count = -1;
        EXPECT_EQ(HGL_WLAN_GetScanResults(aps, 8, &count), 0);
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i)
            names.push_back(aps[i].ssid);
        return names;
    };
    const auto join = [](const char* ssid, const char* key) {
        HGL_WLAN_JOIN j{};
        std::snprintf(j.ssid, sizeof j.ssid, "%s", ssid);
        std::snprintf(j.key, sizeof j.key, "%s", key);
        j.keyLength = uint8_t(std::strlen(key));
        EXPECT_EQ(HGL_WLAN_JoinNetwork(&j), 0);
        return Next(kEventWlanConnectComplete);
    };
    const auto connected = [] {
        int8_t state = -1;
        HGL_WLAN_AP status{};
        int32_t link = -1;
        EXPECT_EQ(HGL_WLAN_StatusEx(&state, &status), 0);
        EXPECT_EQ(HGL_LAN_GetLinkStatus(1, &link), 0);
        EXPECT_EQ(state == 1, link == 1);
        return state == 1;
    };
    ASSERT_EQ(join("HomeNet", "homenet1234"), kWlanJoined);
    EXPECT_FALSE(SetAccessPointInReach("Nowhere", false)) << "no such access point";
    ASSERT_TRUE(SetAccessPointInReach("HomeNet", false));
    EXPECT_FALSE(connected()) << "its access point gone, the set loses the network";
    EXPECT_EQ(found(), std::vector<std::string>{"Cafe"});
    EXPECT_EQ(join("HomeNet", "homenet1234"), kWlanNoAccessPoint);
    ASSERT_TRUE(SetAccessPointInReach("HomeNet", true));
    EXPECT_EQ(found(), (std::vector<std::string>{"HomeNet", "Cafe"}));

    SetJoinFailure(kWlanNoAccessPoint);
    EXPECT_EQ(join("HomeNet", "homenet1234"), kWlanNoAccessPoint);
    EXPECT_EQ(HGL_WLAN_WPSJoinByPb(), 0);
    EXPECT_EQ(Next(kEventWlanConnectComplete), kWlanNoAccessPoint);
    EXPECT_FALSE(connected());
    SetJoinFailure(-1);
    EXPECT_EQ(join("HomeNet", "homenet1234"), kWlanJoined);

    SetWlanAnswers(true, 1000, 10);
    ASSERT_EQ(HGL_WLAN_Scan(nullptr), 0);
    ASSERT_EQ(HGL_WLAN_StopScan(), 0);
    EXPECT_EQ(Next(kEventWlanScanComplete, 1500), -100) << "a stopped scan does not end";

    // Switched off, an interface is down and the network test finds no way out.
    SetDeviceState(0, 1, 1);
    ASSERT_EQ(HGL_WLAN_Enable(0), 0);
    EXPECT_FALSE(connected());
    int32_t state = -1, link = -1;
    ASSERT_EQ(HGL_Eth_Enable(0), 0);
    ASSERT_EQ(HGL_LAN_GetDeviceState(0, &state), 0);
    ASSERT_EQ(HGL_LAN_GetLinkStatus(0, &link), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(link, 0);
    ASSERT_EQ(HGL_LAN_Test_Network(15), 0);
    EXPECT_EQ(Next(kEventNetworkTest), 0);
    ASSERT_EQ(HGL_Eth_Enable(1), 0);
    ASSERT_EQ(HGL_LAN_GetDeviceState(0, &state), 0);
    ASSERT_EQ(HGL_LAN_GetLinkStatus(0, &link), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(link, 1) << "the cable is in";
}

// Work runs in the order it falls due; given for the same moment, in the order given. A drop
// forgets what is pending.
TEST(WorldWorker, RunsWorkWhenDueAndForgetsItOnADrop) {
    sim::Worker worker;
    std::mutex lock;
    std::condition_variable done;
    std::vector<int> ran;
    const auto note = [&](int n) {
        return [&, n] {
            std::lock_guard<std::mutex> l(lock);
            ran.push_back(n);
            done.notify_all();
        };
    };
    worker.After(500, note(3));
    worker.After(250, note(2));
    worker.Post(note(0));
    worker.Post(note(1));
    {
        std::unique_lock<std::mutex> l(lock);
        ASSERT_TRUE(done.wait_for(l, std::chrono::seconds(5), [&] { return ran.size() == 4; }));
        EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    }
    worker.After(50, note(9));
    worker.Drop();
    worker.Post(note(4));
    std::unique_lock<std::mutex> l(lock);
    ASSERT_TRUE(done.wait_for(l, std::chrono::seconds(5), [&] { return ran.size() == 5; }));
    EXPECT_FALSE(done.wait_for(l, std::chrono::milliseconds(200), [&] { return ran.size() > 5; }));
    EXPECT_EQ(ran.back(), 4);
}

// The quick audio status is the amplifier's answer to the quick audio-control request: on only
// while the request is on and an audio system (logical address 5) is on the bus.
TEST_F(WorldAnswers, TheAmplifierAnswersTheAudioControlRequestOnlyWhenPresent) {
    auto status = [] {
        int32_t v = -1;
        EXPECT_EQ(HGL_HdmiCec_GetQuick(HGL_CEC_CNTL_AUDIO_STATUS, &v), 0);
        return v;
    };
    ASSERT_EQ(HGL_HdmiCec_SetQuick(HGL_CEC_CNTL_AUDIO_CONTROL, 1), 0);
    EXPECT_EQ(status(), 0) << "no amplifier on the bus";
    sim::hgl::SetCecDevice(5, HGL_CEC_DEVICE_INFO{});
    ASSERT_EQ(HGL_HdmiCec_SetQuick(HGL_CEC_CNTL_AUDIO_CONTROL, 1), 0);
    EXPECT_EQ(status(), 1);
    ASSERT_EQ(HGL_HdmiCec_SetQuick(HGL_CEC_CNTL_AUDIO_CONTROL, 0), 0);
    EXPECT_EQ(status(), 0) << "the sound back on the TV's speakers";
}

} // namespace

// The middleware's resets put what they cover back to its defaults: the sound reset every sound
// setting but the volume, the preset reset the picture settings of its window only.
TEST(WorldResets, PutTheSettingsTheyCoverBackToTheirDefaults) {
    sim::Reset();
    const auto value = [](int (*get)(int32_t*)) {
        int32_t v = -1;
        EXPECT_EQ(get(&v), 0);
        return v;
    };
    const auto shown = [](int (*get)(int32_t, int32_t*), int32_t window) {
        int32_t v = -1;
        EXPECT_EQ(get(window, &v), 0);
        return v;
    };
    const int32_t bass = value(HGL_GetBass), balance = value(HGL_GetBalance);
    const int32_t contrast = shown(HGL_GetContrast, 0), backlight = value(HGL_GetBacklight);
    ASSERT_EQ(HGL_SetVolume(70), 0);
    ASSERT_EQ(HGL_SetBass(bass + 10), 0);
    ASSERT_EQ(HGL_SetBalance(balance - 10), 0);
    ASSERT_EQ(HGL_ResetAudioDefaults(), 0);
    EXPECT_EQ(value(HGL_GetBass), bass);
    EXPECT_EQ(value(HGL_GetBalance), balance);
    EXPECT_EQ(value(HGL_GetVolume), 70) << "the volume is no setting of the reset";

    ASSERT_EQ(HGL_SetContrast(0, contrast + 5), 0);
    ASSERT_EQ(HGL_SetContrast(1, contrast + 7), 0);
    ASSERT_EQ(HGL_SetBacklight(backlight + 9), 0);
    ASSERT_EQ(HGL_SetVideoPreset(0, 3), 0);
    ASSERT_EQ(HGL_ResetVideoPreset(0, 3), 0);
    EXPECT_EQ(shown(HGL_GetContrast, 0), contrast);
    EXPECT_EQ(shown(HGL_GetContrast, 1), contrast + 7) << "the other window keeps its own";
    EXPECT_EQ(value(HGL_GetBacklight), backlight);
    EXPECT_EQ(shown(HGL_GetVideoPreset, 0), 3) << "the preset stays chosen";

    ASSERT_EQ(HGL_SetBass(bass + 10), 0);
    ASSERT_EQ(HGL_ResetAudioVideoProperties(), 0);
    EXPECT_EQ(value(HGL_GetBass), bass);
    EXPECT_EQ(shown(HGL_GetContrast, 1), contrast);
}
