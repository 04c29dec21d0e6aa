// The wizard's entry pages in the settings menus: their rows open the flows, and Start Scan
// starts the push-button join or opens the PIN list by the WPS setting.
#include "app/MenuSystem/SettingsItems.h"
#include "app/Network/ApListPages.h"
#include "app/Network/EasySetup.h"
#include "app/Network/EntryMenus.h"
#include "tests/app/Network/network_fixture.h"

namespace binding_test {
namespace {

class EntryMenusTest : public NetworkScreensTest {
protected:
    template <class T> T* OpenMenu() {
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
        auto* page = JqCast<T>(menu_->ChangeState(SubSystem::NewState(&T::JqClass, p)));
        Pass();
        return page;
    }
    static MenuSystem::SubMenuItem* Row(Forms::Form* page, int n) {
        for (Forms::Ctrl* c = page->GetFirstCtrl(); c; c = page->GetNextCtrl(c))
            if (auto* item = JqCast<MenuSystem::SubMenuItem>(c); item && n-- == 0)
                return item;
        return nullptr;
    }
    void Activate(Forms::Form* page, int n) {
        page->OnSetFocus(Row(page, n));
        Press(page, 1);
    }
};

TEST_F(EntryMenusTest, WirelessSetupRowsOpenTheFlows) {
    auto* page = OpenMenu<Network::WirelessSetupMenu>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Str(Row(page, 1)->OnGetText()), "Assisted Setup");
    Activate(page, 1);
    auto* list = Find<Network::AssistedSetup_ApList>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->OnGetMenuTriggered()) << "the menu's open mode goes down the chain";
    EXPECT_EQ(Calls("HGL_WLAN_Scan").size(), 1u);
}

TEST_F(EntryMenusTest, StartScanFollowsTheWpsSetting) {
    MainApp::TheWrapper()->OnSetWPSConfiguration(0);
    auto* page = OpenMenu<Network::EasySetupMenu>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(JqGetRectH(page->OnGetBounds()), 128);
    // The rows keep their own boxes: Start Scan is the centred button under the option.
    EXPECT_EQ(Row(page, 0)->OnGetBounds(), JqNewRect(18, 40, 508, 65));
    EXPECT_EQ(Row(page, 1)->OnGetBounds(), JqNewRect(120, 85, 415, 115));
    Activate(page, 1);
    EXPECT_FALSE(IsOpen(page));
    EXPECT_EQ(Calls("HGL_WLAN_WPSJoinByPb").size(), 1u);
    auto* pbc = Find<Network::EasySetupPBC>();
    ASSERT_NE(pbc, nullptr);
    EXPECT_FALSE(pbc->OnGetMenuTriggered()) << "Start Scan opens the WPS pages plainly";
    MainApp::TheWidgetManager()->CloseLayers(-1);
    Pass();

    MainApp::TheWrapper()->OnSetWPSConfiguration(1);
    sim::ClearCalls();
    page = OpenMenu<Network::EasySetupMenu>();
    Activate(page, 1);
    EXPECT_EQ(Calls("HGL_WLAN_WPSJoinByPb").size(), 0u);
    EXPECT_NE(Find<Network::EasySetupPIN_ApList>(), nullptr);
}

} // namespace
} // namespace binding_test
