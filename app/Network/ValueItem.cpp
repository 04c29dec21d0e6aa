/*
 * Shows a settings row whose two arrows stay hidden, by hiding them again after the base refresh.
 */
#include "app/Network/ValueItem.h"

JQ_CLASS_TABLE(Network::SubMenuItemValue, "Network::SubMenuItemValue")

namespace Network {

void SubMenuItemValue::Refresh(XObject* sender) {
    MenuSystem::SubMenuItemValue::Refresh(sender);
    LeftArrowView()->OnSetVisible(false);
    RightArrowView()->OnSetVisible(false);
}

} // namespace Network
