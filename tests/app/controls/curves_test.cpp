// Curves: segment points and drawing, control points, rebuilding a smooth or linear curve.
#include "app/Controls/Curves.h"
#include "tests/app/controls/controls_fixture.h"

namespace {

using namespace controls_test;

// Builds curves from zigzag points and checks the segments they produce, then tests single
// segments on their own. Curve sets up the points without creating segments; these appear as child
// views once CreateCurve runs, and Segments collects their classes in child order. Later tests
// cover the control points, the linear variant, evaluation along a segment, validation of the
// division count and the pixels drawn.
class CurvesTest : public ControlsTest {
protected:
    Curves::SmoothCurve* Curve(int32_t points) {
        auto* c = JqNew<Curves::SmoothCurve>();
        form->Add(c, 0);
        // The points step 20 to the right and alternate between y 10 and y 50, so point 3 is (60,
        // 50). They are stored before the point count is set.
        for (int32_t i = 0; i < points; ++i)
            c->SetPoint(i, XPoint{i * 20, (i % 2) * 40 + 10});
        c->OnSetPointNum(points);
        return c;
    }
    static std::vector<const XClass*> Segments(Core::Group* g) {
        std::vector<const XClass*> out;
        // The group may hold other views too, so children that are not segments are skipped.
        for (Core::View* v = g->FirstChild(); v; v = v->NextSibling())
            if (JqCast<Curves::Segment>(v))
                out.push_back(JqClassOf(v));
        return out;
    }
};

TEST_F(CurvesTest, ElevenPointsGiveTenSmoothSegments) {
    auto* c = Curve(11);
    c->CreateCurve(0.6, 8);
    const std::vector<const XClass*> s = Segments(c);
    ASSERT_EQ(s.size(), 10u);
    // An end point has a control point on its inner side alone, so the first and last pieces need
    // one control point and the eight between them need two.
    EXPECT_EQ(s.front(), &Curves::SquareBezier::JqClass);
    EXPECT_EQ(s.back(), &Curves::SquareBezier::JqClass);
    for (size_t i = 1; i + 1 < s.size(); ++i)
        EXPECT_EQ(s[i], &Curves::CubicBezier::JqClass);
    // Smooth at the inner points: before, point and after on one line.
    for (int32_t i = 1; i < 10; ++i) {
        const XPoint b = c->ControlBefore(i), p = c->GetPoint(i), a = c->ControlAfter(i);
        // This is the cross product of the steps before-to-point and point-to-after, which is zero
        // when the three lie on one line. The tolerance of 40 leaves room for coordinates rounded
        // to whole pixels.
        EXPECT_LE(std::abs((p.X - b.X) * (a.Y - p.Y) - (p.Y - b.Y) * (a.X - p.X)), 40) << i;
    }
    // Segment 3 joins points 3 and 4, so it leaves through the control after 3 and arrives through
    // the control before 4.
    auto* mid = static_cast<Curves::CubicBezier*>(c->GetSegment(3));
    EXPECT_EQ(mid->OnGetPoint1(), c->GetPoint(3));
    EXPECT_EQ(mid->OnGetPoint2(), c->ControlAfter(3));
    EXPECT_EQ(mid->OnGetPoint3(), c->ControlBefore(4));
    EXPECT_EQ(mid->OnGetPoint4(), c->GetPoint(4));
    // The index is the number of the segment's end point, except that the last segment of this
    // smooth curve reports 0.
    EXPECT_EQ(mid->OnGetIndex(), 4);
    EXPECT_EQ(mid->OnGetNoOfDivisions(), 8);
    EXPECT_EQ(c->GetSegment(9)->OnGetIndex(), 0);

    // Rebuilt with the same points the segments are reused; with eight points seven stay.
    Curves::Segment* kept = c->GetSegment(2);
    c->CreateCurve(0.6, 8);
    EXPECT_EQ(c->GetSegment(2), kept);
    // A new point count takes effect at the next CreateCurve, which drops the surplus segments;
    // index 7 then gives null.
    c->OnSetPointNum(8);
    c->CreateCurve(0.6, 8);
    EXPECT_EQ(Segments(c).size(), 7u);
    EXPECT_EQ(c->GetSegment(7), nullptr);
    // Two points are too few for a smooth curve, and the segments from the earlier build are
    // removed as well.
    c->OnSetPointNum(2);
    c->CreateCurve(0.6, 8);
    EXPECT_TRUE(Segments(c).empty());
}

TEST_F(CurvesTest, SmoothnessZeroPutsControlsOnThePoints) {
    auto* c = Curve(4);
    c->CalculateControlPoint(0);
    EXPECT_EQ(c->ControlBefore(1), c->GetPoint(1));
    EXPECT_EQ(c->ControlAfter(2), c->GetPoint(2));
    // Points (0,10) (20,50) (40,10): midpoints (10,30), (30,30); d = (0, 20).
    c->CalculateControlPoint(1);
    // The midpoints' own middle is (20, 30), and d is the step from there to the point (20, 50).
    // Adding d to both midpoints gives (10, 50) and (30, 50).
    EXPECT_EQ(c->ControlBefore(1), (XPoint{10, 50}));
    EXPECT_EQ(c->ControlAfter(1), (XPoint{30, 50}));
}

TEST_F(CurvesTest, LinearCurveMarksItsPoints) {
    auto* c = Curve(3);
    c->OnSetLinear(true);
    c->CreateCurve(0.6, 8);
    const std::vector<const XClass*> s = Segments(c);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], &Curves::LinearBezier::JqClass);
    auto* first = static_cast<Curves::LinearBezier*>(c->GetSegment(0));
    EXPECT_EQ(first->OnGetPoint2(), c->GetPoint(1));
    // No bitmap was assigned, so the curve supplies the 9 by 9 point marker itself.
    ASSERT_NE(first->OnGetEndPointBitmap(), nullptr);
    EXPECT_EQ(first->OnGetEndPointBitmap()->OnGetSize(), (XPoint{9, 9}));
    // Unlike the smooth curve, the linear one gives its last segment the real end point number.
    EXPECT_EQ(c->GetSegment(1)->OnGetIndex(), 2);
}

