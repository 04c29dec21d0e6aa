/* Output configuration library of the middleware: the board's sources and their input
   types and configuration, the outputs a path may use, and the panel. 0 is success. */
#pragma once

#include <stdint.h>

#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

struct KEST_VSI;

/* Input types. */
#define RUQ_INPUT_TYPE_NONE 0
#define RUQ_INPUT_TYPE_DIGITAL_RF1 1 /* digital RF of the second tuner */
#define RUQ_INPUT_TYPE_RF 2          /* RF of the first tuner, analog or digital */
#define RUQ_INPUT_TYPE_AV_COMPOSITE 3
#define RUQ_INPUT_TYPE_SVIDEO 4
#define RUQ_INPUT_TYPE_COMPONENT 5
#define RUQ_INPUT_TYPE_HDMI 6
#define RUQ_INPUT_TYPE_VGA 7
#define RUQ_INPUT_TYPE_USB 9
#define RUQ_INPUT_TYPE_EXTERNAL 11
#define RUQ_INPUT_TYPE_PATTERN 13

#define RUQ_NUM_SOURCE_CONFIGS 31

/* Configuration of one source, 28 words. */
typedef struct RUQ_SOURCE_CONFIG {
    uint32_t sourceId;
    uint32_t inputBand[13]; /* words 1 to 13: the transport input band set-up */
    uint32_t AvdcConnector; /* analog video decoder connector of the source */
    uint32_t reserved15[9];
    uint32_t audioOnNoSignal; /* word 24 */
    uint32_t audioItemWord;   /* word 25 */
    uint32_t reserved26[2];
} RUQ_SOURCE_CONFIG;

/* Configuration of one output, 31 words. */
typedef struct RUQ_OUTPUT_CONFIG {
    uint32_t outputId;
    uint32_t reserved1[3];
    uint16_t x, y, width, height; /* words 4 and 5: the output window */
    uint32_t reserved6[19];
    uint32_t loopbackMemory[4]; /* words 25 to 28: back-end loop-back memory sizes */
    uint32_t reserved29;
    int32_t ownerPath; /* word 30: the path using the output, -1 none */
} RUQ_OUTPUT_CONFIG;

int RUQ_GetSourceType(int32_t source, int32_t instance, int32_t* inputType);
int RUQ_GetSourceConfig(int32_t source, int32_t instance, RUQ_SOURCE_CONFIG* config);
/* *selectable non-zero when the path may show the source; the instance may be changed. */
int RUQ_IsSourceSelectable(int32_t path, int32_t source, int32_t* instance, int32_t* selectable);
int RUQ_source_SetVideoSource(int32_t path, int32_t source, int32_t instance);
/* source -1: the path has no audio source. */
int RUQ_source_SetAudioSource(int32_t path, int32_t source);
int32_t RUQ_source_GetSource(int32_t path);
int RUQ_GetOutputConfig(uint32_t outputId, RUQ_OUTPUT_CONFIG* config);
int RUQ_GetProcessingVideoInfo(const void* vsi, int32_t inputType, int32_t pipInUse, int32_t pipDestination,
                               uint32_t featureBits, uint32_t* processingInfo);
#define RUQ_PROPERTY_PANEL_SIZE 107 /* 0 720 x 480, 1 1280 x 720, else 1920 x 1080 */
int RUQ_GetCustomizedProperty(int32_t id, int32_t* value);
int RUQ_SetCustomizedProperty(int32_t id, int32_t value);
int RUQ_frc_set_3d_Output(int32_t on);

/* Customized properties of the model configuration. */
#define RUQ_PROPERTY_MODEL 18        /* model byte of the factory model-table row */
#define RUQ_PROPERTY_MODEL_CONFIG 19 /* configuration byte of that row */
#define RUQ_PROPERTY_FACTORY_MODE 26 /* 1 while the factory command interpreter is in factory mode */
#define RUQ_PROPERTY_CURVE_LEVEL 48  /* the backlight-curve point asked for next; reads back */
#define RUQ_PROPERTY_CURVE_POINT 49  /* record: one point of the backlight curve */

/* The brightness-sensor backlight curve: eleven points (sensor deciles 0 to 10) per
   middleware picture preset, each a backlight level. The middleware's extended property 49
   writes the same store. */
#define RUQ_BACKLIGHT_CURVE_POINTS 11
typedef struct RUQ_BACKLIGHT_POINT {
    int32_t preset; /* middleware picture preset */
    int32_t level;  /* curve point, 0 to 10 */
    int32_t value;  /* out: the backlight level of the point */
} RUQ_BACKLIGHT_POINT;
/* Record form of a customized property; only RUQ_PROPERTY_CURVE_POINT has one. Fails for a
   preset or level outside the curve. */
