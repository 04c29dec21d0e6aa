/* GPIO pins of the AV driver layer: a pin is opened, read or driven, and closed again. */
#pragma once

#include <stdint.h>

#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NEXUS_Gpio* NEXUS_GpioHandle;

typedef enum NEXUS_GpioMode {
    NEXUS_GpioMode_eInput = 0,
    NEXUS_GpioMode_eOutputOpenDrain = 1,
    NEXUS_GpioMode_eOutputPushPull = 2
} NEXUS_GpioMode;

typedef enum NEXUS_GpioValue { NEXUS_GpioValue_eLow = 0, NEXUS_GpioValue_eHigh = 1 } NEXUS_GpioValue;

typedef struct NEXUS_GpioSettings {
    NEXUS_GpioMode mode;
    NEXUS_GpioValue value; /* driven while the mode is an output */
} NEXUS_GpioSettings;

typedef struct NEXUS_GpioStatus {
    NEXUS_GpioValue value; /* the level on the pin */
} NEXUS_GpioStatus;

/* Null when the pin does not exist or is already open. Null settings keep the pin as it is. */
NEXUS_GpioHandle NEXUS_Gpio_OpenAux(unsigned pin, const NEXUS_GpioSettings* settings);
NEXUS_Error NEXUS_Gpio_GetStatus(NEXUS_GpioHandle handle, NEXUS_GpioStatus* status);
void NEXUS_Gpio_GetSettings(NEXUS_GpioHandle handle, NEXUS_GpioSettings* settings);
NEXUS_Error NEXUS_Gpio_SetSettings(NEXUS_GpioHandle handle, const NEXUS_GpioSettings* settings);
void NEXUS_Gpio_Close(NEXUS_GpioHandle handle);

#ifdef __cplusplus
}

// Test and simulator controls; not part of the driver interface. Failures are armed by call
// name through sim::Fail (platform/nexus/sim.h); sim::Reset() also resets the pins.
namespace sim::nexus {

constexpr unsigned kGpioPins = 128;

// Every pin back to an input at low level, closed.
void ResetGpio();
// The level an outside circuit puts on a pin while it is an input.
void SetGpioInput(unsigned pin, bool high);
NEXUS_GpioMode GpioMode(unsigned pin);
// The level on the pin: the driven value for an output, the outside level for an input.
bool GpioLevel(unsigned pin);
bool GpioIsOpen(unsigned pin);

} // namespace sim::nexus
#endif
