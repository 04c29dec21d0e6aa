#include "platform/nexus/sim_timer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/nexus/sim.h"

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;

// One thread sleeps until the earliest deadline and posts what is due, in deadline order.
class Timers {
public:
    Timers() {
        OnReset([this] { CancelAll(); });
    }
    ~Timers() {
        {
            std::lock_guard<std::mutex> g(m_);
            stopping_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    int Add(int delayMs, std::function<void()> work) {
        std::lock_guard<std::mutex> g(m_);
        const int id = nextId_++;
        pending_.emplace(std::make_pair(Clock::now() + std::chrono::milliseconds(delayMs), id), std::move(work));
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        cv_.notify_all();
        return id;
    }

    void Remove(int id) {
        std::lock_guard<std::mutex> g(m_);
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->first.second == id) {
                pending_.erase(it);
                return;
            }
    }

    void CancelAll() {
        std::lock_guard<std::mutex> g(m_);
        pending_.clear();
    }

private:
    void Run() {
        std::unique_lock<std::mutex> l(m_);
        while (!stopping_) {
            if (pending_.empty()) {
                cv_.wait(l);
                continue;
            }
            auto first = pending_.begin();
            if (Clock::now() < first->first.first) {
                cv_.wait_until(l, first->first.first);
                continue;
            }
            std::function<void()> work = std::move(first->second);
            pending_.erase(first);
            // Posting takes the driver's own lock; never hold ours meanwhile.
            l.unlock();
            Post(std::move(work));
            l.lock();
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::map<std::pair<Clock::time_point, int>, std::function<void()>> pending_;
    int nextId_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};

Timers& TheTimers() {
    static Timers* t = new Timers; // outlives every static user
    return *t;
}

} // namespace

int PostAfter(int delayMs, std::function<void()> work) {
    if (delayMs <= 0) {
        Post(std::move(work));
        return 0;
    }
    return TheTimers().Add(delayMs, std::move(work));
}

void Cancel(int id) {
    if (id > 0)
        TheTimers().Remove(id);
}

} // namespace sim
