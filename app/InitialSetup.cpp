/*
 * Builds the setup pages as a chain of class pointers: the page constructors name the neighbouring
 * classes without creating the neighbours. The shared base constructor gives the pages the same
 * size, window ID and layer, and the derived ones add just the step number and the links. The help
 * bar joins the same subsystem class but sits on another layer, so it does not compete with the
 * pages.
 */
#include "app/InitialSetup.h"

#include "app/MainApp.h"
#include "app/WinIDs.h"

JQ_CLASS_TABLE(InitialSetup::InitialSetupDialog, "InitialSetup::InitialSetupDialog")
JQ_CLASS_TABLE(InitialSetup::LanguageDialog, "InitialSetup::LanguageDialog")
JQ_CLASS_TABLE(InitialSetup::TimeZoneDialog, "InitialSetup::TimeZoneDialog")
JQ_CLASS_TABLE(InitialSetup::DaylightSavingDialog, "InitialSetup::DaylightSavingDialog")
JQ_CLASS_TABLE(InitialSetup::TunerSelectDialog, "InitialSetup::TunerSelectDialog")
JQ_CLASS_TABLE(InitialSetup::HelpBar, "InitialSetup::HelpBar")

namespace InitialSetup {

namespace {
constexpr int32_t kPageLayer = 0x1;
constexpr int32_t kHelpBarLayer = 0x2;
} // namespace

InitialSetupDialog::InitialSetupDialog(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    OnSetSubSystemClass(&MainApp::InitialSetup::JqClass);
    OnSetBounds(JqNewRect(0, 0, 600, 360));
    OnSetWinID(WinIDs::WIN_ID_OutOfBox);
    OnSetLayer(kPageLayer); // one page at a time: the next one closes the previous
}

// Reports the driver and the four slots to the collector. Step is a plain number and needs no
// marking; a new object or slot member has to be added here.
void InitialSetupDialog::Mark() {
    JqMarkObject(Driver);
    JqMarkSlot(StepForward);
    JqMarkSlot(StepBackward);
    JqMarkSlot(AbortSetup);
    JqMarkSlot(SetupDone);
    KeyRoutingForm::Mark();
}

LanguageDialog::LanguageDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    Step = 1;
    OnSetNextState(&TimeZoneDialog::JqClass);
}

TimeZoneDialog::TimeZoneDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    Step = 2;
    OnSetPrevState(&LanguageDialog::JqClass);
    OnSetNextState(&DaylightSavingDialog::JqClass);
}

DaylightSavingDialog::DaylightSavingDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    Step = 3;
    OnSetPrevState(&TimeZoneDialog::JqClass);
    OnSetNextState(&TunerSelectDialog::JqClass);
}

// The chain ends here: steps 1 to 3 name a next class, this one names the way back alone.
TunerSelectDialog::TunerSelectDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    Step = 4;
    OnSetPrevState(&DaylightSavingDialog::JqClass);
}

HelpBar::HelpBar(XObject* owner, intptr_t arg) : NonMenuSystem::HelpBar(owner, arg) {
    OnSetSubSystemClass(&MainApp::InitialSetup::JqClass);
    // Opening the bar must not take the focus from the page.
    OnSetFocusOnOpen(false);
    OnSetLayer(kHelpBarLayer);
}

} // namespace InitialSetup
