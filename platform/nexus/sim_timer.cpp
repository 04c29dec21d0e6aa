#include "platform/nexus/sim_timer.h"

#include <chrono>
#include <cstdlib>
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
    ~Timers() { Stop(); }

    // Ends the thread for good; later timers are dropped.
    void Stop() {
        {
            std::lock_guard<std::mutex> g(m_);
            stopping_ = true;
            pending_.clear();
        }
        cv_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    int Add(int delayMs, std::function<void()> work) {
        std::lock_guard<std::mutex> g(m_);
        if (stopping_)
            return 0;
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
            // A copy: the entry may be cancelled while this waits.
            const Clock::time_point due = first->first.first;
            if (Clock::now() < due) {
                cv_.wait_until(l, due);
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
    // Never destroyed, so it outlives every static user; its thread is ended at exit,
    // before the driver state it posts into is torn down.
    static Timers* t = [] {
        Timers* timers = new Timers;
        std::atexit([] { TheTimers().Stop(); });
        return timers;
    }();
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
