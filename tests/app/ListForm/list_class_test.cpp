// The list framework on the tests' own list family: recycled item controls, the data cursor,
// key navigation and paging, posted reloads and layouts pass by pass, and the getter table.
#include "app/ListForm/GridViews.h"
#include "app/ListForm/MediaLists.h"
#include "app/ListForm/OptionList.h"
#include "app/ListForm/SystemInfoList.h"
#include "tests/app/ListForm/list_fixture.h"

namespace list_test {

// A subclass of a listed list: the getter table matches exact classes only.
class DerivedOptionList : public ListForm::OptionList {
    JQ_CLASS(DerivedOptionList, ListForm::OptionList)
public:
    using OptionList::OptionList;
};

} // namespace list_test

JQ_CLASS_TABLE(list_test::DerivedOptionList, "list_test::DerivedOptionList")

namespace {

using namespace list_test;
using Rows = std::vector<std::string>;
constexpr uint16_t kDown = Core::KeyCode::Down;
constexpr uint16_t kUp = Core::KeyCode::Up;

TEST_F(ListFormTest, ItemControlsAreMadeOnceAndRecycled) {
    auto* list = JqNew<RowList>();
    list->rows = 3;
    list->OnSetOnActivateOption(rec->Slot());
    form->Add(list, 0);
    list->Initialize(nullptr);
    const std::vector<Forms::Ctrl*> items = list->Items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(list->OnGetItemNum(), 3);
    EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), 3);
    for (int32_t i = 0; i < 5; ++i) {
        auto* item = static_cast<ListForm::ListItem*>(items[size_t(i)]);
        EXPECT_EQ(item->OnGetTag(), i);
        EXPECT_EQ(item->OnGetOnActivate(), rec->Slot());
        EXPECT_EQ(item->OnGetVisible(), i < 3) << i;
        EXPECT_EQ(item->OnGetEnabled(), i < 3) << i;
    }
    Settle();
    EXPECT_EQ(Shown(list), (Rows{"row 0", "row 1", "row 2"}));

    // Up to all five and down to none: the same controls, only shown or hidden.
    for (int32_t n : {5, 0, 2}) {
        list->OnSetItemNum(n);
        EXPECT_EQ(list->Items(), items);
        EXPECT_EQ(list->GetCount(), 5);
        for (int32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(items[size_t(i)]->OnGetVisible(), i < n) << n << " " << i;
            EXPECT_EQ(items[size_t(i)]->OnGetEnabled(), i < n) << n << " " << i;
        }
    }
}

TEST_F(ListFormTest, ListFirstSetUpEmptyGetsItsControlsLater) {
    auto* list = JqNew<RowList>();
    list->MaxItemNum = 0; // as a list that learns its size only with its data
    list->rows = 0;
    form->Add(list, 0);
    form->OnSetFocus(list);
    list->Initialize(nullptr);
    Settle();
    EXPECT_TRUE(list->Items().empty());
    EXPECT_EQ(list->OnGetItemNum(), 0);

    list->MaxItemNum = 5;
    list->rows = 3;
    list->Initialize(nullptr);
    Settle();
    ASSERT_EQ(list->Items().size(), 5u);
    EXPECT_EQ(Shown(list), (Rows{"row 0", "row 1", "row 2"}));
    EXPECT_FALSE(list->Items()[3]->OnGetVisible());
}

