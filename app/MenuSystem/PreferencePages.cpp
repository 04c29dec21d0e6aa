/*
 * Builds the preference pages from constant row tables and fits each page to the set's series, the
 * stored settings and the current state. A constructor sets its offsets and hands its table to
 * BuildRows; Initialize, where a page has one, takes off rows the set lacks, runs
 * TablePage::Initialize and then greys what cannot be used now. Rows are addressed by the enum
 * constants of each class, which are positions in its table, so table and enum must change
 * together. Settings are read through the shared SkinBin::Wrapper, which is tested for null before
 * use. Value-changed slots rerun the greying while a page is open.
 */
#include "app/MenuSystem/PreferencePages.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/Targets.h"
#include "app/Media/DataModel.h"
#include "app/Media/MediaWrapper.h"
#include "app/MenuSystem/DisplayPages.h"
#include "app/MenuSystem/SoundPages.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/PinDialogs.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

TV_SETTINGS_PAGE_CLASS(PreferencesMenu)
TV_SETTINGS_PAGE_CLASS(AVConnectionMenu)
TV_SETTINGS_PAGE_CLASS(HDMISettingsMenu)
TV_SETTINGS_PAGE_CLASS(HDMIInputModeMenu)
TV_SETTINGS_PAGE_CLASS(AutoInputMenu)
TV_SETTINGS_PAGE_CLASS(CECSetupMenu)
TV_SETTINGS_PAGE_CLASS(NetworkSetupMenu)
TV_SETTINGS_PAGE_CLASS(ChBrowserSetupMenu)

