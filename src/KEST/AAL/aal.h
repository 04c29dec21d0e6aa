/* Component framework of libkest: the component record, the component table, action
   dispatch, the path tables and the chain operations. C ABI throughout. */
#pragma once

#include <stdint.h>

#include "src/KEST/kest.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void* AAL_HANDLE;
typedef uint32_t AAL_ACTION;
typedef struct AAL_COMPONENT AAL_COMPONENT;

#define AAL_ACTION_PARAM_WORDS 16

/* One AV function block of the chip; a component returns 0 from every operation it does
   not use. connect and disconnect are always called on the sink's record. */
struct AAL_COMPONENT {
    uintptr_t reserved;
    uintptr_t id;
    AAL_HANDLE (*gethandle)(const char* name);
    KEST_RESULT (*init)(AAL_COMPONENT* self);
    KEST_RESULT (*terminate)(AAL_COMPONENT* self);
    KEST_RESULT (*open)(AAL_COMPONENT* self);
    KEST_RESULT (*close)(AAL_COMPONENT* self);
    KEST_RESULT (*start)(AAL_COMPONENT* self, AAL_HANDLE hSource, const char* compName, void* info);
    KEST_RESULT (*stop)(AAL_COMPONENT* self, AAL_HANDLE hSource, const char* compName, void* info);
    KEST_RESULT (*connect)(AAL_COMPONENT* compSource, AAL_HANDLE hSource, AAL_COMPONENT* compSink,
                           AAL_HANDLE hSink, void* info);
    KEST_RESULT (*disconnect)(AAL_COMPONENT* compSource, AAL_HANDLE hSource, AAL_COMPONENT* compSink,
                              AAL_HANDLE hSink, void* info);
    KEST_RESULT (*config)(AAL_COMPONENT* self, AAL_HANDLE hSource, void* info);
    KEST_RESULT (*action)(AAL_COMPONENT* self, AAL_ACTION action_type, uintptr_t* action_param);
};

/* Component ids: the top byte of every action code of the component. */
#define AAL_COMPONENT_FE 0x01
#define AAL_COMPONENT_STC 0x02
#define AAL_COMPONENT_VDC 0x03
#define AAL_COMPONENT_ADC 0x04
#define AAL_COMPONENT_AUDIO_OUT 0x05
#define AAL_COMPONENT_WINDOW 0x06
#define AAL_COMPONENT_DISP 0x07
#define AAL_COMPONENT_RF_ADC 0x08
#define AAL_COMPONENT_MESSAGE 0x09
#define AAL_COMPONENT_HDMI_INPUT 0x0E
#define AAL_COMPONENT_AVDC 0x0F
#define AAL_COMPONENT_AADC 0x10
#define AAL_COMPONENT_INPUT_BAND 0x12
#define AAL_COMPONENT_PARSER_BAND 0x13
#define AAL_COMPONENT_PID_CHANNEL 0x14
#define AAL_COMPONENT_GRAPHICS2D 0x15
#define AAL_COMPONENT_EQUALIZER 0x16
#define AAL_COMPONENT_AUTOLEVEL 0x17
#define AAL_COMPONENT_SRS 0x18
#define AAL_COMPONENT_STUDIOSOUND 0x19
#define AAL_COMPONENT_ADV 0x1A
#define AAL_COMPONENT_ABX 0x1B
#define AAL_COMPONENT_PL2 0x1C
#define AAL_COMPONENT_AC3ENC 0x1D
#define AAL_COMPONENT_TRU_VOLUME 0x1E
#define AAL_COMPONENT_AUDIO_CAPTURE 0x1F
#define AAL_COMPONENT_AUDIO_PLAYBACK 0x20
#define AAL_COMPONENT_MIXER 0x21
#define AAL_COMPONENT_IMAGE 0x22
#define AAL_COMPONENT_I2SI 0x23
#define AAL_COMPONENT_RECORD 0x24

#define AAL_ACTION_ID(action) ((uint32_t)(action) >> 24)

/* Common actions (top byte 0). */
#define AAL_ACTION_GET_VIDEO_HANDLES 0x00000000u
#define AAL_ACTION_GET_AUDIO_HANDLES 0x00000001u

/* Actions the framework and the state machine run on components. */
#define AAL_ACTION_FE_SET_FREQUENCY 0x01000000u
#define AAL_ACTION_VDC_SET_FRAME_SYNC_CALLBACK 0x03000008u
#define AAL_ACTION_ADC_SHUTDOWN_CONNECTORS 0x04000017u
#define AAL_ACTION_AVDC_SET_CONNECTOR 0x0F000010u
#define AAL_ACTION_INPUT_BAND_CONFIG 0x12000000u
#define AAL_ACTION_AUDIO_PLAYBACK_LOCK 0x20000005u
#define AAL_ACTION_AUDIO_PLAYBACK_PATH_ACTIVE 0x20000006u
#define AAL_ACTION_MIXER_MUTE_INPUT 0x21000003u

