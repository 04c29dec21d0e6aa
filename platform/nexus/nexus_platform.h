/* Platform of the AV driver layer: the board's configuration and the environment. */
#pragma once

#include "platform/nexus/nexus_i2c.h"
#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define NEXUS_MAX_FRONTENDS 2
#define NEXUS_NUM_I2S_OUTPUTS 2   /* speakers, subwoofer */
#define NEXUS_NUM_AUDIO_DACS 2    /* line out, headphone */
#define NEXUS_NUM_SPDIF_OUTPUTS 1
#define NEXUS_NUM_PANEL_OUTPUTS 1
#define NEXUS_NUM_I2C_CHANNELS 4

typedef struct NEXUS_Frontend* NEXUS_FrontendHandle;
typedef struct NEXUS_I2sOutput* NEXUS_I2sOutputHandle;
typedef struct NEXUS_AudioDac* NEXUS_AudioDacHandle;
typedef struct NEXUS_SpdifOutput* NEXUS_SpdifOutputHandle;
typedef struct NEXUS_PanelOutput* NEXUS_PanelOutputHandle;

/* The board's fixed devices, opened by the platform before the library starts. */
typedef struct NEXUS_PlatformConfiguration {
    NEXUS_FrontendHandle frontend[NEXUS_MAX_FRONTENDS];
    struct {
        NEXUS_I2sOutputHandle i2s[NEXUS_NUM_I2S_OUTPUTS];
        NEXUS_AudioDacHandle audioDacs[NEXUS_NUM_AUDIO_DACS];
        NEXUS_SpdifOutputHandle spdif[NEXUS_NUM_SPDIF_OUTPUTS];
    } outputs;
    NEXUS_PanelOutputHandle panelOutput[NEXUS_NUM_PANEL_OUTPUTS];
    /* Per I2C channel, the handle the platform opened for itself, or null. */
    NEXUS_I2cHandle i2c[NEXUS_NUM_I2C_CHANNELS];
} NEXUS_PlatformConfiguration;

void NEXUS_Platform_GetConfiguration(NEXUS_PlatformConfiguration* config);

/* The driver layer's view of the process environment; null when the variable is absent. */
const char* NEXUS_GetEnv(const char* name);
/* Decimal (or 0x hexadecimal) value of the text; 0 for null or text without digits. */
int NEXUS_atoi(const char* text);

#ifdef __cplusplus
}
#endif
