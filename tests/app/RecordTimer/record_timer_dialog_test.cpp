/*
 * Drives the timer editor and its popups with keys and direct slot calls, over a simulated
 * middleware and schedule database. Edits go through the editor into the binding's timer record,
 * and DoneSlot commits that record to the middleware and then enters it in the schedule. The tests
 * therefore look at four places: the texts on screen, the binding, the stored timer and the
 * schedule entry. A commit that goes through closes the editor and is counted by one
 * MSG_UPDATE_RECORD_TYPE, while a refused one leaves the editor open. Calls are read from a shared
 * log, so a test clears it just before the step it wants to count.
 */
#include "app/OptionDatabase/OptionData.h"
#include "tests/app/RecordTimer/record_timer_fixture.h"
// After the application's constants, whose names the middleware's macros share.
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_world_sim.h"

JQ_CLASS_TABLE(binding_test::MessageLog, "binding_test::MessageLog")

namespace record_timer_test {
namespace {

using Record::RecordTimerDialog;

// The expected texts come from the fixture: its clock stands at Monday 2024-03-04 19:30 and it
// tunes channel 5-1 before each test. Changing either there changes the date, time and channel
// expected here.
TEST_F(RecordTimerTest, NewManualTimerStartsNowForAnHourInactive) {
    RecordTimerDialog* e = OpenManual();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Text(e->DateButton()), "Mar 4, 2024");
    EXPECT_EQ(Text(e->TimeButton()), "07:30PM") << "the binding's text: no space before PM";
    EXPECT_EQ(Text(e->DurationButton()), "01:00");
    EXPECT_FALSE(e->ActiveBox()->OnGetIsChecked());
    EXPECT_EQ(w->OnGetEnableTimer(), 0);
    EXPECT_EQ(Text(e->OptionButton(RecordTimerDialog::kChannel)), "5-1")
        << "a cleared slot takes the channel on screen";
    EXPECT_EQ(w->TimerRecord->Major, 5);
    EXPECT_EQ(Text(e->DoneButton()), "Done");
    EXPECT_EQ(e->OnGetFocus(), e->ActiveBox());
    EXPECT_TRUE(IsOpen(e));

    // The date can be set only for a timer of one day.
    const struct {
        int32_t type;
        const char* label;
        bool date;
    } types[] = {{Record::kTimesNone, "---", false},        {Record::kTimesEveryday, "Everyday", false},
                 {Record::kTimesDaily, "Mon - Fri", false}, {Record::kTimesWeekendly, "Sat & Sun", false},
                 {Record::kTimesOnce, "Once", true},        {Record::kTimesWeekly, "Weekly", true}};
    // Setting the type on the binding does not by itself refresh the editor, so the label is
    // reloaded and the enabled states are worked out again by hand. The row order matters: the
    // loop ends on Weekly, which leaves the date enabled for the arrow checks below.
    for (const auto& t : types) {
        w->OnSetTimerTimesType(t.type);
        e->LoadOptionItem(RecordTimerDialog::kType);
        e->RefreshGrayout();
        EXPECT_EQ(Text(e->OptionButton(RecordTimerDialog::kType)), t.label);
        EXPECT_EQ(e->DateButton()->OnGetEnabled(), t.date) << t.label;
        EXPECT_EQ(e->DateButton()->OnGetIsDisabled(), !t.date) << t.label;
    }
    EXPECT_FALSE(e->OptionButton(RecordTimerDialog::kStartEarly)->OnGetEnabled());
    EXPECT_TRUE(e->OptionButton(RecordTimerDialog::kInput)->OnGetEnabled());

