// The font engine: registered font files, clients that each select one face at one
// scale, and glyph images as 4-bit grey maps or 1-bit bitmaps.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t FS_LONG;
typedef uint32_t FS_ULONG;
typedef int16_t FS_SHORT;
typedef uint16_t FS_USHORT;
typedef uint8_t FS_BYTE;
typedef int32_t FS_FIXED; // 16.16

// Error codes; 0 is success.
enum {
    FS_SUCCESS = 0,
    FS_ERR_NOT_INITIALISED = 1,  // FS_init has not run
    FS_ERR_MALLOC_FAIL = 2,      // out of the engine's heap
    FS_ERR_BAD_ARGUMENT = 3,     // null or out-of-range argument
    FS_ERR_FILE_NOT_FOUND = 4,   // a font file that cannot be opened
    FS_ERR_BAD_FONT_FILE = 5,    // a file that holds no usable face
    FS_ERR_FONT_NOT_FOUND = 6,   // no registered face has the name
    FS_ERR_NO_FONT_SELECTED = 7, // the client has no face yet
    FS_ERR_CMAP_NOT_FOUND = 8,   // the face has no such character map
    FS_ERR_BAD_SCALE = 9,        // a matrix the engine cannot render
    FS_ERR_ALREADY_INITIALISED = 10,
};

struct fs_engine;
struct fs_client;

// The engine state (FS_init) and each client (FS_new_client) are this record.
typedef struct FS_STATE {
    struct fs_engine* engine;
    struct fs_client* client; // null in the engine state itself
} FS_STATE;

// Face metrics in font units; the descender is negative below the baseline.
typedef struct FONT_METRICS {
    FS_USHORT unitsPerEm;
    FS_SHORT ascender;
    FS_SHORT descender;
    FS_SHORT lineGap;
} FONT_METRICS;

// A rendered glyph. left is the first column relative to the pen; top is the row
// of the first image row counted upwards with 0 just above the baseline (so the
// image's top edge lies top + 1 pixels above the baseline). dx/dy are the integer
// advances, y counted upwards. Rows are bytes_per_row apart.
typedef struct FS_GRAYMAP {
    FS_SHORT left;
    FS_SHORT top;
    FS_SHORT dx;
    FS_SHORT dy;
    FS_SHORT width;
    FS_SHORT height;
    FS_SHORT bytes_per_row; // grey maps: (width + 1) / 2, two pixels a byte, high nibble first
    FS_SHORT bits_per_pixel; // 4
    FS_BYTE* bits;
} FS_GRAYMAP;

typedef struct FS_BITMAP {
    FS_SHORT left;
    FS_SHORT top;
    FS_SHORT dx;
    FS_SHORT dy;
    FS_SHORT width;
    FS_SHORT height;
    FS_SHORT bytes_per_row; // the leftmost pixel in the most significant bit
    FS_SHORT bits_per_pixel; // 1
    FS_BYTE* bits;
} FS_BITMAP;

FS_LONG FS_init(FS_STATE* state, FS_ULONG heap_size);
FS_LONG FS_exit(FS_STATE* state);

// Registers a font file (path) or a memory image; name null takes the face's own
// name ("Family" or "Family Style" unless the style is regular).
FS_LONG FS_add_font(FS_STATE* state, const char* path, const char* name, const FS_BYTE* memory,
                    FS_ULONG index);

// A new client, or null when the engine is down or its heap is used up.
FS_STATE* FS_new_client(FS_STATE* state);
FS_LONG FS_end_client(FS_STATE* client);

FS_LONG FS_set_font(FS_STATE* client, const char* name);
FS_LONG FS_font_metrics(FS_STATE* client, FONT_METRICS* metrics);
FS_LONG FS_set_cmap(FS_STATE* client, FS_USHORT platform, FS_USHORT encoding);
// Transformation matrix {s00 s01; s10 s11} in 16.16 pixels per em; only a diagonal
// matrix is rendered.
FS_LONG FS_set_scale(FS_STATE* client, FS_FIXED s00, FS_FIXED s01, FS_FIXED s10, FS_FIXED s11);

// The glyph of a character code through the selected map; null when the face has
// none or on an error.
FS_GRAYMAP* FS_get_graymap(FS_STATE* client, FS_ULONG code);
FS_BITMAP* FS_get_bitmap(FS_STATE* client, FS_ULONG code);
// Frees an image of FS_get_graymap or FS_get_bitmap.
FS_LONG FS_free_char(FS_STATE* client, void* image);

#ifdef __cplusplus
}
#endif
