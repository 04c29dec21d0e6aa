// The linked data model: static chains with hidden items, dynamic inserts and removes at every
// position with the observers told in the next pass, external sources by index, the cursor,
// and the fatal errors that guard misuse.
#include "app/ListWidgets/DataSource.h"
#include "kit/runtime/jqslot.h"
#include "tests/support/runtime_fixture.h"

#include <set>

namespace lw_test {

// Hides the items whose UID is in hidden.
class FilteredSource : public ListWidgets::DataSource {
    JQ_CLASS(FilteredSource, ListWidgets::DataSource)
public:
    using DataSource::DataSource;
    bool ItemIsVisible(ListWidgets::DataItem* item) override { return !hidden.count(item->UID); }
    std::set<int32_t> hidden;
};

// Makes item n on request (UID n) out of count items.
class NumberedSource : public ListWidgets::DataSource {
    JQ_CLASS(NumberedSource, ListWidgets::DataSource)
public:
    NumberedSource(XObject* owner, intptr_t arg) : DataSource(owner, arg) { OnSetType(kExternal); }
    void SetCount(int32_t n) { Count_ = n; }
    ListWidgets::DataItem* GetItemAtAbsolute(int32_t n) override {
        if (n < 0 || n >= Count_)
            return nullptr;
        auto* item = JqNew<ListWidgets::DataItem>();
        item->UID = n;
        item->OnSetgroup(this);
        return item;
    }
};

// A source with an item of its own.
class HoldingSource : public ListWidgets::DataSource {
    JQ_CLASS(HoldingSource, ListWidgets::DataSource)
public:
    using DataSource::DataSource;
    void Mark() override {
        JqMarkObject(&own);
        DataSource::Mark();
    }
    ListWidgets::DataItem own{this, 0};
};

// Counts the notifications it gets.
class Observer : public XObject {
    JQ_CLASS(Observer, XObject)
public:
    using XObject::XObject;
    void Seen(XObject*) { ++count; }
    int count = 0;
};

} // namespace lw_test

JQ_CLASS_TABLE(lw_test::FilteredSource, "lw_test::FilteredSource")
JQ_CLASS_TABLE(lw_test::NumberedSource, "lw_test::NumberedSource")
JQ_CLASS_TABLE(lw_test::HoldingSource, "lw_test::HoldingSource")
JQ_CLASS_TABLE(lw_test::Observer, "lw_test::Observer")

namespace {

using namespace lw_test;
using ListWidgets::DataItem;
using ListWidgets::DataSource;

class DataSourceTest : public runtime_test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        observer = Lock(JqNew<Observer>());
    }
    static DataItem* Item(int32_t uid) {
        auto* item = JqNew<DataItem>();
        item->UID = uid;
        return item;
    }
    template <class S = DataSource> S* Source(uint16_t type) {
        auto* s = Lock(JqNew<S>());
        s->OnSetType(type);
        JqAttachObjObserver(JqSlot<&Observer::Seen>(observer), s, 0);
        return s;
    }
    // Notifications that reached the observer in one pass.
    int Told() {
        observer->count = 0;
        while (JqProcessSignals()) {
        }
        return observer->count;
    }
    // UIDs along the Next links from First, and along the Prev links from Last.
    static std::vector<int32_t> Forward(DataSource* s) {
        std::vector<int32_t> out;
        for (DataItem* i = s->OnGetFirst(); i; i = i->OnGetNext())
            out.push_back(i->UID);
        return out;
    }
    static std::vector<int32_t> Backward(DataSource* s) {
        std::vector<int32_t> out;
        for (DataItem* i = s->OnGetLast(); i; i = i->OnGetPrev())
            out.insert(out.begin(), i->UID);
        return out;
    }
    // A dynamic source holding the items 1 to n.
    DataSource* Dynamic(int32_t n, std::vector<DataItem*>* items = nullptr) {
        DataSource* s = Source(DataSource::kDynamic);
        DataItem* after = nullptr;
        for (int32_t uid = 1; uid <= n; ++uid) {
            DataItem* item = Item(uid);
            s->Insert(item, nullptr, after);
            after = item;
            if (items)
                items->push_back(item);
        }
        Told();
        return s;
    }
    Observer* observer{};
};

