// Graphics context of the host: the process's DirectFB interface and its OSD layer.
#pragma once

#include <directfb.h>

#ifdef __cplusplus
extern "C" {
#endif

// The process's DirectFB main interface, or null while DirectFB is not up.
IDirectFB* GCM_GetDirectFB(void);

// The OSD display layer on which the screen window is created, or null while
// DirectFB is not up. The layer is held at the administrative level.
IDirectFBDisplayLayer* GCM_GetDisplayLayer(int width, int height, DFBSurfacePixelFormat format);

#ifdef __cplusplus
}
#endif
