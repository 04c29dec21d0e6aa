// The list and scroll screen bases of the Primitives unit. A list form shows the items of
// a data source in a fixed set of recycled controls (rows, or the cells of a grid): control
// i shows the item at offset i - f from the data cursor, f being the focused control. A
// scroll form moves its children to show a page of a larger content.
#pragma once

#include "app/Controls/Primitives.h"
#include "kit/units/Forms/Indicator.h"
#include "kit/units/Forms/ScrollBar.h"

namespace Primitives {

// MoveCursor modes.
inline constexpr uint16_t kCursorFirst = 0;
inline constexpr uint16_t kCursorRelative = 1;
inline constexpr uint16_t kCursorLast = 2;

class KeyRoutingListForm : public KeyRoutingForm {
    JQ_CLASS(KeyRoutingListForm, KeyRoutingForm)
public:
    KeyRoutingListForm(XObject* owner, intptr_t arg);
    void Mark() override;

    void updateScrollBars(XObject* sender) override;

    // The data source, for subclasses: moves the cursor (mode 0 from the first item, 1 by
    // delta, 2 from the last) and answers how far it actually moved.
    virtual int32_t MoveCursor(int32_t delta, uint16_t mode);
    virtual XObject* GetItemData(int32_t offset);
    virtual int32_t GetItemsCount();
    // Refills every control from the data source.
    virtual void forceReload(XObject* sender);
    virtual int32_t ScrollItems(int32_t delta);
    virtual int32_t ScrollRows(int32_t rows);
    virtual int32_t ScrollPages(int32_t pages);

    // Whether the row at offset from the focus has an item: GetItemData gives one. Lists whose
    // rows are made on the way answer without making one.
    virtual bool IsItemValid(int32_t offset);
    int32_t GetCursor() { return -1; }
    // The control that should show the cursor item so that as many controls as possible
    // show items.
    int32_t AdjustFocus(int32_t index, int32_t count);
    void Reload();
    int32_t ScrollToFirst();
    int32_t ScrollToLast();
    int32_t DoScrollItems(int32_t delta);

    bool OnGetFixed() const { return Fixed_; }
    void OnSetFixed(bool value);
    int32_t OnGetItemsPerRow() const { return ItemsPerRow_; }
    void OnSetItemsPerRow(int32_t value) { ItemsPerRow_ = value < 1 ? 1 : value; }
    Forms::Indicator* OnGetNextIndicator() const { return NextIndicator_; }
    void OnSetNextIndicator(Forms::Indicator* value);
    Forms::Indicator* OnGetPrevIndicator() const { return PrevIndicator_; }
    void OnSetPrevIndicator(Forms::Indicator* value);

private:
    int32_t FocusIndex();
    void FocusAt(int32_t index);

    bool Fixed_{};
    int32_t ItemsPerRow_{};
    Forms::Indicator* NextIndicator_{};
    Forms::Indicator* PrevIndicator_{};
};

class KeyRoutingScrollForm : public KeyRoutingForm {
    JQ_CLASS(KeyRoutingScrollForm, KeyRoutingForm)
public:
    KeyRoutingScrollForm(XObject* owner, intptr_t arg);
    void Mark() override;

    void Rearrange(View* changed) override;
    void OnSetBounds(XRect value) override;
    void OnSetFocus(View* child) override;
    void UpdateCtrlState(uint16_t oldState, uint16_t newState) override;
    Forms::Ctrl* SelectRight() override;
    Forms::Ctrl* SelectLeft() override;
    Forms::Ctrl* SelectUpper() override;
    Forms::Ctrl* SelectLower() override;
    void updateScrollBars(XObject* sender) override;

    virtual void DoScrollContent(XPoint delta);
    // The form's bars neither count as content nor move.
    virtual bool IsExcluded(View* view);
    virtual XRect GetPageArea();

    void ScrollLines(int32_t dx, int32_t dy);
    void ScrollPages(int32_t dx, int32_t dy);
    void EnsureVisible(View* view);
    XRect GetContentArea();
    void updateScrollPos(XObject* sender);

    bool OnGetAutoScroll() const { return AutoScroll_; }
    void OnSetAutoScroll(bool value);
    Forms::ScrollBar* OnGetVertScrollBar() const { return VertScrollBar_; }
    void OnSetVertScrollBar(Forms::ScrollBar* value);
    Forms::ScrollBar* OnGetHorzScrollBar() const { return HorzScrollBar_; }
    void OnSetHorzScrollBar(Forms::ScrollBar* value);
    XPoint OnGetPixelPerLine() const { return PixelPerLine_; }
    void OnSetPixelPerLine(XPoint value) { PixelPerLine_ = value; }
    XPoint OnGetScrollPos() const { return ScrollPos_; }
    void OnSetScrollPos(XPoint value);
    XPoint OnGetMaxScrollPos();
    void OnSetMaxScrollPos(XPoint value);

private:
    void PostLayoutUpdate();
    void SetBar(Forms::ScrollBar*& field, Forms::ScrollBar* value);

    bool scrolling_{};
    bool AutoScroll_{};
    Forms::ScrollBar* VertScrollBar_{};
    Forms::ScrollBar* HorzScrollBar_{};
    XPoint PixelPerLine_{};
    XPoint ScrollPos_{};
};

} // namespace Primitives
