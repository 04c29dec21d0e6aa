/*
 * Holds the scenario in maps keyed by frequency, connector, port and PID, all under one mutex. A
 * setter stores its record, releases the mutex and posts a notice that carries just the kind of
 * change and the key. Observers then run as driver work and look up the record themselves, so
 * after two quick changes both notices may find the later one. Lookups return copies, and Reset
 * empties the maps through a hook.
 */
#include "platform/nexus/sim_world.h"

#include "platform/nexus/sim.h"

namespace sim {

namespace {
// The copy is made under the lock, so a caller's record stays whole when another thread replaces
// the entry.
template <class Map, class Key> auto FindIn(std::mutex& m, const Map& map, Key key)
    -> std::optional<typename Map::mapped_type> {
    std::lock_guard<std::mutex> g(m);
    auto it = map.find(key);
    if (it == map.end())
        return std::nullopt;
    return it->second;
}
} // namespace

World& World::Get() {
    static World* world = [] {
        // Never freed, so queued notices that hold its pointer stay valid until exit. The hook is
        // registered once, with the first use.
        auto* w = new World;
        OnReset([w] { w->Clear(); });
        return w;
    }();
    return *world;
}

void World::SetRfChannel(const RfChannel& channel) {
    {
        std::lock_guard<std::mutex> g(mutex_);
        // Replaces the whole record; fields the caller left at their defaults are not merged with
        // the old ones.
        rf_[channel.frequencyKHz] = channel;
    }
    Notify({Change::What::RfChannel, channel.frequencyKHz});
}

void World::RemoveRfChannel(uint32_t frequencyKHz) {
    {
        std::lock_guard<std::mutex> g(mutex_);
        rf_.erase(frequencyKHz);
    }
    // Posted even if nothing was stored there. Observers get the same kind of change as for a set
    // and tell a removal by the empty lookup.
    Notify({Change::What::RfChannel, frequencyKHz});
}

std::optional<RfChannel> World::FindRfChannel(uint32_t frequencyKHz) const {
    return FindIn(mutex_, rf_, frequencyKHz);
}

void World::SetAnalogInput(const AnalogInput& input) {
    {
        std::lock_guard<std::mutex> g(mutex_);
        analog_[input.connector] = input;
    }
    Notify({Change::What::AnalogInput, static_cast<uint32_t>(input.connector)});
}

std::optional<AnalogInput> World::FindAnalogInput(int connector) const {
    return FindIn(mutex_, analog_, connector);
}

void World::SetHdmiSource(const HdmiSource& source) {
    {
        std::lock_guard<std::mutex> g(mutex_);
        hdmi_[source.port] = source;
    }
    Notify({Change::What::HdmiSource, static_cast<uint32_t>(source.port)});
}

std::optional<HdmiSource> World::FindHdmiSource(int port) const {
    return FindIn(mutex_, hdmi_, port);
}

void World::PushSection(uint16_t pid, std::vector<uint8_t> bytes) {
    {
        std::lock_guard<std::mutex> g(mutex_);
        sections_[pid].push_back(std::move(bytes));
    }
    Notify({Change::What::Section, pid});
}

std::optional<std::vector<uint8_t>> World::TakeSection(uint16_t pid) {
    std::lock_guard<std::mutex> g(mutex_);
    auto it = sections_.find(pid);
    // Taking the last section leaves an empty queue in the map, so a known PID may still have
    // nothing to give.
    if (it == sections_.end() || it->second.empty())
        return std::nullopt;
    std::vector<uint8_t> bytes = std::move(it->second.front());
    it->second.pop_front();
    return bytes;
}

size_t World::PendingSections(uint16_t pid) const {
    std::lock_guard<std::mutex> g(mutex_);
    auto it = sections_.find(pid);
    return it == sections_.end() ? 0 : it->second.size();
}

int World::Watch(std::function<void(const Change&)> observer) {
    std::lock_guard<std::mutex> g(mutex_);
    observers_[nextObserver_] = std::move(observer);
    // Ids rise from 1 and are not reused, even after Clear, so an old id can't remove a newer
    // observer.
    return nextObserver_++;
}

void World::Unwatch(int id) {
    std::lock_guard<std::mutex> g(mutex_);
    observers_.erase(id);
}

void World::Clear() {
    // Posts no notice, so observers are not told that the scenario is gone.
    std::lock_guard<std::mutex> g(mutex_);
    rf_.clear();
    analog_.clear();
    hdmi_.clear();
    sections_.clear();
}

void World::Notify(const Change& change) {
    // Observers are looked up when the notice runs, so one removed meanwhile is not called.
    Post([this, change] {
        std::vector<std::function<void(const Change&)>> now;
        {
            std::lock_guard<std::mutex> g(mutex_);
            // Copied in id order and called after unlocking, because observers use lookups that
            // take this same mutex.
            for (auto& [id, fn] : observers_)
                now.push_back(fn);
        }
        for (auto& fn : now)
            fn(change);
    });
}

} // namespace sim
