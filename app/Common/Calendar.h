// Civil dates on the <chrono> calendar for any year a record can carry: years beyond the
// calendar types' own range move by whole 400-year cycles, which repeat day for day and weekday
// for weekday.
#pragma once

#include <cstdint>

namespace Structures {
class LocalTime;
}

namespace Calendar {

// Days from 1970-01-01 to day (1-based) of month (0-11) of year. A month outside 0-11 is carried
// into the year and a day outside the month into the months around it, as mktime carries them.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);

struct CivilDate {
    int64_t year = 1970;
    int32_t month = 0;   // 0-11
    int32_t day = 1;     // 1-31
    int32_t weekday = 4; // 0 Sunday
    int32_t yearDay = 0; // 0-365
};
// The date of a count of days from 1970-01-01 (negative before it).
CivilDate CivilFromDays(int64_t days);

bool IsLeapYear(int64_t year);
// Days of month 0-11 of year; 0 for any other month.
int32_t DaysInMonth(int32_t month, int64_t year);

// Sets a time's weekday and day of year from its day, month and years since 1900.
void Normalise(Structures::LocalTime* time);
// The 24-hour value of hour 1-12 with "AM" or "PM".
int32_t Hour24(int32_t hour12, bool pm);

} // namespace Calendar
