// Analog video decoder component: the lock judgement per input type, the aspect and
// frame-rate rules, the line-21 rings, the PC input's adjustment and the colour matrix.
#include <condition_variable>

#include "platform/nexus/nexus_analog_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_analog_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_input.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "tests/kest/inputs/inputs_fixture.h"

namespace {

using inputs_test::InputsTest;
using inputs_test::Received;

TEST(AnalogAspect, FollowsTheRatioOfTheFrame) {
    struct Case {
        uint32_t w, h, progressive, expected;
    } cases[] = {
        {720, 240, 0, 2},  // frame 480: r = 150
        {720, 405, 1, 3},  // r = 177: the middle rule, 99 >= 84
        {1024, 640, 1, 2}, // r = 160: 89 < 93
        {1280, 720, 1, 3}, {640, 480, 1, 2}, {720, 0, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(avdc_calc_aspectRatio(c.w, c.h, c.progressive), c.expected) << c.w << "x" << c.h;
}

TEST(AnalogFrameRate, BinsTheRefreshRate) {
    EXPECT_EQ(nxs_frame_rate_of_refresh(59.94), 8u);
    EXPECT_EQ(nxs_frame_rate_of_refresh(56.0), 7u);
    EXPECT_EQ(nxs_frame_rate_of_refresh(50.0), 6u);
    EXPECT_EQ(nxs_frame_rate_of_refresh(19.9), 0u);
    EXPECT_EQ(nxs_frame_rate_of_refresh(88.0), 0u);
}

class AnalogVideo : public InputsTest {
protected:
    static Received<KEST_VIDEO_INFO>& Infos() {
        static Received<KEST_VIDEO_INFO> r;
        return r;
    }
    static void OnInfo(void*, KEST_VIDEO_INFO* info) { Infos().Add(*info); }

    void SetUp() override {
        InputsTest::SetUp();
        Infos().Clear();
        ASSERT_NE(hAvdc, nullptr);
    }
    void TearDown() override {
        aal::Action(AAL_ACTION_AVDC_SET_CC_CALLBACK, 0, nullptr, nullptr, 0, nullptr);
        aal::Action(AAL_ACTION_AVDC_SET_XDS_CALLBACK, 0, nullptr, nullptr, 0, nullptr);
        component_avdc.stop(&component_avdc, hAvdc, "AVDC", &info);
        aal::Action(AAL_ACTION_AVDC_SET_CALLBACK, 0, nullptr, nullptr);
        InputsTest::TearDown();
    }

    // Joins input n of the kind to the decoder as the path of the type would, and starts it.
    void Select(int type, sim::AnalogKind kind, int n = 0, bool callback = true) {
        connector = sim::AnalogConnector(kind, n);
        info.inputType = type;
        info.inputConfig.AvdcConnector = static_cast<uint32_t>(n);
        if (callback) {
            ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_SET_CALLBACK, type, &OnInfo, nullptr), KEST_SUCCESS);
        }
        ASSERT_EQ(component_avdc.config(&component_avdc, hAvdc, &info), KEST_SUCCESS);
        ASSERT_EQ(component_avdc.start(&component_avdc, hAvdc, "AVDC", &info), KEST_SUCCESS);
        sim::Pump();
        Infos().Clear();
    }
    // What the decoder sees at the input.
    void Signal(bool present, bool locked, bool noSignal, int width = 720, int height = 240, int format = 1) {
        sim::AnalogInput in;
        in.connector = connector;
        in.present = present;
        in.locked = locked;
        in.noSignal = noSignal;
        in.width = width;
        in.height = height;
        in.format = format;
        in.refreshMilliHz = 59940;
        in.interlaced = true;
        sim::World::Get().SetAnalogInput(in);
        sim::Pump();
    }
    KEST_PATH_INFO info{};
    int connector = 0;
};

TEST_F(AnalogVideo, ConfigJoinsTheInputOfThePathsConnector) {
    Select(4, sim::AnalogKind::Svideo, 1);
    EXPECT_EQ(sim::nexus::AnalogConnectorOf(
                  sim::nexus::AnalogDecoderInput(static_cast<NEXUS_AnalogVideoDecoderHandle>(hAvdc))),
              sim::AnalogConnector(sim::AnalogKind::Svideo, 1));
    EXPECT_EQ(gInputType, 4);
    EXPECT_EQ(sim::nexus::VideoInputResumeMode(
                  NEXUS_AnalogVideoDecoder_GetConnector(static_cast<NEXUS_AnalogVideoDecoderHandle>(hAvdc))),
              NEXUS_VideoInputResumeMode_eManual);
    KEST_PATH_INFO hdmi{};
    hdmi.inputType = 6;
    EXPECT_EQ(component_avdc.config(&component_avdc, hAvdc, &hdmi), KEST_ERR_INVALID_MODE);
}

TEST_F(AnalogVideo, ToggleMovesTheDecoderToTheOtherConnector) {
    Select(3, sim::AnalogKind::Composite, 1);
    b_avdc_ready = 1;
    const uint32_t record[2] = {0, 1};
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_TOGGLE_CONNECTOR, 4, record), KEST_SUCCESS);
    auto avdc = static_cast<NEXUS_AnalogVideoDecoderHandle>(hAvdc);
    EXPECT_EQ(sim::nexus::AnalogConnectorOf(sim::nexus::AnalogDecoderInput(avdc)),
              sim::AnalogConnector(sim::AnalogKind::Svideo, 1));
    EXPECT_EQ(b_avdc_ready, 0u);
    EXPECT_EQ(sim::nexus::AnalogDecoderSettings(avdc).statusChanged.param, 4)
        << "the notice says S-video now";
    sim::FailAlways("NEXUS_AnalogVideoDecoder_AddInput", 2);
    EXPECT_EQ(aal::Action(AAL_ACTION_AVDC_TOGGLE_CONNECTOR, 5, record), KEST_ERR_UNSUPPORTED);
}

