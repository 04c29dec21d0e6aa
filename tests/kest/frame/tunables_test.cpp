// The bdtv_ tuning values: read from the environment at every start.
#include <cstdlib>

#include "tests/kest/kest_fixture.h"

namespace {

// Feeds environment strings to KEST_Init and checks the global that each one ends up in. A row
// names the variable, its text or null, the global's address and the expected value; the test puts
// the default in place, sets or clears the variable, starts the library and compares. Variable and
// global are both process-wide, so TearDown resets them for the tests that follow.
struct TunableCase {
    const char* variable;
    const char* value; // null: absent
    int32_t* global;
    int32_t defaultValue;
    int32_t expected;
};

// Streaming a null char pointer is undefined, so an absent value is printed as a word.
std::ostream& operator<<(std::ostream& os, const TunableCase& c) {
    return os << c.variable << "=" << (c.value ? c.value : "(absent)");
}

// Lets the flag's address share the int32_t pointer column with the signed tunables.
int32_t& Snow() { return reinterpret_cast<int32_t&>(g_bAtvNoSignalShowSnow); }
int32_t& ExtDemod() { return reinterpret_cast<int32_t&>(bExternalAnalogDemod); }

// Refused text leaves the default: "-5" for the down offset, 0 or -3 for the lock count, "junk"
// for the delay. An accepted down offset is stored negated, 900 as -900, and the snow flag turns 2
// into 1.
const TunableCase kTunables[] = {
    {"bdtv_aft_max_down_detect_offset", "900", &g_aftMaxDownDetectOffset, -1300, -900},
    {"bdtv_aft_max_down_detect_offset", "-5", &g_aftMaxDownDetectOffset, -1300, -1300},
    {"bdtv_fe_lock_count_min", "0", &g_feMinLockCount, 5, 5},
    {"bdtv_fe_lock_count_min", "-3", &g_feMinLockCount, 5, 5},
    {"bdtv_fe_lock_count_min", "7", &g_feMinLockCount, 5, 7},
    {"bdtv_fe_unlock_count_min", "9", &g_feMinUnlockCount, 5, 9},
    {"bdtv_fe_unlock_check_interval", "20", &g_feLockCheckInterval, 50, 20},
    {"bdtv_aft_delay", "junk", &g_aftDelay, 200, 200},
    {"bdtv_aft_boundary", "3000", &g_aftBoundary, 2500, 3000},
    {"bdtv_freq_step_threshold", "31250", &g_aftFreqStepThreshold, 62500, 31250},
    {"bdtv_aft_up_step", "500", &g_aftUpStep, 1000, 500},
    {"bdtv_aft_down_step", "250", &g_aftDownStep, 1000, 250},
    {"bdtv_aft_max_up_detect_offset", "800", &g_aftMaxUpDetectOffset, 700, 800},
    {"bdtv_atv_no_signal_show_snow", "0", &Snow(), 1, 0},
    {"bdtv_atv_no_signal_show_snow", "2", &Snow(), 1, 1},
    {"bdtv_atv_no_signal_show_snow", nullptr, &Snow(), 1, 1},
    {"bdtv_ext_demod", "1", &ExtDemod(), 0, 1},
    {"bdtv_ext_demod", "abc", &ExtDemod(), 0, 0},
    {"bdtv_ext_demod", nullptr, &ExtDemod(), 0, 0},
};

class Tunables : public kest_test::KestTest, public ::testing::WithParamInterface<TunableCase> {
protected:
    // Tests of one executable run one after another, so the environment is ours here.
    void TearDown() override {
        unsetenv(GetParam().variable);
        *GetParam().global = GetParam().defaultValue;
        KestTest::TearDown();
    }
};

TEST_P(Tunables, InitTakesTheEnvironmentValue) {
    const TunableCase& c = GetParam();
    *c.global = c.defaultValue;
    if (c.value)
        setenv(c.variable, c.value, 1);
    else
        unsetenv(c.variable);
    // The variable has to be in place by now, as the start is what reads it.
    ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    EXPECT_EQ(*c.global, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Environment, Tunables, ::testing::ValuesIn(kTunables));

// Holds only while other tests put the globals back after changing them.
TEST(TunablesDefaults, AreTheShippedValues) {
    EXPECT_EQ(g_aftDelay, 200);
    EXPECT_EQ(g_aftBoundary, 2500);
    EXPECT_EQ(g_aftFreqStepThreshold, 62500);
    EXPECT_EQ(g_aftMaxDownDetectOffset, -1300);
    EXPECT_EQ(g_feLockCheckInterval, 50);
    EXPECT_EQ(g_bAtvNoSignalShowSnow, 1u);
    EXPECT_EQ(bExternalAnalogDemod, 0u);
}

} // namespace
