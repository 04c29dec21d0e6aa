// The middleware's non-volatile store: every setting it keeps across power loss (the kept rows of
// the operation table: picture, sound, captions, locks, HDMI-CEC, 3d, the factory and model
// properties; the channel maps with their names, locks, skips and rings; the tuner, current
// channel and input; the source rings; the time zone; the rating blocks; the preferred audio
// language; the backlight curve; the network interfaces' settings and the wireless network joined
// last with its key; the set's clock, as it stands against the broadcast's), in one file below
// the set's storage folder with its backup, readable by the set only. A file that is not whole,
// or holds a value that its set call would refuse, is refused whole: the set starts from its
// defaults.
#include "platform/hgl/hgl_locks_sim.h"
#include "platform/hgl/hgl_picture_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_rows.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_sound_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/sim.h"
#include "os/nvram.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// The whole header frame, eight bytes with no terminating zero. Parse wants exactly these bytes
// and this length, so changing one of them makes every store already written unreadable.
constexpr char kMagic[8] = {'T', 'V', 'M', 'W', 'N', 'V', '0', '1'};
constexpr const char* kStoreFile = "/hgl_settings.dat";
constexpr const char* kStoreName = "middleware store";
constexpr size_t kText = 48; // a text field: up to 47 bytes and the zero

// Record kinds: the first word of each record frame.
enum Kind : int32_t {
    // These numbers are written into the file. They run from 1 for kRow to 11 for kWireless, so a
    // new kind belongs at the end; inserting one earlier would make existing records read as
    // another kind.
    kRow = 1,
    kChannel,
    kWorld,
    kSourceRing,
    kBlock,
    kLanguage,
    kCurve,
    kNetwork,
    kLastTuned,
    kClock,
    kWireless
};

// Put writes a record as its bytes lie in memory, so field order, field types and kText are the
// file format. The kind stays first in each record, since Parse reads it before it knows which
// struct the frame holds.
struct RowRecord {
    int32_t kind;
    char row[kText];
    int32_t key, value;
};
// The medium is the index of the map in KeptWorldState, 0 or 1. The flags travel as int32_t and
// become bool again in Parse.
struct ChannelRecord {
    int32_t kind;
    int32_t medium, major, minor, physical, digital, skipped;
    uint32_t rings;
    int32_t locked, status, frequency;
    uint32_t signalQuality;
    int32_t channelKind, videoPid, audioPid, pcrPid;
    char name[kText];
};
// The one record a store must have, and only once. Both arrays are indexed by window; a current
// channel of -2/-2 stands for none and is not looked up in the map.
struct WorldRecord {
    int32_t kind;
    int32_t medium;
    HGL_VIRTUAL_CHANNEL current[2];
    int32_t source[2];
    int32_t zone, dst;
};
// The channel last tuned on a map, for the return to it (none: no record).
struct LastTunedRecord {
    int32_t kind;
    int32_t medium;
    HGL_VIRTUAL_CHANNEL channel;
};
struct SourceRingRecord {
    int32_t kind;
    int32_t ring, source, flag, major, minor;
};
struct BlockRecord {
    int32_t kind;
    char rating[16];
    int32_t a, b, blocked;
};
struct LanguageRecord {
    int32_t kind;
    char code[8];
};
// The two constants set the size of this record, so changing either one makes Parse refuse stores
// written before.
struct CurveRecord {
    int32_t kind;
    int32_t points[sim::hgl::kCurvePresets][sim::hgl::kCurveLevels];
};
struct NetworkRecord {
    int32_t kind;
    int32_t wireless;
    HGL_IF_CONFIG config;
};
// The set's clock runs on while the set is off, as the broadcast's does: it is kept as the
// seconds it is ahead of the broadcast's time.
struct ClockRecord {
    int32_t kind;
    int32_t isdst;
    int64_t ahead;
};
struct WirelessRecord {
    int32_t kind;
    HGL_WLAN_JOIN network;
};
// 200 years of 366 days, 6,324,480,000 seconds, in either direction. That does not fit 32 bits,
// hence the int64_t. Collect and Parse use the same bound, so a saved clock offset is one that a
// load accepts.
constexpr int64_t kMostAhead = int64_t(200) * 366 * 86400;

