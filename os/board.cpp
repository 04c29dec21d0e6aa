// Board initialisation, the register window and the GPIO pins.
#include "os/NoltCore.h"

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <shared_mutex>
#include <sys/mman.h>
#include <unistd.h>

#include "os/board_state.h"
#include "platform/board/board.h"
#include "platform/nexus/nexus_gpio.h"

extern "C" {
uint8_t g_NoltStat = 0;
int g_MemFD = 0;
void* g_Mem = nullptr;
NoltCore_I2cInfo g_I2cInfo[NOLTCORE_I2C_PORTS] = {};
}

namespace noltcore {

namespace {
// Serialises initialisation and termination: a second caller waits for the first one's outcome
// instead of polling a state byte that a failed initialisation would never complete.
std::mutex g_initLock;

void SetStat(uint8_t value) {
    std::atomic_ref<uint8_t>(g_NoltStat).store(value, std::memory_order_release);
}
} // namespace

uint8_t Stat() {
    return std::atomic_ref<uint8_t>(g_NoltStat).load(std::memory_order_acquire);
}

} // namespace noltcore

using noltcore::Stat;

namespace {

// The register window's life: every register access holds it shared while it uses a pointer into
// the window, and unmapping holds it exclusively.
std::shared_mutex& WindowLock() {
    static std::shared_mutex lock;
    return lock;
}

// Registers of the window, initialising on first use; the window stays mapped while this lives.
class RegisterWindow {
public:
    RegisterWindow() {
        // Initialisation takes the init lock, which termination holds while it waits for the
        // window: initialise first, then hold the window.
        if (!(Stat() & NOLTCORE_STAT_COMPLETE) && NoltCore_Init() != NOLTCORE_SUCCESS)
            return;
        lock_ = std::shared_lock(WindowLock());
        base_ = static_cast<volatile uint32_t*>(std::atomic_ref<void*>(g_Mem).load(std::memory_order_acquire));
    }

    // The register at the offset; null when the offset is outside the window or the window is
    // not mapped (it failed, or was terminated meanwhile).
    volatile uint32_t* Register(uint32_t offset) const {
        if (!base_ || offset % 4 != 0 || offset >= NOLTCORE_REG_WINDOW_SIZE)
            return nullptr;
        return base_ + offset / 4;
    }

private:
    std::shared_lock<std::shared_mutex> lock_;
    volatile uint32_t* base_ = nullptr;
};

void UnmapWindow() {
    std::unique_lock window(WindowLock()); // waits for the register accesses in progress
    void* base = std::atomic_ref<void*>(g_Mem).exchange(nullptr);
    if (base)
        BOARD_UnmapRegisterWindow(base, NOLTCORE_REG_WINDOW_SIZE);
    if (g_MemFD != 0) {
        close(g_MemFD);
        g_MemFD = 0;
    }
}

void DestroyI2cLocks() {
    for (NoltCore_I2cInfo& e : g_I2cInfo) {
        if (e.lock)
            BKNI_DestroyMutex(e.lock);
        e = NoltCore_I2cInfo{};
    }
}

// Pins of the low bank are 0-31, of the high bank 32-63 (bit = pin - 32); R0..R6 in order of use.
constexpr uint32_t kGpioBanks[2][7] = {
    {0x406208, 0x406204, 0x406200, 0x40620C, 0x406210, 0x406218, 0x406214},
    {0x406228, 0x406224, 0x406220, 0x40622C, 0x406230, 0x406238, 0x406234},
};

} // namespace

