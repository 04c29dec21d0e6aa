/*
 * Builds the settings branch of the root menu from constant row tables and fits the rows to the
 * state read from the wrapper and the persistent store. Constructors build the rows, Initialize
 * overrides take out those not offered, and LoadSettings overrides adjust what is left each time
 * the values load. LayOutShownRows is the shared step that refits a page once its row count or
 * stacking order has changed. Constants such as kSwapRow hold 1-based places in the tables and
 * must move with them.
 */
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PageTables.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/DateTime.h"
#include "app/NonMenuSystem/InputLabeling.h"
#include "app/Update/Dialogs.h"
#include "app/NonMenuSystem/SystemInfoDialogs.h"
#include "app/NonMenuSystem/PinDialogs.h"
#include "app/NonMenuSystem/ScreenSaver.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

TV_ROOT_PAGE_TABLE(ReraSettingsMenu)
TV_ROOT_PAGE_TABLE(ReraInputMenu)
TV_ROOT_PAGE_TABLE(ReraCECMenu)
TV_ROOT_PAGE_TABLE(ReraScaleWindowMenu)
TV_ROOT_PAGE_TABLE(ReraCCMenu)
TV_ROOT_PAGE_TABLE(ReraDTVCCStyleMenu)
TV_ROOT_PAGE_TABLE(ReraDateTimeMenu)
TV_ROOT_PAGE_TABLE(ReraPIPMenu)
TV_ROOT_PAGE_TABLE(ReraScreenSaverMenu)
TV_ROOT_PAGE_TABLE(ReraNetworkingMenu)
TV_ROOT_PAGE_TABLE(ReraWirelessSetup)
TV_ROOT_PAGE_TABLE(ReraWPSPinMenu)

