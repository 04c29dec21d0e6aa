#include "app/ListForm/RatingLists.h"

#include <algorithm>

#include "app/Colors.h"
#include "app/Constants.h"
#include "app/ListForm/RowViews.h"
#include "app/MainAppSingletons.h"
#include "app/NonMenuSystem/ListHosts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/PersistentData.h"
#include "kit/runtime/jqgc.h"

JQ_CLASS_TABLE(ListForm::RRTLevelCourier, "ListForm::RRTLevelCourier")
JQ_CLASS_TABLE(ListForm::RDXRRTDimensionItem, "ListForm::RDXRRTDimensionItem")
JQ_CLASS_TABLE(ListForm::RDXRRTLevelItem, "ListForm::RDXRRTLevelItem")
JQ_CLASS_TABLE(ListForm::RDXRRTDimensionList, "ListForm::RDXRRTDimensionList")
JQ_CLASS_TABLE(ListForm::RDXRRTLevelList, "ListForm::RDXRRTLevelList")

namespace ListForm {

void FitHeight(ListClass* list, int32_t rowHeight);

SkinBin::DynamicRatingData* RatingRecord() {
    SkinBin::Wrapper* w = Binding();
    if (!w)
        return nullptr;
    if (!w->RatingData)
        w->RatingData = JqNew<SkinBin::DynamicRatingData>();
    return w->RatingData;
}

namespace {

// The stored region's dimension count, with the record on (region, 0); 0 without a region.
int32_t DimensionCount() {
    SkinBin::DynamicRatingData* r = RatingRecord();
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    const int32_t region = store ? store->GetInteger(JqNewStringAnsi("RRTRegion")) : 0;
    if (!r || region == 0)
        return 0;
    r->SetRegionDimension(region, 0);
    return std::max(r->GetRegionInfo(), 0);
}

// The level count of a dimension of the record's region, with the record on it; 0 without a
// region.
int32_t LevelCount(SkinBin::DynamicRatingData* r, int32_t dimension) {
    if (!r || r->Region == 0)
        return 0;
    r->SetRegionDimension(r->Region, dimension);
    r->GetDimensionInfo();
    return std::max(r->NumLevels, 0);
}

void RatingArrows(ListClass* list, Forms::ImageIndicator* prev, Forms::ImageIndicator* next) {
    SetUpArrow(prev, Bitmaps::OptionButtonUpArrow, JqNewRect(0, 0, 20, 20));
    SetUpArrow(next, Bitmaps::OptionButtonDownArrow, JqNewRect(0, 0, 20, 20));
    list->Add(prev, 0);
    list->Add(next, 0);
    list->OnSetPrevIndicator(prev);
    list->OnSetNextIndicator(next);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Rows

RDXRRTDimensionItem::RDXRRTDimensionItem(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 250, 28));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::CECInputDialogButtonFocus));
    OnSetDisabled_TextColor(Colors::DisableTextColor);
    OnSetNonfocused_TextColor(Colors::StandardTextColor);
    OnSetFocused_TextColor(Colors::StandardTextColor);
    OnSetDefault_TextColor(Colors::InputListDefaultTextColor);
}

XObject* RDXRRTDimensionItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* c = JqCast<ListCourier>(data))
        DimensionIndex = c->DataIndex;
    return data;
}

XObject* RDXRRTDimensionItem::GetData(XObject* data) {
    auto* c = JqCast<ListCourier>(ListItem::GetData(data));
    if (c)
        c->DataIndex = DimensionIndex;
    return c;
}

RDXRRTLevelItem::RDXRRTLevelItem(XObject* owner, intptr_t arg) : CheckBox(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 180, 32));
}

XObject* RDXRRTLevelItem::SetData(XObject* data) {
    auto* c = JqCast<RRTLevelCourier>(data);
    if (!c) {
        OnSetVisible(false);
        return data;
    }
    OnSetText(c->Text);
    LevelHelp_ = c->LevelHelp.Get();
    OnSetIsChecked(c->IsBlocked != 0);
    LevelIndex = c->DataIndex;
    OnSetVisible(true);
    return data;
}

XObject* RDXRRTLevelItem::GetData(XObject* data) {
    auto* c = JqCast<RRTLevelCourier>(data);
    if (!c)
        c = JqNew<RRTLevelCourier>();
    c->Text = OnGetText();
    c->DataIndex = LevelIndex;
    c->LevelHelp = LevelHelp_;
    c->IsBlocked = OnGetIsChecked() ? 1 : 0;
    return c;
}

// ---------------------------------------------------------------------------------------------
// Lists

RDXRRTDimensionList::RDXRRTDimensionList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    RatingArrows(this, &prev_, &next_);
    OnSetBounds(JqNewRect(0, 0, 290, 224));
    MaxItemNum = 8;
    OnSetItemClass(&RDXRRTDimensionItem::JqClass);
    OnSetItemXOffset(20);
    OnSetOnActivateOption(JqSlot<&RDXRRTDimensionList::DoActivate>(this));
}

void RDXRRTDimensionList::Mark() {
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    ListClass::Mark();
}

int32_t RDXRRTDimensionList::GetItemsNum() {
    return DimensionCount();
}

