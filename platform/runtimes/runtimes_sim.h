// Test controls of the runtimes stand-in: how often each was started.
#pragma once

namespace sim::runtimes {

void Reset();
int FlashStarts();
int VuduStarts();
int BacktraceArmed();
int Ep936Calls();

} // namespace sim::runtimes
