#include "app/Common/Calendar.h"

#include "app/Common/Structures.h"

#include <chrono>

namespace Calendar {
namespace {

using namespace std::chrono;

constexpr int64_t kBaseYear = 2000, kCycleYears = 400, kCycleDays = 146097;
// 2000-01-01, where the cycle that the calendar types compute starts.
constexpr int64_t kBaseDays = sys_days{year(2000) / January / 1}.time_since_epoch().count();

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

// The cycles of year before or after the base cycle, and the year within the base cycle.
int64_t Cycles(int64_t y) {
    return FloorDiv(y - kBaseYear, kCycleYears);
}
year InCycle(int64_t y) {
    return year(int(y - Cycles(y) * kCycleYears));
}

} // namespace

int64_t DaysFromCivil(int64_t y, int64_t month, int64_t day) {
    y += FloorDiv(month, 12);
    month -= FloorDiv(month, 12) * 12;
    const sys_days first{InCycle(y) / std::chrono::month(unsigned(month + 1)) / 1};
    return first.time_since_epoch().count() + Cycles(y) * kCycleDays + (day - 1);
}

CivilDate CivilFromDays(int64_t count) {
    const int64_t cycles = FloorDiv(count - kBaseDays, kCycleDays);
    const sys_days d{days(count - cycles * kCycleDays)};
    const year_month_day ymd{d};
    CivilDate c;
    c.year = int(ymd.year()) + cycles * kCycleYears;
    c.month = int32_t(unsigned(ymd.month())) - 1;
    c.day = int32_t(unsigned(ymd.day()));
    c.weekday = int32_t(weekday{d}.c_encoding());
    c.yearDay = int32_t((d - sys_days{ymd.year() / January / 1}).count());
    return c;
}

bool IsLeapYear(int64_t y) {
    return InCycle(y).is_leap();
}

int32_t DaysInMonth(int32_t month, int64_t y) {
    if (month < 0 || month > 11)
        return 0;
    return int32_t(unsigned((InCycle(y) / std::chrono::month(unsigned(month + 1)) / last).day()));
}

void Normalise(Structures::LocalTime* t) {
    const int64_t y = int64_t(t->year) + 1900;
    const int64_t days = DaysFromCivil(y, t->mon, t->day);
    t->wday = CivilFromDays(days).weekday;
    t->yday = int32_t(days - DaysFromCivil(y, 0, 1));
}

int32_t Hour24(int32_t hour12, bool pm) {
    if (!pm)
        return hour12 == 12 ? 0 : hour12;
    return hour12 == 12 ? 12 : hour12 + 12;
}

} // namespace Calendar
