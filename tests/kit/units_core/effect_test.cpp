// Effects driven by the fake clock: the values written per frame in each mode, the end of
// a run, endless runs and disabling.
#include "kit/units/Effects/Effect.h"
#include "tests/kit/units_core/kit_test.h"

namespace {

using namespace kit_test;

// The animated object: logs every value written to its properties, and the effect's ends.
class Target : public XObject {
    JQ_CLASS(Target, XObject)
public:
    Target(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    int32_t OnGetValue() { return value; }
    // The assignment inside push_back stores the value and logs it in one step, so reading the
    // property back gives the last value written.
    void OnSetValue(int32_t v) { values.push_back(value = v); }
    XRect OnGetRect() { return rect; }
    void OnSetRect(XRect r) { rects.push_back(rect = r); }
    bool OnGetFlag() { return flag; }
    void OnSetFlag(bool f) { flags.push_back(flag = f); }
    void Finished(XObject*) { ++finished; }
    void Ticked(XObject*) { ++ticks; }
    int32_t value = 0;
    XRect rect{};
    bool flag = false;
    std::vector<int32_t> values;
    std::vector<XRect> rects;
    std::vector<bool> flags;
    int finished = 0;
    int ticks = 0;
};

// Wires one Int32Effect to one Target: the property reference receives the values, one slot counts
// finished runs and the other counts ticks. The period of 10 ms equals the step in Run, so one
// pass gives one frame.
class EffectTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        SetClock(10000);
        target = Lock(JqNew<Target>());
        effect = Lock(JqNew<Effects::Int32Effect>());
        effect->OnSetActor(JqRef<&Target::OnGetValue, &Target::OnSetValue>(target));
        effect->OnSetOnFinished(JqSlot<&Target::Finished>(target));
        effect->OnSetOnTrigger(JqSlot<&Target::Ticked>(target));
        effect->OnSetPeriod(10);
    }
    // Runs ticks of 10 ms until the effect stops or n ticks passed.
    void Run(int n) {
        // All n passes are made even if the effect has ended before, so a count larger than the
        // run also checks that nothing is written afterwards.
        for (int i = 0; i < n; ++i) {
            AdvanceClock(10);
            JqProcessTimers();
        }
    }
    Target* target{};
    Effects::Int32Effect* effect{};
};

TEST_F(EffectTest, ClampsAndDefaults) {
    // Values below 1 are raised to 1, and the mode 0x10002 reads back as 2, its low 16 bits.
    effect->OnSetNoOfFrames(0);
    effect->OnSetFactor(-4);
    EXPECT_EQ(effect->OnGetNoOfFrames(), 1);
    EXPECT_EQ(effect->OnGetFactor(), 1);
    effect->OnSetMode(0x10002);
    EXPECT_EQ(effect->OnGetMode(), 2);
    // Other tests here leave the end value unset and count on this default of 255.
    EXPECT_EQ(effect->OnGetEndValue(), 255);
    EXPECT_EQ(JqNew<Effects::RectEffect>()->OnGetEndValue(), (XRect{100, 100, 200, 200}));
}

TEST_F(EffectTest, LinearGivesNoOfFramesPlusOneValues) {
    // Frame n writes 100 * n / 4, and frames 0 to 4 are all written, hence five values and five
    // triggers for a frame count of 4.
    effect->OnSetNoOfFrames(4);
    effect->OnSetEndValue(100);
    effect->OnSetEnabled(true);
    Run(10);
    EXPECT_EQ(target->values, (std::vector<int32_t>{0, 25, 50, 75, 100}));
    EXPECT_EQ(target->finished, 1);
    EXPECT_EQ(target->ticks, 5);
    EXPECT_FALSE(effect->OnGetEnabled());
}

TEST_F(EffectTest, EqualStartAndEndFinishAtTheFirstTick) {
    // The first value written is already the end value, so the run finishes there instead of
    // repeating 7 for the remaining frames.
    effect->OnSetStartValue(7);
    effect->OnSetEndValue(7);
    effect->OnSetEnabled(true);
    Run(5);
    EXPECT_EQ(target->values, (std::vector<int32_t>{7}));
    EXPECT_EQ(target->finished, 1);
}

