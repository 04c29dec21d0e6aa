// The skins' own layouts and behaviours: the scroll bar's tracker maths, the check box with
// caption, the colour button, the focus frame and the red progress bar.
#include "app/Resources/Colors.h"
#include "app/SkinBin/Controls.h"
#include "tests/app/skin_controls/skin_fixture.h"

namespace {

using namespace skin_test;

using SkinsTest = SkinTest;

TEST_F(SkinsTest, ScrollBarTracker) {
    auto* bar = JqNew<SkinBin::ScrollBar>();
    form->Add(bar, 0);
    // Auto-size goes off first so that the 80-pixel height set next stays; the travel worked out
    // below depends on it.
    bar->Tracker()->OnSetAutoSize(false);
    bar->Tracker()->OnSetBounds(JqNewRect(0, 100, 16, 180));
    ASSERT_EQ(JqGetRectH(bar->UpArrow()->OnGetBounds()), 16);
    ASSERT_EQ(JqGetRectH(bar->OnGetBounds()), 331);
    // The tops follow 16 + pos x span / total, with the span being travel x total / (total - page)
    // = 219 x 10 / 6 = 365. Position 4 gives 16 + 146 = 162, and position 6, the last, gives 16 +
    // 219 = 235, where the tracker meets the down arrow. With page 0, or with total equal to page,
    // which would divide by zero, the tracker rests at 16.
    struct Case {
        int32_t pos, page, total, top;
    };
    // travel = 331 - 2 x 16 - 80 = 219; for total 10 and page 4 the span is 365.
    const Case cases[] = {{6, 4, 10, 235}, {0, 4, 10, 16}, {4, 4, 10, 162},
                          {3, 0, 10, 16},  {0, 0, 0, 16},  {5, 5, 5, 16}};
    for (const Case& c : cases) {
        bar->ArrangeTracker(c.pos, c.page, c.total);
        const XRect t = bar->Tracker()->OnGetBounds();
        EXPECT_EQ(t.Y1, c.top) << c.pos << "/" << c.page << "/" << c.total;
        EXPECT_EQ(t.X1, 0);
        // Arranging moves the tracker but must not resize it.
        EXPECT_EQ(JqGetRectH(t), 80);
    }

    // A new height brings the down arrow to the bar's bottom.
    bar->OnSetBounds(JqNewRect(0, 0, 16, 200));
    EXPECT_EQ(bar->DownArrow()->OnGetBounds().Y2, 200);
}

TEST_F(SkinsTest, CheckBoxWithCaption) {
    auto* box = JqNew<SkinBin::CheckBoxWithCaption>();
    form->Add(box, 0);
    // The focus matters here: the caption is expected in the highlight colour.
    form->OnSetFocus(box);
    Settle();
    EXPECT_FALSE(box->OnGetIsChecked());
    EXPECT_TRUE(box->CaptionView()->OnGetVisible());
    EXPECT_EQ(box->FrameView()->OnGetBounds(), JqNewRect(0, 0, 27, 27));
    EXPECT_EQ(box->IconView()->OnGetBounds().X1, 5);
    // The caption starts 6 pixels right of the 27-pixel frame.
    EXPECT_EQ(box->CaptionView()->OnGetBounds().X1, 33);
    EXPECT_EQ(box->CaptionView()->OnGetBounds().Y1, 2);
    EXPECT_EQ(box->CaptionView()->OnGetColor(), Colors::HighlightTextColor);

    // Focused but disabled: the disabled text colour.
    box->OnSetIsDisabled(true);
    Settle();
    EXPECT_EQ(box->CaptionView()->OnGetColor(), Colors::DisableTextColor);
    EXPECT_EQ(Ascii(box->OnGetHelpString()), "Select/Deselect,Back");
}

TEST_F(SkinsTest, ColorButtonPaintsInsideItsBorder) {
    auto* b = JqNew<SkinBin::ColorButton>();
    form->Add(b, 0);
    Settle();
    EXPECT_EQ(b->ColorView()->OnGetBounds(), JqNewRect(5, 5, 27, 27));
    // Red is the colour before one is set.
    EXPECT_EQ(b->ColorView()->OnGetColor(), Colors::Red);
    EXPECT_EQ(b->ColorView()->NextSibling(), nullptr); // in front of the button's views
    b->OnSetColor(Colors::Green);
    b->OnSetBorderWidth(2);
    b->OnSetBounds(JqNewRect(0, 0, 40, 20));
    Settle();
    EXPECT_EQ(b->ColorView()->OnGetColor(), Colors::Green);
    // The border comes off each side of the 40 x 20 button: 40 - 2 = 38 and 20 - 2 = 18.
    EXPECT_EQ(b->ColorView()->OnGetBounds(), JqNewRect(2, 2, 38, 18));
}

TEST_F(SkinsTest, FocusFrameAndProgressLayouts) {
    auto* frame = JqNew<SkinBin::FocusFrame>();
    form->Add(frame, 0);
    frame->OnSetBorderWidth(3);
    frame->OnSetClientBounds(JqNewRect(10, 10, 60, 40));
    Settle();
    // The frame lies around its client area, so 3 pixels are added on each side: 10 - 3 = 7, 60 +
    // 3 = 63 and 40 + 3 = 43.
    EXPECT_EQ(frame->OnGetBounds(), JqNewRect(7, 7, 63, 43));
    // In the frame's own coordinates, 56 by 36, the picture sticks out one pixel to the left and
    // right and fits exactly in height.
    EXPECT_EQ(frame->FrameView()->OnGetBounds(), JqNewRect(-1, 0, 57, 36));

    auto* rdx = JqNew<SkinBin::ProgressRDX>();
    form->Add(rdx, 0);
    rdx->OnSetBounds(JqNewRect(0, 0, 200, 30));
    Settle();
    // The indicator's frame takes over the bar's full height of 30.
    EXPECT_EQ(JqGetRectH(rdx->IndicatorFrameView()->OnGetBounds()), 30);
    // No value was set, so 50 is what a new bar starts with.
    EXPECT_EQ(rdx->OnGetValue(), 50);

    auto* button = JqNew<SkinBin::Button>();
    form->Add(button, 0);
    Settle();
    EXPECT_EQ(button->CaptionView()->OnGetBounds().Y1, 2);
    EXPECT_EQ(Ascii(button->OnGetText()), "Text");
}

} // namespace