// Everything the store keeps, as the stand-in's parts hold it.
struct Kept {
    std::vector<sim::hgl::RowValue> rows;
    sim::hgl::KeptWorldState world;
    std::vector<sim::hgl::KeptRatingBlock> blocks;
    std::string language;
    int32_t curve[sim::hgl::kCurvePresets][sim::hgl::kCurveLevels] = {};
    HGL_IF_CONFIG network[2] = {};
    HGL_WLAN_JOIN wireless{}; // no name: none
    bool clock = false;       // the set's clock holds a time
    int32_t clockDst = 0;
    int64_t clockAhead = 0;
};

std::mutex g_lock; // before any lock of the stand-in's parts
nvram::RecordFile g_store;
// Atomic because StoreChanged reads it before taking g_lock. While it is false, changes stay in
// memory and saving counts as successful.
std::atomic<bool> g_open{false};
// Tells whether UseStore has filled g_factory; until then HGL_Reset has no snapshot to return to.
bool g_hasFactory = false;
Kept g_factory; // what the set held before the store's values: a factory reset goes back there

// Its constructor runs at program start and registers the reset handler. The handler drops the
// file path and the factory snapshot, so that a store used before the reset is no longer written
// after it.
struct Registrar {
    Registrar() {
        sim::OnReset([] {
            std::lock_guard<std::mutex> l(g_lock);
            g_store.Open("");
            g_open = false;
            g_hasFactory = false;
            g_factory = {};
        });
    }
} g_registrar;

// Cuts the text to N - 1 bytes, so a zero always remains: 60 bytes into a field of 48 leave 47.
// Clearing the field first keeps stray memory out of the file.
template <size_t N> void PutText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}
// The reverse of PutText. A field with no zero among its N bytes is refused, and the output text
// is then left as it was.
template <size_t N> bool TakeText(const char (&field)[N], std::string* text) {
    const size_t n = strnlen(field, N);
    if (n == N)
        return false;
    text->assign(field, n);
    return true;
}

// Takes a snapshot by asking each part in turn. Apply is its counterpart: a setting added to Kept
// needs a line in both, and in Image and Parse to reach the file.
Kept Collect() {
    Kept k;
    k.rows = sim::hgl::KeptRowValues();
    k.world = sim::hgl::KeptWorld();
    k.blocks = sim::hgl::KeptRatingBlocks();
    k.language = sim::hgl::PreferredAudioLanguage();
    for (int32_t p = 0; p < sim::hgl::kCurvePresets; ++p)
        for (int32_t l = 0; l < sim::hgl::kCurveLevels; ++l)
            k.curve[p][l] = sim::hgl::BacklightCurvePoint(p, l);
    for (int32_t w = 0; w < 2; ++w)
        k.network[w] = sim::hgl::IfConfig(w);
    k.wireless = sim::hgl::KeptWirelessNetwork();
    const HGL_LOCAL_TIME now = sim::hgl::LocalTime();
    // A set clock at 10:05:00 while the broadcast says 10:00:00 gives 300; a clock that lags gives
    // a negative number.
    const int64_t ahead = sim::hgl::SecondsOf(now) - sim::hgl::GuideNow();
    // A clock a load would refuse is not kept, so that it cannot cost the other settings.
    k.clock = sim::hgl::HoldsTime(now) && ahead >= -kMostAhead && ahead <= kMostAhead;
    k.clockDst = now.isdst;
    k.clockAhead = k.clock ? ahead : 0;
    return k;
}

// Hands every part its values. The clock is touched only when k holds one, which is how a factory
// reset lets it run on.
void Apply(const Kept& k) {
    sim::hgl::ReplaceKeptRows(k.rows);
    sim::hgl::SetKeptWorld(k.world);
    sim::hgl::SetKeptRatingBlocks(k.blocks);
    sim::hgl::SetPreferredAudioLanguage(k.language);
    for (int32_t p = 0; p < sim::hgl::kCurvePresets; ++p)
        for (int32_t l = 0; l < sim::hgl::kCurveLevels; ++l)
            sim::hgl::SetBacklightCurvePoint(p, l, k.curve[p][l]);
    for (int32_t w = 0; w < 2; ++w)
        sim::hgl::SetIfConfig(w, k.network[w]);
    sim::hgl::SetKeptWirelessNetwork(k.wireless);
    // The offset is added to the broadcast's time of now, not of the save. With 300 kept, a set
    // started three hours later shows the broadcast's current time plus five minutes.
    if (k.clock)
        sim::hgl::SetLocalTime(sim::hgl::LocalTimeAt(sim::hgl::GuideNow() + k.clockAhead, k.clockDst));
}

