// Picture-processing settings actions: which words land in which driver fields, that one
// control leaves the others' settings alone, and how driver failures come back.
#include <atomic>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/nexus/nexus_display.h"
#include "platform/nexus/nexus_platform.h"
#include "tests/kest/window_pp/window_pp_fixture.h"

namespace {

using window_pp_test::WindowPpTest;

// Sends set and get actions through aal::Action, each with a destination and raw argument words,
// and compares the simulated driver's window state with what was sent. The inherited fixture opens
// the library and clears the call log before each test, so call counts cover the test body, and
// Picture() copies a window's state as it stands at that moment. Several tests first give a
// neighbouring field a distinctive value, so that an action which rebuilds a whole record instead
// of changing its own part is noticed. Failures are injected by driver function name just before
// the action that runs into them.
class Settings : public WindowPpTest {};

// The two noise words come back in the opposite order to the one they were sent in: 10, 20 is read
// as 20, 10. A caller that feeds a read straight back into a set therefore exchanges them.
TEST_F(Settings, NoiseReductionStoresAnrWordsSwappedAndReportsDnrOnlyWhenOn) {
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_ANR, KEST_DEST_MAIN, 1, 10, 20), KEST_SUCCESS);
    EXPECT_EQ(Picture().anr.mode, static_cast<uint32_t>(NEXUS_VideoWindowFilterMode_eEnable));
    uint32_t on = 0;
    int32_t second = 0, third = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_GET_ANR, KEST_DEST_MAIN, &on, &second, &third), KEST_SUCCESS);
    EXPECT_EQ(on, 1u);
    EXPECT_EQ(second, 20);
    EXPECT_EQ(third, 10);
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_ANR, KEST_DEST_MAIN, 0, 10, 20), KEST_SUCCESS);
    aal::Action(AAL_ACTION_WINDOW_GET_ANR, KEST_DEST_MAIN, &on, &second, &third);
    EXPECT_EQ(on, 0u);

    // Levels: first filter w4, second w2, third w3; all modes w1.
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_DNR, KEST_DEST_MAIN, 3, 5, 6, 7), KEST_SUCCESS);
    // Distinct levels 5, 6 and 7 show which word reaches which filter; equal ones would hide a
    // mix-up.
    const NEXUS_VideoWindowDnrSettings dnr = Picture().dnr;
    EXPECT_EQ(dnr.mnr.mode, 3u);
    EXPECT_EQ(dnr.bnr.mode, 3u);
    EXPECT_EQ(dnr.dcr.mode, 3u);
    EXPECT_EQ(dnr.mnr.level, 7);
    EXPECT_EQ(dnr.bnr.level, 5);
    EXPECT_EQ(dnr.dcr.level, 6);
    int32_t level = 0;
    // The get has room for one level and returns the bnr one, here 5.
    aal::Action(AAL_ACTION_WINDOW_GET_DNR, KEST_DEST_MAIN, &on, &level);
    EXPECT_EQ(on, 1u);
    EXPECT_EQ(level, 5);
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_DNR, KEST_DEST_MAIN, 0, 5, 6, 7), KEST_SUCCESS);
    aal::Action(AAL_ACTION_WINDOW_GET_DNR, KEST_DEST_MAIN, &on, &level);
    EXPECT_EQ(on, 0u);
    // With mode 0 the level reads as 0 although the set passed 5 again, so a get cannot recover
    // the levels sent while the filters are off.
    EXPECT_EQ(level, 0);
}

// One row: the three words sent to the game mode action and the two driver fields they should
// produce. The delay flag and the deinterlacer's value are listed apart because they follow
// different conditions.
struct GameModeCase {
    const char* name;
    uintptr_t enable, first, second;
    bool delayEnabled;
    uint32_t deinterlacerGameMode;
};

class GameMode : public WindowPpTest, public ::testing::WithParamInterface<GameModeCase> {};

