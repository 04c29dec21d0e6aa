/* Audio output component (id 0x05): speakers, subwoofer, line out, headphone, S/PDIF and the
   audio return channel; the input-connector resolution every audio stage uses, attenuation,
   volume, delay, mute, decoder restart and the host's fades. C ABI. */
#pragma once

#include <stdint.h>

#include "platform/nexus/nexus_audio_output.h"
#include "src/KEST/AAL/aal.h"

#ifdef __cplusplus
extern "C" {
#endif

#define AAL_ACTION_AUDIO_OUT_SET_VOLUME 0x05000000u
#define AAL_ACTION_AUDIO_OUT_MUTE 0x05000002u
#define AAL_ACTION_AUDIO_OUT_SET_DELAY 0x05000004u
#define AAL_ACTION_AUDIO_OUT_RESTART_DECODERS 0x05000005u
#define AAL_ACTION_AUDIO_OUT_SET_LINEOUT_FIXED 0x05000006u
#define AAL_ACTION_AUDIO_OUT_SET_MUTE_DEBUG 0x05000007u
#define AAL_ACTION_AUDIO_OUT_SET_RAW_VOLUME 0x05000008u
#define AAL_ACTION_AUDIO_OUT_GET_SETTINGS 0x05000009u

extern int32_t lineout_attenuation_factor, lineout_attenuation_factor_hdmi, lineout_attenuation_factor_dtv,
    lineout_attenuation_factor_analog;
extern int32_t spdif_attenuation_factor_hdmi, spdif_attenuation_factor_dtv, spdif_attenuation_factor;
extern int32_t speaker_attenuation_factor;
extern int32_t mute_dbg;
extern uint32_t FadeIn_Count;

const char* nxs_audio_output_get_name(AAL_HANDLE handle);
NEXUS_AudioOutput nxs_audio_output_get_handle(AAL_HANDLE handle);
/* The connector that feeds an output or a post-processing stage from the source handle. */
NEXUS_AudioInput nxs_audio_input_get_handle(AAL_HANDLE source, const KEST_PATH_INFO* info);
KEST_RESULT nxs_audio_output_set_equalizer(AAL_HANDLE source, AAL_HANDLE output, uint32_t enable);
void audio_output_enable_speaker_attenuation(uint32_t on);
void nxs_audio_output_fade_in(uint32_t output, int32_t left, int32_t right, int32_t floor, int32_t steps);
void nxs_audio_output_fade_out(uint32_t output, int32_t left, int32_t right, int32_t floor, int32_t steps);

/* The output configuration library's model information, linked weakly: a host without it
   counts as a failed call. The audio module group is the word at byte 24 of the record. */
int RUQ_GetModelInfo(void* info) __attribute__((weak));

#ifdef __cplusplus
}
#endif
