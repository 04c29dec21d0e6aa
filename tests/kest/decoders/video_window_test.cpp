// Video window component: the connection per input type, mute with a held source, resume,
// geometry steps and the swap of the main and PIP inputs.
#include "platform/nexus/nexus_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/kest_callbacks.h"
#include "src/KEST/kest_internal.h"
#include "tests/kest/decoders/decoders_fixture.h"

namespace {

using decoders_test::DecodersTest;

void KeepHeld(void*, KEST_VIDEO_INFO*) {}

class VideoWindow : public DecodersTest {
protected:
    void TearDown() override {
        bSkipVideoWindowReconnect[0] = bSkipVideoWindowReconnect[1] = 0;
        DecodersTest::TearDown();
    }
    static NEXUS_VideoWindowHandle W(AAL_HANDLE h) { return static_cast<NEXUS_VideoWindowHandle>(h); }
    static NEXUS_VideoInput Connector(AAL_HANDLE decoder) {
        return NEXUS_VideoDecoder_GetConnector(static_cast<NEXUS_VideoDecoderHandle>(decoder));
    }
    KEST_RESULT Connect(AAL_HANDLE source, AAL_HANDLE sink) {
        return component_window.connect(&component_vdc, source, &component_window, sink, &info);
    }
    KEST_RESULT Disconnect(AAL_HANDLE source, AAL_HANDLE sink) {
        return component_window.disconnect(&component_vdc, source, &component_window, sink, &info);
    }
    // The main decoder decoding the channel with its source held, as a tune leaves it.
    void StartHeldDecoder() {
        ASSERT_EQ(aal::Action(AAL_ACTION_VDC_SET_RESOLUTIONCHAGECALLBACK, KeepHeld, nullptr, &path),
                  KEST_SUCCESS);
        OpenVideoPidChannel();
        ASSERT_EQ(component_vdc.config(&component_vdc, hVdc, &info), KEST_SUCCESS);
        ASSERT_EQ(component_vdc.start(&component_vdc, hVdc, "VDC", &info), KEST_SUCCESS);
        sim::Pump();
        ASSERT_EQ(bSourcePending[0], 1u); // the source manager was told
    }
};

struct ConnectCase {
    const char* name;
    int inputType;
    bool pipSink;
    bool skip;
    KEST_RESULT rc;
    bool inSink, inSecondary;
    uint32_t joined; // gWinInput of the slot
};

class ConnectTable : public VideoWindow, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(ConnectTable, JoinsTheDecoderWhereTheInputTypeSays) {
    const ConnectCase& c = GetParam();
    info.inputType = c.inputType;
    AAL_HANDLE decoder = c.pipSink ? hVdc1 : hVdc;
    AAL_HANDLE sink = c.pipSink ? hWindow1 : hWindow0;
    const int slot = c.pipSink ? 1 : 0;
    bSkipVideoWindowReconnect[slot] = c.skip;
    b_avdc_ready = 1;
    ASSERT_EQ(Connect(decoder, sink), c.rc);
    EXPECT_EQ(b_avdc_ready, 0u);
    const auto in = [&](AAL_HANDLE w) {
        const auto inputs = sim::nexus::WindowInputs(W(w));
        return std::find(inputs.begin(), inputs.end(), Connector(decoder)) != inputs.end();
    };
    EXPECT_EQ(in(sink), c.inSink);
    EXPECT_EQ(in(hWindow2), c.inSecondary);
    EXPECT_EQ(gWinInput[slot], c.joined);
    if (c.rc != KEST_SUCCESS)
        return;
    EXPECT_EQ(gVideoInput[slot], static_cast<AAL_HANDLE>(Connector(decoder)));
    if (c.inputType == 11) {
        EXPECT_EQ(sim::nexus::WindowSettings(W(sink)).pixelFormat, 34u);
        EXPECT_EQ(sim::nexus::WindowSettings(W(sink)).masterFrameRate, 1u);
    }

