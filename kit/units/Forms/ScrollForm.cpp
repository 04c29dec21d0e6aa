#include "kit/units/Forms/ScrollForm.h"

#include <algorithm>

#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Forms/ScrollBar.h"

JQ_CLASS_TABLE(Forms::ScrollForm, "Forms::ScrollForm")

namespace Forms {

ScrollForm::ScrollForm(XObject* owner, intptr_t arg) : Form(owner, arg) {
    pixelPerLine_ = XPoint{10, 10};
}

void ScrollForm::Mark() {
    JqMarkObject(vertBar_);
    JqMarkObject(horzBar_);
    Form::Mark();
}

bool ScrollForm::IsExcluded(View* view) {
    return view && (view == OnGetScrollBar() || view == vertBar_ || view == horzBar_);
}

XRect ScrollForm::GetPageArea() {
    return JqGetRectORect(OnGetBounds());
}

XRect ScrollForm::GetContentArea() {
    bool any = false;
    XRect area{};
    for (View* v = FirstChild(); v; v = v->NextSibling()) {
        if (IsExcluded(v))
            continue;
        area = any ? JqUnionRect(area, v->GetExtent()) : v->GetExtent();
        any = true;
    }
    return area;
}

XPoint ScrollForm::OnGetMaxScrollPos() {
    return JqMovePointNeg(JqGetRectSize(GetContentArea()), JqGetRectSize(GetPageArea()));
}

void ScrollForm::OnSetMaxScrollPos(XPoint) {
    JqPanicAnsi("The property 'MaxScrollPos' is READ ONLY.");
}

void ScrollForm::OnSetScrollPos(XPoint value) {
    const XPoint max = OnGetMaxScrollPos();
    value.X = std::max(std::min(value.X, max.X), 0);
    value.Y = std::max(std::min(value.Y, max.Y), 0);
    if (value == scrollPos_)
        return;
    // The content moves by the change of the position, so that scrolling back restores
    // content that starts at a positive offset.
    const XPoint delta = JqMovePointNeg(scrollPos_, value);
    scrollPos_ = value;
    DoScrollContent(delta);
    PostUpdateScrollBars();
}

void ScrollForm::DoScrollContent(XPoint delta) {
    scrolling_ = true;
    for (View* v = FirstChild(); v;) {
        View* next = v->NextSibling();
        if (!IsExcluded(v))
            v->MoveView(delta);
        v = next;
    }
    scrolling_ = false;
}

void ScrollForm::ScrollLines(int32_t dx, int32_t dy) {
    OnSetScrollPos(JqMovePointPos(scrollPos_, XPoint{dx * pixelPerLine_.X, dy * pixelPerLine_.Y}));
}

void ScrollForm::ScrollPages(int32_t dx, int32_t dy) {
    const XPoint page = JqGetRectSize(GetPageArea());
    OnSetScrollPos(JqMovePointPos(scrollPos_, XPoint{dx * page.X, dy * page.Y}));
}

void ScrollForm::updateScrollPos(XObject*) {
    OnSetScrollPos(scrollPos_);
}

void ScrollForm::EnsureVisible(View* view) {
    if (!view)
        return;
    const XRect e = view->GetExtent();
    const XRect p = GetPageArea();
    if (e.X1 >= p.X1 && e.Y1 >= p.Y1 && e.X2 <= p.X2 && e.Y2 <= p.Y2)
        return;
    const XPoint offset{std::min(e.X1 - p.X1, std::max(e.X2 - p.X2, 0)),
                        std::min(e.Y1 - p.Y1, std::max(e.Y2 - p.Y2, 0))};
    OnSetScrollPos(JqMovePointPos(scrollPos_, offset));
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
    const XRect page = GetPageArea();
    if (horzBar_) {
        horzBar_->OnSetContent(JqGetRectW(content));
        horzBar_->OnSetPage(JqGetRectW(page));
        horzBar_->OnSetPos(scrollPos_.X);
    }
    if (vertBar_) {
        vertBar_->OnSetContent(JqGetRectH(content));
        vertBar_->OnSetPage(JqGetRectH(page));
        vertBar_->OnSetPos(scrollPos_.Y);
    }
    Form::updateScrollBars(sender);
}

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
    if (vertBar_)
        vertBar_->UpdateCtrlState(oldState, newState);
    if (horzBar_)
        horzBar_->UpdateCtrlState(oldState, newState);
}

Ctrl* ScrollForm::SelectLower() {
    Ctrl* c = Form::SelectLower();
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
            OnSetScrollPos(JqMovePointNeg(scrollPos_, d->Offset));
            return this;
        }
    }
    return Form::HandleEvent(event);
}

} // namespace Forms
