/*
 * Shows the channel column and programme rows of the full guide and the rows of the mini guide.
 * Getters at the end turn a row number into a courier object, an item's SetData takes the courier
 * over, and Refresh lays the row out. Both programme lists fill and read the one EPGEventsInfo_DB
 * held by the Wrapper, so events must be fetched before rows are counted or reloaded. A focus move
 * copies the focused row into FocusedProgram and then signals the owner. In the channel column a
 * focus move starts a timer instead, whose end tunes or moves the guide's channel and blocks
 * scrolling until the change is over.
 */
#include "app/ListForm/GuideLists.h"

#include <algorithm>

#include "app/Channels/FullEPG.h"
#include "app/Common/Constants.h"
#include "app/Resources/DateTexts.h"
#include "app/Resources/Fonts.h"
#include "app/ListForm/RowViews.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(ListForm::EPGChannelCourier, "ListForm::EPGChannelCourier")
JQ_CLASS_TABLE(ListForm::ProgramCourier, "ListForm::ProgramCourier")
JQ_CLASS_TABLE(ListForm::EPGProgramListCourier, "ListForm::EPGProgramListCourier")
JQ_CLASS_TABLE(ListForm::MiniGuideListCourier, "ListForm::MiniGuideListCourier")
JQ_CLASS_TABLE(ListForm::EPGChannelItem, "ListForm::EPGChannelItem")
JQ_CLASS_TABLE(ListForm::ProgramRowBase, "ListForm::ProgramRowBase")
JQ_CLASS_TABLE(ListForm::EPGProgramListItem, "ListForm::EPGProgramListItem")
JQ_CLASS_TABLE(ListForm::MiniGuideListItem, "ListForm::MiniGuideListItem")
JQ_CLASS_TABLE(ListForm::GuideListBase, "ListForm::GuideListBase")
JQ_CLASS_TABLE(ListForm::EPGChannelList, "ListForm::EPGChannelList")
JQ_CLASS_TABLE(ListForm::EPGProgramList, "ListForm::EPGProgramList")
JQ_CLASS_TABLE(ListForm::MiniGuideList, "ListForm::MiniGuideList")

