/*
 * Each test gets a Wrapper joined to a RecordingRoot on a freshly reset simulator. SetUp and
 * WithStore both end by clearing the recorded calls, so a test sees only the calls it causes
 * itself.
 */
#include "tests/support/binding/binding_fixture.h"

JQ_CLASS_TABLE(binding_test::RecordingRoot, "binding_test::RecordingRoot")

namespace binding_test {

// Events of other classes leave no record, and the answer is null for every event.
XObject* RecordingRoot::DispatchEvent(Core::Event* event) {
    if (auto* e = JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event))
        channelEvents.push_back({e->Channel.Major, e->Channel.Minor, e->Window, e->Status});
    if (auto* e = JqCast<Events::HGL_EVENT_STANDBY>(event))
        standbyReasons.push_back(e->Reason);
    return nullptr;
}

void BindingTest::SetUp() {
    RuntimeTest::SetUp();
    sim::Reset();
    sim::hgl::SetAutoAcquire(false); // events are the event tests' business
    w_ = Lock(JqNew<SkinBin::Wrapper>());
    root_ = Lock(JqNew<RecordingRoot>());
    w_->OnSetRoot(root_);
    w_->Initialize();
    sim::ClearCalls();
}

void BindingTest::TearDown() {
    // The base TearDown unlocks and collects both objects, so the pointers are dropped first.
    w_ = nullptr;
    root_ = nullptr;
    RuntimeTest::TearDown();
    sim::Reset();
}

PersistentData::PersistentData* BindingTest::WithStore() {
    auto* store = Lock(JqNew<PersistentData::PersistentData>());
    store->Initialize(JqNewStringAnsi(dir_.file("APP_NVRAM.dat").c_str()));
    w_->OnSetPersistentData(store);
    sim::ClearCalls();
    return store;
}

} // namespace binding_test
