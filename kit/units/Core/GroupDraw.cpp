// Drawing of groups: clipped children, opacity through a temporary canvas, and the
// off-screen buffer of buffered groups.
#include "kit/GE/GenBitmap.h"
#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Graphics/Canvas.h"

#include <algorithm>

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
    const XPoint corner{clip.X1, clip.Y1};
    // The temporary canvas stays with the group, and its surface while the group is translucent:
    // a fade's frames then leave no garbage behind, and do not make a surface each (which cost
    // more than the frame's drawing). It is made as large as the group (at most the canvas
    // drawn on), so that growing parts of a move fit; only the clip's part is cleared and drawn.
    if (!fade_)
        fade_ = JqNew<Graphics::Canvas>();
    Graphics::Canvas* temp = fade_;
    const XPoint size = JqGetRectSize(clip);
    const XRect part = JqGetRectORect(clip);
    const GenBitmap* kept = temp->GetBitmap();
    if (!kept || kept->Width < size.X || kept->Height < size.Y) {
        XPoint want = JqGetRectSize(bounds_);
        if (const GenBitmap* target = canvas->GetBitmap())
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

// Takes out of the parts what w, in a group whose origin is origin and drawn inside limit,
// replaces. Deep: where w is a group that does not cover a part whole, what its children
// replace is taken out too (any of them, since the whole group lies in front).
void CutBy(Parts& parts, Graphics::Canvas* canvas, View* w, XPoint origin, XRect limit, bool deep) {
    const XRect front = JqIntersectRect(JqMoveRectPos(w->GetExtent(), origin), limit);
    bool left = false;
    for (int i = 0; i < parts.count;) {
        const XRect cut = JqIntersectRect(parts.rect[i], front);
        if (!JqIsRectEmpty(cut)) {
            if (w->Covers(canvas, cut, origin) && parts.Cut(i, cut))
                continue; // part i is now another part
            left = true;
        }
        ++i;
    }
    Group* g = deep && left ? JqCast<Group>(w) : nullptr;
    if (!g || g->BufferCanvas() || g->OnGetOpacity() != 255)
        return;
    const XPoint inner = JqMovePointPos(origin, XPoint{g->OnGetBounds().X1, g->OnGetBounds().Y1});
    for (View* c = g->FirstChild(); c && parts.count > 0; c = c->NextSibling())
        if (c->OnGetVisible())
            CutBy(parts, canvas, c, inner, front, deep);
}

// A view smaller than this is drawn without looking into the groups in front of it.
constexpr int64_t kDeepArea = 64 * 64;

} // namespace

bool Group::Covers(Graphics::Canvas* canvas, XRect area, XPoint offset) {
    // A buffer or a faded group blends; otherwise a child that covers covers the group's area.
    if (buffer_ || opacity_ != 255 || JqIsRectEmpty(area))
        return false;
    const XRect bounds = JqMoveRectPos(bounds_, offset);
    if (JqIntersectRect(area, bounds) != area)
        return false;
    const XPoint origin = JqMovePointPos(offset, XPoint{bounds_.X1, bounds_.Y1});
    for (View* v = last_; v; v = v->prev_)
        if (v->visible_ && v->Covers(canvas, area, origin))
            return true;
    return false;
}

void Group::DrawContent(Graphics::Canvas* canvas, XRect clip, XPoint origin) {
    // What lies behind a view that covers the whole clip would be drawn over entirely.
    View* from = first_;
    for (View* v = last_; v; v = v->prev_)
        if (v->visible_ && v->Covers(canvas, clip, origin)) {
            from = v;
            break;
        }
    for (View* v = from; v; v = v->next_) {
        if (!v->visible_)
            continue;
        const XRect area = JqIntersectRect(JqMoveRectPos(v->GetExtent(), origin), clip);
        if (JqIsRectEmpty(area))
            continue;
        // Nor is what a view in front replaces: the rest of the area is drawn in parts.
        Parts parts;
        parts.rect[parts.count++] = area;
        const bool deep = int64_t(area.X2 - area.X1) * (area.Y2 - area.Y1) >= kDeepArea;
        for (View* w = v->next_; w && parts.count > 0; w = w->next_)
            if (w->visible_)
                CutBy(parts, canvas, w, origin, clip, deep);
        for (int i = 0; i < parts.count; ++i)
            v->Draw(canvas, parts.rect[i], origin);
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
