// Analog fine tuning against a tuner model: which frequencies it visits, the clamp of the
// measured offset, the window and the stop from another thread.
#include <map>
#include <vector>

#include "src/KEST/AAL/Nexus/nxs_frontend.h"
#include "src/KEST/kest_fine_tune.h"
#include "tests/kest/processing/processing_fixture.h"

namespace {

constexpr int32_t kF = 200000; // kHz

// The front end as the fine tuning sees it: a lock and an offset per tuned frequency.
struct Tuner {
    struct Reading {
        bool locked;
        int32_t offsetHz;
    };
    std::map<int32_t, Reading> air;
    int32_t defaultOffset = 0; // where nothing is on the air
    int32_t tuned = kF;
    std::vector<int32_t> visits;
    std::function<void()> onTune;
    int calls = 0;

    Reading Now() const {
        auto it = air.find(tuned);
        return it == air.end() ? Reading{false, defaultOffset} : it->second;
    }
};

Tuner* gTuner = nullptr;

KEST_RESULT FakeFeAction(AAL_COMPONENT*, AAL_ACTION code, uintptr_t* w) {
    ++gTuner->calls;
    switch (code) {
    case AAL_ACTION_FE_SET_FREQUENCY:
        gTuner->tuned = static_cast<int32_t>(w[1]);
        gTuner->visits.push_back(gTuner->tuned);
        EXPECT_EQ(w[2], static_cast<uintptr_t>(KOVA_RF_MODULATION_ANALOG));
        if (gTuner->onTune)
            gTuner->onTune();
        break;
    case AAL_ACTION_FE_GET_LOCK:
        *reinterpret_cast<uint32_t*>(w[0]) = gTuner->Now().locked;
        break;
    case AAL_ACTION_FE_GET_FREQ_OFFSET:
        *reinterpret_cast<uint32_t*>(w[0]) = static_cast<uint32_t>(gTuner->Now().offsetHz);
        break;
    default:
        break;
    }
    return KEST_SUCCESS;
}

class FineTuneTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; component_table[i]; ++i)
            if (component_table[i]->id == AAL_COMPONENT_FE) {
                slot_ = i;
                original_ = component_table[i];
            }
        ASSERT_GE(slot_, 0);
        fake_ = *original_;
        fake_.action = FakeFeAction;
        component_table[slot_] = &fake_;
        gTuner = &tuner_;
        savedDelay_ = g_aftDelay;
        g_aftDelay = 0;
        bExternalAnalogDemod = 0;
        kest_fe_aft_Enable(&path_, 1);
        kest_fe_aft_Start(&path_);
        AFTFrequency = 0;
    }
    void TearDown() override {
        component_table[slot_] = original_;
        gTuner = nullptr;
        g_aftDelay = savedDelay_;
        bExternalAnalogDemod = 0;
        kest_fe_aft_Enable(&path_, 0);
    }
    int32_t Run(int32_t* out) { return kest_fe_aft_GetLockStatus(&path_, kF, out); }

    Tuner tuner_;
    KEST_PATH path_{};
    int slot_ = -1;
    AAL_COMPONENT* original_ = nullptr;
    AAL_COMPONENT fake_{};
    int32_t savedDelay_ = 0;
};

TEST_F(FineTuneTest, DisabledAnswersAtOnce) {
    kest_fe_aft_Enable(&path_, 0);
    EXPECT_EQ(kest_fe_aft_IsEnabled(&path_), 0u);
    int32_t out = 7;
    EXPECT_EQ(Run(&out), 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(tuner_.calls, 0);
}

TEST_F(FineTuneTest, LockedOnFrequencyNeedsNoTune) {
    tuner_.air[kF] = {true, 40000};
    int32_t out = 0;
    EXPECT_EQ(Run(&out), 1);
    EXPECT_EQ(out, kF);
    EXPECT_TRUE(tuner_.visits.empty());
}

TEST_F(FineTuneTest, AnOffsetIsCorrectedAndTheClampAppliesToLaterReadings) {
    struct Case {
        const char* what;
        std::map<int32_t, Tuner::Reading> air;
        int32_t result, out;
        std::vector<int32_t> visits;
    } const cases[] = {
        {"one correction", {{kF, {true, 300000}}, {kF - 300, {true, 20000}}}, 1, kF - 300, {kF - 300}},
        // 900 kHz measured after the correction counts as 700.
        {"clamped",
         {{kF, {true, 900000}}, {kF - 900, {true, 900000}}, {kF - 1600, {true, 0}}},
         1,
         kF - 1600,
         {kF - 900, kF - 1600}},
        // f - 2000 - 700 is 2700 kHz from f: outside the window, back to f.
        {"out of the window",
         {{kF, {true, 2000000}}, {kF - 2000, {true, 700000}}},
         0,
         0,
         {kF - 2000, kF, kF}},
    };
    for (const Case& c : cases) {
        tuner_ = Tuner{};
        tuner_.air = c.air;
        AFTFrequency = 0;
        int32_t out = -1;
        EXPECT_EQ(Run(&out), c.result) << c.what;
        EXPECT_EQ(out, c.out) << c.what;
        EXPECT_EQ(tuner_.visits, c.visits) << c.what;
    }
}

TEST_F(FineTuneTest, AFruitlessSearchVisitsTheStepsInOrderAndEndsOnTheNominal) {
    struct Case {
        const char* what;
        int32_t offset;
        uint32_t externalDemod;
        std::vector<int32_t> visits;
    } const cases[] = {
        {"offsets at or below 0: up first",
         0,
         0,
         {kF + 1000, kF + 2000, kF - 1000, kF - 2000, kF + 2500, kF}},
        {"positive offsets: down first",
         5000,
         0,
         {kF - 1000, kF - 2000, kF + 1000, kF + 2000, kF + 2500, kF}},
        {"no last try with an external demodulator", 0, 1, {kF + 1000, kF + 2000, kF - 1000, kF - 2000, kF}},
    };
    for (const Case& c : cases) {
        tuner_ = Tuner{};
        tuner_.defaultOffset = c.offset;
        bExternalAnalogDemod = c.externalDemod;
        AFTFrequency = kF; // the tuner is already on f: the search starts at once
        int32_t out = -1;
        EXPECT_EQ(Run(&out), 0) << c.what;
        EXPECT_EQ(out, 0) << c.what;
        EXPECT_EQ(tuner_.visits, c.visits) << c.what;
        EXPECT_EQ(AFTFrequency, kF) << c.what;
    }
}

TEST_F(FineTuneTest, AStopDuringTheSearchEndsItAfterTheCurrentTune) {
    AFTFrequency = kF;
    tuner_.onTune = [this] { kest_fe_aft_Stop(&path_); };
    int32_t out = -1;
    EXPECT_EQ(Run(&out), 0);
    EXPECT_EQ(tuner_.visits, (std::vector<int32_t>{kF + 1000, kF}));
    kest_fe_aft_Start(&path_);
    EXPECT_EQ(g_AFT_ForceStop, 0u);
}

TEST_F(FineTuneTest, ALockThatNeverSettlesEndsAfterABoundedNumberOfCorrections) {
    // The offset swings between +-100 kHz, so the corrected frequency alternates.
    tuner_.air[kF] = {true, 100000};
    tuner_.air[kF - 100] = {true, -100000};
    int32_t out = -1;
    EXPECT_EQ(Run(&out), 1);
    EXPECT_LE(tuner_.visits.size(), static_cast<size_t>(kAftMaxCorrections + 1));
    EXPECT_TRUE(out == kF || out == kF - 100);
}

} // namespace
