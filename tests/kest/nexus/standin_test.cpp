// The driver-layer stand-in the AV library runs on: resource manager bookkeeping, typed
// handles, injected failures, the driver thread and the scenario world.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/nexus/b_nrm.h"
#include "platform/nexus/bcm.h"
#include "platform/nexus/nexus_platform.h"
#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"
#include "platform/ruq/ruq_sim.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/kest.h"

namespace {

class StandIn : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        sim::SetDelivery(sim::Delivery::Manual);
    }
    void TearDown() override {
        sim::SetDelivery(sim::Delivery::Thread);
        sim::Reset();
    }
    static B_NRM_ClientHandle Client() {
        B_NRM_ClientHandle c = nullptr;
        EXPECT_EQ(B_NRM_RegisterClient(__FILE__, __LINE__, 0, 0, &c), 0);
        return c;
    }
};

TEST_F(StandIn, ResourceManagerKeepsSharedAndExclusiveApart) {
    B_NRM_ClientHandle a = Client(), b = Client();
    B_NRM_Handle shared = B_NRM_GetHandleRef(B_NRM_KIND_VIDEO_DECODER, 5, a);
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(sim::IsLive(shared, "VideoDecoder"));
    EXPECT_EQ(B_NRM_GetHandleRef(B_NRM_KIND_VIDEO_DECODER, 5, b), shared) << "shared by both";
    EXPECT_EQ(sim::NrmSharedRefs(B_NRM_KIND_VIDEO_DECODER, 5), 2);
    EXPECT_EQ(B_NRM_CheckoutHandle(B_NRM_KIND_VIDEO_DECODER, 5, a), nullptr) << "b still holds a reference";
    EXPECT_EQ(B_NRM_ReleaseHandleRef(shared, b), 0);
    EXPECT_NE(B_NRM_ReleaseHandleRef(shared, b), 0) << "b holds none any more";
    EXPECT_EQ(B_NRM_CheckoutHandle(B_NRM_KIND_VIDEO_DECODER, 5, a), shared) << "a's own reference does not block a";
    EXPECT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_VIDEO_DECODER, 5), a);
    EXPECT_EQ(B_NRM_GetHandleRef(B_NRM_KIND_VIDEO_DECODER, 5, b), nullptr);
    EXPECT_NE(B_NRM_CheckinHandle(shared, b), 0) << "only the holder checks in";
    EXPECT_EQ(B_NRM_CheckinHandle(shared, a), 0);
    EXPECT_EQ(B_NRM_GetHandleRef(99, 0, a), nullptr) << "no such kind";

    EXPECT_NE(B_NRM_CheckoutHandle(B_NRM_KIND_STC_CHANNEL, 7, b), nullptr);
    EXPECT_EQ(B_NRM_UnregisterClient(b), 0);
    EXPECT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_STC_CHANNEL, 7), nullptr) << "given back with the client";
    EXPECT_EQ(B_NRM_GetHandleRef(B_NRM_KIND_STC_CHANNEL, 7, b), nullptr) << "a gone client is refused";
    EXPECT_NE(B_NRM_UnregisterClient(b), 0);
}

TEST_F(StandIn, SyncCheckoutWaitsForTheHolderAndGivesUpLoudly) {
    B_NRM_ClientHandle a = Client(), b = Client();
    B_NRM_Handle h = B_NRM_GetHandleRef(B_NRM_KIND_AUDIO_DECODER, 8, b);
    std::thread releaser([&] { B_NRM_ReleaseHandleRef(h, b); });
    EXPECT_EQ(B_NRM_CheckoutHandleSync(B_NRM_KIND_AUDIO_DECODER, 8, a), h);
    releaser.join();
    ASSERT_EQ(B_NRM_CheckinHandle(h, a), 0);

    ASSERT_EQ(B_NRM_GetHandleRef(B_NRM_KIND_AUDIO_DECODER, 8, b), h);
    sim::SetNrmSyncTimeout(20);
    EXPECT_EQ(B_NRM_CheckoutHandleSync(B_NRM_KIND_AUDIO_DECODER, 8, a), nullptr);
}

