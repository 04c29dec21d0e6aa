/*
 * Implements activation keys, focus signals and bundled redraws for controls, and the open,
 * time-out and close cycle of forms and groups. A form or group gets its parent from Initialize or
 * the parent setter, and Open and Close do nothing without one. Open adds it to the parent and
 * starts the timer; Close undoes this in reverse. Expiry merely signals OnTimeOut_, so whoever
 * listens decides whether to close.
 */
#include "app/Controls/Primitives.h"

#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Root.h"

JQ_CLASS_TABLE(Primitives::KeyRoutingCtrl, "Primitives::KeyRoutingCtrl")
JQ_CLASS_TABLE(Primitives::KeyRoutingParameter, "Primitives::KeyRoutingParameter")
JQ_CLASS_TABLE(Primitives::KeyRoutingForm, "Primitives::KeyRoutingForm")
JQ_CLASS_TABLE(Primitives::KeyRoutingGroup, "Primitives::KeyRoutingGroup")

namespace Primitives {

// ---------------------------------------------------------------------------------------------
// KeyRoutingCtrl

KeyRoutingCtrl::KeyRoutingCtrl(XObject* owner, intptr_t arg) : Forms::Ctrl(owner, arg) {
    OnSetActivateKey(Core::KeyCode::Ok);
}

void KeyRoutingCtrl::Mark() {
    JqMarkSlot(OnActivate_);
    JqMarkSlot(OnFocus_);
    JqMarkSlot(OnUnfocus_);
    Ctrl::Mark();
}

bool KeyRoutingCtrl::IsActivationKey(Core::Event* event) const {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Activate key 0 is a control without one (value rows activate by Left and Right).
    return key && key->Down && ActivateKey_ != 0 && key->Code == ActivateKey_;
}

XObject* KeyRoutingCtrl::HandleEvent(Core::Event* event) {
    // Without a listener the key is left unhandled, so it is not swallowed by a control that would
    // do nothing with it.
    if (!IsActivationKey(event) || OnActivate_ == JqNullSlot)
        return nullptr;
    JqSignal(OnActivate_, this);
    return this;
}

void KeyRoutingCtrl::HandleFocus(bool focused) {
    Ctrl::HandleFocus(focused);
    JqSignal(focused ? OnFocus_ : OnUnfocus_, this);
}

void KeyRoutingCtrl::Refresh(XObject*) {}

// A refresh sets a state's bitmap, colours, fonts and layout view by view, each asking for its
// own redraw; their union is one area for the screen to record.
void KeyRoutingCtrl::PostedRefresh(XObject* sender) {
    // A nested call joins the run in progress. Starting afresh would empty gathered_ and lose the
    // areas collected so far.
    if (refreshing_)
        return Refresh(sender);
    refreshing_ = true;
    gathered_ = XRect{};
    Refresh(sender);
    refreshing_ = false;
    // Goes to the base directly, past the gathering override, and is skipped if the refresh
    // changed nothing visible.
    if (!JqIsRectEmpty(gathered_))
        Ctrl::Invalidate(gathered_);
}

void KeyRoutingCtrl::Invalidate(XRect rect) {
    if (refreshing_)
        gathered_ = JqUnionRect(gathered_, rect);
    else
        Ctrl::Invalidate(rect);
}

// ---------------------------------------------------------------------------------------------
// KeyRoutingParameter

void KeyRoutingParameter::Mark() {
    JqMarkObject(Owner);
    JqMarkObject(Data);
    XObject::Mark();
}

// ---------------------------------------------------------------------------------------------
// KeyRoutingForm

KeyRoutingForm::KeyRoutingForm(XObject* owner, intptr_t arg) : Forms::Form(owner, arg) {
    timer_.OnSetEnabled(false);
    // The delay with period 0 gives one expiry per enabling. The timer stays off until Open, so a
    // form that is built but not shown cannot time out.
    timer_.OnSetBegin(kDefaultTimeOut);
    timer_.OnSetPeriod(0);
    timer_.OnSetOnTrigger(JqSlot<&KeyRoutingForm::TimeOutSlot>(this));
    FocusOnOpen_ = true;
    TimeOutValue_ = kDefaultTimeOut;
}

void KeyRoutingForm::Mark() {
    JqMarkObject(&timer_);
    JqMarkSlot(OnTimeOut_);
    JqMarkObject(Parent_);
    Form::Mark();
}

XObject* KeyRoutingForm::HandleEvent(Core::Event*) {
    return nullptr;
}

void KeyRoutingForm::Initialize(KeyRoutingParameter* param) {
    // A null parameter keeps the parent set earlier.
    if (param)
        Parent_ = param->Owner;
}

void KeyRoutingForm::Refresh(XObject*) {}

void KeyRoutingForm::Open() {
    if (!Parent_)
        return;
    // Added before GetRoot is asked, so the form already hangs in its parent's tree when the modal
    // period begins. If there is no root, the form opens without one.
    Parent_->Add(this, 0);
    if (IsModal_)
        if (Core::Root* root = GetRoot())
            root->BeginModal(this, nullptr);
    SetTimeout(true);
}

void KeyRoutingForm::Close() {
    // The owner test makes Close harmless for a form that was not opened or has already been
    // removed.
    if (!Parent_ || OwnerGroup() != Parent_)
        return;
    SetTimeout(false);
    // The modal period ends while the form is still in the tree. IsModal_ is read again here, so
    // it has to keep the value it had in Open for the begin and end calls to pair up.
    if (IsModal_)
        if (Core::Root* root = GetRoot())
            root->EndModalOf(this, nullptr);
    Parent_->Remove(this);
}

void KeyRoutingForm::HandleMessage(Structures::Message*) {}

void KeyRoutingForm::TimeOutSlot(XObject*) {
    JqSignal(OnTimeOut_, this);
}

void KeyRoutingForm::SetTimeout(bool enable) {
    timer_.OnSetEnabled(enable);
}

void KeyRoutingForm::ResetTimeout(XObject*) {
    // A stopped timer stays stopped, so a late key signal cannot start the time-out of a closed
    // form.
    if (!timer_.OnGetEnabled())
        return;
    // Switching off and on makes the timer count its full delay again.
    timer_.OnSetEnabled(false);
    timer_.OnSetEnabled(true);
}

void KeyRoutingForm::OnSetTimeOutValue(int32_t value) {
    TimeOutValue_ = value;
    timer_.OnSetBegin(value);
    timer_.OnSetPeriod(0);
}

// ---------------------------------------------------------------------------------------------
// KeyRoutingGroup

KeyRoutingGroup::KeyRoutingGroup(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {
    timer_.OnSetEnabled(false);
    timer_.OnSetBegin(kDefaultTimeOut);
    timer_.OnSetPeriod(0);
    timer_.OnSetOnTrigger(JqSlot<&KeyRoutingGroup::timerSlot>(this));
    TimeOutValue_ = kDefaultTimeOut;
}

void KeyRoutingGroup::Mark() {
    JqMarkObject(&timer_);
    JqMarkSlot(OnTimeOut_);
    JqMarkObject(Parent_);
    Group::Mark();
}

XObject* KeyRoutingGroup::HandleEvent(Core::Event*) {
    return nullptr;
}

void KeyRoutingGroup::Initialize(KeyRoutingParameter* param) {
    if (param)
        Parent_ = param->Owner;
}

void KeyRoutingGroup::Open() {
    if (!Parent_)
        return;
    Parent_->Add(this, 0);
    // Groups have no modal period; otherwise the steps and their order match those of the form.
    timer_.OnSetEnabled(true);
}

void KeyRoutingGroup::Close() {
    // Same guard as in the form: nothing happens unless the group currently sits in Parent_, so
    // changing the parent while open keeps Close from removing it.
    if (!Parent_ || OwnerGroup() != Parent_)
        return;
    timer_.OnSetEnabled(false);
    Parent_->Remove(this);
}

void KeyRoutingGroup::HandleMessage(Structures::Message*) {}

void KeyRoutingGroup::timerSlot(XObject*) {
    JqSignal(OnTimeOut_, this);
}

void KeyRoutingGroup::ResetTimeout(XObject*) {
    // As with forms, this restarts a running time-out but does not start one.
    if (!timer_.OnGetEnabled())
        return;
    timer_.OnSetEnabled(false);
    timer_.OnSetEnabled(true);
}

void KeyRoutingGroup::OnSetTimeOutValue(int32_t value) {
    TimeOutValue_ = value;
    timer_.OnSetBegin(value);
    timer_.OnSetPeriod(0);
}

} // namespace Primitives
