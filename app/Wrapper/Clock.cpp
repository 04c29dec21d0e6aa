// The clock, the time zone with its daylight-saving half, and the 12-hour and weekday helpers.
#include "app/Resources/DateTexts.h"
#include "app/Resources/Strings.h"
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl_world.h"

#include <algorithm>
#include <iterator>

namespace Wrapper {

Structures::LocalTime* NewLocalTime(const HGL_LOCAL_TIME& t) {
    auto* r = JqNew<Structures::LocalTime>();
    r->sec = t.sec;
    r->min = t.min;
    r->hour = t.hour;
    r->day = t.mday;
    r->mon = t.mon;
    r->year = t.year;
    r->wday = t.wday;
    r->yday = t.yday;
    r->dst = t.isdst;
    return r;
}

Structures::LocalTime* Wrapper::GetCurrentTime() {
    HGL_LOCAL_TIME t{};
    // A failed read gives a time with every field 0, not null.
    if (HGL_GetLocalTime(&t) != 0)
        t = {};
    return NewLocalTime(t);
}

// A locked OSD refuses the change and its nonzero lock value comes back as the result, so callers
// must treat anything but 0 as "not set".
int32_t Wrapper::SetCurrentTime(const Structures::LocalTime* time) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    if (!time)
        return HGL_ERROR;
    // Filled by position: the order here has to follow the field order of HGL_LOCAL_TIME.
    HGL_LOCAL_TIME t{time->sec,  time->min,  time->hour, time->day, time->mon,
                     time->year, time->wday, time->yday, time->dst};
    JqPrint(
        "Set time to HGL with sec[%ld] min[%ld] hour[%ld] day[%ld] mon[%ld] year[%ld] wday[%ld ]yday[%ld] "
        "dst[%ld]\n",
        long(t.sec), long(t.min), long(t.hour), long(t.mday), long(t.mon), long(t.year), long(t.wday),
        long(t.yday), long(t.isdst));
    return HGL_SetLocalTime(&t);
}

double Wrapper::GetGMTOffset(int32_t zone, bool daylight) {
    float hours = 0.0f;
    // The result code is not passed on; the answer is 0.0 unless the call writes another value.
    HGL_GetGMTOffset(zone, daylight ? 1 : 0, &hours);
    return double(hours);
}

int32_t Wrapper::OnGetTimeZone() {
    int32_t zone = 0, dst = 0;
    if (HGL_GetTimeZone(&zone, &dst) != 0)
        zone = 0;
    TimeZone = zone;
    return zone;
}

// The middleware sets zone and daylight saving together, so each half keeps the other.
void Wrapper::OnSetTimeZone(int32_t zone) {
    TimeZone = zone;
    int32_t oldZone = 0, dst = 0;
    HGL_GetTimeZone(&oldZone, &dst);
    HGL_SetTimeZone(zone, dst);
}

int32_t Wrapper::OnGetDaylightSavingTime() {
    int32_t zone = 0, dst = 0;
    if (HGL_GetTimeZone(&zone, &dst) != 0)
        dst = 0;
    // Any nonzero value from the middleware is reduced to 1, the same form that the setter sends.
    DaylightSavingTime = dst != 0 ? 1 : 0;
    return DaylightSavingTime;
}

void Wrapper::OnSetDaylightSavingTime(int32_t value) {
    DaylightSavingTime = value;
    int32_t zone = 0, oldDst = 0;
    // Read first to get the current zone, which has to go back unchanged with the new
    // daylight-saving half.
    HGL_GetTimeZone(&zone, &oldDst);
    HGL_SetTimeZone(zone, value != 0 ? 1 : 0);
}

namespace {

// 0 is 12 AM and 12 is 12 PM.
bool IsAM(int32_t hour) {
    return hour < 12;
}
int32_t Hour12(int32_t hour) {
    // 0 gives 12, 1 to 12 stay, 13 gives 1 and 23 gives 11.
    return hour >= 13 ? hour - 12 : hour >= 1 ? hour : 12;
}

} // namespace

Structures::AMPMHour* Wrapper::Convert24HourToAMPM(int32_t hour) {
    auto* r = JqNew<Structures::AMPMHour>();
    r->IsAM = IsAM(hour);
    r->Hour12 = Hour12(hour);
    return r;
}

int32_t Wrapper::ConvertAMPMTo24Hour(int32_t hour, bool am) {
    // Taking 12 as 0 first makes both halves of the day work with one addition: 12 AM is 0, 12 PM
    // is 0 + 12 = 12 and 7 PM is 19.
    const int32_t h = hour == 12 ? 0 : hour;
    return am ? h : h + 12;
}

XString Wrapper::GetTimeAMPM(int32_t hour, int32_t minute) {
    return DateTexts::Time(hour, minute);
}

int32_t Wrapper::GetDaysOfWeek(bool sunday, bool monday, bool tuesday, bool wednesday, bool thursday,
                               bool friday, bool saturday) {
    // Sunday is bit 0 and Saturday bit 6, so the weekend gives 1 + 64 = 65 and Monday to Friday
    // 62.
    const bool d[7] = {sunday, monday, tuesday, wednesday, thursday, friday, saturday};
    int32_t mask = 0;
    for (int k = 0; k < 7; ++k)
        if (d[k])
            mask |= 1 << k;
    return mask;
}

} // namespace Wrapper
