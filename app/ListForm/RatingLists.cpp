/*
 * Feeds rating dimensions and their levels into list rows and turns check box toggles into changes
 * of a block array. Lists, rows and couriers here share the single record from RatingRecord, which
 * stands on one region, dimension and level at a time, so a helper moves it to the right place
 * before reading names or counts. DimensionCount must have run first, because it takes the region
 * from persistent storage and the other helpers reuse it. A toggle goes from the focused row
 * through ToggleLevel into the array, and Reload then builds the rows again from that array.
 * ApplyArray passes the array on unless the OSD lock is set.
 */
#include "app/ListForm/RatingLists.h"

#include <algorithm>

#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/ListForm/RowViews.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/ParentalLocks/DownloadableRatings.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "kit/runtime/jqgc.h"

JQ_CLASS_TABLE(ListForm::RRTLevelCourier, "ListForm::RRTLevelCourier")
JQ_CLASS_TABLE(ListForm::RRTLevelItem, "ListForm::RRTLevelItem")
JQ_CLASS_TABLE(ListForm::RRTLevelList, "ListForm::RRTLevelList")
JQ_CLASS_TABLE(ListForm::RRTDimensionItem, "ListForm::RRTDimensionItem")
JQ_CLASS_TABLE(ListForm::RRTDimensionList, "ListForm::RRTDimensionList")
JQ_CLASS_TABLE(ListForm::RDXRRTDimensionItem, "ListForm::RDXRRTDimensionItem")
JQ_CLASS_TABLE(ListForm::RDXRRTLevelItem, "ListForm::RDXRRTLevelItem")
JQ_CLASS_TABLE(ListForm::RDXRRTDimensionList, "ListForm::RDXRRTDimensionList")
JQ_CLASS_TABLE(ListForm::RDXRRTLevelList, "ListForm::RDXRRTLevelList")

