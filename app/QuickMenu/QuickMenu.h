// The context quick menu that the Quick key opens over whatever is on screen: it picks one of 13
// contexts from the main window's source, the open media screens and the running network
// application, takes that context's row of item definitions, drops the items that do not apply
// now and shows at most 8 of them in a column at the bottom left, focused on the item this
// context had last.
#pragma once

#include "app/QuickMenu/QuickItems.h"

namespace QuickMenu {

// One item definition.
class ItemDataClass : public XObject {
    JQ_CLASS(ItemDataClass, XObject)
public:
    using XObject::XObject;

    bool OnGetEnabled() const { return Enabled_; }
    void OnSetEnabled(bool v) { Enabled_ = v; }
    // The text in the current language.
    XString OnGetCaption() const { return captionId_ ? JqGetVariantOfString(captionId_) : nullptr; }
    void OnSetCaption(const XStringVariant* id) { captionId_ = id; }
    const XClass* OnGetItemClass() const { return ItemClass_; }
    void OnSetItemClass(const XClass* v) { ItemClass_ = v; }
    const XClass* OnGetNextState() const { return NextState_; }
    void OnSetNextState(const XClass* v) { NextState_ = v; }
    int32_t OnGetOptionType() const { return OptionType_; }
    void OnSetOptionType(int32_t v) { OptionType_ = v; }

private:
    bool Enabled_ = true;
    const XStringVariant* captionId_ = nullptr;
    const XClass* ItemClass_ = nullptr;
    const XClass* NextState_ = nullptr;
    int32_t OptionType_ = 0;
};

// The 21 definitions and the context table (row = context, column = slot).
class ItemDataSource : public XObject {
    JQ_CLASS(ItemDataSource, XObject)
public:
    static constexpr int32_t kDefinitions = 21;
    static constexpr int32_t kRows = 16;
    static constexpr int32_t kSlots = 10;

    ItemDataSource(XObject* owner, intptr_t arg);
    void Mark() override;

    // The definition at (context, slot); null for an empty entry and outside the table.
    ItemDataClass* GetItemData(int32_t context, int32_t slot) const;
    ItemDataClass* Definition(int32_t n) { return n >= 1 && n <= kDefinitions ? &items_[n - 1] : nullptr; }

    ItemDataClass* ItemTable[kRows][kSlots] = {};

private:
    ItemDataClass items_[kDefinitions] = {
        {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
        {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
        {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}};
};

// The auto object QuickItemData.
ItemDataSource* QuickItemData();

class QuickMenu : public QuickMenuClass {
    JQ_CLASS(QuickMenu, QuickMenuClass)
public:
    static constexpr int32_t kMaxItems = 8;

    QuickMenu(XObject* owner, intptr_t arg);

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void Close() override;
    void DoActivate(XObject* item) override;

    // Sets QuickType (-1 when no context applies).
    void GetQuickType();
    bool IsValidItem(int32_t context, ItemDataClass* item);
    void RefreshGrayout();

    int32_t QuickType = -1;
};

} // namespace QuickMenu
