/* Compressed-video decoders of the AV driver layer: decoding from a PID channel, status of
   the coded picture, the notices and the user-data ring. */
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/nexus_types.h"
#include "platform/nexus/nexus_video_window.h"

#ifdef __cplusplus
extern "C" {
#endif

/* From the resource manager (kind 3). */
typedef struct NEXUS_VideoDecoder* NEXUS_VideoDecoderHandle;

typedef enum NEXUS_VideoCodec {
    NEXUS_VideoCodec_eUnknown = 0,
    NEXUS_VideoCodec_eMpeg1 = 1,
    NEXUS_VideoCodec_eMpeg2 = 2,
    NEXUS_VideoCodec_eH264 = 3
} NEXUS_VideoCodec;

typedef enum NEXUS_AspectRatio {
    NEXUS_AspectRatio_eUnknown = 0,
    NEXUS_AspectRatio_eSquarePixel = 1,
    NEXUS_AspectRatio_e4x3 = 2,
    NEXUS_AspectRatio_e16x9 = 3,
    NEXUS_AspectRatio_e221x1 = 4,
    NEXUS_AspectRatio_e15x9 = 5,
    NEXUS_AspectRatio_eSar = 6
} NEXUS_AspectRatio;

typedef enum NEXUS_VideoFrameRate {
    NEXUS_VideoFrameRate_eUnknown = 0,
    NEXUS_VideoFrameRate_e23_976 = 1,
    NEXUS_VideoFrameRate_e24 = 2,
    NEXUS_VideoFrameRate_e25 = 3,
    NEXUS_VideoFrameRate_e29_97 = 4,
    NEXUS_VideoFrameRate_e30 = 5,
    NEXUS_VideoFrameRate_e50 = 6,
    NEXUS_VideoFrameRate_e59_94 = 7,
    NEXUS_VideoFrameRate_e60 = 8,
    NEXUS_VideoFrameRate_e14_985 = 9
} NEXUS_VideoFrameRate;

typedef struct NEXUS_VideoDecoderStartSettings {
    NEXUS_PidChannelHandle pidChannel;
    NEXUS_VideoCodec codec;
    NEXUS_StcChannelHandle stcChannel;
} NEXUS_VideoDecoderStartSettings;

typedef struct NEXUS_VideoDecoderSettings {
    bool freeze;
    uint32_t channelChangeMode; /* 0: mute until the first new picture */
    bool userDataEnabled;
    NEXUS_CallbackDesc appUserDataReady;
    NEXUS_CallbackDesc streamChanged;
    NEXUS_CallbackDesc afdChanged;
} NEXUS_VideoDecoderSettings;

typedef struct NEXUS_VideoDecoderStatus {
    bool started;
    struct {
        uint16_t width, height;
    } source;
    bool interlaced;
    uint32_t format;
    NEXUS_AspectRatio aspectRatio;
    NEXUS_VideoFrameRate frameRate;
    uint32_t picturesDecoded;
} NEXUS_VideoDecoderStatus;

typedef struct NEXUS_VideoDecoderStreamInformation {
    bool valid;
    uint16_t sampleAspectRatioX, sampleAspectRatioY;
} NEXUS_VideoDecoderStreamInformation;

typedef struct NEXUS_VideoDecoderUserDataStatus {
    uint32_t afdValue;
} NEXUS_VideoDecoderUserDataStatus;

void NEXUS_VideoDecoder_GetDefaultStartSettings(NEXUS_VideoDecoderStartSettings* settings);
NEXUS_Error NEXUS_VideoDecoder_Start(NEXUS_VideoDecoderHandle decoder,
                                     const NEXUS_VideoDecoderStartSettings* settings);
void NEXUS_VideoDecoder_Stop(NEXUS_VideoDecoderHandle decoder);
void NEXUS_VideoDecoder_GetSettings(NEXUS_VideoDecoderHandle decoder, NEXUS_VideoDecoderSettings* settings);
NEXUS_Error NEXUS_VideoDecoder_SetSettings(NEXUS_VideoDecoderHandle decoder,
                                           const NEXUS_VideoDecoderSettings* settings);
NEXUS_Error NEXUS_VideoDecoder_GetStatus(NEXUS_VideoDecoderHandle decoder, NEXUS_VideoDecoderStatus* status);
NEXUS_Error NEXUS_VideoDecoder_GetStreamInformation(NEXUS_VideoDecoderHandle decoder,
                                                    NEXUS_VideoDecoderStreamInformation* info);
NEXUS_VideoInput NEXUS_VideoDecoder_GetConnector(NEXUS_VideoDecoderHandle decoder);

/* The user-data ring: the readable bytes up to the ring's end (the rest follows at its
   start), then how many of them were consumed. */
NEXUS_Error NEXUS_VideoDecoder_GetUserDataBuffer(NEXUS_VideoDecoderHandle decoder, void** buffer,
                                                 size_t* size);
void NEXUS_VideoDecoder_UserDataReadComplete(NEXUS_VideoDecoderHandle decoder, size_t size);
void NEXUS_VideoDecoder_FlushUserData(NEXUS_VideoDecoderHandle decoder);
NEXUS_Error NEXUS_VideoDecoder_GetUserDataStatus(NEXUS_VideoDecoderHandle decoder,
                                                 NEXUS_VideoDecoderUserDataStatus* status);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

NEXUS_VideoDecoderSettings VideoDecoderSettings(NEXUS_VideoDecoderHandle decoder);
NEXUS_VideoDecoderStartSettings VideoDecoderStartSettings(NEXUS_VideoDecoderHandle decoder);
bool VideoDecoderStarted(NEXUS_VideoDecoderHandle decoder);
// Started and finding its stream on the PID channel.
bool VideoDecoderDecoding(NEXUS_VideoDecoderHandle decoder);
int VideoDecoderStartCount(NEXUS_VideoDecoderHandle decoder);

// The ring starts empty with the given capacity and read position (to place a wrap).
void ResetUserDataRing(NEXUS_VideoDecoderHandle decoder, size_t capacity, size_t readOffset);
// Appends bytes (as far as they fit) and posts the ready notice when user data is on.
void PushUserData(NEXUS_VideoDecoderHandle decoder, const std::vector<uint8_t>& bytes);
size_t UserDataPending(NEXUS_VideoDecoderHandle decoder);
// A new AFD value in the stream: posts the AFD notice.
void SetAfd(NEXUS_VideoDecoderHandle decoder, uint32_t afd);
// The stream's picture changed (read again from the world): posts the stream-changed notice
// and gives the connector a new source.
void VideoStreamChanged(NEXUS_VideoDecoderHandle decoder);

} // namespace sim::nexus
#endif
