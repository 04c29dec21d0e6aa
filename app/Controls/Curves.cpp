/*
 * Draws straight, quadratic and cubic Bezier segments from integer points and joins such segments
 * into one smooth or polygonal curve. Point and division setters ask for a redraw and post
 * OnUpdated when the value changes. Point and slope queries pass through MapParameter, which may
 * hand them to another segment of a linked chain; drawing and length use Formula directly and so
 * ignore linking and inversion. SmoothCurve just stores points and style until CreateCurve runs,
 * which computes the control points, fills the segment slots and clears the surplus ones.
 */
#include "app/Controls/Curves.h"

#include <cmath>

#include "app/Resources/Bitmaps.h"
#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqresource.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(Curves::Segment, "Curves::Segment")
JQ_CLASS_TABLE(Curves::LinearBezier, "Curves::LinearBezier")
JQ_CLASS_TABLE(Curves::SquareBezier, "Curves::SquareBezier")
JQ_CLASS_TABLE(Curves::CubicBezier, "Curves::CubicBezier")
JQ_CLASS_TABLE(Curves::SmoothCurve, "Curves::SmoothCurve")

namespace Curves {

// ---------------------------------------------------------------------------------------------
// Segment

Segment::Segment(XObject* owner, intptr_t arg) : Core::View(owner, arg) {
    Color_ = XColor{0, 0, 0, 255};
    NoOfDivisions_ = 16;
    Thickness_ = 1;
}

// Reports the references this class holds itself, then lets the base report its own. A new slot or
// object field has to be added here too, or the collector will not learn of it from this segment.
void Segment::Mark() {
    JqMarkSlot(OnUpdated_);
    JqMarkObject(EndPointBitmap_);
    JqMarkObject(ControlPointBitmap_);
    View::Mark();
}

void Segment::OnSetColor(XColor value) {
    if (value == Color_)
        return;
    Color_ = value;
    InvalidateView();
}

void Segment::OnSetNoOfDivisions(int32_t value) {
    // Keeps the count at 1 or more, which GetLength relies on when it divides by it. A rejected
    // value leaves the old one in force.
    if (value <= 0) {
        JqTrace("%s", u"only positive values allowed!");
        return;
    }
    if (value == NoOfDivisions_)
        return;
    NoOfDivisions_ = value;
    InvalidateView();
    PostUpdate();
}

void Segment::UpdateSlot(XObject*) {
    JqPostSignal(OnUpdated_);
}

Segment* Segment::MapParameter(double& t) {
    // Whole turns are taken off until t lies in [0, 1]; 1 itself stays, so 1.25 becomes 0.25 but 2
    // becomes 1, the end and not the start.
    while (t < 0)
        t += 1;
    while (t > 1)
        t -= 1;
    if (IsLinked_) {
        auto linked = [](View* v) {
            Segment* s = JqCast<Segment>(v);
            return s && s->IsLinked_ ? s : nullptr;
        };
        // The chain is the unbroken run of linked Segment siblings around this one, found afresh
        // on each call. A sibling of another class or an unlinked one ends it, so sibling order
        // decides the order of the pieces.
        Segment* back = this;
        while (Segment* s = linked(back->PrevSibling()))
            back = s;
        int32_t k = 1;
        for (Segment* s = linked(back->NextSibling()); s; s = linked(s->NextSibling()))
            ++k;
        int32_t j = 0;
        Segment* owner = back;
        // Each of the k segments owns an equal share of t, whatever its length, and a shared
        // border belongs to the earlier one. With k = 3 and t = 0.5, j stops at 1 because 0.5 is
        // above 1/3 but not above 2/3; the second segment then works with 0.5 * 3 - 1 = 0.5.
        while (j < k - 1 && t > double(j + 1) / k) {
            owner = linked(owner->NextSibling());
            ++j;
        }
        // The owner gets t before scaling because it repeats this mapping itself and then finds
        // that it is the owner; a scaled t would be mapped twice.
        if (owner != this)
            return owner;
        t = t * k - j;
    }
    // Inversion comes after the chain mapping, so it reverses this segment's own stretch and
    // leaves its place in the chain alone.
    if (IsInverted_)
        t = 1 - t;
    return nullptr;
}

XPoint Segment::GetPointAt(double t) {
    if (Segment* owner = MapParameter(t))
        return owner->GetPointAt(t);
    return Formula(t);
}

double Segment::GetDeltaAt(double t) {
    if (Segment* owner = MapParameter(t))
        return owner->GetDeltaAt(t);
    // The slope is that of the chord to the point 0.1 further on. Formula clamps past 1, so at t =
    // 1 both points coincide and the result is 0, as it is for a vertical chord, where the
    // division would fail.
    const XPoint a = Formula(t), b = Formula(t + 0.1);
    if (a.X == b.X)
        return 0;
    return double(b.Y - a.Y) / double(b.X - a.X);
}

int32_t Segment::GetDistance(XPoint a, XPoint b) {
    // Widened before subtracting, so that far apart coordinates do not overflow 32 bits.
    const int64_t dx = int64_t(a.X) - b.X, dy = int64_t(a.Y) - b.Y;
    const int64_t sq = dx * dx + dy * dy;
    if (sq == 0)
        return 0;
    // The smallest r with r * r >= sq, from the square root and a correction either way.
    int64_t r = int64_t(std::sqrt(double(sq)));
    // The floating-point root is just a starting guess; the two loops settle the exact integer.
    // For a step of (1, 1), sq is 2, the guess is 1, and the second loop raises it to 2.
    while (r > 1 && (r - 1) * (r - 1) >= sq)
        --r;
    while (r * r < sq)
        ++r;
    return int32_t(r < 1 ? 1 : r);
}

// The segment's own length; for a linked segment as well (nothing reads chain lengths).
int32_t Segment::GetLength() {
    // Adds up the chords between NoOfDivisions_ + 1 points. Each chord is rounded up to a whole
    // pixel, so the sum can exceed the true chord total by nearly one per division.
    int32_t length = 0;
    XPoint prev = Formula(0);
    for (int32_t i = 1; i <= NoOfDivisions_; ++i) {
        const XPoint p = Formula(double(i) / NoOfDivisions_);
        length += GetDistance(prev, p);
        prev = p;
    }
    return length;
}

void Segment::DrawThickLine(Graphics::Canvas* canvas, XRect clip, XPoint a, XPoint b) {
    for (int32_t i = 0; i < Thickness_; ++i)
        canvas->DrawLine(clip, XPoint{a.X, a.Y + i}, XPoint{b.X, b.Y + i}, Color_, OnGetMode());
}

void Segment::DrawMark(Graphics::Canvas* canvas, XRect clip, XPoint p, Resources::Bitmap* bitmap,
                       uint8_t opacity) {
    if (!bitmap)
        return;
    const XPoint size = bitmap->OnGetSize();
    canvas->DrawBitmap(clip, XPoint{p.X - size.X / 2, p.Y - size.Y / 2}, bitmap, OnGetMode(), opacity);
}

// ---------------------------------------------------------------------------------------------
// The segments with N points

namespace detail {

template <int N> Bezier<N>::Bezier(XObject* owner, intptr_t arg) : Segment(owner, arg) {
    // Defaults: <20,20>, <40,20>, then <80,20> and <60,20> for the third and fourth.
    static constexpr XPoint kDefaults[4] = {{20, 20}, {40, 20}, {80, 20}, {60, 20}};
    for (int i = 0; i < N; ++i)
        points_[i] = kDefaults[i];
}

template <int N> XPoint Bezier<N>::Formula(double t) {
    // The ends return the stored points exactly, free of rounding, and values outside [0, 1] are
    // clamped, which GetDeltaAt needs for its t + 0.1.
    if (t <= 0)
        return points_[0];
    if (t >= 1)
        return points_[N - 1];
    // Bernstein form: linear, quadratic or cubic.
    static constexpr double kBinomial[4][4] = {{1}, {1, 1}, {1, 2, 1}, {1, 3, 3, 1}};
    double x = 0, y = 0;
    for (int i = 0; i < N; ++i) {
        // The weights of all points add up to 1. For the default quadratic at t = 0.5 they are
        // 0.25, 0.5 and 0.25, so x = 5 + 20 + 20 = 45. The sum is cut to an integer at the end,
        // not per point.
        const double w = kBinomial[N - 1][i] * std::pow(1 - t, N - 1 - i) * std::pow(t, i);
        x += w * points_[i].X;
        y += w * points_[i].Y;
    }
    return XPoint{int32_t(x), int32_t(y)};
}

template <int N> XPoint Bezier<N>::GetPointAt(double t) {
    return Segment::GetPointAt(t);
}

template <int N> XRect Bezier<N>::GetExtent() {
    // A Bezier curve stays inside the hull of its points, so the box around the points covers the
    // curve without evaluating it.
    XRect r{points_[0].X, points_[0].Y, points_[0].X, points_[0].Y};
    for (int i = 1; i < N; ++i) {
        r.X1 = std::min(r.X1, points_[i].X);
        r.Y1 = std::min(r.Y1, points_[i].Y);
        r.X2 = std::max(r.X2, points_[i].X);
        r.Y2 = std::max(r.Y2, points_[i].Y);
    }
    return JqInflateRect(r, XPoint{10, 10});
}

template <int N> void Bezier<N>::SetPoint(int i, XPoint value) {
    if (value == points_[i])
        return;
    // The old extent must be taken before the point changes; the union then repaints both where
    // the curve was and where it is now. The index is not checked, so callers pass 0 to N - 1.
    const XRect old = GetExtent();
    points_[i] = value;
    InvalidateRect(JqUnionRect(old, GetExtent()), false);
    PostUpdate();
}

template <int N> void Bezier<N>::MoveView(XPoint delta) {
    for (int i = 0; i < N; ++i)
        SetPoint(i, JqMovePointPos(points_[i], delta));
}

template <int N> void Bezier<N>::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    XPoint p[N];
    for (int i = 0; i < N; ++i)
        p[i] = JqMovePointPos(points_[i], offset);
    if constexpr (N == 2) {
        // The straight line goes under its marks, whereas the curved segments below draw their
        // marks first and the curve over them.
        DrawThickLine(canvas, clip, p[0], p[1]);
        DrawMark(canvas, clip, p[0], OnGetEndPointBitmap(), 255);
        DrawMark(canvas, clip, p[1], OnGetEndPointBitmap(), 255);
    } else {
        DrawMark(canvas, clip, p[0], OnGetEndPointBitmap(), 255);
        DrawMark(canvas, clip, p[N - 1], OnGetEndPointBitmap(), 255);
        for (int i = 1; i < N - 1; ++i)
            DrawMark(canvas, clip, p[i], OnGetControlPointBitmap(), 128);
        // Steps by index, so that 1 / divisions never adds up to an extra piece.
        const int32_t divisions = OnGetNoOfDivisions();
        XPoint prev = p[0];
        for (int32_t i = 0; i < divisions; ++i) {
            const XPoint q = JqMovePointPos(Formula(double(i) / divisions), offset);
            DrawThickLine(canvas, clip, prev, q);
            prev = q;
        }
        // The loop stops at (divisions - 1) / divisions; this piece closes the gap to the exact
        // end point. With 4 divisions the loop reaches 0.75 and this line covers the rest.
        DrawThickLine(canvas, clip, prev, p[N - 1]);
    }
}

// The member bodies live in this source file, so a further N needs its instantiation here, and the
// four-entry tables above limit N to 4.
template class Bezier<2>;
template class Bezier<3>;
template class Bezier<4>;

} // namespace detail

