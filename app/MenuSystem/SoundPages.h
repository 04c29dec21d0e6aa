// The sound settings pages: every row changes its option in place and lifts the mute; Dynamic
// Volume and Dynamic Range Control exclude each other; a front-panel OK + Left on the advanced
// page opens the hidden equaliser page.
#pragma once

#include "app/MenuSystem/TablePages.h"

namespace MenuSystem {

class SoundMenu : public TablePage {
    JQ_CLASS(SoundMenu, TablePage)
public:
    SoundMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // The value-changed slot of the option rows, after the row wrote its option.
    void UpdateSoundSettings(XObject* item);

    enum : int32_t { kMTS, kBalance, kBass, kTreble, kAdvanced, kDynamicVolume, kDynamicRangeControl };
};

class AdvancedSoundSettingsMenu : public TablePage {
    JQ_CLASS(AdvancedSoundSettingsMenu, TablePage)
public:
    AdvancedSoundSettingsMenu(XObject* owner, intptr_t arg);
    XObject* DispatchEvent(Core::Event* event) override;
    void ExitMuteState(XObject* sender = nullptr);
    void ShowAudEQMenu(XObject* sender = nullptr);

    enum : int32_t { kVoiceEnhancement, kDynamicBassBoost };
};

class AudysseyEQMenu : public TablePage {
    JQ_CLASS(AudysseyEQMenu, TablePage)
public:
    AudysseyEQMenu(XObject* owner, intptr_t arg);
    void ExitMuteState(XObject* sender = nullptr);
};

// The front panel's Left with its OK key held: the key combination of the hidden pages.
bool IsPanelOkLeft(Core::Event* event);
// A change on a sound page lifts the mute.
void LiftMute();

} // namespace MenuSystem
