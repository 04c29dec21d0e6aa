/*
 * Fills and runs two lists, one of scheduled timers and one of recorded shows, from holders
 * reached through Binding(). Initialize loads a holder, GetItemsNum reports its count, and
 * ListDataSource turns a row index into a courier, which the row's SetData unpacks into columns
 * and GetData packs again. DoFocus copies the focused row's programme into the list's Focused
 * fields and then signals OnProgramChanged, so a listener can read them there. The scheduled list
 * also opens the timer editor, after making the row's timer the active one, and re-reads that
 * timer into the focused row when MSG_UPDATE_RECORD_TYPE arrives.
 */
#include "app/ListForm/RecordLists.h"

#include <cstdio>
#include <type_traits>

#include "app/Resources/Bitmaps.h"
#include "app/Resources/DateTexts.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/ListForm/RowViews.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Record/RecordListDialogs.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/RecordLists.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

// One table for each class that carries JQ_CLASS in the header, under its qualified name; a class
// added there gets its entry here as well.
JQ_CLASS_TABLE(ListForm::RecordCourier, "ListForm::RecordCourier")
JQ_CLASS_TABLE(ListForm::RecordRowBase, "ListForm::RecordRowBase")
JQ_CLASS_TABLE(ListForm::RecordListBase, "ListForm::RecordListBase")
JQ_CLASS_TABLE(ListForm::ScheduledRecordListCourier, "ListForm::ScheduledRecordListCourier")
JQ_CLASS_TABLE(ListForm::ScheduledRecordListItem, "ListForm::ScheduledRecordListItem")
JQ_CLASS_TABLE(ListForm::ScheduledRecordList, "ListForm::ScheduledRecordList")
JQ_CLASS_TABLE(ListForm::RecordedShowsListCourier, "ListForm::RecordedShowsListCourier")
JQ_CLASS_TABLE(ListForm::RecordedShowsListItem, "ListForm::RecordedShowsListItem")
JQ_CLASS_TABLE(ListForm::RecordedShowsList, "ListForm::RecordedShowsList")

