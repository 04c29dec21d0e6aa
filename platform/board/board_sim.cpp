#include "platform/board/board_internal.h"
#include "platform/board/board_sim.h"

namespace sim::board {

void Reset() {
    detail::ResetRegisterWindow();
    detail::ResetProcRoot();
    detail::ResetMounts();
    detail::ResetProcessEnd();
}

} // namespace sim::board
