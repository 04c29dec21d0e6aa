/*
 * Builds two settings pages from row tables and starts the chosen WPS route from the second. In
 * the first page each row names the class it leads to. In the second, Start Scan has no target
 * class: its activation is hooked to StartScanSlot, because the page to open depends on the WPS
 * option read at that moment. For push button the join request goes out before the waiting page is
 * opened; for PIN the access-point list opens and no join is made here.
 */
#include "app/Network/EntryMenus.h"

#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/MenuSystem/SettingsItems.h"
#include "app/Network/ApListPages.h"
#include "app/Network/Common.h"
#include "app/Network/EasySetup.h"
#include "app/Network/AssistedPages.h"
#include "app/Resources/Strings.h"
#include "app/Common/Structures.h"
#include "app/Common/WinIDs.h"

JQ_CLASS_TABLE(Network::WirelessSetupMenu, "Network::WirelessSetupMenu")
JQ_CLASS_TABLE(Network::EasySetupMenu, "Network::EasySetupMenu")

namespace Network {

namespace {

constexpr int32_t kWpsConfigurationOption = 0x04000006;

constexpr MenuSystem::SettingsRow kWirelessRows[] = {
    {&Strings::SID_EASY_SETUP, &MenuSystem::SubMenuItem::JqClass, &EasySetupMenu::JqClass, 0},
    {&Strings::SID_ASSISTED_SETUP, &MenuSystem::SubMenuItem::JqClass, &AssistedSetup_ApList::JqClass, 0},
    {&Strings::SID_MANUAL_SETUP, &MenuSystem::SubMenuItem::JqClass, &ManualSetup_ApInfo::JqClass, 0},
};

constexpr MenuSystem::SettingsRow kEasyRows[] = {
    {&Strings::SID_WPS_CONFIGURATION, &MenuSystem::SubMenuItemValueSelect::JqClass, nullptr,
     kWpsConfigurationOption},
    {&Strings::SID_START_SCAN, &MenuSystem::SubMenuItem::JqClass, nullptr, 0},
};

} // namespace

WirelessSetupMenu::WirelessSetupMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WinIDs::WIN_ID_NetworkSetupMenu, 5, &MenuSystem::NetworkSetupMenu::JqClass, &Strings::SID_WIRELESS_SETUP},
          kWirelessRows, 3);
}

EasySetupMenu::EasySetupMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WinIDs::WIN_ID_NetworkSetupMenu, 6, &WirelessSetupMenu::JqClass, &Strings::SID_EASY_SETUP}, kEasyRows, 2);
    ArrangeMode = 2; // the rows keep their own boxes: Start Scan is a centred button under the option
    Forms::Ctrl* items[2] = {};
    int n = 0;
    // Picks the first two SubMenuItem rows in table order: the option, then Start Scan. An entry
    // that is not filled stays null and its cast below skips it.
    for (Forms::Ctrl* c = GetFirstCtrl(); c && n < 2; c = GetNextCtrl(c))
        if (JqCast<MenuSystem::SubMenuItem>(c))
            items[n++] = c;
    if (auto* wps = JqCast<MenuSystem::SubMenuItem>(items[0]))
        wps->OnSetBounds(JqNewRect(18, 40, 508, 65));
    if (auto* start = JqCast<MenuSystem::SubMenuItem>(items[1])) {
        start->OnSetBounds(JqNewRect(120, 85, 415, 115));
        start->OnSetTextAlignH(1);
        start->OnSetHelpString(JqConcatString(JqConcatString(Text(Strings::SID_ENTER), JqNewStringAnsi(",")),
                                              Text(Strings::SID_BACK)));
        start->OnSetHelpMask(int32_t(Help::EnterBack));
        start->OnSetOnActivate(JqSlot<&EasySetupMenu::StartScanSlot>(this));
    }
}

// Fixes the height at 128 after the base has run, moving only the bottom edge: a Y1 of 100 gives a
// Y2 of 228. The button ends at 115, so it fits.
void EasySetupMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    const XRect b = OnGetBounds();
    OnSetBounds(JqNewRect(b.X1, b.Y1, b.X2, b.Y1 + 128));
}

void EasySetupMenu::StartScanSlot(XObject*) {
    MenuSystem::MenuSystem* menus = Controller();
    // The controller is fetched before Close and used after it, so the page change does not rely
    // on asking a closed page.
    Close();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const XClass* next = &EasySetupPIN_ApList::JqClass;
    // Push button is also the fallback without a wrapper; only a value of 1 keeps the PIN list.
    if (!w || w->OnGetWPSConfiguration() != 1) {
        auto* wps = JqNew<Structures::WPS_Connection>();
        wps->Word = 1; // push button
        if (SkinBin::NetworkSetup* holder = Holder())
            holder->WPS_Join(wps);
        next = &EasySetupPBC::JqClass;
    }
    if (menus)
        menus->ChangeState(SubSystem::NewState(next, nullptr));
}

} // namespace Network