TEST_F(EffectTest, ApproachingCoversAFactorOfTheRest) {
    effect->OnSetMode(Effects::Modes::Approaching);
    effect->OnSetEnabled(true);
    Run(20);
    // Each step adds a third of what is left, fractions dropped: 0 + 255/3 = 85, then 85 + 170/3 =
    // 141. The frame count ends the run at 249, and the end value is not forced at the last frame.
    EXPECT_EQ(target->values, (std::vector<int32_t>{0, 85, 141, 179, 204, 221, 232, 239, 244, 247, 249}));
    EXPECT_EQ(target->finished, 1);
    target->values.clear();
    // A factor of 1 covers the whole rest in one step, so the second tick reaches 255 and ends the
    // run early.
    effect->OnSetFactor(1);
    effect->OnSetEnabled(true);
    Run(5);
    EXPECT_EQ(target->values, (std::vector<int32_t>{0, 255}));
}

TEST_F(EffectTest, AlternatingRunsEveryFrame) {
    effect->OnSetMode(Effects::Modes::Alternating);
    effect->OnSetStartValue(255); // the end value is met at once, yet the run goes on
    effect->OnSetEndValue(0);
    for (int32_t frames : {3, 4}) {
        target->values.clear();
        effect->OnSetNoOfFrames(frames);
        effect->OnSetEnabled(true);
        Run(10);
        EXPECT_EQ(int32_t(target->values.size()), frames + 1);
        // The last value depends on parity: starting from 255 at frame 0, an odd last frame lands
        // on the end value 0 and an even one on 255 again.
        EXPECT_EQ(target->values.back(), frames % 2 ? 0 : 255);
    }
}

