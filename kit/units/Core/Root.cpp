/*
 * Runs the top of the view tree: it gathers changed screen areas, draws them on request and routes
 * input. Invalidate records areas that Update later merges, draws and clears, returning their
 * union. Events go to the keyboard form first, then to the top modal form or else down the focus
 * path. A press picks target_, which then receives the moves, hold ticks and release until the
 * press ends or is deflected. Modal forms are chained through their modal links, with modal_ as
 * the top.
 */
#include "kit/units/Core/Root.h"

#include <algorithm>

#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqstring.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Forms/Form.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/GE/GenBitmap.h"

JQ_CLASS_TABLE(Core::Root, "Core::Root")

namespace Core {

Root::Root(XObject* owner, intptr_t arg) : Group(owner, arg) {
    // No group above hands focus to the root, so the flag is set here; OnSetFocus then passes
    // focus on to the children from the start.
    SetFocusedFlag(true);
    sequelDelay_ = 250;
    dragLimit_ = 4;
    background_.OnSetColor(XColor{0, 0, 0, 0});
    background_.OnSetMode(0);
    // Added first, so it becomes the back-most child, behind whatever is added later.
    Add(&background_, 0);
    holdTimer_.OnSetOnTrigger(JqSlot<&Root::holdTimerSlot>(this));
    sequelTimer_.OnSetOnTrigger(JqSlot<&Root::sequelTimerSlot>(this));
}

// target_ and captured_ may name a view that has already left the tree. Marking them keeps it
// alive until DriveCursorMovement or a release has sent it the end of its press.
void Root::Mark() {
    JqMarkObject(modal_);
    JqMarkObject(keyboard_);
    JqMarkObject(canvas_);
    JqMarkObject(&background_);
    JqMarkObject(target_);
    JqMarkObject(&holdTimer_);
    JqMarkObject(&sequelTimer_);
    JqMarkObject(captured_);
    Group::Mark();
}

void Root::ReInit() {
    Group::ReInit();
    background_.ReInit();
    holdTimer_.ReInit();
    sequelTimer_.ReInit();
}

void Root::Initialize(int32_t width, int32_t height) {
    canvas_ = JqNew<Graphics::RootCanvas>();
    canvas_->OnSetSize(XPoint{width, height});
    OnSetBounds(JqNewRect(0, 0, width, height));
    // Has to follow OnSetBounds: the rectangle is clipped to the bounds, so earlier it would come
    // out empty and be lost.
    Invalidate(JqNewRect(0, 0, width, height));
}

void Root::OnSetBounds(XRect value) {
    Group::OnSetBounds(value);
    // The background is a child, so it takes the size alone, placed at (0, 0) in the root's own
    // coordinates.
    background_.OnSetBounds(JqGetRectORect(OnGetBounds()));
}

// ---------------------------------------------------------------------------------------------
// Screen areas

void Root::Invalidate(XRect rect) {
    // A root placed inside another group records no areas itself and passes them up like a plain
    // group.
    if (OwnerGroup()) {
        Group::Invalidate(rect);
        return;
    }
    const XRect r = JqIntersectRect(rect, JqGetRectORect(OnGetBounds()));
    if (JqIsRectEmpty(r))
        return;
    // The first overlapping area absorbs the new one. The grown area may now overlap another
    // recorded one; DrawnAreas deals with that when drawing.
    for (int32_t i = 0; i < areaCount_; ++i) {
        if (!JqIsRectEmpty(JqIntersectRect(areas_[i], r))) {
            areas_[i] = JqUnionRect(areas_[i], r);
            centers_[i] = JqGetRectCenter(areas_[i]);
            return;
        }
    }
    if (areaCount_ < kMaxAreas) {
        areas_[areaCount_] = r;
        centers_[areaCount_] = JqGetRectCenter(r);
        ++areaCount_;
        return;
    }
    // Three areas: merge the two nearest of the four centres (the new one included).
    centers_[kMaxAreas] = JqGetRectCenter(r);
    int a = 0, b = 1;
    // A negative value means no pair was measured yet. Distances are squared in 64 bits, and on a
    // tie the earlier pair stays.
    int64_t best = -1;
    for (int i = 0; i < kMaxAreas + 1; ++i) {
        for (int j = i + 1; j < kMaxAreas + 1; ++j) {
            const int64_t dx = int64_t(centers_[i].X) - centers_[j].X;
            const int64_t dy = int64_t(centers_[i].Y) - centers_[j].Y;
            const int64_t d = dx * dx + dy * dy;
            if (best < 0 || d < best) {
                best = d;
                a = i;
                b = j;
            }
        }
    }
    // b is above a, so the new rectangle, in the last slot, can only be b. With centres at X 0,
    // 100, 200 and a new one at 210, area 2 simply grows. With 0, 10, 200 and 400, areas 0 and 1
    // merge and the new rectangle takes slot 1.
    if (b == kMaxAreas) {
        areas_[a] = JqUnionRect(areas_[a], r);
    } else {
        areas_[a] = JqUnionRect(areas_[a], areas_[b]);
        areas_[b] = r;
        centers_[b] = JqGetRectCenter(r);
    }
    centers_[a] = JqGetRectCenter(areas_[a]);
}

namespace {

int64_t Pixels(XRect r) {
    return int64_t(r.X2 - r.X1) * (r.Y2 - r.Y1);
}

// Recorded areas that overlap are drawn as one where that draws no more pixels than the two: a
// merge by nearness or into the first overlapping area can leave a row in two areas. The screen
// comes out the same, since each pass draws everything inside its area.
int32_t DrawnAreas(const XRect* areas, int32_t count, XRect* out) {
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i)
        out[n++] = areas[i];
    // Starts over after each merge, since the union may overlap an area already compared. It ends
    // because each merge lowers n.
    for (bool merged = true; merged;) {
        merged = false;
        for (int32_t a = 0; a < n && !merged; ++a)
            for (int32_t b = a + 1; b < n && !merged; ++b) {
                const XRect u = JqUnionRect(out[a], out[b]);
                // Two 10 by 10 areas shifted by 5 on X cover 150 pixels as one against 200 apart,
                // so they merge. Shifted by 9 on both axes the union has 361 pixels, and they stay
                // apart.
                if (JqIsRectEmpty(JqIntersectRect(out[a], out[b])) || Pixels(u) > Pixels(out[a]) + Pixels(out[b]))
                    continue;
                out[a] = u;
                for (int32_t k = b + 1; k < n; ++k)
                    out[k - 1] = out[k];
                --n;
                merged = true;
            }
    }
    return n;
}

} // namespace