namespace ListForm {

namespace {

constexpr int32_t kProgramPage = 8;
constexpr int32_t kMiniGuidePrograms = 10;
// The message bar's "32 timers are set already".
constexpr int32_t kTimersFullNotice = 44;
// The answer of GetLiveTVState with which the Record key on the first programme opens the
// recording options.
constexpr int32_t kLiveTV = 1;
// The mini guide row's mark lies this far from the row's right edge.
constexpr int32_t kMiniMarkRight = 32;

// Types outside 1 to 5 have no bitmap and give null, so callers must test the result before they
// use it.
Resources::Bitmap* RecordTypeMark(int32_t type) {
    switch (type) {
    case 1:
        return LoadBitmap(Bitmaps::EPG_RecordTypeEveryday);
    case 2:
        return LoadBitmap(Bitmaps::EPG_RecordTypeDaily);
    case 3:
        return LoadBitmap(Bitmaps::EPG_RecordTypeWeekendly);
    case 4:
        return LoadBitmap(Bitmaps::EPG_RecordTypeOnce);
    case 5:
        return LoadBitmap(Bitmaps::EPG_RecordTypeWeekly);
    default:
        return nullptr;
    }
}

// A text over the row's whole height from x1 to x2, centred vertically; left aligned unless said.
void TextColumn(Views::Text* t, int32_t x1, int32_t x2, int32_t height, uint32_t alignH = 0) {
    t->OnSetBounds(JqNewRect(x1, 0, x2, height));
    t->OnSetAlignH(alignH);
    t->OnSetAlignV(1);
}

// The holder is made on first demand and belongs to the Wrapper. Code that fetches events passes
// true; code that only reads passes false, so that asking for a count creates nothing. Null comes
// back without a Wrapper, and with false also before the first fetch.
SkinBin::EPGEventsInfo_DB* Programs(bool create) {
    SkinBin::Wrapper* w = Binding();
    if (!w)
        return nullptr;
    if (!w->OnGetEPGProgramList() && create)
        w->OnSetEPGProgramList(JqNew<SkinBin::EPGEventsInfo_DB>());
    return w->OnGetEPGProgramList();
}

// The count is held between 0 and kCapacity because FillProgram uses it as the bound for indexing
// Events. No holder counts as no programmes.
int32_t ProgramCount() {
    SkinBin::EPGEventsInfo_DB* p = Programs(false);
    return p ? std::clamp(p->GetNumEvents(), 0, SkinBin::EPGEventsInfo_DB::kCapacity) : 0;
}

// More to page in: the guide has not ended and the holder has room for another page.
bool MorePrograms() {
    SkinBin::EPGEventsInfo_DB* p = Programs(false);
    return p && !p->EndOfData && p->GetNumEvents() < SkinBin::EPGEventsInfo_DB::kCapacity;
}

// Fills a programme courier from row r of the holder; the recording status by channel.
void FillProgram(ProgramCourier* c, int32_t row, int32_t major, int32_t minor) {
    // The index is set before any early return, so a row without a programme still knows which row
    // it is.
    c->DataIndex = row;
    SkinBin::EPGEventsInfo_DB* p = Programs(false);
    // An empty guide still yields a readable courier. MiniGuideList relies on this: it reports at
    // least one row, and that row 0 then shows the notice.
    if (ProgramCount() < 1) {
        c->Text = Text(Strings::SID_NO_INFORMATION_AVAILABLE);
        c->Description = Text(Strings::SID_NO_INFORMATION_AVAILABLE);
        return;
    }
    // A row outside the loaded events, or an empty slot among them, leaves the courier with its
    // initial values apart from the index.
    const Structures::EventInfo* e = row >= 0 && row < ProgramCount() ? p->Events[row] : nullptr;
    if (!e)
        return;
    c->StartTime = e->StartTime;
    c->Text = e->Title.Get();
    c->Description = e->Description.Get();
    c->ProgramFlag = e->Flags[0];
    c->Duration = EventMinutes(e);
    c->ProgramAttr1 = e->Rating[0];
    c->ProgramAttr2 = e->Rating[1];
    // Cleared first, so that a programme for which the schedule has no entry carries no mark. The
    // entry is looked up by channel and start time together, which is why the caller has to supply
    // both channel numbers.
    c->RecordType = 0;
    if (SkinBin::Wrapper* w = Binding())
        if (const SkinBin::ScheduledRecordData* s = w->GetEPGProgramStatus(major, minor, e->StartTime)) {
            c->RecordType = s->TimesType;
            c->TimerId = s->TimerId;
        }
}

// Copies the values out of the row control, because the same control takes another programme's
// data when the list scrolls. The owner can then read the focused programme without touching the
// row. The data index goes to its own variable.
void CopyFocused(FocusedProgramInfo* to, int32_t* row, ProgramRowBase* from) {
    to->Title = from->OnGetText();
    to->StartTime = from->OnGetStartTime();
    to->Duration = from->Duration;
    to->Description = from->Description.Get();
    to->ProgramAttr1 = from->ProgramAttr1;
    to->ProgramAttr2 = from->ProgramAttr2;
    to->ProgramFlag = from->ProgramFlag;
    *row = from->OnGetDataIndex();
}

// FocusedProgramInfo is a member of the list and is not marked by itself, so each list that has
// one must call this from its Mark; otherwise the collector could free the start time while the
// owner still reads it.
void MarkFocused(FocusedProgramInfo& f) {
    JqMarkObject(f.StartTime);
}

} // namespace

// Whole minutes, with the rest dropped: 5400 gives 90, and so does 5459. A null event lasts 0
// minutes.
int32_t EventMinutes(const Structures::EventInfo* e) {
    return e ? e->Word / 60 : 0;
}

void ProgramCourier::Mark() {
    JqMarkObject(StartTime);
    ListCourier::Mark();
}

// ---------------------------------------------------------------------------------------------
// Rows

EPGChannelItem::EPGChannelItem(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 336, 26));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::EPG_ChanButtonFocus));
    OnSetTextAlignH(0);
    CaptionView()->OnSetEllipsis(true);
    number_.OnSetString(JqNewStringAnsi("222-222"));
    number_.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    Add(&number_, 0);
    arrow_.OnSetBitmap(LoadBitmap(Bitmaps::InputListRightArrow));
    arrow_.OnSetBounds(JqNewRect(316, 0, 326, 25));
    arrow_.OnSetVisible(false);
    Add(&arrow_, 0);
    OnSetIsDefault(true);
}

void EPGChannelItem::Mark() {
    JqMarkObject(&number_);
    JqMarkObject(&arrow_);
    ListItem::Mark();
}

// The base takes the common part, such as the caption, and the cast guards the channel part: data
// of another class leaves number, Major and Minor as they were. Major and Minor are kept as
// numbers beside the text because TuneToChannel compares them with the guide's channel.
XObject* EPGChannelItem::SetData(XObject* data) {
    ListItem::SetData(data);
    if (auto* c = JqCast<EPGChannelCourier>(data)) {
        Major = c->Major;
        Minor = c->Minor;
        number_.OnSetString(ChannelNumberText(c->IsDigital, Major, Minor));
        IsDigital_ = c->IsDigital;
    }
    return data;
}

