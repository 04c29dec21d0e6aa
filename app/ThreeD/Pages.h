// The 3D settings pages: 3D setup (depth, auto start, the 3D PIN and safety entries, the
// information text), the 3D PIN page and the 3D safety page behind the 3D PIN.
#pragma once

#include "app/MenuSystem/ThirdMenu.h"

namespace ThreeD {

class ThreeDMenu : public MenuSystem::ThirdMenu {
    JQ_CLASS(ThreeDMenu, MenuSystem::ThirdMenu)
public:
    ThreeDMenu(XObject* owner, intptr_t arg);
    // The entries behind the 3D PIN follow whether one is stored.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // The depth slider only while 2D is converted to 3D in native mode; never enabled again.
    void RefreshGrayout(XObject* sender = nullptr);
};

class ThreeDPinMenu : public MenuSystem::ThirdMenu {
    JQ_CLASS(ThreeDPinMenu, MenuSystem::ThirdMenu)
public:
    ThreeDPinMenu(XObject* owner, intptr_t arg);
};

class ThreeDSafetyMenu : public MenuSystem::ThirdMenu {
    JQ_CLASS(ThreeDSafetyMenu, MenuSystem::ThirdMenu)
public:
    ThreeDSafetyMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // With the 3D lock off the timer lock is off too, and greyed out.
    void RefreshGrayout(XObject* sender = nullptr);
};

} // namespace ThreeD
