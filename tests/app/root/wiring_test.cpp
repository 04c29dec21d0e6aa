// The root's singletons: the product classes, wired to each other and to the root; without a
// test binding the root's binding calls reach its wrapper.
#include "app/SkinBin/EventAgent.h"
#include "app/SkinBin/WidgetManager.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/sim.h"
#include "tests/app/root/root_fixture.h"

namespace {

using namespace root_test;

// Creates a MainApp::Root, takes its singletons through the root's getters and checks that they
// hold pointers to each other and to what the MainApp accessors return. Later tests send calls
// through MainApp::TheBinding() and read the effect on the wrapper or in the simulated channel
// list. Which binding is installed is shared state: a test that needs the calls to reach the
// wrapper passes null to SetBinding before it creates the root, while the last test leaves the
// fixture's binding in place.
class WiringTest : public RootTest {};

TEST_F(WiringTest, SingletonsAreTheProductClassesWiredToEachOther) {
    auto* root = Lock(JqNew<MainApp::Root>());
    auto* agent = JqCast<SkinBin::EventAgent>(root->OnGetEventAgent());
    auto* widgets = JqCast<SkinBin::WidgetManager>(root->OnGetWidgetManager());
    SkinBin::Wrapper* wrapper = root->OnGetWrapper();
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(widgets, nullptr);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper, MainApp::TheWrapper());
    EXPECT_EQ(agent, MainApp::TheEventAgent());
    EXPECT_EQ(widgets, MainApp::TheWidgetManager());

    EXPECT_EQ(wrapper->OnGetRoot(), root);
    EXPECT_EQ(wrapper->OnGetPersistentData(), root->OnGetPersistentData());
    EXPECT_EQ(wrapper->OnGetEventAgent(), agent);
    EXPECT_EQ(agent->OnGetWrapper(), wrapper);
    EXPECT_EQ(agent->OnGetWidgetManager(), widgets);
    EXPECT_EQ(agent->OnGetMessageAgent(), root->OnGetMessageAgent());
    EXPECT_EQ(agent->OnGetPersistentData(), root->OnGetPersistentData());
    // A panic text in the captured output fails the test even when every pointer above matched.
    EXPECT_EQ(TakeOutput().find("PANIC"), std::string::npos);
}

TEST_F(WiringTest, WithoutATestBindingTheCallsReachTheWrapper) {
    MainApp::SetBinding(nullptr);
    auto* root = Lock(JqNew<MainApp::Root>());
    SkinBin::Wrapper* wrapper = root->OnGetWrapper();
    MainApp::Binding& b = MainApp::TheBinding();
    // Everything below relies on this: with the fixture's binding still in place, the calls would
    // say nothing about the wrapper.
    ASSERT_NE(&b, &binding);
    EXPECT_FALSE(root->IsAnimationActive());
    wrapper->StartAnimation();
    EXPECT_TRUE(root->IsAnimationActive());
    wrapper->StopAnimation();
    b.SetTVAgingMode(true);
    EXPECT_EQ(wrapper->OnGetTVAgingMode(), 1);
    b.SetMenuLanguage(2);
    EXPECT_EQ(wrapper->MenuLanguage, 2);
    EXPECT_EQ(b.GetMenuLanguage(), 2);
    b.SetFrozen(true);
    EXPECT_TRUE(wrapper->OnGetIsFrozen());
    b.SetFrozen(false);
    b.SetFactoryMode("M");
    EXPECT_EQ(b.GetFactoryMode(), "M");
    EXPECT_EQ(JqCompString(wrapper->OnGetFactoryMode(), JqNewStringAnsi("M")), 0);
    b.SetFactoryMode("");
    b.SetStartDemo(true);
    EXPECT_EQ(wrapper->OnGetStartDemo(), 1);
    EXPECT_TRUE(b.GetStartDemo());
    EXPECT_FALSE(b.InAppCriticalSection());
    b.EnterAppCriticalSection(true);
    EXPECT_TRUE(b.InAppCriticalSection());
    // Entered through the binding but left through the wrapper, then entered and left through the
    // binding alone: both ways out must clear the same state.
    wrapper->ExitAppCriticalSection();
    EXPECT_FALSE(b.InAppCriticalSection());
    b.EnterAppCriticalSection(true);
    b.LeaveAppCriticalSection();
    EXPECT_FALSE(b.InAppCriticalSection());
    EXPECT_EQ(b.CurrentSourceId(), wrapper->GetCurrentSource(0));
    b.SetEmbeddedAppLaunched(true);
    EXPECT_EQ(wrapper->AppLaunched, 1);
}

// The calls the active application makes at its start and on acquisition and scan events.
TEST_F(WiringTest, ChannelCallsReachTheWrapper) {
    // An ASSERT that fails returns before the Reset at the end, so this one also clears channels
    // an earlier test left behind.
    sim::Reset();
    sim::hgl::Channel radio;
    radio.major = 5;
    radio.minor = 1;
    radio.physical = 5;
    radio.name = "Radio Five";
    radio.kind = 2; // audio only
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, {radio});
    MainApp::SetBinding(nullptr);
    auto* root = Lock(JqNew<MainApp::Root>());
    SkinBin::Wrapper* wrapper = root->OnGetWrapper();
    MainApp::Binding& b = MainApp::TheBinding();
    ASSERT_NE(&b, &binding);

    ASSERT_EQ(wrapper->SetChannelApi(0, 5, 1), 0);
    // The 2 is the kind given to the simulated channel, so the value has come from the channel
    // list through the tuned channel.
    EXPECT_EQ(b.CurrentChannelDetailType(), 2);

    // Emptied after tuning, so the single entry counted below can come only from
    // AddCurrentInputToHistory.
    wrapper->History.DeleteAllHistory();
    b.AddCurrentInputToHistory();
    ASSERT_EQ(wrapper->History.GetHistoryNum(), 1); // at once, not after the delay
    const Structures::HistoryInfo* entry = wrapper->History.GetHistory(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Type, SkinBin::kHistoryRF1);
    ASSERT_NE(entry->Channel, nullptr);
    EXPECT_EQ(entry->Channel->SourceId, 0);
    EXPECT_EQ(entry->Channel->Channel->Major, 5);

    // Read from the simulator's own list, where index 0 is the one channel set above, so the lock
    // is seen to arrive there.
    EXPECT_FALSE(sim::hgl::Channels(HGL_MEDIUM_CABLE)[0].locked);
    b.SetChannelLock(5, 1, true);
    EXPECT_TRUE(sim::hgl::Channels(HGL_MEDIUM_CABLE)[0].locked);
    sim::Reset();
}

TEST_F(WiringTest, ATestBindingStaysInstalled) {
    Lock(JqNew<MainApp::Root>());
    EXPECT_EQ(&MainApp::TheBinding(), &binding);
}

} // namespace
