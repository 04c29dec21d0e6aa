/*
 * Edits one timer record held by the wrapper and commits it on Done. The opener creates the
 * dialog, sets source type, start and duration, and then calls ApplySourceType, which fills the
 * fields and writes the values into the held record. Later changes go straight to that record,
 * while a snapshot taken in Initialize allows them to be undone. DoneSlot checks the channel,
 * commits, updates the schedule database and may start recording at once; Close puts the snapshot
 * back if nothing was committed. Arrow keys move by the geometry of the controls rather than by a
 * fixed order.
 */
#include "app/Channels/FullEPG.h"
#include "app/Record/RecordTimerDialog.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/DateTexts.h"
#include "app/Common/Constants.h"
#include "app/ListForm/GuideLists.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/Record/RecordOptionsDialog.h"
#include "app/Record/RecordTimerDuration.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Screens/WidgetManager.h"
#include "kit/units/Resources/Font.h"

#include <algorithm>
#include <cstdlib>

JQ_CLASS_TABLE(Record::RecordTimerDialog, "Record::RecordTimerDialog")

namespace Record {

using NonMenuSystem::Parts::Res;

namespace {

// Forms whose presence makes Initialize give the frame the quick menu background.
constexpr int32_t kFullGuideWinId = 0x2000032;
constexpr int32_t kRecordedShowsWinId = 0x2000033;
constexpr int32_t kScheduledWinId = 0x2000034;
constexpr int32_t kInvalidChannelNotice = 49;
// The schedule database refused the timer's entry.
constexpr int32_t kCommitFailedNotice = 39;

// Place of an option button and the id under which the option database finds its item. The id is
// also passed to OptionDialog, and DoValueChange switches on it.
struct OptionRow {
    int32_t x1, y1, x2, y2;
    uint32_t id;
};
// The input's field in line with the others of its column, for the room of its label.
constexpr OptionRow kOptionRows[RecordTimerDialog::kOptions] = {
    {275, 56, 385, 83, 0x83000013},   {275, 143, 385, 170, 0x83000008}, {98, 186, 208, 213, 0x83000019},
    {273, 186, 383, 213, 0x8300000A}, {98, 271, 208, 298, 0x8300001A},  {275, 272, 385, 299, 0x8300001B},
};

struct LabelRow {
    const XStringVariant* id; // shown with a colon
    int32_t x1, y1, x2, y2;
    // How far the label may reach (right, then left) when it is too long for its place: up to a
    // gap before the fields beside it.
    int32_t roomX1, roomX2;
};
// Between a label and the field beside it.
constexpr int32_t kLabelGap = 4;
// Horizontal extent of the left column's fields. The option rows above and the buttons in the
// constructor repeat 98 and 208, so moving the column means changing them all.
constexpr int32_t kLeftFieldsX1 = 98, kLeftFieldsX2 = 208;
// Indexed like labels_, so the constructor's loops up to kLabels need at least that many rows
// here.
const LabelRow kLabelRows[] = {
    {&Strings::SID_TYPE, 219, 56, 260, 80, kLeftFieldsX2 + kLabelGap, 275 - kLabelGap},
    {&Strings::SID_DATE, 23, 100, 63, 124, 23, kLeftFieldsX1 - kLabelGap},
    {&Strings::Time, 218, 100, 261, 124, kLeftFieldsX2 + kLabelGap, 275 - kLabelGap},
    {&Strings::Duration, 23, 143, 94, 167, 23, kLeftFieldsX1 - kLabelGap},
    {&Strings::SID_INPUT, 216, 144, 262, 168, kLeftFieldsX2 + kLabelGap, 275 - kLabelGap},
    {&Strings::SID_TIMER_MEDIUM, 23, 187, 91, 211, 23, kLeftFieldsX1 - kLabelGap},
    {&Strings::SID_CH, 236, 187, 261, 211, kLeftFieldsX2 + kLabelGap, 273 - kLabelGap},
    {&Strings::SID_TIMER_OPTIONS, 23, 232, 137, 256, 23, 260},
    {&Strings::SID_TIMER_START, 23, 272, 65, 296, 23, kLeftFieldsX1 - kLabelGap},
    {&Strings::SID_TIMER_END, 231, 273, 265, 297, kLeftFieldsX2 + kLabelGap, 275 - kLabelGap},
};

// The start's date as the language writes it, or in digits where the button cannot hold that
// (French months are long: "4 janv. 2024").
XString DateFor(::Button::Button* b, int32_t month, int32_t day, int32_t year) {
    XString text = DateTexts::LongDate(month, day, year);
    // The font of each button state is tried, since the text must fit whichever one is drawn. A
    // button 110 wide leaves room for 106.
    const int32_t room = JqGetRectW(b->OnGetBounds()) - 4;
    for (Resources::Font* f : {b->OnGetDisabled_TextFont(), b->OnGetDefault_TextFont(), b->OnGetNonfocused_TextFont(),
                               b->OnGetFocused_TextFont(), b->OnGetTextFont()})
        if (f && f->GetTextWidth(text, 0, 0) > room)
            return DateTexts::NumericDate(month, day, year);
    return text;
}

XString Two(int32_t n) {
    return JqNewStringInt(n, 2);
}


// A null source gives a fresh record rather than null, so ApplySourceType can read the result
// without a check.
Structures::LocalTime* CopyTime(const Structures::LocalTime* t) {
    auto* c = JqNew<Structures::LocalTime>();
    if (t) {
        c->sec = t->sec, c->min = t->min, c->hour = t->hour, c->day = t->day, c->mon = t->mon;
        c->year = t->year, c->wday = t->wday, c->yday = t->yday, c->dst = t->dst;
    }
    return c;
}

// A record of its own, start time included: the edits of the held record must not reach it.
Structures::TimerData* CopyTimer(const Structures::TimerData* r) {
    // Null stays null here, unlike in CopyTime; RollBack and Close test SavedTimer_ for it.
    if (!r)
        return nullptr;
    auto* c = JqNew<Structures::TimerData>();
    c->Enabled = r->Enabled, c->Id = r->Id, c->DaysOfWeek = r->DaysOfWeek, c->Duration = r->Duration;
    c->Source = r->Source, c->Major = r->Major, c->Minor = r->Minor, c->Volume = r->Volume;
    c->StartTime = r->StartTime ? CopyTime(r->StartTime) : nullptr;
    c->TimesType = r->TimesType, c->Reserved1 = r->Reserved1, c->Reserved2 = r->Reserved2;
    c->SourceType = r->SourceType, c->MapId = r->MapId, c->StartEarly = r->StartEarly,
    c->EndDelay = r->EndDelay;
    return c;
}

void SkinButton(SkinBin::Button* b, XRect bounds) {
    b->OnSetBounds(bounds);
    b->OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::DialogButtonNonfocus));
    b->OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::DialogButtonFocus));
    b->OnSetNonfocused_TextFont(Res<Resources::Font>(Fonts::BannerBasicInfo));
    b->OnSetFocused_TextFont(Res<Resources::Font>(Fonts::BannerBasicInfo));
}