XObject* EPGChannelItem::GetData(XObject* data) {
    auto* c = WriteCourier<EPGChannelCourier>(data);
    c->IsDigital = IsDigital_;
    c->Major = Major;
    c->Minor = Minor;
    return c;
}

// Starts where the number column of Refresh ends and stops 6 before the arrow. With the arrow at
// 316 the name runs from 96 to 310, so it never lies under the arrow, focused or not.
XRect EPGChannelItem::CaptionBounds(XPoint size) {
    return JqNewRect(96, 0, arrow_.OnGetBounds().X1 - 6, size.Y);
}

// The base comes first, since FollowCaption then gives the number the look the caption has just
// taken. The arrow shows on the focused row only.
void EPGChannelItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    const int32_t h = JqGetRectH(OnGetBounds());
    TextColumn(&number_, 12, 96, h);
    arrow_.OnSetVisible(IsFocused());
    FollowCaption(&number_, this);
}

ProgramRowBase::ProgramRowBase(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    OnSetTextAlignH(0);
    time_.OnSetString(JqNewStringAnsi("12:30"));
    time_.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::EPGListFont));
    Add(&time_, 0);
    mark_.OnSetAutoSize(true);
    Add(&mark_, 0);
}

void ProgramRowBase::Mark() {
    JqMarkObject(&time_);
    JqMarkObject(&mark_);
    JqMarkObject(StartTime_);
    ListItem::Mark();
}

// Null is allowed and empties the time text; a blank row is made that way.
void ProgramRowBase::OnSetStartTime(Structures::LocalTime* value) {
    StartTime_ = value;
    if (!value) {
        time_.OnSetString(nullptr);
        return;
    }
    time_.OnSetString(DateTexts::Time(value->hour, value->min));
}

void ProgramRowBase::OnSetRecordType(int32_t value) {
    RecordType_ = value;
    if (value <= 0)
        mark_.OnSetBitmap(nullptr);
    else if (Resources::Bitmap* b = RecordTypeMark(value))
        mark_.OnSetBitmap(b);
}

// The class must match exactly, not merely derive from ProgramCourier: a mini guide courier given
// to a full guide row, or no data at all, makes the row blank. The blank row has index 0, no mark
// and the no-information text as title and description.
XObject* ProgramRowBase::SetData(XObject* data) {
    auto* c = JqCast<ProgramCourier>(data);
    if (!c || JqClassOf(c) != CourierClass()) {
        // Not this row's programme: a blank one.
        OnSetStartTime(nullptr);
        OnSetText(Text(Strings::SID_NO_INFORMATION_AVAILABLE));
        Description = Text(Strings::SID_NO_INFORMATION_AVAILABLE);
        ProgramAttr1 = ProgramAttr2 = 0;
        ProgramFlag = 0;
        OnSetRecordType(0);
        OnSetDataIndex(0);
        return data;
    }
    ListItem::SetData(data);
    OnSetStartTime(c->StartTime);
    Duration = c->Duration;
    Description = c->Description.Get();
    ProgramAttr1 = c->ProgramAttr1;
    ProgramAttr2 = c->ProgramAttr2;
    ProgramFlag = c->ProgramFlag;
    OnSetRecordType(c->RecordType);
    TimerId = c->TimerId;
    return data;
}

// Writes into the caller's courier if it is of exactly this row's class, and otherwise into a new
// one. Callers must therefore go on with the returned object and not with the one they passed.
// Null is returned only when no courier of the right kind could be made.
XObject* ProgramRowBase::GetData(XObject* data) {
    auto* c = JqCast<ProgramCourier>(data);
    if (!c || JqClassOf(c) != CourierClass())
        c = JqCast<ProgramCourier>(JqNewObjectIndirect(CourierClass(), 0));
    if (!c)
        return nullptr;
    ListItem::GetData(c);
    c->ProgramFlag = ProgramFlag;
    c->StartTime = StartTime_;
    c->Duration = Duration;
    c->Description = Description.Get();
    c->ProgramAttr1 = ProgramAttr1;
    c->ProgramAttr2 = ProgramAttr2;
    c->RecordType = RecordType_;
    c->TimerId = TimerId;
    return c;
}

