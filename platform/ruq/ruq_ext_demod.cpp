// The external analog demodulator: tuned to a frequency of the world's air, it locks on an
// analog channel there and tells its lock callback from the driver thread, like the chip's
// own tuner.
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"
#include "platform/nexus/sim_timer.h"
#include "platform/nexus/sim_world.h"
#include "platform/ruq/ruq.h"

namespace {

struct Demod {
    std::mutex m;
    uint32_t hz = 0; // 0: parked
    NEXUS_Callback callback = nullptr;
    int32_t context = 0;
    int timer = 0;
    int generation = 0; // a newer tune voids a pending lock notice
    int stops = 0;
};

// Never deleted, so a late timer callback can still lock its mutex while the program exits. The
// reset raises generation rather than zeroing it, so a notice posted before the reset cannot match
// a later tune.
Demod& D() {
    static Demod* d = [] {
        auto* s = new Demod;
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            sim::Cancel(s->timer);
            s->hz = 0;
            s->callback = nullptr;
            s->context = 0;
            s->timer = 0;
            ++s->generation;
            s->stops = 0;
        });
        return s;
    }();
    return *d;
}

// Builds the object while statics are initialised, so the reset handler is registered even before
// the first call.
const bool kReady = (D(), true);

// The analog channel the demodulator receives now, if any.
std::optional<sim::RfChannel> Received() {
    uint32_t hz;
    {
        std::lock_guard<std::mutex> g(D().m);
        hz = D().hz;
    }
    if (!hz)
        return std::nullopt;
    // The lookup takes whole kilohertz: 61250500 Hz asks for 61250.
    auto channel = sim::World::Get().FindRfChannel(hz / 1000);
    if (!channel || !channel->present || !(channel->analog || channel->modulation == 1))
        return std::nullopt;
    return channel;
}

} // namespace

extern "C" {

int RUQ_ExtDemod_SetFrequency(uint32_t hz, int32_t reserved, NEXUS_Callback callback, int32_t context) {
    if (int rc = sim::Enter("RUQ_ExtDemod_SetFrequency", nullptr, sim::ArgText({hz, reserved, context})))
        return rc;
    Demod& d = D();
    std::lock_guard<std::mutex> g(d.m);
    sim::Cancel(d.timer);
    d.timer = 0;
    d.hz = hz;
    d.callback = hz ? callback : nullptr;
    d.context = context;
    // Covers a notice that Cancel no longer reaches: it holds the older number, say 4 against 5
    // now, and returns without calling back.
    const int generation = ++d.generation;
    if (!d.callback)
        return 0;
    const auto channel = sim::World::Get().FindRfChannel(hz / 1000);
    // A frequency without a channel still gets its notice, after 0 ms, so the callback alone does
    // not prove a lock. The mutex stays held until the timer id is stored, so the notice cannot
    // clear timer first.
    d.timer = sim::PostAfter(channel ? channel->lockDelayMs : 0, [generation] {
        NEXUS_Callback cb;
        int32_t ctx;
        {
            std::lock_guard<std::mutex> lg(D().m);
            if (D().generation != generation)
                return;
            D().timer = 0;
            cb = D().callback;
            ctx = D().context;
        }
        // Called with the mutex released, so the callback may itself tune or stop; std::mutex is
        // not recursive.
        if (cb)
            cb(nullptr, ctx);
    });
    return 0;
}

int RUQ_ExtDemod_GetStatus(int32_t what, uint32_t* out) {
    if (int rc = sim::Enter("RUQ_ExtDemod_GetStatus", nullptr, sim::ArgText({what})))
        return rc;
    if (!out || (what != 1 && what != 2))
        return 1;
    // Read afresh from the world, so status 1 can be set before the lock notice comes. Quality 873
    // gives a bar of 87; 1200 is clamped and gives 100.
    const auto channel = Received();
    if (what == 1)
        *out = channel ? 1 : 0;
    else // the signal bar, from the quality the world gives (0 to 1000)
        *out = channel ? static_cast<uint32_t>(std::min(std::max(channel->quality, 0), 1000) / 10) : 0;
    return 0;
}

// A negative offset leaves as its 32-bit two's complement: -50 comes out as 4294967246. Without a
// channel the answer is 0.
int RUQ_ExtDemod_GetOffset(uint32_t* out) {
    if (int rc = sim::Enter("RUQ_ExtDemod_GetOffset"))
        return rc;
    if (!out)
        return 1;
    const auto channel = Received();
    *out = channel ? static_cast<uint32_t>(channel->offsetHz) : 0;
    return 0;
}

// Adds to stops, unlike a tune to frequency 0, which also parks the demodulator.
int RUQ_ExtDemod_Stop(int32_t reserved) {
    if (int rc = sim::Enter("RUQ_ExtDemod_Stop", nullptr, sim::ArgText({reserved})))
        return rc;
    Demod& d = D();
    std::lock_guard<std::mutex> g(d.m);
    sim::Cancel(d.timer);
    d.timer = 0;
    d.hz = 0;
    d.callback = nullptr;
    ++d.generation;
    ++d.stops;
    return 0;
}

} // extern "C"

namespace sim::ruq {

uint32_t ExtDemodFrequency() {
    std::lock_guard<std::mutex> g(D().m);
    return D().hz;
}

int ExtDemodStops() {
    std::lock_guard<std::mutex> g(D().m);
    return D().stops;
}

} // namespace sim::ruq
