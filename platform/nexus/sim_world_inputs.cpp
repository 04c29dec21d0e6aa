/*
 * Stores the extra properties of simulated inputs in maps behind one mutex, keyed by connector,
 * port or frequency. A setter writes its map, releases the lock and then announces the change:
 * analog, PC and HDMI changes by setting the world's input record again, pilot changes through
 * observers kept here. Most finders return a default value for an unknown key, while the PC timing
 * finder returns nullopt.
 */
#include "platform/nexus/sim_world_inputs.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/nexus/sim.h"

namespace sim {
namespace {

struct Inputs {
    std::mutex m;
    std::map<int, AnalogInputDetail> analog;
    std::map<int, PcTiming> pc;
    std::map<int, HdmiSourceDetail> hdmi;
    std::map<uint32_t, BtscPilots> btsc;
    std::map<int, std::function<void(uint32_t)>> btscObservers;
    int nextObserver = 1;
};

Inputs& I() {
    static Inputs* s = [] {
        auto* i = new Inputs;
        // The observers and their id counter survive a reset; just the scenario's data goes.
        OnReset([i] {
            std::lock_guard<std::mutex> g(i->m);
            i->analog.clear();
            i->pc.clear();
            i->hdmi.clear();
            i->btsc.clear();
        });
        return i;
    }();
    return *s;
}

// Re-sets the world's record so that its observers look at the input again.
void TouchAnalog(int connector) {
    // An unknown connector starts from a default record, so setting a detail or PC timing also
    // enters that input in the world.
    AnalogInput in = World::Get().FindAnalogInput(connector).value_or(AnalogInput{});
    in.connector = connector;
    World::Get().SetAnalogInput(in);
}

} // namespace

void SetAnalogInputDetail(int connector, const AnalogInputDetail& detail) {
    {
        // The lock covers the map write alone. An observer reached through TouchAnalog may read
        // the detail back, which takes this non-recursive mutex again.
        std::lock_guard<std::mutex> g(I().m);
        I().analog[connector] = detail;
    }
    TouchAnalog(connector);
}

AnalogInputDetail FindAnalogInputDetail(int connector) {
    std::lock_guard<std::mutex> g(I().m);
    auto it = I().analog.find(connector);
    return it == I().analog.end() ? AnalogInputDetail{} : it->second;
}

std::vector<Line21Pair> TakeLine21(int connector, size_t max) {
    std::lock_guard<std::mutex> g(I().m);
    std::vector<Line21Pair> out;
    auto it = I().analog.find(connector);
    if (it == I().analog.end())
        return out;
    auto& q = it->second.line21;
    // With five pairs queued and max 2, the two oldest are returned and three stay for the next
    // call.
    const size_t n = std::min(max, q.size());
    out.assign(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(n));
    q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(n));
    return out;
}

void SetPcTiming(int connector, const PcTiming& timing) {
    {
        std::lock_guard<std::mutex> g(I().m);
        I().pc[connector] = timing;
    }
    TouchAnalog(connector);
}

std::optional<PcTiming> FindPcTiming(int connector) {
    std::lock_guard<std::mutex> g(I().m);
    auto it = I().pc.find(connector);
    if (it == I().pc.end())
        return std::nullopt;
    return it->second;
}

void SetHdmiSourceDetail(int port, const HdmiSourceDetail& detail) {
    {
        std::lock_guard<std::mutex> g(I().m);
        I().hdmi[port] = detail;
    }
    HdmiSource s = World::Get().FindHdmiSource(port).value_or(HdmiSource{});
    s.port = port;
    World::Get().SetHdmiSource(s);
}

HdmiSourceDetail FindHdmiSourceDetail(int port) {
    std::lock_guard<std::mutex> g(I().m);
    auto it = I().hdmi.find(port);
    return it == I().hdmi.end() ? HdmiSourceDetail{} : it->second;
}

void SetBtscPilots(uint32_t frequencyKHz, const BtscPilots& pilots) {
    {
        std::lock_guard<std::mutex> g(I().m);
        I().btsc[frequencyKHz] = pilots;
    }
    // Pilot observers run later from a posted job, so they read whatever pilots are stored by
    // then.
    Post([frequencyKHz] {
        std::vector<std::function<void(uint32_t)>> now;
        {
            std::lock_guard<std::mutex> g(I().m);
            // Copying the callbacks lets them run without the lock, so an observer may read pilots
            // or unregister itself. One removed after this copy still gets the call.
            for (auto& [id, fn] : I().btscObservers)
                now.push_back(fn);
        }
        for (auto& fn : now)
            fn(frequencyKHz);
    });
}

BtscPilots FindBtscPilots(uint32_t frequencyKHz) {
    std::lock_guard<std::mutex> g(I().m);
    auto it = I().btsc.find(frequencyKHz);
    return it == I().btsc.end() ? BtscPilots{} : it->second;
}

int WatchBtsc(std::function<void(uint32_t)> observer) {
    std::lock_guard<std::mutex> g(I().m);
    I().btscObservers[I().nextObserver] = std::move(observer);
    // Ids start at 1 and increase with each registration, so a removed observer's id isn't handed
    // out again.
    return I().nextObserver++;
}

void UnwatchBtsc(int id) {
    std::lock_guard<std::mutex> g(I().m);
    I().btscObservers.erase(id);
}

} // namespace sim