namespace ListForm {

// The height passed in is that of one row without the interval: 28 for the two-step dimension rows
// and 32 for the level rows, equal to the bounds set in the item constructors.
void FitHeight(ListClass* list, int32_t rowHeight);

SkinBin::DynamicRatingData* RatingRecord() {
    SkinBin::Wrapper* w = Binding();
    if (!w)
        return nullptr;
    // Created on first use and kept in the wrapper, so later callers get the same record together
    // with the position and block array left by earlier ones.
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
    // Moves the shared record back to dimension 0, so a caller that was working on another
    // dimension has to set it again after asking for the count.
    r->SetRegionDimension(region, 0);
    // A negative result becomes 0, which lets callers use the count directly as a number of rows
    // or an upper bound.
    return std::max(r->GetRegionInfo(), 0);
}

// The level count of a dimension of the record's region, with the record on it; 0 without a
// region.
int32_t LevelCount(SkinBin::DynamicRatingData* r, int32_t dimension) {
    if (!r || r->Region == 0)
        return 0;
    // The record must stand on the dimension before GetDimensionInfo runs, and NumLevels is read
    // only after that call. The record stays on this dimension afterwards.
    r->SetRegionDimension(r->Region, dimension);
    r->GetDimensionInfo();
    return std::max(r->NumLevels, 0);
}

// Both arrows start with the same 20 by 20 rectangle at the origin; the lists that use them hand
// them to PlaceArrows on each Refresh.
void RatingArrows(ListClass* list, Forms::ImageIndicator* prev, Forms::ImageIndicator* next) {
    list->AddArrows(prev, Bitmaps::OptionButtonUpArrow, JqNewRect(0, 0, 20, 20), next,
                    Bitmaps::OptionButtonDownArrow, JqNewRect(0, 0, 20, 20));
}

// Writes the array unless the OSD lock refuses it.
bool ApplyArray() {
    SkinBin::Wrapper* w = Binding();
    SkinBin::DynamicRatingData* r = RatingRecord();
    if (!w || !r || w->GetOSDLock() != 0)
        return false;
    // True tells the caller that the write was issued, nothing more. On the refused path above,
    // the array keeps its toggles.
    r->ApplyRRTArray();
    return true;
}

// Toggles level row `row` of dimension in the array after the check box did: graduated scales
// block every stricter level with it, or free every milder one. A row that no longer names a
// level of the dimension changes nothing.
template <class Row> bool ToggleLevel(Row* row, int32_t dimension) {
    SkinBin::DynamicRatingData* r = RatingRecord();
    if (!row || !r)
        return false;
    // Called before the checks and before IsGraduated is read, because it also moves the shared
    // record onto this dimension.
    const int32_t levels = LevelCount(r, dimension);
    const int32_t l = row->LevelIndex;
    if (l < 0 || l >= levels || dimension < 0 || dimension >= r->NumDimensions)
        return false;
    const bool blocked = row->OnGetIsChecked();
    r->SetRRTArray(dimension, l, blocked);
    if (r->IsGraduated) {
        // With five levels, blocking level 2 gives the range 3 to 5 (end excluded) and blocks 3
        // and 4 too; freeing level 2 gives 0 to 2 and frees 0 and 1. Level l itself was set above.
        const int32_t from = blocked ? l + 1 : 0, to = blocked ? levels : l;
        for (int32_t i = from; i < to; ++i)
            r->SetRRTArray(dimension, i, blocked);
    }
    return true;
}

// Shared by the grid and two-step level rows, which have different base classes. The help field is
// passed by reference because it is a private member of the row.
template <class Row> XObject* FillLevel(Row* row, XStringField& help, XObject* data) {
    auto* c = JqCast<RRTLevelCourier>(data);
    // A hidden row is disabled as well, so that the focus never lands on it.
    if (!c) {
        row->OnSetVisible(false);
        row->OnSetEnabled(false);
        return data;
    }
    row->OnSetText(c->Text);
    help = c->LevelHelp.Get();
    row->OnSetIsChecked(c->IsBlocked != 0);
    // Kept in the row so that a later toggle knows which level it stands for, whatever its
    // position on screen after scrolling.
    row->LevelIndex = c->DataIndex;
    row->OnSetVisible(true);
    row->OnSetEnabled(true);
    return data;
}

// Reverse of FillLevel. When data is not a level courier a new one is made, so callers must use
// the returned object and not the one they passed in.
template <class Row> XObject* ReadLevel(Row* row, XString help, XObject* data) {
    auto* c = JqCast<RRTLevelCourier>(data);
    if (!c)
        c = JqNew<RRTLevelCourier>();
    c->Text = row->OnGetText();
    c->DataIndex = row->LevelIndex;
    c->LevelHelp = help;
    c->IsBlocked = row->OnGetIsChecked() ? 1 : 0;
    return c;
}

// Needs the record's Region to be set already, which DimensionCount does when the list asks for
// its number of rows.
ListCourier* DimensionCourier(int32_t row) {
    auto* c = JqNew<ListCourier>();
    c->DataIndex = row;
    SkinBin::DynamicRatingData* r = RatingRecord();
    if (!r)
        return c;
    r->SetRegionDimension(r->Region, row);
    r->GetDimensionInfo();
    XString name = r->DimensionName.Get();
    // An unnamed dimension still gets a caption, built from its zero-based row: row 2 shows "Dim
    // 2".
    c->Text = JqGetStringLength(name) > 0 ? name : JqConcatString(JqNewStringAnsi("Dim "), JqNewStringInt(row, 0));
    return c;
}

// Returns a level courier even without a record, so FillLevel shows such a row with an empty text;
// hiding takes data of another type.
ListCourier* LevelCourier(int32_t dimension, int32_t row) {
    auto* c = JqNew<RRTLevelCourier>();
    c->DataIndex = row;
    SkinBin::DynamicRatingData* r = RatingRecord();
    if (!r)
        return c;
    r->SetRegionDimension(r->Region, dimension);
    // Region and dimension come first, then the level, then GetLevelInfo; the name and help text
    // are read only once the record stands on this row.
    r->SetLevel(row);
    r->GetLevelInfo();
    XString name = r->LevelName.Get();
    c->Text = JqGetStringLength(name) > 0 ? name : Text(Strings::SID_NONE);
    c->LevelHelp = r->LevelText.Get();
    // The flag comes from the block array, so a toggle that has not been applied yet survives a
    // Reload.
    c->IsBlocked = uint8_t(r->GetRRTArray(dimension, row));
    return c;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Grid editor

RRTLevelItem::RRTLevelItem(XObject* owner, intptr_t arg) : RatingItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 122, 28));
}

XObject* RRTLevelItem::SetData(XObject* data) {
    return FillLevel(this, LevelHelp_, data);
}

XObject* RRTLevelItem::GetData(XObject* data) {
    return ReadLevel(this, LevelHelp_, data);
}

