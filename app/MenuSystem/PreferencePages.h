// The PREFERENCES hub page and the preference pages below it: AV connection with its HDMI pages
// (a front-panel OK + Left opens the hidden input-mode page), the illustrated auto-input page,
// and the HDMI-CEC, network and channel-browser set-up pages.
#pragma once

#include "app/MenuSystem/TablePages.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

namespace MenuSystem {

// Declares table-driven pages that share one pattern: the constructor supplies rows, Initialize
// fits them to the set, and further overrides adjust layout, focus or keys. Each enum lists the
// rows of its page's table in order, and those positions are the only link between code and row.
// Methods that take a defaulted sender serve both as slots and as direct calls. The hub page comes
// first; the others are opened from it or from one of its child pages.
class PreferencesMenu : public TablePage {
    JQ_CLASS(PreferencesMenu, TablePage)
public:
    PreferencesMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    enum : int32_t {
        k3DSetup,
        kCECSetup,
        kNetworkSetup,
        kNetflixSetup,
        kVuduDeactivation,
        kResetYahoo,
        kPowerOnControl,
        kMediaRenderer,
        kWallpaper,
        kChBrowserSetup,
        kPinSetting,
        kParentalLocks,
        kDisplaySettings,
        kAVConnection,
        kAutoInput,
        kIRControl,
        kEnergySaving,
        kHdmiInformation,
        kPowerLed
    };
};

class AVConnectionMenu : public TablePage {
    JQ_CLASS(AVConnectionMenu, TablePage)
public:
    AVConnectionMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    // Positions stay valid after Initialize takes rows off for a series, so code keeps using the
    // same constants on every set.
    enum : int32_t {
        kInputLabeling,
        kSideAudio,
        kRearAudio,
        kPCInput,
        kVideo1Audio,
        kPCHDMI3Audio,
        kHDMISettings,
        kDigitalOutput
    };
};

// Has no Initialize of its own: which sets and sources reach it is decided by the row in
// AVConnectionMenu.
class HDMISettingsMenu : public TablePage {
    JQ_CLASS(HDMISettingsMenu, TablePage)
public:
    HDMISettingsMenu(XObject* owner, intptr_t arg);
    // Overridden to catch the panel combination ahead of normal dispatch; everything else passes
    // to TablePage.
    XObject* DispatchEvent(Core::Event* event) override;
    void ShowInputModeMenu(XObject* sender = nullptr);
};

class HDMIInputModeMenu : public TablePage {
    JQ_CLASS(HDMIInputModeMenu, TablePage)
public:
    HDMIInputModeMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
};

// A wider page with a text and a picture of the remote beside the rows; the picture follows the
// focus.
class AutoInputMenu : public TablePage {
    JQ_CLASS(AutoInputMenu, TablePage)
public:
    AutoInputMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Puts this page's own positions back after the base layout, so it must call the base first.
    void Refresh(XObject* sender) override;
    void DoFocus(XObject* item) override;
    XRect GetPageArea() override { return kPageArea; }
    // Also the Enable Auto Input row's value-changed slot.
    void RefreshGrayout(XObject* sender = nullptr);

    enum : int32_t { kEnable, kTV, kCableSat, kBDDVD, kAUX, kReset };
    // Must agree with the bounds set in the constructor. The light is hidden by moving it to the
    // far corner of the page.
    static constexpr XRect kPageArea{0, 0, 756, 320};

    Views::MultilineText* TextView() { return &text_; }
    Views::Image* RemoteView() { return &remote_; }
    Views::Image* LightView() { return &light_; }

private:
    // The views are members, built with the page as owner and added to it in the constructor.
    Views::MultilineText text_{this, 0};
    Views::Image remote_{this, 0};
    Views::Image light_{this, 0};
};

class CECSetupMenu : public TablePage {
    JQ_CLASS(CECSetupMenu, TablePage)
public:
    CECSetupMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Also the value-changed slots of Enable HDMI-CEC Control and Amplifier Control.
    void RefreshGrayout(XObject* sender = nullptr);
    // Also called by RefreshGrayout, because the speaker row needs both switches on.
    void RefreshSpeaker(XObject* sender = nullptr);

    enum : int32_t { kEnable, kTVAutoPower, kAutoStandby, kAmplifierControl, kSpeakerPreference };
};

class NetworkSetupMenu : public TablePage {
    JQ_CLASS(NetworkSetupMenu, TablePage)
public:
    NetworkSetupMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Also the Network Type row's value-changed slot.
    void RefreshGrayout(XObject* sender = nullptr);

    enum : int32_t { kNetworkType, kWirelessSetup, kAdvancedSetup, kConnectionTest };
};

// Its HDMI-CEC list row depends on a switch that belongs to CECSetupMenu.
class ChBrowserSetupMenu : public TablePage {
    JQ_CLASS(ChBrowserSetupMenu, TablePage)
public:
    ChBrowserSetupMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;

    // Reset must stay behind the lists and kCECList directly before it: Refresh centres Reset in
    // the space below that row.
    enum : int32_t {
        kNavigation,
        kHistoryList,
        kAntCableList,
        kInputsList,
        kFavoritesList,
        kCECList,
        kReset
    };
};

} // namespace MenuSystem
