/* Playback of the AV driver layer: playback pumps, playbacks of recorded files with pause,
   seek and trick speeds, and the FIFO files of time-shift read while they are written. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/nexus_audio_decoder.h"
#include "platform/nexus/nexus_record.h"
#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/nexus_video_decoder.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NEXUS_Playpump* NEXUS_PlaypumpHandle;
typedef struct NEXUS_FilePlay* NEXUS_FilePlayHandle;

#define NEXUS_NUM_PLAYPUMPS 2

NEXUS_PlaypumpHandle NEXUS_Playpump_Open(unsigned index, const void* settings);
void NEXUS_Playpump_Close(NEXUS_PlaypumpHandle playpump);

/* What a playback does at either end of its file. */
#define NEXUS_PlaybackLoopMode_eLoop 0
#define NEXUS_PlaybackLoopMode_ePause 1
#define NEXUS_PlaybackLoopMode_ePlay 2

typedef struct NEXUS_PlaybackSettings {
    NEXUS_PlaypumpHandle playpump;
    NEXUS_StcChannelHandle stcChannel;
    uint8_t endOfStreamAction;
    uint8_t beginningOfStreamAction;
    NEXUS_CallbackDesc endOfStreamCallback;
    NEXUS_CallbackDesc beginningOfStreamCallback;
    bool timeshifting;
    bool stcTrick;
} NEXUS_PlaybackSettings;

/* Five groups of four words; the position first. */
typedef struct NEXUS_PlaybackStatus {
    uint32_t position; /* ms */
    uint32_t first, last;
    uint32_t state;    /* 0 stopped, 1 playing, 2 paused, 3 trick */
    uint32_t reserved[16];
} NEXUS_PlaybackStatus;

typedef struct NEXUS_PlaybackPidChannelSettings {
    uint32_t pidType; /* 0 other, 1 video, 2 audio */
    NEXUS_VideoDecoderHandle videoDecoder;
    NEXUS_AudioDecoderHandle audioDecoder;
    uint32_t codec;
} NEXUS_PlaybackPidChannelSettings;

typedef struct NEXUS_PlaybackTrickModeSettings {
    int32_t rate; /* 1000 normal play */
} NEXUS_PlaybackTrickModeSettings;

#define NEXUS_NORMAL_PLAY_SPEED 1000

NEXUS_PlaybackHandle NEXUS_Playback_Create(void);
void NEXUS_Playback_Destroy(NEXUS_PlaybackHandle playback);
void NEXUS_Playback_GetSettings(NEXUS_PlaybackHandle playback, NEXUS_PlaybackSettings* settings);
NEXUS_Error NEXUS_Playback_SetSettings(NEXUS_PlaybackHandle playback, const NEXUS_PlaybackSettings* settings);
void NEXUS_Playback_GetDefaultPidChannelSettings(NEXUS_PlaybackPidChannelSettings* settings);
NEXUS_PidChannelHandle NEXUS_Playback_OpenPidChannel(NEXUS_PlaybackHandle playback, uint16_t pid,
                                                     const NEXUS_PlaybackPidChannelSettings* settings);
void NEXUS_Playback_ClosePidChannel(NEXUS_PlaybackHandle playback, NEXUS_PidChannelHandle pidChannel);
NEXUS_Error NEXUS_Playback_Start(NEXUS_PlaybackHandle playback, NEXUS_FilePlayHandle file, const void* settings);
void NEXUS_Playback_Stop(NEXUS_PlaybackHandle playback);
NEXUS_Error NEXUS_Playback_Pause(NEXUS_PlaybackHandle playback);
NEXUS_Error NEXUS_Playback_Seek(NEXUS_PlaybackHandle playback, uint32_t position);
NEXUS_Error NEXUS_Playback_GetStatus(NEXUS_PlaybackHandle playback, NEXUS_PlaybackStatus* status);
void NEXUS_Playback_GetDefaultTrickModeSettings(NEXUS_PlaybackTrickModeSettings* settings);
NEXUS_Error NEXUS_Playback_TrickMode(NEXUS_PlaybackHandle playback, const NEXUS_PlaybackTrickModeSettings* settings);

/* The FIFO of a time-shift record, opened for playing behind it. */
NEXUS_FilePlayHandle NEXUS_FifoPlay_Open(const char* dataFileName, const char* indexFileName,
                                         NEXUS_FifoRecordHandle fifo);
void NEXUS_FilePlay_Close(NEXUS_FilePlayHandle file);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

struct PlaybackState {
    bool exists = false;
    bool started = false;
    bool paused = false;
    int32_t rate = NEXUS_NORMAL_PLAY_SPEED;
    std::vector<uint32_t> seeks;
    int pidChannels = 0;
};
PlaybackState LastPlayback();
// What the next status reads of the latest playback report.
void SetPlaybackPosition(uint32_t position, uint32_t first = 0, uint32_t last = 0);
// The latest playback reaches the end (or the beginning) of its file: its callback runs.
void PlaybackReachesEnd(bool beginning = false);
int OpenPlaypumps();
int OpenFilePlays();

} // namespace sim::nexus
#endif
