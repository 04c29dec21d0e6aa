// The icon carousel menus: the row of large icons, its small rows and their pages, on the menu
// and overlay controllers over the binding stand-in, frame by frame on the manual clock.
#include "app/MenuSystem/Targets.h"
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/FactorySystem/Targets.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/Storage/PinCode.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/Structures.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/nusk/nusk.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/app/MenuSystem/menu_host_fixture.h"

#include <string>
#include <vector>

namespace binding_test {
namespace {

using namespace MenuSystem;

// Fixture for the carousel menus. It starts with the TV as the only active application, because
// some icons are refused or greyed while another one runs. OpenMain returns a row at rest, Press
// and Frames then move it step by step, and Shown and FocusedCaption tell which page and which
// icon the viewer would see.
class IconMenusTest : public MenuHostTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        // The store and the controllers are set up before the application list, and the pass at
        // the end lets that list take effect before a menu opens.
        UseStore();
        OpenControllers();
        sim::nusk::SetActiveApps({{NUSK_APP_TV_GUI, "tv", 0}});
        Pass();
    }
    // Enough 50 ms frames for a show, a move or a shift to end.
    void Frames() {
        // 16 steps of 50 ms move the clock on by 800 ms. Small steps let an animation run through
        // its frames, where a single long wait would be one jump.
        for (int i = 0; i < 16; ++i)
            Wait(50);
    }
    // The pass opens the row and Frames lets it rise to its place. A test that wants to see the
    // rise itself has to open the row on its own.
    MainMenu* OpenMain() {
        auto* main = JqCast<MainMenu>(m_->ChangeState(SubSystem::NewState(&MainMenu::JqClass)));
        Pass();
        Frames();
        return main;
    }
    // Works for the large and the small row alike. The result is empty when the focused item is no
    // carousel icon, so a comparison fails without a null access.
    static std::string FocusedCaption(Core::Group* row) {
        auto* item = JqCast<CarouselIcon>(row->OnGetFocus());
        return item ? Text(item->OnGetText()) : "";
    }
    static Primitives::KeyRoutingForm* Shown(const XClass* cls) {
        // The search covers these window numbers alone, and the class is compared because the
        // number does not say which page is in the window. A page with another number would come
        // back as null, so it has to be added here before a test can look for it.
        for (int32_t id : {0x1000151, 0x1000153, 0x1001534, 0x1001542, 0x1200003A})
            if (auto* f = MainApp::TheWidgetManager()->FindForm(id); f && f->JqGetClass() == cls)
                return f;
        return nullptr;
    }
};

TEST_F(IconMenusTest, RowRisesFromTheBottomAndPreviewsTheFocusedIconsPage) {
    // The row is opened by hand here, because OpenMain would return after the animation and the
    // first check needs it still running.
    auto* main = JqCast<MainMenu>(m_->ChangeState(SubSystem::NewState(&MainMenu::JqClass)));
    Pass();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->OnGetAnimating());
    // Y grows downwards, so a row that rises must end with a smaller top than the one noted here,
    // while it was still on its way.
    const int32_t restTop = main->Item(0)->OnGetBounds().Y1;
    Frames();
    EXPECT_FALSE(main->OnGetAnimating());
    // The middle slot's icon (72 pixels) centred on (444, 415) in a 100 x 214 item.
    EXPECT_EQ(main->Item(0)->OnGetBounds(), JqNewRect(430, 344, 530, 558));
    EXPECT_LT(main->Item(0)->OnGetBounds().Y1, restTop);
    EXPECT_EQ(FocusedCaption(main), "Settings");
    // The focused icon uses image size 4, and the next two use 1 and 0.
    EXPECT_EQ(main->Item(0)->OnGetImageSize(), 4);
    EXPECT_EQ(main->Item(1)->OnGetImageSize(), 1);
    EXPECT_EQ(main->Item(2)->OnGetImageSize(), 0);
    auto* settings = JqCast<SettingsMenu>(main->Secondary);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->ItemsNum, 5);
    // The small row is already open as a preview, but the focus must stay on the large row until
    // OK.
    EXPECT_EQ(m_->OnGetFocus(), main);
}