// Returns the bounding rectangle of the areas handled, empty when nothing was recorded. The list
// is emptied even when there is no canvas to draw on.
XRect Root::Update() {
    XRect result{};
    XRect drawn[kMaxAreas];
    const int32_t count = DrawnAreas(areas_, areaCount_, drawn);
    // One lock of each surface for the whole update.
    GenBeginDrawing();
    for (int32_t i = 0; i < count; ++i) {
        XRect area = drawn[i];
        // Even X edges keep the flipped region aligned to pairs of pixels.
        area.X1 -= area.X1 & 1;
        // Both edges move outward: 5 to 11 becomes 4 to 12, so no recorded pixel is left out.
        area.X2 += area.X2 & 1;
        if (canvas_)
            Draw(canvas_, area, XPoint{0, 0});
        result = JqUnionRect(result, area);
    }
    GenEndDrawing();
    areaCount_ = 0;
    return result;
}

// ---------------------------------------------------------------------------------------------
// The keyboard form stays in front of every other child.

bool Root::KeyboardIsChild() const {
    return keyboard_ && static_cast<const View*>(keyboard_)->OwnerGroup() == this;
}

// The keyboard form is never the focus child. It is offered when the view in front of the others
// leaves (removed or disabled); that view must not keep the focus, so the root then has none.
void Root::OnSetFocus(View* child) {
    if (child && child == static_cast<View*>(keyboard_))
        child = nullptr;
    Group::OnSetFocus(child);
}

void Root::Add(View* view, int32_t restack) {
    // Group::Add links the view at the front and then moves it by restack, so -1 places it
    // directly behind the keyboard: A, keyboard becomes A, B, keyboard. Lower values already end
    // up behind and are kept.
    if (KeyboardIsChild() && view != static_cast<View*>(keyboard_) && restack >= 0)
        restack = -1;
    Group::Add(view, restack);
}

void Root::AddBehind(View* view, View* sibling) {
    // A null sibling would mean the very front, which belongs to the keyboard form.
    if (!sibling && KeyboardIsChild() && view != static_cast<View*>(keyboard_))
        sibling = static_cast<View*>(keyboard_);
    Group::AddBehind(view, sibling);
}

