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

// Many timers over a long, varied run: every pass calls exactly the timers that are due when it
// starts, newest first, less those that a procedure called before them in the same pass
// started again. Procedures start timers (their own or another) on later expiries; between
// passes timers are started, reset, and the clock steps by little, by a lot or back.
struct Armed {
    XTimer* timer = nullptr;
    int index = 0;
    int target = -1; // the timer its procedure starts, or -1
    int32_t delay = 0, period = 0;
};
std::vector<int>* g_called = nullptr;
std::vector<Armed>* g_armed = nullptr;

void CallAndRestart(void* context) {
    const Armed& a = *static_cast<Armed*>(context);
    g_called->push_back(a.index);
    if (a.target >= 0)
        JqStartTimer((*g_armed)[size_t(a.target)].timer, a.delay, a.period);
}

TEST_F(TimerTest, EveryPassCallsWhatIsDueAndNothingElse) {
    constexpr int kTimers = 7;
    std::vector<Armed> armed(kTimers);
    std::vector<int> called;
    g_called = &called;
    g_armed = &armed;
    for (int i = 0; i < kTimers; ++i) {
        armed[size_t(i)].index = i;
        armed[size_t(i)].timer = JqCreateTimer(&CallAndRestart, &armed[size_t(i)]);
    }
    uint32_t seed = 12345; // a fixed sequence: the same run every time
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const int32_t delays[] = {0, 1, 5, 10, 50, 300, 5000};
    for (int step = 0; step < 3000; ++step) {
        // Outside the passes: start or reset a timer now and then.
        if (next(3) == 0) {
            Armed& a = armed[next(kTimers)];
            if (next(5) == 0)
                JqResetTimer(a.timer);
            else
                JqStartTimer(a.timer, delays[next(7)], next(2) ? delays[next(7)] : 0);
        }
        // What each procedure will do if it is called in this pass.
        for (Armed& a : armed) {
            a.target = next(3) == 0 ? int(next(kTimers)) : -1;
            a.delay = delays[1 + next(6)];
            a.period = next(2) ? delays[next(7)] : 0;
        }
        const uint32_t r = next(100);
        if (r < 3)
            SetClock(Clock() - 20000); // stepped back
        else
            AdvanceClock(r < 8 ? 4000 : r % 12);
        // The plain walk over the list (newest first) on the fields as they are.
        const XTicks now = GetClockTicks();
        std::vector<int> expected;
        std::vector<bool> restarted(kTimers, false);
        for (int i = kTimers - 1; i >= 0; --i) {
            const XTimer* t = armed[size_t(i)].timer;
            if (!t->Enabled || restarted[size_t(i)] || JqTicksBefore(now, t->Expiry))
                continue;
            expected.push_back(i);
            if (armed[size_t(i)].target >= 0)
                restarted[size_t(armed[size_t(i)].target)] = true;
        }
        called.clear();
        ASSERT_EQ(JqProcessTimers(), int32_t(expected.size())) << "step " << step;
        ASSERT_EQ(called, expected) << "step " << step;
    }
    for (Armed& a : armed)
        JqDestroyTimer(a.timer);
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
