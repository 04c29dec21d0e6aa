/* Recording of the AV driver layer: record pumps, records of PID channels into files, and
   FIFO files of fixed size for time-shift. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NEXUS_Recpump* NEXUS_RecpumpHandle;
typedef struct NEXUS_Record* NEXUS_RecordHandle;
typedef struct NEXUS_FileRecord* NEXUS_FileRecordHandle;
typedef struct NEXUS_FifoRecord* NEXUS_FifoRecordHandle;
typedef struct NEXUS_Playback* NEXUS_PlaybackHandle;

#define NEXUS_NUM_RECPUMPS 2

/* Null when the index is out of range or the pump is open. */
NEXUS_RecpumpHandle NEXUS_Recpump_Open(unsigned index, const void* settings);
void NEXUS_Recpump_Close(NEXUS_RecpumpHandle recpump);

typedef struct NEXUS_RecordSettings {
    NEXUS_RecpumpHandle recpump;
    NEXUS_CallbackDesc overflowCallback;
} NEXUS_RecordSettings;

typedef struct NEXUS_RecordPidChannelSettings {
    uint32_t pidType;
    uint32_t indexed; /* 1: the index file follows this PID */
    uint32_t codec;   /* of an indexed video PID */
} NEXUS_RecordPidChannelSettings;

typedef struct NEXUS_RecordStatus {
    uint64_t bytesRecorded;
    uint32_t pictureCount;
    uint32_t error;
} NEXUS_RecordStatus;

NEXUS_RecordHandle NEXUS_Record_Create(void);
void NEXUS_Record_Destroy(NEXUS_RecordHandle record);
void NEXUS_Record_GetSettings(NEXUS_RecordHandle record, NEXUS_RecordSettings* settings);
NEXUS_Error NEXUS_Record_SetSettings(NEXUS_RecordHandle record, const NEXUS_RecordSettings* settings);
void NEXUS_Record_GetDefaultPidChannelSettings(NEXUS_RecordPidChannelSettings* settings);
/* Settings may be null. */
NEXUS_Error NEXUS_Record_AddPidChannel(NEXUS_RecordHandle record, NEXUS_PidChannelHandle pidChannel,
                                       const NEXUS_RecordPidChannelSettings* settings);
void NEXUS_Record_RemoveAllPidChannels(NEXUS_RecordHandle record);
NEXUS_Error NEXUS_Record_Start(NEXUS_RecordHandle record, NEXUS_FileRecordHandle file);
void NEXUS_Record_Stop(NEXUS_RecordHandle record);
NEXUS_Error NEXUS_Record_GetStatus(NEXUS_RecordHandle record, NEXUS_RecordStatus* status);
/* A playback of the record's own FIFO, kept in step with it. */
NEXUS_Error NEXUS_Record_AddPlayback(NEXUS_RecordHandle record, NEXUS_PlaybackHandle playback);
NEXUS_Error NEXUS_Record_RemovePlayback(NEXUS_RecordHandle record, NEXUS_PlaybackHandle playback);

/* Null when a name is missing or the files cannot be made. */
NEXUS_FileRecordHandle NEXUS_FileRecord_OpenPosix(const char* dataFileName, const char* indexFileName);
void NEXUS_FileRecord_Close(NEXUS_FileRecordHandle file);

typedef struct NEXUS_FifoRecordSettings {
    uint32_t interval; /* seconds kept */
    struct {
        uint64_t soft, hard;
    } data, index;     /* byte limits of the two files */
} NEXUS_FifoRecordSettings;

typedef struct NEXUS_FilePosition {
    uint64_t mpegFileOffset;
    uint32_t timestamp; /* ms */
    uint32_t indexOffset;
} NEXUS_FilePosition;

NEXUS_FifoRecordHandle NEXUS_FifoRecord_Create(const char* dataFileName, const char* indexFileName);
void NEXUS_FifoRecord_GetSettings(NEXUS_FifoRecordHandle fifo, NEXUS_FifoRecordSettings* settings);
NEXUS_Error NEXUS_FifoRecord_SetSettings(NEXUS_FifoRecordHandle fifo, const NEXUS_FifoRecordSettings* settings);
/* The record file of the FIFO; closing it closes the FIFO. */
NEXUS_FileRecordHandle NEXUS_FifoRecord_GetFile(NEXUS_FifoRecordHandle fifo);
NEXUS_Error NEXUS_FifoRecord_GetPosition(NEXUS_FifoRecordHandle fifo, NEXUS_FilePosition* first,
                                         NEXUS_FilePosition* last);

#ifdef __cplusplus
}

#include <string>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

struct RecordState {
    bool exists = false;
    bool started = false;
    int pidChannels = 0;
    bool withPlayback = false;
};
// The one record the stand-in tracks at a time: the latest created.
RecordState LastRecord();
int OpenRecpumps();
int OpenFiles();      // record files and FIFOs not yet closed
void SetFifoPosition(const NEXUS_FilePosition& first, const NEXUS_FilePosition& last);
// The names the latest FIFO or record file was opened with.
std::string LastFileNames();

} // namespace sim::nexus
#endif
