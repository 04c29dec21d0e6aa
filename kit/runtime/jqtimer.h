// Millisecond timers of the GUI runtime over a 64-bit tick (the 32-bit wall clock extended
// by counting wrap-arounds). Core::Timer owns one timer each; the GUI loop runs the expired
// ones once per pass.
#pragma once

#include <cstdint>

// A tick value: milliseconds as JqGetTicks gives them, and the number of wrap-arounds.
struct XTicks {
    uint32_t Low{};
    uint32_t High{};
    friend bool operator==(const XTicks&, const XTicks&) = default;
};

// The 64-bit clock: a reading below the last one (a wrap, or the clock stepped back) counts
// one more wrap-around.
XTicks GetClockTicks();
// a before b: by the high words when they differ, else by the signed difference of the lows.
bool JqTicksBefore(XTicks a, XTicks b);
XTicks JqAddTicks(XTicks t, int32_t ms); // adds a signed duration
uint32_t JqSubTicks(XTicks a, XTicks b); // 32-bit difference of the low words

using XTimerProc = void (*)(void* context);

// One runtime timer; only the runtime writes its fields.
struct XTimer {
    XTimer* Next{};
    XTimerProc Proc{};
    void* Context{};
    bool Enabled{};
    XTicks Expiry{};
    int32_t Delay{};
    int32_t Period{};
};

// A disabled timer at the head of the timer list. Panics "Can not create a timer. Out of memory".
XTimer* JqCreateTimer(XTimerProc proc, void* context);
// Resets, then arms: negative values count as 0; delay 0 takes the period; both 0 stay off.
void JqStartTimer(XTimer* timer, int32_t delay, int32_t period);
// Disables an enabled timer and clears expiry, delay and period.
void JqResetTimer(XTimer* timer);
// Resets, unlinks and frees it. Panics "Timer not in the Timers list".
void JqDestroyTimer(XTimer* timer);
// Calls every expired timer once (newest first); returns how many were called. Periodic
// timers that fell behind skip the missed periods and keep their phase.
int32_t JqProcessTimers();
// Milliseconds to the earliest expiry of an enabled timer, at least 0; 0x7FFFFFFF when none.
int32_t JqNextTimerExpiration();
// True when any timer is enabled (the GUI loop picks its wait by it).
bool JqAnyTimerEnabled();
