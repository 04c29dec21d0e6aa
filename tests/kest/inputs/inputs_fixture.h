// The input components on the driver-layer stand-in: the library opened, driver notices
// delivered only when pumped, and a recorder of the video information the components send.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"
#include "platform/nexus/sim_world_inputs.h"
#include "src/KEST/AAL/aal_internal.h"
#include "tests/kest/kest_fixture.h"

namespace inputs_test {

// What the components sent, in order; any thread may add.
template <class Record> class Received {
public:
    void Add(const Record& r) {
        std::lock_guard<std::mutex> g(m_);
        records_.push_back(r);
    }
    std::vector<Record> All() {
        std::lock_guard<std::mutex> g(m_);
        return records_;
    }
    size_t Count() {
        std::lock_guard<std::mutex> g(m_);
        return records_.size();
    }
    Record Last() {
        std::lock_guard<std::mutex> g(m_);
        return records_.empty() ? Record{} : records_.back();
    }
    void Clear() {
        std::lock_guard<std::mutex> g(m_);
        records_.clear();
    }

private:
    std::mutex m_;
    std::vector<Record> records_;
};

class InputsTest : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        sim::SetDelivery(sim::Delivery::Manual);
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        sim::Pump();
        sim::ClearCalls();
    }
    void TearDown() override {
        sim::Pump();
        KestTest::TearDown();
        sim::Pump();
        sim::SetDelivery(sim::Delivery::Thread);
    }
    static int Count(const std::string& call) {
        int n = 0;
        for (const std::string& c : sim::CallNames(call))
            n += c == call;
        return n;
    }
};

} // namespace inputs_test