EPGProgramListItem::EPGProgramListItem(XObject* owner, intptr_t arg) : ProgramRowBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 530, 26));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::EPG_ProgramButtonFocus));
    // Makes the Record key activate a row; the list has ToggleRecord as its activate handler and
    // so receives the row as sender.
    OnSetActivateKey(Keys::Record);
    CaptionView()->OnSetEllipsis(true);
    date_.OnSetString(JqNewStringAnsi("25.08"));
    date_.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::EPGListFont));
    Add(&date_, 0);
}

void EPGProgramListItem::Mark() {
    JqMarkObject(&date_);
    ProgramRowBase::Mark();
}

void EPGProgramListItem::OnSetStartTime(Structures::LocalTime* value) {
    ProgramRowBase::OnSetStartTime(value);
    date_.OnSetString(value ? DateTexts::ListDate(value->mon, value->day) : nullptr);
}

void EPGProgramListItem::OnSetRecordType(int32_t value) {
    ProgramRowBase::OnSetRecordType(value);
    mark_.OnSetVisible(mark_.OnGetBitmap() != nullptr);
}

// The date ends a little before the time and the title before the date, so that a wide font
// keeps the three apart; the time has the room of the 12-hour form the whole guide reads.
XRect EPGProgramListItem::CaptionBounds(XPoint size) {
    return JqNewRect(12, 0, 335, size.Y);
}

// The columns are measured from the right edge. With the row's width of 530 the date spans 300 to
// 400, the time 408 to 498, and the mark stands at 498. A change to one offset has to be checked
// against its neighbours and against CaptionBounds, whose edges are fixed numbers.
void EPGProgramListItem::Refresh(XObject* sender) {
    ProgramRowBase::Refresh(sender);
    const int32_t w = JqGetRectW(OnGetBounds()), h = JqGetRectH(OnGetBounds());
    TextColumn(&date_, 300, w - 130, h, 2); // a word space of the focused font before the time
    TextColumn(&time_, w - 122, w - 32, h);
    PlaceCentredV(&mark_, w - 32, h);
    mark_.OnSetVisible(mark_.OnGetBitmap() != nullptr);
    FollowCaption(&date_, this);
    FollowCaption(&time_, this);
}

MiniGuideListItem::MiniGuideListItem(XObject* owner, intptr_t arg) : ProgramRowBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 500, 30));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::MiniGuide_ButtonFocus));
}

// The time has the room of the 12-hour form the banner's clock reads too.
XRect MiniGuideListItem::CaptionBounds(XPoint size) {
    return JqNewRect(112, 0, size.X - kMiniMarkRight - 10, size.Y);
}

void MiniGuideListItem::Refresh(XObject* sender) {
    ProgramRowBase::Refresh(sender);
    const int32_t w = JqGetRectW(OnGetBounds()), h = JqGetRectH(OnGetBounds());
    PlaceCentredV(&mark_, w - kMiniMarkRight, h);
    TextColumn(&time_, 12, 106, h);
    FollowCaption(&time_, this);
}

// ---------------------------------------------------------------------------------------------
// Lists

GuideListBase::GuideListBase(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    AddArrows(&prev_, Bitmaps::EPG_ListScrollUp, JqNewRect(0, 0, 16, 10), &next_, Bitmaps::EPG_ListScrollDown,
              JqNewRect(0, 0, 16, 10));
    OnSetPageUpKey(Keys::PageUp);
    OnSetPageDownKey(Keys::PageDown);
    // Eight rows of 26 take 208 of the lists' height of 228, which leaves a strip of 20 at the
    // bottom for the scroll arrows.
    MaxItemNum = kProgramPage;
}

void GuideListBase::Mark() {
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    ListClass::Mark();
}

// The arrows keep their size and only their origin moves with the list. In a list of 336 by 228
// the first lies at 296, 214 and the second at 316, 214; being 16 by 10 they stay 4 apart and
// below the eighth row.
void GuideListBase::Refresh(XObject* sender) {
    ListClass::Refresh(sender);
    const XRect b = OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    prev_.OnSetBounds(JqSetRectOrigin(prev_.OnGetBounds(), XPoint{w - 40, h - 14}));
    next_.OnSetBounds(JqSetRectOrigin(next_.OnGetBounds(), XPoint{w - 20, h - 14}));
}

// Works only while the list's parent is the full guide dialog and that dialog has its
// NonMenuSystem; in any other place the call does nothing.
void GuideListBase::WaitingCircle(bool on) {
    if (auto* guide = JqCast<Channels::FullEPGDialog>(OnGetParent()))
        if (NonMenuSystem::NonMenuSystem* nms = guide->OnGetNonMenuSystem())
            nms->ShowWaitingCircle(on ? 1 : 0, on ? 1 : 0);
}

