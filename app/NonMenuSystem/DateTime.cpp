/*
 * Shows the clock and lets it be set through a dialog and two steppers opened from its buttons.
 * Opening the dialog reads the wrapper's time into one record and copies it into a second one for
 * editing. Activating a button opens a stepper filled from the edited record; each spinner change
 * goes straight to the stepper's owner, and the close signal makes the dialog compare both records
 * and write the clock if they differ. The two check boxes combine into a status from 0 to 3, and
 * any status but 0 locks the date and time buttons. Initialize must run first, because it creates
 * both records.
 */
#include "app/NonMenuSystem/DateTime.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/DateTexts.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

#include <algorithm>

using NonMenuNumberSpinner = NonMenuSystem::NumberSpinner;
using NonMenuTextSpinner = NonMenuSystem::TextSpinner;
using NonMenuDateTimeDialog = NonMenuSystem::DateTimeDialog;
using NonMenuClockStepper = NonMenuSystem::ClockStepper;
using NonMenuDateSettingDialog = NonMenuSystem::DateSettingDialog;
using NonMenuTimeSettingDialog = NonMenuSystem::TimeSettingDialog;
JQ_CLASS_TABLE(NonMenuNumberSpinner, "NonMenuSystem::NumberSpinner")
JQ_CLASS_TABLE(NonMenuTextSpinner, "NonMenuSystem::TextSpinner")
JQ_CLASS_TABLE(NonMenuDateTimeDialog, "NonMenuSystem::DateTimeDialog")
JQ_CLASS_TABLE(NonMenuClockStepper, "NonMenuSystem::ClockStepper")
JQ_CLASS_TABLE(NonMenuDateSettingDialog, "NonMenuSystem::DateSettingDialog")
JQ_CLASS_TABLE(NonMenuTimeSettingDialog, "NonMenuSystem::TimeSettingDialog")

namespace NonMenuSystem {

using Parts::Res;

namespace {
// Returns a new record in every case, so the result never shares storage with t. A null t leaves
// the record as JqNew makes it, so the caller gets a non-null result even when the clock gives no
// time.
Structures::LocalTime* Copy(const Structures::LocalTime* t) {
    auto* c = JqNew<Structures::LocalTime>();
    if (t) {
        c->sec = t->sec, c->min = t->min, c->hour = t->hour, c->day = t->day, c->mon = t->mon;
        c->year = t->year, c->wday = t->wday, c->yday = t->yday, c->dst = t->dst;
    }
    return c;
}

// Compares down to the second but leaves out wday, yday and dst, so records that differ only there
// count as equal. Neither pointer may be null; LocalTimeChanged tests both first.
bool Same(const Structures::LocalTime* a, const Structures::LocalTime* b) {
    return a->sec == b->sec && a->min == b->min && a->hour == b->hour && a->day == b->day && a->mon == b->mon &&
           a->year == b->year;
}

// Gives both spinner classes one look. The bounds are only a starting size, since Place sets the
// final ones.
void Skin(::Button::Button* b) {
    b->OnSetBounds(JqNewRect(0, 0, 70, 30));
    b->OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::ChannelLockButtonNonfocus));
    b->OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::ChannelLockButtonFocus));
    b->OnSetNonfocused_TextColor(Colors::StandardTextColor);
    b->OnSetFocused_TextColor(Colors::QuenbarMenuTextFocused);
    b->OnSetNonfocused_TextFont(Res<Resources::Font>(Fonts::MediumFont));
    b->OnSetFocused_TextFont(Res<Resources::Font>(Fonts::EPGListFont));
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Spinners

NumberSpinner::NumberSpinner(XObject* owner, intptr_t arg) : ::Button::NumberSpinner(owner, arg) {
    Skin(this);
    OnSetWrapAround(true);
    OnSetStep(1);
}

TextSpinner::TextSpinner(XObject* owner, intptr_t arg) : ::Button::TextSpinner(owner, arg) {
    Skin(this);
    // Wrapping closes the list into a ring: a step past month 11 comes round to month 0.
    OnSetWrapAround(true);
    OnSetStep(1);
}

