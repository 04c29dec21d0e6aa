// Record component: file recording and time-shift, driven by the host with its record block.
#pragma once

#include <cstdint>

#include "platform/nexus/nexus_audio_decoder.h"
#include "platform/nexus/nexus_playback.h"
#include "platform/nexus/nexus_record.h"
#include "platform/nexus/nexus_video_decoder.h"
#include "src/KEST/AAL/aal.h"

extern "C" {

#define AAL_ACTION_RECORD_START 0x24000000u
#define AAL_ACTION_RECORD_STOP 0x24000001u
#define AAL_ACTION_RECORD_GET_STATUS 0x24000002u
#define AAL_ACTION_RECORD_PAUSE 0x24000007u
#define AAL_ACTION_RECORD_GET_PLAYBACK_SETTINGS 0x24000008u
#define AAL_ACTION_RECORD_GET_PLAYBACK_STATUS 0x24000009u
#define AAL_ACTION_RECORD_SET_PLAYBACK_SETTINGS 0x2400000Au
#define AAL_ACTION_RECORD_SEEK 0x2400000Bu
#define AAL_ACTION_RECORD_PLAY 0x2400000Cu
#define AAL_ACTION_RECORD_TIMESHIFT_STOP 0x2400000Eu
#define AAL_ACTION_RECORD_TIMESHIFT_START 0x2400000Fu
#define AAL_ACTION_RECORD_TIMESHIFT_PLAY 0x24000010u
#define AAL_ACTION_RECORD_UPDATE_POSITION 0x24000011u
#define AAL_ACTION_RECORD_JUMP_FORWARD 0x24000012u
#define AAL_ACTION_RECORD_JUMP_BACK 0x24000013u
#define AAL_ACTION_RECORD_TRICK 0x24000014u

// Results beyond the library's: a record or file that cannot be made.
#define AAL_RECORD_ERR_FILE 31

// Buffer-length choices of time-shift.
#define AAL_RECORD_BUFFER_5_MIN 0
#define AAL_RECORD_BUFFER_10_MIN 1
#define AAL_RECORD_BUFFER_20_MIN 2
#define AAL_RECORD_BUFFER_30_MIN 3
#define AAL_RECORD_BUFFER_60_MIN 4

// The host's record block, word 0 of every action.
typedef struct AAL_RECORD_BLOCK {
    NEXUS_FifoRecordHandle fifoRecord;
    NEXUS_FilePosition fifoFirst, fifoLast;
    uint8_t bufferLength;
    uint64_t fifoDataSize;
    int32_t trickSpeed;
    NEXUS_RecpumpHandle recpump;
    NEXUS_RecordHandle record;
    NEXUS_FileRecordHandle fileRecord;
    NEXUS_RecordStatus recordStatus;
    NEXUS_RecpumpHandle playRecpump;
    NEXUS_PlaypumpHandle playpump;
    NEXUS_PlaybackHandle playback;
    NEXUS_FilePlayHandle filePlay;
    NEXUS_PlaybackSettings playbackSettings;
    NEXUS_PlaybackStatus playbackStatus;
    NEXUS_VideoDecoderHandle videoDecoder;
    NEXUS_AudioDecoderHandle audioDecoder;
    NEXUS_AudioDecoderHandle spdifDecoder;
    NEXUS_StcChannelHandle stc;
    NEXUS_AudioDecoderStartSettings audioProgram;
    NEXUS_InputBand inputBand;
    NEXUS_ParserBand parserBand;
    uint32_t parserBandFlag;
    NEXUS_PidChannelHandle pidChannel[4]; // tuner 1 video, audio; tuner 2 video, audio
    uint32_t tuner;                       // 1 or 2
    uint16_t video_pid;
    uint16_t audio_pid;
    const char* dataFileName;
    const char* indexFileName;
    uint32_t recording;
    uint32_t playing;
} AAL_RECORD_BLOCK;

// The host's record information, set back to normal play at either end of the stream.
typedef struct AAL_RECORD_INFO {
    uint32_t playState; // 2 playing
    int32_t speed;      // 1000 normal
    uint32_t normalPlay;
} AAL_RECORD_INFO;
extern AAL_RECORD_INFO gRecordInfoData;

} // extern "C"
