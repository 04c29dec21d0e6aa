/*
 * Runs the simulated set from text lines: each line is split at whitespace and its first word
 * picks the handler that drives the set. RunLines feeds RunLine first from the script and then
 * from a stream or a LineQueue, all on the caller's thread. A handler checks its words before it
 * changes anything, and those that send keys, events or commands wait for the GUI to settle, so
 * one line's effect is done before the next is read. A handler reports by returning false with a
 * text; RunLine passes that on, and RunLines prints it and carries on. Help is built from the same
 * verb tables that FindVerb searches.
 */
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

// There is no quoting: a path or text with a space in it arrives as two words. A blank line gives
// an empty vector, which RunLine tests before it looks at the first word.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Stops at the first word that is no number and names it in *bad; the words before it are already
// in *out, so a caller drops *out on false. With from at the end of w nothing is appended and the
// answer is true, which is how an event without payload passes.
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
// Both strings go only into FactoryLine's message. The factory entry of kVerbs spells out the same
// codes, so a change has to be made there too.
const char kFactoryExit[] = "0x40EE03FC";

// The constant false lets a handler write "return Fail(...)" or "done || Fail(...)". A null error
// drops the text, as when RunLine is called without one.
bool Fail(std::string* error, const std::string& text) {
    if (error)
        *error = text;
    return false;
}

bool KeyLine(const std::vector<std::string>& w, std::string* error) {
    if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && w[2] != "up"))
        return Fail(error, "usage: key NAME [up]");
    // A negative code stands for an unknown name.
    const int32_t raw = names::KeyCode(w[1]);
    if (raw < 0)
        return Fail(error, "unknown key " + Quote(w[1]) + " (help keys lists them)");
    // A key that comes while a menu moves or an effect runs can be dropped or land on a
    // screen half way: it goes once the screen is at rest.
    if (!set::WaitStill())
        return Fail(error, "the GUI did not come to rest; the key was not sent");
    // Read after the wait and before the key goes out, so that drops of earlier keys are not
    // blamed on this one; a different count after Settle means a key was lost in between.
    const long dropped = set::KeysDropped();
    // Two words are a press and three a release, since the check above lets only "up" stand third.
    if (!set::PostKey(raw, w.size() == 2))
        return Fail(error, set::IsOn() ? "the screen window takes no keys"
                                       : "the set is in standby (key power wakes it)");
    // Lines run in order: the key is handled before the next line.
    if (!set::Settle(20000))
        return Fail(error, "the GUI did not take the key in time");
    if (set::KeysDropped() != dropped)
        return Fail(
            error,
            "the GUI dropped the key " + Quote(w[1]) +
                " (it was read more than 100 ms after it was made, the set busy, or before the set was on)");
    return true;
}

// "event NAME|N [WORDS...]" and "command N [WORDS...]".
bool EventLine(const std::vector<std::string>& w, std::string* error) {
    // One handler serves both verbs. They differ in how the number is read and in the call that
    // sends it; the payload words are handled alike.
    const bool event = w[0] == "event";
    // 64 bits hold every unsigned 32-bit number and still leave -1 for "none given or not known".
    int64_t number = -1;
    if (w.size() > 1 && event) {
        number = names::EventNumber(w[1]);
    } else if (w.size() > 1) {
        int32_t v = -1;
        if (names::ParseWord(w[1], &v) && v >= 0)
            number = v;
    }
    if (number < 0)
        return Fail(error, event ? "usage: event NAME|NUMBER [WORDS...] (help events lists the names)"
                                 : "usage: command NUMBER [WORDS...]");
    std::vector<int32_t> words;
    std::string bad;
    // The payload is parsed whole before anything is sent, so a bad third word does not leave a
    // half-made event behind.
    if (!ParseWords(w, 2, &words, &bad))
        return Fail(error, w[0] + ": " + Quote(bad) + " is not a 32-bit word; nothing was sent");
    if (!event) {
        sim::nusk::SendCommand(int32_t(number), sim::hgl::Payload(words).Bytes());
        return set::Settle() || Fail(error, "the GUI did not handle the command in time");
    }
    if (!set::RaiseEvent(uint32_t(number), words))
        return Fail(error, "nobody subscribed to middleware events");
    return set::Settle() || Fail(error, "the GUI did not handle the event in time");
}