TEST_F(AnalogVideo, ALockedCompositePictureIsDescribed) {
    Select(3, sim::AnalogKind::Composite);
    Signal(true, true, false, 720, 483);
    ASSERT_GE(Infos().Count(), 1u);
    const KEST_VIDEO_INFO v = Infos().Last();
    EXPECT_EQ(v.signalValid, 1u);
    EXPECT_EQ(v.noSignal, 0u);
    EXPECT_EQ(v.analogDecoder, 1u);
    EXPECT_EQ(v.inputType, 3u);
    EXPECT_EQ(v.Vsi.avWidth, 720);
    EXPECT_EQ(v.Vsi.avHeight, 240) << "483 counted as 480, halved for the field";
    EXPECT_EQ(v.Vsi.progressive, 0u);
    EXPECT_EQ(v.Vsi.VideoAspectRatio, 2u);
    EXPECT_EQ(v.Vsi.frameRate, 8u);
    EXPECT_EQ(g_avdc_locked, 1u);
    EXPECT_EQ(g_avdc_last_format, 1u);

    // Losing the signal reports it once.
    Infos().Clear();
    Signal(false, false, true);
    ASSERT_EQ(Infos().Count(), 1u);
    EXPECT_EQ(Infos().Last().noSignal, 1u);
    EXPECT_EQ(Infos().Last().Vsi.unsupported, 0u);
    EXPECT_EQ(g_avdc_locked, 0u);
}

struct LockCase {
    const char* name;
    int type;
    bool present, locked, noSignal;
    bool sends; // from a locked decoder: whether anything is sent
    uint32_t lockedAfter;
};

