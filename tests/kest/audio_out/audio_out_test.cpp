// Audio output component: what feeds S/PDIF, the line-out factor, volume written once,
// delay, mute tracing, fades and the speaker attenuation.
#include <gtest/gtest.h>

#include "platform/nexus/nexus_audio_output.h"
#include "platform/nexus/sim.h"
#include "src/KEST/AAL/Nexus/nxs_audio_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_audio_output.h"
#include "src/KEST/AAL/aal_internal.h"
#include "tests/kest/kest_fixture.h"

namespace {

class AudioOut : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        sim::SetDelivery(sim::Delivery::Manual);
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        sim::Pump();
        sim::ClearCalls();
        bSPDIFOutputAC3 = 0;
        mute_dbg = -1;
        FadeIn_Count = 0;
    }
    void TearDown() override {
        audio_output_enable_speaker_attenuation(0);
        sim::Pump();
        KestTest::TearDown();
        sim::SetDelivery(sim::Delivery::Thread);
    }
    static NEXUS_AudioOutput Out(AAL_HANDLE h) { return nxs_audio_output_get_handle(h); }
    static NEXUS_AudioOutputSettings Settings(AAL_HANDLE h) {
        return sim::nexus::AudioOutputSettings(Out(h));
    }
    static int Writes(AAL_HANDLE h) {
        int n = 0;
        for (const sim::Call& c : sim::Calls())
            n += c.name == "NEXUS_AudioOutput_SetSettings" && c.handle == Out(h);
        return n;
    }
    static NEXUS_AudioInput Connector(AAL_HANDLE decoder, NEXUS_AudioDecoderConnectorType type) {
        return NEXUS_AudioDecoder_GetConnector(static_cast<NEXUS_AudioDecoderHandle>(decoder), type);
    }
    KEST_PATH_INFO info{};
};

TEST_F(AudioOut, OpenSilencesTheAnalogOutputs) {
    for (AAL_HANDLE h :
         {hAudioOutputSpeakers, hAudioOutputSubwoofer, hAudioOutputLineout, hAudioOutputHeadphone}) {
        ASSERT_NE(Out(h), nullptr);
        EXPECT_EQ(Settings(h).leftVolume, -9000);
        EXPECT_FALSE(Settings(h).muted);
    }
    EXPECT_NE(Out(hAudioOutputARC), nullptr);
    EXPECT_TRUE(sim::nexus::ExternalMclkEnabled());
    EXPECT_EQ(sim::nexus::NrmAudioOutput(0), Out(hAudioOutputSpeakers));
    EXPECT_EQ(sim::nexus::NrmAudioOutput(5), Out(hAudioOutputARC));
    EXPECT_STREQ(nxs_audio_output_get_name(hAudioOutputHeadphone), "Headphone");
    EXPECT_EQ(nxs_audio_output_get_handle(reinterpret_cast<AAL_HANDLE>(-1)), nullptr);
}

struct SpdifCase {
    const char* name;
    int32_t inputType;
    int32_t compressedSpdif;
    int32_t audioType;             // the selection's
    uint32_t compressedIndication; // audio information word 8
    bool fromSpeakerDecoder;
    NEXUS_AudioDecoderConnectorType type;
    uint32_t ac3;
};

class SpdifTable : public AudioOut, public ::testing::WithParamInterface<SpdifCase> {};

