/*
 * Decides which subsystem owns a form and hands the form over when it belongs to another one.
 * ChangeState creates the form a state names and asks for its owner class; a foreign form travels
 * inside its state as a message, which the receiving side takes up in TakeHandedState. OpenOwnForm
 * then initializes and opens a form, while Add and Remove keep the widget manager's list in step
 * with the group.
 */
#include "app/SubSystem.h"

#include "app/Agent.h"
#include "app/Constants.h"
#include "app/MainAppSingletons.h"
#include "app/WidgetManager.h"

JQ_CLASS_TABLE(SubSystem::State, "SubSystem::State")
JQ_CLASS_TABLE(SubSystem::SubSystemClass, "SubSystem::SubSystemClass")
JQ_CLASS_TABLE(SubSystem::MenuSystemClass, "SubSystem::MenuSystemClass")

namespace SubSystem {

// Both references are marked so that the form and its parameter survive while a state waits in a
// message.
void State::Mark() {
    JqMarkObject(FormParameter);
    JqMarkObject(FormInstance);
    XObject::Mark();
}

State* NewState(const XClass* cls, XObject* parameter) {
    auto* s = JqNew<State>();
    s->FormClass = cls;
    s->FormParameter = parameter;
    return s;
}

SubSystemClass::SubSystemClass(XObject* owner, intptr_t arg) : KeyRoutingGroup(owner, arg) {}

void SubSystemClass::Add(View* view, int32_t restack) {
    KeyRoutingGroup::Add(view, restack);
    // Only groups that manage widgets report their forms, and views that are not forms are left
    // out.
    if (ManageWidget_)
        if (auto* form = JqCast<Primitives::KeyRoutingForm>(view))
            MainApp::TheWidgetManager()->InsertForm(form);
}

void SubSystemClass::Remove(View* view) {
    KeyRoutingGroup::Remove(view);
    if (ManageWidget_)
        if (auto* form = JqCast<Primitives::KeyRoutingForm>(view))
            MainApp::TheWidgetManager()->DeleteForm(form);
}

// Looks for a form that claims focus, first through the siblings after the view and then through
// those before it, nearest first. The base class decides only when there is none.
Core::View* SubSystemClass::FindFocusable(View* view) {
    if (view) {
        for (View* v = view->NextSibling(); v; v = v->NextSibling())
            if (auto* f = JqCast<Primitives::KeyRoutingForm>(v); f && f->OnGetPreemptiveFocus())
                return f;
        for (View* v = view->PrevSibling(); v; v = v->PrevSibling())
            if (auto* f = JqCast<Primitives::KeyRoutingForm>(v); f && f->OnGetPreemptiveFocus())
                return f;
    }
    return KeyRoutingGroup::FindFocusable(view);
}

// Returns the form even when it was handed on, and null when the state names no class or its
// object is not a form.
Primitives::KeyRoutingForm* SubSystemClass::ChangeState(State* state) {
    if (!state || !state->FormClass)
        return nullptr;
    XObject* obj = state->FormInstance ? state->FormInstance : JqNewObjectIndirect(state->FormClass, 0);
    auto* form = JqCast<Primitives::KeyRoutingForm>(obj);
    if (!form)
        return nullptr;
    const XClass* owner = form->OnGetSubSystemClass();
    if (owner == JqGetClass()) {
        // Links the form set for itself win over those of the state.
        if (!form->OnGetPrevState())
            form->OnSetPrevState(state->PrevClass);
        if (!form->OnGetNextState())
            form->OnSetNextState(state->NextClass);
        return form;
    }
    if (owner) {
        // The instance goes along, so the owner uses this form and does not create a second one.
        state->FormInstance = form;
        auto* m = JqNew<Structures::Message>();
        m->MessageId = Constants::MSG_CHANGE_STATE;
        m->MessageData = state;
        MainApp::TheMessageAgent()->Dispatch(m, owner);
    }
    return form;
}

bool SubSystemClass::TakeHandedState(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_CHANGE_STATE)
        return false;
    auto* state = JqCast<State>(message->MessageData);
    // The message counts as taken even without a state in it.
    if (!state)
        return true;
    // Focus moves to this subsystem before the form is dealt with.
    if (Core::Group* parent = OwnerGroup())
        parent->OnSetFocus(this);
    ChangeState(state);
    return true;
}

void SubSystemClass::OpenOwnForm(Primitives::KeyRoutingForm* form, State* state) {
    auto* param = JqNew<Primitives::KeyRoutingParameter>();
    param->Owner = this;
    param->Data = state ? state->FormParameter : nullptr;
    // The form must have its owner and data before it opens, and it is open before it gets the
    // focus.
    form->Initialize(param);
    form->Open();
    if (form->OnGetFocusOnOpen())
        OnSetFocus(form);
}

} // namespace SubSystem
