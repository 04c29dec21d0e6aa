/*
 * Simulates the application frame's library calls, which mostly pass sim::Enter's result back as
 * their own. CEC key types come from a map that tests fill, and monitor reports are counted.
 * Customized properties go to a store kept elsewhere in sim::ruq. A simulator reset clears the map
 * and the count.
 */
#include "platform/ruq/ruq_frame_sim.h"
#include "platform/nexus/sim.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace {
std::mutex g_lock;
std::map<int32_t, int32_t> g_cecTypes;
std::atomic<int> g_monitor{0};
struct Registrar {
    Registrar() {
        sim::OnReset([] {
            std::lock_guard<std::mutex> l(g_lock);
            g_cecTypes.clear();
            g_monitor = 0;
        });
    }
} g_registrar;
} // namespace

extern "C" int RUQ_Feature_Config_Init(void) { return sim::Enter("RUQ_Feature_Config_Init"); }

extern "C" int ruq_dbg_init(void) { return sim::Enter("ruq_dbg_init"); }

extern "C" int RUQ_Monitor(int32_t kind, int32_t osdState, int32_t captionState) {
    // Counted before sim::Enter, so a report that is answered with an error counts too.
    ++g_monitor;
    return sim::Enter("RUQ_Monitor", nullptr,
                      std::to_string(kind) + " " + std::to_string(osdState) + " " + std::to_string(captionState));
}

// Writes the store the library's getter reads.
extern "C" int RUQ_SetCustomizedProperty(int32_t id, int32_t value) {
    if (int rc = sim::Enter("RUQ_SetCustomizedProperty", nullptr, std::to_string(id) + " " + std::to_string(value)))
        return rc;
    sim::ruq::SetCustomizedProperty(id, value);
    return 0;
}

extern "C" int32_t RUQ_CEC_GetKeyType(int32_t rawCode) {
    // Logged rather than passed through sim::Enter, because the return value is a key type and has
    // no room for an error code.
    sim::Log("RUQ_CEC_GetKeyType", nullptr, std::to_string(rawCode));
    std::lock_guard<std::mutex> l(g_lock);
    auto t = g_cecTypes.find(rawCode);
    return t == g_cecTypes.end() ? 0 : t->second;
}

namespace sim::ruq {
void SetCecKeyType(int32_t rawCode, int32_t type) {
    std::lock_guard<std::mutex> l(g_lock);
    g_cecTypes[rawCode] = type;
}
int MonitorReports() { return g_monitor; }
} // namespace sim::ruq
