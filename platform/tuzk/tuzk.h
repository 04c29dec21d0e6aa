/* Configuration manager of the middleware: the user's picture and sound settings as
   numbered properties of each path's current source, applied to the drivers. 0 is success. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct KEST_PATH;

#define TUZK_PROPERTY_FIRST_AUDIO 1
#define TUZK_PROPERTY_LAST_AUDIO 48
#define TUZK_PROPERTY_FIRST_VIDEO 49
#define TUZK_PROPERTY_LAST_VIDEO 140

int TUZK_GetPathProperty(struct KEST_PATH* path, int32_t id, int32_t* value, int32_t flag);
int TUZK_SetPathProperty(struct KEST_PATH* path, int32_t id, int32_t value);
/* value -1 re-applies the stored value. */
int TUZK_ApplyPathProperty(struct KEST_PATH* path, int32_t id, int32_t value);
int TUZK_ApplyPathAudioProperties(struct KEST_PATH* path);
int TUZK_ApplyPathVideoProperties(struct KEST_PATH* path);
int TUZK_Init(void);
int TUZK_ResetAllProperties(void);
int tuzk_factory_Init(void);
int tuzk_libtune_ForceRetune(uint32_t destination);
int tuzk_apply_3d(struct KEST_PATH* path);
/* Tuning database of the debug console. */
int tuzk_libtune_ForceFullRetune(void);
int tuzk_libtune_Tune(int32_t a, int32_t b, int32_t c);
/* Fills CreateTime, User, DB_Version, DB_File, MD5 and Comment. */
int tuzk_libtune_GetVersion(const char* strings[6]);
int TUZK_ResetPathPrismtune(struct KEST_PATH* path, uint32_t preset);
int TUZK_Dump_Tuning_Data(int32_t path, int32_t showPreset, int32_t showFRC);
void* tuzk_libtune_GetInterfaceHandles(void);

/* Resets of a path's current source: all its sound or picture properties back to unset, or
   one preset (sound, picture, colour temperature) back to what it ships with. */
int TUZK_ResetPathAudioProperties(struct KEST_PATH* path);
int TUZK_ResetPathVideoProperties(struct KEST_PATH* path);
int TUZK_ResetPathAudioPreset(struct KEST_PATH* path, uint32_t preset);
int TUZK_ResetPathVideoPreset(struct KEST_PATH* path, uint32_t preset);
int TUZK_ResetPathColorTempPreset(struct KEST_PATH* path, uint32_t preset);
/* The sleep timer's default volume (two words) and the source the manager files settings under. */
int TUZK_SetTimerDefaultVolume(uint32_t first, uint32_t second);
int TUZK_Set_Source(uint32_t first, uint32_t second);
/* Factory flags: factory mode, burn-in and standby, each a word that its setter stores. */
int TUZK_FactoryMode(uint32_t* out);
int tuzk_factory_set_facflag(uint32_t value);
int tuzk_factory_get_burnflag(uint32_t* out);
int tuzk_factory_set_burnflag(uint32_t value);
int tuzk_factory_get_standbyflag(uint32_t* out);
int tuzk_factory_set_standbyflag(uint32_t value);
/* Scaling service: computes and applies the path's video rectangle from the placement and the
   size, position and mode values. */
int tuzk_scaling_CalculateVideoRectangle(struct KEST_PATH* path, int32_t* placement, int32_t firstSize,
                                         int32_t secondSize, int32_t horizontal, int32_t vertical,
                                         int32_t mode);
/* The store of automatically found properties (PC position, clock, phase) per source; a
   non-zero result when none is stored. */
int tuzk_storage_GetAutoProperty(struct KEST_PATH* path, int32_t id, int32_t* value, int32_t source);
/* Applies the stored value of one property again. */
int tuzk_property_Tune(struct KEST_PATH* path, int32_t id);

#ifdef __cplusplus
}

#include <utility>
#include <vector>

namespace sim::tuzk {
// Properties are kept per path index and source id.
void SetProperty(int32_t path, int32_t source, int32_t id, int32_t value);
bool Property(int32_t path, int32_t source, int32_t id, int32_t* value);
bool Initialised();
// Reads of property id (any path) that have returned a value: a caller on another thread has
// seen the value once this has grown (the call log counts a call when it begins).
uint64_t PropertyReads(int32_t id);
void Reset();

// The preset a reset of the given name ("TUZK_ResetPathAudioPreset" ...) last restored on a
// path; -1 when none did.
int64_t LastPresetReset(const char* name, int32_t path);
// The two words last given to TUZK_SetTimerDefaultVolume and TUZK_Set_Source.
std::pair<uint32_t, uint32_t> TimerDefaultVolume();
std::pair<uint32_t, uint32_t> SetSourceWords();
// A factory flag by its getter's name ("TUZK_FactoryMode", "tuzk_factory_get_burnflag" ...).
void SetFactoryFlag(const char* getter, uint32_t value);
uint32_t FactoryFlag(const char* getter);
struct ScalingRequest {
    int32_t path, placement, firstSize, secondSize, horizontal, vertical, mode;
};
std::vector<ScalingRequest> ScalingRequests();
void SetAutoProperty(int32_t source, int32_t id, int32_t value);
// The properties tuzk_property_Tune re-applied, in order, as {path, id}.
std::vector<std::pair<int32_t, int32_t>> TunedProperties();
} // namespace sim::tuzk
#endif
