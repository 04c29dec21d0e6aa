#include "platform/sim/set.h"

#include "platform/hgl/hgl_sim.h"
#include "platform/nexus/gcm.h"
#include "platform/nexus/gcm_sim.h"
#include "platform/nusk/nusk_sim.h"
#include "platform/sim/png_dump.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace sim::set {
namespace {

std::mutex g_lock;
Options g_options;
OS_SemId g_mutex = nullptr;
std::atomic<int> g_flips{0};
std::condition_variable g_renderCv;
bool g_rendered = false; // since the last PowerOn; under g_lock
bool g_on = false;       // powered on and not yet in standby

// Names of the remote's and the front panel's keys.
const std::map<std::string, int32_t> kKeys = {
    {"power", 2},      {"input", 8},      {"dot", 19},       {"ok", 20},       {"menu", 23},
    {"left", 30},      {"right", 31},     {"up", 32},        {"down", 33},     {"vol+", 34},
    {"vol-", 35},      {"mute", 36},      {"ch+", 37},       {"ch-", 38},      {"exit", 134},
    {"fp-power", 255}, {"fp-vol+", 256},  {"fp-vol-", 257},  {"fp-ch+", 258},  {"fp-ch-", 259},
    {"fp-menu", 260},  {"fp-input", 261},
};

IDirectFBWindow* ScreenWindow() {
    IDirectFBDisplayLayer* layer = GCM_GetDisplayLayer(960, 540, DSPF_ARGB);
    const uint32_t id = sim::nusk::WindowId();
    IDirectFBWindow* window = nullptr;
    if (!layer || !id || layer->GetWindow(layer, id, &window) != DFB_OK)
        return nullptr;
    return window;
}

bool SaveWindow(const std::string& path) {
    IDirectFBWindow* window = ScreenWindow();
    if (!window)
        return false;
    IDirectFBSurface* surface = nullptr;
    bool ok = window->GetSurface(window, &surface) == DFB_OK && sim::SaveSurfacePng(path, surface);
    if (surface)
        surface->Release(surface);
    window->Release(window);
    return ok;
}

// Runs on the GUI thread after each flip.
void OnRender(int32_t, int32_t) {
    ++g_flips;
    std::string path;
    {
        std::lock_guard<std::mutex> l(g_lock);
        g_rendered = true;
        g_renderCv.notify_all();
        if (g_options.pngEveryFlip)
            path = g_options.screenshot;
    }
    if (!path.empty())
        SaveWindow(path);
}

} // namespace

bool Start(const Options& options) {
    {
        std::lock_guard<std::mutex> l(g_lock);
        g_options = options;
    }
    sim::gcm::Options gcm;
    gcm.system = options.system;
    const DFBResult r = sim::gcm::Start(gcm);
    if (r != DFB_OK) {
        std::fprintf(stderr, "simulated set: DirectFB did not start: %s\n", DirectFBErrorString(r));
        return false;
    }
    std::lock_guard<std::mutex> l(g_lock);
    if (!g_mutex)
        OS_SemCreate(&g_mutex, 1);
    sim::hgl::OnRender(OnRender);
    return true;
}

void Stop() {
    sim::hgl::OnRender(nullptr);
    {
        std::lock_guard<std::mutex> l(g_lock);
        if (g_mutex)
            OS_SemDelete(g_mutex);
        g_mutex = nullptr;
    }
    sim::gcm::Stop();
}

IDirectFB* DirectFB() { return GCM_GetDirectFB(); }

OS_SemId GuiMutex() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_mutex;
}

bool PowerOn(int timeoutMs) {
    g_flips = 0;
    {
        std::lock_guard<std::mutex> l(g_lock);
        g_rendered = false;
    }
    sim::nusk::PowerOn();
    if (!sim::nusk::WaitWindow(timeoutMs))
        return false;
    std::unique_lock<std::mutex> l(g_lock);
    g_on = g_renderCv.wait_for(l, std::chrono::milliseconds(timeoutMs), [] { return g_rendered; });
    return g_on;
}

bool Standby(int timeoutMs) {
    const auto ended = [] {
        int n = 0;
        for (const auto& r : sim::nusk::Reports())
            n += r.code == 2;
        return n;
    };
    const int before = ended();
    sim::nusk::RequestStandby();
    const bool ok = sim::nusk::WaitReport(2, before + 1, timeoutMs);
    std::lock_guard<std::mutex> l(g_lock);
    g_on = false;
    return ok;
}