TEST_F(StandIn, InjectedFailuresHitTheChosenCall) {
    sim::Fail("B_NRM_RegisterClient", 2, 6);
    B_NRM_ClientHandle c = nullptr;
    EXPECT_EQ(B_NRM_RegisterClient("f", 1, 0, 0, &c), 0);
    EXPECT_EQ(B_NRM_RegisterClient("f", 1, 0, 0, &c), 6);
    EXPECT_EQ(B_NRM_RegisterClient("f", 1, 0, 0, &c), 0);
    sim::FailAlways("RUQ_GetOutputConfig", 9);
    RUQ_OUTPUT_CONFIG out{};
    EXPECT_EQ(RUQ_GetOutputConfig(249, &out), 9);
    EXPECT_EQ(RUQ_GetOutputConfig(249, &out), 9);
    sim::ClearFailures();
    EXPECT_EQ(RUQ_GetOutputConfig(249, &out), 0);
    EXPECT_EQ(out.ownerPath, -1);
    EXPECT_EQ(sim::CallNames("B_NRM_").size(), 3u) << "failed calls are logged too";
}

struct Thing : sim::Object {
    static constexpr const char* kType = "Thing";
    Thing() : sim::Object(kType) {}
};
struct Other : sim::Object {
    static constexpr const char* kType = "Other";
    Other() : sim::Object(kType) {}
};

TEST_F(StandIn, HandlesAreCheckedForTypeAndLife) {
    sim::Object* thing = sim::Adopt(new Thing);
    EXPECT_EQ(sim::Check<Thing>(thing), thing);
    EXPECT_EQ(sim::Check<Other>(thing), nullptr);
    int notAnObject = 0;
    EXPECT_EQ(sim::Check<Thing>(&notAnObject), nullptr);
    EXPECT_EQ(sim::Check<Thing>(nullptr), nullptr);
    EXPECT_TRUE(sim::Destroy(thing));
    EXPECT_FALSE(sim::IsLive(thing));
    EXPECT_FALSE(sim::Destroy(thing)) << "a second destroy is refused";

    sim::RegisterFactory("Thing", [](int) { return new Thing; });
    sim::Object* made = sim::Create("Thing", 3);
    EXPECT_NE(sim::Check<Thing>(made), nullptr);
    EXPECT_EQ(made->index, 0) << "the factory decides";
    sim::Destroy(made);
}

TEST_F(StandIn, CallbacksRunInOrderOnTheDriverThreadOrInPump) {
    std::vector<int> seen;
    NEXUS_CallbackDesc desc;
    NEXUS_CallbackDesc_Init(&desc);
    sim::PostCallback(desc); // no function: dropped
    desc.callback = [](void* context, int param) { static_cast<std::vector<int>*>(context)->push_back(param); };
    desc.context = &seen;
    for (int i = 1; i <= 3; ++i) {
        desc.param = i;
        sim::PostCallback(desc);
    }
    EXPECT_TRUE(seen.empty()) << "manual delivery waits for the pump";
    EXPECT_EQ(sim::Pump(), 3u);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    sim::SetDelivery(sim::Delivery::Thread);
    std::atomic<bool> onDriver{false};
    std::thread::id driver;
    sim::Post([&] {
        onDriver = sim::OnDriverThread();
        driver = std::this_thread::get_id();
    });
    ASSERT_TRUE(sim::WaitIdle(5000));
    EXPECT_TRUE(onDriver.load());
    EXPECT_NE(driver, std::this_thread::get_id());
    EXPECT_FALSE(sim::OnDriverThread());
}

TEST_F(StandIn, WorldChangesReachTheWatchersFromTheDriverThread) {
    sim::World& w = sim::World::Get();
    std::vector<uint32_t> keys;
    const int id = w.Watch([&](const sim::Change& c) {
        if (c.what == sim::Change::What::RfChannel)
            keys.push_back(c.key);
    });
    sim::RfChannel ch;
    ch.frequencyKHz = 57000;
    ch.modulation = 2;
    ch.pids.push_back({0x31, sim::PidStream::Kind::Video, {2, 0, 1920, 1080, true, 3, 4, 0, 0}, {}, false});
    w.SetRfChannel(ch);
    EXPECT_TRUE(keys.empty());
    sim::Pump();
    EXPECT_EQ(keys, std::vector<uint32_t>{57000});
    auto found = w.FindRfChannel(57000);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->pids.at(0).video.width, 1920);
    EXPECT_FALSE(w.FindRfChannel(63000).has_value());

    w.PushSection(0x10, {0x00, 0xB0, 0x01});
    w.PushSection(0x10, {0x02});
    EXPECT_EQ(w.PendingSections(0x10), 2u);
    EXPECT_EQ(w.TakeSection(0x10)->size(), 3u);
    EXPECT_EQ(w.TakeSection(0x10)->at(0), 0x02);
    EXPECT_FALSE(w.TakeSection(0x10).has_value());
    w.Unwatch(id);
    w.RemoveRfChannel(57000);
    sim::Pump();
    EXPECT_EQ(keys.size(), 1u) << "an unwatched observer hears nothing";
}