void Root::RestackBehind(View* view, View* sibling) {
    if (!sibling && KeyboardIsChild() && view != static_cast<View*>(keyboard_))
        sibling = static_cast<View*>(keyboard_);
    Group::RestackBehind(view, sibling);
}

void Root::RestackTop(View* view) {
    if (KeyboardIsChild() && view != static_cast<View*>(keyboard_)) {
        Group::RestackBehind(view, static_cast<View*>(keyboard_));
        return;
    }
    Group::RestackTop(view);
}

void Root::Restack(View* view, int32_t count) {
    View* kb = static_cast<View*>(keyboard_);
    // Null and views of other groups skip the limit and reach Group::Restack, which panics for
    // them.
    if (count > 0 && KeyboardIsChild() && view != kb && view && view->OwnerGroup() == this) {
        int32_t room = 0;
        View* v = view->NextSibling();
        while (v && v != kb) {
            ++room;
            v = v->NextSibling();
        }
        // With A, B, C, keyboard, moving A by 5 finds room for 2 and gives B, C, A, keyboard.
        if (v == kb)
            count = std::min(count, room);
    }
    Group::Restack(view, count);
}

// ---------------------------------------------------------------------------------------------
// Events

XObject* Root::DispatchEvent(Event* event) {
    if (keyboard_)
        if (XObject* result = keyboard_->DispatchEvent(event))
            return result;
    // While a modal form is active the root's own focus path is skipped; what the form leaves
    // unhandled goes to the root alone.
    if (modal_) {
        if (XObject* result = modal_->DispatchEvent(event))
            return result;
        return HandleEvent(event);
    }
    return Group::DispatchEvent(event);
}

XLangId Root::OnGetLanguage() const {
    return JqGetLanguage();
}

void Root::OnSetLanguage(XLangId value) {
    const XLangId previous = JqGetLanguage();
    if (value == previous)
        return;
    // Set before the broadcast, so a handler that asks for the language already gets the new one.
    // The event carries both values. A handler that returns an object ends the broadcast.
    JqSetLanguage(value);
    Broadcast(JqNew<LanguageEvent>()->Initialize(previous, value));
}

XStylesSet Root::OnGetStyles() const {
    return JqGetStyles();
}

void Root::OnSetStyles(XStylesSet value) {
    const XStylesSet previous = JqGetStyles();
    if (value == previous)
        return;
    JqSetStyles(value);
    Broadcast(JqNew<StylesEvent>()->Initialize(previous, value));
}

// ---------------------------------------------------------------------------------------------
// Modal stack

bool Root::InModalStack(const Forms::Form* form) const {
    for (Forms::Form* f = modal_; f; f = f->ModalLink())
        if (f == form)
            return true;
    return false;
}

void Root::BeginModal(Forms::Form* form, XObject* data) {
    if (!form)
        JqPanicAnsi("No form to obtain the modal state.");
    if (form == keyboard_)
        JqPanicAnsi("The form serves as the 'virtual keyboard'.");
    if (InModalStack(form))
        JqPanicAnsi("The form is already modal.");
    // Only the focused state is withdrawn. The root's focus child stays stored, so EndModalOf can
    // give the focus back to it.
    if (modal_)
        modal_->UpdateFocus(false);
    else if (OnGetFocus())
        OnGetFocus()->UpdateFocus(false);
    form->SetModalLink(modal_);
    modal_ = form;
    // Stays null when no data is given, and ending the modal state then skips GetData.
    form->SetModalData(nullptr);
    if (data) {
        form->SetData(data);
        form->SetModalData(data);
    }
    form->HandleModality(true);
    form->UpdateFocus(true);
}

