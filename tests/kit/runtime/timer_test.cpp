// Runtime timers over the 64-bit tick, on a fake clock.
#include "tests/support/runtime_fixture.h"

namespace runtime_test {
namespace {

struct Calls {
    int count = 0;
    XTimer* timer = nullptr;
    int restartDelay = 0; // when set, the procedure restarts its one-shot timer
};

void Count(void* context) {
    auto* c = static_cast<Calls*>(context);
    ++c->count;
    if (c->restartDelay)
        JqStartTimer(c->timer, c->restartDelay, 0);
}

class TimerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        SetClock(100000);
        GetClockTicks(); // the clock state follows the fake clock from here
        timer = JqCreateTimer(&Count, &calls);
        calls.timer = timer;
    }
    void TearDown() override {
        JqDestroyTimer(timer);
        RuntimeTest::TearDown();
    }
    // Advances the clock and processes the timers once.
    int Pass(uint32_t ms) {
        AdvanceClock(ms);
        return JqProcessTimers();
    }
    Calls calls;
    XTimer* timer = nullptr;
};

TEST_F(TimerTest, DelayAndPeriodZeroStaysOff) {
    JqStartTimer(timer, 0, 0);
    EXPECT_FALSE(timer->Enabled);
    EXPECT_EQ(JqNextTimerExpiration(), 0x7FFFFFFF);
    JqStartTimer(timer, -5, -5);
    EXPECT_FALSE(JqAnyTimerEnabled());
    EXPECT_EQ(Pass(100000), 0);
}

TEST_F(TimerTest, DelayZeroTakesThePeriod) {
    JqStartTimer(timer, 0, 300);
    EXPECT_EQ(Pass(299), 0);
    EXPECT_EQ(Pass(1), 1);
    EXPECT_EQ(Pass(299), 0);
    EXPECT_EQ(Pass(1), 1);
    EXPECT_EQ(calls.count, 2);
}

TEST_F(TimerTest, LatePeriodicTimerFiresOnceAndKeepsItsPhase) {
    JqStartTimer(timer, 100, 100);
    EXPECT_EQ(Pass(100 + 1050), 1) << "called once however late";
    EXPECT_EQ(JqNextTimerExpiration(), 50);
    EXPECT_EQ(Pass(49), 0);
    EXPECT_EQ(Pass(1), 1);
}

TEST_F(TimerTest, OneShotEndsUnlessRestartedFromItsProcedure) {
    JqStartTimer(timer, 200, 0);
    EXPECT_EQ(Pass(200), 1);
    EXPECT_FALSE(timer->Enabled);
    EXPECT_EQ(timer->Delay, 0);

    calls.restartDelay = 70;
    JqStartTimer(timer, 10, 0);
    EXPECT_EQ(Pass(10), 1);
    EXPECT_TRUE(timer->Enabled) << "restarted from its own procedure";
    EXPECT_EQ(JqNextTimerExpiration(), 70);
    calls.restartDelay = 0;
    EXPECT_EQ(Pass(70), 1);
    EXPECT_FALSE(timer->Enabled);
}

TEST_F(TimerTest, ClockSteppingBackExpiresArmedTimersAndRealignsWithinAPeriod) {
    JqStartTimer(timer, 5000, 300);
    SetClock(Clock() - 60000); // stepped back a minute
    EXPECT_EQ(JqProcessTimers(), 1) << "counted as a wrap: the old expiry is in the past";
    const int32_t next = JqNextTimerExpiration();
    EXPECT_GT(next, 0);
    EXPECT_LE(next, 300);
    EXPECT_EQ(Pass(uint32_t(next)), 1);
    EXPECT_EQ(JqNextTimerExpiration(), 300);
}

TEST_F(TimerTest, WrapOfTheMillisecondsIsCarried) {
    SetClock(0xFFFFFF00u);
    JqStartTimer(timer, 0x200, 0);
    EXPECT_EQ(timer->Expiry.High, GetClockTicks().High + 1);
    EXPECT_EQ(Pass(0x100 + 0x50), 0) << "wrapped, not yet due";
    EXPECT_EQ(JqNextTimerExpiration(), 0x200 - 0x150);
    EXPECT_EQ(Pass(0xB0), 1);
}

TEST_F(TimerTest, OverdueTimerExpiresNowAndResetClearsIt) {
    JqStartTimer(timer, 10, 0);
    AdvanceClock(50);
    EXPECT_EQ(JqNextTimerExpiration(), 0);
    JqResetTimer(timer);
    EXPECT_FALSE(timer->Enabled);
    EXPECT_EQ(timer->Expiry, XTicks{});
    EXPECT_EQ(JqProcessTimers(), 0);
}

TEST_F(TimerTest, NewestTimerRunsFirstAndFailuresPanic) {
    std::vector<int> order;
    static std::vector<int>* log = nullptr;
    log = &order;
    XTimer* older = JqCreateTimer([](void*) { log->push_back(1); }, nullptr);
    XTimer* newer = JqCreateTimer([](void*) { log->push_back(2); }, nullptr);
    JqStartTimer(older, 5, 0);
    JqStartTimer(newer, 5, 0);
    Pass(5);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    JqDestroyTimer(older);
    JqDestroyTimer(newer);
    EXPECT_PANIC(JqDestroyTimer(newer), "Timer not in the Timers list");
    JqSetAllocator([](size_t) -> void* { return nullptr; }, nullptr);
    EXPECT_PANIC(JqCreateTimer(&Count, nullptr), "Can not create a timer. Out of memory");
}

TEST(TickArithmetic, ComparesByHighWordThenSignedLowDifference) {
    EXPECT_TRUE(JqTicksBefore({0xFFFFFFFF, 0}, {0, 1}));
    EXPECT_TRUE(JqTicksBefore({0xFFFFFFF0, 3}, {0x10, 3})) << "signed difference of the lows";
    EXPECT_FALSE(JqTicksBefore({5, 3}, {5, 3}));
    EXPECT_EQ(JqAddTicks({0xFFFFFFF0, 2}, 0x20), (XTicks{0x10, 3}));
    EXPECT_EQ(JqAddTicks({0x10, 3}, -0x20), (XTicks{0xFFFFFFF0, 2}));
    EXPECT_EQ(JqSubTicks({0x10, 3}, {0xFFFFFFF0, 2}), 0x20u);
}

} // namespace
} // namespace runtime_test
