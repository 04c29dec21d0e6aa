// The display settings pages: aspect automation with the entries to the picture-position and
// PC-position pages, which open only where they apply.
#pragma once

#include "app/MenuSystem/TablePages.h"

namespace MenuSystem {

class DisplaySettingsMenu : public TablePage {
    JQ_CLASS(DisplaySettingsMenu, TablePage)
public:
    DisplaySettingsMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Also the Auto Aspect row's value-changed slot.
    void RefreshGrayout(XObject* sender = nullptr);

    enum : int32_t { kAutoAspect, kStretch43, kPicturePosition, kPCSettings };
};

class PicturePositionMenu : public TablePage {
    JQ_CLASS(PicturePositionMenu, TablePage)
public:
    PicturePositionMenu(XObject* owner, intptr_t arg);

    enum : int32_t { kVertical, kReset };
};

class PCSettingsMenu : public TablePage {
    JQ_CLASS(PCSettingsMenu, TablePage)
public:
    PCSettingsMenu(XObject* owner, intptr_t arg);

    enum : int32_t { kHorizontal, kVertical, kClockPhase, kSamplingClock, kReset };
};

} // namespace MenuSystem
