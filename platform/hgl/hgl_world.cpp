/*
 * Answers the HGL calls about sources, windows, channels, rings, medium and time zone from a model
 * of a television set held in memory. A call first goes through its entry hook, whose nonzero code
 * ends it at once, then checks its arguments, and reads or changes the model under one mutex.
 * Changes that must outlive a restart are passed on to the store, and acquisition events are
 * raised, after that mutex is released. Channel calls work on the map of the current medium, while
 * each of the two windows has its own source and channel. The functions in sim::hgl let tests and
 * the simulator set up, inspect, save and restore the same model.
 */
#include "platform/hgl/hgl_world_sim.h"
#include "platform/hgl/hgl_rows.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/bkni.h"
#include "platform/nexus/sim.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Guards the state below. It is not recursive, and KeptWorld and the other sim::hgl functions lock
// it themselves, so Raise and Kept are called only after it is released.
std::mutex g_world;
// The order matters: HGL_GetSourceID addresses sources by position.
std::vector<sim::hgl::Source> g_sourceList;
// Indexed by MapIndex, as is g_lastOnMap; the order of a map is the order in which channel up and
// down walk it.
std::vector<sim::hgl::Channel> g_maps[2];
int32_t g_medium = HGL_MEDIUM_CABLE;
// One entry per window, 0 being the main one; -2/-2 stands for no channel, which HGL_SetMedium
// tests for.
HGL_VIRTUAL_CHANNEL g_current[2] = {{-2, -2}, {-2, -2}};
// While false, source and channel changes still take effect but raise no acquisition event.
bool g_autoAcquire = true;
int32_t g_zone = 0, g_dst = 0;
int32_t g_dualWindow = 0;
HGL_VIDEO_CONTENT_INFO g_video[2] = {};
int32_t g_source[2] = {0, 0};
// Ring number to its members in walking order; a ring without an entry counts as empty.
std::map<int32_t, std::vector<sim::hgl::RingSource>> g_sourceRings;
// The channel last tuned on each map (antenna, cable), for the other map's current channel.
HGL_VIRTUAL_CHANNEL g_lastOnMap[2] = {{-2, -2}, {-2, -2}};
// Where each window is shown and the video window, in screen pixels.
sim::hgl::Rect g_display[2] = {};
sim::hgl::Rect g_videoWindow = {};
sim::hgl::FrontDisplayState g_front;

// The index of a medium's channel map: 0 antenna, 1 cable.
int MapIndex(int32_t medium) {
    // Every value other than the antenna gives 1, so the result is a valid index for any input.
    return medium == HGL_MEDIUM_ANTENNA ? 0 : 1;
}

// The reference points into g_maps, so the caller must hold g_world for as long as it uses the
// map.
std::vector<sim::hgl::Channel>& Map() {
    return g_maps[MapIndex(g_medium)];
}

// An analog channel has minor 0 and no name of its own, and is found as major/0.
sim::hgl::Channel Analog(int32_t major, int32_t physical) {
    sim::hgl::Channel c;
    c.major = major;
    c.minor = 0;
    c.physical = physical;
    c.digital = false;
    return c;
}
sim::hgl::Channel Digital(int32_t major, int32_t minor, int32_t physical, const char* name) {
    sim::hgl::Channel c;
    c.major = major;
    c.minor = minor;
    c.physical = physical;
    c.name = name;
    return c;
}

// Takes no lock: ResetWorld holds it, and the first call runs during static initialization. A new
// state variable must be put back here too, or its value would survive a reset.
void DefaultWorld() {
    g_sourceList = {{0, sim::hgl::kSourceRfTuner},
                    {29, sim::hgl::kSourceRfDigital},
                    {15, sim::hgl::kSourceHdmi},
                    {16, sim::hgl::kSourceHdmi},
                    {17, sim::hgl::kSourceHdmi},
                    {12, 3},
                    {1, 2},
                    {21, sim::hgl::kSourceVga},
                    {22, sim::hgl::kSourceExt},
                    {24, sim::hgl::kSourceMultiMedia}};
    // 4-1 and 4-2 share physical channel 4, so HGL_GetVirtualChannels(4) gives two entries on the
    // antenna map.
    g_maps[0] = {Analog(2, 2), Digital(4, 1, 4, "WTV-HD"), Digital(4, 2, 4, "WTV-SD"), Analog(7, 7),
                 Digital(9, 1, 9, "KNews")};
    g_maps[1] = {Analog(3, 3), Digital(5, 1, 5, "Cable One"), Analog(8, 8), Digital(10, 1, 10, "Cable Ten")};
    g_medium = HGL_MEDIUM_CABLE;
    g_current[0] = g_current[1] = {-2, -2};
    g_autoAcquire = true;
    g_zone = g_dst = 0;
    g_dualWindow = 0;
    g_video[0] = g_video[1] = HGL_VIDEO_CONTENT_INFO{};
    g_source[0] = g_source[1] = 0;
    g_sourceRings.clear();
    g_lastOnMap[0] = g_lastOnMap[1] = {-2, -2};
    g_display[0] = g_display[1] = g_videoWindow = sim::hgl::kFullScreen;
    g_front = {};
}