namespace ListForm {

namespace {

// The rows on screen at once, not a limit on the table. The shared base constructor uses it, so it
// holds for the recorded shows too.
constexpr int32_t kScheduledRows = 8;
// The message bar's "The current input is not RF source. Timer setting is disabled."
constexpr int32_t kNotRfNotice = 47;

// Null without a binding, and until Initialize has given the binding a holder; GetItemsNum and
// RecordOfRow both take null as an empty table.
SkinBin::DB_ScheduledInfo* Schedules() {
    SkinBin::Wrapper* w = Binding();
    return w ? w->OnGetScheduledRecordList() : nullptr;
}

// The initial string is sample text that stands until a record's values replace it. The alignment
// and font set here are common to the columns beside the caption.
void Column(Views::Text* t, const char* initial) {
    t->OnSetString(JqNewStringAnsi(initial));
    t->OnSetFont(JqLoadResource<Resources::Font>(&Fonts::EPGListFont));
    t->OnSetAlignH(0);
    t->OnSetAlignV(1);
    t->OnSetEllipsis(true); // the focused row's larger font does not fit every column
}

// Left to right from x; answers the right edge.
int32_t PlaceText(Views::Text* t, int32_t x, int32_t width, int32_t height) {
    // The answered edge lets Refresh chain the columns: each starts at the previous edge plus a
    // gap, so widening one column moves those chained after it.
    t->OnSetBounds(JqNewRect(x, 0, x + width, height));
    return x + width;
}

// Moves an icon without resizing it: the size comes from its present bounds, and the icon is
// centred in the row's height. In a row 27 high an icon 11 high lands at y = (27 - 11) / 2 = 8.
int32_t PlaceIcon(Views::Image* icon, int32_t x, int32_t height) {
    const XRect b = icon->OnGetBounds();
    const int32_t w = JqGetRectW(b), h = JqGetRectH(b);
    const int32_t y = (height - h) / 2;
    icon->OnSetBounds(JqNewRect(x, y, x + w, y + h));
    return x + w;
}

// A status outside these cases, such as 0, 2 or 13, has no icon. The null matters to the caller:
// OnSetStatus posts a refresh when an icon appears or goes, and Refresh then gives its room to the
// source text.
Resources::Bitmap* ScheduledStatusIcon(int32_t status) {
    if (status == 1)
        return LoadBitmap(Bitmaps::RecordStatusInRecording);
    if (status == 4)
        return LoadBitmap(Bitmaps::RecordStatusNoUSB);
    if (status == 5)
        return LoadBitmap(Bitmaps::RecordStatusNoSize);
    if (status >= 6 && status <= 12)
        return LoadBitmap(Bitmaps::RecordStatusFailed);
    if (status == 18)
        return LoadBitmap(Bitmaps::RecordStatusWillRecord);
    return nullptr;
}

// The repeat icon of a timer's times type 1 to 5 (everyday, daily, weekend, once, weekly).
const XResourceVariant* RepeatBitmap(int32_t timesType) {
    // The order follows the times type, which counts from 1: type 3 takes kIcons[2], the weekend
    // icon. Reordering the array changes what the rows show.
    static const XResourceVariant* const kIcons[] = {&Bitmaps::EPG_RecordTypeEveryday, &Bitmaps::EPG_RecordTypeDaily,
                                                     &Bitmaps::EPG_RecordTypeWeekendly, &Bitmaps::EPG_RecordTypeOnce,
                                                     &Bitmaps::EPG_RecordTypeWeekly};
    // The range is tested before the array is read, so 0, negative values and values above 5
    // answer null.
    return timesType >= 1 && timesType <= 5 ? kIcons[timesType - 1] : nullptr;
}

SkinBin::DB_RecordedInfo* Recordings() {
    SkinBin::Wrapper* w = Binding();
    return w ? w->OnGetRecordedShowsList() : nullptr;
}

// The date column ("Mar 07") and the time column ("09:05": the column holds no 12-hour time) of a
// start.
void ShowStart(const Structures::LocalTime* start, Views::Text* date, Views::Text* time) {
    // The start is read without a null test; OnSetRecordStartTime tests it before calling.
    date->OnSetString(DateTexts::ListDate(start->mon, start->day));
    time->OnSetString(DateTexts::Time24(start->hour, start->min));
}

// Whole hours (all their digits) and minutes of a length in seconds.
XString DurationText(int32_t seconds) {
    char text[24];
    // Leftover seconds are dropped, not rounded: 5430 gives "01:30" and 59 gives "00:00". The
    // hours are not wrapped at a day, so 360000 gives "100:00"; even the largest int32_t fits the
    // 24 characters.
    std::snprintf(text, sizeof text, "%02d:%02d", int(seconds / 3600), int((seconds / 60) % 60));
    return JqNewStringAnsi(text);
}

// The list's focused row, when it still shows a record of the current table (a row left over
// from a larger table names none).
template <class Row> Row* ValidRow(ListClass* list, XObject* candidate) {
    // The cast turns away senders that are not rows of this class, such as the list itself, which
    // forceReload passes to DoFocus.
    auto* row = JqCast<Row>(candidate);
    // The owner test keeps out rows of another list. The index is compared with the present count,
    // so after a reload from five records to three, a row still holding index 4 is refused; with
    // an empty table even index 0 is refused.
    if (!row || row->OwnerGroup() != list || row->OnGetDataIndex() < 0 ||
        row->OnGetDataIndex() >= list->GetItemsNum())
        return nullptr;
    return row;
}

template <class Row> Row* CurrentRow(ListClass* list) {
    return ValidRow<Row>(list, list->OnGetFocus());
}

// The row whose programme the panel shows: a row reports its focus before the list has moved
// its own focus to it, so the reporting row comes first.
template <class Row> Row* FocusingRow(ListClass* list, XObject* sender) {
    // An unusable sender is no error: the list's own focus is tried next, and the answer is null
    // only when that fails too.
    Row* row = ValidRow<Row>(list, sender);
    return row ? row : CurrentRow<Row>(list);
}

// The courier of a table without records.
template <class C> C* NoInformation(C* c) {
    // Both fields are set because they are shown in different places: Text is the row's caption,
    // while KeepFocus hands Description on to the list for the panel.
    c->Text = Text(Strings::SID_NO_INFORMATION_AVAILABLE);
    c->Description = Text(Strings::SID_NO_INFORMATION_AVAILABLE);
    return c;
}

// The holder's record behind a row, or null: for an empty table the courier tells that there
// is no information; a row outside the table gets nothing.
template <class Holder, class C>
auto RecordOfRow(Holder* holder, int32_t row, C* c) -> std::remove_reference_t<decltype(holder->Records[0])> {
    // A missing holder and an empty one are treated alike. The return type is the element type of
    // Records; decltype of an indexed element is a reference, which is stripped so that nullptr
    // can be returned.
    if (!holder || holder->GetNumEvents() <= 0) {
        NoInformation(c);
        return nullptr;
    }
    // The index is held below the holder's capacity as well as its count, so the read of Records
    // does not rely on the count alone.
    if (row < 0 || row >= holder->GetNumEvents() || row >= Holder::kCapacity)
        return nullptr;
    return holder->Records[row];
}

// What every row takes of its record: the name, the programme and the status.
template <class C, class R> void CopyRecord(C* c, const R* r) {
    // The recording's own start and length, the channel and the input are not taken here, because
    // the two callers get them from different places: a schedule from its timer, a recorded show
    // from the record itself.
    c->ProgramStartTime = r->ProgramStartTime;
    c->Duration = r->Duration;
    c->Text = r->Name;
    c->ProgramTitle = r->ProgramTitle;
    c->Description = r->Description;
    c->HasCC = r->HasCC;
    c->Rating = r->Rating;
    c->RecordId = r->RecordId;
    c->Status = r->Status;
}

} // namespace

void RecordCourier::Mark() {
    // Both starts are pointers to collected objects, and RecordProgram is a plain struct with no
    // Mark of its own, so the class that inherits it has to mark ProgramStartTime. A pointer field
    // added to either needs a line here.
    JqMarkObject(RecordStartTime);
    JqMarkObject(ProgramStartTime);
    ListCourier::Mark();
}

// ---------------------------------------------------------------------------------------------
// RecordRowBase

RecordRowBase::RecordRowBase(XObject* owner, intptr_t arg) : ListItem(owner, arg) {
    // The shared columns are set up here but not added to the row; each subclass adds them in its
    // own constructor, along with its own columns.
    OnSetBounds(JqNewRect(0, 0, 890, 27));
    OnSetFocused_Bitmap(LoadBitmap(Bitmaps::MediaListButtonFocus));
    OnSetNonfocused_TextFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    OnSetFocused_TextFont(JqLoadResource<Resources::Font>(&Fonts::EPGListFont));
    OnSetTextGap(12);
    OnSetTextAlignH(0);
    CaptionView()->OnSetAutoSize(false); // its column's width, ending in "..." when longer
    CaptionView()->OnSetEllipsis(true);
    Column(&channel_, "222-222");
    Column(&date_, "Dec 30");
    Column(&time_, "12:30");
    Column(&duration_, "12:30");
    // PlaceIcon keeps whatever size the icon has, so the icon has to size itself.
    status_.OnSetAutoSize(true);
}

void RecordRowBase::Mark() {
    // The element type is spelled out because the list mixes Text and Image pointers, from which
    // the compiler cannot deduce one type.
    for (XObject* o : std::initializer_list<XObject*>{&channel_, &date_, &time_, &duration_, &status_})
        JqMarkObject(o);
    JqMarkObject(RecordStartTime_);
    JqMarkObject(ProgramStartTime);
    ListItem::Mark();
}

void RecordRowBase::OnSetRecordStartTime(Structures::LocalTime* value) {
    // The pointer is kept, not a copy of the time, so the row shares the object with the courier
    // or timer it came from and has to mark it.
    RecordStartTime_ = value;
    if (value)
        ShowStart(value, &date_, &time_);
}

void RecordRowBase::OnSetRecordDuration(int32_t value) {
    RecordDuration_ = value;
    duration_.OnSetString(DurationText(value));
}

// Called by both SetData methods with the result of a cast, so null stands for data that is not
// the expected courier. The false answer tells them to stop before they read their own fields
// through that null.
bool RecordRowBase::ShowRecord(const RecordCourier* c) {
    if (!c) {
        RecordStartTime_ = nullptr;
        time_.OnSetString(nullptr);
        OnSetText(Text(Strings::SID_NO_INFORMATION_AVAILABLE));
        Description = Text(Strings::SID_NO_INFORMATION_AVAILABLE);
        OnSetDataIndex(0);
        HasCC = false;
        Rating = 0;
        return false;
    }
    // Has to come before the channel text, which is built from the row's own Major and Minor,
    // filled by this copy.
    CopyProgram(*c);
    channel_.OnSetString(ChannelNumberText(true, Major, Minor));
    OnSetRecordStartTime(c->RecordStartTime);
    OnSetRecordDuration(c->RecordDuration);
    return true;
}

// The reverse of ShowRecord, for GetData. The tuner and input are left to the subclasses, which
// hold them in fields of their own.
void RecordRowBase::KeepRecord(RecordCourier* c) const {
    c->CopyProgram(*this);
    c->RecordStartTime = RecordStartTime_;
    c->RecordDuration = RecordDuration_;
    c->Status = Status_;
}

// ---------------------------------------------------------------------------------------------
// ScheduledRecordListItem

ScheduledRecordListItem::ScheduledRecordListItem(XObject* owner, intptr_t arg) : RecordRowBase(owner, arg) {
    Column(&origin_, "Timer");
    // The order of the Add calls does not set the places on screen; Refresh does that with
    // explicit bounds.
    for (Views::Text* t : {&channel_, &date_, &time_, &duration_, &origin_})
        Add(t, 0);
    status_.OnSetBitmap(LoadBitmap(Bitmaps::RecordStatusInRecording));
    repeat_.OnSetAutoSize(true);
    repeat_.OnSetBitmap(LoadBitmap(Bitmaps::EPG_RecordTypeEveryday));
    check_.OnSetAutoSize(true);
    check_.OnSetBitmap(LoadBitmap(Bitmaps::CheckBox));
    Add(&status_, 0);
    Add(&repeat_, 0);
    Add(&check_, 0);
}

void ScheduledRecordListItem::Mark() {
    JqMarkObject(&origin_);
    JqMarkObject(&repeat_);
    JqMarkObject(&check_);
    RecordRowBase::Mark();
}

void ScheduledRecordListItem::OnSetTimesType(int32_t value) {
    TimesType_ = value;
    // RepeatBitmap answers null both for 0 and for values it does not know, so 0 is told apart
    // first: it clears the icon, while an unknown value leaves it.
    if (value == 0)
        repeat_.OnSetBitmap(nullptr);
    else if (const XResourceVariant* icon = RepeatBitmap(value))
        repeat_.OnSetBitmap(LoadBitmap(*icon));
    // 6 or more: stored, the icon left as it was.
}

void ScheduledRecordListItem::OnSetSourceType(int32_t value) {
    SourceType_ = value;
    // A timer set by hand: the Spanish of the menus' Timer entry is wider than the column.
    origin_.OnSetString(value == 1   ? Text(Strings::SID_TIMER_ORIGIN)
                        : value == 2 ? Text(Strings::SID_GUIDE_ORIGIN)
                                     : nullptr);
}

void ScheduledRecordListItem::OnSetStatus(int32_t value) {
    Status_ = value;
    // The new icon is compared with the one still shown, so this has to precede OnSetBitmap;
    // afterwards both sides would agree and no refresh would be posted. A change from one icon to
    // another needs none, as the source text keeps its width.
    Resources::Bitmap* icon = ScheduledStatusIcon(value);
    if ((icon == nullptr) != (status_.OnGetBitmap() == nullptr))
        PostRefresh(); // the source's room follows the status icon
    status_.OnSetBitmap(icon);
}

void ScheduledRecordListItem::OnSetActive(bool value) {
    Active_ = value;
    check_.OnSetBitmap(LoadBitmap(value ? Bitmaps::CheckBoxCheck : Bitmaps::CheckBox));
}

XObject* ScheduledRecordListItem::SetData(XObject* data) {
    ListItem::SetData(data);
    auto* c = JqCast<ScheduledRecordListCourier>(data);
    if (!ShowRecord(c))
        return data;
    // The setters are used where a column or icon depends on the value; the plain fields are only
    // kept for GetData and, for TimerId, for opening the editor.
    TunerId = c->TunerId;
    MapId = c->MapId;
    TimerId = c->TimerId;
    OnSetActive(c->Active != 0);
    OnSetTimesType(c->TimesType);
    OnSetStatus(c->Status);
    OnSetSourceType(c->SourceType);
    return data;
}

XObject* ScheduledRecordListItem::GetData(XObject* data) {
    auto* c = WriteCourier<ScheduledRecordListCourier>(data);
    KeepRecord(c);
    c->Active = Active_;
    c->TunerId = TunerId;
    c->MapId = MapId;
    c->TimesType = TimesType_;
    c->SourceType = SourceType_;
    c->TimerId = TimerId;
    return c;
}

// Takes the values from the binding's active timer without comparing it with the row's TimerId, so
// the active timer has to be this row's; UpdateRecordInfo sees to that before it opens the editor.
// The name, the programme and the status stay as they were.
void ScheduledRecordListItem::UpdateSettings() {
    SkinBin::Wrapper* w = Binding();
    Structures::TimerData* timer = w ? w->TimerRecord : nullptr;
    if (!timer)
        return;
    // The same reduction to 0 or 1 as in GetScheduledRecordItemData; the two have to agree, or a
    // row would change its tuner merely by being updated.
    TunerId = timer->Source != 0 ? 1 : 0;
    MapId = timer->MapId;
    Major = timer->Major;
    Minor = timer->Minor;
    channel_.OnSetString(ChannelNumberText(true, Major, Minor));
    OnSetRecordStartTime(timer->StartTime);
    OnSetRecordDuration(timer->Duration);
    OnSetActive(timer->Enabled != 0);
    OnSetTimesType(timer->TimesType);
    OnSetSourceType(timer->SourceType);
}

// Lays the row out from x = 72: channel to 152, name 156 to 344, date 354 to 440, time 448 to 518,
// length 522 to 592, source 596 to 666, status icon from 676, repeat icon from 750, check box from
// 810. Without a status icon the source runs on to 742, a width of 750 - 8 - 596 = 146.
void ScheduledRecordListItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    const int32_t h = JqGetRectH(OnGetBounds());
    int32_t x = PlaceText(&channel_, 72, 80, h);
    // The name gives the date the room of its longer forms ("04 janv.") in the focused row's larger
    // font; the date and the time apart, as the headings are; the icons keep their places.
    x = PlaceText(CaptionView(), x + 4, 188, h);
    x = PlaceText(&date_, x + 10, 86, h);
    x = PlaceText(&time_, x + 8, 70, h);
    x = PlaceText(&duration_, x + 4, 70, h);
    const int32_t origin = x + 4;
    x = PlaceText(&origin_, origin, 70, h);
    // The right edge answered here is dropped on purpose: x stays at the source's edge, so the
    // width of the status icon cannot move the repeat icon and the check box.
    PlaceIcon(&status_, x + 10, h);
    // The repeat icon after the column the hidden "Valid" text keeps, the check box 60 on.
    const int32_t repeat = x + 4 + 70 + 10;
    // A source without a status icon after it takes the icon's room ("Minuterie", "Temporizador").
    if (!status_.OnGetBitmap())
        PlaceText(&origin_, origin, repeat - 8 - origin, h);
    PlaceIcon(&repeat_, repeat, h);
    PlaceIcon(&check_, repeat + 60, h);
    for (Views::Text* t : {&channel_, &date_, &time_, &duration_, &origin_})
        FollowCaption(t, this);
}

