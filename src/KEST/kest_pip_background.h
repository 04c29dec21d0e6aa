/* The black window that covers the PIP video rectangle while it shows no picture. C ABI. */
#pragma once

#include <stdint.h>

#include "src/KEST/kest.h"

#ifdef __cplusplus
extern "C" {
#endif

KEST_RESULT kest_pip_background_init(void);
/* rect: x, y, width, height on the 1920 x 1080 video grid; 4 when width or height is below 2. */
KEST_RESULT kest_pip_background_redraw(const uint16_t rect[4]);
KEST_RESULT kest_pip_background_enable(uint32_t on);
void kest_pip_background_terminate(void);
/* Shown and hidden by the destination change, the blanking and the event thread. */
void kest_pip_background_on(void);
void kest_pip_background_off(void);

#ifdef __cplusplus
}

#include <directfb.h>

// The window (null while there is none) and its rectangle on the graphics layer; tests read them.
struct KestPipRect {
    int16_t x, y;
    uint16_t width, height;
};
KestPipRect kest_pip_background_rect();
IDirectFBWindow* kest_pip_background_window();
#endif
