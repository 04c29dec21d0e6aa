#include "platform/sim/console.h"

#include "platform/nusk/nusk_sim.h"
#include "platform/hgl/hgl_record.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_scan_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/sim/names.h"
#include "platform/sim/set.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace sim::console {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool ParseWords(const std::vector<std::string>& w, size_t from, std::vector<int32_t>* out, std::string* bad) {
    for (size_t i = from; i < w.size(); ++i) {
        int32_t v = 0;
        if (!names::ParseWord(w[i], &v)) {
            *bad = w[i];
            return false;
        }
        out->push_back(v);
    }
    return true;
}

// The product's factory-mode entry and exit codes, as the production jig sends them.
const char kFactoryEntry[] = "0x40EEFB04";
const char kFactoryExit[] = "0x40EE03FC";

const char kVerbs[] =
    "Lines of the console (from --script FILE, TVGUI_SCRIPT, then the terminal):\n"
    "  key NAME [up]            press a remote key by name or raw code (\"help keys\"), once the GUI is\n"
    "                           at rest (as idle); \"up\" releases it\n"
    "  event NAME|N [WORDS...]  raise a middleware event by name or number with 32-bit payload words\n"
    "                           (\"help events\"); words are decimal or 0x hex\n"
    "  factory CODE [TEXT [FLAG]]  send a factory command (the text as the MAC address write takes it);\n"
    "                           most act only in factory mode: factory 0x40EEFB04 enters it, 0x40EE03FC\n"
    "                           leaves it\n"
    "  command N [WORDS...]     send a service-manager command (2 terminate, 3 disable, 4 enable streaming)\n"
    "  png [--osd] [PATH]       save the screen as PNG (default TVGUI_SCREENSHOT) once the GUI is at rest\n"
    "                           (as idle); --osd: the bare OSD layer\n"
    "  idle                     wait until the GUI has handled everything sent and no effect, animation or\n"
    "                           menu move runs\n"
    "  flips on|off             print one line per flip with its frame number and the changed area\n"
    "  wait MS                  pause the script for MS milliseconds\n"
    "  scan on-air|nothing|refuse N|hold N|pace MS  how the next channel scans go: what is on air\n"
    "                           (the channel map), nothing found, the start refused with code N, a pause\n"
    "                           after N reports (until the scan is stopped), MS between two reports\n"
    "  record disk on|off | format N|silent | speed N MBPS | timeshift on|off | advance S\n"
    "                           the recorder: the usb disk mounted or not, what the next format and\n"
    "                           speed test answer (status N; silent: no answer), live TV paused into\n"
    "                           the time-shift buffer or back, the clock S seconds on\n"
    "  standby                  terminate the GUI and go to standby (the power key wakes the set)\n"
    "  poweron                  power the set on again, as its power key does\n"
    "  help [keys|events]       this text, the key names, the event names\n"
    "  quit                     let every key and event sent run to completion, then power off and end\n"
    "  # text                   a comment\n";

} // namespace

std::string Quote(const std::string& text, size_t limit) {
    std::string out = "\"";
    size_t shown = 0;
    for (unsigned char c : text) {
        if (shown == limit) {
            out += "...";
            break;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
        ++shown;
    }
    return out + "\"";
}

std::string Wrap(const std::string& text, size_t width) {
    if (width == 0)
        return text;
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t lead = std::min(line.find_first_not_of(' '), line.size());
        const size_t gap = line.find("  ", lead);
        const size_t column = gap == std::string::npos ? std::string::npos : line.find_first_not_of(' ', gap);
        size_t indent = column != std::string::npos && column < width / 2 ? column : lead + 4;
        if (indent >= width / 2)
            indent = 4;
        size_t at = 0;
        std::string prefix;
        while (line.size() - at + prefix.size() > width) {
            const size_t room = width - prefix.size();
            size_t cut = line.rfind(' ', at + room);
            if (cut == std::string::npos || cut <= at + (prefix.empty() ? lead : 0))
                cut = line.find(' ', at + room); // one long word: past the width
            if (cut == std::string::npos)
                break;
            out += prefix + line.substr(at, cut - at) + "\n";
            at = line.find_first_not_of(' ', cut);
            if (at == std::string::npos) {
                at = line.size();
                break;
            }
            prefix.assign(indent, ' ');
        }
        if (at < line.size() || prefix.empty())
            out += prefix + line.substr(at) + "\n";
    }
    return out;
}

