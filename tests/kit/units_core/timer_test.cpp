// Core::Timer over the runtime timers, driven by the fake clock.
#include "kit/units/Core/Timer.h"
#include "tests/kit/units_core/kit_test.h"

namespace {

using namespace kit_test;

// Counts the ticks of a timer.
class TickCounter : public XObject {
    JQ_CLASS(TickCounter, XObject)
public:
    TickCounter(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    // The counter keeps a pointer to the last sender, so it has to mark it; otherwise a collection
    // could free the object and leave the pointer dangling.
    void Mark() override {
        JqMarkObject(last);
        XObject::Mark();
    }
    void Tick(XObject* sender) {
        ++ticks;
        last = sender;
    }
    int ticks = 0;
    XObject* last = nullptr;
};

class TimerTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        SetClock(100000);
        // Both objects are locked so that only the last test's loose timer is exposed to the
        // collection.
        timer = Lock(JqNew<Core::Timer>());
        counter = Lock(JqNew<TickCounter>());
        timer->OnSetOnTrigger(JqSlot<&TickCounter::Tick>(counter));
    }
    // Advances the clock by ms and runs the timers.
    void Run(uint32_t ms) {
        // Moving the clock fires nothing by itself; a due timer ticks only when the timers are
        // processed.
        AdvanceClock(ms);
        JqProcessTimers();
    }
    Core::Timer* timer{};
    TickCounter* counter{};
};

TEST_F(TimerTest, DefaultTicksEverySecond) {
    EXPECT_EQ(timer->OnGetPeriod(), 1000);
    EXPECT_FALSE(timer->OnGetEnabled());
    timer->OnSetEnabled(true);
    Run(999);
    EXPECT_EQ(counter->ticks, 0);
    // A timer is due at exactly 1000 ms, not one step later.
    Run(1);
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_EQ(counter->last, timer);
    Run(1000);
    EXPECT_EQ(counter->ticks, 2);
}

TEST_F(TimerTest, NegativeValuesCountAsZeroAndEqualValuesDoNotRestart) {
    timer->OnSetPeriod(-5);
    EXPECT_EQ(timer->OnGetPeriod(), 0);
    timer->OnSetBegin(-1);
    EXPECT_EQ(timer->OnGetBegin(), 0);
    timer->OnSetPeriod(300);
    timer->OnSetEnabled(true);
    Run(200);
    timer->OnSetBegin(0); // unchanged: the timing goes on
    timer->OnSetPeriod(300);
    // 200 + 100 reaches the period of 300. Had the equal values restarted the timer, the tick
    // would only be due at 500.
    Run(100);
    EXPECT_EQ(counter->ticks, 1);
}

TEST_F(TimerTest, ChangingThePeriodRestartsFromNow) {
    timer->OnSetEnabled(true);
    Run(900);
    // Set at 900, the new period makes the tick due at 1400, so nothing happens at 1300.
    timer->OnSetPeriod(500);
    Run(400);
    EXPECT_EQ(counter->ticks, 0);
    Run(100);
    EXPECT_EQ(counter->ticks, 1);
}

TEST_F(TimerTest, OneShotTicksOnceAndStaysEnabled) {
    timer->OnSetBegin(250);
    timer->OnSetPeriod(0);
    timer->OnSetEnabled(true);
    Run(250);
    // A period of 0 means no repeat after the first delay of 250, however long the clock runs.
    Run(5000);
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_TRUE(timer->OnGetEnabled());
    timer->Activate(); // ticks again from now
    Run(250);
    EXPECT_EQ(counter->ticks, 2);
}

TEST_F(TimerTest, BothZeroNeverTicks) {
    timer->OnSetPeriod(0);
    timer->OnSetEnabled(true);
    Run(100000);
    EXPECT_EQ(counter->ticks, 0);
}

TEST_F(TimerTest, DisablingBetweenTicksStopsEvenAnOverdueTick) {
    timer->OnSetEnabled(true);
    AdvanceClock(1500); // expired, not yet processed
    timer->OnSetEnabled(false);
    JqProcessTimers();
    EXPECT_EQ(counter->ticks, 0);
}

TEST_F(TimerTest, AnUnreachableTimerIsStoppedByTheCollection) {
    // The timer is not locked. Its slot refers to the counter and not the other way round, and
    // being enabled does not keep it alive either.
    Core::Timer* loose = JqNew<Core::Timer>();
    loose->OnSetOnTrigger(JqSlot<&TickCounter::Tick>(counter));
    loose->OnSetEnabled(true);
    JqReclaimMemory();
    Run(5000);
    EXPECT_EQ(counter->ticks, 0);
}

} // namespace

JQ_CLASS_TABLE(TickCounter, "Test::TickCounter")
