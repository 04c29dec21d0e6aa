// tvgui: the simulated set's program around the GUI process. It brings up the simulated set
// and its world, then runs the process's start-up as the set does; meanwhile it reads remote
// keys and middleware events from a script (--script FILE or TVGUI_SCRIPT) and then from
// standard input, until "quit" or the end of input; the screen is saved as PNG to
// TVGUI_SCREENSHOT on "png" lines and, with --screenshot-every-flip, after every flip. With
// --window the screen is also shown in a window whose keyboard is the remote.
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/SerialConsole.h"
#include "app/Frame/FramePrint.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainAppTask.h"
#include "app/Storage/PersistentData.h"
#include "app/main_qmv.h"
#include "kit/runtime/jq.h"
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/atlas.h"
#include "platform/sim/console.h"
#include "platform/sim/log.h"
#include "platform/sim/serial.h"
#include "platform/sim/set.h"
#include "platform/sim/window.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"
#include "simset/SetupDone.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

const char kUsage[] =
    "usage: tvgui [--script FILE] [--start fresh|setup-done] [--language en|fr|es]\n"
    "             [--window [--scale 1|2]] [--screenshot-every-flip] [--still-clock] [--help]\n"
    "       tvgui --atlas-rows | --atlas-script NAME [--language L] | --atlas-index DIR [--languages "
    "L,L...]\n"
    "Runs the TV's GUI on the simulated set: DirectFB on the set's panel, the stand-ins' world, keys and\n"
    "events from the script and then from standard input.\n"
    "\n"
    "  --script FILE   run the lines of FILE first (a file that cannot be read ends tvgui with 1)\n"
    "  --start STATE   the stored state before the power-on: fresh (as stored, the default) or\n"
    "                  setup-done: a fresh set first runs its first-time setup on a power-on of\n"
    "                  its own (the language of --language, the time zone offered, no daylight\n"
    "                  saving, Tuner2 on cable, a full scan) and goes to standby; a set already\n"
    "                  past its setup is kept as stored\n"
    "  --language L    the menu language stored before the power-on: en, fr or es (with\n"
    "                  --atlas-script: the screen's text is waited for in that language)\n"
    "  --window        show the screen in a window on the desktop, the PC keyboard as the remote\n"
    "                  (\"help keys\" lists its keys); closing the window quits as \"quit\" does,\n"
    "                  and the end of the terminal's input no longer ends the set. Without a\n"
    "                  display the set goes on headless\n"
    "  --scale N       the window's size: 1 (960 x 540, the default) or 2 (1920 x 1080)\n"
    "  --screenshot-every-flip  save the screen to TVGUI_SCREENSHOT after every flip (scripts/run\n"
    "                  asks for it); --no-screenshot-every-flip: only on \"png\" lines (the\n"
    "                  default), so the set flips as fast as the GUI draws. The last one counts\n"
    "  --still-clock   the set's clock stands still unless a \"clock\" line moves it (the atlas:\n"
    "                  the same picture on every run); by default it runs with this machine's\n"
    "  --atlas-rows    list the screen atlas's rows (name and start state)\n"
    "  --atlas-script NAME  print the console lines of a row's scenario\n"
    "  --atlas-index DIR    draw DIR/index.png and DIR/index.html from DIR/NAME.png; with\n"
    "                       --languages fr,es from DIR/fr/NAME.png and DIR/es/NAME.png, grouped by\n"
    "                       language\n"
    "  --help          this text\n"
    "\n"
    "Environment:\n"
    "  TVGUI_SCRIPT       the script when --script is not given\n"
    "  TVGUI_SCREENSHOT   the PNG written by \"png\" without a path and, when asked, after every flip\n"
    "                     (default tvgui-screen.png)\n"
    "  TV_NVRAM_ROOT      the folder of the set's settings file\n"
    "  TV_CONTENT_ROOT    the folder of the demo content and the simulated USB stick\n"
    "  TV_FACTORY_SERIAL  the factory serial console's device (default: a pseudo-terminal whose\n"
    "                     reading end is printed at the start)\n"
    "\n";

