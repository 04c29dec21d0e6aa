// Test and simulator controls of the middleware stand-in: the set's world (sources, channel maps, rings,
// clock). Not part of the middleware interface; product code includes
// platform/hgl/hgl_world.h only.
#pragma once

#include "platform/hgl/hgl_world.h"

#include <map>
#include <string>
#include <vector>

namespace sim::hgl {

// Source types of the world's sources.
inline constexpr int32_t kSourceRfTuner = 1;
inline constexpr int32_t kSourceHdmi = 5;
inline constexpr int32_t kSourceVga = 6;
inline constexpr int32_t kSourceMultiMedia = 7;
inline constexpr int32_t kSourceExt = 9;
inline constexpr int32_t kSourceDvi = 10;
inline constexpr int32_t kSourceRfDigital = 12;

// Event numbers the world raises.
inline constexpr uint32_t kEventSourceAcquired = 5;
inline constexpr uint32_t kEventChannelAcquired = 19;
inline constexpr uint32_t kEventChannelNotAcquired = 20;

struct Source {
    int32_t id;
    int32_t type;
};

struct Channel {
    int32_t major = 0, minor = 0;
    int32_t physical = 0;
    bool digital = true;
    bool skipped = false;
    uint32_t rings = 1; // bit n: member of ring n
    std::string name;
    bool locked = false;
    int32_t status = 0; // 0 acquired, else the not-acquired reason raised after a tune
    // What the current-channel record tells of the tuned stream.
    int32_t frequency = -1;
    uint32_t signalQuality = 0;
    int32_t kind = 0;
    int32_t videoPid = 0, audioPid = 0, pcrPid = 0;
};

// The world the set boots with: ten sources (RF 0, RF digital 29, HDMI 15-17, component 12,
// CVBS 1, VGA 21, EXT 22, MM 24) and a few channels on each map.
void ResetWorld();
void SetSources(const std::vector<Source>& sources);
// The channel map of a medium (0 antenna, 1 cable), in ring order.
void SetChannels(int32_t medium, const std::vector<Channel>& channels);
std::vector<Channel> Channels(int32_t medium);
HGL_VIRTUAL_CHANNEL CurrentChannel(int32_t window);
int32_t CurrentSource(int32_t window);
// The type of a source of the list, -1 for an id that is not there.
int32_t SourceType(int32_t source);
// A window's place on the screen (full screen after a reset), and the video window.
struct Rect {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};
inline constexpr Rect kFullScreen{0, 0, 960, 540};
Rect DisplayWindow(int32_t window);
Rect VideoWindow();
// What the front panel's display was last told to show (type 0 after a reset: nothing yet).
struct FrontDisplayState {
    int32_t type = 0, major = 0, minor = 0;
    bool operator==(const FrontDisplayState&) const = default;
};
FrontDisplayState FrontDisplay();
// The medium whose channel map is current.
int32_t CurrentMedium();
// One member of a source ring.
struct RingSource {
    int32_t source = 0;
    uint8_t flag = 0;
    int32_t major = -1, minor = -1;
    bool operator==(const RingSource&) const = default;
};
std::vector<RingSource> SourceRing(int32_t ring);
// The video content record of a window (0 or 1; all zero after a reset).
void SetVideoContent(int32_t window, const HGL_VIDEO_CONTENT_INFO& info);
// Channel and source changes raise their acquisition event (default on).
void SetAutoAcquire(bool on);

// What of the world the middleware keeps across power loss (its store, hgl_store.cpp): both
// channel maps, the map in use, the channel and source of each window, the channel last tuned on
// each map, the source rings and the time zone. Setting it raises no event and writes no store.
struct KeptWorldState {
    int32_t medium = HGL_MEDIUM_CABLE;
    HGL_VIRTUAL_CHANNEL current[2] = {{-2, -2}, {-2, -2}};
    HGL_VIRTUAL_CHANNEL lastTuned[2] = {{-2, -2}, {-2, -2}}; // antenna, cable; -2/-2: none
    int32_t source[2] = {0, 0};
    int32_t zone = 0, dst = 0;
    std::map<int32_t, std::vector<RingSource>> sourceRings;
    std::vector<Channel> maps[2];
};
KeptWorldState KeptWorld();
void SetKeptWorld(const KeptWorldState& world);

} // namespace sim::hgl
