// Digital audio decoder component: codec maps, codec choice, deferred start, AC-3 settings and
// PCM scale, and the stream status record.
#include "platform/nexus/nexus_audio_decoder.h"
#include "platform/nexus/sim_world_av.h"
#include "src/KEST/AAL/Nexus/nxs_audio_decoder.h"
#include "tests/kest/decoders/decoders_fixture.h"

namespace {

using decoders_test::DecodersTest;

TEST(AudioCodecMaps, BetweenDriverCodecsAndLibraryTypes) {
    const std::pair<uint32_t, uint32_t> toKest[] = {{1, 3}, {2, 3}, {3, 5},  {7, 4},  {17, 4}, {8, 6},
                                                    {0, 0}, {4, 0}, {16, 0}, {18, 0}, {99, 0}};
    for (auto [codec, type] : toKest)
        EXPECT_EQ(KEST_MapAudioToKEST(codec), type) << "codec " << codec;
    const std::pair<uint32_t, uint32_t> fromKest[] = {{0, 0}, {1, 17}, {2, 0}, {3, 1},  {4, 7},
                                                      {5, 3}, {6, 8},  {7, 0}, {100, 0}};
    for (auto [type, codec] : fromKest)
        EXPECT_EQ(KEST_MapAudioFromKEST(type), codec) << "type " << type;
}

class AudioDecoder : public DecodersTest {
protected:
    static NEXUS_AudioDecoderHandle Spk() { return static_cast<NEXUS_AudioDecoderHandle>(hAdcSPK); }
    static NEXUS_AudioDecoderHandle Spdif() { return static_cast<NEXUS_AudioDecoderHandle>(hAdcSPDIF); }
    KEST_RESULT Config() { return component_adc.config(&component_adc, hAdcSPK, &info); }
    KEST_RESULT Start(AAL_HANDLE h) { return component_adc.start(&component_adc, h, "ADC", &info); }
    KEST_RESULT Stop(AAL_HANDLE h) { return component_adc.stop(&component_adc, h, "ADC", &info); }
    // Starts the list's decoders as the framework does: S/PDIF before speaker in reverse order.
    void StartBoth() {
        ASSERT_EQ(Start(hAdcSPK), KEST_SUCCESS);
        ASSERT_EQ(Start(hAdcSPDIF), KEST_SUCCESS);
    }
    void SetAudio(int codec, int acmod, int rate, const sim::AudioStreamDetail& detail = {}) {
        sim::RfChannel rf =
            decoders_test::DigitalChannel(decoders_test::kFrequencyKHz, decoders_test::HdVideo(), codec);
        rf.pids[1].audio.acmod = acmod;
        rf.pids[1].audio.sampleRate = rate;
        sim::World::Get().SetRfChannel(rf);
        sim::SetAudioStreamDetail(decoders_test::kAudioPid, detail);
        sim::Pump();
    }
    // A 3/2 AC-3 stream configured as HDMI with compressed audio to a compressed S/PDIF
    // output (scale 53, re-checked), then started: HDMI decodes the input, the test feeds the
    // same stream through the PID channel.
    void StartSurroundAc3() {
        SetAudio(NEXUS_AudioCodec_eAc3, 7, 48000);
        info.inputType = 6;
        info.compressedSpdif = 1;
        info.audio.word[KEST_AUDIO_INFO_PCM] = 1;
        ASSERT_EQ(Config(), KEST_SUCCESS);
        info.inputType = 2;
        OpenAudioPidChannel();
        ASSERT_EQ(Start(hAdcSPK), KEST_SUCCESS);
    }
    KEST_AUDIO_STREAM_STATUS StreamStatus() {
        KEST_AUDIO_STREAM_STATUS s{9, 9, 9, 9};
        EXPECT_EQ(aal::Action(AAL_ACTION_ADC_STREAM_STATUS, &s), KEST_SUCCESS);
        return s;
    }
};

TEST_F(AudioDecoder, OpensBothDecodersMuted) {
    EXPECT_TRUE(sim::nexus::AudioDecoderSettings(Spk()).muted);
    EXPECT_TRUE(sim::nexus::AudioDecoderSettings(Spdif()).muted);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_MUTE, 0), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::AudioDecoderSettings(Spk()).muted);
    EXPECT_FALSE(sim::nexus::AudioDecoderSettings(Spdif()).muted);
    // Unchanged flags are not written again.
    sim::ClearCalls();
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_MUTE, 0), KEST_SUCCESS);
    EXPECT_EQ(Count("NEXUS_AudioDecoder_SetSettings"), 0);
}

