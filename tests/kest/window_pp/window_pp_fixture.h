// The window component's picture processing on the driver-layer stand-in: the library
// opened, its windows checked out.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/nexus/nexus_picture_processing.h"
#include "platform/nexus/sim.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/AAL/aal_internal.h"
#include "tests/kest/kest_fixture.h"

namespace window_pp_test {

// Opens the library before each test and gives tests short access to its two windows, their
// simulated picture state, the driver call log and printed output. The window handles are globals,
// read afresh on each call, so use them after SetUp.
class WindowPpTest : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        // Drops the calls made while opening, so counts start at zero.
        sim::ClearCalls();
    }

    static NEXUS_VideoWindowHandle Main() { return static_cast<NEXUS_VideoWindowHandle>(hWindow0); }
    static NEXUS_VideoWindowHandle Pip() { return static_cast<NEXUS_VideoWindowHandle>(hWindow1); }
    static sim::nexus::WindowPictureState Picture(NEXUS_VideoWindowHandle w = Main()) {
        return sim::nexus::WindowPicture(w);
    }

    static int Count(const std::string& call) {
        int n = 0;
        for (const std::string& c : sim::CallNames(call))
            n += c == call;
        return n;
    }

    // What the library printed while f ran.
    template <class F> static std::string Printed(F f) {
        // Empties the buffer first, or earlier output would be captured along with f's.
        std::fflush(stdout);
        ::testing::internal::CaptureStdout();
        f();
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }
};

} // namespace window_pp_test
