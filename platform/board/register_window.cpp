// The register window: the device file is opened for real (so a missing device fails as on the
// set); the registers are a block of shared memory of the window's size that tests preload through
// a view of their own, and each map of the window is a fresh mapping of that block. An unmapped
// window stays reserved without access until the next unmap, so the next map lands elsewhere and
// an access through the old window faults every time, not only while its address is free.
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
#include <unistd.h>

namespace {

struct Window {
    std::mutex lock;
    std::string path = "/dev/null";
    bool failMap = false;
    int registers = -1;      // the registers' memory, made once and kept for the process
    void* view = nullptr;    // the tests' view of it, kept for the process
    void* mapped = nullptr;  // the window as mapped for the OS layer, or null
    void* unmapped = nullptr; // the window unmapped last, reserved without access
};

Window& W() {
    static Window w;
    return w;
}

constexpr int kProt = PROT_READ | PROT_WRITE;
constexpr int kFlags = MAP_SHARED | MAP_NORESERVE;

// The registers' memory and the tests' view of it; false when they cannot be made.
bool Registers(Window& w) {
    if (w.view)
        return true;
    const int fd = memfd_create("register-window", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    void* view = MAP_FAILED;
    if (ftruncate(fd, off_t(sim::board::kRegisterWindowSize)) == 0)
        view = mmap(nullptr, sim::board::kRegisterWindowSize, kProt, kFlags, fd, 0);
    if (view == MAP_FAILED) {
        close(fd);
        return false;
    }
    w.registers = fd;
    w.view = view;
    return true;
}

uint32_t* Register(uint32_t offset) {
    if (offset % 4 != 0 || offset >= sim::board::kRegisterWindowSize)
        throw std::out_of_range("register offset outside the window");
    Window& w = W();
    std::lock_guard<std::mutex> guard(w.lock);
    if (!Registers(w))
        throw std::runtime_error("register window cannot be allocated");
    return static_cast<uint32_t*>(w.view) + offset / 4;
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
    if (w.mapped) {
        errno = EBUSY; // the OS layer maps the window once
        return MAP_FAILED;
    }
    void* base = Registers(w) ? mmap(nullptr, size, kProt, kFlags, w.registers, 0) : MAP_FAILED;
    if (base == MAP_FAILED) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    w.mapped = base;
    return base;
}

int BOARD_UnmapRegisterWindow(void* base, size_t size) {
    Window& w = W();
    std::lock_guard<std::mutex> guard(w.lock);
    if (!w.mapped || base != w.mapped || size != sim::board::kRegisterWindowSize) {
        errno = EINVAL;
        return -1;
    }
    mprotect(base, size, PROT_NONE);
    if (w.unmapped)
        munmap(w.unmapped, size);
    w.unmapped = base;
    w.mapped = nullptr;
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
    return w.mapped != nullptr;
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
    // Punching out the whole block gives zero pages back, in every mapping of it.
    if (w.registers >= 0)
        fallocate(w.registers, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, off_t(kRegisterWindowSize));
}
} // namespace detail

} // namespace sim::board
