/*
 * Checks the timer rules as plain functions, with no editor, middleware or clock behind them.
 * Weekdays run from 0 for Sunday to 6 for Saturday, and a day mask has bit 1 << weekday.
 * GetWeekDay counts months from 1, unlike the editor's start time.
 */
#include "app/Record/RecordTimerRules.h"

#include <gtest/gtest.h>

namespace {

using namespace Record;

// The dates sit around the leap rule: 2024 has a Feb 29, while 1900 has none, so its Mar 1
// directly follows Feb 28.
TEST(RecordTimerRules, WeekdayOfAGregorianDate) {
    const struct {
        int32_t year, month, day, weekday;
    } cases[] = {
        {2011, 1, 30, 0},  // a Sunday
        {2024, 3, 4, 1},   // a Monday
        {2024, 2, 29, 4},  // leap day
        {2000, 1, 1, 6},   // January of a century year counts in the previous year
        {2026, 12, 31, 4}, //
        {1900, 3, 1, 4},   //
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetWeekDay(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
}

// Once and Weekly use only the weekday: weekday 0 gives 0x01 even with 0x7F passed as days.
TEST(RecordTimerRules, RepeatDaysOfEachType) {
    const struct {
        int32_t type, weekday, days, mask;
    } cases[] = {
        {kTimesEveryday, 3, 0, 0x7F}, {kTimesDaily, 0, 0, 0x3E},  {kTimesWeekendly, 2, 0, 0x41},
        {kTimesOnce, 0, 0x7F, 0x01},  {kTimesWeekly, 6, 0, 0x40}, {kTimesNone, 4, 0x15, 0x15},
        {9, 4, 0x22, 0x22}, // a type outside the table keeps the days
    };
    for (const auto& c : cases)
        EXPECT_EQ(RepeatDays(c.type, c.weekday, c.days), c.mask) << "type " << c.type;
}

// The window runs from the start less the early start to the end plus the delay, both ends
// included. From 23:50, 1200 seconds reach 00:10, so Tuesday 00:05 still belongs to Monday's
// timer. A Tuesday timer at 00:05 with 600 seconds early opens on Monday at 23:55.
TEST(RecordTimerRules, StartNowRule) {
    constexpr int32_t kMonday = 1 << 1, kTuesday = 1 << 2;
    const struct {
        const char* what;
        int32_t h, m, duration, delay, early, days; // the timer
        int32_t nowH, nowM, weekday;                // the commit
        bool starts;
    } cases[] = {
        {"inside the window", 20, 0, 3600, 0, 0, kMonday, 20, 30, 1, true},
        {"at its end", 20, 0, 3600, 0, 0, kMonday, 21, 0, 1, true},
        {"before its start", 20, 0, 3600, 0, 0, kMonday, 19, 59, 1, false},
        {"after its end", 20, 0, 3600, 0, 0, kMonday, 21, 1, 1, false},
        {"the end delay extends it", 20, 0, 3600, 600, 0, kMonday, 21, 5, 1, true},
        {"not one of its days", 20, 0, 3600, 0, 0, kTuesday, 20, 30, 1, false},
        {"past midnight, begun this evening", 23, 50, 1200, 0, 0, kMonday, 23, 55, 1, true},
        {"past midnight, not yet begun", 23, 50, 1200, 0, 0, kMonday, 23, 40, 1, false},
        {"past midnight, begun yesterday", 23, 50, 1200, 0, 0, kMonday, 0, 5, 2, true},
        {"past midnight, yesterday's window is over", 23, 50, 1200, 0, 0, kMonday, 0, 15, 2, false},
        {"early start before midnight, today's", 0, 5, 1800, 0, 600, kTuesday, 0, 20, 2, true},
        {"early start before midnight, begun this evening", 0, 5, 1800, 0, 600, kTuesday, 23, 57, 1, true},
        {"early start before midnight, too soon", 0, 5, 1800, 0, 600, kTuesday, 23, 50, 1, false},
    };
    for (const auto& c : cases) {
        TimerWindow t;
        t.startHour = c.h, t.startMinute = c.m, t.durationSeconds = c.duration;
        t.endDelaySeconds = c.delay, t.startEarlySeconds = c.early, t.days = c.days;
        EXPECT_EQ(StartsNow(t, c.nowH, c.nowM, c.weekday), c.starts) << c.what;
    }
}

} // namespace
