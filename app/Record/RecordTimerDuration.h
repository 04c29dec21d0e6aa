// The timer editor's duration entry: hours and minutes spinners, from 0:05 to 23:59, that report
// every change to the editor; OK closes it.
#pragma once

#include "app/NonMenuSystem/DateTime.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"

namespace Record {

class RecordTimerDialog;

class TimerDurationDialog : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(TimerDurationDialog, NonMenuSystem::RDXWidgetClass)
public:
    TimerDurationDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;

    // A spinner changed: the 5-minute floor at 0 hours, then the editor hears of it.
    void ValueChanged(XObject* sender);

    int32_t OnGetHourVal() const { return HourVal; }
    void OnSetHourVal(int32_t hours);
    int32_t OnGetMinVal() const { return MinVal; }
    void OnSetMinVal(int32_t minutes);

    NonMenuSystem::NumberSpinner* HourSpinner() { return &hours_; }
    NonMenuSystem::NumberSpinner* MinuteSpinner() { return &minutes_; }

    int32_t MinVal = 0;
    int32_t HourVal = 0;
    RecordTimerDialog* Owner = nullptr;

private:
    // No duration below five minutes: at 0 hours the minutes start at 5.
    void ApplyMinimum(int32_t hours);

    NonMenuSystem::NumberSpinner hours_{this, 0};
    Views::Text colon_{this, 0};
    NonMenuSystem::NumberSpinner minutes_{this, 0};
    SkinBin::Navigator navigator_{this, 0};
};

} // namespace Record
