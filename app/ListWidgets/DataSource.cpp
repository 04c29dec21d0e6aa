/*
 * Keeps a chain of items with a current item, a cursor and a cached count. Changes to the chain
 * set the count to -1, and the next read through BuildList walks the chain once to restore count,
 * Prev links and last item. External sources skip that walk: items are fetched by index through
 * GetItemAtAbsolute, and the subclass looks after Count_. Most calls therefore branch on the type
 * first. The cursor is a visible position that takes its start from the current item but is stored
 * apart from it.
 */
#include "app/ListWidgets/DataSource.h"

#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqslot.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(ListWidgets::DataItem, "ListWidgets::DataItem")
JQ_CLASS_TABLE(ListWidgets::DataSource, "ListWidgets::DataSource")

namespace ListWidgets {

// ---------------------------------------------------------------------------------------------
// DataItem

DataItem::DataItem(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    Value = JqNewStringAnsi("Value");
}

// Each object the item refers to is marked, so that it stays alive as long as the item does; a new
// object field needs its own line here.
void DataItem::Mark() {
    JqMarkObject(Bitmap);
    JqMarkObject(group_);
    JqMarkObject(Prev_);
    JqMarkObject(Next_);
    XObject::Mark();
}

void DataItem::Select() {
    if (DataSource* group = OnGetgroup())
        group->OnSetCurrent(this);
}

void DataItem::Release() {}

// group_ is null until Insert sets it, so the items of a static chain find their source through
// their owner.
DataSource* DataItem::OnGetgroup() const {
    return group_ ? group_ : JqCast<DataSource>(Owner());
}

// An external source may make a new object for the same index, so two objects with UID 7 count as
// one item there; elsewhere only the same object matches.
bool DataItem::IsSameAsItem(DataItem* other) {
    DataSource* group = OnGetgroup();
    if (group && group->OnGetType() == DataSource::kExternal)
        return other && other->UID == UID;
    return other == this;
}

// OnGetCurrent falls back to the first item, so with no current item set the first one reads as
// selected.
bool DataItem::IsSelected() {
    DataSource* group = OnGetgroup();
    return group && IsSameAsItem(group->OnGetCurrent());
}

// This and DataSource::GetNext call each other without looping: GetNext answers by index for an
// external source and comes back here only for the other types, which return the stored link.
DataItem* DataItem::OnGetNext() {
    DataSource* group = OnGetgroup();
    if (group && group->OnGetType() == DataSource::kExternal)
        Next_ = group->GetNext(this);
    return Next_;
}

DataItem* DataItem::OnGetPrev() {
    DataSource* group = OnGetgroup();
    if (group && group->OnGetType() == DataSource::kExternal)
        Prev_ = group->GetPrev(this);
    return Prev_;
}

// ---------------------------------------------------------------------------------------------
// DataSource

DataSource::DataSource(XObject* owner, intptr_t arg) : XObject(owner, arg) {}

void DataSource::Mark() {
    JqMarkObject(Parent_);
    JqMarkObject(Reference_);
    JqMarkObject(First_);
    JqMarkObject(Last_);
    JqMarkObject(Current_);
    JqMarkObject(EmptyItem_);
    XObject::Mark();
}

void DataSource::RequireItem(DataItem* item) {
    if (!item)
        JqPanicAnsi("Item cannot be null");
}

void DataSource::Notify() {
    JqNotifyObjObservers(this, 0);
}

// BuildList does not replace the -1 in an external source; the subclass has to supply the count
// again.
void DataSource::Invalidate() {
    Count_ = -1;
    Notify();
}

// Hidden items are linked but not counted: for A, B (hidden), C the count is 2 and each Prev link
// is set, and Last_ is C. Last_ may itself be a hidden item.
void DataSource::BuildList() {
    if (Count_ != -1 || External())
        return;
    // Set before the walk, so that an ItemIsVisible override asking for the count does not start a
    // second walk.
    Count_ = 0;
    if (!First_) {
        Last_ = nullptr;
        return;
    }
    DataItem* last = nullptr;
    for (DataItem* item = First_; item; item = item->OnGetNext()) {
        if (last)
            item->OnSetPrev(last);
        if (ItemIsVisible(item))
            ++Count_;
        last = item;
    }
    Last_ = last;
}

int32_t DataSource::OnGetCount() {
    BuildList();
    return Count_;
}

DataItem* DataSource::OnGetFirst() {
    BuildList();
    if (External())
        First_ = GetItemAtAbsolute(0);
    return First_;
}

DataItem* DataSource::OnGetLast() {
    BuildList();
    // The index comes from Count_, not from the virtual OnGetCount, so an external subclass must
    // have filled Count_ by now.
    if (External())
        Last_ = GetItemAtAbsolute(Count_ - 1);
    return Last_;
}

DataItem* DataSource::OnGetCurrent() {
    BuildList();
    if (!Current_)
        Current_ = OnGetFirst();
    return Current_;
}

void DataSource::OnSetCurrent(DataItem* item) {
    Current_ = item;
    Notify();
}

void DataSource::OnSetFirst(DataItem* item) {
    if (External())
        JqPanicAnsi("Impossible");
    First_ = item;
    // A new head drops the current item, and the next OnGetCurrent picks the new first one.
    // Overrides of OnSetCurrent must therefore accept null.
    if (Type_ == kDynamic)
        OnSetCurrent(nullptr);
    Invalidate();
}

void DataSource::OnSetLast(DataItem* item) {
    if (External())
        JqPanicAnsi("Impossible");
    // Holds only until the next count, when BuildList sets Last_ to the end of the chain it walks.
    Last_ = item;
    Invalidate();
}

void DataSource::OnSetChanged(bool value) {
    if (!value)
        JqPanicAnsi("This cannot be set to false");
    Changed_ = false;
    if (Type_ == kStatic)
        Count_ = -1;
    Notify();
}

// An override that hides items changes the count and all visible positions. The count is cached,
// so a change in what is hidden must be followed by Invalidate.
bool DataSource::ItemIsVisible(DataItem*) {
    return true;
}

DataItem* DataSource::GetItemAtAbsolute(int32_t n) {
    if (External())
        JqPanicAnsi("External must implement GetItemAtAbsolute");
    if (n < 0)
        return nullptr;
    for (DataItem* item = First_; item; item = item->OnGetNext())
        if (ItemIsVisible(item) && n-- == 0)
            return item;
    return nullptr;
}

// With 5 items and the cursor at 4, offset 1 gives 5 and wraps to 0; from 0, offset -1 wraps to 4.
// A larger offset is not wrapped again: 4 + 7 = 11 becomes 6, which is past the end.
DataItem* DataSource::GetItemAtRelative(int32_t offset) {
    const int32_t p = OnGetCursor() + offset;
    const int32_t count = OnGetCount();
    if (count < 1)
        return GetItemAtAbsolute(0);
    if (p >= count)
        return GetItemAtAbsolute(p - count);
    if (p < 0)
        return GetItemAtAbsolute(p + count);
    return GetItemAtAbsolute(p);
}

DataItem* DataSource::GetItemByUID(int32_t uid) {
    if (External()) {
        const int32_t count = OnGetCount();
        for (int32_t i = 0; i < count; ++i) {
            DataItem* item = GetItemAtAbsolute(i);
            if (item && item->UID == uid && ItemIsVisible(item))
                return item;
        }
        return nullptr;
    }
    for (DataItem* item = First_; item; item = item->OnGetNext())
        if (item->UID == uid && ItemIsVisible(item))
            return item;
    return nullptr;
}

int32_t DataSource::GetIndexOf(DataItem* item) {
    RequireItem(item);
    if (External())
        return item->UID;
    int32_t i = 0;
    for (DataItem* it = First_; it; it = it->OnGetNext(), ++i)
        if (it == item)
            return i;
    return -1;
}

// The item itself may be hidden and then gets the position of the next visible one: in A, B
// (hidden), C both B and C answer 1.
int32_t DataSource::GetIndexOfVisible(DataItem* item) {
    RequireItem(item);
    if (External())
        return item->UID;
    int32_t visible = 0;
    for (DataItem* it = First_; it; it = it->OnGetNext()) {
        if (it == item)
            return visible;
        if (ItemIsVisible(it))
            ++visible;
    }
    return -1;
}

DataItem* DataSource::GetNext(DataItem* item) {
    RequireItem(item);
    if (External())
        return GetItemAtAbsolute(item->UID + 1);
    return item->OnGetNext();
}

DataItem* DataSource::GetPrev(DataItem* item) {
    RequireItem(item);
    if (External())
        return GetItemAtAbsolute(item->UID - 1);
    return item->OnGetPrev();
}

// Without after the chain must be empty, so an item cannot be put in front of an existing head.
void DataSource::Insert(DataItem* item, DataItem* before, DataItem* after) {
    if (Type_ != kDynamic)
        JqPanicAnsi("Insert is only for dynamic lists");
    if (before)
        JqPanicAnsi(after ? "Before and after cannot both be set" : "Before not implemented");
    if (!after) {
        if (OnGetFirst() || OnGetLast())
            JqPanicAnsi("First and Last must be null");
        OnSetFirst(item);
        OnSetLast(item);
        item->OnSetgroup(this);
        item->OnSetPrev(nullptr);
        item->OnSetNext(nullptr);
        Invalidate();
        return;
    }
    if (after == OnGetLast())
        OnSetLast(item);
    // The follower has to be read from after before after is linked to the item; the other way
    // round the item would become its own next.
    item->OnSetNext(after->OnGetNext());
    item->OnSetPrev(after);
    item->OnSetgroup(this);
    after->OnSetNext(item);
    Invalidate(); // the following item's Prev is repaired by the next count
}

void DataSource::Remove(DataItem* item) {
    if (Type_ != kDynamic)
        JqPanicAnsi("Remove is only for dynamic lists");
    // An empty chain accepts any item without a panic and just forgets it as the current one.
    if (!OnGetFirst()) {
        if (Current_ == item)
            Current_ = nullptr;
        Invalidate();
        return;
    }
    // The predecessor is the one walked to, not the item's Prev link, which an Insert behind
    // the item's predecessor leaves stale until the next count.
    DataItem* prev = nullptr;
    DataItem* it = First_;
    for (; it && it != item; it = it->OnGetNext())
        prev = it;
    if (!it)
        JqPanicAnsi("Item not part of list");
    // Read before the item's links are cleared below. Removing B from A, B, C links A to C and C
    // back to A.
    DataItem* next = item->OnGetNext();
    if (prev)
        prev->OnSetNext(next);
    else
        OnSetFirst(next);
    if (next)
        next->OnSetPrev(prev);
    else
        OnSetLast(prev);
    item->OnSetPrev(nullptr);
    item->OnSetNext(nullptr);
    item->OnSetgroup(nullptr);
    // Cleared directly instead of through OnSetCurrent; the Invalidate that follows tells the
    // observers.
    if (Current_ == item)
        Current_ = nullptr;
    Invalidate();
}

int32_t DataSource::OnGetCursor() {
    // A current item that is no longer in the chain gives -1 here, which the last check turns into
    // 0.
    if (Cursor_ < 0)
        Cursor_ = Current_ ? GetIndexOfVisible(Current_) : 0;
    const int32_t count = OnGetCount();
    // An empty source keeps the cursor at 0.
    if (count >= 1 && Cursor_ >= count)
        Cursor_ = count - 1;
    if (Cursor_ < 0)
        Cursor_ = 0;
    return Cursor_;
}

// A negative value is accepted and makes the next OnGetCursor work the position out from the
// current item.
void DataSource::OnSetCursor(int32_t value) {
    if (OnGetCount() >= 1 && value >= OnGetCount())
        JqPanicAnsi("Cursor out of range");
    Cursor_ = value;
}

// Wraps once only, so the target should lie between -count and 2 * count - 1. The current item is
// not changed and no observer is told.
int32_t DataSource::MoveCursor(int32_t delta, uint16_t mode) {
    const int32_t count = OnGetCount();
    const int32_t old = OnGetCursor();
    int32_t target;
    switch (mode) {
    case 0:
        target = delta;
        break;
    case 1:
        target = old + delta;
        break;
    case 2:
        target = count + delta;
        break;
    default:
        target = 0;
        break;
    }
    if (count < 1)
        Cursor_ = 0;
    else if (target >= count)
        Cursor_ = target - count;
    else if (target < 0)
        Cursor_ = target + count;
    else
        Cursor_ = target;
    // The distance is taken before wrapping: from 4 of 5 items by 1 the cursor lands on 0 and the
    // answer is 1, not -4, which keeps the direction of the move.
    return target - old;
}

} // namespace ListWidgets
