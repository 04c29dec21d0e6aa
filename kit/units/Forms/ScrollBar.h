// Forms::ScrollBar: the model of a scroll bar (content, page, position, step). A subclass
// places the visual thumb in ArrangeTracker; a form can use a bar as an index over its
// controls.
#pragma once

#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Group.h"

namespace Forms {

class ScrollBar : public Core::Group {
    JQ_CLASS(ScrollBar, Core::Group)
public:
    ScrollBar(XObject* owner, intptr_t arg);
    void Mark() override;

    View* CursorHitTest(int32_t finger, XPoint pos, int32_t repetition, View* restriction) override;
    XObject* HandleEvent(Core::Event* event) override;
    void OnSetBounds(XRect value) override;
    // Places the thumb for the clamped position, page and content; the base does nothing.
    virtual void ArrangeTracker(int32_t pos, int32_t page, int32_t content);

    // Moves Pos by delta within the content and signals OnScroll; false when disabled or
    // not connected.
    bool Scroll(int32_t delta);
    void UpdateScrollBar();
    void UpdateCtrlState(uint16_t oldState, uint16_t newState);

    bool OnGetEnabled() const { return enabled_; }
    void OnSetEnabled(bool value);
    bool OnGetAutoHide() const { return autoHide_; }
    void OnSetAutoHide(bool value);
    XSlot OnGetOnScroll() const { return onScroll_; }
    void OnSetOnScroll(XSlot value) { onScroll_ = value; }
    int32_t OnGetScrollStep() const { return scrollStep_; }
    void OnSetScrollStep(int32_t value) { scrollStep_ = value; }
    int32_t OnGetContent() const { return content_; }
    void OnSetContent(int32_t value);
    int32_t OnGetPage() const { return page_; }
    void OnSetPage(int32_t value);
    int32_t OnGetPos() const { return pos_; }
    void OnSetPos(int32_t value);

private:
    // The kit's bar has no buttons; its thumb is the whole bar and a drag moves it by 0.
    bool IsDecrementArea(XPoint) const { return false; }
    bool IsIncrementArea(XPoint) const { return false; }
    int32_t DragOffset(XPoint) const { return 0; }
    bool Accepts(int32_t finger, XPoint localPos) const;

    bool enabled_{};
    bool autoHide_{};
    bool buttonFlag_{};
    bool thumbFlag_{};
    int32_t dragStart_{};
    XSlot onScroll_{};
    int32_t scrollStep_{};
    int32_t content_{};
    int32_t page_{};
    int32_t pos_{};
    int32_t buttonStep_{}; // the step the pressed button repeats
};

// Hold times (ms) at which a held button or indicator repeats its step; from the last one
// on, every hold event repeats.
bool IsRepeatHoldTime(int32_t holdTime);

} // namespace Forms
