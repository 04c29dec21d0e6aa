// Inside the service-manager stand-in: the embedded applications that the reports launch and end.
#pragma once

#include <cstdint>

namespace sim::nusk {

void TrackAppReport(int32_t code, const void* data, uint32_t size);
int ReportAnswer(int32_t code);
void ResetApps();

} // namespace sim::nusk
