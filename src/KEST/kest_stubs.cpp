// Entry points of source-manager files that are not built yet. Each answers as a do-nothing
// success so that start-up, the state machine and tear-down run end to end; a file that
// brings the real operation removes its entry here.
#include "src/KEST/kest_internal.h"

extern "C" {

KEST_RESULT kest_process_destination_change(KEST_PATH*, uint32_t) { return KEST_SUCCESS; }
KEST_RESULT kest_freeze_video(KEST_PATH*, uint32_t) { return KEST_SUCCESS; }
void kest_3d_notify(KEST_PATH*) {}
KEST_RESULT kest_spdif_output_format_check(KEST_PATH*) { return KEST_SUCCESS; }
void kest_memory_init(void) {}
void kest_memory_terminate(void) {}
KEST_RESULT kest_calculate_backend_memory_requirements(KEST_PATH*) { return KEST_SUCCESS; }
void kest_pip_background_terminate(void) {}

// 1: the line is not one of the library's commands.
int KESTDebugCallback(uintptr_t, uintptr_t, char*) { return 1; }
void Video_Decode_Frame_Sync_Callback(void*, int) {}

} // extern "C"
