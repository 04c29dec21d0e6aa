/* I2C buses of the AV driver layer: one handle per open channel, transfers to chip addresses. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NEXUS_I2c* NEXUS_I2cHandle;

/* Callers write the clock rate and the third word by position, so the order is fixed. */
typedef struct NEXUS_I2cSettings {
    uint32_t clockRate;     /* Hz */
    uint32_t interruptMode; /* 1: the controller interrupts on completion */
    uint32_t busOption;     /* third word, handed through from the opener */
    uint32_t timeoutMs;
} NEXUS_I2cSettings;

void NEXUS_I2c_GetDefaultSettings(NEXUS_I2cSettings* settings);
/* Null when the channel does not exist, is already open or the settings are refused. */
NEXUS_I2cHandle NEXUS_I2c_Open(unsigned channel, const NEXUS_I2cSettings* settings);
NEXUS_Error NEXUS_I2c_SetSettings(NEXUS_I2cHandle handle, const NEXUS_I2cSettings* settings);
void NEXUS_I2c_Close(NEXUS_I2cHandle handle);

/* With a sub-address: the chip's register pointer is set to it first. */
NEXUS_Error NEXUS_I2c_Read(NEXUS_I2cHandle handle, uint16_t chipAddr, uint8_t subAddr, uint8_t* data,
                           size_t length);
NEXUS_Error NEXUS_I2c_Write(NEXUS_I2cHandle handle, uint16_t chipAddr, uint8_t subAddr, const uint8_t* data,
                            size_t length);
/* Without a sub-address: reads continue at the chip's register pointer; a write's first byte sets it. */
NEXUS_Error NEXUS_I2c_ReadNoAddr(NEXUS_I2cHandle handle, uint16_t chipAddr, uint8_t* data, size_t length);
NEXUS_Error NEXUS_I2c_WriteNoAddr(NEXUS_I2cHandle handle, uint16_t chipAddr, const uint8_t* data,
                                  size_t length);

#ifdef __cplusplus
}

// Test and simulator controls; not part of the driver interface. Failures are armed and calls
// read back by call name through sim::Fail and sim::CallNames (platform/nexus/sim.h);
// sim::Reset() also resets the channels.
namespace sim::nexus {

constexpr unsigned kI2cChannels = 4;

// All channels closed, no chips, no platform-held handles.
void ResetI2c();
// A chip on a channel: 256 byte registers and a register pointer that auto-increments.
void AddI2cChip(unsigned channel, uint16_t chipAddr);
void SetI2cRegister(unsigned channel, uint16_t chipAddr, uint8_t reg, uint8_t value);
uint8_t I2cRegister(unsigned channel, uint16_t chipAddr, uint8_t reg);
// The platform opens the channel for itself, as it does at start-up for some buses; null when open.
NEXUS_I2cHandle OpenPlatformI2c(unsigned channel);
// The handle the platform holds for the channel, or null.
NEXUS_I2cHandle PlatformI2c(unsigned channel);
bool I2cIsOpen(unsigned channel);
// Settings last applied on the channel.
NEXUS_I2cSettings I2cSettings(unsigned channel);

} // namespace sim::nexus
#endif
