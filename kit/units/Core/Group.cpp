/*
 * Keeps child views in a doubly linked list from back-most to front-most and runs what depends on
 * that order: adding, restacking, hit testing and passing events. The list is edited through
 * Unlink and LinkBehind, while the methods around them set or clear group_ and report the change.
 * Changes travel up the tree as rectangles, moved into the owner's coordinates and clipped on the
 * way; focus and events travel down along focus_. A change of size or content must also reach
 * bufferArea_ and fadeHeld_, or drawing would reuse stale pixels.
 */
#include "kit/units/Core/Group.h"

#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Graphics/Canvas.h"

JQ_CLASS_TABLE(Core::Group, "Core::Group")

// Keeps the group call entries (Exports.cpp) in every program that uses groups.
extern "C" const void* const CoreExportTable[];
[[gnu::used]] static const void* const* const g_keepExports = CoreExportTable;

namespace Core {

namespace {
XPoint Origin(XRect r) {
    return XPoint{r.X1, r.Y1};
}
} // namespace

Group::Group(XObject* owner, intptr_t arg) : View(owner, arg) {
    // FindReplaced reads this flag and casts straight to Group, so it must hold for groups alone.
    isGroup_ = true;
    // The member starts at 0, which would leave a new group fully transparent.
    opacity_ = 255;
}

// Goes through the virtual OnSetBounds, so a subclass reacts to a move as to any other change of
// bounds. The size stays the same, so the buffer and the held fade frame survive.
void Group::MoveView(XPoint delta) {
    OnSetBounds(JqMoveRectPos(bounds_, delta));
}

XRect Group::GetExtent() {
    return bounds_;
}

// pos is in the owner's coordinates: with bounds starting at (10, 20), the point (15, 25) is
// tested as (5, 5). The restriction holds for direct children alone, since the nested call gets
// null. A child that contains the point but returns null lets the search go on to those behind it.
View* Group::CursorHitTest(int32_t finger, XPoint pos, int32_t repetition, View* restriction) {
    const XPoint local = JqMovePointNeg(pos, Origin(bounds_));
    for (View* v = last_; v; v = v->prev_) {
        if (!v->visible_ || (restriction && v != restriction))
            continue;
        if (!JqIsPointInRect(v->GetExtent(), local))
            continue;
        if (View* hit = v->CursorHitTest(finger, local, repetition, nullptr))
            return hit;
    }
    return nullptr;
}

void Group::UpdateFocus(bool focused) {
    if (focused == IsFocused())
        return;
    SetFocusedFlag(focused);
    // Gaining focus runs from the group down to the focus child, losing it runs from the child up,
    // so a focused child is nested within the focused time of its group.
    if (focused) {
        HandleFocus(true);
        if (focus_)
            focus_->UpdateFocus(true);
    } else {
        if (focus_)
            focus_->UpdateFocus(false);
        HandleFocus(false);
    }
}

void Group::Rearrange(View*) {}

View* Group::FindFocusable(View* child) {
    if (!child)
        return nullptr;
    return child->next_ ? child->next_ : child->prev_;
}

void Group::OnSetBounds(XRect value) {
    if (value == bounds_)
        return;
    // Must compare before bounds_ takes the new value. A resized buffer is redrawn whole, hence
    // the area starting at (0, 0).
    if (buffer_ && JqGetRectSize(value) != JqGetRectSize(bounds_)) {
        ResizeBuffer(JqGetRectSize(value));
        bufferArea_ = JqGetRectORect(value);
        JqPostSignal(JqSlot<&Group::updateBufferCanvas>(this));
    }
    // The held frame is in the group's own coordinates, so a mere move keeps it and a new size
    // drops it.
    if (JqGetRectSize(value) != JqGetRectSize(bounds_))
        fadeHeld_ = XRect{};
    const XRect old = bounds_;
    bounds_ = value;
    InvalidateRect(JqUnionRect(old, value), true);
}

void Group::OnSetOpacity(int32_t value) {
    if (value < 0)
        value = 0;
    if (value > 255)
        value = 255;
    if (value == opacity_)
        return;
    opacity_ = value;
    // Opaque again: the translucent frames' surface goes, unless kept for the next fade.
    if (value == 255 && fade_ && !keepFade_) {
        // Without a surface nothing is held any more, so fadeHeld_ has to be emptied along with
        // it.
        fade_->OnSetSize(XPoint{0, 0});
        fadeHeld_ = XRect{};
    }
    InvalidateView();
}

// Null clears the focus. Selection is reported whether or not this group has the focus, but
// UpdateFocus is sent just while it does. The old child is told while focus_ still names it, the
// new one once focus_ names it.
void Group::OnSetFocus(View* view) {
    if (view && view->group_ != this)
        JqPanicAnsi("The view does not belong to this group");
    if (view == focus_)
        return;
    const bool focused = IsFocused();
    if (View* old = focus_) {
        if (focused)
            old->UpdateFocus(false);
        old->HandleSelection(false);
    }
    focus_ = view;
    if (view) {
        view->HandleSelection(true);
        if (focused)
            view->UpdateFocus(true);
    }
}

void Group::RequireChild(const View* view) const {
    if (!view || view->group_ != this)
        JqPanicAnsi("View is not in this group");
}

// Leaves group_ alone, so a restack can link the view in again at once. Taking out the only child
// sets both first_ and last_ to null.
void Group::Unlink(View* view) {
    if (view->prev_)
        view->prev_->next_ = view->next_;
    else
        first_ = view->next_;
    if (view->next_)
        view->next_->prev_ = view->prev_;
    else
        last_ = view->prev_;
    view->next_ = nullptr;
    view->prev_ = nullptr;
}

// Expects a view that is not linked, since its links are overwritten. With A, B, C in the list,
// linking X behind C gives A, B, X, C.
void Group::LinkBehind(View* view, View* sibling) {
    if (!sibling) {
        view->prev_ = last_;
        view->next_ = nullptr;
        if (last_)
            last_->next_ = view;
        else
            first_ = view;
        last_ = view;
        return;
    }
    view->next_ = sibling;
    view->prev_ = sibling->prev_;
    if (sibling->prev_)
        sibling->prev_->next_ = view;
    else
        first_ = view;
    sibling->prev_ = view;
}

void Group::AfterAdd(View* view) {
    if (view->visible_)
        Invalidate(view->GetExtent());
    Rearrange(view);
}

void Group::Add(View* view, int32_t restack) {
    if (!view)
        return;
    if (view->group_)
        JqPanicAnsi("View already in a group");
    LinkBehind(view, nullptr);
    // Restack panics for a view that is not a child, so the membership has to be set first.
    view->group_ = this;
    if (restack != 0)
        Restack(view, restack);
    AfterAdd(view);
}

void Group::AddBehind(View* view, View* sibling) {
    if (!view)
        return;
    if (view->group_)
        JqPanicAnsi("View already in a group");
    if (sibling && sibling->group_ != this)
        JqPanicAnsi("Sibling view does not belong to the group");
    LinkBehind(view, sibling);
    view->group_ = this;
    AfterAdd(view);
}

void Group::Remove(View* view) {
    RequireChild(view);
    const bool wasFocus = view == focus_;
    // Asked before Unlink, which clears the sibling links the answer comes from.
    View* candidate = wasFocus ? FindFocusable(view) : nullptr;
    Unlink(view);
    view->group_ = nullptr;
    JqNoteDroppedReference(); // the view and what only it holds may be garbage now
    if (wasFocus) {
        // OnSetFocus runs while focus_ still names the removed view, so that view is told of its
        // loss. A group without focus just swaps the pointer and notifies nobody.
        if (IsFocused())
            OnSetFocus(candidate);
        else
            focus_ = candidate;
    }
    // The view left the tree, so its former place is invalidated here directly.
    if (view->visible_)
        Invalidate(view->GetExtent());
    Rearrange(view);
}

void Group::RestackTop(View* view) {
    RequireChild(view);
    if (view == last_)
        return;
    Unlink(view);
    LinkBehind(view, nullptr);
    view->InvalidateView();
}

void Group::RestackBack(View* view) {
    RequireChild(view);
    if (view == first_)
        return;
    Unlink(view);
    // The view was not first_, so first_ is still the same view after Unlink.
    LinkBehind(view, first_);
    view->InvalidateView();
}

// Positive counts move toward the front, negative ones toward the back, stopping at the end of the
// list. In A, B, C, D, moving B by 2 gives A, C, D, B; moving D by -2 stops at B and gives A, D,
// B, C.
void Group::Restack(View* view, int32_t count) {
    RequireChild(view);
    View* sibling = nullptr; // the view ends up directly behind it (null: the front)
    bool moved = false;
    if (count > 0) {
        View* after = view;
        while (count > 0 && after->next_) {
            after = after->next_;
            --count;
            moved = true;
        }
        sibling = after->next_;
    } else if (count < 0) {
        View* before = view;
        while (count < 0 && before->prev_) {
            before = before->prev_;
            ++count;
            moved = true;
        }
        sibling = before;
    }
    if (!moved)
        return;
    Unlink(view);
    LinkBehind(view, sibling);
    view->InvalidateView();
}

void Group::RestackBehind(View* view, View* sibling) {
    RequireChild(view);
    if (sibling && sibling->group_ != this)
        JqPanicAnsi("Sibling view does not belong to the group");
    // Also true when sibling is null and the view is already front-most, as its next_ is null too.
    if (view->next_ == sibling || view == sibling)
        return;
    Unlink(view);
    LinkBehind(view, sibling);
    view->InvalidateView();
}

// With bounds (10, 10)-(60, 60), the rectangle (40, 40)-(80, 80) becomes (50, 50)-(90, 90) for the
// owner and is clipped to (50, 50)-(60, 60).
void Group::Invalidate(XRect rect) {
    if (!JqIsRectEmpty(JqIntersectRect(rect, fadeHeld_)))
        fadeHeld_ = XRect{};
    if (OwnerGroup() && OnGetVisible()) {
        // What lies outside the bounds is not seen: nothing of it goes further up.
        const XRect seen = JqIntersectRect(JqMoveRectPos(rect, Origin(bounds_)), bounds_);
        if (!JqIsRectEmpty(seen))
            OwnerGroup()->Invalidate(seen);
    }
    // Recorded even for a hidden group or one without an owner, so the buffer is current when it
    // is shown. Areas gather in bufferArea_ until the posted redraw empties it.
    if (buffered_) {
        bufferArea_ = JqUnionRect(bufferArea_, rect);
        JqPostSignal(JqSlot<&Group::updateBufferCanvas>(this));
    }
}

XObject* Group::DispatchEvent(Event* event) {
    XObject* result = nullptr;
    if (focus_) {
        if (Group* g = focus_->AsGroup())
            result = g->DispatchEvent(event);
        else
            result = focus_->HandleEvent(event);
    }
    if (!result)
        result = HandleEvent(event);
    return result;
}

XObject* Group::Broadcast(Event* event) {
    for (View* v = last_; v;) {
        View* behind = v->prev_; // a handler may take itself out of the group
        XObject* result = nullptr;
        if (Group* g = v->AsGroup())
            result = g->Broadcast(event);
        else
            result = v->HandleEvent(event);
        if (result)
            return result;
        v = behind;
    }
    return HandleEvent(event);
}

// Takes off the origin of this group and of each group above it. For a group at (10, 0) inside one
// at (100, 50), the root point (115, 55) becomes (5, 5).
XPoint Group::MakeLocal(XPoint point) {
    for (Group* g = this; g; g = g->OwnerGroup())
        point = JqMovePointNeg(point, Origin(g->bounds_));
    return point;
}

XPoint Group::MakeGlobal(XPoint point) {
    for (Group* g = this; g; g = g->OwnerGroup())
        point = JqMovePointPos(point, Origin(g->bounds_));
    return point;
}

} // namespace Core
