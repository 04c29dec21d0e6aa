// Forms::ScrollForm: a form whose children move together to show a window (the page) onto
// a larger content area, by lines, pages, a position, toward the focused control, or by a
// horizontal and a vertical scroll bar.
#pragma once

#include "kit/units/Forms/Form.h"

namespace Forms {

class ScrollForm : public Form {
    JQ_CLASS(ScrollForm, Form)
public:
    ScrollForm(XObject* owner, intptr_t arg);
    void Mark() override;

    View* CursorHitTest(int32_t finger, XPoint pos, int32_t repetition, View* restriction) override;
    XObject* HandleEvent(Core::Event* event) override;
    void Rearrange(View* changed) override;
    void OnSetBounds(XRect value) override;
    void OnSetFocus(View* child) override;
    void UpdateCtrlState(uint16_t oldState, uint16_t newState) override;
    Ctrl* SelectRight() override;
    Ctrl* SelectLeft() override;
    Ctrl* SelectUpper() override;
    Ctrl* SelectLower() override;
    void updateScrollBars(XObject* sender) override;

    void ScrollLines(int32_t dx, int32_t dy);
    void ScrollPages(int32_t dx, int32_t dy);
    // Scrolls so that the view's extent comes into the page (its start first).
    void EnsureVisible(View* view);
    XRect GetPageArea();
    // The union of the extents of the children that scroll.
    XRect GetContentArea();
    // The form's bars never move with the content.
    bool IsExcluded(View* view);
    void DoScrollContent(XPoint delta);
    void updateScrollPos(XObject* sender);
    void horzScrollBarSlot(XObject* sender);
    void vertScrollBarSlot(XObject* sender);

    bool OnGetAutoScroll() const { return autoScroll_; }
    void OnSetAutoScroll(bool value);
    ScrollBar* OnGetVertScrollBar() const { return vertBar_; }
    void OnSetVertScrollBar(ScrollBar* value);
    ScrollBar* OnGetHorzScrollBar() const { return horzBar_; }
    void OnSetHorzScrollBar(ScrollBar* value);
    XPoint OnGetPixelPerLine() const { return pixelPerLine_; }
    void OnSetPixelPerLine(XPoint value) { pixelPerLine_ = value; }
    XPoint OnGetScrollPos() const { return scrollPos_; }
    void OnSetScrollPos(XPoint value);
    // Content size minus page size per axis (negative when the content is smaller).
    XPoint OnGetMaxScrollPos();
    void OnSetMaxScrollPos(XPoint value);

private:
    void PostLayoutUpdate();

    bool autoScroll_{};
    bool dragging_{};
    bool scrolling_{};
    ScrollBar* vertBar_{};
    ScrollBar* horzBar_{};
    XPoint pixelPerLine_{};
    XPoint scrollPos_{};
};

} // namespace Forms
