// Drawing of groups: clipped children, opacity through a temporary canvas, and the
// off-screen buffer of buffered groups.
#include "kit/GE/GenBitmap.h"
#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Graphics/Canvas.h"

#include <algorithm>
#include <vector>

namespace Core {

void Group::Mark() {
    JqMarkObject(first_);
    JqMarkObject(last_);
    JqMarkObject(focus_);
    JqMarkObject(buffer_);
    JqMarkObject(fade_);
    View::Mark();
}

void Group::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    const XPoint origin = JqMovePointPos(offset, XPoint{bounds_.X1, bounds_.Y1});
    if (buffer_) {
        canvas->DrawBitmap(clip, origin, buffer_, OnGetMode(), uint8_t(opacity_));
        return;
    }
    if (opacity_ == 255) {
        DrawContent(canvas, clip, origin);
        return;
    }
    // The temporary canvas stays with the group, and its surface while the group is translucent:
    // a fade's frames then leave no garbage behind, and do not make a surface each (which cost
    // more than the frame's drawing).
    if (!fade_)
        fade_ = JqNew<Graphics::Canvas>();
    Graphics::Canvas* temp = fade_;
    // A group that fits the canvas is drawn into it whole, in its own coordinates, and stays
    // there while nothing inside it changes: the next frames of its fade or its move only blend.
    const XPoint whole = JqGetRectSize(bounds_);
    const GenBitmap* target = canvas->GetBitmap();
    if (target && whole.X <= target->Width && whole.Y <= target->Height) {
        const XRect own = JqGetRectORect(bounds_);
        if (JqCompRect(fadeHeld_, own)) {
            const GenBitmap* kept = temp->GetBitmap();
            if (!kept || kept->Width < whole.X || kept->Height < whole.Y)
                temp->OnSetSize(XPoint{std::max(whole.X, kept ? kept->Width : 0),
                                       std::max(whole.Y, kept ? kept->Height : 0)});
            else
                temp->DrawRectangle(own, own, XColor{0, 0, 0, 0}, 0);
            DrawContent(temp, own, XPoint{0, 0});
            fadeHeld_ = own;
        }
        canvas->DrawBitmap(JqIntersectRect(clip, JqMoveRectPos(own, origin)), origin, temp, OnGetMode(),
                           uint8_t(opacity_));
        return;
    }
    // Larger than the canvas: only the clip's part is cleared and drawn, at the canvas's corner.
    fadeHeld_ = XRect{};
    const XPoint corner{clip.X1, clip.Y1};
    const XPoint size = JqGetRectSize(clip);
    const XRect part = JqGetRectORect(clip);
    const GenBitmap* kept = temp->GetBitmap();
    if (!kept || kept->Width < size.X || kept->Height < size.Y) {
        XPoint want = whole;
        if (target)
            want = XPoint{std::min(want.X, target->Width), std::min(want.Y, target->Height)};
        if (kept)
            want = XPoint{std::max(want.X, kept->Width), std::max(want.Y, kept->Height)};
        temp->OnSetSize(XPoint{std::max(want.X, size.X), std::max(want.Y, size.Y)});
    } else {
        temp->DrawRectangle(part, part, XColor{0, 0, 0, 0}, 0);
    }
    DrawContent(temp, part, JqMovePointNeg(origin, corner));
    canvas->DrawBitmap(clip, corner, temp, OnGetMode(), uint8_t(opacity_));
}

namespace {

// The parts of a view's area still to draw once the views in front that replace their pixels
// are taken out. Bounded: past the limit a part is drawn whole, which is only slower.
struct Parts {
    static constexpr int kMax = 16;
    XRect rect[kMax];
    int count = 0;

