// The APPLICATIONS page (the widget engine, the media player set-up, the channel and favourites
// browsers, the on-timer, the auto demo and the sleep timer in place) and the on-timer page,
// which edits the timer record and commits it only with its Done button.
#pragma once

#include "app/MenuSystem/TablePages.h"

namespace MenuSystem {

class ApplicationsMenu : public TablePage {
    JQ_CLASS(ApplicationsMenu, TablePage)
public:
    ApplicationsMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Widgets and NET TV start the widget engine, unless the picture is in 3D.
    void LaunchYahoo(XObject* item);
    // Favorites Browser: the channel browser on the favourites list.
    void EnterBrowser(XObject* item);
    void DoEditModeChanged(XObject* item);

    enum : int32_t {
        kWidgets,
        kNetTV,
        kDummy,
        kMediaPlayer,
        kChannelBrowser,
        kFavoritesBrowser,
        kOnTimer,
        kSleepTimer,
        kAutoDemo
    };
};

class OnTimerMenu : public TablePage {
    JQ_CLASS(OnTimerMenu, TablePage)
public:
    OnTimerMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XRect GetPageArea() override { return kPageArea; }
    // Also the value-changed slot of Enable On Timer and Input.
    void RefreshGrayout(XObject* sender = nullptr);
    // Done: the chosen time and the whole record are stored, and the page steps back.
    void SetTimerData(XObject* sender = nullptr);
    void DoEditModeChanged(XObject* item);

    enum : int32_t { kEnable, kInput, kChannel, kVolume, kTime, kDone };
    static constexpr XRect kPageArea{18, 40, 508, 250};
};

} // namespace MenuSystem
