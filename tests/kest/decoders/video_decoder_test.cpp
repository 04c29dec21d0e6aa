// Video decoder component: wait-for-PID, codec change, the source-pending and stream notices,
// the video information record and the user-data ring.
#include <mutex>

#include "platform/nexus/nexus_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/kest_monitor.h"
#include "tests/kest/decoders/decoders_fixture.h"

namespace {

using decoders_test::DecodersTest;

// What the source manager's callbacks were handed.
struct Reports {
    std::mutex m;
    std::vector<KEST_VIDEO_INFO> infos;
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<void*> contexts;
} gReports;

void OnVideoInfo(void* context, KEST_VIDEO_INFO* info) {
    std::lock_guard<std::mutex> g(gReports.m);
    gReports.infos.push_back(*info);
    gReports.contexts.push_back(context);
}

void OnUserData(void* context, void* block) {
    uint32_t size;
    std::memcpy(&size, block, sizeof size);
    const auto* b = static_cast<const uint8_t*>(block);
    std::lock_guard<std::mutex> g(gReports.m);
    gReports.blocks.emplace_back(b, b + size);
    gReports.contexts.push_back(context);
}

// What the source manager's aspect callback took in for the main path.
KEST_VSI MonitoredVsi() {
    BKNI_AcquireMutex(eventMod.mutex);
    const KEST_VSI v = eventMod.data.record[KEST_MAIN_PATH].vsi;
    BKNI_ReleaseMutex(eventMod.mutex);
    return v;
}

class VideoDecoder : public DecodersTest {
protected:
    void SetUp() override {
        DecodersTest::SetUp();
        std::lock_guard<std::mutex> g(gReports.m);
        gReports.infos.clear();
        gReports.blocks.clear();
        gReports.contexts.clear();
    }
    static NEXUS_VideoDecoderHandle Main() { return static_cast<NEXUS_VideoDecoderHandle>(hVdc); }
    KEST_RESULT Config() { return component_vdc.config(&component_vdc, hVdc, &info); }
    KEST_RESULT Start() { return component_vdc.start(&component_vdc, hVdc, "VDC", &info); }
    KEST_RESULT Stop() { return component_vdc.stop(&component_vdc, hVdc, "VDC", &info); }
    KEST_RESULT RegisterVideoInfo() {
        return aal::Action(AAL_ACTION_VDC_SET_RESOLUTIONCHAGECALLBACK, OnVideoInfo, this, &path);
    }
};

TEST_F(VideoDecoder, WaitsForItsPidChannelAndStopsForTheNullPid) {
    ASSERT_EQ(Config(), KEST_SUCCESS);
    ASSERT_EQ(Start(), KEST_SUCCESS);
    EXPECT_EQ(bVdcWaitForVideoPid, 1u);
    EXPECT_FALSE(sim::nexus::VideoDecoderStarted(Main()));

    // The transport opens the PID channel and hands it over: the waiting decoder starts.
    OpenVideoPidChannel();
    ASSERT_EQ(
        aal::Action(AAL_ACTION_VDC_SET_VIDEO_PIDCHANNEL, decoders_test::kVideoPid, hPidChannelVideo, 0, hVdc),
        KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::VideoDecoderDecoding(Main()));
    EXPECT_EQ(bVdcWaitForVideoPid, 0u);
    EXPECT_EQ(sim::nexus::VideoDecoderStartSettings(Main()).pidChannel, hPidChannelVideo);

    ASSERT_EQ(aal::Action(AAL_ACTION_VDC_SET_VIDEO_PIDCHANNEL, KEST_NO_PID, nullptr, 0, hVdc), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::VideoDecoderStarted(Main()));
    EXPECT_EQ(bVdcWaitForVideoPid, 1u);

    // Stopping a waiting decoder does not reach the driver's stop.
    sim::ClearCalls();
    ASSERT_EQ(Stop(), KEST_SUCCESS);
    EXPECT_EQ(Count("NEXUS_VideoDecoder_Stop"), 0);
    EXPECT_EQ(bVdcWaitForVideoPid, 0u);

    // A decoder neither running nor waiting is left alone by a new PID.
    ASSERT_EQ(
        aal::Action(AAL_ACTION_VDC_SET_VIDEO_PIDCHANNEL, decoders_test::kVideoPid, hPidChannelVideo, 0, hVdc),
        KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::VideoDecoderStarted(Main()));
    // A handle that is neither decoder does nothing.
    EXPECT_EQ(
        aal::Action(AAL_ACTION_VDC_SET_VIDEO_PIDCHANNEL, decoders_test::kVideoPid, hPidChannelVideo, 0, hStc),
        KEST_SUCCESS);
}

TEST_F(VideoDecoder, CodecChangeRestartsOnlyARunningDecoderWithANewCodec) {
    OpenVideoPidChannel();
    ASSERT_EQ(Config(), KEST_SUCCESS);
    ASSERT_EQ(Start(), KEST_SUCCESS);
    ASSERT_EQ(sim::nexus::VideoDecoderStartCount(Main()), 1);

    EXPECT_EQ(aal::Action(AAL_ACTION_VDC_SET_CODEC, KEST_VIDEO_TYPE_MPEG2, &path), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::VideoDecoderStartCount(Main()), 1);

    EXPECT_EQ(aal::Action(AAL_ACTION_VDC_SET_CODEC, KEST_VIDEO_TYPE_H264, &path), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::VideoDecoderStartCount(Main()), 2);
    EXPECT_EQ(sim::nexus::VideoDecoderStartSettings(Main()).codec, NEXUS_VideoCodec_eH264);
    EXPECT_EQ(CurrentCodec, NEXUS_VideoCodec_eH264);

    EXPECT_EQ(aal::Action(AAL_ACTION_VDC_SET_CODEC, 5, &path), KEST_ERR_INVALID_MODE);
    EXPECT_EQ(CurrentCodec, NEXUS_VideoCodec_eH264);

    // An unknown type in the channel falls back to MPEG-2.
    info.input.channel.videoType = 9;
    ASSERT_EQ(Config(), KEST_SUCCESS);
    EXPECT_EQ(CurrentCodec, NEXUS_VideoCodec_eMpeg2);
}

TEST_F(VideoDecoder, HeldSourceIsReportedThenTheStreamChange) {
    ASSERT_EQ(RegisterVideoInfo(), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_VDC_SET_AFDCALLBACK, &path), KEST_SUCCESS);
    OpenVideoPidChannel();
    ASSERT_EQ(Config(), KEST_SUCCESS);
    ASSERT_EQ(Start(), KEST_SUCCESS);
    NEXUS_VideoInput connector = NEXUS_VideoDecoder_GetConnector(Main());
    EXPECT_EQ(sim::nexus::VideoInputResumeMode(connector), NEXUS_VideoInputResumeMode_eManual);
    EXPECT_TRUE(sim::nexus::VideoInputPending(connector));
    sim::Pump();