    // Takes cut (inside rect[i]) out of part i: the bands above and below, then left and right.
    // False when the parts would not fit.
    bool Cut(int i, XRect cut) {
        const XRect q = rect[i];
        XRect rest[4];
        int n = 0;
        if (cut.Y1 > q.Y1)
            rest[n++] = XRect{q.X1, q.Y1, q.X2, cut.Y1};
        if (cut.Y2 < q.Y2)
            rest[n++] = XRect{q.X1, cut.Y2, q.X2, q.Y2};
        if (cut.X1 > q.X1)
            rest[n++] = XRect{q.X1, cut.Y1, cut.X1, cut.Y2};
        if (cut.X2 < q.X2)
            rest[n++] = XRect{cut.X2, cut.Y1, q.X2, cut.Y2};
        if (count - 1 + n > kMax)
            return false;
        rect[i] = rect[--count];
        for (int k = 0; k < n; ++k)
            rect[count++] = rest[k];
        return true;
    }
};

// The drawing walk's lists, used as stacks by the nested walks of the groups inside.
struct Shown {
    View* view;
    XRect area;        // its part of the clip
    XRect behind;      // the bounding box of the areas of the views shown behind it
    int32_t opaqueEnd; // its rectangles in the opaque list end here
};
thread_local std::vector<Shown> g_shown;
thread_local std::vector<XRect> g_opaque;

// Adds to the opaque list what w, in a group whose origin is origin, replaces inside limit: its
// own opaque area, or for a group drawn straight onto the canvas what its children replace
// (a buffer or a fade blends, so it replaces nothing). True once one rectangle covers all of
// limit: the rest of w lies inside it and would cut nothing more, so it is not looked at.
bool AddOpaque(View* w, XPoint origin, XRect limit) {
    Group* g = w->AsGroup();
    if (!g) {
        const XRect r = JqIntersectRect(w->GetOpaqueArea(origin), limit);
        if (JqIsRectEmpty(r))
            return false;
        g_opaque.push_back(r);
        return r == limit;
    }
    if (g->BufferCanvas() || g->OnGetOpacity() != 255)
        return false;
    const XRect bounds = g->OnGetBounds();
    const XRect front = JqIntersectRect(JqMoveRectPos(bounds, origin), limit);
    if (JqIsRectEmpty(front))
        return false;
    const XPoint inner = JqMovePointPos(origin, XPoint{bounds.X1, bounds.Y1});
    for (View* c = g->FirstChild(); c; c = c->NextSibling())
        if (c->OnGetVisible() && AddOpaque(c, inner, front))
            return front == limit;
    return false;
}

// Restores the lists' lengths when a walk ends.
struct ListMark {
    size_t shown = g_shown.size(), opaque = g_opaque.size();
    ~ListMark() {
        g_shown.resize(shown);
        g_opaque.resize(opaque);
    }
};

} // namespace

void Group::DrawContent(Graphics::Canvas* canvas, XRect clip, XPoint origin) {
    const ListMark mark;
    // The shown children with their areas, and what lies behind each.
    XRect behind{};
    for (View* v = first_; v; v = v->next_) {
        if (!v->visible_)
            continue;
        const XRect area = JqIntersectRect(JqMoveRectPos(v->GetExtent(), origin), clip);
        if (JqIsRectEmpty(area))
            continue;
        g_shown.push_back(Shown{v, area, behind, 0});
        behind = JqIsRectEmpty(behind) ? area : JqUnionRect(behind, area);
    }
    // What each replaces of the views behind it, from the front: a view that replaces all of
    // them hides them, and the walk starts at it.
    const size_t first = mark.shown, end = g_shown.size();
    size_t from = first;
    for (size_t i = end; i-- > first;) {
        const XRect limit = JqIntersectRect(g_shown[i].area, g_shown[i].behind);
        const bool covers = !JqIsRectEmpty(limit) && AddOpaque(g_shown[i].view, origin, limit);
        g_shown[i].opaqueEnd = int32_t(g_opaque.size());
        if (covers && limit == g_shown[i].behind) {
            from = i;
            break;
        }
    }
    // The opaque list runs from the front, so what the views in front of view i replace is the
    // list's start, to the end of view i + 1's rectangles.
    Parts parts; // made once: its array is cleared when made
    for (size_t i = from; i < end; ++i) {
        const XRect area = g_shown[i].area;
        // What the views in front replace is not drawn: the rest of the area is drawn in parts.
        parts.rect[0] = area;
        parts.count = 1;
        const size_t stop = i + 1 < end ? size_t(g_shown[i + 1].opaqueEnd) : mark.opaque;
        for (size_t k = mark.opaque; k < stop && parts.count > 0; ++k) {
            const XRect front = JqIntersectRect(g_opaque[k], area);
            if (JqIsRectEmpty(front))
                continue;
            for (int p = 0; p < parts.count;) {
                const XRect cut = JqIntersectRect(parts.rect[p], front);
                if (!JqIsRectEmpty(cut) && parts.Cut(p, cut))
                    continue; // part p is now another part
                ++p;
            }
        }
        View* v = g_shown[i].view;
        for (int p = 0; p < parts.count; ++p)
            v->Draw(canvas, parts.rect[p], origin);
    }
}

void Group::ResizeBuffer(XPoint size) {
    buffer_->OnSetSize(size);
}

void Group::OnSetBuffered(bool value) {
    if (value == buffered_)
        return;
    buffered_ = value;
    if (value) {
        buffer_ = JqNew<Graphics::Canvas>();
        buffer_->OnSetSize(JqGetRectSize(bounds_));
        bufferArea_ = JqGetRectORect(bounds_);
        JqPostSignal(JqSlot<&Group::updateBufferCanvas>(this));
    } else if (buffer_) {
        buffer_->OnSetSize(XPoint{0, 0});
        buffer_ = nullptr;
        JqNotifyObjObservers(this, 0);
    }
}

void Group::updateBufferCanvas(XObject*) {
    if (JqIsRectEmpty(bufferArea_) || !buffer_)
        return;
    GenBeginDrawing();
    buffer_->DrawRectangle(bufferArea_, bufferArea_, XColor{0, 0, 0, 0}, 0);
    DrawContent(buffer_, bufferArea_, XPoint{0, 0});
    GenEndDrawing();
    bufferArea_ = XRect{};
    JqNotifyObjObservers(buffer_, 0);
    JqNotifyObjObservers(this, 0);
}

} // namespace Core
