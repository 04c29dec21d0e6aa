// Path tables and chain operations: which tables an input and a destination pick, which
// pairs get joined, the order the components start in, and what failures return.
#include <algorithm>

#include "platform/nexus/b_nrm.h"
#include "src/KEST/AAL/aal_internal.h"
#include "tests/kest/kest_fixture.h"

namespace {

using kest_test::ComponentRecorder;
using kest_test::KestTest;
using Names = std::vector<std::string>;

// The fixture opens the library for real and then clears the call log, so the order checks in the
// tests see just the calls they make themselves. Component handles such as hAadc exist from
// KEST_Init on, and tests compare against them directly.
class Chains : public KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        sim::ClearCalls();
    }
    // These three are process-wide globals, so they go back to zero before the base fixture tears
    // down. A bExternalAnalogDemod left at 1 would make a later analog RF case pick video_analog
    // instead of video_analogRF, and a bADCDelay left at 1 would break the test that expects it to
    // start at 0.
    void TearDown() override {
        bExternalAnalogDemod = 0;
        AudioPostProcessing_Path = 0;
        bADCDelay = 0;
        KestTest::TearDown();
    }
    // Builds a zeroed path, so pvr, firstConfig, compressedSpdif and the table pointers stay 0 or
    // null until a test or a connect sets them. A null table pointer afterwards therefore proves
    // that no table was chosen.
    static KEST_PATH MakePath(int32_t inputType, int32_t analogVideo = 0, uint32_t mask = KEST_DEST_MAIN,
                              int32_t sourceId = 1) {
        KEST_PATH path{};
        path.thisPath = 0;
        path.info.inputType = inputType;
        path.info.analogVideo = analogVideo;
        path.info.sourceId = sourceId;
        path.destinationMask = mask;
        return path;
    }
    // Gives a pointer as decimal text, because the recorder logs an action as its code in hex
    // followed by the argument in decimal. Tests append this to the code to name the exact object
    // that was passed.
    static std::string Word(const void* p) { return std::to_string(reinterpret_cast<uintptr_t>(p)); }
    ComponentRecorder recorder;
};

// The table and the result are separate expectations, since a choice can succeed while the connect
// that follows it fails. The PVR rows for digital RF expect both a table and result 15.
struct VideoCase {
    const char* what;
    int32_t inputType;
    int32_t analogVideo;
    uint32_t pvr;
    uint32_t extDemod;
    uint32_t mask;
    const char* const* table; // null: none chosen
    KEST_RESULT rc;
};

// Lets the test framework print the label of a failing case instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const VideoCase& c) { return os << c.what; }

// Rows that differ in one column show what decides the choice. Type 2 gives video_digitalRF with
// analogVideo 0, video_analogRF with 1, and video_analog once the external demodulator flag is
// also 1. The pvr flag changes the table for digital RF but not for analog RF. Mask 4 shares the
// table of mask 1 for component input, while mask 3 names two windows at once and gets no table
// and result 12.
const VideoCase kVideoCases[] = {
    {"digital RF1 main", 1, 0, 0, 0, 1, video_digitalRF1, 0},
    {"digital RF1 PIP", 1, 0, 0, 0, 2, video_digitalRF1_pip, 0},
    {"digital RF1 PVR fails at TSPI", 1, 0, 1, 0, 1, video_digitalRF1_pvr, 15},
    {"digital RF main", 2, 0, 0, 0, 1, video_digitalRF, 0},
    {"digital RF PIP", 2, 0, 0, 0, 2, video_digitalRF_pip, 0},
    {"digital RF PVR fails at TSPI", 2, 0, 1, 0, 1, video_digitalRF_pvr, 15},
    {"analog RF", 2, 1, 0, 0, 1, video_analogRF, 0},
    {"analog RF PIP", 2, 1, 0, 0, 2, video_analogRF_pip, 0},
    {"analog RF with PVR flag", 2, 1, 1, 0, 1, video_analogRF, 0},
    {"analog RF external demodulator", 2, 1, 0, 1, 1, video_analog, 0},
    {"analog RF external demodulator PIP", 2, 1, 0, 1, 2, video_analog_pip, 0},
    {"composite", 3, 1, 0, 0, 1, video_analog, 0},
    {"S-video PIP", 4, 1, 0, 0, 2, video_analog_pip, 0},
    {"component on the secondary display", 5, 1, 0, 0, 4, video_analog, 0},
    {"VGA", 7, 1, 0, 0, 1, video_analog, 0},
    {"HDMI", 6, 1, 0, 0, 1, video_hdmi, 0},
    {"HDMI PIP", 6, 1, 0, 0, 2, video_hdmi_pip, 0},
    {"USB on PIP", 9, 0, 0, 0, 2, video_usb, 0},
    {"external", 11, 0, 0, 0, 1, video_ext, 0},
    {"picture generator", 13, 0, 0, 0, 1, pg_analog, 0},
    {"unknown type 8", 8, 0, 0, 0, 1, nullptr, 12},
    {"no input", 0, 0, 0, 0, 1, nullptr, 12},
    {"main and PIP at once", 3, 1, 0, 0, 3, nullptr, 12},
};

