/* Section filters ("messages") of the AV driver layer: each collects the sections of one
   PID channel that pass its filter into a ring buffer and signals when data is ready. */
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "platform/nexus/nexus_transport.h"
#include "platform/nexus/nexus_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NEXUS_Message* NEXUS_MessageHandle;

typedef struct NEXUS_MessageSettings {
    size_t bufferSize;               /* bytes of the ring */
    size_t maxContiguousMessageSize; /* 8192 */
    NEXUS_CallbackDesc dataReady;
} NEXUS_MessageSettings;

#define NEXUS_MESSAGE_FILTER_SIZE 16

/* Position 0 filters section byte 0, position 1 byte 1, positions 2 to 15 bytes 3 to 16:
   the length byte 2 has no position. Mask 0 bits are compared with the coefficient;
   exclusion 0 bits ask that at least one of them differs. */
typedef struct NEXUS_MessageFilter {
    uint8_t mask[NEXUS_MESSAGE_FILTER_SIZE];
    uint8_t coefficient[NEXUS_MESSAGE_FILTER_SIZE];
    uint8_t exclusion[NEXUS_MESSAGE_FILTER_SIZE];
} NEXUS_MessageFilter;

typedef struct NEXUS_MessageStartSettings {
    NEXUS_PidChannelHandle pidChannel;
    uint32_t format; /* 0: sections */
    /* Keep sections with the syntax indicator whose CRC-32 does not check (dropped otherwise). */
    bool psiCrcDisabled;
    bool psfCrcDisabled;
    NEXUS_MessageFilter filter;
} NEXUS_MessageStartSettings;

void NEXUS_Message_GetDefaultSettings(NEXUS_MessageSettings* settings);
NEXUS_MessageHandle NEXUS_Message_Open(const NEXUS_MessageSettings* settings);
void NEXUS_Message_Close(NEXUS_MessageHandle handle);
void NEXUS_Message_GetDefaultStartSettings(NEXUS_MessageHandle handle, NEXUS_MessageStartSettings* settings);
/* Starting empties the ring. */
NEXUS_Error NEXUS_Message_Start(NEXUS_MessageHandle handle, const NEXUS_MessageStartSettings* settings);
void NEXUS_Message_Stop(NEXUS_MessageHandle handle);
/* The filled part of the ring from the read position up to the ring's end at most: a
   section written across the end comes in two parts. Sections are padded to 4 bytes. */
NEXUS_Error NEXUS_Message_GetBuffer(NEXUS_MessageHandle handle, const void** buffer, size_t* length);
/* Gives back `amount` bytes from the read position; more than is filled is refused (and
   logged as "NEXUS_Message_ReadComplete refused"). */
NEXUS_Error NEXUS_Message_ReadComplete(NEXUS_MessageHandle handle, size_t amount);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

std::vector<NEXUS_MessageHandle> OpenMessages();
bool MessageStarted(NEXUS_MessageHandle handle);
NEXUS_MessageStartSettings MessageStartSettingsOf(NEXUS_MessageHandle handle);
size_t MessageRingSize(NEXUS_MessageHandle handle);
size_t MessageFilled(NEXUS_MessageHandle handle);
// Bytes given back by ReadComplete since the open.
uint64_t MessageReleased(NEXUS_MessageHandle handle);
// Moves the read and write positions of an empty ring, so the next write meets the end
// where a test wants it; false when the ring is not empty or the offset not inside it.
bool MessagePlaceAt(NEXUS_MessageHandle handle, size_t offset);
// Raw bytes into the ring as the driver writes them (wrapping at the end, no padding),
// then the data-ready notice when `notify`; false when they do not fit.
bool MessageWrite(NEXUS_MessageHandle handle, const std::vector<uint8_t>& bytes, bool notify = true);
// A whole section, padded to 4 bytes.
bool MessageWriteSection(NEXUS_MessageHandle handle, const std::vector<uint8_t>& section, bool notify = true);
void MessageNotify(NEXUS_MessageHandle handle);
// Sections the filter of a started message would keep.
bool MessageFilterPasses(const NEXUS_MessageFilter& filter, const uint8_t* section, size_t length);
// Sections dropped because the ring was full.
uint64_t MessageOverflows(NEXUS_MessageHandle handle);
// Sections dropped because their CRC-32 did not check.
uint64_t MessageCrcErrors(NEXUS_MessageHandle handle);
// A whole section assembled from the packets of a parser band: it goes through the filter and
// the CRC check of every started message on a channel of that band and PID, and the readers
// are told from the driver thread.
void DeliverBandSection(NEXUS_ParserBand band, uint16_t pid, const std::vector<uint8_t>& section);
// The MPEG-2 CRC-32 (polynomial 0x04C11DB7, no reflection, start 0xFFFFFFFF); over a whole
// section with its CRC it is 0.
uint32_t Crc32Mpeg(const uint8_t* bytes, size_t length);

} // namespace sim::nexus
#endif
