// PC-input adjustment and picture geometry: what reaches the analog video decoder, the
// configuration manager's properties and its scaling service.
#include <array>

#include "src/KEST/kest_state.h"
#include "tests/kest/state/state_fixture.h"

namespace {

using kest_test::Logged;
using kest_test::StateTest;
using kest_test::TheServices;

constexpr AAL_ACTION kAutoSync = 0x0F000011;
constexpr AAL_ACTION kSetPhase = 0x0F000012;
constexpr AAL_ACTION kGetPhase = 0x0F000013;
constexpr AAL_ACTION kSetClock = 0x0F000016;
constexpr AAL_ACTION kSetParams = 0x0F000039;
constexpr AAL_ACTION kSetVgaLut = 0x07000021;

bool Wrote(int id, int value) {
    const std::string needle = "," + std::to_string(id) + "," + std::to_string(value);
    for (const std::string& a : Logged("TUZK_SetPathProperty"))
        if (a.size() >= needle.size() && a.compare(a.size() - needle.size(), needle.size(), needle) == 0)
            return true;
    return false;
}

class PcInput : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        path = Path(0);
        path->info.inputType = RUQ_INPUT_TYPE_VGA;
    }
    void Property(int id, int value) { sim::tuzk::SetProperty(0, path->info.sourceId, id, value); }
    KEST_PATH* path = nullptr;
};

TEST_F(PcInput, PhaseUpTo64) {
    EXPECT_EQ(kest_vga_setphase(path, 64, 0, 0), KEST_SUCCESS);
    ASSERT_EQ(stub->Seen(kSetPhase).size(), 1u);
    EXPECT_EQ(stub->Seen(kSetPhase)[0].w[0], 1u);
    EXPECT_EQ(stub->Seen(kSetPhase)[0].w[1], 64u);
    EXPECT_EQ(kest_vga_setphase(path, 65, 0, 0), KEST_ERR_OUT_OF_RANGE);
    EXPECT_EQ(stub->Seen(kSetPhase).size(), 1u);
}

TEST_F(PcInput, AutoAdjustmentUsesTheCacheOrRunsAutoSync) {
    // Nothing stored: auto-sync runs, and its callback writes the four properties.
    ASSERT_EQ(KEST_SetVideoState(0, 16, std::array<uint32_t, 2>{}.data()), KEST_SUCCESS);
    ASSERT_EQ(stub->Seen(kAutoSync).size(), 1u);
    EXPECT_TRUE(stub->Seen(kSetParams).empty());
    const KEST_VGA_STATUS found{{0, 0}, {12, 12, 12}, 1040, -3, 5};
    auto callback =
        reinterpret_cast<KEST_RESULT (*)(KEST_PATH*, const KEST_VGA_STATUS*)>(stub->Seen(kAutoSync)[0].w[0]);
    ASSERT_EQ(callback, &kest_vga_autosync_callback);
    EXPECT_EQ(callback(path, &found), KEST_SUCCESS);
    EXPECT_TRUE(Wrote(92, -3) && Wrote(93, 5) && Wrote(96, 1040) && Wrote(95, 12));
    EXPECT_EQ(TheServices().vgaParamsUpdates, 1);

    // A stored position: the cached set goes in one call, without auto-sync.
    stub->Clear();
    TheServices().autoPropertyRc = 0;
    TheServices().autoPosition = 17;
    Property(93, 9);
    Property(96, 1000);
    Property(95, 30);
    ASSERT_EQ(KEST_SetVideoState(0, 16, std::array<uint32_t, 2>{}.data()), KEST_SUCCESS);
    EXPECT_TRUE(stub->Seen(kAutoSync).empty());
    EXPECT_EQ(stub->Seen(kSetParams).size(), 1u);
}

TEST_F(PcInput, CachedSetCarriesTheStoredValues) {
    TheServices().autoPropertyRc = 0;
    TheServices().autoPosition = 17;
    Property(93, 9);
    Property(96, 1000);
    Property(95, 30);
    KEST_VGA_STATUS seen{};
    stub->On(kSetParams, [&](uintptr_t* w) {
        seen = *reinterpret_cast<const KEST_VGA_STATUS*>(w[0]);
        return 0;
    });
    ASSERT_EQ(kest_vga_autofeature(path, 0), KEST_SUCCESS);
    EXPECT_EQ(seen.hOffset, 17);
    EXPECT_EQ(seen.vOffset, 9);
    EXPECT_EQ(seen.clock, 1000u);
    EXPECT_EQ(seen.phase[0], 30u);
    EXPECT_EQ(seen.phase[2], 30u);
}