TEST_P(SpdifTable, PicksTheConnectorThatFeedsSpdif) {
    const SpdifCase& c = GetParam();
    info.inputType = c.inputType;
    info.compressedSpdif = c.compressedSpdif;
    info.audio.word[KEST_AUDIO_INFO_PCM] = c.compressedIndication;
    if (c.inputType == 11)
        info.input.source.audioType = c.audioType;
    else
        info.input.channel.audioType = c.audioType;
    bSPDIFOutputAC3 = 7;
    NEXUS_AudioInput got = nxs_audio_input_get_handle(hAdcSPDIF, &info);
    EXPECT_EQ(got, Connector(c.fromSpeakerDecoder ? hAdcSPK : hAdcSPDIF, c.type));
    EXPECT_EQ(bSPDIFOutputAC3, c.ac3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpdifTable,
    ::testing::Values(
        SpdifCase{"PcmSpdif", 1, 0, 4, 0, true, NEXUS_AudioDecoderConnectorType_eStereo, 0},
        SpdifCase{"ExternalAc3Plus", 11, 1, 6, 0, true, NEXUS_AudioDecoderConnectorType_eCompressed, 1},
        SpdifCase{"ExternalAc3", 11, 1, 4, 0, false, NEXUS_AudioDecoderConnectorType_eCompressed, 1},
        SpdifCase{"DigitalAc3", 2, 1, 4, 0, false, NEXUS_AudioDecoderConnectorType_eCompressed, 1},
        SpdifCase{"HdmiCompressed", 6, 1, 0, 1, true, NEXUS_AudioDecoderConnectorType_eCompressed, 1}),
    [](const auto& i) { return std::string(i.param.name); });

// Anything else keeps what fed S/PDIF last.
TEST_F(AudioOut, TheLastSpdifChoiceIsKept) {
    info.inputType = 1;
    info.compressedSpdif = 0;
    nxs_audio_input_get_handle(hAdcSPDIF, &info); // PCM: choice 2
    info.inputType = 6;
    info.compressedSpdif = 1;
    EXPECT_EQ(nxs_audio_input_get_handle(hAdcSPDIF, &info),
              Connector(hAdcSPK, NEXUS_AudioDecoderConnectorType_eStereo));
    EXPECT_EQ(bSPDIFOutputAC3, 0u);
}

TEST_F(AudioOut, HdmiCompressedFeedsSpdifAndArcFromTheSpeakerDecoder) {
    info.inputType = 6;
    info.compressedSpdif = 1;
    info.audio.word[KEST_AUDIO_INFO_PCM] = 1;
    const NEXUS_AudioInput compressed = Connector(hAdcSPK, NEXUS_AudioDecoderConnectorType_eCompressed);
    for (AAL_HANDLE out : {hAudioOutputSpdif, hAudioOutputARC}) {
        ASSERT_EQ(component_audio_out.connect(&component_adc, hAdcSPDIF, &component_audio_out, out, &info),
                  KEST_SUCCESS);
        const auto inputs = sim::nexus::AudioOutputInputs(Out(out));
        ASSERT_EQ(inputs.size(), 1u);
        EXPECT_EQ(inputs[0], compressed);
        ASSERT_EQ(component_audio_out.disconnect(&component_adc, hAdcSPDIF, &component_audio_out, out, &info),
                  KEST_SUCCESS);
        EXPECT_TRUE(sim::nexus::AudioOutputInputs(Out(out)).empty());
    }
    EXPECT_EQ(bSPDIFOutputAC3, 0u) << "disconnect clears it";
}

TEST_F(AudioOut, TheLineOutFactorComesWithTheSource) {
    struct Case {
        int32_t type, analogVideo;
        int32_t fixed;
    } cases[] = {{6, 0, -400}, {2, 0, -400}, {2, 1, -200}, {3, 0, -200}, {9, 0, -200}};
    for (const Case& c : cases) {
        info.inputType = c.type;
        info.analogVideo = c.analogVideo;
        ASSERT_EQ(component_audio_out.connect(&component_adc, hAdcSPK, &component_audio_out,
                                              hAudioOutputLineout, &info),
                  KEST_SUCCESS);
        ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_LINEOUT_FIXED, KEST_DEST_LINEOUT, 1), KEST_SUCCESS);
        EXPECT_EQ(Settings(hAudioOutputLineout).leftVolume, c.fixed) << "type " << c.type;
        EXPECT_EQ(Settings(hAudioOutputLineout).rightVolume, c.fixed);
        component_audio_out.disconnect(&component_adc, hAdcSPK, &component_audio_out, hAudioOutputLineout,
                                       &info);
    }
    lineout_attenuation_factor_hdmi = 0; // a configured factor of 0 means 200
    info.inputType = 6;
    component_audio_out.connect(&component_adc, hAdcSPK, &component_audio_out, hAudioOutputLineout, &info);
    aal::Action(AAL_ACTION_AUDIO_OUT_SET_LINEOUT_FIXED, KEST_DEST_LINEOUT, 1);
    EXPECT_EQ(Settings(hAudioOutputLineout).leftVolume, -200);
    lineout_attenuation_factor_hdmi = 400;
}

TEST_F(AudioOut, TheSameVolumeIsWrittenOnce) {
    ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_VOLUME, KEST_DEST_SPEAKERS, -1000, -1200), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_VOLUME, KEST_DEST_SPEAKERS, -1000, -1200), KEST_SUCCESS);
    EXPECT_EQ(Writes(hAudioOutputSpeakers), 1);
    EXPECT_EQ(Settings(hAudioOutputSpeakers).rightVolume, -1200);
    EXPECT_EQ(Settings(hAudioOutputSpeakers).defaultSampleRate, 48000u);
    sim::ClearCalls();
    EXPECT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_VOLUME, KEST_DEST_SPDIF, -500, -500), KEST_SUCCESS);
    EXPECT_EQ(Writes(hAudioOutputSpdif), 0) << "S/PDIF is left alone";
}

