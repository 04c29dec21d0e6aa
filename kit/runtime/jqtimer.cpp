// Runtime timers and the 64-bit tick.
#include "kit/runtime/jqtimer.h"

#include "kit/runtime/jqcore.h"

namespace {
XTicks g_current{};
XTimer* g_timers = nullptr;
// No enabled timer expires before this tick (as one 64-bit number); a pass ahead of it has
// nothing to call and skips the walk, as a menu's move runs many passes between its frames.
// It may lie early, never late. An expiry is at most 2^31 - 1 ms after the tick it was set
// at, and the tick only grows, so "before it" here means "not due" for every timer.
uint64_t g_earliest = 0;

bool NotAfter(XTicks a, XTicks b) {
    return !JqTicksBefore(b, a);
}

uint64_t Wide(XTicks t) {
    return uint64_t(t.High) << 32 | t.Low;
}

void NoteExpiry(XTicks expiry) {
    if (Wide(expiry) < g_earliest)
        g_earliest = Wide(expiry);
}
} // namespace

XTicks GetClockTicks() {
    const uint32_t now = JqGetTicks();
    // A wrap of the 32-bit milliseconds, or a clock stepped back.
    if (now < g_current.Low)
        ++g_current.High;
    g_current.Low = now;
    return g_current;
}

bool JqTicksBefore(XTicks a, XTicks b) {
    if (a.High != b.High)
        return a.High < b.High;
    return int32_t(a.Low - b.Low) < 0;
}

XTicks JqAddTicks(XTicks t, int32_t ms) {
    const uint64_t v = (uint64_t(t.High) << 32 | t.Low) + uint64_t(int64_t(ms));
    return {uint32_t(v), uint32_t(v >> 32)};
}

uint32_t JqSubTicks(XTicks a, XTicks b) {
    return a.Low - b.Low;
}

XTimer* JqCreateTimer(XTimerProc proc, void* context) {
    auto* t = static_cast<XTimer*>(JqAlloc(sizeof(XTimer)));
    if (!t)
        JqPanicAnsi("Can not create a timer. Out of memory");
    *t = XTimer{};
    t->Proc = proc;
    t->Context = context;
    t->Next = g_timers;
    g_timers = t;
    return t;
}

void JqResetTimer(XTimer* timer) {
    if (!timer || !timer->Enabled)
        return;
    timer->Enabled = false;
    timer->Expiry = {};
    timer->Delay = 0;
    timer->Period = 0;
}

void JqStartTimer(XTimer* timer, int32_t delay, int32_t period) {
    if (!timer)
        return;
    JqResetTimer(timer);
    if (delay < 0)
        delay = 0;
    if (period < 0)
        period = 0;
    if (delay == 0) {
        if (period == 0)
            return;
        delay = period;
    }
    timer->Delay = delay;
    timer->Period = period;
    timer->Expiry = JqAddTicks(GetClockTicks(), delay);
    timer->Enabled = true;
    NoteExpiry(timer->Expiry);
}

void JqDestroyTimer(XTimer* timer) {
    for (XTimer** link = &g_timers; *link; link = &(*link)->Next) {
        if (*link == timer) {
            JqResetTimer(timer);
            *link = timer->Next;
            JqFree(timer);
            return;
        }
    }
    JqPanicAnsi("Timer not in the Timers list");
}

namespace {
// Calls every expired timer once, newest first, and notes the expiries that stay.
void CallExpired(XTicks now, int32_t& count) {
    for (XTimer* t = g_timers; t; t = t->Next) {
        if (!t->Enabled)
            continue;
        if (!NotAfter(t->Expiry, now)) {
            NoteExpiry(t->Expiry);
            continue;
        }
        if (t->Period > 0) {
            t->Expiry = JqAddTicks(t->Expiry, t->Period);
            if (NotAfter(t->Expiry, now)) {
                // Behind by more than a period: skip the missed ones, keep the phase. The
                // distance is taken unsigned, so after the clock stepped back the next
                // expiry still lies within one period from now.
                const uint32_t behind = JqSubTicks(now, t->Expiry) % uint32_t(t->Period);
                t->Expiry = JqAddTicks(JqAddTicks(now, -int32_t(behind)), t->Period);
            }
            NoteExpiry(t->Expiry);
        } else {
            t->Enabled = false;
            t->Expiry = {};
            t->Delay = 0;
            t->Period = 0;
        }
        ++count;
        t->Proc(t->Context);
    }
}
} // namespace

int32_t JqProcessTimers() {
    const XTicks now = GetClockTicks();
    if (Wide(now) < g_earliest)
        return 0;
    // Found again by the walk: from the timers it passes and those their procedures start.
    g_earliest = UINT64_MAX;
    int32_t count = 0;
    try {
        CallExpired(now, count);
    } catch (...) {
        // Only a test's panic handler gets here: the walk did not see every timer.
        g_earliest = 0;
        throw;
    }
    return count;
}

int32_t JqNextTimerExpiration() {
    const XTimer* earliest = nullptr;
    for (const XTimer* t = g_timers; t; t = t->Next)
        if (t->Enabled && (!earliest || JqTicksBefore(t->Expiry, earliest->Expiry)))
            earliest = t;
    if (!earliest)
        return 0x7FFFFFFF;
    const XTicks now = GetClockTicks();
    if (NotAfter(earliest->Expiry, now))
        return 0;
    const uint64_t e = uint64_t(earliest->Expiry.High) << 32 | earliest->Expiry.Low;
    const uint64_t n = uint64_t(now.High) << 32 | now.Low;
    return e - n > 0x7FFFFFFF ? 0x7FFFFFFF : int32_t(e - n);
}

bool JqAnyTimerEnabled() {
    for (const XTimer* t = g_timers; t; t = t->Next)
        if (t->Enabled)
            return true;
    return false;
}
