/*
 * Passes each tick of one runtime timer to a slot. The runtime calls TimerProc with the object as
 * context, and the virtual Trigger then signals. Enabling, disabling and changing the delays of an
 * enabled timer all go through the virtual Restart, so a derived class can reset its own progress
 * there.
 */
#include "kit/units/Core/Timer.h"

#include "kit/runtime/jqgc.h"

JQ_CLASS_TABLE(Core::Timer, "Core::Timer")

namespace Core {

Timer::Timer(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    period_ = 1000;
    timer_ = JqCreateTimer(&Timer::TimerProc, this);
}

Timer::~Timer() {
    if (timer_)
        JqDestroyTimer(timer_);
    timer_ = nullptr;
}

void Timer::Mark() {
    JqMarkSlot(onTrigger_);
    XObject::Mark();
}

void Timer::TimerProc(void* context) {
    static_cast<Timer*>(context)->Trigger();
}

void Timer::Trigger() {
    JqSignal(onTrigger_, this);
}

void Timer::Restart(int32_t begin, int32_t period) {
    if (!timer_)
        return;
    JqResetTimer(timer_);
    JqStartTimer(timer_, begin, period);
}

void Timer::OnSetEnabled(bool value) {
    if (value == enabled_)
        return;
    enabled_ = value;
    if (value)
        Restart(begin_, period_);
    else
        Restart(0, 0);
}

void Timer::OnSetBegin(int32_t value) {
    if (value < 0)
        value = 0;
    if (value == begin_)
        return;
    begin_ = value;
    if (enabled_)
        Restart(begin_, period_);
}

void Timer::OnSetPeriod(int32_t value) {
    if (value < 0)
        value = 0;
    if (value == period_)
        return;
    period_ = value;
    if (enabled_)
        Restart(begin_, period_);
}

void Timer::Activate() {
    if (enabled_)
        OnSetEnabled(false);
    // OnSetEnabled ignores an unchanged value, so an enabled timer has to go off first for this
    // call to reach Restart.
    OnSetEnabled(true);
}

} // namespace Core
