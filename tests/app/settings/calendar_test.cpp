// The civil calendar over every year a record can carry, against the C library's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "app/Common/Calendar.h"

namespace {

// Days from 1970 by timegm, which knows the Gregorian rules for any 64-bit time.
int64_t ByTimegm(int64_t year, int month, int day) {
    std::tm tm{};
    tm.tm_year = int(year - 1900);
    tm.tm_mon = month;
    tm.tm_mday = day;
    return int64_t(timegm(&tm)) / 86400; // midnight: a whole number of days either side of 1970
}

TEST(Calendar, DatesAndWeekdaysAgreeWithTheCLibraryFarBeyondTheChronoYears) {
    const struct {
        int64_t year;
        int month, day;
    } dates[] = {
        {1970, 0, 1},    {1969, 11, 31}, {1900, 2, 1},      {2000, 1, 29},      {2100, 1, 28},
        {2399, 11, 31},  {2400, 1, 29},  {1601, 0, 1},      {-4713, 10, 24},    {40000, 5, 15},
        {-40000, 1, 29}, {2147485547, 0, 1}, {-2147481748, 11, 31},
    };
    for (const auto& d : dates) {
        const int64_t days = Calendar::DaysFromCivil(d.year, d.month, d.day);
        EXPECT_EQ(days, ByTimegm(d.year, d.month, d.day)) << d.year;
        const Calendar::CivilDate c = Calendar::CivilFromDays(days);
        EXPECT_EQ(c.year, d.year);
        EXPECT_EQ(c.month, d.month) << d.year;
        EXPECT_EQ(c.day, d.day) << d.year;
        EXPECT_EQ(c.weekday, int32_t(((days + 4) % 7 + 7) % 7)) << d.year;
        EXPECT_EQ(c.yearDay, int32_t(days - Calendar::DaysFromCivil(d.year, 0, 1))) << d.year;
    }
}

// Months and days out of range carry as mktime carries them.
TEST(Calendar, OutOfRangeMonthsAndDaysCarry) {
    EXPECT_EQ(Calendar::DaysFromCivil(2023, 12, 1), Calendar::DaysFromCivil(2024, 0, 1));
    EXPECT_EQ(Calendar::DaysFromCivil(2024, -1, 1), Calendar::DaysFromCivil(2023, 11, 1));
    EXPECT_EQ(Calendar::DaysFromCivil(2024, -25, 1), Calendar::DaysFromCivil(2021, 11, 1));
    EXPECT_EQ(Calendar::DaysFromCivil(2024, 2, 0), Calendar::DaysFromCivil(2024, 1, 29));
    EXPECT_EQ(Calendar::DaysFromCivil(2023, 1, 29), Calendar::DaysFromCivil(2023, 2, 1));
    for (int64_t y : {1900, 2000, 2024, 2100, 2023, -400, 1000000})
        EXPECT_EQ(Calendar::IsLeapYear(y), Calendar::DaysInMonth(1, y) == 29) << y;
    EXPECT_EQ(Calendar::DaysInMonth(12, 2024), 0);
}

} // namespace