    // Disconnecting takes away what connecting joined.
    ASSERT_EQ(Disconnect(decoder, sink), KEST_SUCCESS);
    EXPECT_FALSE(in(hWindow2));
    EXPECT_FALSE(in(sink));
    EXPECT_EQ(gWinInput[slot], 0u);
    EXPECT_EQ(gVideoInput[slot], nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ConnectTable,
    ::testing::Values(
        ConnectCase{"DigitalRfMain", 2, false, false, KEST_SUCCESS, true, true, 1},
        ConnectCase{"SecondTunerMain", 1, false, false, KEST_SUCCESS, true, true, 1},
        ConnectCase{"DigitalRfPip", 2, true, false, KEST_SUCCESS, true, false, 1},
        ConnectCase{"KeptOverARetune", 2, false, true, KEST_SUCCESS, false, false, 1},
        ConnectCase{"UsbMediaOnlyOnTheSecondary", 9, false, false, KEST_SUCCESS, false, true, 1},
        ConnectCase{"ExternalStreamIgnoresTheSkipWord", 11, false, true, KEST_SUCCESS, true, true, 1},
        ConnectCase{"UnknownType", 8, false, false, KEST_ERR_INVALID_MODE, false, false, 0}),
    [](const ::testing::TestParamInfo<ConnectCase>& i) { return std::string(i.param.name); });

TEST_F(VideoWindow, SecondaryWindowAsSinkJoinsNothing) {
    EXPECT_EQ(Connect(hVdc, hWindow2), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::WindowInputs(W(hWindow2)).empty());
    EXPECT_EQ(Disconnect(hVdc, hWindow2), KEST_SUCCESS);
    info.inputType = 8;
    EXPECT_EQ(Disconnect(hVdc, hWindow0), KEST_ERR_INVALID_MODE);
}

TEST_F(VideoWindow, FailedAddIsTwelveWithItsLine) {
    sim::Fail("NEXUS_VideoWindow_AddInput", 2, NEXUS_NOT_AVAILABLE);
    EXPECT_EQ(Connect(hVdc, hWindow0), KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(last_acl_error, NEXUS_NOT_AVAILABLE);
}

TEST_F(VideoWindow, ShowingResumesAHeldPictureAndEnablesDynamicContrast) {
    ASSERT_EQ(Connect(hVdc, hWindow0), KEST_SUCCESS);
    StartHeldDecoder();
    ASSERT_TRUE(sim::nexus::VideoInputPending(Connector(hVdc)));

    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_MUTE, KEST_DEST_MAIN, 1), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::WindowSettings(W(hWindow0)).visible);
    EXPECT_FALSE(sim::nexus::WindowContrastStretch(W(hWindow0)).enabled);
    EXPECT_FALSE(sim::nexus::WindowPictureShown(W(hWindow0)));

    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_MUTE_ALIAS, KEST_DEST_MAIN, 0), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::WindowSettings(W(hWindow0)).visible);
    EXPECT_TRUE(sim::nexus::WindowContrastStretch(W(hWindow0)).enabled);
    EXPECT_EQ(sim::nexus::VideoInputResumeMode(Connector(hVdc)), NEXUS_VideoInputResumeMode_eAuto);
    EXPECT_EQ(bSourcePending[0], 0u);
    EXPECT_TRUE(sim::nexus::WindowPictureShown(W(hWindow0)));

    // Showing a shown window writes nothing.
    sim::ClearCalls();
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_MUTE, KEST_DEST_MAIN, 0), KEST_SUCCESS);
    EXPECT_EQ(Count("NEXUS_VideoWindow_SetSettings"), 0);
    EXPECT_EQ(Count("NEXUS_PictureCtrl_SetContrastStretch"), 0);
}

TEST_F(VideoWindow, ResumeShowsAHeldSourceAndIgnoresTheRest) {
    // Nothing joined: ignored.
    EXPECT_EQ(aal::Action(AAL_ACTION_WINDOW_RESUME_SOURCE, KEST_DEST_MAIN), KEST_SUCCESS);
    EXPECT_EQ(Count("NEXUS_VideoInput_SetResumeMode"), 0);

    ASSERT_EQ(Connect(hVdc, hWindow0), KEST_SUCCESS);
    StartHeldDecoder();
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_RESUME_SOURCE, KEST_DEST_MAIN), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::VideoInputPending(Connector(hVdc)));
    EXPECT_EQ(bSourcePending[0], 0u);
    EXPECT_TRUE(sim::nexus::WindowPictureShown(W(hWindow0)));
    // Still manual: the next new source is held again.
    EXPECT_EQ(sim::nexus::VideoInputResumeMode(Connector(hVdc)), NEXUS_VideoInputResumeMode_eManual);

    sim::ClearCalls();
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_RESUME_SOURCE, KEST_DEST_MAIN), KEST_SUCCESS);
    EXPECT_EQ(Count("NEXUS_VideoInput_SetResumeMode"), 0);

    // Force pending holds it again; freeze keeps its timing.
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_FORCE_PENDING, KEST_DEST_MAIN), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::VideoInputPending(Connector(hVdc)));
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_FREEZE_SOURCE, KEST_DEST_MAIN), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::VideoInputResumeMode(Connector(hVdc)), NEXUS_VideoInputResumeMode_eFreezeRts);
}

