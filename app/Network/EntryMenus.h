// The wizard's entry pages in the settings menus: Wireless Setup (easy, assisted or manual) and
// Easy Setup, whose "Start Scan" starts the push-button join or opens the PIN list.
#pragma once

#include "app/MenuSystem/ThirdMenu.h"

namespace Network {

class WirelessSetupMenu : public MenuSystem::ThirdMenu {
    JQ_CLASS(WirelessSetupMenu, MenuSystem::ThirdMenu)
public:
    WirelessSetupMenu(XObject* owner, intptr_t arg);
};

class EasySetupMenu : public MenuSystem::ThirdMenu {
    JQ_CLASS(EasySetupMenu, MenuSystem::ThirdMenu)
public:
    EasySetupMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void StartScanSlot(XObject* sender);
};

} // namespace Network