// A factory command as the middleware hands it on: kind 0, then the 28-byte record.
bool FactoryLine(const std::vector<std::string>& w, std::string* error) {
    int32_t code = 0, flag = 0;
    // The flag is read only when a fourth word is there and stays 0 otherwise.
    if (w.size() < 2 || w.size() > 4 || !names::ParseWord(w[1], &code) ||
        (w.size() == 4 && !names::ParseWord(w[3], &flag)))
        return Fail(error, "usage: factory CODE [TEXT [FLAG]]");
    const std::string text = w.size() > 2 ? w[2] : "";
    // The text has words 2 to 6, five words of four bytes; a 21st character would land in
    // words[7], the flag.
    if (text.size() > 20)
        return Fail(error, "factory: the text holds at most 20 characters");
    std::vector<int32_t> words = {0, code, 0, 0, 0, 0, 0, flag};
    // Packs four characters to a word, the first in the lowest byte: "AB12C" gives words[2] =
    // 0x32314241 and words[3] = 0x43, and the bytes left over stay zero. The cast to uint8_t keeps
    // a character above 0x7F from spreading its sign bits over its neighbours.
    for (size_t i = 0; i < text.size(); ++i)
        words[2 + i / 4] |= int32_t(uint32_t(uint8_t(text[i])) << (8 * (i % 4)));
    // Asked before it is sent: the entry code changes the answer.
    const int acceptance = set::FactoryAcceptance(uint32_t(code), flag);
    if (!set::RaiseEvent(106, words))
        return Fail(error, "nobody subscribed to middleware events");
    if (!set::Settle())
        return Fail(error, "the GUI did not handle the event in time");
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", uint32_t(code));
    // The event has been raised by now whatever the answer was; 1 and 2 only turn the line into a
    // failure that says why nothing happened.
    if (acceptance == 1)
        return Fail(error, std::string("factory: ") + hex + " does nothing outside factory mode (factory " +
                               kFactoryEntry + " enters it, factory " + kFactoryExit + " leaves it)");
    if (acceptance == 2)
        return Fail(error, std::string("factory: ") + hex + " is no factory command here; it did nothing");
    return true;
}

bool PngLine(const std::vector<std::string>& w, std::string* error) {
    bool osd = false;
    std::string path;
    for (size_t i = 1; i < w.size(); ++i) {
        // The flag may stand before or after the path. It is taken once: a second --osd counts as
        // a path.
        if (w[i] == "--osd" && !osd)
            osd = true;
        else if (path.empty())
            path = w[i];
        else
            return Fail(error, "usage: png [--osd] [PATH]");
    }
    // The default can be empty too; the test before SaveScreen then makes the line fail.
    if (path.empty())
        path = set::ScreenshotPath();
    // What was sent is drawn first, no effect is caught half way, and an endless animation
    // shows its first frame.
    if (!set::WaitStill())
        return Fail(error, "the screen did not come to rest; no picture was taken");
    set::HoldAnimations(true);
    // Holding the animations can itself change the picture, so the screen has to come to rest a
    // second time before it is read.
    const bool drawn = set::WaitStill();
    const bool saved = drawn && !path.empty() && set::SaveScreen(path, osd);
    // The hold is lifted before either failure returns, which is why the two results are kept in
    // flags; an early return above would leave the animations frozen for the lines that follow.
    set::HoldAnimations(false);
    if (!drawn)
        return Fail(error, "the screen did not come to rest; no picture was taken");
    if (!saved)
        return Fail(error, "the screen could not be saved");
    std::printf("simulated set: screen saved to %s\n", path.c_str());
    // Standard output may be buffered when it is a file or pipe, while errors go to stderr at
    // once; the flush keeps messages in the order of the lines.
    std::fflush(stdout);
    return true;
}

bool FlipsLine(const std::vector<std::string>& w, std::string* error) {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
        return Fail(error, "usage: flips on|off");
    set::SetFlipLines(w[1] == "on");
    return true;
}

bool IdleLine(const std::vector<std::string>& w, std::string* error) {
    if (w.size() != 1)
        return Fail(error, "usage: idle");
    return set::WaitStill() || Fail(error, "the GUI did not come to rest in time");
}

