// Core::View: everything on screen. A view sits in at most one group (its owner group),
// linked to its siblings in stacking order; its extent is in the owner group's coordinates.
#pragma once

#include "kit/runtime/jqcore.h"
#include "kit/runtime/jqobject.h"

namespace Graphics {
class Canvas;
}

namespace Core {

class Group;
class Root;
class Event;

class View : public XObject {
    JQ_CLASS(View, XObject)
public:
    View(XObject* owner, intptr_t arg);
    void Mark() override;

    // Visible and inside an exposed owner group.
    virtual bool IsExposed();
    // Draws the view clipped to clip; offset is the owner group's origin on the canvas.
    virtual void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset);
    // The rectangle of the canvas (offset as in Draw) whose every pixel drawing the view
    // replaces, whatever lies behind it: the views behind need not be drawn there. Empty when
    // there is none; a group answers through its children.
    virtual XRect GetOpaqueArea(XPoint offset);
    virtual void MoveView(XPoint delta);
    // The view that takes a pointer press at pos (in this view's owner coordinates).
    virtual View* CursorHitTest(int32_t finger, XPoint pos, int32_t repetition, View* restriction);
    virtual XRect GetExtent();
    virtual Root* GetRoot();
    // Stores the focused flag and tells HandleFocus when it changed.
    virtual void UpdateFocus(bool focused);
    // The object that handled the event, or null.
    virtual XObject* HandleEvent(Event* event);
    virtual void HandleFocus(bool focused);
    virtual void HandleSelection(bool selected);

    void InvalidateView();
    void InvalidateRect(XRect rect, bool rearrange);

    bool OnGetVisible() const { return visible_; }
    void OnSetVisible(bool value);
    uint16_t OnGetMode() const { return mode_; }
    void OnSetMode(uint16_t value);

    // True while the view lies on the root's focus path.
    bool IsFocused() const { return focused_; }
    // Sibling toward the front / toward the back, and the group holding the view.
    View* NextSibling() const { return next_; }
    View* PrevSibling() const { return prev_; }
    Group* OwnerGroup() const { return group_; }
    // The view as a group, or null: the drawing walk asks it of every view in front.
    Group* AsGroup();

protected:
    void SetFocusedFlag(bool focused) { focused_ = focused; }

private:
    friend class Group;
    bool visible_{};
    bool focused_{};
    bool isGroup_{};
    uint16_t mode_{};
    View* next_{};
    View* prev_{};
    Group* group_{};
};

} // namespace Core