XPoint Centre(const Core::Group* v) {
    const XRect r = v->OnGetBounds();
    return {(r.X1 + r.X2) / 2, (r.Y1 + r.Y2) / 2};
}

// The largest of the dialog fonts for which fits holds, else the smallest.
template <class Fits> Resources::Font* LargestFont(Fits fits) {
    // Ordered from large to small, as the first font that fits ends the search.
    static const XResourceVariant* const kFonts[] = {&Fonts::EPGListFont,    &Fonts::BannerBasicInfo,
                                                     &Fonts::MediumFont,     &Fonts::SmallFont,
                                                     &Fonts::ExtraSmallFont, &Fonts::SmallestFont};
    Resources::Font* font = nullptr;
    for (const XResourceVariant* f : kFonts) {
        // A font that does not load is passed over. Null comes out only if none before fitted and
        // the last one does not load.
        font = Res<Resources::Font>(*f);
        if (font && fits(font))
            break;
    }
    return font;
}

} // namespace

Resources::Font* FittingFont(XString text, int32_t width) {
    return LargestFont([&](Resources::Font* f) { return f->GetTextWidth(text, 0, 0) <= width; });
}

RecordTimerDialog::RecordTimerDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    // Built once with the colon, so that the text measured is the text shown.
    XString texts[kLabels];
    for (int32_t i = 0; i < kLabels; ++i)
        texts[i] = JqConcatString(JqGetVariantOfString(kLabelRows[i].id), JqNewString(u":"));
    // One font for all the labels: the largest in which each fits its room.
    Resources::Font* font = LargestFont([&](Resources::Font* f) {
        for (int32_t i = 0; i < kLabels; ++i)
            if (f->GetTextWidth(texts[i], 0, 0) > kLabelRows[i].roomX2 - kLabelRows[i].roomX1)
                return false;
        return true;
    });
    for (int32_t i = 0; i < kLabels; ++i) {
        const LabelRow& row = kLabelRows[i];
        const XString text = texts[i];
        Add(&labels_[i], 0);
        NonMenuSystem::Parts::SetText(&labels_[i], JqNewRect(row.x1, row.y1, row.x2, row.y2), text,
                                      Colors::DefaultTextColor, Fonts::EPGListFont);
        labels_[i].OnSetFont(font);
        labels_[i].OnSetAlignV(1);
        // A text too wide for its place grows to the right first, then to the left. For SID_TYPE,
        // at 219 to 260 with room from 212 to 271, a need of 55 gives x2 = min(271, 274) = 271 and
        // x1 = max(212, min(219, 216)) = 216, which is just 55 wide.
        if (const int32_t need = font ? font->GetTextWidth(text, 0, 0) : 0; need > row.x2 - row.x1) {
            const int32_t x2 = std::min(row.roomX2, row.x1 + need);
            const int32_t x1 = std::max(row.roomX1, std::min(row.x1, x2 - need));
            labels_[i].OnSetBounds(JqNewRect(x1, row.y1, x2, row.y2));
        }
    }
    Add(&active_, 0);
    active_.OnSetBounds(JqNewRect(26, 56, 186, 83));
    active_.OnSetText(JqGetVariantOfString(&Strings::SID_ACTIVE));
    active_.OnSetOnActivate(JqSlot<&RecordTimerDialog::SetTimerActive>(this));
    const XSlot activate = JqSlot<&RecordTimerDialog::DoActivate>(this);
    for (int32_t i = 0; i < kOptions; ++i) {
        const OptionRow& row = kOptionRows[i];
        Add(&options_[i], 0);
        SkinButton(&options_[i], JqNewRect(row.x1, row.y1, row.x2, row.y2));
        options_[i].OnSetNextState(&NonMenuSystem::OptionDialog::JqClass);
        options_[i].OnSetOnActivate(activate);
    }
    const struct {
        SkinBin::Button* b;
        XRect r;
        const XClass* target;
    } buttons[] = {{&date_, JqNewRect(98, 100, 208, 127), &NonMenuSystem::DateSettingDialog::JqClass},
                   {&time_, JqNewRect(275, 100, 385, 127), &NonMenuSystem::TimeSettingDialog::JqClass},
                   {&duration_, JqNewRect(98, 143, 208, 170), &TimerDurationDialog::JqClass},
                   {&done_, JqNewRect(275, 314, 385, 341), nullptr}};
    for (const auto& e : buttons) {
        Add(e.b, 0);
        SkinButton(e.b, e.r);
        // Done has no next state and gets its own slot. The others open the popup named here
        // through DoActivate, which ignores buttons without a next state.
        e.b->OnSetNextState(e.target);
        e.b->OnSetOnActivate(e.target ? activate : JqSlot<&RecordTimerDialog::DoneSlot>(this));
    }
    done_.OnSetText(JqGetVariantOfString(&Strings::SID_DONE));
    for (int32_t m = 0; m < 12; ++m)
        MonthNames[m] = DateTexts::MonthName(m);
    OnSetBounds(JqNewRect(0, 0, 480, 430));
    OnSetCaption(JqGetVariantOfString(&Strings::SID_RECORD_SCHEDULE_TIMER));
    OnSetFrameWidth(0);
    OnSetLayer(0x80);
    // The default until an opener says otherwise, as RecordOptionsDialog does. It makes
    // EnterPrevState return to the menu.
    OnSetIsShortcut(true);
    OnSetFocus(&active_);
}