size_t TerminalWidth() {
    winsize w{};
    if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) != 0 || w.ws_col < 40)
        return 0;
    return w.ws_col;
}

namespace {
struct AddedVerb {
    std::string usage;
    VerbHandler handler;
};
std::map<std::string, AddedVerb>& AddedVerbs() {
    static std::map<std::string, AddedVerb> verbs;
    return verbs;
}
} // namespace

std::string Help(const std::string& topic) {
    std::ostringstream out;
    if (topic.empty()) {
        out << kVerbs;
        for (const auto& [verb, added] : AddedVerbs())
            out << "  " << added.usage << "\n";
        return out.str();
    }
    if (topic == "keys") {
        out << "Keys (key NAME, or key RAW-CODE), with the PC key that presses them in the window (--window):\n";
        for (const names::Key& k : names::Keys()) {
            char line[180];
            std::snprintf(line, sizeof line, "  %-14s %4d  %-10s %s\n", k.name, int(k.raw),
                          names::PcKeyLabel(k.name).c_str(), k.about);
            out << line;
        }
        out << "Other names:";
        for (const names::Alias& a : names::KeyAliases())
            out << " " << a.name << " (" << a.key << ")";
        out << "\n";
        return out.str();
    }
    if (topic == "events") {
        out << "Middleware events (event NAME [WORDS...], or event NUMBER [WORDS...]):\n";
        for (const names::Event& e : names::Events()) {
            char line[200];
            std::snprintf(line, sizeof line, "  %-26s %4u  %s\n", e.name, unsigned(e.number), e.words);
            out << line;
        }
        return out.str();
    }
    return {};
}

void AddVerb(const std::string& verb, const std::string& usage, VerbHandler handler) {
    AddedVerbs()[verb] = {usage, handler};
}

