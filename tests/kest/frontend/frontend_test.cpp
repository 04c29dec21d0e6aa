// The front-end component on the tuner stand-in: tunes, lock and signal bars, scans.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"
#include "src/KEST/AAL/Nexus/nxs_frontend.h"
#include "src/KEST/AAL/aal_internal.h"
#include "tests/kest/frontend/lock_reports.h"

namespace frontend_test {
// Never destroyed: a driver thread may still hand on a notice while the process exits.
LockReports& Reports() {
    static LockReports* reports = new LockReports;
    return *reports;
}
} // namespace frontend_test

extern "C" void FE_Callback(void*, int lock) {
    frontend_test::LockReports& r = frontend_test::Reports();
    std::lock_guard<std::mutex> g(r.m);
    r.locks.push_back(lock);
    r.cv.notify_all();
}

namespace {

constexpr uint32_t kVsbKHz = 57000, kQamKHz = 63000, kAnalogKHz = 55250;

sim::RfChannel Channel(uint32_t kHz, int modulation, int snr = 3000) {
    sim::RfChannel c;
    c.frequencyKHz = kHz;
    c.modulation = modulation;
    c.snr = snr;
    c.analog = modulation == KOVA_RF_MODULATION_ANALOG;
    return c;
}

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        sim::SetDelivery(sim::Delivery::Manual);
        g_bAtvNoSignalShowSnow = 0;
        ASSERT_EQ(component_fe.open(&component_fe), KEST_SUCCESS);
        frontend_test::Reports().Clear();
    }
    void TearDown() override {
        component_fe.close(&component_fe);
        sim::Reset();
        sim::SetDelivery(sim::Delivery::Thread);
        g_bAtvNoSignalShowSnow = 1;
    }
    static KEST_RESULT Tune(uint32_t kHz, int32_t modulation, uint32_t tuner = 0) {
        int32_t path = 0;
        return aal::Action(AAL_ACTION_FE_TUNE, &path, kHz, modulation, tuner);
    }
    static KEST_RESULT TuneAndLock(uint32_t kHz, int32_t modulation) {
        const KEST_RESULT rc = Tune(kHz, modulation);
        sim::Pump();
        return rc;
    }
};

struct BarCase {
    int modulation;
    int signal; // SNR word, or the analog quality word
    uint32_t bars;
};

class SignalBars : public FrontendTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(SignalBars, FollowTheThresholdRowOfTheModulation) {
    const BarCase c = GetParam();
    sim::RfChannel ch = Channel(kVsbKHz, c.modulation, c.signal);
    ch.quality = c.signal;
    sim::World::Get().SetRfChannel(ch);
    ASSERT_EQ(TuneAndLock(kVsbKHz, c.modulation), KEST_SUCCESS);
    uint32_t bars = 12345;
    ASSERT_EQ(aal::Action(AAL_ACTION_FE_GET_SIGNAL_BARS, 0, &bars, nullptr), KEST_SUCCESS);
    EXPECT_EQ(bars, c.bars);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, SignalBars,
                         ::testing::Values(BarCase{KOVA_RF_MODULATION_VSB, 1500, 0}, BarCase{KOVA_RF_MODULATION_VSB, 1501, 5},
                                           BarCase{KOVA_RF_MODULATION_VSB, 4000, 95},
                                           BarCase{KOVA_RF_MODULATION_VSB, 4001, 100},
                                           BarCase{KOVA_RF_MODULATION_QAM256, 2100, 0},
                                           BarCase{KOVA_RF_MODULATION_QAM64, 3151, 25},
                                           // 1000 minus the quality word, against row C.
                                           BarCase{KOVA_RF_MODULATION_ANALOG, 1000 - 470, 65},
                                           // A quality above 1000 wraps to a huge value: full bars.
                                           BarCase{KOVA_RF_MODULATION_ANALOG, 1001, 100}));

TEST_F(FrontendTest, NoBarsWithoutReceiverLock) {
    sim::World::Get().SetRfChannel(Channel(kVsbKHz, KOVA_RF_MODULATION_QAM64));
    ASSERT_EQ(TuneAndLock(kVsbKHz, KOVA_RF_MODULATION_VSB), KEST_SUCCESS); // wrong kind: no lock
    uint32_t bars = 7;
    EXPECT_EQ(aal::Action(AAL_ACTION_FE_GET_SIGNAL_BARS, 0, &bars, nullptr), KEST_SUCCESS);
    EXPECT_EQ(bars, 0u);
}

