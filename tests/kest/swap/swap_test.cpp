// KEST_Swap: main and PIP exchange their pictures (mode 0) or their sound (mode 1).
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "src/KEST/kest_monitor.h"
#include "src/KEST/kest_source.h"
#include "tests/kest/kest_fixture.h"
#include "tests/kest/monitor/action_stub.h"

namespace {

using kest_test::ActionStub;
using kest_test::ComponentRecorder;
using kest_test::KestTest;

constexpr AAL_ACTION kWindowSwapInputs = 0x0600003E;
constexpr uint32_t kHdmiAudio = KEST_AUDIO_INFO_HDMI_AUDIO;

const KEST_SOURCE kComposite{nullptr, 3, 0};
const KEST_SOURCE kComponent{nullptr, 5, 0};
const KEST_CHANNEL kDigital{0, {0x34, 0x31, 0x30}, 2, 3, nullptr, 57000, 2, 1};

void Heard(uint32_t, uint32_t, void*, uintptr_t) {}

bool Logged(const std::string& call) {
    for (const std::string& c : sim::CallNames("", true))
        if (c == call)
            return true;
    return false;
}

size_t Position(const std::string& call) {
    const std::vector<std::string> calls = sim::CallNames("", true);
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == call)
            return i;
    return calls.size();
}

class Swap : public KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        kest_monitor_manual_clock = 1; // no timer runs on its own
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        stub.emplace();
    }
    void TearDown() override {
        stub.reset(); // before the components close: the recorder would not know its copies
        KestTest::TearDown();
        kest_monitor_manual_clock = 0;
    }
    static void Select(uint32_t path, uint32_t mask, const KEST_SOURCE& source, uint32_t id) {
        ASSERT_EQ(KEST_SetDestination(path, mask), KEST_SUCCESS);
        ASSERT_EQ(KEST_SetSource(path, &source, id), KEST_SUCCESS);
    }
    static void Select(uint32_t path, uint32_t mask, const KEST_CHANNEL& channel, uint32_t id) {
        ASSERT_EQ(KEST_SetDestination(path, mask), KEST_SUCCESS);
        ASSERT_EQ(KEST_SetChannel(path, &channel, id), KEST_SUCCESS);
    }
    // Main: composite with all outputs, id 11; PIP: a digital channel in the PIP window, id 22.
    void SelectBoth() {
        Select(0, 249, kComposite, 11);
        Select(1, KEST_DEST_PIP, kDigital, 22);
        ASSERT_EQ(Path(0)->audioState, KEST_STATE_STARTED);
        sim::ClearCalls();
        stub->Clear();
    }
    ComponentRecorder recorder;
    std::optional<ActionStub> stub;
};

// ---- Mode 0: pictures.

