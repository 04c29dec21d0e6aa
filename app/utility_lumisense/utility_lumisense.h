/* The ambient-light picture adjustment, exported to the other libraries of the process: a task
   that every 200 ms reads the room-light sensor, walks the backlight towards the level the
   picture preset's curve gives for it and, in the Lumisense picture preset, writes eight further
   picture offsets. Every entry point answers 0 unless it says otherwise. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What the control step decides each tick. */
typedef struct HGL_LUMISENSE_CONTROL {
    int32_t film;      /* film content */
    int32_t threeD;    /* 3D output */
    int16_t backlight; /* the current backlight level, 0 to 100 */
} HGL_LUMISENSE_CONTROL;

/* The offsets a tick writes, in writing order (indexes HGL_LUMISENSE_*). */
enum {
    HGL_LUMISENSE_BACKLIGHT, /* level minus 50 */
    HGL_LUMISENSE_RED_GAIN,
    HGL_LUMISENSE_GREEN_GAIN,
    HGL_LUMISENSE_BLUE_GAIN,
    HGL_LUMISENSE_DYNAMIC_CONTRAST_GAIN,
    HGL_LUMISENSE_COLOR,
    HGL_LUMISENSE_TINT,
    HGL_LUMISENSE_SHARPNESS,
    HGL_LUMISENSE_SUPER_RESOLUTION,
    HGL_LUMISENSE_VALUES
};
typedef struct HGL_LUMISENSE_DATA {
    int16_t value[HGL_LUMISENSE_VALUES];
} HGL_LUMISENSE_DATA;

int HGL_Utility_Lumisense_Init(void);
int HGL_Utility_Lumisense_Start(void);
int HGL_Utility_Lumisense_Stop(void);
/* Ends the task (it would otherwise idle for ever) and then releases the mutex. */
int HGL_Utility_Lumisense_Terminate(void);
/* Big steps again from the next tick; callable from any thread. */
int HGL_Utility_Lumisense_ForceApply(void);
int HGL_Utility_PrintLumisenseData(void);

/* The three steps of a tick. The control step answers 2 when the picture preset cannot be read. */
int HGL_GetLumisenseControl(HGL_LUMISENSE_CONTROL* control);
int HGL_GetLumisenseData(const HGL_LUMISENSE_CONTROL* control, HGL_LUMISENSE_DATA* output);
int HGL_ApplyLumisenseData(const HGL_LUMISENSE_DATA* output);

/* A gamma table of 1024 rows of three 16-bit entries, gamma 1.5 + 0.02 x step (1.2 to 1.8). */
int HGL_Utility_CreateGamma(int32_t step, uint16_t table[1024][3]);

#ifdef __cplusplus
}
#endif
