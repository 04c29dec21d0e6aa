// Image component (picture generator): its action and the exported colour table.
#pragma once

#include <cstdint>

#include "src/KEST/AAL/aal.h"

extern "C" {

#define AAL_ACTION_IMAGE_SET_PATTERN 0x22000000u

#define IMAGE_FRAME_WIDTH 1920
#define IMAGE_FRAME_HEIGHT 1080
#define IMAGE_PIXEL_COLORS 34

// YCbCr 4:2:2 words (two pixels each) and ramp step counts of the test patterns.
extern const uint32_t pixel_color[IMAGE_PIXEL_COLORS];
// The frame the image input shows; null while the component is stopped.
extern AAL_HANDLE hFrameBuffer;

} // extern "C"
