// The simulated set's panel as a DirectFB system module.
#pragma once

namespace sim::gcm {

// The DirectFB system that is the simulated set's panel: its one OSD layer is shown as soon as it
// is written, with no display thread of its own.
inline constexpr const char* kPanelSystem = "panel";

// Makes the panel known to DirectFB as the system kPanelSystem (once a process; before
// DirectFBCreate).
void RegisterPanelSystem();

} // namespace sim::gcm
