// The shape views: a line, a filled rectangle and a border of bands inside a rectangle.
#pragma once

#include "kit/units/Core/View.h"

namespace Views {

class Line : public Core::View {
    JQ_CLASS(Line, Core::View)
public:
    Line(XObject* owner, intptr_t arg);

    void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) override;
    void MoveView(XPoint delta) override;
    // From the smaller to the larger coordinates, one pixel wider and higher: both end
    // points belong to the line.
    XRect GetExtent() override;

    XColor OnGetColor() const { return color_; }
    void OnSetColor(XColor value);
    XPoint OnGetPoint1() const { return point1_; }
    void OnSetPoint1(XPoint value);
    XPoint OnGetPoint2() const { return point2_; }
    void OnSetPoint2(XPoint value);

private:
    XColor color_{};
    XPoint point2_{};
    XPoint point1_{};
};

class Rectangle : public Core::View {
    JQ_CLASS(Rectangle, Core::View)
public:
    Rectangle(XObject* owner, intptr_t arg);

    void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) override;
    XRect GetOpaqueArea(XPoint offset) override;
    void MoveView(XPoint delta) override;
    XRect GetExtent() override { return bounds_; }

    XRect OnGetBounds() const { return bounds_; }
    void OnSetBounds(XRect value);
    XColor OnGetColor() const { return color_; }
    void OnSetColor(XColor value);

private:
    XRect bounds_{};
    XColor color_{};
};

class Border : public Core::View {
    JQ_CLASS(Border, Core::View)
public:
    Border(XObject* owner, intptr_t arg);

    void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) override;
    void MoveView(XPoint delta) override;
    XRect GetExtent() override { return bounds_; }

    int32_t OnGetWidth() const { return width_; }
    void OnSetWidth(int32_t value);
    XColor OnGetColor() const { return color_; }
    void OnSetColor(XColor value);
    XRect OnGetBounds() const { return bounds_; }
    void OnSetBounds(XRect value);

private:
    int32_t width_{};
    XColor color_{};
    XRect bounds_{};
};

// Opaque white, the default colour of the views.
inline constexpr XColor kOpaqueWhite{255, 255, 255, 255};

// Where a cell of size cell lands in area by the alignment codes (0 left/top, 1 centred,
// 2 right/bottom; any other value counts as 0).
XPoint AlignCell(XRect area, XPoint cell, uint16_t alignH, uint16_t alignV);

} // namespace Views
