// The focus frame and navigator layouts around their client bounds.
#include "app/Controls/Cursor.h"
#include "tests/app/controls/controls_fixture.h"

namespace {

using namespace controls_test;

// Checks how the focus frame and the navigator work out their own bounds from a client rectangle.
// SetUp adds a navigator to the form with arrows that are 10 pixels thick on the side facing the
// client, so the expected rectangles can be computed by hand. The tests set client bounds, let the
// layout run through Settle or a direct Refresh, then compare the group's bounds and the arrows'
// origins, which are relative to the group.
class CursorTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        nav = JqNew<Cursor::Navigator>();
        form->Add(nav, 0);
        nav->OnSetUpBitmap(Solid(20, 10, kWhite));
        nav->OnSetDownBitmap(Solid(20, 10, kWhite));
        nav->OnSetLeftBitmap(Solid(10, 20, kWhite));
        nav->OnSetRightBitmap(Solid(10, 20, kWhite));
    }
    static XPoint Origin(Views::Image* v) { return XPoint{v->OnGetBounds().X1, v->OnGetBounds().Y1}; }
    Cursor::Navigator* nav{};
};

TEST_F(CursorTest, FocusFrameGrowsByTheBorder) {
    auto* frame = JqNew<Cursor::FocusFrame>();
    form->Add(frame, 0);
    frame->OnSetBorderWidth(4);
    frame->OnSetClientBounds(XRect{100, 50, 300, 90});
    Settle();
    // Each edge moves out by the border width: 100 - 4 = 96 and 300 + 4 = 304. The inner view
    // starts at 0,0 because its bounds are relative to the frame.
    EXPECT_EQ(frame->OnGetBounds(), (XRect{96, 46, 304, 94}));
    EXPECT_EQ(frame->FrameView()->OnGetBounds(), (XRect{0, 0, 208, 48}));
    EXPECT_FALSE(frame->FrameView()->OnGetDrawInterior());
    Resources::Bitmap* b = Solid(9, 9, kRed);
    frame->OnSetFrameBitmap(b);
    EXPECT_EQ(frame->FrameView()->OnGetBitmap(), b);
}

TEST_F(CursorTest, NavigatorSurroundsTheClient) {
    nav->OnSetClientBounds(XRect{100, 100, 200, 150});
    Settle();
    // The group is the client plus 10 pixels of arrow on each side, 120 by 70. The up arrow is
    // centred at (120 - 20) / 2 = 50 and the left arrow at (70 - 20) / 2 = 25.
    EXPECT_EQ(nav->OnGetBounds(), (XRect{90, 90, 210, 160}));
    EXPECT_EQ(Origin(nav->UpArrow()), (XPoint{50, 0}));
    EXPECT_EQ(Origin(nav->DownArrow()), (XPoint{50, 60}));
    EXPECT_EQ(Origin(nav->LeftArrow()), (XPoint{0, 25}));
    EXPECT_EQ(Origin(nav->RightArrow()), (XPoint{110, 25}));
    // Arrows whose flag is false stay hidden but keep their room.
    EXPECT_FALSE(nav->UpArrow()->OnGetVisible());
    nav->OnSetUp(true);
    EXPECT_TRUE(nav->UpArrow()->OnGetVisible());
}

TEST_F(CursorTest, NavigatorOffsets) {
    struct Case {
        XPoint up, down, left, right;
        XRect group;
        XPoint upAt, downAt, leftAt, rightAt;
    };
    // An outward offset enlarges the group: down by 5 moves the bottom from 160 to 165. An inward
    // offset moves just the arrow: down by -5 puts it at 55 while the bottom stays at 160.
    const Case cases[] = {
        {{}, {0, 5}, {}, {}, {90, 90, 210, 165}, {50, 0}, {50, 65}, {0, 25}, {110, 25}},
        {{}, {0, -5}, {}, {}, {90, 90, 210, 160}, {50, 0}, {50, 55}, {0, 25}, {110, 25}},
        {{3, -4}, {}, {}, {}, {90, 86, 210, 160}, {53, 0}, {50, 60}, {0, 25}, {110, 25}},
        {{0, 4}, {2, 0}, {}, {}, {90, 90, 210, 160}, {50, 4}, {52, 60}, {0, 25}, {110, 25}},
        {{}, {}, {-6, 2}, {7, -1}, {84, 90, 217, 160}, {50, 0}, {50, 60}, {0, 27}, {117, 24}},
        {{}, {}, {6, 0}, {-7, 0}, {90, 90, 210, 160}, {50, 0}, {50, 60}, {6, 25}, {103, 25}},
    };
    for (const Case& c : cases) {
        nav->OnSetUpOffset(c.up);
        nav->OnSetDownOffset(c.down);
        nav->OnSetLeftOffset(c.left);
        nav->OnSetRightOffset(c.right);
        nav->OnSetClientBounds(XRect{100, 100, 200, 150});
        // The direct call lays out at once, so the checks need no Settle; the one at the end of
        // the loop handles pending work before the next case.
        nav->Refresh(nullptr);
        EXPECT_EQ(nav->OnGetBounds(), c.group);
        EXPECT_EQ(Origin(nav->UpArrow()), c.upAt);
        EXPECT_EQ(Origin(nav->DownArrow()), c.downAt);
        EXPECT_EQ(Origin(nav->LeftArrow()), c.leftAt);
        EXPECT_EQ(Origin(nav->RightArrow()), c.rightAt);
        Settle();
    }
}

} // namespace
