/*
 * Stands in for the notification queue: it turns texts into heap messages, records accepted sends
 * for tests and counts messages not yet freed. One mutex guards the record, the count and the two
 * switches that force conversion or sending to fail. Resets clear the record and both switches.
 */
#include "platform/ntfy/ntfy.h"
#include "platform/nexus/sim.h"
#include "platform/ntfy/ntfy_sim.h"

#include <mutex>
#include <string>

struct ntfy_sysv_msg {
    int32_t code;
    std::string text1, text2;
};

namespace {
std::mutex g_lock;
std::vector<sim::ntfy::Sent> g_sent;
// Reset leaves this alone: a message made before it is still to be freed, and zeroing the count
// would then take it to -1.
int g_live = 0;
bool g_failConvert = false, g_failSend = false;
struct Registrar {
    Registrar() {
        sim::OnReset([] { sim::ntfy::Reset(); });
    }
} g_registrar;
} // namespace

extern "C" ntfy_sysv_msg* ntfy_convert_strings_to_sysv_msg(int32_t code, const char* text1, const char* text2) {
    sim::Log("ntfy_convert_strings_to_sysv_msg", nullptr, std::to_string(code));
    std::lock_guard<std::mutex> l(g_lock);
    if (g_failConvert)
        return nullptr;
    ++g_live;
    return new ntfy_sysv_msg{code, text1 ? text1 : "", text2 ? text2 : ""};
}

extern "C" void ntfy_free_sysv_msg(ntfy_sysv_msg* msg) {
    if (!msg)
        return;
    std::lock_guard<std::mutex> l(g_lock);
    --g_live;
    delete msg;
}

// Queue ids are the key itself in the stand-in.
extern "C" int ntfy_get_mqid(int32_t key) {
    sim::Log("ntfy_get_mqid", nullptr, std::to_string(key));
    return key;
}

extern "C" int ntfy_send_sysv_msg(int mqid, const ntfy_sysv_msg* msg) {
    sim::Log("ntfy_send_sysv_msg", nullptr, std::to_string(mqid));
    std::lock_guard<std::mutex> l(g_lock);
    if (g_failSend || !msg || mqid < 0)
        return -1;
    // Only the queue id and code are recorded, not the texts. The message stays with the caller,
    // who must still free it.
    g_sent.push_back({mqid, msg->code});
    return 0;
}

namespace sim::ntfy {
void Reset() {
    std::lock_guard<std::mutex> l(g_lock);
    g_sent.clear();
    g_failConvert = g_failSend = false;
}
std::vector<Sent> SentMessages() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_sent;
}
int LiveMessages() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_live;
}
void FailConversion(bool fail) {
    std::lock_guard<std::mutex> l(g_lock);
    g_failConvert = fail;
}
void FailSend(bool fail) {
    std::lock_guard<std::mutex> l(g_lock);
    g_failSend = fail;
}
} // namespace sim::ntfy
