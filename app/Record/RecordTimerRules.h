// The rules of a recording timer that the editor applies: the repeat-day mask of a repeat type,
// the weekday of a date, whether a committed timer's window has begun (so that it records at
// once), and the notice of each refusal the middleware gives for a timer.
#pragma once

#include <cstdint>

namespace Record {

// Repeat types of a timer record.
enum TimesType : int32_t {
    kTimesNone = 0,
    kTimesEveryday = 1,
    kTimesDaily = 2,
    kTimesWeekendly = 3,
    kTimesOnce = 4,
    kTimesWeekly = 5
};

// Why the editor opened: a manual timer, a programme of the guide, the programme now on air.
enum RecordSourceType : int32_t { kSourceTimer = 1, kSourceGuide = 2, kSourceStart = 3 };

// Weekday 0-6 (0 Sunday) of a Gregorian date, month 1-12.
int32_t GetWeekDay(int32_t year, int32_t month, int32_t day);

// The repeat-day mask (bit 0 Sunday) for a repeat type: the start's weekday for once and
// weekly, fixed masks for the others; NONE keeps days.
int32_t RepeatDays(int32_t timesType, int32_t startWeekday, int32_t days);

// A timer's window in minutes of the day and seconds, as the record holds it.
struct TimerWindow {
    int32_t startHour = 0, startMinute = 0;
    int32_t durationSeconds = 0, endDelaySeconds = 0, startEarlySeconds = 0;
    int32_t days = 0; // bit 0 Sunday
};

// True when a manual timer committed at hour:minute on weekday should record at once. A window
// that runs past midnight counts as begun on the previous day when that day is one of its days;
// a window whose early start falls before midnight counts as begun this evening when the next
// day is one of its days.
bool StartsNow(const TimerWindow& timer, int32_t hour, int32_t minute, int32_t weekday);

// The message-bar type of a refusal of SetTimer (0 for a code without a notice).
int32_t SetTimerNotice(int32_t code);

} // namespace Record