// StartTime and SavedTimer_ are separate records that the dialog keeps alive by marking them; a
// further object field needs its mark here too.
void RecordTimerDialog::Mark() {
    JqMarkObject(&active_);
    for (auto& b : options_)
        JqMarkObject(&b);
    for (SkinBin::Button* b : {&date_, &time_, &duration_, &done_})
        JqMarkObject(b);
    for (auto& l : labels_)
        JqMarkObject(&l);
    JqMarkObject(StartTime);
    JqMarkObject(SavedTimer_);
    RDXWidgetClass::Mark();
}

// Set it before ApplySourceType, which branches on the flag. Passing false leaves the caption of
// Done alone.
void RecordTimerDialog::OnSetIsUpdate(bool value) {
    IsUpdate = value;
    if (value)
        done_.OnSetText(JqGetVariantOfString(&Strings::SID_UPDATE));
}

void RecordTimerDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // The value picks the source type and the flag says whether the guide was the starting point.
    // Without such a parameter both fields keep their defaults.
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr) {
        RecordSourceType = p->Value;
        FromGuide = p->Flag != 0;
    }
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    if (wm &&
        (wm->FindForm(kFullGuideWinId) || wm->FindForm(kRecordedShowsWinId) || wm->FindForm(kScheduledWinId)))
        FrameView()->OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::MediaQuickMenuBg));
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    // Close compares the timer's source with this one and switches back to it if they differ.
    SavedSource = w->GetCurrentSource(0);
    // Taken before anything is edited: the schedule's update compares the edit with it, and a
    // refused commit or leaving without Done puts it back.
    SavedTimer_ = CopyTimer(w->TimerRecord);
    // While this is set, LoadOptionItem initialises an option's data before reading it. The loop
    // can write substituted defaults into the held record, so it must stay behind the snapshot.
    IsLoading = true;
    for (int32_t i = 0; i < kOptions; ++i)
        LoadOptionItem(Option(i));
    IsLoading = false;
}

