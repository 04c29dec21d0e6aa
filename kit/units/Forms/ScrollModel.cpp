/*
 * Pure arithmetic on positions and rectangles, plus two helpers that pass values to whichever bars
 * are set. Positions grow as content moves toward the top left, so SetPos returns a delta of the
 * opposite sign for MoveContent. SetPos is the one that clamps; LinesPos, PagesPos and ShowPos
 * return raw targets meant to go through it.
 */
#include "kit/units/Forms/ScrollModel.h"

#include <algorithm>

#include "kit/units/Forms/ScrollBar.h"

namespace Forms::ScrollModel {

XRect PageArea(XRect bounds) {
    return JqGetRectORect(bounds);
}

XPoint MaxPos(XRect content, XRect page) {
    return JqMovePointNeg(JqGetRectSize(content), JqGetRectSize(page));
}

bool SetPos(XPoint& pos, XPoint value, XPoint max, XPoint* delta) {
    // The lower limit is applied last, so a negative maximum gives 0: with max -20, a value of 5
    // becomes -20 and then 0.
    value.X = std::max(std::min(value.X, max.X), 0);
    value.Y = std::max(std::min(value.Y, max.Y), 0);
    if (value == pos)
        return false;
    // The content moves by the change of the position, so that scrolling back restores
    // content that starts at a positive offset.
    *delta = JqMovePointNeg(pos, value);
    pos = value;
    return true;
}

XPoint LinesPos(XPoint pos, XPoint pixelPerLine, int32_t dx, int32_t dy) {
    return JqMovePointPos(pos, XPoint{dx * pixelPerLine.X, dy * pixelPerLine.Y});
}

XPoint PagesPos(XPoint pos, XRect page, int32_t dx, int32_t dy) {
    const XPoint size = JqGetRectSize(page);
    return JqMovePointPos(pos, XPoint{dx * size.X, dy * size.Y});
}

bool ShowPos(XPoint pos, XRect e, XRect p, XPoint* result) {
    if (e.X1 >= p.X1 && e.Y1 >= p.Y1 && e.X2 <= p.X2 && e.Y2 <= p.Y2)
        return false;
    // The extent is where the view stands now, so the offset is added to pos. On a page 0..100, a
    // view at 120..150 gives min(120, 50) = 50; one at 20..150 is too long and gives 20, which
    // shows its start.
    const XPoint offset{std::min(e.X1 - p.X1, std::max(e.X2 - p.X2, 0)),
                        std::min(e.Y1 - p.Y1, std::max(e.Y2 - p.Y2, 0))};
    *result = JqMovePointPos(pos, offset);
    return true;
}

void FeedBars(ScrollBar* horz, ScrollBar* vert, XRect content, XRect page, XPoint pos) {
    if (horz) {
        horz->OnSetContent(JqGetRectW(content));
        horz->OnSetPage(JqGetRectW(page));
        horz->OnSetPos(pos.X);
    }
    if (vert) {
        vert->OnSetContent(JqGetRectH(content));
        vert->OnSetPage(JqGetRectH(page));
        vert->OnSetPos(pos.Y);
    }
}

void PassCtrlState(ScrollBar* vert, ScrollBar* horz, uint16_t oldState, uint16_t newState) {
    if (vert)
        vert->UpdateCtrlState(oldState, newState);
    if (horz)
        horz->UpdateCtrlState(oldState, newState);
}

} // namespace Forms::ScrollModel
