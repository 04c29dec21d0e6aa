/* Stream-interface buffers, playback and PVR modes, still images and video memory of the
   source manager: the exported entries beyond kest.h. C ABI. */
#pragma once

#include <stdint.h>

#include "src/KEST/kest.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KEST_PLAYBACK_PAUSE 1
#define KEST_PLAYBACK_PLAY 2
#define KEST_PLAYBACK_STOP 3

#define KEST_PVR_ENTER 0
#define KEST_PVR_RESUME 1
#define KEST_PVR_PAUSE 2
#define KEST_PVR_LEAVE 3

/* Argument records of KEST_DisplayImage. */
typedef struct KEST_IMAGE {
    uint16_t width, height;
    uint32_t pixelFormat;
    const void* pixels;
} KEST_IMAGE;

typedef struct KEST_IMAGE_WINDOW {
    uint32_t x, y, width, height;
    uintptr_t window[2]; /* handed to the window component */
    uint32_t scaling;
} KEST_IMAGE_WINDOW;

/* The event bit of a completed stream-interface buffer. */
#define KEST_EVENT_SI_BUFFER 0x04u

/* code: descriptor index in the low 16 bits, path index in the high 16 bits. */
KEST_RESULT SI_Completion_Notification(uint32_t unused1, uint32_t unused2, uint32_t unused3, uint32_t code);
KEST_RESULT KEST_SetBufferOffset(uint32_t index, void* softwarePointer, uint32_t amount);
KEST_RESULT KEST_SetPlaybackMode(uint32_t path, uint32_t mode, const uint16_t* sampleRate);
KEST_RESULT KEST_SetPVRMode(uint32_t path, uint32_t mode);
KEST_RESULT kest_pvr_pause(KEST_PATH* path, uint32_t on);
KEST_RESULT kest_image_scaling_config(KEST_PATH* path, uint32_t destinations, uint32_t scaling);
KEST_RESULT KEST_TransferImage(uint32_t path, ...);
KEST_RESULT KEST_ClearImage(uint32_t path, ...);
KEST_RESULT KEST_GetRenderSurfaceMemory(uint32_t path, ...);
KEST_RESULT KEST_FlushRenderSurface(uint32_t path, ...);
KEST_RESULT KEST_GetAvailableVideoMemory(uint32_t path, uintptr_t* address, uint32_t* size);
/* The loop-back memory a path needs once it holds the PIP window. */
KEST_RESULT kest_calculate_backend_memory_requirements_pip(KEST_PATH* path);

#define AAL_ACTION_VICO_GET_LB_MEMORY 0x08000006u
#define AAL_ACTION_IMAGE_SET_BUFFER 0x08000010u
#define AAL_ACTION_IMAGE_SET_FORMAT 0x08000011u
#define AAL_ACTION_IMAGE_SET_SIZE 0x08000012u
#define AAL_ACTION_IMAGE_SHOW 0x0800000Fu
#define AAL_ACTION_EQUALIZER_PLAYBACK 0x16000022u

/* The main window's share of the video memory pool, in bytes. */
#define KEST_MAIN_WINDOW_VIDEO_MEMORY 34000896u

#ifdef __cplusplus
}
#endif
