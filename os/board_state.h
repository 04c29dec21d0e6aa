// Board state shared by the board and I2C files.
#pragma once

#include <cstdint>

namespace noltcore {

// g_NoltStat, read atomically: initialisation may run on another thread.
uint8_t Stat();
// The register at the offset, initialising on first use; null when the offset is outside the
// window or the window cannot be mapped.
volatile uint32_t* Register(uint32_t offset);

} // namespace noltcore
