/*
 * Tests the NoltCore board library against simulated hardware: registers reached through a memory
 * window, GPIO pins and I2C ports. A test prepares the simulator, makes NoltCore calls, then
 * compares return codes, simulator state and the library's globals. Initialisation, explicit or on
 * first use, sets up the register window and the I2C port table, and termination takes both down,
 * so many tests turn on where a call falls between the two. Two stress tests run calls on a second
 * thread while CycleUnderLoad terminates and initialises on the main one.
 */
#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "tests/os/os_fixture.h"
#include "tests/support/temp_dir.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace os_test {
namespace {

using BoardTest = OsTest;

// Terminates and initialises again, each time after the other thread's counter has moved on, so
// that every termination finds that thread at work; false once it stopped making progress.
bool CycleUnderLoad(const std::atomic<int>& progress, int cycles = 200) {
    // The count bounds the work, and the deadline inside bounds the wait, so a stuck worker thread
    // ends the loop instead of hanging the test run.
    for (int cycle = 0; cycle < cycles; ++cycle) {
        // The patience is per cycle: a loaded machine may take long over all of them.
        const auto deadline = Clock::now() + kPatience;
        // Sampled anew each cycle, after the previous initialisation, so the worker must finish
        // another round before the next termination.
        const int seen = progress.load(std::memory_order_relaxed);
        while (progress.load(std::memory_order_relaxed) == seen)
            if (Clock::now() >= deadline)
                return false;
            else
                std::this_thread::yield();
        // Nothing pauses the worker here: it may be inside a library call when termination starts,
        // which is the overlap the callers want.
        NoltCore_Term();
        if (NoltCore_Init() != NOLTCORE_SUCCESS) {
            ADD_FAILURE() << "initialisation failed after termination";
            break;
        }
    }
    // Also reached after a failed initialisation, which ADD_FAILURE has already recorded; the
    // result speaks only of the worker's progress.
    return true;
}

// No NoltCore_Init call comes first: the status word is 0 until the read itself brings the library
// up and leaves 0x0F.
TEST_F(BoardTest, FirstRegisterReadMapsTheWindow) {
    sim::board::PokeRegister(0x500400, 0x12345678);
    ASSERT_EQ(g_NoltStat, 0);
    EXPECT_EQ(NoltCore_ReadReg32(0x500400), 0x12345678u);
    EXPECT_EQ(g_NoltStat, 0x0F);
    EXPECT_NE(g_Mem, nullptr);
    EXPECT_GT(g_MemFD, 0);
    EXPECT_TRUE(sim::board::RegisterWindowMapped());

    // The write is checked from both sides, in the simulated register and through the library's
    // own read, so matching errors in the two library calls can't hide each other.
    EXPECT_EQ(NoltCore_WriteReg32(0x500AE0, 0xCAFEF00D), NOLTCORE_SUCCESS);
    EXPECT_EQ(sim::board::PeekRegister(0x500AE0), 0xCAFEF00Du);
    EXPECT_EQ(NoltCore_ReadReg32(0x500AE0), 0xCAFEF00Du);

    // Termination must put the globals back to their starting values, the descriptor to 0 and not
    // -1, since 0 is what stands for "not open" here.
    EXPECT_EQ(NoltCore_Term(), NOLTCORE_SUCCESS);
    EXPECT_EQ(g_NoltStat, 0);
    EXPECT_EQ(g_Mem, nullptr);
    EXPECT_EQ(g_MemFD, 0);
    EXPECT_FALSE(sim::board::RegisterWindowMapped());
}

TEST_F(BoardTest, OffsetsOutsideTheWindowAreRefused) {
    // The window size less 4 is the last aligned word inside, so it must still be readable; the
    // loop then starts at the very next word.
    sim::board::PokeRegister(NOLTCORE_REG_WINDOW_SIZE - 4, 0x77);
    EXPECT_EQ(NoltCore_ReadReg32(NOLTCORE_REG_WINDOW_SIZE - 4), 0x77u);
    // One offset just past the end, one so high that adding 4 wraps to 0 in 32 bits, and two
    // inside the window but not multiples of 4. A refused read gives 0, a refused write an error
    // code.
    for (uint32_t offset : {NOLTCORE_REG_WINDOW_SIZE, 0xFFFFFFFCu, 2u, 0x500401u}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(NoltCore_ReadReg32(offset), 0u);
        EXPECT_EQ(NoltCore_WriteReg32(offset, 1), NOLTCORE_INVALID_PARAMETER);
    }
}

TEST_F(BoardTest, FailedInitialisationIsReportedAndRetried) {
    testing_support::TempDir dir;
    sim::board::SetRegisterDevicePath(dir.file("no-such-device"));
    // A non-zero value lets the refused read below, which gives 0, be told from a real one, and
    // shows that the refused write of 9 changed nothing.
    sim::board::PokeRegister(0x100, 5);
    CaptureStdout();
    EXPECT_EQ(NoltCore_Init(), NOLTCORE_FAILURE);
    EXPECT_EQ(GetCapturedStdout(), "ERROR: Failed to open /dev/mem!\n");
    EXPECT_EQ(g_NoltStat, 0); // not left "started" for others to wait on
    // Register access is refused while nothing is mapped.
    EXPECT_EQ(NoltCore_ReadReg32(0x100), 0u);
    EXPECT_EQ(NoltCore_WriteReg32(0x100, 9), NOLTCORE_FAILURE);
    EXPECT_EQ(sim::board::PeekRegister(0x100), 5u);
    EXPECT_EQ(NoltCore_I2cOpen(0, 100000, 0), nullptr);

    // This path can be opened, so the failure moves on to the mapping step, where a descriptor is
    // already held and has to be given back.
    sim::board::SetRegisterDevicePath("/dev/null");
    sim::board::FailRegisterMap(true);
    EXPECT_EQ(NoltCore_Init(), NOLTCORE_FAILURE);
    EXPECT_EQ(g_Mem, nullptr);
    EXPECT_EQ(g_MemFD, 0); // the device is closed again
    EXPECT_EQ(g_NoltStat, 0);

    sim::board::FailRegisterMap(false);
    // Neither earlier failure may stick: the same call succeeds once the mapping works, and the
    // register still holds its 5.
    EXPECT_EQ(NoltCore_Init(), NOLTCORE_SUCCESS);
    EXPECT_EQ(NoltCore_ReadReg32(0x100), 5u);
}

TEST_F(BoardTest, ConcurrentFirstUseInitialisesOnce) {
    sim::board::PokeRegister(0x3600A0, 0xABCD);
    constexpr int kThreads = 8;
    // Holds every thread until all eight have arrived, so their first reads start as close
    // together as possible and compete to initialise.
    std::latch go(kThreads);
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed; the joins come before the values are read.
    std::vector<uint32_t> read(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            go.arrive_and_wait();
            read[i] = NoltCore_ReadReg32(0x3600A0);
        });
    for (auto& t : threads)
        t.join();
    for (uint32_t v : read)
        EXPECT_EQ(v, 0xABCDu);
    EXPECT_EQ(g_NoltStat, 0x0F);
}

