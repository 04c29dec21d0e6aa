/*
 * Builds the Setup page and the TV and caption pages below it from constant row tables, then
 * adjusts the rows to the state of the set. The constructors create rows and connect slots, and
 * the Initialize methods run the base first and then grey rows out by source, PIN, running
 * application or caption state, read mostly through the wrapper. Rows are addressed by the page's
 * enum, so table order and enum order must stay the same. The digital caption page also keeps a
 * sample caption on screen, which it redraws after changes and hides on closing.
 */
#include "app/MenuSystem/SetupPages.h"

#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/PinDialogs.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

#include <iterator>

TV_SETTINGS_PAGE_CLASS(SetupMenu)
TV_SETTINGS_PAGE_CLASS(TVSettingsMenu)
TV_SETTINGS_PAGE_CLASS(ClosedCaptionMenu)
TV_SETTINGS_PAGE_CLASS(DigitalCCMenu)

namespace MenuSystem {

namespace {

using namespace Strings;
constexpr const XClass* Item = &SubMenuItem::JqClass;
constexpr const XClass* Select = &SubMenuItemValueSelect::JqClass;
constexpr const XClass* Confirm = &NonMenuSystem::ConfirmMultiOptionDialog::JqClass;

// Entry order must match SetupMenu's enum: kResetTV is 10 and Reset is the eleventh entry. A
// number from 0x80000000 up needs the int32_t cast, because braces reject a constant that does not
// fit the field.
constexpr SettingsRow kSetupRows[] = {
    {&SID_MENU_LANGUAGE, Select, nullptr, 0x03000004},
    {&SID_ANT_CABLE_IN, Select, nullptr, 0x03000005},
    {&SID_AUTO_TUNING, Item, &Channels::AutoTuningConfirmDialog::JqClass, 3},
    {&SID_MANUAL_TUNING, Item, &Channels::ManualTuningDialog::JqClass, 0},
    {&SID_TV_SETTINGS, Item, &TVSettingsMenu::JqClass, 0},
    {&SID_QUICK_SETUP, Item, Confirm, 2},
    {&SID_LOCATION, Select, nullptr, int32_t(0x83000002)},
    {&SID_SOFTWARE_UPGRADE, Item, &Update::CheckingMessage::JqClass, 0},
    {&SID_SOFTWARE_LICENCES, Item, &NonMenuSystem::SoftwareLicencesDialog::JqClass, 0},
    {&SID_SYS_INFO, Item, &NonMenuSystem::SystemInfoDialog::JqClass, 0},
    {&SID_RESET_TV, Item, Confirm, 33},
};

constexpr SettingsRow kTVSettingsRows[] = {
    {&SID_CHAN_OPTIONS, Item, &Channels::ChannelOptionDialog::JqClass, 0},
    {&SID_CC_AND_AUDIO, Item, &ClosedCaptionMenu::JqClass, 0},
    {&SID_LOCAL_TIME_SETTING, Item, &LocalTimeMenu::JqClass, 0},
    {&SID_CHANNEL_TUNING_MODE, Select, nullptr, int32_t(0x83000004)},
};

constexpr SettingsRow kCaptionRows[] = {
    {&SID_CLOSED_CAPTIONS, Select, nullptr, int32_t(0x8300000E)},
    {&SID_ANALOG_CC_MODE, Select, nullptr, 0x0300000B},
    {&SID_DIGITAL_CC_SETTINGS, Item, &DigitalCCMenu::JqClass, 0},
};

// Three lists run in parallel here: these entries, kDigitalBoxes and DigitalCCMenu's enum. A new
// style row needs a place in all of them.
constexpr SettingsRow kDigitalRows[] = {
    {&SID_CAPTION_SIZE, Select, nullptr, 0x0300000C},
    {&SID_CC_TEXT_TYPE, Select, nullptr, 0x0300000D},
    {&SID_CC_TEXT_EDGE, Select, nullptr, 0x0300000E},
    {&SID_CC_TEXT_COLOR, Select, nullptr, 0x03000010},
    {&SID_DTVCC_FG_OPACITY, Select, nullptr, 0x03000011},
    {&SID_CC_BG_COLOR, Select, nullptr, 0x03000012},
    {&SID_DTVCC_BG_OPACITY, Select, nullptr, 0x03000013},
    {&SID_CAPTION_TEXT_EDGE_COLOR, Select, nullptr, 0x0300000F},
    {&SID_RESET, Item, Confirm, 40},
};

// The digital page's rows keep their own boxes: eight style rows 29 apart, Reset centred below.
constexpr XRect kDigitalBoxes[] = {
    {18, 40, 508, 65},   {18, 69, 508, 94},   {18, 98, 508, 123},  {18, 127, 508, 152},  {18, 156, 508, 181},
    {18, 185, 508, 210}, {18, 214, 508, 239}, {18, 243, 508, 268}, {202, 310, 322, 340},
};

constexpr int32_t kSampleX = 350, kSampleY = 50;

// Can be null, so callers test the result before using it.
SkinBin::Wrapper* W() {
    return MainApp::TheWrapper();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Setup

SetupMenu::SetupMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    // The second number grows by one per level, from 3 here to 6 on the digital caption page; the
    // third value names the parent page, which Setup does not have.
    BuildRows({WinIDs::WIN_ID_SetupMenu, 3, nullptr, &SID_SETUP}, kSetupRows);
    OnValueChanged(kMenuLanguage, JqSlot<&SetupMenu::UpdateMenuLanguage>(this));
}

// Fetches the title and captions again by string id, since the rows hold finished text. Row i
// takes its caption from kSetupRows[i].
void SetupMenu::ReInit() {
    TablePage::ReInit();
    OnSetCaption(JqGetVariantOfString(&SID_SETUP));
    for (int32_t i = 0; i < int32_t(std::size(kSetupRows)); ++i)
        if (SubMenuItem* item = Row(i))
            item->OnSetText(JqGetVariantOfString(kSetupRows[i].caption));
}

void SetupMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    SkinBin::Wrapper* w = W();
    if (!w)
        return;
    // These two checks add up: away from the tuner with a network application running, six rows
    // are disabled.
    if (!w->IsTunerSource())
        SetDisabled({kAntCableIn, kAutoTuning, kManualTuning, kQuickSetup}, true);
    if (PageRules::NetAppRuns())
        SetDisabled({kSoftwareUpgrade, kResetTV}, true);
    // With a PIN the tuning and the reset ask for it first (PIN types 3 and 4).
    const bool parental = w->IsPinExisting();
    if (parental || w->Is3DPinExisting()) {
        if (parental)
            if (SubMenuItem* tuning = Row(kAutoTuning))
                tuning->OnSetNextState(&NonMenuSystem::EnterPinDialog::JqClass);
        // A 3D PIN alone guards the reset but not the tuning. The tuning entry already carries 3
        // in the table, while the reset entry carries 33 for its confirm dialog, so its type is
        // replaced by 4 along with the target.
        if (SubMenuItem* reset = Row(kResetTV)) {
            reset->OnSetNextState(&NonMenuSystem::EnterPinDialog::JqClass);
            reset->OnSetOptionType(4);
        }
    }
}

// The help is stored in each row as joined text and would stay in the old language, so it is put
// together anew: a choice row gets the Edit and Back texts with a comma between, another row Enter
// and Back.
void SetupMenu::UpdateMenuLanguage(XObject*) {
    LoadSettings();
    for (int32_t i = 0; i < RowCount; ++i) {
        SubMenuItem* item = Row(i);
        if (!item)
            continue;
        const bool select = JqCast<SubMenuItemValueSelect>(item) != nullptr;
        const XString comma = JqNewStringAnsi(",");
        item->OnSetHelpString(
            JqConcatString(JqConcatString(JqGetVariantOfString(select ? &SID_EDIT : &SID_ENTER), comma),
                           JqGetVariantOfString(&SID_BACK)));
    }
    // Storing a help string does not change what is on display, so the focused row's help is sent
    // out once more.
    if (auto* focused = JqCast<SubMenuItem>(OnGetFocus()))
        UpdateHelpOf(focused);
}

TVSettingsMenu::TVSettingsMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_TVSettingsMenu, 4, &SetupMenu::JqClass, &SID_TV_SETTINGS}, kTVSettingsRows);
}

