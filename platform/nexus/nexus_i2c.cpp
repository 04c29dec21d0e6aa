/*
 * Simulates I2C buses as a fixed table of channels, each with its settings, its open handle and a
 * map of chips. The public transfer calls all end in Transfer, which finds the channel behind the
 * handle, then the chip, and moves bytes through the chip's register pointer. Tests reach the same
 * table through WithChannel to place chips and inspect registers. One lock covers all channels,
 * and objects are destroyed only after it is released.
 */
#include "platform/nexus/nexus_i2c.h"

#include <array>
#include <map>
#include <mutex>
#include <string>

#include "platform/nexus/sim.h"

namespace {

// An open channel; chips and settings live in the table and outlast the handle.
struct I2cChannel : sim::Object {
    // The object's index is the channel number, which is how ChannelOf gets from a handle to its
    // table entry.
    static constexpr const char* kType = "I2c";
    explicit I2cChannel(unsigned channel) : sim::Object(kType, static_cast<int>(channel)) {}
};

// The pointer is 8 bits wide to match the 256 registers: it wraps from 255 to 0 and cannot index
// outside the array.
struct Chip {
    std::array<uint8_t, 256> regs{};
    uint8_t pointer = 0;
};

// A null open means closed. Closing clears open and platformHeld but keeps the settings and chips
// until a reset.
struct Channel {
    I2cChannel* open = nullptr;
    bool platformHeld = false;
    NEXUS_I2cSettings settings{};
    std::map<uint16_t, Chip> chips;
};

struct I2c {
    std::mutex lock;
    std::array<Channel, sim::nexus::kI2cChannels> channels;
};

I2c& B() {
    static I2c* b = [] {
        auto* bus = new I2c;
        // ResetI2c calls B() itself, so the hook may run only after this initialiser has returned.
        sim::OnReset([] { sim::nexus::ResetI2c(); });
        return bus;
    }();
    return *b;
}

// The channel behind a live handle; call with the lock held.
Channel* ChannelOf(NEXUS_I2cHandle h) {
    I2cChannel* open = sim::Check<I2cChannel>(h);
    return open ? &B().channels[static_cast<unsigned>(open->index)] : nullptr;
}

// Sets every field, because callers pass an uninitialised struct; a field added to the settings
// needs a value here too.
void Defaults(NEXUS_I2cSettings* s) {
    s->clockRate = 100000;
    s->interruptMode = 1;
    s->busOption = 0;
    s->timeoutMs = 100;
}

// Opens the channel; call with the lock held. Null when it is open already.
NEXUS_I2cHandle OpenChannel(unsigned channel, const NEXUS_I2cSettings& settings, bool platformHeld) {
    // The index is not checked here; both callers test it against kI2cChannels first.
    Channel& c = B().channels[channel];
    if (c.open)
        return nullptr;
    c.open = static_cast<I2cChannel*>(sim::Adopt(new I2cChannel(channel)));
    c.platformHeld = platformHeld;
    c.settings = settings;
    return sim::AsHandle<NEXUS_I2cHandle>(c.open);
}

enum class Dir { Read, Write };

// "chip,length" or "chip,sub-address,length".
std::string Args(uint16_t chipAddr, int sub, size_t length) {
    // Chip 80, sub-address 16 and 4 bytes give "80,16,4"; without a sub-address it is "80,4".
    std::string args = std::to_string(chipAddr) + ",";
    if (sub >= 0)
        args += std::to_string(sub) + ",";
    return args + std::to_string(length);
}

// One bus transfer: sub < 0 means no sub-address.
NEXUS_Error Transfer(const char* name, NEXUS_I2cHandle h, uint16_t chipAddr, int sub, uint8_t* in,
                     const uint8_t* out, size_t length, Dir dir) {
    if (int rc = sim::Enter(name, h, Args(chipAddr, sub, length)))
        return rc;
    std::lock_guard<std::mutex> guard(B().lock);
    Channel* c = ChannelOf(h);
    // The buffer is required only for a non-zero length, and only the one for the transfer's
    // direction.
    if (!c || (length && (dir == Dir::Read ? !in : !out)))
        return NEXUS_INVALID_PARAMETER;
    auto it = c->chips.find(chipAddr);
    if (it == c->chips.end())
        return NEXUS_OS_ERROR; // nobody acknowledges the address
    Chip& chip = it->second;
    size_t i = 0;
    // With a sub-address the pointer moves even when length is 0, so an empty transfer can
    // position a later ReadNoAddr.
    if (sub >= 0) {
        chip.pointer = static_cast<uint8_t>(sub);
    } else if (dir == Dir::Write && length) {
        // The first byte is the register number, not data: writing 0x10, 0xAA, 0xBB stores 0xAA in
        // register 0x10 and 0xBB in 0x11, and leaves the pointer at 0x12.
        chip.pointer = out[0];
        i = 1;
    }
    // Reading 3 bytes from 254 takes registers 254, 255 and 0. The pointer stays at 1, where the
    // next transfer without a sub-address goes on.
    for (; i < length; ++i, ++chip.pointer) {
        if (dir == Dir::Read)
            in[i] = chip.regs[chip.pointer];
        else
            chip.regs[chip.pointer] = out[i];
    }
    return NEXUS_SUCCESS;
}

} // namespace

