// Names of the remote's and the front panel's keys and of the middleware's events, as the
// simulated set's console reads and lists them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim::names {

struct Key {
    const char* name;
    int32_t raw;       // the remote's (or front panel's) raw code
    const char* about; // what the key is, for the key list
};
// Every key that the GUI translates, in raw-code order; each raw code once.
const std::vector<Key>& Keys();
// Other names that scripts may use for a key ("exit" for "back", "source" for "input").
struct Alias {
    const char* name;
    const char* key;
};
const std::vector<Alias>& KeyAliases();

// The raw code of a key name, an alias, a single digit or a number (decimal or 0x hex, 0 to
// 65535); -1 for anything else (control bytes, trailing text, empty).
int32_t KeyCode(const std::string& name);
// The name of a raw code; empty when the code has none.
std::string KeyName(int32_t raw);

// The PC keyboard as the remote in the simulated set's window: one row per remote key, with
// the PC keys that press it by their SDL key names (the label is what people read).
struct PcKey {
    const char* label;
    const char* remote; // the key's name in Keys()
    const char* sdl[3]; // SDL key names; unused entries are null
};
const std::vector<PcKey>& PcKeys();
// The label of the PC key that presses a remote key; empty when none does.
std::string PcKeyLabel(const std::string& remote);

struct Event {
    const char* name;
    uint32_t number; // as the middleware raises it
    const char* words; // the payload words it carries, for the event list
};
const std::vector<Event>& Events();
// The number of an event name or of a number (0 to 0xFFFFFFFF); -1 for anything else.
int64_t EventNumber(const std::string& name);

// A 32-bit integer word (decimal, or 0x hex; negative allowed); false for anything else.
bool ParseWord(const std::string& text, int32_t* word);

} // namespace sim::names
