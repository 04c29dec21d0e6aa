#include "app/Resources/DateTexts.h"

#include "app/Common/Structures.h"
#include "app/Resources/Strings.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>

namespace DateTexts {
namespace {

const XStringVariant* const kWeekdays[7] = {&Strings::Sun, &Strings::Mon, &Strings::Tue, &Strings::Wed,
                                            &Strings::Thu, &Strings::Fri, &Strings::Sat};
const XStringVariant* const kMonths[12] = {&Strings::Jan, &Strings::Feb, &Strings::Mar, &Strings::Apr,
                                           &Strings::May, &Strings::Jun, &Strings::Jul, &Strings::Aug,
                                           &Strings::Sep, &Strings::Oct, &Strings::Nov, &Strings::Dec};

// English writes the month before the day; French and Spanish the day before the month.
bool DayFirst() {
    return JqGetLanguage() != 0;
}


XString Ansi(const char* text) {
    return JqNewStringAnsi(text);
}

int32_t Hour12(int32_t hour) {
    return hour >= 13 ? hour - 12 : hour >= 1 ? hour : 12;
}

} // namespace

XString WeekdayName(int32_t weekday) {
    return weekday >= 0 && weekday < 7 ? JqGetVariantOfString(kWeekdays[weekday]) : nullptr;
}

XString MonthName(int32_t month) {
    return month >= 0 && month < 12 ? JqGetVariantOfString(kMonths[month]) : nullptr;
}

// The guide writes several times a move: the usual hours and minutes are written in one string,
// without a formatted number for each.
XString Time(int32_t hour, int32_t minute) {
    const int32_t hour12 = Hour12(hour);
    XString suffix = JqGetVariantOfString(hour < 12 ? &Strings::SID_AM : &Strings::SID_PM);
    const int32_t n = JqGetStringLength(suffix);
    char16_t text[32];
    if (hour12 > 99 || minute < 0 || minute > 99 || n > int32_t(std::size(text)) - 5)
        return JqConcatStrings({JqNewStringInt(hour12, 2), Ansi(":"), JqNewStringInt(minute, 2), suffix});
    text[0] = char16_t(u'0' + hour12 / 10);
    text[1] = char16_t(u'0' + hour12 % 10);
    text[2] = u':';
    text[3] = char16_t(u'0' + minute / 10);
    text[4] = char16_t(u'0' + minute % 10);
    std::copy_n(suffix, n, text + 5);
    return JqNewStringN(text, size_t(5 + n));
}

XString Time24(int32_t hour, int32_t minute) {
    return JqConcatStrings({JqNewStringInt(hour, 2), Ansi(":"), JqNewStringInt(minute, 2)});
}

XString ListDate(int32_t month, int32_t day) {
    XString d = JqNewStringInt(day, 2), m = MonthName(month);
    return DayFirst() ? JqConcatStrings({d, Ansi(" "), m}) : JqConcatStrings({m, Ansi(" "), d});
}

XString LongDate(int32_t month, int32_t day, int32_t year) {
    XString d = JqNewStringInt(day, 0), m = MonthName(month), y = JqNewStringInt(year, 0);
    return DayFirst() ? JqConcatStrings({d, Ansi(" "), m, Ansi(" "), y}) : JqConcatStrings({m, Ansi(" "), d, Ansi(", "), y});
}

XString Clock(const Structures::LocalTime* t, bool hours24) {
    if (!t)
        return nullptr;
    XString w = WeekdayName(t->wday), m = MonthName(t->mon), d = JqNewStringInt(t->day, 0);
    XString date = DayFirst() ? JqConcatStrings({w, Ansi(" "), d, Ansi(" "), m}) : JqConcatStrings({w, Ansi(", "), m, Ansi(" "), d});
    return JqConcatStrings({date, Ansi(", "), hours24 ? Time24(t->hour, t->min) : Time(t->hour, t->min)});
}

XString NumericDate(int32_t month, int32_t day, int32_t year) {
    const int32_t first = DayFirst() ? day : month + 1, then = DayFirst() ? month + 1 : day;
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", int(first), int(then), int(year));
    return Ansi(text);
}

XString NumericDateTime(int32_t month, int32_t day, int32_t year, int32_t hour, int32_t minute, int32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", int(hour), int(minute), int(seconds));
    return JqConcatString(NumericDate(month, day, year), Ansi(text));
}

} // namespace DateTexts
