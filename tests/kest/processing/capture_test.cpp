// The audio capture component: start and stop only with a connected input, the data thread
// and its WAV dump, and the polling consumer.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/nexus/nexus_audio_capture.h"
#include "src/KEST/AAL/Nexus/nxs_audio_capture.h"
#include "tests/kest/processing/processing_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using processing_test::CallCount;
using processing_test::WaitUntil;

constexpr AAL_ACTION kGetBuffer = 0x1F000002;
constexpr AAL_ACTION kReadComplete = 0x1F000003;
constexpr AAL_ACTION kSetPoll = 0x1F000004;
constexpr AAL_ACTION kEnable = 0x1F000005;
constexpr AAL_ACTION kDumpStart = 0x1F000006;
constexpr AAL_ACTION kDumpStop = 0x1F000007;

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

class CaptureTest : public processing_test::ComponentTest {
protected:
    CaptureTest() : ComponentTest(component_audio_capture) {}
    void SetUp() override {
        ComponentTest::SetUp();
        nxs_audio_capture_set_dump_folder(dir_.path());
    }
    void TearDown() override {
        ComponentTest::TearDown();
        nxs_audio_capture_set_dump_folder("");
    }
    NEXUS_AudioCaptureHandle Capture() const { return static_cast<NEXUS_AudioCaptureHandle>(hAudioCapture); }
    void ConnectAndStart() {
        int source = 0; // no connector of its own: the capture still counts as connected
        ASSERT_EQ(component_.connect(nullptr, &source, &component_, hAudioCapture, nullptr), 0);
        ASSERT_EQ(aal::Action(kEnable, 1), 0);
        ASSERT_TRUE(sim::nexus::AudioCaptureStarted(Capture()));
    }
    std::vector<uint8_t> Dump() const {
        std::ifstream in(dir_.file("zubrik_capture.wav"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    testing_support::TempDir dir_;
};

TEST_F(CaptureTest, StartAndStopNeedAConnectedInputAndTheOtherState) {
    EXPECT_EQ(component_.start(&component_, hAudioCapture, "AUDIO_CAPTURE", nullptr), 0);
    EXPECT_EQ(CallCount("NEXUS_AudioCapture_Start"), 0u);
    ConnectAndStart();
    EXPECT_EQ(aal::Action(kEnable, 1), 0);
    EXPECT_EQ(CallCount("NEXUS_AudioCapture_Start"), 1u);
    EXPECT_EQ(aal::Action(kEnable, 0), 0);
    EXPECT_EQ(aal::Action(kEnable, 0), 0);
    EXPECT_EQ(CallCount("NEXUS_AudioCapture_Stop"), 1u);
}

TEST_F(CaptureTest, ADumpStoppedAtOnceIsAnEmptyWaveFile) {
    ASSERT_EQ(aal::Action(kDumpStart), 0);
    ASSERT_EQ(aal::Action(kDumpStop), 0);
    const std::vector<uint8_t> wav = Dump();
    ASSERT_EQ(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(Le32(wav, 4), 36u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(wav, 16), 16u);
    EXPECT_EQ(Le16(wav, 20), 1u);
    EXPECT_EQ(Le16(wav, 22), 2u);
    EXPECT_EQ(Le32(wav, 24), 48000u);
    EXPECT_EQ(Le32(wav, 28), 192000u);
    EXPECT_EQ(Le16(wav, 32), 4u);
    EXPECT_EQ(Le16(wav, 34), 16u);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(Le32(wav, 40), 0u);
}

TEST_F(CaptureTest, TheThreadDrainsTheCaptureIntoTheDumpAndTheStopPatchesTheHeader) {
    ConnectAndStart();
    ASSERT_EQ(aal::Action(kDumpStart), 0);
    std::vector<uint8_t> pcm(1000);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<uint8_t>(i * 7);
    sim::nexus::FeedAudioCapture(Capture(), pcm);
    ASSERT_TRUE(WaitUntil([&] { return sim::nexus::AudioCaptureFilled(Capture()) == 0; }));
    ASSERT_EQ(aal::Action(kDumpStop), 0);
    const std::vector<uint8_t> wav = Dump();
    ASSERT_EQ(wav.size(), 1044u);
    EXPECT_EQ(Le32(wav, 4), 1036u);
    EXPECT_EQ(Le32(wav, 40), 1000u);
    EXPECT_EQ(std::vector<uint8_t>(wav.begin() + 44, wav.end()), pcm);
    // After the dump the thread goes on draining, without a file.
    sim::nexus::FeedAudioCapture(Capture(), pcm);
    ASSERT_TRUE(WaitUntil([&] { return sim::nexus::AudioCaptureFilled(Capture()) == 0; }));
    EXPECT_EQ(Dump().size(), 1044u);
}

TEST_F(CaptureTest, AnotherConsumerPollsTheBuffersItself) {
    ConnectAndStart();
    ASSERT_EQ(aal::Action(kSetPoll, 1), 0);
    sim::nexus::FeedAudioCapture(Capture(), std::vector<uint8_t>(300, 1));
    ASSERT_TRUE(sim::WaitIdle(5000));
    EXPECT_EQ(sim::nexus::AudioCaptureFilled(Capture()), 300u);
    const void* buffer = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(aal::Action(kGetBuffer, &buffer, &size), 0);
    EXPECT_EQ(size, 300u);
    EXPECT_NE(buffer, nullptr);
    ASSERT_EQ(aal::Action(kReadComplete, 200), 0);
    EXPECT_EQ(sim::nexus::AudioCaptureFilled(Capture()), 100u);
    ASSERT_EQ(aal::Action(kEnable, 0), 0);
    size = 7;
    ASSERT_EQ(aal::Action(kGetBuffer, &buffer, &size), 0);
    EXPECT_EQ(size, 0u) << "a stopped capture has nothing to hand out";
}

TEST_F(CaptureTest, ADumpThatCannotBeCreatedLeavesTheCaptureRunning) {
    nxs_audio_capture_set_dump_folder(dir_.file("missing"));
    ConnectAndStart();
    sim::ClearCalls();
    EXPECT_EQ(aal::Action(kDumpStart), 0);
    EXPECT_EQ(CallCount("NEXUS_AudioCapture_SetSettings"), 0u);
    EXPECT_EQ(aal::Action(kDumpStop), 0);
    EXPECT_TRUE(sim::nexus::AudioCaptureStarted(Capture()));
}

} // namespace
