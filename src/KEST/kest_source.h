/* Source, channel and front-end operations of the exported interface. C ABI. */
#pragma once

#include <stdint.h>

#include "src/KEST/kest.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KEST_SOURCE_DIGITAL_VIDEO 22 /* the one source id whose video is digital */

KEST_RESULT KEST_SetSource(uint32_t path, const KEST_SOURCE* source, uint32_t transactionId);
KEST_RESULT KEST_GetSource(uint32_t path, KEST_SOURCE* source, uint32_t* transactionId);
KEST_RESULT KEST_SetChannel(uint32_t path, const KEST_CHANNEL* channel, uint32_t transactionId);
KEST_RESULT KEST_SetChannel_Audio(uint32_t path, const KEST_CHANNEL* channel, uint32_t transactionId);
KEST_RESULT KEST_GetChannel(uint32_t path, KEST_CHANNEL* channel, uint32_t* transactionId);
KEST_RESULT KEST_SetFrequency(uint32_t path, int32_t frequency, int32_t modulation);
KEST_RESULT KEST_ResetAllToDefault(void);
KEST_RESULT KEST_HDMICEC_SendMsg(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3);

/* 1: every source is allowed. */
int32_t kest_check_source_restrict_static(KEST_PATH* path);
int32_t kest_check_source_restrict_dynamic(void);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#include "src/KEST/kest_internal.h"

// The bodies of the destination and front-end state operations, after the entry checks and
// with the interface mutex held: the exported entries call them.
namespace kest_source {
// Gives and takes the path's output slots for the new mask (the mask itself is the caller's).
KEST_RESULT ProcessDestinationChange(KEST_CONTEXT* block, KEST_PATH* path, uint32_t mask);
KEST_RESULT SetDestination(KEST_CONTEXT* block, KEST_PATH* path, uint32_t mask);
// Items 0 lock (out[1]: time-out in ms; the mutex is let go between polls), 1 signal bars
// (into out[1]), 2 fine tuning on, 3 analog lock.
KEST_RESULT GetFEState(KestCall& call, KEST_PATH* path, uint32_t item, uint32_t* out);
// Item 2 switches fine tuning on or off; the others are 6.
KEST_RESULT SetFEState(KEST_PATH* path, uint32_t item, uint32_t value);
} // namespace kest_source
#endif