    std::lock_guard<std::mutex> g(gReports.m);
    ASSERT_EQ(gReports.infos.size(), 1u);
    const KEST_VIDEO_INFO& r = gReports.infos[0];
    EXPECT_EQ(gReports.contexts[0], this);
    EXPECT_EQ(r.sourcePending, 1u);
    EXPECT_EQ(r.signalValid, 1u);
    EXPECT_EQ(r.noSignal, 0u);
    EXPECT_EQ(r.analogDecoder, 0u);
    EXPECT_EQ(r.inputType, 2u);
    EXPECT_EQ(r.Vsi.avWidth, 1920);
    EXPECT_EQ(r.Vsi.avHeight, 540);
    EXPECT_EQ(r.Vsi.progressive, 0u);
    EXPECT_EQ(r.Vsi.VideoAspectRatio, static_cast<uint32_t>(KEST_ASPECT_16_9));
    EXPECT_EQ(r.Vsi.frameRate, static_cast<uint32_t>(KEST_FRAMERATE_29_97));
    EXPECT_EQ(bSourcePending[0], 1u);
    // The stream-changed notice follows the pending one with the aspect ratio.
    EXPECT_EQ(MonitoredVsi().VideoAspectRatio, static_cast<uint32_t>(KEST_ASPECT_16_9));
    // The picture stays held until it is resumed.
    EXPECT_TRUE(sim::nexus::VideoInputPending(connector));

