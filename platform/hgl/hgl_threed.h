/* The middleware's 3D processing calls whose shape the operation table does not cover. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The input 3D format (0 and -2 unsupported, 2 or more 3D, 5 and 6 frame packing), the 3D mode
   and the display (2 or more: 3D output). Rows "3DTV_VideoStatus" keyed 0 input, 1 mode,
   2 display, each 1 by default. */
int HGL_3DTV_GetVideoStatus(int32_t* input, int32_t* mode, int32_t* display);
/* Writes the three values that HGL_3DTV_GetVideoStatus reads. */
int HGL_3DTV_SetVideoStatus(int32_t input, int32_t mode, int32_t display);
/* Row "3DTV_PreferredDepth", 0 by default. */
int HGL_3DTV_GetPreferredDepth(int32_t* depth);
int HGL_3DTV_SetPreferredDepth(int32_t depth);

#ifdef __cplusplus
}
#endif