// ---------------------------------------------------------------------------------------------
// DateTimeDialog

DateTimeDialog::DateTimeDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&dateLabel_, &timeLabel_, &dateButton_, &timeButton_,
                                                           &netBox_, &ntpBox_})
        Add(v, 0);
    Parts::SetText(&dateLabel_, JqNewRect(26, 56, 124, 80), JqGetVariantOfString(&Strings::TodaysDate),
                   Colors::DefaultTextColor, Fonts::EPGListFont);
    Parts::SetText(&timeLabel_, JqNewRect(176, 56, 275, 80), JqGetVariantOfString(&Strings::CurrentTime),
                   Colors::DefaultTextColor, Fonts::EPGListFont);
    // The labels grow to their text, so that neither is cut in the set's font.
    for (Views::Text* label : {&dateLabel_, &timeLabel_}) {
        label->OnSetAlignH(0);
        label->OnSetAlignV(1);
        label->OnSetAutoSize(true);
    }
    // The texts stand in until Initialize puts the clock's own date and time there. Each button
    // carries its stepper's class as its next state, which is how both can share DoActivate.
    const struct {
        SkinBin::Button* b;
        XRect r;
        const char16_t* text;
        const XClass* target;
    } buttons[] = {{&dateButton_, JqNewRect(26, 86, 166, 113), u"Jan 30, 2011", &DateSettingDialog::JqClass},
                   {&timeButton_, JqNewRect(176, 86, 286, 113), u"12:00 PM", &TimeSettingDialog::JqClass}};
    for (const auto& e : buttons) {
        e.b->OnSetBounds(e.r);
        e.b->OnSetText(JqNewString(e.text));
        e.b->OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::DialogButtonNonfocus));
        e.b->OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::DialogButtonFocus));
        e.b->OnSetNonfocused_TextFont(Res<Resources::Font>(Fonts::BannerBasicInfo));
        e.b->OnSetFocused_TextFont(Res<Resources::Font>(Fonts::BannerBasicInfo));
        e.b->OnSetNextState(e.target);
        e.b->OnSetOnActivate(JqSlot<&DateTimeDialog::DoActivate>(this));
    }
    // The date button, the check boxes and the dialog are wider than the set's, so that the
    // date and both captions fit in the font here.
    netBox_.OnSetBounds(JqNewRect(26, 136, 386, 163));
    netBox_.OnSetText(JqConcatString(JqConcatString(JqGetVariantOfString(&Strings::AutoUpdateTime), JqNewString(u" ")),
                                     JqGetVariantOfString(&Strings::SID_CHANNEL)));
    netBox_.OnSetOnActivate(JqSlot<&DateTimeDialog::SetAutoUpdateNet>(this));
    XString ntp = JqConcatString(JqGetVariantOfString(&Strings::AutoUpdateTime), JqNewString(u" NTP("));
    ntp = JqConcatString(JqConcatString(ntp, JqGetVariantOfString(&Strings::SID_NETWORK)), JqNewString(u")"));
    ntpBox_.OnSetBounds(JqNewRect(26, 176, 386, 203));
    ntpBox_.OnSetText(ntp);
    ntpBox_.OnSetOnActivate(JqSlot<&DateTimeDialog::SetAutoUpdateNTP>(this));
    OnSetBounds(JqNewRect(0, 0, 460, 310));
    OnSetFrameWidth(0);
    OnSetIsShortcut(true);
    OnSetCaption(JqGetVariantOfString(&Strings::SettingsMenuDateTime));
    // Focus starts on a check box because the date and time buttons are disabled while an
    // automatic update is on, whereas the boxes stay usable in either state.
    OnSetFocus(&netBox_);
}

