/*
 * Gives the menu subsystem its 960 by 540 area and keeps it registered with the message agent from
 * Initialize to Close, passing each message on to TakeHandedState.
 */
#include "app/MenuSystem.h"

#include "app/Agent.h"
#include "app/MainAppSingletons.h"

JQ_CLASS_TABLE(MenuSystem::MenuSystem, "MenuSystem::MenuSystem")

namespace MenuSystem {

void MenuSystem::Initialize(Primitives::KeyRoutingParameter* param) {
    MenuSystemClass::Initialize(param);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    MainApp::TheMessageAgent()->Register(this);
}

void MenuSystem::Close() {
    MenuSystemClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

void MenuSystem::HandleMessage(Structures::Message* message) {
    TakeHandedState(message);
}

Primitives::KeyRoutingForm* MenuSystem::ChangeState(SubSystem::State* state) {
    Primitives::KeyRoutingForm* form = MenuSystemClass::ChangeState(state);
    // A form of another subsystem is returned without being opened here; the result may be null.
    if (form && form->OnGetSubSystemClass() == &JqClass)
        OpenOwnForm(form, state);
    return form;
}

} // namespace MenuSystem
