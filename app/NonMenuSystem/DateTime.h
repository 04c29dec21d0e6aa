// The clock setting: the date-and-time dialog with its two buttons and the automatic-update
// check boxes, and the two steppers (month, day, year; hour, minute, AM/PM) that open above it
// and report every change to their owner, which writes the clock when a stepper closes.
#pragma once

#include "app/Controls/ButtonSpinner.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"
#include "app/Common/Calendar.h"
#include "app/Common/Structures.h"

namespace NonMenuSystem {

// Sets the shared look, wrap-around and a step of 1; the range is left to the stepper that uses
// it.
class NumberSpinner : public ::Button::NumberSpinner {
    JQ_CLASS(NumberSpinner, ::Button::NumberSpinner)
public:
    NumberSpinner(XObject* owner, intptr_t arg);
};

// Its value is the index of a text and not the text itself, so it stays the same when the texts
// are translated again.
class TextSpinner : public ::Button::TextSpinner {
    JQ_CLASS(TextSpinner, ::Button::TextSpinner)
public:
    TextSpinner(XObject* owner, intptr_t arg);
};

// Keeps the edited time apart from the time last read or written, and the two update flags apart
// from the lock they cause. The steppers work on it only through the two Update methods and the
// close slot.
class DateTimeDialog : public RDXWidgetClass {
    JQ_CLASS(DateTimeDialog, RDXWidgetClass)
public:
    DateTimeDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    void DoActivate(XObject* sender);
    // The slot for a stepper's close signal, and the only method here that writes the clock.
    void LocalTimeChanged(XObject* sender);
    // Takes the month from 0 to 11 and the full year, such as 2011, not the record's count from
    // 1900.
    void UpdateDateSettings(int32_t month, int32_t day, int32_t year);
    // Takes the hour from 1 to 12 and the untranslated "AM" or "PM".
    void UpdateTimeSettings(int32_t hour, int32_t minute, XString ampm);

    // More than a getter: it also updates IsAutoUpdate_ and locks or frees the two buttons.
    int32_t GetAutoUpdateStatus();
    // Shows a status without sending it to the wrapper; OnSetAutoUpdateNTP and OnSetAutoUpdateNet
    // do send theirs.
    void SetAutoUpdateStatus(int32_t status);
    // Slot of the check box: it flips the flag and restarts the time-out, and the sender is not
    // used.
    void SetAutoUpdateNet(XObject* sender);
    void SetAutoUpdateNTP(XObject* sender);
    bool OnGetIsAutoUpdate() const { return IsAutoUpdate_; }
    void OnSetIsAutoUpdate(bool value);
    bool OnGetAutoUpdateNTP() const { return AutoUpdateNTP_; }
    void OnSetAutoUpdateNTP(bool value);
    bool OnGetAutoUpdateNet() const { return AutoUpdateNet_; }
    void OnSetAutoUpdateNet(bool value);