// Sleeps on the thread that runs the lines, so a later line, quit included, waits until the time
// is over. Zero is accepted.
bool WaitLine(const std::vector<std::string>& w, std::string* error) {
    int32_t ms = -1;
    if (w.size() != 2 || !names::ParseWord(w[1], &ms) || ms < 0)
        return Fail(error, "usage: wait MS");
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return true;
}

bool ScanLine(const std::vector<std::string>& w, std::string* error) {
    int32_t n = -1;
    const bool numbered = w.size() == 3 && (w[1] == "refuse" || w[1] == "hold" || w[1] == "pace");
    // Two shapes pass: a bare on-air or nothing, and one of the three settings with a number from
    // 0 up. The branches below can rely on n being set.
    if (!(w.size() == 2 && (w[1] == "on-air" || w[1] == "nothing")) &&
        !(numbered && names::ParseWord(w[2], &n) && n >= 0))
        return Fail(error, "usage: scan on-air|nothing|refuse N|hold N|pace MS");
    // Each line starts from a default script and so replaces the one before: after "scan hold 3",
    // "scan pace 50" leaves no hold. That is also why on-air needs no branch, as it sends the
    // defaults.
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

// Every branch tests its word count and numbers in its own condition, so whatever does not fit
// falls through to the usage at the end. The calls to ParseWord there also fill n and mbps.
bool RecordLine(const std::vector<std::string>& w, std::string* error) {
    int32_t n = 0, mbps = 0;
    const std::string what = w.size() > 1 ? w[1] : "";
    const bool onOff = w.size() == 3 && (w[2] == "on" || w[2] == "off");
    if (what == "disk" && onOff) {
        if (w[2] == "on")
            sim::hgl::SetUsbDisk(true, "/mnt/usb/sda1", "vfat", 7812500, 6400000);
        else
            sim::hgl::SetUsbDisk(false);
    } else if (what == "format" && w.size() == 3 && (w[2] == "silent" || names::ParseWord(w[2], &n))) {
        // For "silent" the number is never parsed, so n stays 0 and the second argument, false,
        // says that no answer comes.
        sim::hgl::SetUsbFormatResult(n, w[2] != "silent");
    } else if (what == "speed" && w.size() == 4 && names::ParseWord(w[2], &n) &&
               names::ParseWord(w[3], &mbps)) {
        sim::hgl::SetUsbSpeedResult(n, mbps);
    } else if (what == "timeshift" && onOff) {
        // Zero is success for both calls, so a stop that is refused fails the line just as a start
        // does.
        if ((w[2] == "on" ? HGL_TIMESHIFT_START() : HGL_TIMESHIFT_STOP()) != 0)
            return Fail(error, "the middleware refused the time-shift (is a usb disk mounted?)");
    } else if (what == "advance" && w.size() == 3 && names::ParseWord(w[2], &n) && n > 0) {
        sim::hgl::AdvanceRecorder(n);
    } else {
        return Fail(
            error,
            "usage: record disk on|off | format N|silent | speed N MBPS | timeshift on|off | advance S");
    }
    return true;
}

bool StandbyLine(const std::vector<std::string>& w, std::string* error) {
    if (w.size() != 1)
        return Fail(error, "usage: standby");
    // Being in standby already is no failure, so a script may say standby twice. Otherwise Settle
    // comes first, so that what was sent before still takes effect while the GUI is up.
    if (!set::IsOn())
        std::printf("simulated set: already in standby\n");
    else if (!set::Settle() || !set::Standby())
        return Fail(error, "the GUI did not end");
    std::fflush(stdout);
    return true;
}

bool PowerOnLine(const std::vector<std::string>& w, std::string* error) {
    if (w.size() != 1)
        return Fail(error, "usage: poweron");
    // The counterpart of StandbyLine: a set that is on already gets a message, not an error.
    if (set::IsOn())
        std::printf("simulated set: already on\n");
    else if (!set::Wake())
        return Fail(error, "the GUI did not come up");
    std::fflush(stdout);
    return true;
}

bool HelpLine(const std::vector<std::string>& w, std::string* error) {
    // Too many words and an unknown topic both end in an empty text, so one test covers the two.
    const std::string text = w.size() <= 2 ? Help(w.size() > 1 ? w[1] : "", TerminalWidth()) : "";
    if (text.empty())
        return Fail(error, "usage: help [keys|events]");
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    return true;
}

// Checks the line only. The console ends because RunLine recognises this function as the verb's
// handler.
bool QuitLine(const std::vector<std::string>& w, std::string* error) {
    return w.size() == 1 || Fail(error, "usage: quit");
}

// The console's own verbs, in the order help lists them; a program adds its own (AddVerb).
const Verb kVerbs[] = {
    {"key", "NAME [up]",
     "press a remote key by name or raw code (\"help keys\"), once the GUI is at rest (as idle); \"up\" "
     "releases it",
     &KeyLine},
    {"event", "NAME|N [WORDS...]",
     "raise a middleware event by name or number with 32-bit payload words (\"help events\"); words are "
     "decimal "
     "or 0x hex",
     &EventLine},
    {"factory", "CODE [TEXT [FLAG]]",
     "send a factory command (the text as the MAC address write takes it); most act only in factory mode: "
     "factory 0x40EEFB04 enters it, 0x40EE03FC leaves it",
     &FactoryLine},
    {"command", "N [WORDS...]", "send a service-manager command (2 terminate, 3 disable, 4 enable streaming)",
     &EventLine},
    {"png", "[--osd] [PATH]",
     "save the screen as PNG (default TVGUI_SCREENSHOT) once the GUI is at rest (as idle); --osd: the bare "
     "OSD "
     "layer",
     &PngLine},
    {"idle", "", "wait until the GUI has handled everything sent and no effect, animation or menu move runs",
     &IdleLine},
    {"flips", "on|off", "print one line per flip with its frame number and the changed area", &FlipsLine},
    {"wait", "MS", "pause the script for MS milliseconds", &WaitLine},
    {"scan", "on-air|nothing|refuse N|hold N|pace MS",
     "how the next channel scans go: what is on air (the channel map), nothing found, the start refused with "
     "code N, a pause after N reports (until the scan is stopped), MS between two reports",
     &ScanLine},
    {"record", "disk on|off | format N|silent | speed N MBPS | timeshift on|off | advance S",
     "the recorder: the usb disk mounted or not, what the next format and speed test answer (status N; "
     "silent: "
     "no answer), live TV paused into the time-shift buffer or back, the clock S seconds on",
     &RecordLine},
    {"standby", "", "terminate the GUI and go to standby (the power key wakes the set)", &StandbyLine},
    {"poweron", "", "power the set on again, as its power key does", &PowerOnLine},
    {"help", "[keys|events]", "this text, the key names, the event names", &HelpLine},
    {"quit", "", "let every key and event sent run to completion, then power off and end", &QuitLine},
    {"#", "text", "a comment", nullptr},
};

// A static inside a function is built at the first call, so verbs can be added even while other
// files' globals are still being initialised.
std::vector<Verb>& AddedVerbs() {
    static std::vector<Verb> verbs;
    return verbs;
}

// Added verbs are searched first, so a program can take over one of the console's names; help then
// lists both entries. The "#" row has no handler and is there for help only. The pointer into
// AddedVerbs holds until AddVerb next grows the list.
const Verb* FindVerb(const std::string& name) {
    for (const Verb& v : AddedVerbs())
        if (name == v.name)
            return &v;
    for (const Verb& v : kVerbs)
        if (name == v.name && v.handler)
            return &v;
    return nullptr;
}

// Column of the verbs' descriptions; a longer usage puts its description on the next line, and
// a narrow terminal all of them, nearer the margin.
constexpr size_t kAboutColumn = 27;
constexpr size_t kNarrowAboutColumn = 6;
// The width of help where no terminal says one (a log, a pipe, a file).
constexpr size_t kHelpWidth = 100;

// Appends the words of text to out, whose last line holds column characters, breaking at
// spaces to margin so that no line passes the width (but for a word longer than the room).
void AppendWords(std::string& out, size_t& column, const std::string& text, size_t margin, size_t width) {
    bool first = true;
    std::istringstream words(text);
    for (std::string word; words >> word; first = false) {
        // The 1 is the space before the word. At width 100 and column 95 a word of four still
        // fits, ending at 100, and one of five goes to the next line.
        if (!first && column + 1 + word.size() > width) {
            out += "\n" + std::string(margin, ' ');
            column = margin;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
}

// One verb's entry: its usage (continued four columns in), and from the description column on
// what it does.
std::string Entry(const Verb& v, size_t width) {
    // From 57 columns up (27 + 30) descriptions start at column 27, below that at 6: a width of 80
    // takes the first, 50 the second.
    const size_t about = width >= kAboutColumn + 30 ? kAboutColumn : kNarrowAboutColumn;
    std::string out = "  ";
    size_t column = 2;
    // A verb without arguments leaves a trailing space here, which the word split drops.
    AppendWords(out, column, std::string(v.name) + " " + v.arguments, 4, width);
    // At least two spaces must part usage and description. "event NAME|N [WORDS...]" ends at
    // column 25 and keeps its description beside it at 27; "factory CODE [TEXT [FLAG]]" ends at 28
    // and sends it to the next line. The subtraction below cannot go under zero for the same
    // reason.
    if (column + 2 > about) {
        out += "\n";
        column = 0;
    }
    out.append(about - column, ' ');
    column = about;
    AppendWords(out, column, v.about, about, width);
    return out + "\n";
}

} // namespace

std::string Quote(const std::string& text, size_t limit, bool utf8) {
    std::string out = "\"";
    size_t shown = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx are not counted, so the limit is in characters and the cut
        // never falls inside one.
        const bool continuation = utf8 && (c & 0xC0) == 0x80; // part of the character before
        // Reached only when a further character comes, so a text of exactly limit characters is
        // shown whole and without dots.
        if (shown == limit && !continuation) {
            out += "...";
            break;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7F || (c > 0x7F && !utf8)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
        if (!continuation)
            ++shown;
    }
    return out + "\"";
}

// Works line by line and ends each with a line break, even if the text's last line had none.
std::string Wrap(const std::string& text, size_t width) {
    if (width == 0)
        return text;
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // A line of spaces only has no first character; the min turns that into its length.
        const size_t lead = std::min(line.find_first_not_of(' '), line.size());
        const size_t gap = line.find("  ", lead);
        // For two spaces, "ab", four spaces and "text", lead is 2, gap 4 and column 8, so
        // continuation lines start under "text".
        const size_t column = gap == std::string::npos ? std::string::npos : line.find_first_not_of(' ', gap);
        // A description column in the right half would leave too little room, so it gives way to
        // lead + 4, and that in turn to 4.
        size_t indent = column != std::string::npos && column < width / 2 ? column : lead + 4;
        if (indent >= width / 2)
            indent = 4;
        size_t at = 0;
        std::string prefix;
        while (line.size() - at + prefix.size() > width) {
            const size_t room = width - prefix.size();
            // The search starts one past the room, since a space right there means that the piece
            // before it fills the line exactly.
            size_t cut = line.rfind(' ', at + room);
            // A cut at the start of the piece, or inside the first line's indentation, would put
            // out nothing and make no progress. The next space further on is taken instead: at
            // width 10, "abcdefghijklmn op" breaks at 14 and gives "abcdefghijklmn", then "op"
            // indented by 4.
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
        // An empty input line has nothing left and no prefix, and still comes out as a blank line.
        if (at < line.size() || prefix.empty())
            out += prefix + line.substr(at) + "\n";
    }
    return out;
}

size_t TerminalWidth() {
    winsize w{};
    // Under 40 columns counts as no width, which also covers a terminal that reports 0. While
    // sim::log has taken over standard output the descriptor is a pipe, so the answer is 0 then
    // too.
    if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) != 0 || w.ws_col < 40)
        return 0;
    return w.ws_col;
}