void Shutdown() { sim::nusk::Shutdown(); }

int32_t KeyCode(const std::string& name) {
    auto k = kKeys.find(name);
    if (k != kKeys.end())
        return k->second;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return 9 + (name[0] - '0');
    char* end = nullptr;
    const long raw = std::strtol(name.c_str(), &end, 0);
    if (name.empty() || *end || raw < 0 || raw > 0xFFFF)
        return -1;
    return int32_t(raw);
}

bool PostKey(int32_t raw, bool down, const timeval* stamp) {
    IDirectFBWindow* window = ScreenWindow();
    if (!window)
        return false;
    DFBWindowEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.clazz = DFEC_WINDOW;
    ev.type = down ? DWET_KEYDOWN : DWET_KEYUP;
    ev.key_code = raw;
    if (stamp)
        ev.timestamp = *stamp;
    else
        gettimeofday(&ev.timestamp, nullptr);
    const bool ok = window->SendEvent(window, &ev) == DFB_OK;
    window->Release(window);
    return ok;
}

bool RaiseEvent(uint32_t number, const std::vector<int32_t>& words) {
    return sim::hgl::Raise(number, sim::hgl::Payload(words).Bytes());
}

bool SaveScreen(const std::string& path) {
    OS_SemId m = GuiMutex();
    if (m)
        OS_SemTakeTrack(m, OS_WAIT_FOREVER, __FILE__, __LINE__);
    const bool ok = SaveWindow(path);
    if (m)
        OS_SemGive(m);
    return ok;
}

int Flips() { return g_flips; }

bool RunLine(const std::string& line, std::string* error) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    auto fail = [error](const std::string& text) {
        if (error)
            *error = text;
        return true;
    };
    if (verb.empty() || verb[0] == '#')
        return true;
    if (verb == "quit")
        return false;
    if (verb == "key") {
        std::string name, up;
        in >> name >> up;
        const int32_t raw = KeyCode(name);
        if (raw < 0)
            return fail("unknown key: " + name);
        if (!PostKey(raw, up != "up"))
            return fail("the screen window takes no keys");
        return true;
    }
    if (verb == "event" || verb == "command") {
        long number = -1;
        if (!(in >> number) || number < 0)
            return fail("usage: " + verb + " NUMBER [WORDS...]");
        std::vector<int32_t> words;
        long w;
        while (in >> w)
            words.push_back(int32_t(w));
        if (verb == "command") {
            sim::nusk::SendCommand(int32_t(number), sim::hgl::Payload(words).Bytes());
            return true;
        }
        if (!RaiseEvent(uint32_t(number), words))
            return fail("nobody subscribed to middleware events");
        return true;
    }
    if (verb == "png") {
        std::string path;
        in >> path;
        if (path.empty()) {
            std::lock_guard<std::mutex> l(g_lock);
            path = g_options.screenshot;
        }
        if (path.empty() || !SaveScreen(path))
            return fail("the screen could not be saved");
        std::printf("simulated set: screen saved to %s\n", path.c_str());
        return true;
    }
    if (verb == "wait") {
        long ms = 0;
        in >> ms;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0L, ms)));
        return true;
    }
    if (verb == "standby") {
        if (!Standby())
            return fail("the GUI did not end");
        return true;
    }
    if (verb == "poweron") {
        if (!PowerOn())
            return fail("the GUI did not come up");
        return true;
    }
    return fail("unknown line: " + line);
}

void RunConsole(const std::string& scriptPath, std::istream& input) {
    if (!PowerOn())
        std::fprintf(stderr, "simulated set: the GUI did not come up\n");
    bool running = true;
    auto run = [&running](std::istream& lines) {
        std::string line, error;
        while (running && std::getline(lines, line)) {
            error.clear();
            running = RunLine(line, &error);
            if (!error.empty())
                std::fprintf(stderr, "simulated set: %s\n", error.c_str());
        }
    };
    if (!scriptPath.empty()) {
        std::ifstream script(scriptPath);
        if (!script)
            std::fprintf(stderr, "simulated set: cannot read %s\n", scriptPath.c_str());
        run(script);
    }
    run(input);
    bool on;
    {
        std::lock_guard<std::mutex> l(g_lock);
        on = g_on;
    }
    if (on && !Standby())
        std::fprintf(stderr, "simulated set: the GUI did not end\n");
    Shutdown();
}

} // namespace sim::set