// Must stay below the variables it fills: objects at namespace scope in one file are constructed
// in order of definition, and DefaultWorld needs the vectors and the map constructed.
struct Registrar {
    Registrar() {
        DefaultWorld();
        sim::OnReset([] { sim::hgl::ResetWorld(); });
    }
} g_registrar;

// Derives the bits that the include and exclude masks of a walk are tested against. A skipped
// digital channel gives LISTED and DIGITAL, without UNSKIPPED.
int32_t Flags(const sim::hgl::Channel& c) {
    return HGL_CHANNEL_FLAG_LISTED | (c.skipped ? 0 : HGL_CHANNEL_FLAG_UNSKIPPED) |
           (c.digital ? HGL_CHANNEL_FLAG_DIGITAL : 0);
}
// The ring is one bit of c.rings, and its range is checked first because a shift by 32 or more is
// undefined. All include bits must be set and no exclude bit may be: excluding DIGITAL leaves the
// analog channels, and two zero masks leave only the ring test.
bool Qualifies(const sim::hgl::Channel& c, int32_t ring, int32_t include, int32_t exclude) {
    if (ring < 0 || ring > 31 || !(c.rings & (1u << ring)))
        return false;
    const int32_t f = Flags(c);
    return (f & include) == include && (f & exclude) == 0;
}

// Index of the channel in the map, or -1.
int Find(const std::vector<sim::hgl::Channel>& map, int32_t major, int32_t minor) {
    // The first match wins if a map holds the same major and minor twice.
    for (size_t i = 0; i < map.size(); ++i)
        if (map[i].major == major && map[i].minor == minor)
            return int(i);
    return -1;
}

// One step of a walk in direction step (+1 or -1); 0 with the result, or the walk's code.
int Walk(int32_t ring, int32_t major, int32_t minor, HGL_VIRTUAL_CHANNEL* result, int32_t include,
         int32_t exclude, int32_t wrap, int step) {
    // Makes no call entry of its own, since both callers have done so. The result is written only
    // when 0 is returned.
    if (!result)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    const auto& map = Map();
    const int n = int(map.size());
    if (n == 0)
        return HGL_END_OF_LIST;
    int at = Find(map, major, minor);
    if (at < 0)
        at = step > 0 ? -1 : n; // unknown or -1/-1: start before the first (after the last backwards)
    // At most n steps, so that a walk in which nothing qualifies ends. With wrap, the last
    // candidate is the starting channel itself: in a map of 4 from index 3 forwards, the indexes
    // are 0, 1, 2, 3. A lone qualifying channel therefore leads back to itself.
    for (int k = 1; k <= n; ++k) {
        int i = at + step * k;
        if (i < 0 || i >= n) {
            if (!wrap)
                return HGL_END_OF_LIST;
            // The remainder of a negative number is negative in C++, hence the second step: for n
            // = 4, -1 gives -1, then 3.
            i = ((i % n) + n) % n;
        }
        if (Qualifies(map[size_t(i)], ring, include, exclude)) {
            result->major = map[size_t(i)].major;
            result->minor = map[size_t(i)].minor;
            return 0;
        }
    }
    return HGL_END_OF_LIST;
}

// A rectangle within the screen, at least one pixel wide and high.
bool OnScreen(int32_t x, int32_t y, int32_t w, int32_t h) {
    const sim::hgl::Rect& s = sim::hgl::kFullScreen;
    // The sums are made in 64 bits because x + w could overflow int32_t for a large x and would
    // then pass as a small number.
    return x >= 0 && y >= 0 && w > 0 && h > 0 && int64_t(x) + w <= s.w && int64_t(y) + h <= s.h;
}

// Under g_world: the type of a source of the list, or -1.
int32_t TypeOf(int32_t source) {
    for (const auto& s : g_sourceList)
        if (s.id == source)
            return s.type;
    return -1;
}

// After a change of what the store keeps: 0, or HGL_NOT_KEPT when it could not be written.
int Kept() {
    // Call it without g_world held. The change stays in the model even when the answer is
    // HGL_NOT_KEPT.
    return sim::hgl::StoreChanged() ? 0 : HGL_NOT_KEPT;
}

// Enters the call, then runs f on the channel of the current map under the world's lock;
// HGL_ERROR without an out pointer or for an unknown channel.
template <class F> int WithChannel(const char* name, int32_t major, int32_t minor, const void* out, F f) {
    // The name is the public function's, so the entry is made under the name its caller used. The
    // result of f becomes the result of the call.
    if (int rc = sim::Enter(name, nullptr, sim::ArgText({major, minor})))
        return rc;
    if (!out)
        return HGL_ERROR;
    // The lock is held while f runs, so f must not call Kept or Raise. It gets the map's own
    // channel by reference, which is how HGL_SetChannelName changes it.
    std::lock_guard<std::mutex> l(g_world);
    const int at = Find(Map(), major, minor);
    return at < 0 ? HGL_ERROR : f(Map()[size_t(at)]);
}

} // namespace