TEST_F(DataSourceTest, StaticChainCountsOnlyVisibleItems) {
    auto* s = Source<FilteredSource>(DataSource::kStatic);
    DataItem* items[5];
    for (int32_t i = 0; i < 5; ++i)
        items[i] = Item(i + 1);
    for (int32_t i = 0; i < 4; ++i)
        items[i]->OnSetNext(items[i + 1]);
    s->OnSetFirst(items[0]);
    s->hidden = {2, 3};
    EXPECT_EQ(s->OnGetCount(), 3);
    EXPECT_EQ(s->OnGetLast(), items[4]);
    EXPECT_EQ(items[4]->OnGetPrev(), items[3]); // the count repaired the back links
    EXPECT_EQ(s->GetItemAtAbsolute(2), items[4]);
    EXPECT_EQ(s->GetItemAtAbsolute(3), nullptr);
    EXPECT_EQ(s->GetItemAtAbsolute(-1), nullptr);
    EXPECT_EQ(s->GetIndexOf(items[3]), 3);
    EXPECT_EQ(s->GetIndexOfVisible(items[3]), 1);
    EXPECT_EQ(s->GetIndexOfVisible(items[4]), 2);
    EXPECT_EQ(s->GetItemByUID(5), items[4]);
    EXPECT_EQ(s->GetItemByUID(2), nullptr); // hidden
    auto* stranger = Item(9);
    EXPECT_EQ(s->GetIndexOf(stranger), -1);
    EXPECT_EQ(s->GetIndexOfVisible(stranger), -1);

    // Changed drops a static source's count and tells the observers.
    Told();
    s->hidden = {};
    s->OnSetChanged(true);
    EXPECT_FALSE(s->OnGetChanged());
    EXPECT_EQ(Told(), 1);
    EXPECT_EQ(s->OnGetCount(), 5);
}

TEST_F(DataSourceTest, InsertAtEveryPosition) {
    struct Case {
        int32_t afterUid; // 0: into the empty source
        int32_t existing;
        std::vector<int32_t> order;
    };
    const Case cases[] = {
        {0, 0, {9}},          {1, 1, {1, 9}}, // after the only item: the new last
        {1, 3, {1, 9, 2, 3}},                 // after the first
        {2, 3, {1, 2, 9, 3}},                 // after a middle item
        {3, 3, {1, 2, 3, 9}},                 // after the last
    };
    for (const Case& c : cases) {
        std::vector<DataItem*> items;
        DataSource* s = Dynamic(c.existing, &items);
        DataItem* after = c.afterUid ? items[size_t(c.afterUid - 1)] : nullptr;
        DataItem* item = Item(9);
        s->Insert(item, nullptr, after);
        EXPECT_EQ(item->OnGetgroup(), s);
        EXPECT_GE(Told(), 1) << c.afterUid;
        if (c.afterUid && c.afterUid < c.existing) {
            EXPECT_EQ(items[size_t(c.afterUid)]->OnGetPrev(), after) << "stale until the next count";
        }
        EXPECT_EQ(s->OnGetCount(), c.existing + 1);
        EXPECT_EQ(Forward(s), c.order) << c.afterUid << " of " << c.existing;
        EXPECT_EQ(Backward(s), c.order) << c.afterUid << " of " << c.existing;
        EXPECT_EQ(s->OnGetLast()->UID, c.order.back());
    }
}

