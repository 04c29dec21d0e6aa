// The pages of the root menu tree below the root column: picture, sound, settings (with its
// caption, date, picture-in-picture, screen-saver and networking pages), channel, locks, media
// and record. Each is its row table plus the few overrides that adapt it to the set's state.
#pragma once

#include "app/MenuSystem/SubMenu.h"

// A page that is nothing but its table: the constructor builds it.
#define TV_ROOT_TABLE_PAGE(Class)                                                                            \
    class Class : public ReraSubMenu {                                                                       \
        JQ_CLASS(Class, ReraSubMenu)                                                                         \
    public:                                                                                                  \
        Class(XObject* owner, intptr_t arg);                                                                 \
    };

// A page whose rows depend on the set's state when it opens.
#define TV_ROOT_OPENING_PAGE(Class)                                                                          \
    class Class : public ReraSubMenu {                                                                       \
        JQ_CLASS(Class, ReraSubMenu)                                                                         \
    public:                                                                                                  \
        Class(XObject* owner, intptr_t arg);                                                                 \
        void Initialize(Primitives::KeyRoutingParameter* param) override;                                    \
    };

namespace MenuSystem {

// ---- Picture

TV_ROOT_OPENING_PAGE(ReraPictureMenu)

TV_ROOT_TABLE_PAGE(ReraPictureSettingsMenu)

TV_ROOT_OPENING_PAGE(ReraAdvancedSettingsMenu)

TV_ROOT_TABLE_PAGE(ReraHVsizeMenu)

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

TV_ROOT_TABLE_PAGE(ReraTrebleBassMenu)

// ---- Settings

TV_ROOT_OPENING_PAGE(ReraSettingsMenu)

TV_ROOT_TABLE_PAGE(ReraInputMenu)

TV_ROOT_OPENING_PAGE(ReraCECMenu)

TV_ROOT_TABLE_PAGE(ReraScaleWindowMenu)
TV_ROOT_TABLE_PAGE(ReraCCMenu)
TV_ROOT_TABLE_PAGE(ReraDTVCCStyleMenu)
TV_ROOT_TABLE_PAGE(ReraDateTimeMenu)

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

TV_ROOT_TABLE_PAGE(ReraWirelessSetup)
TV_ROOT_TABLE_PAGE(ReraWPSPinMenu)

// ---- Channel and locks

class ReraChannelsMenu : public ReraSubMenu {
    JQ_CLASS(ReraChannelsMenu, ReraSubMenu)
public:
    ReraChannelsMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoActivate(XObject* item) override;
};

TV_ROOT_TABLE_PAGE(ReraLocksMenu)

TV_ROOT_OPENING_PAGE(ReraRatingsLocksMenu)

// ---- Media and record

TV_ROOT_OPENING_PAGE(ReraMediaMenu)

TV_ROOT_OPENING_PAGE(ReraRecordMenu)

class ReraScheduleRecordMenu : public ReraSubMenu {
    JQ_CLASS(ReraScheduleRecordMenu, ReraSubMenu)
public:
    ReraScheduleRecordMenu(XObject* owner, intptr_t arg);
    void DoActivate(XObject* item) override;
};

} // namespace MenuSystem

#undef TV_ROOT_TABLE_PAGE
#undef TV_ROOT_OPENING_PAGE