TEST_F(CurvesTest, PointsAlongASegment) {
    auto* s = JqNew<Curves::CubicBezier>();
    form->Add(s, 0);
    s->OnSetPoint1(XPoint{0, 0});
    s->OnSetPoint2(XPoint{0, 100});
    s->OnSetPoint3(XPoint{100, 100});
    s->OnSetPoint4(XPoint{100, 0});
    // At 0.5 the cubic weights are 1/8, 3/8, 3/8, 1/8: x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 =
    // 75.
    EXPECT_EQ(s->GetPointAt(0.5), (XPoint{50, 75}));
    // Parameters outside 0 to 1 wrap round instead of being clamped: 1.5 becomes 0.5 and -0.25
    // becomes 0.75.
    EXPECT_EQ(s->GetPointAt(1.5), s->GetPointAt(0.5));
    EXPECT_EQ(s->GetPointAt(-0.25), s->GetPointAt(0.75));
    // The extent is the box around the four points, 0 to 100 both ways, widened by 10 on each
    // side.
    EXPECT_EQ(s->GetExtent(), (XRect{-10, -10, 110, 110}));
    s->OnSetIsInverted(true);
    // Inverted, the segment runs from its fourth point to its first.
    EXPECT_EQ(s->GetPointAt(0), (XPoint{100, 0}));
    EXPECT_EQ(Curves::Segment::GetDistance(XPoint{0, 0}, XPoint{3, 4}), 5);
    // The true distance is about 1.41, so the result is rounded up, not to the nearest integer.
    EXPECT_EQ(Curves::Segment::GetDistance(XPoint{0, 0}, XPoint{1, 1}), 2);
    EXPECT_EQ(Curves::Segment::GetDistance(XPoint{7, 7}, XPoint{7, 7}), 0);

    // Two linked segments share one parameter.
    auto* a = JqNew<Curves::LinearBezier>();
    auto* b = JqNew<Curves::LinearBezier>();
    form->Add(a, 0);
    form->Add(b, 0);
    a->OnSetPoint1(XPoint{0, 0});
    a->OnSetPoint2(XPoint{100, 0});
    b->OnSetPoint1(XPoint{100, 0});
    b->OnSetPoint2(XPoint{100, 100});
    a->OnSetIsLinked(true);
    b->OnSetIsLinked(true);
    // Each of the two segments takes half of the range: 0.25 is halfway along the first and 0.75
    // halfway along the second. GetLength still measures the one segment alone.
    EXPECT_EQ(a->GetPointAt(0.25), (XPoint{50, 0}));
    EXPECT_EQ(a->GetPointAt(0.75), (XPoint{100, 50}));
    EXPECT_EQ(a->GetLength(), 100);
}

TEST_F(CurvesTest, DivisionsMustBePositive) {
    auto* s = JqNew<Curves::SquareBezier>();
    // Discards earlier output so that the comparison below sees just the message from the refused
    // value.
    TakeOutput();
    s->OnSetNoOfDivisions(0);
    EXPECT_EQ(s->OnGetNoOfDivisions(), 16);
    EXPECT_EQ(TakeOutput(), "trace: \"only positive values allowed!\"\n");
    s->OnSetNoOfDivisions(4);
    EXPECT_EQ(s->OnGetNoOfDivisions(), 4);
}

TEST_F(CurvesTest, DrawsThickPiecesInItsColour) {
    root->Initialize(960, 540);
    auto* s = JqNew<Curves::CubicBezier>();
    form->Add(s, 0);
    s->OnSetColor(kRedColor);
    s->OnSetThickness(3);
    s->OnSetNoOfDivisions(1); // a zero-length piece, then one straight line
    s->OnSetPoint1(XPoint{100, 100});
    s->OnSetPoint2(XPoint{150, 300});
    s->OnSetPoint3(XPoint{250, 300});
    s->OnSetPoint4(XPoint{300, 100});
    root->Update();
    for (int dy = 0; dy < 3; ++dy)
        EXPECT_EQ(At(root->ScreenCanvas(), 200, 100 + dy), kRed) << dy;
    // Thickness 3 covers rows 100 to 102, counted downwards from the line, so row 103 is still
    // clear.
    EXPECT_EQ(At(root->ScreenCanvas(), 200, 103), 0u);
    EXPECT_EQ(At(root->ScreenCanvas(), 200, 150), 0u); // the curve's bulge is not drawn
}

} // namespace