class VideoChoice : public Chains, public ::testing::WithParamInterface<VideoCase> {};

// The demodulator flag is read from a global and the pvr flag from the path, so both must be set
// before the connect that makes the choice.
TEST_P(VideoChoice, PicksTheTableOfTheInputAndDestination) {
    const VideoCase& c = GetParam();
    bExternalAnalogDemod = c.extDemod;
    KEST_PATH path = MakePath(c.inputType, c.analogVideo, c.mask);
    path.pvr = c.pvr;
    // The table is checked whatever the result is: in the PVR rows the connect returns 15, the
    // same code a lookup of "TSPI" gives, yet the chosen table stays stored in the path.
    EXPECT_EQ(aal_source_connect(&path, KEST_OP_VIDEO), c.rc);
    EXPECT_EQ(path.aal_video_path, c.table);
    if (!c.table) {
        EXPECT_TRUE(ComponentRecorder::Ops("connect").empty()) << "no component touched";
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, VideoChoice, ::testing::ValuesIn(kVideoCases));

// The path table drives the connections and the list drives start and stop, so both are expected.
// They do not vary together: the SIF and pp variants of analog RF have four different tables but
// share audio_analogRF_list.
struct AudioCase {
    const char* what;
    int32_t inputType;
    int32_t analogVideo;
    uint32_t extDemod;
    uint32_t pp;
    int32_t compressed;
    int32_t hdmiProperty; // property 41
    uint32_t audioWord6;
    const char* const* table;
    const char* const* list;
};

std::ostream& operator<<(std::ostream& os, const AudioCase& c) { return os << c.what; }

// For HDMI three inputs compete. With everything 0 the choice is PCM, compressed 1 moves it to the
// S/PDIF table, and property 2 forces the analog table. Word 6 set to 1 gives analog while the
// property is 0 and PCM once the property is 1. The pp flag then picks the lineout variant of the
// table and leaves the list alone.
const AudioCase kAudioCases[] = {
    {"digital RF1", 1, 0, 0, 0, 0, 0, 0, audio_digitalRF1_PCM, audio_digitalRF1_PCM_list},
    {"analog RF", 2, 1, 0, 0, 0, 0, 0, audio_analogRF, audio_analogRF_list},
    {"analog RF SIF", 2, 1, 1, 0, 0, 0, 0, audio_analogRF_SIF, audio_analogRF_list},
    {"analog RF pp", 2, 1, 0, 1, 0, 0, 0, audio_analogRF_pp_lineout, audio_analogRF_list},
    {"analog RF SIF pp", 2, 1, 1, 1, 0, 0, 0, audio_analogRF_SIF_pp_lineout, audio_analogRF_list},
    {"digital RF", 2, 0, 0, 0, 0, 0, 0, audio_digitalRF_PCM, audio_digitalRF_PCM_list},
    {"digital RF pp", 2, 0, 0, 1, 0, 0, 0, audio_digitalRF_PCM_pp_lineout, audio_digitalRF_PCM_list},
    {"HDMI PCM", 6, 1, 0, 0, 0, 0, 0, audio_HDMI_PCM, audio_HDMI_PCM_list},
    {"HDMI PCM pp", 6, 1, 0, 1, 0, 0, 0, audio_HDMI_PCM_pp_lineout, audio_HDMI_PCM_list},
    {"HDMI compressed S/PDIF", 6, 1, 0, 0, 1, 0, 0, audio_HDMI_AC3_to_SPDIFAC3, audio_HDMI_AC3_to_SPDIFAC3_list},
    {"HDMI compressed S/PDIF pp", 6, 1, 0, 1, 1, 0, 0, audio_HDMI_AC3_to_SPDIFAC3_pp_lineout,
     audio_HDMI_AC3_to_SPDIFAC3_list},
    {"HDMI forced analog", 6, 1, 0, 0, 0, 2, 0, audio_analog, audio_analog_list},
    {"HDMI word 6 needs property 1", 6, 1, 0, 0, 0, 0, 1, audio_analog, audio_analog_list},
    {"HDMI word 6 with property 1", 6, 1, 0, 0, 0, 1, 1, audio_HDMI_PCM, audio_HDMI_PCM_list},
    {"composite", 3, 1, 0, 0, 0, 0, 0, audio_analog, audio_analog_list},
    {"VGA pp", 7, 1, 0, 1, 0, 0, 0, audio_analog_pp_lineout, audio_analog_list},
    {"USB", 9, 0, 0, 0, 0, 0, 0, audio_mp3, audio_mp3_list},
    {"external compressed", 11, 0, 0, 0, 1, 0, 0, audio_ext_AC3, audio_ext_AC3_list},
    {"external PCM", 11, 0, 0, 0, 0, 0, 0, audio_ext_PCM, audio_ext_PCM_list},
    {"picture generator", 13, 0, 0, 0, 0, 0, 0, audio_null, audio_null_list},
    {"unknown", 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr},
};

class AudioChoice : public Chains, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioChoice, PicksTheTableAndList) {
    const AudioCase& c = GetParam();
    bExternalAnalogDemod = c.extDemod;
    AudioPostProcessing_Path = c.pp;
    KEST_PATH path = MakePath(c.inputType, c.analogVideo, KEST_DEST_AUDIO_MASK, 15);
    path.info.compressedSpdif = c.compressed;
    path.info.audio.word[KEST_AUDIO_INFO_HDMI_AUDIO] = c.audioWord6;
    // The property is stored for source 15, the same id that MakePath received above, and must be
    // in place before the connect. With another id the HDMI rows that depend on it would see the
    // default instead.
    sim::tuzk::SetProperty(0, 15, 41, c.hdmiProperty);
    // The expected result follows from the row: a null table means the input is unsupported, and
    // then the list must be null as well.
    EXPECT_EQ(aal_source_connect(&path, KEST_OP_AUDIO), c.table ? KEST_SUCCESS : KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(path.aal_audio_path, c.table);
    EXPECT_EQ(path.aal_audio_list, c.list);
}

INSTANTIATE_TEST_SUITE_P(Inputs, AudioChoice, ::testing::ValuesIn(kAudioCases));

// A table holds several chains one after another. Two neighbours are joined if they belong to the
// same chain, and the last component of one chain is not joined to the first of the next.
TEST_F(Chains, ChainsJoinOnlyNeighboursOfOneChain) {
    KEST_PATH path = MakePath(2, 0, KEST_DEST_MAIN);
    ASSERT_EQ(aal_source_connect(&path, KEST_OP_VIDEO), KEST_SUCCESS);
    // VDC is the source of two pairs because it feeds both the window and the display. STC>VDC
    // appears once, so the second pair starts from VDC in a chain of its own.
    EXPECT_EQ(ComponentRecorder::Ops("connect"), (Names{"STC>VDC", "VDC>WINDOW0", "VDC>DISP"}));
    sim::ClearCalls();
    // The same path is reused with another mask. The connect chooses again from the current mask
    // and does not keep the main table stored by the first call.
    path.destinationMask = KEST_DEST_PIP;
    ASSERT_EQ(aal_source_connect(&path, KEST_OP_VIDEO), KEST_SUCCESS);
    EXPECT_EQ(ComponentRecorder::Ops("connect"), (Names{"STC>VDC1", "VDC1>WINDOW1"}));
    sim::ClearCalls();
    // "none" does not break a chain.
    path = MakePath(3, 1, KEST_DEST_AUDIO_MASK);
    ASSERT_EQ(aal_source_connect(&path, KEST_OP_AUDIO), KEST_SUCCESS);
    // AADC, MIXER, ADV and OUTPUT_SPEAKERS form the first chain. The next one begins at MIXER
    // again, and the log has no OUTPUT_SPEAKERS>MIXER, which a walk that ignored chain ends would
    // have produced.
    EXPECT_EQ(ComponentRecorder::Ops("connect"),
              (Names{"AADC>MIXER", "MIXER>ADV", "ADV>OUTPUT_SPEAKERS", "MIXER>OUTPUT_LINEOUT", "AADC>OUTPUT_SPDIF",
                     "AADC>OUTPUT_ARC", "AUDIO_PLAYBACK_HOST>MIXER", "EQUALIZER>OUTPUT_SPEAKERS"}));
}

// The tuner action depends on both firstConfig and the mask. It is sent for the main window
// together with the speakers, but not when the secondary display is in the mask, although
// firstConfig is still 1 for the second connect.
TEST_F(Chains, FirstConfigurationOfTheMainWindowParksTheTunerFirst) {
    KEST_PATH path = MakePath(3, 1, KEST_DEST_MAIN | KEST_DEST_SPEAKERS);
    path.info.firstConfig = 1;
    ASSERT_EQ(aal_source_connect(&path, KEST_OP_VIDEO), KEST_SUCCESS);
    EXPECT_EQ(ComponentRecorder::Actions(AAL_ACTION_FE_SET_FREQUENCY), Names{"0x1000000 " + Word(&path)});
    sim::ClearCalls();
    path.destinationMask = KEST_DEST_MAIN | KEST_DEST_SECONDARY;
    ASSERT_EQ(aal_source_connect(&path, KEST_OP_VIDEO), KEST_SUCCESS);
    EXPECT_TRUE(ComponentRecorder::Actions(AAL_ACTION_FE_SET_FREQUENCY).empty());
}

// Configuration and stop follow the order of the list, and start runs through it backwards, so the
// window at the end of the video list is running before the front end that feeds the chain.
TEST_F(Chains, DigitalRfStartsInReverseListOrderAfterTheExclusiveCheckouts) {
    KEST_PATH path = MakePath(2, 0, KEST_DEST_MAIN | KEST_DEST_SPEAKERS);
    ASSERT_EQ(aal_source_connect(&path, KEST_OP_VIDEO | KEST_OP_AUDIO), KEST_SUCCESS);
    ASSERT_EQ(aal_source_config(&path, KEST_OP_VIDEO), KEST_SUCCESS);
    EXPECT_EQ(ComponentRecorder::Ops("config"), (Names{"FE", "PB0", "PID_VIDEO", "PID_PCR", "VDC", "STC", "WINDOW0"}));
    sim::ClearCalls();
    ASSERT_EQ(aal_source_start(&path, KEST_OP_VIDEO | KEST_OP_AUDIO), KEST_SUCCESS);

    std::vector<std::string> log;
    for (const sim::Call& c : sim::Calls()) {
        // The log is narrowed to four checkouts, written as kind and index, plus component starts
        // and the actions of component 0x20. The nine-character prefix "0x2000000" matches both
        // 0x20000005 and 0x20000006 whatever their argument is.
        const bool sourceCheckout = c.name == "B_NRM_CheckoutHandleSync" &&
                                    (c.args == "4,7" || c.args == "3,5" || c.args == "5,9" || c.args == "5,8");
        if (sourceCheckout || c.name == "aal.start" ||
            (c.name == "aal.action" && c.args.compare(0, 9, "0x2000000") == 0))
            log.push_back(c.name.substr(c.name.find('.') + 1) + " " + c.args);
    }
    // All four checkouts come before the first start, even though video and audio are started by
    // one call. STC is in both lists and is started twice. Action 0x20000006 is sent while the
    // playback lock is still held, and the lock is released last.
    EXPECT_EQ(log, (Names{"B_NRM_CheckoutHandleSync 4,7", "B_NRM_CheckoutHandleSync 3,5",
                          "B_NRM_CheckoutHandleSync 5,9", "B_NRM_CheckoutHandleSync 5,8",
                          // video list, reversed
                          "start WINDOW0", "start STC", "start VDC", "start PID_PCR", "start PID_VIDEO", "start PB0",
                          "start FE",
                          // audio list under the playback lock, reversed
                          "action 0x20000005 1", "start STC", "start AUDIO_PLAYBACK_HOST", "start ADV",
                          "start MIXER", "start EQUALIZER", "start ADC_SPK", "start ADC_SPDIF", "start PID_AUDIO",
                          "action 0x20000006 1", "action 0x20000005 0"}));
    B_NRM_ClientHandle client = static_cast<B_NRM_ClientHandle>(gpKEST->nrmClient);
    // The handles are still held after the start has returned, so the checkouts last as long as
    // the source runs and are not given up once the components are started.
    EXPECT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_STC_CHANNEL, 7), client);
    EXPECT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_AUDIO_DECODER, 8), client);

    sim::ClearCalls();
    ASSERT_EQ(aal_source_stop(&path, KEST_OP_VIDEO), KEST_SUCCESS);
    EXPECT_EQ(ComponentRecorder::Ops("stop"), (Names{"FE", "PB0", "PID_VIDEO", "PID_PCR", "VDC", "STC", "WINDOW0"}));
    EXPECT_TRUE(ComponentRecorder::Actions(AAL_ACTION_AUDIO_PLAYBACK_LOCK).empty()) << "video only: no playback lock";
}