// Refreshes one button from the option database: reads the value through its reference, has it
// turned into an index and shows the text of that entry. An id the database does not know leaves
// the button as it is.
void RecordTimerDialog::LoadOptionItem(Option option) {
    if (option < 0 || option >= kOptions)
        return;
    OptionDatabase::OptionDataClass* data = OptionDatabase::FindOption(int32_t(kOptionRows[option].id));
    if (!data)
        return;
    if (IsLoading)
        data->Initialize(this);
    const XRef ref = data->OnGetRefValue();
    if (ref.Object) {
        data->Value = JqOnGetInt32(ref);
        JqOnSetInt32(ref, data->Value); // a default the getter substituted becomes part of the record
    }
    // Value must be set before Val2Id; Index and the courier's text are read after both calls have
    // run.
    data->Val2Id(this);
    data->GetData(this);
    auto* courier = JqCast<OptionDatabase::OptionCourier>(data->Courier);
    // A repeat type without a choice (none) shows as not set.
    const bool chosen = data->Index >= 0 && data->Index < data->OnGetNum();
    options_[option].OnSetText(courier && chosen ? XString(courier->Text) : JqNewString(u"---"));
}

// Keeps the disabled flag and the enabled flag in step. Neighbour skips controls that are not
// enabled, so this also decides where the arrow keys can go.
void RecordTimerDialog::SetButtonEnable(SkinBin::Button* button, bool enable) {
    if (!button || button->OnGetEnabled() == enable)
        return;
    button->OnSetIsDisabled(!enable);
    button->OnSetEnabled(enable);
}

// Decides from the source type and the repeat type which fields can be changed. Active, type and
// Done are not touched in any case. DoValueChange calls it again for a new repeat type, because
// the date button depends on it.
void RecordTimerDialog::RefreshGrayout() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t times = w ? w->OnGetTimerTimesType() : kTimesNone;
    SkinBin::Button* editable[] = {&time_, &options_[kInput], &options_[kMedium], &options_[kChannel],
                                   &duration_};
    switch (RecordSourceType) {
    case kSourceTimer:
        // The date can be edited for a single or a weekly timer; the other repeat types lock it.
        SetButtonEnable(&date_, times == kTimesOnce || times == kTimesWeekly);
        for (SkinBin::Button* b : editable)
            SetButtonEnable(b, true);
        SetButtonEnable(&options_[kStartEarly], false);
        SetButtonEnable(&options_[kEndDelay], false);
        break;
    case kSourceGuide:
    case kSourceStart:
        // Date, time, input, channel and length come from the programme, which leaves only the
        // margins around it to adjust.
        SetButtonEnable(&date_, false);
        for (SkinBin::Button* b : editable)
            SetButtonEnable(b, false);
        // A programme already on air is recorded as soon as Done has committed, so an early start
        // is offered only for one chosen in the guide.
        SetButtonEnable(&options_[kStartEarly], RecordSourceType == kSourceGuide);
        SetButtonEnable(&options_[kEndDelay], true);
        break;
    default:
        SetButtonEnable(&date_, false);
        break;
    }
}

void RecordTimerDialog::ShowDateAndTime() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!StartTime || !w)
        return;
    // A year the record cannot hold (from a damaged store) shows as 1900 rather than overflow.
    const int32_t y = StartTime->year;
    // The record counts years from 1900 and months from 0, so a year of 124 shows as 2024.
    date_.OnSetText(DateFor(&date_, StartTime->mon, StartTime->day, y >= 0 && y <= 8099 ? y + 1900 : 1900));
    time_.OnSetText(w->GetTimeAMPM(StartTime->hour, StartTime->min));
}

void RecordTimerDialog::ShowDuration() {
    // 5400 seconds give 1 hour and 30 minutes; seconds beyond the full minute are not shown.
    duration_.OnSetText(
        JqConcatStrings({Two(DurationSeconds / 3600), JqNewString(u":"), Two(DurationSeconds / 60 % 60)}));
}