TEST_F(FrontendTest, FailedTuneKeepsTheRecordedChannel) {
    ASSERT_EQ(Tune(kVsbKHz, KOVA_RF_MODULATION_VSB), KEST_SUCCESS);
    g_bFeFrequencyTuned = 0;
    sim::Fail("NEXUS_Frontend_TuneQam", 1, 2);
    EXPECT_EQ(Tune(kQamKHz, KOVA_RF_MODULATION_QAM256), KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(feState.frequency, static_cast<int32_t>(kVsbKHz));
    EXPECT_EQ(feState.modulation, KOVA_RF_MODULATION_VSB);
    EXPECT_EQ(g_bFeFrequencyTuned, 0u);
    EXPECT_EQ(last_acl_error, 2);

    // A time-out is the driver trying again: taken as success.
    sim::Fail("NEXUS_Frontend_TuneQam", 1, 5);
    EXPECT_EQ(Tune(kQamKHz, KOVA_RF_MODULATION_QAM256), KEST_SUCCESS);
    EXPECT_EQ(feState.frequency, static_cast<int32_t>(kQamKHz));
    EXPECT_EQ(g_bFeFrequencyTuned, 1u);
}

TEST_F(FrontendTest, UnknownModulationIsRefusedAndChangesNothing) {
    ASSERT_EQ(Tune(kVsbKHz, KOVA_RF_MODULATION_VSB), KEST_SUCCESS);
    EXPECT_EQ(Tune(kQamKHz, 5), KEST_ERR_INVALID_MODE);
    EXPECT_EQ(feState.frequency, static_cast<int32_t>(kVsbKHz));
    EXPECT_EQ(sim::nexus::FrontendTuneCount(0), 1);
}

TEST_F(FrontendTest, LockReadUnderAnotherModulationWritesNothing) {
    sim::World::Get().SetRfChannel(Channel(kVsbKHz, KOVA_RF_MODULATION_VSB));
    ASSERT_EQ(TuneAndLock(kVsbKHz, KOVA_RF_MODULATION_VSB), KEST_SUCCESS);
    uint32_t lock = 77;
    EXPECT_EQ(aal::Action(AAL_ACTION_FE_GET_LOCK, &lock, KOVA_RF_MODULATION_QAM64, nullptr), KEST_SUCCESS);
    EXPECT_EQ(lock, 77u);
    EXPECT_EQ(aal::Action(AAL_ACTION_FE_GET_LOCK, &lock, 0, nullptr), KEST_SUCCESS);
    EXPECT_EQ(lock, 1u);
}

TEST_F(FrontendTest, ConfigTuneOfTheSecondTunerKeepsItsPath) {
    g_fe1_pip = 0;
    KEST_PATH_INFO info{};
    info.input.channel.frequency = kQamKHz;
    info.input.channel.modulation = KOVA_RF_MODULATION_QAM64;
    ASSERT_EQ(component_fe.config(&component_fe, hFe1, &info), KEST_SUCCESS);
    EXPECT_EQ(feState1.frequency, static_cast<int32_t>(kQamKHz));
    EXPECT_EQ(g_fe1_pip, 0);
    ASSERT_EQ(sim::nexus::FrontendLastTune(1)->kind, KOVA_RF_MODULATION_QAM64);

    // An analog channel is only recorded: the set-frequency action tunes it.
    info.input.channel.frequency = kAnalogKHz;
    info.input.channel.modulation = KOVA_RF_MODULATION_ANALOG;
    ASSERT_EQ(component_fe.config(&component_fe, hFe, &info), KEST_SUCCESS);
    EXPECT_EQ(feState.frequency, static_cast<int32_t>(kAnalogKHz));
    EXPECT_FALSE(sim::nexus::FrontendLastTune(0).has_value());
}

TEST_F(FrontendTest, LockNoticeComesAfterTheChannelsDelayAndOnEveryChange) {
    sim::SetDelivery(sim::Delivery::Thread);
    sim::RfChannel ch = Channel(kVsbKHz, KOVA_RF_MODULATION_VSB);
    ch.lockDelayMs = 20;
    sim::World::Get().SetRfChannel(ch);
    ASSERT_TRUE(sim::WaitIdle(2000));
    ASSERT_EQ(Tune(kVsbKHz, KOVA_RF_MODULATION_VSB), KEST_SUCCESS);
    ASSERT_TRUE(frontend_test::Reports().WaitFor(1, 2000));
    ch.present = false;
    sim::World::Get().SetRfChannel(ch);
    ASSERT_TRUE(frontend_test::Reports().WaitFor(2, 2000));
    std::lock_guard<std::mutex> g(frontend_test::Reports().m);
    EXPECT_EQ(frontend_test::Reports().locks, (std::vector<int>{1, 0}));
}

// The driver may call back while the tune call is still running: the notice goes by the
// modulation being tuned, not the one held before. A failed tune still leaves the old record.
TEST_F(FrontendTest, LockNoticeWithinTheTuneCallIsReported) {
    for (const int modulation : {KOVA_RF_MODULATION_VSB, KOVA_RF_MODULATION_QAM256}) {
        sim::RfChannel ch = Channel(kVsbKHz, modulation);
        ch.lockDelayMs = -1;
        sim::World::Get().SetRfChannel(ch);
        ASSERT_EQ(Tune(0, 0), KEST_SUCCESS) << "nothing held";
        frontend_test::Reports().Clear();
        ASSERT_EQ(Tune(kVsbKHz, modulation), KEST_SUCCESS);
        std::lock_guard<std::mutex> g(frontend_test::Reports().m);
        EXPECT_EQ(frontend_test::Reports().locks, (std::vector<int>{1})) << modulation;
    }
    sim::Fail("NEXUS_Frontend_TuneVsb", 1, 2);
    EXPECT_EQ(Tune(kQamKHz, KOVA_RF_MODULATION_VSB), KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(feState.frequency, static_cast<int32_t>(kVsbKHz));
    EXPECT_EQ(feState.modulation, KOVA_RF_MODULATION_QAM256);
}

TEST_F(FrontendTest, NoticesWaitWhileTheSystemHoldsThem) {
    KEST_CONTEXT block{};
    block.sysItem6 = 1;
    gpKEST = &block;
    sim::World::Get().SetRfChannel(Channel(kVsbKHz, KOVA_RF_MODULATION_VSB));
    ASSERT_EQ(TuneAndLock(kVsbKHz, KOVA_RF_MODULATION_VSB), KEST_SUCCESS);
    gpKEST = nullptr;
    std::lock_guard<std::mutex> g(frontend_test::Reports().m);
    EXPECT_TRUE(frontend_test::Reports().locks.empty());
}

struct ScanCase {
    const char* name;
    int modulation; // 0: nothing on the air
    uint32_t flags;
    uint32_t result, kind;
    bool measured; // the frequency is written, less the offset
};

class Scan : public FrontendTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(Scan, ReportsTheSignalFound) {
    const ScanCase c = GetParam();
    if (c.modulation) {
        sim::RfChannel ch = Channel(kVsbKHz, c.modulation);
        ch.offsetHz = 1200;
        sim::World::Get().SetRfChannel(ch);
    }
    uint32_t result = 99, kind = 99, hz = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_FE_SCAN_FREQUENCY, &result, &kind, &hz, kVsbKHz, c.flags), KEST_SUCCESS);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(hz, c.measured ? kVsbKHz * 1000 - 1200 : 0u);
}