// Decoder ownership moves between the library's client and an outside player. Starting input type
// 11 gives the decoders up, stopping it takes them back, and closing the library returns them for
// good.
TEST_F(Chains, ExternalPlayerGetsTheDecodersWhileItsSourceRuns) {
    B_NRM_ClientHandle client = static_cast<B_NRM_ClientHandle>(gpKEST->nrmClient);
    KEST_PATH rf = MakePath(2, 0, KEST_DEST_MAIN);
    ASSERT_EQ(aal_source_connect(&rf, KEST_OP_VIDEO), KEST_SUCCESS);
    ASSERT_EQ(aal_source_start(&rf, KEST_OP_VIDEO), KEST_SUCCESS);
    ASSERT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_VIDEO_DECODER, 5), client);

    // The RF path is not stopped first. Starting the external source is enough to release the
    // video decoder and the STC channel that the RF start had checked out.
    KEST_PATH ext = MakePath(11, 0, KEST_DEST_MAIN);
    ASSERT_EQ(aal_source_connect(&ext, KEST_OP_VIDEO), KEST_SUCCESS);
    ASSERT_EQ(aal_source_start(&ext, KEST_OP_VIDEO), KEST_SUCCESS);
    EXPECT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_VIDEO_DECODER, 5), nullptr);
    EXPECT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_STC_CHANNEL, 7), nullptr);

    ASSERT_EQ(aal_source_stop(&ext, KEST_OP_VIDEO), KEST_SUCCESS);
    // The stop of the external path checks the decoder out again for the same client, without
    // another start of the RF path.
    EXPECT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_VIDEO_DECODER, 5), client);
    ASSERT_EQ(KEST_Terminate(), KEST_SUCCESS);
    EXPECT_EQ(sim::NrmExclusiveHolder(B_NRM_KIND_VIDEO_DECODER, 5), nullptr) << "given back with the client";
}

