// The application-timer slots: one one-minute GUI timer counts down a binding property per slot,
// and the property's setter acts on its marks.
#include "app/Common/Events.h"
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl.h"

#include <cstdio>

namespace Wrapper {

bool Wrapper::SetApplicationTimer(int32_t slot, int32_t minutes, XRef ref) {
    if (osdLock_ || slot < 0 || slot >= kTimerSlots) {
        GetOSDLock();
        return slot >= 0 && slot < kTimerSlots;
    }
    ApplicationTimerValues[slot] = minutes;
    if (minutes < 1) {
        ApplicationTimerRefs[slot] = JqNullRef;
        return true;
    }
    if (ref.Object) {
        ApplicationTimerRefs[slot] = ref;
        JqOnSet<int32_t>(ref, minutes);
    }
    // Every running slot's next decrement comes a full minute from now.
    ApplicationTimer.OnSetEnabled(false);
    ApplicationTimer.OnSetEnabled(true);
    return true;
}

int32_t Wrapper::GetApplicationTimer(int32_t slot) const {
    return slot >= 0 && slot < kTimerSlots ? ApplicationTimerValues[slot] : 0;
}

void Wrapper::ApplicationTimerOut(XObject*) {
    bool needed = false;
    for (int32_t slot = 0; slot < kTimerSlots; ++slot) {
        const XRef ref = ApplicationTimerRefs[slot];
        if (!ref.Object)
            continue;
        JqOnSet<int32_t>(ref, JqOnGet<int32_t>(ref) - 1);
        if (JqOnGet<int32_t>(ref) >= 1)
            needed = true;
        else if (ApplicationTimerRefs[slot] == ref)
            // A slot that has set 0 goes idle: otherwise, while another slot keeps the timer
            // running, its property would go on to -1, -2 ... (negative minutes in the menus).
            ApplicationTimerRefs[slot] = JqNullRef;
    }
    if (!needed)
        ApplicationTimer.OnSetEnabled(false);
}

int32_t Wrapper::SetSleepTimer(int32_t minutes) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    JqTrace("%s%i", u"Set sleep time", minutes);
    SetApplicationTimer(0, minutes,
                        JqRef<&Wrapper::OnGetRemainSleepTime, &Wrapper::OnSetRemainSleepTime>(this));
    return 0;
}

void Wrapper::OnSetRemainSleepTime(int32_t value) {
    JqTrace("%s%i", u"Remain Sleep Time", value);
    RemainSleepTime = value;
    if (value == 0)
        DispatchStandby(5);
}

void Wrapper::DispatchStandby(int32_t reason) {
    if (!root_)
        return;
    auto* e = JqNew<Events::HGL_EVENT_STANDBY>();
    e->Reason = reason;
    root_->DispatchEvent(e);
}

int32_t Wrapper::SetDpms(bool on) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    JqTrace("%s%b", u"Set DPMS", on);
    return 0;
}

bool Wrapper::ReadPowerOnTime(int32_t* hours) {
    int32_t h = 0;
    if (HGL_GetPowerOnTime(&h) != 0)
        return false;
    *hours = h;
    return true;
}

int32_t Wrapper::GetPowerOnTime() {
    int32_t hours = 0;
    HGL_GetPowerOnTime(&hours);
    JqTrace("%s%u", u"*******  Power On Time is %d hours!", hours);
    return hours;
}

} // namespace Wrapper