TEST_F(DataSourceTest, RemoveAtEveryPosition) {
    struct Case {
        int32_t uid, existing;
        std::vector<int32_t> order;
    };
    const Case cases[] = {
        {1, 1, {}},
        {1, 3, {2, 3}},
        {2, 3, {1, 3}},
        {3, 3, {1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<DataItem*> items;
        DataSource* s = Dynamic(c.existing, &items);
        DataItem* item = items[size_t(c.uid - 1)];
        s->OnSetCurrent(item);
        Told();
        s->Remove(item);
        EXPECT_GE(Told(), 1);
        EXPECT_EQ(item->OnGetNext(), nullptr);
        EXPECT_EQ(item->OnGetPrev(), nullptr);
        EXPECT_EQ(item->OnGetgroup(), nullptr);
        EXPECT_EQ(s->OnGetCount(), c.existing - 1);
        EXPECT_EQ(Forward(s), c.order) << c.uid << " of " << c.existing;
        EXPECT_EQ(Backward(s), c.order) << c.uid << " of " << c.existing;
        EXPECT_NE(s->OnGetCurrent(), item);
    }
}

TEST_F(DataSourceTest, RemoveRightAfterAnInsertKeepsTheLinks) {
    // Inserting X behind A leaves B's back link at A until a count; removing B then must give
    // C the walked predecessor X, not B's stale link.
    std::vector<DataItem*> items;
    DataSource* s = Dynamic(3, &items);
    s->OnGetCount();
    DataItem* x = Item(9);
    s->Insert(x, nullptr, items[0]);
    s->Remove(items[1]);
    EXPECT_EQ(s->GetPrev(items[2]), x); // read before any count could repair it
    EXPECT_EQ(Forward(s), (std::vector<int32_t>{1, 9, 3}));
    EXPECT_EQ(Backward(s), (std::vector<int32_t>{1, 9, 3}));
}

TEST_F(DataSourceTest, RemovingTheFirstItemClearsTheCurrentOne) {
    std::vector<DataItem*> items;
    DataSource* s = Dynamic(3, &items);
    items[2]->Select();
    EXPECT_TRUE(items[2]->IsSelected());
    EXPECT_EQ(Told(), 1);
    s->Remove(items[0]);
    EXPECT_EQ(s->OnGetCurrent(), items[1]); // unset: the first one
    EXPECT_FALSE(items[2]->IsSelected());
}

TEST_F(DataSourceTest, CursorWrapsAroundTheEnds) {
    std::vector<DataItem*> items;
    DataSource* s = Dynamic(4, &items);
    s->OnSetCurrent(items[2]);
    EXPECT_EQ(s->OnGetCursor(), 2); // worked out from the current item, then kept
    s->OnSetCurrent(items[0]);
    EXPECT_EQ(s->OnGetCursor(), 2);
    struct Case {
        int32_t from, delta;
        uint16_t mode;
        int32_t cursor, result;
    };
    const Case cases[] = {
        {3, 1, 1, 0, 1},                     // past the last: the first, the requested distance
        {0, -1, 1, 3, -1}, {1, -1, 2, 3, 2}, // from the end
        {1, 2, 0, 2, 1},                     // absolute
        {2, 5, 9, 0, -2},                    // any other mode: the first
    };
    for (const Case& c : cases) {
        s->OnSetCursor(c.from);
        EXPECT_EQ(s->MoveCursor(c.delta, c.mode), c.result) << c.from << " " << c.mode;
        EXPECT_EQ(s->OnGetCursor(), c.cursor) << c.from << " " << c.mode;
    }
    s->OnSetCursor(3);
    EXPECT_EQ(s->GetItemAtRelative(1), items[0]);
    EXPECT_EQ(s->GetItemAtRelative(-4), items[3]);
    EXPECT_EQ(s->GetItemAtRelative(-1), items[2]);
}

TEST_F(DataSourceTest, EmptySourceHasNothing) {
    DataSource* s = Source(DataSource::kDynamic);
    EXPECT_EQ(s->OnGetCount(), 0);
    EXPECT_EQ(s->OnGetFirst(), nullptr);
    EXPECT_EQ(s->OnGetLast(), nullptr);
    EXPECT_EQ(s->OnGetCurrent(), nullptr);
    EXPECT_EQ(s->OnGetCursor(), 0);
    EXPECT_EQ(s->GetItemAtRelative(1), nullptr);
    s->Remove(Item(1)); // nothing to detach from
    EXPECT_EQ(s->OnGetCount(), 0);
}

TEST_F(DataSourceTest, ChangedOnADynamicSourceKeepsItsCount) {
    DataSource* s = Dynamic(2);
    EXPECT_EQ(s->OnGetCount(), 2);
    s->OnSetChanged(true);
    EXPECT_EQ(Told(), 1);
    EXPECT_EQ(s->OnGetCount(), 2);
}

TEST_F(DataSourceTest, ExternalSourceWorksByIndex) {
    auto* s = Source<NumberedSource>(DataSource::kExternal);
    s->SetCount(4);
    EXPECT_EQ(s->OnGetFirst()->UID, 0);
    EXPECT_EQ(s->OnGetLast()->UID, 3);
    DataItem* second = s->GetItemAtAbsolute(1);
    EXPECT_EQ(second->OnGetNext()->UID, 2);
    EXPECT_EQ(second->OnGetPrev()->UID, 0);
    EXPECT_EQ(s->GetIndexOf(second), 1);
    EXPECT_EQ(s->GetIndexOfVisible(second), 1);
    EXPECT_EQ(s->GetItemByUID(3)->UID, 3);
    EXPECT_EQ(s->GetNext(s->OnGetLast()), nullptr);
    // Items made apart are the same item when they carry the same index.
    EXPECT_TRUE(second->IsSameAsItem(s->GetItemAtAbsolute(1)));
    EXPECT_FALSE(second->IsSameAsItem(s->GetItemAtAbsolute(2)));
    s->OnSetCurrent(s->GetItemAtAbsolute(1));
    EXPECT_TRUE(second->IsSelected());
}

TEST_F(DataSourceTest, ItemBelongsToTheSourceThatOwnsIt) {
    auto* s = Source<HoldingSource>(DataSource::kStatic);
    EXPECT_EQ(s->own.OnGetgroup(), s); // never inserted: its owner
    s->own.Select();
    EXPECT_EQ(Told(), 1);
    EXPECT_TRUE(s->own.IsSelected());
    DataItem* loose = Item(1);
    EXPECT_EQ(loose->OnGetgroup(), nullptr);
    loose->Select(); // without a group: nothing
    EXPECT_EQ(Told(), 0);
    EXPECT_FALSE(loose->IsSelected());
    EXPECT_EQ(runtime_test::Text(loose->Value), u"Value");
}

TEST_F(DataSourceTest, MisuseIsFatal) {
    DataSource* dyn = Dynamic(1);
    DataSource* fixed = Source(DataSource::kStatic);
    auto* ext = Source<NumberedSource>(DataSource::kExternal);
    auto* plainExt = Source(DataSource::kExternal);
    DataItem* a = Item(1);
    EXPECT_PANIC(dyn->GetIndexOf(nullptr), "Item cannot be null");
    EXPECT_PANIC(dyn->GetIndexOfVisible(nullptr), "Item cannot be null");
    EXPECT_PANIC(dyn->GetNext(nullptr), "Item cannot be null");
    EXPECT_PANIC(dyn->GetPrev(nullptr), "Item cannot be null");
    EXPECT_PANIC(plainExt->GetItemAtAbsolute(0), "External must implement GetItemAtAbsolute");
    EXPECT_PANIC(dyn->OnSetCursor(1), "Cursor out of range");
    EXPECT_PANIC(ext->OnSetFirst(a), "Impossible");
    EXPECT_PANIC(ext->OnSetLast(a), "Impossible");
    EXPECT_PANIC(dyn->OnSetChanged(false), "This cannot be set to false");
    EXPECT_PANIC(fixed->Remove(a), "Remove is only for dynamic lists");
    EXPECT_PANIC(dyn->Remove(a), "Item not part of list");
    EXPECT_PANIC(fixed->Insert(a, nullptr, nullptr), "Insert is only for dynamic lists");
    EXPECT_PANIC(dyn->Insert(a, a, a), "Before and after cannot both be set");
    EXPECT_PANIC(dyn->Insert(a, a, nullptr), "Before not implemented");
    EXPECT_PANIC(dyn->Insert(a, nullptr, nullptr), "First and Last must be null");
}

} // namespace