extern "C" {

int HGL_GetNumSources(int32_t* count) {
    if (int rc = sim::Enter("HGL_GetNumSources"))
        return rc;
    if (!count)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    *count = int32_t(g_sourceList.size());
    return 0;
}

// The index is a position from 0 to the number of sources less 1, not an id: in the default list,
// index 1 gives source 29.
int HGL_GetSourceID(int32_t index, int32_t* source) {
    if (int rc = sim::Enter("HGL_GetSourceID", nullptr, sim::ArgText({index})))
        return rc;
    std::lock_guard<std::mutex> l(g_world);
    // The size is compared under the lock because SetSources can replace the list at any time.
    if (!source || index < 0 || size_t(index) >= g_sourceList.size())
        return HGL_ERROR;
    *source = g_sourceList[size_t(index)].id;
    return 0;
}

int HGL_GetSourceType(int32_t source, int32_t* type) {
    if (int rc = sim::Enter("HGL_GetSourceType", nullptr, sim::ArgText({source})))
        return rc;
    if (!type)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    const int32_t t = TypeOf(source);
    // TypeOf's -1 becomes an error here, so the caller's type stays as it was for an unknown
    // source.
    if (t < 0)
        return HGL_ERROR;
    *type = t;
    return 0;
}

int HGL_GetCurrentSource(int32_t window, int32_t* source) {
    if (int rc = sim::Enter("HGL_GetCurrentSource", nullptr, sim::ArgText({window})))
        return rc;
    if (!source || window < 0 || window > 1)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    *source = g_source[window];
    return 0;
}

int HGL_SetSource(int32_t window, int32_t source) {
    if (int rc = sim::Enter("HGL_SetSource", nullptr, sim::ArgText({window, source})))
        return rc;
    if (window < 0 || window > 1)
        return HGL_ERROR;
    // The decision is copied out under the lock, since the event is raised after it is released.
    bool raise = false;
    {
        std::lock_guard<std::mutex> l(g_world);
        g_source[window] = source;
        raise = g_autoAcquire;
    }
    if (raise)
        sim::hgl::Raise(sim::hgl::kEventSourceAcquired, sim::hgl::Payload({window, source}).Bytes());
    return Kept();
}

// The value is looked up by b alone. It is compared with 0 before it is narrowed to a byte, as a
// value like 256 would otherwise turn into 0.
int HGL_IsSourceSelectable(int32_t a, int32_t b, uint8_t* selectable) {
    if (int rc = sim::hgl::RowEnter("HGL_IsSourceSelectable", "SourceSelectable", 1, {a, b}))
        return rc;
    if (!selectable)
        return HGL_ERROR;
    *selectable = uint8_t(sim::hgl::RowLoad("SourceSelectable", b) != 0);
    return 0;
}

int HGL_SetDisplayWindow(int32_t window, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (int rc = sim::Enter("HGL_SetDisplayWindow", nullptr, sim::ArgText({window, x, y, w, h})))
        return rc;
    // A refused rectangle leaves the previous one in place.
    if (window < 0 || window > 1 || !OnScreen(x, y, w, h))
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    g_display[window] = {x, y, w, h};
    // Window positions are not part of what KeptWorld saves, hence plain 0 and not Kept().
    return 0;
}

int HGL_SetVideoWindow(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (int rc = sim::Enter("HGL_SetVideoWindow", nullptr, sim::ArgText({x, y, w, h})))
        return rc;
    if (!OnScreen(x, y, w, h))
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    g_videoWindow = {x, y, w, h};
    return 0;
}

// The two windows trade their sources and channels; each says what it now shows. Without a
// second window there is nothing to trade.
int HGL_SwapSources(void) {
    if (int rc = sim::Enter("HGL_SwapSources"))
        return rc;
    int32_t source[2];
    bool raise;
    {
        std::lock_guard<std::mutex> l(g_world);
        if (g_dualWindow == 0)
            return HGL_ERROR;
        // Only source and channel move; the display rectangles and the video content stay with
        // their windows.
        std::swap(g_source[0], g_source[1]);
        std::swap(g_current[0], g_current[1]);
        // Copies taken under the lock, so that both events describe this swap even if another
        // thread changes a source meanwhile. With sources 0 and 15 before, the events say window 0
        // has 15, then window 1 has 0.
        source[0] = g_source[0];
        source[1] = g_source[1];
        raise = g_autoAcquire;
    }
    if (raise)
        for (int32_t w = 0; w < 2; ++w)
            sim::hgl::Raise(sim::hgl::kEventSourceAcquired, sim::hgl::Payload({w, source[w]}).Bytes());
    return Kept();
}

int HGL_GetDualWindowMode(int32_t* mode) {
    if (int rc = sim::Enter("HGL_GetDualWindowMode"))
        return rc;
    if (!mode)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    *mode = g_dualWindow;
    return 0;
}

int HGL_SetDualWindow(int32_t mode) {
    if (int rc = sim::Enter("HGL_SetDualWindow", nullptr, sim::ArgText({mode})))
        return rc;
    std::lock_guard<std::mutex> l(g_world);
    // The mode is not checked: 0 means no second window to HGL_SwapSources, and any other value
    // allows a swap. It is not among the kept state.
    g_dualWindow = mode;
    return 0;
}

int HGL_SetChannel(int32_t window, int32_t major, int32_t minor) {
    if (int rc = sim::Enter("HGL_SetChannel", nullptr, sim::ArgText({window, major, minor})))
        return rc;
    if (window < 0 || window > 1)
        return HGL_ERROR;
    int32_t status = 0;
    bool raise = false;
    {
        std::lock_guard<std::mutex> l(g_world);
        // The channel is looked up on the map in use only; an unknown one changes nothing and
        // raises no event.
        const int at = Find(Map(), major, minor);
        if (at < 0)
            return HGL_ERROR;
        g_current[window] = {major, minor};
        // A tune in either window counts, and so does one whose status is not 0. HGL_SetMedium
        // returns to this channel when the map is used again.
        g_lastOnMap[MapIndex(g_medium)] = {major, minor};
        // Copied because the channel may be gone from the map once the lock is released.
        status = Map()[size_t(at)].status;
        raise = g_autoAcquire;
    }
    if (raise) {
        sim::hgl::Payload p({window, major, minor});
        // Only the not-acquired event carries the status, after window, major and minor.
        if (status != 0)
            p.Word(12, status);
        sim::hgl::Raise(status == 0 ? sim::hgl::kEventChannelAcquired : sim::hgl::kEventChannelNotAcquired,
                        p.Bytes());
    }
    // A channel that cannot be acquired is still a successful call; the event is what reports the
    // failure.
    return Kept();
}

int HGL_GetCurrentChannel(int32_t window, HGL_VIRTUAL_CHANNEL* channel) {
    if (int rc = sim::Enter("HGL_GetCurrentChannel", nullptr, sim::ArgText({window})))
        return rc;
    // A window without a channel is no error: the answer is then 0 with -2/-2.
    if (!channel || window < 0 || window > 1)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    *channel = g_current[window];
    return 0;
}

int HGL_GetChannelInfo(int32_t major, int32_t minor, HGL_CHANNEL_INFO* info) {
    return WithChannel("HGL_GetChannelInfo", major, minor, info, [info](const sim::hgl::Channel& c) {
        // Clears the fields not set below and the rest of the name, so no old bytes of the
        // caller's record remain.
        std::memset(info, 0, sizeof *info);
        info->major = c.major;
        info->minor = c.minor;
        info->digital = c.digital ? 1 : 0;
        // At most one byte less than the field is copied, so the cleared last byte always ends the
        // string; longer names are cut.
        std::memcpy(info->name, c.name.data(), std::min(c.name.size(), sizeof info->name - 1));
        info->skipped = c.skipped ? 1 : 0;
        info->flag60 = (c.rings & 1u) ? 1 : 0; // in the channel ring
        info->locked = c.locked ? 1 : 0;
        info->physical = c.physical;
        return 0;
    });
}

int HGL_GetChannelLock(int32_t major, int32_t minor, int32_t* locked) {
    return WithChannel("HGL_GetChannelLock", major, minor, locked, [locked](const sim::hgl::Channel& c) {
        *locked = c.locked ? 1 : 0;
        return 0;
    });
}

int HGL_GetVideoContentInfo(int32_t window, HGL_VIDEO_CONTENT_INFO* info) {
    if (int rc = sim::Enter("HGL_GetVideoContentInfo", nullptr, sim::ArgText({window})))
        return rc;
    if (!info || window < 0 || window > 1)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    *info = g_video[window];
    return 0;
}

int HGL_GetCurrentChannelInfo(int32_t window, HGL_CURRENT_CHANNEL_INFO* info) {
    if (int rc = sim::Enter("HGL_GetCurrentChannelInfo", nullptr, sim::ArgText({window})))
        return rc;
    if (!info || window < 0 || window > 1)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    // Both windows are looked up on the map in use. A window without a channel (-2/-2), or one
    // whose channel a new map no longer has, therefore gives HGL_ERROR.
    const int at = Find(Map(), g_current[window].major, g_current[window].minor);
    if (at < 0)
        return HGL_ERROR;
    const auto& c = Map()[size_t(at)];
    std::memset(info, 0, sizeof *info);
    info->major = c.major;
    info->minor = c.minor;
    info->word8 = c.kind; // the detail's type: 2 is a channel without video
    std::memcpy(info->name, c.name.data(), std::min(c.name.size(), sizeof info->name - 1));
    info->bytes[64 - 48] = c.locked ? 1 : 0;
    info->word88 = c.physical;
    info->frequency = c.frequency;
    info->signalQuality = c.signalQuality;
    info->kind = c.kind;
    info->videoPid = c.videoPid;
    info->audioPid = c.audioPid;
    info->pcrPid = c.pcrPid;
    return 0;
}

int HGL_IsChannelInRing(int32_t ring, int32_t major, int32_t minor, uint8_t* inRing) {
    if (int rc = sim::Enter("HGL_IsChannelInRing", nullptr, sim::ArgText({ring, major, minor})))
        return rc;
    // The range check must precede the shift below, which is undefined from 32 on.
    if (!inRing || ring < 0 || ring > 31)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    const int at = Find(Map(), major, minor);
    // An unknown channel is an error, not "not in the ring".
    if (at < 0)
        return HGL_ERROR;
    *inRing = (Map()[size_t(at)].rings >> ring) & 1u;
    return 0;
}

namespace {
// Shared by adding and removing, with name keeping the two apart at the call entry. Major and
// minor both -1 address every channel of the map in use; the other map is never touched.
int EditRing(const char* name, int32_t ring, int32_t major, int32_t minor, bool add) {
    if (int rc = sim::Enter(name, nullptr, sim::ArgText({ring, major, minor})))
        return rc;
    if (ring < 0 || ring > 31)
        return HGL_ERROR;
    bool found = false;
    {
        std::lock_guard<std::mutex> l(g_world);
        for (auto& c : Map())
            if ((major == -1 && minor == -1) || (c.major == major && c.minor == minor)) {
                // Sets or clears one bit and leaves the other rings alone: rings 1 with ring 3
                // added becomes 9, and removing ring 3 gives 1 again. Repeating an edit changes
                // nothing.
                c.rings = add ? c.rings | (1u << ring) : c.rings & ~(1u << ring);
                found = true;
            }
    }
    // Editing all channels succeeds even on an empty map, while a single unknown channel is an
    // error and does not reach the store.
    return found || (major == -1 && minor == -1) ? Kept() : HGL_ERROR;
}
} // namespace

int HGL_AddChannelToRing(int32_t ring, int32_t major, int32_t minor) {
    return EditRing("HGL_AddChannelToRing", ring, major, minor, true);
}

int HGL_RemoveChannelFromRing(int32_t ring, int32_t major, int32_t minor) {
    return EditRing("HGL_RemoveChannelFromRing", ring, major, minor, false);
}

int HGL_SetChannelName(int32_t major, int32_t minor, const char name[40]) {
    const int rc = WithChannel("HGL_SetChannelName", major, minor, name, [name](sim::hgl::Channel& c) {
        // A name that fills all 40 characters needs no terminating zero; strnlen stops there.
        c.name.assign(name, strnlen(name, 40));
        return 0;
    });
    // The store is told only now because WithChannel holds the lock while the name is set.
    return rc == 0 ? Kept() : rc;
}

// The front panel's display shows what it was last told.
int BCM_DisplayChannelNumber(int32_t type, int32_t major, int32_t minor) {
    if (int rc = sim::Enter("BCM_DisplayChannelNumber", nullptr, sim::ArgText({type, major, minor})))
        return rc;
    std::lock_guard<std::mutex> l(g_world);
    g_front = {type, major, minor};
    return 0;
}

int HGL_GetNumChannelsInRing(int32_t ring, int32_t* count) {
    if (int rc = sim::Enter("HGL_GetNumChannelsInRing", nullptr, sim::ArgText({ring})))
        return rc;
    if (!count || ring < 0 || ring > 31)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    // Counts skipped channels too, so a walk with include or exclude flags may visit fewer than
    // this.
    int32_t n = 0;
    for (const auto& c : Map())
        n += (c.rings >> ring) & 1u;
    *count = n;
    return 0;
}

int HGL_GetNextChannel(int32_t a, int32_t b, int32_t ring, int32_t major, int32_t minor,
                       HGL_VIRTUAL_CHANNEL* result, int32_t include, int32_t exclude, int32_t wrap) {
    if (int rc = sim::Enter("HGL_GetNextChannel", nullptr,
                            sim::ArgText({a, b, ring, major, minor, include, exclude, wrap})))
        return rc;
    // The values a and b go into the call entry only. With 3-0, 5-1, 8-0 and 10-1 in the ring, a
    // step from 8-0 gives 10-1, and one from 10-1 gives 3-0 with wrap or HGL_END_OF_LIST without.
    return Walk(ring, major, minor, result, include, exclude, wrap, +1);
}

int HGL_GetPrevChannel(int32_t ring, int32_t major, int32_t minor, HGL_VIRTUAL_CHANNEL* result,
                       int32_t include, int32_t exclude, int32_t wrap) {
    if (int rc = sim::Enter("HGL_GetPrevChannel", nullptr,
                            sim::ArgText({ring, major, minor, include, exclude, wrap})))
        return rc;
    // The same walk backwards: in that ring -1/-1 gives the last channel, 10-1.
    return Walk(ring, major, minor, result, include, exclude, wrap, -1);
}

int HGL_GetVirtualChannels(int32_t physical, HGL_VIRTUAL_CHANNEL** list, int32_t* count) {
    if (int rc = sim::Enter("HGL_GetVirtualChannels", nullptr, sim::ArgText({physical})))
        return rc;
    if (!list || !count)
        return HGL_ERROR;
    // Collected under the lock and copied out after it, so the allocation happens without holding
    // g_world.
    std::vector<HGL_VIRTUAL_CHANNEL> found;
    {
        std::lock_guard<std::mutex> l(g_world);
        for (const auto& c : Map())
            if (c.physical == physical)
                found.push_back({c.major, c.minor});
    }
    *count = int32_t(found.size());
    *list = nullptr;
    // No match is a success with a count of 0 and a null list, so there is nothing to free.
    // Otherwise the block from BKNI_Malloc belongs to the caller, who releases it with BKNI_Free.
    if (found.empty())
        return 0;
    *list = static_cast<HGL_VIRTUAL_CHANNEL*>(BKNI_Malloc(found.size() * sizeof(HGL_VIRTUAL_CHANNEL)));
    if (!*list)
        return HGL_ERROR;
    std::memcpy(*list, found.data(), found.size() * sizeof(HGL_VIRTUAL_CHANNEL));
    return 0;
}

// The channel current on a map (b: 0 antenna, else cable) whether or not that map is in use: the
// main window's channel on the map in use, else the one last tuned there, else the map's first.
// The two tuners (a) share the maps.
int HGL_GetTempCurrentChannel(int32_t a, int32_t b, HGL_VIRTUAL_CHANNEL* channel) {
    if (int rc = sim::Enter("HGL_GetTempCurrentChannel", nullptr, sim::ArgText({a, b})))
        return rc;
    if (!channel)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    const int map = MapIndex(b);
    const auto& channels = g_maps[map];
    if (channels.empty())
        return HGL_ERROR;
    const bool inUse = map == MapIndex(g_medium);
    // Two candidates in order of preference; for a map not in use they are the same. Each is
    // looked up again because SetChannels may have replaced the map since the tune.
    for (const HGL_VIRTUAL_CHANNEL& c : {inUse ? g_current[0] : g_lastOnMap[map], g_lastOnMap[map]})
        if (Find(channels, c.major, c.minor) >= 0) {
            *channel = c;
            return 0;
        }
    *channel = {channels.front().major, channels.front().minor};
    return 0;
}

// The tuner changes to the other channel map: a window that shows a channel (the main window
// always) now shows the channel last tuned on the new map, else its first (none on an empty
// map). Nothing is tuned and no event is raised: the set tunes that channel itself (its
// acquisition event comes from that tune).
int HGL_SetMedium(int32_t medium) {
    if (int rc = sim::Enter("HGL_SetMedium", nullptr, sim::ArgText({medium})))
        return rc;
    if (medium != HGL_MEDIUM_ANTENNA && medium != HGL_MEDIUM_CABLE)
        return HGL_ERROR;
    {
        std::lock_guard<std::mutex> l(g_world);
        // Choosing the medium already in use changes no window and writes nothing to the store.
        if (medium == g_medium)
            return 0;
        // Both indexes are taken before g_medium changes; afterwards the map being left could no
        // longer be told.
        const int left = MapIndex(g_medium), to = MapIndex(medium);
        // The main window's channel is remembered for the way back, but only if the map holds it;
        // otherwise the earlier memory stays. With the default maps, leaving cable on 5-1 shows
        // 2-0 on an antenna map never tuned, and going back shows 5-1 again.
        if (Find(g_maps[left], g_current[0].major, g_current[0].minor) >= 0)
            g_lastOnMap[left] = g_current[0];
        g_medium = medium;
        const auto& map = g_maps[to];
        HGL_VIRTUAL_CHANNEL next = {-2, -2};
        if (Find(map, g_lastOnMap[to].major, g_lastOnMap[to].minor) >= 0)
            next = g_lastOnMap[to];
        else if (!map.empty())
            next = {map.front().major, map.front().minor};
        // A second window at -2/-2 shows no channel and keeps that state.
        for (int w = 0; w < 2; ++w)
            if (w == 0 || !(g_current[w].major == -2 && g_current[w].minor == -2))
                g_current[w] = next;
    }
    return Kept();
}

int HGL_GetMedium(int32_t* medium) {
    if (int rc = sim::Enter("HGL_GetMedium"))
        return rc;
    if (!medium)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    *medium = g_medium;
    return 0;
}

int HGL_GetNumSourcesInRing(int32_t ring, int32_t* count) {
    if (int rc = sim::Enter("HGL_GetNumSourcesInRing", nullptr, sim::ArgText({ring})))
        return rc;
    if (!count)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    // Uses find, since operator[] would create an empty ring for a mere question.
    auto r = g_sourceRings.find(ring);
    *count = r == g_sourceRings.end() ? 0 : int32_t(r->second.size());
    return 0;
}

int HGL_GetNextSource(int32_t ring, int32_t source, uint8_t flag, int32_t major, int32_t minor,
                      int32_t* nextSource, uint8_t* nextFlag, HGL_VIRTUAL_CHANNEL* nextChannel,
                      int32_t wrap) {
    if (int rc =
            sim::Enter("HGL_GetNextSource", nullptr, sim::ArgText({ring, source, flag, major, minor, wrap})))
        return rc;
    if (!nextSource || !nextFlag || !nextChannel)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    auto r = g_sourceRings.find(ring);
    if (r == g_sourceRings.end() || r->second.empty())
        return HGL_END_OF_LIST;
    const auto& list = r->second;
    // All four fields identify a member, so one source can be in a ring several times with
    // different channels.
    const sim::hgl::RingSource at{source, flag, major, minor};
    size_t next = 0;
    // Source -1 starts at the first member, and so does one that is not in the ring. A known
    // member leads to the one after it.
    if (source != -1) {
        auto i = std::find(list.begin(), list.end(), at);
        next = i == list.end() ? 0 : size_t(i - list.begin()) + 1;
    }
    // Past the last member: in a ring of three, the member at index 2 gives 3, which wraps to 0 or
    // ends the list. With wrap, the only member of a ring follows itself.
    if (next >= list.size()) {
        if (!wrap)
            return HGL_END_OF_LIST;
        next = 0;
    }
    *nextSource = list[next].source;
    *nextFlag = list[next].flag;
    *nextChannel = {list[next].major, list[next].minor};
    return 0;
}

namespace {
int EditSourceRing(const char* name, int32_t ring, int32_t source, uint8_t flag, int32_t major, int32_t minor,
                   bool add) {
    if (int rc = sim::Enter(name, nullptr, sim::ArgText({ring, source, flag, major, minor})))
        return rc;
    {
        std::lock_guard<std::mutex> l(g_world);
        // Creates the ring on first use. It may stay behind empty, which the readers treat like a
        // ring that does not exist.
        auto& list = g_sourceRings[ring];
        const sim::hgl::RingSource member{source, flag, major, minor};
        auto i = std::find(list.begin(), list.end(), member);
        if (add) {
            // Adding a member again keeps its place and still succeeds, whereas removing an absent
            // one below is an error.
            if (i == list.end())
                list.push_back(member);
        } else {
            if (i == list.end())
                return HGL_ERROR;
            list.erase(i);
        }
    }
    return Kept();
}
} // namespace

int HGL_AddSourceToRing(int32_t ring, int32_t source, uint8_t flag, int32_t major, int32_t minor) {
    return EditSourceRing("HGL_AddSourceToRing", ring, source, flag, major, minor, true);
}

int HGL_RemoveSourceFromRing(int32_t ring, int32_t source, uint8_t flag, int32_t major, int32_t minor) {
    return EditSourceRing("HGL_RemoveSourceFromRing", ring, source, flag, major, minor, false);
}

int HGL_SetActiveTimer(int32_t a, int32_t b) {
    return sim::Enter("HGL_SetActiveTimer", nullptr, sim::ArgText({a, b}));
}

int HGL_SetLocalTime(const HGL_LOCAL_TIME* time) {
    if (int rc = sim::Enter("HGL_SetLocalTime"))
        return rc;
    // A calendar time between 1970 and 2100, as the set's clock can hold.
    if (!time || time->year < 70 || time->year > 200 || time->mon < 0 || time->mon > 11 || time->mday < 1 ||
        time->mday > 31 || time->hour < 0 || time->hour > 23 || time->min < 0 || time->min > 59 ||
        time->sec < 0 || time->sec > 60)
        return HGL_ERROR;
    // The clock is not part of this model, so g_world is not taken.
    sim::hgl::SetLocalTime(*time);
    return Kept(); // the set's clock outlives a power loss
}

int HGL_GetTimeZone(int32_t* zone, int32_t* dst) {
    if (int rc = sim::Enter("HGL_GetTimeZone"))
        return rc;
    if (!zone || !dst)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_world);
    *zone = g_zone;
    *dst = g_dst;
    return 0;
}

