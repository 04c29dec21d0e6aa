// Picture-processing actions of the video window component.
#pragma once

#include <cstdint>

#include "src/KEST/AAL/aal.h"

namespace nxs::window {

// Runs a picture-processing action on the target window; 0 for a code that is not one.
// `mainWindow` is set when w0 selected the main window.
KEST_RESULT PictureAction(AAL_ACTION action, uintptr_t* w, AAL_HANDLE hWindow, bool mainWindow);

// Sets the dynamic contrast's gain on the component's shared copy of its settings (read from
// the driver first, written back whole); the mute action changes the same copy.
KEST_RESULT SetContrastGain(AAL_HANDLE hWindow, int32_t gain);

} // namespace nxs::window
