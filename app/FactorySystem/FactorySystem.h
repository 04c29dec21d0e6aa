// The factory and service-mode subsystem. For now: the subsystem itself; it takes the states
// handed to it, opens its own forms and takes no events.
#pragma once

#include "app/SubSystem.h"

namespace FactorySystem {

class FactorySystem : public SubSystem::SubSystemClass {
    JQ_CLASS(FactorySystem, SubSystem::SubSystemClass)
public:
    using SubSystemClass::SubSystemClass;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    Primitives::KeyRoutingForm* ChangeState(SubSystem::State* state) override;
};

} // namespace FactorySystem