extern "C" {

void NEXUS_I2c_GetDefaultSettings(NEXUS_I2cSettings* settings) {
    sim::Log("NEXUS_I2c_GetDefaultSettings");
    if (settings)
        Defaults(settings);
}

NEXUS_I2cHandle NEXUS_I2c_Open(unsigned channel, const NEXUS_I2cSettings* settings) {
    if (sim::Enter("NEXUS_I2c_Open", nullptr, std::to_string(channel)))
        return nullptr;
    // Checked before OpenChannel, which indexes the table directly. A clock rate of 0 is refused
    // here and in SetSettings alike.
    if (channel >= sim::nexus::kI2cChannels || (settings && settings->clockRate == 0))
        return nullptr;
    NEXUS_I2cSettings s;
    Defaults(&s);
    std::lock_guard<std::mutex> guard(B().lock);
    return OpenChannel(channel, settings ? *settings : s, false);
}

NEXUS_Error NEXUS_I2c_SetSettings(NEXUS_I2cHandle handle, const NEXUS_I2cSettings* settings) {
    if (int rc =
            sim::Enter("NEXUS_I2c_SetSettings", handle, settings ? std::to_string(settings->clockRate) : ""))
        return rc;
    std::lock_guard<std::mutex> guard(B().lock);
    Channel* c = ChannelOf(handle);
    if (!c || !settings || settings->clockRate == 0)
        return NEXUS_INVALID_PARAMETER;
    c->settings = *settings;
    return NEXUS_SUCCESS;
}

void NEXUS_I2c_Close(NEXUS_I2cHandle handle) {
    sim::Log("NEXUS_I2c_Close", handle);
    I2cChannel* open = nullptr;
    {
        std::lock_guard<std::mutex> guard(B().lock);
        Channel* c = ChannelOf(handle);
        if (!c)
            return;
        // The entry is detached under the lock, so the channel can be opened again at once, and
        // the object is destroyed outside it.
        open = c->open;
        c->open = nullptr;
        c->platformHeld = false;
    }
    sim::Destroy(open);
}

NEXUS_Error NEXUS_I2c_Read(NEXUS_I2cHandle handle, uint16_t chipAddr, uint8_t subAddr, uint8_t* data,
                           size_t length) {
    return Transfer("NEXUS_I2c_Read", handle, chipAddr, subAddr, data, nullptr, length, Dir::Read);
}

NEXUS_Error NEXUS_I2c_Write(NEXUS_I2cHandle handle, uint16_t chipAddr, uint8_t subAddr, const uint8_t* data,
                            size_t length) {
    return Transfer("NEXUS_I2c_Write", handle, chipAddr, subAddr, nullptr, data, length, Dir::Write);
}

NEXUS_Error NEXUS_I2c_ReadNoAddr(NEXUS_I2cHandle handle, uint16_t chipAddr, uint8_t* data, size_t length) {
    // The -1 selects the path without a sub-address; a uint8_t sub-address can never be negative.
    return Transfer("NEXUS_I2c_ReadNoAddr", handle, chipAddr, -1, data, nullptr, length, Dir::Read);
}

NEXUS_Error NEXUS_I2c_WriteNoAddr(NEXUS_I2cHandle handle, uint16_t chipAddr, const uint8_t* data,
                                  size_t length) {
    return Transfer("NEXUS_I2c_WriteNoAddr", handle, chipAddr, -1, nullptr, data, length, Dir::Write);
}

} // extern "C"

