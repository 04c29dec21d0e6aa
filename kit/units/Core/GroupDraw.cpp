// Drawing of groups: clipped children, opacity through a temporary canvas, and the
// off-screen buffer of buffered groups.
#include "kit/GE/GenBitmap.h"
#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Graphics/Canvas.h"

#include <algorithm>
#include <atomic>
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
    // Each rectangle is written before it is read: the array is not cleared when made (once in
    // every group's walk, which most often cuts nothing).
    Parts() {}
    union {
        XRect rect[kMax];
    };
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

// A drawing pass runs from the outermost DrawContent to its end. Drawing changes no view, so
// what a group replaces stays the same all the pass long: it is found once, whichever levels of
// the walk ask, and kept here, each group's rectangles in its own coordinates.
// The passes are numbered across the threads that draw in turn (under the GUI lock): a group
// drawn on another thread since never takes that thread's answer for this pass's.
std::atomic<uint64_t> g_passes;
thread_local uint64_t g_pass;
thread_local int g_walks; // the DrawContent calls under way
thread_local std::vector<XRect> g_replaced;
thread_local std::vector<XRect> g_finding;

// A child that lies in the scope a group's answer was found for: the group's drawing walk reads
// these rather than asking every child again. The nested groups' entries come between those of
// a group, so each leads to the one in front of it.
struct Found {
    View* view;
    XRect area; // its extent in the scope, in the group's coordinates
    // Its rectangles in the group's list, which those of the children in front come before.
    int32_t rectsStart, rectsEnd;
    int32_t inFront; // the entry of the child found in front of it, or -1
};
thread_local std::vector<Found> g_found;

// The outermost walk starts a pass.
struct ListMark {
    ListMark() {
        if (g_walks++ == 0) {
            g_pass = g_passes.fetch_add(1, std::memory_order_relaxed) + 1;
            g_replaced.clear();
            g_found.clear();
        }
    }
    ~ListMark() { --g_walks; }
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

// The children are asked from the front: one whose rectangle covers the whole scope hides
// those behind it there, so they are neither asked nor drawn.
void Group::FindReplaced(XRect scope) {
    const XRect own = JqGetRectORect(bounds_);
    scope = JqIntersectRect(scope, own);
    // The thread's lists, looked up once: each look-up of a thread's variable costs.
    std::vector<XRect>& finding = g_finding;
    std::vector<XRect>& replaced = g_replaced;
    std::vector<Found>& children = g_found;
    // This group's rectangles gather above those of the groups outside it that are being found,
    // and join the pass's list once the groups inside have joined it.
    const size_t mine = finding.size();
    // The answer holds for limits inside scope alone, so what lies outside it is left out: the
    // walks that read the list then pass fewer rectangles. A view replaces nothing outside its
    // extent, where it is not drawn.
    XRect area{};
    int32_t rects = 0;
    auto add = [&](XRect r) {
        r = JqIntersectRect(r, area);
        if (JqIsRectEmpty(r))
            return false;
        finding.push_back(r);
        ++rects;
        return r == scope;
    };
    bool covered = false;
    int32_t back = -1; // the last child found
    for (View* v = last_; v && !covered; v = v->prev_) {
        if (!v->visible_)
            continue;
        Group* g = v->isGroup_ ? static_cast<Group*>(v) : nullptr; // AsGroup without the call
        area = JqIntersectRect(g ? g->bounds_ : v->GetExtent(), scope);
        if (JqIsRectEmpty(area))
            continue;
        const int32_t start = rects;
        if (!g) {
            covered = add(v->GetOpaqueArea(XPoint{0, 0}));
        } else if (g->Replaces()) {
            const XPoint at{g->bounds_.X1, g->bounds_.Y1};
            const XRect theirs = JqMoveRectNeg(area, at);
            if (!g->KnowsReplaced(theirs))
                g->FindReplaced(theirs);
            for (int32_t k = g->replaced_.begin; k < g->replaced_.end && !covered; ++k)
                covered = add(JqMoveRectPos(replaced[size_t(k)], at));
        }
        children.push_back(Found{v, area, start, rects, back});
        back = int32_t(children.size() - 1);
    }
    const int32_t begin = int32_t(replaced.size());
    replaced.insert(replaced.end(), finding.begin() + std::ptrdiff_t(mine), finding.end());
    finding.resize(mine);
    replaced_ = Replaced{g_pass, scope, begin, int32_t(replaced.size()), back};
}

void Group::DrawContent(Graphics::Canvas* canvas, XRect clip, XPoint origin) {
    const ListMark mark;
    // The walk works in the group's coordinates, those of the lists: only the parts it draws are
    // moved onto the canvas.
    const XRect local = JqMoveRectNeg(clip, origin);
    if (!KnowsReplaced(local))
        FindReplaced(local);
    // The nested walks add to the pass's lists: what is read of them is read by index.
    const Replaced found = replaced_;
    std::vector<Found>& children = g_found;
    std::vector<XRect>& replaced = g_replaced;
    // A view that replaces all of those shown behind it hides them: the drawing starts at the
    // front-most. The walk goes from the back, the children were found from the front; there is
    // nothing to look for where they replace nothing.
    int32_t from = found.back;
    XRect behind{}; // the bounding box of the areas shown behind
    for (int32_t f = found.begin < found.end ? found.back : -1; f >= 0; f = children[size_t(f)].inFront) {
        const Found& c = children[size_t(f)];
        const XRect area = JqIntersectRect(c.area, local);
        if (JqIsRectEmpty(area))
            continue;
        if (JqIsRectEmpty(behind)) {
            behind = area;
            continue;
        }
        for (int32_t k = found.begin + c.rectsStart; k < found.begin + c.rectsEnd; ++k)
            if (JqIntersectRect(replaced[size_t(k)], behind) == behind) {
                from = f;
                break;
            }
        behind = JqUnionRect(behind, area);
    }
    Parts parts; // made once for all the children
    for (int32_t f = from; f >= 0; f = children[size_t(f)].inFront) {
        // Drawing adds to the pass's lists, which may move their items: they are read by index.
        const Found& c = children[size_t(f)];
        const XRect area = JqIntersectRect(c.area, local);
        if (JqIsRectEmpty(area))
            continue;
        // What the views in front replace is not drawn: the rest of the area is drawn in parts.
        parts.rect[0] = area;
        parts.count = 1;
        for (int32_t k = found.begin; k < found.begin + c.rectsStart && parts.count > 0; ++k) {
            const XRect front = JqIntersectRect(replaced[size_t(k)], area);
            if (JqIsRectEmpty(front))
                continue;
            for (int p = 0; p < parts.count;) {
                const XRect cut = JqIntersectRect(parts.rect[p], front);
                if (!JqIsRectEmpty(cut) && parts.Cut(p, cut))
                    continue; // part p is now another part
                ++p;
            }
        }
        View* v = c.view;
        for (int p = 0; p < parts.count; ++p)
            v->Draw(canvas, JqMoveRectPos(parts.rect[p], origin), origin);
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
