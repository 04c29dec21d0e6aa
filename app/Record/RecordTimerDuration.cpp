#include "app/Record/RecordTimerDuration.h"

#include "app/Resources/Colors.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/Record/RecordTimerDialog.h"

JQ_CLASS_TABLE(Record::TimerDurationDialog, "Record::TimerDurationDialog")

namespace Record {

TimerDurationDialog::TimerDurationDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&navigator_, 0);
    navigator_.OnSetBounds(JqNewRect(51, 59, 121, 106));
    navigator_.OnSetClientBounds(JqNewRect(0, 0, 70, 30));
    const XSlot changed = JqSlot<&TimerDurationDialog::ValueChanged>(this);
    const struct {
        NonMenuSystem::NumberSpinner* s;
        XRect r;
        int32_t max;
    } spinners[] = {{&hours_, JqNewRect(17, 32, 87, 62), 23}, {&minutes_, JqNewRect(105, 32, 175, 62), 59}};
    for (const auto& e : spinners) {
        Add(e.s, 0);
        e.s->OnSetBounds(e.r);
        e.s->OnSetMinimum(0);
        e.s->OnSetMaximum(e.max);
        e.s->OnSetNavigator(&navigator_);
        e.s->OnSetOnValueChange(changed);
        e.s->OnSetOnActivate(JqSlot<&WidgetClass::Exit>(this));
    }
    Add(&colon_, 0);
    NonMenuSystem::Parts::SetText(&colon_, JqNewRect(94, 36, 99, 60), JqNewString(u":"),
                                  Colors::DefaultTextColor, Fonts::EPGListFont);
    OnSetBounds(JqNewRect(0, 0, 260, 160));
    OnSetHasCaption(false);
    OnSetFrameWidth(0);
    OnSetLayer(0x100);
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
    OnSetFocus(&hours_);
}

void TimerDurationDialog::Mark() {
    JqMarkObject(&hours_);
    JqMarkObject(&colon_);
    JqMarkObject(&minutes_);
    JqMarkObject(&navigator_);
    JqMarkObject(Owner);
    RDXWidgetClass::Mark();
}

void TimerDurationDialog::ApplyMinimum(int32_t hours) {
    if (hours != 0) {
        minutes_.OnSetMinimum(0);
        return;
    }
    minutes_.OnSetMinimum(5);
    if (minutes_.OnGetCurrent() < 5)
        minutes_.OnSetCurrent(5);
}

void TimerDurationDialog::OnSetHourVal(int32_t hours) {
    HourVal = hours;
    hours_.OnSetCurrent(hours);
    ApplyMinimum(hours);
}

void TimerDurationDialog::OnSetMinVal(int32_t minutes) {
    MinVal = minutes;
    minutes_.OnSetCurrent(minutes);
}

void TimerDurationDialog::ValueChanged(XObject*) {
    RestartTimeOut();
    ApplyMinimum(hours_.OnGetCurrent());
    if (Owner)
        Owner->UpdateDurationSettings(hours_.OnGetCurrent(), minutes_.OnGetCurrent());
}

XObject* TimerDurationDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = NonMenuSystem::Parts::KeyDown(event);
    if (!key || (key->Code != Core::KeyCode::Left && key->Code != Core::KeyCode::Right &&
                 key->Code != Core::KeyCode::Exit))
        return RDXWidgetClass::HandleEvent(event);
    if (key->Code == Core::KeyCode::Exit) {
        Close();
        return this;
    }
    // Two spinners: left and right both go to the other one.
    OnSetFocus(OnGetFocus() == &hours_ ? static_cast<Core::View*>(&minutes_) : &hours_);
    RestartTimeOut();
    return this;
}

} // namespace Record
