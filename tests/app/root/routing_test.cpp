// The active application: the route table (which subsystems are tried in which order, the
// first taker gets the focus), class routes, aging mode, the no-signal power-down gates and
// the acquisition events.
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/FactorySystem/FactorySystem.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Screens/WidgetManager.h"
#include "tests/app/root/root_fixture.h"

namespace {

using namespace root_test;

// Each test starts with a running active app and one probe form open in each of its three
// subsystems. The probes log the events that reach them, so the log shows the order in which the
// subsystems were tried. A probe refuses an event until its takes flag is set.
class RoutingTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        // Stored before the root exists. Step 9 is what a completed setup writes, so the wake-up
        // below leads to the active app, which every test here needs.
        Store("SetupStep", 9);
        root = Lock(JqNew<MainApp::Root>());
        auto* w = JqNew<Events::HGL_EVENT_WAKEUP>();
        w->Reason = 1;
        root->DispatchEvent(w);
        // The active app can be read only after the wake-up has been dispatched.
        app = root->StandbyGroup()->OnGetActiveApp();
        ASSERT_NE(app, nullptr);
        m = Form("m", 0x1000002, 0x1);
        // Layers apart from those that the clear-all of either subsystem closes.
        n = Form("n", 0x2000002, 0x2000);
        f = Form("f", 0x3000002, 0x800);
        OpenIn(m, reinterpret_cast<Core::Group*>(app->OnGetMenuSystem()));
        OpenIn(n, reinterpret_cast<Core::Group*>(app->OnGetNonMenuSystem()));
        OpenIn(f, reinterpret_cast<Core::Group*>(app->OnGetFactorySystem()));
        // Opening the forms may leave entries in the log; they are dropped so that a test sees
        // just its own events.
        Settle();
        TakeLog();
    }
    // Sends a key-down through the root and returns whoever took it: a probe, or the app itself
    // when it handles the key.
    XObject* Press(uint16_t code) {
        auto* k = JqNew<Events::HGL_EVENT_KEY>();
        k->Code = code;
        k->Down = true;
        return root->DispatchEvent(k);
    }
    MainApp::Root* root{};
    MainApp::ActiveApp* app{};
    ProbeForm* m{};
    ProbeForm* n{};
    ProbeForm* f{};
};

// A route is a string of subsystem letters in the order they are tried: m for menu, n for
// non-menu, f for factory. Code 21 gives "nm", so non-menu is asked before menu; an empty route
// reaches no subsystem.
TEST_F(RoutingTest, KeyRouteTable) {
    const char* const routes[] = {"mn", "mf", "nm", "f", "n", ""};
    // Wrapped in a string so that the comparison below is by text and not by pointer.
    auto routeOf = [](uint16_t code) { return std::string(MainApp::KeyRoute(code)); };
    struct Row {
        const char* route;
        std::vector<uint16_t> codes;
    } table[] = {
        {"mn", {1, 2, 4, 5, 6, 7, 8, 9, 39, 40, 41, 45}},
        {"mf", {3}},
        {"nm", {20, 21, 22, 23}},
        {"f", {81}},
        {"n", {10, 19, 29, 30, 36, 38, 46, 48, 50, 54, 58, 59, 63, 66, 69, 70, 76, 77, 79, 83, 84, 86, 89, 97, 99,
               104, 110}},
        {"", {0, 24, 28, 31, 35, 42, 44, 49, 55, 57, 60, 62, 64, 65, 67, 68, 71, 75, 78, 80, 82, 85, 87, 88, 98, 105,
              109, 111, 200}},
    };
    (void)routes;
    for (const Row& r : table)
        for (uint16_t c : r.codes)
            EXPECT_EQ(routeOf(c), r.route) << c;
}

