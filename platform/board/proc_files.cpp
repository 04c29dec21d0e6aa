// Kernel files under a configurable root, so tests give their own /proc/mtd, mounts and cmdline.
#include "platform/board/board.h"
#include "platform/board/board_internal.h"
#include "platform/board/board_sim.h"

#include <cstring>
#include <mutex>
#include <string>

namespace {
std::mutex g_lock;
std::string g_root;
} // namespace

extern "C" int BOARD_ProcPath(const char* path, char* out, size_t size) {
    if (!path || !out || size == 0)
        return -1;
    std::string full;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        full = g_root + path;
    }
    if (full.size() >= size)
        return -1;
    std::memcpy(out, full.c_str(), full.size() + 1);
    return 0;
}

namespace sim::board {

void SetProcRoot(const std::string& root) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_root = root;
}

namespace detail {
void ResetProcRoot() {
    SetProcRoot("");
}
} // namespace detail

} // namespace sim::board