struct Arguments {
    std::string script;
    std::string start;
    int language = -1;                       // the GUI's language number; -1: as stored
    std::vector<std::string> sheetLanguages; // the languages of the atlas index
    std::string atlas, atlasArg;             // an atlas request: "rows", "script", "index"
    bool window = false;
    int scale = 1;
    bool everyFlip = false;
    bool stillClock = false;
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
        else if (arg == "--start" && i + 1 < argc &&
                 (std::strcmp(argv[i + 1], "fresh") == 0 || std::strcmp(argv[i + 1], "setup-done") == 0))
            a.start = argv[++i];
        else if (arg == "--language" && i + 1 < argc && sim::atlas::LanguageOf(argv[i + 1]) >= 0)
            a.language = sim::atlas::LanguageOf(argv[++i]);
        else if (arg == "--languages" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string code; std::getline(list, code, ',');)
                if (sim::atlas::LanguageOf(code) >= 0)
                    a.sheetLanguages.push_back(code);
                else
                    a.error = "tvgui: unknown language " + sim::console::Quote(code) + " (en, fr or es)";
        } else if (arg == "--window")
            a.window = true;
        else if (arg == "--still-clock")
            a.stillClock = true;
        else if (arg == "--screenshot-every-flip" || arg == "--no-screenshot-every-flip")
            a.everyFlip = arg[2] != 'n';
        else if (arg == "--scale" && i + 1 < argc &&
                 (std::strcmp(argv[i + 1], "1") == 0 || std::strcmp(argv[i + 1], "2") == 0))
            a.scale = std::atoi(argv[++i]);
        else if (arg == "--atlas-rows")
            a.atlas = "rows";
        else if ((arg == "--atlas-script" || arg == "--atlas-index") && i + 1 < argc)
            a.atlas = arg.substr(8), a.atlasArg = argv[++i];
        else
            a.error = "tvgui: unknown argument " + sim::console::Quote(arg) + " (tvgui --help)";
    }
    return a;
}

