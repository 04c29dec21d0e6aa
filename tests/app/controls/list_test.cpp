// The key-routing list form over a data source (AdjustFocus, reload, scrolling, Fixed,
// indicators) and the key-routing scroll form (clamping, EnsureVisible).
#include "app/Controls/PrimitivesListForm.h"
#include "tests/app/controls/controls_fixture.h"

namespace controls_test {

// One item of the data source: its index.
class Item : public XObject {
    JQ_CLASS(Item, XObject)
public:
    Item(XObject* owner, intptr_t arg) : XObject(owner, arg), index(int32_t(arg)) {}
    int32_t index;
};

// A recycled item control that keeps the data it is given.
class Row : public Forms::Ctrl {
    JQ_CLASS(Row, Forms::Ctrl)
public:
    Row(XObject* owner, intptr_t arg) : Forms::Ctrl(owner, arg) {}
    // Marks the held data along with whatever the base marks, so that an item stays reachable
    // while a row shows it.
    void Mark() override {
        JqMarkObject(data);
        Ctrl::Mark();
    }
    // Keeps the object that the list hands over on reload; Shown later reads this field to see
    // which item landed in which control.
    XObject* SetData(XObject* d) override {
        data = d;
        return d;
    }
    XObject* GetData(XObject*) override { return data; }
    XObject* data{};
};

// A list over count items with a cursor.
class TestList : public Primitives::KeyRoutingListForm {
    JQ_CLASS(TestList, Primitives::KeyRoutingListForm)
public:
    TestList(XObject* owner, intptr_t arg) : KeyRoutingListForm(owner, arg) {}
    // The vector holds plain pointers, so the items have to be marked here to stay reachable as
    // long as the list does.
    void Mark() override {
        JqMarkObjects(items.data(), items.size());
        KeyRoutingListForm::Mark();
    }
    // Replaces the data and sets the cursor without clamping it or reloading. Make calls it before
    // any control is added; a test that changes the cursor later has to call Reload itself.
    void SetItems(int32_t count, int32_t at) {
        items.clear();
        for (int32_t i = 0; i < count; ++i)
            items.push_back(JqNew<Item>(i));
        cursor = at;
    }
    // Moves the cursor from the first item, the last item or its present place, depending on mode,
    // and returns the distance really travelled. With 10 items and the cursor on 9, a delta of 1
    // returns 0; jumping to the last item from 4 returns 5.
    int32_t MoveCursor(int32_t delta, uint16_t mode) override {
        const int32_t n = int32_t(items.size());
        const int32_t from = mode == Primitives::kCursorFirst  ? 0
                             : mode == Primitives::kCursorLast ? n - 1
                                                               : cursor;
        const int32_t old = cursor;
        // The outer max matters for an empty list: n - 1 is -1 there, and the cursor must still
        // end at 0.
        cursor = std::max(0, std::min(n - 1, from + delta));
        return cursor - old;
    }
    // The offset counts from the cursor, not from the start of the data: with the cursor on 5,
    // offset -5 is item 0. Null marks a place before the first or after the last item.
    XObject* GetItemData(int32_t offset) override {
        const int32_t i = cursor + offset;
        return i >= 0 && i < int32_t(items.size()) ? items[size_t(i)] : nullptr;
    }
    int32_t GetItemsCount() override { return int32_t(items.size()); }
    std::vector<Item*> items;
    int32_t cursor = 0;
};

} // namespace controls_test

JQ_CLASS_TABLE(controls_test::Item, "controls_test::Item")
JQ_CLASS_TABLE(controls_test::Row, "controls_test::Row")
JQ_CLASS_TABLE(controls_test::TestList, "controls_test::TestList")

