// Forms::ScrollModel: the content, page and position arithmetic of the scroll forms
// (Forms::ScrollForm and the application's key-routing scroll form). Each form keeps its
// own fields and says which of its children stay put; nothing here is a GUI object.
#pragma once

#include "kit/units/Core/View.h"

namespace Forms {

class ScrollBar;

namespace ScrollModel {

// The default line step in x and y.
inline constexpr XPoint kPixelPerLine{10, 10};

// The union of the extents of the children that scroll, starting from the first such child;
// <0,0,0,0> when there is none.
template <class Excluded> XRect ContentArea(Core::View* first, Excluded excluded) {
    bool any = false;
    XRect area{};
    for (Core::View* v = first; v; v = v->NextSibling()) {
        if (excluded(v))
            continue;
        area = any ? JqUnionRect(area, v->GetExtent()) : v->GetExtent();
        any = true;
    }
    return area;
}

// Moves every child that scrolls by delta; a child may restack itself as it moves.
template <class Excluded> void MoveContent(Core::View* first, XPoint delta, Excluded excluded) {
    for (Core::View* v = first; v;) {
        Core::View* next = v->NextSibling();
        if (!excluded(v))
            v->MoveView(delta);
        v = next;
    }
}

// The page is the form's own area, <0, 0, width, height>.
XRect PageArea(XRect bounds);
// Content size minus page size per axis (negative when the content is smaller).
XPoint MaxPos(XRect content, XRect page);
// Clamps value to 0..max per axis and stores it in pos; false when that changes nothing.
// delta receives how far the content moves.
bool SetPos(XPoint& pos, XPoint value, XPoint max, XPoint* delta);
// The position dx, dy lines or pages on.
XPoint LinesPos(XPoint pos, XPoint pixelPerLine, int32_t dx, int32_t dy);
XPoint PagesPos(XPoint pos, XRect page, int32_t dx, int32_t dy);
// The position that brings extent into the page, its start first; false when it lies
// wholly inside already.
bool ShowPos(XPoint pos, XRect extent, XRect page, XPoint* result);
// Content, page and position to the bars that are set.
void FeedBars(ScrollBar* horz, ScrollBar* vert, XRect content, XRect page, XPoint pos);
// The form's control states on to its bars.
void PassCtrlState(ScrollBar* vert, ScrollBar* horz, uint16_t oldState, uint16_t newState);

} // namespace ScrollModel
} // namespace Forms
