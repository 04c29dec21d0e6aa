/*
 * Supplies the defaults of a view that draws nothing, takes no pointer press and handles no event.
 * Questions about exposure and the root climb the owner groups until the root answers for itself.
 * A view without a group therefore isn't exposed, has no root and drops its redraw requests.
 */
#include "kit/units/Core/View.h"

#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Group.h"

JQ_CLASS_TABLE(Core::View, "Core::View")

namespace Core {

View::View(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    visible_ = true;
    mode_ = 1;
}

void View::Mark() {
    // Marking siblings and group keeps the surrounding tree reachable from any one view.
    JqMarkObject(next_);
    JqMarkObject(prev_);
    JqMarkObject(group_);
    XObject::Mark();
}

bool View::IsExposed() {
    return visible_ && group_ && group_->IsExposed();
}

void View::Draw(Graphics::Canvas*, XRect, XPoint) {}

XRect View::GetOpaqueArea(XPoint) {
    return XRect{};
}

Group* View::AsGroup() {
    return isGroup_ ? static_cast<Group*>(this) : nullptr;
}

void View::MoveView(XPoint) {}

View* View::CursorHitTest(int32_t, XPoint, int32_t, View*) {
    return nullptr;
}

XRect View::GetExtent() {
    return XRect{};
}

Root* View::GetRoot() {
    return group_ ? group_->GetRoot() : nullptr;
}

void View::UpdateFocus(bool focused) {
    if (focused == focused_)
        return;
    focused_ = focused;
    HandleFocus(focused);
}

XObject* View::HandleEvent(Event*) {
    return nullptr;
}

void View::HandleFocus(bool) {}

void View::HandleSelection(bool) {}

void View::InvalidateView() {
    if (visible_ && group_)
        group_->Invalidate(GetExtent());
}

void View::InvalidateRect(XRect rect, bool rearrange) {
    if (visible_ && group_)
        group_->Invalidate(rect);
    // The group is told to rearrange even for a hidden view, whose rectangle isn't redrawn.
    if (rearrange && group_)
        group_->Rearrange(this);
}

void View::OnSetVisible(bool value) {
    if (value == visible_)
        return;
    // The redraw is requested while visible_ is true in both directions: before hiding, after
    // showing.
    if (!value) {
        if (group_)
            group_->Invalidate(GetExtent());
        visible_ = false;
    } else {
        visible_ = true;
        if (group_)
            group_->Invalidate(GetExtent());
    }
}

void View::OnSetMode(uint16_t value) {
    if (value == mode_)
        return;
    mode_ = value;
    InvalidateView();
}

} // namespace Core
