#include "kit/units/Forms/Form.h"

#include <vector>

#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Forms/ScrollBar.h"

JQ_CLASS_TABLE(Forms::Form, "Forms::Form")

namespace Forms {

namespace {
bool IsEnabledCtrl(Core::View* v, Ctrl** out = nullptr) {
    Ctrl* c = JqCast<Ctrl>(v);
    if (out)
        *out = c;
    return c && c->OnGetEnabled();
}
} // namespace

Form::Form(XObject* owner, intptr_t arg) : Ctrl(owner, arg) {}

void Form::Mark() {
    JqMarkObject(modalLink_);
    JqMarkObject(modalData_);
    JqMarkSlot(onEndModal_);
    JqMarkObject(scrollBar_);
    Ctrl::Mark();
}

Ctrl* Form::FocusedCtrl() {
    return JqCast<Ctrl>(OnGetFocus());
}

void Form::PostUpdateScrollBars() {
    JqPostSignal(JqSlot<&Form::updateScrollBars>(this));
}

void Form::RequireOwn(const Ctrl* ctrl) {
    if (ctrl->OwnerGroup() != this)
        JqPanicAnsi("The control does not belong to the form.");
}

// ---------------------------------------------------------------------------------------------
// Structure and focus

Core::View* Form::CursorHitTest(int32_t finger, XPoint pos, int32_t repetition, View* restriction) {
    if (!OnGetEnabled())
        return nullptr;
    return Ctrl::CursorHitTest(finger, pos, repetition, restriction);
}

Core::View* Form::FindFocusable(View* child) {
    Ctrl* ctrl = JqCast<Ctrl>(child);
    if (!ctrl || ctrl->OwnerGroup() != this)
        return nullptr;
    if (Ctrl* next = GetNextCtrl(ctrl))
        return next;
    return GetPrevCtrl(ctrl);
}

void Form::OnSetFocus(View* child) {
    Ctrl::OnSetFocus(IsEnabledCtrl(child) ? child : nullptr);
    PostUpdateScrollBars();
}

void Form::Add(View* view, int32_t restack) {
    Ctrl::Add(view, restack);
    if (JqCast<Ctrl>(view))
        PostUpdateScrollBars();
}

void Form::AddBehind(View* view, View* sibling) {
    Ctrl::AddBehind(view, sibling);
    if (JqCast<Ctrl>(view))
        PostUpdateScrollBars();
}

void Form::Remove(View* view) {
    Ctrl::Remove(view);
    if (JqCast<Ctrl>(view))
        PostUpdateScrollBars();
}

void Form::Restack(View* view, int32_t count) {
    Ctrl::Restack(view, count);
    if (count != 0 && JqCast<Ctrl>(view))
        PostUpdateScrollBars();
}

void Form::RestackTop(View* view) {
    Ctrl::RestackTop(view);
    if (JqCast<Ctrl>(view))
        PostUpdateScrollBars();
}

void Form::RestackBack(View* view) {
    Ctrl::RestackBack(view);
    if (JqCast<Ctrl>(view))
        PostUpdateScrollBars();
}

void Form::RestackBehind(View* view, View* sibling) {
    Ctrl::RestackBehind(view, sibling);
    if (JqCast<Ctrl>(view))
        PostUpdateScrollBars();
}

XObject* Form::GetData(XObject* data) {
    Ctrl* ctrl = FocusedCtrl();
    return ctrl ? ctrl->GetData(data) : nullptr;
}

XObject* Form::SetData(XObject* data) {
    Ctrl* ctrl = FocusedCtrl();
    return ctrl ? ctrl->SetData(data) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Ordered traversal

Ctrl* Form::GetFirstCtrl() {
    Ctrl* c = nullptr;
    for (View* v = FirstChild(); v; v = v->NextSibling())
        if (IsEnabledCtrl(v, &c))
            return c;
    return nullptr;
}

Ctrl* Form::GetLastCtrl() {
    Ctrl* c = nullptr;
    for (View* v = LastChild(); v; v = v->PrevSibling())
        if (IsEnabledCtrl(v, &c))
            return c;
    return nullptr;
}

Ctrl* Form::GetNextCtrl(Ctrl* ctrl) {
    if (!ctrl)
        return nullptr;
    RequireOwn(ctrl);
    Ctrl* c = nullptr;
    for (View* v = ctrl->NextSibling(); v; v = v->NextSibling())
        if (IsEnabledCtrl(v, &c))
            return c;
    return nullptr;
}

Ctrl* Form::GetPrevCtrl(Ctrl* ctrl) {
    if (!ctrl)
        return nullptr;
    RequireOwn(ctrl);
    Ctrl* c = nullptr;
    for (View* v = ctrl->PrevSibling(); v; v = v->PrevSibling())
        if (IsEnabledCtrl(v, &c))
            return c;
    return nullptr;
}

Ctrl* Form::GetCtrlAt(int32_t index) {
    if (index < 0)
        return nullptr;
    for (View* v = FirstChild(); v; v = v->NextSibling())
        if (Ctrl* c = JqCast<Ctrl>(v))
            if (index-- == 0)
                return c;
    return nullptr;
}

int32_t Form::GetCount() {
    int32_t n = 0;
    for (View* v = FirstChild(); v; v = v->NextSibling())
        if (JqCast<Ctrl>(v))
            ++n;
    return n;
}

int32_t Form::GetIndexOf(Ctrl* ctrl) {
    if (!ctrl)
        return -1;
    RequireOwn(ctrl);
    int32_t n = 0;
    for (View* v = FirstChild(); v && v != ctrl; v = v->NextSibling())
        if (JqCast<Ctrl>(v))
            ++n;
    return n;
}

Ctrl* Form::GetCtrlAtPos(XPoint point) {
    for (View* v = LastChild(); v; v = v->PrevSibling()) {
        Ctrl* c = JqCast<Ctrl>(v);
        if (c && c->OnGetVisible() && JqIsPointInRect(c->OnGetBounds(), point))
            return c;
    }
    return nullptr;
}

XRect Form::GetCtrlsArea() {
    XRect area{};
    for (View* v = FirstChild(); v; v = v->NextSibling()) {
        Ctrl* c = JqCast<Ctrl>(v);
        if (c && c->OnGetVisible())
            area = JqUnionRect(area, c->OnGetBounds());
    }
    return area;
}

Ctrl* Form::SelectFirst() {
    Ctrl* c = GetFirstCtrl();
    if (c)
        OnSetFocus(c);
    return c;
}

Ctrl* Form::SelectLast() {
    Ctrl* c = GetLastCtrl();
    if (c)
        OnSetFocus(c);
    return c;
}

Ctrl* Form::SelectNext() {
    Ctrl* cur = FocusedCtrl();
    Ctrl* c = cur ? GetNextCtrl(cur) : GetFirstCtrl();
    if (c)
        OnSetFocus(c);
    return c;
}

Ctrl* Form::SelectPrev() {
    Ctrl* cur = FocusedCtrl();
    Ctrl* c = cur ? GetPrevCtrl(cur) : GetLastCtrl();
    if (c)
        OnSetFocus(c);
    return c;
}

XObject* Form::Shift(XObject* data, bool forward) {
    std::vector<Ctrl*> ctrls;
    Ctrl* c = nullptr;
    for (View* v = FirstChild(); v; v = v->NextSibling())
        if (IsEnabledCtrl(v, &c))
            ctrls.push_back(c);
    if (ctrls.empty())
        return nullptr;
    const size_t n = ctrls.size();
    if (forward) {
        XObject* out = ctrls[n - 1]->GetData(nullptr);
        for (size_t i = n - 1; i > 0; --i)
            ctrls[i]->SetData(ctrls[i - 1]->GetData(nullptr));
        ctrls[0]->SetData(data);
        return out;
    }
    XObject* out = ctrls[0]->GetData(nullptr);
    for (size_t i = 0; i + 1 < n; ++i)
        ctrls[i]->SetData(ctrls[i + 1]->GetData(nullptr));
    ctrls[n - 1]->SetData(data);
    return out;
}

XObject* Form::ShiftNext(XObject* data) {
    return Shift(data, true);
}

XObject* Form::ShiftPrev(XObject* data) {
    return Shift(data, false);
}

// ---------------------------------------------------------------------------------------------
// Spatial navigation: the candidate whose centre lies on the smallest circle that touches
// the line across the direction of movement at the reference centre wins, so a control
// straight ahead beats a nearer one far to the side.

Ctrl* Form::FindSpatial(Ctrl* cur, Direction dir) {
    if (!cur)
        return nullptr;
    RequireOwn(cur);
    const bool vertical = dir == Direction::Upper || dir == Direction::Lower;
    const bool forward = dir == Direction::Lower || dir == Direction::Right;

    XRect r = cur->OnGetBounds();
    const int32_t rw = JqGetRectW(r), rh = JqGetRectH(r);
    if (dir == Direction::Lower && rw < rh)
        r.Y1 = r.Y2 - rw;
    else if (dir == Direction::Upper && rw < rh)
        r.Y2 = r.Y1 + rw;
    else if (dir == Direction::Right && rh < rw)
        r.X1 = r.X2 - rh;
    else if (dir == Direction::Left && rh < rw)
        r.X2 = r.X1 + rh;
    const XPoint m = JqGetRectCenter(r);

    Ctrl* best = nullptr;
    int32_t bestScore = 0;
    View* v = cur;
    for (;;) {
        v = forward ? (v->NextSibling() ? v->NextSibling() : FirstChild())
                    : (v->PrevSibling() ? v->PrevSibling() : LastChild());
        if (v == cur)
            break;
        Ctrl* c = nullptr;
        if (!IsEnabledCtrl(v, &c))
            continue;
        XRect q = c->OnGetBounds();
        const int32_t qw = JqGetRectW(q), qh = JqGetRectH(q);
        if (dir == Direction::Lower && qw < qh && m.Y < q.Y1)
            q.Y2 = q.Y1 + qw;
        else if (dir == Direction::Upper && qw < qh && q.Y2 < m.Y)
            q.Y1 = q.Y2 - qw;
        else if (dir == Direction::Right && qh < qw && m.X < q.X1)
            q.X2 = q.X1 + qh;
        else if (dir == Direction::Left && qh < qw && q.X2 < m.X)
            q.X1 = q.X2 - qh;
        const XPoint qc = JqGetRectCenter(q);
        const XPoint d = forward ? JqMovePointNeg(qc, m) : JqMovePointNeg(m, qc);
        const int32_t p = vertical ? d.Y : d.X;
        const int32_t s = vertical ? d.X : d.Y;
        if (p <= 0)
            continue;
        // The sum is taken in 32 bits, as the score always was.
        const int32_t sum = int32_t(uint32_t(s) * uint32_t(s) + uint32_t(p) * uint32_t(p));
        const int32_t score = sum / p;
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

Ctrl* Form::GetUpperCtrl(Ctrl* ctrl) {
    return FindSpatial(ctrl, Direction::Upper);
}
Ctrl* Form::GetLowerCtrl(Ctrl* ctrl) {
    return FindSpatial(ctrl, Direction::Lower);
}
Ctrl* Form::GetLeftCtrl(Ctrl* ctrl) {
    return FindSpatial(ctrl, Direction::Left);
}
Ctrl* Form::GetRightCtrl(Ctrl* ctrl) {
    return FindSpatial(ctrl, Direction::Right);
}

Ctrl* Form::SelectUpper() {
    Ctrl* cur = FocusedCtrl();
    Ctrl* c = cur ? GetUpperCtrl(cur) : GetLastCtrl();
    if (c)
        OnSetFocus(c);
    return c;
}

Ctrl* Form::SelectLower() {
    Ctrl* cur = FocusedCtrl();
    Ctrl* c = cur ? GetLowerCtrl(cur) : GetFirstCtrl();
    if (c)
        OnSetFocus(c);
    return c;
}

Ctrl* Form::SelectLeft() {
    Ctrl* cur = FocusedCtrl();
    Ctrl* c = cur ? GetLeftCtrl(cur) : GetLastCtrl();
    if (c)
        OnSetFocus(c);
    return c;
}

Ctrl* Form::SelectRight() {
    Ctrl* cur = FocusedCtrl();
    Ctrl* c = cur ? GetRightCtrl(cur) : GetFirstCtrl();
    if (c)
        OnSetFocus(c);
    return c;
}

// ---------------------------------------------------------------------------------------------
// Hot keys: only a control that already has the focus is activated by its key.

XObject* Form::DispatchEvent(Core::Event* event) {
    if (XObject* result = Ctrl::DispatchEvent(event))
        return result;
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down || key->Code == Core::KeyCode::None)
        return nullptr;
    Ctrl* focused = FocusedCtrl();
    std::vector<Ctrl*> order;
    Ctrl* c = nullptr;
    if (focused && focused->OwnerGroup() == this) {
        for (View* v = focused->NextSibling(); v; v = v->NextSibling())
            if (IsEnabledCtrl(v, &c))
                order.push_back(c);
        for (View* v = FirstChild(); v; v = v->NextSibling()) {
            if (IsEnabledCtrl(v, &c))
                order.push_back(c);
            if (v == focused)
                break;
        }
    } else {
        for (View* v = FirstChild(); v; v = v->NextSibling())
            if (IsEnabledCtrl(v, &c))
                order.push_back(c);
    }
    for (Ctrl* candidate : order) {
        if (candidate->OnGetHotKey() == key->Code) {
            candidate->Activate(true);
            return candidate;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Index scroll bar

void Form::updateScrollBars(XObject*) {
    if (!scrollBar_)
        return;
    const int32_t count = GetCount();
    Ctrl* focused = FocusedCtrl();
    const int32_t pos = focused && focused->OwnerGroup() == this ? GetIndexOf(focused) : -1;
    scrollBar_->OnSetContent(count);
    scrollBar_->OnSetPos(pos);
    scrollBar_->OnSetPage(pos == -1 ? count : 1);
}

void Form::ReplaceBar(ScrollBar*& field, ScrollBar* value, XSlot slot) {
    if (value == field)
        return;
    if (field) {
        field->OnSetOnScroll(JqNullSlot);
        field->UpdateCtrlState(OnGetCtrlState(), CtrlStates::Normal);
    }
    field = value;
    if (value) {
        PostUpdateScrollBars();
        value->OnSetOnScroll(slot);
    }
}

void Form::OnSetScrollBar(ScrollBar* value) {
    ReplaceBar(scrollBar_, value, JqSlot<&Form::scrollBarSlot>(this));
}

void Form::scrollBarSlot(XObject*) {
    if (scrollBar_)
        OnSetFocus(GetCtrlAt(scrollBar_->OnGetPos()));
}

void Form::UpdateCtrlState(uint16_t oldState, uint16_t newState) {
    if (scrollBar_)
        scrollBar_->UpdateCtrlState(oldState, newState);
}

// ---------------------------------------------------------------------------------------------
// Modality

void Form::HandleModality(bool begin) {
    if (begin) {
        if (OwnerGroup())
            OwnerGroup()->RestackTop(this);
        savedVisible_ = OnGetVisible();
        OnSetVisible(true);
    } else {
        OnSetVisible(savedVisible_);
    }
}

void Form::DoEndModal(XObject* result) {
    modalData_ = result;
    JqSignal(onEndModal_, this);
    modalData_ = nullptr;
}

} // namespace Forms
