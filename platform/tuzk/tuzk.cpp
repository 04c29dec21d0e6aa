#include "platform/tuzk/tuzk.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/nexus/sim.h"
#include "src/KEST/kest.h"

namespace {

using Key = std::tuple<int32_t, int32_t, int32_t>; // path, source, property

struct Manager {
    std::mutex m;
    std::map<Key, int32_t> properties;
    bool initialised = false;
    bool factory = false;
};

Manager& TheManager() {
    static Manager* mgr = [] {
        auto* m = new Manager;
        sim::OnReset([m] {
            std::lock_guard<std::mutex> g(m->m);
            m->properties.clear();
            m->initialised = false;
            m->factory = false;
        });
        return m;
    }();
    return *mgr;
}

bool ValidId(int32_t id) { return id >= TUZK_PROPERTY_FIRST_AUDIO && id <= TUZK_PROPERTY_LAST_VIDEO; }

std::string PathArgs(const KEST_PATH* path, std::initializer_list<long long> more = {}) {
    std::string s = path ? std::to_string(path->thisPath) + "," + std::to_string(path->info.sourceId) : "null";
    for (long long v : more)
        s += "," + std::to_string(v);
    return s;
}

Key KeyOf(const KEST_PATH* path, int32_t id) {
    return {static_cast<int32_t>(path->thisPath), path->info.sourceId, id};
}

} // namespace

extern "C" {

int TUZK_GetPathProperty(KEST_PATH* path, int32_t id, int32_t* value, int32_t flag) {
    if (int rc = sim::Enter("TUZK_GetPathProperty", path, PathArgs(path, {id, flag})))
        return rc;
    if (!path || !value || !ValidId(id))
        return 1;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    auto it = m.properties.find(KeyOf(path, id));
    *value = it == m.properties.end() ? 0 : it->second;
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
    if (value != -1) {
        Manager& m = TheManager();
        std::lock_guard<std::mutex> g(m.m);
        m.properties[KeyOf(path, id)] = value;
    }
    return 0;
}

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
    m.initialised = true;
    return 0;
}

int TUZK_ResetAllProperties(void) {
    if (int rc = sim::Enter("TUZK_ResetAllProperties"))
        return rc;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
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

int tuzk_libtune_ForceRetune(uint32_t destination) {
    return sim::Enter("tuzk_libtune_ForceRetune", nullptr, std::to_string(destination));
}

int tuzk_libtune_ForceFullRetune(void) { return sim::Enter("tuzk_libtune_ForceFullRetune"); }

int tuzk_libtune_Tune(int32_t a, int32_t b, int32_t c) {
    return sim::Enter("tuzk_libtune_Tune", nullptr,
                      std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
}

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
    if (int rc = sim::Enter("TUZK_ResetPathPrismtune", path, std::to_string(preset)))
        return rc;
    return path ? 0 : 1;
}

int TUZK_Dump_Tuning_Data(int32_t path, int32_t showPreset, int32_t showFRC) {
    return sim::Enter("TUZK_Dump_Tuning_Data", nullptr,
                      std::to_string(path) + " " + std::to_string(showPreset) + " " + std::to_string(showFRC));
}

void* tuzk_libtune_GetInterfaceHandles(void) {
    static int handles; // the tuning library's interface block; opaque to the source manager
    return sim::Enter("tuzk_libtune_GetInterfaceHandles") ? nullptr : &handles;
}

int tuzk_apply_3d(KEST_PATH* path) {
    if (int rc = sim::Enter("tuzk_apply_3d", path, PathArgs(path)))
        return rc;
    return path ? 0 : 1;
}

} // extern "C"

namespace sim::tuzk {

void SetProperty(int32_t path, int32_t source, int32_t id, int32_t value) {
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    m.properties[{path, source, id}] = value;
}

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

bool Initialised() {
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    return m.initialised;
}

void Reset() {
    Manager& m = TheManager();
    std::lock_guard<std::mutex> g(m.m);
    m.properties.clear();
    m.initialised = false;
    m.factory = false;
}

} // namespace sim::tuzk
