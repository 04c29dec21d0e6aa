// Board state shared by the board and I2C files.
#pragma once

#include <cstdint>
#include <shared_mutex>

#include "os/NoltCore.h"

namespace noltcore {

// g_NoltStat, read atomically: initialisation may run on another thread.
uint8_t Stat();

// The I2C table's life: every I2C operation holds it shared while it uses an entry's lock, and
// initialisation and termination hold it exclusively while they create or destroy those locks.
std::shared_mutex& I2cTableLock();
// Closes the entry's Nexus handle (one the platform holds stays open) and clears it; the caller
// holds the entry's lock or the table exclusively.
void CloseI2cHandle(NoltCore_I2cInfo& entry);

} // namespace noltcore