EPGChannelList::EPGChannelList(XObject* owner, intptr_t arg) : GuideListBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 336, 228));
    OnSetItemClass(&EPGChannelItem::JqClass);
    OnSetWrapAround(false);
    // Focus does not tune directly. DoFocus starts timer_, and TuneToChannel runs when the delay
    // is over; busyTimer_ limits how long the column then waits for the change to finish.
    OnSetOnFocusOption(JqSlot<&EPGChannelList::DoFocus>(this));
    timer_.OnSetEnabled(false);
    timer_.OnSetBegin(kTuneDelayMs);
    timer_.OnSetPeriod(0);
    timer_.OnSetOnTrigger(JqSlot<&EPGChannelList::TuneToChannel>(this));
    busyTimer_.OnSetEnabled(false);
    busyTimer_.OnSetBegin(kBusyTimeoutMs);
    busyTimer_.OnSetPeriod(0);
    busyTimer_.OnSetOnTrigger(JqSlot<&EPGChannelList::BusyTimeout>(this));
}

void EPGChannelList::Mark() {
    JqMarkObject(&timer_);
    JqMarkObject(&busyTimer_);
    JqMarkSlot(OnFocusChanged_);
    JqMarkObject(GuideChannel);
    GuideListBase::Mark();
}

void EPGChannelList::Initialize(Primitives::KeyRoutingParameter* param) {
    // Activating a channel does the same as leaving the list, since the channel is already chosen
    // by the focus. The exit handler must be set before Initialize runs, as it is copied here.
    OnSetOnActivateOption(OnGetOnExit());
    SkinBin::Wrapper* w = Binding();
    // The table is loaded before the base initializes, so that rows counted there through
    // GetItemsNum come from the fresh table.
    if (SkinBin::ChannelListData* t = ChannelTable(true); t && w)
        t->LoadGuideChannelTable(w->OnGetChannelTuningMode() == 2 && w->OnGetAntCableIn() == 0);
    GuideListBase::Initialize(param);
}

int32_t EPGChannelList::GetItemsNum() {
    return ChannelCount();
}

int32_t EPGChannelList::GetFocusItemIndex() {
    return CurrentChannelRow(ChannelCount());
}

// Off and on again begins the delay afresh with each focus move. Running down over five channels
// thus tunes to the last one only, once the focus has rested for kTuneDelayMs.
void EPGChannelList::DoFocus(XObject*) {
    timer_.OnSetEnabled(false);
    timer_.OnSetEnabled(true);
}

// Reads the focus when the delay ends, not when it began, so the row may be gone or already be the
// current channel; both cases end without a change. When BrowseOnly is set only the guide's
// channel moves and the tuner is left alone.
void EPGChannelList::TuneToChannel(XObject*) {
    auto* row = JqCast<EPGChannelItem>(OnGetFocus());
    if (BrowseOnly) {
        if (!row || !GuideChannel || (row->Major == GuideChannel->Major && row->Minor == GuideChannel->Minor))
            return;
        // GuideChannel is changed in place, so everyone who holds this object sees the new
        // numbers. That and the busy state come before the signal, because its handlers look at
        // both the channel and ChangePending as they stand then.
        GuideChannel->Major = row->Major;
        GuideChannel->Minor = row->Minor;
        WaitingCircle(true);
        SetBusy(true);
        JqSignal(OnFocusChanged_, this);
        return;
    }
    SkinBin::ChannelData* e = row ? ChannelAt(row->OnGetDataIndex()) : nullptr;
    SkinBin::Wrapper* w = Binding();
    if (!e || !w || IsCurrentChannel(e->Major, e->Minor))
        return;
    w->SetChannel(e->Major, e->Minor, true, false);
    SetBusy(true);
    WaitingCircle(true);
}

// ChangePending is what makes HandleEvent hold back the scroll keys. Turning the timer off first
// gives a second change its full timeout; with false the timer simply stays off.
void EPGChannelList::SetBusy(bool busy) {
    ChangePending = busy;
    busyTimer_.OnSetEnabled(false);
    busyTimer_.OnSetEnabled(busy);
}

// Ends the wait when nobody has reported the change as done, so that the column does not stay
// locked and the waiting circle does not stay on.
void EPGChannelList::BusyTimeout(XObject*) {
    if (!ChangePending)
        return;
    SetBusy(false);
    WaitingCircle(false);
}

