/*
 * Runs the overlay subsystem on a 960 by 540 area, taking handed states from messages between
 * Initialize and Close. ChangeState opens the forms that name this subsystem as theirs, a mark
 * WidgetClass sets in its constructor and its bars inherit. Channel keys are passed to the
 * binding.
 */
#include "app/NonMenuSystem.h"

#include "app/Agent.h"
#include "app/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "kit/units/Core/Event.h"

// Inside the unit's namespace its own name is the subsystem class, so the other tables go
// through global names.
using NonMenuWidgetClass = NonMenuSystem::WidgetClass;
using NonMenuDirectMessageBar = NonMenuSystem::DirectMessageBar;
using NonMenuHelpBar = NonMenuSystem::HelpBar;
JQ_CLASS_TABLE(NonMenuSystem::NonMenuSystem, "NonMenuSystem::NonMenuSystem")
JQ_CLASS_TABLE(NonMenuWidgetClass, "NonMenuSystem::WidgetClass")
JQ_CLASS_TABLE(NonMenuDirectMessageBar, "NonMenuSystem::DirectMessageBar")
JQ_CLASS_TABLE(NonMenuHelpBar, "NonMenuSystem::HelpBar")

namespace NonMenuSystem {

void NonMenuSystem::Initialize(Primitives::KeyRoutingParameter* param) {
    SubSystemClass::Initialize(param);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    MainApp::TheMessageAgent()->Register(this);
}

void NonMenuSystem::Close() {
    SubSystemClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

void NonMenuSystem::HandleMessage(Structures::Message* message) {
    TakeHandedState(message);
}

XObject* NonMenuSystem::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Only the press of key 36 or 37 is taken; releases and other keys go to the base. Key 36
    // passes true for up, 37 false.
    if (!key || !key->Down || (key->Code != 36 && key->Code != 37))
        return SubSystemClass::HandleEvent(event);
    MainApp::TheWrapper()->ChannelChange(key->Code == 36, true, true);
    return this;
}

Primitives::KeyRoutingForm* NonMenuSystem::ChangeState(SubSystem::State* state) {
    Primitives::KeyRoutingForm* form = SubSystemClass::ChangeState(state);
    // A null form, or one that belongs to another subsystem, is returned without being opened
    // here.
    if (form && form->OnGetSubSystemClass() == &JqClass)
        OpenOwnForm(form, state);
    return form;
}

WidgetClass::WidgetClass(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    OnSetSubSystemClass(&NonMenuSystem::JqClass);
}

DirectMessageBar::DirectMessageBar(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    OnSetWinID(0x2000009);
}

void DirectMessageBar::OnSetMessageType(int32_t type) {
    MessageType_ = type;
    XRect b = OnGetBounds();
    // The width is 420 for any type, and 270 centres it on the 960 screen: (960 - 420) / 2.
    OnSetBounds(JqSetRectW(b, 420));
    OnSetPresetOrigin(JqSetPointX(OnGetPresetOrigin(), 270));
}

HelpBar::HelpBar(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    OnSetWinID(0x2000007);
}

void HelpBar::UpdateHelp() {
    // Bit 28 narrows the bar to 660 through 955; otherwise it spans the full width. Its vertical
    // edges are kept.
    if (HelpMask & (1u << 28))
        OnSetBounds(JqNewRect(660, OnGetBounds().Y1, 660 + 295, OnGetBounds().Y2));
    else
        OnSetBounds(JqNewRect(0, OnGetBounds().Y1, 960, OnGetBounds().Y2));
    // The refresh is posted, so it runs after this call rather than inside it.
    JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

} // namespace NonMenuSystem