void RDXRRTDimensionList::Initialize(Primitives::KeyRoutingParameter* param) {
    if (SkinBin::DynamicRatingData* r = RatingRecord(); r && DimensionCount() > 0)
        r->LoadRRTArray();
    ListClass::Initialize(param);
    FitHeight(this, 28);
}

void RDXRRTDimensionList::Refresh(XObject* sender) {
    ListClass::Refresh(sender);
    PlaceArrows(&prev_, &next_);
}

void RDXRRTDimensionList::DoActivate(XObject* sender) {
    auto* row = JqCast<RDXRRTDimensionItem>(sender);
    auto* dialog = JqCast<ParentalLocks::RRTDimensionDialog>(OnGetParent());
    NonMenuSystem::NonMenuSystem* nms = dialog ? dialog->OnGetNonMenuSystem() : nullptr;
    // A row kept from an older load may name a dimension the region no longer has.
    if (!row || !nms || row->DimensionIndex < 0 || row->DimensionIndex >= DimensionCount())
        return;
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Value = row->DimensionIndex;
    ref->OpenMode =
        dialog->OnGetMenuTriggered() ? Constants::MSG_FROM_MENUSYSTEM : Constants::MSG_FROM_NONMENUSYSTEM;
    SubSystem::State* state = SubSystem::NewState(&ParentalLocks::RRTLevelDialog::JqClass, ref);
    state->PrevClass = JqClassOf(dialog);
    nms->ChangeState(state);
}

RDXRRTLevelList::RDXRRTLevelList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    RatingArrows(this, &prev_, &next_);
    OnSetBounds(JqNewRect(0, 0, 220, 222));
    MaxItemNum = 6;
    OnSetItemClass(&RDXRRTLevelItem::JqClass);
    OnSetItemXOffset(20);
    OnSetItemInterval(6);
    OnSetOnActivateOption(JqSlot<&RDXRRTLevelList::SetRatingBlock>(this));
}

void RDXRRTLevelList::Mark() {
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    ListClass::Mark();
}

int32_t RDXRRTLevelList::GetItemsNum() {
    return LevelCount(RatingRecord(), Dimension);
}

void RDXRRTLevelList::Initialize(Primitives::KeyRoutingParameter* param) {
    ListClass::Initialize(param);
    if (ListDataSource* ds = OnGetDataSource())
        ds->OnSetParam(Dimension);
    FitHeight(this, 32);
}

void RDXRRTLevelList::Refresh(XObject* sender) {
    ListClass::Refresh(sender);
    PlaceArrows(&prev_, &next_);
}

XObject* RDXRRTLevelList::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (key && key->Down && key->Code == Core::KeyCode::Exit)
        ApplyRRT();
    return ListClass::HandleEvent(event);
}

void RDXRRTLevelList::SetRatingBlock(XObject* sender) {
    auto* row = JqCast<RDXRRTLevelItem>(OnGetFocus());
    SkinBin::DynamicRatingData* r = RatingRecord();
    if (!row || (sender && sender != row) || !r)
        return;
    const int32_t levels = LevelCount(r, Dimension);
    const int32_t l = row->LevelIndex;
    // The row must still name a level of the dimension as the record now has it.
    if (l < 0 || l >= levels || Dimension < 0 || Dimension >= r->NumDimensions)
        return;
    const bool blocked = row->OnGetIsChecked();
    r->SetRRTArray(Dimension, l, blocked);
    if (r->IsGraduated) {
        // Blocking a level blocks every stricter one; unblocking frees every milder one.
        const int32_t from = blocked ? l + 1 : 0, to = blocked ? levels : l;
        for (int32_t i = from; i < to; ++i)
            r->SetRRTArray(Dimension, i, blocked);
    }
    Reload();
}

bool RDXRRTLevelList::ApplyRRT() {
    SkinBin::Wrapper* w = Binding();
    SkinBin::DynamicRatingData* r = RatingRecord();
    if (!w || !r || w->GetOSDLock() != 0)
        return false;
    r->ApplyRRTArray();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Getters

ListCourier* ListDataSource::GetRDXRRTDimensionItemData(int32_t row) {
    auto* c = JqNew<ListCourier>();
    c->DataIndex = row;
    SkinBin::DynamicRatingData* r = RatingRecord();
    if (!r)
        return c;
    r->SetRegionDimension(r->Region, row);
    r->GetDimensionInfo();
    XString name = r->DimensionName.Get();
    c->Text = JqGetStringLength(name) > 0 ? name : JqConcatString(JqNewStringAnsi("Dim "), JqNewStringInt(row, 0));
    return c;
}

ListCourier* ListDataSource::GetRDXRRTLevelItemData(int32_t row) {
    auto* c = JqNew<RRTLevelCourier>();
    c->DataIndex = row;
    SkinBin::DynamicRatingData* r = RatingRecord();
    if (!r)
        return c;
    const int32_t dimension = OnGetParam();
    r->SetRegionDimension(r->Region, dimension);
    r->SetLevel(row);
    r->GetLevelInfo();
    XString name = r->LevelName.Get();
    c->Text = JqGetStringLength(name) > 0 ? name : Text(Strings::SID_NONE);
    c->LevelHelp = r->LevelText.Get();
    // GetLevelInfo leaves the dimension count as the region read it.
    c->IsBlocked = uint8_t(r->GetRRTArray(dimension, row));
    return c;
}

} // namespace ListForm
