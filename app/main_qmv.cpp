// tvgui: the GUI process. On the simulated set it reads remote keys and middleware events from
// a script (--script FILE or TVGUI_SCRIPT) and then from standard input, until "quit" or the
// end of input; the screen is saved as PNG to TVGUI_SCREENSHOT after every flip.
#include "app/FramePrint.h"
#include "app/FrameState.h"
#include "app/MainAppTask.h"
#include "os/NoltCore.h"
#include "platform/runtimes/runtimes.h"
#include "platform/sim/set.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

const char kStars[] = "*****************************************************************\n";

std::string ScriptPath(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--script") == 0)
            return argv[i + 1];
    const char* env = std::getenv("TVGUI_SCRIPT");
    return env ? env : "";
}

} // namespace

int main(int argc, char** argv) {
    qmv::Print("%s", kStars);
    qmv::Print("Signal back trace was armed with the define: SIGBACKTRACE\n");
    arm_backtrace();
    qmv::Print("%s", kStars);
    int nfs = 0;
    NoltCore_IsNFSBoot(&nfs);

    sim::set::Options options;
    const char* shot = std::getenv("TVGUI_SCREENSHOT");
    options.screenshot = shot && *shot ? shot : "tvgui-screen.png";
    options.pngEveryFlip = true;
    if (!sim::set::Start(options))
        return 1;
    g_dfb = sim::set::DirectFB();
    g_zelk_mutex = sim::set::GuiMutex();

    std::thread console([script = ScriptPath(argc, argv)] { sim::set::RunConsole(script, std::cin); });
    qmv::app_main();
    console.join();

    // The set itself never ends the process; the simulated set does once it is shut down.
    qmv::StopServiceThreads();
    while (!qmv::QuitRequested())
        qmv::SleepUnlessQuit(10000);
    g_zelk_mutex = nullptr;
    g_dfb = nullptr;
    sim::set::Stop();
    return 0;
}
