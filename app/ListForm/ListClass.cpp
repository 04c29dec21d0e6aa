/*
 * Shows any number of data rows through a small pool of item controls. Initialize asks the virtual
 * hooks for the row count, sizes the pool, hands the count to the data source and only then
 * scrolls to the starting row, since scrolling needs the count. From there HandleEvent turns key
 * presses into scrolling or focus moves, and the couriers from the data source reach the controls
 * through SetData. Item class and option slots have to be set before the pool is first made.
 */
#include "app/ListForm/ListClass.h"

#include <algorithm>

#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(ListForm::ListItem, "ListForm::ListItem")
JQ_CLASS_TABLE(ListForm::ListClass, "ListForm::ListClass")

namespace ListForm {

void SetUpArrow(Forms::ImageIndicator* arrow, const XResourceVariant& bitmap, XRect bounds) {
    arrow->OnSetBounds(bounds);
    arrow->OnSetEnabledBitmap(JqLoadResource<Resources::Bitmap>(&bitmap));
    arrow->OnSetVisible(true);
    arrow->OnSetEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// ListItem

ListItem::ListItem(XObject* owner, intptr_t arg) : IconButton(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 280, 28));
    auto* medium = JqLoadResource<Resources::Font>(&Fonts::MediumFont);
    OnSetTextFont(medium);
    OnSetDisabled_TextFont(medium);
    OnSetDefault_TextFont(medium);
    OnSetNonfocused_TextFont(medium);
    OnSetFocused_TextFont(JqLoadResource<Resources::Font>(&Fonts::EPGListFont));
    OnSetText(JqNewStringAnsi("ListItem"));
    OnSetNonfocused_TextColor(Colors::White);
    OnSetFocused_TextColor(Colors::QuenbarMenuTextFocused);
    OnSetDisabled_TextColor(Colors::DisableTextColor);
    OnSetDefault_TextColor(Colors::DefaultTextColor);
    OnSetIcon(nullptr);
    IconView()->OnSetBounds(JqNewRect(11, 0, 104, 93));
}

XObject* ListItem::SetData(XObject* data) {
    if (auto* courier = JqCast<ListCourier>(data)) {
        OnSetText(courier->Text);
        // The row within the data, which changes whenever the control is recycled. Its fixed place
        // in the pool is the tag that CreateItemControls sets.
        DataIndex_ = courier->DataIndex;
    }
    return data;
}

// Callers have to use the returned courier: when data is no ListCourier, the values go into a new
// object and the argument stays untouched.
XObject* ListItem::GetData(XObject* data) {
    auto* courier = JqCast<ListCourier>(data);
    if (!courier)
        courier = JqNew<ListCourier>();
    courier->Text = OnGetText();
    courier->DataIndex = DataIndex_;
    return courier;
}

// ---------------------------------------------------------------------------------------------
// ListClass

ListClass::ListClass(XObject* owner, intptr_t arg) : KeyRoutingListForm(owner, arg) {
    OnSetOnTimeOut(JqNullSlot); // a list has no time-out of its own
    WrapAround_ = true;
    ListMode_ = kListModeScroll;
    IncreaseKey_ = Core::KeyCode::Down;
    DecreaseKey_ = Core::KeyCode::Up;
    ArrangeMode_ = kArrangeColumn;
    // No real count equals -1, so even a first OnSetItemNum(0) differs from the stored value and
    // goes on to create the controls. With 0 here an empty list would return early.
    ItemNum_ = -1;
}

void ListClass::Mark() {
    JqMarkSlot(OnActivateOption_);
    JqMarkSlot(OnFocusOption_);
    JqMarkSlot(OnUnfocusOption_);
    JqMarkObject(DataSource_);
    JqMarkSlot(FocusMove_);
    JqMarkSlot(OnExit_);
    // The collector cannot look inside a std::vector, so the controls are passed as an array. Any
    // new member that refers to a collected object needs its own line in this method.
    JqMarkObjects(items_.data(), items_.size());
    KeyRoutingListForm::Mark();
}

void ListClass::LockDisabledItems(bool) {}

// Steps past either end wrap: from the last control, direction 1 finds no next one and gives the
// first. Direction 0 counts as backwards.
Forms::Ctrl* ListClass::GetScrolledItem(Forms::Ctrl* item, int32_t direction) {
    if (!item)
        return nullptr;
    if (direction < 1) {
        Forms::Ctrl* prev = GetPrevCtrl(item);
        return prev ? prev : GetLastCtrl();
    }
    Forms::Ctrl* next = GetNextCtrl(item);
    return next ? next : GetFirstCtrl();
}

void ListClass::InitializeItems() {}

int32_t ListClass::GetFocusItemIndex() {
    return 0;
}

int32_t ListClass::GetItemsNum() {
    return 1;
}

