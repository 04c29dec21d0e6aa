// The whole application on the simulated set: a focus move on a settings page touches the help
// bar only when the row it lands on has other help than the row it left, and then its buttons
// there take the new keys.
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/GuiLoop.h"
#include "app/Frame/KeyTranslation.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PicturePages.h"
#include "app/MenuSystem/SettingsItems.h"
#include "app/MenuSystem/ThirdMenu.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/SkinBin/Holders.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/menu_pages.h"
#include "tests/support/directfb_env.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/GE/GenBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using frame_test::FrameSet;
using frame_test::Find;

constexpr int32_t kDown = 33;

MenuSystem::ThirdMenu* Page() { return Find<MenuSystem::ThirdMenu>(qmv::RootForCommands()); }

NonMenuSystem::HelpBar* Bar() {
    return JqCast<NonMenuSystem::HelpBar>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_HelpBar));
}

std::vector<Core::View*> Buttons(NonMenuSystem::HelpBar* bar) {
    std::vector<Core::View*> buttons;
    for (Core::View* v = bar ? bar->FirstChild() : nullptr; v; v = v->NextSibling())
        if (JqCast<NonMenuSystem::HelpButton>(v))
            buttons.push_back(v);
    return buttons;
}

// Whether the root has an area to redraw that reaches into the bar.
bool BarAreaPending(Core::Root* root, NonMenuSystem::HelpBar* bar) {
    for (int32_t i = 0; i < root->AreaCount(); ++i)
        if (!JqIsRectEmpty(JqIntersectRect(root->Area(i), bar->OnGetBounds())))
            return true;
    return false;
}

// Each button shows its key's text of the list, in the order of the mask's bits.
void ExpectShows(NonMenuSystem::HelpBar* bar, XString list, const std::string& where) {
    const std::vector<Core::View*> buttons = Buttons(bar);
    ASSERT_EQ(int32_t(buttons.size()), bar->ButtonCount()) << where;
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* b = JqCast<NonMenuSystem::HelpButton>(buttons[i]);
        XString text = MainApp::TheWrapper()->ParseStringItem(list, int32_t(i), JqNewString(u","));
        EXPECT_EQ(JqCompString(b->OnGetText(), text), 0) << where << ": button " << i;
    }
}

// The bar's pixels on the screen once what is pending is drawn.
std::vector<uint32_t> BarPixels(Core::Root* root, NonMenuSystem::HelpBar* bar) {
    while (JqProcessSignals()) {
    }
    root->Update();
    IDirectFBSurface* screen = root->ScreenCanvas()->GetBitmap()->Surface;
    const XRect r = bar->OnGetBounds();
    std::vector<uint32_t> pixels;
    for (int32_t y = r.Y1; y < r.Y2; ++y)
        for (int32_t x = r.X1; x < r.X2; ++x)
            pixels.push_back(testing_support::ReadPixel(screen, x, y));
    return pixels;
}

TEST(WholeApplicationHelpBar, FocusMoveRebuildsTheBarOnlyForOtherHelp) {
    FrameSet set;
    ASSERT_TRUE(set.StartInTv());
    frame_test::OpenMenuPage(set, &MenuSystem::PictureMenu::JqClass);
    ASSERT_TRUE(set.WaitUntil([&] {
        MenuSystem::ThirdMenu* p = Page();
        return p && JqCast<MenuSystem::SubMenuItem>(p->OnGetFocus()) && Bar();
    }));
    ASSERT_TRUE(set.RunUntilIdle());

    // Down through the page's rows: each move is handled and its signals run with the GUI thread
    // kept out, so the areas it leaves to redraw are still recorded.
    int same = 0, other = 0;
    for (int move = 0; move < 12; ++move) {
        set.WithGui([&] {
            Core::Root* root = set.Root();
            MenuSystem::ThirdMenu* page = Page();
            ASSERT_TRUE(root && page);
            root->Update();
            auto* from = JqCast<MenuSystem::SubMenuItem>(page->OnGetFocus());
            NonMenuSystem::HelpBar* bar = Bar();
            ASSERT_TRUE(from && bar);
            const std::vector<Core::View*> before = Buttons(bar);

            auto* key = JqNew<Events::HGL_EVENT_KEY>();
            key->Initialize(KeyTranslation::RawToCore(kDown), true);
            qmv::DispatchEvent(key);
            while (JqProcessSignals()) {
            }

            auto* to = JqCast<MenuSystem::SubMenuItem>(page->OnGetFocus());
            ASSERT_TRUE(to);
            ASSERT_EQ(Bar(), bar) << "the bar is reused";
            const std::string where = "move " + std::to_string(move);
            EXPECT_EQ(JqCompString(bar->OnGetHelpStringList(), to->OnGetHelpString()), 0) << where;
            EXPECT_EQ(bar->OnGetHelpButtonMask(), uint32_t(to->OnGetHelpMask())) << where;
            if (to == from)
                return;
            if (from->OnGetHelpMask() == to->OnGetHelpMask() &&
                JqCompString(from->OnGetHelpString(), to->OnGetHelpString()) == 0) {
                ++same;
                EXPECT_EQ(Buttons(bar), before) << where << ": the same buttons";
                EXPECT_FALSE(BarAreaPending(root, bar)) << where << ": the bar is not redrawn";
            } else {
                ++other;
                ExpectShows(bar, to->OnGetHelpString(), where);
                const std::vector<Core::View*> after = Buttons(bar);
                for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
                    EXPECT_EQ(after[i], before[i]) << where << ": the buttons there are kept";
                EXPECT_TRUE(BarAreaPending(root, bar)) << where << ": the bar is redrawn";
                // Kept buttons look as buttons made for these keys do.
                const std::vector<uint32_t> kept = BarPixels(root, bar);
                bar->RemoveAllButtons();
                bar->UpdateHelp();
                EXPECT_TRUE(kept == BarPixels(root, bar)) << where << ": the bar as built anew";
            }
        });
        if (HasFatalFailure())
            break;
    }
    EXPECT_GT(same, 0) << "the page has neighbouring rows with the same help";
    EXPECT_GT(other, 0) << "the page has neighbouring rows with other help";
    EXPECT_TRUE(set.Stop());
}

} // namespace