    // Arrows go to the nearest enabled control; Left on the time goes to the date when it can.
    EXPECT_EQ(e->HandleEvent(Key(7)), e);
    EXPECT_EQ(e->OnGetFocus(), e->OptionButton(RecordTimerDialog::kType));
    // The type is still Weekly here, so Left from the time can land on the date. The same key is
    // tried again below with Everyday, where the date is disabled and the focus has to go
    // elsewhere.
    e->OnSetFocus(e->TimeButton());
    e->HandleEvent(Key(6));
    EXPECT_EQ(e->OnGetFocus(), e->DateButton());
    w->OnSetTimerTimesType(Record::kTimesEveryday);
    e->RefreshGrayout();
    e->OnSetFocus(e->TimeButton());
    e->HandleEvent(Key(6));
    EXPECT_NE(e->OnGetFocus(), e->DateButton()) << "a disabled date is passed over";
    e->OnSetFocus(e->OptionButton(RecordTimerDialog::kChannel));
    e->HandleEvent(Key(5));
    EXPECT_EQ(e->OnGetFocus(), e->DoneButton()) << "the disabled end delay is passed over";
}

// Follows a choice from popup to editor: the popup's option is written to the option database,
// DoValueChange reports it, and the editor then updates the binding, its own label and the date's
// enabled state. The popup closes itself after the report.
TEST_F(RecordTimerTest, OptionPopupsReportTheirChoiceBackToTheEditor) {
    RecordTimerDialog* e = OpenManual();
    ASSERT_NE(e, nullptr);
    e->DoActivate(e->OptionButton(RecordTimerDialog::kType));
    Pass();
    auto* popup = JqCast<NonMenuSystem::OptionDialog>(n_->OnGetFocus());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(uint32_t(popup->OnGetOptionType()), 0x83000013u);
    ASSERT_TRUE(
        OptionDatabase::WriteIndex(OptionDatabase::FindOption(int32_t(0x83000013)), 3, popup)); // "Once"
    popup->DoValueChange(popup);
    Pass();
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_EQ(w->OnGetTimerTimesType(), Record::kTimesOnce);
    EXPECT_EQ(Text(e->OptionButton(RecordTimerDialog::kType)), "Once");
    EXPECT_TRUE(e->DateButton()->OnGetEnabled());

    // The date popup opens on the start and reports each change.
    e->DoActivate(e->DateButton());
    Pass();
    auto* date = JqCast<NonMenuSystem::DateSettingDialog>(n_->OnGetFocus());
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->OnGetYearVal(), 2024);
    // Moving the spinner in code is followed by an explicit ValueChanged. The new day reaches both
    // the button and the binding's start time at that point, while the popup is still in use and
    // without any confirming key.
    date->DaySpinner()->OnSetCurrent(9);
    date->ValueChanged(date->DaySpinner());
    EXPECT_EQ(Text(e->DateButton()), "Mar 9, 2024");
    EXPECT_EQ(w->OnGetTimerStartTime()->day, 9);
}

TEST_F(RecordTimerTest, DatePopupStepsWithinTheDaysOfTheStartsMonth) {
    RecordTimerDialog* e = OpenManual();
    ASSERT_NE(e, nullptr);
    // These fields count years from 1900 and months from 0, so 124 and 3 mean April 2024. A month
    // of 30 days is chosen because a fixed maximum of 31 would pass unnoticed in March, the month
    // of the fixture's clock.
    e->StartTime->year = 124, e->StartTime->mon = 3, e->StartTime->day = 30; // Apr 30, 2024
    e->DoActivate(e->DateButton());
    Pass();
    auto* date = JqCast<NonMenuSystem::DateSettingDialog>(n_->OnGetFocus());
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->DaySpinner()->OnGetMaximum(), 30);
    date->HandleEvent(Key(7)); // to the day
    date->DispatchEvent(Key(4));
    // The step wraps within the month: the day goes from 30 to 1 and the month stays April, with
    // no carry into May.
    EXPECT_EQ(date->DaySpinner()->OnGetCurrent(), 1) << "after the 30th comes the 1st";
    EXPECT_EQ(Text(e->DateButton()), "Apr 1, 2024");
}