extern "C" {

int NoltCore_Init(void) {
    if (Stat() & NOLTCORE_STAT_COMPLETE)
        return NOLTCORE_SUCCESS;
    std::lock_guard<std::mutex> guard(noltcore::g_initLock);
    if (Stat() & NOLTCORE_STAT_COMPLETE)
        return NOLTCORE_SUCCESS;
    noltcore::SetStat(NOLTCORE_STAT_STARTED);
    const int fd = BOARD_OpenRegisterDevice("/dev/mem", O_RDWR | O_SYNC);
    if (fd < 0) {
        BKNI_Printf("ERROR: Failed to open /dev/mem!\n");
        noltcore::SetStat(0); // a later call tries again
        return NOLTCORE_FAILURE;
    }
    g_MemFD = fd;
    void* base = BOARD_MapRegisterWindow(fd, NOLTCORE_REG_WINDOW_SIZE, NOLTCORE_REG_WINDOW_BASE);
    if (base == MAP_FAILED) {
        UnmapWindow();
        noltcore::SetStat(0);
        return NOLTCORE_FAILURE;
    }
    std::atomic_ref<void*>(g_Mem).store(base, std::memory_order_release);
    noltcore::SetStat(NOLTCORE_STAT_STARTED | NOLTCORE_STAT_MAPPED);

    std::unique_lock table(noltcore::I2cTableLock());
    for (uint8_t port = 0; port < NOLTCORE_I2C_PORTS; ++port) {
        g_I2cInfo[port] = NoltCore_I2cInfo{};
        g_I2cInfo[port].port = port;
        if (BKNI_CreateMutex(&g_I2cInfo[port].lock) != BERR_SUCCESS) {
            g_I2cInfo[port].lock = nullptr;
            DestroyI2cLocks();
            UnmapWindow();
            noltcore::SetStat(0);
            return NOLTCORE_FAILURE;
        }
    }
    noltcore::SetStat(NOLTCORE_STAT_STARTED | NOLTCORE_STAT_MAPPED | NOLTCORE_STAT_I2C_READY |
                      NOLTCORE_STAT_COMPLETE);
    return NOLTCORE_SUCCESS;
}

int NoltCore_Term(void) {
    std::lock_guard<std::mutex> guard(noltcore::g_initLock);
    // Waits for the I2C operations in progress; later ones find the table gone.
    std::unique_lock table(noltcore::I2cTableLock());
    UnmapWindow();
    for (NoltCore_I2cInfo& e : g_I2cInfo) {
        if (e.handle) {
            BKNI_Printf("[%s:%d] Cleaning up I2c handle left open!! This might CAUSE PROBLEMS if not used "
                        "correclty.\n",
                        "NoltCore_Term", __LINE__);
            noltcore::CloseI2cHandle(e);
        }
    }
    DestroyI2cLocks();
    noltcore::SetStat(0);
    return NOLTCORE_SUCCESS;
}

uint32_t NoltCore_ReadReg32(uint32_t offset) {
    if (offset % 4 != 0 || offset >= NOLTCORE_REG_WINDOW_SIZE)
        return 0;
    const RegisterWindow window;
    volatile uint32_t* reg = window.Register(offset);
    return reg ? *reg : 0;
}

int NoltCore_WriteReg32(uint32_t offset, uint32_t value) {
    if (offset % 4 != 0 || offset >= NOLTCORE_REG_WINDOW_SIZE)
        return NOLTCORE_INVALID_PARAMETER;
    const RegisterWindow window;
    volatile uint32_t* reg = window.Register(offset);
    if (!reg)
        return NOLTCORE_FAILURE;
    *reg = value;
    return NOLTCORE_SUCCESS;
}

int NoltCore_GpioGetPin(uint32_t pin, uint8_t* value) {
    if (!value)
        return NOLTCORE_INVALID_PARAMETER;
    NEXUS_GpioHandle gpio = NEXUS_Gpio_OpenAux(pin, nullptr);
    if (!gpio)
        return NOLTCORE_FAILURE;
    NEXUS_GpioStatus status;
    const NEXUS_Error err = NEXUS_Gpio_GetStatus(gpio, &status);
    NEXUS_Gpio_Close(gpio);
    if (err != NEXUS_SUCCESS)
        return NOLTCORE_FAILURE;
    *value = status.value == NEXUS_GpioValue_eHigh ? 1 : 0;
    return NOLTCORE_SUCCESS;
}

int NoltCore_GpioSetPin(uint32_t pin, uint8_t value) {
    NEXUS_GpioHandle gpio = NEXUS_Gpio_OpenAux(pin, nullptr);
    if (!gpio)
        return NOLTCORE_FAILURE;
    NEXUS_GpioSettings settings;
    NEXUS_Gpio_GetSettings(gpio, &settings);
    settings.mode = NEXUS_GpioMode_eOutputPushPull;
    settings.value = value ? NEXUS_GpioValue_eHigh : NEXUS_GpioValue_eLow;
    const NEXUS_Error err = NEXUS_Gpio_SetSettings(gpio, &settings);
    NEXUS_Gpio_Close(gpio);
    return err == NEXUS_SUCCESS ? NOLTCORE_SUCCESS : NOLTCORE_FAILURE;
}

int NoltCore_GpioSetPin_Reg(uint32_t pin, uint8_t value) {
    if (pin >= 64)
        return NOLTCORE_INVALID_PARAMETER;
    const uint32_t* r = kGpioBanks[pin / 32];
    const uint32_t mask = 1u << (pin % 32);
    const RegisterWindow window;
    volatile uint32_t* reg[7];
    for (int i = 0; i < 7; ++i)
        if (!(reg[i] = window.Register(r[i])))
            return NOLTCORE_FAILURE;
    // Every step reads the register and writes it back changed, as the chip expects.
    auto update = [](volatile uint32_t* p, uint32_t clear, uint32_t set) { *p = (*p & ~clear) | set; };
    update(reg[0], mask, 0);
    update(reg[1], mask, 0);
    update(reg[2], 0, mask);
    for (int i = 3; i < 7; ++i)
        update(reg[i], ~0u, 0);
    update(reg[0], mask, 0);
    update(reg[1], mask, value ? mask : 0);
    update(reg[2], mask, 0);
    return NOLTCORE_SUCCESS;
}

} // extern "C"
