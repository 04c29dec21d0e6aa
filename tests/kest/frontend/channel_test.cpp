// Tuning a digital channel through the exported interface: the chain's start order, the
// transport set-up, the lock, and a program change on the same transport.
#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/sim_world.h"
#include "src/KEST/AAL/Nexus/nxs_frontend.h"
#include "src/KEST/AAL/Nexus/nxs_pid_channel.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_source.h"
#include "tests/kest/frontend/lock_reports.h"
#include "tests/kest/kest_fixture.h"
#include "tests/kest/monitor/action_stub.h"

namespace {

using kest_test::ComponentRecorder;

// Tunes through the exported calls against a simulated front end and reads back what the driver
// side saw: tunes, open PID filters, timebase and lock reports. The fixture puts one channel on
// the air at 57000 kHz before it starts the library, and Channel() describes that same one, so a
// default tune locks. The lock notice comes later on the driver's thread, so a test has to wait
// for it before it reads the reports or counts calls. Further tests cover the output slots and the
// lock poll.
constexpr uint32_t kKHz = 57000;
constexpr uint16_t kVideoPid = 0x31, kAudioPid = 0x34, kPcrPid = 0x30;
constexpr int32_t kRfSource = 1;

KEST_CHANNEL Channel(uint32_t audioPid = kAudioPid) {
    KEST_CHANNEL c{};
    c.program = {audioPid, kVideoPid, kPcrPid};
    c.videoType = 2;
    c.audioType = 3;
    c.frequency = kKHz;
    c.modulation = KOVA_RF_MODULATION_VSB;
    c.sourceId = kRfSource;
    return c;
}

// Sorted, so a comparison does not depend on the order in which the filters were opened; the
// expected lists are written in ascending order to match.
std::vector<uint16_t> OpenPids() {
    std::vector<uint16_t> out;
    for (const auto& c : sim::nexus::OpenPidChannels())
        out.push_back(c.pid);
    std::sort(out.begin(), out.end());
    return out;
}

class ChannelTest : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        sim::RfChannel ch;
        ch.frequencyKHz = kKHz;
        ch.modulation = KOVA_RF_MODULATION_VSB;
        ch.snr = 3000;
        ch.lockDelayMs = 5;
        sim::World::Get().SetRfChannel(ch);
        // Cleared before the start, so that WaitFor counts from this test's own tune.
        frontend_test::Reports().Clear();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    }
    // A tune's notice runs on the driver thread: it ends before the next test's fixture.
    void TearDown() override {
        KestTest::TearDown();
        EXPECT_TRUE(sim::WaitIdle(30000));
    }
};

TEST_F(ChannelTest, DigitalChannelStartsItsChainInReverseListOrderAndLocks) {
    ComponentRecorder recorder(true); // the components run as well
    const KEST_CHANNEL c = Channel();
    ASSERT_EQ(KEST_SetChannel(0, &c, 5), KEST_SUCCESS);

    const std::vector<std::string> starts = ComponentRecorder::Ops("start");
    const std::vector<std::string> video = {"WINDOW0", "STC", "VDC", "PID_PCR", "PID_VIDEO", "PB0", "FE"};
    // Guards the copy below, which would run past the end of a shorter list. Starts beyond the
    // seven named are not compared.
    ASSERT_GE(starts.size(), video.size());
    EXPECT_EQ(std::vector<std::string>(starts.begin(), starts.begin() + video.size()), video);

    const auto tune = sim::nexus::FrontendLastTune(0);
    ASSERT_TRUE(tune.has_value());
    EXPECT_EQ(tune->frequencyKHz, kKHz);
    EXPECT_EQ(tune->kind, KOVA_RF_MODULATION_VSB);
    EXPECT_EQ(feState.frequency, static_cast<int32_t>(kKHz));
    EXPECT_EQ(OpenPids(), (std::vector<uint16_t>{kPcrPid, kVideoPid, kAudioPid}));
    EXPECT_EQ(g_video_pid[0], kVideoPid);
    EXPECT_EQ(g_audio_pid[0], kAudioPid);
    EXPECT_EQ(sim::nexus::ParserBandSettings(0).inputBand, 0u) << "band 0 takes the first tuner's stream";
    const NEXUS_TimebaseSettings tb = sim::nexus::TimebaseSettings(0);
    EXPECT_EQ(tb.sourceType, static_cast<uint32_t>(NEXUS_TimebaseSourceType_ePcr));
    EXPECT_EQ(tb.pcr.pidChannel, hPidChannelPcr);
    ASSERT_TRUE(frontend_test::Reports().WaitFor(1, 2000)) << "the lock notice after the channel's delay";
    {
        // The driver thread adds reports, so they are read under their mutex, which is given up
        // again before the library is called.
        std::lock_guard<std::mutex> g(frontend_test::Reports().m);
        EXPECT_EQ(frontend_test::Reports().locks.back(), 1);
    }

    KEST_CHANNEL stored{};
    uint32_t id = 0;
    ASSERT_EQ(KEST_GetChannel(0, &stored, &id), KEST_SUCCESS);
    EXPECT_EQ(id, 5u);
    EXPECT_EQ(stored.program.videoPID, kVideoPid);
}

