// The layer's timed waits poll: try, sleep at most 100 ms, try again until the time-out has
// passed, then one last try. Shared by the semaphore and the mutex.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/nexus/bkni.h"

namespace noltcore {

// attempt() gives the final result, or nullopt while the resource is busy.
template <typename Attempt> int PollWait(uint32_t timeoutMs, int busyResult, Attempt attempt) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (;;) {
        if (std::optional<int> r = attempt())
            return *r;
        BKNI_Sleep(std::min<uint32_t>(timeoutMs, 100));
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (elapsed.count() >= static_cast<int64_t>(timeoutMs))
            break;
    }
    std::optional<int> r = attempt();
    return r ? *r : busyResult;
}

} // namespace noltcore