// Connect, start and stop each hand back the code of the component that failed. The code also
// lands in aal_internal_result, which is checked here after the connect.
TEST_F(Chains, FirstFailureStopsTheWalkAndIsReturned) {
    KEST_PATH path = MakePath(2, 0, KEST_DEST_MAIN);
    recorder.FailOp("connect", "VDC>WINDOW0", 12);
    EXPECT_EQ(aal_source_connect(&path, KEST_OP_VIDEO), 12);
    // The failing pair is in the log because it was attempted. VDC>DISP, the third pair of this
    // table, is not, so what was joined before the failure is left as it is and nothing after it
    // is tried.
    EXPECT_EQ(ComponentRecorder::Ops("connect"), (Names{"STC>VDC", "VDC>WINDOW0"}));
    EXPECT_EQ(aal_internal_result, 12);

    sim::ClearCalls();
    recorder.FailOp("start", "VDC", 4);
    EXPECT_EQ(aal_source_start(&path, KEST_OP_VIDEO), 4);
    // Start goes backwards through the list and ends at VDC, so PID_PCR, PID_VIDEO, PB0 and FE are
    // not reached. The path could be started at all because the failed connect had already stored
    // its list.
    EXPECT_EQ(ComponentRecorder::Ops("start"), (Names{"WINDOW0", "STC", "VDC"}));

    sim::ClearCalls();
    // The HDMI path contains the failing component ADC_SPK. The stop returns 12, but only after
    // sending the unlock; without that the next user of the playback component would find it
    // locked.
    recorder.FailOp("stop", "ADC_SPK", 12);
    path = MakePath(6, 1, KEST_DEST_AUDIO_MASK, 15);
    ASSERT_EQ(aal_source_connect(&path, KEST_OP_AUDIO), KEST_SUCCESS);
    EXPECT_EQ(aal_source_stop(&path, KEST_OP_AUDIO), 12);
    EXPECT_EQ(ComponentRecorder::Actions(AAL_ACTION_AUDIO_PLAYBACK_LOCK), (Names{"0x20000005 1", "0x20000005 0"}))
        << "the playback lock is released on failure too";
}