// ---------------------------------------------------------------------------------------------
// RecordListBase

RecordListBase::RecordListBase(XObject* owner, intptr_t arg) : ListClass(owner, arg) {
    AddArrows(&prev_, Bitmaps::EPG_ListScrollUp, JqNewRect(0, 0, 16, 10), &next_, Bitmaps::EPG_ListScrollDown,
              JqNewRect(0, 0, 16, 10));
    // Eight rows of 27 take 216 of the 236, which leaves 20, the height of the two arrows
    // together. A change to the row height or count has to be matched here.
    OnSetBounds(JqNewRect(0, 0, 890, 236));
    MaxItemNum = kScheduledRows;
    OnSetPageUpKey(Core::KeyCode::PageUp);
    OnSetPageDownKey(Core::KeyCode::PageDown);
}

void RecordListBase::Mark() {
    JqMarkObject(&prev_);
    JqMarkObject(&next_);
    JqMarkObject(FocusedStart);
    ListClass::Mark();
}

void RecordListBase::Refresh(XObject* sender) {
    ListClass::Refresh(sender);
    // The arrows are placed after the base class has refreshed the list.
    PlaceArrows(&prev_, &next_);
}

// The values are copied so that they can be read from the list without reaching for the row.
// FocusedStart shares the row's time object, which is why the list marks it too. The title is left
// to the callers, as the two lists take it from different fields.
void RecordListBase::KeepFocus(const RecordRowBase* row) {
    FocusedRow_ = row->OnGetDataIndex();
    FocusedStart = row->ProgramStartTime;
    FocusedDuration = row->Duration;
    FocusedDescription = row->Description;
    FocusedRating = row->Rating;
    FocusedHasCC = row->HasCC;
}

