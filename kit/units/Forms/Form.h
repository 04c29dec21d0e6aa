// Forms::Form: a control holding controls. Only enabled controls take its focus; the focus
// moves in child order or spatially, hot keys activate the focused control, an optional
// index scroll bar follows the focus, and the root's modal stack runs through forms.
#pragma once

#include "kit/runtime/jqslot.h"
#include "kit/units/Forms/Ctrl.h"

namespace Forms {

class ScrollBar;

class Form : public Ctrl {
    JQ_CLASS(Form, Ctrl)
public:
    Form(XObject* owner, intptr_t arg);
    void Mark() override;

    View* CursorHitTest(int32_t finger, XPoint pos, int32_t repetition, View* restriction) override;
    View* FindFocusable(View* child) override;
    void OnSetFocus(View* child) override;
    void Add(View* view, int32_t restack) override;
    void AddBehind(View* view, View* sibling) override;
    void Remove(View* view) override;
    void Restack(View* view, int32_t count) override;
    void RestackTop(View* view) override;
    void RestackBack(View* view) override;
    void RestackBehind(View* view, View* sibling) override;
    XObject* DispatchEvent(Core::Event* event) override;
    XObject* GetData(XObject* data) override;
    XObject* SetData(XObject* data) override;
    void UpdateCtrlState(uint16_t oldState, uint16_t newState) override;

    // Spatial focus moves; each answers the newly focused control or null.
    virtual Ctrl* SelectRight();
    virtual Ctrl* SelectLeft();
    virtual Ctrl* SelectUpper();
    virtual Ctrl* SelectLower();
    // Brings the index scroll bar up to date (posted; runs once per pass).
    virtual void updateScrollBars(XObject* sender);

    Ctrl* GetFirstCtrl();
    Ctrl* GetLastCtrl();
    Ctrl* GetNextCtrl(Ctrl* ctrl);
    Ctrl* GetPrevCtrl(Ctrl* ctrl);
    Ctrl* GetUpperCtrl(Ctrl* ctrl);
    Ctrl* GetLowerCtrl(Ctrl* ctrl);
    Ctrl* GetLeftCtrl(Ctrl* ctrl);
    Ctrl* GetRightCtrl(Ctrl* ctrl);
    Ctrl* GetCtrlAt(int32_t index);
    Ctrl* GetCtrlAtPos(XPoint point);
    int32_t GetIndexOf(Ctrl* ctrl);
    int32_t GetCount();
    XRect GetCtrlsArea();
    Ctrl* SelectFirst();
    Ctrl* SelectLast();
    Ctrl* SelectNext();
    Ctrl* SelectPrev();
    XObject* ShiftNext(XObject* data);
    XObject* ShiftPrev(XObject* data);

    // Modality, called by the root.
    void HandleModality(bool begin);
    void DoEndModal(XObject* result);
    void scrollBarSlot(XObject* sender);

    XSlot OnGetOnEndModal() const { return onEndModal_; }
    void OnSetOnEndModal(XSlot value) { onEndModal_ = value; }
    ScrollBar* OnGetScrollBar() const { return scrollBar_; }
    void OnSetScrollBar(ScrollBar* value);

    // The modal stack and the data of the current modal period (kept by the root).
    Form* ModalLink() const { return modalLink_; }
    void SetModalLink(Form* form) { modalLink_ = form; }
    XObject* ModalData() const { return modalData_; }
    void SetModalData(XObject* data) { modalData_ = data; }

protected:
    // The focus child when it is a control.
    Ctrl* FocusedCtrl();
    void PostUpdateScrollBars();
    // Swaps the bar a form drives: detaches the old one and connects the new one to slot.
    void ReplaceBar(ScrollBar*& field, ScrollBar* value, XSlot slot);

private:
    enum class Direction { Upper, Lower, Left, Right };
    Ctrl* FindSpatial(Ctrl* ctrl, Direction dir);
    void RequireOwn(const Ctrl* ctrl);
    XObject* Shift(XObject* data, bool forward);

    bool savedVisible_{};
    Form* modalLink_{};
    XObject* modalData_{};
    XSlot onEndModal_{};
    ScrollBar* scrollBar_{};
};

} // namespace Forms
