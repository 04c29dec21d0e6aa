/* Transport of the AV driver layer: input bands, parser bands, PID channels with their
   scrambling checks, STC channels and timebases. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Input bands: numbered. */
typedef uint32_t NEXUS_InputBand;
#define NEXUS_NUM_INPUT_BANDS 16

typedef struct NEXUS_InputBandSettings {
    uint8_t validEnabled;       /* 1st */
    uint8_t clockActiveHigh;    /* 2nd */
    uint8_t dataActiveHigh;     /* 3rd */
    uint8_t syncActiveHigh;     /* 4th */
    uint8_t validActiveHigh;    /* 5th */
    uint8_t useSyncAsValid;     /* 6th */
    uint8_t forceValid;         /* 7th */
    uint8_t errorActiveHigh;    /* 8th */
    uint8_t serialInput;        /* 9th */
    uint8_t serialLsbFirst;     /* 10th */
    uint8_t parallelInput;      /* 11th */
    uint32_t packetLength;
} NEXUS_InputBandSettings;

NEXUS_Error NEXUS_Platform_GetStreamerInputBand(unsigned index, NEXUS_InputBand* inputBand);
void NEXUS_InputBand_GetSettings(NEXUS_InputBand inputBand, NEXUS_InputBandSettings* settings);
NEXUS_Error NEXUS_InputBand_SetSettings(NEXUS_InputBand inputBand, const NEXUS_InputBandSettings* settings);

/* ---- Parser bands: numbered. */
typedef uint32_t NEXUS_ParserBand;
#define NEXUS_NUM_PARSER_BANDS 2

#define NEXUS_ParserBandSourceType_eInputBand 0
#define NEXUS_TransportType_eTs 2

typedef struct NEXUS_ParserBandSettings {
    uint32_t sourceType;
    NEXUS_InputBand inputBand;
    uint32_t transportType;
} NEXUS_ParserBandSettings;

void NEXUS_ParserBand_GetSettings(NEXUS_ParserBand band, NEXUS_ParserBandSettings* settings);
NEXUS_Error NEXUS_ParserBand_SetSettings(NEXUS_ParserBand band, const NEXUS_ParserBandSettings* settings);

/* ---- PID channels. */
typedef struct NEXUS_PidChannel* NEXUS_PidChannelHandle;

typedef struct NEXUS_PidChannelSettings {
    uint32_t forMessages; /* 1: section filters read this channel */
} NEXUS_PidChannelSettings;

typedef struct NEXUS_PidChannelScramblingSettings {
    uint32_t raveContext; /* 0: the channel's own */
} NEXUS_PidChannelScramblingSettings;

typedef struct NEXUS_PidChannelScramblingStatus {
    bool statusValid;
    bool scrambled;
} NEXUS_PidChannelScramblingStatus;

void NEXUS_PidChannel_GetDefaultSettings(NEXUS_PidChannelSettings* settings);
/* Null when the band or PID is out of range or no channel is free. */
NEXUS_PidChannelHandle NEXUS_PidChannel_Open(NEXUS_ParserBand band, uint16_t pid,
                                             const NEXUS_PidChannelSettings* settings);
void NEXUS_PidChannel_Close(NEXUS_PidChannelHandle handle);
void NEXUS_PidChannel_GetDefaultScramblingSettings(NEXUS_PidChannelScramblingSettings* settings);
NEXUS_Error NEXUS_PidChannel_StartScramblingCheck(NEXUS_PidChannelHandle handle,
                                                  const NEXUS_PidChannelScramblingSettings* settings);
void NEXUS_PidChannel_StopScramblingCheck(NEXUS_PidChannelHandle handle);
NEXUS_Error NEXUS_PidChannel_GetScramblingStatus(NEXUS_PidChannelHandle handle,
                                                 NEXUS_PidChannelScramblingStatus* status);

/* ---- Timebases: numbered. */
typedef uint32_t NEXUS_Timebase;
#define NEXUS_NUM_TIMEBASES 2

