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

#ifdef __cplusplus
}

namespace sim::tuzk {
// Properties are kept per path index and source id.
void SetProperty(int32_t path, int32_t source, int32_t id, int32_t value);
bool Property(int32_t path, int32_t source, int32_t id, int32_t* value);
bool Initialised();
void Reset();
} // namespace sim::tuzk
#endif