TEST_F(IconMenusTest, LeftAndRightTurnTheRowAndSwapThePreview) {
    MainMenu* main = OpenMain();
    ASSERT_NE(main, nullptr);
    Press(7);
    Frames();
    // This index counts from 1, while Item counts from 0. Settings is 1 and Network 2; two Lefts
    // from Network pass 1 and wrap to 5, the timer. One more Left gives Wallpaper at 4, the icon
    // other tests reach as Item(3).
    EXPECT_EQ(main->OnGetCurrentItemIndex(), 2);
    EXPECT_EQ(FocusedCaption(main), "Network");
    EXPECT_NE(JqCast<NetworkMenu>(main->Secondary), nullptr);
    // The row opens again on the icon it was closed on.
    main->Close();
    Pass();
    main = OpenMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(FocusedCaption(main), "Network");
    Press(6);
    // The shift has to end before the next key, so that each Left is seen as a step of its own.
    Frames();
    Press(6);
    Frames();
    EXPECT_EQ(main->OnGetCurrentItemIndex(), 5);
    EXPECT_NE(JqCast<TimerMenu>(main->Secondary), nullptr);
    Press(6);
    Frames();
    EXPECT_EQ(FocusedCaption(main), "Wallpaper");
    EXPECT_EQ(main->Secondary, nullptr) << "an icon without a page closes the preview";
}

TEST_F(IconMenusTest, OkLowersTheRowAndTheSmallRowTakesTheFocusUntilDown) {
    MainMenu* main = OpenMain();
    ASSERT_NE(main, nullptr);
    SecondaryMenu* small = main->Secondary;
    ASSERT_NE(small, nullptr);
    // The line's height is noted before OK, so the check below can show that it moved down
    // together with the row.
    const int32_t line = main->BgLine()->OnGetBounds().Y1;
    Press(1);
    Frames();
    EXPECT_TRUE(main->Lowered);
    EXPECT_TRUE(main->Item(0)->OnGetTextUp());
    EXPECT_GT(main->BgLine()->OnGetBounds().Y1, line);
    // The preview that was already there takes the focus; it is the same object, not a newly
    // opened row. Left and Right now move within it.
    EXPECT_EQ(m_->OnGetFocus(), small);
    EXPECT_EQ(FocusedCaption(small), "PICTURE");

    Press(7);
    Frames();
    EXPECT_EQ(FocusedCaption(small), "SOUND");
    // Down undoes the step: the large row rises, its captions go back to their place and it gets
    // the focus again, still on Settings.
    Press(5);
    Frames();
    EXPECT_FALSE(main->Lowered);
    EXPECT_FALSE(main->Item(0)->OnGetTextUp());
    EXPECT_EQ(m_->OnGetFocus(), main);
    EXPECT_EQ(FocusedCaption(main), "Settings");
}

TEST_F(IconMenusTest, SmallRowOpensItsPageInMenuMode) {
    MainMenu* main = OpenMain();
    ASSERT_NE(main, nullptr);
    Press(1);
    Frames();
    Press(4); // Up activates as OK does
    auto* page = JqCast<PictureMenu>(Shown(&PictureMenu::JqClass));
    ASSERT_NE(page, nullptr);
    // The large row is hidden, not closed, while the page is open.
    EXPECT_FALSE(main->OnGetVisible());
}

TEST_F(IconMenusTest, DownOrBackOnTheLargeRowClosesTheMenus) {
    for (int32_t key : {5, 41}) {
        MainMenu* main = OpenMain();
        ASSERT_NE(main, nullptr);
        // The row opens on the icon it was last closed on, so the index is set to 1 to give both
        // keys the same start.
        main->OnSetCurrentItemIndex(1);
        Press(key);
        EXPECT_EQ(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_MainMenu), nullptr) << key;
    }
}

