/* Audio post-processing stages of the AV driver layer: Audyssey ADV and ABX, the equaliser,
   the auto volume leveller, SRS TruSurround HD, StudioSound and TruVolume, Dolby ProLogic II,
   the mixer, the I2S input and the AC-3 encoder. Every stage keeps its settings; the stages
   that take inputs offer a connector of their own to the next stage or output. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/nexus_audio_decoder.h"
#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define NEXUS_AUDYSSEY_ADV_CHANNELS 8

typedef struct NEXUS_AudysseyAdvSettings {
    bool enabled;
    uint8_t channelMask;
    bool reInitialize;
    bool volumeScalingEnabled;
    bool dynamicSurroundGainEnabled;
    bool hiLoCompress;
    int32_t dynamicEqMode;
    int32_t volume;
    int32_t gainCompression;
    int32_t headroomOffset;
    int32_t chCalbGain[NEXUS_AUDYSSEY_ADV_CHANNELS];
    int32_t chCalcLevel[NEXUS_AUDYSSEY_ADV_CHANNELS];
} NEXUS_AudysseyAdvSettings;

typedef struct NEXUS_AudysseyAdvStatus {
    int32_t chCalcLevel[NEXUS_AUDYSSEY_ADV_CHANNELS]; /* the levels the stage measured */
} NEXUS_AudysseyAdvStatus;

typedef struct NEXUS_AudysseyAbxSettings {
    bool enabled;
    uint32_t filterSet;
    uint32_t harmonicGain;
    uint32_t dryGain;
} NEXUS_AudysseyAbxSettings;

#define NEXUS_AUTO_VOLUME_LEVEL_PARAMETERS 11

typedef struct NEXUS_AutoVolumeLevelSettings {
    bool enabled;
    int32_t parameter[NEXUS_AUTO_VOLUME_LEVEL_PARAMETERS]; /* parameters 1 to 11 */
} NEXUS_AutoVolumeLevelSettings;

#define NEXUS_EQUALIZER_BANDS 5
#define NEXUS_EQUALIZER_SECTIONS 7
#define NEXUS_EQUALIZER_MAX_FILTERS 8
#define NEXUS_EQUALIZER_COEFFICIENT_ROWS 5

typedef struct NEXUS_AudioEqualizerSevenBand {
    bool enabled;
    int32_t section[NEXUS_EQUALIZER_SECTIONS][3];
    int32_t trailing;
} NEXUS_AudioEqualizerSevenBand;

typedef struct NEXUS_AudioEqualizerCustom {
    int32_t numFilters; /* at most NEXUS_EQUALIZER_MAX_FILTERS */
    int32_t coefficient[NEXUS_EQUALIZER_COEFFICIENT_ROWS][NEXUS_EQUALIZER_MAX_FILTERS];
} NEXUS_AudioEqualizerCustom;

typedef struct NEXUS_AudioEqualizerSettings {
    uint32_t mode;
    int32_t pairA, pairB;
    int32_t reserved3[3];
    int32_t tone[4]; /* words 6 to 9 */
    int32_t bandGain[NEXUS_EQUALIZER_BANDS];
    NEXUS_AudioEqualizerSevenBand sevenBand;
    NEXUS_AudioEqualizerCustom custom;
    struct {
        bool enabled;
        int32_t value;
    } flagPair;
} NEXUS_AudioEqualizerSettings;

typedef struct NEXUS_TruSurroundHdSettings {
    bool enabled;
    bool flag2, flag3, flag7, flag11;
    int32_t level6, level8, level9, level10;
    uint8_t reserved[64];
} NEXUS_TruSurroundHdSettings;

/* The driver's blocks in order; the first byte of each block is its stage's enable. */
typedef struct NEXUS_StudioSoundSettings {
    uint8_t head[17]; /* head[0]: the whole stage's enable */
    uint8_t block4[292];
    uint8_t block6[32];
    uint8_t block8[24];
    uint8_t block10[88];
    uint8_t block12[708];
    uint8_t block14[100];
    uint8_t block16[236];
    uint8_t block18[32];
} NEXUS_StudioSoundSettings;

typedef struct NEXUS_TruVolumeSettings {
    bool enabled;
    int32_t value1;
    bool flag2;
    int32_t value3[7]; /* numbers 3 to 9 */
    bool flag10;
    int32_t value11;
    bool flag16;
    uint8_t reserved[240];
} NEXUS_TruVolumeSettings;

typedef struct NEXUS_ProLogic2Settings {
    uint32_t mode;
} NEXUS_ProLogic2Settings;

typedef struct NEXUS_AudioMixerSettings {
    uint32_t master;
} NEXUS_AudioMixerSettings;

typedef struct NEXUS_I2sInputSettings {
    uint32_t sampleRate;
} NEXUS_I2sInputSettings;

typedef struct NEXUS_Ac3EncodeSettings {
    bool enabled;
} NEXUS_Ac3EncodeSettings;