// ---------------------------------------------------------------------------------------------
// ScheduledRecordList

ScheduledRecordList::ScheduledRecordList(XObject* owner, intptr_t arg) : RecordListBase(owner, arg) {
    // The item class has to match the courier that the data source makes for this list, since
    // SetData casts to that one courier class.
    OnSetItemClass(&ScheduledRecordListItem::JqClass);
    OnSetOnFocusOption(JqSlot<&ScheduledRecordList::DoFocus>(this));
    OnSetOnActivateOption(JqSlot<&ScheduledRecordList::UpdateRecordInfo>(this));
}

void ScheduledRecordList::Initialize(Primitives::KeyRoutingParameter* param) {
    if (SkinBin::Wrapper* w = Binding()) {
        // The holder is created once and kept by the binding; later calls only reload it.
        if (!w->OnGetScheduledRecordList())
            w->OnSetScheduledRecordList(JqNew<SkinBin::DB_ScheduledInfo>());
        w->OnGetScheduledRecordList()->GetEventInfoByCount(SkinBin::DB_ScheduledInfo::kCapacity);
    }
    // The base class runs after the load, so that a count or row it asks for comes from the fresh
    // table.
    ListClass::Initialize(param);
}

int32_t ScheduledRecordList::GetItemsNum() {
    SkinBin::DB_ScheduledInfo* holder = Schedules();
    // Read from the holder at each call, so the count used by ValidRow follows a reload at once.
    return holder ? holder->GetNumEvents() : 0;
}

