// The host's performance monitor, reduced to its name store.
#include "platform/board/board.h"
#include "platform/board/board_sim.h"

#include <map>
#include <mutex>

namespace {
std::mutex g_lock;
std::map<unsigned long, std::string> g_names;
} // namespace

extern "C" int perf_monitor_thread_name_store(unsigned long thread, int /*flags*/, const char* name) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_names[thread] = name ? name : "";
    return 0;
}

namespace sim::board {

std::string ThreadName(unsigned long thread) {
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = g_names.find(thread);
    return it == g_names.end() ? std::string() : it->second;
}

} // namespace sim::board