/* Every stage: open with settings (null: the defaults), close, read and write the settings. */
#define NEXUS_AUDIO_STAGE_BASE(Name)                                                                         \
    typedef struct NEXUS_##Name* NEXUS_##Name##Handle;                                                       \
    void NEXUS_##Name##_GetDefaultSettings(NEXUS_##Name##Settings* settings);                                \
    NEXUS_##Name##Handle NEXUS_##Name##_Open(unsigned index, const NEXUS_##Name##Settings* settings);        \
    void NEXUS_##Name##_Close(NEXUS_##Name##Handle handle);                                                  \
    void NEXUS_##Name##_GetSettings(NEXUS_##Name##Handle handle, NEXUS_##Name##Settings* settings);          \
    NEXUS_Error NEXUS_##Name##_SetSettings(NEXUS_##Name##Handle handle,                                      \
                                           const NEXUS_##Name##Settings* settings);

/* The stages in the audio path: their own connector and the inputs that feed them. */
#define NEXUS_AUDIO_STAGE_INPUTS(Name)                                                                       \
    NEXUS_AudioInput NEXUS_##Name##_GetConnector(NEXUS_##Name##Handle handle);                               \
    NEXUS_Error NEXUS_##Name##_AddInput(NEXUS_##Name##Handle handle, NEXUS_AudioInput input);                \
    NEXUS_Error NEXUS_##Name##_RemoveInput(NEXUS_##Name##Handle handle, NEXUS_AudioInput input);

NEXUS_AUDIO_STAGE_BASE(AudysseyAdv)
NEXUS_AUDIO_STAGE_INPUTS(AudysseyAdv)
NEXUS_AUDIO_STAGE_BASE(AudysseyAbx)
NEXUS_AUDIO_STAGE_INPUTS(AudysseyAbx)
NEXUS_AUDIO_STAGE_BASE(AudioEqualizer)
NEXUS_AUDIO_STAGE_BASE(AutoVolumeLevel)
NEXUS_AUDIO_STAGE_INPUTS(AutoVolumeLevel)
NEXUS_AUDIO_STAGE_BASE(TruSurroundHd)
NEXUS_AUDIO_STAGE_INPUTS(TruSurroundHd)
NEXUS_AUDIO_STAGE_BASE(StudioSound)
NEXUS_AUDIO_STAGE_INPUTS(StudioSound)
NEXUS_AUDIO_STAGE_BASE(TruVolume)
NEXUS_AUDIO_STAGE_INPUTS(TruVolume)
NEXUS_AUDIO_STAGE_BASE(ProLogic2)
NEXUS_AUDIO_STAGE_INPUTS(ProLogic2)
NEXUS_AUDIO_STAGE_BASE(AudioMixer)
NEXUS_AUDIO_STAGE_INPUTS(AudioMixer)
NEXUS_AUDIO_STAGE_BASE(I2sInput)
NEXUS_AUDIO_STAGE_BASE(Ac3Encode)
NEXUS_AUDIO_STAGE_INPUTS(Ac3Encode)

NEXUS_Error NEXUS_AudysseyAdv_GetStatus(NEXUS_AudysseyAdvHandle handle, NEXUS_AudysseyAdvStatus* status);
/* The I2S input has no inputs; it runs between start and stop. */
NEXUS_AudioInput NEXUS_I2sInput_GetConnector(NEXUS_I2sInputHandle handle);
NEXUS_Error NEXUS_I2sInput_Start(NEXUS_I2sInputHandle handle);
void NEXUS_I2sInput_Stop(NEXUS_I2sInputHandle handle);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

// The inputs added to a stage (any of the stage handles above), in the order they were added.
std::vector<NEXUS_AudioInput> AudioStageInputs(const void* stage);
bool I2sInputStarted(NEXUS_I2sInputHandle handle);
void SetAudysseyAdvStatus(NEXUS_AudysseyAdvHandle handle, const NEXUS_AudysseyAdvStatus& status);

} // namespace sim::nexus
#endif

#ifdef __cplusplus
/* The record sizes the callers of the stages' actions pass whole. */
static_assert(sizeof(NEXUS_AudysseyAdvSettings) == 88, "ADV settings are 88 bytes");
static_assert(sizeof(NEXUS_AudysseyAbxSettings) == 16, "ABX settings are 16 bytes");
static_assert(sizeof(NEXUS_AutoVolumeLevelSettings) == 48, "auto-level settings are 48 bytes");
static_assert(sizeof(NEXUS_AudioEqualizerSevenBand) == 92, "the seven-band block is 92 bytes");
static_assert(sizeof(NEXUS_AudioEqualizerCustom) == 41 * 4, "the custom block is 41 words");
static_assert(sizeof(NEXUS_TruSurroundHdSettings) == 88, "TruSurround HD settings are 88 bytes");
static_assert(sizeof(NEXUS_TruVolumeSettings) == 292, "TruVolume settings are 292 bytes");
#endif