// The opener's last step: IsUpdate, RecordSourceType, StartTime and DurationSeconds must be set
// before it. An update reads its values from the held record, a programme writes the opener's
// values into it, and a plain timer begins at the present time.
void RecordTimerDialog::ApplySourceType() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    RefreshGrayout();
    // The editor's own start: the opener's record (a guide row's) must not change with the edits.
    if (StartTime)
        StartTime = CopyTime(StartTime);
    const bool programme = RecordSourceType == kSourceGuide || RecordSourceType == kSourceStart;
    // A recording of the programme on air is stored as a guide timer. The difference lives on only
    // in RecordSourceType, which DoneSlot needs to start at once.
    w->OnSetTimerSourceType(programme ? kSourceGuide : kSourceTimer);
    if (IsUpdate) {
        StartTime = CopyTime(w->OnGetTimerStartTime());
        w->OnSetTimerStartTime(StartTime);
        DurationSeconds = w->OnGetTimerDuration();
        active_.OnSetIsChecked(w->OnGetEnableTimer() != 0);
    } else if (programme) {
        active_.OnSetIsChecked(true);
        // Writes the check just set into the held record.
        SetTimerActive(this);
        if (!StartTime)
            StartTime = CopyTime(w->GetCurrentTime());
        w->OnSetTimerStartTime(StartTime);
        // A programme is recorded for at least five minutes: 120 seconds become 300.
        if (DurationSeconds < 300)
            DurationSeconds = 300;
        w->OnSetTimerDuration(DurationSeconds);
    } else {
        // Replaces whatever start and length the opener gave: one hour from now, and inactive
        // until the box is checked.
        StartTime = CopyTime(w->GetCurrentTime());
        DurationSeconds = 3600;
        w->OnSetTimerStartTime(StartTime);
        w->OnSetTimerDuration(DurationSeconds);
        active_.OnSetIsChecked(false);
        SetTimerActive(this);
    }
    ShowDateAndTime();
    ShowDuration();
    // Each branch has set StartTime by now. GetWeekDay takes the full year and a month counted
    // from 1, so a stored year 124 and month 0 go in as 2024 and 1.
    w->OnSetTimerDaysOfWeek(RepeatDays(w->OnGetTimerTimesType(),
                                       GetWeekDay(StartTime->year + 1900, StartTime->mon + 1, StartTime->day),
                                       w->OnGetTimerDaysOfWeek()));
}

// Takes a month counted from 0 and a full year; a month outside 0 to 11 changes nothing. The
// repeat days are left alone here, since DoneSlot works them out again from the final date.
void RecordTimerDialog::UpdateDateSettings(int32_t month, int32_t day, int32_t year) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!StartTime || !w || month < 0 || month > 11)
        return;
    date_.OnSetText(DateFor(&date_, month, day, year));
    StartTime->day = day;
    StartTime->year = year - 1900;
    StartTime->mon = month;
    w->OnSetTimerStartTime(StartTime);
}

// Turns a 12-hour time into the record's 24 hours: 12 AM becomes 0, 3 PM becomes 15 and 12 PM
// stays 12. If the text is neither AM nor PM, the hour is taken as given.
void RecordTimerDialog::UpdateTimeSettings(int32_t hour, int32_t minute, XString ampm) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!StartTime || !w)
        return;
    StartTime->min = minute;
    if (JqCompString(ampm, JqNewString(u"AM")) == 0 && hour == 12)
        StartTime->hour = 0;
    else if (JqCompString(ampm, JqNewString(u"PM")) == 0 && hour != 12)
        StartTime->hour = hour + 12;
    else
        StartTime->hour = hour;
    // As the button first read, and as every other time of the set reads.
    time_.OnSetText(DateTexts::Time(StartTime->hour, minute));
    w->OnSetTimerStartTime(StartTime);
}

void RecordTimerDialog::UpdateDurationSettings(int32_t hours, int32_t minutes) {
    duration_.OnSetText(JqConcatStrings({Two(hours), JqNewString(u":"), Two(minutes)}));
    // 1 hour and 30 minutes give (60 + 30) * 60 = 5400 seconds.
    DurationSeconds = (hours * 60 + minutes) * 60;
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->OnSetTimerDuration(DurationSeconds);
}

// Serves both as the box's slot and as a direct call from ApplySourceType, so the sender is
// ignored and the state is read from the box.
void RecordTimerDialog::SetTimerActive(XObject*) {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->OnSetEnableTimer(active_.OnGetIsChecked() ? 1 : 0);
    RestartTimeOut();
}

