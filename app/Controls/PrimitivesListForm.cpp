#include "app/Controls/PrimitivesListForm.h"

#include "kit/runtime/jqgc.h"
#include "kit/units/Forms/ScrollModel.h"

JQ_CLASS_TABLE(Primitives::KeyRoutingListForm, "Primitives::KeyRoutingListForm")
JQ_CLASS_TABLE(Primitives::KeyRoutingScrollForm, "Primitives::KeyRoutingScrollForm")

namespace Primitives {

// ---------------------------------------------------------------------------------------------
// KeyRoutingListForm

KeyRoutingListForm::KeyRoutingListForm(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    OnSetItemsPerRow(1);
    Reload();
}

void KeyRoutingListForm::Mark() {
    JqMarkObject(NextIndicator_);
    JqMarkObject(PrevIndicator_);
    KeyRoutingForm::Mark();
}

int32_t KeyRoutingListForm::MoveCursor(int32_t, uint16_t) {
    return 0;
}
XObject* KeyRoutingListForm::GetItemData(int32_t) {
    return nullptr;
}
int32_t KeyRoutingListForm::GetItemsCount() {
    return 0;
}

bool KeyRoutingListForm::IsItemValid(int32_t offset) {
    return GetItemData(offset) != nullptr;
}

int32_t KeyRoutingListForm::FocusIndex() {
    return GetIndexOf(FocusedCtrl());
}

// Indexes outside the controls focus nothing (there is no control at them).
void KeyRoutingListForm::FocusAt(int32_t index) {
    OnSetFocus(GetCtrlAt(index));
}

void KeyRoutingListForm::Reload() {
    JqPostSignal(JqSlot<&KeyRoutingListForm::forceReload>(this));
    PostUpdateScrollBars();
}

int32_t KeyRoutingListForm::AdjustFocus(int32_t index, int32_t count) {
    const int32_t r = ItemsPerRow_;
    // An index outside the controls folds into the first or last row, same column.
    if (index < 0) {
        const int32_t m = index % r;
        index = m != 0 ? m + r : 0;
    } else if (index >= count) {
        index = count - r + index % r;
    }
    // Pull up while control 0 would show no item.
    while (index > 0 && !IsItemValid(-index))
        --index;
    // Controls at the end that would stay empty.
    int32_t empty = 0;
    for (int32_t offset = count - index - 1; offset >= 1 && !IsItemValid(offset); --offset)
        ++empty;
    // Push down by whole rows to fill them from earlier items.
    for (int32_t s = empty; s >= 1; --s)
        if (IsItemValid(-(index + s)))
            return index + s - s % r;
    return index;
}

void KeyRoutingListForm::forceReload(XObject*) {
    int32_t f = FocusIndex();
    if (f == -1 && IsItemValid(0)) {
        OnSetFocus(GetFirstCtrl());
        f = FocusIndex();
    }
    if (!Fixed_) {
        const int32_t a = AdjustFocus(f, GetCount());
        if (a != f) {
            FocusAt(a);
            f = FocusIndex();
        }
    }
    int32_t i = 0;
    for (Forms::Ctrl* c = GetFirstCtrl(); c; c = GetNextCtrl(c), ++i)
        c->SetData(GetItemData(i - f));
    if (!IsItemValid(0) && !Fixed_)
        OnSetFocus(nullptr);
}

int32_t KeyRoutingListForm::ScrollItems(int32_t delta) {
    const int32_t m = MoveCursor(delta, kCursorRelative);
    const int32_t f = FocusIndex();
    if (!Fixed_ && f != -1) {
        const int32_t a = AdjustFocus(f + m, GetCount());
        if (a != f)
            FocusAt(a);
        DoScrollItems(f + m - a);
    } else {
        DoScrollItems(m);
    }
    return m;
}

int32_t KeyRoutingListForm::ScrollRows(int32_t rows) {
    const int32_t m = MoveCursor(rows * ItemsPerRow_, kCursorRelative);
    const int32_t f = FocusIndex();
    if (!Fixed_ && f != -1) {
        const int32_t a = AdjustFocus(f + m, GetCount());
        if (a != f)
            FocusAt(a);
    }
    Reload();
    return m;
}

int32_t KeyRoutingListForm::ScrollPages(int32_t pages) {
    const int32_t n = GetCount();
    const int32_t d = n * pages;
    const int32_t m = MoveCursor(d, kCursorRelative);
    const int32_t f = FocusIndex();
    if (!Fixed_ && f != -1 && n > 0) {
        int32_t p = f + m;
        if (p < 0)
            p -= d;
        FocusAt(AdjustFocus((p % n + n) % n, n));
    }
    Reload();
    return m;
}

int32_t KeyRoutingListForm::ScrollToFirst() {
    int32_t m = MoveCursor(0, kCursorFirst);
    const int32_t f = FocusIndex();
    if (!Fixed_ && f != -1) {
        m += f;
        SelectFirst();
    }
    return DoScrollItems(m);
}

int32_t KeyRoutingListForm::ScrollToLast() {
    int32_t m = MoveCursor(0, kCursorLast);
    const int32_t f = FocusIndex();
    if (!Fixed_ && f != -1) {
        const int32_t a = AdjustFocus(f + m, GetCount());
        if (a != f) {
            FocusAt(a);
            m = f + m - a;
        }
    }
    return DoScrollItems(m);
}

int32_t KeyRoutingListForm::DoScrollItems(int32_t delta) {
    const int32_t f = FocusIndex();
    if (f == -1)
        return -1;
    if (delta == 1) {
        ShiftPrev(GetItemData(GetCount() - f - 1));
        PostUpdateScrollBars();
    } else if (delta == -1) {
        ShiftNext(GetItemData(-f));
        PostUpdateScrollBars();
    } else if (delta != 0) {
        Reload();
    }
    return delta;
}

void KeyRoutingListForm::updateScrollBars(XObject*) {
    const int32_t f = FocusIndex();
    if (PrevIndicator_)
        PrevIndicator_->OnSetEnabled(f != -1 && IsItemValid(-(f + 1)));
    if (NextIndicator_)
        NextIndicator_->OnSetEnabled(f != -1 && IsItemValid(GetCount() - f));
    if (Forms::ScrollBar* bar = OnGetScrollBar()) {
        const int32_t content = GetItemsCount();
        bar->OnSetContent(content);
        bar->OnSetPos(GetCursor());
        bar->OnSetPage(bar->OnGetPos() == -1 ? content : 1);
    }
}

void KeyRoutingListForm::OnSetFixed(bool value) {
    if (value == Fixed_)
        return;
    Fixed_ = value;
    const int32_t f = FocusIndex();
    if (!value && f != -1)
        FocusAt(AdjustFocus(f, GetCount()));
}

void KeyRoutingListForm::OnSetNextIndicator(Forms::Indicator* value) {
    if (value == NextIndicator_)
        return;
    NextIndicator_ = value;
    PostUpdateScrollBars();
}

void KeyRoutingListForm::OnSetPrevIndicator(Forms::Indicator* value) {
    if (value == PrevIndicator_)
        return;
    PrevIndicator_ = value;
    PostUpdateScrollBars();
}

// ---------------------------------------------------------------------------------------------
// KeyRoutingScrollForm

KeyRoutingScrollForm::KeyRoutingScrollForm(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    PixelPerLine_ = Forms::ScrollModel::kPixelPerLine;
}

void KeyRoutingScrollForm::Mark() {
    JqMarkObject(VertScrollBar_);
    JqMarkObject(HorzScrollBar_);
    KeyRoutingForm::Mark();
}

bool KeyRoutingScrollForm::IsExcluded(View* view) {
    return view && (view == OnGetScrollBar() || view == VertScrollBar_ || view == HorzScrollBar_);
}

XRect KeyRoutingScrollForm::GetPageArea() {
    return Forms::ScrollModel::PageArea(OnGetBounds());
}

XRect KeyRoutingScrollForm::GetContentArea() {
    return Forms::ScrollModel::ContentArea(FirstChild(), [this](View* v) { return IsExcluded(v); });
}

XPoint KeyRoutingScrollForm::OnGetMaxScrollPos() {
    const XRect content = GetContentArea();
    return Forms::ScrollModel::MaxPos(content, GetPageArea());
}

void KeyRoutingScrollForm::OnSetMaxScrollPos(XPoint) {
    JqPanicAnsi("The property 'MaxScrollPos' is READ ONLY.");
}

void KeyRoutingScrollForm::OnSetScrollPos(XPoint value) {
    XPoint delta;
    if (!Forms::ScrollModel::SetPos(ScrollPos_, value, OnGetMaxScrollPos(), &delta))
        return;
    DoScrollContent(delta);
    PostUpdateScrollBars();
}

void KeyRoutingScrollForm::DoScrollContent(XPoint delta) {
    scrolling_ = true;
    Forms::ScrollModel::MoveContent(FirstChild(), delta, [this](View* v) { return IsExcluded(v); });
    scrolling_ = false;
}

void KeyRoutingScrollForm::ScrollLines(int32_t dx, int32_t dy) {
    OnSetScrollPos(Forms::ScrollModel::LinesPos(ScrollPos_, PixelPerLine_, dx, dy));
}

void KeyRoutingScrollForm::ScrollPages(int32_t dx, int32_t dy) {
    OnSetScrollPos(Forms::ScrollModel::PagesPos(ScrollPos_, GetPageArea(), dx, dy));
}

void KeyRoutingScrollForm::updateScrollPos(XObject*) {
    OnSetScrollPos(ScrollPos_);
}

void KeyRoutingScrollForm::EnsureVisible(View* view) {
    if (!view)
        return;
    const XRect extent = view->GetExtent();
    XPoint pos;
    if (Forms::ScrollModel::ShowPos(ScrollPos_, extent, GetPageArea(), &pos))
        OnSetScrollPos(pos);
}

void KeyRoutingScrollForm::OnSetAutoScroll(bool value) {
    if (value == AutoScroll_)
        return;
    AutoScroll_ = value;
    if (value)
        EnsureVisible(OnGetFocus());
}

void KeyRoutingScrollForm::OnSetFocus(View* child) {
    KeyRoutingForm::OnSetFocus(child);
    if (AutoScroll_ && JqCast<Forms::Ctrl>(child))
        EnsureVisible(child);
}

void KeyRoutingScrollForm::PostLayoutUpdate() {
    JqPostSignal(JqSlot<&KeyRoutingScrollForm::updateScrollPos>(this));
    PostUpdateScrollBars();
}

void KeyRoutingScrollForm::OnSetBounds(XRect value) {
    KeyRoutingForm::OnSetBounds(value);
    PostLayoutUpdate();
}

void KeyRoutingScrollForm::Rearrange(View* changed) {
    KeyRoutingForm::Rearrange(changed);
    if (!IsExcluded(changed) && !scrolling_)
        PostLayoutUpdate();
}

void KeyRoutingScrollForm::updateScrollBars(XObject* sender) {
    const XRect content = GetContentArea();
    Forms::ScrollModel::FeedBars(HorzScrollBar_, VertScrollBar_, content, GetPageArea(), ScrollPos_);
    KeyRoutingForm::updateScrollBars(sender);
}

// The bars are only fed: nothing connects their scrolling back to the form.
void KeyRoutingScrollForm::SetBar(Forms::ScrollBar*& field, Forms::ScrollBar* value) {
    if (value == field)
        return;
    if (field)
        field->UpdateCtrlState(OnGetCtrlState(), Forms::CtrlStates::Normal);
    field = value;
    if (value)
        PostUpdateScrollBars();
}

void KeyRoutingScrollForm::OnSetVertScrollBar(Forms::ScrollBar* value) {
    SetBar(VertScrollBar_, value);
}
void KeyRoutingScrollForm::OnSetHorzScrollBar(Forms::ScrollBar* value) {
    SetBar(HorzScrollBar_, value);
}

void KeyRoutingScrollForm::UpdateCtrlState(uint16_t oldState, uint16_t newState) {
    KeyRoutingForm::UpdateCtrlState(oldState, newState);
    Forms::ScrollModel::PassCtrlState(VertScrollBar_, HorzScrollBar_, oldState, newState);
}

Forms::Ctrl* KeyRoutingScrollForm::SelectLower() {
    Forms::Ctrl* c = KeyRoutingForm::SelectLower();
    if (!c && AutoScroll_)
        OnSetScrollPos(XPoint{ScrollPos_.X, OnGetMaxScrollPos().Y});
    return c;
}

Forms::Ctrl* KeyRoutingScrollForm::SelectUpper() {
    Forms::Ctrl* c = KeyRoutingForm::SelectUpper();
    if (!c && AutoScroll_)
        OnSetScrollPos(XPoint{ScrollPos_.X, 0});
    return c;
}

Forms::Ctrl* KeyRoutingScrollForm::SelectLeft() {
    Forms::Ctrl* c = KeyRoutingForm::SelectLeft();
    if (!c && AutoScroll_)
        OnSetScrollPos(XPoint{0, ScrollPos_.Y});
    return c;
}

Forms::Ctrl* KeyRoutingScrollForm::SelectRight() {
    Forms::Ctrl* c = KeyRoutingForm::SelectRight();
    if (!c && AutoScroll_)
        OnSetScrollPos(XPoint{OnGetMaxScrollPos().X, ScrollPos_.Y});
    return c;
}

} // namespace Primitives