// Ends any form in the stack, not just the top one. The form is taken out before its handlers run,
// so a handler that begins another modal form stacks it on what remains.
void Root::EndModalOf(Forms::Form* form, XObject* result) {
    if (!form)
        JqPanicAnsi("No form to end the modal state.");
    if (!InModalStack(form))
        JqPanicAnsi("The form is not modal.");
    const bool wasTop = form == modal_;
    if (wasTop) {
        modal_ = form->ModalLink();
    } else {
        // Finds the form that links to this one and closes the gap: with C on B on A, ending B
        // makes C link to A.
        for (Forms::Form* f = modal_; f; f = f->ModalLink()) {
            if (f->ModalLink() == form) {
                f->SetModalLink(form->ModalLink());
                break;
            }
        }
    }
    form->SetModalLink(nullptr);
    // A null result leaves the data object as it was.
    if (result && form->ModalData())
        form->GetData(form->ModalData());
    form->SetModalData(nullptr);
    // A form below the top has already lost its focus, so no focus moves here.
    if (!wasTop) {
        form->HandleModality(false);
        form->DoEndModal(result);
        return;
    }
    form->UpdateFocus(false);
    form->HandleModality(false);
    form->DoEndModal(result);
    // The form beneath gets the focus again, or the root's stored focus child once the stack is
    // empty.
    if (modal_)
        modal_->UpdateFocus(true);
    else if (OnGetFocus())
        OnGetFocus()->UpdateFocus(true);
}

void Root::EndModal(XObject* result) {
    if (!modal_)
        JqPanicAnsi("No modal form active");
    EndModalOf(modal_, result);
}

// The keyboard form stays out of the modal stack and takes no focus from the modal form or the
// focus child. It is not added to the tree here either.
void Root::AttachKeyboard(Forms::Form* form, XObject* data) {
    if (!form)
        JqPanicAnsi("No form to serve as the 'virtual keyboard'.");
    if (keyboard_)
        JqPanicAnsi("The 'virtual keyboard' form is already registered.");
    if (InModalStack(form))
        JqPanicAnsi("The form is already modal.");
    form->SetModalData(nullptr);
    if (data) {
        form->SetData(data);
        form->SetModalData(data);
    }
    form->HandleModality(true);
    form->UpdateFocus(true);
    // Registered last: while the form's handlers run, events are not yet routed to it.
    keyboard_ = form;
}

