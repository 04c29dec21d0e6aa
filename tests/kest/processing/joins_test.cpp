// The stages join the connector their source offers, in the opened library.
#include "platform/nexus/nexus_analog_audio.h"
#include "platform/nexus/nexus_audio_capture.h"
#include "platform/nexus/nexus_audio_playback.h"
#include "platform/nexus/nexus_audio_processing.h"
#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"
#include "tests/kest/kest_fixture.h"

namespace {

class JoinTest : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), 0);
    }
};

TEST_F(JoinTest, EveryStageAddsAndRemovesItsSourcesConnector) {
    const struct {
        AAL_COMPONENT* stage;
        AAL_HANDLE* handle;
    } stages[] = {
        {&component_adv, &hADV},
        {&component_abx, &hABX},
        {&component_autolevel, &hAutoLevel},
        {&component_srs, &hSRS},
        {&component_studiosound, &hStudioSound},
        {&component_tru_volume, &hTruVolume},
        {&component_pl2, &hPL2},
        {&component_mixer, &hMixer},
    };
    KEST_PATH_INFO* info = &Path(0)->info;
    const NEXUS_AudioInput host =
        NEXUS_AudioPlayback_GetConnector(static_cast<NEXUS_AudioPlaybackHandle>(hPlaybackHost));
    ASSERT_NE(host, nullptr);
    for (const auto& s : stages) {
        ASSERT_EQ(s.stage->connect(&component_audio_playback, hPlaybackHost, s.stage, *s.handle, info), 0);
        EXPECT_EQ(sim::nexus::AudioStageInputs(*s.handle), std::vector<NEXUS_AudioInput>{host});
        ASSERT_EQ(s.stage->disconnect(&component_audio_playback, hPlaybackHost, s.stage, *s.handle, info), 0);
        EXPECT_TRUE(sim::nexus::AudioStageInputs(*s.handle).empty());
        // A source without a connector joins nothing.
        int other = 0;
        EXPECT_EQ(s.stage->connect(nullptr, &other, s.stage, *s.handle, info), 0);
        EXPECT_TRUE(sim::nexus::AudioStageInputs(*s.handle).empty());
    }
    // A second add of the same input is the driver's failure: 12.
    ASSERT_EQ(component_tru_volume.connect(&component_audio_playback, hPlaybackHost, &component_tru_volume,
                                           hTruVolume, info),
              0);
    EXPECT_EQ(component_tru_volume.connect(&component_audio_playback, hPlaybackHost, &component_tru_volume,
                                           hTruVolume, info),
              KEST_ERR_UNSUPPORTED);
}

TEST_F(JoinTest, TheCaptureJoinsItsSourceAndAFailedAddKeepsItUnconnected) {
    KEST_PATH_INFO* info = &Path(0)->info;
    auto capture = static_cast<NEXUS_AudioCaptureHandle>(hAudioCapture);
    sim::Fail("NEXUS_AudioCapture_AddInput", 1, 9);
    EXPECT_EQ(component_audio_capture.connect(&component_mixer, hMixer, &component_audio_capture,
                                              hAudioCapture, info),
              KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(component_audio_capture.start(&component_audio_capture, hAudioCapture, "AUDIO_CAPTURE", info),
              0);
    EXPECT_FALSE(sim::nexus::AudioCaptureStarted(capture)) << "not connected";
    ASSERT_EQ(component_audio_capture.connect(&component_mixer, hMixer, &component_audio_capture,
                                              hAudioCapture, info),
              0);
    EXPECT_EQ(sim::nexus::AudioCaptureInputs(capture),
              std::vector<NEXUS_AudioInput>{
                  NEXUS_AudioMixer_GetConnector(static_cast<NEXUS_AudioMixerHandle>(hMixer))});
    EXPECT_EQ(component_audio_capture.start(&component_audio_capture, hAudioCapture, "AUDIO_CAPTURE", info),
              0);
    EXPECT_TRUE(sim::nexus::AudioCaptureStarted(capture));
    component_audio_capture.stop(&component_audio_capture, hAudioCapture, "AUDIO_CAPTURE", info);
    ASSERT_EQ(component_audio_capture.disconnect(&component_mixer, hMixer, &component_audio_capture,
                                                 hAudioCapture, info),
              0);
    EXPECT_TRUE(sim::nexus::AudioCaptureInputs(capture).empty());
}

TEST_F(JoinTest, TheMixerMutesEachKindOfSourceInItsOwnSettings) {
    for (uintptr_t mute : {uintptr_t{1}, uintptr_t{0}}) {
        for (AAL_HANDLE source : {hAdcSPK, hAdcSPDIF, hRfAdc, hAadc, hPlayback, hPlaybackHost})
            ASSERT_EQ(aal::Action(AAL_ACTION_MIXER_MUTE_INPUT, source, mute), 0);
        NEXUS_AudioDecoderSettings spk;
        NEXUS_AudioDecoder_GetSettings(static_cast<NEXUS_AudioDecoderHandle>(hAdcSPK), &spk);
        NEXUS_RfAudioDecoderSettings rf;
        NEXUS_RfAudioDecoder_GetSettings(static_cast<NEXUS_RfAudioDecoderHandle>(hRfAdc), &rf);
        NEXUS_AnalogAudioDecoderSettings aadc;
        NEXUS_AnalogAudioDecoder_GetSettings(static_cast<NEXUS_AnalogAudioDecoderHandle>(hAadc), &aadc);
        NEXUS_AudioPlaybackSettings host;
        NEXUS_AudioPlayback_GetSettings(static_cast<NEXUS_AudioPlaybackHandle>(hPlaybackHost), &host);
        EXPECT_EQ(spk.muted, mute != 0);
        EXPECT_EQ(rf.muted, mute != 0);
        EXPECT_EQ(aadc.muted, mute != 0);
        EXPECT_EQ(host.muted, mute != 0);
    }
}

} // namespace