void ScheduledRecordList::HandleMessage(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_UPDATE_RECORD_TYPE)
        return;
    if (ScheduledRecordListItem* row = FocusedRow())
        row->UpdateSettings();
}

void ScheduledRecordList::UpdateRecordInfo(XObject*) {
    SkinBin::Wrapper* w = Binding();
    // The list finds the message bar and the screen changes through its parent; under any other
    // parent nms stays null, and neither the notice nor the editor is shown.
    auto* dialog = JqCast<Record::ScheduledRecordDialog>(OnGetParent());
    NonMenuSystem::NonMenuSystem* nms = dialog ? dialog->OnGetNonMenuSystem() : nullptr;
    ScheduledRecordListItem* row = FocusedRow();
    // An empty table has no valid row, so OK there ends here as well, before row is used.
    if (!row || !w || !w->IsTunerSource()) {
        if (nms)
            nms->ShowMessage(kNotRfNotice);
        return;
    }
    // Made active before the state changes, so that the editor opens on this timer; UpdateSettings
    // later reads the same active timer back.
    w->OnSetActiveTimerId(row->TimerId);
    if (!nms)
        return;
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Value = row->OnGetSourceType();
    ref->OpenMode = Constants::MSG_FROM_NONMENUSYSTEM;
    auto* timer = JqCast<Record::RecordTimerDialog>(
        nms->ChangeState(SubSystem::NewState(&Record::RecordTimerDialog::JqClass, ref)));
    if (!timer)
        return;
    timer->OnSetIsUpdate(true);
    timer->OnSetPrevState(nullptr);
    timer->OnSetNextState(nullptr);
    timer->OnSetIsShortcut(false);
    // The row's start and length are handed over before ApplySourceType, which is called last,
    // once the editor's fields are filled.
    timer->StartTime = row->OnGetRecordStartTime();
    timer->DurationSeconds = row->OnGetRecordDuration();
    timer->ApplySourceType();
}

