// Drawing of groups: clipped children, opacity through a temporary canvas, and the
// off-screen buffer of buffered groups.
#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Graphics/Canvas.h"

namespace Core {

void Group::Mark() {
    JqMarkObject(first_);
    JqMarkObject(last_);
    JqMarkObject(focus_);
    JqMarkObject(buffer_);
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
    Graphics::Canvas* temp = JqNew<Graphics::Canvas>();
    temp->OnSetSize(JqGetRectSize(clip));
    DrawContent(temp, JqGetRectORect(clip), JqMovePointNeg(origin, corner));
    canvas->DrawBitmap(clip, corner, temp, OnGetMode(), uint8_t(opacity_));
    temp->OnSetSize(XPoint{0, 0});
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
        if (!JqIsRectEmpty(area))
            v->Draw(canvas, area, origin);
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
    buffer_->DrawRectangle(bufferArea_, bufferArea_, XColor{0, 0, 0, 0}, 0);
    DrawContent(buffer_, bufferArea_, XPoint{0, 0});
    bufferArea_ = XRect{};
    JqNotifyObjObservers(buffer_, 0);
    JqNotifyObjObservers(this, 0);
}

} // namespace Core