// The delay is enabled when the enable word and both delay words are non-zero, while the
// deinterlacer looks at the enable word alone. With 1, 0, 2 the delay stays off but the
// deinterlacer still gets 9. The delay words are stored as sent in each case, even when the delay
// is off.
TEST_P(GameMode, DelayNeedsBothWordsWhileTheDeinterlacerFollowsTheEnable) {
    const GameModeCase& c = GetParam();
    // Gives the deinterlacer a state that could be lost, since the game mode action writes to the
    // same settings record.
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_DEINTERLACE, KEST_DEST_MAIN, 1, 33), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_GAME_MODE, KEST_DEST_MAIN, c.enable, c.first, c.second),
              KEST_SUCCESS);
    const sim::nexus::WindowPictureState p = Picture();
    EXPECT_EQ(p.gameMode.enable, c.delayEnabled);
    EXPECT_EQ(p.gameMode.delay[0], c.first);
    EXPECT_EQ(p.gameMode.delay[1], c.second);
    EXPECT_EQ(p.mad.gameMode, c.deinterlacerGameMode);
    // The rest of the deinterlacer's settings stay.
    EXPECT_TRUE(p.mad.deinterlace);
    EXPECT_EQ(p.mad.level, 33u);
}

// Each delay word is zeroed in a row of its own, so a condition that looks at just one of them
// fails a case.
INSTANTIATE_TEST_SUITE_P(Words, GameMode,
                         ::testing::Values(GameModeCase{"On", 1, 4, 2, true, 9},
                                           GameModeCase{"OnWithoutFirstWord", 1, 0, 2, false, 9},
                                           GameModeCase{"OnWithoutSecondWord", 1, 4, 0, false, 9},
                                           GameModeCase{"Off", 0, 4, 2, false, 0}),
                         [](const ::testing::TestParamInfo<GameModeCase>& i) {
                             // GoogleTest appends this string to the test's name, so row names
                             // must be unique and free of spaces and punctuation.
                             return std::string(i.param.name);
                         });

// The delay is written before the deinterlacer, and its failure ends the action there. Reversing
// the two writes would leave the deinterlacer in game mode after a call that reported an error.
TEST_F(Settings, GameModeDelayFailureLeavesTheDeinterlacer) {
    sim::Fail("NEXUS_VideoWindow_SetGameModeDelay", 1, NEXUS_NOT_SUPPORTED);
    EXPECT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_GAME_MODE, KEST_DEST_MAIN, 1, 4, 2), KEST_ERR_UNSUPPORTED);
    EXPECT_EQ(Count("NEXUS_VideoWindow_SetMadSettings"), 0);
    EXPECT_EQ(Picture().mad.gameMode, 0u);
}

TEST_F(Settings, FrameRateConversionFlagFollowsModesSixAndSeven) {
    // The modes alternate between flag on and flag off, so the loop sees the flag cleared again as
    // well as set.
    const std::pair<uint32_t, bool> kModes[] = {{6, true}, {5, false}, {7, true}, {0, false}};
    for (const auto& [mode, flag] : kModes) {
        ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_FRC, KEST_DEST_PIP, mode), KEST_SUCCESS);
        EXPECT_EQ(Picture(Pip()).frc.modeFlag, flag) << mode;
        // 99 is none of the modes sent, so a get that writes nothing cannot pass by accident.
        uint32_t read = 99;
        aal::Action(AAL_ACTION_WINDOW_GET_FRC, KEST_DEST_PIP, &read);
        EXPECT_EQ(read, mode);
    }
    EXPECT_EQ(Picture(Main()).frc.mode, 0u);
}