void ScheduledRecordList::forceReload(XObject* sender) {
    RecordListBase::forceReload(sender);
    // The list passes itself as sender; as it is not a row, DoFocus falls back to the focused row.
    DoFocus(this);
}

ScheduledRecordListItem* ScheduledRecordList::FocusedRow() {
    return CurrentRow<ScheduledRecordListItem>(this);
}

// Without a valid row nothing is copied or signalled. Otherwise the signal comes last, since its
// receiver gets only the list and reads the Focused fields from it.
void ScheduledRecordList::DoFocus(XObject* sender) {
    ScheduledRecordListItem* row = FocusingRow<ScheduledRecordListItem>(this, sender);
    if (!row)
        return;
    KeepFocus(row);
    FocusedTitle = row->ProgramTitle;
    FocusedSourceType = row->OnGetSourceType();
    JqSignal(OnGetOnProgramChanged(), this);
}

// ---------------------------------------------------------------------------------------------
// The rows: the schedule holder's records with their timers, read without making them active.

ListCourier* ListDataSource::GetScheduledRecordItemData(int32_t row) {
    // A courier is returned in every case, so the caller gets the row index even for a row without
    // a record.
    auto* c = JqNew<ScheduledRecordListCourier>();
    c->DataIndex = row;
    SkinBin::ScheduledRecordData* r = RecordOfRow(Schedules(), row, c);
    if (!r)
        return c;
    CopyRecord(c, r);
    c->TimerId = r->TimerId;
    SkinBin::Wrapper* w = Binding();
    Structures::TimerData* timer = w ? w->GetTimer(r->TimerId) : nullptr;
    // A schedule whose timer is not found still shows its name, programme and status; the timer
    // fields keep the courier's defaults, such as SourceType 1 and Active 0.
    if (!timer)
        return c;
    c->RecordStartTime = timer->StartTime;
    c->RecordDuration = timer->Duration;
    c->Major = timer->Major;
    c->Minor = timer->Minor;
    c->MapId = timer->MapId;
    c->Active = timer->Enabled;
    c->TimesType = timer->TimesType;
    c->SourceType = timer->SourceType;
    c->TunerId = timer->Source != 0 ? 1 : 0;
    return c;
}