    ASSERT_EQ(Stop(), KEST_SUCCESS);
    EXPECT_EQ(bSourcePending[0], 0u);
}

TEST_F(VideoDecoder, WithoutAVideoInfoCallbackTheSourceShowsAtOnce) {
    OpenVideoPidChannel();
    ASSERT_EQ(Config(), KEST_SUCCESS);
    ASSERT_EQ(Start(), KEST_SUCCESS);
    sim::Pump();
    EXPECT_FALSE(sim::nexus::VideoInputPending(NEXUS_VideoDecoder_GetConnector(Main())));
    EXPECT_EQ(bSourcePending[0], 0u);
    std::lock_guard<std::mutex> g(gReports.m);
    EXPECT_TRUE(gReports.infos.empty());
}

TEST_F(VideoDecoder, AfdNoticeReportsTheUserDataStatusValue) {
    ASSERT_EQ(aal::Action(AAL_ACTION_VDC_SET_AFDCALLBACK, &path), KEST_SUCCESS);
    sim::nexus::SetAfd(Main(), 0x19);
    sim::Pump();
    EXPECT_EQ(MonitoredVsi().AFD, 9u);
}

struct AspectCase {
    const char* name;
    int width, height;
    bool interlaced;
    int aspect; // driver code
    int sarX, sarY;
    int frameRate; // driver code
    uint32_t code;
    uint16_t avHeight;
    uint16_t sarXOut, sarYOut;
    uint32_t rate;
};

