/*
 * Answers the C-linkage property, factory, tuning and scaling calls from one in-memory Manager,
 * and gives the sim::tuzk functions a way to seed and inspect what it holds. A C call first passes
 * its name and printed arguments to sim::Enter and returns any nonzero result at once; only then
 * does it check its arguments and, where it has state to touch, take the lock and read or change
 * the Manager. The sim::tuzk functions reach the same state under the same lock but bypass
 * sim::Enter. State lasts until Reset or the hook given to sim::OnReset clears it.
 */
#include "platform/tuzk/tuzk.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/nexus/sim.h"
#include "src/KEST/kest.h"

namespace {

using Key = std::tuple<int32_t, int32_t, int32_t>; // path, source, property

// The factory flags, one row per getter and setter pair.
struct FactoryFlagRow {
    const char* getter;
    const char* setter;
};
// A row's index is also the index of its value in Manager::flags, so both names of a pair lead to
// the same word. The names must match the strings that the C functions below pass to GetFlag and
// SetFlag, letter for letter.
constexpr FactoryFlagRow kFactoryFlags[] = {
    {"TUZK_FactoryMode", "tuzk_factory_set_facflag"},
    {"tuzk_factory_get_burnflag", "tuzk_factory_set_burnflag"},
    {"tuzk_factory_get_standbyflag", "tuzk_factory_set_standbyflag"},
};
constexpr size_t kFlags = std::size(kFactoryFlags);

// All fields are guarded by m, which is not recursive: code that holds it must not call a function
// that locks it again.
struct Manager {
    std::mutex m;
    std::map<Key, int32_t> properties;
    // Kept apart from properties, so that a missing entry can be reported as a failure and resets
    // of the path properties leave it alone.
    std::map<Key, int32_t> autoProperties; // path unused (0): per source and property
    // Keyed by the name of the C function that did the reset and the path, without the source; the
    // value is the last preset given.
    std::map<std::pair<std::string, int32_t>, uint32_t> presetResets;
    std::pair<uint32_t, uint32_t> timerVolume{}, setSource{};
    uint32_t flags[kFlags] = {};
    std::vector<sim::tuzk::ScalingRequest> scaling;
    std::vector<std::pair<int32_t, int32_t>> tuned;
    bool initialised = false;
    bool factory = false;
    std::map<int32_t, uint64_t> propertyReads; // completed TUZK_GetPathProperty reads, by id

    // Does not lock: the caller must already hold m. A field added to the struct has to be cleared
    // here too, or its value survives a reset.
    void Clear() {
        properties.clear();
        autoProperties.clear();
        presetResets.clear();
        timerVolume = setSource = {};
        std::fill(std::begin(flags), std::end(flags), 0u);
        scaling.clear();
        tuned.clear();
        propertyReads.clear();
        initialised = false;
        factory = false;
    }
};

// The Manager is built on first use and the reset hook is registered with it, so exactly once. The
// object is never deleted, which keeps the pointer captured by the hook valid until the process
// ends.
Manager& TheManager() {
    static Manager* mgr = [] {
        auto* m = new Manager;
        sim::OnReset([m] {
            std::lock_guard<std::mutex> g(m->m);
            m->Clear();
        });
        return m;
    }();
    return *mgr;
}

// Accepts one closed span, from the first audio id to the last video id, so any id lying between
// the two groups passes as well.
bool ValidId(int32_t id) { return id >= TUZK_PROPERTY_FIRST_AUDIO && id <= TUZK_PROPERTY_LAST_VIDEO; }

// Builds the argument text for sim::Enter: the path, its current source, then the extra values,
// joined by commas. Path 0 on source 3 with extras 5 and 1 gives "0,3,5,1"; a null path gives
// "null,5,1", so a call with no path can still be reported.
std::string PathArgs(const KEST_PATH* path, std::initializer_list<long long> more = {}) {
    std::string s = path ? std::to_string(path->thisPath) + "," + std::to_string(path->info.sourceId) : "null";
    for (long long v : more)
        s.append(",").append(std::to_string(v));
    return s;
}

// Dereferences path, so callers check it for null first. The source is read at the time of the
// call: once the path changes source, the same id refers to another entry, and the old source's
// value stays stored.
Key KeyOf(const KEST_PATH* path, int32_t id) {
    return {static_cast<int32_t>(path->thisPath), path->info.sourceId, id};
}

// Unsets the properties first..last of the path's current source.
int ResetRange(const char* name, KEST_PATH* path, int32_t first, int32_t last) {
    if (int rc = sim::Enter(name, path, PathArgs(path)))
        return rc;
    if (!path)
        return 1;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    // Keys sort by path, then source, then property, so one source's ids lie side by side. For
    // path 0 and source 2 this erases from {0,2,first} up to and including {0,2,last}; {0,3,first}
    // sorts after that and stays. With nothing stored in the range the erase does nothing.
    m.properties.erase(m.properties.lower_bound(KeyOf(path, first)), m.properties.upper_bound(KeyOf(path, last)));
    return 0;
}

// Only records the request; stored properties are not changed. A later reset through the same
// function on the same path replaces the earlier preset.
int ResetPreset(const char* name, KEST_PATH* path, uint32_t preset) {
    if (int rc = sim::Enter(name, path, PathArgs(path, {preset})))
        return rc;
    if (!path)
        return 1;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    m.presetResets[{name, static_cast<int32_t>(path->thisPath)}] = preset;
    return 0;
}

// The member pointer selects which pair is written, so the two words are always replaced together
// under one lock.
int Words(const char* name, std::pair<uint32_t, uint32_t> Manager::*field, uint32_t first, uint32_t second) {
    if (int rc = sim::Enter(name, nullptr, std::to_string(first) + "," + std::to_string(second)))
        return rc;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    m.*field = {first, second};
    return 0;
}

// The row of a factory flag by the name of its getter or setter; kFlags for none.
size_t FlagRow(const char* name) {
    // Compares the text, not the pointers, and tries both columns: "tuzk_factory_get_burnflag" and
    // "tuzk_factory_set_burnflag" both give row 1.
    for (size_t i = 0; i < kFlags; ++i)
        if (std::strcmp(kFactoryFlags[i].getter, name) == 0 || std::strcmp(kFactoryFlags[i].setter, name) == 0)
            return i;
    return kFlags;
}

// getter must be a name from kFactoryFlags, because the row is used as an index without a check. A
// flag not set since the last reset reads 0.
int GetFlag(const char* getter, uint32_t* out) {
    if (int rc = sim::Enter(getter))
        return rc;
    if (!out)
        return 1;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    *out = m.flags[FlagRow(getter)];
    return 0;
}

int SetFlag(const char* setter, uint32_t value) {
    if (int rc = sim::Enter(setter, nullptr, std::to_string(value)))
        return rc;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    m.flags[FlagRow(setter)] = value;
    return 0;
}

} // namespace

