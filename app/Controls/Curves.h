// Curves on screens: segment views that draw a straight line, a quadratic or a cubic
// Bezier curve as a chain of short thick lines (optionally marking their end and control
// points), and a smooth curve through up to eleven points built from such segments.
#pragma once

#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Core/View.h"
#include "kit/units/Views/Shapes.h"

namespace Resources {
class Bitmap;
}

namespace Curves {

class Segment : public Core::View {
    JQ_CLASS(Segment, Core::View)
public:
    Segment(XObject* owner, intptr_t arg);
    void Mark() override;

    // The point at parameter t; t is folded into [0, 1] first. No curve here: <0,0>.
    virtual XPoint GetPointAt(double t);

    double GetDeltaAt(double t);
    int32_t GetLength();
    static int32_t GetDistance(XPoint a, XPoint b);
    int32_t GetSpeedAt(double) { return 0; }
    // Thickness one-pixel lines from a to b, each further one a pixel lower.
    void DrawThickLine(Graphics::Canvas* canvas, XRect clip, XPoint a, XPoint b);
    // Posts OnUpdated (posted itself by the point and division setters).
    void UpdateSlot(XObject* sender);

    bool OnGetIsInverted() const { return IsInverted_; }
    void OnSetIsInverted(bool value) { IsInverted_ = value; }
    bool OnGetIsLinked() const { return IsLinked_; }
    void OnSetIsLinked(bool value) { IsLinked_ = value; }
    XColor OnGetColor() const { return Color_; }
    void OnSetColor(XColor value);
    int32_t OnGetNoOfDivisions() const { return NoOfDivisions_; }
    void OnSetNoOfDivisions(int32_t value);
    XSlot OnGetOnUpdated() const { return OnUpdated_; }
    void OnSetOnUpdated(XSlot value) { OnUpdated_ = value; }
    Resources::Bitmap* OnGetEndPointBitmap() const { return EndPointBitmap_; }
    void OnSetEndPointBitmap(Resources::Bitmap* value) { EndPointBitmap_ = value; }
    Resources::Bitmap* OnGetControlPointBitmap() const { return ControlPointBitmap_; }
    void OnSetControlPointBitmap(Resources::Bitmap* value) { ControlPointBitmap_ = value; }
    int32_t OnGetIndex() const { return Index_; }
    void OnSetIndex(int32_t value) { Index_ = value; }
    int32_t OnGetThickness() const { return Thickness_; }
    void OnSetThickness(int32_t value) { Thickness_ = value; }

protected:
    // The parameter after folding, the mapping onto a linked chain and the inversion; null
    // when this segment owns it, else the chain's segment that does (t is then unchanged).
    Segment* MapParameter(double& t);
    // The curve's own formula at t (no folding, chain or inversion).
    virtual XPoint Formula(double) { return XPoint{}; }
    void PostUpdate() { JqPostSignal(JqSlot<&Segment::UpdateSlot>(this)); }
    // Draws bitmap centred on p.
    void DrawMark(Graphics::Canvas* canvas, XRect clip, XPoint p, Resources::Bitmap* bitmap, uint8_t opacity);

private:
    bool IsInverted_{};
    bool IsLinked_{};
    XColor Color_{};
    int32_t NoOfDivisions_{};
    XSlot OnUpdated_{};
    Resources::Bitmap* EndPointBitmap_{};
    Resources::Bitmap* ControlPointBitmap_{};
    int32_t Index_{};
    int32_t Thickness_{};
};

namespace detail {
// The points and the shared operations of the segments with N points (end points first and
// last, control points between).
template <int N> class Bezier : public Segment {
public:
    Bezier(XObject* owner, intptr_t arg);

    void Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) override;
    void MoveView(XPoint delta) override;
    // All points, end and control, grown by 10 on every side.
    XRect GetExtent() override;
    XPoint GetPointAt(double t) override;

    XPoint GetPoint(int i) const { return points_[i]; }
    void SetPoint(int i, XPoint value);

    // The points as properties, as many as the segment has.
    XPoint OnGetPoint1() const { return GetPoint(0); }
    void OnSetPoint1(XPoint value) { SetPoint(0, value); }
    XPoint OnGetPoint2() const { return GetPoint(1); }
    void OnSetPoint2(XPoint value) { SetPoint(1, value); }
    XPoint OnGetPoint3() const requires(N >= 3) { return GetPoint(2); }
    void OnSetPoint3(XPoint value) requires(N >= 3) { SetPoint(2, value); }
    XPoint OnGetPoint4() const requires(N >= 4) { return GetPoint(3); }
    void OnSetPoint4(XPoint value) requires(N >= 4) { SetPoint(3, value); }

protected:
    XPoint Formula(double t) override;

private:
    XPoint points_[N]{};
};
} // namespace detail

class LinearBezier : public detail::Bezier<2> {
    JQ_CLASS(LinearBezier, Segment)
public:
    LinearBezier(XObject* owner, intptr_t arg) : Bezier(owner, arg) {}
};

class SquareBezier : public detail::Bezier<3> {
    JQ_CLASS(SquareBezier, Segment)
public:
    SquareBezier(XObject* owner, intptr_t arg) : Bezier(owner, arg) {}
};

class CubicBezier : public detail::Bezier<4> {
    JQ_CLASS(CubicBezier, Segment)
public:
    CubicBezier(XObject* owner, intptr_t arg) : Bezier(owner, arg) {}
};

class SmoothCurve : public Core::Group {
    JQ_CLASS(SmoothCurve, Core::Group)
public:
    static constexpr int32_t kCapacity = 11;

    SmoothCurve(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    // Indexes outside the capacity are ignored, whatever PointNum is.
    void SetPoint(int32_t index, XPoint point);
    XPoint GetPoint(int32_t index) const;
    void SetSegment(int32_t index, Segment* segment);
    Segment* GetSegment(int32_t index) const;
    void CalculateControlPoint(double smoothness);
    // Rebuilds the segments, reusing those of the right class.
    void CreateCurve(double smoothness, int32_t divisions);
    void Init() {}

    // The control point toward the previous and toward the next point of inner point i.
    XPoint ControlBefore(int32_t i) const { return before_[i]; }
    XPoint ControlAfter(int32_t i) const { return after_[i]; }

    bool OnGetLinear() const { return Linear_; }
    void OnSetLinear(bool value) { Linear_ = value; }
    int32_t OnGetPointNum() const { return PointNum_; }
    void OnSetPointNum(int32_t value);
    XColor OnGetColor() const { return Color_; }
    void OnSetColor(XColor value) { Color_ = value; }
    int32_t OnGetThickness() const { return Thickness_; }
    void OnSetThickness(int32_t value) { Thickness_ = value; }

    Views::Rectangle* Background() { return &background_; }

private:
    template <class T> T* SegmentAt(int32_t index);

    bool Linear_{};
    XPoint points_[kCapacity]{};
    int32_t PointNum_{};
    int32_t capacity_{};
    XColor Color_{};
    Segment* segments_[kCapacity]{};
    XPoint mid_[kCapacity - 1]{};
    XPoint before_[kCapacity]{};
    XPoint after_[kCapacity]{};
    Views::Rectangle background_{this, 0};
    int32_t Thickness_{};
};

} // namespace Curves