namespace MenuSystem {

namespace {

using namespace Strings;
constexpr const XClass* Item = &SubMenuItem::JqClass;
constexpr const XClass* Select = &SubMenuItemValueSelect::JqClass;
constexpr const XClass* Confirm = &NonMenuSystem::ConfirmMultiOptionDialog::JqClass;
constexpr const XClass* Prefs = &PreferencesMenu::JqClass;

// Ids with the top bit set do not fit int32_t, and brace initialisation rejects such a narrowing,
// so they need this cast. Ids such as 0x04000000 in the CEC table fit and go without it.
constexpr int32_t Opt(uint32_t id) {
    return int32_t(id);
}

// The columns are the caption, the row class, what the row opens, and a number: the option's id
// for a Select row, a value for the target of an Item row. The order must match the enum in
// PreferencesMenu, since TakeOff, SetDisabled and Row take positions: kPinSetting is 10, the
// eleventh row. That row has no target here because Initialize picks one.
constexpr SettingsRow kPreferenceRows[] = {
    {&SID_3D_SETUP, Item, &ThreeD::ThreeDMenu::JqClass, 0},
    {&SID_MIREL_LINK_SETUP, Item, &CECSetupMenu::JqClass, 0},
    {&SID_NETWORK_SETUP, Item, &NetworkSetupMenu::JqClass, 0},
    {&SID_NETFLIX_SETUP, Item, &NetflixSetupMenu::JqClass, 0},
    {&SID_VUDU_DEACTIVATION, Item, Confirm, 5},
    {&SID_RESET_YAHOO, Item, Confirm, 43},
    {&SID_TV_POWERON_CONTROL, Select, nullptr, Opt(0x84000017)},
    {&SID_DMR_SETUP, Item, &MediaPlayer::MediaRenderSetupMenu::JqClass, 0},
    {&SID_WALLPAPER_SETUP, Item, &MediaPlayer::PhotoFrameSetup::JqClass, 0},
    {&SID_CHAN_BROWSER_SETUP, Item, &ChBrowserSetupMenu::JqClass, 0},
    {&SID_PIN_SETTING, Item, nullptr, 1},
    {&SID_PARENTAL_CONTROL_AND_LOCKS, Item, &NonMenuSystem::EnterPinDialog::JqClass, 2},
    {&SID_DISPLAY_SETTINGS, Item, &DisplaySettingsMenu::JqClass, 0},
    {&SID_EXT_INPUT_SETTINGS, Item, &AVConnectionMenu::JqClass, 0},
    {&SID_AUTO_INPUT, Item, &AutoInputMenu::JqClass, 37},
    {&SID_IR_CONTROL, Select, nullptr, Opt(0x84000009)},
    {&SID_ENERGY_SAVING_SETTINGS, Item, &EnergySavingSettingsMenu::JqClass, 0},
    {&SID_HDMI_INFORMATION_DISPLAY, Select, nullptr, Opt(0x84000007)},
    {&SID_POWER_LED, Select, nullptr, Opt(0x84000008)},
};

// Holds the audio rows of all series at once; Initialize takes off the ones that do not belong to
// the set.
constexpr SettingsRow kAVConnectionRows[] = {
    {&SID_INPUT_LABEL, Item, &NonMenuSystem::InputLabelingDialog::JqClass, 0},
    {&SID_SIDE_AUDIO, Select, nullptr, Opt(0x85000000)},
    {&SID_REAR_AUDIO, Select, nullptr, Opt(0x85000001)},
    {&SID_PC_INPUT, Select, nullptr, Opt(0x85000002)},
    {&SID_VIDEO1_HD1_AUDIO, Select, nullptr, Opt(0x85000003)},
    {&SID_PC_HDMI3_AUDIO, Select, nullptr, Opt(0x85000004)},
    {&SID_HDMI_SETTINGS, Item, &HDMISettingsMenu::JqClass, 0},
    {&SID_DIGITAL_OUTPUT, Select, nullptr, Opt(0x85000009)},
};

constexpr SettingsRow kHDMIRows[] = {
    {&SID_QUICKJACK, Select, nullptr, Opt(0x85000006)},
    {&SID_RGB_RANGE, Select, nullptr, Opt(0x85000007)},
};

constexpr SettingsRow kInputModeRows[] = {
    {&SID_HDMI_INPUT_MODE, Select, nullptr, Opt(0x85000008)},
};

// Reset opens the same dialog class as the confirm rows of the hub page, so its number is what
// tells this use from the others.
constexpr SettingsRow kAutoInputRows[] = {
    {&SID_AUTO_INPUT_ENABLE, Select, nullptr, Opt(0x8500000A)},
    {&SID_TV, Select, nullptr, Opt(0x8500000C)},
    {&SID_CABLE_SAT, Select, nullptr, Opt(0x8500000D)},
    {&SID_BD_DVD, Select, nullptr, Opt(0x8500000E)},
    {&SID_AUX, Select, nullptr, Opt(0x8500000F)},
    {&SID_RESET, Item, Confirm, 37},
};

constexpr SettingsRow kCECRows[] = {
    {&SID_ENABLE_MIREL, Select, nullptr, 0x04000000},
    {&SID_TV_AUTO_POWER, Select, nullptr, 0x04000001},
    {&SID_AUTO_STANDBY, Select, nullptr, 0x04000002},
    {&SID_AMPLIFIER_CONTROL, Select, nullptr, 0x04000003},
    {&SID_SPEAKER_PREFERENCE, Select, nullptr, 0x04000004},
};

constexpr SettingsRow kNetworkRows[] = {
    {&SID_NETWORK_TYPE, Select, nullptr, 0x04000005},
    {&SID_WIRELESS_SETUP, Item, &Network::WirelessSetupMenu::JqClass, 0},
    {&SID_ADVANCED_NETWORK_SETUP, Item, &Network::AdvancedNetworkSetupMenu::JqClass, 0},
    {&SID_NETWORK_CONNECTION_TEST, Item, &Network::NetworkConnectionTest::JqClass, 0},
};

constexpr SettingsRow kBrowserRows[] = {
    {&SID_NAVIGATION, Select, nullptr, Opt(0x8400000A)},
    {&SID_HISTORY_LIST, Select, nullptr, Opt(0x8400000B)},
    {&SID_ANT_CABLE_LIST, Select, nullptr, Opt(0x8400000C)},
    {&SID_INPUTS_LIST, Select, nullptr, Opt(0x8400000D)},
    {&SID_FAVORITES_LIST, Select, nullptr, Opt(0x8400000E)},
    {&SID_MIREL_LINK_LIST, Select, nullptr, Opt(0x8400000F)},
    {&SID_RESET, Item, Confirm, 39},
};

// The result may be null, so each caller tests it first.
SkinBin::Wrapper* W() {
    return MainApp::TheWrapper();
}

Resources::Bitmap* Bitmap(const XResourceVariant* v) {
    return JqLoadResource<Resources::Bitmap>(v);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Preferences

PreferencesMenu::PreferencesMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    // The second value grows by one for each step down the chain of pages: 3 here, 4 for the pages
    // below, 5 for the HDMI settings and 6 for their input mode. The third is the parent page's
    // class, null for this page.
    BuildRows({WinIDs::WIN_ID_PreferencesMenu, 3, nullptr, &SID_PREFERENCE}, kPreferenceRows);
}

// Rows are taken off before the base Initialize and greyed after it. One PIN test decides both the
// target of the PIN row and whether the Locks row is usable.
void PreferencesMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    const int32_t series = PageRules::Series();
    // Series 3 keeps the 3D, IR and power LED rows, series 2 loses only the LED row, and any other
    // series loses all three.
    if (series != 2 && series != 3) {
        TakeOff(k3DSetup);
        TakeOff(kIRControl);
    }
    if (series != 3)
        TakeOff(kPowerLed);
    // Taken off on every set. The table entry still counts as a position, so dropping it alone
    // would shift every later constant by one.
    TakeOff(kPowerOnControl);
    if (!MainApp::TheMediaWrapper()->IsDmrConfiged())
        TakeOff(kMediaRenderer);
    TablePage::Initialize(param);
    SkinBin::Wrapper* w = W();
    // Without a wrapper the PIN counts as not set.
    const bool pin = w && w->IsPinExisting();
    // The Locks row leads to the PIN entry dialog, which has nothing to compare with until a PIN
    // is stored.
    SetDisabled(kParentalLocks, !pin);
    if (SubMenuItem* item = Row(kPinSetting)) {
        // A stored PIN has to be entered first; without one the row goes straight to the dialog
        // for a new PIN. The Locks row uses the same entry dialog with 2 in place of the 1 set
        // below.
        item->OnSetNextState(pin ? &NonMenuSystem::EnterPinDialog::JqClass
                                 : &NonMenuSystem::ChangePinDialog::JqClass);
        item->OnSetOptionType(1);
    }
    if (PageRules::NetAppRuns())
        SetDisabled({kMediaRenderer, kWallpaper}, true);
    if (w && w->IsVuduDock())
        SetDisabled(kVuduDeactivation, true);
}

// ---------------------------------------------------------------------------------------------
// AV connection and HDMI

AVConnectionMenu::AVConnectionMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_AVConnectionMenu, 4, Prefs, &SID_EXT_INPUT_SETTINGS}, kAVConnectionRows);
}

void AVConnectionMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    const int32_t series = PageRules::Series();
    // Series 1 to 3 share audio and PC inputs; series 0 has the two input-audio rows instead.
    if (uint32_t(series - 1) >= 3) {
        // Series 0 wraps to 0xFFFFFFFF in the unsigned test and so ends up here, as do 4 and
        // above; series 3 gives 2 and keeps the rows.
        TakeOff(kSideAudio);
        TakeOff(kRearAudio);
        TakeOff(kPCInput);
    }
    // Together the two tests leave series 1 to 3 the first three rows, series 0 the other two, and
    // any other value neither group.
    if (series != 0) {
        TakeOff(kVideo1Audio);
        TakeOff(kPCHDMI3Audio);
    }
    TablePage::Initialize(param);
    // The source is read only when the page opens: the HDMI row is usable for source types 5 and
    // 10 and greyed for the rest.
    const int32_t source = PageRules::MainSourceType();
    SetDisabled(kHDMISettings, source != 5 && source != 10);
}

HDMISettingsMenu::HDMISettingsMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_HDMISettingsMenu, 5, &AVConnectionMenu::JqClass, &SID_HDMI_SETTINGS},
              kHDMIRows);
}

XObject* HDMISettingsMenu::DispatchEvent(Core::Event* event) {
    // The key combination is caught before the base class sees the event, and returning this marks
    // it as handled. The page is opened through a posted signal, not by a direct call from within
    // the dispatch.
    if (IsPanelOkLeft(event)) {
        JqPostSignal(JqSlot<&HDMISettingsMenu::ShowInputModeMenu>(this));
        return this;
    }
    return TablePage::DispatchEvent(event);
}

void HDMISettingsMenu::ShowInputModeMenu(XObject*) {
    OpenChild(&HDMIInputModeMenu::JqClass, true);
}

HDMIInputModeMenu::HDMIInputModeMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    // The single row sits one row lower than a first row does.
    ItemXOffset = 20;
    // Offsets are set before BuildRows, which lays the row out.
    ItemYOffset = 70;
    BuildRows({WinIDs::WIN_ID_HDMIInputModeMenu, 6, &HDMISettingsMenu::JqClass, &SID_HDMI_INPUT_MODE},
              kInputModeRows);
}

void HDMIInputModeMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    // Runs after the base Initialize, once the page has been set up with its lowered row.
    FitLoweredRows();
}

// ---------------------------------------------------------------------------------------------
// Auto input

