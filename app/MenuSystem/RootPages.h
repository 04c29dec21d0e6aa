// The pages of the root menu tree below the root column: picture, sound, settings (with its
// caption, date, picture-in-picture, screen-saver and networking pages), channel, locks, media
// and record. Each is its row table plus the few overrides that adapt it to the set's state.
#pragma once

#include "app/MenuSystem/PageClasses.h"
#include "app/MenuSystem/SubMenu.h"

namespace MenuSystem {

// ---- Picture

TV_OPENING_PAGE(ReraPictureMenu, ReraSubMenu)

TV_TABLE_PAGE(ReraPictureSettingsMenu, ReraSubMenu)

TV_OPENING_PAGE(ReraAdvancedSettingsMenu, ReraSubMenu)

TV_TABLE_PAGE(ReraHVsizeMenu, ReraSubMenu)

// ---- Sound

class ReraAudioMenu : public ReraSubMenu {
    JQ_CLASS(ReraAudioMenu, ReraSubMenu)
public:
    ReraAudioMenu(XObject* owner, intptr_t arg);
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Rows 2 and 3 follow the sound effect, then the values load.
    void LoadSettings() override;

private:
    void ApplyEffectRows();
};

TV_TABLE_PAGE(ReraTrebleBassMenu, ReraSubMenu)

// ---- Settings

TV_OPENING_PAGE(ReraSettingsMenu, ReraSubMenu)

TV_TABLE_PAGE(ReraInputMenu, ReraSubMenu)

TV_OPENING_PAGE(ReraCECMenu, ReraSubMenu)

TV_TABLE_PAGE(ReraScaleWindowMenu, ReraSubMenu)
TV_TABLE_PAGE(ReraCCMenu, ReraSubMenu)
TV_TABLE_PAGE(ReraDTVCCStyleMenu, ReraSubMenu)
TV_TABLE_PAGE(ReraDateTimeMenu, ReraSubMenu)

class ReraPIPMenu : public ReraSubMenu {
    JQ_CLASS(ReraPIPMenu, ReraSubMenu)
public:
    ReraPIPMenu(XObject* owner, intptr_t arg);
    // Only "Mode" while picture-in-picture is off.
    void LoadSettings() override;
    void SwapSource(XObject* sender = nullptr);
};

class ReraScreenSaverMenu : public ReraSubMenu {
    JQ_CLASS(ReraScreenSaverMenu, ReraSubMenu)
public:
    ReraScreenSaverMenu(XObject* owner, intptr_t arg);
    // The colour row shows the stored screen-saver colour.
    void LoadSettings() override;
};

class ReraNetworkingMenu : public ReraSubMenu {
    JQ_CLASS(ReraNetworkingMenu, ReraSubMenu)
public:
    ReraNetworkingMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // The wireless row exists only while the network is wireless.
    void LoadSettings() override;
};

TV_TABLE_PAGE(ReraWirelessSetup, ReraSubMenu)
TV_TABLE_PAGE(ReraWPSPinMenu, ReraSubMenu)

// ---- Channel and locks

class ReraChannelsMenu : public ReraSubMenu {
    JQ_CLASS(ReraChannelsMenu, ReraSubMenu)
public:
    ReraChannelsMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoActivate(XObject* item) override;
};

TV_TABLE_PAGE(ReraLocksMenu, ReraSubMenu)

TV_OPENING_PAGE(ReraRatingsLocksMenu, ReraSubMenu)

// ---- Media and record

TV_OPENING_PAGE(ReraMediaMenu, ReraSubMenu)

TV_OPENING_PAGE(ReraRecordMenu, ReraSubMenu)

class ReraScheduleRecordMenu : public ReraSubMenu {
    JQ_CLASS(ReraScheduleRecordMenu, ReraSubMenu)
public:
    ReraScheduleRecordMenu(XObject* owner, intptr_t arg);
    void DoActivate(XObject* item) override;
};

} // namespace MenuSystem
