// The sleep-timer dialog: seven choices of minutes until standby (0 switches the timer off),
// and the minutes still left in the caption while a timer runs.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"

namespace NonMenuSystem {

class SleepTimerDialog : public RDXWidgetClass {
    JQ_CLASS(SleepTimerDialog, RDXWidgetClass)
public:
    static constexpr int32_t kChoices = 7;
    static constexpr int32_t kMinutes[kChoices] = {0, 15, 30, 45, 60, 90, 120};

    SleepTimerDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    void DoActivate(XObject* sender);

    SkinBin::Button* Choice(int32_t i) { return &buttons_[i]; }

private:
    SkinBin::Button buttons_[kChoices]{{this, 0}, {this, 0}, {this, 0}, {this, 0},
                                       {this, 0}, {this, 0}, {this, 0}};
};

} // namespace NonMenuSystem
