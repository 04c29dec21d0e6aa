// Pieces shared by the frame's stand-ins: one thread of an outside component (the middleware's
// event thread, the service manager's thread, the world's clock) that runs work in the order it
// falls due, and the text of a call's arguments for the call log.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace sim {

// "1 2 3" for the call log.
inline std::string ArgText(std::initializer_list<int64_t> values) {
    std::string s;
    for (int64_t v : values) {
        if (!s.empty())
            s += ' ';
        s += std::to_string(v);
    }
    return s;
}

// Work is run outside the lock, one piece at a time; pieces due at the same moment run in the
// order they were given. The thread starts with the first piece.
class Worker {
public:
    using Clock = std::chrono::steady_clock;

    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        {
            std::lock_guard<std::mutex> l(lock_);
            stop_ = true;
            cv_.notify_all();
        }
        if (thread_.joinable())
            thread_.join();
    }

    void Post(std::function<void()> work) { After(0, std::move(work)); }

    // Runs the work once ms have passed.
    void After(int ms, std::function<void()> work) {
        std::lock_guard<std::mutex> l(lock_);
        Start();
        due_.emplace(Clock::now() + std::chrono::milliseconds(std::max(ms, 0)), std::move(work));
        cv_.notify_all();
    }

    // Forgets what is not yet run (the piece running goes on); the repeating work stays.
    void Drop() {
        std::lock_guard<std::mutex> l(lock_);
        due_.clear();
        cv_.notify_all();
    }

    // Runs tick every ms from now on, in place of the one before; 0 stops it.
    void Every(int ms, std::function<void()> tick) {
        std::lock_guard<std::mutex> l(lock_);
        everyMs_ = std::max(ms, 0);
        tick_ = everyMs_ ? std::move(tick) : nullptr;
        nextTick_ = Clock::now() + std::chrono::milliseconds(everyMs_);
        if (everyMs_)
            Start();
        cv_.notify_all();
    }

    // True once nothing due is queued or running (work due later does not count).
    bool WaitIdle(int timeoutMs) {
        std::unique_lock<std::mutex> l(lock_);
        return cv_.wait_for(l, std::chrono::milliseconds(timeoutMs), [this] {
            return !busy_ && (due_.empty() || due_.begin()->first > Clock::now());
        });
    }

private:
    void Start() {
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
    }

    void Run() {
        std::unique_lock<std::mutex> l(lock_);
        while (!stop_) {
            Clock::time_point wake = due_.empty() ? Clock::time_point::max() : due_.begin()->first;
            if (everyMs_)
                wake = std::min(wake, nextTick_);
            const Clock::time_point now = Clock::now();
            if (wake > now) {
                if (wake == Clock::time_point::max())
                    cv_.wait(l);
                else
                    cv_.wait_until(l, wake);
                continue; // what is due may have changed meanwhile
            }
            std::function<void()> work;
            if (!due_.empty() && due_.begin()->first <= now) {
                work = std::move(due_.begin()->second);
                due_.erase(due_.begin());
            } else {
                nextTick_ += std::chrono::milliseconds(everyMs_);
                work = tick_;
            }
            busy_ = true;
            l.unlock();
            work();
            l.lock();
            busy_ = false;
            cv_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable cv_;
    std::multimap<Clock::time_point, std::function<void()>> due_; // equal times keep their order
    int everyMs_ = 0;
    std::function<void()> tick_;
    Clock::time_point nextTick_{};
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace sim
