#include "app/Record/RecordTimerRules.h"

#include "app/Common/Calendar.h"

#include "platform/hgl/hgl_timers.h"

namespace Record {

int32_t GetWeekDay(int32_t year, int32_t month, int32_t day) {
    return Calendar::CivilFromDays(Calendar::DaysFromCivil(year, int64_t(month) - 1, day)).weekday;
}

int32_t RepeatDays(int32_t timesType, int32_t startWeekday, int32_t days) {
    switch (timesType) {
    case kTimesOnce:
    case kTimesWeekly:
        return 1 << ((startWeekday % 7 + 7) % 7);
    case kTimesEveryday:
        return 0x7F;
    case kTimesDaily:
        return 0x3E;
    case kTimesWeekendly:
        return 0x41;
    default:
        return days;
    }
}

bool StartsNow(const TimerWindow& t, int32_t hour, int32_t minute, int32_t weekday) {
    const int32_t now = hour * 60 + minute;
    const int32_t start = t.startHour * 60 + t.startMinute;
    const int32_t end = start + (t.durationSeconds + t.endDelaySeconds) / 60;
    const int32_t early = t.startEarlySeconds / 60;
    auto isDay = [&](int32_t d) { return (t.days & (1 << ((d % 7 + 7) % 7))) != 0; };
    const bool today = isDay(weekday);
    if (start >= early && end <= 1440)
        return today && start <= now && now <= end;
    if (start >= early)
        return (today && now >= start) || (isDay(weekday - 1) && now + 1440 <= end);
    return (today && now <= end) || (isDay(weekday + 1) && now >= start + 1440 - early);
}

int32_t SetTimerNotice(int32_t code) {
    switch (code) {
    case HGL_TIMER_NO_SLOT:
        return 44;
    case HGL_TIMER_BAD_DURATION:
        return 45;
    case HGL_TIMER_OVERLAPPED:
        return 46;
    case HGL_TIMER_START_PASSED:
        return 48;
    default:
        return 0;
    }
}

} // namespace Record
