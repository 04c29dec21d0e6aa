// Entry points of source-manager files that are not built yet. Each answers as a do-nothing
// success so that start-up, the state machine and tear-down run end to end; a file that
// brings the real operation removes its entry here.
#include "src/KEST/kest_internal.h"

extern "C" {



} // extern "C"
