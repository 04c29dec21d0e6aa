/* The middleware's extended OEM properties in their record and path forms, and the picture and
   factory calls whose shape the operation table does not cover. 0 is success. */
#pragma once

#include <stdint.h>

#include "platform/hgl/hgl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Extended OEM property numbers. */
#define HGL_EXT_ADC_CALIB_RESULT 12
#define HGL_EXT_MODEL_ID 18
#define HGL_EXT_SHARED_PC_INPUT 35
#define HGL_EXT_REAR_SHARED_AUDIO 36
#define HGL_EXT_SIDE_SHARED_AUDIO 37
#define HGL_EXT_SERIES_CODE 38
#define HGL_EXT_ROOM_LIGHTING 47
#define HGL_EXT_BACKLIGHT_CURVE 49       /* record HGL_BACKLIGHT_POINT */
#define HGL_EXT_BACKLIGHT_CURVE_RESET 50 /* set 0 */
#define HGL_EXT_KEY_HELD_84 51
#define HGL_EXT_KEY_HELD_1 52
#define HGL_EXT_KEY_HELD_79 53
#define HGL_EXT_WHITE_BALANCE 54       /* record {preset, source, six values} */
#define HGL_EXT_WHITE_BALANCE_COPY 55  /* record {preset, source} */
#define HGL_EXT_WHITE_BALANCE_RESET 56 /* record {preset, source} */
#define HGL_EXT_SRV_RED_GAIN 57
#define HGL_EXT_SRV_GREEN_GAIN 58
#define HGL_EXT_SRV_BLUE_GAIN 59
#define HGL_EXT_SRV_RED_OFFSET 60
#define HGL_EXT_SRV_GREEN_OFFSET 61
#define HGL_EXT_SRV_BLUE_OFFSET 62
#define HGL_EXT_BRIGHTNESS_CENTER 63
#define HGL_EXT_COLOR_CENTER 64
#define HGL_EXT_BASEBAND_TINT 65
#define HGL_EXT_CONTRAST_MAX 66
#define HGL_EXT_FACTORY_TEST_FIRST 67 /* 67 to 75: factory test status words */
#define HGL_EXT_FACTORY_TEST_LAST 75
#define HGL_EXT_BRIGHTNESS_SENSOR 94 /* get: word = preset << 16, answer low 16; set: preset << 16 | value   \
                                      */
#define HGL_EXT_TVM_VERSION 95
#define HGL_EXT_POWER_LED 96
#define HGL_EXT_HDMI_INPUT_MODE 98
#define HGL_EXT_HDMI_QUICKJACK 99
#define HGL_EXT_DEEPCON 101
#define HGL_EXT_IR_CONTROL 103
#define HGL_EXT_TV_POWER_ON_CONTROL 105
#define HGL_EXT_OUTPUT_MODE 107
#define HGL_EXT_WINDOW_HPOS 108
#define HGL_EXT_WINDOW_VPOS 109
#define HGL_EXT_WINDOW_HSIZE 110
#define HGL_EXT_WINDOW_VSIZE 111
#define HGL_EXT_SERVICE_MODE 112

/* Extended OEM path property numbers. */
#define HGL_EXT_PATH_HALF_MUTE 47
#define HGL_EXT_PATH_LOCATION 50
#define HGL_EXT_PATH_TEST_PATTERN 122
#define HGL_EXT_PATH_FACTORY_PICTURE 140

/* One point of the brightness-sensor backlight curve (extended property 49): the getter takes
   preset and level and fills value. The configuration library's customized property 49 reads
   the same curve. */
typedef struct HGL_BACKLIGHT_POINT {
    int32_t preset; /* middleware picture preset */
    int32_t level;  /* sensor level, 0 to 10 */
    int32_t value;
} HGL_BACKLIGHT_POINT;

/* The record form of an extended property: the record's address does not fit the 32-bit word
   of HGL_Get/SetExtOemProperty, so records go through these with their size. Property 49 takes
   an HGL_BACKLIGHT_POINT; other record properties are kept by number and their first two
   words (preset and source), the rest of the record being the value (zero until written).
   55 copies the white balance (54) of {preset, source} to sources 0 to 29 of the preset, 56
   brings that of {preset, source} back to zero. */
int HGL_GetExtOemPropertyRecord(int32_t number, void* record, uint32_t size);
int HGL_SetExtOemPropertyRecord(int32_t number, const void* record, uint32_t size);

int HGL_GetExtOemPathProperty(int32_t path, int32_t number, int32_t* value);
int HGL_SetExtOemPathProperty(int32_t path, int32_t number, int32_t value);

/* Cadence (film) mode of a window by kind (the binding uses kind 1). */
int HGL_GetCadenceMode(int32_t window, int32_t kind, int32_t* value);
int HGL_SetCadenceMode(int32_t window, int32_t kind, int32_t value);

/* The preferred picture size of a window: the size in the low byte, 0x100 automatic size, 0x200
   4:3 stretch. Without automatic size the preferred size is the one in use (HGL_GetViewMode). */
int HGL_SetPreferredViewMode(int32_t window, int32_t word);

/* Resets: the picture settings of a window's preset, and every sound and picture setting but the
   volume, back to the middleware's defaults. */
int HGL_ResetVideoPreset(int32_t window, int32_t preset);
int HGL_ResetAudioVideoProperties(void);
/* The colour tuning (HGL_GetCM3DPrismtune) of a window's preset back to its default. */
int HGL_ResetPrismtune(int32_t window, int32_t preset);
/* Automatic position, clock and phase of the PC input shown in the main window (the rows
   HorizontalPosition, VerticalPostition, HLineAdjust, PhaseAdjust); refused on another input. */
int HGL_AutoSync(void);

int HGL_PowerKeyCtrl(int8_t flag);
/* The firmware version text, zero-terminated within size bytes. */
int HGL_GetFirmwareVersion(char* buffer, int32_t size);

#ifdef __cplusplus
}
#endif
