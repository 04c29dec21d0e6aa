// HDMI input component: the EDID offered to sources, the 3D decision, DVI sources, the
// notices and the front-end reset.
#include <numeric>

#include "platform/nexus/nexus_hdmi_input.h"
#include "src/KEST/AAL/Nexus/nxs_hdmi_input.h"
#include "tests/kest/inputs/inputs_fixture.h"

namespace {

using inputs_test::InputsTest;
using inputs_test::Received;

// The 128 bytes of an EDID block must add up to 0 modulo 256, and the cast keeps just that
// remainder. In the base block the last byte is 0x52, so the other 127 must leave 0xAE: 0xAE +
// 0x52 = 0x100, which is cut to 0.
uint8_t BlockSum(const uint8_t* block) {
    return static_cast<uint8_t>(std::accumulate(block, block + 128, 0u));
}

// This is a plain TEST because it reads the table without opening the library. Whoever edits a
// byte of the EDID must also correct that block's checksum, both in the table and in the values
// expected here.
TEST(HdmiEdid, BothBlocksCarryTheirChecksums) {
    const uint8_t* edid = hdmi_input_edid();
    const uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    EXPECT_EQ(std::memcmp(edid, header, sizeof header), 0);
    EXPECT_EQ(edid[0x7F], 0x52);
    EXPECT_EQ(edid[0xFF], 0xFB);
    EXPECT_EQ(BlockSum(edid), 0) << "base block";
    EXPECT_EQ(BlockSum(edid + 128), 0) << "CEA extension";
    EXPECT_EQ(edid[0x7E], 1) << "one extension block";
    EXPECT_EQ(edid[0x80], 0x02);
    // The monitor name descriptor.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(edid + 0x5F), 10), "CORVANE-TV");
}

class Hdmi : public InputsTest {
protected:
    // The recorder is static because the callback is a static function that ignores its context
    // word. It therefore outlives each test, and SetUp must empty it.
    static Received<KEST_HDMI_INFO>& Records() {
        static Received<KEST_HDMI_INFO> r;
        return r;
    }
    // The record is stored by value, so the tests can read it after the notice has returned.
    static void OnInfo(void*, KEST_HDMI_INFO* info) { Records().Add(*info); }