bool RunLine(const std::string& line, std::string* error) {
    auto fail = [error](const std::string& text) {
        if (error)
            *error = text;
        return true;
    };
    const std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#')
        return true;
    const std::string& verb = w[0];
    if (verb == "quit")
        return w.size() == 1 ? false : fail("usage: quit");
    if (auto added = AddedVerbs().find(verb); added != AddedVerbs().end()) {
        std::string text;
        if (!added->second.handler(w, &text))
            return fail(text.empty() ? "usage: " + added->second.usage : text);
        return true;
    }
    if (verb == "help") {
        const std::string text = Help(w.size() > 1 ? w[1] : "");
        if (w.size() > 2 || text.empty())
            return fail("usage: help [keys|events]");
        std::fputs(Wrap(text, TerminalWidth()).c_str(), stdout);
        std::fflush(stdout);
        return true;
    }
    if (verb == "key") {
        if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && w[2] != "up"))
            return fail("usage: key NAME [up]");
        const int32_t raw = names::KeyCode(w[1]);
        if (raw < 0)
            return fail("unknown key " + Quote(w[1]) + " (help keys lists them)");
        // A key that comes while a menu moves or an effect runs can be dropped or land on a
        // screen half way: it goes once the screen is at rest.
        if (!set::WaitStill())
            return fail("the GUI did not come to rest; the key was not sent");
        const long dropped = set::KeysDropped();
        if (!set::PostKey(raw, w.size() == 2))
            return fail(set::IsOn() ? "the screen window takes no keys" : "the set is in standby (key power wakes it)");
        // Lines run in order: the key is handled before the next line.
        if (!set::Settle(20000))
            return fail("the GUI did not take the key in time");
        if (set::KeysDropped() != dropped)
            return fail("the GUI dropped the key " + Quote(w[1]) +
                        " (it was read more than 100 ms after it was made, the set busy, or before the set was on)");
        return true;
    }
    if (verb == "event" || verb == "command") {
        const int64_t number = w.size() > 1 ? (verb == "event" ? names::EventNumber(w[1]) : [&] {
            int32_t v = -1;
            return names::ParseWord(w[1], &v) && v >= 0 ? int64_t(v) : int64_t(-1);
        }())
                                            : -1;
        if (number < 0)
            return fail(verb == "event" ? "usage: event NAME|NUMBER [WORDS...] (help events lists the names)"
                                        : "usage: command NUMBER [WORDS...]");
        std::vector<int32_t> words;
        std::string bad;
        if (!ParseWords(w, 2, &words, &bad))
            return fail(verb + ": " + Quote(bad) + " is not a 32-bit word; nothing was sent");
        if (verb == "command") {
            sim::nusk::SendCommand(int32_t(number), sim::hgl::Payload(words).Bytes());
            if (!set::Settle())
                return fail("the GUI did not handle the command in time");
            return true;
        }
        if (!set::RaiseEvent(uint32_t(number), words))
            return fail("nobody subscribed to middleware events");
        if (!set::Settle())
            return fail("the GUI did not handle the event in time");
        return true;
    }
    if (verb == "factory") {
        // A factory command as the middleware hands it on: kind 0, then the 28-byte record.
        int32_t code = 0, flag = 0;
        if (w.size() < 2 || w.size() > 4 || !names::ParseWord(w[1], &code) ||
            (w.size() == 4 && !names::ParseWord(w[3], &flag)))
            return fail("usage: factory CODE [TEXT [FLAG]]");
        const std::string text = w.size() > 2 ? w[2] : "";
        if (text.size() > 20)
            return fail("factory: the text holds at most 20 characters");
        std::vector<int32_t> words = {0, code, 0, 0, 0, 0, 0, flag};
        for (size_t i = 0; i < text.size(); ++i)
            words[2 + i / 4] |= int32_t(uint32_t(uint8_t(text[i])) << (8 * (i % 4)));
        // Asked before it is sent: the entry code changes the answer.
        const int acceptance = set::FactoryAcceptance(uint32_t(code), flag);
        if (!set::RaiseEvent(106, words))
            return fail("nobody subscribed to middleware events");
        if (!set::Settle())
            return fail("the GUI did not handle the event in time");
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", uint32_t(code));
        if (acceptance == 1)
            return fail(std::string("factory: ") + hex + " does nothing outside factory mode (factory " +
                        kFactoryEntry + " enters it, factory " + kFactoryExit + " leaves it)");
        if (acceptance == 2)
            return fail(std::string("factory: ") + hex + " is no factory command here; it did nothing");
        return true;
    }
    if (verb == "png") {
        bool osd = false;
        std::string path;
        for (size_t i = 1; i < w.size(); ++i) {
            if (w[i] == "--osd" && !osd)
                osd = true;
            else if (path.empty())
                path = w[i];
            else
                return fail("usage: png [--osd] [PATH]");
        }
        if (path.empty())
            path = set::ScreenshotPath();
        // What was sent is drawn first, no effect is caught half way, and an endless animation
        // shows its first frame.
        if (!set::WaitStill())
            return fail("the screen did not come to rest; no picture was taken");
        set::HoldAnimations(true);
        const bool drawn = set::WaitStill();
        const bool saved = drawn && !path.empty() && set::SaveScreen(path, osd);
        set::HoldAnimations(false);
        if (!drawn)
            return fail("the screen did not come to rest; no picture was taken");
        if (!saved)
            return fail("the screen could not be saved");
        std::printf("simulated set: screen saved to %s\n", path.c_str());
        std::fflush(stdout);
        return true;
    }
    if (verb == "flips") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
            return fail("usage: flips on|off");
        set::SetFlipLines(w[1] == "on");
        return true;
    }
    if (verb == "idle") {
        if (w.size() != 1)
            return fail("usage: idle");
        if (!set::WaitStill())
            return fail("the GUI did not come to rest in time");
        return true;
    }
    if (verb == "wait") {
        int32_t ms = -1;
        if (w.size() != 2 || !names::ParseWord(w[1], &ms) || ms < 0)
            return fail("usage: wait MS");
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return true;
    }
    if (verb == "scan") {
        int32_t n = -1;
        const bool numbered = w.size() == 3 && (w[1] == "refuse" || w[1] == "hold" || w[1] == "pace");
        if (!(w.size() == 2 && (w[1] == "on-air" || w[1] == "nothing")) &&
            !(numbered && names::ParseWord(w[2], &n) && n >= 0))
            return fail("usage: scan on-air|nothing|refuse N|hold N|pace MS");
        sim::hgl::ScanScript script;
        if (w[1] == "nothing")
            script.onAir[0] = script.onAir[1] = std::vector<sim::hgl::Channel>{};
        else if (w[1] == "refuse")
            script.startResult = n;
        else if (w[1] == "hold")
            script.holdAfter = n;
        else if (w[1] == "pace")
            script.paceMs = n;
        sim::hgl::SetScanScript(script);
        return true;
    }
    if (verb == "record") {
        const char* usage = "usage: record disk on|off | format N|silent | speed N MBPS | timeshift on|off | advance S";
        int32_t n = 0, mbps = 0;
        const std::string what = w.size() > 1 ? w[1] : "";
        const bool onOff = w.size() == 3 && (w[2] == "on" || w[2] == "off");
        if (what == "disk" && onOff) {
            if (w[2] == "on")
                sim::hgl::SetUsbDisk(true, "/mnt/usb/sda1", "vfat", 7812500, 6400000);
            else
                sim::hgl::SetUsbDisk(false);
        } else if (what == "format" && w.size() == 3 && (w[2] == "silent" || names::ParseWord(w[2], &n))) {
            sim::hgl::SetUsbFormatResult(n, w[2] != "silent");
        } else if (what == "speed" && w.size() == 4 && names::ParseWord(w[2], &n) && names::ParseWord(w[3], &mbps)) {
            sim::hgl::SetUsbSpeedResult(n, mbps);
        } else if (what == "timeshift" && onOff) {
            if ((w[2] == "on" ? HGL_TIMESHIFT_START() : HGL_TIMESHIFT_STOP()) != 0)
                return fail("the middleware refused the time-shift (is a usb disk mounted?)");
        } else if (what == "advance" && w.size() == 3 && names::ParseWord(w[2], &n) && n > 0) {
            sim::hgl::AdvanceRecorder(n);
        } else {
            return fail(usage);
        }
        return true;
    }
    if (verb == "standby" || verb == "poweron") {
        if (w.size() != 1)
            return fail("usage: " + verb);
        if (verb == "standby") {
            if (!set::IsOn())
                std::printf("simulated set: already in standby\n");
            else if (!set::Settle() || !set::Standby())
                return fail("the GUI did not end");
        } else {
            if (set::IsOn())
                std::printf("simulated set: already on\n");
            else if (!set::Wake())
                return fail("the GUI did not come up");
        }
        std::fflush(stdout);
        return true;
    }
    return fail("unknown line " + Quote(line) + " (help lists the lines)");
}

