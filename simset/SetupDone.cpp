/*
 * Takes a set through its first-time setup by running a fixed list of console lines, with the
 * channel scan's pace at zero meanwhile. Two probes of the power group, made on the GUI thread,
 * decide whether there is a setup to answer and whether it ended in live TV. The scan script is
 * shared simulator state, so it is saved before the lines run and put back after them.
 */
#include "simset/SetupDone.h"

#include "app/Frame/FrameState.h"
#include "app/Frame/MainApp.h"
#include "kit/runtime/jq.h"
#include "platform/hgl/hgl_scan_sim.h"
#include "platform/sim/console.h"
#include "platform/sim/set.h"

namespace qmv {

namespace {

// Reads the GUI's root object, so call it inside WithGui as both probes do. Null when there is no
// root of the expected type.
MainApp::Standby* PowerGroup() {
    auto* root = JqCast<MainApp::Root>(rootObject);
    return root ? root->StandbyGroup() : nullptr;
}

bool InSetup() {
    return WithGui([] {
        MainApp::Standby* s = PowerGroup();
        return s && s->OnGetInitialSetup() != nullptr;
    });
}

// Not the plain opposite of InSetup: with neither a setup nor an active app, both are false.
bool InTv() {
    return WithGui([] {
        MainApp::Standby* s = PowerGroup();
        return s && s->OnGetActiveApp() && !s->OnGetInitialSetup();
    });
}

} // namespace

// Each key follows the wait for its page, so it cannot land on the page before. Language 2 gives
// two "key down" lines before the first "key ok", 0 gives none, and a number above 2 counts as 2.
std::vector<std::string> SetupDoneLines(int32_t menuLanguage) {
    std::vector<std::string> lines = {"until window InitialSetup::LanguageDialog"};
    // The language follows the focus.
    for (int32_t i = 0; i < menuLanguage && i < 2; ++i)
        lines.push_back("key down");
    for (const char* line : {
             "key ok",
             "until window InitialSetup::TimeZoneDialog",
             "key ok",
             "until window InitialSetup::DaylightSavingDialog",
             "key ok",
             "until window InitialSetup::TunerSelectDialog",
             "key down",
             "key ok",
             "until window InitialSetup::RDXAntennaCableDialog",
             "key down",
             "key ok",
             "until window InitialSetup::AutoTuningConfirmDialog",
             "key ok",
             "until window InitialSetup::AutoTuningCompleteDialog 60000",
             "key exit",
             "idle",
         })
        lines.push_back(line);
    return lines;
}

// error must not be null. A set that shows no setup returns true with *error left as it was.
bool CompleteFirstTimeSetup(int32_t menuLanguage, std::string* error) {
    if (!sim::set::Settle()) {
        *error = "the set did not come to rest";
        return false;
    }
    if (!InSetup())
        return true;
    // A person watches the scan run; the start need not.
    const sim::hgl::ScanScript paced = sim::hgl::CurrentScanScript();
    sim::hgl::ScanScript fast = paced;
    fast.paceMs = 0;
    sim::hgl::SetScanScript(fast);
    bool ok = true;
    for (const std::string& line : SetupDoneLines(menuLanguage)) {
        // A key the busy GUI dropped did nothing: the viewer presses it again.
        for (int tries = 0; tries < 3; ++tries) {
            error->clear();
            // Only a dropped key is tried again, up to three times in all; success or another
            // error leaves the loop at once. After a third drop the message stays in *error and
            // ends the setup below.
            if (sim::console::RunLine(line, error) == sim::console::LineResult::Done ||
                error->find("dropped the key") == std::string::npos)
                break;
        }
        if (!error->empty()) {
            *error = "the first-time setup stopped at \"" + line + "\": " + *error;
            ok = false;
            break;
        }
    }
    // Failures above leave the loop by break, not by return, so the original pace comes back on
    // both outcomes.
    sim::hgl::SetScanScript(paced);
    // ok is tested first so that the message of a failed line is not overwritten.
    if (ok && !InTv()) {
        *error = "the first-time setup did not end in live TV";
        ok = false;
    }
    return ok;
}

} // namespace qmv
