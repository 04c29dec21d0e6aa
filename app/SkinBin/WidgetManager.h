// SkinBin::WidgetManager: after every change of the open screens, tells the service manager
// what the on-screen display covers (full menu, input overlay, small graphics).
#pragma once

#include "app/Screens/WidgetManager.h"

#include <initializer_list>

namespace SkinBin {

class WidgetManager : public ::WidgetManager::WidgetManager {
    JQ_CLASS(WidgetManager, ::WidgetManager::WidgetManager)
public:
    using ::WidgetManager::WidgetManager::WidgetManager;

    void InsertForm(Primitives::KeyRoutingForm* form) override;
    void DeleteForm(Primitives::KeyRoutingForm* form) override;
    // Once per loop pass however many screens changed in it.
    void UpdateUIStatus(XObject* sender);

    uint8_t ChannelEntryReported = 0;
    uint8_t InputOSDReported = 0;
    uint8_t MenuReported = 0;
    uint8_t FirstInsert = 0;

private:
    bool Open(int32_t winId);
    bool AnyOf(std::initializer_list<int32_t> ids);
    bool OnlyOf(std::initializer_list<int32_t> ids);
};

} // namespace SkinBin