class AspectMap : public VideoDecoder, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(AspectMap, VideoInfoCarriesTheLibraryCodes) {
    const AspectCase& c = GetParam();
    sim::VideoStream v = decoders_test::HdVideo();
    v.width = c.width;
    v.height = c.height;
    v.interlaced = c.interlaced;
    v.aspectRatio = c.aspect;
    v.sarX = c.sarX;
    v.sarY = c.sarY;
    v.frameRate = c.frameRate;
    sim::World::Get().SetRfChannel(decoders_test::DigitalChannel(decoders_test::kFrequencyKHz, v, 7));
    sim::Pump();
    ASSERT_EQ(RegisterVideoInfo(), KEST_SUCCESS);
    OpenVideoPidChannel();
    ASSERT_EQ(Config(), KEST_SUCCESS);
    ASSERT_EQ(Start(), KEST_SUCCESS);
    sim::Pump();
    std::lock_guard<std::mutex> g(gReports.m);
    ASSERT_EQ(gReports.infos.size(), 1u);
    const KEST_VIDEO_INFO& r = gReports.infos[0];
    EXPECT_EQ(r.Vsi.VideoAspectRatio, c.code);
    EXPECT_EQ(r.Vsi.avHeight, c.avHeight);
    EXPECT_EQ(r.Vsi.sarX, c.sarXOut);
    EXPECT_EQ(r.Vsi.sarY, c.sarYOut);
    EXPECT_EQ(r.Vsi.frameRate, c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AspectMap,
    ::testing::Values(AspectCase{"Square", 640, 480, false, NEXUS_AspectRatio_eSquarePixel, 0, 0,
                                 NEXUS_VideoFrameRate_e60, 1, 480, 0, 0, KEST_FRAMERATE_60},
                      AspectCase{"FourThree", 720, 480, true, NEXUS_AspectRatio_e4x3, 0, 0,
                                 NEXUS_VideoFrameRate_e59_94, 2, 240, 0, 0, KEST_FRAMERATE_59_94},
                      AspectCase{"TwoTwentyOne", 1920, 1080, false, NEXUS_AspectRatio_e221x1, 0, 0,
                                 NEXUS_VideoFrameRate_e24, 6, 1080, 0, 0, KEST_FRAMERATE_24},
                      AspectCase{"FifteenNine", 1280, 720, false, NEXUS_AspectRatio_e15x9, 0, 0,
                                 NEXUS_VideoFrameRate_e50, 7, 720, 0, 0, KEST_FRAMERATE_50},
                      // Unknown: from width over the reported (field) height.
                      AspectCase{"UnknownInterlacedHd", 1920, 1080, true, NEXUS_AspectRatio_eUnknown, 0, 0,
                                 NEXUS_VideoFrameRate_e25, 6, 540, 0, 0, KEST_FRAMERATE_25},
                      AspectCase{"UnknownProgressiveHd", 1280, 720, false, NEXUS_AspectRatio_eUnknown, 0, 0,
                                 NEXUS_VideoFrameRate_e30, 3, 720, 0, 0, KEST_FRAMERATE_30},
                      AspectCase{"UnknownSquareish", 640, 480, false, NEXUS_AspectRatio_eUnknown, 0, 0,
                                 NEXUS_VideoFrameRate_e23_976, 2, 480, 0, 0, KEST_FRAMERATE_23_976},
                      // Sample aspect ratio: 720 x 480 at 40:33 is about 1.82.
                      AspectCase{"SarWide", 720, 480, false, NEXUS_AspectRatio_eSar, 40, 33,
                                 NEXUS_VideoFrameRate_e29_97, 8, 480, 40, 33, KEST_FRAMERATE_29_97},
                      AspectCase{"SarSixteenNine", 720, 576, false, NEXUS_AspectRatio_eSar, 64, 45,
                                 NEXUS_VideoFrameRate_e25, 3, 576, 0, 0, KEST_FRAMERATE_25},
                      AspectCase{"SarFourThree", 720, 576, false, NEXUS_AspectRatio_eSar, 16, 15,
                                 NEXUS_VideoFrameRate_e14_985, 2, 576, 0, 0, KEST_FRAMERATE_UNKNOWN},
                      // Driver status that would divide by zero gives unknown.
                      AspectCase{"SarWithoutY", 720, 480, false, NEXUS_AspectRatio_eSar, 40, 0,
                                 NEXUS_VideoFrameRate_e30, 0, 480, 0, 0, KEST_FRAMERATE_30},
                      AspectCase{"SarWithoutHeight", 720, 0, false, NEXUS_AspectRatio_eSar, 40, 33,
                                 NEXUS_VideoFrameRate_e30, 0, 0, 0, 0, KEST_FRAMERATE_30},
                      AspectCase{"UnknownWithoutSize", 0, 0, false, NEXUS_AspectRatio_eUnknown, 0, 0,
                                 NEXUS_VideoFrameRate_eUnknown, 0, 0, 0, 0, KEST_FRAMERATE_UNKNOWN}),
    [](const ::testing::TestParamInfo<AspectCase>& i) { return std::string(i.param.name); });

TEST_F(VideoDecoder, ActionsWithoutEffectAndTheConversions) {
    for (AAL_ACTION code : {0x03000002u, 0x03000003u, 0x03000008u, 0x03000010u, 0x030000FFu})
        EXPECT_EQ(aal::Action(code, 1, 2, 3), KEST_SUCCESS) << std::hex << code;
    EXPECT_TRUE(sim::CallNames("NEXUS_").empty());
    EXPECT_EQ(NexusUserDataTypeToKest(8), 8u);
    EXPECT_EQ(NexusUserDataTypeToKest(9), 0u);
    EXPECT_EQ(NexusPicturePolarityToKest(2), 2u);
    EXPECT_EQ(NexusPicturePolarityToKest(3), 0u);

    uint32_t started = 7;
    EXPECT_EQ(aal::Action(AAL_ACTION_VDC_GET_STARTED, &started, hVdc), KEST_SUCCESS);
    EXPECT_EQ(started, 0u);
    uintptr_t connector = 0;
    EXPECT_EQ(aal::Action(AAL_ACTION_VDC_GET_CONNECTOR, &connector, KEST_DEST_PIP), KEST_SUCCESS);
    EXPECT_EQ(connector, reinterpret_cast<uintptr_t>(
                             NEXUS_VideoDecoder_GetConnector(static_cast<NEXUS_VideoDecoderHandle>(hVdc1))));
}

// ---- User data

// A block: its total size, a word, the user-data type, then payload bytes up to the size.
std::vector<uint8_t> Block(uint32_t size, uint32_t type, uint8_t fill) {
    std::vector<uint8_t> b(size < 12 ? 12 : size, fill);
    std::memcpy(b.data(), &size, 4);
    const uint32_t zero = 0;
    std::memcpy(b.data() + 4, &zero, 4);
    std::memcpy(b.data() + 8, &type, 4);
    return b;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct UserDataCase {
    const char* name;
    size_t ringSize, readOffset; // where the ring starts: a read offset near the end wraps
    size_t bufferSize;           // the source manager's buffer
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> fills; // the payloads delivered, in order
    size_t left;                // bytes the driver still holds afterwards
};

class UserDataRing : public VideoDecoder, public ::testing::WithParamInterface<UserDataCase> {};

TEST_P(UserDataRing, DeliversWholeCaptionBlocksAndNeverStalls) {
    const UserDataCase& c = GetParam();
    std::vector<uint8_t> buffer(c.bufferSize);
    KEST_UD_CONFIG config{1, buffer.data(), buffer.size()};
    ASSERT_EQ(aal::Action(AAL_ACTION_VDC_SET_USERDATA, 0, &config, OnUserData, &path), KEST_SUCCESS);
    sim::nexus::ResetUserDataRing(Main(), c.ringSize, c.readOffset);
    sim::nexus::PushUserData(Main(), c.bytes);
    sim::Pump();
    EXPECT_EQ(sim::nexus::UserDataPending(Main()), c.left);

    std::lock_guard<std::mutex> g(gReports.m);
    ASSERT_EQ(gReports.blocks.size(), c.fills.size());
    for (size_t i = 0; i < c.fills.size(); ++i) {
        const std::vector<uint8_t>& b = gReports.blocks[i];
        EXPECT_EQ(b.back(), c.fills[i]) << "block " << i;
        EXPECT_EQ(gReports.contexts[i], &path);
        // The delivered block lies inside the configured buffer, whole.
        EXPECT_EQ(std::count(b.begin() + 12, b.end(), c.fills[i]), static_cast<long>(b.size() - 12));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserDataRing,
    ::testing::Values(
        UserDataCase{"CaptionAndAfdButNotOtherTypes",
                     1024,
                     0,
                     1024,
                     Join({Block(48, 3, 0xA1), Block(40, 7, 0xA2), Block(44, 4, 0xA3)}),
                     {0xA1, 0xA3},
                     0},
        UserDataCase{"WrapInsideTheHeader", 256, 256 - 20, 1024, Block(64, 3, 0xB1), {0xB1}, 0},
        UserDataCase{"WrapAfterTheHeader", 256, 256 - 50, 1024, Block(64, 4, 0xB2), {0xB2}, 0},
        UserDataCase{"WrapInsideTheSizeWord", 256, 256 - 2, 1024, Block(64, 3, 0xB3), {0xB3}, 0},
        UserDataCase{
            "AtMostFourBlocksPerNotice",
            1024,
            0,
            1024,
            Join({Block(40, 3, 1), Block(40, 3, 2), Block(40, 3, 3), Block(40, 3, 4), Block(40, 3, 5)}),
            {1, 2, 3, 4},
            40},
        UserDataCase{"TailShorterThanAHeaderWaits",
                     1024,
                     0,
                     1024,
                     Join({Block(40, 3, 6), std::vector<uint8_t>(20, 0)}),
                     {6},
                     20},
        UserDataCase{"BurstLargerThanTheBufferIsDropped",
                     1024,
                     0,
                     100,
                     Join({Block(64, 3, 7), Block(64, 3, 8)}),
                     {},
                     0},
        // Corrupt sizes: consumed with everything behind them, nothing delivered from them.
        UserDataCase{"SizeZeroIsCorrupt", 1024, 0, 1024, Join({Block(0, 3, 9), Block(48, 3, 10)}), {}, 0},
        UserDataCase{
            "SizeBelowTheHeaderIsCorrupt", 1024, 0, 1024, Join({Block(39, 3, 11), Block(48, 3, 12)}), {}, 0},
        UserDataCase{"GoodBlockBeforeACorruptOneIsKept",
                     1024,
                     0,
                     1024,
                     Join({Block(48, 3, 13), Block(0, 3, 14), std::vector<uint8_t>(40, 0)}),
                     {13},
                     0},
        UserDataCase{"CorruptAcrossTheWrap",
                     256,
                     256 - 8,
                     1024,
                     Join({Block(20, 3, 15), std::vector<uint8_t>(40, 0)}),
                     {},
                     0}),
    [](const ::testing::TestParamInfo<UserDataCase>& i) { return std::string(i.param.name); });

TEST_F(VideoDecoder, CorruptUserDataDoesNotStallTheNextBlocks) {
    std::vector<uint8_t> buffer(1024);
    KEST_UD_CONFIG config{1, buffer.data(), buffer.size()};
    ASSERT_EQ(aal::Action(AAL_ACTION_VDC_SET_USERDATA, 0, &config, OnUserData, &path), KEST_SUCCESS);
    sim::nexus::PushUserData(Main(), Block(0, 3, 1));
    sim::Pump();
    sim::nexus::PushUserData(Main(), Block(48, 3, 2));
    sim::Pump();
    std::lock_guard<std::mutex> g(gReports.m);
    ASSERT_EQ(gReports.blocks.size(), 1u);
    EXPECT_EQ(gReports.blocks[0].back(), 2);
}

TEST_F(VideoDecoder, WriteOffsetRestartsAtTheBufferStart) {
    std::vector<uint8_t> buffer(100);
    KEST_UD_CONFIG config{1, buffer.data(), buffer.size()};
    ASSERT_EQ(aal::Action(AAL_ACTION_VDC_SET_USERDATA, 0, &config, OnUserData, &path), KEST_SUCCESS);
    sim::nexus::PushUserData(Main(), Block(64, 3, 1));
    sim::Pump();
    EXPECT_EQ(gUDWrite, 64u);
    sim::nexus::PushUserData(Main(), Block(64, 3, 2));
    sim::Pump();
    EXPECT_EQ(gUDWrite, 64u);
    EXPECT_EQ(buffer[63], 2);
}

TEST_F(VideoDecoder, UserDataOffConsumesWithoutDelivering) {
    std::vector<uint8_t> buffer(1024);
    KEST_UD_CONFIG config{1, buffer.data(), buffer.size()};
    ASSERT_EQ(aal::Action(AAL_ACTION_VDC_SET_USERDATA, 0, &config, OnUserData, &path), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::VideoDecoderSettings(Main()).userDataEnabled);
    // A zero size switches user data off and clears the configuration.
    KEST_UD_CONFIG off{1, buffer.data(), 0};
    ASSERT_EQ(aal::Action(AAL_ACTION_VDC_SET_USERDATA, 0, &off, OnUserData, &path), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::VideoDecoderSettings(Main()).userDataEnabled);
    EXPECT_EQ(gUDConfig.buffer, nullptr);
    EXPECT_EQ(Count("NEXUS_VideoDecoder_FlushUserData"), 1);
}

TEST_F(VideoDecoder, PipUserDataReachesThePipCallback) {
    std::vector<uint8_t> buffer(1024);
    KEST_UD_CONFIG config{1, buffer.data(), buffer.size()};
    ASSERT_EQ(aal::Action(AAL_ACTION_VDC_SET_USERDATA, 0, &config, OnUserData, &pipPath), KEST_SUCCESS);
    EXPECT_EQ(pVdcUserDataCallback, nullptr);
    auto* pip = static_cast<NEXUS_VideoDecoderHandle>(hVdc1);
    sim::nexus::PushUserData(pip, Block(48, 3, 0x5A));
    sim::Pump();
    std::lock_guard<std::mutex> g(gReports.m);
    ASSERT_EQ(gReports.blocks.size(), 1u);
    EXPECT_EQ(gReports.contexts[0], &pipPath);
}

TEST_F(VideoDecoder, DriverFailuresBecomeTwelveAndTimeOutsGoOn) {
    OpenVideoPidChannel();
    ASSERT_EQ(Config(), KEST_SUCCESS);
    sim::Fail("NEXUS_VideoDecoder_Start", 1, NEXUS_UNKNOWN);
    EXPECT_EQ(Start(), KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(last_acl_error, NEXUS_UNKNOWN);
    sim::Fail("NEXUS_VideoInput_SetResumeMode", 1, NEXUS_TIMEOUT);
    EXPECT_EQ(Config(), KEST_SUCCESS);
    sim::Fail("NEXUS_VideoInput_SetResumeMode", 1, NEXUS_UNKNOWN);
    EXPECT_EQ(Config(), KEST_ERR_UNSUPPORTED);
}

} // namespace
