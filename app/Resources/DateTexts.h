// Dates and times as the screens write them, in the screen language: the day and month names come
// from the string table, in the order the language writes a short date ("Mon, Mar 4" in English,
// "lun. 4 mars" in French, "lun 4 mar" in Spanish), so that no month reads as a weekday. Every
// screen writes the time of day in one form: the binding's 12-hour one ("07:30PM"), or the 24-hour
// one on the recording lists, whose time columns hold no longer text.
#pragma once

#include <cstdint>

#include "kit/runtime/jq.h"

namespace Structures {
class LocalTime;
}

namespace DateTexts {

// Weekday 0-6 (0 Sunday) and month 0-11 abbreviated; none out of range.
XString WeekdayName(int32_t weekday);
XString MonthName(int32_t month);

// "07:30PM": the hour 1-12 and the minute in two digits, then the AM or PM text.
XString Time(int32_t hour, int32_t minute);
// "19:30", where a column holds no 12-hour time.
XString Time24(int32_t hour, int32_t minute);
// A list's date column, the day in two digits: "Mar 07", "07 mars", "07 mar".
XString ListDate(int32_t month, int32_t day);
// A date with its year: "Jan 30, 2011", "30 janv. 2011", "30 ene 2011".
XString LongDate(int32_t month, int32_t day, int32_t year);
// The clock line of a screen's header: "Mon, Mar 4, 07:30PM", "lun. 4 mars, 07:30PM",
// "lun 4 mar, 07:30PM"; none without a time. A clock that cannot be read has every field 0.
// hours24: the time as Time24 writes it, for a screen whose rows write their times so.
XString Clock(const Structures::LocalTime* time, bool hours24 = false);
// A date in digits, in the order of the language: "03/04/2024", "04/03/2024".
XString NumericDate(int32_t month, int32_t day, int32_t year);
// Date (month 0-11) and time in digits, to the second: "03/04/2026 19:30:05" in English, the day
// first in French and Spanish ("04/03/2026 19:30:05").
XString NumericDateTime(int32_t month, int32_t day, int32_t year, int32_t hour, int32_t minute, int32_t seconds);

} // namespace DateTexts
