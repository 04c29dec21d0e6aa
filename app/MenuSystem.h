// The menu subsystem. For now: the subsystem itself; it takes the states handed to it, opens
// its own forms and takes no events.
#pragma once

#include "app/SubSystem.h"

namespace MenuSystem {

class MenuSystem : public SubSystem::MenuSystemClass {
    JQ_CLASS(MenuSystem, SubSystem::MenuSystemClass)
public:
    using MenuSystemClass::MenuSystemClass;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    Primitives::KeyRoutingForm* ChangeState(SubSystem::State* state) override;
};

} // namespace MenuSystem