// Each row gets a computed state, so a row is enabled again when its condition allows it. Tuning
// mode needs a tuner source, a wrapper and an antenna/cable setting of 0.
void TVSettingsMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    const int32_t source = PageRules::MainSourceType();
    const bool tuner = PageRules::IsTunerType(source);
    SetDisabled(kChannelOptions, !tuner);
    SetDisabled(kClosedCaptions, source == 5 || source == 10 || source == 6 || source == 9);
    SetDisabled(kTuningMode, !(tuner && W() && W()->OnGetAntCableIn() == 0));
}

// ---------------------------------------------------------------------------------------------
// Captions

ClosedCaptionMenu::ClosedCaptionMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_ClosedCaptionMenu, 5, &TVSettingsMenu::JqClass, &SID_CC_AND_AUDIO},
              kCaptionRows);
    OnValueChanged(kCaptions, JqSlot<&ClosedCaptionMenu::RefreshGrayout>(this));
}

void ClosedCaptionMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    // The slot runs on a change of the captions row; this call sets the right state for the first
    // display.
    RefreshGrayout();
}

// State 2 disables both rows. In any other state exactly one is usable: on a digital channel the
// digital settings, otherwise the analog mode.
void ClosedCaptionMenu::RefreshGrayout(XObject*) {
    if (W() && W()->OnGetClosedCaptionState() == 2) {
        SetDisabled({kAnalogMode, kDigitalSettings}, true);
    } else {
        const bool digital = PageRules::OnDigitalChannel();
        SetDisabled(kAnalogMode, digital);
        SetDisabled(kDigitalSettings, !digital);
    }
}

