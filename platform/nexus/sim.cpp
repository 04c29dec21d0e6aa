/*
 * Keeps the simulator's shared state: a call log with armed failures, a registry of live objects
 * and factories, and one driver queue. Enter records a call and answers any failure armed for its
 * name, while Post queues work that either the driver thread or Pump runs in order. Create and
 * Adopt enter objects in the registry, IsLive checks handles against it and Destroy takes them
 * out. Log, registry and queue each have their own mutex, and queued work, factories, destructors
 * and reset hooks run with none of them held, so they may call back into these functions.
 */
#include "platform/nexus/sim.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>

#include "platform/nexus/nexus_types.h"

namespace sim {
namespace {

struct Armed {
    int countdown; // calls left before the failing one; -1 every call
    int rc;
};

struct LogState {
    std::mutex m;
    std::deque<Call> calls; // the most recent kCallLogCapacity
    // Several failures may be armed for one name, and each counts down by itself. The transparent
    // comparison lets Enter look up a string_view without building a string.
    std::multimap<std::string, Armed, std::less<>> failures;
};

LogState& Logs() {
    static LogState* s = new LogState; // outlives every static user
    return *s;
}

// The caller holds s.m.
void Append(LogState& s, Call call) { PushRing(s.calls, std::move(call), kCallLogCapacity); }

struct ObjectState {
    std::mutex m;
    std::set<const Object*> live;
    std::map<std::string, Factory> factories;
    std::vector<std::function<void()>> resetHooks;
};

ObjectState& Objects() {
    // Never freed, like the log state, so handles can still be checked while other statics are
    // destroyed.
    static ObjectState* s = new ObjectState;
    return *s;
}

// Set for good on the driver thread, and on any other thread only while it is inside Pump.
thread_local bool tOnDriver = false;

// One simulated driver thread that runs posted work in order.
class Driver {
public:
    ~Driver() { Stop(); }

    void Post(std::function<void()> work) {
        std::lock_guard<std::mutex> g(m_);
        queue_.push_back(std::move(work));
        // The thread starts with the first work posted in Thread mode, so purely manual use never
        // creates one.
        if (mode_ == Delivery::Thread && !thread_.joinable() && !stopping_)
            thread_ = std::thread([this] { Run(); });
        cv_.notify_all();
    }

    size_t Pump() {
        size_t n = 0;
        // Restoring the old value instead of false keeps the flag right when Pump is called from
        // work that is itself running on the driver.
        const bool was = tOnDriver;
        tOnDriver = true;
        for (;;) {
            std::function<void()> work;
            {
                std::lock_guard<std::mutex> g(m_);
                if (queue_.empty())
                    break;
                work = std::move(queue_.front());
                queue_.pop_front();
                // Counted in the same locked step that empties the slot, so WaitIdle can't see an
                // empty queue while this work has yet to run.
                ++running_;
            }
            // Runs unlocked because work may post more. The loop picks that up too, so work that
            // always reposts itself keeps Pump from returning.
            work();
            ++n;
            Done();
        }
        tOnDriver = was;
        return n;
    }

    bool WaitIdle(int timeoutMs) {
        std::unique_lock<std::mutex> l(m_);
        // In Manual mode queued work doesn't count, as it would wait for Pump. Work that calls
        // this counts itself as running and so waits out the whole time.
        return cv_.wait_for(l, std::chrono::milliseconds(timeoutMs), [this] {
            return running_ == 0 && (queue_.empty() || mode_ == Delivery::Manual);
        });
    }

    void SetMode(Delivery mode) {
        {
            std::lock_guard<std::mutex> g(m_);
            mode_ = mode;
            // Work queued under Manual may have no thread yet. One that already exists is woken by
            // the notify below.
            if (mode == Delivery::Thread && !queue_.empty() && !thread_.joinable())
                thread_ = std::thread([this] { Run(); });
        }
        cv_.notify_all();
    }

    Delivery Mode() {
        std::lock_guard<std::mutex> g(m_);
        return mode_;
    }

