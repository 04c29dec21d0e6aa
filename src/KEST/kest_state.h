/* State operations of the exported interface beyond kest.h: audio, video, system and 3D
   items and the PC-input and geometry routines. C ABI. */
#pragma once

#include <stdint.h>

#include "src/KEST/kest.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Audio. */
extern uint32_t MuteAudioStandby;
extern int32_t g_aaudio_Preference;
extern uint32_t bSpdifFormatChange;

/* Neither the type nor the size of out is passed, so the compiler cannot catch a mismatch between
   the item and the object handed in. */
uint32_t KEST_EXT_GetAudioState(uint32_t item, void* out);
uint32_t KEST_EXT_SetAudioState(uint32_t item, void* in);
KEST_RESULT KEST_SetMuteStandby(uint32_t flag);
KEST_RESULT KEST_UpdateAudioType(uint32_t path, int32_t audioType);
KEST_RESULT KEST_Playback_Beep(void);
KEST_RESULT kest_reset_audio_settings(KEST_PATH* path);

/* ---- Video, system and 3D. */
#define KEST_VIDEO_STATE_3DMODE 30
#define KEST_VERSION_TEXT "KOVA_NOLT_20081021"

KEST_RESULT KEST_3D_Standby(uint32_t path);
KEST_RESULT KEST_Set3dVideoStatus(uint32_t path, uint32_t a, uint32_t b, uint32_t c);
KEST_RESULT KEST_Get3dVideoStatus(uint32_t path, uint32_t* a, uint32_t* b, uint32_t* c);
KEST_RESULT KEST_GetCurrentVideoFormat(uint32_t path, uint32_t* format, int32_t* inputType);
KEST_RESULT kest_apply_video_mask(KEST_PATH* path, uint32_t mask);
/* add and remove have the same type and stand side by side, so swapping them still compiles. */
KEST_RESULT kest_modify_video_settings(KEST_PATH* path, uint32_t add, uint32_t remove, uint32_t useStored);
KEST_RESULT kest_factory_StartRunIn(void);
KEST_RESULT kest_factory_StopRunIn(void);

/* ---- PC input and picture geometry. */
typedef struct KEST_VIDEO_POSITION {
    uint32_t which; /* property id 92 or 93 */
    /* The vertical value comes before the horizontal one here, while kest_map_hv_pos takes
       horizontal first. A positional initializer {92, 5, -3} means down 5 and right -3, and the
       matching call passes &right and then &down. */
    int32_t down;   /* vertical value */
    int32_t right;  /* horizontal value */
} KEST_VIDEO_POSITION;

/* The analog video decoder's auto-sync record, eight words. */
typedef struct KEST_VGA_STATUS {
    /* Holds the first eight bytes, so that phase starts at byte 8, clock at 20 and the signed
       offsets at 24 and 28. Removing it would shift every later field. */
    uint32_t reserved[2];
    uint32_t phase[3];
    uint32_t clock;
    int32_t hOffset;
    int32_t vOffset;
} KEST_VGA_STATUS;

KEST_RESULT kest_vga_setphase(KEST_PATH* ignored, uint32_t phase, uint32_t ignored2, uint32_t ignored3);
/* The value is the third argument here but the second in kest_vga_setphase; both are plain
   integers, so one in the wrong place still compiles. */
KEST_RESULT kest_vga_setclock(KEST_PATH* ignored, uint32_t ignored2, int32_t clockOffset);
KEST_RESULT kest_vga_adjustposition(KEST_PATH* path, const KEST_VIDEO_POSITION* position);
KEST_RESULT kest_vga_autoposition(KEST_PATH* path, void* ignored);
KEST_RESULT kest_vga_autosync_callback(KEST_PATH* path, const KEST_VGA_STATUS* status);
KEST_RESULT kest_vga_autoclock(KEST_PATH* path, void* ignored, int32_t* clock);
KEST_RESULT kest_vga_autophase(KEST_PATH* path, void* ignored, int32_t* phase);
KEST_RESULT kest_vga_autofeature(KEST_PATH* path, uint32_t second);
/* Takes the record without const, unlike kest_vga_autosync_callback, so code that has only that
   callback's const pointer must copy the record before passing it on. */
KEST_RESULT kest_vga_applysettings(KEST_PATH* path, KEST_VGA_STATUS* status, uint32_t second);
KEST_RESULT kest_vga_loadtable(int32_t inputType, uint32_t ignored, uint32_t selectorA, uint32_t selectorB);
KEST_RESULT kest_vga_getsignalinfo(void);
KEST_RESULT kest_set_gamut(KEST_PATH* path, uint32_t gamut);
KEST_RESULT kest_get_gamut(KEST_PATH* path, uint32_t* out);
KEST_RESULT kest_map_hv_pos(KEST_PATH* path, int32_t* horizontal, int32_t* vertical);
KEST_RESULT kest_set_hv_resize(KEST_PATH* path, const KEST_VIDEO_POSITION* position);
KEST_RESULT kest_set_hv_crop(KEST_PATH* path, const KEST_VIDEO_POSITION* position);
KEST_RESULT kest_set_hv_move(KEST_PATH* path, const KEST_VIDEO_POSITION* position);

#ifdef __cplusplus
}
#endif
