/*
 * Builds three nested sound pages from constant row tables and reacts when a row's value changes.
 * Each change lifts the mute, and on the first page it also switches off the one of two
 * conflicting options that was not just changed. The first page decides in Initialize whether its
 * range control row can be used. The innermost page is the target of no row here: the middle page
 * opens it when its DispatchEvent sees a key combination.
 */
#include "app/MenuSystem/SoundPages.h"

#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/Targets.h"
#include "app/SkinBin/Sound.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

TV_SETTINGS_PAGE_CLASS(SoundMenu)
TV_SETTINGS_PAGE_CLASS(AdvancedSoundSettingsMenu)
TV_SETTINGS_PAGE_CLASS(AudysseyEQMenu)

namespace MenuSystem {

namespace {

using namespace Strings;
constexpr const XClass* Select = &SubMenuItemValueSelect::JqClass;
constexpr const XClass* Slider = &AdjustItemSliderSelect::JqClass;

// The order must match the enum in SoundMenu, whose values are used as row numbers: kDynamicVolume
// is 5 and means the sixth entry.
constexpr SettingsRow kSoundRows[] = {
    {&SID_MTS, Select, nullptr, 0x02000000},
    {&SID_BALANCE, Slider, nullptr, 0x02000001},
    {&SID_BASS, Slider, nullptr, 0x02000002},
    {&SID_TREBLE, Slider, nullptr, 0x02000003},
    {&SID_ADVANCED_AUDIO_SETTINGS, &SubMenuItem::JqClass, &AdvancedSoundSettingsMenu::JqClass, 0},
    {&SID_DYNAMIC_VOLUME, Select, nullptr, 0x02000006},
    {&SID_DYNAMIC_RANGE_CONTROL, Select, nullptr, int32_t(0x82000003)},
};

constexpr SettingsRow kAdvancedRows[] = {
    {&SID_VOICE_ENHANCEMENT, Select, nullptr, int32_t(0x82000001)},
    {&SID_DYNAMIC_BASS_BOOST, Select, nullptr, int32_t(0x82000002)},
};

constexpr SettingsRow kEqualiserRows[] = {
    {&SID_AUDYSSEY_EQ, Select, nullptr, 0x02000005},
};

} // namespace

// True for the press only, not the release. Other event types and a missing wrapper both give
// false, since each pointer is tested before it is used.
bool IsPanelOkLeft(Core::Event* event) {
    auto* key = JqCast<Events::HGL_EVENT_KEY>(event);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    return key && key->Down && key->Code == Core::KeyCode::Left && key->KeySource == 1 && w &&
           w->GetKeyHeld(Core::KeyCode::Ok);
}

void LiftMute() {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper(); w && w->OnGetMute())
        w->OnSetMute(0);
}

SoundMenu::SoundMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_SoundMenu, 3, nullptr, &SID_SOUND}, kSoundRows);
    // kAdvanced is left out because that row opens a page and has no value to change.
    OnValueChanged({kMTS, kBalance, kBass, kTreble, kDynamicVolume, kDynamicRangeControl},
                   JqSlot<&SoundMenu::UpdateSoundSettings>(this));
}

void SoundMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TablePage::Initialize(param);
    if (ReturnMode)
        OnSetPrevState(&QuickMenu::QuickMenu::JqClass);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t source = PageRules::MainSourceType();
    // The row needs both a fitting source and audio format 3 or 4. Source 5 with format 3 enables
    // it, and source 5 with format 2 does not. Without a wrapper the format counts as 0, so the
    // row is disabled.
    const bool sourceAllows = PageRules::OnDigitalChannel() || source == 5 || source == 10 || source == 9;
    const int32_t service = w ? w->GetCurrentAudioServiceInfo(0)->AudioFormat : 0;
    SetDisabled(kDynamicRangeControl, !(sourceAllows && (service == 3 || service == 4)));
}

void SoundMenu::UpdateSoundSettings(XObject* item) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (w && (item == Row(kDynamicVolume) || item == Row(kDynamicRangeControl))) {
        // Only switching an option on clears the other. Dynamic Volume going from 0 to 1 sets
        // Dynamic Range Control to 0, while going back to 0 leaves it alone.
        if (item == Row(kDynamicVolume) && w->OnGetDynamicVolume())
            w->OnSetDynamicRangeControl(0);
        if (item == Row(kDynamicRangeControl) && w->OnGetDynamicRangeControl())
            w->OnSetDynamicVolume(0);
        // The other option was changed behind its row, so the rows are read again to show it.
        LoadSettings();
    }
    LiftMute();
}

AdvancedSoundSettingsMenu::AdvancedSoundSettingsMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows(
        {WinIDs::WIN_ID_AdvancedSoundSettingsMenu, 4, &SoundMenu::JqClass, &SID_ADVANCED_AUDIO_SETTINGS},
        kAdvancedRows);
    OnValueChanged({kVoiceEnhancement, kDynamicBassBoost},
                   JqSlot<&AdvancedSoundSettingsMenu::ExitMuteState>(this));
}

XObject* AdvancedSoundSettingsMenu::DispatchEvent(Core::Event* event) {
    if (IsPanelOkLeft(event)) {
        // Posted rather than called, so that the page change does not run inside this event's
        // dispatch. Returning this uses up the key, and TablePage does not also act on Left.
        JqPostSignal(JqSlot<&AdvancedSoundSettingsMenu::ShowAudEQMenu>(this));
        return this;
    }
    return TablePage::DispatchEvent(event);
}

void AdvancedSoundSettingsMenu::ExitMuteState(XObject*) {
    LiftMute();
}

void AdvancedSoundSettingsMenu::ShowAudEQMenu(XObject*) {
    OpenChild(&AudysseyEQMenu::JqClass, true);
}

AudysseyEQMenu::AudysseyEQMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_AudEQMenu, 5, &AdvancedSoundSettingsMenu::JqClass, &SID_AUDYSSEY_EQ},
              kEqualiserRows);
    OnValueChanged(0, JqSlot<&AudysseyEQMenu::ExitMuteState>(this));
}

void AudysseyEQMenu::ExitMuteState(XObject*) {
    LiftMute();
}

} // namespace MenuSystem
