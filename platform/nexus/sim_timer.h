// Delayed driver notices: work handed to the driver thread after a delay, as a tuner's
// lock notice comes some time after the tune. Not part of the driver interface.
#pragma once

#include <functional>

namespace sim {

// Posts the work to the driver thread once `delayMs` have passed (at once for 0 or less).
// Pending work is dropped by Reset() and by Cancel with the id returned here.
int PostAfter(int delayMs, std::function<void()> work);
void Cancel(int id);

} // namespace sim