// Opens the popup named by the pressed button's next state. The option popups report back through
// a slot, while the date, time and duration popups get this editor as their owner together with
// the current values.
void RecordTimerDialog::DoActivate(XObject* sender) {
    auto* b = JqCast<SkinBin::Button>(sender);
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!b || !b->OnGetNextState() || !n || !w)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->OpenMode = OpenMode();
    for (int32_t i = 0; i < kOptions; ++i)
        if (b == &options_[i]) {
            // One dialog class serves all the options, so the id must tell it which one to show.
            p->Value = int32_t(kOptionRows[i].id);
            Primitives::KeyRoutingForm* form = n->ChangeState(SubSystem::NewState(b->OnGetNextState(), p));
            if (auto* d = JqCast<NonMenuSystem::OptionDialog>(form))
                d->OnSetOnValueChanged(JqSlot<&RecordTimerDialog::DoValueChange>(this));
            return;
        }
    Primitives::KeyRoutingForm* form = n->ChangeState(SubSystem::NewState(b->OnGetNextState(), p));
    if (!StartTime)
        return;
    // The class of the form that opened, not the button pressed, decides which values are passed
    // on.
    if (auto* d = JqCast<NonMenuSystem::DateSettingDialog>(form)) {
        d->OnSetOwner(this);
        d->OnSetMonthVal(StartTime->mon);
        d->OnSetDateVal(StartTime->day);
        d->OnSetYearVal(StartTime->year + 1900);
    } else if (auto* t = JqCast<NonMenuSystem::TimeSettingDialog>(form)) {
        t->OnSetOwner(this);
        // Hour 15 goes in as 3 with the AM/PM value 1. Without a conversion result, 12 and 0 are
        // used.
        Structures::AMPMHour* h = w->Convert24HourToAMPM(StartTime->hour);
        t->OnSetMinVal(StartTime->min);
        t->OnSetHourVal(h ? h->Hour12 : 12);
        t->OnSetAMPMVal(h && !h->IsAM ? 1 : 0);
    } else if (auto* d = JqCast<TimerDurationDialog>(form)) {
        d->Owner = this;
        d->OnSetHourVal(DurationSeconds / 3600);
        d->OnSetMinVal(DurationSeconds / 60 % 60);
    }
}

// Reloads the buttons that depend on the option just changed. A new input affects medium and
// channel, a new medium affects the channel, and a new type affects which fields are enabled; the
// other options touch only their own button.
void RecordTimerDialog::DoValueChange(XObject* sender) {
    auto* popup = JqCast<NonMenuSystem::OptionDialog>(sender);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!popup || !w)
        return;
    switch (uint32_t(popup->OnGetOptionType())) {
    case 0x83000013:
        LoadOptionItem(kType);
        RefreshGrayout();
        break;
    case 0x83000008:
        LoadOptionItem(kInput);
        // Switches to the newly chosen input, then goes on as for a changed medium, because both
        // leave the channel to be picked anew.
        w->SetSourceRecord(w->OnGetTimerSource());
        [[fallthrough]];
    case 0x83000019:
        LoadOptionItem(kMedium);
        // The record gets its new channel first, so that the channel button loaded below shows
        // that one and not the channel of the former input or medium.
        ApplyCurrentChannel();
        // Makes LoadOptionItem initialise the channel data again instead of reusing what it held
        // for the former input or medium.
        IsLoading = true;
        LoadOptionItem(kChannel);
        IsLoading = false;
        break;
    case 0x8300000A:
        LoadOptionItem(kChannel);
        break;
    case 0x8300001A:
        LoadOptionItem(kStartEarly);
        break;
    case 0x8300001B:
        LoadOptionItem(kEndDelay);
        break;
    default:
        break;
    }
}

// Puts the wrapper's channel for the timer's input and medium into the record, with major and
// minor united in one number. If there is none, the record keeps its channel.
void RecordTimerDialog::ApplyCurrentChannel() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    Structures::VirtualChannel* c =
        w->GetTempCurrentChannel(w->OnGetTimerSource() != 0, w->OnGetTimerMapId());
    if (c)
        w->OnSetTimerChannel(::Wrapper::UniteChannelNum(c->Major, c->Minor));
}

// Supplies the texts for a new schedule entry. A plain timer belongs to no programme and keeps the
// dashes.
void RecordTimerDialog::ProgrammeTexts(XString* title, XString* description) {
    *title = *description = JqNewString(u"---");
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (RecordSourceType == kSourceStart && w) {
        if (Structures::EventInfo* e = w->DB_GetCurrentProgramInfo()) {
            *title = e->Title;
            *description = e->Description;
        }
        return;
    }
    if (RecordSourceType != kSourceGuide)
        return;
    // The programme focused in the open guide, as its details panel holds it.
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    if (auto* guide = JqCast<Channels::FullEPGDialog>(wm ? wm->FindForm(kFullGuideWinId) : nullptr)) {
        // Title and description are checked separately, so one that is missing keeps its dashes
        // while the other is filled in.
        if (XString t = guide->GetFocusedProgramTitle())
            *title = t;
        if (XString d = guide->GetFocusedProgramSubtitle())
            *description = d;
    }
}