void DateTimeDialog::Mark() {
    // The same six views the constructor adds, followed by both time records. A new field that
    // refers to a runtime object has to be marked here too, or the collector does not learn of it
    // through this dialog.
    for (Core::View* v : std::initializer_list<Core::View*>{&dateLabel_, &timeLabel_, &dateButton_, &timeButton_,
                                                           &netBox_, &ntpBox_})
        JqMarkObject(v);
    JqMarkObject(LocalTime_);
    JqMarkObject(read_);
    RDXWidgetClass::Mark();
}

void DateTimeDialog::ReInit() {
    RDXWidgetClass::ReInit();
    dateLabel_.OnSetString(JqGetVariantOfString(&Strings::TodaysDate));
    timeLabel_.OnSetString(JqGetVariantOfString(&Strings::CurrentTime));
}

void DateTimeDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Without a wrapper LocalTime_ is not created, and the update methods, DoActivate and
    // LocalTimeChanged then return without doing anything.
    if (!w)
        return;
    // Takes the stored status over into the flags, boxes and buttons. Unlike the check box
    // handlers, this writes nothing back to the wrapper.
    SetAutoUpdateStatus(w->GetAutoTimeUpdate());
    read_ = w->GetCurrentTime();
    LocalTime_ = Copy(read_);
    // The record counts months from 0 and years from 1900, so mon 0 and year 111 are shown as
    // January 2011.
    dateButton_.OnSetText(DateTexts::LongDate(LocalTime_->mon, LocalTime_->day, LocalTime_->year + 1900));
    timeButton_.OnSetText(w->GetTimeAMPM(LocalTime_->hour, LocalTime_->min));
}

// The date and time can be set by hand only while no automatic update is on, so both buttons are
// locked or freed together here.
void DateTimeDialog::OnSetIsAutoUpdate(bool value) {
    IsAutoUpdate_ = value;
    for (SkinBin::Button* b : {&dateButton_, &timeButton_}) {
        b->OnSetIsDisabled(value);
        b->OnSetEnabled(!value);
    }
}

// The status works like two bits, 1 for Net and 2 for NTP: Net alone gives 1, NTP alone 2, both 3
// and neither 0.
int32_t DateTimeDialog::GetAutoUpdateStatus() {
    const int32_t status = AutoUpdateNet_ && AutoUpdateNTP_ ? 3 : AutoUpdateNet_ ? 1 : AutoUpdateNTP_ ? 2 : 0;
    OnSetIsAutoUpdate(status != 0);
    return status;
}

void DateTimeDialog::SetAutoUpdateStatus(int32_t status) {
    // A status outside 0 to 3 leaves the flags and boxes as they were and only locks the buttons.
    if (status < 0 || status > 3) {
        JqTrace("%s", u"ERROR for autoupdate status!!!!!");
        OnSetIsAutoUpdate(true);
        return;
    }
    // Undoes the packing of GetAutoUpdateStatus: 3 sets both flags, while 2 clears Net and sets
    // NTP.
    AutoUpdateNet_ = status == 1 || status == 3;
    AutoUpdateNTP_ = status == 2 || status == 3;
    netBox_.OnSetIsChecked(AutoUpdateNet_);
    ntpBox_.OnSetIsChecked(AutoUpdateNTP_);
    OnSetIsAutoUpdate(status != 0);
}

void DateTimeDialog::OnSetAutoUpdateNTP(bool value) {
    // The flag must be stored before the status is built, because the status is made from both
    // flags: with Net already on, turning NTP on sends 3 and turning it off again sends 1.
    AutoUpdateNTP_ = value;
    const int32_t status = GetAutoUpdateStatus();
    JqTrace("%s%i", u"Calling HGL_SetAutoTimeUpdate with NTP = ", status);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->SetAutoTimeUpdate(status);
}

// Works like OnSetAutoUpdateNTP for the other flag: with NTP on, turning Net off sends 2. The
// check box is not touched here; SetAutoUpdateNet brings it into line.
void DateTimeDialog::OnSetAutoUpdateNet(bool value) {
    AutoUpdateNet_ = value;
    const int32_t status = GetAutoUpdateStatus();
    JqTrace("%s%i", u"Calling HGL_SetAutoTimeUpdate with Net = ", status);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->SetAutoTimeUpdate(status);
}

