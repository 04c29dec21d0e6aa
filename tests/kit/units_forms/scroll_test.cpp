// Scroll forms, scroll bars and indicators.
#include "kit/units/Forms/Indicator.h"
#include "kit/units/Forms/ScrollBar.h"
#include "kit/units/Forms/ScrollForm.h"
#include "kit/units/Resources/Bitmap.h"
#include "tests/kit/units_core/kit_test.h"

namespace {

using namespace kit_test;
using Forms::ScrollForm;

// A scroll bar that records where its thumb would go, and a listener of its OnScroll.
class TrackerBar : public Forms::ScrollBar {
    JQ_CLASS(TrackerBar, Forms::ScrollBar)
public:
    TrackerBar(XObject* owner, intptr_t arg) : Forms::ScrollBar(owner, arg) {}
    // Records what the bar would have drawn; tracker stays empty until the bar first arranges
    // itself.
    void ArrangeTracker(int32_t pos, int32_t page, int32_t content) override {
        tracker = {pos, page, content};
    }
    void Scrolled(XObject*) { ++scrolled; }
    std::vector<int32_t> tracker;
    int scrolled = 0;
};

class ScrollTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        root = MakeRoot();
        form = JqNew<ScrollForm>();
        form->OnSetBounds(JqNewRect(0, 0, 100, 100));
        root->Add(form, 0);
        root->OnSetFocus(form);
    }
    // r is in the form's coordinates at the time of the call. The tests add controls before
    // scrolling, so bounds start out equal to content coordinates.
    Forms::Ctrl* AddCtrl(XRect r) {
        auto* c = JqNew<Forms::Ctrl>();
        c->OnSetBounds(r);
        form->Add(c, 0);
        return c;
    }
    ProbeRoot* root{};
    ScrollForm* form{};
};

// The maximum is content minus page and may be negative: 100 - 200 = -100 and 50 - 100 = -50. The
// position itself never follows it below 0.
TEST_F(ScrollTest, SmallContentNeverScrolls) {
    form->OnSetBounds(JqNewRect(0, 0, 200, 100));
    Forms::Ctrl* c = AddCtrl({0, 0, 100, 50});
    form->OnSetScrollPos(XPoint{50, 50});
    EXPECT_EQ(form->OnGetScrollPos(), (XPoint{0, 0}));
    EXPECT_EQ(form->OnGetMaxScrollPos(), (XPoint{-100, -50}));
    EXPECT_EQ(c->OnGetBounds(), (XRect{0, 0, 100, 50}));
    EXPECT_PANIC(form->OnSetMaxScrollPos(XPoint{}), "The property 'MaxScrollPos' is READ ONLY.");
}

// Content 300 wide in a page of 100 gives a maximum of 200, so 500 is cut to 200 and the control's
// left edge moves to 0 - 200 = -200.
TEST_F(ScrollTest, PositionIsClampedAndMovesTheContent) {
    Forms::Ctrl* c = AddCtrl({0, 0, 300, 100});
    form->OnSetScrollPos(XPoint{500, 0});
    EXPECT_EQ(form->OnGetScrollPos(), (XPoint{200, 0}));
    EXPECT_EQ(c->OnGetBounds(), (XRect{-200, 0, 100, 100}));
    // A line is 10 pixels, 200 - 10 = 190, and a page is the form's width, 190 - 100 = 90.
    form->ScrollLines(-1, 0);
    EXPECT_EQ(c->OnGetBounds(), (XRect{-190, 0, 110, 100}));
    form->ScrollPages(-1, 0);
    EXPECT_EQ(form->OnGetScrollPos(), (XPoint{90, 0}));
    form->OnSetScrollPos(XPoint{-5, 0});
    EXPECT_EQ(c->OnGetBounds(), (XRect{0, 0, 300, 100}));
}