class LockTable : public AnalogVideo, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTable, JudgesTheLockPerInputType) {
    const LockCase& c = GetParam();
    const sim::AnalogKind kind = c.type == 5   ? sim::AnalogKind::Component
                                 : c.type == 7 ? sim::AnalogKind::Pc
                                               : sim::AnalogKind::Composite;
    Select(c.type, kind);
    Signal(true, true, false); // locked to begin with
    ASSERT_EQ(g_avdc_locked, 1u);
    Infos().Clear();
    Signal(c.present, c.locked, c.noSignal);
    EXPECT_EQ(Infos().Count() > 0, c.sends);
    EXPECT_EQ(g_avdc_locked, c.lockedAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, LockTable,
                         ::testing::Values(
                             // Component: the lock flag alone is not enough.
                             LockCase{"ComponentLockedAndNoSignal", 5, true, true, true, false, 1},
                             LockCase{"ComponentLockedWithoutPicture", 5, false, true, false, false, 1},
                             LockCase{"ComponentUnlockedNothingThere", 5, false, false, true, false, 1},
                             LockCase{"ComponentUnlockedWithSignal", 5, true, false, false, true, 0},
                             LockCase{"ComponentStillLocked", 5, true, true, false, true, 1},
                             // Composite: the decoder's lock flag decides.
                             LockCase{"CompositeLockedAndNoSignal", 3, true, true, true, true, 1},
                             LockCase{"CompositeUnlocked", 3, false, false, true, true, 0},
                             // PC: no-signal and picture must agree; a zero size is no lock.
                             LockCase{"PcDisagreeing", 7, false, true, false, false, 1},
                             LockCase{"PcUnlocked", 7, false, false, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalogVideo, AnUnchangedPcNoSignalFlagIsSentOnce) {
    Select(7, sim::AnalogKind::Pc);
    Signal(false, false, true); // the remembered flag is the library's: start from no signal
    Infos().Clear();
    Signal(true, false, false); // unlocked, signal: the flag changes
    EXPECT_EQ(Infos().Count(), 1u);
    EXPECT_EQ(Infos().Last().Vsi.unsupported, 1u) << "a signal that does not lock is unsupported";
    Infos().Clear();
    Signal(true, false, false, 800, 600);
    EXPECT_EQ(Infos().Count(), 0u);
}

TEST_F(AnalogVideo, APcInputWithoutActiveSizeIsNotLocked) {
    Select(7, sim::AnalogKind::Pc);
    Signal(true, true, false, 0, 0, 0);
    EXPECT_EQ(g_avdc_locked, 0u);
}

TEST_F(AnalogVideo, TheAnalogTvDefaultReportsExactRates) {
    Select(3, sim::AnalogKind::Composite);
    sim::AnalogInput in;
    in.connector = connector;
    in.present = in.locked = true;
    in.noSignal = false;
    in.width = 704;
    in.height = 0;
    in.format = 0;
    in.refreshMilliHz = 56000;
    sim::World::Get().SetAnalogInput(in);
    sim::Pump();
    Infos().Clear();
    avdc_trigger_kest_callback_atv_default(0, 1, 0);
    ASSERT_EQ(Infos().Count(), 1u);
    const KEST_VIDEO_INFO v = Infos().Last();
    EXPECT_EQ(v.Vsi.frameRate, 0u) << "56 Hz has no exact code";
    EXPECT_EQ(v.Vsi.format, 1u);
    EXPECT_EQ(v.Vsi.avWidth, 720);
    EXPECT_EQ(v.Vsi.avHeight, 240);
    avdc_trigger_kest_callback(0, 1, 0);
    EXPECT_EQ(Infos().Last().Vsi.frameRate, 7u) << "binned";
}

// ---- Line 21

class Line21 : public AnalogVideo {
protected:
    static std::mutex& M() {
        static std::mutex m;
        return m;
    }
    static int& Notices() {
        static int n = 0;
        return n;
    }
    static void OnCc(void*, int) {
        std::lock_guard<std::mutex> g(M());
        ++Notices();
    }
    void SetUp() override {
        AnalogVideo::SetUp();
        Notices() = 0;
    }
    NEXUS_VideoInput Video() const {
        return NEXUS_AnalogVideoDecoder_GetConnector(static_cast<NEXUS_AnalogVideoDecoderHandle>(hAvdc));
    }
    void Push(std::vector<sim::Line21Pair> pairs) {
        sim::AnalogInputDetail d = sim::FindAnalogInputDetail(connector);
        d.line21.insert(d.line21.end(), pairs.begin(), pairs.end());
        sim::SetAnalogInputDetail(connector, d);
        sim::Pump();
    }
    uint8_t buffer[10] = {}; // five entries: a full ring keeps four, the oldest goes
};

TEST_F(Line21, WithoutACallbackCaptureStaysOff) {
    Select(3, sim::AnalogKind::Composite);
    Signal(true, true, false);
    ASSERT_EQ(g_avdc_locked, 1u);
    EXPECT_FALSE(sim::nexus::VbiSettings(Video()).closedCaptionEnabled);
}

TEST_F(Line21, CaptionsQueueInTheRingAndReadInPieces) {
    Select(3, sim::AnalogKind::Composite);
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_SET_CC_CALLBACK, 0, &OnCc, buffer, sizeof buffer, nullptr),
              KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::VbiSettings(Video()).closedCaptionEnabled) << "not locked yet";
    Signal(true, true, false);
    ASSERT_TRUE(sim::nexus::VbiSettings(Video()).closedCaptionEnabled);
    std::vector<sim::Line21Pair> pairs;
    for (uint8_t i = 0; i < 5; ++i)
        pairs.push_back(sim::Line21Pair{0, {static_cast<uint8_t>(0x40 + i), static_cast<uint8_t>(0x60 + i)}});
    pairs.push_back(sim::Line21Pair{1, {0x01, 0x02}}); // extended data, no XDS ring: dropped
    Push(pairs);
    {
        std::lock_guard<std::mutex> g(M());
        EXPECT_EQ(Notices(), 5) << "one notice per stored entry";
    }
    AVDC_CC_ELEMENT out[8] = {};
    uint32_t count = 99;
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_GET_CC_DATA, out, 2, &count), KEST_SUCCESS);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(out[0].data[0], 0x41);
    EXPECT_EQ(out[1].data[1], 0x62);
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_GET_CC_DATA, out, 8, &count), KEST_SUCCESS);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(out[0].data[0], 0x43);
    EXPECT_EQ(out[1].data[0], 0x44);
    EXPECT_EQ(aal::Action(AAL_ACTION_AVDC_GET_CC_DATA, nullptr, 8, &count), KEST_ERR_INVALID_MODE);
    EXPECT_EQ(aal::Action(AAL_ACTION_AVDC_GET_CC_DATA, out, 0, &count), KEST_ERR_INVALID_MODE);

    // Unlocking turns capture off.
    Signal(false, false, true);
    EXPECT_FALSE(sim::nexus::VbiSettings(Video()).closedCaptionEnabled);
}