TEST_F(StandIn, PlatformEnvironmentAndConsole) {
    NEXUS_PlatformConfiguration a{}, b{};
    NEXUS_Platform_GetConfiguration(&a);
    NEXUS_Platform_GetConfiguration(&b);
    EXPECT_TRUE(sim::IsLive(a.frontend[1], "Frontend"));
    EXPECT_TRUE(sim::IsLive(a.outputs.spdif[0], "SpdifOutput"));
    EXPECT_EQ(a.frontend[0], b.frontend[0]) << "one board per process";

    setenv("bdtv_standin_probe", "0x20", 1);
    EXPECT_EQ(NEXUS_atoi(NEXUS_GetEnv("bdtv_standin_probe")), 32);
    unsetenv("bdtv_standin_probe");
    EXPECT_EQ(NEXUS_GetEnv("bdtv_standin_probe"), nullptr);
    EXPECT_EQ(NEXUS_atoi(nullptr), 0);
    EXPECT_EQ(NEXUS_atoi("-7"), -7);

    static std::string seenLine;
    auto consume = [](uintptr_t, uintptr_t, char* line) {
        seenLine = line;
        line[0] = 0;
        return 0;
    };
    auto pass = [](uintptr_t, uintptr_t, char*) { return 1; };
    ASSERT_EQ(BCM_SubscribeEvent(BCM_EVENT_CONSOLE, pass, 0, "pass"), 0);
    ASSERT_EQ(BCM_SubscribeEvent(BCM_EVENT_CONSOLE, consume, 0, "consume"), 0);
    EXPECT_NE(BCM_SubscribeEvent(BCM_EVENT_CONSOLE, consume, 0, "again"), 0);
    std::string after;
    EXPECT_TRUE(sim::ConsoleLine("tune 5", &after));
    EXPECT_EQ(seenLine, "tune 5");
    EXPECT_EQ(after, "");
    EXPECT_EQ(BCM_UnsubscribeEvent(BCM_EVENT_CONSOLE, consume), 0);
    EXPECT_FALSE(sim::ConsoleLine("tune 5"));
}

TEST_F(StandIn, ConfigurationLibrariesStoreWhatIsSet) {
    int32_t type = -1;
    EXPECT_EQ(RUQ_GetSourceType(15, 0, &type), 0);
    EXPECT_EQ(type, RUQ_INPUT_TYPE_HDMI);
    EXPECT_NE(RUQ_GetSourceType(40, 0, &type), 0);
    EXPECT_EQ(type, RUQ_INPUT_TYPE_HDMI) << "a failed read leaves the output";
    EXPECT_EQ(RUQ_source_SetVideoSource(1, 3, 0), 0);
    EXPECT_EQ(RUQ_source_GetSource(1), 3);
    EXPECT_NE(RUQ_source_SetVideoSource(2, 3, 0), 0);
    int32_t selectable = 0, instance = 0;
    EXPECT_EQ(RUQ_IsSourceSelectable(0, 2, &instance, &selectable), 0);
    EXPECT_EQ(selectable, 0) << "source 2 has no input type";

    KEST_PATH path{};
    path.thisPath = 1;
    path.info.sourceId = 15;
    int32_t value = -1;
    EXPECT_EQ(TUZK_SetPathProperty(&path, 41, 2), 0);
    EXPECT_EQ(TUZK_GetPathProperty(&path, 41, &value, 1), 0);
    EXPECT_EQ(value, 2);
    path.info.sourceId = 16;
    EXPECT_EQ(TUZK_GetPathProperty(&path, 41, &value, 1), 0);
    EXPECT_EQ(value, 0) << "properties are per source";
    EXPECT_NE(TUZK_GetPathProperty(&path, 141, &value, 1), 0);
    EXPECT_EQ(TUZK_ApplyPathProperty(&path, 87, -1), 0);
    EXPECT_EQ(sim::CallNames("TUZK_ApplyPathProperty", true), std::vector<std::string>{"TUZK_ApplyPathProperty 1,16,87,-1"});
}

} // namespace
