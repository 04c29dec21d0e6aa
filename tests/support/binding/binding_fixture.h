// The binding on the middleware stand-in: a fresh world, a product binding wired to a root that
// records the events the binding dispatches, and optionally a settings store in a temporary folder.
#pragma once

#include "app/Common/Events.h"
#include "app/SkinBin/Wrapper.h"
#include "kit/units/Core/Group.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/sim.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

namespace binding_test {

// A root that keeps what it was given: {major, minor, window, status} per channel event.
class RecordingRoot : public Core::Group {
    JQ_CLASS(RecordingRoot, Core::Group)
public:
    using Core::Group::Group;
    XObject* DispatchEvent(Core::Event* event) override;
    struct Seen {
        int32_t major, minor, window, status;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> channelEvents;
    std::vector<int32_t> standbyReasons;
};

class BindingTest : public runtime_test::RuntimeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A settings store in the test's folder, wired into the binding.
    PersistentData::PersistentData* WithStore();
    // Names (with args) of the stand-in calls that begin with prefix.
    static std::vector<std::string> Calls(const std::string& prefix) { return sim::CallNames(prefix, true); }
    void Tune(int32_t major, int32_t minor) { ASSERT_EQ(w_->SetChannel(major, minor, true, true), 0); }
    HGL_VIRTUAL_CHANNEL Current() { return sim::hgl::CurrentChannel(0); }
    // ms of the GUI's timers, with the signals they post.
    void Wait(uint32_t ms) {
        AdvanceClock(ms);
        JqProcessTimers();
        while (JqProcessSignals()) {
        }
    }
    void Minute() { Wait(60000); }

    SkinBin::Wrapper* w_ = nullptr;
    RecordingRoot* root_ = nullptr;
    testing_support::TempDir dir_;
};

} // namespace binding_test
