/* The library's debug console: commands typed on the board's debug console, and the
   loader of the outside debug tuning server. C ABI. */
#pragma once

#include <stdint.h>

#include "src/KEST/kest.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Message classes of the configuration manager that the tuzkdbg command sets. */
extern uint32_t g_tuzkDbg;

/* 0 when the line was one of the library's commands (its first character is then 0), 1 when
   it is left for the next subscriber. */
int KESTDebugCallback(uintptr_t event, uintptr_t user, char* line);

/* Body of the debug server thread the bbs command starts. */
void* tuzk_bti_bbs_thread(void* argument);

/* The debug server library is loaded from this absolute path only; 4 for a relative or
   over-long path, and null goes back to the default: libBBSServer.so.1 in the folder the
   library itself was loaded from. */
KEST_RESULT KEST_SetDebugServerPath(const char* path);

#ifdef __cplusplus
}

#include <string>
// The path the bbs command loads the server from.
std::string kest_debug_server_path();
#endif