namespace sim::nexus {

namespace {
// Runs f with the lock held, so f must not call anything that takes it again. A channel of 4 or
// more makes at() throw std::out_of_range.
template <typename F> auto WithChannel(unsigned channel, F f) {
    I2c& b = B();
    std::lock_guard<std::mutex> guard(b.lock);
    return f(b.channels.at(channel));
}
} // namespace

void ResetI2c() {
    // Open objects are collected first, since overwriting the entries drops the pointers to them,
    // and destroyed once the lock is released.
    std::array<I2cChannel*, kI2cChannels> open{};
    {
        I2c& b = B();
        std::lock_guard<std::mutex> guard(b.lock);
        for (unsigned i = 0; i < kI2cChannels; ++i) {
            open[i] = b.channels[i].open;
            b.channels[i] = Channel{};
        }
    }
    for (I2cChannel* o : open)
        if (o)
            sim::Destroy(o);
}

void AddI2cChip(unsigned channel, uint16_t chipAddr) {
    // The lookup itself inserts the chip with zeroed registers; one already there keeps its
    // contents.
    WithChannel(channel, [&](Channel& c) { c.chips[chipAddr]; });
}

void SetI2cRegister(unsigned channel, uint16_t chipAddr, uint8_t reg, uint8_t value) {
    // Creates the chip if needed, so AddI2cChip need not come first.
    WithChannel(channel, [&](Channel& c) { c.chips[chipAddr].regs[reg] = value; });
}

uint8_t I2cRegister(unsigned channel, uint16_t chipAddr, uint8_t reg) {
    return WithChannel(channel, [&](Channel& c) {
        auto it = c.chips.find(chipAddr);
        // An absent chip reads as 0 and is not created, so 0 does not tell it from a cleared
        // register.
        return it == c.chips.end() ? uint8_t{0} : it->second.regs[reg];
    });
}

// Goes past sim::Enter, so this open does not pass through the check that can fail NEXUS_I2c_Open.
// A channel out of range gives null instead of an exception.
NEXUS_I2cHandle OpenPlatformI2c(unsigned channel) {
    NEXUS_I2cSettings s;
    Defaults(&s);
    I2c& b = B();
    std::lock_guard<std::mutex> guard(b.lock);
    return channel < kI2cChannels ? OpenChannel(channel, s, true) : nullptr;
}

NEXUS_I2cHandle PlatformI2c(unsigned channel) {
    return WithChannel(channel, [](Channel& c) {
        // A handle opened through NEXUS_I2c_Open is not returned here.
        return c.platformHeld ? sim::AsHandle<NEXUS_I2cHandle>(c.open) : nullptr;
    });
}

bool I2cIsOpen(unsigned channel) {
    return WithChannel(channel, [](Channel& c) { return c.open != nullptr; });
}

NEXUS_I2cSettings I2cSettings(unsigned channel) {
    // Still returns the last settings after the channel is closed; after a reset they are zero
    // until it is opened.
    return WithChannel(channel, [](Channel& c) { return c.settings; });
}

} // namespace sim::nexus