TEST_F(AudioDecoder, StartBeforeThePidChannelIsDeferred) {
    ASSERT_EQ(Config(), KEST_SUCCESS);
    info.compressedSpdif = 1;
    StartBoth();
    EXPECT_EQ(bAdcWaitForAudioPid, 1u);
    EXPECT_FALSE(sim::nexus::AudioDecoderStarted(Spk()));
    EXPECT_FALSE(sim::nexus::AudioDecoderStarted(Spdif()));
    // The stop that follows does not stop the speaker decoder, and clears the wait.
    ASSERT_EQ(Stop(hAdcSPK), KEST_SUCCESS);
    EXPECT_EQ(Count("NEXUS_AudioDecoder_Stop"), 0);
    EXPECT_EQ(bAdcWaitForAudioPid, 0u);

    // The next start after the PID channel exists decodes.
    OpenAudioPidChannel();
    StartBoth();
    EXPECT_TRUE(sim::nexus::AudioDecoderDecoding(Spk()));
    EXPECT_EQ(sim::nexus::AudioDecoderStartSettings(Spk()).pidChannel, hPidChannelAudio);
    // The S/PDIF decoder only carries AC-3 to a compressed output.
    EXPECT_FALSE(sim::nexus::AudioDecoderStarted(Spdif()));
}

TEST_F(AudioDecoder, CompressedSpdifStartsTheSpdifDecoderForAc3) {
    info.compressedSpdif = 1;
    ASSERT_EQ(Config(), KEST_SUCCESS);
    EXPECT_EQ(bCompressedSPDIFOutput, 1u);
    OpenAudioPidChannel();
    StartBoth();
    EXPECT_TRUE(sim::nexus::AudioDecoderDecoding(Spk()));
    EXPECT_TRUE(sim::nexus::AudioDecoderDecoding(Spdif()));
    ASSERT_EQ(Stop(hAdcSPDIF), KEST_SUCCESS);
    ASSERT_EQ(Stop(hAdcSPK), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::AudioDecoderStarted(Spk()));
    EXPECT_FALSE(sim::nexus::AudioDecoderStarted(Spdif()));
}

TEST_F(AudioDecoder, ExternalStreamNeverStartsOrStopsTheSpeakerDecoder) {
    info.inputType = 11;
    info.input.source.audioType = 4;
    ASSERT_EQ(Config(), KEST_SUCCESS);
    OpenAudioPidChannel();
    ASSERT_EQ(Start(hAdcSPK), KEST_SUCCESS);
    ASSERT_EQ(Stop(hAdcSPK), KEST_SUCCESS);
    EXPECT_EQ(Count("NEXUS_AudioDecoder_Start"), 0);
    EXPECT_EQ(Count("NEXUS_AudioDecoder_Stop"), 0);
}

struct CodecCase {
    int inputType;
    int audioType;
    NEXUS_AudioCodec codec;
};

class CodecChoice : public AudioDecoder, public ::testing::WithParamInterface<CodecCase> {};

TEST_P(CodecChoice, ConfigPicksTheCodecOfTheSelection) {
    info.inputType = GetParam().inputType;
    info.input.channel.audioType = GetParam().audioType;
    ASSERT_EQ(Config(), KEST_SUCCESS);
    EXPECT_EQ(AudioDecoderStartSettings.codec, GetParam().codec);
}

INSTANTIATE_TEST_SUITE_P(
    Types, CodecChoice,
    ::testing::Values(CodecCase{2, 2, NEXUS_AudioCodec_eMpeg}, CodecCase{2, 3, NEXUS_AudioCodec_eMpeg},
                      CodecCase{2, 4, NEXUS_AudioCodec_eAc3}, CodecCase{1, 1, NEXUS_AudioCodec_eAc3},
                      CodecCase{2, 5, NEXUS_AudioCodec_eAc3}, CodecCase{2, 0, NEXUS_AudioCodec_eAc3},
                      CodecCase{6, 3, NEXUS_AudioCodec_eAc3}));

