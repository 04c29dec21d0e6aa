/*
 * Starts the GUI process on the calling thread: back trace first, then app_main, then the wait for
 * a quit.
 */
#include "app/main_qmv.h"

#include "app/Frame/FramePrint.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainAppTask.h"
#include "os/NoltCore.h"
#include "platform/runtimes/runtimes.h"

namespace qmv {
namespace {
const char kStars[] = "*****************************************************************\n";
} // namespace

int main_qmv() {
    Print("%s", kStars);
    Print("Signal back trace was armed with the define: SIGBACKTRACE\n");
    arm_backtrace();
    Print("%s", kStars);
    int nfs = 0;
    NoltCore_IsNFSBoot(&nfs); // not used here
    app_main();
    // Tested before the first sleep, so a quit requested during app_main returns without waiting.
    while (!QuitRequested())
        SleepUnlessQuit(10000);
    return 0;
}

} // namespace qmv
