// Brings DirectFB up on the set's panel for a test, reading pixels back from surfaces.
#pragma once

#include <directfb.h>

#include <cstdint>
#include <vector>

namespace testing_support {

// Starts the graphics-context stand-in once per process; fails the test when DirectFB
// cannot come up. Returns the main interface.
IDirectFB* RequireDirectFB();

// Reads one ARGB pixel of a surface (locks and unlocks it, ending the lock a bitmap's surface
// keeps between runs of drawing).
uint32_t ReadPixel(IDirectFBSurface* surface, int x, int y);
// Every pixel of the surface, row by row; empty when it cannot be locked.
std::vector<uint32_t> ReadPixels(IDirectFBSurface* surface);

} // namespace testing_support