TEST_F(Swap, PicturesMoveWithWhatIsKnownOfThemWhileSoundStatesOutputsAndSubscribersStay) {
    SelectBoth();
    ASSERT_EQ(KEST_SubscribeEvent(0, KEST_EVENT_AUDIO, Heard, 100), KEST_SUCCESS);
    ASSERT_EQ(KEST_SubscribeEvent(1, KEST_EVENT_AUDIO, Heard, 200), KEST_SUCCESS);
    KEST_PATH* main = Path(0);
    KEST_PATH* pip = Path(1);
    for (uint32_t i = 0; i < 4; ++i) {
        main->imageRect[i] = 1 + i;
        pip->imageRect[i] = 11 + i;
    }
    for (uint32_t i = 0; i < 3; ++i) {
        main->reserved[i] = 5 + i;
        pip->reserved[i] = 15 + i;
    }
    main->monitoredAudioState = 2;
    main->monitoredVideoState = 2;
    pip->monitoredAudioState = 1;
    pip->monitoredVideoState = 0;
    pip->videoState = KEST_STATE_CONFIGURED;
    const int32_t pipAudioState = pip->audioState;
    const KEST_INPUT mainInput = main->info.input, pipInput = pip->info.input;
    // What the window component sees when it is told.
    struct {
        int32_t audioState = 0;
        uint32_t id = 0;
        bool idle = true;
    } atWindow;
    stub->On(kWindowSwapInputs, [&](uintptr_t*) {
        atWindow = {main->audioState, main->transactionId, eventMod.data.record[0].videoOn == 0};
        return KEST_SUCCESS;
    });

    ASSERT_EQ(KEST_Swap(0), KEST_SUCCESS);

    EXPECT_EQ(main->info.sourceId, 1);
    EXPECT_EQ(main->info.inputType, RUQ_INPUT_TYPE_RF);
    EXPECT_EQ(std::memcmp(&main->info.input, &pipInput, sizeof pipInput), 0);
    EXPECT_EQ(pip->info.sourceId, 3);
    EXPECT_EQ(pip->info.inputType, RUQ_INPUT_TYPE_AV_COMPOSITE);
    EXPECT_EQ(std::memcmp(&pip->info.input, &mainInput, sizeof mainInput), 0);
    EXPECT_EQ(main->transactionId, 22u);
    EXPECT_EQ(pip->transactionId, 11u);
    EXPECT_EQ(main->imageRect[0], 11u);
    EXPECT_EQ(pip->imageRect[3], 4u);
    EXPECT_EQ(main->reserved[2], 17u);
    EXPECT_EQ(pip->reserved[0], 5u);
    EXPECT_EQ(main->monitoredAudioState, 1);
    EXPECT_EQ(main->monitoredVideoState, 0);
    EXPECT_EQ(pip->monitoredAudioState, 2);
    EXPECT_EQ(pip->monitoredVideoState, 2);
    EXPECT_EQ(main->videoState, KEST_STATE_CONFIGURED);
    EXPECT_EQ(pip->videoState, KEST_STATE_STARTED);
    // The sound stays with the speakers: main's audio restarts on its new input.
    EXPECT_EQ(main->audioState, KEST_STATE_STARTED);
    EXPECT_EQ(pip->audioState, pipAudioState);
    EXPECT_EQ(main->destinationMask, 249u);
    EXPECT_EQ(pip->destinationMask, static_cast<uint32_t>(KEST_DEST_PIP));
    EXPECT_EQ(main->subscriptions[0].user, 100u);
    EXPECT_EQ(pip->subscriptions[0].user, 200u);

    EXPECT_EQ(main->aal_video_path, video_digitalRF) << "the chain tables are chosen again";
    EXPECT_EQ(pip->aal_video_path, video_analog_pip);
    EXPECT_EQ(sim::ruq::VideoSource(0), 1);
    EXPECT_EQ(sim::ruq::VideoSource(1), 3);
    EXPECT_EQ(eventMod.data.record[0].transactionId, 22u) << "the monitor's records changed places";
    EXPECT_EQ(eventMod.data.record[1].transactionId, 11u);
    EXPECT_EQ(bSwap, 1u);

    // Stopped on the old input, reconnected as a channel on the new one, properties applied.
    const size_t stopped = Position("RUQ_source_SetAudioSource 0,-1");
    const size_t restarted = Position("RUQ_source_SetAudioSource 0,1");
    const size_t applied = Position("TUZK_ApplyPathAudioProperties 0,1");
    EXPECT_LT(stopped, restarted);
    EXPECT_LT(restarted, applied);
    EXPECT_LT(applied, sim::CallNames().size());
    EXPECT_TRUE(sim::CallNames("RUQ_source_SetAudioSource 1", true).empty()) << "the PIP has no audio outputs";

    const std::vector<kest_test::SeenAction> told = stub->Seen(kWindowSwapInputs);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].w[0], static_cast<uintptr_t>(KEST_DEST_MAIN));
    EXPECT_EQ(told[0].w[1], reinterpret_cast<uintptr_t>(&main->info));
    EXPECT_EQ(told[0].w[2], reinterpret_cast<uintptr_t>(&pip->info));
    EXPECT_EQ(told[0].w[3], reinterpret_cast<uintptr_t>(pip));
    EXPECT_EQ(atWindow.audioState, KEST_STATE_STARTED) << "the window is told last";
    EXPECT_EQ(atWindow.id, 22u);
    EXPECT_FALSE(atWindow.idle) << "the monitor is back from idle";
}

TEST_F(Swap, PicturesTwiceComeBack) {
    SelectBoth();
    ASSERT_EQ(KEST_Swap(0), KEST_SUCCESS);
    ASSERT_EQ(KEST_Swap(0), KEST_SUCCESS);
    EXPECT_EQ(Path(0)->info.sourceId, 3);
    EXPECT_EQ(Path(1)->info.sourceId, 1);
    EXPECT_EQ(Path(0)->transactionId, 11u);
    EXPECT_EQ(Path(0)->aal_video_path, video_analog);
    EXPECT_EQ(Path(1)->aal_video_path, video_digitalRF_pip);
    EXPECT_EQ(sim::ruq::VideoSource(0), 3);
    EXPECT_EQ(bSwap, 0u);
    EXPECT_EQ(stub->Seen(kWindowSwapInputs).size(), 2u);
}

// ---- Mode 1: sound.

struct SoundCase {
    const char* what;
    uint32_t mask[2];
    uint32_t after[2];
};

std::ostream& operator<<(std::ostream& os, const SoundCase& c) { return os << c.what; }

const SoundCase kSoundCases[] = {
    {"main's sound goes to the PIP", {249, 2}, {1, 2 + 248}},
    {"the PIP's sound with ARC comes to main", {1, 0x1FA}, {0x1F9, 2}},
    {"both have outputs: they change places", {0x09, 0x12}, {0x11, 0x0A}},
    {"no audio outputs: nothing moves", {1, 2}, {1, 2}},
};