TEST_F(BoardTest, RegisterLevelGpio) {
    // Each bank serves 32 pins and the banks lie 0x20 apart. Pin 40 is bit 8 of the second bank,
    // pin 63 its top bit, pin 5 is in the first.
    struct Case {
        uint32_t pin;
        uint8_t value;
        uint32_t bank; // R0 of the bank
    } cases[] = {{5, 1, 0x406208}, {40, 0, 0x406228}, {63, 1, 0x406228}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pin);
        const uint32_t base = c.bank - 8; // R2 is the lowest register of a bank
        // All ones beforehand makes a cleared bit visible and shows that the other pins' bits in
        // R0 to R2 are kept.
        for (uint32_t off = 0; off <= 0x18; off += 4)
            sim::board::PokeRegister(base + off, 0xFFFFFFFF);
        EXPECT_EQ(NoltCore_GpioSetPin_Reg(c.pin, c.value), NOLTCORE_SUCCESS);
        // For pin 40 this is 1 << 8 = 0x100, so R0 must read 0xFFFFFEFF, and so must R1 because
        // the value is 0.
        const uint32_t mask = 1u << (c.pin % 32);
        EXPECT_EQ(sim::board::PeekRegister(base + 8), ~mask);                 // R0
        EXPECT_EQ(sim::board::PeekRegister(base + 4), c.value ? ~0u : ~mask); // R1
        EXPECT_EQ(sim::board::PeekRegister(base + 0), ~mask);                 // R2
        // Unlike the three registers above, these are cleared whole, not just in the pin's bit.
        for (uint32_t off : {0x0Cu, 0x10u, 0x14u, 0x18u})                     // R3..R6
            EXPECT_EQ(sim::board::PeekRegister(base + off), 0u);
    }
    EXPECT_EQ(NoltCore_GpioSetPin_Reg(64, 1), NOLTCORE_INVALID_PARAMETER);
}