// Bit 0 of the mask is Sunday and bit 6 is Saturday. Daily gives Monday to Friday, bits 1 to 5,
// which is 0x3E, and Weekendly gives bits 0 and 6, which is 0x41. Once and Weekly take the bit of
// the start date: Jan 30, 2011 is a Sunday, so 0x01, and Feb 5, 2011 is a Saturday, so 0x40.
TEST_F(RecordTimerTest, CommittedDayMaskFollowsTheRepeatType) {
    // The clock is put before every start date in the table, so none of the timers lies in the
    // past when it is committed.
    SetNow(2011, 1, 1, 12, 0);
    const struct {
        int32_t type;
        // Months count from 0 and years are written in full, as UpdateDateSettings takes them: {1,
        // 5, 2011} is Feb 5, 2011.
        int32_t month, day, year;
        int32_t mask;
    } cases[] = {
        {Record::kTimesDaily, 0, 30, 2011, 0x3E},   {Record::kTimesDaily, 1, 2, 2011, 0x3E},
        {Record::kTimesOnce, 0, 30, 2011, 0x01},    {Record::kTimesWeekly, 1, 5, 2011, 0x40},
        {Record::kTimesEveryday, 5, 1, 2011, 0x7F}, {Record::kTimesWeekendly, 0, 31, 2011, 0x41},
    };
    for (const auto& c : cases) {
        RecordTimerDialog* e = OpenManual();
        ASSERT_NE(e, nullptr);
        // The id is read before Done because the stored timer is looked up by it after the editor
        // has closed.
        const int32_t id = w->OnGetActiveTimerId();
        w->OnSetTimerTimesType(c.type);
        e->UpdateDateSettings(c.month, c.day, c.year);
        e->DoneSlot(e);
        EXPECT_FALSE(IsOpen(e));
        EXPECT_EQ(Stored(id).days, c.mask)
            << "type " << c.type << " on " << c.year << "-" << c.month + 1 << "-" << c.day;
        EXPECT_TRUE(sim::db::CheckedOut(id));
    }
    EXPECT_EQ(Count(Constants::MSG_UPDATE_RECORD_TYPE), int(std::size(cases)));
}

// Covers refusals from three sides: error codes forced on the middleware call, a check made before
// that call, and the simulated middleware's own checks on real timer values. Whatever the source,
// the editor has to stay open, so that the user can correct the timer.
TEST_F(RecordTimerTest, RefusedCommitShowsItsNoticeAndKeepsTheEdits) {
    // The codes as the middleware gives them, and how the stand-in's own checks arrive at them.
    const struct {
        int32_t code;
        // The notice type expected on the bar. Code 7 has no notice of its own, hence -1, yet the
        // editor must stay open for it too.
        int32_t notice;
    } codes[] = {{5, 44}, {41, 45}, {39, 46}, {43, 48}, {7, -1}};
    RecordTimerDialog* e = nullptr;
    for (const auto& c : codes) {
        // A refused commit leaves its editor and notice up, so they are cleared before the next
        // round. Otherwise BarType could still report the previous code's notice.
        n_->ClearAll();
        e = OpenManual();
        ASSERT_NE(e, nullptr);
        const int32_t id = w->OnGetActiveTimerId();
        e->UpdateDurationSettings(2, 15);
        sim::Fail("HGL_SetTimer", 1, c.code);
        e->DoneSlot(e);
        Pass();
        EXPECT_EQ(BarType(), c.notice) << "code " << c.code;
        EXPECT_TRUE(IsOpen(e)) << "code " << c.code;
        EXPECT_EQ(Text(e->DurationButton()), "02:15");
        EXPECT_FALSE(sim::db::CheckedOut(id));
    }
    // A channel that is none: refused before the middleware is asked.
    n_->ClearAll();
    e = OpenManual();
    ASSERT_NE(e, nullptr);
    w->TimerRecord->Major = 0;
    // The rounds above did call HGL_SetTimer. Without clearing the log here, the check that this
    // commit makes no such call would fail on their entries.
    sim::ClearCalls();
    e->DoneSlot(e);
    Pass();
    EXPECT_EQ(BarType(), 49);
    EXPECT_TRUE(IsOpen(e));
    EXPECT_TRUE(sim::CallNames("HGL_SetTimer").empty());
    EXPECT_TRUE(sim::db::Schedules().empty());
    EXPECT_EQ(Count(Constants::MSG_UPDATE_RECORD_TYPE), 0);

    // An active timer of 4 minutes; a once timer that started already; one that overlaps.
    n_->ClearAll();
    // This timer occupies 20:00 to 21:00 on Mar 4 and is the one the overlap rows collide with.
    // The row at 20:30 starts inside it, and the row at 19:45 runs for 30 minutes and so ends
    // inside it, at 20:15.
    e = OpenGuide(20, 0, 60);
    ASSERT_NE(e, nullptr);
    e->DoneSlot(e);
    ASSERT_FALSE(IsOpen(e)) << "the first one is taken";
    const struct {
        int32_t h, m, hours, minutes, type;
        int32_t notice;
    } refusals[] = {{22, 0, 0, 4, Record::kTimesOnce, 45},
                    {18, 0, 0, 30, Record::kTimesOnce, 48},
                    {20, 30, 1, 0, Record::kTimesOnce, 46},
                    {19, 45, 0, 30, Record::kTimesEveryday, 46}};
    for (const auto& r : refusals) {
        n_->ClearAll();
        e = OpenManual();
        ASSERT_NE(e, nullptr);
        e->ActiveBox()->OnSetIsChecked(true);
        // The check box is set in code, so its handler is called by hand as well to make the timer
        // active.
        e->SetTimerActive(e);
        w->OnSetTimerTimesType(r.type);
        e->UpdateTimeSettings(r.h > 12 ? r.h - 12 : r.h, r.m, JqNewString(r.h >= 12 ? u"PM" : u"AM"));
        // Written to the binding in seconds, (0 * 60 + 4) * 60 = 240 for the first row. The
        // duration popup would raise such a value to 300, so this way round it is what lets the
        // five-minute refusal be reached.
        w->OnSetTimerDuration((r.hours * 60 + r.minutes) * 60);
        e->DoneSlot(e);
        Pass();
        EXPECT_EQ(BarType(), r.notice) << r.h << ":" << r.m;
        EXPECT_TRUE(IsOpen(e));
    }
    // The last row was refused for overlapping, so the bar still shows that notice and its text
    // can be read here.
    EXPECT_EQ(Ascii(Bar()->TextView()->OnGetString()),
              "Timer setting is overlapped, please check timer settings again.");
}