XString ListClass::GetStringParam() {
    return nullptr;
}

int32_t ListClass::MoveCursor(int32_t delta, uint16_t mode) {
    return DataSource_ ? DataSource_->MoveCursor(delta, mode) : 0;
}

XObject* ListClass::GetItemData(int32_t offset) {
    // The runtime class of the list goes along, so one data source type can tell which list's rows
    // are wanted.
    return DataSource_ ? DataSource_->GetItemData(JqClassOf(this), offset) : nullptr;
}

int32_t ListClass::GetItemsCount() {
    return DataSource_ ? DataSource_->OnGetNum() : 0;
}

void ListClass::OnSetDataSource(ListDataSource* value) {
    if (value == DataSource_)
        return;
    DataSource_ = value;
    Reload();
}

// Reading has a side effect. After focus moves from the second to the third control, the first
// call returns 3 and leaves 2 in LastItemIndex_; a second call makes both 3. Call it once per
// focus change.
int32_t ListClass::OnGetCurrentItemIndex() {
    Forms::Ctrl* focus = FocusedCtrl();
    if (!focus) {
        CurrentItemIndex_ = 0;
        return 0;
    }
    LastItemIndex_ = CurrentItemIndex_;
    CurrentItemIndex_ = GetIndexOf(focus) + 1;
    return CurrentItemIndex_;
}

// The value is a 1-based row. ScrollItems is relative, hence the return to the first row: 4
// scrolls by 3, and 1 scrolls by 0.
void ListClass::OnSetCurrentItemIndex(int32_t value) {
    CurrentItemIndex_ = value;
    ScrollToFirst();
    ScrollItems(value - 1);
}

bool CreateItemControls(Core::Group* owner, std::vector<Forms::Ctrl*>& items, int32_t count,
                        const XClass* cls, const ItemSlots& slots) {
    bool made = false;
    while (int32_t(items.size()) < count) {
        auto* item = JqCast<Forms::Ctrl>(JqNewObjectIndirect(cls, 0));
        if (!item)
            break; // an item class that is no control gives no items
        // Only key routing controls can report activation and focus; others join the pool without
        // slots.
        if (auto* routing = JqCast<Primitives::KeyRoutingCtrl>(item)) {
            routing->OnSetOnActivate(slots.activate);
            routing->OnSetOnFocus(slots.focus);
            routing->OnSetOnUnfocus(slots.unfocus);
        }
        // Taken before push_back, so the first control gets tag 0. A pool of 5 grown to 8
        // continues with 5, 6 and 7.
        item->OnSetTag(int32_t(items.size()));
        items.push_back(item);
        owner->Add(item, 0);
        made = true;
    }
    return made;
}

// The slots are handed over at creation only, so options changed later do not reach controls that
// already exist.
bool ListClass::CreateItems() {
    return CreateItemControls(this, items_, MaxItemNum, ItemClass_,
                              ItemSlots{OnActivateOption_, OnFocusOption_, OnUnfocusOption_});
}

void ListClass::OnSetItemNum(int32_t value) {
    if (value == ItemNum_)
        return;
    ItemNum_ = value;
    if (!ItemClass_)
        return;
    // Controls are made on the first assignment, and also later when MaxItemNum has grown
    // since (a list first set up empty still gets its controls); new ones start shown.
    if (CreateItems())
        Refresh(this);
    const int32_t count = int32_t(items_.size());
    // With 8 controls, a value of 5 hides positions 7 to 5 and shows 0 to 4; a negative value
    // hides all, and 12 shows 8.
    const int32_t shown = std::clamp(value, 0, count);
    for (int32_t i = count - 1; i >= shown; --i) {
        Forms::Ctrl* c = items_[size_t(i)];
        if (c->OnGetVisible() || c->OnGetEnabled()) {
            c->OnSetVisible(false);
            c->OnSetEnabled(false);
        }
    }
    for (int32_t i = 0; i < shown; ++i) {
        Forms::Ctrl* c = items_[size_t(i)];
        if (!c->OnGetVisible() || !c->OnGetEnabled()) {
            c->OnSetVisible(true);
            c->OnSetEnabled(true);
        }
    }
}

void ListClass::Initialize(Primitives::KeyRoutingParameter* param) {
    KeyRoutingListForm::Initialize(param);
    const int32_t n = std::max(GetItemsNum(), 0);
    XString s = GetStringParam();
    // The pool is capped but the data is not: 50 rows with MaxItemNum 8 give 8 controls, while the
    // source still gets 50 below.
    OnSetItemNum(std::min(n, MaxItemNum));
    if (!DataSource_) {
        OnSetDataSource(JqNew<ListDataSource>());
    } else {
        // OnSetDataSource ignores a source it already has, so a repeated Initialize must reload by
        // itself.
        Reload();
    }
    DataSource_->OnSetNum(n);
    DataSource_->OnSetStringParam(s);
    InitializeItems();
    OnSetCurrentItemIndex(GetFocusItemIndex() + 1);
}

