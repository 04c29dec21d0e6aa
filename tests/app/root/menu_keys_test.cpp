// The set's menu by remote key on the simulated set: the Menu key opens the root menu, Down turns
// it, OK enters the page beside it, Back gives the column the focus again, Exit closes every menu,
// and the item the menu was left on is where it opens again after the set was off.
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

namespace {

using frame_test::FrameSet;

// Raw remote codes of the simulated remote.
constexpr int32_t kOk = 20, kMenu = 23, kExit = 25, kDown = 33, kBack = 134;

// A key reaches the GUI through DirectFB's own thread, and a carousel move takes six frames on the
// GUI's clock: wait for the effect, with a time-out.
template <class P> bool WaitUntil(FrameSet& set, P done, int timeoutMs = 10000) {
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

MenuSystem::ReraMainMenu* Root() {
    return JqCast<MenuSystem::ReraMainMenu>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_MainMenu));
}

bool PowerOnWithSetupDone(FrameSet& set) {
    return set.Start({}, [&] {
        auto* pd = JqNew<PersistentData::PersistentData>();
        pd->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile));
        pd->PutInteger(JqNewStringAnsi("SetupStep"), 9);
    }) && set.Event(3, {1}) && set.RunUntilIdle();
}

TEST(WholeApplicationMenu, MenuKeysAndTheRememberedItemAcrossAPowerCycle) {
    FrameSet set;
    ASSERT_TRUE(PowerOnWithSetupDone(set));
    ASSERT_TRUE(set.Key(kMenu));
    ASSERT_TRUE(WaitUntil(set, [] { return Root() && Root()->SecondaryMenu; }));
    ASSERT_TRUE(set.Key(kDown));
    ASSERT_TRUE(WaitUntil(set, [] { return Root()->OnGetCurrentItemIndex() == 2 && Root()->SecondaryMenu; }));
    MenuSystem::ReraSubMenu* page = nullptr;
    set.WithGui([&] { page = Root()->SecondaryMenu; });
    EXPECT_TRUE(JqCast<MenuSystem::ReraAudioMenu>(page));
    auto menus = [] { return JqCast<MenuSystem::MenuSystem>(Root()->OnGetMenuSystem()); };
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitUntil(set, [&] { return menus()->OnGetFocus() == page; })) << "OK enters the page";
    ASSERT_TRUE(set.Key(kBack));
    ASSERT_TRUE(WaitUntil(set, [&] { return menus()->OnGetFocus() == Root(); })) << "Back: the column again";
    set.WithGui([&] { EXPECT_EQ(Root()->SecondaryMenu, page) << "the page stays beside it"; });
    ASSERT_TRUE(set.Key(kExit));
    ASSERT_TRUE(WaitUntil(set, [] { return Root() == nullptr; })) << "Exit closes every menu";
    set.WithGui([] {
        EXPECT_EQ(MainApp::ThePersistentData()->GetInteger(JqNewStringAnsi("MainMenuIndex")), 1);
    });
    ASSERT_TRUE(set.Stop());

    ASSERT_TRUE(PowerOnWithSetupDone(set));
    ASSERT_TRUE(set.Key(kMenu));
    ASSERT_TRUE(WaitUntil(set, [] { return Root() != nullptr; }));
    set.WithGui([] { EXPECT_EQ(Root()->OnGetCurrentItemIndex(), 2) << "opens on the item it was left on"; });
    ASSERT_TRUE(set.Key(kMenu));
    ASSERT_TRUE(WaitUntil(set, [] { return Root() == nullptr; })) << "the Menu key toggles the menu off";
}

} // namespace
