// The small settings pages opened from the TV Settings, Preferences and Applications pages, and
// the PIN and parental-lock settings pages behind the PIN dialog. Each is its row table plus a
// few lines of its own.
#pragma once

#include "app/MenuSystem/PageClasses.h"
#include "app/MenuSystem/SettingsItems.h"
#include "app/MenuSystem/ThirdMenu.h"

namespace MenuSystem {

TV_TABLE_PAGE(LocalTimeMenu, ThirdMenu)
TV_OPENING_PAGE(EnergySavingSettingsMenu, ThirdMenu)
TV_OPENING_PAGE(NetflixSetupMenu, ThirdMenu)
TV_TABLE_PAGE(PINSettingMenu, ThirdMenu)
TV_OPENING_PAGE(ParentalLocksMenu, ThirdMenu)

// One Off/On row per input source: power down when that source has no signal.
class NoSignalPowerDownMenu : public ThirdMenu {
    JQ_CLASS(NoSignalPowerDownMenu, ThirdMenu)
public:
    NoSignalPowerDownMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // The rows read their bit of the binding's mask instead of an option's reference.
    void LoadSettings() override;
    void ChangeNoSignal(XObject* sender);
};

class AutoDemoMenu : public ThirdMenu {
    JQ_CLASS(AutoDemoMenu, ThirdMenu)
public:
    AutoDemoMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void RefreshGrayout(XObject* sender = nullptr);
    void StartDemoSlot(XObject* sender);
};

class AppMediaPlayerMenu : public ThirdMenu {
    JQ_CLASS(AppMediaPlayerMenu, ThirdMenu)
public:
    AppMediaPlayerMenu(XObject* owner, intptr_t arg);
    void Open() override;
};

class DummyMenu : public ThirdMenu {
    JQ_CLASS(DummyMenu, ThirdMenu)
public:
    DummyMenu(XObject* owner, intptr_t arg);
    void DoActivateChannels(XObject* sender);
};

} // namespace MenuSystem