XObject* EPGChannelList::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return GuideListBase::HandleEvent(event);
    const uint16_t code = key->Code;
    const bool scrollKey = code == OnGetDecreaseKey() || code == OnGetIncreaseKey() ||
                           code == OnGetPageUpKey() || code == OnGetPageDownKey();
    if (!scrollKey)
        return GuideListBase::HandleEvent(event);
    // While a channel change runs, the scroll keys are taken and dropped, so the focus cannot run
    // ahead of the channel. FocusMove is still signalled, as it is for a move that succeeds.
    if (ChangePending) {
        JqSignal(OnGetFocusMove(), this);
        return this;
    }
    if (code != OnGetDecreaseKey())
        return GuideListBase::HandleEvent(event);
    // Zero means that nothing moved, which for this list, without wrap-around, is the case on the
    // first channel. The key then goes to the parent, which may move the focus elsewhere.
    if (ScrollItems(-1) != 0) {
        JqSignal(OnGetFocusMove(), this);
        return this;
    }
    // Up on the first channel leaves the column.
    if (auto* owner = JqCast<Core::View>(OnGetParent()))
        return owner->HandleEvent(event);
    return nullptr;
}

EPGProgramList::EPGProgramList(XObject* owner, intptr_t arg) : GuideListBase(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 530, 228));
    OnSetItemClass(&EPGProgramListItem::JqClass);
    OnSetOnActivateOption(JqSlot<&EPGProgramList::ToggleRecord>(this));
    OnSetOnFocusOption(JqSlot<&EPGProgramList::DoFocus>(this));
}

void EPGProgramList::Mark() {
    MarkFocused(FocusedProgram);
    JqMarkObject(m_channel_);
    JqMarkSlot(OnProgramChanged_);
    GuideListBase::Mark();
}

// Brings the data source in step with the holder and must follow every fetch; otherwise the list
// would not reach the new rows. The channel travels in the source's parameter, where
// GetEPGProgramItemData splits it again to look up recordings. Without a channel the parameter is
// 0.
void EPGProgramList::TakeCount() {
    const int32_t count = ProgramCount();
    if (!OnGetDataSource())
        OnSetDataSource(JqNew<ListDataSource>());
    OnGetDataSource()->OnSetNum(count);
    // Major and minor apart, so that a negative minor cannot borrow from the major.
    OnGetDataSource()->OnSetParam(
        m_channel_ ? ::Wrapper::UniteChannelNum(m_channel_->Major, m_channel_->Minor) : 0);
}

// The order matters: events are fetched first, then the number of rows is taken from them, then
// the data source, and only then are the rows reloaded. With 5 programmes 5 items are set, with 20
// only the 8 of a page. Focus returns to the top.
void EPGProgramList::OnSetm_channel(Structures::VirtualChannel* value) {
    m_channel_ = value;
    SkinBin::EPGEventsInfo_DB* p = Programs(true);
    if (!p)
        return;
    p->GetEventInfoByCount(value, MaxItemNum);
    OnSetItemNum(std::min(MaxItemNum, ProgramCount()));
    TakeCount();
    Reload();
    OnSetCurrentItemIndex(1);
    FocusedRow = 0;
}

// Adds a page for the same channel, with the circle shown during the fetch. Once the guide has
// ended it returns before the circle appears.
void EPGProgramList::UpdateEPGbyPage() {
    SkinBin::EPGEventsInfo_DB* p = Programs(false);
    if (!p || p->EndOfData)
        return;
    WaitingCircle(true);
    p->GetEventInfoByPage(m_channel_);
    TakeCount();
    WaitingCircle(false);
}

// Building the item to test it made a programme record and looked its recording up in the
// schedule (a focus move asks several times). A subclass has no getter of its own and keeps
// the test by its items.
bool EPGProgramList::IsItemValid(int32_t offset) {
    ListDataSource* d = OnGetDataSource();
    if (!d || JqClassOf(this) != &EPGProgramList::JqClass)
        return ListClass::IsItemValid(offset);
    // Added in 64 bits, so that a large offset cannot overflow and pass as valid. With 8 rows and
    // the cursor on 7, offset 1 gives row 8 and is refused, while offset -7 gives row 0 and is
    // accepted.
    const int64_t row = int64_t(d->OnGetCursor()) + offset;
    return row >= 0 && row < d->OnGetNum();
}

