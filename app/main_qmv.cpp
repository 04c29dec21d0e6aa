// tvgui: the GUI process. On the simulated set it reads remote keys and middleware events from
// a script (--script FILE or TVGUI_SCRIPT) and then from standard input, until "quit" or the
// end of input; the screen is saved as PNG to TVGUI_SCREENSHOT after every flip.
#include "app/FramePrint.h"
#include "app/FrameState.h"
#include "app/MainAppTask.h"
#include "os/NoltCore.h"
#include "platform/runtimes/runtimes.h"
#include "platform/sim/console.h"
#include "platform/sim/log.h"
#include "platform/sim/set.h"
#include "platform/sim/world.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

const char kStars[] = "*****************************************************************\n";

const char kUsage[] =
    "usage: tvgui [--script FILE] [--help]\n"
    "Runs the TV's GUI on the simulated set: DirectFB's dummy system, the stand-ins' world, keys and\n"
    "events from the script and then from standard input.\n"
    "\n"
    "  --script FILE   run the lines of FILE first (a file that cannot be read ends tvgui with 1)\n"
    "  --help          this text\n"
    "\n"
    "Environment:\n"
    "  TVGUI_SCRIPT       the script when --script is not given\n"
    "  TVGUI_SCREENSHOT   the PNG written after every flip and by \"png\" without a path\n"
    "                     (default tvgui-screen.png)\n"
    "  TV_NVRAM_ROOT      the folder of the set's settings file\n"
    "  TV_CONTENT_ROOT    the folder of the demo content and the simulated USB stick\n"
    "\n";

struct Arguments {
    std::string script;
    bool help = false;
    std::string error;
};

Arguments Parse(int argc, char** argv) {
    Arguments a;
    const char* env = std::getenv("TVGUI_SCRIPT");
    a.script = env ? env : "";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            a.help = true;
        else if (arg == "--script" && i + 1 < argc)
            a.script = argv[++i];
        else
            a.error = "tvgui: unknown argument " + sim::console::Quote(arg) + " (tvgui --help)";
    }
    return a;
}

} // namespace

int main(int argc, char** argv) {
    const Arguments args = Parse(argc, argv);
    if (args.help) {
        std::fputs(kUsage, stdout);
        std::fputs(sim::console::Help("").c_str(), stdout);
        std::fputs("\nThe key names: \"help keys\" on the console; the event names: \"help events\".\n", stdout);
        return 0;
    }
    if (!args.error.empty()) {
        std::fprintf(stderr, "%s\n", args.error.c_str());
        return 2;
    }
    sim::log::Start();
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
    options.middlewareStandby = true;
    if (const char* content = std::getenv("TV_CONTENT_ROOT"); content && *content)
        if (!sim::world::WriteContent(content))
            std::fprintf(stderr, "simulated set: the USB stick's files could not be written below %s\n", content);
    sim::world::Load();
    if (!sim::set::Start(options)) {
        sim::log::Stop();
        return 1;
    }
    g_dfb = sim::set::DirectFB();
    g_zelk_mutex = sim::set::GuiMutex();

    int rc = 0;
    std::thread console([&rc, script = args.script] { rc = sim::console::Run(script, std::cin); });
    qmv::app_main();
    console.join();

    // The set itself never ends the process; the simulated set does once it is shut down.
    qmv::StopServiceThreads();
    while (!qmv::QuitRequested())
        qmv::SleepUnlessQuit(10000);
    g_zelk_mutex = nullptr;
    g_dfb = nullptr;
    sim::set::Stop();
    sim::log::Stop();
    return rc;
}