AutoInputMenu::AutoInputMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    // The same size stands in kPageArea, and its height again in the KeepHeight call of
    // Initialize; change them together.
    OnSetBounds(JqNewRect(0, 0, 756, 320));
    ItemXOffset = 240;
    ItemYOffset = 110;
    ItemInterval = 3;
    BuildRows({WinIDs::WIN_ID_AutoInputMenu, 4, Prefs, &SID_AUTO_INPUT}, kAutoInputRows);
    // Switching the first row greys or frees the others at once, without reopening the page.
    OnValueChanged(kEnable, JqSlot<&AutoInputMenu::RefreshGrayout>(this));
    UpArrowView()->OnSetVisible(false);
    text_.OnSetBounds(JqNewRect(35, 32, 580, 90));
    text_.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    text_.OnSetColor(Colors::StandardTextColor);
    text_.OnSetAutoSize(false);
    text_.OnSetAlignV(1);
    text_.OnSetString(JqGetVariantOfString(&SID_AUTO_INPUT_TEXT));
    // The one-pixel rectangle fixes only the corner; autosizing is on, so the picture gives the
    // extent.
    remote_.OnSetBounds(JqNewRect(30, 130, 31, 131));
    remote_.OnSetAutoSize(true);
    remote_.OnSetBitmap(Bitmap(&Bitmaps::AutoInputBase));
    light_.OnSetBounds(JqNewRect(163, 178, 164, 179));
    light_.OnSetAutoSize(true);
    light_.OnSetBitmap(Bitmap(&Bitmaps::RCU_Light));
    Add(&text_, 0);
    Add(&remote_, 0);
    Add(&light_, 0);
}

void AutoInputMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    // The slot runs only on a change of value, so the first greying has to be done here.
    RefreshGrayout();
    KeepHeight(320);
    // The remote's light shows on series-2 sets only: elsewhere it sits past the page's corner.
    const XRect light = light_.OnGetBounds();
    // On other series the light goes to the point (756, 320) of a 756 by 320 page, so nothing of
    // it falls inside. It stays a child view and needs no visibility flag.
    const XPoint at = PageRules::Series() == 2
                          ? JqNewPoint(163, 178)
                          : JqNewPoint(JqGetRectW(OnGetBounds()), JqGetRectH(OnGetBounds()));
    // Only the origin moves; the size the picture has taken is kept.
    light_.OnSetBounds(JqSetRectOrigin(light, at));
}

// The base Refresh lays out the page in the common way, so the special positions below must be
// applied again after every call to it.
void AutoInputMenu::Refresh(XObject* sender) {
    TablePage::Refresh(sender);
    BodyView()->OnSetBounds(JqNewRect(0, 30, 526, 253));
    BodyView()->OnSetVisible(true);
    BodyView()->OnSetColor(Colors::Black);
    TitleView()->OnSetBounds(JqNewRect(0, 0, 776, 60));
    UpArrowView()->OnSetVisible(false);
    if (SubMenuItem* enable = Row(kEnable)) {
        const XRect r = enable->OnGetBounds();
        // Moves the enable row to y 95 and keeps its x, which sets it apart from the source rows
        // below.
        enable->OnSetBounds(JqSetRectOrigin(r, JqNewPoint(r.X1, 95)));
    }
    SubMenuItem* aux = Row(kAUX);
    if (SubMenuItem* reset = Row(kReset); reset && aux) {
        const XRect r = reset->OnGetBounds();
        // Reset hangs 20 below the AUX row as just laid out: if AUX ends at 230, Reset starts at
        // 250. Both rows must exist for this.
        reset->OnSetBounds(JqSetRectOrigin(r, JqNewPoint(r.X1, aux->OnGetBounds().Y2 + 20)));
        reset->OnSetVisible(true);
    }
}

// Shows the remote with the key for the focused source. The base call comes first because the
// choice rests on the page's focus afterwards, not on the item passed in.
void AutoInputMenu::DoFocus(XObject* item) {
    TablePage::DoFocus(item);
    // The plain picture stays for the enable and Reset rows, which match no branch below.
    const XResourceVariant* picture = &Bitmaps::AutoInputBase;
    Core::View* focus = OnGetFocus();
    if (focus == Row(kTV))
        picture = &Bitmaps::AutoInputTV;
    else if (focus == Row(kCableSat))
        picture = &Bitmaps::AutoInputCable;
    else if (focus == Row(kBDDVD))
        picture = &Bitmaps::AutoInputBD;
    else if (focus == Row(kAUX))
        picture = &Bitmaps::AutoInputAUX;
    remote_.OnSetBitmap(Bitmap(picture));
}

void AutoInputMenu::RefreshGrayout(XObject*) {
    // The enable row is left out of the list, or the feature could not be switched back on. A
    // missing wrapper counts as off.
    SetDisabled({kTV, kCableSat, kBDDVD, kAUX, kReset}, !(W() && W()->OnGetEnableAutoInput()));
}