// ---------------------------------------------------------------------------------------------
// RecordedShowsListItem

RecordedShowsListItem::RecordedShowsListItem(XObject* owner, intptr_t arg) : RecordRowBase(owner, arg) {
    // Nothing activates a recorded show from its row.
    OnSetActivateKey(Core::KeyCode::None);
    Column(&input_, "Cable");
    Column(&file_, "File Name");
    tuner_.OnSetAutoSize(true);
    tuner_.OnSetBitmap(LoadBitmap(Bitmaps::BannerRF2Input));
    status_.OnSetBitmap(LoadBitmap(Bitmaps::RecordStatusWillRecord));
    for (Core::View* v : std::initializer_list<Core::View*>{&tuner_, &input_, &channel_, &date_, &time_,
                                                            &duration_, &status_, &file_})
        Add(v, 0);
}

void RecordedShowsListItem::Mark() {
    for (XObject* o : std::initializer_list<XObject*>{&tuner_, &input_, &file_})
        JqMarkObject(o);
    RecordRowBase::Mark();
}

void RecordedShowsListItem::OnSetTunerId(int32_t value) {
    TunerId_ = value;
    tuner_.OnSetBitmap(LoadBitmap(value != 0 ? Bitmaps::BannerRF2Input : Bitmaps::BannerRF1Input));
}

void RecordedShowsListItem::OnSetMapId(int32_t value) {
    MapId_ = value;
    input_.OnSetString(Text(value != 0 ? Strings::SID_CABLE : Strings::SID_ANT));
}

// The codes differ from those of the scheduled rows: here 19 gives the will-record icon, there 18
// does, so the two mappings cannot be merged as they stand. Any status but 3 and 19 clears the
// icon.
void RecordedShowsListItem::OnSetStatus(int32_t value) {
    Status_ = value;
    Resources::Bitmap* icon = nullptr;
    if (value == 3)
        icon = LoadBitmap(Bitmaps::RecordStatusStop);
    else if (value == 19)
        icon = LoadBitmap(Bitmaps::RecordStatusWillRecord);
    status_.OnSetBitmap(icon);
}

XObject* RecordedShowsListItem::SetData(XObject* data) {
    ListItem::SetData(data);
    auto* c = JqCast<RecordedShowsListCourier>(data);
    if (!ShowRecord(c))
        return data;
    OnSetTunerId(c->TunerId);
    OnSetMapId(c->MapId);
    // The name is kept beside the column's text so that GetData can return it. It is the courier's
    // form, already shortened by the data source.
    FileName = c->FileName;
    file_.OnSetString(c->FileName);
    HasProgramInfo = c->HasProgramInfo != 0;
    OnSetStatus(c->Status);
    return data;
}

XObject* RecordedShowsListItem::GetData(XObject* data) {
    auto* c = WriteCourier<RecordedShowsListCourier>(data);
    KeepRecord(c);
    c->HasProgramInfo = HasProgramInfo;
    c->TunerId = TunerId_;
    c->MapId = MapId_;
    c->FileName = FileName;
    return c;
}

