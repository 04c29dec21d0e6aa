// The date-and-time dialog and its steppers over the clock stand-in.
#include "app/NonMenuSystem/DateTime.h"
#include "platform/hgl/hgl.h"
#include "tests/app/NonMenuSystem/dialog_fixture.h"

namespace binding_test {
namespace {

using namespace NonMenuSystem;

// These are plain calculations, tested without the dialog. Months count from 0, so month 1 is
// February. 2000 is a leap year because 400 divides it, 2100 is not, and a month outside 0 to 11
// has 0 days.
TEST_F(DialogTest, CalendarMonthLengthsLeapYearsAndTwelveHourClock) {
    const struct {
        int32_t month, year, days;
    } months[] = {{1, 2012, 29}, {1, 2016, 29}, {1, 2013, 28}, {1, 2000, 29}, {1, 2100, 28}, {3, 2013, 30},
                  {11, 2013, 31}, {12, 2013, 0},  {-1, 2013, 0}};
    for (const auto& m : months)
        EXPECT_EQ(Calendar::DaysInMonth(m.month, m.year), m.days) << m.month << " " << m.year;
    // Twelve is the special hour: 12 AM is hour 0 and 12 PM stays 12, while the other PM hours
    // gain 12.
    const struct {
        int32_t hour;
        bool pm;
        int32_t h24;
    } hours[] = {{12, false, 0}, {1, false, 1}, {11, false, 11}, {12, true, 12}, {1, true, 13}, {11, true, 23}};
    for (const auto& h : hours)
        EXPECT_EQ(Calendar::Hour24(h.hour, h.pm), h.h24) << h.hour << (h.pm ? " PM" : " AM");
    // Years count from 1900, weekdays from Sunday as 0 and days of the year from 0. 29 February
    // 2012 is a Wednesday, 3, and day 31 + 28 = 59; the last day of the leap year 2016 is 365.
    const struct {
        int32_t day, mon, year, wday, yday;
    } dates[] = {{1, 0, 70, 4, 0}, {29, 1, 112, 3, 59}, {31, 11, 116, 6, 365}, {30, 0, 111, 0, 29}};
    for (const auto& d : dates) {
        auto* t = JqNew<Structures::LocalTime>();
        // Normalise gets a date with just day, month and year filled in and works out the weekday
        // and day of the year from them.
        t->day = d.day, t->mon = d.mon, t->year = d.year;
        Calendar::Normalise(t);
        EXPECT_EQ(t->wday, d.wday) << d.day << "/" << d.mon << "/" << d.year;
        EXPECT_EQ(t->yday, d.yday) << d.day << "/" << d.mon << "/" << d.year;
    }
}

// The tests put a fixed time in the simulated clock, open the dialog and work its date or time
// stepper. A stepper changes the dialog's copy and the button texts at once, and the clock is
// written when the stepper closes. Clock() reads the simulated clock itself, so it shows what was
// really written, not what the dialog displays. The clock and the automatic update status must be
// set before the dialog opens, since it takes both over then.
class DateTimeTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The 31st is chosen because stepping to a shorter month must then change the day. Day of
        // the year 90 is 31 + 29 + 30, counted from 0 in a leap year.
        sim::hgl::SetLocalTime(HGL_LOCAL_TIME{5, 7, 19, 31, 2, 112, 6, 90, 0}); // Mar 31, 2012 19:07:05
    }
    DateTimeDialog* OpenDialog(int32_t status = 0) {
        MainApp::TheWrapper()->SetAutoTimeUpdate(status);
        return Open<DateTimeDialog>();
    }
    HGL_LOCAL_TIME Clock() {
        HGL_LOCAL_TIME t{};
        HGL_GetLocalTime(&t);
        return t;
    }
};