#define KOVA_RF_MODULATION_NONE (-1)

/* Common-action records. */
typedef struct AAL_VIDEO_HANDLES {
    AAL_HANDLE frontend, hdmiInput, stc, videoDecoder, analogVideoDecoder, window, display;
} AAL_VIDEO_HANDLES;

typedef struct AAL_AUDIO_HANDLES {
    AAL_HANDLE frontend, hdmiInput, stc, reserved[2], analogAudioDecoder, rfAudioDecoder;
} AAL_AUDIO_HANDLES;

/* Source kind of the audio handle set that also fills the STC and RF audio decoder. */
#define AAL_AUDIO_SOURCE_KIND_RF 8

#define AAL_NUM_COMPONENTS 30
extern AAL_COMPONENT* component_table[AAL_NUM_COMPONENTS + 1];

extern AAL_COMPONENT component_fe, component_stc, component_vdc, component_adc, component_audio_out,
    component_window, component_disp, component_rf_adc, component_message, component_hdmi_input,
    component_avdc, component_aadc, component_input_band, component_parser_band, component_pid_channel,
    component_graphics2d, component_equalizer, component_autolevel, component_srs, component_studiosound,
    component_adv, component_abx, component_pl2, component_ac3enc, component_tru_volume,
    component_audio_capture, component_audio_playback, component_mixer, component_image, component_i2si,
    component_record;

/* Driver handles the components open; set by open, cleared by close. */
extern AAL_HANDLE hFe, hFe1, hStc, hVdc, hVdc1, hAdcSPK, hAdcSPDIF;
extern AAL_HANDLE hAudioOutputSpeakers, hAudioOutputSubwoofer, hAudioOutputLineout, hAudioOutputHeadphone,
    hAudioOutputSpdif, hAudioOutputARC;
extern AAL_HANDLE hWindow0, hWindow1, hWindow2, hDisp, hDisp1, hPwm, hRfAdc, hHdmiInput0, hAvdc, hAadc;
extern AAL_HANDLE hInputBand, hParserBand, hParserBand1;
extern AAL_HANDLE hPidChannelVideoDMX, hPidChannelAudioDMX, hPidChannelPcrDMX, hPidChannelVideoDMX1,
    hPidChannelAudioDMX1, hPidChannelPcrDMX1;
extern AAL_HANDLE hGraphics2d, hEqualizer, hAutoLevel, hSRS, hStudioSound, hADV, hABX, hPL2, hAc3enc, hTruVolume,
    hAudioCapture, hPlayback, hPlaybackHost, hMixer, hImage, hI2SI;

/* Framework state. */
extern KEST_RESULT aal_internal_result;
extern KEST_RESULT last_acl_error;
extern void* pNexusPlatform; /* NEXUS_PlatformConfiguration*, set by the host before start */

typedef struct AAL_INPUTTYPE_CONFIG {
    int32_t inputType;
    int32_t value;
} AAL_INPUTTYPE_CONFIG;
extern AAL_INPUTTYPE_CONFIG inputtype_config_table[9];

KEST_RESULT aal_open(void);
KEST_RESULT aal_close(void);
/* The code, then up to 16 words (values or pointers) that become action_param. */
KEST_RESULT aal_action(AAL_ACTION action_type, ...);
KEST_RESULT get_acl_handle_by_name(const char* name, AAL_HANDLE* handle, AAL_COMPONENT** record);
KEST_RESULT aal_getlasterror(void);
KEST_RESULT aal_getinternalinputinfo(const KEST_PATH_INFO* info, int32_t* value);
AAL_HANDLE get_avdc_handle(int32_t input);

/* Conversion entry points kept for the host. */
int32_t RUQ2ACL_videoFormat(int32_t format);
int32_t RUQ2ACL_aspectRatio(int32_t aspect);
int32_t ACL2KEST_aspectRatio(int32_t aspect);
int32_t VideoCaptureColorConvScale(void* capture);

/* ---- Path tables: instance names ending with "end"; ":" separates chains. */
typedef const char* const AAL_PATH_TABLE[];

