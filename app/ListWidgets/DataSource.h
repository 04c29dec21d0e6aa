// ListWidgets: the data model of the browsable lists whose entries are objects (the media
// browser's sources and items derive from it). A DataSource is a chain of DataItem nodes with a
// current item, a cursor and a cached count of visible items; it is static (a chain built
// once), dynamic (items inserted and removed at run time) or external (a subclass makes the
// items by index and the chain is only a cache). Every change is told to the source's
// observers, which run later in the pass.
#pragma once

#include "kit/runtime/jq.h"

namespace Resources {
class Bitmap;
}

namespace ListWidgets {

class DataSource;

class DataItem : public XObject {
    JQ_CLASS_EXPORTED(DataItem, XObject, "__vmt_ListWidgetsDataItem")
public:
    DataItem(XObject* owner, intptr_t arg);
    void Mark() override;

    // Makes the item its group's current item (observers are told); nothing without a group.
    virtual void Select();
    virtual void Release();

    bool IsEnabled() const { return true; }
    void Acquire() {}
    // Identity; in an external source two items with the same UID are the same.
    bool IsSameAsItem(DataItem* other);
    bool IsSelected();

    // The stored links; in an external source the source is asked and the answer stored.
    DataItem* OnGetNext();
    void OnSetNext(DataItem* value) { Next_ = value; }
    DataItem* OnGetPrev();
    void OnSetPrev(DataItem* value) { Prev_ = value; }
    // The source the item was inserted into, else its owner when that is a source.
    DataSource* OnGetgroup() const;
    void OnSetgroup(DataSource* value) { group_ = value; }

    int32_t UID = 0; // in an external source also the item's absolute index
    Resources::Bitmap* Bitmap = nullptr;
    const XClass* MenuClass = nullptr;
    const XClass* InfoClass = nullptr;
    const XClass* DataSourceClass = nullptr;

private:
    DataSource* group_ = nullptr;
    DataItem* Prev_ = nullptr;
    DataItem* Next_ = nullptr;

public:
    XStringField Caption{};
    XStringField Value{};
    int32_t SubUID = 0;
};

class DataSource : public XObject {
    JQ_CLASS_EXPORTED(DataSource, XObject, "__vmt_ListWidgetsDataSource")
public:
    static constexpr uint16_t kStatic = 0;
    static constexpr uint16_t kDynamic = 1;
    static constexpr uint16_t kExternal = 2;

    DataSource(XObject* owner, intptr_t arg);
    void Mark() override;

    // Dynamic sources only: the item goes first into an empty chain (no after) or behind after.
    virtual void Insert(DataItem* item, DataItem* before, DataItem* after);
    // Dynamic sources only: detaches the item completely.
    virtual void Remove(DataItem* item);
    // Writing true tells the observers (a static source also drops its count); false is an
    // error.
    virtual void OnSetChanged(bool value);
    virtual bool ItemIsVisible(DataItem* item);
    virtual void OnSetCurrent(DataItem* item);
    // The current item, the first one when none is set (without telling the observers).
    virtual DataItem* OnGetCurrent();
    virtual int32_t OnGetCount();
    // The n-th visible item from 0, null past the end; external sources must override it.
    virtual DataItem* GetItemAtAbsolute(int32_t n);

    bool OnGetChanged() const { return Changed_; }
    uint16_t OnGetType() const { return Type_; }
    void OnSetType(uint16_t value) { Type_ = value; }
    DataItem* OnGetParent() const { return Parent_; }
    void OnSetParent(DataItem* value) { Parent_ = value; }
    XObject* OnGetReference() const { return Reference_; }
    void OnSetReference(XObject* value) { Reference_ = value; }
    DataItem* OnGetFirst();
    void OnSetFirst(DataItem* item);
    DataItem* OnGetLast();
    void OnSetLast(DataItem* item);
    DataItem* OnGetEmptyItem() const { return EmptyItem_; }
    void OnSetEmptyItem(DataItem* value) { EmptyItem_ = value; }

    // Drops the cached count and tells the observers.
    void Invalidate();
    void Notify();

    // The item at offset from the cursor, wrapping once around the ends.
    DataItem* GetItemAtRelative(int32_t offset);
    DataItem* GetItemByUID(int32_t uid);
    // Position among all items of the chain, visible or not; -1 when absent.
    int32_t GetIndexOf(DataItem* item);
    // Visible items before it; -1 when absent.
    int32_t GetIndexOfVisible(DataItem* item);
    DataItem* GetNext(DataItem* item);
    DataItem* GetPrev(DataItem* item);

    // The visible position of the current item, worked out again when unknown (negative).
    int32_t OnGetCursor();
    void OnSetCursor(int32_t value);
    // Mode 0 to delta, 1 by delta, 2 from the end (delta -1 is the last item), any other to
    // the first item; the cursor wraps around the ends. Answers the requested distance.
    int32_t MoveCursor(int32_t delta, uint16_t mode);

protected:
    // Kept by external sources themselves; -1 = to be rebuilt.
    int32_t Count_ = -1;

private:
    // Counts the visible items, repairs the Prev links and finds Last.
    void BuildList();
    bool External() const { return Type_ == kExternal; }
    static void RequireItem(DataItem* item);

    bool Changed_ = false;
    uint16_t Type_ = kStatic;
    DataItem* Parent_ = nullptr;
    XObject* Reference_ = nullptr;
    DataItem* First_ = nullptr;
    DataItem* Last_ = nullptr;
    DataItem* Current_ = nullptr;
    int32_t Cursor_ = -1;
    DataItem* EmptyItem_ = nullptr;
};

} // namespace ListWidgets