void Root::DetachKeyboard(XObject* result) {
    if (!keyboard_)
        JqPanicAnsi("No 'virtual keyboard' to detach.");
    Forms::Form* form = keyboard_;
    if (result && form->ModalData())
        form->GetData(form->ModalData());
    form->SetModalData(nullptr);
    form->UpdateFocus(false);
    form->HandleModality(false);
    form->DoEndModal(result);
    // Cleared after the handlers, so during DoEndModal the form still counts as registered and
    // attaching another one panics.
    keyboard_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Pointer input

void Root::OnSetCursorSequelDelay(int32_t value) {
    sequelDelay_ = std::clamp(value, 50, 2000);
}

void Root::OnSetCursorDragLimit(int32_t value) {
    dragLimit_ = std::clamp(value, 0, 64);
}

// The root counts as part of its own tree; a null view does not.
bool Root::InTree(View* view) {
    for (View* v = view; v; v = v->OwnerGroup())
        if (v == this)
            return true;
    return false;
}

// Gives the point relative to the target's upper left corner. For a plain view at (20, 30) in a
// group at (100, 100), the root point (125, 140) is (25, 40) in the group and (5, 10) in the view.
XPoint Root::TargetPos(View* target, XPoint rootPos) const {
    if (Group* g = target->AsGroup())
        return g->MakeLocal(rootPos);
    XPoint p = target->OwnerGroup() ? target->OwnerGroup()->MakeLocal(rootPos) : rootPos;
    const XRect e = target->GetExtent();
    return JqMovePointNeg(p, XPoint{e.X1, e.Y1});
}

// Position, finger, hold time and repetition come from the members, so callers must update those
// before calling.
void Root::SendCursor(View* target, bool down, bool deflected) {
    auto* e = JqNew<CursorEvent>();
    e->Deflected = deflected;
    e->Down = down;
    e->Finger = finger_;
    e->CurrentPos = TargetPos(target, currentPos_);
    e->HitPos = hitPos_;
    e->HoldTime = holdTime_;
    e->RepetitionCount = repetition_;
    target->HandleEvent(e);
}

void Root::DriveCursorHitting(bool down, int32_t finger, XPoint pos) {
    if (!down) {
        // One press is followed at a time: a release by another finger is ignored, as is a new
        // press while target_ is set.
        if (!target_ || finger != finger_)
            return;
        currentPos_ = pos;
        View* target = target_;
        // Cleared before the event goes out, so a handler that deflects or captures the cursor
        // finds no press under way.
        target_ = nullptr;
        holdTimer_.OnSetEnabled(false);
        SendCursor(target, false, false);
        return;
    }
    if (target_)
        return;
    // Counts from 0: a second press by the same finger near the first, before sequelTimerSlot
    // empties the area, has repetition 1.
    if (finger == finger_ && JqIsPointInRect(sequelArea_, pos))
        ++repetition_;
    else
        repetition_ = 0;
    // The right and bottom edges are exclusive, hence the extra 1: at X 100 with limit 4 the area
    // runs from 96 to 105 and accepts 96 to 104.
    sequelArea_ =
        JqNewRect(pos.X - dragLimit_, pos.Y - dragLimit_, pos.X + dragLimit_ + 1, pos.Y + dragLimit_ + 1);
    sequelTimer_.OnSetPeriod(0);
    sequelTimer_.OnSetBegin(sequelDelay_);
    sequelTimer_.Activate();
    finger_ = finger;
    currentPos_ = pos;
    holdTime_ = 0;

    View* target = nullptr;
    View* kb = static_cast<View*>(keyboard_);
    // A visible keyboard form takes the press alone: if it returns no target, neither the captured
    // view nor the tree is asked. Otherwise a captured view comes next, then the hit test, limited
    // to the top modal form if there is one.
    if (kb && kb->OnGetVisible()) {
        const XPoint p = kb->OwnerGroup() ? kb->OwnerGroup()->MakeLocal(pos) : pos;
        target = kb->CursorHitTest(finger, p, repetition_, nullptr);
    } else if (captured_) {
        target = captured_;
    } else {
        target = CursorHitTest(finger, pos, repetition_, static_cast<View*>(modal_));
    }
    if (!target)
        return;
    // Set before the press is sent, so that its handler can already pass the cursor on with
    // DeflectCursor.
    target_ = target;
    hitPos_ = TargetPos(target, pos);
    holdTimer_.OnSetBegin(0);
    holdTimer_.OnSetPeriod(100);
    holdTimer_.Activate();
    SendCursor(target, true, false);
}

void Root::DriveCursorMovement(XPoint pos) {
    const XRect area = JqGetRectORect(OnGetBounds());
    // The inner maximum keeps the limits in order for empty bounds: at width 0 the upper limit
    // would be -1, below the lower limit 0.
    pos.X = std::clamp(pos.X, area.X1, std::max(area.X1, area.X2 - 1));
    pos.Y = std::clamp(pos.Y, area.Y1, std::max(area.Y1, area.Y2 - 1));
    // Taken before currentPos_ is replaced, so the offset is the step since the last position.
    // Clamped positions go in, so moving on beyond an edge adds nothing.
    const XPoint offset = JqMovePointNeg(pos, currentPos_);
    currentPos_ = pos;
    if (!target_)
        return;
    // A target that left the tree gets a final event with Down false instead of a drag, and a
    // capture it held is released.
    if (!InTree(target_)) {
        View* target = target_;
        target_ = nullptr;
        if (captured_ == target)
            captured_ = nullptr;
        holdTimer_.OnSetEnabled(false);
        SendCursor(target, false, false);
        return;
    }
    auto* e = JqNew<DragEvent>();
    e->Finger = finger_;
    e->CurrentPos = TargetPos(target_, currentPos_);
    e->HitPos = hitPos_;
    e->Offset = offset;
    e->HoldTime = holdTime_;
    e->RepetitionCount = repetition_;
    target_->HandleEvent(e);
}

// Ends the press for the old target and begins it for the new one, both marked as deflected. The
// hold time and the finger carry over. A null view just ends the press.
void Root::DeflectCursor(View* view) {
    if (!target_ || view == target_)
        return;
    SendCursor(target_, false, true);
    target_ = view;
    if (view)
        SendCursor(view, true, true);
    else
        holdTimer_.OnSetEnabled(false);
}

// A press under way moves to the view at once; later presses go there until another view or null
// is captured.
void Root::CaptureCursor(View* view) {
    DeflectCursor(view);
    captured_ = view;
}

void Root::holdTimerSlot(XObject*) {
    // Grows by 100 with each tick, and the target gets a repeated event with Down true.
    holdTime_ += holdTimer_.OnGetPeriod();
    if (target_)
        SendCursor(target_, true, false);
}

void Root::sequelTimerSlot(XObject*) {
    // An empty area contains no point, so the next press starts again at repetition 0.
    sequelArea_ = XRect{};
}

} // namespace Core