namespace MenuSystem {

namespace {

using namespace Rows;
namespace S = Strings;
using NonMenuSystem::ConfirmMultiOptionDialog;

constexpr RootRow kSettings[] = {
    Page(&S::SettingsMenuInput, &ReraInputMenu::JqClass),
    Dialog(&S::InputMenuInputLabels, &NonMenuSystem::InputLabelingDialog::JqClass),
    Page(&S::InputMenuPCSettings, &ReraScaleWindowMenu::JqClass),
    Page(&S::SettingsMenuClosedCaptions, &ReraCCMenu::JqClass),
    Page(&S::SettingsMenuPIP, &ReraPIPMenu::JqClass),
    Page(&S::SettingsMenuScreenSaver, &ReraScreenSaverMenu::JqClass),
    Inert(&S::SettingsMenuTimers),
    Page(&S::SettingsMenuDateTime, &ReraDateTimeMenu::JqClass),
    Value(&S::SettingsMenuMenuLanguage, 0x03000004),
    Dialog(&S::SettingsMenuSystemInfo, &NonMenuSystem::RDXSystemInfoDialog::JqClass),
    Page(&S::SettingsMenuNetworking, &ReraNetworkingMenu::JqClass),
    Value(&S::FixedHomeNetwork, int32_t(0x84000018)),
    Dialog(&S::SettingsMenuResetAll, &ConfirmMultiOptionDialog::JqClass, 33),
};
// Counted over the whole of kSettings. It stays 13 after rows 1, 5, 6 and 7 are trimmed, because
// BuiltRow goes by the built order.
constexpr int32_t kResetAllRow = 13;

constexpr RootRow kInput[] = {
    Dialog(&S::InputMenuInputLabels, &NonMenuSystem::InputLabelingDialog::JqClass),
    Page(&S::InputMenuHDMICEC, &ReraCECMenu::JqClass),
};

constexpr RootRow kCEC[] = {
    Value(&S::InputMenuHDMICEC, 0x04000000),
    Value(&S::CECMenuTVState, 0x04000001),
    Value(&S::CECMenuDevState, 0x04000002),
    Inert(&S::CECMenuDeckControl),
    Inert(&S::CECDiscovery),
};

// Several pages open the same confirm dialog for their reset row. The number after the class tells
// them apart: 60 here, 52 for captions, 54 for the screen saver.
constexpr RootRow kScaleWindow[] = {
    InlineSlider(&S::FixedHPosition, int32_t(0x83000015)),
    InlineSlider(&S::FixedVPosition, int32_t(0x83000016)),
    InlineSlider(&S::HSize, int32_t(0x83000017)),
    InlineSlider(&S::VSize, int32_t(0x83000018)),
    Dialog(&S::SID_RESET, &ConfirmMultiOptionDialog::JqClass, 60),
};

constexpr RootRow kCC[] = {
    Value(&S::CCMenuCaptionRendering, int32_t(0x8300000E)),
    Value(&S::CCMenuBasicSelection, 0x0300000B),
    Value(&S::CCMenuAdvancedSelection, 0x0300001B),
    Page(&S::CCMenuAdvancedAppearance, &ReraDTVCCStyleMenu::JqClass),
    Value(&S::CCMenuCaptionPreference, 0x0300001C),
    Dialog(&S::CCMenuResetCC, &ConfirmMultiOptionDialog::JqClass, 52),
};

constexpr RootRow kDTVCCStyle[] = {
    Value(&S::DTVCaptionStyleMenuFontStyle, 0x0300000D),
    Value(&S::DTVCaptionStyleMenuTextSize, 0x0300000C),
    Value(&S::DTVCaptionStyleMenuTextColor, 0x03000010),
    Value(&S::DTVCaptionStyleMenuTextOpacity, 0x03000011),
    Value(&S::SID_CC_BG_COLOR, 0x03000012),
    Value(&S::DTVCaptionStyleMenuBGOpacity, 0x03000013),
    Value(&S::DTVCaptionStyleMenuEdgeStyle, 0x0300000E),
    Value(&S::DTVCaptionStyleMenuEdgeColor, 0x0300000F),
};

constexpr RootRow kDateTime[] = {
    Value(&S::SID_TIME_ZONE, 0x0300001E),
    Value(&S::SID_DAYLIGHT_SAVINGS, 0x03000003),
    Dialog(&S::FixedManualTimeSetting, &NonMenuSystem::DateTimeDialog::JqClass),
};

// Mode has to stay first: while picture-in-picture is off the page is cut to one item, and that is
// the first row. Swap has no target in the table; the constructor hooks up its action.
constexpr RootRow kPIP[] = {
    Value(&S::SID_MODE, int32_t(0x83000011)),
    Value(&S::PIPMenuSource, int32_t(0x8300000F)),
    Inert(&S::PIPMenuSwap),
    Inert(&S::PIPMenuPosition),
    Value(&S::PIPMenuSize, int32_t(0x83000010)),
    Value(&S::PIPMenuAudio, int32_t(0x83000012)),
};
constexpr int32_t kSwapRow = 3;

// The colour row is written out in full because it carries two flags, Color and HideMenu.
constexpr RootRow kScreenSaver[] = {
    Value(&S::ScreenSaverMenuActivationDelay, 0x0300001F),
    {&S::ScreenSaverMenuBackgroundColor, &NonMenuSystem::ColorPad::JqClass, 0,
     RowFlags::Color | RowFlags::HideMenu},
    Dialog(&S::ScreenSaverMenuTest, &NonMenuSystem::ScreenSaverWindow::JqClass),
    Dialog(&S::ScreenSaverMenuResetScreenSaver, &ConfirmMultiOptionDialog::JqClass, 54),
};
constexpr int32_t kColorRow = 2;

// LoadSettings of this page uses fixed counts, 4 and 3, that assume these five rows less the
// trimmed fifth. A change to the table needs a change there too.
constexpr RootRow kNetworking[] = {
    Value(&S::SID_NETWORK_TYPE, 0x04000005),
    Page(&S::NetworkingMenuWirelessSetup, &ReraWirelessSetup::JqClass),
    Dialog(&S::SID_NETWORK_SETUP, &Network::NetworkSetupDialog::JqClass),
    Dialog(&S::NetworkingMenuTestConnection, &Network::ConnectionTestDialog::JqClass),
    Dialog(&S::SID_SOFTWARE_UPGRADE, &Update::CheckingMessage::JqClass),
};
constexpr int32_t kWirelessRow = 2;

constexpr RootRow kWirelessSetup[] = {
    Dialog(&S::NetworkingMenuWirelessScan, &Network::WirelessScanDialog::JqClass),
    Dialog(&S::NetworkingMenuWirelessAdvance, &Network::WirelessAdvancedDialog::JqClass),
    Dialog(&S::NetworkingMenuWPSPBC, &Network::WPSPBCDialog::JqClass),
    Page(&S::NetworkingMenuWPSPIN, &ReraWPSPinMenu::JqClass),
};

// Opens the same scan dialog as the first row of kWirelessSetup; the option 1 is what sets this
// entry apart.
constexpr RootRow kWPSPin[] = {
    Value(&S::FixedPINMode, 0x0400000D),
    Dialog(&S::SID_START_SCAN, &Network::WirelessScanDialog::JqClass, 1),
};

} // namespace

// Refits a page to its ItemsNum. The caller sets ItemsNum and stacks the rows to be shown ahead of
// the others before calling. At most six rows get a slot: 10 items give a SlotCount of 6, 3 items
// give 3.
void LayOutShownRows(ReraSubMenu* page) {
    page->SlotCount = page->ItemsNum < 6 ? page->ItemsNum : 6;
    // Item indexes start at 1, so one equal to ItemsNum is still valid. If picture-in-picture goes
    // off while row 4 is current, 4 is above 1 and the index returns to 1 instead of pointing at a
    // hidden row.
    if (page->OnGetCurrentItemIndex() > page->ItemsNum)
        page->OnSetCurrentItemIndex(1);
    // The spare row must sit behind the real ones before the loop below counts. If it stood among
    // the first three controls of a page with three items, index 3 would be a row that should
    // show, and the loop would hide it.
    if (page->SpareRow()->OwnerGroup() == page)
        page->RestackTop(page->SpareRow());
    for (int32_t i = page->ItemsNum; Forms::Ctrl* c = page->ControlAt(i); ++i)
        if (c != page->SpareRow())
            c->OnSetVisible(false);
    for (int32_t s = page->FirstSlot; s < page->FirstSlot + page->SlotCount; ++s)
        page->DefineItemBounds(page->PositionIndexToItemIndex(s), s);
}

// ---------------------------------------------------------------------------------------------
// Settings and the pages below it

ReraSettingsMenu::ReraSettingsMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_SETTINGS, nullptr, &ReraMainMenu::JqClass, 2}, kSettings);
}

void ReraSettingsMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // No wrapper counts as no picture-in-picture. Of the 13 rows, 9 remain without that entry and
    // 10 with it.
    if (!w || !w->IsPipEnabled())
        TrimRows(this, {5});
    TrimRows(this, {1, 6, 7});
    ReraSubMenu::Initialize(param);
    // Reset All asks for the parental PIN first when one is stored.
    if (ReraSubMenuItem* row = BuiltRow(kResetAllRow)) {
        const bool pin = w && w->IsPinExisting();
        // Class and option are set together in both cases, so a PIN removed since the last opening
        // does not leave the PIN dialog on the row. The 33 matches the table entry.
        row->OnSetNextState(pin ? &NonMenuSystem::EnterPinDialog::JqClass
                                : &ConfirmMultiOptionDialog::JqClass);
        row->OnSetOptionType(pin ? 4 : 33);
    }
}

ReraInputMenu::ReraInputMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_SETTINGS, &S::SID_INPUT, &ReraSettingsMenu::JqClass, 3}, kInput);
}

ReraCECMenu::ReraCECMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_INPUT, &S::SID_MIREL_LINK, &ReraInputMenu::JqClass, 4}, kCEC);
}

void ReraCECMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TrimRows(this, {4, 5});
    ReraSubMenu::Initialize(param);
}

ReraScaleWindowMenu::ReraScaleWindowMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    // The rows must exist before the loop can reach them. It covers the four sliders; row 5, the
    // reset dialog, keeps its timeout slot.
    BuildRootPage(this, {&S::SID_SETTINGS, &S::InputMenuPCSettings, &ReraSettingsMenu::JqClass, 3},
                  kScaleWindow);
    // Moving the window does not hold the menu open.
    for (int32_t n = 1; n <= 4; ++n)
        BuiltRow(n)->OnSetOnResetTimeout(XSlot{});
}

ReraCCMenu::ReraCCMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_SETTINGS, &S::MainMenuCC, &ReraSettingsMenu::JqClass, 3}, kCC);
}

ReraDTVCCStyleMenu::ReraDTVCCStyleMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::MainMenuCC, &S::CCMenuAdvancedAppearance, &ReraCCMenu::JqClass, 4}, kDTVCCStyle);
}

ReraDateTimeMenu::ReraDateTimeMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_SETTINGS, &S::SettingsMenuDateTime, &ReraSettingsMenu::JqClass, 3},
                  kDateTime);
}

// ---------------------------------------------------------------------------------------------
// Picture-in-picture and screen saver

