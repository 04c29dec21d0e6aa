/*
 * Turns key names, event names and numbers given as text into codes, and codes back into names or
 * PC key labels. The constant tables hold the data. Build joins the named keys with generated
 * ones, and each list is made on first use and then handed out by reference, unchanged. KeyCode
 * and EventNumber look for a name first and leave the rest to ParseNumber, which takes the whole
 * text or nothing. ParseWord goes straight to ParseNumber, as words have no names.
 */
#include "platform/sim/names.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>

namespace sim::names {
namespace {

// The remote's keys with a name of their own; the keyboard rows (letters and punctuation)
// and the remote's unlabelled keys are added by Build.
const Key kNamed[] = {
    {"power", 2, "power (in standby: wake the set)"},
    {"picture", 6, "picture mode"},
    {"aspect", 7, "picture size"},
    {"input", 8, "input source"},
    {"0", 9, "digit 0"},
    {"1", 10, "digit 1"},
    {"2", 11, "digit 2"},
    {"3", 12, "digit 3"},
    {"4", 13, "digit 4"},
    {"5", 14, "digit 5"},
    {"6", 15, "digit 6"},
    {"7", 16, "digit 7"},
    {"8", 17, "digit 8"},
    {"9", 18, "digit 9"},
    {"dot", 19, "dot / dash of a channel number"},
    {"ok", 20, "OK"},
    {"guide", 21, "programme guide"},
    {"menu", 23, "menu"},
    {"info", 24, "information"},
    {"exit", 25, "exit: close every screen"},
    {"rewind", 29, "rewind"},
    {"left", 30, "left"},
    {"right", 31, "right"},
    {"up", 32, "up"},
    {"down", 33, "down"},
    {"vol+", 34, "volume up"},
    {"vol-", 35, "volume down"},
    {"mute", 36, "mute"},
    {"ch+", 37, "channel up"},
    {"ch-", 38, "channel down"},
    {"audio", 40, "analog audio (MTS)"},
    {"cc", 42, "closed captions"},
    {"sleep", 46, "sleep timer"},
    {"3d", 49, "3D"},
    {"factory", 61, "factory menu"},
    {"play", 102, "play"},
    {"stop", 103, "stop"},
    {"pause", 104, "pause"},
    {"page-up", 107, "page up"},
    {"page-down", 108, "page down"},
    {"scroll-up", 109, "scroll a text one page up"},
    {"scroll-down", 110, "scroll a text one page down"},
    {"record", 111, "record"},
    {"red", 112, "red colour key"},
    {"green", 113, "green colour key"},
    {"yellow", 114, "yellow colour key"},
    {"blue", 115, "blue colour key"},
    {"quick", 119, "quick menu"},
    {"back", 134, "back one screen"},
    {"space", 193, "keyboard: space"},
    {"fp-power", 255, "front panel: power"},
    {"fp-vol+", 256, "front panel: volume up"},
    {"fp-vol-", 257, "front panel: volume down"},
    {"fp-ch+", 258, "front panel: channel up"},
    {"fp-ch-", 259, "front panel: channel down"},
    {"fp-menu", 260, "front panel: menu"},
    {"fp-input", 261, "front panel: input"},
    {"prev-page", 275, "previous page"},
    {"next-page", 276, "next page"},
};

// Raw codes of the remote's further keys: named by their code.
const int16_t kUnlabelled[] = {3,   26,  27,  28,  39,  54,  55,  56,  58,  62,  75,  76,  77,  78,  79,
                               91,  92,  121, 122, 123, 133, 188, 229, 230, 262, 263, 265, 266, 267, 268,
                               269, 270, 272, 273, 274, 277, 278};

// Keyboard keys 190 to 224 by the character they type (0: none).
const char kPunctuation[] = "/=; ,@!#$%^&*~?.-<>[]()\\+:\0\"_";

// Run once, by the static in Keys. Every run appends its texts to the same store, so further runs
// would use up the reserved room.
std::vector<Key> Build() {
    // Key holds bare pointers, so the strings made here need an owner that outlives the returned
    // vector.
    static std::vector<std::string> texts; // names and descriptions made here live for the process
    // The vector must not grow past this: a reallocation moves the strings, and the characters of
    // a short one usually lie inside the string object, so pointers already handed out would
    // dangle. One run keeps 123 texts: 37 unlabelled keys, 52 letters and 34 keyboard codes.
    texts.reserve(256);
    auto keep = [](std::string s) { return texts.emplace_back(std::move(s)).c_str(); };
    std::vector<Key> keys(std::begin(kNamed), std::end(kNamed));
    for (int16_t raw : kUnlabelled)
        keys.push_back({keep("remote-" + std::to_string(raw)), raw, "a further key of the remote"});
    // Capitals take 136 to 161 and small letters 162 to 187, so i = 2 gives "char-C" as 138 and
    // "char-c" as 164.
    for (int i = 0; i < 26; ++i) {
        keys.push_back({keep(std::string("char-") + char('A' + i)), int32_t(136 + i), "keyboard: capital letter"});
        keys.push_back({keep(std::string("char-") + char('a' + i)), int32_t(162 + i), "keyboard: small letter"});
    }
    for (int raw = 190; raw <= 224; ++raw) {
        // Code 193 is already in kNamed; adding it here as well would list that raw code twice.
        if (raw == 193)
            continue; // "space"
        const size_t at = size_t(raw - 190);
        // The size less one leaves out only the closing zero. A strlen would stop at the zero
        // inside the table (index 26, code 216) and lose the two characters after it. Codes 219 to
        // 224 lie past the end and also get 0.
        const char c = at < sizeof kPunctuation - 1 ? kPunctuation[at] : 0;
        // Code 190 becomes "char-/", while 216 and 219 become "remote-216" and "remote-219".
        if (c)
            keys.push_back({keep(std::string("char-") + c), raw, "keyboard: punctuation"});
        else
            keys.push_back({keep("remote-" + std::to_string(raw)), raw, "a further key of the keyboard"});
    }
    // The parts were appended table by table, so their codes are interleaved until this sort. No
    // code occurs twice, so the order is fully determined.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.raw < b.raw; });
    return keys;
}

// Each target must be a name in Keys, since KeyCode fetches it with at(), which throws for a
// missing one. Here "return" is the remote's back key, whereas the PC's Return key presses "ok".
const Alias kAliases[] = {{"source", "input"}, {"return", "back"}, {"select", "ok"}, {"enter", "ok"}};

// "+" is Shift and "=" on US layouts, a key of its own on others.
const PcKey kPcKeys[] = {
    {"Up", "up", {"Up"}},
    {"Down", "down", {"Down"}},
    {"Left", "left", {"Left"}},
    {"Right", "right", {"Right"}},
    {"Enter", "ok", {"Return", "Keypad Enter"}},
    {"Escape", "exit", {"Escape"}},
    {"Backspace", "back", {"Backspace"}},
    {"M", "menu", {"M"}},
    {"I", "info", {"I"}},
    {"G", "guide", {"G"}},
    {"S", "input", {"S"}},
    {"0", "0", {"0", "Keypad 0"}},
    {"1", "1", {"1", "Keypad 1"}},
    {"2", "2", {"2", "Keypad 2"}},
    {"3", "3", {"3", "Keypad 3"}},
    {"4", "4", {"4", "Keypad 4"}},
    {"5", "5", {"5", "Keypad 5"}},
    {"6", "6", {"6", "Keypad 6"}},
    {"7", "7", {"7", "Keypad 7"}},
    {"8", "8", {"8", "Keypad 8"}},
    {"9", "9", {"9", "Keypad 9"}},
    {".", "dot", {".", "Keypad ."}},
    {"+", "vol+", {"+", "=", "Keypad +"}},
    {"-", "vol-", {"-", "Keypad -"}},
    {"Page Up", "ch+", {"PageUp"}},
    {"Page Down", "ch-", {"PageDown"}},
    {"Q", "quick", {"Q"}},
    {"F1", "red", {"F1"}},
    {"F2", "green", {"F2"}},
    {"F3", "yellow", {"F3"}},
    {"F4", "blue", {"F4"}},
    {"P", "power", {"P"}},
};

// The last column is text for the event list; no lookup here checks a payload against it. A number
// without a row can still be given to EventNumber as a number.
const Event kEvents[] = {
    {"wakeup", 3, "REASON (1 power, 2 timer, 3 force on, 4 device, 5 aging)"},
    {"standby", 4, "REASON"},
    {"source-acquired", 5, "WINDOW SOURCE"},
    {"source-not-acquired", 6, "WINDOW SOURCE REASON (1 no signal, 2 invalid format, 4 rating lock)"},
    {"full-scan-progress", 8, "RF WORD PROGRESS ... (scan progress record)"},
    {"full-scan-completed", 9, ""},
    {"full-scan-aborted", 10, ""},
    {"single-scan-completed", 12, "RF WORD PROGRESS ... (scan progress record)"},
    {"single-scan-aborted", 13, ""},
    {"channel-acquired", 19, "WINDOW MAJOR MINOR"},
    {"channel-not-acquired", 20, "WINDOW MAJOR MINOR REASON (1 no lock, 2 not in stream, 3 no video, 4 channel lock, 5 rating lock)"},
    {"channel-map-full", 21, ""},
    {"channel-map-empty", 22, "WINDOW"},
    {"rating-region-updated", 24, "REGION"},
    {"video-resolution-changed", 26, ""},
    {"pvr-perf-status", 57, "WORD STATUS TOTAL-MB FREE-MB ..."},
    {"hdmi-source-name-updated", 70, "SOURCE NAME-WORDS..."},
    {"source-signal-detected", 71, "SOURCE BYTE"},
    {"update-osd-string", 73, "STRING-ID TEXT-WORDS..."},
    {"cec-deck-status", 74, "VALUE"},
    {"cec-features-status", 75, ""},
    {"cec-audio-status", 77, "VALUE"},
    {"network-test-results", 81, "WORD WORD WORD"},
    {"wlan-scan-complete", 82, "STATUS"},
    {"wlan-connect-complete", 84, "STATUS (2 complete)"},
    {"network-status", 85, "STATUS (0 wired down, 1 wired up, 3 wireless up, 5 wireless down)"},
    {"yahoo-on", 88, ""},
    {"yahoo-off", 89, ""},
    {"usb-over-current", 105, ""},
    {"factory-command", 106, "KIND DATA..."},
    {"report-3d-mode", 107, "WINDOW SOURCE BYTES"},
    {"register-table-changed", 108, "KEY-TEXT-WORDS..."},
    {"tv101-state", 109, "STATE"},
    {"external-app-status", 110, ""},
    {"record-status", 111, "TUNER STATUS"},
    {"usb-format", 112, "STATUS"},
    {"timer-standby", 113, "VALUE"},
    {"epg-scan-progress", 114, "WORD WORD-WITH-COUNTS MAJOR MINOR (EPG scan record)"},
    {"epg-scan-completed", 115, ""},
    {"epg-scan-aborted", 116, ""},
    {"timer-record-warning", 117, "VALUE"},
};

// The whole text as a number in [lo, hi]; false for anything else (no sign for unsigned).
bool ParseNumber(const std::string& text, long long lo, long long hi, long long* out) {
    // On every failure out keeps its old value.
    if (text.empty() || text.size() > 24)
        return false;
    // strtoll would skip leading blanks, so " 5" has to be refused before the call.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise look like a new one.
    errno = 0;
    char* end = nullptr;
    // Base 0 reads the base from the prefix: 0x10 is 16, and a leading 0 means octal, so 010 is 8.
    const long long v = std::strtoll(text.c_str(), &end, 0);
    // The end pointer must reach the end of the text, which refuses "12x" and text without digits.
    if (errno || end != text.c_str() + text.size() || v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

} // namespace

const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = Build();
    return keys;
}

const std::vector<Alias>& KeyAliases() {
    static const std::vector<Alias> aliases(std::begin(kAliases), std::end(kAliases));
    return aliases;
}

// Names win over numbers: "5" is the digit key with raw code 14, while "0x5" is raw code 5. "12"
// is no name, so it is raw code 12, the key of digit 3.
int32_t KeyCode(const std::string& name) {
    static const std::map<std::string, int32_t> byName = [] {
        std::map<std::string, int32_t> m;
        for (const Key& k : Keys())
            m[k.name] = k.raw;
        // Aliases go in after the names because at() needs the target to be there already.
        for (const Alias& a : KeyAliases())
            m[a.name] = m.at(a.key);
        return m;
    }();
    auto k = byName.find(name);
    if (k != byName.end())
        return k->second;
    long long raw = 0;
    // The number need not belong to a listed key. As the range starts at 0, -1 can only mean
    // failure.
    return ParseNumber(name, 0, 0xFFFF, &raw) ? int32_t(raw) : -1;
}

// Gives the name from Keys, not an alias: 20 is "ok", never "select" or "enter".
std::string KeyName(int32_t raw) {
    for (const Key& k : Keys())
        if (k.raw == raw)
            return k.name;
    return {};
}

const std::vector<PcKey>& PcKeys() {
    static const std::vector<PcKey> keys(std::begin(kPcKeys), std::end(kPcKeys));
    return keys;
}

// Expects the name from Keys; an alias such as "source" matches no row, because the row holds
// "input".
std::string PcKeyLabel(const std::string& remote) {
    for (const PcKey& k : PcKeys())
        if (remote == k.remote)
            return k.label;
    return {};
}

const std::vector<Event>& Events() {
    static const std::vector<Event> events(std::begin(kEvents), std::end(kEvents));
    return events;
}

// The result is 64 bits wide so that -1 stays distinct from 0xFFFFFFFF, which is a valid number.
int64_t EventNumber(const std::string& name) {
    for (const Event& e : Events())
        if (name == e.name)
            return e.number;
    long long n = 0;
    return ParseNumber(name, 0, 0xFFFFFFFFLL, &n) ? int64_t(n) : -1;
}

bool ParseWord(const std::string& text, int32_t* word) {
    long long v = 0;
    // Hex words may be written as the unsigned bit pattern (0xFFFFFFFF for -1).
    if (!ParseNumber(text, INT32_MIN, UINT32_MAX, &v))
        return false;
    // Only hex text may use the upper half of the unsigned range: 0xFFFFFFFF becomes -1, but
    // 4294967295 is refused. The rfind from position 0 tests just the start of the text.
    if (v > INT32_MAX && text.rfind("0x", 0) != 0 && text.rfind("0X", 0) != 0)
        return false;
    *word = int32_t(uint32_t(v));
    return true;
}

} // namespace sim::names