extern "C" {

// A property that was never set, or has been reset, reads as 0 with success; use
// sim::tuzk::Property to tell that from a stored 0. The flag goes into the argument text only and
// does not affect the result.
int TUZK_GetPathProperty(KEST_PATH* path, int32_t id, int32_t* value, int32_t flag) {
    if (int rc = sim::Enter("TUZK_GetPathProperty", path, PathArgs(path, {id, flag})))
        return rc;
    if (!path || !value || !ValidId(id))
        return 1;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    auto it = m.properties.find(KeyOf(path, id));
    *value = it == m.properties.end() ? 0 : it->second;
    // Counted only here, after the checks, so refused calls do not add to the count while reads of
    // unset properties do.
    ++m.propertyReads[id];
    return 0;
}

int TUZK_SetPathProperty(KEST_PATH* path, int32_t id, int32_t value) {
    if (int rc = sim::Enter("TUZK_SetPathProperty", path, PathArgs(path, {id, value})))
        return rc;
    if (!path || !ValidId(id))
        return 1;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    m.properties[KeyOf(path, id)] = value;
    return 0;
}

int TUZK_ApplyPathProperty(KEST_PATH* path, int32_t id, int32_t value) {
    if (int rc = sim::Enter("TUZK_ApplyPathProperty", path, PathArgs(path, {id, value})))
        return rc;
    if (!path || !ValidId(id))
        return 1;
    // The value -1 stores nothing: the call succeeds and the earlier value stays. Any other value
    // is stored just as TUZK_SetPathProperty does.
    if (value != -1) {
        Manager& m = TheManager();
        std::lock_guard<std::mutex> g(m.m);
        m.properties[KeyOf(path, id)] = value;
    }
    return 0;
}

// Changes no state; beyond sim::Enter's result, it only tells whether a path was given.
int TUZK_ApplyPathAudioProperties(KEST_PATH* path) {
    if (int rc = sim::Enter("TUZK_ApplyPathAudioProperties", path, PathArgs(path)))
        return rc;
    return path ? 0 : 1;
}

int TUZK_ApplyPathVideoProperties(KEST_PATH* path) {
    if (int rc = sim::Enter("TUZK_ApplyPathVideoProperties", path, PathArgs(path)))
        return rc;
    return path ? 0 : 1;
}

int TUZK_Init(void) {
    if (int rc = sim::Enter("TUZK_Init"))
        return rc;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    // Just a mark for Initialised(); the other calls here work without it.
    m.initialised = true;
    return 0;
}

int TUZK_ResetAllProperties(void) {
    if (int rc = sim::Enter("TUZK_ResetAllProperties"))
        return rc;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    // Drops the properties of every path and source. Auto properties, preset resets, factory flags
    // and read counts stay, unlike after Reset.
    m.properties.clear();
    return 0;
}

int tuzk_factory_Init(void) {
    if (int rc = sim::Enter("tuzk_factory_Init"))
        return rc;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    m.factory = true;
    return 0;
}

// This and the next two calls keep nothing in the Manager: their result is that of sim::Enter.
int tuzk_libtune_ForceRetune(uint32_t destination) {
    return sim::Enter("tuzk_libtune_ForceRetune", nullptr, std::to_string(destination));
}

int tuzk_libtune_ForceFullRetune(void) { return sim::Enter("tuzk_libtune_ForceFullRetune"); }

int tuzk_libtune_Tune(int32_t a, int32_t b, int32_t c) {
    return sim::Enter("tuzk_libtune_Tune", nullptr,
                      std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
}

// The caller supplies room for six pointers. They point to string literals, so they stay valid and
// must not be freed.
int tuzk_libtune_GetVersion(const char* strings[6]) {
    if (int rc = sim::Enter("tuzk_libtune_GetVersion"))
        return rc;
    if (!strings)
        return 1;
    static const char* const kVersion[6] = {"2026-01-01 00:00:00", "sim", "1.0", "sim.db", "0", "simulated set"};
    for (int i = 0; i < 6; ++i)
        strings[i] = kVersion[i];
    return 0;
}

int TUZK_ResetPathPrismtune(KEST_PATH* path, uint32_t preset) {
    return ResetPreset("TUZK_ResetPathPrismtune", path, preset);
}

int TUZK_Dump_Tuning_Data(int32_t path, int32_t showPreset, int32_t showFRC) {
    return sim::Enter("TUZK_Dump_Tuning_Data", nullptr,
                      std::to_string(path) + " " + std::to_string(showPreset) + " " + std::to_string(showFRC));
}

// Returns the same non-null address on each successful call, and null when sim::Enter returns
// nonzero.
void* tuzk_libtune_GetInterfaceHandles(void) {
    static int handles; // the tuning library's interface block; opaque to the source manager
    return sim::Enter("tuzk_libtune_GetInterfaceHandles") ? nullptr : &handles;
}

int tuzk_apply_3d(KEST_PATH* path) {
    if (int rc = sim::Enter("tuzk_apply_3d", path, PathArgs(path)))
        return rc;
    return path ? 0 : 1;
}

int TUZK_ResetPathAudioProperties(KEST_PATH* path) {
    return ResetRange("TUZK_ResetPathAudioProperties", path, TUZK_PROPERTY_FIRST_AUDIO, TUZK_PROPERTY_LAST_AUDIO);
}
int TUZK_ResetPathVideoProperties(KEST_PATH* path) {
    return ResetRange("TUZK_ResetPathVideoProperties", path, TUZK_PROPERTY_FIRST_VIDEO, TUZK_PROPERTY_LAST_VIDEO);
}
int TUZK_ResetPathAudioPreset(KEST_PATH* path, uint32_t preset) {
    return ResetPreset("TUZK_ResetPathAudioPreset", path, preset);
}
int TUZK_ResetPathVideoPreset(KEST_PATH* path, uint32_t preset) {
    return ResetPreset("TUZK_ResetPathVideoPreset", path, preset);
}
int TUZK_ResetPathColorTempPreset(KEST_PATH* path, uint32_t preset) {
    return ResetPreset("TUZK_ResetPathColorTempPreset", path, preset);
}

int TUZK_SetTimerDefaultVolume(uint32_t first, uint32_t second) {
    return Words("TUZK_SetTimerDefaultVolume", &Manager::timerVolume, first, second);
}
int TUZK_Set_Source(uint32_t first, uint32_t second) {
    return Words("TUZK_Set_Source", &Manager::setSource, first, second);
}

int TUZK_FactoryMode(uint32_t* out) { return GetFlag("TUZK_FactoryMode", out); }
int tuzk_factory_set_facflag(uint32_t value) { return SetFlag("tuzk_factory_set_facflag", value); }
int tuzk_factory_get_burnflag(uint32_t* out) { return GetFlag("tuzk_factory_get_burnflag", out); }
int tuzk_factory_set_burnflag(uint32_t value) { return SetFlag("tuzk_factory_set_burnflag", value); }
int tuzk_factory_get_standbyflag(uint32_t* out) { return GetFlag("tuzk_factory_get_standbyflag", out); }
int tuzk_factory_set_standbyflag(uint32_t value) { return SetFlag("tuzk_factory_set_standbyflag", value); }

int tuzk_scaling_CalculateVideoRectangle(KEST_PATH* path, int32_t* placement, int32_t firstSize, int32_t secondSize,
                                         int32_t horizontal, int32_t vertical, int32_t mode) {
    // A null placement is printed as -1, so the argument text can be built before the null check
    // below.
    if (int rc = sim::Enter("tuzk_scaling_CalculateVideoRectangle", path,
                            PathArgs(path, {placement ? *placement : -1, firstSize, secondSize, horizontal, vertical,
                                            mode})))
        return rc;
    if (!path || !placement)
        return 1;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    // Requests are appended in call order with the placement as it was on entry; *placement itself
    // is not written.
    m.scaling.push_back({static_cast<int32_t>(path->thisPath), *placement, firstSize, secondSize, horizontal,
                         vertical, mode});
    return 0;
}

int tuzk_storage_GetAutoProperty(KEST_PATH* path, int32_t id, int32_t* value, int32_t source) {
    if (int rc = sim::Enter("tuzk_storage_GetAutoProperty", path, PathArgs(path, {id, source})))
        return rc;
    if (!path || !value)
        return 1;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    // The source comes from the argument, not from the path, and the 0 matches the key that
    // SetAutoProperty writes. If no value was seeded the call returns 1 and leaves *value alone,
    // where TUZK_GetPathProperty would give 0 and succeed.
    auto it = m.autoProperties.find({0, source, id});
    if (it == m.autoProperties.end())
        return 1;
    *value = it->second;
    return 0;
}

int tuzk_property_Tune(KEST_PATH* path, int32_t id) {
    if (int rc = sim::Enter("tuzk_property_Tune", path, PathArgs(path, {id})))
        return rc;
    if (!path || !ValidId(id))
        return 1;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    // Keeps each accepted call in order, repeats included; no property value changes.
    m.tuned.emplace_back(static_cast<int32_t>(path->thisPath), id);
    return 0;
}

} // extern "C"

namespace sim::tuzk {

// Takes the source directly and does not check the id, so a value can be seeded for a source the
// path is not currently on.
void SetProperty(int32_t path, int32_t source, int32_t id, int32_t value) {
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    m.properties[{path, source, id}] = value;
}

// Returns false for an unset property and leaves *value as it was. value may be null to test for
// presence only, and the lookup does not add to the read counts.
bool Property(int32_t path, int32_t source, int32_t id, int32_t* value) {
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    auto it = m.properties.find({path, source, id});
    if (it == m.properties.end())
        return false;
    if (value)
        *value = it->second;
    return true;
}

uint64_t PropertyReads(int32_t id) {
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    auto it = m.propertyReads.find(id);
    return it == m.propertyReads.end() ? 0 : it->second;
}

bool Initialised() {
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    return m.initialised;
}

void Reset() {
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    m.Clear();
}

namespace {
// Runs f under the lock and returns its result by value, since plain auto drops references; the
// getters below therefore hand out copies that later calls cannot change. f must not call anything
// that locks the Manager again.
template <class F> auto WithManager(F&& f) {
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    return f(m);
}
} // namespace

// Returns -1 when that function has recorded no reset for the path. The result is 64 bits wide so
// that the largest preset, 4294967295, stays distinct from -1. name is the C function's name, such
// as "TUZK_ResetPathAudioPreset".
int64_t LastPresetReset(const char* name, int32_t path) {
    return WithManager([&](Manager& m) -> int64_t {
        auto it = m.presetResets.find({name, path});
        return it == m.presetResets.end() ? int64_t{-1} : static_cast<int64_t>(it->second);
    });
}
std::pair<uint32_t, uint32_t> TimerDefaultVolume() {
    return WithManager([](Manager& m) { return m.timerVolume; });
}
std::pair<uint32_t, uint32_t> SetSourceWords() {
    return WithManager([](Manager& m) { return m.setSource; });
}
// Accepts the setter's name as well, since FlagRow looks in both columns. An unknown name is
// ignored here and reads as 0 in FactoryFlag.
void SetFactoryFlag(const char* getter, uint32_t value) {
    const size_t row = FlagRow(getter);
    if (row < kFlags)
        WithManager([&](Manager& m) { return m.flags[row] = value; });
}
uint32_t FactoryFlag(const char* getter) {
    const size_t row = FlagRow(getter);
    return row < kFlags ? WithManager([&](Manager& m) { return m.flags[row]; }) : 0;
}
std::vector<ScalingRequest> ScalingRequests() {
    return WithManager([](Manager& m) { return m.scaling; });
}
// Stores under path 0, so the value is returned for whichever path asks with this source and id.
void SetAutoProperty(int32_t source, int32_t id, int32_t value) {
    WithManager([&](Manager& m) { return m.autoProperties[{0, source, id}] = value; });
}
std::vector<std::pair<int32_t, int32_t>> TunedProperties() {
    return WithManager([](Manager& m) { return m.tuned; });
}

} // namespace sim::tuzk
