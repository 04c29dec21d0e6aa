#include "kit/units/Forms/ScrollBar.h"

#include <algorithm>

#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Event.h"

JQ_CLASS_TABLE(Forms::ScrollBar, "Forms::ScrollBar")

namespace Forms {

bool IsRepeatHoldTime(int32_t holdTime) {
    return holdTime == 500 || holdTime == 900 || holdTime == 1200 || holdTime == 1400 || holdTime >= 1500;
}

ScrollBar::ScrollBar(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {
    enabled_ = true;
    scrollStep_ = 1;
    content_ = 100;
    page_ = 50;
    OnSetBounds(JqNewRect(0, 0, 30, 70));
}

void ScrollBar::Mark() {
    JqMarkSlot(onScroll_);
    Group::Mark();
}

void ScrollBar::ArrangeTracker(int32_t, int32_t, int32_t) {}

void ScrollBar::UpdateScrollBar() {
    if (content_ > 0) {
        const int32_t page = std::max(std::min(content_, page_), 0);
        if (page < content_) {
            const int32_t pos = std::max(std::min(pos_, content_ - page), 0);
            ArrangeTracker(pos, page, content_);
            OnSetVisible(true);
            return;
        }
    }
    ArrangeTracker(0, 0, 0);
    OnSetVisible(!autoHide_);
}

void ScrollBar::OnSetBounds(XRect value) {
    Group::OnSetBounds(value);
    UpdateScrollBar();
}

void ScrollBar::OnSetEnabled(bool value) {
    if (value == enabled_)
        return;
    enabled_ = value;
    UpdateScrollBar();
}

void ScrollBar::OnSetAutoHide(bool value) {
    if (value == autoHide_)
        return;
    autoHide_ = value;
    UpdateScrollBar();
}

void ScrollBar::OnSetContent(int32_t value) {
    if (value == content_)
        return;
    content_ = value;
    UpdateScrollBar();
}

void ScrollBar::OnSetPage(int32_t value) {
    if (value == page_)
        return;
    page_ = value;
    UpdateScrollBar();
}

void ScrollBar::OnSetPos(int32_t value) {
    if (value == pos_)
        return;
    pos_ = value;
    UpdateScrollBar();
}

bool ScrollBar::Scroll(int32_t delta) {
    if (!enabled_ || !onScroll_.Object)
        return false;
    const int32_t page = std::max(std::min(content_, page_), 0);
    const int32_t target = std::max(std::min(content_ - page, pos_ + delta), 0);
    if (target != pos_ && content_ >= 1 && page < content_) {
        OnSetPos(target);
        JqSignal(onScroll_, this);
    }
    return true;
}

void ScrollBar::UpdateCtrlState(uint16_t oldState, uint16_t newState) {
    if (oldState != newState)
        OnSetEnabled(newState > 0);
}

bool ScrollBar::Accepts(int32_t finger, XPoint localPos) const {
    return finger == 0 && enabled_ && onScroll_.Object &&
           JqIsPointInRect(JqGetRectORect(OnGetBounds()), localPos);
}

Core::View* ScrollBar::CursorHitTest(int32_t finger, XPoint pos, int32_t, View*) {
    const XRect b = OnGetBounds();
    return Accepts(finger, JqMovePointNeg(pos, XPoint{b.X1, b.Y1})) ? this : nullptr;
}

XObject* ScrollBar::HandleEvent(Core::Event* event) {
    if (auto* e = JqCast<Core::CursorEvent>(event)) {
        if (e->Finger != 0)
            return Group::HandleEvent(event);
        if (!e->Down) {
            buttonFlag_ = false;
            thumbFlag_ = false;
            return this;
        }
        if (!enabled_ || !onScroll_.Object)
            return Group::HandleEvent(event);
        if (e->HoldTime == 0) {
            if (IsDecrementArea(e->CurrentPos) || IsIncrementArea(e->CurrentPos)) {
                buttonStep_ = IsDecrementArea(e->CurrentPos) ? -scrollStep_ : scrollStep_;
                buttonFlag_ = true;
                Scroll(buttonStep_);
            } else if (e->RepetitionCount == 0) {
                thumbFlag_ = true;
                dragStart_ = pos_;
            }
        } else if (buttonFlag_ && IsRepeatHoldTime(e->HoldTime)) {
            Scroll(buttonStep_);
        }
        return this;
    }
    if (auto* d = JqCast<Core::DragEvent>(event)) {
        if (d->Finger == 0 && thumbFlag_) {
            Scroll(dragStart_ + DragOffset(d->Offset) - pos_);
            return this;
        }
    }
    return Group::HandleEvent(event);
}

} // namespace Forms