TEST_F(DateTimeTest, OpeningShowsTheClockAndAutoUpdateDisablesTheButtons) {
    auto* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Ascii(d->DateButton()->OnGetText()), "Mar 31, 2012");
    EXPECT_EQ(Ascii(d->TimeButton()->OnGetText()), "07:07PM") << "the binding's own 12-hour text";
    EXPECT_FALSE(d->OnGetIsAutoUpdate());
    Press(d, {4});
    EXPECT_EQ(d->OnGetFocus(), d->DateButton());
    Press(d, {7, 5});
    EXPECT_EQ(d->OnGetFocus(), d->NetCheckBox());
    // Checking both sends 3, unchecking the channel leaves 2, unchecking the last 0.
    d->SetAutoUpdateNet(d->NetCheckBox());
    d->SetAutoUpdateNTP(d->NTPCheckBox());
    EXPECT_EQ(MainApp::TheWrapper()->GetAutoTimeUpdate(), 3);
    EXPECT_TRUE(d->DateButton()->OnGetIsDisabled());
    d->SetAutoUpdateNet(d->NetCheckBox());
    EXPECT_EQ(MainApp::TheWrapper()->GetAutoTimeUpdate(), 2);
    d->SetAutoUpdateNTP(d->NTPCheckBox());
    EXPECT_EQ(MainApp::TheWrapper()->GetAutoTimeUpdate(), 0);
    EXPECT_FALSE(d->DateButton()->OnGetIsDisabled());
    d->Close();

    for (int32_t status : {1, 2, 3}) {
        d = OpenDialog(status);
        EXPECT_TRUE(d->OnGetIsAutoUpdate()) << status;
        EXPECT_TRUE(d->TimeButton()->OnGetIsDisabled()) << status;
        Press(d, {4});
        EXPECT_EQ(d->OnGetFocus(), d->NetCheckBox()) << "the date button cannot be reached";
        d->Close();
    }
    // Opened with status 2, NTP is on and the channel off. Status 4 matches neither flag, and both
    // must stay as they were.
    d = OpenDialog(2);
    d->SetAutoUpdateStatus(4);
    EXPECT_TRUE(d->OnGetAutoUpdateNTP()) << "an unknown status changes no flag";
    EXPECT_FALSE(d->OnGetAutoUpdateNet());
    EXPECT_TRUE(d->OnGetIsAutoUpdate());
}

