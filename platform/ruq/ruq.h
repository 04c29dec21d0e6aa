/* Output configuration library of the middleware: the board's sources and their input
   types and configuration, the outputs a path may use, and the panel. 0 is success. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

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
    uint32_t inputBand[13];   /* words 1 to 13: the transport input band set-up */
    uint32_t AvdcConnector;   /* analog video decoder connector of the source */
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
    uint32_t loopbackMemory[4];   /* words 25 to 28: back-end loop-back memory sizes */
    uint32_t reserved29;
    int32_t ownerPath;            /* word 30: the path using the output, -1 none */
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
int RUQ_frc_set_3d_Output(int32_t on);

#ifdef __cplusplus
}

#include <optional>

namespace sim::ruq {

struct Source {
    int32_t inputType = RUQ_INPUT_TYPE_NONE;
    RUQ_SOURCE_CONFIG config{};
    bool selectable = true;
};

// The board as the set ships: RF, the analog inputs, HDMI 0 to 2, USB, external, pattern
// and the second tuner. Reset() brings it back.
void Reset();
void SetSource(int32_t id, const Source& source);
void RemoveSource(int32_t id);
void SetOutputConfig(uint32_t outputId, const RUQ_OUTPUT_CONFIG& config);
void SetCustomizedProperty(int32_t id, int32_t value);
void SetProcessingInfo(uint32_t value);
// What the library last recorded for a path: video source and instance, audio source.
int32_t VideoSource(int32_t path);
int32_t VideoInstance(int32_t path);
int32_t AudioSource(int32_t path);

} // namespace sim::ruq
#endif
