// Test and simulator controls of the output configuration library stand-in: the frame's properties and CEC
// key classes. Not part of the platform interface; product code includes platform/ruq/ruq_frame.h only.
#pragma once

#include "platform/ruq/ruq_frame.h"
#include "platform/ruq/ruq_sim.h"

namespace sim::ruq {
// The key type RUQ_CEC_GetKeyType answers for a raw code (default 0).
void SetCecKeyType(int32_t rawCode, int32_t type);
int MonitorReports();
} // namespace sim::ruq