TEST_F(IconMenusTest, SmallRowsGreyTheirItemsBySetState) {
    // A case gives the set's state and, per item, whether it can be used. The third timer item
    // needs a PIN, the third network item needs a network type other than 0, and a running
    // application greys the whole media row.
    struct Case {
        const XClass* page;
        bool pin, app;
        int32_t network;
        std::vector<bool> usable;
    };
    const Case cases[] = {
        {&TimerMenu::JqClass, false, false, 0, {true, true, false}},
        {&TimerMenu::JqClass, true, false, 0, {true, true, true}},
        {&MediaPlayerMenu::JqClass, false, false, 0, {true, true, true}},
        {&MediaPlayerMenu::JqClass, false, true, 0, {false, false, false}},
        {&NetworkMenu::JqClass, false, false, 0, {true, true, false}},
        {&NetworkMenu::JqClass, false, false, 1, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page->Name);
        // The PIN stays stored for the rest of the loop, so the timer case without one must come
        // before the case with it.
        if (c.pin) {
            ASSERT_TRUE(PinCode::Store(MainApp::ThePersistentData(), PinCode::kParentalPinKey, JqNewStringAnsi("1234")));
            MainApp::TheWrapper()->OnSetPersistentData(MainApp::ThePersistentData());
        }
        if (c.app)
            sim::nusk::SetActiveApps({{NUSK_APP_TV_GUI, "tv", 0}, {NUSK_APP_FLASH, "flingo", 0}});
        // All state is set before the row is created, and each case checks a newly opened row.
        MainApp::TheWrapper()->OnSetNetworkType(c.network);
        auto* row = JqCast<SecondaryMenu>(m_->ChangeState(SubSystem::NewState(c.page)));
        Pass();
        ASSERT_NE(row, nullptr);
        // The states are gathered in one list, so a wrong number of items fails the comparison as
        // well as a wrong state.
        std::vector<bool> usable;
        for (int32_t i = 0; i < row->ItemsNum; ++i)
            usable.push_back(!row->Item(i)->OnGetIsDisabled());
        EXPECT_EQ(usable, c.usable);
        row->Close();
        Pass();
        // The other application is removed again, or the network cases that follow would run with
        // it still active.
        sim::nusk::SetActiveApps({{NUSK_APP_TV_GUI, "tv", 0}});
    }
}

TEST_F(IconMenusTest, SleepTimerOpensTheApplicationsPage) {
    auto* timer = JqCast<TimerMenu>(m_->ChangeState(SubSystem::NewState(&TimerMenu::JqClass)));
    Pass();
    ASSERT_NE(timer, nullptr);
    // The item is activated directly, without keys or a wait for the animation, since the page it
    // leads to is what counts here.
    timer->DoActivate(timer->Item(1));
    Pass();
    EXPECT_NE(Shown(&ApplicationsMenu::JqClass), nullptr);
}

// The same icon is activated twice, first with a second application running and then with the TV
// alone. The refusal shows message 4 and opens no photo frame; the second try opens it and closes
// the large row.
TEST_F(IconMenusTest, WallpaperIsRefusedWhileAnApplicationRuns) {
    MainMenu* main = OpenMain();
    ASSERT_NE(main, nullptr);
    sim::nusk::SetActiveApps({{NUSK_APP_TV_GUI, "tv", 0}, {NUSK_APP_FLASH, "flingo", 0}});
    main->DoActivateWallpaper(main->Item(3));
    Pass();
    auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_DirectMessageBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->OnGetMessageType(), 4u);
    EXPECT_EQ(Shown(&MediaPlayer::PhotoFrame::JqClass), nullptr);

    sim::nusk::SetActiveApps({{NUSK_APP_TV_GUI, "tv", 0}});
    // The row is opened again, so the second try starts from a fresh menu after the refusal.
    main = OpenMain();
    ASSERT_NE(main, nullptr);
    main->DoActivateWallpaper(main->Item(3));
    Pass();
    EXPECT_NE(Shown(&MediaPlayer::PhotoFrame::JqClass), nullptr);
    EXPECT_EQ(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_MainMenu), nullptr);
}

TEST_F(IconMenusTest, NetTvStartsTheWidgetEngineOnlyOutside3D) {
    auto* net = JqCast<NetworkMenu>(m_->ChangeState(SubSystem::NewState(&NetworkMenu::JqClass)));
    Pass();
    ASSERT_NE(net, nullptr);
    // Launches are counted from here, so starts made during set-up do not matter.
    const size_t before = sim::nusk::Launches().size();
    net->LaunchYahoo(net->Item(0));
    Pass();
    EXPECT_EQ(sim::nusk::Launches().size(), before + 1);

    // The menu is opened anew for the second try rather than used again after the launch.
    net = JqCast<NetworkMenu>(m_->ChangeState(SubSystem::NewState(&NetworkMenu::JqClass)));
    Pass();
    ASSERT_NE(net, nullptr);
    sim::hgl::SetValue("3DTV_VideoStatus", 2, 0); // a 3D input on a 3D display
    sim::hgl::SetValue("3DTV_VideoStatus", 2, 2);
    net->LaunchYahoo(net->Item(0));
    Pass();
    // The count is still one above the start: the 3D state blocks the second launch, and the
    // viewer gets message 32 instead.
    EXPECT_EQ(sim::nusk::Launches().size(), before + 1);
    auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_DirectMessageBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->OnGetMessageType(), 32u);
}

} // namespace
} // namespace binding_test
