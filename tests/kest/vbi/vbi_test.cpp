// Captions, XDS and user data handed to the video decoders through the exported interface.
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/kest_vbi.h"
#include "tests/kest/kest_fixture.h"

namespace {

using kest_test::ComponentRecorder;
using kest_test::Hex;
using kest_test::KestTest;

constexpr AAL_ACTION kSetCc = 0x0F000034, kGetCc = 0x0F000035, kSetXds = 0x0F000036, kGetXds = 0x0F000037;

class Vbi : public KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        sim::ClearCalls();
    }
    // The codes of the analog video decoder's and video decoder's actions, in call order.
    static std::vector<std::string> DecoderActions() {
        std::vector<std::string> out;
        for (const std::string& a : ComponentRecorder::Ops("action"))
            if (a.rfind("0xf0000", 0) == 0 || a.rfind("0x3000007", 0) == 0)
                out.push_back(a);
        return out;
    }
    ComponentRecorder recorder;
    uint8_t cc[64] = {}, xds[64] = {};
    KEST_VBI_REGISTRATION reg{sizeof cc, cc, nullptr, [](void*, int) {}, sizeof xds, xds, nullptr, [](void*, int) {}};
};

TEST_F(Vbi, RegistersCaptionsBeforeXdsOnThePathsVideoOutputsThenReads) {
    ASSERT_EQ(KEST_VBI_Register(0, KEST_VBI_CC | KEST_VBI_XDS, &reg), KEST_SUCCESS);
    uint8_t out[KEST_VBI_ELEMENT_BYTES * 4];
    uint32_t count = 99;
    ASSERT_EQ(KEST_VBI_GetVBIData(0, KEST_VBI_DATA_CC, 4, out, &count), KEST_SUCCESS);
    ASSERT_EQ(KEST_VBI_GetVBIData(0, KEST_VBI_DATA_XDS, 4, out, &count), KEST_SUCCESS);
    const std::string buffer = std::to_string(reinterpret_cast<uintptr_t>(out));
    // Path 0 drives the main window (mask 249 & 7 = 1); the reads hand over the output array.
    EXPECT_EQ(DecoderActions(), (std::vector<std::string>{Hex(kSetCc) + " 1", Hex(kSetXds) + " 1",
                                                           Hex(kGetCc) + " " + buffer, Hex(kGetXds) + " " + buffer}));
}

TEST_F(Vbi, AFailingCaptionRegistrationLeavesXdsAlone) {
    recorder.FailOp("action", Hex(kSetCc) + " 1", KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(KEST_VBI_Register(0, KEST_VBI_CC | KEST_VBI_XDS, &reg), KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(DecoderActions(), std::vector<std::string>{Hex(kSetCc) + " 1"});
}

TEST_F(Vbi, EntryChecksInTheirOrder) {
    uint8_t out[KEST_VBI_ELEMENT_BYTES];
    uint32_t count = 0;
    EXPECT_EQ(KEST_VBI_Register(2, 4, nullptr), KEST_ERR_INVALID_PATH);
    EXPECT_EQ(KEST_VBI_Register(0, 4, nullptr), KEST_ERR_OUT_OF_RANGE);
    EXPECT_EQ(KEST_VBI_Register(0, 3, nullptr), KEST_ERR_NULL_POINTER);
    EXPECT_EQ(KEST_VBI_Register(1, 0, &reg), KEST_SUCCESS); // mask 0: nothing to register
    EXPECT_EQ(KEST_VBI_GetVBIData(2, 0, 1, out, &count), KEST_ERR_INVALID_PATH);
    EXPECT_EQ(KEST_VBI_GetVBIData(0, 0, 1, nullptr, &count), KEST_ERR_NULL_POINTER);
    EXPECT_EQ(KEST_VBI_GetVBIData(0, 0, 1, out, nullptr), KEST_ERR_NULL_POINTER);
    EXPECT_EQ(KEST_VBI_GetVBIData(0, 2, 1, out, &count), KEST_ERR_INVALID_MODE);
    EXPECT_EQ(KEST_UD_Configure(2, 1, out, sizeof out), KEST_ERR_INVALID_PATH);
    EXPECT_TRUE(DecoderActions().empty());

    KEST_Terminate();
    EXPECT_EQ(KEST_VBI_Register(0, 3, &reg), KEST_ERR_NOT_INITIALIZED);
    EXPECT_EQ(KEST_VBI_GetVBIData(0, 2, 1, out, &count), KEST_ERR_NOT_INITIALIZED);
    EXPECT_EQ(KEST_UD_Configure(0, 1, out, sizeof out), KEST_ERR_NOT_INITIALIZED);
}

// Words the video decoder's action received.
struct Captured {
    uintptr_t w[4] = {};
    KEST_UD_CONFIG config{};
};
Captured gCaptured;

TEST_F(Vbi, UserDataConfigurationGoesToTheVideoDecoderWithThePathAsContext) {
    int slot = 0;
    while (component_table[slot]->id != AAL_COMPONENT_VDC)
        ++slot;
    AAL_COMPONENT* kept = component_table[slot];
    AAL_COMPONENT catcher = *kept;
    catcher.action = [](AAL_COMPONENT*, AAL_ACTION, uintptr_t* w) -> KEST_RESULT {
        std::copy(w, w + 4, gCaptured.w);
        gCaptured.config = *reinterpret_cast<const KEST_UD_CONFIG*>(w[1]);
        return KEST_SUCCESS;
    };
    component_table[slot] = &catcher;
    uint8_t buffer[256];
    const KEST_RESULT rc = KEST_UD_Configure(1, 1, buffer, sizeof buffer);
    component_table[slot] = kept;
    ASSERT_EQ(rc, KEST_SUCCESS);
    EXPECT_EQ(gCaptured.w[0], 0u); // path 1 drives no video output yet
    EXPECT_EQ(gCaptured.config.enable, 1u);
    EXPECT_EQ(gCaptured.config.buffer, buffer);
    EXPECT_EQ(gCaptured.config.size, sizeof buffer);
    EXPECT_EQ(gCaptured.w[3], reinterpret_cast<uintptr_t>(Path(1)));
}

} // namespace