// The focused subsystem sees an event first on the focus path; what it leaves is routed.
TEST_F(RoutingTest, SubsystemsAreTriedInRouteOrderAndTheTakerIsFocused) {
    // Without a focused subsystem the route alone decides who is asked.
    app->OnSetFocus(nullptr);
    // Over the media player the menu subsystem refuses the Menu key.
    ProbeForm* player = Form("player", 0x12000034, 0x4000);
    MainApp::TheWidgetManager()->InsertForm(player);
    Press(3); // "mf": nobody takes it
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"m", "f"}));
    Press(21); // "nm"
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"n", "m"}));
    Press(80 + 42); // 122: no route, the test reset key
    EXPECT_TRUE(TakeLog().empty());
    // The reset cleared every screen: the menu probe takes the menus' focus again.
    reinterpret_cast<Core::Group*>(app->OnGetMenuSystem())->OnSetFocus(m);
    app->OnSetFocus(nullptr);

    // With the factory probe willing, the menu probe still refuses first, then the factory one
    // takes the key and its subsystem gains the focus.
    f->takes = true;
    EXPECT_EQ(Press(3), f);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"m", "f"}));
    EXPECT_EQ(app->OnGetFocus(), reinterpret_cast<Core::View*>(app->OnGetFactorySystem()));
    MainApp::TheWidgetManager()->DeleteForm(player);
    f->takes = false;
    n->takes = true;
    EXPECT_EQ(Press(1), n); // the focused factory subsystem first, then "mn"
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"f", "m", "n"}));
    // The factory subsystem was asked only because it had the focus, as "mn" does not name it. It
    // refused, so the focus moved on to the taker.
    EXPECT_EQ(app->OnGetFocus(), reinterpret_cast<Core::View*>(app->OnGetNonMenuSystem()));
    m->takes = true;
    // Both the menu and non-menu probes would now take the key. The focus is cleared because
    // non-menu holds it and would be asked first anyway, which would prove nothing about the
    // route.
    app->OnSetFocus(nullptr);
    EXPECT_EQ(Press(21), n); // the first taker ends the walk
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"n"}));
}

// For these events the class picks the route. Nobody takes them, so the focus stays empty and each
// log shows the class route alone.
TEST_F(RoutingTest, ClassRoutesReplaceTheKeyRoute) {
    app->OnSetFocus(nullptr);
    auto* cmd = JqNew<Events::HGL_EVENT_FACTORY_COMMAND>();
    root->DispatchEvent(cmd);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"f"}));
    root->DispatchEvent(JqNew<Events::TimerStandbyEvent>());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"n"}));
    root->DispatchEvent(JqNew<Events::PVRUSBFormatEvent>()); // no route
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(RoutingTest, AgingModeSwallowsKeys) {
    binding.SetTVAgingMode(true);
    // Key 1 normally goes to "mn"; in aging mode the app reports itself as the taker and no probe
    // sees it.
    EXPECT_EQ(Press(1), app);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(RoutingTest, AgingModeRequestIgnoredWhileASignalIsShown) {
    auto* src = JqNew<Events::HGL_EVENT_SOURCE_ACQUIRED>();
    // After status 16 the request to enter aging mode is dropped; after status 0 the very same
    // request object is accepted.
    src->Status = 16;
    root->DispatchEvent(src);
    auto* on = JqNew<Events::HGL_EVENT_SET_AGINGMODE>();
    on->Mode = 1;
    root->DispatchEvent(on);
    EXPECT_FALSE(binding.GetTVAgingMode());
    src = JqNew<Events::HGL_EVENT_SOURCE_ACQUIRED>();
    src->Status = 0;
    root->DispatchEvent(src);
    root->DispatchEvent(on);
    EXPECT_TRUE(binding.GetTVAgingMode());
    // The mode is also written to the settings, not just set in the binding.
    EXPECT_EQ(Stored("AgingMode"), 1);
}

TEST_F(RoutingTest, NoSignalPowerDownGates) {
    Agent::EventAgent* agent = MainApp::TheEventAgent();
    auto dpms = [&](int32_t code) {
        auto* d = JqNew<Events::HGL_EVENT_DPMS>();
        d->Code = code;
        return root->DispatchEvent(d);
    };
    // Code 850 is consumed by the app without queuing a message.
    EXPECT_EQ(dpms(850), app);
    EXPECT_EQ(agent->Length(), 0);
    binding.source = 3;
    // The setting holds one bit per source. Clearing bit 3 turns 0x3FFFFF into 0x3FFFF7, so code
    // 840 queues nothing for source 3, while source 2, whose bit is still set, gets a message.
    MainApp::ThePersistentData()->PutInteger(JqNewStringAnsi("NoSignalPowerDown"), 0x3FFFFF & ~(1 << 3));
    dpms(840);
    EXPECT_EQ(agent->Length(), 0);
    binding.source = 2;
    dpms(840);
    ASSERT_EQ(agent->Length(), 1);
    // Nodes are counted from 1. The queued entry is a wrapper around the real message, so both
    // layers are cast and checked before the fields are read.
    auto* cached = JqCast<Events::USER_EVENT_CACHED_MESSAGE>(agent->GetNode(1)->OnGetdata());
    ASSERT_NE(cached, nullptr);
    auto* msg = JqCast<Structures::Message>(cached->Message);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->MessageId, Constants::MSG_SHOW_MESSAGE);
    EXPECT_EQ(msg->MessageParam, 10);
    // The message is addressed by class, here to the non-menu subsystem.
    EXPECT_EQ(msg->TargetClass, &NonMenuSystem::NonMenuSystem::JqClass);
    binding.SetFactoryMode("M");
    dpms(900);
    // In factory mode "M" code 900 leaves the active app alive.
    EXPECT_NE(root->StandbyGroup()->OnGetActiveApp(), nullptr);
    binding.SetFactoryMode("");
    dpms(880);
    EXPECT_EQ(root->StandbyGroup()->OnGetActiveApp(), nullptr);
    EXPECT_NE(TakeOutput().find("Not Signal Timer Expired"), std::string::npos);
}