RRTLevelList::RRTLevelList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    // Room for eight rows of 28 with seven intervals of 4: 224 + 28 = 252.
    OnSetBounds(JqNewRect(0, 0, 122, 252));
    MaxItemNum = 8;
    OnSetItemClass(&RRTLevelItem::JqClass);
    OnSetItemInterval(4);
    OnSetOnActivateOption(JqSlot<&RRTLevelList::SetRatingBlock>(this));
}

int32_t RRTLevelList::GetItemsNum() {
    return LevelCount(RatingRecord(), Dimension);
}

// Does not go through ListClass::Initialize: the number of row controls is fixed at MaxItemNum,
// while the data source gets the real level count. The owning column passes null, which leaves the
// parent as it is.
void RRTLevelList::Initialize(Primitives::KeyRoutingParameter* param) {
    if (param)
        OnSetParent(param->Owner);
    const int32_t count = std::max(GetItemsNum(), 0);
    OnSetItemNum(MaxItemNum);
    // The column runs this again whenever it receives a dimension, so the data source is made once
    // and then reused.
    if (!OnGetDataSource())
        OnSetDataSource(JqNew<ListDataSource>());
    else
        Reload();
    OnGetDataSource()->OnSetNum(count);
    // GetFocusItemIndex counts from zero, the current item index from one.
    OnSetCurrentItemIndex(GetFocusItemIndex() + 1);
    // LevelCourier gets its dimension from this parameter, so it has to match the Dimension used
    // for the count.
    OnGetDataSource()->OnSetParam(Dimension);
}

// Handles only the press of the increase key itself; releases, other keys and other events go to
// the base class.
XObject* RRTLevelList::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down || key->Code != OnGetIncreaseKey())
        return ListClass::HandleEvent(event);
    // Focus and cursor are noted before scrolling, since the comparison below needs the old
    // values.
    Forms::Ctrl* focus = JqCast<Forms::Ctrl>(OnGetFocus());
    const int32_t cursor = OnGetDataSource() ? OnGetDataSource()->OnGetCursor() : 0;
    if (ScrollItems(+1) == 0)
        return nullptr;
    // When the rows scroll under an unmoved focus, the same control now shows another level. No
    // focus change tells the listener about it, so the signal is sent here.
    if (OnGetDataSource() && JqCast<Forms::Ctrl>(OnGetFocus()) == focus && OnGetDataSource()->OnGetCursor() != cursor)
        JqSignal(OnGetOnFocusOption(), this);
    JqSignal(OnGetFocusMove(), this);
    return this;
}

void RRTLevelList::SetRatingBlock(XObject* sender) {
    auto* row = JqCast<RRTLevelItem>(OnGetFocus());
    // A null sender means the focused row; a signal from a row without the focus is ignored.
    // Reload is needed because a graduated scale may have changed other rows besides this one.
    if ((!sender || sender == row) && ToggleLevel(row, Dimension))
        Reload();
}

XString RRTLevelList::GetButtonHelp() {
    auto* row = JqCast<RRTLevelItem>(OnGetFocus());
    return row ? row->OnGetLevelHelp() : XString{};
}

RRTDimensionItem::RRTDimensionItem(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 122, 280));
    levels_.OnSetBounds(JqNewRect(0, 24, 122, 276));
    Add(&levels_, 0);
    auto* small = JqLoadResource<Resources::Font>(&Fonts::SmallFont);
    OnSetTextFont(small);
    OnSetDefault_TextFont(small);
    OnSetNonfocused_TextFont(small);
    OnSetFocused_TextFont(small);
    OnSetTextAlignH(0);
    // Focus inside a column goes straight to its check boxes; the name above them is only a
    // caption.
    OnSetFocus(&levels_);
}

// The dimension's name in the band above its levels, and the levels down to the column's
// bottom: the list gives its columns the height of its longest dimension.
void RRTDimensionItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    CaptionView()->OnSetBounds(JqNewRect(2, 0, w, 20));
    // With a column height of 120 the levels run from 24 to 116, which is 92: three rows of 28 and
    // two intervals of 4. The lower limit of 24 keeps the rectangle from turning negative in a
    // very short column.
    levels_.OnSetBounds(JqNewRect(0, 24, w, std::max(24, h - 4)));
}

// The level list is embedded in the column and the slot is a plain member, so both are reported to
// the collector here. Another member object or slot in this class needs its own line.
void RRTDimensionItem::Mark() {
    JqMarkObject(&levels_);
    JqMarkSlot(FocusMove_);
    ListItem::Mark();
}