// Termination unmaps the register window: a register access on another thread must either finish
// first or find the window gone, never go through an unmapped window (which faults). The counter is
// relaxed on purpose, so it orders nothing between the threads for the thread sanitizer.
TEST_F(BoardTest, TerminationNeverUnmapsTheWindowUnderARegisterAccess) {
    ASSERT_EQ(NoltCore_Init(), NOLTCORE_SUCCESS);
    std::atomic<int> accesses{0}, unexpected{0};
    std::atomic<bool> stop{false};
    std::thread accessing([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            // Seven registers, each read and written back: a long stretch inside the window.
            const int r = NoltCore_GpioSetPin_Reg(40, 1);
            // Both results are legitimate, depending on whether the call found the window mapped;
            // anything else is counted and checked after the join, on the main thread.
            if (r != NOLTCORE_SUCCESS && r != NOLTCORE_FAILURE)
                unexpected.fetch_add(1, std::memory_order_relaxed);
            NoltCore_WriteReg32(0x500AE0, NoltCore_ReadReg32(0x500AE0) + 1);
            accesses.fetch_add(1, std::memory_order_relaxed);
        }
    });
    const bool progressed = CycleUnderLoad(accesses, 5000);
    // Must come before the join, or the worker would loop for ever. The checks wait until after
    // it, since leaving the test with the thread still joinable would end the process.
    stop = true;
    accessing.join();
    EXPECT_TRUE(progressed) << "the accessing thread stopped making progress";
    EXPECT_EQ(unexpected.load(), 0);
    EXPECT_TRUE(sim::board::RegisterWindowMapped());
}

using GpioTest = OsTest;

TEST_F(GpioTest, ReadsTheLevelAndDrivesPushPull) {
    uint8_t v = 0xEE;
    sim::nexus::SetGpioInput(12, true);
    EXPECT_EQ(NoltCore_GpioGetPin(12, &v), NOLTCORE_SUCCESS);
    EXPECT_EQ(v, 1);
    sim::nexus::SetGpioInput(12, false);
    EXPECT_EQ(NoltCore_GpioGetPin(12, &v), NOLTCORE_SUCCESS);
    EXPECT_EQ(v, 0);

    // Any non-zero value means high: 0x80 would come out low if only the lowest bit were looked
    // at. Reading back gives 1, not 0x80.
    for (uint8_t value : {uint8_t{0x80}, uint8_t{1}, uint8_t{0}}) {
        EXPECT_EQ(NoltCore_GpioSetPin(75, value), NOLTCORE_SUCCESS);
        EXPECT_EQ(sim::nexus::GpioMode(75), NEXUS_GpioMode_eOutputPushPull);
        EXPECT_EQ(sim::nexus::GpioLevel(75), value != 0);
        EXPECT_EQ(NoltCore_GpioGetPin(75, &v), NOLTCORE_SUCCESS); // reading keeps it driven
        EXPECT_EQ(v, value ? 1 : 0);
        EXPECT_EQ(sim::nexus::GpioMode(75), NEXUS_GpioMode_eOutputPushPull);
    }
    // Each call closes the pin again, yet the checks above show that the output mode and level
    // outlast the handle.
    EXPECT_FALSE(sim::nexus::GpioIsOpen(12));
    EXPECT_FALSE(sim::nexus::GpioIsOpen(75));
    EXPECT_EQ(NoltCore_GpioGetPin(12, nullptr), NOLTCORE_INVALID_PARAMETER);
}

