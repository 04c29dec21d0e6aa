// The middleware stand-in answers as the platform does, with no test raising events: a Wi-Fi
// scan ends by itself, a join connects with the access point's key and fails with another, and
// the time-shift buffer and position follow the set's running clock; the amplifier reports its
// audio status once it is asked to take the sound.
#include "platform/hgl/hgl_apps.h"
#include "platform/hgl/hgl_apps_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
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
std::vector<std::pair<uint32_t, int32_t>> g_events; // event, first word

void OnEvent(uint32_t, uint32_t event, const void* payload, uint32_t size) {
    int32_t word = -1;
    if (size >= 4)
        std::memcpy(&word, payload, 4);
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
        if (j.status == sim::hgl::kWlanJoined)
            EXPECT_STREQ(status.ssid, j.ssid);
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
    const auto forgetDelivered = [] {
        EXPECT_TRUE(sim::hgl::WaitDelivered(5000));
        std::lock_guard<std::mutex> l(g_lock);
        g_events.clear();
    };
    sim::hgl::SetWlanAnswers(true, 400, 10);
    ASSERT_EQ(HGL_EPG_FullChannelScan(0, 0, 0, 0, 0), 0);
    ASSERT_EQ(HGL_EPG_AbortScan(0), 0);
    EXPECT_NE(Next(sim::hgl::kEventEpgScanAborted), -100);
    forgetDelivered();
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
        if (t.link)
            EXPECT_EQ(Next(sim::hgl::kEventNetworkTest), 1);
    }
    sim::hgl::SetWlanAnswers(true, 10, 300);
    ASSERT_EQ(HGL_LAN_Test_Network(15), 0);
    ASSERT_EQ(HGL_LAN_Test_Network_Quit(), 0);
    forgetDelivered();
    EXPECT_EQ(Next(sim::hgl::kEventNetworkTest, 400), -100) << "a test quit reports nothing more";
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