TEST_F(DateTimeTest, DateStepperClampsTheDayAndWritesTheClockOnceOnClosing) {
    auto* d = OpenDialog();
    d->DoActivate(d->DateButton());
    Pass();
    auto* s = JqCast<DateSettingDialog>(ShownClass(&DateSettingDialog::JqClass));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->MonthSpinner()->OnGetCurrent(), 2);
    EXPECT_EQ(s->DaySpinner()->OnGetCurrent(), 31);
    EXPECT_EQ(s->YearSpinner()->OnGetCurrent(), 2012);
    // Arrows above and below the focused spinner show that Up and Down step it; they follow the focus.
    s->UpdateFocus(true); // as on the set, where the open stepper holds the focus
    for (Button::ButtonClass* focused : {static_cast<Button::ButtonClass*>(s->MonthSpinner()),
                                         static_cast<Button::ButtonClass*>(s->DaySpinner())}) {
        // The Pass lets the arrows move to the newly focused spinner before their place is read.
        Pass();
        Cursor::Navigator* n = s->NavigatorView();
        ASSERT_TRUE(n->OnGetVisible());
        const XPoint at = JqNewPoint(n->OnGetBounds().X1, n->OnGetBounds().Y1);
        // The arrows' bounds are relative to the navigator. They are moved by its top left corner
        // so that they can be compared with the spinner's bounds.
        const XRect up = JqMoveRectPos(n->UpArrow()->OnGetBounds(), at);
        const XRect down = JqMoveRectPos(n->DownArrow()->OnGetBounds(), at);
        const XRect b = focused->OnGetBounds();
        EXPECT_TRUE(n->UpArrow()->OnGetVisible() && n->DownArrow()->OnGetVisible());
        EXPECT_FALSE(n->LeftArrow()->OnGetVisible() || n->RightArrow()->OnGetVisible());
        EXPECT_LE(up.Y2, b.Y1) << "above the spinner";
        EXPECT_GE(down.Y1, b.Y2) << "below the spinner";
        EXPECT_GT(up.X1, b.X1);
        EXPECT_LT(down.X2, b.X2);
        // Moves the focus one spinner to the right, so after the two rounds it is on the year.
        Press(s, {7});
    }
    Press(s, {6, 6}); // back to the month
    const struct {
        int32_t key;      // on the focused spinner
        int32_t day, max; // afterwards
        const char* shown;
    } steps[] = {
        {5, 29, 29, "Feb 29, 2012"}, // March to February of a leap year
        {4, 29, 31, "Mar 29, 2012"}, // back to March: the maximum grows, the day stays
        {5, 29, 29, "Feb 29, 2012"},
    };
    // The day is cut down when the new month is shorter, but the old day does not come back: 31
    // March becomes 29 February and then 29 March. The dialog's button follows each step.
    for (const auto& st : steps) {
        Press(s, {st.key});
        EXPECT_EQ(s->DaySpinner()->OnGetCurrent(), st.day) << st.shown;
        EXPECT_EQ(s->DaySpinner()->OnGetMaximum(), st.max) << st.shown;
        EXPECT_EQ(Ascii(d->DateButton()->OnGetText()), st.shown);
    }
    // Two moves right reach the year, and one step down gives 2011. A change of year shortens
    // February as well, so 29 becomes 28.
    Press(s, {7, 7, 5});
    EXPECT_EQ(s->YearSpinner()->OnGetCurrent(), 2011);
    EXPECT_EQ(s->DaySpinner()->OnGetCurrent(), 28) << "February 2011 has 28 days";
    EXPECT_EQ(Clock().mday, 31) << "nothing written while the stepper is open";
    // Counting starts here, so the single write expected below is the one made by closing.
    sim::ClearCalls();
    Press(s, {1});
    EXPECT_EQ(ShownClass(&DateSettingDialog::JqClass), nullptr);
    const HGL_LOCAL_TIME t = Clock();
    EXPECT_EQ(t.mday, 28);
    EXPECT_EQ(t.mon, 1);
    EXPECT_EQ(t.year, 111);
    // The time of day must survive a change of date. The weekday and day of the year are worked
    // out anew; 28 February is 31 + 27 = 58.
    EXPECT_EQ(t.hour, 19);
    EXPECT_EQ(t.wday, 1) << "28 February 2011 was a Monday";
    EXPECT_EQ(t.yday, 58);
    EXPECT_EQ(Calls("HGL_SetLocalTime").size(), 1u);
    // Opening and closing again without a change writes nothing.
    d->DoActivate(d->DateButton());
    Pass();
    ShownClass(&DateSettingDialog::JqClass)->Close();
    Pass();
    // The count is still the 1 from the first closing, so the second closing added no write.
    EXPECT_EQ(Calls("HGL_SetLocalTime").size(), 1u);
}

// The day's range is that of the date the stepper opens on, before any month or year step.
TEST_F(DateTimeTest, DateStepperOpensWithTheDaysOfItsMonth) {
    // Stepping past either end of the month wraps round: up from 30 April gives the 1st, and down
    // from 1 February gives 28 in 2013 but 29 in 2012. With a range of 31 in a shorter month, the
    // step would land on a date that does not exist.
    const struct {
        int32_t mon, day, year; // as the clock has them
        int32_t key;            // on the day spinner: 4 up, 5 down
        int32_t day_after, max;
    } cases[] = {
        {3, 30, 112, 4, 1, 30}, {5, 1, 112, 5, 30, 30}, {8, 30, 112, 4, 1, 30},  {10, 1, 112, 5, 30, 30},
        {1, 1, 113, 5, 28, 28}, {1, 1, 112, 5, 29, 29}, {1, 28, 113, 4, 1, 28},  {1, 28, 112, 4, 29, 29},
        {1, 29, 112, 4, 1, 29}, {0, 31, 113, 4, 1, 31}, {11, 1, 113, 5, 31, 31}, {1, 1, 116, 5, 29, 29},
    };
    for (const auto& c : cases) {
        // The label turns the clock's month and year into ordinary ones, so month 3 of year 112
        // reads 4/30/2012 with day 30.
        const std::string at = std::to_string(c.mon + 1) + "/" + std::to_string(c.day) + "/" +
                               std::to_string(1900 + c.year) + " key " + std::to_string(c.key);
        sim::hgl::SetLocalTime(HGL_LOCAL_TIME{0, 0, 12, c.day, c.mon, c.year, 0, 0, 0});
        auto* d = OpenDialog();
        ASSERT_NE(d, nullptr);
        d->DoActivate(d->DateButton());
        Pass();
        auto* s = JqCast<DateSettingDialog>(ShownClass(&DateSettingDialog::JqClass));
        ASSERT_NE(s, nullptr) << at;
        // The maximum is checked before any key, because a step of month or year would set it
        // again and hide a wrong first value.
        EXPECT_EQ(s->DaySpinner()->OnGetMaximum(), c.max) << at;
        Press(s, {7, c.key}); // to the day, then one step
        EXPECT_EQ(s->DaySpinner()->OnGetCurrent(), c.day_after) << at;
        Press(s, {1});
        const HGL_LOCAL_TIME t = Clock();
        EXPECT_EQ(t.mday, c.day_after) << at << ": the date written exists";
        EXPECT_EQ(t.mon, c.mon) << at;
        // Clears the dialog away so that the next one opens on the newly set clock.
        n_->ClearAll();
        Pass();
    }
}

