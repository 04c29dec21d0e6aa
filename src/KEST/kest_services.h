/* Services of the middleware, its configuration libraries and the board that the state
   operations and the monitor call. They are linked weakly, since not every host carries
   them: a missing one counts as a failed call (or, for a query, as its default answer). */
#pragma once

#include <stdint.h>

#include "src/KEST/kest.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KEST_WEAK __attribute__((weak))

/* Output configuration library. */
int RUQ_is_source_toggle_enabled(int32_t source) KEST_WEAK;
int RUQ_is_source_pin_multiplex_enabled(int32_t source) KEST_WEAK;
int RUQ_MuteAudio(uint32_t path, uint32_t outputs, uint32_t flags, uint32_t mute) KEST_WEAK;
int RUQ_DisplayOutput_PanelGetOutputResolution(uint32_t* width, uint32_t* height) KEST_WEAK;
/* table: a record of two header words followed by the colour table data. */
int RUQ_GetVGALUT(void** table, uint16_t* size, uint32_t selectorA, uint32_t selectorB) KEST_WEAK;
int RUQ_frc_get_mode(int32_t* mode) KEST_WEAK;
int RUQ_frc_mute(int32_t mute, int32_t milliseconds) KEST_WEAK;
int RUQ_frc_terminate(void) KEST_WEAK;
uint32_t RUQ_DetermineSignalType(const KEST_VSI* vsi) KEST_WEAK;

/* Configuration manager. */
int TUZK_ResetPathAudioProperties(KEST_PATH* path) KEST_WEAK;
int TUZK_SetTimerDefaultVolume(uint32_t first, uint32_t second) KEST_WEAK;
int TUZK_ResetPathAudioPreset(KEST_PATH* path, uint32_t preset) KEST_WEAK;
int TUZK_ResetPathVideoProperties(KEST_PATH* path) KEST_WEAK;
int TUZK_ResetPathVideoPreset(KEST_PATH* path, uint32_t preset) KEST_WEAK;
int TUZK_ResetPathColorTempPreset(KEST_PATH* path, uint32_t preset) KEST_WEAK;
int TUZK_ResetPathPrismtune(KEST_PATH* path, uint32_t value) KEST_WEAK;
int TUZK_Set_Source(uint32_t first, uint32_t second) KEST_WEAK;
int TUZK_FactoryMode(uint32_t* out) KEST_WEAK;
int tuzk_factory_set_facflag(uint32_t value) KEST_WEAK;
int tuzk_factory_get_burnflag(uint32_t* out) KEST_WEAK;
int tuzk_factory_set_burnflag(uint32_t value) KEST_WEAK;
int tuzk_factory_get_standbyflag(uint32_t* out) KEST_WEAK;
int tuzk_factory_set_standbyflag(uint32_t value) KEST_WEAK;
int tuzk_scaling_CalculateVideoRectangle(KEST_PATH* path, int32_t* placement, int32_t firstSize,
                                         int32_t secondSize, int32_t horizontal, int32_t vertical,
                                         int32_t mode) KEST_WEAK;
int tuzk_storage_GetAutoProperty(KEST_PATH* path, int32_t id, int32_t* value, int32_t source) KEST_WEAK;
int tuzk_property_Tune(KEST_PATH* path, int32_t id) KEST_WEAK;

/* Board helpers and the middleware. */
int BCM_SetAnalogAudioState(uint32_t path, void* record) KEST_WEAK;
int hgl_update_VGAparams(void) KEST_WEAK;

#ifdef __cplusplus
}
#endif
