// The simulated set's panel as a DirectFB system module.
#pragma once

#include <vector>

namespace sim::gcm {

// The DirectFB system that is the simulated set's panel: its one OSD layer is shown as soon as it
// is written, with no display thread of its own; in windows mode each window is a region of it
// that the display reads from the window's own buffer.
inline constexpr const char* kPanelSystem = "panel";

// Makes the panel known to DirectFB as the system kPanelSystem (once a process; before
// DirectFBCreate).
void RegisterPanelSystem();

// What the panel shows of one region of its layer: the layer's own buffer, or in windows mode a
// window's, at its place with its opacity; updates counts its flips and updates shown.
struct PanelRegionState {
    int x = 0, y = 0, width = 0, height = 0;
    int opacity = 0;
    long updates = 0;
};

// The regions of the panel's layer, in the order they were added.
std::vector<PanelRegionState> PanelRegions();

} // namespace sim::gcm