TEST_F(Chains, EmptyTablesDoNothing) {
    KEST_PATH path = MakePath(13, 0, KEST_DEST_MAIN | KEST_DEST_SPEAKERS);
    ASSERT_EQ(aal_source_connect(&path, KEST_OP_AUDIO), KEST_SUCCESS);
    EXPECT_EQ(path.aal_audio_path, audio_null);
    // The empty video list is assigned by hand because a video connect for type 13 would choose
    // pg_analog. Start walks the list stored in the path, so this is how it gets to see an empty
    // one.
    path.aal_video_list = video_null_list;
    EXPECT_EQ(aal::WalkChains(video_null, &path.info, true), KEST_SUCCESS);
    EXPECT_EQ(aal_source_start(&path, KEST_OP_VIDEO), KEST_SUCCESS);
    EXPECT_TRUE(ComponentRecorder::Ops("connect").empty());
    EXPECT_TRUE(ComponentRecorder::Ops("start").empty());
}

// The delay needs two connects of the speaker decoder in a row. Counting through the calls: HDMI
// makes 1, composite resets to 0, HDMI makes 1 again and the delay is still 0, and the next HDMI
// makes 2 and sets it to 1. The fixture resets the global afterwards.
TEST_F(Chains, SecondConsecutiveSpeakerDecoderConnectSetsTheDelay) {
    KEST_PATH hdmi = MakePath(6, 1, KEST_DEST_AUDIO_MASK, 15);
    KEST_PATH composite = MakePath(3, 1, KEST_DEST_AUDIO_MASK, 3);
    ASSERT_EQ(aal_source_connect(&hdmi, KEST_OP_AUDIO), KEST_SUCCESS);
    ASSERT_EQ(aal_source_connect(&composite, KEST_OP_AUDIO), KEST_SUCCESS);
    ASSERT_EQ(aal_source_connect(&hdmi, KEST_OP_AUDIO), KEST_SUCCESS);
    EXPECT_EQ(bADCDelay, 0u) << "the composite connect in between reset the count";
    ASSERT_EQ(aal_source_connect(&hdmi, KEST_OP_AUDIO), KEST_SUCCESS);
    EXPECT_EQ(bADCDelay, 1u);
    ASSERT_EQ(aal_source_connect(&composite, KEST_OP_AUDIO), KEST_SUCCESS);
    EXPECT_EQ(bADCDelay, 1u) << "nothing in the library clears it";
}

