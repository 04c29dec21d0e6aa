/*
 * Tests the Lumisense backlight control: sensor reading to target level by a preset's curve, the
 * moves towards that target tick by tick, film detection, the property offsets written, the
 * generated tables and the gamma table. Most tests call RunTick() themselves and look at State()
 * and the logged writes, so no thread or real time is involved. The last test runs the real task
 * with a clock that does not wait. State is shared between tests, so the fixture resets it before
 * each one and ends the task after it.
 */
#include "app/utility_lumisense/LumisenseTables.h"
#include "app/utility_lumisense/lumisense.h"
#include "app/utility_lumisense/utility_lumisense.h"
#include "os/NoltCore.h"
#include "platform/board/board_sim.h"
#include "platform/hgl/hgl_picture_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/sim.h"
#include "platform/ruq/ruq_sim.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Positions of the tables in the order that TableValue() and the all[] list further down use.
constexpr int kGGain = 1, kBGain = 2, kDCGain = 3, kColor = 4, kSharpness = 6;

// A sensor reading that gives this percent.
uint16_t ReadingFor(int percent) {
    // Rounds up, because the percent is cut down again when the reading is converted back. For 37
    // this gives 379, and 379 x 100 / 1023 is 37; with 378 it would be 36.
    return uint16_t((percent * 1023 + 99) / 100);
}

class LumisenseTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::board::Reset();
        sim::Reset();
        // A curve that is easy to read: point d is 10 x d (target = percent).
        for (int32_t preset = 0; preset < sim::hgl::kCurvePresets; ++preset)
            for (int32_t d = 0; d < sim::hgl::kCurveLevels; ++d)
                sim::hgl::SetBacklightCurvePoint(preset, d, 10 * d);
        lumisense::ResetState();
        // Setup may leave calls in the log, and the tests compare whole lists of writes.
        sim::ClearCalls();
    }
    void TearDown() override {
        // The task must end first, since it may still be using the clock and the simulators that
        // are reset below.
        lumisense::Terminate();
        lumisense::SetClock(nullptr);
        NoltCore_Term();
        sim::board::Reset();
        sim::Reset();
    }
    static void Sensor(int percent) { sim::ruq::SetLightSensor(ReadingFor(percent)); }
    static void Preset(int32_t preset) { sim::hgl::SetValue("VideoPreset", preset, 0); }
    // Ticks until the backlight stops moving (at most n); the levels after each tick.
    static std::vector<int> Ticks(int n) {
        std::vector<int> levels;
        // One entry for each of the n ticks, unchanged levels included, so entry 8 is the level
        // after the ninth tick.
        for (int i = 0; i < n; ++i) {
            lumisense::RunTick();
            levels.push_back(lumisense::State().current);
        }
        return levels;
    }
    // Runs ticks until the current level is the target and the sub-count is back at 0, so
    // that the next tick reads the sensor.
    static void Settle() {
        for (int i = 0; i < 40; ++i) {
            lumisense::RunTick();
            const lumisense::Snapshot s = lumisense::State();
            if (s.current == s.target && s.subCount == 0)
                return;
        }
        // FAIL() leaves only this helper; the calling test goes on with the failure recorded.
        FAIL() << "the backlight did not settle";
    }
    // The property writes, "property value".
    static std::vector<std::string> Writes() {
        std::vector<std::string> out;
        for (const std::string& c : sim::CallNames("HGL_SetVideoPropertyOffset", true))
            out.push_back(c.substr(c.find(' ') + 1));
        return out;
    }
};

