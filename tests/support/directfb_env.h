// Brings DirectFB up on the dummy system for a test, reading pixels back from surfaces.
#pragma once

#include <directfb.h>

#include <cstdint>

namespace testing_support {

// Starts the graphics-context stand-in once per process; fails the test when DirectFB
// cannot come up. Returns the main interface.
IDirectFB* RequireDirectFB();

// Reads one ARGB pixel of a surface (locks and unlocks it).
uint32_t ReadPixel(IDirectFBSurface* surface, int x, int y);

} // namespace testing_support
