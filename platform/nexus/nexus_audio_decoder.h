/* Compressed-audio decoders of the AV driver layer and the audio connectors they offer. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* An audio connector: what a decoder or input hands to outputs and stages. */
typedef struct NEXUS_AudioInputObject* NEXUS_AudioInput;

/* Releases what the outputs built for the connector. */
void NEXUS_AudioInput_Shutdown(NEXUS_AudioInput input);

/* From the resource manager (kind 5). */
typedef struct NEXUS_AudioDecoder* NEXUS_AudioDecoderHandle;

typedef enum NEXUS_AudioCodec {
    NEXUS_AudioCodec_eUnknown = 0,
    NEXUS_AudioCodec_eMpeg = 1,
    NEXUS_AudioCodec_eMp3 = 2,
    NEXUS_AudioCodec_eAac = 3,
    NEXUS_AudioCodec_eAacPlus = 4,
    NEXUS_AudioCodec_eAc3 = 7,
    NEXUS_AudioCodec_eAc3Plus = 8,
    NEXUS_AudioCodec_ePcm = 17,
    NEXUS_AudioCodec_eMax = 18
} NEXUS_AudioCodec;

typedef enum NEXUS_AudioDecoderConnectorType {
    NEXUS_AudioDecoderConnectorType_eStereo = 0,
    NEXUS_AudioDecoderConnectorType_eCompressed = 1,
    NEXUS_AudioDecoderConnectorType_eMultichannel = 2,
    NEXUS_AudioDecoderConnectorType_eMax = 3
} NEXUS_AudioDecoderConnectorType;

#define NEXUS_AUDIO_VOLUME_UNITY 0x800000
#define NEXUS_AUDIO_MAX_CHANNELS 8

typedef struct NEXUS_AudioDecoderSettings {
    bool muted;
    NEXUS_CallbackDesc sourceChanged;
    NEXUS_CallbackDesc lockChanged;
    int32_t volumeMatrix[NEXUS_AUDIO_MAX_CHANNELS][NEXUS_AUDIO_MAX_CHANNELS];
} NEXUS_AudioDecoderSettings;

typedef struct NEXUS_AudioDecoderStartSettings {
    NEXUS_PidChannelHandle pidChannel;
    NEXUS_AudioCodec codec;
    NEXUS_StcChannelHandle stcChannel;
    NEXUS_AudioInput input; /* a digital input to decode instead of a PID channel */
} NEXUS_AudioDecoderStartSettings;

/* Decoder status, word by word. */
typedef struct NEXUS_AudioDecoderStatus {
    uint32_t started;
    uint32_t codec;
    uint32_t locked; /* the decoder holds the stream's timing */
    uint32_t sampleRate;
    struct {
        uint32_t channelMode; /* 3: single channel */
        uint32_t reserved[3];
    } mpeg;
    struct {
        uint32_t bitstreamId;
        uint32_t acmod;
        uint32_t lfe;
        uint32_t statusValid;
    } ac3;
    uint32_t reserved12[13];
    uint32_t framesDecoded; /* word 25 */
} NEXUS_AudioDecoderStatus;

/* Dynamic-range modes and stereo downmix modes of AC-3. */
#define NEXUS_AudioDecoderDolbyDrcMode_eLine 0
#define NEXUS_AudioDecoderDolbyDrcMode_eMax 5
#define NEXUS_AudioDecoderDolbyStereoDownmixMode_eLtRt 2

typedef struct NEXUS_AudioDecoderCodecSettings {
    NEXUS_AudioCodec codec;
    struct {
        uint32_t drcMode;
        uint32_t stereoDownmixMode;
        uint16_t cut;
        uint16_t boost;
        uint16_t scale; /* PCM scale, percent */
    } ac3;
} NEXUS_AudioDecoderCodecSettings;

void NEXUS_AudioDecoder_GetSettings(NEXUS_AudioDecoderHandle decoder, NEXUS_AudioDecoderSettings* settings);
NEXUS_Error NEXUS_AudioDecoder_SetSettings(NEXUS_AudioDecoderHandle decoder,
                                           const NEXUS_AudioDecoderSettings* settings);
void NEXUS_AudioDecoder_GetDefaultStartSettings(NEXUS_AudioDecoderStartSettings* settings);
NEXUS_Error NEXUS_AudioDecoder_Start(NEXUS_AudioDecoderHandle decoder,
                                     const NEXUS_AudioDecoderStartSettings* settings);
void NEXUS_AudioDecoder_Stop(NEXUS_AudioDecoderHandle decoder);
NEXUS_Error NEXUS_AudioDecoder_GetStatus(NEXUS_AudioDecoderHandle decoder, NEXUS_AudioDecoderStatus* status);
void NEXUS_AudioDecoder_GetCodecSettings(NEXUS_AudioDecoderHandle decoder, NEXUS_AudioCodec codec,
                                         NEXUS_AudioDecoderCodecSettings* settings);
NEXUS_Error NEXUS_AudioDecoder_SetCodecSettings(NEXUS_AudioDecoderHandle decoder,
                                                const NEXUS_AudioDecoderCodecSettings* settings);
NEXUS_AudioInput NEXUS_AudioDecoder_GetConnector(NEXUS_AudioDecoderHandle decoder,
                                                 NEXUS_AudioDecoderConnectorType type);

#ifdef __cplusplus
}

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

NEXUS_AudioDecoderSettings AudioDecoderSettings(NEXUS_AudioDecoderHandle decoder);
NEXUS_AudioDecoderStartSettings AudioDecoderStartSettings(NEXUS_AudioDecoderHandle decoder);
NEXUS_AudioDecoderCodecSettings AudioDecoderCodecSettings(NEXUS_AudioDecoderHandle decoder,
                                                          NEXUS_AudioCodec codec);
bool AudioDecoderStarted(NEXUS_AudioDecoderHandle decoder);
// Started and locked to its stream: sound is decoding.
bool AudioDecoderDecoding(NEXUS_AudioDecoderHandle decoder);
bool AudioInputWasShutDown(NEXUS_AudioInput input);
// For the modules whose inputs offer digital audio (an HDMI input): a connector of their own.
NEXUS_AudioInput CreateAudioInput(const char* kind, int index);

} // namespace sim::nexus
#endif
