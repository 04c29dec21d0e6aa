/*
 * Simulates the factory services on a few values in memory that g_lock guards. Each library call
 * first reports to sim::Enter and hands a non-zero answer straight back, before it checks
 * arguments or changes state. The sim::ruq functions set what the library calls answer, or read
 * what those calls stored. A factory command touches none of this state: it is packed into an
 * event and raised for the middleware. A simulator reset restores the start values.
 */
#include "platform/ruq/ruq_factory_sim.h"

#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

std::mutex g_lock;
uint8_t g_arcPort = 1;
int32_t g_speed[3] = {0, 0, 1};
int32_t g_led = 1;             // on, as the set's own start leaves it
std::map<uint8_t, bool> g_arc; // the HDMI switch's audio return channel per port; off unless set

void ResetFactory() {
    std::lock_guard<std::mutex> l(g_lock);
    g_arcPort = 1;
    g_speed[0] = g_speed[1] = 0;
    g_speed[2] = 1;
    g_led = 1;
    g_arc.clear();
}

// The comma operator turns the registration into an initialiser, so it runs at program start
// without a call from elsewhere.
const bool g_registered = (sim::OnReset(ResetFactory), true);

} // namespace

extern "C" {

int RUQ_Led_SetState(int32_t state) {
    if (int rc = sim::Enter("RUQ_Led_SetState", nullptr, sim::ArgText({state})))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    g_led = state;
    return 0;
}

int RUQ_hdmiswitch_GetARCPort(uint8_t* port) {
    if (int rc = sim::Enter("RUQ_hdmiswitch_GetARCPort"))
        return rc;
    if (!port)
        return 1;
    std::lock_guard<std::mutex> l(g_lock);
    *port = g_arcPort;
    return 0;
}

// The switch has three HDMI ports, 1 to 3.
int RUQ_hdmiswitch_SetARC(uint8_t port, int32_t on) {
    if (int rc = sim::Enter("RUQ_hdmiswitch_SetARC", nullptr, sim::ArgText({port, on})))
        return rc;
    if (port < 1 || port > 3)
        return 1;
    std::lock_guard<std::mutex> l(g_lock);
    g_arc[port] = on != 0;
    return 0;
}

int RUQ_CustomDispatchFactoryCommand(const void* record) {
    // Copied out before sim::Enter so that the call's log text carries the code; a null record is
    // reported as 0 and then refused.
    uint32_t code = 0;
    if (record)
        std::memcpy(&code, record, 4);
    if (int rc = sim::Enter("RUQ_CustomDispatchFactoryCommand", nullptr, sim::ArgText({code})))
        return rc;
    if (!record)
        return 1;
    // Event 106, kind 0, then the record: delivered later from the middleware's thread.
    std::vector<uint8_t> payload(4 + 28, 0);
    // The payload is 32 bytes: 0 to 3 stay zero and the record fills 4 to 31, so its code lands at
    // byte 4. The caller must supply 28 readable bytes.
    std::memcpy(payload.data() + 4, record, 28);
    sim::hgl::Raise(106, payload);
    return 0;
}

int RUQ_PlatformMiscs_GetSpeedTestInfo(int32_t* a, int32_t* b, int32_t* c) {
    if (int rc = sim::Enter("RUQ_PlatformMiscs_GetSpeedTestInfo"))
        return rc;
    // Checked together before the first write, so a refused call leaves all three outputs
    // untouched.
    if (!a || !b || !c)
        return 1;
    std::lock_guard<std::mutex> l(g_lock);
    *a = g_speed[0];
    *b = g_speed[1];
    *c = g_speed[2];
    return 0;
}

// The switch chip's settings memory holds its audio return channels: erased, they are off.
int SI_EraseNVRAM(void) {
    if (int rc = sim::Enter("SI_EraseNVRAM"))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    g_arc.clear();
    return 0;
}

} // extern "C"

namespace sim::ruq {

void SetArcPort(uint8_t port) {
    std::lock_guard<std::mutex> l(g_lock);
    g_arcPort = port;
}
int32_t LedState() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_led;
}
// Looks up with find, since operator[] would add an entry; a port never set reads as off.
bool ArcOn(uint8_t port) {
    std::lock_guard<std::mutex> l(g_lock);
    const auto it = g_arc.find(port);
    return it != g_arc.end() && it->second;
}
void SetSpeedTestInfo(int32_t a, int32_t b, int32_t c) {
    std::lock_guard<std::mutex> l(g_lock);
    g_speed[0] = a;
    g_speed[1] = b;
    g_speed[2] = c;
}

} // namespace sim::ruq