namespace {

using namespace controls_test;

class ListTest : public ControlsTest {
protected:
    // Builds a list of stacked rows and gives it the focus. The items per row, data and cursor are
    // set before the list joins the form, so the first layout already sees them. Rows are stacked
    // in one column even when perRow is 3; the grid cases test index arithmetic, not positions.
    TestList* Make(int32_t controls, int32_t items, int32_t cursor, int32_t perRow = 1) {
        auto* list = JqNew<TestList>();
        list->OnSetItemsPerRow(perRow);
        list->SetItems(items, cursor);
        for (int32_t i = 0; i < controls; ++i) {
            auto* r = JqNew<Row>();
            r->OnSetBounds(XRect{0, i * 30, 200, i * 30 + 30});
            list->Add(r, 0);
        }
        form->Add(list, 0);
        form->OnSetFocus(list);
        return list;
    }
    // The item index each control shows (-1 none).
    static std::vector<int32_t> Shown(TestList* list) {
        std::vector<int32_t> out;
        for (Forms::Ctrl* c = list->GetFirstCtrl(); c; c = list->GetNextCtrl(c)) {
            auto* item = JqCast<Item>(static_cast<Row*>(c)->data);
            // A control without data is recorded as -1, which makes unfilled places visible in the
            // expected vectors.
            out.push_back(item ? item->index : -1);
        }
        return out;
    }
    static int32_t Focus(TestList* list) { return list->GetIndexOf(JqCast<Forms::Ctrl>(list->OnGetFocus())); }
};

TEST_F(ListTest, ShortDataFillsFromTheTop) {
    auto* list = Make(5, 3, 0);
    Settle();
    EXPECT_EQ(Focus(list), 0);
    EXPECT_EQ(Shown(list), (std::vector<int32_t>{0, 1, 2, -1, -1}));
}

TEST_F(ListTest, AdjustFocusTable) {
    struct Case {
        int32_t controls, items, cursor, perRow, index, expected;
    };
    // The control at the returned index shows the cursor's item, and its neighbours follow from
    // that. In the first case, cursor 2 at index 4 would leave controls 0 and 1 without items, so
    // the index drops to 2. In the third, cursor 9 at index 0 would leave four controls empty
    // after it, so the index rises to 4.
    const Case cases[] = {
        {5, 10, 2, 1, 4, 2},   // pulled up so that control 0 shows item 0
        {5, 10, 5, 1, 4, 4},   // enough items on both sides
        {5, 10, 9, 1, 0, 4},   // cursor on the last item: pushed down to fill the controls
        {5, 3, 0, 1, 0, 0},    // short data stays at the top
        {5, 3, 2, 1, 0, 2},    // short data, cursor on its last item
        {9, 20, 5, 3, -1, 2},  // grid: -1 folds to the last column of the first row
        {9, 20, 10, 3, 10, 7}, // grid: 10 folds to the middle column of the last row
        {9, 4, 3, 3, 0, 3},    // grid, short data: pushed down by whole rows only
    };
    for (const Case& c : cases) {
        auto* list = Make(c.controls, c.items, c.cursor, c.perRow);
        // The index and control count are passed in, so the result is checked without a Settle and
        // does not depend on the current focus.
        EXPECT_EQ(list->AdjustFocus(c.index, c.controls), c.expected)
            << c.controls << "/" << c.items << " cursor " << c.cursor << " index " << c.index;
    }
}

TEST_F(ListTest, ReloadPullsTheFocusUp) {
    auto* list = Make(5, 10, 2);
    // Item 2 at control 4 would need items -2 and -1 above it, so the reload has to move the focus
    // to control 2.
    list->OnSetFocus(list->GetCtrlAt(4));
    Settle();
    EXPECT_EQ(Focus(list), 2);
    EXPECT_EQ(Shown(list), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(ListTest, ScrollItemsShiftsAtTheLastControl) {
    auto* list = Make(5, 10, 4);
    list->OnSetFocus(list->GetCtrlAt(4));
    Settle();
    ASSERT_EQ(Shown(list), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // The focus already sits on the last control, so the cursor goes from 4 to 5 and the data
    // moves up by one. The new contents are there without a Settle.
    EXPECT_EQ(list->ScrollItems(1), 1);
    EXPECT_EQ(Focus(list), 4);
    EXPECT_EQ(Shown(list), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // Inside the controls the focus moves and the data stays.
    list->OnSetFocus(list->GetCtrlAt(2));
    // Control 2 shows item 3 at this point. The focus was moved by hand, so the cursor has to be
    // set to match or the two would disagree.
    list->cursor = 3;
    EXPECT_EQ(list->ScrollItems(-1), -1);
    EXPECT_EQ(Focus(list), 1);
    EXPECT_EQ(Shown(list), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // At the last item nothing moves.
    list->cursor = 9;
    list->Reload();
    Settle();
    const std::vector<int32_t> before = Shown(list);
    EXPECT_EQ(list->ScrollItems(1), 0);
    EXPECT_EQ(Shown(list), before);
    list->ScrollToFirst();
    Settle();
    EXPECT_EQ(list->cursor, 0);
    EXPECT_EQ(Focus(list), 0);
    EXPECT_EQ(Shown(list), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    list->ScrollToLast();
    Settle();
    // The last item lands on the last control, giving a full page of items 5 to 9 instead of item
    // 9 followed by empty controls.
    EXPECT_EQ(list->cursor, 9);
    EXPECT_EQ(Focus(list), 4);
    EXPECT_EQ(Shown(list), (std::vector<int32_t>{5, 6, 7, 8, 9}));
}

TEST_F(ListTest, PagesMoveByTheControlCount) {
    auto* list = Make(5, 12, 0);
    Settle();
    // The cursor moves by the five controls while the focus stays on control 0, so the page starts
    // at item 5.
    EXPECT_EQ(list->ScrollPages(1), 5);
    Settle();
    EXPECT_EQ(list->cursor, 5);
    EXPECT_EQ(Focus(list), 0);
    EXPECT_EQ(Shown(list), (std::vector<int32_t>{5, 6, 7, 8, 9}));
    EXPECT_EQ(list->ScrollPages(1), 5); // the cursor stops at item 10, the focus fills the controls
    Settle();
    // Cursor 10 at control 0 would show just items 10 and 11. Moving the focus to control 3 puts
    // item 11 on the last control and item 7 on the first.
    EXPECT_EQ(Shown(list), (std::vector<int32_t>{7, 8, 9, 10, 11}));
    EXPECT_EQ(Focus(list), 3);
    // Two rows up fit inside the controls: the cursor goes from 10 to 8, the focus from 3 to 1,
    // and the items shown stay the same.
    EXPECT_EQ(list->ScrollRows(-2), -2);
    Settle();
    EXPECT_EQ(list->cursor, 8);
    EXPECT_EQ(Focus(list), 1);
}

TEST_F(ListTest, FixedKeepsTheFocusUntilCleared) {
    auto* list = Make(5, 10, 7);
    list->OnSetFixed(true);
    list->OnSetFocus(list->GetCtrlAt(0));
    Settle();
    EXPECT_EQ(Focus(list), 0);
    // With Fixed set, the focus stays on control 0 although item 9 is the last one, so the two
    // controls after it stay empty.
    EXPECT_EQ(Shown(list), (std::vector<int32_t>{7, 8, 9, -1, -1}));
    list->ScrollItems(1);
    Settle();
    EXPECT_EQ(Focus(list), 0);
    EXPECT_EQ(Shown(list), (std::vector<int32_t>{8, 9, -1, -1, -1}));
    list->OnSetFixed(false);
    // The cursor is on item 8 by now; at control 3 the last control gets item 9 and none is left
    // empty.
    EXPECT_EQ(Focus(list), 3); // moved at once so that the controls fill
}

TEST_F(ListTest, IndicatorsShowItemsBeyondTheControls) {
    auto* list = Make(3, 5, 0);
    auto* prev = JqNew<Forms::Indicator>();
    auto* next = JqNew<Forms::Indicator>();
    form->Add(prev, 0);
    form->Add(next, 0);
    list->OnSetPrevIndicator(prev);
    list->OnSetNextIndicator(next);
    Settle();
    EXPECT_FALSE(prev->OnGetEnabled());
    EXPECT_TRUE(next->OnGetEnabled());
    // Item 2 at control 1 shows items 1 to 3, which leaves item 0 before and item 4 after the
    // controls, so both indicators light up.
    list->cursor = 2;
    list->OnSetFocus(list->GetCtrlAt(1));
    list->Reload();
    Settle();
    EXPECT_TRUE(prev->OnGetEnabled());
    EXPECT_TRUE(next->OnGetEnabled());
    auto* all = Make(5, 5, 0);
    auto* prev2 = JqNew<Forms::Indicator>();
    auto* next2 = JqNew<Forms::Indicator>();
    form->Add(prev2, 0);
    form->Add(next2, 0);
    // Both start enabled, so finding them disabled afterwards proves that the list switched them
    // off and that this is not just their initial state.
    prev2->OnSetEnabled(true);
    next2->OnSetEnabled(true);
    all->OnSetPrevIndicator(prev2);
    all->OnSetNextIndicator(next2);
    Settle();
    EXPECT_FALSE(prev2->OnGetEnabled());
    EXPECT_FALSE(next2->OnGetEnabled());
}

TEST_F(ListTest, EmptyListFocusesNothing) {
    auto* list = Make(4, 0, 0);
    Settle();
    EXPECT_EQ(list->OnGetFocus(), nullptr);
    EXPECT_EQ(Shown(list), (std::vector<int32_t>{-1, -1, -1, -1}));
    EXPECT_EQ(list->ScrollPages(1), 0);
    // On an empty list DoScrollItems answers -1, whereas ScrollPages above answers 0.
    EXPECT_EQ(list->DoScrollItems(1), -1);
}

class ScrollFormTest : public ControlsTest {
protected:
    // The form is 200 by 100, so the scroll limits below follow directly from the children's
    // bottom edges.
    void SetUp() override {
        ControlsTest::SetUp();
        sf = JqNew<Primitives::KeyRoutingScrollForm>();
        sf->OnSetBounds(XRect{0, 0, 200, 100});
        form->Add(sf, 0);
        form->OnSetFocus(sf);
    }
    Forms::Ctrl* Child(XRect r) {
        auto* c = JqNew<Forms::Ctrl>();
        c->OnSetBounds(r);
        sf->Add(c, 0);
        return c;
    }
    Primitives::KeyRoutingScrollForm* sf{};
};

TEST_F(ScrollFormTest, ScrollPosIsClamped) {
    Child(XRect{0, 0, 200, 200});
    // The content is 200 high in a page of 100, which leaves 100 to scroll vertically and nothing
    // horizontally.
    EXPECT_EQ(sf->OnGetMaxScrollPos(), (XPoint{0, 100}));
    sf->OnSetScrollPos(XPoint{-5, 1000});
    EXPECT_EQ(sf->OnGetScrollPos(), (XPoint{0, 100}));
    // Scrolling down by 100 moves the content area up by the same amount.
    EXPECT_EQ(sf->GetContentArea(), (XRect{0, -100, 200, 100}));
    EXPECT_PANIC(sf->OnSetMaxScrollPos(XPoint{}), "The property 'MaxScrollPos' is READ ONLY.");
}

TEST_F(ScrollFormTest, AutoScrollBringsTheFocusIntoThePage) {
    Child(XRect{0, 0, 200, 40});
    Forms::Ctrl* below = Child(XRect{0, 150, 200, 180});
    Forms::Ctrl* tall = Child(XRect{0, 200, 200, 400});
    sf->OnSetAutoScroll(true);
    sf->OnSetFocus(below);
    // The child's bottom edge is at 180 and the page is 100 high, so scrolling by 80 is just
    // enough to show it.
    EXPECT_EQ(sf->OnGetScrollPos(), (XPoint{0, 80}));
    EXPECT_EQ(below->OnGetBounds().Y2, 100); // bottom edge on the page's bottom
    sf->OnSetFocus(tall);
    EXPECT_EQ(tall->OnGetBounds().Y1, 0); // taller than the page: its top on the page's top
    sf->ScrollLines(0, -3);
    // The tall child had brought the position to 200; three lines back give 170, so a line is 10
    // pixels.
    EXPECT_EQ(sf->OnGetScrollPos(), (XPoint{0, 170}));
    sf->OnSetScrollPos(XPoint{0, 0});
    // Scrolling shifts the children's own bounds, so returning to 0 must restore them exactly.
    EXPECT_EQ(below->OnGetBounds(), (XRect{0, 150, 200, 180})); // back where it started
}

} // namespace