// Compares the major and minor numbers only; the physical channel plays no part. An empty map has
// no channel, so the answer is false.
bool HasChannel(const std::vector<sim::hgl::Channel>& map, HGL_VIRTUAL_CHANNEL c) {
    for (const auto& m : map)
        if (m.major == c.major && m.minor == c.minor)
            return true;
    return false;
}

// Copies the bytes of the struct, so T must be plain data without pointers or strings.
template <class T> void Put(std::vector<char>* image, const T& record) {
    nvram::PutFrame(image, &record, sizeof record);
}

// Builds the complete file: the magic as header frame, then one frame for each record. Nothing is
// updated in place; each save writes all settings anew.
std::vector<char> Image(const Kept& k) {
    std::vector<char> image;
    nvram::PutFrame(&image, kMagic, sizeof kMagic);
    for (const auto& r : k.rows) {
        RowRecord rec{kRow, {}, r.key, r.value};
        PutText(rec.row, r.row);
        Put(&image, rec);
    }
    for (int32_t m = 0; m < 2; ++m)
        for (const sim::hgl::Channel& c : k.world.maps[m]) {
            ChannelRecord rec{kChannel,  m,          c.major,    c.minor,  c.physical,  c.digital,
                              c.skipped, c.rings,    c.locked,   c.status, c.frequency, c.signalQuality,
                              c.kind,    c.videoPid, c.audioPid, c.pcrPid, {}};
            PutText(rec.name, c.name);
            Put(&image, rec);
        }
    Put(&image, WorldRecord{kWorld,
                            k.world.medium,
                            {k.world.current[0], k.world.current[1]},
                            {k.world.source[0], k.world.source[1]},
                            k.world.zone,
                            k.world.dst});
    // A last channel that is no longer in its map is left out, because Parse refuses the whole
    // store for such a record. Without this test, a channel removed from the map could cost all
    // settings at the next start.
    for (int32_t m = 0; m < 2; ++m)
        if (HasChannel(k.world.maps[m], k.world.lastTuned[m]))
            Put(&image, LastTunedRecord{kLastTuned, m, k.world.lastTuned[m]});
    for (const auto& [ring, members] : k.world.sourceRings)
        for (const sim::hgl::RingSource& s : members)
            Put(&image, SourceRingRecord{kSourceRing, ring, s.source, s.flag, s.major, s.minor});
    for (const auto& b : k.blocks) {
        BlockRecord rec{kBlock, {}, b.a, b.b, b.blocked};
        PutText(rec.rating, b.rating);
        Put(&image, rec);
    }
    LanguageRecord language{kLanguage, {}};
    PutText(language.code, k.language);
    Put(&image, language);
    CurveRecord curve{kCurve, {}};
    std::memcpy(curve.points, k.curve, sizeof curve.points);
    Put(&image, curve);
    for (int32_t w = 0; w < 2; ++w)
        Put(&image, NetworkRecord{kNetwork, w, k.network[w]});
    // No name means no network, and then no record: Parse treats one with an empty name as out of
    // range.
    if (k.wireless.ssid[0])
        Put(&image, WirelessRecord{kWireless, k.wireless});
    if (k.clock)
        Put(&image, ClockRecord{kClock, k.clockDst, k.clockAhead});
    return image;
}

// The match is exact, including case; any other name in a block record makes Parse refuse the
// store.
bool IsRating(const std::string& kind) {
    return kind == "UsAge" || kind == "UsChild" || kind == "UsMovie" || kind == "Canada";
}