TEST_F(VideoWindow, MoveStepsOnePixelPerChangedOffset) {
    NEXUS_VideoWindowSettings s;
    NEXUS_VideoWindow_GetSettings(W(hWindow0), &s);
    s.position = NEXUS_Rect{0, 0, 1920, 1080};
    s.clipBase = NEXUS_Rect{0, 0, 1920, 1080};
    s.clipRect = NEXUS_Rect{10, 10, 0, 0};
    ASSERT_EQ(NEXUS_VideoWindow_SetSettings(W(hWindow0), &s), NEXUS_SUCCESS);

    // Offsets 0, 5, 5: steps 0, -1, 0 horizontally.
    const int x[] = {0, 5, 5};
    const int16_t clipX[] = {10, 9, 9};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_MOVE_WINDOW, KEST_DEST_MAIN, x[i], 0, 1920, 1080),
                  KEST_SUCCESS);
        const NEXUS_VideoWindowSettings now = sim::nexus::WindowSettings(W(hWindow0));
        EXPECT_EQ(now.clipRect.x, clipX[i]) << "request " << i;
        EXPECT_EQ(now.clipRect.width, 1920) << "request " << i;
    }
    // A larger y offset steps down; at the clip base's edge the picture shrinks instead.
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_MOVE_WINDOW, KEST_DEST_MAIN, 5, 3, 1920, 1080), KEST_SUCCESS);
    NEXUS_VideoWindowSettings now = sim::nexus::WindowSettings(W(hWindow0));
    EXPECT_EQ(now.clipRect.y, 11);
    EXPECT_EQ(now.clipRect.height, 1079);
    EXPECT_EQ(now.position.height, 1079);
}

TEST_F(VideoWindow, ClipCutsEvenlyAndPositionSetsTheSourceClip) {
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_CLIP, KEST_DEST_MAIN, 20, 10, 3), KEST_SUCCESS);
    NEXUS_VideoWindowSettings s = sim::nexus::WindowSettings(W(hWindow0));
    EXPECT_EQ(s.clipRect.width, 1900);
    EXPECT_EQ(s.clipRect.height, 1070);
    EXPECT_EQ(s.clipRect.x, 10);
    EXPECT_EQ(s.clipRect.y, 5);

    const uint16_t rect[4] = {100, 50, 640, 360};
    const uint16_t clip[4] = {1, 2, 3, 4}; // left, top, right, bottom
    // Select: the other window than the destination names.
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_POSITION, KEST_DEST_MAIN, rect, clip, 1), KEST_SUCCESS);
    s = sim::nexus::WindowSettings(W(hWindow1));
    EXPECT_EQ(s.position.x, 100);
    EXPECT_EQ(s.position.width, 640);
    EXPECT_EQ(s.clipBase.height, 360);
    EXPECT_EQ(s.sourceClip.left, 1);
    EXPECT_EQ(s.sourceClip.right, 3);
    EXPECT_EQ(s.sourceClip.top, 2);
    EXPECT_EQ(s.sourceClip.bottom, 4);
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_POSITION, KEST_DEST_PIP, rect, nullptr, 0), KEST_SUCCESS);
    s = sim::nexus::WindowSettings(W(hWindow1));
    EXPECT_EQ(s.sourceClip.left, 0);
    EXPECT_EQ(s.position.width, 640);

    uint16_t position[4] = {};
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_GET_POSITION, KEST_DEST_PIP, position), KEST_SUCCESS);
    EXPECT_EQ(position[0], 100);
    EXPECT_EQ(position[3], 360);
}

TEST_F(VideoWindow, ModeFlagTakesOnlyZeroOrOne) {
    uint32_t value = 1, out = 9;
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_MODE_FLAG, KEST_DEST_MAIN, &value), KEST_SUCCESS);
    value = 2;
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_MODE_FLAG, KEST_DEST_MAIN, &value), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_GET_MODE_FLAG, KEST_DEST_MAIN, &out), KEST_SUCCESS);
    EXPECT_EQ(out, 1u);
}

TEST_F(VideoWindow, SwapMovesThePipInputToTheMainWindowAndRestartsTheDecoder) {
    info.inputType = 2;
    ASSERT_EQ(Connect(hVdc1, hWindow1), KEST_SUCCESS);
    OpenVideoPidChannel();
    ASSERT_EQ(component_vdc.start(&component_vdc, hVdc, "VDC", &info), KEST_SUCCESS);
    const int starts = sim::nexus::VideoDecoderStartCount(static_cast<NEXUS_VideoDecoderHandle>(hVdc));

    KEST_PATH_INFO pipInfo = info;
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SWAP_INPUTS, KEST_DEST_MAIN, &info, &pipInfo), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::WindowInputs(W(hWindow0)), std::vector<NEXUS_VideoInput>{Connector(hVdc1)});
    EXPECT_TRUE(sim::nexus::WindowInputs(W(hWindow1)).empty());
    EXPECT_EQ(gVideoInput[0], static_cast<AAL_HANDLE>(Connector(hVdc1)));
    EXPECT_EQ(gVideoInput[1], nullptr);
    EXPECT_EQ(gWinInput[0], 1u);
    EXPECT_EQ(gWinInput[1], 0u);
    EXPECT_EQ(sim::nexus::VideoDecoderStartCount(static_cast<NEXUS_VideoDecoderHandle>(hVdc)), starts + 1);
    EXPECT_TRUE(sim::nexus::VideoDecoderStarted(static_cast<NEXUS_VideoDecoderHandle>(hVdc)));
}

} // namespace
