#include "tests/support/binding/binding_fixture.h"

#include "platform/hgl/hgl_world_sim.h"

#include <functional>

namespace binding_test {
namespace {

// A getter answers the stored value while the middleware answers, and its own default (not
// whatever the failed call left behind) once the call fails.
TEST_F(BindingTest, FailedMiddlewareReadsGiveTheDefaults) {
    sim::hgl::SetSources({{0, 1}, {15, 5}, {16, 5}});
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0);
    struct Case {
        const char* call;
        std::function<int32_t()> read;
        int32_t stored, fallback;
    } cases[] = {
        {"HGL_GetNumSources", [&] { return w_->GetNumSources(); }, 3, 10},
        {"HGL_GetSourceID", [&] { return w_->GetSourceId(1); }, 15, 0},
        {"HGL_GetSourceType", [&] { return w_->GetSourceType(15); }, 5, 1},
        {"HGL_GetMedium", [&] { return w_->GetMedium(); }, HGL_MEDIUM_ANTENNA, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(c.read(), c.stored);
        sim::FailAlways(c.call, 2);
        EXPECT_EQ(c.read(), c.fallback);
        sim::ClearFailures();
    }
}

} // namespace
} // namespace binding_test