TEST_F(Line21, ReadsStopAtTheLimitAndLeaveTheRest) {
    uint8_t big[32] = {};
    Select(3, sim::AnalogKind::Composite);
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_SET_XDS_CALLBACK, 0, &OnCc, big, sizeof big, nullptr),
              KEST_SUCCESS);
    Signal(true, true, false);
    std::vector<sim::Line21Pair> pairs;
    for (uint8_t i = 0; i < 5; ++i)
        pairs.push_back(sim::Line21Pair{1, {i, static_cast<uint8_t>(i + 100)}});
    Push(pairs);
    AVDC_CC_ELEMENT out[8] = {};
    uint32_t count = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_GET_XDS_DATA, out, 2, &count), KEST_SUCCESS);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(out[0].data[0], 0);
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_GET_XDS_DATA, out, 8, &count), KEST_SUCCESS);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(out[2].data[1], 104);
}

// ---- PC input and colour matrix

class PcInput : public AnalogVideo {
protected:
    void SetUp() override {
        AnalogVideo::SetUp();
        sim::PcTiming t;
        t.phase[0] = 40;
        t.clock = 1344;
        t.defaultHPosition = 100;
        t.defaultVPosition = 30;
        sim::SetPcTiming(sim::AnalogConnector(sim::AnalogKind::Pc, 0), t);
        sim::Pump();
    }
    static NEXUS_PcInputHandle Pc() {
        NEXUS_PlatformVideoInputs in{};
        NEXUS_Platform_GetVideoInputs(&in);
        return in.pc[0];
    }
    struct Sync {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        AVDC_AUTOSYNC_STATUS status{};
    };
    static void OnSync(void* context, AVDC_AUTOSYNC_STATUS* status) {
        auto* s = static_cast<Sync*>(context);
        std::lock_guard<std::mutex> g(s->m);
        s->status = *status;
        s->done = true;
        s->cv.notify_all();
    }
};

