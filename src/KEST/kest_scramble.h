/* Scrambling detection of the demultiplexer: two PIDs of the current program are polled on
   the instance's "demuxTSTask" and one decision goes to the host's callback. C ABI. */
#pragma once

#include <stdint.h>

#include "src/KEST/kest_dmx.h"

#ifdef __cplusplus
extern "C" {
#endif

/* (demultiplexer handle, 0, 0, 0, user word, decision): 1 scrambled, 0 not. */
typedef void (*DMX_SCRAMBLE_CALLBACK)(uint32_t handle, uintptr_t, uintptr_t, uintptr_t, uintptr_t user,
                                      uint32_t decision);

KEST_RESULT DMX_InitializeTSScramblingDetection(uint32_t bank, uint32_t handle);
/* 15 when the detection was not prepared (or its preparation failed). */
KEST_RESULT DMX_StartTSScramblingDetection(uint32_t handle, uintptr_t unused1, uint32_t secondPid, uint32_t leadPid,
                                           uintptr_t unused2, uintptr_t unused3, uintptr_t status,
                                           DMX_SCRAMBLE_CALLBACK callback, uintptr_t user);
KEST_RESULT DMX_StopTSScramblingDetection(uint32_t handle);
KEST_RESULT DMX_TerminateTSScramblingDetection(uint32_t handle);

#ifdef __cplusplus
}

namespace dmx {
// Ends the instance's scrambling task and forgets its detection; the instance's last
// DMX_Terminate calls it without the instance lock, before the filter tables go.
void EndScrambling(uint32_t instance);
} // namespace dmx
#endif