TEST_F(RoutingTest, DigitalChannelWithDetailType2IsParkedAsNoVideo) {
    binding.detailType = 2;
    auto* ch = JqNew<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
    ch->Status = 0;
    EXPECT_EQ(root->DispatchEvent(ch), app);
    EXPECT_EQ(MainApp::TheEventAgent()->GetMainWindowAcquiredEvent(), ch);
    // The app changes the status of the event it was given from 0 to 3 and keeps that same object
    // as the main window's event, with the retry timer running.
    EXPECT_EQ(ch->Status, 3);
    EXPECT_TRUE(MainApp::TheEventAgent()->RetryTimer()->OnGetEnabled());
}

TEST_F(RoutingTest, RegisterTableLanguageAndChannelScanLock) {
    auto* r = JqNew<Events::HGL_EVENT_REPORT_REGISTER_TABLE_CHANGE>();
    r->Key = JqNewStringAnsi("LANGUAGE_1");
    // The event only names the register; the value is read from the binding, so changing it here
    // is enough to replay the same event.
    binding.registerValue = "fre";
    root->DispatchEvent(r);
    EXPECT_EQ(binding.GetMenuLanguage(), 2);
    binding.registerValue = "xyz";
    root->DispatchEvent(r);
    // An unknown language code leaves the earlier choice, 2, in place instead of falling back to a
    // default.
    EXPECT_EQ(binding.GetMenuLanguage(), 2);

    auto* p = JqNew<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS>();
    p->Param3 = 1;
    p->Count = 1;
    p->Channel = 3;
    EXPECT_EQ(root->DispatchEvent(p), app); // no channel record: nothing locked
    auto* vc = JqNew<Structures::VirtualChannel>();
    vc->Major = 3;
    p->Channels[0] = vc;
    root->DispatchEvent(p);
    EXPECT_FALSE(binding.Called("SetChannelLock 3.0")); // input lock is not 2
}

} // namespace
