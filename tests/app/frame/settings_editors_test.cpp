// The whole application on the simulated set: a settings page's row opens its editor (slider bar,
// stepper, choice overlay, base-colour bar), and leaving the editor with OK, Back or its time-out
// brings the page back with the same row focused, its help on the bar, and the editor gone.
#include "app/Common/Constants.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/ColourPages.h"
#include "app/MenuSystem/DisplayPages.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PicturePages.h"
#include "app/MenuSystem/SettingsItems.h"
#include "app/MenuSystem/ThirdMenu.h"
#include "app/NonMenuSystem/AdjustmentBars.h"
#include "app/NonMenuSystem/BaseColor.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/SkinBin/Holders.h"
#include "app/ThreeD/Pages.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_threed.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/app/frame/menu_pages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using frame_test::FrameSet;
using frame_test::Find;
using frame_test::FindOfClass;

constexpr int32_t kOk = 20, kRight = 31, kDown = 33, kBack = 134;

enum class Leave { Ok, Back, TimeOut };
const char* Name(Leave l) {
    return l == Leave::Ok ? "OK" : l == Leave::Back ? "Back" : "time-out";
}

MenuSystem::ThirdMenu* Page() {
    return Find<MenuSystem::ThirdMenu>(qmv::RootForCommands());
}

std::vector<MenuSystem::SubMenuItem*> Rows(MenuSystem::ThirdMenu* page) {
    std::vector<MenuSystem::SubMenuItem*> rows;
    for (Core::View* v = page ? page->FirstChild() : nullptr; v; v = v->NextSibling())
        if (auto* item = JqCast<MenuSystem::SubMenuItem>(v))
            rows.push_back(item);
    return rows;
}

int FocusedRow(MenuSystem::ThirdMenu* page) {
    const auto rows = Rows(page);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == page->OnGetFocus())
            return int(i);
    return -1;
}

bool IsEditor(const XClass* cls) {
    return cls == &NonMenuSystem::AdjustmentBar::JqClass ||
           cls == &NonMenuSystem::AdjustmentBarTint::JqClass ||
           cls == &NonMenuSystem::NoSliderAdjustmentBar::JqClass ||
           cls == &NonMenuSystem::ToggleOptionOverlay::JqClass ||
           cls == &NonMenuSystem::BaseColorAdjustmentBar::JqClass;
}

// The page is on screen, holds the focus in the menus, shows the row's help, and no editor is open.
bool BackOnPage(const XClass* pageClass, int row, const XClass* editor) {
    MenuSystem::ThirdMenu* page = Page();
    if (!page || page->JqGetClass() != pageClass || FocusedRow(page) != row)
        return false;
    if (FindOfClass(qmv::RootForCommands(), editor))
        return false;
    auto* menus = JqCast<Core::Group>(page->OnGetMenuSystem());
    if (!menus || menus->OnGetFocus() != page)
        return false;
    auto* help =
        JqCast<NonMenuSystem::HelpBar>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_HelpBar));
    auto* item = JqCast<MenuSystem::SubMenuItem>(page->OnGetFocus());
    return help && item && JqCompString(help->OnGetHelpStringList(), item->OnGetHelpString()) == 0;
}

