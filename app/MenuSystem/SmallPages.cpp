/*
 * Implements nine small pages based on ThirdMenu: time, energy saving, demo, Netflix, media
 * player, streaming services, PIN and parental locks. Most hand a constant row table to Build; the
 * no-signal and streaming pages create their rows themselves. After the base has opened or
 * initialized a page, several of them disable rows according to what the wrappers report. RowOf
 * counts rows from 1, so row n belongs to table entry n - 1. Starting the demo or a streaming
 * service ends by clearing all screens.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/ApplicationPages.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/MenuSystem/SetupPages.h"
#include "app/MenuSystem/SmallPages.h"

#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/DataModel.h"
#include "app/Media/MediaWrapper.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PageTables.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/PinDialogs.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"

TV_ROOT_PAGE_TABLE(LocalTimeMenu)
TV_ROOT_PAGE_TABLE(EnergySavingSettingsMenu)
TV_ROOT_PAGE_TABLE(NoSignalPowerDownMenu)
TV_ROOT_PAGE_TABLE(AutoDemoMenu)
TV_ROOT_PAGE_TABLE(NetflixSetupMenu)
TV_ROOT_PAGE_TABLE(AppMediaPlayerMenu)
TV_ROOT_PAGE_TABLE(DummyMenu)
TV_ROOT_PAGE_TABLE(PINSettingMenu)
TV_ROOT_PAGE_TABLE(ParentalLocksMenu)

namespace MenuSystem {

namespace {

namespace S = Strings;
constexpr const XClass* kPlain = &SubMenuItem::JqClass;
constexpr const XClass* kSelect = &SubMenuItemValueSelect::JqClass;
using NonMenuSystem::ConfirmMultiOptionDialog;

using namespace WinIDs;

constexpr SettingsRow kLocalTime[] = {
    {&S::SID_TIME_ZONE, kSelect, nullptr, 0x03000002},
    {&S::SID_DAYLIGHT_SAVINGS, kSelect, nullptr, 0x03000003},
};

constexpr SettingsRow kEnergySaving[] = {
    {&S::SID_AUTOMATIC_POWER_DOWN, kSelect, nullptr, int32_t(0x8500000B)},
    {&S::SID_NO_SIGNAL_POWER_DOWN, kPlain, &NoSignalPowerDownMenu::JqClass, 0},
};

// The last row has neither a target nor an option; the AutoDemoMenu constructor gives it its
// action.
constexpr SettingsRow kAutoDemo[] = {
    {&S::SID_STICKER_DEMO, kSelect, nullptr, int32_t(0x83000007)},
    {&S::SID_COUNTRY, kSelect, nullptr, int32_t(0x83000001)},
    {&S::SID_START_DEMO, kPlain, nullptr, 0},
};
// Counted from 1, so this is kAutoDemo[2].
constexpr int32_t kStartDemoRow = 3;

constexpr SettingsRow kNetflix[] = {
    {&S::SID_ESN, kPlain, &Network::ESNDialog::JqClass, 0},
    {&S::SID_DEACTIVATION, kPlain, &ConfirmMultiOptionDialog::JqClass, 3},
};

// The three media rows open the same dialog, which can tell them apart by the number alone. Those
// numbers do not follow the row order: photo is 2, movie 3, music 1.
constexpr SettingsRow kAppMediaPlayer[] = {
    {&S::SID_PHOTO, kPlain, &MediaPlayer::MediaDeviceSelectDialog::JqClass, 2},
    {&S::SID_MOVIE, kPlain, &MediaPlayer::MediaDeviceSelectDialog::JqClass, 3},
    {&S::SID_MUSIC, kPlain, &MediaPlayer::MediaDeviceSelectDialog::JqClass, 1},
    {&S::SID_MEDIA_PLAYER_SETUP, kPlain, &MediaPlayer::MediaPlayerSetupMenu::JqClass, 0},
};

// The streaming services of the Dummy page, in row order, with their launch.
struct Launch {
    const XStringVariant* caption;
    int32_t app; // LaunchFlashApp index; 0 for the VUDU dock
};
// DummyMenu creates one row per entry, and DoActivateChannels reads entry n - 1 for row n, so
// captions and launch numbers move together when the list is reordered.
constexpr Launch kLaunches[] = {
    {&S::SID_NETFLIX, 1},        {&S::SID_VUDU, 0},         {&S::SID_YOUTUBE, 9},  {&S::SID_SKYPE, 10},
    {&S::FixedCinemaNowBlue, 7}, {&S::FixedBlockbuster, 8}, {&S::FixedNapster, 6}, {&S::SID_PANDORA, 5},
};

constexpr SettingsRow kPINSetting[] = {
    {&S::SID_CHANGE_PIN, kPlain, &NonMenuSystem::ChangePinDialog::JqClass, 1},
    {&S::SID_DELETE_PIN, kPlain, &ConfirmMultiOptionDialog::JqClass, 34},
};

constexpr SettingsRow kParentalLocks[] = {
    {&S::SID_ENABLE_RATING_BLOCKING, kSelect, nullptr, int32_t(0x84000010)},
    {&S::SID_EDIT_RATING_LIMITS, kPlain, &ParentalLocks::EditRatingLimits::JqClass, 0},
    {&S::SID_INPUT_LOCK, kSelect, nullptr, int32_t(0x84000004)},
    {&S::SID_PANEL_LOCK, kSelect, nullptr, 0x3000008},
    {&S::SID_PLAY_CLOCK, kSelect, nullptr, int32_t(0x84000011)},
};

// The per-source mask holds 32 bits: a source id past them has no bit.
constexpr int32_t kMaskBits = 32;

// One option record serves the rows of all sources; the rows differ in the source index kept in
// UserData1.
constexpr int32_t kNoSignalOption = int32_t(0x85000012);

// Works in both directions, disabling or enabling the listed rows. Row numbers start at 1, and a
// number without a row is skipped.
void Disable(Core::Group* page, std::initializer_list<int32_t> rows, bool disabled) {
    for (int32_t n : rows)
        if (SubMenuItem* row = RowOf<SubMenuItem>(page, n))
            row->OnSetIsDisabled(disabled);
}

void ClearAllScreens() {
    MainApp::TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr);
}

} // namespace

// ---------------------------------------------------------------------------------------------

LocalTimeMenu::LocalTimeMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    // The last argument is the number of table entries and has to be changed together with the
    // table, here and in the other Build calls.
    Build({WIN_ID_LocalTimeMenu, 5, &TVSettingsMenu::JqClass, &S::SID_LOCAL_TIME_SETTING}, kLocalTime, 2);
}

EnergySavingSettingsMenu::EnergySavingSettingsMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WIN_ID_EnergySavingSettingsMenu, 4, &PreferencesMenu::JqClass, &S::SID_ENERGY_SAVING_SETTINGS},
          kEnergySaving, 2);
}

// A location other than 0 disables row 1, the automatic power down; the row leading to the
// no-signal page stays usable.
void EnergySavingSettingsMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    // A set in a shop does not power itself down.
    if (SkinBin::Wrapper* w = MainApp::TheWrapper(); w && w->OnGetLocation() != 0)
        Disable(this, {1}, true);
}

// ---------------------------------------------------------------------------------------------
// No signal power down

NoSignalPowerDownMenu::NoSignalPowerDownMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    // Built without a table, because the rows depend on the sources the set reports; Initialize
    // adds them.
    Build({WIN_ID_EnergySavingSettingsMenu, 5, &EnergySavingSettingsMenu::JqClass,
           &S::SID_NO_SIGNAL_POWER_DOWN},
          nullptr, 0);
}

// Creates one choice row per valid source. Here the base runs last, so that it finds the rows,
// their count and the focus already in place.
void NoSignalPowerDownMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Without a wrapper the count is 0, which also keeps the loop below from using the null
    // pointer.
    ItemsNum = w ? w->GetValidSourceNum() : 0;
    Forms::Ctrl* first = nullptr;
    for (int32_t i = 0; i < ItemsNum; ++i) {
        auto* row = JqNew<SubMenuItemValueSelect>();
        // Holds the position in the list of valid sources, not the source id; LoadSettings and
        // ChangeNoSignal translate it with GetSourceId.
        row->UserData1 = i;
        row->OnSetText(w->GetSourceName(w->GetSourceId(i)));
        row->OnSetOptionType(kNoSignalOption);
        row->OnSetOnValueChanged(JqSlot<&NoSignalPowerDownMenu::ChangeNoSignal>(this));
        row->OnSetOnFocus(JqSlot<&ThirdMenu::DoFocus>(this));
        row->OnSetOnActivate(JqSlot<&ThirdMenu::DoActivate>(this));
        Add(row, 0);
        if (!first)
            first = row;
    }
    if (first)
        OnSetFocus(first);
    ThirdMenu::Initialize(param);
}

// Fills each row from its source's bit in the mask. With mask 0x28, ids 3 and 5 show value 1 and
// id 4 shows 0.
void NoSignalPowerDownMenu::LoadSettings() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t mask = w ? w->OnGetNoSignalPowerDown() : 0;
    const XSlot reset = JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this);
    for (int32_t n = 1; n <= ItemsNum; ++n) {
        auto* row = RowOf<SubMenuItemValue>(this, n);
        if (!row || !row->OnGetOptionType())
            continue;
        if (OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(row->OnGetOptionType());
            option && w) {
            // The record is shared, so a row has to take its index and text before the next row
            // overwrites them.
            option->Initialize(this);
            row->ChoiceCount = option->OnGetNum();
            const int32_t id = w->GetSourceId(row->UserData1);
            // An id outside 0 to 31 counts as 0 without the mask being tested.
            const int32_t value = id >= 0 && id < kMaskBits && w->IsBitSet(mask, id) ? 1 : 0;
            option->Value = value;
            row->OnSetValue(value);
            // The steps depend on each other: Val2Id turns the value just stored into the choice
            // index, and GetData then supplies the text through the courier.
            option->Val2Id(this);
            row->ValueIndex = option->Index;
            option->GetData(this);
            if (auto* c = JqCast<OptionDatabase::OptionCourier>(option->Courier))
                row->OnSetValueString(c->Text);
        }
        // Set outside the option block, so the row reports its timeout even when no option record
        // was found.
        row->OnSetOnResetTimeout(reset);
    }
}

// Writes one row's choice back into the mask. The row must already hold its new value when this
// slot runs.
void NoSignalPowerDownMenu::ChangeNoSignal(XObject* sender) {
    auto* row = JqCast<SubMenuItemValueSelect>(sender);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!row || !w)
        return;
    const int32_t id = w->GetSourceId(row->UserData1);
    // A source without a bit leaves the mask untouched.
    if (id < 0 || id >= kMaskBits)
        return;
    // The mask is read again here so that the other sources keep their bits: 0x28 with id 4
    // switched on becomes 0x38.
    w->OnSetNoSignalPowerDown(w->SetBit(w->OnGetNoSignalPowerDown(), id, w->Int2Bool(row->OnGetValue())));
}

// ---------------------------------------------------------------------------------------------
// Auto demo, Netflix, media player, streaming services

AutoDemoMenu::AutoDemoMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WIN_ID_AutoDemoMenu, 4, &ApplicationsMenu::JqClass, &S::SID_AUTO_DEMO}, kAutoDemo, 3);
    // Row 1 decides whether the demo can be started, so a change there refreshes the start row at
    // once.
    RowOf<SubMenuItemValueSelect>(this, 1)->OnSetOnValueChanged(JqSlot<&AutoDemoMenu::RefreshGrayout>(this));
    SubMenuItem* start = RowOf<SubMenuItem>(this, kStartDemoRow);
    start->OnSetTextAlignH(1);
    start->OnSetOnActivate(JqSlot<&AutoDemoMenu::StartDemoSlot>(this));
}

void AutoDemoMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    // Sets the start row for the first display, before any change has triggered the slot.
    RefreshGrayout();
}

void AutoDemoMenu::RefreshGrayout(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Enabled when the sticker demo setting is not 0; a missing wrapper counts as off.
    Disable(this, {kStartDemoRow}, !w || w->OnGetStickerDemo() == 0);
}

void AutoDemoMenu::StartDemoSlot(XObject* sender) {
    auto* row = JqCast<SubMenuItem>(sender);
    // A disabled start row does nothing, and the screens stay as they are.
    if (row && row->OnGetIsDisabled())
        return;
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->OnSetStartDemo(1);
    ClearAllScreens();
}

NetflixSetupMenu::NetflixSetupMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WIN_ID_NetflixSetupMenu, 4, &PreferencesMenu::JqClass, &S::SID_NETFLIX_SETUP}, kNetflix, 2);
}

void NetflixSetupMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    // The running Netflix application cannot be deactivated under itself.
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Three things must hold before the row is disabled: an application status exists, its Word1
    // is 3 or 4, and its name contains "netflix" in any case. The search gives a position, so a
    // name that starts with the word yields 0 and still counts. The ESN row is not affected.
    Structures::ActiveAppStatus* app = w ? w->GetActiveNetAppStatus() : nullptr;
    if (app && (app->Word1 == 3 || app->Word1 == 4) &&
        JqStringFind(JqGetStringLower(app->Name), JqNewStringAnsi("netflix"), 0) >= 0)
        Disable(this, {2}, true);
}

AppMediaPlayerMenu::AppMediaPlayerMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WIN_ID_AppMediaPlayerMenu, 4, &ApplicationsMenu::JqClass, &S::SID_MEDIA_PLAYER}, kAppMediaPlayer,
          4);
}

// Counts the sources on opening, so the rows follow devices that came or went in between. One
// medium or one registered server is enough to enable photo, movie and music; the setup row is
// left alone.
void AppMediaPlayerMenu::Open() {
    ThirdMenu::Open();
    Media::MediaWrapper* media = MainApp::TheMediaWrapper();
    const int32_t sources = media ? media->GetMediumCount() + media->GetRegisteredServerCount() : 0;
    Disable(this, {1, 3, 2}, sources < 1);
}

// The list of services is fixed, so the rows can be made in the constructor. Build is given no
// rows, which is why ItemsNum and the focus are set by hand afterwards.
DummyMenu::DummyMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WIN_ID_DummyMenu, 4, &ApplicationsMenu::JqClass, &S::FixedDummy}, nullptr, 0);
    Forms::Ctrl* first = nullptr;
    for (const Launch& l : kLaunches) {
        auto* row = JqNew<SubMenuItem>();
        row->OnSetText(JqGetVariantOfString(l.caption));
        row->OnSetOnActivate(JqSlot<&DummyMenu::DoActivateChannels>(this));
        row->OnSetOnFocus(JqSlot<&ThirdMenu::DoFocus>(this));
        Add(row, 0);
        if (!first)
            first = row;
    }
    ItemsNum = int32_t(std::size(kLaunches));
    OnSetFocus(first);
}

// Finds the row by comparing the sender with each row in turn. Row 2 has launch number 0 and
// starts the VUDU dock, row 3 starts Flash application 9. A sender that is none of the rows
// changes nothing.
void DummyMenu::DoActivateChannels(XObject* sender) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    for (int32_t n = 1; n <= int32_t(std::size(kLaunches)); ++n) {
        if (sender != RowOf<SubMenuItem>(this, n))
            continue;
        if (w) {
            if (kLaunches[n - 1].app == 0)
                w->LaunchVuduDock(true, false);
            else
                w->LaunchFlashApp(kLaunches[n - 1].app, false);
        }
        // Reached for a matching row even without a wrapper, so the screens are cleared although
        // nothing was launched.
        ClearAllScreens();
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// PIN and parental locks

PINSettingMenu::PINSettingMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WIN_ID_PINSettingMenu, 4, &PreferencesMenu::JqClass, &S::SID_PIN_SETTING}, kPINSetting, 2);
}

ParentalLocksMenu::ParentalLocksMenu(XObject* owner, intptr_t arg) : ThirdMenu(owner, arg) {
    Build({WIN_ID_ParentalLocks, 4, &PreferencesMenu::JqClass, &S::SID_PARENTAL_CONTROL_AND_LOCKS},
          kParentalLocks, 5);
}

// The shortcut flag is set after the base has run, and it is left as it was when no timer page is
// found.
void ParentalLocksMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ThirdMenu::Initialize(param);
    // Opened over the timer page, Exit closes it like a page opened directly.
    if (MainApp::TheWidgetManager()->FindForm(WIN_ID_TimerMenu))
        OnSetIsShortcut(true);
}

} // namespace MenuSystem