TEST_F(AudioOut, SpdifFollowsTheLineOut) {
    bSPDIFOutputAC3 = 1;
    ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_VOLUME, KEST_DEST_LINEOUT, -800, -800), KEST_SUCCESS);
    EXPECT_EQ(Settings(hAudioOutputSpdif).leftVolume, 0) << "compressed: full level";
    bSPDIFOutputAC3 = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_VOLUME, KEST_DEST_LINEOUT, -900, -900), KEST_SUCCESS);
    EXPECT_EQ(Settings(hAudioOutputSpdif).leftVolume, -300) << "PCM: attenuated";
}

TEST_F(AudioOut, DelayIsClampedAndReportedWhenChanged) {
    uint32_t changed = 9;
    ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_DELAY, KEST_DEST_SPEAKERS, 0, 500, &changed),
              KEST_SUCCESS);
    EXPECT_EQ(Settings(hAudioOutputSpeakers).additionalDelay, 300u);
    EXPECT_EQ(changed, 1u);
    ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_DELAY, KEST_DEST_SPEAKERS, 0, 300, &changed),
              KEST_SUCCESS);
    EXPECT_EQ(changed, 0u);
    ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_DELAY, KEST_DEST_SPEAKERS, 0, -1, &changed), KEST_SUCCESS);
    EXPECT_EQ(Settings(hAudioOutputSpeakers).additionalDelay, 0u);
    EXPECT_EQ(changed, 1u);
    ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_DELAY, KEST_DEST_SUBWOOFER, 0, 100, &changed),
              KEST_SUCCESS);
    EXPECT_EQ(Settings(hAudioOutputSubwoofer).additionalDelay, 0u) << "not for the subwoofer";
}

TEST_F(AudioOut, BitsAndCodesAreChecked) {
    EXPECT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_VOLUME, 3, -100, -100), KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(aal::Action(0x0500000Au, 3), KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(aal::Action(0x0500000Au, KEST_DEST_SPEAKERS), KEST_SUCCESS);
}

TEST_F(AudioOut, TracedMutesReachTheResourceManagerMarked) {
    ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_MUTE, KEST_DEST_HEADPHONE, 1, 1), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::NrmAudioMuted(1));
    EXPECT_TRUE(Settings(hAudioOutputHeadphone).muted);
    EXPECT_EQ(sim::nexus::NrmAudioMuteTraces(), 0);
    ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_SET_MUTE_DEBUG, KEST_DEST_SPEAKERS, KEST_DEST_HEADPHONE),
              KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_AUDIO_OUT_MUTE, KEST_DEST_HEADPHONE, 1, 0), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::NrmAudioMuteTraces(), 1);
    EXPECT_FALSE(sim::nexus::NrmAudioMuted(1));
}

TEST_F(AudioOut, FadesGoToSilenceAndBack) {
    aal::Action(AAL_ACTION_AUDIO_OUT_SET_VOLUME, KEST_DEST_SPEAKERS, -1000, -1000);
    nxs_audio_output_fade_out(KEST_DEST_SPEAKERS, -1000, -1000, -9000, 4);
    EXPECT_EQ(Settings(hAudioOutputSpeakers).leftVolume, -1000) << "no fade-in before";
    nxs_audio_output_fade_in(KEST_DEST_SPEAKERS, -1000, -1000, -9000, 4);
    EXPECT_TRUE(Settings(hAudioOutputSpeakers).muted);
    EXPECT_EQ(Settings(hAudioOutputSpeakers).leftVolume, -9000);
    EXPECT_EQ(FadeIn_Count, 1u);
    nxs_audio_output_fade_out(KEST_DEST_SPEAKERS, -1000, -1000, -9000, 4);
    EXPECT_FALSE(Settings(hAudioOutputSpeakers).muted);
    EXPECT_EQ(Settings(hAudioOutputSpeakers).leftVolume, -1000);
    EXPECT_EQ(FadeIn_Count, 0u);
    nxs_audio_output_fade_in(KEST_DEST_SPEAKERS, -1000, -1000, -9000, 0);
    EXPECT_TRUE(Settings(hAudioOutputSpeakers).muted) << "zero steps still mutes";
    EXPECT_EQ(Settings(hAudioOutputSpeakers).leftVolume, -1000);
}

TEST_F(AudioOut, SpeakerAttenuationLowersAndRestores) {
    aal::Action(AAL_ACTION_AUDIO_OUT_SET_VOLUME, KEST_DEST_SPEAKERS, -1000, -1500);
    audio_output_enable_speaker_attenuation(1);
    EXPECT_EQ(speaker_attenuation_factor, 300);
    EXPECT_EQ(Settings(hAudioOutputSpeakers).leftVolume, -1300);
    EXPECT_EQ(Settings(hAudioOutputSpeakers).rightVolume, -1800);
    audio_output_enable_speaker_attenuation(0);
    EXPECT_EQ(Settings(hAudioOutputSpeakers).leftVolume, -1000);
    EXPECT_EQ(Settings(hAudioOutputSpeakers).rightVolume, -1500);
}

} // namespace
