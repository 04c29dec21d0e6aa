// Test and simulator controls of the board stand-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim::board {

// Size of the simulated register window; maps of any other size are refused.
constexpr size_t kRegisterWindowSize = 0x1F80000;

// Every control back to its default: device "/dev/null", registers zero, no proc root, no
// recorded calls, no armed failures, no hook. Thread names are kept (threads may still run).
void Reset();

// The file opened in place of the register window device.
void SetRegisterDevicePath(const std::string& path);
void FailRegisterMap(bool fail);
bool RegisterWindowMapped();
// Registers of the simulated window, by byte offset (a multiple of 4 below the size).
void PokeRegister(uint32_t offset, uint32_t value);
uint32_t PeekRegister(uint32_t offset);

// Kernel files are looked for below this folder ("" is the real root).
void SetProcRoot(const std::string& root);

struct MountCall {
    std::string source, target, type;
    unsigned long flags = 0;
    bool data = false;
};
// The next mounts and unmounts fail with this errno (0: they succeed).
void SetMountError(int err);
void SetUmountError(int err);
std::vector<MountCall> Mounts();
std::vector<std::string> Umounts();

// The name stored for a thread, "" when none.
std::string ThreadName(unsigned long thread);

// Process-end steps ("killpg 3", "raise 9", "kill 9", "system reboot") are recorded and handed
// to the hook; none is carried out. Without a hook the process ends at the first SIGKILL step.
using ProcessEndHook = void (*)(const char* step);
void SetProcessEndHook(ProcessEndHook hook);
std::vector<std::string> ProcessEndSteps();

} // namespace sim::board
