/*
 * Keeps the 3D video status and the preferred depth in rows of the operation table, where each
 * getter reads what its setter stored; every call passes RowEnter first and returns its non-zero
 * code before touching a row or an output.
 */
#include "platform/hgl/hgl_threed.h"

#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_rows.h"

using sim::hgl::RowEnter;
using sim::hgl::RowLoad;
using sim::hgl::RowStore;

extern "C" {

int HGL_3DTV_GetVideoStatus(int32_t* input, int32_t* mode, int32_t* display) {
    if (int rc = RowEnter("HGL_3DTV_GetVideoStatus", "3DTV_VideoStatus", 1, {}))
        return rc;
    // All three pointers are tested before the first write, so a failing call leaves no output
    // half filled.
    if (!input || !mode || !display)
        return HGL_ERROR;
    *input = RowLoad("3DTV_VideoStatus", 0);
    *mode = RowLoad("3DTV_VideoStatus", 1);
    *display = RowLoad("3DTV_VideoStatus", 2);
    return 0;
}

int HGL_3DTV_SetVideoStatus(int32_t input, int32_t mode, int32_t display) {
    if (int rc = RowEnter("HGL_3DTV_SetVideoStatus", "3DTV_VideoStatus", 1, {input, mode, display}))
        return rc;
    // Keys 0 to 2 must match those the getter loads.
    RowStore("3DTV_VideoStatus", 0, input);
    RowStore("3DTV_VideoStatus", 1, mode);
    RowStore("3DTV_VideoStatus", 2, display);
    return 0;
}

int HGL_3DTV_GetPreferredDepth(int32_t* depth) {
    if (int rc = RowEnter("HGL_3DTV_GetPreferredDepth", "3DTV_PreferredDepth", 0, {}))
        return rc;
    if (!depth)
        return HGL_ERROR;
    *depth = RowLoad("3DTV_PreferredDepth", 0);
    return 0;
}

int HGL_3DTV_SetPreferredDepth(int32_t depth) {
    if (int rc = RowEnter("HGL_3DTV_SetPreferredDepth", "3DTV_PreferredDepth", 0, {depth}))
        return rc;
    RowStore("3DTV_PreferredDepth", 0, depth);
    return 0;
}

} // extern "C"
