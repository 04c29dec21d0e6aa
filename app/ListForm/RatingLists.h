// The downloadable-rating lists of the two-step editor: the region's dimensions, then the
// levels of one dimension as check boxes. Both work on the binding's one rating record; the
// levels' toggles change only its block array, which reaches the middleware when the level
// screen is confirmed or left.
#pragma once

#include "app/ListForm/ListClass.h"
#include "app/SkinBin/DynamicRatingData.h"
#include "kit/units/Forms/Indicator.h"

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

class RDXRRTDimensionItem : public ListItem {
    JQ_CLASS(RDXRRTDimensionItem, ListItem)
public:
    RDXRRTDimensionItem(XObject* owner, intptr_t arg);
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    int32_t DimensionIndex = 0;
};

class RDXRRTLevelItem : public ::Button::CheckBox {
    JQ_CLASS(RDXRRTLevelItem, ::Button::CheckBox)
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