TEST_F(ChannelTest, NewAudioPidOnTheSameTransportLeavesTheVideoChain) {
    const KEST_CHANNEL c = Channel();
    ASSERT_EQ(KEST_SetChannel(0, &c, 5), KEST_SUCCESS);
    KEST_CHANNEL next = Channel(0x44);
    // A frequency and modulation of -1 ask for no new tune: two channel calls, one tune counted.
    next.frequency = -1;
    next.modulation = -1;
    ASSERT_EQ(KEST_SetChannel(0, &next, 6), KEST_SUCCESS);
    EXPECT_EQ(OpenPids(), (std::vector<uint16_t>{kPcrPid, kVideoPid, 0x44}));
    EXPECT_EQ(sim::nexus::FrontendTuneCount(0), 1);
}

TEST_F(ChannelTest, ChannelWithoutAudioPidStartsOnlyVideoAndPcr) {
    const KEST_CHANNEL c = Channel(KEST_NO_PID);
    ASSERT_EQ(KEST_SetChannel(0, &c, 5), KEST_SUCCESS);
    EXPECT_EQ(OpenPids(), (std::vector<uint16_t>{kPcrPid, kVideoPid}));
    EXPECT_EQ(hPidChannelAudio, nullptr);
}

TEST_F(ChannelTest, TuneOnlyStopsTheStartedSubPathsAndTunes) {
    const KEST_CHANNEL c = Channel();
    ASSERT_EQ(KEST_SetChannel(0, &c, 5), KEST_SUCCESS);
    KEST_CHANNEL tune{};
    // With both types at -1 channel id 0 is accepted further down, whereas Channel() with id 0 is
    // refused with KEST_ERR_MISSING_ARGUMENT.
    tune.videoType = tune.audioType = -1;
    tune.frequency = 63000;
    tune.modulation = KOVA_RF_MODULATION_QAM256;
    tune.sourceId = kRfSource;
    ASSERT_EQ(KEST_SetChannel(0, &tune, 0), KEST_SUCCESS);
    EXPECT_EQ(Path(0)->videoState, KEST_STATE_DISCONNECTED);
    EXPECT_EQ(Path(0)->audioState, KEST_STATE_DISCONNECTED);
    EXPECT_EQ(sim::nexus::FrontendLastTune(0)->frequencyKHz, 63000u);
    EXPECT_TRUE(sim::nexus::OpenPidChannels().empty()) << "stopping the chain stopped its PID filters";
}

TEST_F(ChannelTest, RefusalsComeBeforeAnyChange) {
    KEST_CHANNEL c = Channel();
    EXPECT_EQ(KEST_SetChannel(2, &c, 5), KEST_ERR_INVALID_PATH);
    EXPECT_EQ(KEST_SetChannel(0, &c, 0), KEST_ERR_MISSING_ARGUMENT);
    sim::ruq::Source refused;
    refused.inputType = RUQ_INPUT_TYPE_RF;
    refused.selectable = false;
    // From here on the source cannot be selected, so the KEST_ERR_BUSY answer for the same call
    // below also shows that pvr is checked ahead of the source.
    sim::ruq::SetSource(kRfSource, refused);
    EXPECT_EQ(KEST_SetChannel(0, &c, 5), KEST_ERR_NOT_SELECTABLE);
    Path(0)->pvr = 1;
    EXPECT_EQ(KEST_SetChannel(0, &c, 5), KEST_ERR_BUSY);
    const KEST_SOURCE s{nullptr, 3, 0};
    EXPECT_EQ(KEST_SetSource(0, &s, 5), KEST_ERR_BUSY);
    Path(0)->pvr = 0;
    EXPECT_EQ(KEST_SetSource(0, &s, 0), KEST_ERR_MISSING_ARGUMENT);
    EXPECT_EQ(KEST_SetSource(0, nullptr, 0), KEST_SUCCESS) << "a null source stops the path";
    // No tune was counted over all of these calls, so none of the refused ones reached the front
    // end.
    EXPECT_EQ(sim::nexus::FrontendTuneCount(0), 0);
}