ReraPIPMenu::ReraPIPMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::FixedSettingsPIP, nullptr, &ReraSettingsMenu::JqClass, 3}, kPIP);
    BuiltRow(kSwapRow)->OnSetOnActivate(JqSlot<&ReraPIPMenu::SwapSource>(this));
}

void ReraPIPMenu::LoadSettings() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const bool on = w && w->OnGetPipMode() != 0;
    // The range covers the rows after Mode, so it has to follow the length of kPIP.
    for (int32_t n = 2; n <= 6; ++n)
        BuiltRow(n)->OnSetIsDisabled(!on);
    const int32_t shown = ItemsNum;
    // The layout is redone just when the count changes, so reloading with the mode unchanged
    // leaves the focus and slots alone.
    ItemsNum = on ? 6 : 1;
    if (shown != ItemsNum)
        LayOutShownRows(this);
    ReraSubMenu::LoadSettings();
}

void ReraPIPMenu::SwapSource(XObject*) {
    // The menus go down before the sources swap. After that the method uses the global wrapper and
    // nothing of the page.
    if (MenuSystem* m = Controller())
        m->TearDownMenus();
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->SwapSource();
}

ReraScreenSaverMenu::ReraScreenSaverMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_SETTINGS, &S::SettingsMenuScreenSaver, &ReraSettingsMenu::JqClass, 3},
                  kScreenSaver);
}

void ReraScreenSaverMenu::LoadSettings() {
    // The base class loads the values first, so the stored colour is put on the row last.
    ReraSubMenu::LoadSettings();
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    const XString value =
        store ? store->GetString(JqNewStringAnsi(NonMenuSystem::kScreenSaverColorKey)) : nullptr;
    if (JqGetStringLength(value) == 0)
        return;
    JqTrace("%s%s%s%s", u"get Color", JqStringMiddle(value, 2, 3), JqStringMiddle(value, 5, 3),
            JqStringMiddle(value, 8, 3));
    // A short text or a component outside 0 to 255 leaves the swatch at its colour.
    ReraSubMenuItem* row = BuiltRow(kColorRow);
    // Starts from the colour on show, and the row is written only if the parse succeeds.
    XColor color = row->OnGetColor();
    if (NonMenuSystem::ParseScreenSaverColor(value, &color))
        row->OnSetColor(color);
}

// ---------------------------------------------------------------------------------------------
// Networking

ReraNetworkingMenu::ReraNetworkingMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_SETTINGS, &S::SettingsMenuNetworking, &ReraSettingsMenu::JqClass, 3},
                  kNetworking);
}

void ReraNetworkingMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    // Leaves ItemsNum at 4, counting the wireless row whatever the network type; LoadSettings
    // brings it down to 3 when the network is not wireless.
    TrimRows(this, {5});
    ReraSubMenu::Initialize(param);
}

void ReraNetworkingMenu::LoadSettings() {
    ReraSubMenu::LoadSettings();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const bool wireless = w && w->OnGetNetworkType() != 0;
    ReraSubMenuItem* row = BuiltRow(kWirelessRow);
    row->OnSetIsDisabled(!wireless);
    row->OnSetEnabled(wireless);
    row->OnSetVisible(wireless);
    if (wireless) {
        // Raising rows 3 and 4 in turn puts the wireless row back in its place: from the order 1,
        // 3, 4, 2 the stack becomes 1, 4, 2, 3 and then 1, 2, 3, 4.
        ItemsNum = 4;
        RestackTop(BuiltRow(3));
        RestackTop(BuiltRow(4));
    } else {
        // Moving the wireless row to the end turns 1, 2, 3, 4 into 1, 3, 4, 2, so the first three
        // are the ones to show and no gap is left in the column.
        ItemsNum = 3;
        RestackTop(row);
    }
    // Needed on each load, even with the count unchanged, because the restacking above has put
    // rows over the spare.
    LayOutShownRows(this);
}

ReraWirelessSetup::ReraWirelessSetup(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_SETTINGS, &S::SID_WIRELESS_SETUP_SHORT, &ReraNetworkingMenu::JqClass, 4},
                  kWirelessSetup);
}

ReraWPSPinMenu::ReraWPSPinMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    // The last number is the depth of the page: 2 for settings, 3 for networking, 4 for wireless
    // setup and 5 here. The class before it is the page one level up.
    BuildRootPage(this, {&S::SID_WIRELESS_SETUP, &S::FixedWPSPIN, &ReraWirelessSetup::JqClass, 5}, kWPSPin);
}

} // namespace MenuSystem