void DateTimeDialog::SetAutoUpdateNet(XObject*) {
    // Toggles from the stored flag and not from the box's own state, then sets the box from the
    // flag, so the two agree afterwards.
    OnSetAutoUpdateNet(!AutoUpdateNet_);
    netBox_.OnSetIsChecked(AutoUpdateNet_);
    RestartTimeOut();
}

void DateTimeDialog::SetAutoUpdateNTP(XObject*) {
    OnSetAutoUpdateNTP(!AutoUpdateNTP_);
    ntpBox_.OnSetIsChecked(AutoUpdateNTP_);
    RestartTimeOut();
}

void DateTimeDialog::UpdateDateSettings(int32_t month, int32_t day, int32_t year) {
    // A missing record or a month outside 0 to 11 changes nothing, the button's text included.
    if (!LocalTime_ || month < 0 || month > 11)
        return;
    dateButton_.OnSetText(DateTexts::LongDate(month, day, year));
    LocalTime_->day = day;
    LocalTime_->mon = month;
    // Turns the full year back into the record's count: 2012 is stored as 112. Only the edited
    // copy changes; the clock itself waits for LocalTimeChanged.
    LocalTime_->year = year - 1900;
}

void DateTimeDialog::UpdateTimeSettings(int32_t hour, int32_t minute, XString ampm) {
    if (!LocalTime_)
        return;
    LocalTime_->min = minute;
    // JqCompString gives 0 for equal texts, so only "PM" selects the afternoon and any other text
    // counts as morning.
    LocalTime_->hour = Calendar::Hour24(hour, JqCompString(ampm, JqNewString(u"PM")) == 0);
    // As the button first read, and as every other time of the set reads.
    timeButton_.OnSetText(DateTexts::Time(LocalTime_->hour, minute));
}

// Writes nothing when the clock could not be read (day 0) or nothing changed.
void DateTimeDialog::LocalTimeChanged(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w || !LocalTime_ || !read_ || read_->day < 1 || Same(LocalTime_, read_))
        return;
    // Works on the edited record itself and after the comparison, so the record written and the
    // copy kept in read_ are both the normalised one.
    Calendar::Normalise(LocalTime_);
    // The baseline moves on only after a successful write (result 0), so a failed one is tried
    // again at the next close. It has to be a fresh copy: if read_ pointed at LocalTime_ itself,
    // later edits would change both and Same would always find them equal.
    if (w->SetCurrentTime(LocalTime_) == 0)
        read_ = Copy(LocalTime_);
}

// Serves both buttons: the sender's next state names the stepper to open, and the type of the form
// that comes back decides which values it is given. A form of neither type is left as it is.
void DateTimeDialog::DoActivate(XObject* sender) {
    auto* b = JqCast<SkinBin::Button>(sender);
    NonMenuSystem* n = OnGetNonMenuSystem();
    if (!b || !b->OnGetNextState() || !n || !LocalTime_)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->OpenMode = OpenMode();
    Primitives::KeyRoutingForm* form = n->ChangeState(SubSystem::NewState(b->OnGetNextState(), p));
    if (auto* d = JqCast<DateSettingDialog>(form)) {
        // The stepper reports its changes to this owner. The day can be given before the year,
        // although its range depends on it, because each of the three setters fits the day again.
        d->OnSetOwner(this);
        d->OnSetMonthVal(LocalTime_->mon);
        d->OnSetDateVal(LocalTime_->day);
        d->OnSetYearVal(LocalTime_->year + 1900);
        d->OnSetOnClose(JqSlot<&DateTimeDialog::LocalTimeChanged>(this));
    } else if (auto* t = JqCast<TimeSettingDialog>(form)) {
        t->OnSetOwner(this);
        Structures::AMPMHour* h = MainApp::TheWrapper()->Convert24HourToAMPM(LocalTime_->hour);
        t->OnSetMinVal(LocalTime_->min);
        // If the conversion gives null, the stepper opens at 12 AM.
        t->OnSetHourVal(h ? h->Hour12 : 12);
        t->OnSetAMPMVal(h && !h->IsAM ? 1 : 0);
        t->OnSetOnClose(JqSlot<&DateTimeDialog::LocalTimeChanged>(this));
    }
}