TEST_F(AudioDecoder, ConfigWritesAc3LineModeLtRtAndTheScale) {
    ASSERT_EQ(Config(), KEST_SUCCESS);
    NEXUS_AudioDecoderCodecSettings ac3 = sim::nexus::AudioDecoderCodecSettings(Spk(), NEXUS_AudioCodec_eAc3);
    EXPECT_EQ(ac3.ac3.drcMode, 0u);
    EXPECT_EQ(ac3.ac3.stereoDownmixMode, 2u);
    EXPECT_EQ(ac3.ac3.scale, 100);
    // HDMI with compressed audio to a compressed S/PDIF output.
    info.inputType = 6;
    info.compressedSpdif = 1;
    info.audio.word[KEST_AUDIO_INFO_PCM] = 1;
    ASSERT_EQ(Config(), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::AudioDecoderCodecSettings(Spk(), NEXUS_AudioCodec_eAc3).ac3.scale, 53);
}

TEST_F(AudioDecoder, SurroundAc3DropsThePcmScaleAtTheNextAction) {
    ASSERT_NO_FATAL_FAILURE(StartSurroundAc3());
    uint32_t scale = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_GET_PCMSCALE, &scale), KEST_SUCCESS);
    EXPECT_EQ(scale, 29u);
    // The compressed output keeps its own scale.
    EXPECT_EQ(sim::nexus::AudioDecoderCodecSettings(Spdif(), NEXUS_AudioCodec_eAc3).ac3.scale, 100);
}

// A driver callback reads the stream status on the driver's thread without the interface
// mutex: the decoder's scale waits for the next action of the source manager.
TEST_F(AudioDecoder, AStatusReadOfADriverCallbackLeavesTheScaleAlone) {
    ASSERT_NO_FATAL_FAILURE(StartSurroundAc3());
    {
        KestCall callback;
        ASSERT_EQ(callback.Callback().Result(), KEST_SUCCESS);
        StreamStatus();
    }
    EXPECT_EQ(sim::nexus::AudioDecoderCodecSettings(Spk(), NEXUS_AudioCodec_eAc3).ac3.scale, 53);
    uint32_t scale = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_GET_PCMSCALE, &scale), KEST_SUCCESS);
    EXPECT_EQ(scale, 29u);
}

TEST_F(AudioDecoder, Ac3ActionsActOnlyOnAnAc3Stream) {
    ASSERT_EQ(Config(), KEST_SUCCESS);
    int32_t out = 0;
    // Not started: nothing decodes, the actions do nothing.
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_DRC_MODE, 3), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::AudioDecoderCodecSettings(Spk(), NEXUS_AudioCodec_eAc3).ac3.drcMode, 0u);

    OpenAudioPidChannel();
    ASSERT_EQ(Start(hAdcSPK), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_DRC_MODE, 3), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_GET_DRC_MODE, &out), KEST_SUCCESS);
    EXPECT_EQ(out, 3);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_DRC_MODE, 5), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_GET_DRC_MODE, &out), KEST_SUCCESS);
    EXPECT_EQ(out, 3);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_DOWNMIX, 1), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_GET_DOWNMIX, &out), KEST_SUCCESS);
    EXPECT_EQ(out, 1);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_CUT, 50), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_BOOST, 50), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_GET_COMPRESSION, &out), KEST_SUCCESS);
    EXPECT_EQ(out, 50);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_BOOST, 20), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_GET_COMPRESSION, &out), KEST_SUCCESS);
    EXPECT_EQ(out, -1);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_GET_AGC, &out), KEST_SUCCESS);
    EXPECT_EQ(out, -1);

    // Volume: offsets from unity on the diagonal.
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_VOLUME, -0x1000), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_GET_VOLUME, &out), KEST_SUCCESS);
    EXPECT_EQ(out, -0x1000);
    EXPECT_EQ(sim::nexus::AudioDecoderSettings(Spk()).volumeMatrix[7][7], 0x800000 - 0x1000);
    EXPECT_EQ(sim::nexus::AudioDecoderSettings(Spk()).volumeMatrix[0][1], 0);
}