// A three-minute programme, 180 seconds, is raised to 300, while one of 30 minutes keeps its 1800.
// The raised length has to reach the schedule entry as well as the stored timer. Both programmes
// start after 19:30 and do not overlap, so each commit is accepted and nothing records yet.
TEST_F(RecordTimerTest, GuideTimerIsAtLeastFiveMinutesAndEntersTheSchedule) {
    const struct { int32_t hour, minutes, stored; } cases[] = {{20, 3, 300}, {21, 30, 1800}};
    for (const auto& c : cases) {
        RecordTimerDialog* e = OpenGuide(c.hour, 0, c.minutes);
        ASSERT_NE(e, nullptr);
        const int32_t id = w->OnGetActiveTimerId();
        EXPECT_TRUE(e->ActiveBox()->OnGetIsChecked());
        // The controls are the reverse of a manual timer's: the length comes from the programme
        // and is fixed, while the early start can be chosen.
        EXPECT_FALSE(e->DurationButton()->OnGetEnabled());
        EXPECT_TRUE(e->OptionButton(RecordTimerDialog::kStartEarly)->OnGetEnabled());
        e->DoneSlot(e);
        EXPECT_FALSE(IsOpen(e));
        EXPECT_EQ(Stored(id).duration, c.stored);
        EXPECT_EQ(Stored(id).reserved[1], Record::kSourceGuide) << "source type";
        EXPECT_TRUE(sim::db::CheckedOut(id));
        EXPECT_EQ(sim::db::Description(id), "---") << "no guide open: no programme texts";
    }
    ASSERT_EQ(sim::db::Schedules().size(), 2u);
    EXPECT_EQ(sim::db::Schedules()[0].duration, 300);
    EXPECT_TRUE(sim::CallNames("HGL_RECORDING_START").empty()) << "a later programme only schedules";
}

// Twelve is the special hour: 12 AM becomes 0 and 12 PM stays 12, while 1 PM becomes 13. The
// editor's StartTime and the binding's start are both checked, since the two must agree.
TEST_F(RecordTimerTest, TimeDialogValuesBecomeTheTwentyFourHourStart) {
    RecordTimerDialog* e = OpenManual();
    ASSERT_NE(e, nullptr);
    const struct {
        int32_t hour;
        const char16_t* ampm;
        int32_t hour24;
        const char* text;
    } cases[] = {{12, u"AM", 0, "12:05AM"},
                 {12, u"PM", 12, "12:05PM"},
                 {1, u"PM", 13, "01:05PM"},
                 {11, u"AM", 11, "11:05AM"}};
    for (const auto& c : cases) {
        e->UpdateTimeSettings(c.hour, 5, JqNewString(c.ampm));
        EXPECT_EQ(e->StartTime->hour, c.hour24) << c.text;
        EXPECT_EQ(w->OnGetTimerStartTime()->hour, c.hour24) << c.text;
        EXPECT_EQ(Text(e->TimeButton()), c.text);
    }
    e->UpdateDateSettings(11, 24, 2025);
    EXPECT_EQ(Text(e->DateButton()), "Dec 24, 2025");
    // The year goes in as 2025 and is held as 125, counted from 1900. The month is counted from 0
    // on both sides, so December is 11.
    EXPECT_EQ(w->OnGetTimerStartTime()->year, 125);
    EXPECT_EQ(w->OnGetTimerStartTime()->mon, 11);
}