// Scrolling shifts the content and keeps its own offset: 20 - 10 = 10, then back to 20. Aligning
// the first control with the form's edge would lose those 20 pixels.
TEST_F(ScrollTest, ContentAtAPositiveOffsetComesBackWhenScrolledBack) {
    Forms::Ctrl* c = AddCtrl({20, 0, 320, 100});
    form->OnSetScrollPos(XPoint{10, 0});
    EXPECT_EQ(c->OnGetBounds(), (XRect{10, 0, 310, 100}));
    form->OnSetScrollPos(XPoint{0, 0});
    EXPECT_EQ(c->OnGetBounds(), (XRect{20, 0, 320, 100}));
}

TEST_F(ScrollTest, AutoScrollBringsTheFocusIntoThePage) {
    Forms::Ctrl* a = AddCtrl({0, 0, 100, 40});
    Forms::Ctrl* b = AddCtrl({0, 80, 100, 130}); // 30 below the page
    Forms::Ctrl* tall = AddCtrl({0, 200, 100, 400});
    form->OnSetFocus(a);
    form->OnSetAutoScroll(true);
    // Scrolls by the least that shows b, which ends at 130: 130 - 100 = 30. From then on tall lies
    // at 170 on the form, so its target needs the current position added: 170 + 30 = 200.
    form->OnSetFocus(b);
    EXPECT_EQ(form->OnGetScrollPos(), (XPoint{0, 30}));
    form->OnSetFocus(tall); // taller than the page: its top edge is aligned
    EXPECT_EQ(form->OnGetScrollPos(), (XPoint{0, 200}));
    EXPECT_EQ(tall->OnGetBounds().Y1, 0);
    form->OnSetFocus(a); // starts before the page: scrolled back to its start
    EXPECT_EQ(form->OnGetScrollPos(), (XPoint{0, 0}));
}

TEST_F(ScrollTest, SelectLowerPastTheLastControlScrollsToTheBottom) {
    Forms::Ctrl* last = AddCtrl({0, 0, 100, 40});
    auto* text = Probe("text");
    text->extent = JqNewRect(0, 50, 100, 250); // content below the controls
    form->Add(text, 0);
    form->OnSetFocus(last);
    form->OnSetAutoScroll(true);
    // With no control left to select, the form scrolls to the end of its content and still returns
    // null. That end comes from the text, not from a control: 250 - 100 = 150.
    EXPECT_EQ(form->SelectLower(), nullptr);
    EXPECT_EQ(form->OnGetScrollPos(), (XPoint{0, 150}));
    EXPECT_EQ(form->SelectUpper(), nullptr);
    EXPECT_EQ(form->OnGetScrollPos(), (XPoint{0, 0}));
}

TEST_F(ScrollTest, BarsFollowThePositionAndDriveIt) {
    AddCtrl({0, 0, 100, 400});
    auto* bar = JqNew<TrackerBar>();
    form->Add(bar, 0); // excluded from the content
    form->OnSetVertScrollBar(bar);
    RunPass();
    EXPECT_EQ(bar->OnGetContent(), 400);
    EXPECT_EQ(bar->OnGetPage(), 100);
    EXPECT_EQ(bar->OnGetPos(), 0);
    EXPECT_EQ(bar->OnGetBounds(), (XRect{0, 0, 30, 70}));
    form->ScrollLines(0, 3);
    RunPass();
    EXPECT_EQ(bar->OnGetPos(), 30);
    EXPECT_EQ(bar->OnGetBounds(), (XRect{0, 0, 30, 70})); // the bar does not scroll
    // The step is in pixels and adds to the form's position, 30 + 100 = 130; no pass is needed
    // before the form shows it.
    EXPECT_TRUE(bar->Scroll(100));
    EXPECT_EQ(form->OnGetScrollPos(), (XPoint{0, 130}));
    // Detached, and with no OnScroll listener, the bar has nothing to drive and reports false.
    form->OnSetVertScrollBar(nullptr);
    EXPECT_FALSE(bar->Scroll(1));
}

