// The whole application on the simulated set: what a page's row asks of the middleware is read
// back from it. The PC settings' Reset fits position, clock and phase to the PC input's signal;
// the base colours' Reset puts every colour's hue, saturation and brightness back to 0 on the
// page; the picture-in-picture Swap puts the second window's source in the main window, which
// then says so.
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/ColourPages.h"
#include "app/MenuSystem/DisplayPages.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/RootPages.h"
#include "app/MenuSystem/ThirdMenu.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_picture.h"
#include "platform/hgl/hgl_sound.h"
#include "platform/hgl/hgl_world_sim.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/menu_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frame_test::Find;
using frame_test::FindOfClass;
using frame_test::FrameSet;

constexpr int32_t kOk = 20, kLeft = 30, kDown = 33;

NonMenuSystem::ConfirmMultiOptionDialog* Confirm(uint32_t type) {
    auto* c = JqCast<NonMenuSystem::ConfirmMultiOptionDialog>(
        MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_ConfirmMultiOptionsDialog));
    return c && c->OnGetConfirmType() == type ? c : nullptr;
}

class WholeApplicationResets : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(set.StartInTv()); }
    void TearDown() override { EXPECT_TRUE(set.Stop()); }

    // Opens the page and presses OK on the row downs rows below the first.
    void Activate(const XClass* page, int downs) {
        frame_test::OpenMenuPage(set, page);
        ASSERT_TRUE(set.WaitUntil([&] {
            auto* p = JqCast<Core::Group>(FindOfClass(set.Root(), page));
            return p && p->OnGetFocus();
        })) << page->Name;
        for (int i = 0; i < downs; ++i)
            ASSERT_TRUE(set.Key(kDown));
        ASSERT_TRUE(set.Key(kOk));
    }

    // Opens the page, walks down to its last row (Reset) and answers its question Yes.
    void ResetOn(const XClass* page, int downs, uint32_t confirmType) {
        Activate(page, downs);
        ASSERT_TRUE(set.WaitUntil([&] { return Confirm(confirmType) != nullptr; })) << confirmType;
        // A reset's question offers No first: Left to Yes.
        ASSERT_TRUE(set.Key(kLeft));
        ASSERT_TRUE(set.WaitUntil([&] {
            auto* c = Confirm(confirmType);
            return c && c->OnGetFocus() == c->YesButton();
        }));
        ASSERT_TRUE(set.Key(kOk));
        ASSERT_TRUE(set.WaitUntil([&] { return Confirm(confirmType) == nullptr; }));
        ASSERT_TRUE(set.RunUntilIdle());
    }

    FrameSet set;
};

TEST_F(WholeApplicationResets, ThePcResetFitsPositionClockAndPhaseToTheSignal) {
    ASSERT_EQ(HGL_SetSource(0, 21), 0); // the PC input, with its signal
    ASSERT_EQ(HGL_SetHorizontalPosition(80), 0);
    ASSERT_EQ(HGL_SetVerticalPostition(30), 0);
    ASSERT_EQ(HGL_SetHLineAdjust(4), 0);
    ASSERT_EQ(HGL_SetPhaseAdjust(2), 0);
    ASSERT_TRUE(set.RunUntilIdle());
    ResetOn(&MenuSystem::PCSettingsMenu::JqClass, 4, 42);
    set.WithGui([] {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        EXPECT_EQ(w->OnGetHorizontalPosition(), 50);
        EXPECT_EQ(w->OnGetVerticalPosition(), 50);
        EXPECT_EQ(w->OnGetHorizontalSize(), 0);
        EXPECT_EQ(w->OnGetVGAPhase(), 15);
    });
}

TEST_F(WholeApplicationResets, TheBaseColourResetShowsEveryColourAtZero) {
    for (int32_t colour = 0; colour < 6; ++colour)
        ASSERT_EQ(HGL_SetCM3DPrismtune(colour, 0x8A8A8A), 0); // +10 each
    ResetOn(&MenuSystem::BaseColorAdjustmentMenu::JqClass, 6, 22);
    set.WithGui([&] {
        auto* page = Find<MenuSystem::BaseColorAdjustmentMenu>(set.Root());
        ASSERT_NE(page, nullptr) << "the reset returns to the page";
        std::vector<std::u16string> hues;
        for (Core::View* v = page->FirstChild(); v; v = v->NextSibling())
            if (auto* row = JqCast<MenuSystem::BaseColorAdjustItem>(v))
                hues.push_back(runtime_test::Text(row->HueView()->OnGetString()));
        EXPECT_EQ(hues, std::vector<std::u16string>(6, u"0"));
        EXPECT_EQ(MainApp::TheWrapper()->OnGetMagentaBrightness(), 0);
    });
}

TEST_F(WholeApplicationResets, ThePipSwapPutsTheSecondSourceInTheMainWindow) {
    ASSERT_EQ(HGL_SetDualWindow(1), 0);
    ASSERT_EQ(HGL_SetSource(1, 15), 0);
    ASSERT_TRUE(set.RunUntilIdle());
    const int32_t main = sim::hgl::CurrentSource(0);
    ASSERT_NE(main, 15);
    frame_test::OpenMenuPage(set, &MenuSystem::ReraPIPMenu::JqClass);
    ASSERT_TRUE(set.WaitUntil([&] { return FindOfClass(set.Root(), &MenuSystem::ReraPIPMenu::JqClass); }));
    // The Swap row's activation, as OK on it gives it.
    set.WithGui([&] {
        auto* page = JqCast<MenuSystem::ReraPIPMenu>(FindOfClass(set.Root(), &MenuSystem::ReraPIPMenu::JqClass));
        MenuSystem::ReraSubMenuItem* swap = page->BuiltRow(3);
        ASSERT_FALSE(swap->OnGetIsDisabled()) << "picture-in-picture is on";
        JqSignal(swap->OnGetOnActivate(), swap);
    });
    ASSERT_TRUE(set.WaitUntil([] {
        auto* e = JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(MainApp::TheEventAgent()->GetMainWindowAcquiredEvent());
        return e && e->SourceId == 15;
    })) << "the main window reports its new source";
    set.WithGui([&] {
        EXPECT_EQ(MainApp::TheWrapper()->GetCurrentSource(0), 15);
        EXPECT_EQ(MainApp::TheWrapper()->GetCurrentSource(1), main);
        EXPECT_EQ(FindOfClass(set.Root(), &MenuSystem::ReraPIPMenu::JqClass), nullptr) << "the menus are down";
    });
}

} // namespace
