// The register window: the device file is opened for real (so a missing device fails as on the
// set), but the mapping is an anonymous block of the window's size that tests preload.
#include "platform/board/board.h"
#include "platform/board/board_internal.h"
#include "platform/board/board_sim.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/mman.h>

namespace {

struct Window {
    std::mutex lock;
    std::string path = "/dev/null";
    bool failMap = false;
    bool mapped = false;
    void* base = nullptr; // allocated once, kept for the process
};

Window& W() {
    static Window w;
    return w;
}

void* Base(Window& w) {
    if (!w.base) {
        void* p = mmap(nullptr, sim::board::kRegisterWindowSize, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        w.base = p == MAP_FAILED ? nullptr : p;
    }
    return w.base;
}

uint32_t* Register(uint32_t offset) {
    if (offset % 4 != 0 || offset >= sim::board::kRegisterWindowSize)
        throw std::out_of_range("register offset outside the window");
    Window& w = W();
    std::lock_guard<std::mutex> guard(w.lock);
    void* base = Base(w);
    if (!base)
        throw std::runtime_error("register window cannot be allocated");
    return static_cast<uint32_t*>(base) + offset / 4;
}

} // namespace

extern "C" {

int BOARD_OpenRegisterDevice(const char* path, int flags) {
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    Window& w = W();
    std::string device;
    {
        std::lock_guard<std::mutex> guard(w.lock);
        device = w.path;
    }
    return open(device.c_str(), flags);
}

void* BOARD_MapRegisterWindow(int fd, size_t size, off_t /*physical*/) {
    Window& w = W();
    std::lock_guard<std::mutex> guard(w.lock);
    if (fd < 0 || size != sim::board::kRegisterWindowSize || w.failMap) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    void* base = Base(w);
    if (!base) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    w.mapped = true;
    return base;
}

int BOARD_UnmapRegisterWindow(void* base, size_t size) {
    Window& w = W();
    std::lock_guard<std::mutex> guard(w.lock);
    if (!w.mapped || base != w.base || size != sim::board::kRegisterWindowSize) {
        errno = EINVAL;
        return -1;
    }
    w.mapped = false;
    return 0;
}

} // extern "C"

namespace sim::board {

void SetRegisterDevicePath(const std::string& path) {
    Window& w = W();
    std::lock_guard<std::mutex> guard(w.lock);
    w.path = path;
}

void FailRegisterMap(bool fail) {
    Window& w = W();
    std::lock_guard<std::mutex> guard(w.lock);
    w.failMap = fail;
}

bool RegisterWindowMapped() {
    Window& w = W();
    std::lock_guard<std::mutex> guard(w.lock);
    return w.mapped;
}

// Registers are read and written with single word accesses, as the chip sees them.
void PokeRegister(uint32_t offset, uint32_t value) {
    std::atomic_ref<uint32_t>(*Register(offset)).store(value, std::memory_order_relaxed);
}

uint32_t PeekRegister(uint32_t offset) {
    return std::atomic_ref<uint32_t>(*Register(offset)).load(std::memory_order_relaxed);
}

namespace detail {
void ResetRegisterWindow() {
    Window& w = W();
    std::lock_guard<std::mutex> guard(w.lock);
    w.path = "/dev/null";
    w.failMap = false;
    // Dropping the pages of a private anonymous map gives zero pages back.
    if (w.base)
        madvise(w.base, kRegisterWindowSize, MADV_DONTNEED);
}
} // namespace detail

} // namespace sim::board
