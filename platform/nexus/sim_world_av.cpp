/*
 * Keeps audio status by PID for the simulation and resolves an open PID channel to the stream it
 * delivers. The lookup goes from channel to parser band, input band, last tune and RF channel, and
 * gives nullopt at the first missing link. The two parts share no state.
 */
#include "platform/nexus/sim_world_av.h"

#include <map>
#include <mutex>

#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/sim.h"

namespace sim {
namespace {

struct Details {
    std::mutex m;
    std::map<uint16_t, AudioStreamDetail> byPid;
};

// Created once and not deleted, so the pointer held by the reset handler stays valid; a reset
// empties the map only.
Details& D() {
    static Details* d = [] {
        auto* s = new Details;
        OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            s->byPid.clear();
        });
        return s;
    }();
    return *d;
}

} // namespace

void SetAudioStreamDetail(uint16_t pid, const AudioStreamDetail& detail) {
    std::lock_guard<std::mutex> g(D().m);
    D().byPid[pid] = detail;
}

AudioStreamDetail FindAudioStreamDetail(uint16_t pid) {
    std::lock_guard<std::mutex> g(D().m);
    auto it = D().byPid.find(pid);
    return it == D().byPid.end() ? AudioStreamDetail{} : it->second;
}

std::optional<PidStream> StreamOnPidChannel(NEXUS_PidChannelHandle channel) {
    NEXUS_ParserBand band = 0;
    uint16_t pid = kNoPid;
    if (!nexus::PidChannelOf(channel, &band, &pid))
        return std::nullopt;
    // The input band's number doubles as the frontend's: input band 2 reads the last tune of
    // frontend 2.
    const NEXUS_InputBand input = nexus::ParserBandSettings(band).inputBand;
    const auto tune = nexus::FrontendLastTune(static_cast<int>(input));
    if (!tune)
        return std::nullopt;
    const auto rf = World::Get().FindRfChannel(tune->frequencyKHz);
    if (!rf || !rf->present)
        return std::nullopt;
    for (const PidStream& s : rf->pids)
        if (s.pid == pid)
            return s;
    return std::nullopt;
}

} // namespace sim