// The timer runs from 23:50 for 20 minutes, to 00:10 the next day. A commit at 23:55 falls inside
// that window and starts the recording, while one at 23:40 comes ten minutes too early and only
// stores the timer.
TEST_F(RecordTimerTest, ManualTimerWhoseWindowHasBegunRecordsAtOnce) {
    const struct {
        int32_t nowH, nowM;
        bool starts;
    } cases[] = {{23, 55, true}, {23, 40, false}};
    for (const auto& c : cases) {
        SetNow(2024, 3, 4, c.nowH, c.nowM);
        n_->ClearAll();
        RecordTimerDialog* e = OpenManual();
        ASSERT_NE(e, nullptr);
        const int32_t id = w->OnGetActiveTimerId();
        e->ActiveBox()->OnSetIsChecked(true);
        e->SetTimerActive(e);
        w->OnSetTimerTimesType(Record::kTimesEveryday);
        e->UpdateTimeSettings(11, 50, JqNewString(u"PM"));
        e->UpdateDurationSettings(0, 20);
        sim::ClearCalls();
        e->DoneSlot(e);
        EXPECT_FALSE(IsOpen(e));
        EXPECT_EQ(!sim::CallNames("HGL_RECORDING_START").empty(), c.starts) << c.nowH << ":" << c.nowM;
        EXPECT_EQ(!sim::CallNames("HGL_Set_Timer_Record_Valid").empty(), c.starts);
        // Out of the way of the next case's identical timer.
        HGL_TIMER_RECORD r = Stored(id);
        r.enabled = 0;
        sim::hgl::SetTimer(id, r);
    }
}

// The middleware takes the timer before the schedule database is asked, so a failed insert leaves
// a timer with no schedule entry unless the editor puts the old one back. The stored record is
// captured before Done to compare against.
TEST_F(RecordTimerTest, RefusedScheduleEntryRollsTheTimerBack) {
    RecordTimerDialog* e = OpenGuide(20, 0, 60);
    ASSERT_NE(e, nullptr);
    const int32_t id = w->OnGetActiveTimerId();
    const HGL_TIMER_RECORD before = Stored(id);
    // The failure is set for one call only, which lets the second commit below go through.
    sim::Fail("DB_Insert_Scheduled_Data", 1, DB_ERROR);
    e->DoneSlot(e);
    Pass();
    EXPECT_TRUE(IsOpen(e)) << "the editor stays with its edits";
    EXPECT_EQ(BarType(), 39);
    const HGL_TIMER_RECORD after = Stored(id);
    EXPECT_EQ(after.enabled, before.enabled) << "the middleware has the timer as it was";
    EXPECT_EQ(after.duration, before.duration);
    EXPECT_EQ(after.days, before.days);
    EXPECT_FALSE(sim::db::CheckedOut(id));
    EXPECT_EQ(Count(Constants::MSG_UPDATE_RECORD_TYPE), 0);

    // Done again once the database takes it.
    n_->ClearAll();
    e = OpenGuide(20, 0, 60);
    e->DoneSlot(e);
    EXPECT_FALSE(IsOpen(e));
    EXPECT_TRUE(sim::db::CheckedOut(id));
    EXPECT_EQ(Stored(id).enabled, 1);
}

