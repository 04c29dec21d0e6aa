// The manager's register table: string and float values by key, shared by the processes of the
// set. A client that registered for a key's changes is told of each change as the register-table
// command, with the key as its text, from the manager's thread.
#include "platform/nexus/sim.h"
#include "platform/nusk/nusk.h"
#include "platform/nusk/nusk_sim.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// Guards the four containers below. Code that sends a notice lets go of it first.
std::mutex g_lock;
// Strings and floats are separate tables, so one key can hold a value in both. The put counts and
// the notices go by key alone and cover both tables.
std::map<std::string, std::string> g_strings;
std::map<std::string, float> g_floats;
std::map<std::string, int> g_puts;
std::set<std::string> g_notices;

// The constructor of the static object adds the reset hook during static initialisation, so no
// other code has to call it.
struct Registrar {
    Registrar() {
        sim::OnReset([] {
            std::lock_guard<std::mutex> l(g_lock);
            g_strings.clear();
            g_floats.clear();
            g_puts.clear();
            g_notices.clear();
        });
    }
} g_registrar;

// Keys are texts of at most 127 characters.
std::string Key(const char* key) {
    // A null key becomes the empty string, which lets the calls below build their log text before
    // they test for null. strnlen stops at 127 characters, so a longer text is cut.
    return key ? std::string(key, strnlen(key, 127)) : std::string();
}

// Under g_lock: true when the stored value changed and someone registered for the key.
template <class T> bool Store(std::map<std::string, T>& table, const std::string& key, const T& value) {
    // try_emplace leaves an existing value alone, so the old one can still be compared. With a
    // notice registered, putting 5, 5 and 6 under a new key returns true, false and true: the
    // first put counts as a change whatever its value.
    auto [at, added] = table.try_emplace(key, value);
    const bool changed = added || at->second != value;
    at->second = value;
    return changed && g_notices.count(key) != 0;
}

// Call this without g_lock held. The terminator is part of the data, so the key "ab" is sent as
// three bytes.
void Notify(const std::string& key) {
    std::vector<uint8_t> text(key.begin(), key.end());
    text.push_back(0);
    sim::nusk::SendCommand(NUSK_COMMAND_REGISTER_TABLE_CHANGED, text);
}

} // namespace

extern "C" {

int NUSK_RegisterTableGetString(const char* key, char* value, int32_t size) {
    if (int rc = sim::Enter("NUSK_RegisterTableGetString", nullptr, Key(key)))
        return rc;
    if (!key || !value || size <= 0)
        return NUSK_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    auto v = g_strings.find(Key(key));
    if (v == g_strings.end())
        return NUSK_ERROR;
    // One byte is kept for the terminator: with size 4, "hello" comes back as "hel". A cut value
    // still returns 0, so the caller is not told of it.
    const size_t n = std::min(v->second.size(), size_t(size) - 1);
    std::memcpy(value, v->second.data(), n);
    value[n] = 0;
    return 0;
}

int NUSK_RegisterTablePutString(const char* key, const char* value, int32_t length) {
    if (int rc = sim::Enter("NUSK_RegisterTablePutString", nullptr,
                            Key(key) + " " + (value ? std::string(value, strnlen(value, 127)) : "")))
        return rc;
    if (!key || !value || length < 0)
        return NUSK_ERROR;
    bool notify = false;
    {
        std::lock_guard<std::mutex> l(g_lock);
        // The stored text ends at the terminator, at length or at 127 characters, whichever comes
        // first. With length 200, a text of 150 characters is stored as its first 127.
        notify = Store(g_strings, Key(key),
                       std::string(value, strnlen(value, std::min<size_t>(size_t(length), 127))));
        // Counts each accepted put, even one that leaves the value as it was. SetRegisterString
        // does not count, so RegisterPuts shows just what came through the C calls.
        ++g_puts[Key(key)];
    }
    // Sent after the block above has released g_lock, so a table call made while the command is
    // handled does not wait for this one.
    if (notify)
        Notify(Key(key));
    return 0;
}

int NUSK_RegisterTableGetFloat(const char* key, float* value) {
    if (int rc = sim::Enter("NUSK_RegisterTableGetFloat", nullptr, Key(key)))
        return rc;
    if (!key || !value)
        return NUSK_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    auto v = g_floats.find(Key(key));
    if (v == g_floats.end())
        return NUSK_ERROR;
    *value = v->second;
    return 0;
}

int NUSK_RegisterTablePutFloat(const char* key, float value) {
    if (int rc = sim::Enter("NUSK_RegisterTablePutFloat", nullptr, Key(key) + " " + std::to_string(value)))
        return rc;
    if (!key)
        return NUSK_ERROR;
    bool notify = false;
    {
        std::lock_guard<std::mutex> l(g_lock);
        // Floats are compared exactly, with no tolerance. A NaN differs from itself, so putting
        // NaN again counts as a change each time.
        notify = Store(g_floats, Key(key), value);
        ++g_puts[Key(key)];
    }
    if (notify)
        Notify(Key(key));
    return 0;
}

int NUSK_RegisterTableRegisterValueChangeNotice(const char* key, int32_t mode) {
    if (int rc = sim::Enter("NUSK_RegisterTableRegisterValueChangeNotice", nullptr,
                            Key(key) + " " + std::to_string(mode)))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // Registrations are a set and are not counted: after two for the same key, one unregister ends
    // them both. The mode goes to the log and does not affect the entry.
    g_notices.insert(Key(key));
    return 0;
}

int NUSK_RegisterTableUnregisterValueChangeNotice(const char* key, int32_t mode) {
    if (int rc = sim::Enter("NUSK_RegisterTableUnregisterValueChangeNotice", nullptr,
                            Key(key) + " " + std::to_string(mode)))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // Removing a key that was not registered changes nothing and still returns 0.
    g_notices.erase(Key(key));
    return 0;
}

} // extern "C"

namespace sim::nusk {

std::string RegisterString(const std::string& key) {
    std::lock_guard<std::mutex> l(g_lock);
    auto v = g_strings.find(key);
    // A key that was never stored and one that holds an empty text give the same answer.
    return v == g_strings.end() ? std::string() : v->second;
}

void SetRegisterString(const std::string& key, const std::string& value) {
    bool notify = false;
    {
        std::lock_guard<std::mutex> l(g_lock);
        // The key is used as given, without the cut that Key makes, so it must have at most 127
        // characters to match what the C calls look up.
        notify = Store(g_strings, key, value);
    }
    if (notify)
        Notify(key);
}

int RegisterPuts(const std::string& key) {
    std::lock_guard<std::mutex> l(g_lock);
    auto v = g_puts.find(key);
    return v == g_puts.end() ? 0 : v->second;
}

bool NoticeRegistered(const std::string& key) {
    std::lock_guard<std::mutex> l(g_lock);
    return g_notices.count(key) != 0;
}

} // namespace sim::nusk
