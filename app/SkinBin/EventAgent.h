// SkinBin::EventAgent: the product's rules for the parked events: which are shown now, which
// wait while the viewer is busy with an overlay, and which failing acquisitions are shown twice.
#pragma once

#include "app/Screens/Agent.h"

namespace WidgetManager {
class WidgetManager;
}
namespace PersistentData {
class PersistentData;
}

namespace SkinBin {

class Wrapper;

class EventAgent : public Agent::EventAgent {
    JQ_CLASS(EventAgent, Agent::EventAgent)
public:
    using Agent::EventAgent::EventAgent;
    void Mark() override;

    void ProcessEvents(XObject* sender) override;
    bool HandleEvent(Core::Event* event) override;
    bool CheckHandle(Core::Event* event);
    bool CheckWidgetInOperation();
    bool KeepEventUnhandled(Core::Event* event);

    Wrapper* OnGetWrapper() const { return wrapper_; }
    void OnSetWrapper(Wrapper* w) { wrapper_ = w; }
    WidgetManager::WidgetManager* OnGetWidgetManager() const { return widgets_; }
    void OnSetWidgetManager(WidgetManager::WidgetManager* m) { widgets_ = m; }
    Agent::MessageAgent* OnGetMessageAgent() const { return messages_; }
    void OnSetMessageAgent(Agent::MessageAgent* m) { messages_ = m; }
    PersistentData::PersistentData* OnGetPersistentData() const { return store_; }
    void OnSetPersistentData(PersistentData::PersistentData* s) { store_ = s; }

private:
    // Hands the event to the overlays as a cached-event message.
    void Forward(Core::Event* event);
    int32_t MessageBarType();

    Wrapper* wrapper_ = nullptr;
    WidgetManager::WidgetManager* widgets_ = nullptr;
    Agent::MessageAgent* messages_ = nullptr;
    PersistentData::PersistentData* store_ = nullptr;
};

} // namespace SkinBin