// ---------------------------------------------------------------------------------------------
// HDMI-CEC, network, channel browser

CECSetupMenu::CECSetupMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_CECSetupMenu, 4, Prefs, &SID_MIREL_LINK_SETUP}, kCECRows);
    // The two slots differ in reach: the enable row regreys everything, the amplifier row only the
    // speaker row.
    OnValueChanged(kEnable, JqSlot<&CECSetupMenu::RefreshGrayout>(this));
    OnValueChanged(kAmplifierControl, JqSlot<&CECSetupMenu::RefreshSpeaker>(this));
}

void CECSetupMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    RefreshGrayout();
}

void CECSetupMenu::RefreshGrayout(XObject*) {
    SkinBin::Wrapper* w = W();
    // Only the value 1 counts as on; a missing wrapper or any other value greys the rows.
    const bool on = w && w->OnGetEnableMIREL() == 1;
    SetDisabled({kTVAutoPower, kAutoStandby, kAmplifierControl}, !on);
    // The speaker row depends on this switch as well as on the amplifier, so its own rule is run
    // instead of listing it above.
    RefreshSpeaker();
    // Without HDMI-CEC control the channel browser offers no HDMI-CEC list.
    if (w && !on)
        w->OnSetMIRELLinkList(0);
}

// Greys the speaker row unless both HDMI-CEC and amplifier control are on, and drops a speaker
// choice that needs the amplifier. Without a wrapper the row is left as it is.
void CECSetupMenu::RefreshSpeaker(XObject*) {
    SkinBin::Wrapper* w = W();
    if (!w)
        return;
    const bool on = w->OnGetEnableMIREL() == 1;
    const bool amp = w->OnGetAmplifierControl() == 1;
    SetDisabled(kSpeakerPreference, !(on && amp));
    // Tests the amplifier alone: with HDMI-CEC off but the amplifier setting still 1, the row is
    // greyed and the stored choice survives.
    if (!amp && w->OnGetSpeakerPreference() == 1) {
        w->OnSetSpeakerPreference(0);
        // The setting was changed behind the row's back, so the rows are loaded again to show 0
        // instead of 1.
        LoadSettings();
    }
}

NetworkSetupMenu::NetworkSetupMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_NetworkSetupMenu, 4, Prefs, &SID_NETWORK_SETUP}, kNetworkRows);
    OnValueChanged(kNetworkType, JqSlot<&NetworkSetupMenu::RefreshGrayout>(this));
}

void NetworkSetupMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    // An open network menu form marks this page as a shortcut.
    if (MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_NetworkMenu))
        OnSetIsShortcut(true);
    RefreshGrayout();
}

void NetworkSetupMenu::RefreshGrayout(XObject*) {
    // Network type 0, or no wrapper, greys the wireless row; the slot repeats the test when the
    // type row changes.
    SetDisabled(kWirelessSetup, !(W() && W()->OnGetNetworkType() != 0));
}

ChBrowserSetupMenu::ChBrowserSetupMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    ItemInterval = 3;
    BuildRows({WinIDs::WIN_ID_ChBrowserSetupMenu, 4, Prefs, &SID_CHAN_BROWSER_SETUP}, kBrowserRows);
    CentreText(kReset);
}

void ChBrowserSetupMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    KeepHeight(258);
    // This is the other side of CECSetupMenu::RefreshGrayout, which stores 0 for this list when
    // HDMI-CEC goes off. Without a wrapper the row stays usable.
    if (W() && W()->OnGetEnableMIREL() == 0)
        SetDisabled(kCECList, true);
}

// The base Refresh must place the list rows first, since the position of Reset is worked out from
// the last of them.
void ChBrowserSetupMenu::Refresh(XObject* sender) {
    TablePage::Refresh(sender);
    SubMenuItem* reset = Row(kReset);
    SubMenuItem* list = Row(kCECList);
    if (!reset || !list)
        return;
    // Reset sits centred between the last list row and the bottom of the page.
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    const int32_t rh = JqGetRectH(reset->OnGetBounds());
    // With a page height of 258, a last row ending at 200 and a Reset height of 25, y is (258 +
    // 200 - 25) / 2 = 216, leaving 16 above and 17 below. A page 560 wide gives x 210.
    const int32_t x = (w - 140) / 2, y = (h + list->OnGetBounds().Y2 - rh) / 2;
    reset->OnSetBounds(JqNewRect(x, y, x + 140, y + rh));
    // The caption spans the full 140 of the button, so text centred in it is centred on the
    // button.
    reset->CaptionView()->OnSetBounds(JqNewRect(0, 0, 140, 25));
}

} // namespace MenuSystem
