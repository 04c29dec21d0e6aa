// Shared pieces of the audio processing, capture, playback, fine-tuning and stream tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/nexus/sim.h"
#include "src/KEST/AAL/aal_internal.h"

namespace processing_test {

// True once the condition holds, false when the time ran out first. For state that another
// thread changes without telling anyone (the stand-in's buffers, a component's thread).
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

inline size_t CallCount(const std::string& name) {
    size_t n = 0;
    for (const sim::Call& c : sim::Calls())
        n += c.name == name;
    return n;
}

// One component of the table, opened and closed around a test without the rest of the library.
class ComponentTest : public ::testing::Test {
protected:
    explicit ComponentTest(AAL_COMPONENT& component) : component_(component) {}
    void SetUp() override {
        sim::Reset();
        ASSERT_EQ(component_.open(&component_), 0);
        ASSERT_EQ(component_.init(&component_), 0);
    }
    void TearDown() override {
        component_.stop(&component_, nullptr, "", nullptr);
        EXPECT_EQ(component_.terminate(&component_), 0);
        EXPECT_EQ(component_.close(&component_), 0);
    }
    AAL_COMPONENT& component_;
};

} // namespace processing_test