std::string Help(const std::string& topic, size_t width) {
    if (width == 0)
        width = kHelpWidth;
    std::ostringstream out;
    if (topic.empty()) {
        out << "Lines of the console (from --script FILE, TVGUI_SCRIPT, then the terminal):\n";
        // Entry breaks its own lines, so this topic does not go through Wrap as the other two do.
        for (const Verb& v : kVerbs)
            out << Entry(v, width);
        for (const Verb& v : AddedVerbs())
            out << Entry(v, width);
        return out.str();
    }
    if (topic == "keys") {
        out << "Keys (key NAME, or key RAW-CODE), with the PC key that presses them in the window (--window):\n";
        for (const names::Key& k : names::Keys()) {
            // A row has to fit into 179 characters with its line break; snprintf cuts what goes
            // beyond.
            char line[180];
            std::snprintf(line, sizeof line, "  %-14s %4d  %-10s %s\n", k.name, int(k.raw),
                          names::PcKeyLabel(k.name).c_str(), k.about);
            out << line;
        }
        out << "Other names:";
        for (const names::Alias& a : names::KeyAliases())
            out << " " << a.name << " (" << a.key << ")";
        out << "\n";
        return Wrap(out.str(), width);
    }
    if (topic == "events") {
        out << "Middleware events (event NAME [WORDS...], or event NUMBER [WORDS...]):\n";
        for (const names::Event& e : names::Events()) {
            char line[200];
            std::snprintf(line, sizeof line, "  %-26s %4u  %s\n", e.name, unsigned(e.number), e.words);
            out << line;
        }
        return Wrap(out.str(), width);
    }
    return {};
}

