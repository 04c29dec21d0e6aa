// Core::Timer: the GUI object around one runtime timer. The first tick comes after Begin
// (or Period when Begin is 0), then every Period; Period 0 makes a one-shot.
#pragma once

#include "kit/runtime/jqobject.h"
#include "kit/runtime/jqslot.h"
#include "kit/runtime/jqtimer.h"

namespace Core {

class Timer : public XObject {
    JQ_CLASS(Timer, XObject)
public:
    Timer(XObject* owner, intptr_t arg);
    ~Timer() override;
    void Mark() override;

    // Fires OnTrigger at once with the timer as sender.
    virtual void Trigger();
    // Resets the runtime timer and starts it with (begin, period).
    virtual void Restart(int32_t begin, int32_t period);

    bool OnGetEnabled() const { return enabled_; }
    void OnSetEnabled(bool value);
    int32_t OnGetBegin() const { return begin_; }
    void OnSetBegin(int32_t value);
    int32_t OnGetPeriod() const { return period_; }
    void OnSetPeriod(int32_t value);
    XSlot OnGetOnTrigger() const { return onTrigger_; }
    void OnSetOnTrigger(XSlot value) { onTrigger_ = value; }

    // Starts the timing again from now.
    void Activate();

private:
    static void TimerProc(void* context);

    bool enabled_{};
    XTimer* timer_{};
    int32_t begin_{};
    int32_t period_{};
    XSlot onTrigger_{};
};

} // namespace Core