XObject* RRTDimensionItem::SetData(XObject* data) {
    ListItem::SetData(data);
    auto* c = JqCast<ListCourier>(data);
    if (!c)
        return data;
    // Must be set before Initialize below, which uses it for the level count and the data source
    // parameter. Data that is not a courier leaves the column on its former dimension.
    levels_.Dimension = c->DataIndex;
    DimensionIndex = c->DataIndex;
    levels_.OnSetOnFocusOption(OnGetOnFocus());
    // Routed through DoFocusMove so that listeners get the column as sender, not the list inside
    // it.
    levels_.OnSetFocusMove(JqSlot<&RRTDimensionItem::DoFocusMove>(this));
    levels_.Initialize(nullptr);
    return data;
}

// Returns null when the base class yields no courier, so the result has to be checked before use.
XObject* RRTDimensionItem::GetData(XObject* data) {
    auto* c = JqCast<ListCourier>(ListItem::GetData(data));
    if (c)
        c->DataIndex = DimensionIndex;
    return c;
}

void RRTDimensionItem::DoFocusMove(XObject*) {
    JqSignal(FocusMove_, this);
}

RRTDimensionList::RRTDimensionList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    background_.OnSetBounds(JqNewRect(0, 20, 630, 280));
    background_.OnSetColor(Colors::DefaultBgColor);
    Add(&background_, 0);
    // Five columns of 122, four intervals of 4 and an offset of 4 on both sides: 610 + 16 + 8 =
    // 634.
    OnSetBounds(JqNewRect(0, 0, 634, 280));
    MaxItemNum = 5;
    OnSetItemClass(&RRTDimensionItem::JqClass);
    OnSetArrangeMode(kArrangeRow);
    OnSetItemXOffset(4);
    OnSetItemInterval(4);
    // Left and Right step between columns, leaving the vertical keys to the level list inside the
    // focused one.
    OnSetDecreaseKey(Core::KeyCode::Left);
    OnSetIncreaseKey(Core::KeyCode::Right);
}

void RRTDimensionList::Mark() {
    JqMarkObject(&background_);
    ListClass::Mark();
}

int32_t RRTDimensionList::GetItemsNum() {
    return DimensionCount();
}

// Gives the columns this list's own FocusMove slot, so a move between levels inside a column
// reaches the same listener.
void RRTDimensionList::InitializeItems() {
    for (Forms::Ctrl* c : Items())
        if (auto* column = JqCast<RRTDimensionItem>(c))
            column->OnSetFocusMove(OnGetFocusMove());
}

void RRTDimensionList::Initialize(Primitives::KeyRoutingParameter* param) {
    ListClass::Initialize(param);
    XRect b = OnGetBounds();
    // Takes off one column and one interval, 126 in all, for each unused column. With two
    // dimensions a width of 634 shrinks by 3 * 126 to 256.
    if (const int32_t missing = MaxItemNum - OnGetItemNum(); missing > 0)
        b = JqSetRectW(b, std::max(JqGetRectW(b) - (OnGetItemInterval() + 122) * missing, 0));
    SkinBin::DynamicRatingData* r = RatingRecord();
    int32_t maxLevels = 0;
    // DimensionCount also puts the record on the stored region, which has to happen before the
    // array is loaded. MaxLevels is read after the load.
    if (r && DimensionCount() > 0) {
        r->LoadRRTArray();
        maxLevels = r->MaxLevels;
    }
    // Each level takes 28 plus an interval of 4. If the longest dimension has three levels, a
    // height of 280 loses 5 * 32 and becomes 120.
    if (maxLevels < 8)
        b = JqSetRectH(b, std::max(JqGetRectH(b) - 32 * (8 - maxLevels), 0));
    OnSetBounds(b);
    // Without a record, a region or any levels, maxLevels stays 0 and the grid is hidden.
    OnSetVisible(maxLevels > 0);
}

void RRTDimensionList::Refresh(XObject* sender) {
    ListClass::Refresh(sender);
    const XRect b = OnGetBounds();
    // Starts at 20, below the band with the dimension names.
    background_.OnSetBounds(JqNewRect(0, 20, JqGetRectW(b), JqGetRectH(b)));
    for (Forms::Ctrl* c : Items()) {
        const XRect i = c->OnGetBounds();
        // Keeps the column's horizontal place and changes only its height; columns that already
        // fit are left alone.
        if (JqGetRectH(i) != JqGetRectH(b))
            c->OnSetBounds(JqNewRect(i.X1, 0, i.X2, JqGetRectH(b)));
    }
}