    void SetUp() override {
        InputsTest::SetUp();
        Records().Clear();
        ASSERT_NE(hHdmiInput0, nullptr);
    }
    // The component is stopped and the callback removed before the base class runs, because the
    // base TearDown pumps the notices still queued and they must not reach the recorder. Tests
    // that never called Start come through here too, so the result of stop is not checked.
    void TearDown() override {
        component_hdmi_input.stop(&component_hdmi_input, hHdmiInput0, "HDMI_INPUT", nullptr);
        aal::Action(AAL_ACTION_HDMI_SET_INFO_NOTIFY_CALLBACK, nullptr, nullptr);
        InputsTest::TearDown();
    }
    // The callback is registered before the start, so a notice that follows the start at once
    // already has a receiver. Tests that need silence before the start plug in their source first
    // and call this later.
    void Start() {
        ASSERT_EQ(aal::Action(AAL_ACTION_HDMI_SET_INFO_NOTIFY_CALLBACK, &OnInfo, nullptr), KEST_SUCCESS);
        ASSERT_EQ(component_hdmi_input.start(&component_hdmi_input, hHdmiInput0, "HDMI_INPUT", nullptr),
                  KEST_SUCCESS);
    }
    static NEXUS_HdmiInputHandle Rx() { return static_cast<NEXUS_HdmiInputHandle>(hHdmiInput0); }
};

TEST_F(Hdmi, TheReceiverOffersTheEdidByteForByte) {
    const std::vector<uint8_t> offered = sim::nexus::HdmiInputEdid(Rx());
    // The size is an assertion that ends the test, because the comparison below reads 256 bytes.
    ASSERT_EQ(offered.size(), 256u);
    EXPECT_EQ(std::memcmp(offered.data(), hdmi_input_edid(), 256), 0);
    EXPECT_EQ(sim::nexus::HdmiInputSettings(Rx()).timebase, 0u) << "first open-settings word cleared";
}

// The name is matched by its beginning: "HDMI_INPUT2" gets the same handle as "HDMI_INPUT", while
// "HDMI_INPU" is one letter short and gets null.
TEST_F(Hdmi, AnswersEveryNameThatBeginsHdmiInput) {
    EXPECT_EQ(component_hdmi_input.gethandle("HDMI_INPUT"), hHdmiInput0);
    EXPECT_EQ(component_hdmi_input.gethandle("HDMI_INPUT2"), hHdmiInput0);
    EXPECT_EQ(component_hdmi_input.gethandle("HDMI_SEC_INPUT"), nullptr);
    EXPECT_EQ(component_hdmi_input.gethandle("HDMI_INPU"), nullptr);
}

// One row of the decision table: the signal as the receiver reports it, the vendor infoframe, and
// the two values the decision must leave in the record.
struct ThreeDCase {
    const char* name;
    uint32_t format, width, height;
    bool interlaced, avMute;
    int vsiFormat;      // 2 signals 3D
    uint32_t structure; // of the vendor infoframe
    uint32_t expected;
    uint32_t mode3d; // Vsi.dtv3DMode afterwards
};

class ThreeD : public Hdmi, public ::testing::WithParamInterface<ThreeDCase> {};

// The status is built by hand and passed straight to the decision function, so no source is
// plugged in and no notice is pumped. The function must return 1 for each row, even where it finds
// no usable structure.
TEST_P(ThreeD, DecidesTheInputStructure) {
    const ThreeDCase& c = GetParam();
    NEXUS_HdmiInputStatus s{};
    s.validHdmiStatus = true;
    s.hdmiMode = true;
    s.originalFormat = c.format;
    s.width = c.width;
    s.height = c.height;
    s.interlaced = c.interlaced;
    s.avMute = c.avMute;
    s.vertFreq = 6000;
    NEXUS_HdmiVendorSpecificInfoFrame vsi{static_cast<uint32_t>(c.vsiFormat), c.structure, 0};
    KEST_HDMI_INFO record{};
    EXPECT_EQ(processHDMIVideoInfo(&s, &record, &vsi), 1u);
    EXPECT_EQ(record.video.Vsi.dtv3DStatus.input, c.expected);
    EXPECT_EQ(record.video.Vsi.dtv3DMode, c.mode3d);
    // In this table the validity follows the AV mute alone: a row decided as 7 still counts as a
    // valid signal.
    EXPECT_EQ(record.video.signalValid, c.avMute ? 0u : 1u);
    EXPECT_EQ(record.video.inputType, 6u);
}

// Frame packing is recognised by format and size: 1280 x 1470 gives 4 with or without the
// infoframe, but a height of 1473 gives 7. At 1920 x 1080 the infoframe decides: structure 8 gives
// 2, structure 6 gives 3 and structure 4 gives 0. Without 3D, 1080 lines give 1 and 1200 lines
// give 7. The mode is 8 for results 1 to 5 and 0 for results 0 and 7. The last argument makes test
// names from the row names, so these must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, ThreeD,
    ::testing::Values(ThreeDCase{"Fp720WithInfoframe", 112, 1280, 1470, false, false, 2, 0, 4, 8},
                      ThreeDCase{"Fp720WithoutInfoframe", 112, 1280, 1470, false, false, 0, 0, 4, 8},
                      ThreeDCase{"Fp720TooTall", 112, 1280, 1473, false, false, 2, 0, 7, 0},
                      ThreeDCase{"Fp720AvMutedUndecided", 113, 1280, 1470, false, true, 2, 0, 0, 0},
                      ThreeDCase{"Fp1080", 116, 1920, 2205, false, false, 2, 0, 5, 8},
                      ThreeDCase{"FpWrongFormat", 32, 1920, 1080, false, false, 2, 0, 7, 0},
                      ThreeDCase{"SideBySide", 32, 1920, 1080, false, false, 2, 8, 2, 8},
                      ThreeDCase{"TopAndBottom", 32, 1920, 1080, false, false, 2, 6, 3, 8},
                      ThreeDCase{"Other3D", 32, 1920, 1080, false, false, 2, 4, 0, 0},
                      ThreeDCase{"Interlaced1080", 26, 1920, 1080, true, false, 0, 0, 1, 8},
                      ThreeDCase{"TooLarge2D", 60, 1920, 1200, false, false, 0, 0, 7, 0},
                      ThreeDCase{"Plain2D", 32, 1920, 1080, false, false, 0, 0, 1, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hdmi, ADviSourceGetsTheWidthRuleAndNoHdmiAudio) {
    Start();
    sim::HdmiSource src;
    src.plugged = true;
    src.hdmiMode = false;
    src.format = 32;
    src.width = 1024;
    src.height = 768;
    src.audioFsCode = 2; // a DVI source sends no audio infoframe; the code must not be read
    sim::HdmiSourceDetail d;
    // The colour space and aspect ratio contradict what a DVI source must be reported with. If the
    // component copied them from the status, the checks on 0 and 2 below would fail.
    d.colorSpace = NEXUS_ColorSpace_eYCbCr444;
    d.aspectRatio = NEXUS_HdmiAspectRatio_e16x9;
    // The detail is set before the source, so it is already in place when the plug-in raises its
    // notices.
    sim::SetHdmiSourceDetail(0, d);
    sim::World::Get().SetHdmiSource(src);
    sim::Pump();
    ASSERT_GE(Records().Count(), 1u);
    // One plug-in may produce several records, and not each of them needs to carry the DVI mark.
    // The video values are checked in all of them, the audio values in the marked ones, and the
    // flag makes sure that there was at least one.
    bool sawSource = false;
    for (const KEST_HDMI_INFO& r : Records().All()) {
        EXPECT_EQ(r.video.Vsi.hdmiMode, 0u);
        EXPECT_EQ(r.video.Vsi.colorSpace, 0u);
        EXPECT_EQ(r.video.Vsi.VideoAspectRatio, 2u)
            << "1024 x 768 by the width rule, not the 16:9 of the status";
        EXPECT_EQ(r.video.signalValid, 1u);
        if (r.audio[KEST_HDMI_AUDIO_DVI] == 1) {
            sawSource = true;
            // The rate is fixed for DVI: the source carries code 2, which would give 44100 on an
            // HDMI source, as the next test shows.
            EXPECT_EQ(r.audio[KEST_HDMI_AUDIO_SAMPLE_RATE], 48000u);
            EXPECT_EQ(r.audio[KEST_HDMI_AUDIO_ACP], 0u);
        }
    }
    EXPECT_TRUE(sawSource) << "the source notice marks the DVI source";
}

TEST_F(Hdmi, AnHdmiSourceReportsItsAudioAndRgbRange) {
    Start();
    sim::HdmiSource src;
    src.plugged = true;
    src.format = 32;
    src.width = 1920;
    src.height = 1080;
    src.audioFsCode = 2;
    src.acpType = 9; // out of range: taken as 0
    src.aviRgbRange = 1;
    sim::World::Get().SetHdmiSource(src);
    sim::Pump();
    ASSERT_GE(Records().Count(), 1u);
    // The first record is the one examined, so the audio and the RGB range must be complete from
    // the first notice on, not filled in by a later one.
    const KEST_HDMI_INFO r = Records().All().front();
    EXPECT_EQ(r.audio[KEST_HDMI_AUDIO_SAMPLE_RATE], 44100u);
    EXPECT_EQ(r.audio[KEST_HDMI_AUDIO_DVI], 0u);
    EXPECT_EQ(r.audio[KEST_HDMI_AUDIO_ACP], 0u);
    EXPECT_EQ(r.video.Vsi.rgbRange, 1u);
    EXPECT_EQ(r.video.Vsi.colorSpace, 3u) << "limited range RGB";
    EXPECT_EQ(r.video.Vsi.frameRate, 9u);
}

// The test has three phases: before the start, while started, and after the stop. Each changes the
// source, so there is something to announce each time, and the mute flag is what changes in the
// last two.
TEST_F(Hdmi, NoticesComeOnlyWhileStartedWithACallback) {
    sim::HdmiSource src;
    src.plugged = true;
    src.format = 32;
    src.width = 1920;
    src.height = 1080;
    sim::World::Get().SetHdmiSource(src);
    sim::Pump();
    EXPECT_EQ(Records().Count(), 0u);
    Start();
    src.avMute = true;
    sim::World::Get().SetHdmiSource(src);
    sim::Pump();
    ASSERT_GE(Records().Count(), 1u);
    EXPECT_EQ(Records().Last().video.signalValid, 0u) << "AV-muted";
    ASSERT_EQ(component_hdmi_input.stop(&component_hdmi_input, hHdmiInput0, "HDMI_INPUT", nullptr),
              KEST_SUCCESS);
    Records().Clear();
    src.avMute = false;
    sim::World::Get().SetHdmiSource(src);
    sim::Pump();
    // The handler is called directly because a notice can already be on its way when the component
    // stops. The callback is still registered here, so the handler itself must check that the
    // component is running.
    hdmi_Source_changed(hHdmiInput0, 0); // one the driver queued before the stop
    EXPECT_EQ(Records().Count(), 0u);
}

// The handlers compare their context with the open receiver. The component is started and has a
// callback, so the foreign or null context is the one reason left for the silence.
TEST_F(Hdmi, ANoticeFromAnotherReceiverIsIgnored) {
    Start();
    int other = 0;
    hdmi_Source_changed(&other, 0);
    hdmi_aviInfoFrame_changed(nullptr, 0);
    EXPECT_EQ(Records().Count(), 0u);
}

TEST_F(Hdmi, TheFrontEndResetRunsOncePerChange) {
    // The function remembers the last value it was given, so this call sets a known state before
    // the count is taken.
    reset_hdmi_hdr_sil(0);
    const int before = sim::nexus::HdmiHotPlugCount(Rx());
    // The first call drops and raises the hot-plug line, which counts as two. The second finds the
    // value unchanged and does nothing; without that memory the count would rise by four.
    reset_hdmi_hdr_sil(1);
    reset_hdmi_hdr_sil(1);
    EXPECT_EQ(sim::nexus::HdmiHotPlugCount(Rx()), before + 2) << "down and up once";
    reset_hdmi_hdr_sil(0);
    EXPECT_EQ(sim::nexus::HdmiHotPlugCount(Rx()), before + 2) << "unmute does not reconfigure";
}

TEST_F(Hdmi, PortActionsRefuseTheNonHdmiSourceIds) {
    // The 77 is a marker: source id 14 answers success and leaves it alone, while id 15 is served
    // and overwrites it with 0.
    uint32_t range = 77;
    EXPECT_EQ(aal::Action(AAL_ACTION_HDMI_GET_RGB_RANGE, 14, &range), KEST_SUCCESS);
    EXPECT_EQ(range, 77u);
    EXPECT_EQ(aal::Action(AAL_ACTION_HDMI_GET_RGB_RANGE, 15, &range), KEST_SUCCESS);
    EXPECT_EQ(range, 0u);
    // Id 3 is refused in the same quiet way, with success as the answer and the repeat setting of
    // the video connector still off.
    EXPECT_EQ(aal::Action(AAL_ACTION_HDMI_GET_GENERAL_STATUS, 3, 1), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::VideoInputSettings(NEXUS_HdmiInput_GetVideoConnector(Rx())).repeat);
}

TEST_F(Hdmi, ThreeDProcessingFollowsThePathsState) {
    KEST_PATH_INFO info{};
    info.vsi.dtv3DMode = 8;
    info.vsi.dtv3DStatus.input = KEST_3D_FP_720P;
    info.vsi.format = 112;
    ASSERT_EQ(aal::Action(AAL_ACTION_HDMI_SET_3D_PROCESSING, &info), KEST_SUCCESS);
    // This is a copy of the settings at this moment, so the state after the second action has to
    // be read anew.
    NEXUS_VideoInputSettings s = sim::nexus::VideoInputSettings(NEXUS_HdmiInput_GetVideoConnector(Rx()));
    EXPECT_TRUE(s.video3DProcessing.enabled);
    EXPECT_EQ(s.video3DProcessing.format, 112u);
    // The mode stays 8 and the format 112, so the 2D input structure by itself must switch the
    // processing off.
    info.vsi.dtv3DStatus.input = KEST_3D_2D;
    ASSERT_EQ(aal::Action(AAL_ACTION_HDMI_SET_3D_PROCESSING, &info), KEST_SUCCESS);
    EXPECT_FALSE(
        sim::nexus::VideoInputSettings(NEXUS_HdmiInput_GetVideoConnector(Rx())).video3DProcessing.enabled);
}

} // namespace