    void Drop() {
        std::lock_guard<std::mutex> g(m_);
        // Only waiting work is discarded; an item already taken from the queue runs to its end.
        queue_.clear();
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> g(m_);
            stopping_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

private:
    void Done() {
        std::lock_guard<std::mutex> g(m_);
        --running_;
        cv_.notify_all();
    }

    void Run() {
        tOnDriver = true;
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            cv_.wait(l, [this] { return stopping_ || (mode_ == Delivery::Thread && !queue_.empty()); });
            // Stopping comes before the queue, so work still waiting at exit is not run.
            if (stopping_)
                return;
            auto work = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
            l.unlock();
            work();
            l.lock();
            --running_;
            cv_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> queue_;
    Delivery mode_ = Delivery::Thread;
    int running_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

Driver& TheDriver() {
    // Destroyed at exit, unlike the log and registry, so that its thread is joined. Work finishing
    // during that join can still use those two.
    static Driver d;
    return d;
}

} // namespace

// ---- Call log

void Log(const char* name, const void* handle, std::string args) {
    LogState& s = Logs();
    std::lock_guard<std::mutex> g(s.m);
    Append(s, Call{name, handle, std::move(args)});
}

std::vector<Call> Calls() {
    LogState& s = Logs();
    std::lock_guard<std::mutex> g(s.m);
    // A copy, so callers can walk it while other threads go on logging.
    return {s.calls.begin(), s.calls.end()};
}

std::vector<std::string> CallNames(const std::string& prefix, bool withArgs) {
    std::vector<std::string> out;
    for (const Call& c : Calls()) {
        if (c.name.compare(0, prefix.size(), prefix) != 0)
            continue;
        out.push_back(withArgs && !c.args.empty() ? c.name + " " + c.args : c.name);
    }
    return out;
}

void ClearCalls() {
    LogState& s = Logs();
    std::lock_guard<std::mutex> g(s.m);
    s.calls.clear();
}

// ---- Failures

void Fail(const std::string& name, int nth, int rc) {
    LogState& s = Logs();
    std::lock_guard<std::mutex> g(s.m);
    // Turns a count from 1 into calls to let pass: nth 3 stores 2, so two calls succeed and the
    // third fails. Zero or less acts like 1.
    s.failures.emplace(name, Armed{nth > 0 ? nth - 1 : 0, rc});
}

void FailAlways(const std::string& name, int rc) {
    LogState& s = Logs();
    std::lock_guard<std::mutex> g(s.m);
    s.failures.emplace(name, Armed{-1, rc});
}

void ClearFailures() {
    LogState& s = Logs();
    std::lock_guard<std::mutex> g(s.m);
    s.failures.clear();
}

int Enter(const char* name, const void* handle, std::string args) {
    LogState& s = Logs();
    std::lock_guard<std::mutex> g(s.m);
    // Logged before the failures are looked at, so a call that is made to fail still appears in
    // the log.
    Append(s, Call{name, handle, std::move(args)});
    int rc = 0;
    if (s.failures.empty())
        return rc;
    auto range = s.failures.equal_range(std::string_view(name));
    // Each armed entry sees each call. With Fail(name, 1, 5) and Fail(name, 3, 7), the first call
    // answers 5 and lowers the other entry from 2 to 1, the second answers 0, and the third
    // answers 7.
    for (auto it = range.first; it != range.second;) {
        if (it->second.countdown < 0) {
            // When several entries are due at once, the first nonzero code wins.
            rc = rc ? rc : it->second.rc;
            ++it;
        } else if (it->second.countdown == 0) {
            rc = rc ? rc : it->second.rc;
            // A one-shot failure is used up here, even if another entry supplied the code.
            it = s.failures.erase(it);
        } else {
            --it->second.countdown;
            ++it;
        }
    }
    return rc;
}

// ---- Driver thread

void SetDelivery(Delivery mode) { TheDriver().SetMode(mode); }
Delivery GetDelivery() { return TheDriver().Mode(); }
void Post(std::function<void()> work) { TheDriver().Post(std::move(work)); }

void PostCallback(const NEXUS_CallbackDesc& desc) {
    if (!desc.callback)
        return;
    // The queued work keeps its own copy, so the caller may change or drop its descriptor. What
    // context points to must last until the callback has run.
    const NEXUS_CallbackDesc copy = desc;
    TheDriver().Post([copy] { copy.callback(copy.context, copy.param); });
}

size_t Pump() { return TheDriver().Pump(); }
bool WaitIdle(int timeoutMs) { return TheDriver().WaitIdle(timeoutMs); }
bool OnDriverThread() { return tOnDriver; }

// ---- Objects

Object::~Object() { magic = 0; }

Object* Adopt(Object* object) {
    if (!object)
        return nullptr;
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> g(s.m);
    s.live.insert(object);
    return object;
}

bool Destroy(Object* object) {
    ObjectState& s = Objects();
    {
        std::lock_guard<std::mutex> g(s.m);
        // Leaving the registry comes before the delete, so of two calls for one object only one
        // frees it, and a handle found live under the lock still has its memory.
        if (!s.live.erase(object))
            return false;
    }
    delete object;
    return true;
}

bool IsLive(const void* handle, const char* type) {
    if (!handle)
        return false;
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> g(s.m);
    auto* object = static_cast<const Object*>(handle);
    // The address is looked up before magic is read, so a handle that isn't registered is never
    // dereferenced.
    if (!s.live.count(object) || object->magic != Object::kMagic)
        return false;
    return !type || std::string(object->type) == type;
}

void RegisterFactory(const char* type, Factory factory) {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> g(s.m);
    // Registering a type again replaces its factory; objects already made stay as they are.
    s.factories[type] = std::move(factory);
}

Object* Create(const char* type, int index) {
    Factory factory;
    {
        ObjectState& s = Objects();
        std::lock_guard<std::mutex> g(s.m);
        auto it = s.factories.find(type);
        // Copied out so the factory runs unlocked: it may create further objects, and Adopt takes
        // this same mutex.
        if (it != s.factories.end())
            factory = it->second;
    }
    return Adopt(factory ? factory(index) : new Object(type, index));
}

// ---- Reset

void OnReset(std::function<void()> hook) {
    ObjectState& s = Objects();
    std::lock_guard<std::mutex> g(s.m);
    s.resetHooks.push_back(std::move(hook));
}

void Reset() {
    std::vector<std::function<void()>> hooks;
    {
        ObjectState& s = Objects();
        std::lock_guard<std::mutex> g(s.m);
        // Hooks run from a copy, since one may reach a module's first use, which registers another
        // hook.
        hooks = s.resetHooks;
    }
    TheDriver().Drop();
    for (auto& hook : hooks)
        hook();
    // Cleared after the hooks, so failures they arm and calls they log don't carry over.
    ClearFailures();
    ClearCalls();
}

} // namespace sim

extern "C" void NEXUS_CallbackDesc_Init(NEXUS_CallbackDesc* desc) {
    if (desc)
        *desc = NEXUS_CallbackDesc{nullptr, nullptr, 0};
}
