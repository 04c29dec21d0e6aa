// Pieces shared by the frame's stand-ins: one thread of an outside component (the middleware's
// event thread, the service manager's thread) that runs posted work in order, and the text of
// a call's arguments for the call log.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <initializer_list>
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

class Worker {
public:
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

    void Post(std::function<void()> work) {
        std::lock_guard<std::mutex> l(lock_);
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        work_.push_back(std::move(work));
        cv_.notify_all();
    }

    // True once nothing is queued or running.
    bool WaitIdle(int timeoutMs) {
        std::unique_lock<std::mutex> l(lock_);
        return cv_.wait_for(l, std::chrono::milliseconds(timeoutMs), [this] { return work_.empty() && !busy_; });
    }

    bool OnThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run() {
        std::unique_lock<std::mutex> l(lock_);
        for (;;) {
            cv_.wait(l, [this] { return stop_ || !work_.empty(); });
            if (work_.empty())
                return;
            auto w = std::move(work_.front());
            work_.pop_front();
            busy_ = true;
            l.unlock();
            w();
            l.lock();
            busy_ = false;
            cv_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> work_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace sim