XObject* DateTimeDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    // The range test relies on the four arrow codes lying together from Up to Right. Arrow keys
    // end here even when there is nowhere to go, so the focus stops at the edges and the base
    // class does not see them.
    if (!key || key->Code < Core::KeyCode::Up || key->Code > Core::KeyCode::Right)
        return RDXWidgetClass::HandleEvent(event);
    Core::View* f = OnGetFocus();
    Core::View* to = nullptr;
    Core::View *date = &dateButton_, *time = &timeButton_, *net = &netBox_, *ntp = &ntpBox_;
    switch (key->Code) {
    case Core::KeyCode::Down:
        to = f == date || f == time ? net : f == net ? ntp : nullptr;
        break;
    case Core::KeyCode::Up:
        // From the first box, Up reaches the date button only while the buttons are usable;
        // otherwise the focus stays put.
        to = f == ntp ? net : f == net && !IsAutoUpdate_ ? date : nullptr;
        break;
    case Core::KeyCode::Left:
        to = f == time ? date : nullptr;
        break;
    case Core::KeyCode::Right:
        to = f == date ? time : nullptr;
        break;
    }
    if (to)
        OnSetFocus(to);
    RestartTimeOut();
    return this;
}

// ---------------------------------------------------------------------------------------------
// Steppers

ClockStepper::ClockStepper(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&navigator_, 0);
    // The arrows above and below the focused spinner: Up and Down step its value.
    navigator_.OnSetClientBounds(JqNewRect(0, 0, 70, 30));
    navigator_.OnSetUpOffset(JqNewPoint(0, -3));
    navigator_.OnSetDownOffset(JqNewPoint(0, 6));
    OnSetBounds(JqNewRect(0, 0, 340, 160));
    OnSetFrameWidth(0);
    OnSetHasCaption(false);
    OnSetLayer(0x100);
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
}

// The owner and the close slot are set from outside and are marked as well, since the stepper
// still needs both when it closes. Derived classes mark their own views and then call this.
void ClockStepper::Mark() {
    JqMarkObject(&navigator_);
    JqMarkObject(Owner_);
    JqMarkSlot(OnClose_);
    RDXWidgetClass::Mark();
}

// Joins a spinner to the shared navigator, makes activating it leave the stepper, and connects its
// change slot. The slot is set through the two concrete spinner types, hence the casts; a button
// of any other type is placed but reports no changes.
void ClockStepper::Place(::Button::ButtonClass* spinner, XRect bounds, XSlot changed) {
    Add(spinner, 0);
    spinner->OnSetBounds(bounds);
    spinner->OnSetNavigator(&navigator_);
    spinner->OnSetUp(true);
    spinner->OnSetDown(true);
    spinner->OnSetOnActivate(JqSlot<&WidgetClass::Exit>(this));
    if (auto* n = JqCast<::Button::NumberSpinner>(spinner))
        n->OnSetOnValueChange(changed);
    else if (auto* t = JqCast<::Button::TextSpinner>(spinner))
        t->OnSetOnValueChange(changed);
}

XObject* ClockStepper::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    // Up and Down are passed on to the base class, as they belong to the focused spinner.
    if (!key || (key->Code != Core::KeyCode::Left && key->Code != Core::KeyCode::Right &&
                 key->Code != Core::KeyCode::Exit))
        return RDXWidgetClass::HandleEvent(event);
    if (key->Code == Core::KeyCode::Exit) {
        Close();
        return this;
    }
    // Index 0 is assumed when none of the three spinners has the focus.
    int32_t at = 0;
    for (int32_t i = 0; i < 3; ++i)
        if (OnGetFocus() == spinners_[i])
            at = i;
    // Left adds 2 instead of taking 1 away, which is the same step modulo 3 without a negative
    // index: from 0, Left gives 2; from 2, Right gives 3 % 3 = 0.
    OnSetFocus(spinners_[(at + (key->Code == Core::KeyCode::Right ? 1 : 2)) % 3]);
    RestartTimeOut();
    return this;
}