void LineQueue::Push(std::string line) {
    std::lock_guard<std::mutex> l(lock_);
    if (!ended_)
        lines_.push_back(std::move(line));
    ready_.notify_all();
}

void LineQueue::End() {
    std::lock_guard<std::mutex> l(lock_);
    ended_ = true;
    ready_.notify_all();
}

bool LineQueue::Next(std::string* line) {
    std::unique_lock<std::mutex> l(lock_);
    ready_.wait(l, [this] { return !lines_.empty() || ended_; });
    if (lines_.empty())
        return false;
    *line = std::move(lines_.front());
    lines_.pop_front();
    return true;
}

namespace {
int RunLines(const std::string& scriptPath, const std::function<bool(std::string*)>& next);
} // namespace

int Run(const std::string& scriptPath, std::istream& input) {
    return RunLines(scriptPath, [&input](std::string* line) { return bool(std::getline(input, *line)); });
}

int Run(const std::string& scriptPath, LineQueue& input) {
    return RunLines(scriptPath, [&input](std::string* line) { return input.Next(line); });
}

namespace {

int RunLines(const std::string& scriptPath, const std::function<bool(std::string*)>& next) {
    std::ifstream script;
    if (!scriptPath.empty()) {
        script.open(scriptPath);
        if (!script) {
            std::fprintf(stderr, "simulated set: cannot read the script %s\n", Quote(scriptPath, 200).c_str());
            set::Shutdown();
            return 1;
        }
    }
    // Plugged in, the set wakes as by its power key: first-time setup on a fresh set, else TV.
    if (!set::IsOn() && !set::Wake())
        std::fprintf(stderr, "simulated set: the GUI did not come up\n");
    bool running = true;
    auto run = [&running](const std::function<bool(std::string*)>& lines) {
        std::string line, error;
        while (running && lines(&line)) {
            error.clear();
            running = RunLine(line, &error);
            if (!error.empty())
                std::fprintf(stderr, "simulated set: %s\n", error.c_str());
        }
    };
    if (script.is_open())
        run([&script](std::string* line) { return bool(std::getline(script, *line)); });
    run(next);
    if (set::IsOn()) {
        if (!set::Settle())
            std::fprintf(stderr, "simulated set: the GUI did not take every key in time\n");
        if (!set::Standby())
            std::fprintf(stderr, "simulated set: the GUI did not end\n");
    }
    set::Shutdown();
    return 0;
}

} // namespace

} // namespace sim::console