// Setting the deinterlacer on the other two destinations reports success without calling the
// driver, so the result code does not tell a caller that anything was changed.
TEST_F(Settings, DeinterlacerIsSetOnTheMainWindowOnly) {
    for (uintptr_t pip : {uintptr_t{KEST_DEST_PIP}, uintptr_t{KEST_DEST_SECONDARY}})
        ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_DEINTERLACE, pip, 1, 5), KEST_SUCCESS);
    EXPECT_EQ(Count("NEXUS_VideoWindow_SetMadSettings"), 0);
    EXPECT_FALSE(Picture(Pip()).mad.deinterlace);

    // Destination 3 is none of the windows' bits alone: the main window.
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_DEINTERLACE, 3, 1, 5), KEST_SUCCESS);
    // The word 7 is taken as a plain on/off value and reads back below as 1.
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_PULLDOWN_22, KEST_DEST_MAIN, 7), KEST_SUCCESS);
    // Each variable starts at something other than its expected result, so a get that leaves it
    // alone is caught. The 9 does this for the 3:2 pulldown, which should read 0.
    uint32_t enabled = 0, word = 0, pulldown32 = 9, pulldown22 = 0;
    aal::Action(AAL_ACTION_WINDOW_GET_DEINTERLACE, KEST_DEST_MAIN, &enabled, &word);
    aal::Action(AAL_ACTION_WINDOW_GET_PULLDOWN_32, KEST_DEST_MAIN, &pulldown32);
    aal::Action(AAL_ACTION_WINDOW_GET_PULLDOWN_22, KEST_DEST_MAIN, &pulldown22);
    EXPECT_EQ(enabled, 1u);
    EXPECT_EQ(word, 5u);
    EXPECT_EQ(pulldown32, 0u);
    EXPECT_EQ(pulldown22, 1u);
}

// Brightness, contrast, saturation and hue are all written before the first is read back. Checking
// each one right after its set would miss a later set that resets the earlier ones.
TEST_F(Settings, PictureControlsChangeOnlyTheirOwnValue) {
    const struct {
        AAL_ACTION get, set;
        int16_t value;
    } kControls[] = {{AAL_ACTION_WINDOW_GET_BRIGHTNESS, AAL_ACTION_WINDOW_SET_BRIGHTNESS, -120},
                     {AAL_ACTION_WINDOW_GET_CONTRAST, AAL_ACTION_WINDOW_SET_CONTRAST, 300},
                     {AAL_ACTION_WINDOW_GET_SATURATION, AAL_ACTION_WINDOW_SET_SATURATION, -5},
                     {AAL_ACTION_WINDOW_GET_HUE, AAL_ACTION_WINDOW_SET_HUE, 77}};
    // Negative values travel as their low 16 bits: -120 is sent as 65416 (0xFF88), and the action
    // has to restore the sign.
    for (const auto& c : kControls)
        ASSERT_EQ(aal::Action(c.set, KEST_DEST_MAIN, static_cast<uint16_t>(c.value)), KEST_SUCCESS);
    for (const auto& c : kControls) {
        int16_t read = 0;
        aal::Action(c.get, KEST_DEST_MAIN, &read);
        EXPECT_EQ(read, c.value) << std::hex << c.get;
    }

    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_SHARPNESS, KEST_DEST_MAIN, 1), KEST_SUCCESS);
    EXPECT_TRUE(Picture().sharpness.enable);
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_SHARPNESS, KEST_DEST_MAIN, 0), KEST_SUCCESS);
    EXPECT_FALSE(Picture().sharpness.enable);
    // The action carries just an on/off word, yet the level stands at 8 after switching off, so
    // disabling does not zero it.
    EXPECT_EQ(Picture().sharpness.sharpness, 8);

    // Both halves of the RGB attenuation keep each other; a read writes them back as they were.
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_RGB_ATTENUATION, KEST_DEST_MAIN, 1, 2, 3), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_RGB_ATTENUATION_2, KEST_DEST_MAIN, 4, 5, 6), KEST_SUCCESS);
    int32_t a[3] = {}, o[3] = {};
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_GET_RGB_ATTENUATION, KEST_DEST_MAIN, &a[0], &a[1], &a[2]),
              KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_GET_RGB_ATTENUATION_2, KEST_DEST_MAIN, &o[0], &o[1], &o[2]),
              KEST_SUCCESS);
    EXPECT_EQ((std::vector<int32_t>{a[0], a[1], a[2], o[0], o[1], o[2]}),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    // Two sets and two gets make four driver writes, because each get of the attenuation also
    // writes the settings back.
    EXPECT_EQ(Count("NEXUS_PictureCtrl_SetRgbAttenuation"), 4);

    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_NONLINEAR_SCALER, KEST_DEST_MAIN, 2, 11, 12), KEST_SUCCESS);
    const NEXUS_VideoWindowScalerSettings scaler = Picture().scaler;
    // The first word, 2, counts as on; the other two are stored as the parameters.
    EXPECT_TRUE(scaler.nonLinearScaling);
    EXPECT_EQ(scaler.nonLinearParam[0], 11u);
    EXPECT_EQ(scaler.nonLinearParam[1], 12u);
}

