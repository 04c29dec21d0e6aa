// mount and umount are recorded and answered; the system call is never made.
#include "platform/board/board.h"
#include "platform/board/board_internal.h"
#include "platform/board/board_sim.h"

#include <cerrno>
#include <mutex>

namespace {

struct Mounts {
    std::mutex lock;
    int mountError = 0;
    int umountError = 0;
    std::vector<sim::board::MountCall> mounts;
    std::vector<std::string> umounts;
};

Mounts& M() {
    static Mounts m;
    return m;
}

int Answer(int err) {
    if (err == 0)
        return 0;
    errno = err;
    return -1;
}

} // namespace

extern "C" {

int BOARD_Mount(const char* source, const char* target, const char* type, unsigned long flags,
                const void* data) {
    Mounts& m = M();
    std::lock_guard<std::mutex> guard(m.lock);
    m.mounts.push_back(
        {source ? source : "", target ? target : "", type ? type : "", flags, data != nullptr});
    return Answer(m.mountError);
}

int BOARD_Umount(const char* target) {
    Mounts& m = M();
    std::lock_guard<std::mutex> guard(m.lock);
    m.umounts.push_back(target ? target : "");
    return Answer(m.umountError);
}

} // extern "C"

namespace sim::board {

void SetMountError(int err) {
    std::lock_guard<std::mutex> guard(M().lock);
    M().mountError = err;
}

void SetUmountError(int err) {
    std::lock_guard<std::mutex> guard(M().lock);
    M().umountError = err;
}

std::vector<MountCall> Mounts() {
    std::lock_guard<std::mutex> guard(M().lock);
    return M().mounts;
}

std::vector<std::string> Umounts() {
    std::lock_guard<std::mutex> guard(M().lock);
    return M().umounts;
}

namespace detail {
void ResetMounts() {
    auto& m = M();
    std::lock_guard<std::mutex> guard(m.lock);
    m.mountError = m.umountError = 0;
    m.mounts.clear();
    m.umounts.clear();
}
} // namespace detail

} // namespace sim::board