// Reads every record into k; the first record that its set call would refuse answers why.
std::string Parse(const nvram::Frames& frames, Kept* k) {
    // The size is compared first, so that memcmp never reads beyond a shorter header.
    if (frames.header.size() != sizeof kMagic ||
        std::memcmp(frames.header.data(), kMagic, sizeof kMagic) != 0)
        return "not a middleware store";
    bool world = false;
    // The pair -2/-2 marks a map for which no last channel was read; k then keeps its own initial
    // value.
    HGL_VIRTUAL_CHANNEL lastTuned[2] = {{-2, -2}, {-2, -2}};
    for (const auto& f : frames.records) {
        int32_t kind = 0;
        // A frame shorter than the kind itself cannot be told apart, so it is refused before the
        // copy reads four bytes from it.
        if (f.size() < sizeof kind)
            return "an empty record";
        std::memcpy(&kind, f.data(), sizeof kind);
        switch (kind) {
        case kRow: {
            RowRecord r{};
            sim::hgl::RowValue v;
            if (!nvram::TakeRecord(f, &r) || !TakeText(r.row, &v.row))
                return "a setting record of the wrong size";
            v.key = r.key, v.value = r.value;
            if (const char* problem = sim::hgl::KeptRowProblem(v.row, v.key, v.value))
                return "the setting " + v.row + ": " + problem;
            k->rows.push_back(v);
            break;
        }
        case kChannel: {
            ChannelRecord r{};
            sim::hgl::Channel c;
            if (!nvram::TakeRecord(f, &r) || !TakeText(r.name, &c.name) || c.name.size() > 40)
                return "a channel record of the wrong size";
            // This must come before the medium is used as an index into the two maps. Image writes
            // the indexes 0 and 1 here, so the constants have to keep those values.
            if (r.medium != HGL_MEDIUM_ANTENNA && r.medium != HGL_MEDIUM_CABLE)
                return "a channel of no channel map";
            c.major = r.major, c.minor = r.minor, c.physical = r.physical, c.digital = r.digital != 0;
            c.skipped = r.skipped != 0, c.rings = r.rings, c.locked = r.locked != 0, c.status = r.status;
            c.frequency = r.frequency, c.signalQuality = r.signalQuality, c.kind = r.channelKind;
            c.videoPid = r.videoPid, c.audioPid = r.audioPid, c.pcrPid = r.pcrPid;
            auto& map = k->world.maps[r.medium];
            // Major and minor together are the key within a map. The same numbers may appear once
            // in the antenna map and once in the cable map.
            if (HasChannel(map, {c.major, c.minor}))
                return "a channel twice in its map";
            map.push_back(c);
            break;
        }
        case kWorld: {
            WorldRecord r{};
            if (!nvram::TakeRecord(f, &r) || world)
                return "a second tuner record";
            if (r.medium != HGL_MEDIUM_ANTENNA && r.medium != HGL_MEDIUM_CABLE)
                return "no such channel map";
            k->world.medium = r.medium;
            for (int w = 0; w < 2; ++w)
                k->world.current[w] = r.current[w], k->world.source[w] = r.source[w];
            k->world.zone = r.zone, k->world.dst = r.dst;
            world = true;
            break;
        }
        case kLastTuned: {
            LastTunedRecord r{};
            if (!nvram::TakeRecord(f, &r) || (r.medium != HGL_MEDIUM_ANTENNA && r.medium != HGL_MEDIUM_CABLE))
                return "a last channel of no channel map";
            // Only set aside here, because the channel it names may be in a later record. A
            // further record for the same map replaces this one.
            lastTuned[r.medium] = r.channel;
            break;
        }
        case kSourceRing: {
            SourceRingRecord r{};
            // The flag is narrowed to uint8_t below; without the range test, 256 would silently
            // become 0.
            if (!nvram::TakeRecord(f, &r) || r.flag < 0 || r.flag > 255)
                return "a source ring record of the wrong size";
            // The ring comes into being with its first member, and the members keep the order of
            // their records.
            k->world.sourceRings[r.ring].push_back({r.source, uint8_t(r.flag), r.major, r.minor});
            break;
        }
        case kBlock: {
            BlockRecord r{};
            sim::hgl::KeptRatingBlock b;
            if (!nvram::TakeRecord(f, &r) || !TakeText(r.rating, &b.rating) || !IsRating(b.rating))
                return "a rating block of no rating system";
            b.a = r.a, b.b = r.b, b.blocked = r.blocked != 0;
            k->blocks.push_back(b);
            break;
        }
        case kLanguage: {
            LanguageRecord r{};
            if (!nvram::TakeRecord(f, &r) || !TakeText(r.code, &k->language) || k->language.size() > 4)
                return "an audio language that is no language code";
            break;
        }
        case kCurve: {
            CurveRecord r{};
            if (!nvram::TakeRecord(f, &r))
                return "a backlight curve of the wrong size";
            std::memcpy(k->curve, r.points, sizeof r.points);
            break;
        }
        case kNetwork: {
            NetworkRecord r{};
            if (!nvram::TakeRecord(f, &r) || (r.wireless != 0 && r.wireless != 1))
                return "a network record of no interface";
            // The interface number was limited to 0 or 1 above, so it stays within the array.
            k->network[r.wireless] = r.config;
            break;
        }
        case kWireless: {
            WirelessRecord r{};
            const HGL_WLAN_JOIN& n = r.network;
            // Name and key must each end within their fields, since they are later read as C
            // strings, and keyLength must be below the field's size. A name already in k means a
            // second record. TakeRecord comes first because n refers to r, which it fills.
            if (!nvram::TakeRecord(f, &r) || k->wireless.ssid[0] || !n.ssid[0] ||
                strnlen(n.ssid, sizeof n.ssid) == sizeof n.ssid ||
                strnlen(n.key, sizeof n.key) == sizeof n.key || n.keyLength >= sizeof n.key)
                return "a wireless network record out of range";
            k->wireless = n;
            break;
        }
        case kClock: {
            ClockRecord r{};
            // A clock already in k means a second record. The daylight saving flag takes the
            // values of tm_isdst: -1 unknown, 0 off, 1 on.
            if (!nvram::TakeRecord(f, &r) || k->clock || r.ahead < -kMostAhead || r.ahead > kMostAhead ||
                r.isdst < -1 || r.isdst > 1)
                return "a clock record out of range";
            k->clock = true, k->clockDst = r.isdst, k->clockAhead = r.ahead;
            break;
        }
        // Unknown kinds are not skipped: a store holding a kind that this switch lacks is refused
        // as a whole.
        default:
            return "a record of an unknown kind";
        }
    }
    // The other kinds may be absent, and k then keeps its initial values for them.
    if (!world)
        return "no tuner record";
    // Read after the channels, which may follow it.
    for (int m = 0; m < 2; ++m) {
        if (lastTuned[m].major == -2 && lastTuned[m].minor == -2)
            continue;
        if (!HasChannel(k->world.maps[m], lastTuned[m]))
            return "a last channel that its map lacks";
        k->world.lastTuned[m] = lastTuned[m];
    }
    // As HGL_SetChannel would: the channel shown must be one of the map in use.
    for (int w = 0; w < 2; ++w) {
        // The medium was checked with the tuner record, so it can index the maps. With cable in
        // use, a current channel found only in the antenna map is refused.
        const HGL_VIRTUAL_CHANNEL c = k->world.current[w];
        if (!(c.major == -2 && c.minor == -2) && !HasChannel(k->world.maps[k->world.medium], c))
            return "a current channel that its map lacks";
    }
    return {};
}

