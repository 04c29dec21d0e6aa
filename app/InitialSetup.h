// The first-time setup pages. For now: the page base with what the setup driver fills in,
// the four pages of steps 1 to 4 chained by their next and previous classes, and the setup
// help bar. The pages show nothing yet.
#pragma once

#include "app/NonMenuSystem/NonMenuSystem.h"

namespace MainApp {
class InitialSetup;
}

namespace InitialSetup {

class InitialSetupDialog : public Primitives::KeyRoutingForm {
    JQ_CLASS(InitialSetupDialog, Primitives::KeyRoutingForm)
public:
    InitialSetupDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    int32_t Step{};
    MainApp::InitialSetup* Driver{};
    XSlot StepForward{};
    XSlot StepBackward{};
    XSlot AbortSetup{};
    XSlot SetupDone{};
};

class LanguageDialog : public InitialSetupDialog {
    JQ_CLASS(LanguageDialog, InitialSetupDialog)
public:
    LanguageDialog(XObject* owner, intptr_t arg);
};

class TimeZoneDialog : public InitialSetupDialog {
    JQ_CLASS(TimeZoneDialog, InitialSetupDialog)
public:
    TimeZoneDialog(XObject* owner, intptr_t arg);
};

class DaylightSavingDialog : public InitialSetupDialog {
    JQ_CLASS(DaylightSavingDialog, InitialSetupDialog)
public:
    DaylightSavingDialog(XObject* owner, intptr_t arg);
};

class TunerSelectDialog : public InitialSetupDialog {
    JQ_CLASS(TunerSelectDialog, InitialSetupDialog)
public:
    TunerSelectDialog(XObject* owner, intptr_t arg);
};

class HelpBar : public NonMenuSystem::HelpBar {
    JQ_CLASS(HelpBar, NonMenuSystem::HelpBar)
public:
    HelpBar(XObject* owner, intptr_t arg);
};

} // namespace InitialSetup
