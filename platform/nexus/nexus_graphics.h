/* Surfaces and the video image input of the AV driver layer: a frame of the host's own fed
   into the video path. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#include "platform/nexus/nexus_types.h"
#include "platform/nexus/nexus_video_window.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Surfaces. */
typedef struct NEXUS_Surface* NEXUS_SurfaceHandle;

#define NEXUS_PixelFormat_eY08_Cb8_Y18_Cr8 47 /* YCbCr 4:2:2: one word per two pixels, bytes Y0 Cb Y1 Cr */
/* Formats of window captures (samples from the most significant bits of each word down). */
#define NEXUS_PixelFormat_eYCbCr444_10bit 49 /* one word per pixel: Cr bits 20-29, Y 10-19, Cb 0-9 */
#define NEXUS_PixelFormat_eYCbCr422_10bit 63 /* 10-bit Y0 Cb Y1 Cr ..., three to a word */
#define NEXUS_PixelFormat_eYCbCr422_8bit 43  /* 8-bit Y0 Cb Y1 Cr, four to a word */

typedef struct NEXUS_SurfaceCreateSettings {
    uint32_t pixelFormat;
    uint16_t width, height;
    uint32_t pitch; /* bytes per line; 0 or too short: the format's own */
} NEXUS_SurfaceCreateSettings;

typedef struct NEXUS_SurfaceMemory {
    void* buffer;
    uint32_t pitch; /* bytes per line */
} NEXUS_SurfaceMemory;

void NEXUS_Surface_GetDefaultCreateSettings(NEXUS_SurfaceCreateSettings* settings);
/* Null for a format other than those above, an empty size or format 47 with an odd width. */
NEXUS_SurfaceHandle NEXUS_Surface_Create(const NEXUS_SurfaceCreateSettings* settings);
void NEXUS_Surface_Destroy(NEXUS_SurfaceHandle surface);
/* What the surface was made with, its pitch filled in. */
void NEXUS_Surface_GetCreateSettings(NEXUS_SurfaceHandle surface, NEXUS_SurfaceCreateSettings* settings);
NEXUS_Error NEXUS_Surface_GetMemory(NEXUS_SurfaceHandle surface, NEXUS_SurfaceMemory* memory);
/* Makes what the host wrote visible to the hardware. */
void NEXUS_Surface_Flush(NEXUS_SurfaceHandle surface);

/* ---- Video image input. */
typedef struct NEXUS_VideoImageInput* NEXUS_VideoImageInputHandle;

typedef struct NEXUS_VideoImageInputSettings {
    bool progressive;
} NEXUS_VideoImageInputSettings;

void NEXUS_VideoImageInput_GetDefaultSettings(NEXUS_VideoImageInputSettings* settings);
/* Null when the index is not 0 or the input is already open. */
NEXUS_VideoImageInputHandle NEXUS_VideoImageInput_Open(unsigned index, const NEXUS_VideoImageInputSettings* settings);
void NEXUS_VideoImageInput_Close(NEXUS_VideoImageInputHandle input);
void NEXUS_VideoImageInput_GetSettings(NEXUS_VideoImageInputHandle input, NEXUS_VideoImageInputSettings* settings);
NEXUS_Error NEXUS_VideoImageInput_SetSettings(NEXUS_VideoImageInputHandle input,
                                              const NEXUS_VideoImageInputSettings* settings);
/* The surface the input shows; null takes it away. */
NEXUS_Error NEXUS_VideoImageInput_SetSurface(NEXUS_VideoImageInputHandle input, NEXUS_SurfaceHandle surface);
/* The input's video connector for a window: a source is present there while a surface is set. */
NEXUS_VideoInput NEXUS_VideoImageInput_GetConnector(NEXUS_VideoImageInputHandle input);

#ifdef __cplusplus
}

#include <vector>

// Test and simulator controls; not part of the driver interface.
namespace sim::nexus {

// The words of the surface the image input shows as the hardware saw them at the last
// flush, line after line; empty without a surface.
std::vector<uint32_t> ImageInputFrame(uint16_t* width = nullptr, uint16_t* height = nullptr);
int SurfaceFlushes(NEXUS_SurfaceHandle surface);
int LiveSurfaces();

} // namespace sim::nexus
#endif