int RUQ_GetCustomizedPropertyRecord(int32_t id, RUQ_BACKLIGHT_POINT* record);

/* Model information of the set, 112 bytes. Texts are zero-terminated within their field. */
#define RUQ_MODEL_TYPES 13 /* model types 0 to 12, the rows of the model tables */
typedef struct RUQ_MODEL_INFO {
    char modelName[16]; /* 0 */
    int32_t word16;     /* 16 */
    int32_t modelType;  /* 20: 0 to 12 */
    int32_t audioGroup; /* 24: audio module group */
    char text28[32];    /* 28 */
    char text60[52];    /* 60 */
} RUQ_MODEL_INFO;
/* Fills an RUQ_MODEL_INFO (callers may hand a larger buffer). */
int RUQ_GetModelInfo(void* info);

/* The room-light sensor: a 10-bit reading, 0 to 1023. */
int RUQ_light_sensor_Init(void);
int RUQ_light_sensor_Start(void);
int RUQ_light_sensor_Stop(void);
int RUQ_light_sensor_Terminate(void);
int RUQ_light_sensor_Get(uint16_t* value);

/* The frame-rate converter: its EEPROM version record {version, model id, panel size}
   (the second argument is 0), and I/O controls (9 local dimming on, 10 off). */
int RUQ_frc_get_firmware_versionRC(uint8_t record[3], int32_t arg);
int RUQ_frc_IOControl(int32_t code, int32_t arg);

/* Per source: whether the path may toggle between its two input instances while it looks
   for a signal, whether its pins are multiplexed with another source, and the analog audio
   input (ADC) its sound comes in on. The predicates answer non-zero for yes. */
int RUQ_is_source_toggle_enabled(int32_t source);
int RUQ_is_source_pin_multiplex_enabled(int32_t source);
int RUQ_source_GetAudioInputADC(int32_t source, int32_t* adc);

/* The library's view of the outputs a path mutes: output mask, mute flags, on or off. */
int RUQ_MuteAudio(uint32_t path, uint32_t outputs, uint32_t flags, uint32_t mute);
/* The panel's resolution, after the panel size property (RUQ_PROPERTY_PANEL_SIZE). */
int RUQ_DisplayOutput_PanelGetOutputResolution(uint32_t* width, uint32_t* height);
/* Every customized property back to the value the set ships with. */
int RUQ_ResetCustomizedProperties(void);

/* The PC input's colour look-up table for a pair of selectors: a record of two header words
   (the selectors) followed by the table data (VGA_Lut); size counts the data's 32-bit words. */
int RUQ_GetVGALUT(void** table, uint16_t* size, uint32_t selectorA, uint32_t selectorB);

/* The frame-rate converter: the 3D mode it runs in, its picture mute (on or off, taking
   effect after the milliseconds) and its shutdown, which leaves it in 2D (mode 0). */
int RUQ_frc_get_mode(int32_t* mode);
int RUQ_frc_mute(int32_t mute, int32_t milliseconds);
int RUQ_frc_terminate(void);

/* The middleware's signal type of an HDMI picture from its video information. */
uint32_t RUQ_DetermineSignalType(const struct KEST_VSI* vsi);

/* Host sounds: table 0, 1 and 2 (48, 44.1 and 32 kHz families) of 64 entries each, an entry a
   RIFF WAVE image (channels at byte 22, rate at 24, bits at 34, samples from byte 48). */
#define RUQ_HOST_AUDIO_TABLES 3
#define RUQ_HOST_AUDIO_ENTRIES 64
typedef struct RUQ_HOST_AUDIO_ENTRY {
    const uint8_t* data;
    uint32_t length;
} RUQ_HOST_AUDIO_ENTRY;
/* Fills the 64 entries of the table; entries without a sound are {null, 0}. */
int RUQ_GetHostAudioTable(int32_t table, RUQ_HOST_AUDIO_ENTRY* entries);

/* The external analog demodulator. A frequency in Hz tunes it and its lock callback follows
   from the driver thread; frequency 0 parks it. Status 1 is the lock (0 or 1), status 2 the
   signal bar (0 to 100); the offset is the carrier offset in Hz. */
int RUQ_ExtDemod_SetFrequency(uint32_t hz, int32_t reserved, NEXUS_Callback callback, int32_t context);
int RUQ_ExtDemod_GetStatus(int32_t what, uint32_t* out);
int RUQ_ExtDemod_GetOffset(uint32_t* out);
int RUQ_ExtDemod_Stop(int32_t reserved);

#ifdef __cplusplus
}
#endif