// Answers an atlas request from the table of the source tree; the exit code.
int Atlas(const Arguments& a) {
    std::vector<sim::atlas::Row> rows;
    std::string error;
    if (!sim::atlas::ReadTable(sim::atlas::TablePath(), &rows, &error)) {
        std::fprintf(stderr, "tvgui: %s\n", error.c_str());
        return 1;
    }
    if (a.atlas == "index") {
        if (!sim::atlas::WriteIndex(rows, a.atlasArg, a.sheetLanguages, &error)) {
            std::fprintf(stderr, "tvgui: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    for (const sim::atlas::Row& r : rows) {
        if (a.atlas == "rows")
            std::printf("%s\t%s\n", r.name.c_str(), r.start.c_str());
        else if (r.name == a.atlasArg) {
            for (const std::string& line : sim::atlas::Script(r, std::max(a.language, 0)))
                std::printf("%s\n", line.c_str());
            return 0;
        }
    }
    if (a.atlas == "rows")
        return 0;
    std::fprintf(stderr, "tvgui: the atlas has no screen %s\n", sim::console::Quote(a.atlasArg).c_str());
    return 1;
}

// The menu language option's number (0 English, 1 Spanish, 2 French) of a GUI language id
// (0 English, 1 French, 2 Spanish).
int32_t MenuLanguage(int language) {
    return language == 1 ? 2 : language == 2 ? 1 : 0;
}

// The state a "setup-done" scenario starts from: a fresh set is powered on, taken through its
// first-time setup and put to standby, so that the scenario's power-on finds a setup completed
// on an earlier power-on. False (with a message) when the setup could not be completed.
bool CompleteSetupFirst(int language) {
    std::string error;
    if (!sim::set::Wake())
        error = "the GUI did not come up";
    else if (qmv::CompleteFirstTimeSetup(MenuLanguage(language), &error) && !sim::set::Standby())
        error = "the GUI did not end after the first-time setup";
    if (error.empty())
        return true;
    std::fprintf(stderr, "tvgui: --start setup-done: %s\n", error.c_str());
    sim::set::Standby();
    sim::set::Shutdown();
    return false;
}

} // namespace

int main(int argc, char** argv) {
    qmv::AddGuiConsoleVerbs();
    const Arguments args = Parse(argc, argv);
    if (args.help) {
        const size_t width = sim::console::TerminalWidth();
        std::fputs(sim::console::Wrap(kUsage, width).c_str(), stdout);
        std::fputs(sim::console::Help("", width).c_str(), stdout);
        std::fputs("\nThe key names: \"help keys\" on the console; the event names: \"help events\".\n",
                   stdout);
        return 0;
    }
    if (!args.error.empty()) {
        std::fprintf(stderr, "%s\n", args.error.c_str());
        return 2;
    }
    if (!args.atlas.empty())
        return Atlas(args);
    {
        // Before anything is stored: the log marks the first boot's recovery messages as normal
        // only where there is no settings file and no backup.
        const std::string settings = PersistentData::StoragePath(PersistentData::kSettingsFile);
        struct stat st {};
        sim::log::SetFreshSet(::stat(settings.c_str(), &st) != 0 &&
                              ::stat((settings + PersistentData::kBackupSuffix).c_str(), &st) != 0);
    }
    sim::log::Start();
    sim::set::Options options;
    const char* shot = std::getenv("TVGUI_SCREENSHOT");
    options.screenshot = shot && *shot ? shot : "tvgui-screen.png";
    options.pngEveryFlip = args.everyFlip;
    options.middlewareStandby = true;
    options.guiIdle = qmv::WaitGuiBufferIdle;
    options.guiStill = qmv::WaitSetStill;
    options.holdAnimations = qmv::HoldLoopingAnimations;
    options.keysDropped = qmv::KeysDropped;
    options.factoryAcceptance = [](uint32_t code, int32_t flag) {
        return qmv::WithGui([&] { return FactorySystem::Acceptance(code, flag); });
    };
    if (const char* content = std::getenv("TV_CONTENT_ROOT"); content && *content) {
        if (!sim::world::WriteContent(content))
            std::fprintf(stderr, "simulated set: the USB stick's files could not be written below %s\n",
                         content);
        // Each folder of the content root is a medium of the media library.
        sim::kvo::SetContentRoot(content);
        // The banners ask the middleware for the size of a medium's file.
        sim::hgl::SetMediaFiles(sim::kvo::HostFile);
    }
    sim::world::Load();
    // The world answers by itself and its clock runs, as a set's does; tests step both.
    sim::hgl::SetWlanAnswers(true);
    qmv::RunSetClock(!args.stillClock);
    // What the middleware keeps and the timers and schedules the GUI commits outlive a restart, beside
    // the settings file.
    if (const char* nvram = std::getenv("TV_NVRAM_ROOT"); nvram && *nvram) {
        sim::hgl::UseStore(nvram); // the middleware's settings, channel maps, tuner and inputs
        sim::hgl::UseTimerStores(nvram);
        sim::kvo::UseStore(nvram); // the user wallpaper
    }
    if (args.language >= 0 && !MainApp::StoreMenuLanguage(MenuLanguage(args.language)))
        std::fprintf(stderr, "tvgui: the settings file could not take the menu language\n");
    if (!sim::set::Start(options)) {
        sim::log::Stop();
        return 1;
    }
    g_dfb = sim::set::DirectFB();
    g_zelk_mutex = sim::set::GuiMutex();
    sim::kvo::StartWorker();

    // The terminal's lines go through a queue, so that closing the window can end the console
    // as "quit" does while the reader waits for the terminal; the reader is left to the end of
    // the process.
    static sim::console::LineQueue& lines = *new sim::console::LineQueue; // outlives the reader
    bool window = false;
    if (args.window) {
        sim::window::Options w;
        w.scale = args.scale;
        w.closed = [] { lines.Push("quit"); };
        window = sim::window::Open(w);
        // The loudspeakers beside the window: what plays, at the middleware's volume and mute.
        if (window)
            sim::window::OpenSound([](int16_t* out, size_t frames) {
                sim::kvo::SoundAt(out, frames, sim::hgl::Value("Volume"), sim::hgl::Value("Mute") != 0);
            });
    }
    std::thread([window] {
        for (std::string line; std::getline(std::cin, line);)
            lines.Push(line);
        if (!window) // with a window the set runs until it is closed
            lines.End();
    }).detach();
    int rc = 0;
    // The factory serial console on a pseudo-terminal, unless one is configured.
    sim::serial::Port serial;
    if (!std::getenv("TV_FACTORY_SERIAL") && serial.Open()) {
        FactorySystem::SetSerialDevice(serial.ConsolePath());
        qmv::Print("factory serial console: %s\n", serial.ReaderPath().c_str());
    }
    // The set's process never ends by itself; the simulated set's ends once the console has shut
    // the set down (the power-on cycles are over) and the service threads are stopped.
    std::thread console([&rc, &args] {
        if (args.start == "setup-done" && !CompleteSetupFirst(std::max(args.language, 0)))
            rc = 1;
        else
            rc = sim::console::Run(args.script, lines);
        qmv::StopServiceThreads();
    });
    qmv::main_qmv();
    console.join();
    sim::window::CloseSound();
    sim::window::Close();
    sim::kvo::StopWorker();
    qmv::RunSetClock(false);
    g_zelk_mutex = nullptr;
    g_dfb = nullptr;
    sim::set::Stop();
    sim::log::Stop();
    return rc;
}