DigitalCCMenu::DigitalCCMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    ArrangeMode = 2;
    OnSetBounds(JqNewRect(0, 0, 526, 360));
    BuildRows({WinIDs::WIN_ID_DigitalCCMenu, 6, &ClosedCaptionMenu::JqClass, &SID_DIGITAL_CC_SETTINGS},
              kDigitalRows);
    // Has to follow BuildRows, which creates the rows being placed.
    for (int32_t i = 0; i < RowCount; ++i)
        Rows[i]->OnSetBounds(kDigitalBoxes[i]);
    OnValueChanged({kSize, kTextType, kTextEdge, kTextColor, kForegroundOpacity, kBackgroundColor,
                    kBackgroundOpacity, kEdgeColor},
                   JqSlot<&DigitalCCMenu::ShowSampleCC>(this));
    CentreText(kReset);
}

void DigitalCCMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    // The page itself is neither colour row, so this call moves no colour; it records the two
    // starting indices and draws the sample.
    ShowSampleCC(this);
}

void DigitalCCMenu::ShowSampleCC(XObject* item) {
    auto* text = RowAs<SubMenuItemValueSelect>(kTextColor);
    auto* back = RowAs<SubMenuItemValueSelect>(kBackgroundColor);
    if (!text || !back)
        return;
    const int32_t t = text->ValueIndex, b = back->ValueIndex;
    // A colour moved onto the other one moves on in the same direction; the first colour may be
    // shared.
    if ((item == text || item == back) && t == b && t != 0) {
        auto* moved = item == text ? text : back;
        const int32_t last = item == text ? LastTextColorIndex : LastBackColorIndex;
        // The previous index gives the direction. With both colours at 3, coming from 2 steps on
        // to 4 and coming from 4 steps back to 2. With eight choices, a jump from 0 to 7 is a wrap
        // to the left, so the step goes to 6.
        const bool down = t <= last || (t == moved->ChoiceCount - 1 && last == 0);
        moved->ToggleOption(!down);
    }
    // Read afresh instead of reusing t and b, because the toggle may have moved one of them.
    LastTextColorIndex = text->ValueIndex;
    LastBackColorIndex = back->ValueIndex;
    if (SkinBin::Wrapper* w = W()) {
        if (SampleShown)
            w->ShowSampleCCText(false, JqNewStringAnsi("ABC123"), kSampleX, kSampleY);
        SampleShown = true;
        w->ShowSampleCCText(true, JqNewStringAnsi("ABC123"), kSampleX, kSampleY);
    }
}

// The reset must come before LoadSettings so that the rows pick up the default values; the sample
// then follows the rows.
void DigitalCCMenu::ResetSlot(XObject*) {
    if (SkinBin::Wrapper* w = W())
        w->ResetAdvanceCaptionProperty();
    LoadSettings();
    ShowSampleCC(this);
}

// The sample is put up by a wrapper call, so it takes another one, with the same text and
// position, to remove it.
void DigitalCCMenu::Close() {
    TablePage::Close();
    if (SkinBin::Wrapper* w = W())
        w->ShowSampleCCText(false, JqNewStringAnsi("ABC123"), kSampleX, kSampleY);
}

} // namespace MenuSystem
