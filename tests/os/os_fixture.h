// Shared by the NoltCore tests: every stand-in back to its defaults, the board layer ended.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "os/NoltCore.h"
#include "os/memory.h"
#include "platform/board/board_sim.h"
#include "platform/nexus/nexus_gpio.h"
#include "platform/nexus/nexus_i2c.h"
#include "platform/nexus/sim.h"

namespace os_test {

using Clock = std::chrono::steady_clock;

inline int64_t MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Long enough never to pass on a working system, short enough to fail a hang.
constexpr auto kPatience = std::chrono::seconds(10);

template <typename T> bool Ready(std::future<T>& f) {
    return f.wait_for(kPatience) == std::future_status::ready;
}

class OsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override {
        NoltCore_Term();
        ResetAll();
    }
    static void ResetAll() {
        sim::board::Reset();
        sim::Reset(); // driver layer: pins, I2C channels, armed failures, call log
        noltcore::FailAllocation(-1);
    }
};

} // namespace os_test