TEST_F(Settings, LumaStatisticsAreReadOnlyFromAVisibleWindow) {
    uint32_t region[4] = {10, 20, 300, 400};
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_LUMA_STATS_REGION, KEST_DEST_MAIN, region), KEST_SUCCESS);
    const NEXUS_VideoWindowLumaStatsConfiguration config = Picture().lumaConfig;
    EXPECT_EQ(std::vector<uint32_t>(config.region, config.region + 4),
              std::vector<uint32_t>(region, region + 4));
    // The caller sends just the region; the mode of 2 is filled in by the action itself.
    EXPECT_EQ(config.mode, 2u);

    // The values differ from one another so that the order average, min, max can be checked; the
    // pixel count is not among the three words returned.
    NEXUS_VideoWindowLumaStatistics stats{};
    stats.average = 512;
    stats.pixelCount = 1000;
    stats.min = 64;
    stats.max = 940;
    sim::nexus::SetLumaStats(Main(), stats);
    // Starts from zeros so that a -1 must have been written by the action. The result has to be
    // success even when no statistics are available: callers recognise that case by the three -1
    // values.
    const auto read = [] {
        int32_t v[3] = {0, 0, 0};
        EXPECT_EQ(aal::Action(AAL_ACTION_WINDOW_GET_LUMA_STATS, KEST_DEST_MAIN, &v[0], &v[1], &v[2]),
                  KEST_SUCCESS);
        return std::vector<int32_t>(v, v + 3);
    };
    EXPECT_EQ(read(), (std::vector<int32_t>{512, 64, 940}));

    // A driver failure turns into -1 values and a printed line, not into an error result.
    sim::Fail("NEXUS_VideoWindow_GetLumaStats", 1, NEXUS_UNKNOWN);
    std::vector<int32_t> failed;
    const std::string out = Printed([&] { failed = read(); });
    EXPECT_EQ(failed, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_NE(out.find("[AAL_ACTION_WINDOW_GET_LUMA_STATS] failed (ret: 0x9)"), std::string::npos) << out;

    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_MUTE, KEST_DEST_MAIN, 1), KEST_SUCCESS);
    // The earlier reads did reach the driver; clearing the log lets the count below speak for the
    // muted read alone.
    sim::ClearCalls();
    EXPECT_EQ(read(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(Count("NEXUS_VideoWindow_GetLumaStats"), 0);
}

TEST_F(Settings, ColourRecordsPassThroughToTheirOwners) {
    NEXUS_ColorMatrix matrix{};
    matrix.shift = 10;
    // Gives each of the 15 coefficients its own value, some of them negative: index 0 is -7, index
    // 1 is -4 and index 14 is 35.
    for (int i = 0; i < 15; ++i)
        matrix.coeffMatrix[i] = i * 3 - 7;
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_COLOR_MATRIX_B, KEST_DEST_PIP, &matrix), KEST_SUCCESS);
    EXPECT_EQ(Picture(Pip()).nonLinear[NEXUS_NonLinearColorMatrix_eB].coeffMatrix[14], 35);
    // Matrix A belongs to the same window and must keep its zero shift when B is written.
    EXPECT_EQ(Picture(Pip()).nonLinear[NEXUS_NonLinearColorMatrix_eA].shift, 0);
    NEXUS_ColorMatrix read{};
    aal::Action(AAL_ACTION_WINDOW_GET_COLOR_MATRIX_B, KEST_DEST_PIP, &read);
    EXPECT_EQ(std::memcmp(&read, &matrix, sizeof matrix), 0);

    // The panel's matrix lives in the panel output's settings, beside fields it must not touch.
    auto* platform = static_cast<NEXUS_PlatformConfiguration*>(pNexusPlatform);
    NEXUS_PanelOutputHandle panel = platform->panelOutput[0];
    NEXUS_PanelOutputSettings panelSettings;
    NEXUS_PanelOutput_GetSettings(panel, &panelSettings);
    // Plants a value next to the colour matrix. The action must read the panel's settings, replace
    // the matrix and write them back; starting from a fresh record would lose this 3.
    panelSettings.dvoMode = 3;
    ASSERT_EQ(NEXUS_PanelOutput_SetSettings(panel, &panelSettings), NEXUS_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_PANEL_COLOR_MATRIX, 0, &matrix), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::PanelOutputSettings(panel).dvoMode, 3u);
    EXPECT_EQ(sim::nexus::PanelOutputSettings(panel).colorMatrix.coeffMatrix[1], -4);
    NEXUS_ColorMatrix panelRead{};
    aal::Action(AAL_ACTION_WINDOW_GET_PANEL_COLOR_MATRIX, 0, &panelRead);
    EXPECT_EQ(std::memcmp(&panelRead, &matrix, sizeof matrix), 0);

    NEXUS_PictureCtrlCm3dRegion region{};
    region.enabled = true;
    region.hueGain = 12;
    // The region's index follows the record pointer. The last index is NEXUS_CM3D_MAX_REGIONS - 1,
    // so the call at the end of this test is one past it.
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_CM3D_REGION, KEST_DEST_MAIN, &region, 5), KEST_SUCCESS);
    NEXUS_PictureCtrlCm3dRegion regionRead{};
    aal::Action(AAL_ACTION_WINDOW_GET_CM3D_REGION, KEST_DEST_MAIN, &regionRead, 5);
    EXPECT_TRUE(regionRead.enabled);
    EXPECT_EQ(regionRead.hueGain, 12);
    // The driver keeps a fixed number of regions.
    EXPECT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_CM3D_REGION, KEST_DEST_MAIN, &region, NEXUS_CM3D_MAX_REGIONS),
              KEST_ERR_UNSUPPORTED);
}