#define NEXUS_TimebaseSourceType_ePcr 0
#define NEXUS_TimebaseSourceType_eFreeRun 1
#define NEXUS_TimebaseSourceType_eHdDviIn 3

typedef struct NEXUS_TimebaseSettings {
    uint32_t sourceType;
    struct {
        NEXUS_PidChannelHandle pidChannel;
        uint32_t maxPcrError;
        uint32_t trackRange;
    } pcr;
    bool freeze;
} NEXUS_TimebaseSettings;

void NEXUS_Timebase_GetSettings(NEXUS_Timebase timebase, NEXUS_TimebaseSettings* settings);
NEXUS_Error NEXUS_Timebase_SetSettings(NEXUS_Timebase timebase, const NEXUS_TimebaseSettings* settings);

/* ---- STC channels: from the resource manager (kind 4). */
typedef struct NEXUS_StcChannel* NEXUS_StcChannelHandle;

#define NEXUS_StcChannelMode_eAuto 0
#define NEXUS_StcChannelMode_ePcr 1

typedef struct NEXUS_StcChannelSettings {
    NEXUS_Timebase timebase;
    uint8_t mode;
    uint32_t offsetThreshold;
    NEXUS_PidChannelHandle pcrPidChannel;
} NEXUS_StcChannelSettings;

void NEXUS_StcChannel_GetDefaultSettings(unsigned index, NEXUS_StcChannelSettings* settings);
void NEXUS_StcChannel_GetSettings(NEXUS_StcChannelHandle handle, NEXUS_StcChannelSettings* settings);
NEXUS_Error NEXUS_StcChannel_SetSettings(NEXUS_StcChannelHandle handle, const NEXUS_StcChannelSettings* settings);
NEXUS_Error NEXUS_StcChannel_SetRate(NEXUS_StcChannelHandle handle, unsigned increment, unsigned prescale);
void NEXUS_StcChannel_GetStc(NEXUS_StcChannelHandle handle, uint32_t* stc);
NEXUS_Error NEXUS_StcChannel_SetStc(NEXUS_StcChannelHandle handle, uint32_t stc);

#ifdef __cplusplus
}

#include <cstddef>
#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

NEXUS_InputBandSettings InputBandSettings(NEXUS_InputBand inputBand);
NEXUS_ParserBandSettings ParserBandSettings(NEXUS_ParserBand band);
NEXUS_TimebaseSettings TimebaseSettings(NEXUS_Timebase timebase);
NEXUS_StcChannelSettings StcSettings(NEXUS_StcChannelHandle handle);

struct PidChannelInfo {
    NEXUS_PidChannelHandle handle;
    NEXUS_ParserBand band;
    uint16_t pid;
    bool forMessages;
    bool scramblingCheck;
};
// The open PID channels, in opening order.
std::vector<PidChannelInfo> OpenPidChannels();
// The band and PID of an open channel; false for anything else.
bool PidChannelOf(NEXUS_PidChannelHandle handle, NEXUS_ParserBand* band, uint16_t* pid);

// The band's transport input: whole 188-byte MPEG transport packets as its input band delivers
// them. Each PID's payload is assembled into sections the way the chip's message filters do:
// the continuity counter (a repeated packet is ignored, a gap loses the section in progress
// until the next section start), the pointer field of a packet that starts a section, sections
// spanning packets or sharing one, and stuffing (0xFF) after the last section. Damaged,
// scrambled and malformed packets are dropped with the section in progress. Every whole
// section goes to the message filters of the band (nexus_message.h) before this returns; their
// readers are told from the driver thread. False when the length is not whole packets or the
// band does not exist.
bool PushTransportPackets(NEXUS_ParserBand band, const uint8_t* data, size_t length);
struct SectionAssemblyStats {
    uint64_t sections = 0;         // whole sections assembled
    uint64_t continuityErrors = 0; // counter gaps
    uint64_t droppedPackets = 0;   // damaged, scrambled or malformed packets
    uint64_t lost = 0;             // sections in progress given up
};
SectionAssemblyStats SectionAssembly(NEXUS_ParserBand band, uint16_t pid);

} // namespace sim::nexus
#endif