TEST_F(EffectTest, EndlessStartsOverWithOnFinishedEachTime) {
    effect->OnSetNoOfFrames(2);
    effect->OnSetEndValue(2);
    effect->OnSetEndless(true);
    effect->OnSetEnabled(true);
    // Two frames make a round of three values, so six ticks are exactly two rounds; starting over
    // costs no tick of its own.
    Run(6);
    EXPECT_EQ(target->values, (std::vector<int32_t>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(target->finished, 2);
    EXPECT_TRUE(effect->OnGetEnabled());
}

TEST_F(EffectTest, DisablingStopsWithoutOnFinishedAndRestartsFromFrameZero) {
    effect->OnSetNoOfFrames(4);
    effect->OnSetEndValue(100);
    effect->OnSetEnabled(true);
    Run(2);
    effect->OnSetEnabled(false);
    // The timer must be off by now: ten more passes may not add to the two values already logged.
    Run(10);
    EXPECT_EQ(target->values, (std::vector<int32_t>{0, 25}));
    EXPECT_EQ(target->finished, 0);
    effect->OnSetEnabled(true);
    // Continuing the old run would write 50 here; 0 shows that enabling resets the frame counter.
    Run(1);
    EXPECT_EQ(target->values.back(), 0);
}

TEST_F(EffectTest, HoldingStopsALoopingEffectAtItsFirstFrameAndLeavesTheRest) {
    // A looping fade caught half way, beside one that ends by itself.
    effect->OnSetNoOfFrames(4);
    effect->OnSetStartValue(100);
    effect->OnSetEndValue(0);
    effect->SetLooping(true);
    auto* other = Lock(JqNew<Target>());
    auto* ending = Lock(JqNew<Effects::Int32Effect>());
    ending->OnSetActor(JqRef<&Target::OnGetValue, &Target::OnSetValue>(other));
    ending->OnSetNoOfFrames(4);
    ending->OnSetPeriod(10);
    effect->OnSetEnabled(true);
    ending->OnSetEnabled(true);
    // Three ticks write 100, 75 and 50, which leaves the looping effect in the middle of its fade.
    Run(3);
    ASSERT_EQ(target->value, 50);
    // The hold names no effect: it acts on the looping one, which is disabled and put back to its
    // start value 100 without OnFinished, and passes over the other.
    Effects::HoldLooping(true);
    Effects::HoldLooping(true); // a second hold changes nothing
    EXPECT_FALSE(effect->OnGetEnabled());
    EXPECT_EQ(target->value, 100);
    EXPECT_TRUE(ending->OnGetEnabled());
    Run(10);
    EXPECT_EQ(target->value, 100);
    EXPECT_EQ(target->finished, 0);
    // The other effect needs five ticks to reach its default end of 255 and had three before the
    // hold, so it must have gone on during it.
    EXPECT_EQ(other->value, 255);
    // Let go, it starts over from its first frame.
    Effects::HoldLooping(false);
    EXPECT_TRUE(effect->OnGetEnabled());
    // The first tick after the release writes 100 and the second 75; a resumed run would have gone
    // on below 50.
    Run(2);
    EXPECT_EQ(target->value, 75);
}

// An effect that waits out its Begin delay leaves the screen as it is: it runs from its first
// frame to its last.
TEST_F(EffectTest, RunsFromItsFirstFrameNotDuringItsBeginDelay) {
    effect->OnSetNoOfFrames(3);
    effect->OnSetBegin(100);
    effect->OnSetEnabled(true);
    EXPECT_FALSE(Effects::AnyRunning());
    // Nine ticks are 90 ms, just short of the delay of 100 ms; the tenth brings the first frame.
    Run(9);
    EXPECT_FALSE(Effects::AnyRunning());
    EXPECT_EQ(target->ticks, 0);
    Run(1);
    EXPECT_EQ(target->ticks, 1);
    EXPECT_TRUE(Effects::AnyRunning());
    // Three frames mean four ticks, one of which has passed, so five more are enough to finish.
    Run(5);
    EXPECT_EQ(target->finished, 1);
    EXPECT_FALSE(Effects::AnyRunning());
    effect->OnSetBegin(0);
    effect->OnSetEnabled(true);
    // Without a delay the effect counts as running as soon as it is enabled, before any tick.
    EXPECT_TRUE(Effects::AnyRunning());
}

TEST_F(EffectTest, WithoutActorTheFirstTickEndsIt) {
    // With nothing to write to, the effect still triggers and finishes once, then stops; the other
    // two passes of Run(3) add nothing.
    effect->OnSetActor(JqNullRef);
    effect->OnSetEnabled(true);
    Run(3);
    EXPECT_EQ(target->ticks, 1);
    EXPECT_EQ(target->finished, 1);
}

TEST_F(EffectTest, RectEffectWorksPerCoordinate) {
    auto* slide = Lock(JqNew<Effects::RectEffect>());
    slide->OnSetActor(JqRef<&Target::OnGetRect, &Target::OnSetRect>(target));
    slide->OnSetPeriod(10);
    slide->OnSetNoOfFrames(2);
    slide->OnSetStartValue(XRect{0, 0, 10, 10});
    slide->OnSetEndValue(XRect{10, 0, 20, 4});
    slide->OnSetEnabled(true);
    Run(5);
    // The middle frame is halfway for each coordinate on its own: 0 to 10 gives 5, 10 to 20 gives
    // 15, and 10 down to 4 gives 7.
    EXPECT_EQ(target->rects, (std::vector<XRect>{{0, 0, 10, 10}, {5, 0, 15, 7}, {10, 0, 20, 4}}));
    target->rects.clear();
    slide->OnSetMode(Effects::Modes::Approaching);
    slide->OnSetNoOfFrames(10);
    slide->OnSetFactor(2);
    slide->OnSetEnabled(true);
    Run(10);
    // With factor 2 and halves rounded down, the first coordinate goes 0, 5, 7, 8, 9, 10. The last
    // step would be 1/2 = 0 and never arrive without the minimum of one unit.
    EXPECT_EQ(target->rects.back(), (XRect{10, 0, 20, 4})); // at least one unit per frame
    EXPECT_LT(target->rects.size(), 11u);                   // reached before the last frame
}

TEST_F(EffectTest, BoolEffectTogglesNoOfFramesTimes) {
    auto* blink = Lock(JqNew<Effects::BoolEffect>());
    blink->OnSetActor(JqRef<&Target::OnGetFlag, &Target::OnSetFlag>(target));
    blink->OnSetOnFinished(JqSlot<&Target::Finished>(target));
    blink->OnSetPeriod(10);
    blink->OnSetEnabled(true);
    Run(30);
    // Ten values, not eleven: unlike the Int32Effect, the frame count is here the number of
    // writes. The 30 passes leave room to show that the run ends only once.
    EXPECT_EQ(target->flags.size(), 10u);
    EXPECT_FALSE(target->flag);
    EXPECT_EQ(target->finished, 1);
    blink->OnSetNoOfFrames(-1);
    EXPECT_EQ(blink->OnGetNoOfFrames(), 1);
}

} // namespace

// Stands outside the unnamed namespace, whose Target can still be named here because it is the
// same translation unit.
JQ_CLASS_TABLE(Target, "Test::Target")
