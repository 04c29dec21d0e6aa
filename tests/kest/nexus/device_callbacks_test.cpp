// Device notices of the driver-layer stand-in: held while a device's callbacks are stopped,
// delivered once when they start again, and dropped for good once the device is closed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/nexus/nexus_analog_video_decoder.h"
#include "platform/nexus/sim.h"

namespace {

std::vector<int> g_seen;

void Note(void*, int param) {
    g_seen.push_back(param);
}
void Other(void*, int param) {
    g_seen.push_back(100 + param);
}

class DeviceCallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        sim::SetDelivery(sim::Delivery::Manual);
        g_seen.clear();
        sim::nexus::AdmitDevice(device());
    }
    void TearDown() override {
        sim::nexus::RetireDevice(device());
        sim::Pump();
        sim::SetDelivery(sim::Delivery::Thread);
        sim::Reset();
    }
    void* device() { return &token_; }
    static NEXUS_CallbackDesc Desc(NEXUS_Callback fn, int param) {
        return NEXUS_CallbackDesc{fn, nullptr, param};
    }

private:
    int token_ = 0;
};

TEST_F(DeviceCallbacks, StoppedNoticesWaitAndComeOnceEachOnStart) {
    NEXUS_StopCallbacks(device());
    EXPECT_TRUE(sim::nexus::CallbacksStopped(device()));
    sim::nexus::PostDeviceCallback(device(), Desc(Note, 1));
    sim::nexus::PostDeviceCallback(device(), Desc(Note, 2)); // same notice again: one delivery
    sim::nexus::PostDeviceCallback(device(), Desc(Other, 3));
    sim::nexus::PostDeviceCallback(device(), Desc(nullptr, 4)); // no function: dropped
    EXPECT_EQ(sim::Pump(), 0u);
    EXPECT_TRUE(g_seen.empty());

    NEXUS_StartCallbacks(device());
    EXPECT_FALSE(sim::nexus::CallbacksStopped(device()));
    sim::Pump();
    EXPECT_EQ(g_seen, (std::vector<int>{1, 103}));

    // Running again: each notice goes straight to the driver thread.
    g_seen.clear();
    sim::nexus::PostDeviceCallback(device(), Desc(Note, 5));
    sim::nexus::PostDeviceCallback(device(), Desc(Note, 6));
    sim::Pump();
    EXPECT_EQ(g_seen, (std::vector<int>{5, 6}));
}

TEST_F(DeviceCallbacks, ClosedDeviceLosesQueuedHeldAndLaterNotices) {
    sim::nexus::PostDeviceCallback(device(), Desc(Note, 1)); // queued, not yet run
    NEXUS_StopCallbacks(device());
    sim::nexus::PostDeviceCallback(device(), Desc(Other, 2)); // held
    sim::nexus::RetireDevice(device());
    EXPECT_FALSE(sim::nexus::CallbacksStopped(device()));
    sim::nexus::PostDeviceCallback(device(), Desc(Note, 3));
    NEXUS_StartCallbacks(device());
    sim::Pump();
    EXPECT_TRUE(g_seen.empty());

    // Opened again, it takes notices as before.
    sim::nexus::AdmitDevice(device());
    sim::nexus::PostDeviceCallback(device(), Desc(Note, 4));
    sim::Pump();
    EXPECT_EQ(g_seen, (std::vector<int>{4}));
}

} // namespace
