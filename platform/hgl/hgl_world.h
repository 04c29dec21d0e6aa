/* The middleware calls that work on the set's world: the source list, the two channel maps
   with their rings and flags, the clock and time zone, and the service manager's register
   table. 0 is success. */
#pragma once

#include <stdint.h>

#include "platform/hgl/hgl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Source types. */
#define HGL_SOURCE_TYPE_RF_TUNER 1
#define HGL_SOURCE_TYPE_HDMI 5
#define HGL_SOURCE_TYPE_VGA 6
#define HGL_SOURCE_TYPE_MM 7
#define HGL_SOURCE_TYPE_EXT 9
#define HGL_SOURCE_TYPE_HDMI_2 10
#define HGL_SOURCE_TYPE_RF_DIGITAL 12

/* Channel maps. */
#define HGL_MEDIUM_ANTENNA 0
#define HGL_MEDIUM_CABLE 1

/* Channel walk: no further channel in the ring. */
#define HGL_END_OF_LIST 11

/* Flag word of a channel that the include and exclude masks of a walk test: a channel
   qualifies when its flags hold every include bit and no exclude bit. */
#define HGL_CHANNEL_FLAG_LISTED 1   /* every channel of the map */
#define HGL_CHANNEL_FLAG_UNSKIPPED 4 /* not hidden from up and down */
#define HGL_CHANNEL_FLAG_DIGITAL 16

/* Event numbers the world raises. */
#define HGL_EVENT_SOURCE_ACQUIRED 5
#define HGL_EVENT_CHANNEL_ACQUIRED 19
#define HGL_EVENT_CHANNEL_NOT_ACQUIRED 20

typedef struct HGL_VIRTUAL_CHANNEL {
    int32_t major, minor;
} HGL_VIRTUAL_CHANNEL;

int HGL_GetNumSources(int32_t* count);
int HGL_GetSourceID(int32_t index, int32_t* source);
int HGL_GetSourceType(int32_t source, int32_t* type);

int HGL_SetChannel(int32_t window, int32_t major, int32_t minor);
int HGL_GetCurrentChannel(int32_t window, HGL_VIRTUAL_CHANNEL* channel);
int HGL_GetNumChannelsInRing(int32_t ring, int32_t* count);
/* The next qualifying channel of the ring after (major, minor), -1/-1 starting before the
   first; past the end it wraps when wrap is not 0, else answers HGL_END_OF_LIST. */
int HGL_GetNextChannel(int32_t a, int32_t b, int32_t ring, int32_t major, int32_t minor,
                       HGL_VIRTUAL_CHANNEL* result, int32_t include, int32_t exclude, int32_t wrap);
int HGL_GetPrevChannel(int32_t ring, int32_t major, int32_t minor, HGL_VIRTUAL_CHANNEL* result,
                       int32_t include, int32_t exclude, int32_t wrap);
/* A list of the channels on a physical channel, allocated with BKNI_Malloc. */
int HGL_GetVirtualChannels(int32_t physical, HGL_VIRTUAL_CHANNEL** list, int32_t* count);
int HGL_GetTempCurrentChannel(int32_t a, int32_t b, HGL_VIRTUAL_CHANNEL* channel);
int HGL_SetMedium(int32_t medium);
int HGL_GetMedium(int32_t* medium);

int HGL_SetLocalTime(const HGL_LOCAL_TIME* time);
int HGL_GetTimeZone(int32_t* zone, int32_t* dst);
int HGL_SetTimeZone(int32_t zone, int32_t dst);
int HGL_GetGMTOffset(int32_t zone, int32_t dst, float* hours);

/* The service manager's register table (texts at most 127 bytes). */
int NUSK_RegisterTableGetString(const char* key, char* value, int32_t size);
int NUSK_RegisterTablePutString(const char* key, const char* value, int32_t length);
int NUSK_RegisterTableGetFloat(const char* key, float* value);
int NUSK_RegisterTablePutFloat(const char* key, float value);
int NUSK_RegisterTableRegisterValueChangeNotice(const char* key, int32_t mode);
int NUSK_RegisterTableUnregisterValueChangeNotice(const char* key, int32_t mode);

#ifdef __cplusplus
}

#include <map>
#include <string>
#include <vector>

namespace sim::hgl {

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
    int32_t status = 0; // 0 acquired, else the not-acquired reason raised after a tune
};

// The world the set boots with: ten sources (RF 0, RF digital 29, HDMI 15-17, component 12,
// CVBS 1, VGA 21, EXT 22, MM 24) and a few channels on each map.
void ResetWorld();
void SetSources(const std::vector<Source>& sources);
// The channel map of a medium (0 antenna, 1 cable), in ring order.
void SetChannels(int32_t medium, const std::vector<Channel>& channels);
std::vector<Channel> Channels(int32_t medium);
HGL_VIRTUAL_CHANNEL CurrentChannel(int32_t window);
// Channel changes raise their acquisition event (default on).
void SetAutoAcquire(bool on);
std::string RegisterString(const std::string& key);
void SetRegisterString(const std::string& key, const std::string& value);
// Puts of each key since the last reset.
int RegisterPuts(const std::string& key);
bool NoticeRegistered(const std::string& key);

} // namespace sim::hgl
#endif
