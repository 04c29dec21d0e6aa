// The whole application on the simulated set: power on with setup done enters normal TV, a
// remote key travels the "nm" route to the subsystems, and the power key puts the set to
// standby with every registered screen told to clear.
#include "app/Common/Constants.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/root/root_fixture.h"

#include <gtest/gtest.h>

#include <sys/time.h>

namespace {

using frame_test::FrameSet;
using root_test::Log;
using root_test::ProbeForm;

// A posted key reaches the GUI's buffer through DirectFB's own thread, so an idle GUI does
// not yet mean the key was seen: wait for its effect, with a time-out.
template <class P> bool WaitUntil(FrameSet& set, P done, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!set.RunUntilIdle())
            return false;
        bool ok = false;
        set.WithGui([&] { ok = done(); });
        if (ok)
            return true;
        std::this_thread::yield();
    }
    return false;
}

ProbeForm* OpenProbe(const char* name, Core::Group* sub, int32_t layer, bool takes) {
    auto* f = JqNew<ProbeForm>();
    f->name = name;
    f->OnSetLayer(layer);
    f->takes = takes;
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = sub;
    f->Initialize(p);
    f->Open();
    sub->OnSetFocus(f);
    return f;
}

TEST(WholeApplicationRoot, SetupDoneKeyRoutedThenPowerKeyToStandby) {
    FrameSet set;
    ASSERT_TRUE(set.StartInTv());

    ProbeForm* listener = nullptr;
    ProbeForm* taker = nullptr;
    set.WithGui([&] {
        Log().clear();
        MainApp::Standby* standby = set.Root()->StandbyGroup();
        ASSERT_NE(standby, nullptr);
        MainApp::ActiveApp* app = standby->OnGetActiveApp();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(standby->OnGetInitialSetup(), nullptr);
        auto* menu = reinterpret_cast<Core::Group*>(app->OnGetMenuSystem());
        auto* overlays = reinterpret_cast<Core::Group*>(app->OnGetNonMenuSystem());
        OpenProbe("n", overlays, 0x1, false);
        taker = OpenProbe("m", menu, 0x2, true);
        app->OnSetFocus(nullptr); // nothing focused: the route alone decides
        listener = JqNew<ProbeForm>();
        listener->name = "listener";
        JqLockObject(listener);
        MainApp::TheMessageAgent()->Register(listener);
    });

    ASSERT_TRUE(set.Key(27)); // Core key 21: route "nm", which the overlays refuse
    ASSERT_TRUE(WaitUntil(set, [] { return Log().size() >= 2; }));
    set.WithGui([&] {
        std::vector<std::string> log;
        log.swap(Log());
        EXPECT_EQ(log, (std::vector<std::string>{"n", "m"}));
        MainApp::ActiveApp* app = set.Root()->StandbyGroup()->OnGetActiveApp();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->OnGetFocus(), reinterpret_cast<Core::View*>(app->OnGetMenuSystem()));
        EXPECT_TRUE(set.Root()->HasUIOnScreen());
        taker->takes = false; // a screen takes its keys, not the standby event
    });

    ASSERT_TRUE(set.Key(2)); // power
    ASSERT_TRUE(WaitUntil(set, [&] { return set.Root()->StandbyGroup()->OnGetActiveApp() == nullptr; }));
    set.WithGui([&] {
        std::vector<std::string> log;
        log.swap(Log());
        EXPECT_NE(std::find(log.begin(), log.end(),
                            "listener msg " + std::to_string(Constants::MSG_CLEAR_ALL)),
                  log.end());
        EXPECT_EQ(set.Root()->StandbyGroup()->OnGetActiveApp(), nullptr);
        EXPECT_FALSE(set.Root()->HasUIOnScreen());
        MainApp::TheMessageAgent()->UnRegister(listener);
        JqUnlockObject(listener);
    });
    EXPECT_TRUE(set.Stop());
}

} // namespace
