// The source manager's front-end callback as the tests see it: every lock report the
// component hands on, in order.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace frontend_test {

struct LockReports {
    std::mutex m;
    std::condition_variable cv;
    std::vector<int> locks;
    bool WaitFor(size_t n, int ms) {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, std::chrono::milliseconds(ms), [&] { return locks.size() >= n; });
    }
    void Clear() {
        std::lock_guard<std::mutex> g(m);
        locks.clear();
    }
};

LockReports& Reports();

} // namespace frontend_test