// A Verb holds bare pointers and they are copied as such, so its strings must live as long as the
// console is used; literals do.
void AddVerb(const Verb& verb) {
    for (Verb& v : AddedVerbs())
        if (std::string(v.name) == verb.name) {
            v = verb;
            return;
        }
    AddedVerbs().push_back(verb);
}

LineResult RunLine(const std::string& line, std::string* error) {
    const std::vector<std::string> w = Words(line);
    // A word is never empty, so its first character can be read. "#note" without a space is a
    // comment too.
    if (w.empty() || w[0][0] == '#')
        return LineResult::Done;
    const Verb* verb = FindVerb(w[0]);
    if (!verb) {
        Fail(error, "unknown line " + Quote(line) + " (help lists the lines)");
        return LineResult::Failed;
    }
    // The handler writes to a local text, so it works when error is null, and an empty text can be
    // told apart and replaced by the usage from the table.
    std::string text;
    if (!verb->handler(w, &text)) {
        const std::string usage =
            std::string("usage: ") + verb->name + (*verb->arguments ? " " : "") + verb->arguments;
        Fail(error, text.empty() ? usage : text);
        return LineResult::Failed;
    }
    // Goes by the handler, not the name: a verb added as "quit" with another handler would not end
    // the console.
    return verb->handler == &QuitLine ? LineResult::Quit : LineResult::Done;
}

