// The stand-ins' call log keeps the most recent calls, in order, up to its capacity.
#include <gtest/gtest.h>

#include <string>

#include "platform/nexus/sim.h"

namespace {

TEST(CallLog, KeepsTheMostRecentCallsInOrder) {
    sim::ClearCalls();
    constexpr size_t kExtra = 5;
    // Plain calls and calls that may answer an injected failure share the log.
    for (size_t i = 0; i < sim::kCallLogCapacity + kExtra; ++i)
        if (i % 2)
            sim::Enter("Odd", nullptr, std::to_string(i));
        else
            sim::Log("Even", nullptr, std::to_string(i));
    const std::vector<sim::Call> calls = sim::Calls();
    ASSERT_EQ(calls.size(), sim::kCallLogCapacity);
    EXPECT_EQ(calls.front().args, std::to_string(kExtra)) << "the oldest calls went first";
    EXPECT_EQ(calls.back().args, std::to_string(sim::kCallLogCapacity + kExtra - 1));
    EXPECT_EQ(sim::CallNames("Odd").size(), sim::kCallLogCapacity / 2);

    sim::ClearCalls();
    sim::Log("Again");
    EXPECT_EQ(sim::CallNames(), std::vector<std::string>{"Again"});
}

} // namespace