int HGL_SetTimeZone(int32_t zone, int32_t dst) {
    if (int rc = sim::Enter("HGL_SetTimeZone", nullptr, sim::ArgText({zone, dst})))
        return rc;
    {
        std::lock_guard<std::mutex> l(g_world);
        g_zone = zone;
        g_dst = dst;
    }
    return Kept();
}

// Computes from its arguments alone and ignores the zone that was set. Zone 5 gives -5, or -4 with
// any nonzero dst; zone 7 without dst gives -3.5.
int HGL_GetGMTOffset(int32_t zone, int32_t dst, float* hours) {
    if (int rc = sim::Enter("HGL_GetGMTOffset", nullptr, sim::ArgText({zone, dst})))
        return rc;
    // Alaska, Hawaii, Pacific, Mountain, Central, Eastern, Atlantic, Newfoundland, Samoa.
    static const float kStandard[] = {-9.0f, -10.0f, -8.0f, -7.0f, -6.0f, -5.0f, -4.0f, -3.5f, -11.0f};
    // The zone indexes the table of nine offsets, so it must be checked before the access.
    if (!hours || zone < 0 || zone > 8)
        return HGL_ERROR;
    *hours = kStandard[zone] + (dst ? 1.0f : 0.0f);
    return 0;
}

} // extern "C"