TEST_F(Chains, HdmiPortFollowsTheSource) {
    // The port is the source id minus 15, so 15, 16 and 17 give 0, 1 and 2. HdmiInputPort is a
    // global that the next connect overwrites, which is why it is read inside the loop.
    for (auto [source, port] : {std::pair{15, 0u}, {16, 1u}, {17, 2u}}) {
        KEST_PATH path = MakePath(6, 1, KEST_DEST_MAIN, source);
        ASSERT_EQ(aal_source_connect(&path, KEST_OP_VIDEO), KEST_SUCCESS);
        EXPECT_EQ(HdmiInputPort, port) << "source " << source;
    }
}

// The shutdown belongs to paths that feed ADC_SPK. HDMI does so through HDMI_INPUT>ADC_SPK, while
// the composite path goes through AADC and must not trigger it.
TEST_F(Chains, AudioDisconnectShutsTheSpeakerDecoderInputsDown) {
    KEST_PATH path = MakePath(6, 1, KEST_DEST_AUDIO_MASK, 15);
    ASSERT_EQ(aal_source_connect(&path, KEST_OP_AUDIO), KEST_SUCCESS);
    sim::ClearCalls();
    ASSERT_EQ(aal_source_disconnect(&path, KEST_OP_AUDIO), KEST_SUCCESS);
    EXPECT_EQ(ComponentRecorder::Ops("disconnect").front(), "HDMI_INPUT>ADC_SPK");
    EXPECT_EQ(ComponentRecorder::Actions(AAL_ACTION_ADC_SHUTDOWN_CONNECTORS), Names{"0x4000017 1"});
    EXPECT_EQ(path.aal_audio_path, audio_HDMI_PCM) << "tables stay after disconnect";

    sim::ClearCalls();
    path = MakePath(3, 1, KEST_DEST_AUDIO_MASK, 3);
    ASSERT_EQ(aal_source_connect(&path, KEST_OP_AUDIO), KEST_SUCCESS);
    ASSERT_EQ(aal_source_disconnect(&path, KEST_OP_AUDIO), KEST_SUCCESS);
    // The log was cleared before the composite connect, so this covers both the connect and the
    // disconnect of that path.
    EXPECT_TRUE(ComponentRecorder::Actions(AAL_ACTION_ADC_SHUTDOWN_CONNECTORS).empty());
}

