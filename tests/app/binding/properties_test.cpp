/*
 * Writes int32 properties of the binding through script references and reads them back, first
 * without and then with a persistent store. A table pairs each getter with its setter and a sample
 * value, and one loop runs over it. Rows share one binding and run in table order, so an earlier
 * row can prepare the state a later one needs. A second test attaches the same store to a new
 * binding to show that values come from the store and not from the object.
 */
#include "tests/support/binding/binding_fixture.h"

#include <string>

namespace binding_test {
namespace {

using W = SkinBin::Wrapper;

// ref is a plain function pointer, so the row lambdas cannot capture and get the binding as an
// argument. The name serves the failure message and the MenuLanguage exception. Pick a value that
// differs from what the property reads beforehand; otherwise a setter that does nothing would
// pass.
struct Row {
    const char* name;
    XRef (*ref)(W*);
    int32_t value;
};

// Every int32 property whose setter the getter reads back, with and without a store.
const Row kRows[] = {
    {"ChannelTuningMode",
     [](W* w) { return JqRef<&W::OnGetChannelTuningMode, &W::OnSetChannelTuningMode>(w); }, 2},
    {"AutomaticPowerDown",
     [](W* w) { return JqRef<&W::OnGetAutomaticPowerDown, &W::OnSetAutomaticPowerDown>(w); }, 1},
    {"NoSignalPowerDown",
     [](W* w) { return JqRef<&W::OnGetNoSignalPowerDown, &W::OnSetNoSignalPowerDown>(w); }, 15},
    {"AddAnalog", [](W* w) { return JqRef<&W::OnGetAddAnalog, &W::OnSetAddAnalog>(w); }, 1},
    {"AddDigital", [](W* w) { return JqRef<&W::OnGetAddDigital, &W::OnSetAddDigital>(w); }, 1},
    {"AdditiveScan", [](W* w) { return JqRef<&W::OnGetAdditiveScan, &W::OnSetAdditiveScan>(w); }, 1},
    {"MenuLanguage", [](W* w) { return JqRef<&W::OnGetMenuLanguage, &W::OnSetMenuLanguage>(w); }, 2},
    {"Country", [](W* w) { return JqRef<&W::OnGetCountry, &W::OnSetCountry>(w); }, 2},
    {"TimeZone", [](W* w) { return JqRef<&W::OnGetTimeZone, &W::OnSetTimeZone>(w); }, 4},
    {"DaylightSavingTime",
     [](W* w) { return JqRef<&W::OnGetDaylightSavingTime, &W::OnSetDaylightSavingTime>(w); }, 1},
    {"AntCableIn", [](W* w) { return JqRef<&W::OnGetAntCableIn, &W::OnSetAntCableIn>(w); }, 0},
    {"CurrentChannel", [](W* w) { return JqRef<&W::OnGetCurrentChannel, &W::OnSetCurrentChannel>(w); },
     0x40001} /* on the antenna map the row before selects */,
    {"PlayclockIndex", [](W* w) { return JqRef<&W::OnGetPlayclockIndex, &W::OnSetPlayclockIndex>(w); }, 3},
    {"SleepIndex", [](W* w) { return JqRef<&W::OnGetSleepIndex, &W::OnSetSleepIndex>(w); }, 30},
    {"TimerHour", [](W* w) { return JqRef<&W::OnGetTimerHour, &W::OnSetTimerHour>(w); }, 7},
    {"CurrentCBList", [](W* w) { return JqRef<&W::OnGetCurrentCBList, &W::OnSetCurrentCBList>(w); }, 2},
    {"Navigation", [](W* w) { return JqRef<&W::OnGetNavigation, &W::OnSetNavigation>(w); }, 1},
    {"EnableAutoInput", [](W* w) { return JqRef<&W::OnGetEnableAutoInput, &W::OnSetEnableAutoInput>(w); }, 1},
    {"AutoInputTV", [](W* w) { return JqRef<&W::OnGetAutoInputTV, &W::OnSetAutoInputTV>(w); }, 1},
    {"AutoInputCableSat",
     [](W* w) { return JqRef<&W::OnGetAutoInputCableSat, &W::OnSetAutoInputCableSat>(w); }, 1},
    {"AutoInputBDDVD", [](W* w) { return JqRef<&W::OnGetAutoInputBDDVD, &W::OnSetAutoInputBDDVD>(w); }, 1},
    {"AutoInputAUX", [](W* w) { return JqRef<&W::OnGetAutoInputAUX, &W::OnSetAutoInputAUX>(w); }, 1},
    {"PipMode", [](W* w) { return JqRef<&W::OnGetPipMode, &W::OnSetPipMode>(w); }, 2},
    {"PipSource", [](W* w) { return JqRef<&W::OnGetPipSource, &W::OnSetPipSource>(w); }, 16},
    {"PipSize", [](W* w) { return JqRef<&W::OnGetPipSize, &W::OnSetPipSize>(w); }, 3},
};

// The pass without a store has to come first, because nothing in the loop takes the store away
// again. Nor does the loop reset the binding between passes.
TEST_F(BindingTest, EverySetterIsReadBack) {
    for (bool store : {false, true}) {
        if (store)
            WithStore();
        for (const Row& r : kRows) {
            if (!store && std::string(r.name) == "MenuLanguage")
                continue; // read from the store only: 0 without one
            // Going through the reference instead of calling the methods directly also checks that
            // getter and setter are bound as a working pair.
            const XRef ref = r.ref(w_);
            JqOnSet<int32_t>(ref, r.value);
            EXPECT_EQ(JqOnGet<int32_t>(ref), r.value) << r.name << (store ? " with store" : "");
        }
    }
}

// The first binding writes both values while the store is attached, and the second has never seen
// them.
TEST_F(BindingTest, PersistentPropertiesSurviveAFreshBinding) {
    auto* store = WithStore();
    w_->OnSetChannelTuningMode(2);
    w_->OnSetNoSignalPowerDown(15);
    auto* other = Lock(JqNew<W>());
    // Read before the store is attached: 65535 here and 15 afterwards prove that the value travels
    // through the store and not through state shared by the two bindings.
    EXPECT_EQ(other->OnGetNoSignalPowerDown(), 65535) << "the default without a store";
    other->OnSetPersistentData(store);
    EXPECT_EQ(other->OnGetChannelTuningMode(), 2);
    EXPECT_EQ(other->OnGetNoSignalPowerDown(), 15);
}

} // namespace
} // namespace binding_test