class SoundSwap : public Swap, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundSwap, AudioBitsChangePathsAndTheSoundFollows) {
    const SoundCase& c = GetParam();
    const int32_t source[2] = {kComposite.sourceId, kComponent.sourceId};
    Select(0, c.mask[0], kComposite, 11);
    Select(1, c.mask[1], kComponent, 22);
    const int32_t monitored[2] = {2, 1};
    for (uint32_t p = 0; p < 2; ++p) {
        Path(p)->monitoredAudioState = monitored[p];
        Path(p)->info.audio.word[kHdmiAudio] = 0x66 + p;
    }
    sim::ClearCalls();

    ASSERT_EQ(KEST_Swap(1), KEST_SUCCESS);

    for (uint32_t p = 0; p < 2; ++p) {
        SCOPED_TRACE("path " + std::to_string(p));
        const std::string id = std::to_string(p);
        const bool had = c.mask[p] & KEST_DEST_AUDIO_MASK;
        const bool has = c.after[p] & KEST_DEST_AUDIO_MASK;
        EXPECT_EQ(Path(p)->destinationMask, c.after[p]);
        EXPECT_EQ(Logged("RUQ_source_SetAudioSource " + id + ",-1"), had) << "stopped";
        EXPECT_EQ(Logged("RUQ_source_SetAudioSource " + id + "," + std::to_string(source[p])), has) << "restarted";
        EXPECT_EQ(Logged("TUZK_ApplyPathAudioProperties " + id + "," + std::to_string(source[p])), has);
        EXPECT_EQ(Path(p)->info.audio.word[kHdmiAudio], 0x66 + p) << "kept across the stop";
        if (has) {
            EXPECT_EQ(Path(p)->audioState, KEST_STATE_STARTED);
            EXPECT_EQ(Path(p)->monitoredAudioState, monitored[1 - p]) << "the state goes with the outputs";
        } else if (had) {
            EXPECT_EQ(Path(p)->audioState, KEST_STATE_DISCONNECTED);
        }
        EXPECT_EQ(Path(p)->info.sourceId, source[p]) << "the pictures stay";
    }
    EXPECT_EQ(Path(0)->transactionId, 11u);
    EXPECT_EQ(Path(1)->transactionId, 22u);
    EXPECT_EQ(bSwap, 0u);
    EXPECT_TRUE(stub->Seen(kWindowSwapInputs).empty());
}

INSTANTIATE_TEST_SUITE_P(Masks, SoundSwap, ::testing::ValuesIn(kSoundCases));

// ---- Failures and checks.

class StopFailure : public Swap, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(StopFailure, IsReturnedBeforeAnythingMoves) {
    const uint32_t mode = GetParam();
    SelectBoth();
    Path(0)->info.audio.word[kHdmiAudio] = 0x66;
    recorder.FailOp("stop", "AADC", KEST_ERR_UNSUPPORTED);

    EXPECT_EQ(KEST_Swap(mode), KEST_ERR_UNSUPPORTED);

    EXPECT_EQ(Path(0)->info.sourceId, 3);
    EXPECT_EQ(Path(1)->info.sourceId, 1);
    EXPECT_EQ(Path(0)->transactionId, 11u);
    EXPECT_EQ(Path(0)->destinationMask, 249u);
    EXPECT_EQ(Path(1)->destinationMask, static_cast<uint32_t>(KEST_DEST_PIP));
    EXPECT_EQ(bSwap, 0u);
    EXPECT_EQ(eventMod.data.record[0].videoOn, 1u) << "the monitor was not put to idle";
    EXPECT_TRUE(stub->Seen(kWindowSwapInputs).empty());
    EXPECT_FALSE(Logged("RUQ_source_SetAudioSource 1,1"));
    if (mode == 1) {
        EXPECT_EQ(Path(0)->info.audio.word[kHdmiAudio], 0x66u) << "put back even when the stop failed";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StopFailure, ::testing::Values(0u, 1u));

struct CheckCase {
    uint32_t mode;
    KEST_RESULT before, after;
};

TEST(SwapChecks, LibraryFirstThenMode) {
    const CheckCase cases[] = {{0, 8, 0}, {1, 8, 0}, {2, 8, 6}, {UINT32_MAX, 8, 6}};
    for (const CheckCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        KEST_Terminate();
        sim::Reset();
        kest_test::ProvidePlatform();
        EXPECT_EQ(KEST_Swap(c.mode), c.before);
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        sim::ClearCalls();
        EXPECT_EQ(KEST_Swap(c.mode), c.after);
        if (c.after) {
            EXPECT_TRUE(sim::Calls().empty()) << "a refused mode touches nothing";
        }
        ASSERT_EQ(KEST_Terminate(), KEST_SUCCESS);
        EXPECT_EQ(KEST_Swap(c.mode), c.before);
    }
    BKNI_Free(pNexusPlatform);
    pNexusPlatform = nullptr;
}

} // namespace