// The muted object is found by searching the path's audio table for what feeds a given mixer
// input, so the answer depends on an earlier connect. An input that leads to no decoder is not an
// error: the call succeeds and sends nothing.
TEST_F(Chains, MixerMuteFindsTheDecoderFeedingTheInput) {
    KEST_PATH path = MakePath(3, 1, KEST_DEST_AUDIO_MASK, 3);
    EXPECT_EQ(aal_mixer_mute(&path, 0, 1), KEST_SUCCESS) << "no table yet";
    ASSERT_EQ(aal_source_connect(&path, KEST_OP_AUDIO), KEST_SUCCESS);
    sim::ClearCalls();
    EXPECT_EQ(aal_mixer_mute(&path, 0, 1), KEST_SUCCESS);
    // Input 0 is fed by AADC, the first component joined to the mixer in this table, and the
    // action carries the decoder's handle, not its name.
    EXPECT_EQ(ComponentRecorder::Actions(AAL_ACTION_MIXER_MUTE_INPUT), Names{"0x21000003 " + Word(hAadc)});
    sim::ClearCalls();
    // The second component joined to the mixer is the host playback. The table joins nothing else
    // to it, so inputs 2 and 9 have no feeder at all.
    EXPECT_EQ(aal_mixer_mute(&path, 1, 1), KEST_SUCCESS);
    EXPECT_EQ(aal_mixer_mute(&path, 2, 1), KEST_SUCCESS);
    EXPECT_EQ(aal_mixer_mute(&path, 9, 1), KEST_SUCCESS);
    EXPECT_TRUE(ComponentRecorder::Actions(AAL_ACTION_MIXER_MUTE_INPUT).empty()) << "the host playback is not a decoder";
}