void LineQueue::Push(std::string line) {
    std::lock_guard<std::mutex> l(lock_);
    // A line pushed after End is dropped without a message, so nothing follows the end.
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
    // The condition is tested again at every wake-up, so a stray one does no harm. Lines pushed
    // before End are still handed out; false comes only once the queue is both ended and empty.
    ready_.wait(l, [this] { return !lines_.empty() || ended_; });
    if (lines_.empty())
        return false;
    *line = std::move(lines_.front());
    lines_.pop_front();
    return true;
}

namespace {
// Declared ahead because both forms of Run stand before the definition.
int RunLines(const std::string& scriptPath, const std::function<bool(std::string*)>& next);
} // namespace

int Run(const std::string& scriptPath, std::istream& input) {
    return RunLines(scriptPath, [&input](std::string* line) { return bool(std::getline(input, *line)); });
}

// Blocks while the queue is empty, so some other thread has to push "quit" or call End for this to
// return.
int Run(const std::string& scriptPath, LineQueue& input) {
    return RunLines(scriptPath, [&input](std::string* line) { return input.Next(line); });
}

namespace {

int RunLines(const std::string& scriptPath, const std::function<bool(std::string*)>& next) {
    std::ifstream script;
    // The script is opened before the set wakes, so a wrong path ends the run before any line has
    // had an effect.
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
    // Shared by both passes below: a quit in the script also keeps the input from being read,
    // since running is tested before the next line is fetched.
    bool running = true;
    auto run = [&running](const std::function<bool(std::string*)>& lines) {
        std::string line, error;
        while (running && lines(&line)) {
            // RunLine leaves error alone when a line is done, so an old message would be printed
            // again without this.
            error.clear();
            // Only quit stops the loop. A failed line prints its message and the script goes on,
            // with 0 still returned at the end.
            running = RunLine(line, &error) != LineResult::Quit;
            if (!error.empty())
                std::fprintf(stderr, "simulated set: %s\n", error.c_str());
        }
    };
    if (script.is_open())
        run([&script](std::string* line) { return bool(std::getline(script, *line)); });
    run(next);
    // A standby line may have ended the GUI already. Otherwise a Settle that runs out of time is
    // reported and Standby is tried even so.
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