TEST_F(PcInput, PositionsStayInsideThePicture) {
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_SET_VGAPOSITION, 0, 10, -40), KEST_SUCCESS);
    NEXUS_PcInputSettings s = sim::nexus::PcInputSettings(Pc());
    EXPECT_TRUE(s.manualAdjust && s.manualPosition);
    EXPECT_EQ(s.hPosition, 90);
    EXPECT_EQ(s.vPosition, 5) << "no more than default - 5 upwards";
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_SET_VGAPOSITION, 0, 0, 40), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::PcInputSettings(Pc()).vPosition, 55);
    int32_t h = 0, v = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_GET_VGAPOSITION, &h, &v), KEST_SUCCESS);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 25);
}

TEST_F(PcInput, AutoSyncReportsTheSettledTiming) {
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_SET_VGAPHASE, 0, 12), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::PcInputSettings(Pc()).phase, 48u);
    Sync sync;
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_SET_AUTOSYNC, &OnSync, &sync), KEST_SUCCESS);
    std::unique_lock<std::mutex> l(sync.m);
    ASSERT_TRUE(sync.cv.wait_for(l, std::chrono::seconds(5), [&] { return sync.done; }));
    EXPECT_EQ(sync.status.size, 32u);
    EXPECT_EQ(sync.status.phase[0], 10u);
    EXPECT_EQ(sync.status.clock, 1344u);
    EXPECT_EQ(sync.status.hOffset, 0);
    EXPECT_FALSE(sim::nexus::PcInputSettings(Pc()).manualAdjust);
}

TEST_F(PcInput, ParamsWithoutATimingFail) {
    sim::Reset(); // nothing at the PC input
    AVDC_VGA_PARAMS p{};
    EXPECT_EQ(aal::Action(AAL_ACTION_AVDC_SET_VGAPARAMS, &p), KEST_ERR_FAILURE);
    AVDC_AUTOSYNC_STATUS st{};
    EXPECT_EQ(aal::Action(AAL_ACTION_AVDC_GET_AUTOSYNC_STATUS, &st), KEST_ERR_FAILURE);
    EXPECT_EQ(aal::Action(AAL_ACTION_AVDC_SET_VGAPARAMS, nullptr), KEST_ERR_INVALID_MODE);
}

TEST_F(AnalogVideo, TheColourMatrixAdjustsInFixedPoint) {
    int32_t m[16] = {};
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_GET_COLOR_MATRIX, m), KEST_SUCCESS);
    EXPECT_EQ(m[0], 16384);
    EXPECT_EQ(m[15], 14);
    const float offsets[3] = {0.5f, -1.0f / 32768.0f, 1.0f / 32768.0f};
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_ADJUST_COLOR_MATRIX, 0, offsets), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_GET_COLOR_MATRIX, m), KEST_SUCCESS);
    EXPECT_EQ(m[4], 8192);
    EXPECT_EQ(m[9], -1) << "half away from zero";
    EXPECT_EQ(m[14], 1);
    const float scale[3] = {0.5f, 1.0f, 1.0f};
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_ADJUST_COLOR_MATRIX, 1, scale), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_GET_COLOR_MATRIX, m), KEST_SUCCESS);
    EXPECT_EQ(m[0], 8192);
    EXPECT_EQ(m[6], 16384);
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_SET_COLOR_MATRIX, 1, nullptr), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_AVDC_GET_COLOR_MATRIX, m), KEST_SUCCESS);
    EXPECT_EQ(m[0], 16384) << "the driver's own matrix";
    EXPECT_EQ(m[4], 0);
}

TEST_F(AnalogVideo, SetConnectorChangesNothing) {
    sim::ClearCalls();
    uint32_t word = 2;
    EXPECT_EQ(aal::Action(AAL_ACTION_AVDC_SET_CONNECTOR, 3, &word), KEST_SUCCESS);
    EXPECT_TRUE(sim::CallNames("NEXUS_").empty());
}

} // namespace