namespace sim::hgl {

// Also runs on every simulator reset through the hook set by g_registrar, and must not be called
// with g_world held.
void ResetWorld() {
    std::lock_guard<std::mutex> l(g_world);
    DefaultWorld();
}
void SetSources(const std::vector<Source>& sources) {
    std::lock_guard<std::mutex> l(g_world);
    // The windows keep their current sources even if the new list lacks them.
    g_sourceList = sources;
}
void SetChannels(int32_t medium, const std::vector<Channel>& channels) {
    {
        std::lock_guard<std::mutex> l(g_world);
        // The current and last tuned channels are not adjusted; the calls that use them look them
        // up in the map again.
        g_maps[MapIndex(medium)] = channels;
    }
    // Called after the inner block has released the lock. The result is dropped, as this function
    // has no way to report it.
    StoreChanged(); // a scan's channels, a lock: what the map keeps
}
std::vector<Channel> Channels(int32_t medium) {
    std::lock_guard<std::mutex> l(g_world);
    // Returns a copy, which stays valid when the map changes later.
    return g_maps[MapIndex(medium)];
}
HGL_VIRTUAL_CHANNEL CurrentChannel(int32_t window) {
    std::lock_guard<std::mutex> l(g_world);
    // Unlike the HGL calls, these readers refuse no window: anything but 1 means the main one.
    return window == 1 ? g_current[1] : g_current[0];
}
int32_t CurrentSource(int32_t window) {
    std::lock_guard<std::mutex> l(g_world);
    return window == 1 ? g_source[1] : g_source[0];
}
int32_t SourceType(int32_t source) {
    std::lock_guard<std::mutex> l(g_world);
    return TypeOf(source);
}
Rect DisplayWindow(int32_t window) {
    std::lock_guard<std::mutex> l(g_world);
    return g_display[window == 1 ? 1 : 0];
}
FrontDisplayState FrontDisplay() {
    std::lock_guard<std::mutex> l(g_world);
    return g_front;
}
Rect VideoWindow() {
    std::lock_guard<std::mutex> l(g_world);
    return g_videoWindow;
}
int32_t CurrentMedium() {
    std::lock_guard<std::mutex> l(g_world);
    return g_medium;
}
std::vector<RingSource> SourceRing(int32_t ring) {
    std::lock_guard<std::mutex> l(g_world);
    auto r = g_sourceRings.find(ring);
    // An unknown ring gives an empty list and is not created.
    return r == g_sourceRings.end() ? std::vector<RingSource>{} : r->second;
}
void SetVideoContent(int32_t window, const HGL_VIDEO_CONTENT_INFO& info) {
    std::lock_guard<std::mutex> l(g_world);
    // Only stores what HGL_GetVideoContentInfo will answer; no event is raised.
    g_video[window == 1 ? 1 : 0] = info;
}
void SetAutoAcquire(bool on) {
    std::lock_guard<std::mutex> l(g_world);
    g_autoAcquire = on;
}
// Takes the whole snapshot under one lock, so channels, maps and medium belong together. A setting
// that should outlive a restart must be added both here and in SetKeptWorld.
KeptWorldState KeptWorld() {
    std::lock_guard<std::mutex> l(g_world);
    KeptWorldState w;
    w.medium = g_medium;
    for (int i = 0; i < 2; ++i) {
        // The index means a window for current and source, but a medium's map for maps and
        // lastTuned.
        w.current[i] = g_current[i], w.source[i] = g_source[i], w.maps[i] = g_maps[i];
        // Only a channel its map still holds (a scan may have taken it away).
        if (Find(g_maps[i], g_lastOnMap[i].major, g_lastOnMap[i].minor) >= 0)
            w.lastTuned[i] = g_lastOnMap[i];
    }
    w.zone = g_zone, w.dst = g_dst;
    w.sourceRings = g_sourceRings;
    return w;
}
// Puts a snapshot back without raising events or telling the store. State outside the snapshot,
// such as the source list, window rectangles and dual window mode, stays as it is.
void SetKeptWorld(const KeptWorldState& w) {
    std::lock_guard<std::mutex> l(g_world);
    g_medium = w.medium;
    for (int i = 0; i < 2; ++i) {
        g_current[i] = w.current[i], g_source[i] = w.source[i], g_maps[i] = w.maps[i];
        g_lastOnMap[i] = w.lastTuned[i];
    }
    g_zone = w.zone, g_dst = w.dst;
    g_sourceRings = w.sourceRings;
}

} // namespace sim::hgl