TEST_F(DateTimeTest, TimeStepperWritesTwelveHourValuesAsTheClockTakesThem) {
    auto* d = OpenDialog();
    d->DoActivate(d->TimeButton());
    Pass();
    auto* s = JqCast<TimeSettingDialog>(ShownClass(&TimeSettingDialog::JqClass));
    ASSERT_NE(s, nullptr);
    // Hour 19 is split into 7 and the second choice of the AM/PM spinner, index 1.
    EXPECT_EQ(s->HourSpinner()->OnGetCurrent(), 7);
    EXPECT_EQ(s->AMPMSpinner()->OnGetCurrent(), 1);
    const struct {
        int32_t hour, ampm, h24;
        const char* shown;
    // The button reads as it first did, as every time of the set reads.
    } cases[] = {{12, 0, 0, "12:07AM"}, {12, 1, 12, "12:07PM"}, {1, 1, 13, "01:07PM"}, {5, 0, 5, "05:07AM"}};
    for (const auto& c : cases) {
        // The values are set directly, so ValueChanged has to be called by hand to pass them on as
        // a key step would.
        s->OnSetHourVal(c.hour);
        s->OnSetAMPMVal(c.ampm);
        s->ValueChanged(s->HourSpinner());
        EXPECT_EQ(Ascii(d->TimeButton()->OnGetText()), c.shown);
        EXPECT_EQ(d->LocalTime()->hour, c.h24) << c.shown;
    }
    // One move right reaches the minutes, and one step up takes 7 to 8. The hour is still the 5 AM
    // of the last case.
    Press(s, {7, 4});
    EXPECT_EQ(d->LocalTime()->min, 8);
    Press(s, {6, 6});
    EXPECT_EQ(s->OnGetFocus(), s->AMPMSpinner()) << "left from the hour wraps to AM/PM";
    Press(s, {1});
    EXPECT_EQ(ShownClass(&TimeSettingDialog::JqClass), nullptr) << "OK on a spinner closes the stepper";
    // Closing writes the last case's hour together with the stepped minute, which shows that the
    // two changes were kept together.
    EXPECT_EQ(Clock().hour, 5);
    EXPECT_EQ(Clock().min, 8);
}

TEST_F(DateTimeTest, AnUnreadableClockIsNeverWrittenBack) {
    // The failure is set before the dialog opens, so it never gets a valid time. The stepper still
    // opens and takes a step and Ok, but a date built on no reading must not reach the clock, even
    // though a value was changed.
    sim::FailAlways("HGL_GetLocalTime", -1);
    auto* d = OpenDialog();
    d->DoActivate(d->DateButton());
    Pass();
    auto* s = ShownClass(&DateSettingDialog::JqClass);
    ASSERT_NE(s, nullptr);
    Press(s, {4, 1});
    EXPECT_TRUE(Calls("HGL_SetLocalTime").empty());
}

} // namespace
} // namespace binding_test
