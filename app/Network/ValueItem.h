// Network::SubMenuItemValue: a settings row that shows a value it cannot change (no arrows).
#pragma once

#include "app/MenuSystem/SettingsItems.h"

namespace Network {

class SubMenuItemValue : public MenuSystem::SubMenuItemValue {
    JQ_CLASS(SubMenuItemValue, MenuSystem::SubMenuItemValue)
public:
    using MenuSystem::SubMenuItemValue::SubMenuItemValue;
    void Refresh(XObject* sender) override;
};

} // namespace Network