XObject* EPGProgramList::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return GuideListBase::HandleEvent(event);
    // Focus, its position and the cursor are noted before the key acts, since the test after the
    // move compares both states.
    Forms::Ctrl* focus = FocusedCtrl();
    const int32_t focusRow = GetIndexOf(focus);
    ListDataSource* s = OnGetDataSource();
    const int32_t cursor = s ? s->OnGetCursor() : 0;
    const uint16_t code = key->Code;
    if (code == OnGetDecreaseKey()) {
        ScrollItems(-1);
    } else if (code == OnGetIncreaseKey()) {
        // A move of 0 at the end of the loaded rows is the cue to fetch more. With 8 rows and the
        // cursor on 7 the first try fails; if the fetch raises the count, the second try reaches
        // row 8. If it brings nothing, the second try fails too and the focus stays.
        if (ScrollItems(+1) == 0 && MorePrograms()) {
            UpdateEPGbyPage();
            ScrollItems(+1);
        }
    } else if (code == OnGetPageUpKey()) {
        ScrollPages(-1);
    } else if (code == OnGetPageDownKey()) {
        if (ScrollPages(+1) == 0 && MorePrograms()) {
            UpdateEPGbyPage();
            ScrollPages(+1);
        }
    } else {
        return GuideListBase::HandleEvent(event);
    }
    // A focus that moved to another row heard of it before the rows took their new data (a
    // reload is posted): the owner hears of the programme again once they show it. Where the
    // focus moved by as many rows as the cursor, every row kept its programme, and the owner heard
    // of it from the row (while the list has the focus).
    const bool shifted = s && s->OnGetCursor() - cursor != GetIndexOf(FocusedCtrl()) - focusRow;
    // Two cases by numbers: from row 3 to 4 within the page, cursor and focus position both move
    // by 1, so nothing shifted. From row 7 to 8 on the bottom line the cursor moves by 1 and the
    // position by 0, so the rows shifted and DoFocus is posted to read the new programme after the
    // reload.
    if (s && (shifted || (FocusedCtrl() != focus && !IsFocused())))
        JqPostSignal(OnGetOnFocusOption());
    JqSignal(OnGetFocusMove(), this);
    // A scroll key counts as handled even when nothing moved, so Up on the first programme stays
    // in this list, unlike in the channel column.
    return this;
}

// The copy is complete before the signal, so a handler can rely on FocusedProgram and FocusedRow.
// Without a programme row in focus the last values stay and no one is told.
void EPGProgramList::DoFocus(XObject*) {
    auto* row = JqCast<EPGProgramListItem>(OnGetFocus());
    if (!row)
        return;
    CopyFocused(&FocusedProgram, &FocusedRow, row);
    JqSignal(OnProgramChanged_, this);
}

// Updates the focused row directly from the timer's type, so its mark changes without a reload of
// the list. Other messages are ignored.
void EPGProgramList::HandleMessage(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_UPDATE_RECORD_TYPE)
        return;
    if (auto* row = JqCast<EPGProgramListItem>(OnGetFocus()))
        if (SkinBin::Wrapper* w = Binding())
            row->OnSetRecordType(w->OnGetTimerTimesType());
}

void EPGProgramList::ToggleRecord(XObject* sender) {
    auto* row = JqCast<EPGProgramListItem>(sender);
    auto* guide = JqCast<Channels::FullEPGDialog>(OnGetParent());
    NonMenuSystem::NonMenuSystem* nms = guide ? guide->OnGetNonMenuSystem() : nullptr;
    SkinBin::Wrapper* w = Binding();
    if (!row || !nms || !w)
        return;
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Value = 2;
    // The first programme is recorded from live TV through the options dialog, and only if the
    // current tuner is in that state. Later programmes go through a timer.
    if (row->OnGetDataIndex() == 0) {
        if (w->GetLiveTVState(w->GetCurrentTunerId()) == kLiveTV)
            nms->ChangeState(SubSystem::NewState(&Record::RecordOptionsDialog::JqClass, ref));
        return;
    }
    // A free timer is needed only for a programme not yet scheduled. One that is scheduled reuses
    // its own timer, made active here before the dialog opens, so it can be edited even when all
    // timers are taken.
    const int32_t freeTimer = w->GetFirstAvailableTimerId();
    const bool scheduled = row->OnGetRecordType() > 0;
    if (scheduled) {
        w->OnSetActiveTimerId(row->TimerId);
    } else if (freeTimer < 0) {
        nms->ShowMessage(kTimersFullNotice);
        return;
    }
    ref->OpenMode = Constants::MSG_FROM_NONMENUSYSTEM;
    auto* timer = JqCast<Record::RecordTimerDialog>(
        nms->ChangeState(SubSystem::NewState(&Record::RecordTimerDialog::JqClass, ref)));
    // The state change may yield no timer dialog; then nothing is filled in. Otherwise start and
    // length are set before ApplySourceType is called. The row keeps minutes and the dialog takes
    // seconds: 90 becomes 5400.
    if (!timer)
        return;
    if (scheduled)
        timer->OnSetIsUpdate(true);
    timer->OnSetPrevState(nullptr);
    timer->OnSetNextState(nullptr);
    timer->OnSetIsShortcut(false);
    timer->StartTime = row->OnGetStartTime();
    timer->DurationSeconds = row->Duration * 60;
    timer->ApplySourceType();
}