TEST_F(ListFormTest, WithoutItemClassNoControlIsMade) {
    auto* list = Lock(JqNew<ListForm::ListClass>());
    list->MaxItemNum = 4;
    list->OnSetItemNum(2);
    EXPECT_EQ(list->OnGetItemNum(), 2);
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(ListFormTest, WithoutDataSourceThereIsNoData) {
    auto* list = Lock(JqNew<ListForm::ListClass>());
    EXPECT_EQ(list->GetItemData(0), nullptr);
    EXPECT_EQ(list->MoveCursor(3, Primitives::kCursorRelative), 0);
    EXPECT_EQ(list->GetItemsCount(), 0);
}

TEST_F(ListFormTest, CursorMovesByMode) {
    struct Case {
        int32_t num, cursor, delta;
        uint16_t mode;
        int32_t cursorAfter, moved;
    };
    const Case cases[] = {
        {10, 2, -5, 1, 0, -2}, // relative, stops at the first row
        {10, 2, 4, 1, 6, 4},   // relative
        {10, 8, 5, 1, 9, 1},   // relative, stops at the last row
        {10, 2, 0, 2, 9, 7},   // from the last row
        {10, 2, -3, 2, 6, 4},  // from the last row, back
        {10, 5, 3, 0, 3, -2},  // absolute
        {10, 5, -4, 0, 0, -5}, // absolute below the first row
        {10, 5, 40, 0, 9, 4},  // absolute beyond the last row
        {10, 5, 3, 7, 0, -5},  // any other mode: the first row
        {0, 0, 3, 1, -1, -1},  // empty source: always -1
        {0, -1, 0, 2, -1, 0},
    };
    auto* source = Lock(JqNew<ListForm::ListDataSource>());
    for (const Case& c : cases) {
        source->OnSetNum(c.num);
        source->OnSetCursor(c.cursor);
        EXPECT_EQ(source->MoveCursor(c.delta, c.mode), c.moved) << c.num << " " << c.cursor << " " << c.mode;
        EXPECT_EQ(source->OnGetCursor(), c.cursorAfter) << c.num << " " << c.cursor << " " << c.mode;
    }
}

TEST_F(ListFormTest, ScrollKeysMoveTheCursorAndWrap) {
    struct Case {
        int32_t from;
        bool wrap;
        uint16_t key;
        int32_t cursor;
    };
    const Case cases[] = {
        {3, true, kDown, 4}, {11, false, kDown, 11}, {11, true, kDown, 0}, {0, false, kUp, 0},
        {0, true, kUp, 11},  {0, true, 40, 5},       {7, true, 39, 2}, // page down, page up
    };
    for (const Case& c : cases) {
        auto* list = MakeList(12, c.from);
        list->OnSetWrapAround(c.wrap);
        list->OnSetPageUpKey(39);
        list->OnSetPageDownKey(40);
        list->OnSetFocusMove(rec->Slot());
        rec->count = 0;
        EXPECT_EQ(Press(c.key), list) << c.from << " " << c.key;
        Settle();
        EXPECT_EQ(Cursor(list), c.cursor) << c.from << " " << c.key;
        EXPECT_EQ(Focused(list), "row " + std::to_string(c.cursor)) << c.from << " " << c.key;
        EXPECT_TRUE(Consecutive(list)) << c.from << " " << c.key;
        EXPECT_EQ(rec->count, 1) << "FocusMove, moved or not";
        form->Remove(list);
    }
}

TEST_F(ListFormTest, UnassignedPageKeysNeverMatchTheUnknownKey) {
    // Key code 0 is what the key translation gives every remote key it does not know.
    auto* list = MakeList(12, 7);
    list->OnSetFocusMove(rec->Slot());
    EXPECT_EQ(Press(Core::KeyCode::None), nullptr);
    Settle();
    EXPECT_EQ(Cursor(list), 7);
    EXPECT_EQ(rec->count, 0);
}

TEST_F(ListFormTest, FocusModeMovesTheFocusAmongTheItems) {
    auto* list = MakeList(12);
    list->OnSetListMode(ListForm::kListModeFocus);
    list->OnSetPageDownKey(40);
    list->OnSetFocusMove(rec->Slot());
    ASSERT_EQ(FocusIndex(list), 0);
    EXPECT_EQ(Press(kDown), list);
    EXPECT_EQ(FocusIndex(list), 1);
    EXPECT_EQ(Press(kUp), list);
    EXPECT_EQ(Press(kUp), list); // wraps among the controls
    EXPECT_EQ(FocusIndex(list), 4);
    EXPECT_EQ(Press(kDown), list);
    EXPECT_EQ(FocusIndex(list), 0);
    EXPECT_EQ(Cursor(list), 0); // the data never moves in this mode
    EXPECT_EQ(rec->count, 4);
    EXPECT_EQ(Press(40), nullptr); // page keys travel on
}

TEST_F(ListFormTest, OwnerHearsOfEveryNewRow) {
    // A focus that moves tells the owner through the item; data that scrolls under a focus
    // that stays, through the list.
    auto* list = JqNew<RowList>();
    list->OnSetOnFocusOption(rec->Slot());
    form->Add(list, 0);
    form->OnSetFocus(list);
    list->Initialize(nullptr);
    Settle();
    rec->senders.clear();
    Press(kDown);
    ASSERT_EQ(rec->senders.size(), 1u);
    EXPECT_EQ(rec->senders[0], list->Items()[1]);

    list->OnSetFixed(true);
    rec->senders.clear();
    Press(kDown);
    Settle();
    EXPECT_EQ(Cursor(list), 2);
    EXPECT_EQ(rec->senders, (std::vector<XObject*>{list}));
}

TEST_F(ListFormTest, ReloadsAndLayoutsWaitForTheNextPass) {
    auto* list = JqNew<RowList>();
    form->Add(list, 0);
    form->OnSetFocus(list);
    list->Initialize(nullptr);
    EXPECT_EQ(Shown(list)[0], "ListItem"); // the fill is posted
    RunPass();
    EXPECT_EQ(Shown(list), (Rows{"row 0", "row 1", "row 2", "row 3", "row 4"}));
    EXPECT_FALSE(JqAnyPendingSignals());

    list->OnSetDataSource(list->OnGetDataSource()); // the same source: nothing to reload
    EXPECT_FALSE(JqAnyPendingSignals());
    auto* other = JqNew<ListForm::ListDataSource>();
    other->OnSetNum(12);
    other->OnSetCursor(6);
    list->OnSetDataSource(other);
    EXPECT_EQ(Shown(list)[0], "row 0");
    RunPass();
    EXPECT_EQ(Focused(list), "row 6");
    EXPECT_TRUE(Consecutive(list));

    // A new size lays the items out again, one pass later.
    list->OnSetItemXOffset(30);
    list->OnSetBounds(JqNewRect(0, 0, 400, 300));
    EXPECT_EQ(list->Items()[0]->OnGetBounds().X1, 0);
    RunPass();
    EXPECT_EQ(list->Items()[0]->OnGetBounds().X1, 30);
    list->OnSetItemXOffset(50);
    list->OnSetBounds(JqNewRect(10, 10, 410, 310)); // moved, same size: no new layout
    RunPass();
    EXPECT_EQ(list->Items()[0]->OnGetBounds().X1, 30);
}

TEST_F(ListFormTest, CurrentItemIndexIsTheFocusedPosition) {
    auto* list = MakeList(12);
    list->OnSetCurrentItemIndex(4);
    Settle();
    EXPECT_EQ(Cursor(list), 3);
    EXPECT_EQ(list->OnGetCurrentItemIndex(), FocusIndex(list) + 1);
    EXPECT_EQ(list->OnGetLastItemIndex(), 4);
    list->OnSetFocus(nullptr);
    EXPECT_EQ(list->OnGetCurrentItemIndex(), 0);
    EXPECT_EQ(list->OnGetCurrentItemIndex(), 0);
}

TEST_F(ListFormTest, LayoutPlacesTheItemsInARowOrAColumn) {
    struct Case {
        uint16_t mode;
        std::vector<XPoint> origins;
    };
    const Case cases[] = {
        {ListForm::kArrangeRow, {{5, 7}, {290, 7}, {575, 7}}},
        {ListForm::kArrangeColumn, {{5, 7}, {5, 40}, {5, 73}}},
        {2, {{0, 0}, {0, 0}, {0, 0}}}, // no arrangement
    };
    for (const Case& c : cases) {
        auto* list = Lock(JqNew<RowList>());
        list->rows = 3;
        list->MaxItemNum = 3;
        list->OnSetArrangeMode(c.mode);
        list->OnSetItemXOffset(5);
        list->OnSetItemYOffset(7);
        list->OnSetItemInterval(5);
        list->Initialize(nullptr); // the items are laid out as they are made
        for (size_t i = 0; i < 3; ++i) {
            const XRect b = list->Items()[i]->OnGetBounds();
            EXPECT_EQ((XPoint{b.X1, b.Y1}), c.origins[i]) << c.mode << " " << i;
            EXPECT_EQ(JqGetRectSize(b), (XPoint{280, 28}));
        }
    }
}

TEST_F(ListFormTest, ScrolledItemWrapsAmongTheEnabledItems) {
    auto* list = MakeList(3);
    const auto& items = list->Items();
    EXPECT_EQ(list->GetScrolledItem(nullptr, 1), nullptr);
    EXPECT_EQ(list->GetScrolledItem(items[0], 1), items[1]);
    EXPECT_EQ(list->GetScrolledItem(items[2], 1), items[0]); // items 3 and 4 are disabled
    EXPECT_EQ(list->GetScrolledItem(items[0], 0), items[2]);
}

TEST_F(ListFormTest, ItemCopiesOnlyCouriers) {
    auto* item = Lock(JqNew<ListForm::ListItem>());
    auto* courier = JqNew<ListForm::ListCourier>();
    courier->Text = JqNewStringAnsi("Cable");
    courier->DataIndex = 7;
    item->SetData(courier);
    item->SetData(nullptr);
    item->SetData(JqNew<ListForm::ListDataSource>());
    EXPECT_EQ(Ascii(item->OnGetText()), "Cable");
    EXPECT_EQ(item->OnGetDataIndex(), 7);

    auto* into = JqNew<ListForm::ListCourier>();
    EXPECT_EQ(item->GetData(into), into);
    auto* made = JqCast<ListForm::ListCourier>(item->GetData(nullptr));
    ASSERT_NE(made, nullptr);
    for (auto* c : {into, made}) {
        EXPECT_EQ(Ascii(c->Text), "Cable");
        EXPECT_EQ(c->DataIndex, 7);
    }
}

TEST_F(ListFormTest, GetterTableMatchesExactListClasses) {
    Binding();
    auto* source = Lock(JqNew<ListForm::ListDataSource>());
    source->OnSetNum(3);
    source->OnSetCursor(1);
    // Every line answers its own family's courier for a row inside the data.
    for (const auto& row : ListForm::ListDataSource::Getters()) {
        // Lists only: the photo grid asks the media getter itself.
        ASSERT_TRUE(JqCastClass(row.listClass, &ListForm::ListClass::JqClass)) << row.listClass->Name;
        ListForm::ListCourier* courier = source->GetItemData(row.listClass, 1);
        // A server row exists only while the wrapper holds its server list.
        if (row.listClass == &ListForm::MediaServerList::JqClass) {
            EXPECT_EQ(courier, nullptr);
            continue;
        }
        ASSERT_NE(courier, nullptr) << row.listClass->Name;
        EXPECT_EQ(source->GetItemData(row.listClass, 2), nullptr) << "beyond the last row";
        EXPECT_EQ(source->GetItemData(row.listClass, -2), nullptr) << "before the first row";
    }
    EXPECT_EQ(JqClassOf(source->GetItemData(&ListForm::SystemInfoList::JqClass, 0)),
              &ListForm::SystemInfoCourier::JqClass);
    EXPECT_EQ(JqClassOf(source->GetItemData(&ListForm::OptionList::JqClass, 0)),
              &ListForm::ListCourier::JqClass);
    EXPECT_EQ(source->GetItemData(&DerivedOptionList::JqClass, 0), nullptr);
    EXPECT_EQ(source->GetItemData(&ListForm::ListClass::JqClass, 0), nullptr);
    EXPECT_EQ(source->GetItemData(&RowList::JqClass, 0), nullptr);
    EXPECT_EQ(source->GetItemData(nullptr, 0), nullptr);
}

} // namespace
