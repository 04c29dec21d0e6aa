// Through the exported interface: a digital channel tuned on the stand-in ends with the
// picture on the main window and sound decoding, and so does a change to another channel.
#include "platform/nexus/nexus_audio_decoder.h"
#include "platform/nexus/nexus_video_decoder.h"
#include "platform/nexus/sim_world.h"
#include "src/KEST/AAL/Nexus/nxs_audio_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_frontend.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/kest_source.h"
#include "tests/kest/decoders/decoders_fixture.h"

namespace {

constexpr int32_t kRfSource = 1;
constexpr uint32_t kVideoEvent = 0x02;

// The middleware's side: video events wake the test, which then reads the stand-in.
kest_test::EventCounter gEvents;
constexpr uint32_t kSecondKHz = 599000;

KEST_CHANNEL Channel(uint32_t frequencyKHz, int32_t videoType, int32_t audioType) {
    KEST_CHANNEL c{};
    c.program = {decoders_test::kAudioPid, decoders_test::kVideoPid, decoders_test::kPcrPid};
    c.videoType = videoType;
    c.audioType = audioType;
    c.frequency = static_cast<int32_t>(frequencyKHz);
    c.modulation = KOVA_RF_MODULATION_VSB;
    c.sourceId = kRfSource;
    return c;
}

class ChannelEndToEnd : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        decoders_test::ClearDecoderCallbacks();
        sim::VideoStream hd = decoders_test::HdVideo();
        sim::World::Get().SetRfChannel(decoders_test::DigitalChannel(decoders_test::kFrequencyKHz, hd, 7));
        sim::VideoStream sd = hd;
        sd.codec = NEXUS_VideoCodec_eH264;
        sd.width = 1280;
        sd.height = 720;
        sd.interlaced = false;
        sd.frameRate = NEXUS_VideoFrameRate_e59_94;
        sim::World::Get().SetRfChannel(decoders_test::DigitalChannel(kSecondKHz, sd, NEXUS_AudioCodec_eMpeg));
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    }

    static NEXUS_VideoDecoderHandle Vdc() { return static_cast<NEXUS_VideoDecoderHandle>(hVdc); }
    static NEXUS_AudioDecoderHandle Spk() { return static_cast<NEXUS_AudioDecoderHandle>(hAdcSPK); }

    // The tuner locks, the decoders start and the monitor shows the picture, each on its own
    // thread: wait for all of it (or the time-out), re-checking at every video event and at
    // least every 100 ms.
    static bool WaitForPlaying(uint32_t frequencyKHz, NEXUS_VideoCodec video, NEXUS_AudioCodec audio) {
        auto playing = [&] {
            const auto tune = sim::nexus::FrontendLastTune(0);
            return tune && tune->frequencyKHz == frequencyKHz && sim::nexus::FrontendLocked(0) &&
                   sim::nexus::VideoDecoderDecoding(Vdc()) &&
                   sim::nexus::VideoDecoderStartSettings(Vdc()).codec == video &&
                   sim::nexus::WindowPictureShown(static_cast<NEXUS_VideoWindowHandle>(hWindow0)) &&
                   sim::nexus::AudioDecoderDecoding(Spk()) &&
                   sim::nexus::AudioDecoderStartSettings(Spk()).codec == audio;
        };
        std::unique_lock<std::mutex> l(gEvents.m);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!playing()) {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            gEvents.cv.wait_for(l, std::chrono::milliseconds(100));
        }
        return true;
    }

    static void ExpectPlaying(uint32_t frequencyKHz, NEXUS_VideoCodec video, NEXUS_AudioCodec audio) {
        const auto tune = sim::nexus::FrontendLastTune(0);
        ASSERT_TRUE(tune.has_value());
        EXPECT_EQ(tune->frequencyKHz, frequencyKHz);
        EXPECT_TRUE(sim::nexus::FrontendLocked(0));
        EXPECT_TRUE(sim::nexus::VideoDecoderDecoding(Vdc()));
        EXPECT_EQ(sim::nexus::VideoDecoderStartSettings(Vdc()).codec, video);
        EXPECT_TRUE(sim::nexus::WindowPictureShown(static_cast<NEXUS_VideoWindowHandle>(hWindow0)));
        EXPECT_TRUE(sim::nexus::AudioDecoderDecoding(Spk()));
        EXPECT_EQ(sim::nexus::AudioDecoderStartSettings(Spk()).codec, audio);
    }
};

TEST_F(ChannelEndToEnd, TunedChannelShowsItsPictureAndDecodesItsSoundThenChanges) {
    // The main path starts with the main window and the speakers as its destinations.
    ASSERT_NE(Path(0)->destinationMask & KEST_DEST_MAIN, 0u);
    ASSERT_EQ(KEST_SubscribeEvent(0, kVideoEvent, kest_test::EventCounter::Callback, gEvents.User()), KEST_SUCCESS);
    const KEST_CHANNEL first =
        Channel(decoders_test::kFrequencyKHz, KEST_VIDEO_TYPE_MPEG2, KEST_AUDIO_TYPE_AC3);
    ASSERT_EQ(KEST_SetChannel(0, &first, 1), KEST_SUCCESS);
    EXPECT_TRUE(WaitForPlaying(decoders_test::kFrequencyKHz, NEXUS_VideoCodec_eMpeg2, NEXUS_AudioCodec_eAc3));
    ExpectPlaying(decoders_test::kFrequencyKHz, NEXUS_VideoCodec_eMpeg2, NEXUS_AudioCodec_eAc3);

    const KEST_CHANNEL second = Channel(kSecondKHz, KEST_VIDEO_TYPE_H264, KEST_AUDIO_TYPE_MPEG);
    ASSERT_EQ(KEST_SetChannel(0, &second, 2), KEST_SUCCESS);
    EXPECT_TRUE(WaitForPlaying(kSecondKHz, NEXUS_VideoCodec_eH264, NEXUS_AudioCodec_eMpeg));
    ExpectPlaying(kSecondKHz, NEXUS_VideoCodec_eH264, NEXUS_AudioCodec_eMpeg);
    // The main window shows the decoder alone, mirrored on the secondary display.
    EXPECT_EQ(sim::nexus::WindowInputs(static_cast<NEXUS_VideoWindowHandle>(hWindow0)).size(), 1u);
}

} // namespace
