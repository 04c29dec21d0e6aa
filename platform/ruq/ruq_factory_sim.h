// Test and simulator controls of the configuration library's factory services.
#pragma once

#include "platform/ruq/ruq_factory.h"

namespace sim::ruq {

// The port RUQ_hdmiswitch_GetARCPort answers (default 1).
void SetArcPort(uint8_t port);
// The LED state last set (1 after a reset), and whether a port's audio return channel is on
// (off after a reset and after the switch chip's memory is erased).
int32_t LedState();
bool ArcOn(uint8_t port);
// The three values RUQ_PlatformMiscs_GetSpeedTestInfo answers (default 0, 0, 1).
void SetSpeedTestInfo(int32_t a, int32_t b, int32_t c);

} // namespace sim::ruq