extern AAL_PATH_TABLE video_analog, video_analog_list, video_analog_pip, video_analog_pip_list, pg_analog,
    pg_analog_list, video_hdmi, video_hdmi_list, video_hdmi_pip, video_hdmi_pip_list, video_hdmi_3d,
    video_hdmi_3d_list, video_analogRF, video_analogRF_list, video_analogRF_pip, video_analogRF_pip_list,
    video_digitalRF, video_digitalRF_list, video_digitalRF_pvr, video_digitalRF_pvr_list, video_digitalRF_pip,
    video_digitalRF_pip_list, video_digitalRF1, video_digitalRF1_list, video_digitalRF1_pvr,
    video_digitalRF1_pvr_list, video_digitalRF1_pip, video_digitalRF1_pip_list, video_ext, video_ext_list,
    video_usb, video_usb_list, video_null, video_null_list, video_destination_main,
    video_destination_main_list, video_destination_pip, video_destination_pip_list,
    video_destination_secondary, video_destination_secondary_list;

extern AAL_PATH_TABLE audio_analog, audio_analog_list, audio_HDMI_PCM, audio_HDMI_PCM_list,
    audio_HDMI_AC3_to_SPDIFPCM, audio_HDMI_AC3_to_SPDIFPCM_list, audio_HDMI_AC3_to_SPDIFAC3,
    audio_HDMI_AC3_to_SPDIFAC3_list, audio_analogRF, audio_analogRF_list, audio_analogRF_SIF,
    audio_digitalRF_AC3, audio_digitalRF_AC3_list, audio_digitalRF_AC3_pvr, audio_digitalRF_AC3_pvr_list,
    audio_digitalRF_PCM, audio_digitalRF_PCM_list, audio_digitalRF_PCM_pvr, audio_digitalRF_PCM_pvr_list,
    audio_digitalRF1_AC3, audio_digitalRF1_AC3_list, audio_digitalRF1_AC3_pvr, audio_digitalRF1_AC3_pvr_list,
    audio_digitalRF1_PCM, audio_digitalRF1_PCM_list, audio_digitalRF1_PCM_pvr, audio_digitalRF1_PCM_pvr_list,
    audio_ext_AC3, audio_ext_AC3_list, audio_ext_PCM, audio_ext_PCM_list, audio_null, audio_null_list,
    audio_mp3, audio_mp3_list, audio_destination, audio_destination_list, audio_analog_pp_lineout,
    audio_HDMI_PCM_pp_lineout, audio_HDMI_AC3_to_SPDIFPCM_pp_lineout, audio_HDMI_AC3_to_SPDIFAC3_pp_lineout,
    audio_analogRF_pp_lineout, audio_analogRF_SIF_pp_lineout, audio_digitalRF_PCM_pp_lineout;

typedef struct AAL_CONTEXT_DATA {
    const char* fileName;
    uint32_t reserved;
    uint32_t inputTogglePeriodMs;
} AAL_CONTEXT_DATA;
extern AAL_CONTEXT_DATA aal_context_data;
extern AAL_CONTEXT_DATA* aal_context;

extern uint32_t AudioPostProcessing_Path;
extern uint32_t HdmiInputPort;
extern uint32_t bADCDelay;

/* Destination record handed as info to the components of a destination table. */
typedef struct AAL_DEST_INFO {
    uint32_t destination;
    RUQ_OUTPUT_CONFIG* outputConfig;
} AAL_DEST_INFO;

/* ---- Chain operations; opType bit 0 video, bit 1 audio. 0 or the first failing code. */
KEST_RESULT aal_source_connect(KEST_PATH* path, uint32_t opType);
KEST_RESULT aal_source_config(KEST_PATH* path, uint32_t opType);
KEST_RESULT aal_source_start(KEST_PATH* path, uint32_t opType);
KEST_RESULT aal_source_stop(KEST_PATH* path, uint32_t opType);
KEST_RESULT aal_source_disconnect(KEST_PATH* path, uint32_t opType);
KEST_RESULT aal_source_swap(KEST_PATH* mainPath, KEST_PATH* pipPath);
KEST_RESULT aal_mixer_mute(KEST_PATH* path, uint32_t mixerIndex, uint32_t mute);
KEST_RESULT aal_destination_connect(KEST_PATH* path, uint32_t destination);
KEST_RESULT aal_destination_disconnect(KEST_PATH* path, uint32_t destination);
KEST_RESULT aal_destination_config(KEST_PATH* path, uint32_t destination);
KEST_RESULT aal_destination_start(KEST_PATH* path, uint32_t destination);
KEST_RESULT aal_destination_stop(KEST_PATH* path, uint32_t destination);
const char* const* get_destination_path(KEST_PATH* path, uint32_t destination, AAL_DEST_INFO* dest_info);
const char* const* get_destination_list(KEST_PATH* path, uint32_t destination, AAL_DEST_INFO* dest_info);

#ifdef __cplusplus
}
#endif