void ClockStepper::Close() {
    RDXWidgetClass::Close();
    if (closed_)
        return;
    // Set before the signal, so a Close made from within the slot cannot signal a second time.
    closed_ = true;
    JqSignal(OnClose_, this);
}

DateSettingDialog::DateSettingDialog(XObject* owner, intptr_t arg) : ClockStepper(owner, arg) {
    const XSlot changed = JqSlot<&DateSettingDialog::ValueChanged>(this);
    Place(&month_, JqNewRect(21, 32, 91, 62), changed);
    Place(&day_, JqNewRect(101, 32, 171, 62), changed);
    Place(&year_, JqNewRect(181, 32, 251, 62), changed);
    day_.OnSetMinimum(1);
    // Only the widest range; FitDay and ValueChanged narrow it to the month and year shown.
    day_.OnSetMaximum(31);
    year_.OnSetMinimum(2010);
    year_.OnSetMaximum(2030);
    month_.OnSetMinimum(0);
    month_.OnSetMaximum(11);
    // The left-to-right order on the screen, which the Left and Right keys follow.
    spinners_[0] = &month_, spinners_[1] = &day_, spinners_[2] = &year_;
    Init();
    OnSetFocus(&month_);
}

// Also run by ReInit, to load the month names again. Setting the current month to itself keeps the
// choice while the texts behind it are replaced.
void DateSettingDialog::Init() {
    for (int32_t m = 0; m < 12; ++m)
        month_.SetText(m, DateTexts::MonthName(m));
    month_.OnSetCurrent(month_.OnGetCurrent());
}

void DateSettingDialog::Mark() {
    JqMarkObject(&month_);
    JqMarkObject(&day_);
    JqMarkObject(&year_);
    ClockStepper::Mark();
}

void DateSettingDialog::ReInit() {
    ClockStepper::ReInit();
    Init();
}

void DateSettingDialog::OnSetMonthVal(int32_t value) {
    MonthVal_ = value;
    month_.OnSetCurrent(value);
    FitDay();
}

// Leaves the spinner to FitDay, which may show a smaller day than the one stored.
void DateSettingDialog::OnSetDateVal(int32_t value) {
    DateVal_ = value;
    FitDay();
}

void DateSettingDialog::OnSetYearVal(int32_t value) {
    YearVal_ = value;
    year_.OnSetCurrent(value);
    FitDay();
}

// The day's range is that of the month and year shown, whichever of the three is given first:
// the day given is kept within it, so no step leads to a date that does not exist.
void DateSettingDialog::FitDay() {
    const int32_t max = Calendar::DaysInMonth(month_.OnGetCurrent(), year_.OnGetCurrent());
    day_.OnSetMaximum(max);
    // DateVal_ keeps the day uncut, so an early cut is undone: a given 29 with February shows as
    // 28 while the year is 2011 and as 29 once it is 2012. Until a day is given, the spinner's own
    // value is used.
    const int32_t day = DateVal_ >= 1 ? DateVal_ : day_.OnGetCurrent();
    day_.OnSetCurrent(std::min(day, max));
}