TEST_F(AudioDecoder, NullPidStopsARunningDecoderAndOnlyPrintsOtherwise) {
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_PID, KEST_NO_PID), KEST_SUCCESS);
    EXPECT_EQ(Count("NEXUS_AudioDecoder_Stop"), 0);
    EXPECT_EQ(bAdcWaitForAudioPid, 0u);
    ASSERT_EQ(Config(), KEST_SUCCESS);
    OpenAudioPidChannel();
    ASSERT_EQ(Start(hAdcSPK), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_PID, KEST_NO_PID), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::AudioDecoderStarted(Spk()));
    EXPECT_EQ(bAdcWaitForAudioPid, 1u);
}

int gLocks = 0, gSourceChanges = 0;
void OnLock(void*, int) {
    ++gLocks;
}
void OnSourceChanged(void* context, int param) {
    EXPECT_EQ(context, &gSourceChanges);
    EXPECT_EQ(param, 0);
    ++gSourceChanges;
}

TEST_F(AudioDecoder, LockAndSourceChangedCallbacksFollowTheStart) {
    gLocks = gSourceChanges = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_LOCKCALLBACK, OnLock, nullptr), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SET_SRCCHANGEDCALLBACK, OnSourceChanged, &gSourceChanges),
              KEST_SUCCESS);
    ASSERT_EQ(Config(), KEST_SUCCESS);
    OpenAudioPidChannel();
    ASSERT_EQ(Start(hAdcSPK), KEST_SUCCESS);
    sim::Pump();
    EXPECT_EQ(gLocks, 1);
    EXPECT_EQ(gSourceChanges, 1);

    // A failed write keeps the stored callback.
    sim::Fail("NEXUS_AudioDecoder_SetSettings", 1, NEXUS_UNKNOWN);
    EXPECT_EQ(aal::Action(AAL_ACTION_ADC_SET_LOCKCALLBACK, nullptr, nullptr), KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(pAdcLockCallback, OnLock);
}

struct StatusCase {
    const char* name;
    int codec, acmod, rate;
    sim::AudioStreamDetail detail;
    KEST_AUDIO_STREAM_STATUS want;
};

class StreamStatusMap : public AudioDecoder, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StreamStatusMap, FromTheSpeakerDecodersStatus) {
    const StatusCase& c = GetParam();
    SetAudio(c.codec, c.acmod, c.rate, c.detail);
    info.input.channel.audioType = c.codec == NEXUS_AudioCodec_eMpeg ? 3 : 4;
    ASSERT_EQ(Config(), KEST_SUCCESS);
    // Other streams come in through a decoder started for their codec.
    if (c.codec == NEXUS_AudioCodec_ePcm || c.codec == NEXUS_AudioCodec_eAac)
        AudioDecoderStartSettings.codec = static_cast<NEXUS_AudioCodec>(c.codec);
    OpenAudioPidChannel();
    ASSERT_EQ(Start(hAdcSPK), KEST_SUCCESS);
    const KEST_AUDIO_STREAM_STATUS s = StreamStatus();
    EXPECT_EQ(s.format, c.want.format);
    EXPECT_EQ(s.channelMode, c.want.channelMode);
    EXPECT_EQ(s.sampleRate, c.want.sampleRate);
    EXPECT_EQ(s.lock, c.want.lock);
}

