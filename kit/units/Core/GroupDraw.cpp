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

// A drawing pass runs from the outermost DrawContent to its end. Drawing changes no view, so
// what a group replaces stays the same all the pass long: it is found once, whichever levels of
// the walk ask, and kept here, each group's rectangles in its own coordinates.
thread_local uint64_t g_pass;
thread_local int g_walks; // the DrawContent calls under way
thread_local std::vector<XRect> g_replaced;
thread_local std::vector<XRect> g_finding;

// Restores the lists' lengths when a walk ends; the outermost walk starts a pass.
struct ListMark {
    size_t shown = g_shown.size(), opaque = g_opaque.size();
    ListMark() {
        if (g_walks++ == 0) {
            ++g_pass;
            g_replaced.clear();
        }
    }
    ~ListMark() {
        g_shown.resize(shown);
        g_opaque.resize(opaque);
        --g_walks;
    }
};

} // namespace

// A buffer or a fade blends: such a group replaces nothing of what lies behind it.
inline bool Group::Replaces() const {
    return !buffer_ && opacity_ == 255;
}

// True when the pass has found what the group replaces inside the whole of limit (in its own
// coordinates).
inline bool Group::KnowsReplaced(XRect limit) const {
    return replaced_.pass == g_pass && JqIntersectRect(limit, replaced_.scope) == limit;
}

void Group::FindReplaced(XRect scope) {
    const XRect own = JqGetRectORect(bounds_);
    scope = JqIntersectRect(scope, own);
    // This group's rectangles gather above those of the groups outside it that are being found,
    // and join the pass's list once the groups inside have joined it.
    const size_t mine = g_finding.size();
    // A rectangle that covers the whole scope leaves nothing there for the ones after it.
    // The answer holds for limits inside scope alone, so what lies outside it is left out: the
    // walks that read the list then pass fewer rectangles.
    auto add = [&](XRect r) {
        r = JqIntersectRect(r, scope);
        if (JqIsRectEmpty(r))
            return false;
        g_finding.push_back(r);
        return r == scope;
    };
    bool covered = false;
    for (View* v = first_; v && !covered; v = v->next_) {
        if (!v->visible_)
            continue;
        Group* g = v->AsGroup();
        if (!g) {
            covered = add(v->GetOpaqueArea(XPoint{0, 0}));
            continue;
        }
        if (!g->Replaces() || JqIsRectEmpty(JqIntersectRect(g->bounds_, scope)))
            continue;
        const XPoint at{g->bounds_.X1, g->bounds_.Y1};
        const XRect theirs = JqMoveRectNeg(scope, at);
        if (!g->KnowsReplaced(JqIntersectRect(theirs, JqGetRectORect(g->bounds_))))
            g->FindReplaced(theirs);
        for (int32_t k = g->replaced_.begin; k < g->replaced_.end && !covered; ++k)
            covered = add(JqMoveRectPos(g_replaced[size_t(k)], at));
    }
    const int32_t begin = int32_t(g_replaced.size());
    g_replaced.insert(g_replaced.end(), g_finding.begin() + std::ptrdiff_t(mine), g_finding.end());
    g_finding.resize(mine);
    replaced_ = Replaced{g_pass, scope, begin, int32_t(g_replaced.size())};
}

// Adds to the opaque list what w, in a group whose origin is origin, replaces inside limit: its
// own opaque area, or for a group drawn straight onto the canvas what its children replace.
// True once one rectangle covers all of limit: the rest of w lies inside it and would cut
// nothing more, so it is not looked at. scope holds limit: a group's answer is found for it, so
// that the walks inside w, whose limits lie inside scope, ask nothing again.
bool Group::AddOpaque(View* w, XPoint origin, XRect limit, XRect scope) {
    Group* g = w->AsGroup();
    if (!g) {
        const XRect r = JqIntersectRect(w->GetOpaqueArea(origin), limit);
        if (JqIsRectEmpty(r))
            return false;
        g_opaque.push_back(r);
        return r == limit;
    }
    if (!g->Replaces())
        return false;
    const XPoint at = JqMovePointPos(origin, XPoint{g->bounds_.X1, g->bounds_.Y1});
    if (!g->KnowsReplaced(JqMoveRectNeg(limit, at)))
        g->FindReplaced(JqMoveRectNeg(scope, at));
    for (int32_t k = g->replaced_.begin; k < g->replaced_.end; ++k) {
        const XRect r = JqIntersectRect(JqMoveRectPos(g_replaced[size_t(k)], at), limit);
        if (JqIsRectEmpty(r))
            continue;
        g_opaque.push_back(r);
        if (r == limit)
            return true;
    }
    return false;
}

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
        g_shown.push_back(Shown{v, area, behind, int32_t(mark.opaque)});
        behind = JqIsRectEmpty(behind) ? area : JqUnionRect(behind, area);
    }
    // What each replaces of the views behind it, from the front: a view that replaces all of
    // them hides them, and the walk starts at it. Nothing to ask where the pass found that the
    // children replace nothing in the clip.
    const size_t first = mark.shown, end = g_shown.size();
    size_t from = first;
    const bool replaces = !KnowsReplaced(JqMoveRectNeg(clip, origin)) || replaced_.begin < replaced_.end;
    for (size_t i = end; replaces && i-- > first;) {
        const XRect limit = JqIntersectRect(g_shown[i].area, g_shown[i].behind);
        const bool covers = !JqIsRectEmpty(limit) && AddOpaque(g_shown[i].view, origin, limit, clip);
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
