// ListForm::ListClass: the base of every list. A list holds a small set of item controls that
// it creates once (MaxItemNum of ItemClass) and then recycles: a shorter list hides and
// disables the surplus. The rows live in a ListForm::ListDataSource, which makes a courier
// per row on request; keys scroll the data under the controls (ListMode 1) or move the focus
// among them (ListMode 0). ListForm::ListItem is the base of the item controls.
#pragma once

#include <vector>

#include "app/Controls/Button.h"
#include "app/ListForm/DataSource.h"
#include "app/Controls/PrimitivesListForm.h"
#include "kit/units/Forms/Indicator.h"

namespace ListForm {

// Key navigation: keys scroll the data cursor, or move the focus among the item controls.
inline constexpr uint8_t kListModeFocus = 0;
inline constexpr uint8_t kListModeScroll = 1;
// Layout of the item controls.
inline constexpr uint16_t kArrangeRow = 0;
inline constexpr uint16_t kArrangeColumn = 1;

// The slots every item control of a list gets.
struct ItemSlots {
    XSlot activate;
    XSlot focus;
    XSlot unfocus;
};
// Appends controls of cls to owner and items up to count, each with the slots and its position
// as tag; true when it made any.
bool CreateItemControls(Core::Group* owner, std::vector<Forms::Ctrl*>& items, int32_t count,
                        const XClass* cls, const ItemSlots& slots);

// A list's previous or next arrow: shown and enabled, with its bitmap and bounds.
void SetUpArrow(Forms::ImageIndicator* arrow, const XResourceVariant& bitmap, XRect bounds);

class ListItem : public ::Button::IconButton {
    JQ_CLASS(ListItem, ::Button::IconButton)
public:
    ListItem(XObject* owner, intptr_t arg);

    // A ListCourier gives the caption and the row; anything else changes nothing.
    XObject* SetData(XObject* data) override;
    // Writes the caption and the row into the given courier, or into a new one.
    XObject* GetData(XObject* data) override;

    int32_t OnGetDataIndex() const { return DataIndex_; }
    void OnSetDataIndex(int32_t value) { DataIndex_ = value; }

protected:
    // The courier of class C a row's GetData fills: the given one when it is of that class, else
    // a new one; the caption and the row are already written into it.
    template <class C> C* WriteCourier(XObject* data) {
        auto* c = JqCast<C>(data);
        if (!c)
            c = JqNew<C>();
        ListItem::GetData(c);
        return c;
    }

private:
    int32_t DataIndex_{};
};

class ListClass : public Primitives::KeyRoutingListForm {
    JQ_CLASS(ListClass, Primitives::KeyRoutingListForm)
public:
    ListClass(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    // A change of size posts a new layout.
    void OnSetBounds(XRect value) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Lays the item controls out in a row or a column.
    void Refresh(XObject* sender) override;
    int32_t MoveCursor(int32_t delta, uint16_t mode) override;
    XObject* GetItemData(int32_t offset) override;
    int32_t GetItemsCount() override;

    // Hooks of the concrete lists.
    // Around the layout: lists with disabled items enable them for it (the walk skips them).
    virtual void LockDisabledItems(bool enable);
    // The control the focus moves to from item; direction below 1 is backwards. Wraps.
    virtual Forms::Ctrl* GetScrolledItem(Forms::Ctrl* item, int32_t direction);
    // After Initialize has given the data source its row count.
    virtual void InitializeItems();
    // The 0-based row to focus on Initialize.
    virtual int32_t GetFocusItemIndex();
    virtual int32_t GetItemsNum();
    // Handed to the getters through the data source's StringParam.
    virtual XString GetStringParam();

    // 1-based position of the focused control (0 without one); the previous value goes to
    // LastItemIndex. Setting it scrolls from the first row.
    int32_t OnGetCurrentItemIndex();
    void OnSetCurrentItemIndex(int32_t value);
    int32_t OnGetItemNum() const { return ItemNum_; }
    // The first assignment creates the controls; later ones hide or show the surplus.
    void OnSetItemNum(int32_t value);
    ListDataSource* OnGetDataSource() const { return DataSource_; }
    void OnSetDataSource(ListDataSource* value);
    // The item controls made so far, in creation order.
    const std::vector<Forms::Ctrl*>& Items() const { return items_; }
    // Sets up the previous and next arrows, adds them and makes them the list's indicators.
    void AddArrows(Forms::ImageIndicator* prev, const XResourceVariant& prevBitmap, XRect prevBounds,
                   Forms::ImageIndicator* next, const XResourceVariant& nextBitmap, XRect nextBounds);

    BUTTON_STORED(bool, WrapAround)
    BUTTON_STORED(uint8_t, ListMode)
    BUTTON_STORED(uint16_t, PageDownKey)
    BUTTON_STORED(uint16_t, PageUpKey)
    BUTTON_STORED(uint16_t, IncreaseKey)
    BUTTON_STORED(uint16_t, DecreaseKey)
    BUTTON_STORED(uint16_t, ArrangeMode)
    BUTTON_STORED(int32_t, ItemXOffset)
    BUTTON_STORED(int32_t, ItemYOffset)
    BUTTON_STORED(int32_t, ItemInterval)
    BUTTON_STORED(int32_t, LastItemIndex)
    BUTTON_STORED(XSlot, OnActivateOption)
    BUTTON_STORED(XSlot, OnFocusOption)
    BUTTON_STORED(XSlot, OnUnfocusOption)
    BUTTON_STORED(const XClass*, ItemClass)
    BUTTON_STORED(XSlot, FocusMove)
    BUTTON_STORED(XSlot, OnExit)

    // How many item controls the list makes; set by the concrete list's constructor.
    int32_t MaxItemNum = 0;

protected:
    // The arrows at the right edge (ItemXOffset in), above the top and near the bottom, keeping
    // their size.
    void PlaceArrows(Forms::ImageIndicator* prev, Forms::ImageIndicator* next);

private:
    // Creates the controls still missing up to MaxItemNum; true when it made any.
    bool CreateItems();
    // A key field of 0 is unassigned: it never matches, not even the code of unknown keys.
    static bool IsKey(uint16_t field, uint16_t code) { return field != 0 && field == code; }
    void MoveFocus(int32_t direction);

    bool WrapAround_{};
    uint8_t ListMode_{};
    uint16_t PageDownKey_{};
    uint16_t PageUpKey_{};
    uint16_t IncreaseKey_{};
    uint16_t DecreaseKey_{};
    uint16_t ArrangeMode_{};
    int32_t ItemXOffset_{};
    int32_t ItemYOffset_{};
    int32_t ItemInterval_{};
    int32_t CurrentItemIndex_{};
    int32_t LastItemIndex_{};
    XSlot OnActivateOption_{};
    XSlot OnFocusOption_{};
    XSlot OnUnfocusOption_{};
    int32_t ItemNum_{};
    const XClass* ItemClass_{};
    ListDataSource* DataSource_{};
    XSlot FocusMove_{};
    XSlot OnExit_{};
    std::vector<Forms::Ctrl*> items_;
};

} // namespace ListForm