TEST_F(Settings, AdjustmentTablesReadTheDefaultsAndWriteTheCustomValues) {
    uint32_t pulldown[NEXUS_VIDEO_ADJ_32PULLDOWN_WORDS] = {};
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_GET_DEFAULT_PULLDOWN_32, KEST_DEST_MAIN, pulldown), KEST_SUCCESS);
    EXPECT_EQ(std::vector<uint32_t>(std::begin(pulldown), std::end(pulldown)),
              sim::nexus::DefaultPulldown32Values());
    uint32_t i2p[NEXUS_VIDEO_ADJ_I2P_WORDS] = {};
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_GET_DEFAULT_I2P, KEST_DEST_MAIN, i2p), KEST_SUCCESS);
    EXPECT_EQ(std::vector<uint32_t>(std::begin(i2p), std::end(i2p)), sim::nexus::DefaultI2PValues());

    // One changed word in each table tells the custom values from the defaults, so storing the
    // defaults again would fail the comparison.
    pulldown[7] = 0x77;
    i2p[19] = 0x99;
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_PULLDOWN_32_VALUES, KEST_DEST_MAIN, pulldown), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_I2P_VALUES, KEST_DEST_MAIN, i2p), KEST_SUCCESS);
    EXPECT_EQ(Picture().pulldown32Custom, std::vector<uint32_t>(std::begin(pulldown), std::end(pulldown)));
    EXPECT_EQ(Picture().i2pCustom, std::vector<uint32_t>(std::begin(i2p), std::end(i2p)));
}

