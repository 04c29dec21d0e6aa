// The downloadable-rating lists: the grid editor (dimension columns, each with its own level
// check boxes) and the two-step editor (the region's dimensions, then the levels of one). All
// work on the binding's one rating record; the grid's toggles change only its block array, which reaches
// the middleware when the grid is applied; a level screen writes each toggle at once.
#pragma once

#include "app/ListForm/ListClass.h"
#include "app/ParentalLocks/CombinedRatings.h"
#include "app/ParentalLocks/TVRatings.h"
#include "app/SkinBin/DynamicRatingData.h"
#include "kit/units/Forms/Indicator.h"
#include "kit/units/Views/Shapes.h"

namespace ListForm {

class RRTLevelCourier : public ListCourier {
    JQ_CLASS(RRTLevelCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    uint8_t IsBlocked = 0;
    XStringField LevelHelp{};
};

// The binding's rating record, made when missing; null without a binding.
SkinBin::DynamicRatingData* RatingRecord();

// A level check box of a grid column: a rating cell with its look.
class RRTLevelItem : public ParentalLocks::RatingItem {
    JQ_CLASS(RRTLevelItem, ParentalLocks::RatingItem)
public:
    RRTLevelItem(XObject* owner, intptr_t arg);
    // An RRTLevelCourier fills and shows the row; anything else hides it.
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    XString OnGetLevelHelp() const { return LevelHelp_; }
    int32_t LevelIndex = 0;

private:
    XStringField LevelHelp_{};
};

// The level check boxes of one grid column.
class RRTLevelList : public ListClass {
    JQ_CLASS(RRTLevelList, ListClass)
public:
    RRTLevelList(XObject* owner, intptr_t arg);
    // All eight rows exist; those past the dimension's levels stay hidden.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Down on the last level is left to the column and the screen.
    XObject* HandleEvent(Core::Event* event) override;
    int32_t GetItemsNum() override;
    void SetRatingBlock(XObject* sender);
    XString GetButtonHelp();
    int32_t Dimension = 8;
};

class RRTDimensionItem : public ListItem {
    JQ_CLASS(RRTDimensionItem, ListItem)
public:
    RRTDimensionItem(XObject* owner, intptr_t arg);
    void Mark() override;
    // Re-targets the column's level list at the courier's dimension and loads it.
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;
    void DoFocusMove(XObject* sender);
    XString GetButtonHelp() { return levels_.GetButtonHelp(); }
    RRTLevelList* Levels() { return &levels_; }
    BUTTON_STORED(XSlot, FocusMove)
    int32_t DimensionIndex = 8;

private:
    RRTLevelList levels_{this, 0};
    XSlot FocusMove_{};
};

class RRTDimensionList : public ListClass {
    JQ_CLASS(RRTDimensionList, ListClass)
public:
    RRTDimensionList(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void InitializeItems() override;
    void Refresh(XObject* sender) override;
    int32_t GetItemsNum() override;
    // Writes the array to the middleware; false (array and rows unchanged) while the OSD lock
    // refuses writes or without a record.
    bool ApplyRRT();
    // The long text of the focused level; empty without one.
    XString GetButtonHelp();

private:
    Views::Rectangle background_{this, 0};
};

class RDXRRTDimensionItem : public ListItem {
    JQ_CLASS(RDXRRTDimensionItem, ListItem)
public:
    RDXRRTDimensionItem(XObject* owner, intptr_t arg);
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    int32_t DimensionIndex = 0;
};

// A framed lock cell of one level.
class RDXRRTLevelItem : public ParentalLocks::RDXRatingItem {
    JQ_CLASS(RDXRRTLevelItem, ParentalLocks::RDXRatingItem)
public:
    RDXRRTLevelItem(XObject* owner, intptr_t arg);
    // An RRTLevelCourier fills and shows the row; anything else hides it.
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    XString OnGetLevelHelp() const { return LevelHelp_; }
    int32_t LevelIndex = 0;

private:
    XStringField LevelHelp_{};
};

class RDXRRTDimensionList : public ListClass {
    JQ_CLASS(RDXRRTDimensionList, ListClass)
public:
    RDXRRTDimensionList(XObject* owner, intptr_t arg);
    void Mark() override;
    // Loads the block array from the middleware, then the rows.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    int32_t GetItemsNum() override;
    int32_t GetFocusItemIndex() override { return FocusDimension; }
    // Opens the level screen for the row's dimension.
    void DoActivate(XObject* sender);
    int32_t FocusDimension = 0;

private:
    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};
};

class RDXRRTLevelList : public ListClass {
    JQ_CLASS(RDXRRTLevelList, ListClass)
public:
    RDXRRTLevelList(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    // Exit leaves the screen: the array is written first.
    XObject* HandleEvent(Core::Event* event) override;
    int32_t GetItemsNum() override;
    // Toggles the block flag of the signalling (focused) level row in the array.
    void SetRatingBlock(XObject* sender);
    // Writes the array to the middleware; false (array and rows unchanged) while the OSD lock
    // refuses writes or without a record.
    bool ApplyRRT();
    int32_t Dimension = 8;

private:
    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};
};

} // namespace ListForm
