#include "kit/units/Views/Shapes.h"

#include <algorithm>

#include "kit/units/Graphics/Canvas.h"

JQ_CLASS_TABLE(Views::Line, "Views::Line")
JQ_CLASS_TABLE(Views::Rectangle, "Views::Rectangle")
JQ_CLASS_TABLE(Views::Border, "Views::Border")

namespace Views {

XPoint AlignCell(XRect area, XPoint cell, uint16_t alignH, uint16_t alignV) {
    const int32_t w = JqGetRectW(area), h = JqGetRectH(area);
    XPoint p{area.X1, area.Y1};
    if (alignH == 1)
        p.X += (w - cell.X) / 2;
    else if (alignH == 2)
        p.X += w - cell.X;
    if (alignV == 1)
        p.Y += (h - cell.Y) / 2;
    else if (alignV == 2)
        p.Y += h - cell.Y;
    return p;
}

// ---------------------------------------------------------------------------------------------

Line::Line(XObject* owner, intptr_t arg) : Core::View(owner, arg) {
    color_ = kOpaqueWhite;
    point2_ = XPoint{100, 100};
}

XRect Line::GetExtent() {
    return JqNewRect(std::min(point1_.X, point2_.X), std::min(point1_.Y, point2_.Y),
                     std::max(point1_.X, point2_.X) + 1, std::max(point1_.Y, point2_.Y) + 1);
}

void Line::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    canvas->DrawLine(clip, JqMovePointPos(point1_, offset), JqMovePointPos(point2_, offset), color_,
                     OnGetMode());
}

void Line::MoveView(XPoint delta) {
    OnSetPoint1(JqMovePointPos(point1_, delta));
    OnSetPoint2(JqMovePointPos(point2_, delta));
}

void Line::OnSetColor(XColor value) {
    if (!JqCompColor(value, color_))
        return;
    color_ = value;
    InvalidateView();
}

void Line::OnSetPoint1(XPoint value) {
    if (!JqCompPoint(value, point1_))
        return;
    const XRect old = GetExtent();
    point1_ = value;
    InvalidateRect(JqUnionRect(old, GetExtent()), true);
}

void Line::OnSetPoint2(XPoint value) {
    if (!JqCompPoint(value, point2_))
        return;
    const XRect old = GetExtent();
    point2_ = value;
    InvalidateRect(JqUnionRect(old, GetExtent()), true);
}

// ---------------------------------------------------------------------------------------------

Rectangle::Rectangle(XObject* owner, intptr_t arg) : Core::View(owner, arg) {
    color_ = kOpaqueWhite;
}

void Rectangle::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    canvas->DrawRectangle(clip, JqMoveRectPos(bounds_, offset), color_, OnGetMode());
}

XRect Rectangle::GetOpaqueArea(XPoint offset) {
    // A fill replaces its pixels unless it blends a translucent colour.
    if (OnGetMode() == 1 && color_.Alpha != 255)
        return XRect{};
    return JqMoveRectPos(bounds_, offset);
}

void Rectangle::MoveView(XPoint delta) {
    OnSetBounds(JqMoveRectPos(bounds_, delta));
}

void Rectangle::OnSetBounds(XRect value) {
    if (!JqCompRect(value, bounds_))
        return;
    const XRect old = bounds_;
    bounds_ = value;
    InvalidateRect(JqUnionRect(old, value), true);
}

void Rectangle::OnSetColor(XColor value) {
    if (!JqCompColor(value, color_))
        return;
    color_ = value;
    InvalidateView();
}

// ---------------------------------------------------------------------------------------------

Border::Border(XObject* owner, intptr_t arg) : Core::View(owner, arg) {
    width_ = 1;
    color_ = kOpaqueWhite;
}

void Border::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    canvas->DrawBorder(clip, JqMoveRectPos(bounds_, offset), color_, width_, OnGetMode());
}

void Border::MoveView(XPoint delta) {
    OnSetBounds(JqMoveRectPos(bounds_, delta));
}

void Border::OnSetWidth(int32_t value) {
    value = std::max(value, 0);
    if (value == width_)
        return;
    width_ = value;
    InvalidateView();
}

void Border::OnSetColor(XColor value) {
    if (!JqCompColor(value, color_))
        return;
    color_ = value;
    InvalidateView();
}

void Border::OnSetBounds(XRect value) {
    if (!JqCompRect(value, bounds_))
        return;
    const XRect old = bounds_;
    bounds_ = value;
    InvalidateRect(JqUnionRect(old, value), true);
}

} // namespace Views