TEST_F(LumisenseTest, TargetInterpolatesTheCurveOfTheMainWindowsPreset) {
    Preset(3);
    // Only the curve of preset 3 is changed, so a result taken from another preset's curve would
    // be wrong.
    sim::hgl::SetBacklightCurvePoint(3, 3, 40);
    sim::hgl::SetBacklightCurvePoint(3, 4, 65);
    sim::hgl::SetBacklightCurvePoint(3, 0, 7);
    sim::hgl::SetBacklightCurvePoint(3, 10, 93);
    struct Case {
        int32_t reading;
        int16_t target;
    };
    // The first case fixes the order of the arithmetic: 25 / 10 is cut to 2 before it is
    // multiplied, which gives 40 + 14 = 54, where exact interpolation would give about 57.
    const Case cases[] = {
        {379, 54},  // percent 37: 40 + 7 x (25 / 10, truncated)
        {1023, 93}, // percent 100: the last point
        {0, 7},     // percent 0: the first point
        {5000, 93}, // above the sensor's range: clamped
        {-5, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lumisense::BacklightIndex(c.reading), c.target) << c.reading;
}

TEST_F(LumisenseTest, CurvePointsOutsideTheLevelsAreClamped) {
    sim::hgl::SetBacklightCurvePoint(0, 0, -30);
    sim::hgl::SetBacklightCurvePoint(0, 10, 250);
    EXPECT_EQ(lumisense::BacklightIndex(0), 0);
    EXPECT_EQ(lumisense::BacklightIndex(1023), 100);
    // The level reaches the tables only within 0 to 100.
    Preset(lumisense::kLumisensePreset);
    sim::ruq::SetLightSensor(1023);
    lumisense::RunTick();
    EXPECT_EQ(lumisense::State().current, 100);
    // Property 80 gets the level minus 50, so level 100 is written as 50.
    EXPECT_EQ(sim::hgl::Value("SetVideoPropertyOffset", 80), 50);
}

TEST_F(LumisenseTest, ZeroReadingsAreDistrustedThreeTimes) {
    sim::ruq::SetLightSensor(0);
    // A raised first point makes the difference visible between an ignored reading, which leaves
    // the level at -1, and an accepted zero, which gives 30.
    sim::hgl::SetBacklightCurvePoint(0, 0, 30);
    for (int i = 0; i < 3; ++i) {
        lumisense::RunTick();
        EXPECT_EQ(lumisense::State().current, -1) << "reading " << i + 1 << " ignored";
    }
    EXPECT_TRUE(Writes().empty()) << "nothing is written before a first level";
    EXPECT_EQ(sim::CallNames("RUQ_light_sensor_Get").size(), 3u) << "read on consecutive ticks";
    // The fourth zero in a row is believed. As there was no level before, the current level goes
    // to the target at once and 30 - 50 = -20 is written.
    lumisense::RunTick();
    EXPECT_EQ(lumisense::State().target, 30);
    EXPECT_EQ(lumisense::State().current, 30);
    EXPECT_EQ(Writes(), std::vector<std::string>{"80 -20"});
}

TEST_F(LumisenseTest, BigStepsAfterAStartThenRiseFastAndFallAtHalfSpeed) {
    Sensor(20);
    Settle();
    EXPECT_EQ(lumisense::State().current, 20);
    EXPECT_EQ(lumisense::State().firstSetup, 1) << "reaching the target on the first reading is no move";

    // First setup: 20 + 50 passes 60 by less than 50, so the level lands on 60 at once.
    Sensor(60);
    // Settle() left the sub-count at 0, so this very tick reads the new sensor value.
    lumisense::RunTick();
    EXPECT_EQ(lumisense::State().current, 60);
    EXPECT_EQ(lumisense::State().firstSetup, 0);
    Settle();

    // A fall: 4 levels on every second tick (and on the reset tick).
    Sensor(40);
    std::vector<int> fall = Ticks(10);
    // Only the changes are kept, since about half of the ticks in a fall leave the level alone.
    // From 60 to 40 takes 20 / 4 = 5 moves.
    std::vector<int> moves;
    int previous = 60;
    for (int level : fall) {
        if (level != previous)
            moves.push_back(level - previous);
        previous = level;
    }
    EXPECT_EQ(moves, std::vector<int>(5, -4));
    EXPECT_EQ(fall.back(), 40);
    EXPECT_NE(fall[8], 40) << "not before the tenth tick";
    Settle();

    // A rise: 4 levels on every tick.
    Sensor(60);
    // The same 20 levels take five ticks upwards against ten downwards.
    EXPECT_EQ(Ticks(5), (std::vector<int>{44, 48, 52, 56, 60}));
}

TEST_F(LumisenseTest, ForcedApplyAndFilmSwitchMakeTheStepsBigAgain) {
    Sensor(20);
    Settle();
    Sensor(60);
    Settle();
    ASSERT_EQ(lumisense::State().firstSetup, 0);

    // Forces the next moves to be big again without changing the level; the tick count restarts
    // with it.
    HGL_Utility_Lumisense_ForceApply();
    EXPECT_EQ(lumisense::State().firstSetup, 1);
    EXPECT_EQ(lumisense::State().tickCount, 0);
    Sensor(30);
    EXPECT_EQ(Ticks(2), (std::vector<int>{60, 30}))
        << "one move of 50 (a fall waits a tick), landing on the target";
    Settle();
    ASSERT_EQ(lumisense::State().firstSetup, 0);

    // Interlaced content: film from bit 7 of its register.
    sim::board::PokeRegister(lumisense::kFilmRegisterInterlaced, 1u << 7);
    // The sensor is unchanged; the new film state alone brings firstSetup back, and the tick count
    // is 0 even after this full tick.
    lumisense::RunTick();
    EXPECT_EQ(lumisense::State().film, 1);
    EXPECT_EQ(lumisense::State().firstSetup, 1);
    EXPECT_EQ(lumisense::State().tickCount, 0);
    Settle();
    // From 30 to 80 is exactly one big step of 50, so a single tick is enough.
    Sensor(80);
    EXPECT_EQ(Ticks(1), std::vector<int>{80}) << "one move of 50";
}

TEST_F(LumisenseTest, FilmDetectionByScanType) {
    struct Case {
        int32_t scan, rate;
        uint32_t progressiveReg, interlacedReg;
        int32_t film;
    };
    // The frame rate counts only for progressive content: rate 1 is film with scan type 2, but not
    // with scan type 1.
    const Case cases[] = {
        {2, 5, 1u << 10, 0, 1}, // progressive: bit 10
        {2, 5, 0, 1u << 7, 0},  // the interlaced register does not count
        {2, 1, 0, 0, 1},        // 23 Hz is film
        {2, 2, 0, 0, 1},        // 24 Hz is film
        {1, 1, 1u << 10, 0, 0}, // interlaced: bit 7 only
        {1, 5, 0, 1u << 7, 1},
    };
    for (const Case& c : cases) {
        HGL_VIDEO_CONTENT_INFO info{};
        info.scanType = c.scan;
        info.rateIndex = c.rate;
        sim::hgl::SetVideoContent(0, info);
        // Both registers are written for each case, so no bit remains from the case before.
        sim::board::PokeRegister(lumisense::kFilmRegisterProgressive, c.progressiveReg);
        sim::board::PokeRegister(lumisense::kFilmRegisterInterlaced, c.interlacedReg);
        HGL_LUMISENSE_CONTROL control{};
        EXPECT_EQ(HGL_GetLumisenseControl(&control), 0);
        EXPECT_EQ(control.film, c.film) << "scan " << c.scan << " rate " << c.rate;
    }
    // A failed content read keeps the last record: still progressive at 24 Hz.
    HGL_VIDEO_CONTENT_INFO film24{};
    film24.scanType = 2;
    film24.rateIndex = 2;
    sim::hgl::SetVideoContent(0, film24);
    HGL_LUMISENSE_CONTROL control{};
    // This good read leaves the record that the failed read further down falls back on.
    HGL_GetLumisenseControl(&control);
    sim::hgl::SetVideoContent(0, HGL_VIDEO_CONTENT_INFO{});
    sim::Fail("HGL_GetVideoContentInfo", 1, 1);
    HGL_GetLumisenseControl(&control);
    EXPECT_EQ(control.film, 1);
}

TEST_F(LumisenseTest, OffsetIsWrittenEveryTickAtFirstThenOnlyOnChange) {
    Sensor(70);
    for (int i = 0; i < 15; ++i)
        lumisense::RunTick();
    // The level does not change after the first tick, yet ten writes go out; ticks 11 to 15 write
    // nothing.
    EXPECT_EQ(Writes(), std::vector<std::string>(10, "80 20")) << "the first ten ticks only";
    sim::ClearCalls();
    // 74 is only 4 above 70, so even a small step gets there in one move and there is a single
    // write, 74 - 50 = 24.
    Sensor(74);
    Ticks(8); // the next reading comes within six ticks
    EXPECT_EQ(Writes(), (std::vector<std::string>{"80 24"}));
}

TEST_F(LumisenseTest, LumisensePresetWritesAllNineOffsetsFromTheTables) {
    RUQ_MODEL_INFO model{};
    model.modelType = 5;
    sim::ruq::SetModelInfo(model);
    // Reset again after the model is set; the expected values below are looked up for model 5.
    lumisense::ResetState();
    Preset(lumisense::kLumisensePreset);
    sim::hgl::SetValue("3DTV_VideoStatus", 2, 2);
    sim::board::PokeRegister(lumisense::kFilmRegisterInterlaced, 1u << 7);
    Sensor(70);
    sim::FailAlways("HGL_SetVideoPropertyOffset", 3); // each failure is printed, the writing goes on
    lumisense::RunTick();
    const int16_t level = lumisense::State().current;
    ASSERT_EQ(level, 70);
    std::vector<std::string> expected;
    // The backlight comes first, and the eight that follow are in table order, which is why table
    // t belongs to properties[t + 1].
    const int32_t properties[] = {80, 131, 132, 133, 68, 57, 56, 58, 60};
    expected.push_back("80 20");
    for (int t = 0; t < 8; ++t)
        expected.push_back(std::to_string(properties[t + 1]) + " " +
                           std::to_string(lumisense::TableValue(t, 5, 1, 1, level)));
    EXPECT_EQ(Writes(), expected);
    // The remembered value is the one that was asked for, although each write returned an error.
    EXPECT_EQ(lumisense::State().previous.value[HGL_LUMISENSE_GREEN_GAIN],
              lumisense::TableValue(kGGain, 5, 1, 1, 70));

    // Outside the preset only the backlight is written; a preset change starts from nothing.
    sim::ClearFailures();
    sim::ClearCalls();
    Preset(2);
    lumisense::RunTick();
    EXPECT_EQ(Writes(), std::vector<std::string>{"80 20"});
    // Leaving the preset clears the remembered table values, so they are not compared with old
    // ones on a later return.
    EXPECT_EQ(lumisense::State().previous.value[HGL_LUMISENSE_GREEN_GAIN], 0);
}

TEST_F(LumisenseTest, FailedPresetReadEndsTheTick) {
    Sensor(50);
    sim::FailAlways("HGL_GetVideoPreset", 1);
    HGL_LUMISENSE_CONTROL control{};
    // The caller gets 2 and not the code 1 of the failed preset read.
    EXPECT_EQ(HGL_GetLumisenseControl(&control), 2);
    lumisense::RunTick();
    // The sensor has a valid reading, but without a preset the tick stops before a level is set.
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(lumisense::State().current, -1);
}

TEST_F(LumisenseTest, TablesKeepTheGivenRowsAndTheirShape) {
    using namespace lumisense_tables;
    struct Given {
        const int16_t* table;
        int model, film;
        // The table's values at levels 0, 10, 20 and so on up to 100.
        std::vector<int> deciles;
    };
    const Given given[] = {
        {Lumisense_GGain, 0, 0, {-3, -3, -3, -1, 4, 8, 10, 12, 14, 16, 18}},
        {Lumisense_GGain, 0, 1, {-7, -7, -7, -6, -3, 0, 2, 3, 5, 6, 8}},
        {Lumisense_BGain, 0, 0, {-9, -9, -9, -3, 8, 20, 25, 30, 36, 41, 46}},
        {Lumisense_BGain, 0, 1, {-19, -19, -19, -15, -8, 0, 4, 8, 12, 16, 20}},
        {Lumisense_DCGain, 7, 0, {0, 0, 0, 0, 1, 2, 2, 3, 4, 4, 5}},
        {Lumisense_DCGain, 12, 1, {-2, -2, -2, -2, -1, 0, 0, 1, 2, 2, 3}},
        {Lumisense_Color, 3, 0, {-25, -25, -25, -20, -10, 0, 10, 20, 30, 40, 50}},
        {Lumisense_Sharpness, 9, 1, {-50, -50, -50, -45, -35, -25, -15, -5, 5, 15, 25}},
    };
    // A model takes 404 entries: 2 film states x 2 (2D and 3D) x 101 levels. Model 12, film, level
    // 100 is at 12 x 404 + 202 + 100 = 5150.
    for (const Given& g : given)
        for (int d = 0; d <= 10; ++d)
            EXPECT_EQ(g.table[g.model * 404 + g.film * 202 + d * 10], g.deciles[d])
                << "model " << g.model << " film " << g.film << " level " << d * 10;
    // Model 5 video: green gain -1 to 9, blue gain -4 to 22.
    EXPECT_EQ(Lumisense_GGain[5 * 404], -1);
    EXPECT_EQ(Lumisense_GGain[5 * 404 + 100], 9);
    EXPECT_EQ(Lumisense_BGain[5 * 404], -4);
    EXPECT_EQ(Lumisense_BGain[5 * 404 + 100], 22);

    const int16_t* const all[] = {Lumisense_RGain, Lumisense_GGain, Lumisense_BGain,     Lumisense_DCGain,
                                  Lumisense_Color, Lumisense_Tint,  Lumisense_Sharpness, Lumisense_SSR};
    for (int t = 0; t < 8; ++t)
        for (int m = 0; m < 13; ++m)
            for (int film = 0; film < 2; ++film)
                for (int level = 0; level <= 100; ++level) {
                    const int i = m * 404 + film * 202 + level;
                    // The 3D half starts 101 entries after the 2D half. ASSERT stops at the first
                    // mismatch, which keeps one wrong table from printing thousands of failures.
                    ASSERT_EQ(all[t][i + 101], all[t][i]) << "3D repeats 2D: table " << t;
                    if (t == 0 || t == 5 || t == 7) {
                        ASSERT_EQ(all[t][i], 0) << "table " << t << " is zero";
                    } else if (level > 0) {
                        // Equal neighbours are allowed, as in the flat start of the green gain.
                        // Level 0 is left out because the entry before it belongs to another row
                        // or lies outside the table.
                        ASSERT_GE(all[t][i], all[t][i - 1]) << "table " << t << " rises, model " << m;
                    }
                    if (t == kDCGain || t == kColor || t == kSharpness) {
                        ASSERT_EQ(all[t][i], all[t][film * 202 + level]) << "the same for every model";
                    }
                }
    // An index out of range is answered with 0 instead of reading past a table. The last check
    // uses a valid index and gets 20, so 0 is not simply the answer to everything.
    EXPECT_EQ(lumisense::TableValue(kGGain, 13, 0, 0, 50), 0) << "no row for model 13";
    EXPECT_EQ(lumisense::TableValue(kGGain, -1, 0, 0, 50), 0);
    EXPECT_EQ(lumisense::TableValue(kGGain, 0, 0, 0, 101), 0);
    EXPECT_EQ(lumisense::TableValue(8, 0, 0, 0, 50), 0) << "no table 8";
    EXPECT_EQ(lumisense::TableValue(kBGain, 0, 0, 0, 50), 20);
}

TEST_F(LumisenseTest, GammaTableIsLimitedTo1Point2To1Point8) {
    static uint16_t table[1024][3];
    for (int32_t step : {0, 100, -100}) {
        ASSERT_EQ(HGL_Utility_CreateGamma(step, table), 0);
        // Step 0 gives 1.5. Step 100 would give 3.5 and is held at 1.8, and step -100 would give
        // -0.5 and is held at 1.2.
        const float gamma = std::fmin(1.8f, std::fmax(1.2f, 1.5f + 0.02f * float(step)));
        // Chosen so that 1023 maps back to 1023 whatever the gamma.
        const float scale = 1023.0f / std::pow(1023.0f, gamma);
        EXPECT_EQ(table[0][0], 0);
        for (int i : {1, 512, 1023})
            EXPECT_EQ(table[i][2], uint16_t(std::pow(float(i), gamma) * scale))
                << "step " << step << " row " << i;
        // The conversion to uint16_t cuts off the fraction, so a float result just under 1023
        // becomes 1022.
        EXPECT_GE(table[1023][1], 1022) << "the top row is (nearly) full scale";
        EXPECT_EQ(table[512][0], table[512][2]);
    }
    EXPECT_NE(HGL_Utility_CreateGamma(0, nullptr), 0);
}

// ---- The task

// Sleeps without sleeping; counts the task's passes.
class YieldClock : public lumisense::Clock {
public:
    void Sleep(uint32_t ms) override {
        // Only sleeps of 200 ms count as a pass; others just yield.
        if (ms == 200)
            passes.fetch_add(1);
        std::this_thread::yield();
    }
    // True once the task has slept n more times, false when it took too long.
    bool WaitPasses(int n) {
        // Counted from now, so passes made before the call do not help.
        const int until = passes.load() + n;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (passes.load() < until)
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            else
                std::this_thread::yield();
        return true;
    }
    // Atomic because the task's thread raises it while the test's thread reads it.
    std::atomic<int> passes{0};
};

TEST_F(LumisenseTest, TaskRunsStopsAndEndsBeforeItsMutexGoes) {
    static YieldClock clock; // outlives the task, which ends in TearDown
    // Set before Init, so the task finds this clock from its first sleep on.
    lumisense::SetClock(&clock);
    Sensor(60);
    ASSERT_EQ(HGL_Utility_Lumisense_Init(), 0);
    // The sensor state follows the calls: 1 after Init, 2 after Start, 1 again after Stop and 0
    // after Terminate.
    EXPECT_EQ(sim::ruq::LightSensorState(), 1);
    ASSERT_EQ(HGL_Utility_Lumisense_Start(), 0);
    EXPECT_TRUE(lumisense::TaskRunning());
    EXPECT_EQ(sim::ruq::LightSensorState(), 2);

    // Re-apply and diagnostics from other threads while the task runs.
    std::atomic<bool> done{false};
    std::thread other([&] {
        while (!done.load()) {
            HGL_Utility_Lumisense_ForceApply();
            HGL_Utility_PrintLumisenseData();
        }
    });
    ASSERT_TRUE(clock.WaitPasses(20));
    done.store(true);
    // The thread uses done by reference and takes part in the mutex's use, so it is joined long
    // before Terminate.
    other.join();
    EXPECT_GT(lumisense::TaskTicks(), 0u);

    // Init again hands over with the running task and keeps it.
    ASSERT_EQ(HGL_Utility_Lumisense_Init(), 0);
    EXPECT_TRUE(lumisense::TaskRunning());

    ASSERT_EQ(HGL_Utility_Lumisense_Stop(), 0);
    // Read after Stop has returned. Passes go on while ticks stand still, so the stopped task
    // keeps sleeping in its loop and can be started again.
    const uint64_t ticks = lumisense::TaskTicks();
    ASSERT_TRUE(clock.WaitPasses(5));
    EXPECT_EQ(lumisense::TaskTicks(), ticks) << "the task idles once stopped";
    EXPECT_EQ(sim::ruq::LightSensorState(), 1);

    ASSERT_EQ(HGL_Utility_Lumisense_Start(), 0);
    ASSERT_TRUE(clock.WaitPasses(3));
    EXPECT_GT(lumisense::TaskTicks(), ticks);
    ASSERT_EQ(HGL_Utility_Lumisense_Terminate(), 0);
    EXPECT_FALSE(lumisense::TaskRunning());
    EXPECT_EQ(sim::ruq::LightSensorState(), 0);
    EXPECT_NE(HGL_Utility_PrintLumisenseData(), 0) << "no mutex any more";

    // A new start after the end makes a new task.
    HGL_Utility_Lumisense_Init();
    // This task is left running on purpose; TearDown() ends it.
    HGL_Utility_Lumisense_Start();
    EXPECT_TRUE(lumisense::TaskRunning());
    ASSERT_TRUE(clock.WaitPasses(3));
}

} // namespace