// Hands over a copy, so that later edits of the held record cannot change the snapshot itself.
void RecordTimerDialog::RollBack() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (w && SavedTimer_)
        w->SetTimer(CopyTimer(SavedTimer_));
}

// Works in a fixed order: repeat days, channel check, commit, schedule entry, and only then the
// committed mark, the start of a recording and the closing. A refusal on the way returns early and
// leaves the dialog open, so the user can correct the entry or leave.
void RecordTimerDialog::DoneSlot(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!w || !StartTime)
        return;
    RestartTimeOut();
    // The date or the repeat type may have changed since ApplySourceType, so the days are worked
    // out anew before the commit.
    w->OnSetTimerDaysOfWeek(RepeatDays(w->OnGetTimerTimesType(),
                                       GetWeekDay(StartTime->year + 1900, StartTime->mon + 1, StartTime->day),
                                       w->OnGetTimerDaysOfWeek()));
    Structures::TimerData* record = w->TimerRecord;
    // Major must be at least 1 and minor at least 0: 5 and 0 pass, 0 and 1 do not.
    if (record && (record->Major <= 0 || record->Minor < 0)) {
        if (n)
            n->ShowMessage(kInvalidChannelNotice);
        return;
    }
    // Null commits the held record instead of passing another one. Zero means success; other codes
    // go through SetTimerNotice, whose 0 means that no message is shown.
    if (const int32_t rc = w->SetTimer(nullptr); rc != 0) {
        if (const int32_t notice = SetTimerNotice(rc); notice && n)
            n->ShowMessage(notice);
        return;
    }
    if (record) {
        if (IsUpdate) {
            // Needs the state from before the edits, so SavedTimer_ must not be renewed until this
            // has run.
            w->DB_UpdateScheduledData(SavedTimer_, record);
        } else {
            XString title = nullptr, description = nullptr;
            ProgrammeTexts(&title, &description);
            if (w->DB_InsertScheduledData(record, title, description) != 0) {
                // The timer would record without an entry in the schedule: undo it and say so.
                RollBack();
                if (n)
                    n->ShowMessage(kCommitFailedNotice);
                return;
            }
            // Reached only for a new timer whose schedule entry has been stored.
            w->DB_CheckOutTimerId(w->OnGetActiveTimerId());
        }
        MainApp::TheMessageAgent()->Send(Constants::MSG_UPDATE_RECORD_TYPE, nullptr);
    }
    // From here on Close must not bring the old record back, and the snapshot moves on to the
    // committed state.
    committed_ = true;
    SavedTimer_ = CopyTimer(record);
    // A programme on air starts at once. A plain timer starts here only if it is enabled and
    // StartsNow accepts the present time for its start, length, margins and days. A guide timer is
    // not started here.
    if (RecordSourceType == kSourceStart) {
        StartRecord();
    } else if (RecordSourceType == kSourceTimer && w->OnGetEnableTimer()) {
        TimerWindow t;
        t.startHour = StartTime->hour, t.startMinute = StartTime->min;
        t.durationSeconds = w->OnGetTimerDuration();
        t.endDelaySeconds = w->OnGetTimerEndDelay();
        t.startEarlySeconds = w->OnGetTimerStartEarly();
        t.days = w->OnGetTimerDaysOfWeek();
        Structures::LocalTime* now = w->GetCurrentTime();
        const int32_t weekday = GetWeekDay(now->year + 1900, now->mon + 1, now->day);
        if (StartsNow(t, now->hour, now->min, weekday))
            StartRecord();
    }
    // A shortcut goes back to the menu. Otherwise only this dialog closes, without reopening the
    // previous screen as EnterPrevState would.
    if (OnGetIsShortcut())
        EnterPrevState(this);
    else
        Close();
}

// Makes the held timer the active one of its tuner before the recording starts, on a channel
// object built from the record. Input 0 uses tuner 0, any other input tuner 1.
void RecordTimerDialog::StartRecord() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    const int32_t tuner = w->OnGetTimerSource() != 0 ? 1 : 0;
    const int32_t id = w->OnGetActiveTimerId();
    w->SetTimerRecordValid(tuner, w->OnGetTimerTimesType() == kTimesOnce, id, w->OnGetTimerStartEarly());
    w->SetActiveTimer(tuner, id);
    auto* channel = JqNew<Structures::VirtualChannel>();
    if (Structures::TimerData* r = w->TimerRecord) {
        channel->Major = r->Major;
        channel->Minor = r->Minor;
    }
    w->StartRecord(tuner, channel);
}

