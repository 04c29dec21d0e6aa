// I2C ports 0-3: one table entry per port, each serialised by its own lock.
#include "os/NoltCore.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <shared_mutex>

#include "os/board_state.h"
#include "platform/nexus/nexus_i2c.h"
#include "platform/nexus/nexus_platform.h"

namespace {

// Open accepts a rate only when it equals one of these exactly: 100000 passes, 99999 is refused.
constexpr uint32_t kClockRates[] = {47000, 50000, 93000, 100000, 187000, 200000, 375000, 400000};

// The handle the platform opened for itself on the port at start-up, or null.
NEXUS_I2cHandle PlatformHandle(unsigned port) {
    NEXUS_PlatformConfiguration config;
    NEXUS_Platform_GetConfiguration(&config);
    // The bound keeps the index inside config.i2c; a port past the platform's channels simply has
    // no platform handle.
    return port < NEXUS_NUM_I2C_CHANNELS ? config.i2c[port] : nullptr;
}

// Only the addresses of the table's entries are handles.
bool IsEntry(NoltCore_I2cHandle h) {
    // Only addresses are compared, so a stray pointer from a caller is refused without being
    // dereferenced.
    return std::find_if(std::begin(g_I2cInfo), std::end(g_I2cInfo),
                        [&](NoltCore_I2cInfo& e) { return &e == h; }) != std::end(g_I2cInfo);
}

enum class Dir { Read, Write };

// Shared body of read and write: dir picks which of in and out is used, and the other may be null.
// Locks are taken in the order table, then entry, so different ports can transfer at the same time
// while calls on one port queue up.
int Transfer(NoltCore_I2cHandle h, const NoltCore_I2cAddr* addr, uint8_t* in, const uint8_t* out,
             size_t length, Dir dir) {
    std::shared_lock table(noltcore::I2cTableLock());
    // Tested under the table lock, because termination destroys the entry locks while holding it
    // exclusively; a test made earlier could be stale by the time h->lock is used.
    if (!(noltcore::Stat() & NOLTCORE_STAT_I2C_READY))
        return NOLTCORE_NOT_INITIALISED;
    // A null buffer is accepted when length is 0.
    if (!h || !IsEntry(h) || !addr || addr->mode < 1 || addr->mode > 3 ||
        (length && (dir == Dir::Read ? !in : !out)))
        return NOLTCORE_INVALID_PARAMETER;
    // Mode 1 takes the chip address from byte0 alone; modes 2 and 3 put byte0 in the high half, so
    // 0x01 and 0x50 give 0x150.
    const uint16_t chip =
        addr->mode == 1 ? addr->byte0 : static_cast<uint16_t>(addr->byte0 * 256 + addr->byte1);
    BKNI_AcquireMutex(h->lock);
    NEXUS_Error err = NEXUS_OS_ERROR; // a closed port transfers nothing
    if (h->handle) {
        // Only mode 3 passes subAddr on; modes 1 and 2 use the calls without a register address.
        if (addr->mode == 3)
            err = dir == Dir::Read ? NEXUS_I2c_Read(h->handle, chip, addr->subAddr, in, length)
                                   : NEXUS_I2c_Write(h->handle, chip, addr->subAddr, out, length);
        else
            err = dir == Dir::Read ? NEXUS_I2c_ReadNoAddr(h->handle, chip, in, length)
                                   : NEXUS_I2c_WriteNoAddr(h->handle, chip, out, length);
    }
    BKNI_ReleaseMutex(h->lock);
    return err == NEXUS_SUCCESS ? NOLTCORE_SUCCESS : NOLTCORE_FAILURE;
}

} // namespace

