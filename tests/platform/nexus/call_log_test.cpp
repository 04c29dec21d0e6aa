// The stand-ins' call log keeps the most recent calls, in order, up to its capacity.
#include <gtest/gtest.h>

#include <string>

#include "platform/nexus/sim.h"

namespace {

TEST(CallLog, KeepsTheMostRecentCallsInOrder) {
    sim::ClearCalls();
    constexpr size_t kExtra = 5, kTotal = 2 * sim::kCallLogCapacity + kExtra; // round the ring twice
    // Plain calls and calls that may answer an injected failure share the log; names longer
    // than a string keeps in place alternate with short ones in the entries written over.
    const char* const kOdd = "Odd_call_with_a_long_name_of_the_driver";
    for (size_t i = 0; i < kTotal; ++i)
        if (i % 2)
            sim::Enter(kOdd, nullptr, std::to_string(i));
        else
            sim::Log("Even", reinterpret_cast<const void*>(i),
                     std::to_string(i) + std::string(i % 3 * 20, 'x'));
    const std::vector<sim::Call> calls = sim::Calls();
    ASSERT_EQ(calls.size(), sim::kCallLogCapacity);
    for (size_t at = 0; at < calls.size(); ++at) {
        const size_t i = kTotal - sim::kCallLogCapacity + at; // the oldest calls went first
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[at].name, i % 2 ? kOdd : "Even");
        EXPECT_EQ(calls[at].handle, i % 2 ? nullptr : reinterpret_cast<const void*>(i));
        EXPECT_EQ(calls[at].args,
                  i % 2 ? std::to_string(i) : std::to_string(i) + std::string(i % 3 * 20, 'x'));
    }
    EXPECT_EQ(sim::CallNames("Odd").size(), sim::kCallLogCapacity / 2);

    // A full log still answers an injected failure, and logs the failing call.
    sim::Fail("Armed", 2, 7);
    EXPECT_EQ(sim::Enter("Armed"), 0);
    EXPECT_EQ(sim::Enter("Armed"), 7);
    EXPECT_EQ(sim::Enter("Armed"), 0);
    EXPECT_EQ(sim::Calls().back().name, "Armed");
    EXPECT_EQ(sim::CallNames("Armed").size(), 3u);

    sim::ClearCalls();
    sim::Log("Again");
    EXPECT_EQ(sim::CallNames(), std::vector<std::string>{"Again"});
}

} // namespace