void ListClass::Refresh(XObject*) {
    LockDisabledItems(true);
    if (ArrangeMode_ == kArrangeRow) {
        int32_t x = ItemXOffset_;
        for (Forms::Ctrl* c = GetFirstCtrl(); c; c = GetNextCtrl(c)) {
            c->OnSetBounds(JqSetRectOrigin(c->OnGetBounds(), XPoint{x, ItemYOffset_}));
            x = c->OnGetBounds().X2 + ItemInterval_;
        }
    } else if (ArrangeMode_ == kArrangeColumn) {
        int32_t y = ItemYOffset_;
        for (Forms::Ctrl* c = GetFirstCtrl(); c; c = GetNextCtrl(c)) {
            c->OnSetBounds(JqSetRectOrigin(c->OnGetBounds(), XPoint{ItemXOffset_, y}));
            // Each control starts where the previous one ends plus the interval: with heights of
            // 28 and an interval of 2 the tops are 0, 30 and 60.
            y = c->OnGetBounds().Y2 + ItemInterval_;
        }
    }
    LockDisabledItems(false);
}

void ListClass::AddArrows(Forms::ImageIndicator* prev, const XResourceVariant& prevBitmap, XRect prevBounds,
                          Forms::ImageIndicator* next, const XResourceVariant& nextBitmap, XRect nextBounds) {
    SetUpArrow(prev, prevBitmap, prevBounds);
    SetUpArrow(next, nextBitmap, nextBounds);
    Add(prev, 0);
    Add(next, 0);
    OnSetPrevIndicator(prev);
    OnSetNextIndicator(next);
}

void ListClass::PlaceArrows(Forms::ImageIndicator* prev, Forms::ImageIndicator* next) {
    const XRect b = OnGetBounds();
    const int32_t x = JqGetRectW(b) - ItemXOffset_;
    prev->OnSetBounds(JqSetRectOrigin(prev->OnGetBounds(), XPoint{x, -4}));
    next->OnSetBounds(JqSetRectOrigin(next->OnGetBounds(), XPoint{x, JqGetRectH(b) - 16}));
}

void ListClass::OnSetBounds(XRect value) {
    // Read before the base call overwrites the bounds. A pure move keeps the size and posts no
    // layout.
    const XPoint old = JqGetRectSize(OnGetBounds());
    KeyRoutingListForm::OnSetBounds(value);
    if (JqGetRectSize(value) != old)
        JqPostSignal(JqSlot<&Primitives::KeyRoutingForm::Refresh>(this));
}

void ListClass::MoveFocus(int32_t direction) {
    Forms::Ctrl* focus = FocusedCtrl();
    Forms::Ctrl* next = GetScrolledItem(focus, direction);
    if (next) {
        if (focus && JqCast<ListItem>(next))
            OnSetFocus(next);
    } else if (WrapAround_) {
        if (direction < 1)
            SelectFirst();
        else
            SelectLast();
    }
}

XObject* ListClass::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return KeyRoutingListForm::HandleEvent(event);
    Forms::Ctrl* focus = FocusedCtrl();
    // Cursor and focus are noted before the key acts, so the check at the end can tell scrolled
    // data from moved focus.
    const int32_t cursor = DataSource_ ? DataSource_->OnGetCursor() : 0;
    const bool scroll = ListMode_ != kListModeFocus;
    const uint16_t code = key->Code;
    if (IsKey(DecreaseKey_, code)) {
        if (!scroll)
            MoveFocus(-1);
        else if (ScrollItems(-1) == 0 && WrapAround_)
            ScrollToLast();
    } else if (IsKey(IncreaseKey_, code)) {
        if (!scroll)
            MoveFocus(+1);
        else if (ScrollItems(+1) == 0 && WrapAround_)
            ScrollToFirst();
    } else if (scroll && IsKey(PageUpKey_, code)) {
        ScrollPages(-1);
    } else if (scroll && IsKey(PageDownKey_, code)) {
        ScrollPages(+1);
    } else {
        // Page keys in focus mode, and every other key, travel on.
        return KeyRoutingListForm::HandleEvent(event);
    }
    // The data scrolled under a focus that stayed: the owner hears of the new row from the
    // list (a focus that moved tells it through the item's own focus slot).
    if (DataSource_ && FocusedCtrl() == focus && DataSource_->OnGetCursor() != cursor)
        JqSignal(OnFocusOption_, this);
    // Sent for each navigation key handled here, even when nothing moved.
    JqSignal(FocusMove_, this);
    return this;
}

} // namespace ListForm
