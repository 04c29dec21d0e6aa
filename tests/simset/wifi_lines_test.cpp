// The console's wifi lines steer the world's Wi-Fi: an access point goes out of reach and comes
// back, every join fails until joins are back to normal, and the answers come after the delay
// given; a bad line says what is wrong.
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/nexus/sim.h"
#include "platform/sim/console.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex g_lock;
std::condition_variable g_arrived;
std::vector<int32_t> g_joins; // the status of each join's answer

void OnEvent(uint32_t, uint32_t event, const void* payload, uint32_t size) {
    if (event != sim::hgl::kEventWlanConnectComplete || size < 4)
        return;
    int32_t status = 0;
    std::memcpy(&status, payload, 4);
    std::lock_guard<std::mutex> l(g_lock);
    g_joins.push_back(status);
    g_arrived.notify_all();
}

std::vector<std::string> Found() {
    HGL_WLAN_AP aps[8];
    int32_t count = 0;
    EXPECT_EQ(HGL_WLAN_GetScanResults(aps, 8, &count), 0);
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i)
        names.push_back(aps[i].ssid);
    return names;
}

// The status the join of HomeNet with its key answers, -1 when none came in time.
int32_t JoinHomeNet() {
    HGL_WLAN_JOIN join{};
    std::snprintf(join.ssid, sizeof join.ssid, "HomeNet");
    std::snprintf(join.key, sizeof join.key, "homenet1234");
    join.keyLength = 11;
    EXPECT_EQ(HGL_WLAN_JoinNetwork(&join), 0);
    std::unique_lock<std::mutex> l(g_lock);
    if (!g_arrived.wait_for(l, std::chrono::seconds(5), [] { return !g_joins.empty(); }))
        return -1;
    const int32_t status = g_joins.front();
    g_joins.clear();
    return status;
}

TEST(WifiLines, SteerTheAccessPointsTheJoinsAndTheDelay) {
    qmv::AddGuiConsoleVerbs();
    sim::Reset();
    sim::world::Load();
    ASSERT_EQ(HGL_SubscribeEventClient(OnEvent, 0), 0);
    const std::vector<std::string> all = Found();
    ASSERT_EQ(all.size(), 5u);

    ASSERT_EQ(sim::console::RunLine("wifi ap off Corner Cafe Guest"), sim::console::LineResult::Done);
    std::vector<std::string> without = all;
    std::erase(without, "Corner Cafe Guest");
    EXPECT_EQ(Found(), without);
    ASSERT_EQ(sim::console::RunLine("wifi ap on Corner Cafe Guest"), sim::console::LineResult::Done);
    EXPECT_EQ(Found(), all);

    ASSERT_EQ(sim::console::RunLine("wifi delay 10"), sim::console::LineResult::Done);
    ASSERT_EQ(sim::console::RunLine("wifi join fail"), sim::console::LineResult::Done);
    EXPECT_EQ(JoinHomeNet(), sim::hgl::kWlanNoAccessPoint);
    ASSERT_EQ(sim::console::RunLine("wifi join ok"), sim::console::LineResult::Done);
    EXPECT_EQ(JoinHomeNet(), sim::hgl::kWlanJoined);

    const struct {
        const char* line;
        const char* says;
    } bad[] = {
        {"wifi ap off Nowhere", "no access point Nowhere"},
        {"wifi delay -1", "0 to 600000"},
        {"wifi delay 10 x", "usage: wifi"},
        {"wifi join maybe", "usage: wifi"},
        {"wifi", "usage: wifi"},
    };
    for (const auto& b : bad) {
        std::string error;
        EXPECT_EQ(sim::console::RunLine(b.line, &error), sim::console::LineResult::Failed) << b.line;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.line << ": " << error;
    }
    sim::Reset();
    EXPECT_TRUE(sim::hgl::WaitDelivered(5000));
    HGL_UnsubscribeEventClient(OnEvent, 0);
}

} // namespace
