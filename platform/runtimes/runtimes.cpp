/*
 * Logs and counts each start of a runtime and each board call, and lets tests read the counts
 * back. The VUDU count is also raised under a lock and signalled, so that WaitVuduStarts can block
 * on it.
 */
#include "platform/runtimes/runtimes.h"
#include "platform/nexus/sim.h"
#include "platform/runtimes/runtimes_sim.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {
std::atomic<int> g_flash{0}, g_vudu{0}, g_backtrace{0}, g_ep936{0};
std::mutex g_lock;
std::condition_variable g_cv;
struct Registrar {
    Registrar() {
        sim::OnReset([] { sim::runtimes::Reset(); });
    }
} g_registrar;
} // namespace

extern "C" int flashlite_runner_init(void) {
    sim::Log("flashlite_runner_init");
    ++g_flash;
    return 0;
}

extern "C" int vudu_runner_init(void) {
    sim::Log("vudu_runner_init");
    std::lock_guard<std::mutex> l(g_lock);
    // Raised under the lock although it is atomic: otherwise a waiter could test the old count,
    // miss the notify and sleep until its timeout.
    ++g_vudu;
    g_cv.notify_all();
    return 0;
}

extern "C" void arm_backtrace(void) {
    sim::Log("arm_backtrace");
    ++g_backtrace;
}

extern "C" void Turn_On_EP936(void) {
    sim::Log("Turn_On_EP936");
    ++g_ep936;
}

namespace sim::runtimes {
void Reset() {
    g_flash = g_vudu = g_backtrace = g_ep936 = 0;
}
int FlashStarts() { return g_flash; }
int VuduStarts() { return g_vudu; }
int BacktraceArmed() { return g_backtrace; }
int Ep936Calls() { return g_ep936; }
bool WaitVuduStarts(int count, int timeoutMs) {
    std::unique_lock<std::mutex> l(g_lock);
    // Gives false when the time runs out with the count still too low. A count already reached
    // returns at once.
    return g_cv.wait_for(l, std::chrono::milliseconds(timeoutMs), [count] { return g_vudu >= count; });
}
} // namespace sim::runtimes