class WholeApplicationSettingsEditors : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(set.StartInTv()); }
    void TearDown() override { EXPECT_TRUE(set.Stop()); }

    void Open(const XClass* page) {
        frame_test::OpenMenuPage(set, page);
        ASSERT_TRUE(set.WaitUntil([&] {
            MenuSystem::ThirdMenu* p = Page();
            return p && p->JqGetClass() == page && FocusedRow(p) >= 0;
        })) << page->Name;
    }

    // Every enabled editor row of the page, top to bottom: opened with Right, left (the first row
    // of each editor kind by every way, the others in turn), and the page checked on return.
    void RoundTrips(const XClass* pageClass) {
        Open(pageClass);
        std::vector<std::pair<int, const XClass*>> targets;
        set.WithGui([&] {
            const auto rows = Rows(Page());
            for (size_t i = 0; i < rows.size(); ++i)
                if (IsEditor(rows[i]->OnGetNextState()) && rows[i]->OnGetEnabled() &&
                    !rows[i]->OnGetIsDisabled())
                    targets.emplace_back(int(i), rows[i]->OnGetNextState());
        });
        ASSERT_FALSE(targets.empty()) << pageClass->Name;
        for (auto [row, editor] : targets) {
            // Down to the row (the page may open on the row remembered for its level).
            for (size_t n = 0; n < 20; ++n) {
                int at = -1;
                set.WithGui([&] { at = FocusedRow(Page()); });
                if (at == row)
                    break;
                ASSERT_TRUE(set.Key(kDown));
                ASSERT_TRUE(set.WaitUntil([&] { return FocusedRow(Page()) != at; }))
                    << pageClass->Name << row;
            }
            // The first row of each kind is left by every way, the others in turn.
            // The base-colour panel takes OK as a key of its own; it leaves by Back or the time-out.
            std::vector<Leave> all{Leave::Ok, Leave::Back, Leave::TimeOut};
            if (editor == &NonMenuSystem::BaseColorAdjustmentBar::JqClass)
                all.erase(all.begin());
            std::vector<Leave> ways{all[turn++ % all.size()]};
            if (seen.insert(editor).second)
                ways = all;
            for (Leave how : ways) {
                RoundTrip(pageClass, row, editor, how);
                if (HasFatalFailure())
                    return;
            }
        }
    }

    void RoundTrip(const XClass* pageClass, int row, const XClass* editor, Leave how) {
        const std::string where = std::string(pageClass->Name) + " row " + std::to_string(row) + " " +
                                  editor->Name + " left by " + Name(how);
        ASSERT_TRUE(set.Key(kRight));
        ASSERT_TRUE(set.WaitUntil([&] { return FindOfClass(qmv::RootForCommands(), editor) != nullptr; }))
            << where << ": the editor opens";
        if (how == Leave::TimeOut) {
            set.AdvanceClock(60500); // opened from a menu, an editor waits a minute
        } else
            ASSERT_TRUE(set.Key(how == Leave::Ok ? kOk : kBack));
        ASSERT_TRUE(set.WaitUntil([&] { return BackOnPage(pageClass, row, editor); })) << where;
        // Nothing opens it again behind the page's back.
        ASSERT_TRUE(set.RunUntilIdle());
        set.WithGui([&] { EXPECT_TRUE(BackOnPage(pageClass, row, editor)) << where; });
    }

    FrameSet set;
    std::set<const XClass*> seen;
    int turn = 0;
};

TEST_F(WholeApplicationSettingsEditors, EveryEditorReturnsToItsPageByEachWayOut) {
    for (const XClass* page :
         {&MenuSystem::PictureMenu::JqClass, &MenuSystem::AdvancedPictureMenu::JqClass,
          &MenuSystem::ExpertPictureMenu::JqClass, &MenuSystem::PicturePositionMenu::JqClass,
          &MenuSystem::PCSettingsMenu::JqClass, &MenuSystem::RGBFilterMenu::JqClass,
          &MenuSystem::BaseColorAdjustmentMenu::JqClass, &MenuSystem::WhiteBalanceMenu::JqClass,
          &MenuSystem::WhiteBalance2PMenu::JqClass, &MenuSystem::WhiteBalance10PMenu::JqClass,
          &ThreeD::ThreeDMenu::JqClass}) {
        if (page == &ThreeD::ThreeDMenu::JqClass) // the depth row is for a 2D picture shown in 3D
            HGL_3DTV_SetVideoStatus(1, 1, 2);
        RoundTrips(page);
        if (HasFatalFailure())
            return;
    }
}

// The page's own time-out still ends the menus after a round trip: nothing is left on screen.
TEST_F(WholeApplicationSettingsEditors, PageTimesOutAfterAnEditorReturned) {
    Open(&MenuSystem::PictureMenu::JqClass);
    ASSERT_TRUE(set.Key(kRight)); // Picture Mode's choices
    ASSERT_TRUE(set.WaitUntil([] {
        return FindOfClass(qmv::RootForCommands(), &NonMenuSystem::ToggleOptionOverlay::JqClass) != nullptr;
    }));
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(set.WaitUntil([] {
        return Page() && !FindOfClass(qmv::RootForCommands(), &NonMenuSystem::ToggleOptionOverlay::JqClass);
    }));
    set.AdvanceClock(61000);
    ASSERT_TRUE(set.WaitUntil([] {
        return !Page() && !FindOfClass(qmv::RootForCommands(), &NonMenuSystem::ToggleOptionOverlay::JqClass);
    }));
}

} // namespace
