// The library up on the stand-ins with every component action answered by the test, and
// the middleware services the state operations call, recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/kest/kest_fixture.h"
#include "tests/kest/monitor/action_stub.h"

namespace kest_test {

// The middleware services of the test program (defined in services.cpp).
struct Services {
    uint32_t panelWidth = 1920, panelHeight = 1080;
    int autoPropertyRc = 1; // no stored automatic position
    int32_t autoPosition = 0;
    int vgaParamsUpdates = 0;
    int lutRequests = 0;
    struct Scaling {
        int32_t placement, a, b, h, v, mode;
    };
    std::vector<Scaling> scaling;
};
Services& TheServices();

// The calls of the stand-in's log with this name, as their argument text.
inline std::vector<std::string> Logged(const std::string& name) {
    std::vector<std::string> out;
    for (const sim::Call& c : sim::Calls())
        if (c.name == name)
            out.push_back(c.args);
    return out;
}

class StateTest : public KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        TheServices() = Services{};
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        stub = std::make_unique<ActionStub>();
        sim::ClearCalls();
    }
    void TearDown() override {
        // The library's threads end before the components get their own actions back.
        KestTest::TearDown();
        stub.reset();
    }
    std::unique_ptr<ActionStub> stub;
};

} // namespace kest_test
