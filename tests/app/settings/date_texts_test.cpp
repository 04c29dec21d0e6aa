// Dates and times in each screen language: the day before a month that could read as a weekday,
// and the one form of the time of day.
#include <gtest/gtest.h>

#include <string>

#include "app/Common/Structures.h"
#include "app/Resources/DateTexts.h"
#include "tests/app/settings/settings_fixture.h"
#include "tests/support/runtime_fixture.h"

namespace settings_test {
namespace {

using runtime_test::Text;

// Sets a language, formats fixed dates and times through DateTexts and compares the whole text,
// padding and punctuation included. The language is runtime state that outlives a test, so
// TearDown puts it back to 0 before the base class empties the runtime.
class DateTextsTest : public RuntimeTest {
protected:
    void TearDown() override {
        JqSetLanguage(0);
        RuntimeTest::TearDown();
    }
};

// Monday 4 March 2024, 19:30:05.
Structures::LocalTime* MondayEvening() {
    auto* t = JqNew<Structures::LocalTime>();
    // Counted as in struct tm: wday 1 is Monday from Sunday 0, mon 2 is March from January 0, and
    // year 124 is 1900 + 124 = 2024.
    t->wday = 1, t->mon = 2, t->day = 4, t->year = 124, t->hour = 19, t->min = 30, t->sec = 5;
    return t;
}

TEST_F(DateTextsTest, EachLanguageWritesItsOwnShortDate) {
    const struct {
        XLangId language;
        const char16_t *clock, *list, *date, *digits;
    } cases[] = {
        {0, u"Mon, Mar 4, 07:30PM", u"Mar 04", u"Mar 4, 2024", u"03/04/2024 19:30:05"},
        {1, u"lun. 4 mars, 07:30PM", u"04 mars", u"4 mars 2024", u"04/03/2024 19:30:05"},
        {2, u"lun 4 mar, 07:30PM", u"04 mar", u"4 mar 2024", u"04/03/2024 19:30:05"},
    };
    for (const auto& c : cases) {
        JqSetLanguage(c.language);
        Structures::LocalTime* t = MondayEvening();
        EXPECT_EQ(Text(DateTexts::Clock(t)), c.clock) << int(c.language);
        // The list form pads the day to two digits (04), while the clock and the long date leave
        // it as 4.
        EXPECT_EQ(Text(DateTexts::ListDate(t->mon, t->day)), c.list) << int(c.language);
        // The year goes in whole here, not as the 124 held in t->year.
        EXPECT_EQ(Text(DateTexts::LongDate(t->mon, t->day, 2024)), c.date) << int(c.language);
        EXPECT_EQ(Text(DateTexts::NumericDateTime(t->mon, t->day, 2024, t->hour, t->min, t->sec)), c.digits)
            << int(c.language);
        // The first 10 characters of the combined form are its date part, 03/04/2024 in language
        // 0.
        EXPECT_EQ(Text(DateTexts::NumericDate(t->mon, t->day, 2024)), std::u16string(c.digits).substr(0, 10))
            << int(c.language);
    }
}

TEST_F(DateTextsTest, TheTimeOfDayHasOneFormInEveryLanguage) {
    // The edges of the 12-hour form: hour 0 and hour 12 both show as 12, and hour 13 as 01.
    const struct {
        int32_t hour, minute;
        const char16_t* text;
    } cases[] = {{0, 0, u"12:00AM"}, {0, 5, u"12:05AM"}, {11, 59, u"11:59AM"},
                 {12, 0, u"12:00PM"}, {13, 1, u"01:01PM"}, {23, 59, u"11:59PM"}};
    for (XLangId language : {0, 1, 2}) {
        JqSetLanguage(language);
        for (const auto& c : cases)
            EXPECT_EQ(Text(DateTexts::Time(c.hour, c.minute)), c.text) << c.hour << ":" << c.minute;
        EXPECT_EQ(Text(DateTexts::Time24(19, 5)), u"19:05");
    }
}

// A clock the middleware cannot read comes with every field 0; names out of range stay empty
// rather than read past the tables.
TEST_F(DateTextsTest, FieldsOutOfRangeLeaveTheirNameOut) {
    auto* t = JqNew<Structures::LocalTime>();
    EXPECT_EQ(Text(DateTexts::Clock(t)), u"Sun, Jan 0, 12:00AM");
    // Weekday 9 and month 12 are past their tables, so both names vanish while the separators, the
    // day and the time stay.
    t->wday = 9, t->mon = 12, t->day = 31, t->hour = 23, t->min = 59;
    EXPECT_EQ(Text(DateTexts::Clock(t)), u",  31, 11:59PM");
    EXPECT_EQ(Text(DateTexts::MonthName(-1)), u"");
    EXPECT_EQ(Text(DateTexts::Clock(nullptr)), u"");
}

} // namespace
} // namespace settings_test