// Bars placed outside the form (a frame beside it) are held by the form alone.
TEST_F(ScrollTest, BarsOutsideTheFormOutliveCollections) {
    AddCtrl({0, 0, 400, 400});
    auto* vert = JqNew<TrackerBar>();
    auto* horz = JqNew<TrackerBar>();
    form->OnSetVertScrollBar(vert);
    form->OnSetHorzScrollBar(horz);
    RunPass();
    // The bars are never added to a group, so the form's two properties must keep them reachable
    // here; otherwise vert and horz would dangle in the checks below.
    JqReclaimMemory();
    form->ScrollLines(2, 3);
    RunPass();
    EXPECT_EQ(form->OnGetVertScrollBar()->OnGetPos(), 30);
    EXPECT_EQ(form->OnGetHorzScrollBar()->OnGetPos(), 20);
    EXPECT_EQ(vert->OnGetContent(), 400);
    EXPECT_EQ(horz->OnGetContent(), 400);
}

TEST_F(ScrollTest, ScrollBarModelClampsOnlyWhatItArranges) {
    auto* bar = JqNew<TrackerBar>();
    bar->OnSetOnScroll(JqSlot<&TrackerBar::Scrolled>(bar));
    // With content 100 and page 50 the thumb can go no further than 100 - 50 = 50, so the tracker
    // gets 50, while the property keeps 80 until the next Scroll.
    bar->OnSetPos(80);
    EXPECT_EQ(bar->tracker, (std::vector<int32_t>{50, 50, 100}));
    EXPECT_EQ(bar->OnGetPos(), 80);
    EXPECT_TRUE(bar->Scroll(1));
    EXPECT_EQ(bar->OnGetPos(), 50);
    // Read with no pass in between, so the signal has to arrive before Scroll returns.
    EXPECT_EQ(bar->scrolled, 1);
    EXPECT_TRUE(bar->Scroll(-100));
    EXPECT_EQ(bar->OnGetPos(), 0);
    EXPECT_TRUE(bar->Scroll(-1)); // nothing to move: no signal
    EXPECT_EQ(bar->scrolled, 2);
    // A page as large as the content leaves nothing to scroll, so the tracker gets zeros; the bar
    // hides itself for this only when AutoHide is on.
    bar->OnSetPage(100);
    EXPECT_EQ(bar->tracker, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_TRUE(bar->OnGetVisible());
    bar->OnSetAutoHide(true);
    EXPECT_FALSE(bar->OnGetVisible());
    bar->UpdateCtrlState(3, 0);
    EXPECT_FALSE(bar->OnGetEnabled());
    EXPECT_FALSE(bar->Scroll(1));
}

TEST_F(ScrollTest, ImageIndicatorSwitchesItsPictureByItself) {
    auto* ind = JqNew<Forms::ImageIndicator>();
    root->Add(ind, 0);
    EXPECT_EQ(ind->GetImage()->OnGetBounds(), (XRect{0, 0, 60, 60}));
    EXPECT_EQ(ind->GetImage()->OnGetAlignH(), 1);
    auto* on = JqNew<Resources::Bitmap>();
    auto* off = JqNew<Resources::Bitmap>();
    ind->OnSetEnabledBitmap(on);
    ind->OnSetDisabledBitmap(off);
    EXPECT_EQ(ind->GetImage()->OnGetBitmap(), off);
    // Clears the areas left by the set-up, so that what Areas returns below comes from the switch
    // of picture alone.
    root->Update();
    ind->OnSetEnabled(true);
    EXPECT_EQ(ind->GetImage()->OnGetBitmap(), on);
    EXPECT_EQ(Areas(root), (std::vector<XRect>{{0, 0, 60, 60}}));
    ind->OnSetBounds(JqNewRect(10, 10, 40, 30));
    EXPECT_EQ(ind->GetImage()->OnGetBounds(), (XRect{0, 0, 30, 20}));
    EXPECT_FALSE(ind->Scroll()); // not connected
    JqReclaimMemory();           // the embedded image and the bitmaps survive with the indicator
    EXPECT_EQ(ind->GetImage()->OnGetBitmap(), on);
}

} // namespace

JQ_CLASS_TABLE(TrackerBar, "Test::TrackerBar")