INSTANTIATE_TEST_SUITE_P(Signals, Scan,
                         ::testing::Values(ScanCase{"Vsb", KOVA_RF_MODULATION_VSB, 7, 2, 12, false},
                                           ScanCase{"Qam256", KOVA_RF_MODULATION_QAM256, 7, 1, 11, true},
                                           ScanCase{"Qam64", KOVA_RF_MODULATION_QAM64, 4, 1, 9, true},
                                           ScanCase{"Analog", KOVA_RF_MODULATION_ANALOG, 1, 0, 6, true},
                                           ScanCase{"AnalogNotAskedFor", KOVA_RF_MODULATION_ANALOG, 6, 3, 0, false},
                                           ScanCase{"Nothing", 0, 7, 3, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontendTest, FailedScanResetsTheTuner) {
    sim::Fail("NEXUS_Frontend_ScanFrequency", 1, 2);
    uint32_t result = 0, kind = 5, hz = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_FE_SCAN_FREQUENCY, &result, &kind, &hz, kVsbKHz, 7), KEST_SUCCESS);
    EXPECT_EQ(result, 8u);
    EXPECT_EQ(kind, 0u);
    EXPECT_EQ(sim::CallNames("NEXUS_Frontend_ResetStatus").size(), 1u);
}

} // namespace
