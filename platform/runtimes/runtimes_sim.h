// Test controls of the runtimes stand-in: how often each was started.
#pragma once

namespace sim::runtimes {

void Reset();
int FlashStarts();
int VuduStarts();
int BacktraceArmed();
int Ep936Calls();
// True once the VUDU runner has been started at least count times.
bool WaitVuduStarts(int count, int timeoutMs);

} // namespace sim::runtimes
