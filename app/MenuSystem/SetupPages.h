// The SETUP page (menu language re-texts the open page at once; tuning and the reset ask for a
// PIN when one is set), the TV Settings page, and the caption pages below it: captions on or off
// with the analog channel, and the digital caption style with a sample caption on screen while
// the page is open.
#pragma once

#include "app/MenuSystem/TablePages.h"

namespace MenuSystem {

class SetupMenu : public TablePage {
    JQ_CLASS(SetupMenu, TablePage)
public:
    SetupMenu(XObject* owner, intptr_t arg);
    void ReInit() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // The Menu Language row's value-changed slot, after the new language was set.
    void UpdateMenuLanguage(XObject* sender = nullptr);

    enum : int32_t {
        kMenuLanguage,
        kAntCableIn,
        kAutoTuning,
        kManualTuning,
        kTVSettings,
        kQuickSetup,
        kLocation,
        kSoftwareUpgrade,
        kLicences,
        kSystemInfo,
        kResetTV
    };
};

class TVSettingsMenu : public TablePage {
    JQ_CLASS(TVSettingsMenu, TablePage)
public:
    TVSettingsMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    enum : int32_t { kChannelOptions, kClosedCaptions, kLocalTime, kTuningMode };
};

class ClosedCaptionMenu : public TablePage {
    JQ_CLASS(ClosedCaptionMenu, TablePage)
public:
    ClosedCaptionMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Also the Closed Captions row's value-changed slot.
    void RefreshGrayout(XObject* sender = nullptr);

    enum : int32_t { kCaptions, kAnalogMode, kDigitalSettings };
};

class DigitalCCMenu : public TablePage {
    JQ_CLASS(DigitalCCMenu, TablePage)
public:
    DigitalCCMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    XRect GetPageArea() override { return kPageArea; }
    // The value-changed slot of the style rows: text and background never share a colour but
    // the first, and the sample is drawn again.
    void ShowSampleCC(XObject* item);
    // The style back to its defaults, shown at once.
    void ResetSlot(XObject* sender = nullptr);

    enum : int32_t {
        kSize,
        kTextType,
        kTextEdge,
        kTextColor,
        kForegroundOpacity,
        kBackgroundColor,
        kBackgroundOpacity,
        kEdgeColor,
        kReset
    };
    static constexpr XRect kPageArea{18, 40, 508, 350};

    bool SampleShown = false;
    int32_t LastTextColorIndex = 0;
    int32_t LastBackColorIndex = 0;
};

} // namespace MenuSystem
