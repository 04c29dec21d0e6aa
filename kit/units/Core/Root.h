// Core::Root: the top group of the view tree. It owns the screen canvas, records at most
// three areas to redraw (merged by nearness) and redraws them once per loop pass, keeps the
// modal stack and the virtual-keyboard form, and sends events first to the keyboard form,
// then to the modal form, else down the focus path. Also the pointer machinery.
#pragma once

#include "kit/units/Core/Group.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Views/Shapes.h"

namespace Forms {
class Form;
}
namespace Graphics {
class RootCanvas;
}

namespace Core {

class Root : public Group {
    JQ_CLASS_EXPORTED(Root, Group, "__vmt_CoreRoot")
public:
    Root(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    bool IsExposed() override { return OnGetVisible(); }
    Root* GetRoot() override { return this; }
    void OnSetBounds(XRect value) override;
    void OnSetFocus(View* child) override;
    void Add(View* view, int32_t restack) override;
    void AddBehind(View* view, View* sibling) override;
    void Restack(View* view, int32_t count) override;
    void RestackTop(View* view) override;
    void RestackBehind(View* view, View* sibling) override;
    void Invalidate(XRect rect) override;
    XObject* DispatchEvent(Event* event) override;

    // Makes the screen canvas of width x height and invalidates all of it.
    void Initialize(int32_t width, int32_t height);
    // Redraws the recorded areas; returns the union of what was drawn (to flip).
    XRect Update();

    void BeginModal(Forms::Form* form, XObject* data);
    void EndModalOf(Forms::Form* form, XObject* result);
    void EndModal(XObject* result);
    void AttachKeyboard(Forms::Form* form, XObject* data);
    void DetachKeyboard(XObject* result);
    Forms::Form* ModalForm() const { return modal_; }
    Forms::Form* KeyboardForm() const { return keyboard_; }

    XLangId OnGetLanguage() const;
    void OnSetLanguage(XLangId value);
    XStylesSet OnGetStyles() const;
    void OnSetStyles(XStylesSet value);

    // Pointer input.
    void DriveCursorHitting(bool down, int32_t finger, XPoint pos);
    void DriveCursorMovement(XPoint pos);
    void CaptureCursor(View* view);
    void DeflectCursor(View* view);
    int32_t OnGetCursorSequelDelay() const { return sequelDelay_; }
    void OnSetCursorSequelDelay(int32_t value);
    int32_t OnGetCursorDragLimit() const { return dragLimit_; }
    void OnSetCursorDragLimit(int32_t value);

    Graphics::RootCanvas* ScreenCanvas() const { return canvas_; }
    Views::Rectangle* Background() { return &background_; }
    // The recorded areas (for the screen update and its tests).
    int32_t AreaCount() const { return areaCount_; }
    XRect Area(int32_t i) const { return areas_[i]; }

private:
    static constexpr int kMaxAreas = 3;
    bool KeyboardIsChild() const;
    bool InModalStack(const Forms::Form* form) const;
    void SendCursor(View* target, bool down, bool deflected);
    XPoint TargetPos(View* target, XPoint rootPos) const;
    bool InTree(View* view);
    void holdTimerSlot(XObject* sender);
    void sequelTimerSlot(XObject* sender);

    Forms::Form* modal_{};
    Forms::Form* keyboard_{};
    Graphics::RootCanvas* canvas_{};
    Views::Rectangle background_{this, 0};
    XRect areas_[kMaxAreas]{};
    XPoint centers_[kMaxAreas + 1]{};
    int32_t areaCount_{};

    int32_t sequelDelay_{};
    int32_t dragLimit_{};
    int32_t finger_{};
    XPoint currentPos_{};
    View* target_{};
    XPoint hitPos_{};
    int32_t holdTime_{};
    XRect sequelArea_{};
    int32_t repetition_{};
    Timer holdTimer_{this, 0};
    Timer sequelTimer_{this, 0};
    View* captured_{};
};

} // namespace Core