// The columns chain from the tuner icon's right edge, so its width shifts all that follow.
void RecordedShowsListItem::Refresh(XObject* sender) {
    ListItem::Refresh(sender);
    const int32_t h = JqGetRectH(OnGetBounds());
    int32_t x = PlaceIcon(&tuner_, 8, h);
    // Wide enough for the focused row's larger font; the date and the time apart; the file name
    // to the row's end.
    x = PlaceText(&input_, x + 2, 68, h);
    x = PlaceText(&channel_, x + 2, 60, h);
    x = PlaceText(CaptionView(), x + 4, 142, h);
    x = PlaceText(&date_, x + 10, 86, h);
    x = PlaceText(&time_, x + 8, 62, h);
    x = PlaceText(&duration_, x + 4, 60, h);
    x = PlaceIcon(&status_, x + 10, h);
    // The width makes the file name end 4 short of the row's edge wherever it starts: x + 15 +
    // (890 - x - 19) = 886.
    PlaceText(&file_, x + 15, JqGetRectW(OnGetBounds()) - x - 19, h);
    for (Views::Text* t : {&input_, &channel_, &date_, &time_, &duration_, &file_})
        FollowCaption(t, this);
}

// ---------------------------------------------------------------------------------------------
// RecordedShowsList

RecordedShowsList::RecordedShowsList(XObject* owner, intptr_t arg) : RecordListBase(owner, arg) {
    OnSetItemClass(&RecordedShowsListItem::JqClass);
    // Only focus is connected: the rows have no activate key, so there is no activation to handle.
    OnSetOnFocusOption(JqSlot<&RecordedShowsList::DoFocus>(this));
}

void RecordedShowsList::Initialize(Primitives::KeyRoutingParameter* param) {
    if (SkinBin::Wrapper* w = Binding()) {
        if (!w->OnGetRecordedShowsList())
            w->OnSetRecordedShowsList(JqNew<SkinBin::DB_RecordedInfo>());
        // Loaded before the base class runs, for the same reason as in the scheduled list.
        w->OnGetRecordedShowsList()->GetEventInfoByCount();
    }
    ListClass::Initialize(param);
}

int32_t RecordedShowsList::GetItemsNum() {
    SkinBin::DB_RecordedInfo* holder = Recordings();
    return holder ? holder->GetNumEvents() : 0;
}

XString RecordedShowsList::GetStringParam() {
    SkinBin::Wrapper* w = Binding();
    SkinBin::USBDiskStatus* disk = w ? w->GetUSBDiskStatus() : nullptr;
    // The dashes keep the text from being blank when there is no binding or no disk status.
    return disk ? XString(disk->MountPoint) : JqNewStringAnsi("---");
}

void RecordedShowsList::forceReload(XObject* sender) {
    RecordListBase::forceReload(sender);
    DoFocus(this);
}

RecordedShowsListItem* RecordedShowsList::FocusedRow() {
    return CurrentRow<RecordedShowsListItem>(this);
}

void RecordedShowsList::DoFocus(XObject* sender) {
    RecordedShowsListItem* row = FocusingRow<RecordedShowsListItem>(this, sender);
    if (!row)
        return;
    KeepFocus(row);
    // The title is the row's caption, which CopyRecord fills from the record's Name; the scheduled
    // list uses ProgramTitle instead.
    FocusedTitle = row->OnGetText();
    FocusedHasProgramInfo = row->HasProgramInfo;
    JqSignal(OnGetOnProgramChanged(), this);
}

// The rows: the recorded-show holder's records, each file shown below the disk's mount point.
ListCourier* ListDataSource::GetRecordedShowItemData(int32_t row) {
    auto* c = JqNew<RecordedShowsListCourier>();
    c->DataIndex = row;
    SkinBin::RecordedShowData* r = RecordOfRow(Recordings(), row, c);
    if (!r)
        return c;
    CopyRecord(c, r);
    // The recording's own start and length come from the record, apart from the programme's, which
    // CopyRecord has already taken.
    c->RecordStartTime = r->RecordStartTime;
    c->RecordDuration = r->RecordDuration;
    c->Major = r->Major;
    c->Minor = r->Minor;
    c->MapId = r->MapId;
    c->TunerId = r->TunerId;
    c->HasProgramInfo = r->HasProgramInfo;
    c->FileName = r->FileName;
    const XString mount = OnGetStringParam();
    const XString file = r->FileName;
    // With an empty mount point there is nothing to cut, and the courier keeps the full name set
    // above.
    if (JqGetStringLength(mount) > 0) {
        // Everything up to the end of the mount point is dropped: with the mount "/mnt/a" and the
        // file "/mnt/a/show.ts", at is 0 and the text from position 6, "/show.ts", is kept. A name
        // that does not contain the mount point stays whole.
        const int32_t at = JqStringFind(file, mount, 0);
        if (at >= 0)
            c->FileName = JqStringMiddle(file, at + JqGetStringLength(mount), JqGetStringLength(file));
    }
    return c;
}

} // namespace ListForm
