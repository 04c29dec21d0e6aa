/*
 * Scrolls by moving the children themselves: lines, pages, drags, focus changes and scroll bars
 * all end in OnSetScrollPos, which has ScrollModel clamp the target, moves the children other than
 * the bars by the difference and posts a bar update. updateScrollBars feeds content, page and
 * position to the bars, and a bar's slot brings its position back through the same setter. Layout
 * changes post updateScrollPos, which clamps the position again. While scrolling_ is set, the
 * form's own moves do not count as layout changes.
 */
#include "kit/units/Forms/ScrollForm.h"

#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Forms/ScrollBar.h"
#include "kit/units/Forms/ScrollModel.h"

JQ_CLASS_TABLE(Forms::ScrollForm, "Forms::ScrollForm")

namespace Forms {

ScrollForm::ScrollForm(XObject* owner, intptr_t arg) : Form(owner, arg) {
    pixelPerLine_ = ScrollModel::kPixelPerLine;
}

void ScrollForm::Mark() {
    JqMarkObject(vertBar_);
    JqMarkObject(horzBar_);
    Form::Mark();
}

// The null test comes first because unset bars are null too: without it a null view would match
// one, and Rearrange(nullptr) would be ignored.
bool ScrollForm::IsExcluded(View* view) {
    return view && (view == OnGetScrollBar() || view == vertBar_ || view == horzBar_);
}

XRect ScrollForm::GetPageArea() {
    return ScrollModel::PageArea(OnGetBounds());
}

XRect ScrollForm::GetContentArea() {
    return ScrollModel::ContentArea(FirstChild(), [this](View* v) { return IsExcluded(v); });
}

// Only sizes count, so the result stays the same while the children move together. Content 300
// high on a page 100 high gives Y = 200.
XPoint ScrollForm::OnGetMaxScrollPos() {
    const XRect content = GetContentArea();
    return ScrollModel::MaxPos(content, GetPageArea());
}

void ScrollForm::OnSetMaxScrollPos(XPoint) {
    JqPanicAnsi("The property 'MaxScrollPos' is READ ONLY.");
}

// Any target may be passed in, since SetPos clamps it; when the clamped value equals the current
// position, no child moves and no bar update is posted.
void ScrollForm::OnSetScrollPos(XPoint value) {
    XPoint delta;
    if (!ScrollModel::SetPos(scrollPos_, value, OnGetMaxScrollPos(), &delta))
        return;
    DoScrollContent(delta);
    PostUpdateScrollBars();
}

void ScrollForm::DoScrollContent(XPoint delta) {
    // MoveView can lead back into Rearrange, which returns while this flag is set; otherwise
    // scrolling would post layout updates of its own.
    scrolling_ = true;
    ScrollModel::MoveContent(FirstChild(), delta, [this](View* v) { return IsExcluded(v); });
    scrolling_ = false;
}

void ScrollForm::ScrollLines(int32_t dx, int32_t dy) {
    OnSetScrollPos(ScrollModel::LinesPos(scrollPos_, pixelPerLine_, dx, dy));
}

void ScrollForm::ScrollPages(int32_t dx, int32_t dy) {
    OnSetScrollPos(ScrollModel::PagesPos(scrollPos_, GetPageArea(), dx, dy));
}

// Setting the position to itself is not idle: if the maximum fell from 50 to 30 while the position
// was 50, it becomes 30 and the content moves by +20.
void ScrollForm::updateScrollPos(XObject*) {
    OnSetScrollPos(scrollPos_);
}

void ScrollForm::EnsureVisible(View* view) {
    if (!view)
        return;
    const XRect extent = view->GetExtent();
    XPoint pos;
    if (ScrollModel::ShowPos(scrollPos_, extent, GetPageArea(), &pos))
        OnSetScrollPos(pos);
}

void ScrollForm::OnSetFocus(View* child) {
    Form::OnSetFocus(child);
    if (autoScroll_ && JqCast<Ctrl>(child))
        EnsureVisible(child);
}

void ScrollForm::OnSetAutoScroll(bool value) {
    if (value == autoScroll_)
        return;
    autoScroll_ = value;
    // The focused view may have been out of the page while the option was off; a null focus is
    // ignored by EnsureVisible.
    if (value)
        EnsureVisible(OnGetFocus());
}

void ScrollForm::PostLayoutUpdate() {
    JqPostSignal(JqSlot<&ScrollForm::updateScrollPos>(this));
    PostUpdateScrollBars();
}

void ScrollForm::OnSetBounds(XRect value) {
    Form::OnSetBounds(value);
    PostLayoutUpdate();
}

void ScrollForm::Rearrange(View* changed) {
    if (IsExcluded(changed) || scrolling_)
        return;
    PostLayoutUpdate();
}

void ScrollForm::updateScrollBars(XObject* sender) {
    const XRect content = GetContentArea();
    ScrollModel::FeedBars(horzBar_, vertBar_, content, GetPageArea(), scrollPos_);
    Form::updateScrollBars(sender);
}

// Takes X from the bar and keeps Y. A bar that reports the position the form already has changes
// nothing, which ends the round trip from updateScrollBars.
void ScrollForm::horzScrollBarSlot(XObject*) {
    if (horzBar_)
        OnSetScrollPos(XPoint{horzBar_->OnGetPos(), scrollPos_.Y});
}

void ScrollForm::vertScrollBarSlot(XObject*) {
    if (vertBar_)
        OnSetScrollPos(XPoint{scrollPos_.X, vertBar_->OnGetPos()});
}

void ScrollForm::OnSetVertScrollBar(ScrollBar* value) {
    ReplaceBar(vertBar_, value, JqSlot<&ScrollForm::vertScrollBarSlot>(this));
}

void ScrollForm::OnSetHorzScrollBar(ScrollBar* value) {
    ReplaceBar(horzBar_, value, JqSlot<&ScrollForm::horzScrollBarSlot>(this));
}

void ScrollForm::UpdateCtrlState(uint16_t oldState, uint16_t newState) {
    Form::UpdateCtrlState(oldState, newState);
    ScrollModel::PassCtrlState(vertBar_, horzBar_, oldState, newState);
}

Ctrl* ScrollForm::SelectLower() {
    Ctrl* c = Form::SelectLower();
    // With no control further down, the key still scrolls to the end of the content; null is
    // returned all the same, as no control was selected.
    if (!c && autoScroll_)
        OnSetScrollPos(XPoint{scrollPos_.X, OnGetMaxScrollPos().Y});
    return c;
}

Ctrl* ScrollForm::SelectUpper() {
    Ctrl* c = Form::SelectUpper();
    if (!c && autoScroll_)
        OnSetScrollPos(XPoint{scrollPos_.X, 0});
    return c;
}

Ctrl* ScrollForm::SelectLeft() {
    Ctrl* c = Form::SelectLeft();
    if (!c && autoScroll_)
        OnSetScrollPos(XPoint{0, scrollPos_.Y});
    return c;
}

Ctrl* ScrollForm::SelectRight() {
    Ctrl* c = Form::SelectRight();
    if (!c && autoScroll_)
        OnSetScrollPos(XPoint{OnGetMaxScrollPos().X, scrollPos_.Y});
    return c;
}

Core::View* ScrollForm::CursorHitTest(int32_t finger, XPoint pos, int32_t repetition, View* restriction) {
    if (View* hit = Form::CursorHitTest(finger, pos, repetition, restriction))
        return hit;
    const XRect b = OnGetBounds();
    // The page area starts at 0,0, so the form's origin is taken off pos before the test. Children
    // were asked first and win over the form.
    const XPoint local = JqMovePointNeg(pos, XPoint{b.X1, b.Y1});
    if (finger == 0 && repetition == 0 && OnGetEnabled() && JqIsPointInRect(GetPageArea(), local))
        return this;
    return nullptr;
}

XObject* ScrollForm::HandleEvent(Core::Event* event) {
    if (auto* e = JqCast<Core::CursorEvent>(event)) {
        if (e->Finger == 0) {
            if (!e->Down) {
                dragging_ = false;
                return this;
            }
            if (e->RepetitionCount == 0 && e->HoldTime == 0 && OnGetEnabled() &&
                JqIsPointInRect(GetPageArea(), e->CurrentPos)) {
                dragging_ = true;
                return this;
            }
        }
    } else if (auto* d = JqCast<Core::DragEvent>(event)) {
        if (d->Finger == 0 && dragging_) {
            // The content follows the finger: an offset of +5 lowers the position by 5, which
            // moves the children by +5 unless clamped.
            OnSetScrollPos(JqMovePointNeg(scrollPos_, d->Offset));
            return this;
        }
    }
    return Form::HandleEvent(event);
}

} // namespace Forms