// Edits are written to the binding's held record as they are made, as the 7200 seconds show, so
// leaving has to undo them there. If they stayed, the next commit of that record would send a
// cancelled edit to the middleware.
TEST_F(RecordTimerTest, LeavingWithoutDoneDropsTheEdits) {
    RecordTimerDialog* e = OpenManual();
    ASSERT_NE(e, nullptr);
    const int32_t id = w->OnGetActiveTimerId();
    e->UpdateDurationSettings(2, 0);
    e->ActiveBox()->OnSetIsChecked(true);
    e->SetTimerActive(e);
    EXPECT_EQ(w->TimerRecord->Duration, 7200);
    e->HandleEvent(Key(41));
    Pass();
    EXPECT_FALSE(IsOpen(e));
    EXPECT_EQ(w->TimerRecord->Duration, 3600);
    EXPECT_EQ(w->TimerRecord->Enabled, 0);
    // A later commit of the held record sends none of them.
    EXPECT_EQ(w->SetTimer(nullptr), 0);
    EXPECT_EQ(Stored(id).duration, 3600);
    EXPECT_EQ(Stored(id).enabled, 0);
}

TEST_F(RecordTimerTest, UpdateComparesWithTheRecordAsLoaded) {
    RecordTimerDialog* e = OpenGuide(20, 0, 30);
    ASSERT_NE(e, nullptr);
    const int32_t id = w->OnGetActiveTimerId();
    e->DoneSlot(e);
    ASSERT_EQ(sim::db::Schedules().size(), 1u);

    // The id is made active before the editor opens, so that it loads the stored timer. OpenGuide
    // would not do here, because it picks a free slot.
    w->OnSetActiveTimerId(id);
    e = Open<RecordTimerDialog>(Record::kSourceGuide, Constants::MSG_FROM_NONMENUSYSTEM);
    ASSERT_NE(e, nullptr);
    e->OnSetIsUpdate(true);
    e->OnSetIsShortcut(false);
    e->ApplySourceType();
    EXPECT_EQ(Text(e->DoneButton()), "Update");
    EXPECT_EQ(Text(e->DurationButton()), "00:30");
    // SavedTimer is the state an update is compared with. If it were the edited record itself, the
    // change from 1800 to 3600 seconds would show on both sides and no difference would be found.
    EXPECT_EQ(e->SavedTimer()->Duration, 1800);
    e->UpdateDurationSettings(1, 0);
    EXPECT_EQ(e->SavedTimer()->Duration, 1800) << "the copy is not the edited record";
    e->DoneSlot(e);
    EXPECT_FALSE(IsOpen(e));
    EXPECT_EQ(Stored(id).duration, 3600);
    // Still one entry: an update replaces the timer's schedule entry instead of adding a second.
    ASSERT_EQ(sim::db::Schedules().size(), 1u);
    EXPECT_EQ(sim::db::Schedules()[0].duration, 3600) << "the schedule follows the edit";
}

TEST_F(RecordTimerTest, AnotherInputReloadsTheChannelAndTheSourceComesBackOnLeaving) {
    RecordTimerDialog* e = OpenManual();
    ASSERT_NE(e, nullptr);
    const int32_t saved = e->SavedSource;
    // This popup is not opened; its option type is what tells DoValueChange which setting has
    // changed. The new value is already in the binding by the time it is called.
    auto* popup = Lock(JqNew<NonMenuSystem::OptionDialog>());
    popup->OnSetOptionType(int32_t(0x83000008));
    // Picks an input that differs from the saved one in either case, 29 for 0 and 0 for anything
    // else, so that the switch and the return can be told apart.
    const int32_t other = saved == 0 ? 29 : 0; // the other tuner's input
    w->OnSetTimerSource(other);
    sim::ClearCalls();
    e->DoValueChange(popup);
    EXPECT_EQ(sim::CallNames("hgl_setsource_record", true),
              std::vector<std::string>{"hgl_setsource_record 0 " + std::to_string(other)});
    EXPECT_EQ(sim::hgl::RecordSource(0), other) << "the recorder takes the timer's input";
    Structures::VirtualChannel* c = w->GetTempCurrentChannel(other != 0, w->OnGetTimerMapId());
    EXPECT_EQ(w->OnGetTimerChannel(), Wrapper::UniteChannelNum(c->Major, c->Minor));
    // Cleared so that the single call expected below is the one made by Close.
    sim::ClearCalls();
    e->Close();
    const std::vector<std::string> calls = sim::CallNames("hgl_setsource_record", true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "hgl_setsource_record 0 " + std::to_string(saved));
    EXPECT_EQ(sim::hgl::RecordSource(0), saved);
}

