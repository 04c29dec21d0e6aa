// The transport input of a parser band: 188-byte MPEG transport packets are parsed as the
// chip's message filters do and the payload of each PID is assembled into whole sections
// (continuity counter, pointer field, sections spanning packets, stuffing), which go to the
// message filters of that band.
#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/nexus/nexus_message.h"
#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/sim.h"

namespace {

constexpr size_t kPacket = 188;
constexpr uint8_t kSync = 0x47;
constexpr uint16_t kNullPid = 0x1FFF;
constexpr uint8_t kStuffing = 0xFF;

// The section in progress on one PID of one band.
struct Assembly {
    int lastCc = -1;      // continuity counter of the last packet with payload, -1 none yet
    bool synced = false;  // a section start has been seen since the last error
    std::vector<uint8_t> section;
    size_t need = 0;      // total length once the three header bytes are in, else 0
    sim::nexus::SectionAssemblyStats stats;

    void Lose() {
        if (!section.empty())
            ++stats.lost;
        section.clear();
        need = 0;
    }
};

struct Packets {
    std::mutex m;
    std::map<std::pair<NEXUS_ParserBand, uint16_t>, Assembly> pids;
};

Packets& P() {
    static Packets* p = [] {
        auto* s = new Packets;
        sim::OnReset([s] {
            std::lock_guard<std::mutex> g(s->m);
            s->pids.clear();
        });
        return s;
    }();
    return *p;
}

const bool kReady = (P(), true);

// Adds bytes to the section in progress, up to its end; the count taken. A finished section
// moves to `done`.
size_t Append(Assembly& a, const uint8_t* bytes, size_t n, std::vector<std::vector<uint8_t>>& done) {
    size_t taken = 0;
    while (taken < n && (a.need == 0 || a.section.size() < a.need)) {
        const size_t want = a.need ? a.need - a.section.size() : 3 - a.section.size();
        const size_t take = std::min(want, n - taken);
        a.section.insert(a.section.end(), bytes + taken, bytes + taken + take);
        taken += take;
        if (!a.need && a.section.size() == 3)
            a.need = 3 + ((a.section[1] & 0x0Fu) << 8 | a.section[2]);
    }
    if (a.need && a.section.size() == a.need) {
        ++a.stats.sections;
        done.push_back(std::move(a.section));
        a.section.clear();
        a.need = 0;
    }
    return taken;
}

// Sections starting back to back from a section start; stuffing ends them.
void StartSections(Assembly& a, const uint8_t* bytes, size_t n, std::vector<std::vector<uint8_t>>& done) {
    size_t at = 0;
    while (at < n) {
        if (a.section.empty() && bytes[at] == kStuffing)
            return;
        at += Append(a, bytes + at, n - at, done);
    }
}

void Packet(NEXUS_ParserBand band, const uint8_t* p, std::vector<std::pair<uint16_t, std::vector<uint8_t>>>& out) {
    const uint16_t pid = static_cast<uint16_t>((p[1] & 0x1F) << 8 | p[2]);
    if (pid == kNullPid)
        return;
    std::lock_guard<std::mutex> g(P().m);
    Assembly& a = P().pids[{band, pid}];
    auto bad = [&a] {
        ++a.stats.droppedPackets;
        a.Lose();
        a.synced = false;
    };
    // A sync loss or a packet the demodulator marked as damaged carries nothing usable.
    if (p[0] != kSync || (p[1] & 0x80))
        return bad();
    const bool start = p[1] & 0x40;
    const unsigned scrambling = p[3] >> 6, control = (p[3] >> 4) & 3, cc = p[3] & 0x0F;
    if (control == 0)
        return bad();
    size_t pos = 4;
    bool discontinuity = false;
    if (control & 2) {
        const size_t length = p[4];
        if (length > kPacket - 5)
            return bad();
        discontinuity = length > 0 && (p[5] & 0x80);
        pos = 5 + length;
    }
    if (!(control & 1))
        return; // adaptation only: the counter does not advance
    if (a.lastCc >= 0 && !discontinuity) {
        if (static_cast<int>(cc) == a.lastCc)
            return; // a repeated packet is sent once more and ignored
        if (static_cast<int>(cc) != ((a.lastCc + 1) & 0x0F)) {
            ++a.stats.continuityErrors;
            a.Lose();
            a.synced = false;
        }
    }
    a.lastCc = static_cast<int>(cc);
    if (scrambling)
        return bad(); // the section filters cannot read a scrambled payload

    std::vector<std::vector<uint8_t>> done;
    const uint8_t* payload = p + pos;
    size_t n = kPacket - pos;
    if (start) {
        if (n == 0 || payload[0] >= n)
            return bad();
        const size_t pointer = payload[0];
        ++payload;
        --n;
        // The bytes before the pointer end the section in progress; what it does not need is stuffing.
        if (a.synced && !a.section.empty()) {
            Append(a, payload, pointer, done);
            a.Lose(); // still unfinished where the next section starts: broken
        }
        a.synced = true;
        StartSections(a, payload + pointer, n - pointer, done);
    } else if (a.synced && !a.section.empty()) {
        Append(a, payload, n, done); // no section starts without the start flag: the rest is stuffing
    }
    for (auto& s : done)
        out.emplace_back(pid, std::move(s));
}

} // namespace

namespace sim::nexus {

bool PushTransportPackets(NEXUS_ParserBand band, const uint8_t* data, size_t length) {
    sim::Log("PushTransportPackets", nullptr, std::to_string(band) + "," + std::to_string(length));
    if (band >= NEXUS_NUM_PARSER_BANDS || (length && !data) || length % kPacket)
        return false;
    for (size_t at = 0; at < length; at += kPacket) {
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> sections;
        Packet(band, data + at, sections);
        for (const auto& [pid, section] : sections)
            DeliverBandSection(band, pid, section);
    }
    return true;
}

SectionAssemblyStats SectionAssembly(NEXUS_ParserBand band, uint16_t pid) {
    std::lock_guard<std::mutex> g(P().m);
    auto it = P().pids.find({band, pid});
    return it == P().pids.end() ? SectionAssemblyStats{} : it->second.stats;
}

} // namespace sim::nexus