// The swap looks at the input type and mask that each path holds when it is called and stores the
// matching tables. It does not exchange the inputs, so main still ends up with the table for type
// 1.
TEST_F(Chains, SwapRechoosesTheVideoTablesOfBothPaths) {
    KEST_PATH main = MakePath(1, 0, KEST_DEST_MAIN);
    KEST_PATH pip = MakePath(6, 1, KEST_DEST_PIP);
    pip.thisPath = 1;
    EXPECT_EQ(aal_source_swap(&main, &pip), KEST_SUCCESS);
    EXPECT_EQ(main.aal_video_path, video_digitalRF1);
    EXPECT_EQ(main.aal_video_list, video_digitalRF1_list);
    EXPECT_EQ(pip.aal_video_path, video_hdmi_pip);
    main = MakePath(9, 0, KEST_DEST_MAIN);
    // The USB tables are set by hand, as no connect has run, to show that a path without a
    // matching swap table keeps what it had instead of being set to null.
    main.aal_video_path = video_usb;
    main.aal_video_list = video_usb_list;
    EXPECT_EQ(aal_source_swap(&main, &pip), KEST_SUCCESS);
    EXPECT_EQ(main.aal_video_path, video_usb) << "no swap table for USB: kept";
    EXPECT_TRUE(ComponentRecorder::Ops("connect").empty()) << "nothing is connected by a swap";
}

TEST_F(Chains, DestinationsWalkTheirOwnTables) {
    KEST_PATH path = MakePath(3, 1, KEST_DEST_MAIN);
    // Slot 1 of outputConfig belongs to the PIP destination. Its address must come back in info,
    // which proves that the slot was picked by destination and not taken from the path's own mask,
    // which is main.
    RUQ_OUTPUT_CONFIG pipSlot{};
    path.outputConfig[1] = &pipSlot;
    AAL_DEST_INFO info{};
    EXPECT_EQ(get_destination_path(&path, KEST_DEST_PIP, &info), video_destination_pip);
    EXPECT_EQ(info.destination, KEST_DEST_PIP);
    EXPECT_EQ(info.outputConfig, &pipSlot);
    // A value of 3 names main and PIP together, and a destination lookup takes one destination at
    // a time, so it yields null.
    EXPECT_EQ(get_destination_list(&path, 3, &info), nullptr);
    EXPECT_EQ(get_destination_path(&path, KEST_DEST_SPEAKERS, &info), audio_destination);

    ASSERT_EQ(aal_destination_connect(&path, KEST_DEST_MAIN), KEST_SUCCESS);
    ASSERT_EQ(aal_destination_connect(&path, KEST_DEST_SECONDARY), KEST_SUCCESS);
    ASSERT_EQ(aal_destination_connect(&path, KEST_DEST_SPEAKERS), KEST_SUCCESS);
    // The speakers and destination 16 both succeed without joining anything, so the log below
    // holds just the two window pairs.
    ASSERT_EQ(aal_destination_connect(&path, 16), KEST_SUCCESS);
    EXPECT_EQ(ComponentRecorder::Ops("connect"), (Names{"WINDOW0>DISP", "WINDOW2>DISP1"}));
    ASSERT_EQ(aal_destination_start(&path, KEST_DEST_PIP), KEST_SUCCESS);
    // Destinations keep the same rule as sources: start runs backwards through the list and stop
    // runs forwards.
    EXPECT_EQ(ComponentRecorder::Ops("start"), (Names{"DISP", "WINDOW1"}));
    ASSERT_EQ(aal_destination_stop(&path, KEST_DEST_PIP), KEST_SUCCESS);
    EXPECT_EQ(ComponentRecorder::Ops("stop"), (Names{"WINDOW1", "DISP"}));
    recorder.FailOp("disconnect", "WINDOW0>DISP", 12);
    EXPECT_EQ(aal_destination_disconnect(&path, KEST_DEST_MAIN), 12);
}

} // namespace