// ---------------------------------------------------------------------------------------------
// SmoothCurve

SmoothCurve::SmoothCurve(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {
    background_.OnSetVisible(false);
    background_.OnSetColor(XColor{0, 0, 0, 255});
    background_.OnSetBounds(JqNewRect(0, 0, 300, 200));
    Add(&background_, 0);
    OnSetBounds(JqNewRect(0, 0, 300, 200));
    capacity_ = kCapacity;
    Color_ = XColor{0x1D, 0x5E, 0x91, 255};
    Thickness_ = 1;
}

void SmoothCurve::Mark() {
    JqMarkObjects(segments_, kCapacity);
    JqMarkObject(&background_);
    Group::Mark();
}

void SmoothCurve::ReInit() {
    Group::ReInit();
    background_.ReInit();
}

void SmoothCurve::SetPoint(int32_t index, XPoint point) {
    if (index >= 0 && index < capacity_)
        points_[index] = point;
}

XPoint SmoothCurve::GetPoint(int32_t index) const {
    return index >= 0 && index < capacity_ ? points_[index] : XPoint{};
}

void SmoothCurve::OnSetPointNum(int32_t value) {
    // Limited from above only; a negative count is stored and later treated as 0. The segments
    // stay as they are until the next CreateCurve.
    PointNum_ = std::min(value, capacity_);
}

Segment* SmoothCurve::GetSegment(int32_t index) const {
    return index >= 0 && index < capacity_ ? segments_[index] : nullptr;
}

void SmoothCurve::SetSegment(int32_t index, Segment* segment) {
    if (index < 0 || index >= capacity_)
        return;
    // The replaced segment leaves the group along with its slot, otherwise it would go on being
    // drawn. The new one is stored but not added; SegmentAt does that.
    if (Segment* old = segments_[index]; old && old->OwnerGroup() == this)
        Remove(old);
    segments_[index] = segment;
}

void SmoothCurve::CalculateControlPoint(double k) {
    const int32_t n = std::max(PointNum_, 0);
    for (int32_t i = 0; i + 1 < n; ++i)
        mid_[i] = XPoint{(points_[i].X + points_[i + 1].X) / 2, (points_[i].Y + points_[i + 1].Y) / 2};
    auto pull = [k](int32_t p, int32_t m, int32_t d) { return p + int32_t((m + d - p) * k); };
    for (int32_t i = 1; i + 1 < n; ++i) {
        const XPoint p = points_[i];
        // d is the shift that moves the centre of the two neighbouring midpoints onto p. Shifting
        // both midpoints by it puts them on one line through p, so the curve passes p without a
        // kink. For (0,0), (10,10), (20,0) the midpoints are (5,5) and (15,5), d is (0,5), and k =
        // 1 gives (5,10) and (15,10); k = 0 puts both on p.
        const XPoint d{p.X - (mid_[i - 1].X + mid_[i].X) / 2, p.Y - (mid_[i - 1].Y + mid_[i].Y) / 2};
        before_[i] = XPoint{pull(p.X, mid_[i - 1].X, d.X), pull(p.Y, mid_[i - 1].Y, d.Y)};
        after_[i] = XPoint{pull(p.X, mid_[i].X, d.X), pull(p.Y, mid_[i].Y, d.Y)};
    }
}

// The segment in slot index when it is exactly a T, else a new T put there.
template <class T> T* SmoothCurve::SegmentAt(int32_t index) {
    T* s = JqClassOf(segments_[index]) == &T::JqClass ? static_cast<T*>(segments_[index]) : nullptr;
    if (!s) {
        s = JqNew<T>();
        SetSegment(index, s);
    }
    // True for a new segment and also for one a caller placed with SetSegment without adding it to
    // the group.
    if (s->OwnerGroup() != this)
        Add(s, 0);
    s->OnSetColor(Color_);
    s->OnSetThickness(Thickness_);
    return s;
}

void SmoothCurve::CreateCurve(double smoothness, int32_t divisions) {
    const int32_t n = std::max(PointNum_, 0);
    int32_t filled = 0;
    if (!Linear_) {
        CalculateControlPoint(smoothness);
        // An end point has a neighbour on one side only, so the outer pieces have a single control
        // point and are quadratic; the inner ones are cubic. Five points give slots 0 to 3 as
        // quadratic, cubic, cubic, quadratic. Fewer than three points leave filled at 0, so every
        // slot is cleared.
        if (n >= 3) {
            auto* first = SegmentAt<SquareBezier>(0);
            first->OnSetPoint1(points_[0]);
            first->OnSetPoint2(before_[1]);
            first->OnSetPoint3(points_[1]);
            first->OnSetNoOfDivisions(divisions);
            first->OnSetIndex(1);
            for (int32_t i = 1; i <= n - 3; ++i) {
                auto* s = SegmentAt<CubicBezier>(i);
                s->OnSetPoint1(points_[i]);
                s->OnSetPoint2(after_[i]);
                s->OnSetPoint3(before_[i + 1]);
                s->OnSetPoint4(points_[i + 1]);
                s->OnSetNoOfDivisions(divisions);
                s->OnSetIndex(i + 1);
            }
            auto* last = SegmentAt<SquareBezier>(n - 2);
            last->OnSetPoint1(points_[n - 2]);
            last->OnSetPoint2(after_[n - 2]);
            last->OnSetPoint3(points_[n - 1]);
            last->OnSetNoOfDivisions(divisions);
            last->OnSetIndex(0);
            filled = n - 1;
        }
    } else {
        auto* point = JqLoadResource<Resources::Bitmap>(&Bitmaps::Point);
        for (int32_t i = 0; i + 1 < n; ++i) {
            auto* s = SegmentAt<LinearBezier>(i);
            s->OnSetPoint1(points_[i]);
            s->OnSetPoint2(points_[i + 1]);
            s->OnSetIndex(i + 1);
            s->OnSetEndPointBitmap(point);
        }
        filled = std::max(n - 1, 0);
    }
    // Clears what an earlier, longer curve left behind.
    for (int32_t i = filled; i < capacity_; ++i)
        SetSegment(i, nullptr);
}

} // namespace Curves