// Driver errors come back as KEST_ERR_UNSUPPORTED, with the failed call's text and its code in hex
// printed. The timeout is the exception: the action carries on and reports success.
TEST_F(Settings, DriverFailureIsTwelveWithItsLineAndATimeOutGoesOn) {
    sim::Fail("NEXUS_VideoWindow_SetAnrSettings", 1, NEXUS_NOT_SUPPORTED);
    KEST_RESULT rc = KEST_SUCCESS;
    const std::string out =
        Printed([&] { rc = aal::Action(AAL_ACTION_WINDOW_SET_ANR, KEST_DEST_MAIN, 1, 1, 1); });
    EXPECT_EQ(rc, KEST_ERR_UNSUPPORTED);
    EXPECT_NE(out.find("NEXUS_VideoWindow_SetAnrSettings(hWindow, &anrSettings) FAILED : error = 0x8"),
              std::string::npos)
        << out;
    // The library's result is the same for different driver errors, so the driver's own code is
    // kept here.
    EXPECT_EQ(last_acl_error, static_cast<KEST_RESULT>(NEXUS_NOT_SUPPORTED));

    sim::Fail("NEXUS_PictureCtrl_SetCommonSettings", 1, NEXUS_TIMEOUT);
    EXPECT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_HUE, KEST_DEST_MAIN, 5), KEST_SUCCESS);

    // A read that writes back reports the write.
    sim::Fail("NEXUS_PictureCtrl_SetRgbAttenuation", 1, NEXUS_UNKNOWN);
    int32_t v[3];
    EXPECT_EQ(aal::Action(AAL_ACTION_WINDOW_GET_RGB_ATTENUATION, KEST_DEST_MAIN, &v[0], &v[1], &v[2]),
              KEST_ERR_UNSUPPORTED);
}

// Mute and dynamic contrast run against the same window from two threads. If one action could
// write back settings it had read before the other's change, an older gain might return or the
// enabled flag might end up wrong.
TEST_F(Settings, DynamicContrastGainSurvivesMuteFromAnotherThread) {
    constexpr int kRounds = 200;
    // Holds the second thread back until this one is about to start its own loop, so that the two
    // loops overlap.
    std::atomic<bool> go{false};
    std::thread muter([&] {
        while (!go)
            std::this_thread::yield();
        // Even rounds mute and odd rounds unmute. The last round is 199, so the window ends up
        // shown; an odd kRounds would leave it muted and break the final check.
        for (int i = 0; i < kRounds; ++i)
            aal::Action(AAL_ACTION_WINDOW_SET_MUTE, KEST_DEST_MAIN, i % 2 == 0 ? 1 : 0);
    });
    go = true;
    for (int i = 1; i <= kRounds; ++i)
        ASSERT_EQ(aal::Action(AAL_ACTION_WINDOW_SET_DYNAMIC_CONTRAST, KEST_DEST_MAIN, i), KEST_SUCCESS);
    // Both threads must have finished before the state is read, or a pending mute could still
    // change it.
    muter.join();
    const NEXUS_PictureCtrlContrastStretch contrast = sim::nexus::WindowContrastStretch(Main());
    // Gains rise from 1 to 200, so anything lower means a later write was overwritten by an older
    // one.
    EXPECT_EQ(contrast.gain, kRounds);
    EXPECT_TRUE(contrast.enabled); // the last mute showed the window
}

} // namespace
