#include "kit/units/Forms/Ctrl.h"

#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Forms/Form.h"

JQ_CLASS_TABLE(Forms::Ctrl, "Forms::Ctrl")
JQ_CLASS_TABLE(Forms::Handler, "Forms::Handler")
JQ_CLASS_TABLE(Forms::Label, "Forms::Label")

namespace Forms {

Ctrl::Ctrl(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {
    enabled_ = true;
    ctrlState_ = CtrlStates::Normal;
    OnSetBounds(JqNewRect(0, 0, 200, 150));
}

void Ctrl::Mark() {
    JqMarkObject(handler_);
    JqMarkObject(label_);
    Group::Mark();
}

void Ctrl::PostStateRefresh() {
    JqPostSignal(JqSlot<&Ctrl::ForceCtrlStateUpdate>(this));
}

void Ctrl::ForceCtrlStateUpdate(XObject*) {
    uint16_t state = CtrlStates::Normal;
    if (!enabled_)
        state = CtrlStates::Disabled;
    else if (IsFocused())
        state = activated_ ? CtrlStates::Activated : CtrlStates::Focused;
    else if (OwnerGroup() && OwnerGroup()->OnGetFocus() == this)
        state = CtrlStates::Selected;
    const uint16_t old = ctrlState_;
    ctrlState_ = state;
    UpdateCtrlState(old, state);
}

void Ctrl::UpdateCtrlState(uint16_t, uint16_t) {}

XObject* Ctrl::GetData(XObject* data) {
    return data;
}

XObject* Ctrl::SetData(XObject* data) {
    return data;
}

void Ctrl::UpdateFocus(bool focused) {
    const bool was = IsFocused();
    Group::UpdateFocus(focused);
    if (was && !IsFocused() && handler_)
        Apply();
}

void Ctrl::HandleFocus(bool focused) {
    Group::HandleFocus(focused);
    if (!focused)
        Activate(false);
    else if (CanAutoActivate())
        Activate(true);
    PostStateRefresh();
}

void Ctrl::HandleSelection(bool selected) {
    Group::HandleSelection(selected);
    PostStateRefresh();
}

void Ctrl::Activate(bool active) {
    if (active == activated_)
        return;
    if (active) {
        if (!IsFocused())
            return;
        activated_ = true;
    } else {
        activated_ = false;
        Apply();
    }
    PostStateRefresh();
}

bool Ctrl::Apply() {
    const bool was = modified_;
    modified_ = false;
    if (was && handler_)
        handler_->Apply();
    return true;
}

void Ctrl::OnSetEnabled(bool value) {
    if (value == enabled_)
        return;
    enabled_ = value;
    if (!value) {
        Core::Group* owner = OwnerGroup();
        if (owner && owner->OnGetFocus() == this)
            owner->OnSetFocus(owner->FindFocusable(this));
    }
    PostStateRefresh();
}

void Ctrl::OnSetHandler(Handler* value) {
    if (value == handler_)
        return;
    if (value && value->ctrl_)
        JqPanicAnsi("The handler is already attached to a control");
    if (handler_)
        handler_->ctrl_ = nullptr;
    handler_ = value;
    if (value)
        value->ctrl_ = this;
}

void Ctrl::OnSetLabel(Label* value) {
    if (value == label_)
        return;
    if (label_)
        label_->ctrl_ = nullptr;
    label_ = nullptr;
    if (value && value->ctrl_)
        value->ctrl_->OnSetLabel(nullptr);
    label_ = value;
    if (value)
        value->ctrl_ = this;
}

XObject* Ctrl::DispatchEvent(Core::Event* event) {
    XObject* result = Group::DispatchEvent(event);
    if (!result && handler_)
        result = handler_->HandleEvent(event);
    return result;
}

XRect Ctrl::GetMinMaxSize() {
    const XPoint size = JqGetRectSize(OnGetBounds());
    return JqNewRect(size.X, size.Y, size.X, size.Y);
}

bool Ctrl::HasSibling(bool vertical) {
    Core::View* v = this;
    while (v->OwnerGroup() && !JqCast<Form>(v->OwnerGroup()))
        v = v->OwnerGroup();
    Form* form = JqCast<Form>(v->OwnerGroup());
    Ctrl* ctrl = JqCast<Ctrl>(v);
    if (!form || !ctrl)
        return false;
    if (vertical)
        return form->GetUpperCtrl(ctrl) || form->GetLowerCtrl(ctrl);
    return form->GetLeftCtrl(ctrl) || form->GetRightCtrl(ctrl);
}

bool Ctrl::HasVertSibling() {
    return HasSibling(true);
}

bool Ctrl::HasHorzSibling() {
    return HasSibling(false);
}

void Handler::Mark() {
    JqMarkObject(ctrl_);
    XObject::Mark();
}

Label::Label(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 100, 20));
}

void Label::Mark() {
    JqMarkObject(ctrl_);
    Group::Mark();
}

bool Label::Accepts(int32_t finger, XPoint pos) const {
    return finger == 0 && ctrl_ && ctrl_->OnGetEnabled() &&
           JqIsPointInRect(JqGetRectORect(OnGetBounds()), pos);
}

Core::View* Label::CursorHitTest(int32_t finger, XPoint pos, int32_t repetition, View*) {
    // pos is in the owner's coordinates; the label's area is its size at its origin.
    const XRect b = OnGetBounds();
    if (repetition == 0 && Accepts(finger, JqMovePointNeg(pos, XPoint{b.X1, b.Y1})))
        return this;
    return nullptr;
}

XObject* Label::HandleEvent(Core::Event* event) {
    if (auto* e = JqCast<Core::CursorEvent>(event)) {
        if (e->Down) {
            if (e->RepetitionCount == 0 && e->HoldTime == 0 && Accepts(e->Finger, e->CurrentPos)) {
                pressed_ = true;
                return this;
            }
        } else if (pressed_) {
            pressed_ = false;
            if (Accepts(e->Finger, e->CurrentPos))
                ctrl_->Activate(true);
            return this;
        }
    }
    return Group::HandleEvent(event);
}

} // namespace Forms