MiniGuideList::MiniGuideList(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    AddArrows(&prev_, Bitmaps::OptionButtonUpArrow, JqNewRect(0, 0, 12, 18), &next_,
              Bitmaps::OptionButtonDownArrow, JqNewRect(0, 0, 12, 18));
    OnSetPageUpKey(Keys::PageUp);
    OnSetPageDownKey(Keys::PageDown);
    OnSetBounds(JqNewRect(0, 0, 540, 90));
    // Three rows of 30 fill the list's height of 90 exactly; up to kMiniGuidePrograms programmes
    // scroll through them.
    MaxItemNum = 3;
    OnSetItemClass(&MiniGuideListItem::JqClass);
    OnSetItemXOffset(20);
    OnSetOnFocusOption(JqSlot<&MiniGuideList::DoFocus>(this));
}

void MiniGuideList::Mark() {
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    MarkFocused(FocusedProgram);
    JqMarkSlot(OnProgramChanged_);
    ListClass::Mark();
}

XObject* MiniGuideList::HandleEvent(Core::Event* event) {
    Forms::Ctrl* focus = FocusedCtrl();
    XObject* r = ListClass::HandleEvent(event);
    // A wrap moves the focus before the rows take their new data (a posted reload): the owner
    // hears of the programme again once they show it.
    if (FocusedCtrl() != focus)
        JqPostSignal(OnGetOnFocusOption());
    return r;
}

void MiniGuideList::Initialize(Primitives::KeyRoutingParameter* param) {
    ListClass::Initialize(param);
    FocusedRow = 0;
}

void MiniGuideList::Refresh(XObject* sender) {
    ListClass::Refresh(sender);
    PlaceArrows(&prev_, &next_);
}

// Counting also fetches: each call asks the holder for the current channel's next programmes, so
// this is no cheap getter. The result is at least 1, which keeps one row to carry the
// no-information text.
int32_t MiniGuideList::GetItemsNum() {
    SkinBin::Wrapper* w = Binding();
    SkinBin::EPGEventsInfo_DB* p = Programs(true);
    if (w && p)
        p->GetEventInfoByCount(w->GetCurrentChannel(), kMiniGuidePrograms);
    return std::max(ProgramCount(), 1);
}

void MiniGuideList::DoFocus(XObject*) {
    auto* row = JqCast<MiniGuideListItem>(OnGetFocus());
    if (!row)
        return;
    CopyFocused(&FocusedProgram, &FocusedRow, row);
    JqSignal(OnProgramChanged_, this);
}

// ---------------------------------------------------------------------------------------------
// Getters

ListCourier* ListDataSource::GetEPGChannelItemData(int32_t row) {
    auto* c = JqNew<EPGChannelCourier>();
    c->DataIndex = row;
    if (ChannelCount() < 1) {
        c->Major = 2;
        c->Minor = 0;
        c->IsDigital = 1;
        return c;
    }
    if (const SkinBin::ChannelData* e = ChannelAt(row)) {
        c->Major = e->Major;
        c->Minor = ShownMinor(e);
        c->IsDigital = e->Digital;
        c->Text = e->Name.Get();
    }
    return c;
}

// Splits the parameter that TakeCount composed back into major and minor, so the recording marks
// belong to the channel the list was filled for, even if another one is tuned.
ListCourier* ListDataSource::GetEPGProgramItemData(int32_t row) {
    auto* c = JqNew<EPGProgramListCourier>();
    FillProgram(c, row, ::Wrapper::SplitChannelNum(OnGetParam(), true),
                ::Wrapper::SplitChannelNum(OnGetParam(), false));
    return c;
}

// Looks up recordings by the tuned channel, the same one GetItemsNum fetches for; without one both
// numbers are 0.
ListCourier* ListDataSource::GetMiniGuideItemData(int32_t row) {
    auto* c = JqNew<MiniGuideListCourier>();
    SkinBin::Wrapper* w = Binding();
    const Structures::VirtualChannel* cur = w ? w->GetCurrentChannel() : nullptr;
    FillProgram(c, row, cur ? cur->Major : 0, cur ? cur->Minor : 0);
    return c;
}

} // namespace ListForm