    SkinBin::Button* DateButton() { return &dateButton_; }
    SkinBin::Button* TimeButton() { return &timeButton_; }
    SkinBin::CheckBoxWithCaption* NetCheckBox() { return &netBox_; }
    SkinBin::CheckBoxWithCaption* NTPCheckBox() { return &ntpBox_; }
    Structures::LocalTime* LocalTime() const { return LocalTime_; }

private:
    // Follows from the two flags below, being true when either is set. A status out of range also
    // sets it, without changing them.
    bool IsAutoUpdate_{};
    bool AutoUpdateNTP_{};
    bool AutoUpdateNet_{};
    Views::Text dateLabel_{this, 0};
    Views::Text timeLabel_{this, 0};
    SkinBin::Button dateButton_{this, 0};
    SkinBin::Button timeButton_{this, 0};
    SkinBin::CheckBoxWithCaption netBox_{this, 0};
    SkinBin::CheckBoxWithCaption ntpBox_{this, 0};
    // The copy the steppers edit; null until Initialize has found a wrapper.
    Structures::LocalTime* LocalTime_{};
    // The record as read, to write nothing when the read failed or nothing changed.
    Structures::LocalTime* read_{};
};

// What the two steppers share: the owner, the close slot and the keys.
class ClockStepper : public RDXWidgetClass {
    JQ_CLASS(ClockStepper, RDXWidgetClass)
public:
    ClockStepper(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Close() override;

    Core::Group* OnGetOwner() const { return Owner_; }
    // Changes are reported only if this is a DateTimeDialog or a Record::RecordTimerDialog.
    void OnSetOwner(Core::Group* value) { Owner_ = value; }
    XSlot OnGetOnClose() const { return OnClose_; }
    void OnSetOnClose(XSlot value) { OnClose_ = value; }
    SkinBin::Navigator* NavigatorView() { return &navigator_; }

protected:
    // A spinner of the stepper at its bounds, reporting to slot.
    void Place(::Button::ButtonClass* spinner, XRect bounds, XSlot changed);
    // The derived constructor must fill all three entries, because the Left and Right keys move
    // the focus to whichever comes next.
    Core::View* spinners_[3]{};

private:
    SkinBin::Navigator navigator_{this, 0};
    Core::Group* Owner_{};
    XSlot OnClose_{};
    // Set at the first Close, so OnClose_ is signalled once per stepper.
    bool closed_{};
};

// Keeps the day within the month and year shown, both when values are given and when the user
// steps. The month counts from 0 throughout.
class DateSettingDialog : public ClockStepper {
    JQ_CLASS(DateSettingDialog, ClockStepper)
public:
    DateSettingDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void ValueChanged(XObject* sender);
    // Judges the year in the spinner, which can differ from YearVal_ once the user has stepped it.
    bool IsLeapYear() const { return Calendar::IsLeapYear(year_.OnGetCurrent()); }
    int32_t OnGetMonthVal() const { return MonthVal_; }
    void OnSetMonthVal(int32_t value);
    int32_t OnGetDateVal() const { return DateVal_; }
    void OnSetDateVal(int32_t value);
    int32_t OnGetYearVal() const { return YearVal_; }
    void OnSetYearVal(int32_t value);

    TextSpinner* MonthSpinner() { return &month_; }
    NumberSpinner* DaySpinner() { return &day_; }
    NumberSpinner* YearSpinner() { return &year_; }

private:
    void Init();
    void FitDay();

    TextSpinner month_{this, 0};
    NumberSpinner day_{this, 0};
    NumberSpinner year_{this, 0};
    // The three values as given to the setters; stepping the spinners does not change them. A
    // DateVal_ below 1 means that no day has been given.
    int32_t DateVal_{};
    int32_t YearVal_{};
    int32_t MonthVal_{};
};

// Works in the 12-hour form and leaves the change to 24 hours to its owner.
class TimeSettingDialog : public ClockStepper {
    JQ_CLASS(TimeSettingDialog, ClockStepper)
public:
    TimeSettingDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void ValueChanged(XObject* sender);
    int32_t OnGetHourVal() const { return HourVal_; }
    void OnSetHourVal(int32_t value);
    int32_t OnGetMinVal() const { return MinVal_; }
    void OnSetMinVal(int32_t value);
    int32_t OnGetAMPMVal() const { return AMPMVal_; }
    // Takes 0 for AM and 1 for PM.
    void OnSetAMPMVal(int32_t value);

    NumberSpinner* HourSpinner() { return &hour_; }
    NumberSpinner* MinuteSpinner() { return &minute_; }
    TextSpinner* AMPMSpinner() { return &ampm_; }

private:
    void Init();

    NumberSpinner hour_{this, 0};
    NumberSpinner minute_{this, 0};
    TextSpinner ampm_{this, 0};
    Views::Text colon_{this, 0};
    // As given to the setters; the user's steps are found only in the spinners.
    int32_t MinVal_{};
    int32_t AMPMVal_{};
    int32_t HourVal_{};
};

} // namespace NonMenuSystem
