/* Factory services of the configuration library: the LED, the HDMI switch's audio return
   channel and settings memory, the production-line speed test, and handing a factory command
   back to the middleware. 0 is success. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int RUQ_Led_SetState(int32_t state);
int RUQ_hdmiswitch_GetARCPort(uint8_t* port);
int RUQ_hdmiswitch_SetARC(uint8_t port, int32_t on);
/* The record is a factory command record (28 bytes); the middleware delivers its code later as
   a new factory-command event, never inside the call. */
int RUQ_CustomDispatchFactoryCommand(const void* record);
int RUQ_PlatformMiscs_GetSpeedTestInfo(int32_t* a, int32_t* b, int32_t* c);
/* Erases the HDMI switch chip's settings memory. */
int SI_EraseNVRAM(void);

#ifdef __cplusplus
}
#endif
