// The bar control: value and keys, and the layout of the indicator styles.
#include "app/Controls/Progress.h"
#include "tests/app/controls/controls_fixture.h"

namespace {

using namespace controls_test;
namespace K = Core::KeyCode;

// Checks the bar control in two ways: how keys and setters change its value, and where the
// indicator ends up for a given style and value. Make adds a focused bar of 220 by 20 unless told
// otherwise, so half of its full length is 110. Layout is posted rather than done in the setters,
// so the geometry tests call Settle before reading bounds and the indicator position.
class ProgressTest : public ControlsTest {
protected:
    Progress::Progress* Make(XRect bounds = {0, 0, 220, 20}) {
        auto* p = JqNew<Progress::Progress>();
        p->OnSetBounds(bounds);
        form->Add(p, 0);
        form->OnSetFocus(p);
        return p;
    }
};

TEST_F(ProgressTest, KeysChangeTheValueAndSignalAtTheLimit) {
    auto* p = Make();
    p->OnSetOnValueChanged(rec->Slot());
    p->OnSetValue(100);
    EXPECT_EQ(Press(K::Right), p);
    EXPECT_EQ(p->OnGetValue(), 100);
    // The key signals and is consumed even though the value is already at its limit. Setting the
    // value in code did not signal.
    EXPECT_EQ(rec->count, 1);
    p->OnSetStep(30);
    Press(K::Left);
    EXPECT_EQ(p->OnGetValue(), 70);
    p->OnSetValue(-4);
    // The setter clamps to the minimum, so -4 is stored as 0.
    EXPECT_EQ(p->OnGetValue(), 0);
    p->OnSetReadOnly(true);
    EXPECT_EQ(Press(K::Left), nullptr);
    EXPECT_EQ(Press(K::Right), nullptr);
    // Right and Left signalled once each; the two read-only presses and the setter calls added
    // nothing.
    EXPECT_EQ(rec->count, 2);
}

TEST_F(ProgressTest, FrameIndicatorLayouts) {
    struct Case {
        uint16_t style;
        int32_t value;
        bool inverse;
        XRect indicator;
        int32_t pos;
    };
    // In these rows the position is the indicator's right edge less 10: 120 gives 110, and an
    // empty fill gives -10. The knob is 20 wide and its left edge travels from 0 to 200.
    const Case cases[] = {
        {Progress::kFill, 50, false, {0, 0, 120, 20}, 110},
        {Progress::kFill, 0, false, {0, 0, 0, 20}, -10},
        {Progress::kFill, 0, true, {0, 0, 220, 20}, 210}, // inverse at Min: full
        {Progress::kKnob, 100, false, {200, 0, 220, 20}, 210},
        {Progress::kKnob, 0, false, {0, 0, 20, 20}, 10},
        {Progress::kSegment, 50, false, {120, 0, 122, 20}, 112},
        {Progress::kSegment, 0, false, {0, 0, 22, 20}, 12},
    };
    auto* p = Make();
    p->OnSetIndicatorFrameBitmap(Solid(30, 12, kRed));
    for (const Case& c : cases) {
        p->OnSetStretchIndicator(c.style);
        p->OnSetInverse(c.inverse); // stored only: the value setter posts the layout
        p->OnSetValue(c.value);
        // Two neighbouring rows share the value 0, so the layout is requested explicitly and does
        // not depend on the value having changed.
        p->PostRefresh();
        Settle();
        EXPECT_EQ(p->IndicatorFrameView()->OnGetBounds(), c.indicator) << c.style << " " << c.value;
        EXPECT_EQ(p->OnGetCurrentIndicatorPos(), c.pos) << c.style << " " << c.value;
    }
}

TEST_F(ProgressTest, ImageIndicatorAndMargins) {
    auto* p = Make();
    p->OnSetIndicatorImageBitmap(Solid(10, 10, kGreen));
    p->IndicatorImageView()->OnSetBounds(XRect{0, 0, 10, 10});
    p->OnSetIndicatorTopLeft(XPoint{10, 5});
    // A positive bottom-right margin reduces the usable width: 220 - 10 - 10 = 200.
    p->OnSetIndicatorBottomRight(XPoint{10, 0});
    p->OnSetValue(50);
    Settle();
    // a = 200: the knob image is centred on 10 + 100.
    EXPECT_EQ(p->IndicatorImageView()->OnGetBounds(), (XRect{105, 5, 115, 15}));
    EXPECT_EQ(p->OnGetCurrentIndicatorPos(), 115);
    p->OnSetStretchIndicator(Progress::kFill);
    Settle();
    // As a fill, the image starts at the left margin, 10, and ends at 10 + 100 = 110.
    EXPECT_EQ(p->IndicatorImageView()->OnGetBounds(), (XRect{10, 5, 110, 15}));
}

TEST_F(ProgressTest, VerticalSegmentImageUsesHeights) {
    auto* p = Make(XRect{0, 0, 20, 220});
    p->OnSetPositionMode(0);
    p->OnSetIndicatorImageBitmap(Solid(10, 10, kGreen));
    p->IndicatorImageView()->OnSetBounds(XRect{0, 0, 10, 10});
    p->OnSetStretchIndicator(Progress::kSegment);
    p->OnSetValue(50);
    Settle();
    // Half of the height 220 is 110, and the segment, 2 pixels high, is centred there. The
    // position is its lower edge, 111.
    EXPECT_EQ(p->IndicatorImageView()->OnGetBounds(), (XRect{0, 109, 10, 111}));
    EXPECT_EQ(p->OnGetCurrentIndicatorPos(), 111);
}

TEST_F(ProgressTest, EmptyRangeIsWidenedAndNoBitmapStillGivesAPosition) {
    auto* p = Make();
    p->OnSetMin(5);
    p->OnSetMax(5);
    p->OnSetValue(5);
    Settle();
    // Equal limits would leave a range of zero to divide by, so Max is raised to 6. Value 5 then
    // maps to 0 and value 6 to the full width of 220.
    EXPECT_EQ(p->OnGetMax(), 6);
    EXPECT_EQ(p->OnGetCurrentIndicatorPos(), 0);
    p->OnSetValue(6);
    Settle();
    EXPECT_EQ(p->OnGetCurrentIndicatorPos(), 220);
    p->OnSetBgImageBitmap(Solid(10, 10, kBlue));
    p->OnSetBackgroundImageTopLeft(XPoint{2, 3});
    // Unlike the indicator's margin, this offset is added to the far corner, so negative numbers
    // move it inwards: 220 - 2 = 218 and 20 - 3 = 17.
    p->OnSetBackgroundImageBottomRight(XPoint{-2, -3});
    Settle();
    EXPECT_EQ(p->BgImageView()->OnGetBounds(), (XRect{2, 3, 218, 17}));
}

} // namespace