namespace noltcore {

std::shared_mutex& I2cTableLock() {
    static std::shared_mutex lock;
    return lock;
}

void CloseI2cHandle(NoltCore_I2cInfo& entry) {
    // Ownership is decided by port: where the platform has a handle of its own, Open stored that
    // one, so it is only forgotten here and not closed.
    if (entry.handle && !PlatformHandle(entry.port))
        NEXUS_I2c_Close(entry.handle);
    entry.handle = nullptr;
}

} // namespace noltcore

extern "C" {

NoltCore_I2cHandle NoltCore_I2cOpen(uint32_t port, uint32_t clockRate, uint32_t setting3) {
    if (port >= NOLTCORE_I2C_PORTS)
        return nullptr;
    // Must run before the table lock is taken below: NoltCore_Init takes that lock exclusively,
    // and this thread would wait for itself.
    if (!(noltcore::Stat() & NOLTCORE_STAT_I2C_READY) && NoltCore_Init() != NOLTCORE_SUCCESS)
        return nullptr;
    NEXUS_I2cSettings settings;
    NEXUS_I2c_GetDefaultSettings(&settings);
    NEXUS_I2cHandle platform = PlatformHandle(port);
    if (std::find(std::begin(kClockRates), std::end(kClockRates), clockRate) == std::end(kClockRates))
        return nullptr;
    settings.clockRate = clockRate;
    settings.busOption = setting3;

    std::shared_lock table(noltcore::I2cTableLock());
    if (!(noltcore::Stat() & NOLTCORE_STAT_I2C_READY))
        return nullptr; // terminated meanwhile
    NoltCore_I2cInfo& e = g_I2cInfo[port];
    BKNI_AcquireMutex(e.lock);
    // The platform's handle is borrowed: it gets the new settings instead of a second opening. If
    // they are refused the entry is left without a handle, so transfers through an earlier result
    // fail too.
    if (platform) {
        const NEXUS_Error err = NEXUS_I2c_SetSettings(platform, &settings);
        e.handle = err == NEXUS_SUCCESS ? platform : nullptr;
        BKNI_ReleaseMutex(e.lock);
        if (err != NEXUS_SUCCESS) {
            BKNI_Printf("[%s] Fails(%d) to open PortNum(%lu)\n", "NoltCore_I2cOpen", err,
                        static_cast<unsigned long>(port));
            return nullptr;
        }
        return &e;
    }
    // A second opening replaces the stored handle; the first is closed, not leaked.
    if (e.handle)
        NEXUS_I2c_Close(e.handle);
    // Stored under the entry's lock, so no transfer sees the handle change midway. A failed
    // opening leaves null here, which Transfer reports as a failure.
    e.handle = NEXUS_I2c_Open(port, &settings);
    NoltCore_I2cHandle result = e.handle ? &e : nullptr;
    BKNI_ReleaseMutex(e.lock);
    return result;
}

int NoltCore_I2cRead(NoltCore_I2cHandle handle, const NoltCore_I2cAddr* addr, uint8_t* buffer,
                     size_t length) {
    return Transfer(handle, addr, buffer, nullptr, length, Dir::Read);
}

int NoltCore_I2cWrite(NoltCore_I2cHandle handle, const NoltCore_I2cAddr* addr, const uint8_t* buffer,
                      size_t length) {
    return Transfer(handle, addr, nullptr, buffer, length, Dir::Write);
}

int NoltCore_I2cClose(NoltCore_I2cHandle handle) {
    std::shared_lock table(noltcore::I2cTableLock());
    if (!(noltcore::Stat() & NOLTCORE_STAT_I2C_READY))
        return NOLTCORE_NOT_INITIALISED;
    if (!handle || !IsEntry(handle))
        return NOLTCORE_INVALID_PARAMETER;
    BKNI_AcquireMutex(handle->lock);
    // The entry and its lock stay in the table, so closing twice succeeds, and the same pointer
    // works again once the port is reopened.
    noltcore::CloseI2cHandle(*handle);
    BKNI_ReleaseMutex(handle->lock);
    return NOLTCORE_SUCCESS;
}

} // extern "C"