sim::AudioStreamDetail Detail(int bsid, bool lfe = false, bool valid = true, int mpegMode = 0) {
    sim::AudioStreamDetail d;
    d.bitstreamId = bsid;
    d.lfe = lfe;
    d.ac3StatusValid = valid;
    d.mpegChannelMode = mpegMode;
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamStatusMap,
    ::testing::Values(
        StatusCase{
            "MpegSingleChannel", NEXUS_AudioCodec_eMpeg, 0, 48000, Detail(8, false, true, 3), {2, 1, 0, 1}},
        StatusCase{
            "MpegStereo44k", NEXUS_AudioCodec_eMpeg, 0, 44100, Detail(8, false, true, 0), {2, 2, 1, 1}},
        StatusCase{"Ac3Stereo32k", NEXUS_AudioCodec_eAc3, 2, 32000, Detail(8), {3, 2, 2, 1}},
        StatusCase{"Ac3DualMono", NEXUS_AudioCodec_eAc3, 0, 48000, Detail(8), {3, 1, 0, 1}},
        StatusCase{"Ac3ThreeTwo", NEXUS_AudioCodec_eAc3, 7, 48000, Detail(8), {3, 7, 0, 1}},
        StatusCase{"Ac3ThreeTwoLfe", NEXUS_AudioCodec_eAc3, 7, 48000, Detail(8, true), {3, 8, 0, 1}},
        StatusCase{"Ac3TwoTwo", NEXUS_AudioCodec_eAc3, 6, 96000, Detail(8), {3, 6, 3, 1}},
        StatusCase{"Ac3BadAcmod", NEXUS_AudioCodec_eAc3, 12, 48000, Detail(8), {3, 2, 0, 1}},
        // The bitstream id decides between AC-3 and AC-3 Plus; 9 keeps the codec's.
        StatusCase{"Ac3PlusByBsid", NEXUS_AudioCodec_eAc3, 2, 48000, Detail(16), {4, 2, 0, 1}},
        StatusCase{"Ac3PlusKeptAtNine", NEXUS_AudioCodec_eAc3Plus, 2, 48000, Detail(9), {4, 2, 0, 1}},
        StatusCase{"Ac3PlusBelowNine", NEXUS_AudioCodec_eAc3Plus, 2, 48000, Detail(6), {3, 2, 0, 1}},
        StatusCase{
            "Ac3WithoutValidStatus", NEXUS_AudioCodec_eAc3, 2, 48000, Detail(8, false, false), {0, 2, 0, 1}},
        StatusCase{"Pcm", NEXUS_AudioCodec_ePcm, 2, 48000, Detail(8), {5, 2, 0, 1}},
        // A codec the map does not know: format 2, mode and rate 0.
        StatusCase{"AacIsUnknownHere", NEXUS_AudioCodec_eAac, 2, 44100, Detail(8), {2, 0, 0, 1}}),
    [](const ::testing::TestParamInfo<StatusCase>& i) { return std::string(i.param.name); });

TEST_F(AudioDecoder, ActionsDoNothingWhileClosedAndFailStatusReadsAsTwelve) {
    sim::Fail("NEXUS_AudioDecoder_GetStatus", 1, NEXUS_UNKNOWN);
    uint32_t word = 0;
    EXPECT_EQ(aal::Action(AAL_ACTION_ADC_GET_STATUS_WORD, &word), KEST_ERR_UNSUPPORTED);
    for (AAL_ACTION code : {0x04000001u, 0x04000002u, 0x0400001Cu})
        EXPECT_EQ(aal::Action(code, 1), KEST_SUCCESS);
    AAL_HANDLE saved = hAdcSPK;
    hAdcSPK = nullptr;
    sim::ClearCalls();
    EXPECT_EQ(aal::Action(AAL_ACTION_ADC_MUTE, 1), KEST_SUCCESS);
    EXPECT_TRUE(sim::CallNames("NEXUS_").empty());
    hAdcSPK = saved;
}

TEST_F(AudioDecoder, ShutdownConnectorsAndReopen) {
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_SHUTDOWN_CONNECTORS), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::AudioInputWasShutDown(
        NEXUS_AudioDecoder_GetConnector(Spk(), NEXUS_AudioDecoderConnectorType_eStereo)));
    EXPECT_TRUE(sim::nexus::AudioInputWasShutDown(
        NEXUS_AudioDecoder_GetConnector(Spk(), NEXUS_AudioDecoderConnectorType_eMultichannel)));
    EXPECT_FALSE(sim::nexus::AudioInputWasShutDown(
        NEXUS_AudioDecoder_GetConnector(Spdif(), NEXUS_AudioDecoderConnectorType_eStereo)));
    ASSERT_EQ(aal::Action(AAL_ACTION_ADC_REOPEN), KEST_SUCCESS);
    EXPECT_NE(hAdcSPK, nullptr);
    EXPECT_TRUE(sim::nexus::AudioDecoderSettings(Spk()).muted);
}

} // namespace
