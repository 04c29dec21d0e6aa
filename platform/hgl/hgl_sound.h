/* The middleware's sound and white-balance calls whose shape no row of the operation table
   covers: mute with its kind, the preferred audio language, the reception flags, the audio
   service records; the white-balance record. 0 is success. */
#pragma once

#include <stdint.h>

#include "platform/hgl/hgl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The mute kind the GUI uses for the speakers. */
#define HGL_MUTE_KIND_GUI 8

/* The sound settings but the volume back to the middleware's defaults. */
int HGL_ResetAudioDefaults(void);
int HGL_SetMute(int32_t kind, int32_t on);
int HGL_GetMute(int32_t* on);

/* Three-letter language code with its zero ("eng", "spa", "fre"). */
int HGL_SetPreferredAudioLanguage(const char code[4]);
int HGL_GetPreferredAudioLanguage(char code[4]);

/* Whether the analog signal of the window carries stereo and a second audio programme. */
int HGL_GetAudioReceptionInfo(int32_t window, int32_t* stereo, int32_t* sap);

/* Selects an audio service of the window; HGL_GetCurrentAudioService reads it back. */
int HGL_SetAudioService(int32_t window, int32_t index);

/* One audio service of a window's channel; only the language is read. */
typedef struct HGL_AUDIO_SERVICE_INFO {
    uint8_t reserved[68];
    char language[8]; /* 68: zero-terminated within the field */
} HGL_AUDIO_SERVICE_INFO;
/* Fails for an index that the channel does not offer. */
int HGL_GetAudioServiceInfo(int32_t window, int32_t index, HGL_AUDIO_SERVICE_INFO* info);

/* The audio service a window plays. */
typedef struct HGL_CURRENT_AUDIO_SERVICE_INFO {
    char language[64];  /* 0: zero-terminated within the field */
    char text[4];       /* 64: may fill the field without its zero */
    int32_t codingType; /* 68: 3 Dolby Digital, 4 Dolby Digital Plus */
    int32_t word72;     /* 72: channel mode, 1 mono, 2 stereo, 3 and 4 further stereo, 5 to 8 multi */
    int32_t word76;
} HGL_CURRENT_AUDIO_SERVICE_INFO;
int HGL_GetCurrentAudioServiceInfo(int32_t window, HGL_CURRENT_AUDIO_SERVICE_INFO* info);

/* The white-balance record of extended property 54 (by HGL_Get/SetExtOemPropertyRecord): one
   middleware picture preset and source with its six values. 55 (copy to every input) and 56
   (reset) take the first two words only. */
typedef struct HGL_WHITE_BALANCE {
    int32_t preset;
    int32_t source;
    int32_t value[6]; /* gains red, green, blue, then offsets red, green, blue */
} HGL_WHITE_BALANCE;

#ifdef __cplusplus
}
#include <cstddef>

static_assert(offsetof(HGL_AUDIO_SERVICE_INFO, language) == 68, "audio service record layout");
static_assert(offsetof(HGL_CURRENT_AUDIO_SERVICE_INFO, text) == 64 &&
                  offsetof(HGL_CURRENT_AUDIO_SERVICE_INFO, codingType) == 68 &&
                  offsetof(HGL_CURRENT_AUDIO_SERVICE_INFO, word76) == 76 &&
                  sizeof(HGL_CURRENT_AUDIO_SERVICE_INFO) == 80,
              "current audio service record layout");
static_assert(offsetof(HGL_WHITE_BALANCE, value) == 8 && sizeof(HGL_WHITE_BALANCE) == 32,
              "white-balance record layout");
#endif