bool RRTDimensionList::ApplyRRT() {
    return ApplyArray();
}

// The text travels from the focused row through its level list and column up to here; a missing
// focus at any step gives an empty string.
XString RRTDimensionList::GetButtonHelp() {
    auto* column = JqCast<RRTDimensionItem>(OnGetFocus());
    return column ? column->GetButtonHelp() : XString{};
}

// ---------------------------------------------------------------------------------------------
// Two-step editor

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

// Puts the dimension index back into the courier from the row's own copy, and returns null when
// the base class yields none.
XObject* RDXRRTDimensionItem::GetData(XObject* data) {
    auto* c = JqCast<ListCourier>(ListItem::GetData(data));
    if (c)
        c->DataIndex = DimensionIndex;
    return c;
}

RDXRRTLevelItem::RDXRRTLevelItem(XObject* owner, intptr_t arg) : RDXRatingItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 180, 32));
}

XObject* RDXRRTLevelItem::SetData(XObject* data) {
    return FillLevel(this, LevelHelp_, data);
}

XObject* RDXRRTLevelItem::GetData(XObject* data) {
    return ReadLevel(this, LevelHelp_, data);
}

// ---------------------------------------------------------------------------------------------
// Two-step lists

RDXRRTDimensionList::RDXRRTDimensionList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    RatingArrows(this, &prev_, &next_);
    // Eight rows of 28 without an interval give 224; the width is a 250 row with an offset of 20
    // on both sides.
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
    // DimensionCount is part of the condition for its side effect too: it sets the record's
    // region, on which LoadRRTArray and the rows rely.
    if (SkinBin::DynamicRatingData* r = RatingRecord(); r && DimensionCount() > 0)
        r->LoadRRTArray();
    ListClass::Initialize(param);
    // Comes after the base Initialize, so that the height can follow the rows just set up.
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
    // The dimension travels to the level screen as the Value of this parameter, and OpenMode
    // carries on whether the dialog was opened from the menu.
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Value = row->DimensionIndex;
    ref->OpenMode =
        dialog->OnGetMenuTriggered() ? Constants::MSG_FROM_MENUSYSTEM : Constants::MSG_FROM_NONMENUSYSTEM;
    SubSystem::State* state = SubSystem::NewState(&ParentalLocks::RRTLevelDialog::JqClass, ref);
    // Records this dialog's class in the new state as the screen that came before; it must be set
    // before ChangeState takes the state.
    state->PrevClass = JqClassOf(dialog);
    nms->ChangeState(state);
}

RDXRRTLevelList::RDXRRTLevelList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    RatingArrows(this, &prev_, &next_);
    // Six rows of 32 and five intervals of 6 give 192 + 30 = 222; the width is a 180 row plus 20
    // on both sides.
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
    // The level getter reads the dimension from the data source, not from the list, so Dimension
    // has to be set before this method runs.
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
    // The result of the write is ignored: Exit still reaches the base class when the OSD lock
    // refuses it.
    if (key && key->Down && key->Code == Core::KeyCode::Exit)
        ApplyRRT();
    return ListClass::HandleEvent(event);
}

void RDXRRTLevelList::SetRatingBlock(XObject* sender) {
    auto* row = JqCast<RDXRRTLevelItem>(OnGetFocus());
    // Same sender rule as in the grid: null or the focused row itself. A row whose level no longer
    // exists makes ToggleLevel return false, and then nothing is written or reloaded.
    if ((!sender || sender == row) && ToggleLevel(row, Dimension)) {
        // Written at once, as the other rating screens write their toggles.
        ApplyArray();
        Reload();
    }
}

bool RDXRRTLevelList::ApplyRRT() {
    return ApplyArray();
}

// ---------------------------------------------------------------------------------------------
// Getters: the dimension lists alike, and the level lists alike (the dimension is Param).

ListCourier* ListDataSource::GetRRTDimensionItemData(int32_t row) {
    return DimensionCourier(row);
}

ListCourier* ListDataSource::GetRDXRRTDimensionItemData(int32_t row) {
    return DimensionCourier(row);
}

// Relies on the level list having stored its dimension in the parameter during Initialize.
ListCourier* ListDataSource::GetRRTLevelItemData(int32_t row) {
    return LevelCourier(OnGetParam(), row);
}

ListCourier* ListDataSource::GetRDXRRTLevelItemData(int32_t row) {
    return LevelCourier(OnGetParam(), row);
}

} // namespace ListForm
