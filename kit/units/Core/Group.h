// Core::Group: a view holding child views in stacking order (first = back-most, drawn
// first), with bounds, opacity, a focus child, invalidation toward the root, clipped
// drawing (optionally through an off-screen buffer) and event dispatch.
#pragma once

#include "kit/units/Core/View.h"

namespace Core {

class Group : public View {
    JQ_CLASS(Group, View)
public:
    Group(XObject* owner, intptr_t arg);
    void Mark() override;

    void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) override;
    void MoveView(XPoint delta) override;
    View* CursorHitTest(int32_t finger, XPoint pos, int32_t repetition, View* restriction) override;
    XRect GetExtent() override;
    void UpdateFocus(bool focused) override;

    // Lays the children out again after one was added, removed or changed its bounds.
    virtual void Rearrange(View* changed);
    // The view that takes the focus when child leaves: its next sibling, else the previous.
    virtual View* FindFocusable(View* child);
    virtual void OnSetBounds(XRect value);
    virtual void OnSetFocus(View* child);
    virtual void Add(View* view, int32_t restack);
    virtual void AddBehind(View* view, View* sibling);
    virtual void Remove(View* view);
    virtual void Restack(View* view, int32_t count);
    virtual void RestackTop(View* view);
    virtual void RestackBack(View* view);
    virtual void RestackBehind(View* view, View* sibling);
    // rect is in the group's own coordinates.
    virtual void Invalidate(XRect rect);
    // Down the focus path, bubbling back up; the handling object or null.
    virtual XObject* DispatchEvent(Event* event);
    // To every child from the front-most; the first handler wins.
    virtual XObject* Broadcast(Event* event);

    XRect OnGetBounds() const { return bounds_; }
    int32_t OnGetOpacity() const { return opacity_; }
    void OnSetOpacity(int32_t value);
    View* OnGetFocus() const { return focus_; }
    bool OnGetBuffered() const { return buffered_; }
    void OnSetBuffered(bool value);
    // A group that fades again and again (an item of a carousel) keeps the surface of its
    // translucent frames when it is opaque again, so that each fade does not make one anew.
    void KeepFadeSurface(bool keep) { keepFade_ = keep; }

    void DrawContent(Graphics::Canvas* canvas, XRect clip, XPoint origin);
    // Redraws the buffer's update area (a posted signal).
    void updateBufferCanvas(XObject* sender);
    // A root point into the group's own coordinates, and back.
    XPoint MakeLocal(XPoint point);
    XPoint MakeGlobal(XPoint point);

    View* FirstChild() const { return first_; }
    View* LastChild() const { return last_; }
    Graphics::Canvas* BufferCanvas() const { return buffer_; }

protected:
    // Stores the focus child without any notification (a removed child's replacement in an
    // unfocused group).
    void StoreFocus(View* view) { focus_ = view; }
    // Panics "View is not in this group" unless view is a child.
    void RequireChild(const View* view) const;

private:
    void Unlink(View* view);
    void LinkBehind(View* view, View* sibling); // sibling null: at the front
    void AfterAdd(View* view);
    void ResizeBuffer(XPoint size);
    // The drawing walk's questions: whether the group replaces what lies behind it at all, and
    // what it replaces and which children lie there (found once a drawing pass).
    bool Replaces() const;
    bool KnowsReplaced(XRect limit) const;
    void FindReplaced(XRect scope);

    bool buffered_{};
    View* first_{};
    View* last_{};
    XRect bounds_{};
    int32_t opacity_{};
    View* focus_{};
    Graphics::Canvas* buffer_{};
    XRect bufferArea_{};
    Graphics::Canvas* fade_{}; // the temporary canvas of a draw below full opacity, without surface
    bool keepFade_{};
    // The part of the group (in its own coordinates, the fade canvas's) whose content the fade
    // canvas holds as drawn: while nothing inside changes, a fade's next frame only blends it.
    XRect fadeHeld_{};
    // What the group replaces inside scope, in its own coordinates, as the drawing pass found
    // it: a range of the pass's list of rectangles, and the entry in its list of children of the
    // back-most child there (-1 for none), which leads to those in front.
    struct Replaced {
        uint64_t pass;
        XRect scope;
        int32_t begin, end;
        int32_t back;
    };
    Replaced replaced_{};
};

} // namespace Core