TEST_F(ChannelTest, SetFrequencyChecksPathAndLibrary) {
    EXPECT_EQ(KEST_SetFrequency(2, kKHz, KOVA_RF_MODULATION_VSB), KEST_ERR_INVALID_PATH);
    EXPECT_EQ(KEST_SetFrequency(0, kKHz, KOVA_RF_MODULATION_VSB), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::FrontendLastTune(0)->frequencyKHz, kKHz);
    // The arguments that have just succeeded now fail, which leaves the library's state as the one
    // difference.
    KEST_Terminate();
    EXPECT_EQ(KEST_SetFrequency(0, kKHz, KOVA_RF_MODULATION_VSB), KEST_ERR_NOT_INITIALIZED);
}

} // namespace

namespace {

TEST_F(ChannelTest, DestinationChangeGivesAndTakesTheOutputSlots) {
    KEST_CONTEXT* block = gpKEST;
    KEST_PATH* main = Path(0);
    // The main path starts out with 249, so without this step the next call would change nothing.
    ASSERT_EQ(kest_source::SetDestination(block, main, 0), KEST_SUCCESS);
    ASSERT_EQ(kest_source::SetDestination(block, main, 249), KEST_SUCCESS);
    EXPECT_EQ(block->outputSlot[0].ownerPath, 0);
    // 249 + 2 = 251: the PIP bit has the value 2 and brings slot 1.
    ASSERT_EQ(kest_source::SetDestination(block, main, 249 | KEST_DEST_PIP), KEST_SUCCESS);
    EXPECT_EQ(block->outputSlot[1].ownerPath, 0);
    // Ownership is kept in two places, the slot's ownerPath and the path's outputConfig pointer,
    // and they must change together.
    EXPECT_EQ(main->outputConfig[1], &block->outputSlot[1]);
    EXPECT_EQ(main->destinationMask, 251u);
    ASSERT_EQ(kest_source::SetDestination(block, main, KEST_DEST_MAIN), KEST_SUCCESS);
    EXPECT_EQ(block->outputSlot[1].ownerPath, -1);
    EXPECT_EQ(main->outputConfig[1], nullptr);
    EXPECT_EQ(block->outputSlot[3].ownerPath, -1) << "the speakers went with the audio bits";
    EXPECT_EQ(block->outputSlot[0].ownerPath, 0);
}

TEST_F(ChannelTest, LockPollGivesUpAfterTheCallersTimeOut) {
    KEST_CHANNEL c = Channel();
    c.frequency = 61000; // nothing on the air there
    ASSERT_EQ(KEST_SetChannel(0, &c, 5), KEST_SUCCESS);
    // The driver thread has to be finished before ClearCalls, or status calls of its own could be
    // counted as polls.
    ASSERT_TRUE(sim::WaitIdle(2000)) << "the tune's own notice has come";
    sim::ClearCalls();
    // Serves both ways: out[1] carries the time-out in and out[0] takes the lock state. The 7
    // makes it visible that 0 is really written.
    uint32_t out[2] = {7, 120};
    EXPECT_EQ(KEST_GetFEState(0, 0, out), KEST_SUCCESS);
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(sim::CallNames("NEXUS_Frontend_GetVsbStatus").size(), 3u);
    sim::ClearCalls();
    out[1] = 0;
    EXPECT_EQ(KEST_GetFEState(0, 0, out), KEST_SUCCESS);
    EXPECT_EQ(sim::CallNames("NEXUS_Frontend_GetVsbStatus").size(), 1u) << "time-out 0 polls once";
}

// The poll waits for the caller's time-out without the interface mutex: another call is
// answered meanwhile, and the lock it then reports ends the poll.
TEST_F(ChannelTest, OtherCallsGoOnWhileALockPollWaits) {
    // Written by this thread and read by the stub on the polling thread, hence atomic.
    std::atomic<bool> locked{false};
    kest_test::ActionStub stub;
    stub.On(AAL_ACTION_FE_GET_LOCK, [&](uintptr_t* w) {
        *reinterpret_cast<uint32_t*>(w[0]) = locked.load() ? 1 : 0;
        return 0;
    });
    // The time-out is far above what the other call needs, so a poll that answers 1 ended on the
    // lock and not on the time-out.
    uint32_t out[2] = {0, 10000};
    KEST_RESULT polled = -1;
    std::thread poller([&] { polled = KEST_GetFEState(0, 0, out); });
    // Without this wait the other call could be answered before the poll has begun, and the test
    // would show nothing.
    ASSERT_TRUE(stub.WaitFor(AAL_ACTION_FE_GET_LOCK, 1));
    uint32_t mask = 0;
    EXPECT_EQ(KEST_GetDestination(0, &mask), KEST_SUCCESS);
    locked = true;
    poller.join();
    EXPECT_EQ(polled, KEST_SUCCESS);
    EXPECT_EQ(out[0], 1u) << "the poll had given up before the other call was answered";
    KEST_Terminate(); // the library's threads end before the stub gives the table back
}

} // namespace
