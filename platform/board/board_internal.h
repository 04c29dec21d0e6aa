// Shared between the board stand-in's files: each concern resets its own state.
#pragma once

namespace sim::board::detail {
void ResetRegisterWindow();
void ResetProcRoot();
void ResetMounts();
void ResetProcessEnd();
} // namespace sim::board::detail