// The middleware answers each map's own current channel: a timer moved to the other map gets a
// channel of that map, not the one on screen.
TEST_F(RecordTimerTest, AnotherMediumTakesAChannelOfThatMap) {
    RecordTimerDialog* e = OpenManual();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(sim::hgl::CurrentMedium(), HGL_MEDIUM_CABLE);
    auto* popup = Lock(JqNew<NonMenuSystem::OptionDialog>());
    popup->OnSetOptionType(int32_t(0x83000019));
    w->OnSetTimerMapId(HGL_MEDIUM_ANTENNA);
    e->DoValueChange(popup);
    const auto antenna = sim::hgl::Channels(HGL_MEDIUM_ANTENNA);
    ASSERT_FALSE(antenna.empty());
    EXPECT_EQ(w->OnGetTimerChannel(), Wrapper::UniteChannelNum(antenna[0].major, antenna[0].minor))
        << "never tuned on the antenna: its first channel";
    w->OnSetTimerMapId(HGL_MEDIUM_CABLE);
    e->DoValueChange(popup);
    EXPECT_EQ(w->OnGetTimerChannel(), Wrapper::UniteChannelNum(5, 1)) << "back on the map on screen";
}

// With zero hours the minutes cannot go under 5, so 0:02 becomes 300 seconds. With an hour or more
// any minute is allowed: 1:02 is 3720 seconds.
TEST_F(RecordTimerTest, DurationPopupKeepsFiveMinutesAtZeroHours) {
    RecordTimerDialog* e = OpenManual();
    ASSERT_NE(e, nullptr);
    e->DoActivate(e->DurationButton());
    Pass();
    Record::TimerDurationDialog* d = nullptr;
    // The widget manager's nodes are numbered from 1 up to and including Length.
    for (int32_t i = 1; !d && i <= MainApp::TheWidgetManager()->Length(); ++i)
        d = JqCast<Record::TimerDurationDialog>(MainApp::TheWidgetManager()->GetNode(i)->OnGetdata());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Owner, e);
    EXPECT_EQ(d->HourSpinner()->OnGetCurrent(), 1);
    EXPECT_EQ(d->MinuteSpinner()->OnGetCurrent(), 0);
    const struct {
        int32_t hours, minutes;
        int32_t seconds;
        const char* text;
    } cases[] = {
        {1, 2, 3720, "01:02"}, {0, 2, 300, "00:05"}, {23, 59, 86340, "23:59"}, {1, 0, 3600, "01:00"}};
    for (const auto& c : cases) {
        d->HourSpinner()->OnSetCurrent(c.hours);
        d->MinuteSpinner()->OnSetCurrent(c.minutes);
        // Only the hour spinner is reported, yet the minutes of each row must arrive too, so the
        // total has to be built from both spinners.
        d->ValueChanged(d->HourSpinner());
        EXPECT_EQ(e->DurationSeconds, c.seconds) << c.text;
        EXPECT_EQ(w->OnGetTimerDuration(), c.seconds) << c.text;
        EXPECT_EQ(Text(e->DurationButton()), c.text);
    }
    // The last row has one hour, so the lower limit raised by the 0:02 row must have gone back to
    // 0.
    EXPECT_EQ(d->MinuteSpinner()->OnGetMinimum(), 0);
    // The order matters: 2 minutes are accepted while the hour is 1, and it is the change to 0
    // hours that has to lift them to 5 along with the minimum.
    d->OnSetMinVal(2);
    d->OnSetHourVal(0);
    EXPECT_EQ(d->MinuteSpinner()->OnGetCurrent(), 5);
    EXPECT_EQ(d->MinuteSpinner()->OnGetMinimum(), 5);

    EXPECT_EQ(d->OnGetFocus(), d->HourSpinner());
    d->HandleEvent(Key(7));
    EXPECT_EQ(d->OnGetFocus(), d->MinuteSpinner());
    d->HandleEvent(Key(7));
    EXPECT_EQ(d->OnGetFocus(), d->HourSpinner());
    // Closing the popup must leave the editor beneath it open.
    d->HandleEvent(Key(41));
    EXPECT_FALSE(IsOpen(d));
    EXPECT_TRUE(IsOpen(e));
}

} // namespace
} // namespace record_timer_test