// Cuts the day from the spinner's value and does not call FitDay, which would go back to the day
// first given and lose the user's own steps.
void DateSettingDialog::ValueChanged(XObject* sender) {
    RestartTimeOut();
    if (sender == &month_ || sender == &year_) {
        // Stepping from January 31 to February 2011 gives 28, and going back to January leaves it
        // at 28. This comes before the report below, so the owner gets the day already cut.
        const int32_t max = Calendar::DaysInMonth(month_.OnGetCurrent(), year_.OnGetCurrent());
        day_.OnSetMaximum(max);
        if (day_.OnGetCurrent() > max)
            day_.OnSetCurrent(max);
    }
    const int32_t m = month_.OnGetCurrent(), d = day_.OnGetCurrent(), y = year_.OnGetCurrent();
    // Two kinds of owner take the date, with the month from 0 and the full year. With any other
    // owner, or none, nothing is reported.
    if (auto* owner = JqCast<DateTimeDialog>(OnGetOwner()))
        owner->UpdateDateSettings(m, d, y);
    else if (auto* timer = JqCast<Record::RecordTimerDialog>(OnGetOwner()))
        timer->UpdateDateSettings(m, d, y);
}

TimeSettingDialog::TimeSettingDialog(XObject* owner, intptr_t arg) : ClockStepper(owner, arg) {
    const XSlot changed = JqSlot<&TimeSettingDialog::ValueChanged>(this);
    Place(&hour_, JqNewRect(17, 32, 87, 62), changed);
    Place(&minute_, JqNewRect(105, 32, 175, 62), changed);
    Place(&ampm_, JqNewRect(185, 32, 255, 62), changed);
    // Hours run from 1 to 12 and not from 0, so midnight is 12 with AM.
    hour_.OnSetMinimum(1);
    hour_.OnSetMaximum(12);
    minute_.OnSetMinimum(0);
    minute_.OnSetMaximum(59);
    ampm_.OnSetMinimum(0);
    ampm_.OnSetMaximum(1);
    Add(&colon_, 0);
    Parts::SetText(&colon_, JqNewRect(94, 36, 99, 60), JqNewString(u":"), Colors::DefaultTextColor,
                   Fonts::EPGListFont);
    spinners_[0] = &hour_, spinners_[1] = &minute_, spinners_[2] = &ampm_;
    Init();
    OnSetFocus(&hour_);
}

// The order matters: DoActivate and ValueChanged both take index 0 as AM and 1 as PM.
void TimeSettingDialog::Init() {
    ampm_.SetText(0, JqGetVariantOfString(&Strings::SID_AM));
    ampm_.SetText(1, JqGetVariantOfString(&Strings::SID_PM));
    ampm_.OnSetCurrent(ampm_.OnGetCurrent());
}

void TimeSettingDialog::Mark() {
    JqMarkObject(&hour_);
    JqMarkObject(&minute_);
    JqMarkObject(&ampm_);
    JqMarkObject(&colon_);
    ClockStepper::Mark();
}

void TimeSettingDialog::ReInit() {
    ClockStepper::ReInit();
    Init();
}

void TimeSettingDialog::OnSetHourVal(int32_t value) {
    HourVal_ = value;
    hour_.OnSetCurrent(value);
}

void TimeSettingDialog::OnSetMinVal(int32_t value) {
    MinVal_ = value;
    minute_.OnSetCurrent(value);
}

void TimeSettingDialog::OnSetAMPMVal(int32_t value) {
    AMPMVal_ = value;
    ampm_.OnSetCurrent(value);
}

// Sends all three values whichever one changed, because the owner needs the hour and the AM/PM
// choice together: 3 with PM is stored as 15.
void TimeSettingDialog::ValueChanged(XObject*) {
    RestartTimeOut();
    const int32_t h = hour_.OnGetCurrent(), m = minute_.OnGetCurrent();
    // The owner compares the text with "AM" and "PM": hand it the untranslated one.
    const XString ampm = JqNewString(ampm_.OnGetCurrent() == 1 ? u"PM" : u"AM");
    if (auto* owner = JqCast<DateTimeDialog>(OnGetOwner()))
        owner->UpdateTimeSettings(h, m, ampm);
    else if (auto* timer = JqCast<Record::RecordTimerDialog>(OnGetOwner()))
        timer->UpdateTimeSettings(h, m, ampm);
}

} // namespace NonMenuSystem