TEST_F(PcInput, AutoClockAndPhase) {
    int32_t clock = 55;
    ASSERT_EQ(kest_vga_autoclock(path, nullptr, &clock), KEST_SUCCESS);
    EXPECT_EQ(clock, 0);
    EXPECT_EQ(stub->Seen(kSetClock)[0].w[0], 0u);
    EXPECT_TRUE(Wrote(96, 0));
    stub->On(kGetPhase, [](uintptr_t* w) {
        *reinterpret_cast<int32_t*>(w[0]) = 21;
        return 0;
    });
    int32_t phase = 0;
    ASSERT_EQ(kest_vga_autophase(path, nullptr, &phase), KEST_SUCCESS);
    EXPECT_EQ(phase, 21);
    EXPECT_TRUE(Wrote(95, 21));
}

TEST_F(PcInput, ColourTableGoesOnceForTheFirstVgaRequest) {
    EXPECT_EQ(kest_vga_loadtable(RUQ_INPUT_TYPE_COMPONENT, 0, 0, 0), KEST_SUCCESS);
    EXPECT_EQ(TheServices().lutRequests, 0);
    ASSERT_EQ(kest_vga_loadtable(RUQ_INPUT_TYPE_VGA, 0, 1, 2), KEST_SUCCESS);
    const auto sent = stub->Seen(kSetVgaLut);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].w[0], 1u);
    EXPECT_EQ(sent[1].w[0], 2u);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(sent[0].w[1])[0], 1u); // the data after the header words
    EXPECT_EQ(sent[0].w[2], 4u);
    ASSERT_EQ(kest_vga_loadtable(RUQ_INPUT_TYPE_VGA, 0, 1, 2), KEST_SUCCESS);
    EXPECT_EQ(stub->Seen(kSetVgaLut).size(), 2u);
    EXPECT_EQ(TheServices().lutRequests, 1);
}

TEST_F(PcInput, GeometryAsksTheScalingService) {
    Property(87, 3);
    Property(97, 1800);
    Property(98, 1000);
    Property(92, 4);
    Property(93, -2);
    const KEST_VIDEO_POSITION pos{92, 11, 22};
    ASSERT_EQ(kest_set_hv_resize(path, &pos), KEST_SUCCESS);
    ASSERT_EQ(kest_set_hv_crop(path, &pos), KEST_SUCCESS);
    ASSERT_EQ(kest_set_hv_move(path, &pos), KEST_SUCCESS);
    const auto& s = TheServices().scaling;
    ASSERT_EQ(s.size(), 3u);
    // Resize: the record's sizes at the stored position.
    EXPECT_EQ(s[0].placement, 3);
    EXPECT_EQ(s[0].a, 22);
    EXPECT_EQ(s[0].b, 11);
    EXPECT_EQ(s[0].h, 4);
    EXPECT_EQ(s[0].v, -2);
    EXPECT_EQ(s[0].mode, 0);
    // Crop and move: the stored sizes at the record's position.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(s[i].a, 1800);
        EXPECT_EQ(s[i].b, 1000);
        EXPECT_EQ(s[i].h, 22);
        EXPECT_EQ(s[i].v, 11);
        EXPECT_EQ(s[i].mode, i == 2 ? 1 : 0);
    }
}

TEST_F(PcInput, CropItemWritesOnePositionAndReadsTheOther) {
    Property(93, 6);
    KEST_VIDEO_POSITION pos{92, 0, 15};
    ASSERT_EQ(KEST_SetVideoState(0, 20, &pos), KEST_SUCCESS);
    EXPECT_TRUE(Wrote(92, 15));
    EXPECT_EQ(pos.down, 6);
    ASSERT_EQ(TheServices().scaling.size(), 1u);
    EXPECT_EQ(TheServices().scaling[0].h, 15);
    EXPECT_EQ(TheServices().scaling[0].v, 6);
}

} // namespace
