#include "app/FactorySystem/FactorySystem.h"

#include "app/Agent.h"
#include "app/MainAppSingletons.h"

JQ_CLASS_TABLE(FactorySystem::FactorySystem, "FactorySystem::FactorySystem")

namespace FactorySystem {

void FactorySystem::Initialize(Primitives::KeyRoutingParameter* param) {
    SubSystemClass::Initialize(param);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    MainApp::TheMessageAgent()->Register(this);
}

void FactorySystem::Close() {
    SubSystemClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

void FactorySystem::HandleMessage(Structures::Message* message) {
    TakeHandedState(message);
}

Primitives::KeyRoutingForm* FactorySystem::ChangeState(SubSystem::State* state) {
    Primitives::KeyRoutingForm* form = SubSystemClass::ChangeState(state);
    if (form && form->OnGetSubSystemClass() == &JqClass)
        OpenOwnForm(form, state);
    return form;
}

} // namespace FactorySystem