// The option type RecordOptionsDialog receives when it is reopened: 2 for the guide, 1 for live
// TV. Any other previous screen gets 0.
int32_t RecordTimerDialog::GetPrevStateType() const {
    if (OnGetPrevState() != &RecordOptionsDialog::JqClass)
        return 0;
    return FromGuide ? 2 : 1;
}

// Closes this dialog before it opens the previous screen, so the menu system is fetched ahead of
// Close and used after it.
void RecordTimerDialog::EnterPrevState(XObject*) {
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (n)
        n->ClearHelpBar();
    Close();
    if (OnGetIsShortcut()) {
        ReturnToMenu();
        return;
    }
    const XClass* prev = OnGetPrevState();
    // Going back to the guide needs no new state; closing this dialog is enough.
    if (!prev || !n || prev == &Channels::FullEPGDialog::JqClass)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = GetPrevStateType();
    p->OpenMode = OpenMode();
    n->ChangeState(SubSystem::NewState(prev, p));
}

void RecordTimerDialog::Close() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Only a dialog still attached to an owner puts the source and the record back. The ids must
    // match as well, so that another timer held in the meantime is not overwritten.
    if (w && OwnerGroup()) {
        if (SavedSource != w->OnGetTimerSource())
            w->SetSourceRecord(SavedSource);
        // Edits left without Done go: a later commit of the held record must not send them.
        if (!committed_ && SavedTimer_ && w->TimerRecord && w->TimerRecord->Id == SavedTimer_->Id)
            w->TimerRecord = CopyTimer(SavedTimer_);
    }
    RDXWidgetClass::Close();
}

// Finds the enabled and visible control that lies nearest in the key's direction, measured between
// centres. Gives null if nothing lies that way or the focus is not on a control.
Core::View* RecordTimerDialog::Neighbour(int32_t key) const {
    const auto* from = JqCast<Forms::Ctrl>(OnGetFocus());
    if (!from)
        return nullptr;
    const XRect a = from->OnGetBounds();
    const XPoint ac = Centre(from);
    const bool vertical = key == Core::KeyCode::Up || key == Core::KeyCode::Down;
    Core::View* best = nullptr;
    int32_t bestScore = 0;
    for (Core::View* v = FirstChild(); v; v = v->NextSibling()) {
        auto* c = JqCast<Forms::Ctrl>(v);
        if (!c || c == from || !c->OnGetEnabled() || !v->OnGetVisible())
            continue;
        const XRect b = c->OnGetBounds();
        const XPoint bc = Centre(c);
        const int32_t dx = bc.X - ac.X, dy = bc.Y - ac.Y;
        const bool ahead = key == Core::KeyCode::Up     ? dy < 0
                           : key == Core::KeyCode::Down ? dy > 0
                           : key == Core::KeyCode::Left ? dx < 0
                                                        : dx > 0;
        if (!ahead)
            continue;
        // Along the key's axis; a control in the same column (row) comes before any other.
        const bool inLine = vertical ? b.X1 < a.X2 && a.X1 < b.X2 : b.Y1 < a.Y2 && a.Y1 < b.Y2;
        // Down from time_, centre (330, 113): the input button at (330, 156) shares the column and
        // scores 43, while duration_ at (153, 156) scores 10000 + 43 + 2 * 177 = 10397, so the
        // input wins. The 10000 is far above the dialog's 480 by 430, so a control in line beats
        // one to the side at any distance.
        const int32_t along = vertical ? std::abs(dy) : std::abs(dx);
        const int32_t across = vertical ? std::abs(dx) : std::abs(dy);
        const int32_t score = inLine ? along : 10000 + along + 2 * across;
        // On equal scores the earlier child stays.
        if (!best || score < bestScore)
            best = v, bestScore = score;
    }
    return best;
}

XObject* RecordTimerDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = NonMenuSystem::Parts::KeyDown(event);
    // Relies on the codes of the four arrow keys forming one range from Up to Right.
    if (!key || key->Code < Core::KeyCode::Up || key->Code > Core::KeyCode::Right)
        return RDXWidgetClass::HandleEvent(event);
    Core::View* to = nullptr;
    // Left from the time goes straight to the date while that is enabled; otherwise the geometry
    // decides.
    if (key->Code == Core::KeyCode::Left && OnGetFocus() == &time_ && date_.OnGetEnabled())
        to = &date_;
    else
        to = Neighbour(key->Code);
    // With no target the focus stays where it is, but the key still counts as handled and restarts
    // the timeout.
    if (to)
        OnSetFocus(to);
    RestartTimeOut();
    return this;
}

} // namespace Record
