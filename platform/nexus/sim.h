// Test and simulator controls of the AV driver layer stand-in, and the pieces its
// modules are built from. Not part of the driver interface.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/nexus/nexus_types.h"

namespace sim {

// ---- Recorders of the stand-ins (call logs, report lists) are small rings: they keep their
// most recent entries only, so that a set left on for a day does not grow.

// Appends item, dropping the oldest entries beyond capacity.
template <class T> void PushRing(std::deque<T>& ring, T item, size_t capacity) {
    while (ring.size() >= capacity && !ring.empty())
        ring.pop_front();
    ring.push_back(std::move(item));
}

// ---- Call log: every stand-in call appends one entry, in call order; the capacity is well
// above what a test makes between two resets.

constexpr size_t kCallLogCapacity = 4096;

struct Call {
    std::string name;             // "NEXUS_VideoDecoder_Start", "B_NRM_CheckoutHandleSync" ...
    const void* handle = nullptr; // the handle the call was made on, if any
    std::string args;             // the key arguments, as text
};

void Log(const char* name, const void* handle = nullptr, std::string args = {});
std::vector<Call> Calls();
// Names (with their args after a blank when `withArgs`) of the calls whose name begins with prefix.
std::vector<std::string> CallNames(const std::string& prefix = {}, bool withArgs = false);
void ClearCalls();

// ---- Injected failures

// The nth next call of `name` (1: the very next one) answers rc without doing anything.
// rc 5 is the driver's time-out.
void Fail(const std::string& name, int nth, int rc);
// Every call of `name` answers rc until the failures are cleared.
void FailAlways(const std::string& name, int rc);
void ClearFailures();
// The start of every stand-in call: logs it and answers the injected code, or 0 to go on.
int Enter(const char* name, const void* handle = nullptr, std::string args = {});

// ---- Driver thread: callbacks run in posting order on one simulated driver thread.

enum class Delivery {
    Thread, // the driver thread runs them as they come (default)
    Manual, // they wait until Pump()
};
void SetDelivery(Delivery mode);
Delivery GetDelivery();
void Post(std::function<void()> work);
// Queues the descriptor's callback with its own integer; a descriptor without function is dropped.
void PostCallback(const NEXUS_CallbackDesc& desc);
// Runs every queued callback (also those the callbacks post) on the caller; the count run.
size_t Pump();
// True once nothing is queued or running, false when the time ran out first.
bool WaitIdle(int timeoutMs);
// True while the caller is the driver thread or inside Pump().
bool OnDriverThread();

// ---- Typed handles: every handle the stand-in hands out points to an Object, and every
// call checks the handle is live and of its type before using it.

struct Object {
    static constexpr uint32_t kMagic = 0x4E585331; // "NXS1"
    explicit Object(const char* type, int index = 0) : type(type), index(index) {}
    virtual ~Object();
    uint32_t magic = kMagic;
    const char* type; // module name: "Frontend", "VideoDecoder" ...
    int index;        // instance of the device or resource
};

// Registers a new object as live.
Object* Adopt(Object* object);
// Unregisters and frees it; false when it was not live.
bool Destroy(Object* object);
bool IsLive(const void* handle, const char* type = nullptr);

// The object behind a handle when it is live and of T's type (T::kType), else null.
template <class T> T* Check(const void* handle) {
    return IsLive(handle, T::kType) ? static_cast<T*>(static_cast<Object*>(const_cast<void*>(handle)))
                                    : nullptr;
}
template <class H> H AsHandle(Object* object) { return reinterpret_cast<H>(object); }

// Modules register how to make their device objects (those the platform configuration and
// the resource manager hand out); without a factory a plain Object of the type is made.
using Factory = std::function<Object*(int index)>;
void RegisterFactory(const char* type, Factory factory);
Object* Create(const char* type, int index);

// ---- Stored settings: the body of a device's Get/SetSettings pair, under its module's lock.

// Copies the device's settings to out; nothing when either is missing.
template <class D, class M, class S> void ReadSettings(std::mutex& m, const D* device, S M::*field, S* out) {
    if (!device || !out)
        return;
    std::lock_guard<std::mutex> g(m);
    *out = device->*field;
}

struct AnySettings {
    template <class S> bool operator()(const S&) const { return true; }
};

// Stores in as the device's settings: an invalid parameter when either is missing or `valid`
// refuses the values.
template <class D, class M, class S, class Valid = AnySettings>
NEXUS_Error StoreSettings(std::mutex& m, D* device, S M::*field, const S* in, Valid valid = {}) {
    if (!device || !in || !valid(*in))
        return NEXUS_INVALID_PARAMETER;
    std::lock_guard<std::mutex> g(m);
    device->*field = *in;
    return NEXUS_SUCCESS;
}

// ---- Everything back to the start: log, failures, queued callbacks, resource manager,
// console subscribers and the world. Live objects stay live.
void Reset();
// Modules hook their own state into Reset().
void OnReset(std::function<void()> hook);

} // namespace sim