// The caller holds g_lock. The snapshot is taken under it as well, so that two saves cannot write
// an older state over a newer one.
bool SaveLocked() {
    return g_store.Save(kStoreName, Image(Collect()));
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    // Longer text is cut to 159 characters and its zero.
    char line[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

} // namespace

namespace sim::hgl {

// Describes the live settings, not the file, so it also works with no store open.
std::vector<std::string> KeptLines() {
    const Kept k = Collect();
    std::vector<std::string> lines;
    for (const auto& r : k.rows)
        lines.push_back(Format("setting %s[%d] = %d", r.row.c_str(), r.key, r.value));
    const char* const maps[2] = {"antenna", "cable"};
    for (int32_t m = 0; m < 2; ++m)
        for (const Channel& c : k.world.maps[m])
            lines.push_back(Format(
                "%s channel %d-%d: \"%s\" physical %d digital %d skipped %d rings %#x locked %d", maps[m],
                c.major, c.minor, c.name.c_str(), c.physical, c.digital, c.skipped, c.rings, c.locked));
    lines.push_back(Format("medium = %s", maps[k.world.medium == HGL_MEDIUM_ANTENNA ? 0 : 1]));
    for (int w = 0; w < 2; ++w)
        lines.push_back(Format("window %d = source %d, channel %d-%d", w, k.world.source[w],
                               k.world.current[w].major, k.world.current[w].minor));
    for (int32_t m = 0; m < 2; ++m)
        lines.push_back(Format("last tuned on %s = %d-%d", maps[m], k.world.lastTuned[m].major,
                               k.world.lastTuned[m].minor));
    lines.push_back(Format("time zone = %d, daylight saving %d", k.world.zone, k.world.dst));
    for (const auto& [ring, members] : k.world.sourceRings)
        for (const RingSource& s : members)
            lines.push_back(Format("source ring %d: source %d flag %d channel %d-%d", ring, s.source, s.flag,
                                   s.major, s.minor));
    for (const auto& b : k.blocks)
        lines.push_back(Format("rating block %s %d/%d = %d", b.rating.c_str(), b.a, b.b, b.blocked));
    lines.push_back("audio language = " + k.language);
    for (int32_t p = 0; p < kCurvePresets; ++p)
        for (int32_t l = 0; l < kCurveLevels; ++l)
            lines.push_back(Format("backlight curve %d/%d = %d", p, l, k.curve[p][l]));
    for (int32_t w = 0; w < 2; ++w) {
        // The hex digits are gathered in a string of their own, as a long configuration would not
        // fit Format's line.
        std::string bytes;
        const auto* b = reinterpret_cast<const uint8_t*>(&k.network[w]);
        for (size_t i = 0; i < sizeof k.network[w]; ++i)
            bytes += Format("%02x", b[i]);
        lines.push_back(Format("network %d = ", w) + bytes);
    }
    if (k.wireless.ssid[0]) // the key stays in the store
        lines.push_back(
            Format("wireless network = \"%s\", security %d", k.wireless.ssid, k.wireless.security));
    if (k.clock)
        lines.push_back(Format("clock = %lld s ahead of the broadcast, daylight saving %d",
                               static_cast<long long>(k.clockAhead), k.clockDst));
    return lines;
}

// True when the change is kept or when no store is open, false when the write failed. A part calls
// this without holding its own lock, since g_lock comes first in the lock order.
bool StoreChanged() {
    if (!g_open)
        return true;
    std::lock_guard<std::mutex> l(g_lock);
    return SaveLocked();
}

// True when nothing was lost: no folder, no file yet, or a file read whole. False when the file
// was refused or its backup had to serve.
bool UseStore(const std::string& root) {
    std::lock_guard<std::mutex> l(g_lock);
    g_open = false;
    g_store.Open(root.empty() ? std::string() : root + kStoreFile, /*ownerOnly=*/true); // it holds a key
    // Must come before Apply, or a factory reset would return to the loaded settings instead of
    // those the set started with.
    g_factory = Collect();
    g_hasFactory = true;
    if (root.empty())
        return true;
    // Set before the outcome of the load is known, so that later changes are saved even if the
    // present file is refused.
    g_open = true;
    const auto loaded = g_store.Load(kStoreName, 0, 0, "the settings start from their defaults");
    if (!loaded.found)
        return true; // nothing kept yet: the defaults are written at the first change
    std::string problem;
    Kept k;
    if (!loaded.frames.whole())
        problem = "damaged";
    else
        problem = Parse(loaded.frames, &k);
    if (!problem.empty()) {
        if (loaded.frames.whole())
            std::fprintf(stderr, "%s: %s is refused (%s); the settings start from their defaults\n",
                         kStoreName, g_store.Path().c_str(), problem.c_str());
        g_store.Touch();
        return false;
    }
    // Reached only when every record has passed, so a refused store changes none of the set's
    // values.
    Apply(k);
    sim::hgl::JoinKeptNetwork(); // as the set joins its network at power-on
    if (loaded.backup) {
        g_store.Touch(); // the file is written again from its backup
        SaveLocked();
        return false;
    }
    return true;
}

} // namespace sim::hgl

// The settings change in memory before the file is written, so HGL_NOT_KEPT means that the reset
// took effect but was not saved.
extern "C" int HGL_Reset(int32_t mode) {
    if (int rc = sim::hgl::RowEnter("HGL_Reset", "Reset", 0, {mode}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // The kept settings back to the factory's; what the set holds of the moment stays.
    Kept factory = g_hasFactory ? g_factory : Kept{};
    // With no snapshot, the present values stand in for the factory's and only the rows are
    // emptied; channel maps, rating blocks and the rest are applied as they are.
    if (!g_hasFactory) {
        factory = Collect();
        factory.rows.clear();
    }
    // This is a copy, so g_factory keeps its clock and network.
    factory.clock = false; // the clock runs on
    factory.wireless = {}; // the network is forgotten
    Apply(factory);
    if (!g_open)
        return 0;
    g_store.Clear();
    return SaveLocked() ? 0 : HGL_NOT_KEPT;
}