TEST_F(GpioTest, DriverFailuresGiveSixAndLeaveThePinClosed) {
    // Opening the pin is common to both directions, while a status failure spoils only reading and
    // a settings failure only driving.
    struct Case {
        const char* call;
        bool getFails, setFails;
    } cases[] = {{"NEXUS_Gpio_OpenAux", true, true},
                 {"NEXUS_Gpio_GetStatus", true, false},
                 {"NEXUS_Gpio_SetSettings", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Clears the failure injected by the previous case, which would otherwise add to this
        // one's.
        sim::Reset();
        sim::FailAlways(c.call, NEXUS_OS_ERROR);
        uint8_t v = 0xEE;
        EXPECT_EQ(NoltCore_GpioGetPin(7, &v), c.getFails ? NOLTCORE_FAILURE : NOLTCORE_SUCCESS);
        if (c.getFails) {
            EXPECT_EQ(v, 0xEE); // unchanged
        }
        EXPECT_EQ(NoltCore_GpioSetPin(7, 1), c.setFails ? NOLTCORE_FAILURE : NOLTCORE_SUCCESS);
        EXPECT_FALSE(sim::nexus::GpioIsOpen(7));
    }
    EXPECT_EQ(NoltCore_GpioSetPin(sim::nexus::kGpioPins, 1), NOLTCORE_FAILURE); // no such pin
}

class I2cTest : public OsTest {
protected:
    static NoltCore_I2cAddr Addr(uint8_t b0, uint8_t b1, uint8_t sub, uint8_t mode) {
        return {b0, b1, sub, mode};
    }
};

// The entries are taken straight from the global table, because a handle from NoltCore_I2cOpen
// would mean that the library is already up.
TEST_F(I2cTest, NothingWorksBeforeTheTableExists) {
    uint8_t buf[2];
    const NoltCore_I2cAddr a = Addr(0x40, 0, 0, 1);
    EXPECT_EQ(NoltCore_I2cRead(&g_I2cInfo[0], &a, buf, 2), NOLTCORE_NOT_INITIALISED);
    EXPECT_EQ(NoltCore_I2cWrite(&g_I2cInfo[0], &a, buf, 2), NOLTCORE_NOT_INITIALISED);
    EXPECT_EQ(NoltCore_I2cClose(&g_I2cInfo[0]), NOLTCORE_NOT_INITIALISED);
}

TEST_F(I2cTest, OpenChecksPortAndClockRate) {
    EXPECT_EQ(NoltCore_I2cOpen(4, 100000, 0), nullptr);
    // Refused although it lies between accepted rates: the rate must be one of the listed values
    // and is not rounded to a neighbour.
    EXPECT_EQ(NoltCore_I2cOpen(1, 90000, 0), nullptr);
    for (uint32_t rate : {47000u, 50000u, 93000u, 100000u, 187000u, 200000u, 375000u, 400000u}) {
        SCOPED_TRACE(rate);
        NoltCore_I2cHandle h = NoltCore_I2cOpen(1, rate, 0x5A);
        ASSERT_EQ(h, &g_I2cInfo[1]); // opening again gives the same entry
        EXPECT_EQ(h->port, 1);
        EXPECT_EQ(sim::nexus::I2cSettings(1).clockRate, rate);
        EXPECT_EQ(sim::nexus::I2cSettings(1).busOption, 0x5Au);
    }
    // One close is enough after eight opens of the port, so opens are not counted.
    EXPECT_EQ(NoltCore_I2cClose(&g_I2cInfo[1]), NOLTCORE_SUCCESS);
    EXPECT_FALSE(sim::nexus::I2cIsOpen(1));
}

TEST_F(I2cTest, TransfersByAddressMode) {
    sim::nexus::AddI2cChip(0, 0x50);   // mode 1: byte 0
    sim::nexus::AddI2cChip(0, 0x1234); // modes 2 and 3: byte 0 x 256 + byte 1
    for (uint8_t r = 0; r < 8; ++r) {
        sim::nexus::SetI2cRegister(0, 0x50, r, static_cast<uint8_t>(0x10 + r));
        sim::nexus::SetI2cRegister(0, 0x1234, r, static_cast<uint8_t>(0x20 + r));
    }
    NoltCore_I2cHandle h = NoltCore_I2cOpen(0, 400000, 0);
    ASSERT_NE(h, nullptr);
    uint8_t buf[3] = {};

    // Mode 1 sends no register number, so the one-byte write first sets the chip's pointer to 2
    // and the read runs on from there: 0x12, 0x13, 0x14.
    NoltCore_I2cAddr a = Addr(0x50, 0xFF, 0x06, 1); // byte 1 and sub-address unused
    const uint8_t pointer[1] = {2};
    ASSERT_EQ(NoltCore_I2cWrite(h, &a, pointer, 1), NOLTCORE_SUCCESS);
    ASSERT_EQ(NoltCore_I2cRead(h, &a, buf, 3), NOLTCORE_SUCCESS);
    EXPECT_EQ(buf[0], 0x12);
    EXPECT_EQ(buf[2], 0x14);

    // 0x12 x 256 + 0x34 addresses chip 0x1234. The result 0x22 comes from the pointer; using the
    // sub-address 6 would give 0x26.
    a = Addr(0x12, 0x34, 0x06, 2);
    ASSERT_EQ(NoltCore_I2cWrite(h, &a, pointer, 1), NOLTCORE_SUCCESS);
    ASSERT_EQ(NoltCore_I2cRead(h, &a, buf, 1), NOLTCORE_SUCCESS);
    EXPECT_EQ(buf[0], 0x22);

    // Mode 3 sends the sub-address itself, so no pointer write is needed: reading starts at
    // register 5 with 0x25, and the write below starts there too.
    a = Addr(0x12, 0x34, 0x05, 3);
    ASSERT_EQ(NoltCore_I2cRead(h, &a, buf, 2), NOLTCORE_SUCCESS);
    EXPECT_EQ(buf[0], 0x25);
    EXPECT_EQ(buf[1], 0x26);
    const uint8_t data[2] = {0xAA, 0xBB};
    ASSERT_EQ(NoltCore_I2cWrite(h, &a, data, 2), NOLTCORE_SUCCESS);
    EXPECT_EQ(sim::nexus::I2cRegister(0, 0x1234, 5), 0xAA);
    EXPECT_EQ(sim::nexus::I2cRegister(0, 0x1234, 6), 0xBB);
}

TEST_F(I2cTest, BadArgumentsTransferNothingAndBusFailuresGiveSix) {
    sim::nexus::AddI2cChip(3, 0x40);
    NoltCore_I2cHandle h = NoltCore_I2cOpen(3, 100000, 0);
    ASSERT_NE(h, nullptr);
    uint8_t buf[1];
    // Has the right type but is no entry of g_I2cInfo, so it must be refused like a null handle.
    NoltCore_I2cInfo stranger{};
    for (uint8_t mode : {uint8_t{0}, uint8_t{4}, uint8_t{0xFF}}) {
        const NoltCore_I2cAddr a = Addr(0x40, 0, 0, mode);
        EXPECT_EQ(NoltCore_I2cRead(h, &a, buf, 1), NOLTCORE_INVALID_PARAMETER) << int(mode);
        EXPECT_EQ(NoltCore_I2cWrite(h, &a, buf, 1), NOLTCORE_INVALID_PARAMETER) << int(mode);
    }
    const NoltCore_I2cAddr a = Addr(0x40, 0, 0, 1);
    EXPECT_EQ(NoltCore_I2cRead(nullptr, &a, buf, 1), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_I2cRead(&stranger, &a, buf, 1), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_I2cRead(h, nullptr, buf, 1), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_I2cRead(h, &a, nullptr, 1), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_I2cClose(nullptr), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_I2cClose(&stranger), NOLTCORE_INVALID_PARAMETER);
    EXPECT_TRUE(sim::CallNames("NEXUS_I2c_Read").empty());
    EXPECT_TRUE(sim::CallNames("NEXUS_I2c_Write").empty());

    const NoltCore_I2cAddr absent = Addr(0x41, 0, 0, 1);
    EXPECT_EQ(NoltCore_I2cRead(h, &absent, buf, 1), NOLTCORE_FAILURE);
    sim::FailAlways("NEXUS_I2c_ReadNoAddr", NEXUS_TIMEOUT);
    EXPECT_EQ(NoltCore_I2cRead(h, &a, buf, 1), NOLTCORE_FAILURE);
    // Without this the last read would fail through the injected timeout and prove nothing about
    // the closed port.
    sim::ClearFailures();
    EXPECT_EQ(NoltCore_I2cClose(h), NOLTCORE_SUCCESS);
    EXPECT_EQ(NoltCore_I2cRead(h, &a, buf, 1), NOLTCORE_FAILURE); // closed port
}

// Termination destroys the port locks: a transfer on another thread must either finish first or
// find the table gone, never take a lock being destroyed. The counter is relaxed on purpose, so it
// orders nothing between the threads for the thread sanitizer.
TEST_F(I2cTest, TerminationNeverDestroysALockUnderATransfer) {
    ASSERT_EQ(NoltCore_Init(), NOLTCORE_SUCCESS);
    std::atomic<int> transfers{0}, unexpected{0};
    std::atomic<bool> stop{false};
    std::thread transferring([&] {
        const NoltCore_I2cAddr a = Addr(0x40, 0, 0, 1);
        uint8_t buf[1];
        while (!stop.load(std::memory_order_relaxed)) {
            const int r = NoltCore_I2cRead(&g_I2cInfo[1], &a, buf, 1); // the port stays closed
            // The port is never opened, so a transfer fails while the table exists and reports
            // "not initialised" between termination and the next initialisation; success would be
            // an error too.
            if (r != NOLTCORE_FAILURE && r != NOLTCORE_NOT_INITIALISED)
                unexpected.fetch_add(1, std::memory_order_relaxed);
            transfers.fetch_add(1, std::memory_order_relaxed);
        }
    });
    const bool progressed = CycleUnderLoad(transfers);
    stop = true;
    transferring.join();
    EXPECT_TRUE(progressed) << "the transferring thread stopped making progress";
    EXPECT_EQ(unexpected.load(), 0);
}

TEST_F(I2cTest, PlatformHeldPortStaysOpenForThePlatform) {
    NEXUS_I2cHandle platform = sim::nexus::OpenPlatformI2c(2);
    ASSERT_NE(platform, nullptr);
    NoltCore_I2cHandle h = NoltCore_I2cOpen(2, 200000, 3);
    ASSERT_EQ(h, &g_I2cInfo[2]);
    // The library borrows the handle the platform already holds and only applies its own settings
    // to it, so closing drops the pointer but leaves the port open.
    EXPECT_EQ(h->handle, platform);
    EXPECT_EQ(sim::nexus::I2cSettings(2).clockRate, 200000u);
    EXPECT_EQ(NoltCore_I2cClose(h), NOLTCORE_SUCCESS);
    EXPECT_EQ(h->handle, nullptr);
    EXPECT_TRUE(sim::nexus::I2cIsOpen(2));

    sim::FailAlways("NEXUS_I2c_SetSettings", NEXUS_OS_ERROR);
    CaptureStdout();
    EXPECT_EQ(NoltCore_I2cOpen(2, 200000, 3), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "[NoltCore_I2cOpen] Fails(6) to open PortNum(2)\n");
    // A failed open must not leave the borrowed handle in the table, where later calls would take
    // the port for open.
    EXPECT_EQ(g_I2cInfo[2].handle, nullptr);
}

TEST_F(I2cTest, TermCleansUpAPortLeftOpen) {
    ASSERT_NE(NoltCore_I2cOpen(1, 100000, 0), nullptr);
    CaptureStdout();
    EXPECT_EQ(NoltCore_Term(), NOLTCORE_SUCCESS);
    const std::string out = GetCapturedStdout();
    const std::string message =
        "Cleaning up I2c handle left open!! This might CAUSE PROBLEMS if not used correclty.\n";
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the tag free.
    EXPECT_EQ(out.rfind("[NoltCore_Term:", 0), 0u) << out;
    EXPECT_NE(out.find(message), std::string::npos) << out;
    EXPECT_EQ(out.find(message), out.rfind(message)); // once
    EXPECT_FALSE(sim::nexus::I2cIsOpen(1));
    EXPECT_EQ(g_I2cInfo[1].handle, nullptr);
    // The lock goes with the handle: termination destroys it and clears the pointer, and no close
    // call came before.
    EXPECT_EQ(g_I2cInfo[1].lock, nullptr);
}

} // namespace
} // namespace os_test
