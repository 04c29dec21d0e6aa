// GE bitmaps: ARGB DirectFB surfaces with the geometry for software addressing, the
// screen bitmap around the full-screen window, and palette (index-8) bitmaps.
#pragma once

#include "kit/GE/GenBase.h"

#include <directfb.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct GenPixelRuns;

// Colour formats; ARGB8888 is the only one the engine supports.
constexpr int32_t GEN_FORMAT_ARGB8888 = 0;

struct GenBitmap {
    int32_t Width{};
    int32_t Height{};
    int32_t PitchGap{};  // pixels to skip after each row of the locked surface
    IDirectFBSurface* Surface{};
    int32_t ColorFormat{};
    int32_t FrameWidth{};
    int32_t FrameHeight{};
    int32_t FrameDelay{}; // milliseconds; 0 unless loaded from a record
    int32_t External{};   // the surface belongs to the screen window
    IDirectFBWindow* Window{};
    // What is known of the alpha of the pixels, learnt when asked and forgotten by every
    // drawing into the bitmap: a copy of an opaque source need not blend.
    int32_t OpacityKnown{};   // GEN_OPACITY_*
    uint64_t FramesKnown{};   // frames 0..63 whose opacity is known
    uint64_t FramesOpaque{};  // of those, the ones with every pixel opaque
    // Its rows as runs of like pixels, learnt once it is drawn from again and forgotten with the
    // opacity; RunsAsked counts the draws since (-1: its rows hold too many runs to be worth it).
    GenPixelRuns* Runs{};
    int32_t RunsAsked{};
    // A new value, never used before, whenever the pixels may have changed (the bitmap made, its
    // opacity forgotten): what a view learns of them it keeps with the stamp it learnt them at.
    uint64_t Stamp{};
};

constexpr int32_t GEN_OPACITY_UNKNOWN = 0;
constexpr int32_t GEN_OPACITY_OPAQUE = 1;
constexpr int32_t GEN_OPACITY_MIXED = 2;

// Compiled bitmap: height rows of width ARGB words, LZW-packed. The stream's length
// comes last so that the decoder never reads past the data.
struct GenBitmapResource {
    int32_t Width;
    int32_t Height;
    const uint8_t* Pixels; // LZW code stream, 16-bit LE words
    int32_t ColorFormat;
    int32_t FrameWidth;
    int32_t FrameHeight;
    int32_t FrameDelay;
    uint32_t PixelBytes;
};

// Palette bitmap; the palette and the index bytes follow the header in the same block.
struct GenIndex8Bitmap {
    int32_t Width{};
    int32_t Height{};
    int32_t PitchGap{}; // always 0
    uint32_t* Palette{}; // 256 ARGB words
    uint8_t* Pixels{};   // Width x Height indexes
};

// The full-screen window of the screen bitmap; the GUI thread attaches its event buffer.
extern IDirectFBWindow* OlebMainWindow;

GenBitmap* GenCreateBitmap(int32_t width, int32_t height, int32_t colorFormat);
// Around an existing surface (the screen's) when surface is not null.
GenBitmap* GenCreateBitmapInternal(int32_t width, int32_t height, int32_t colorFormat,
                                   IDirectFBSurface* surface);
// A record's pixels are decoded once and kept in a cache of decoded bitmaps with a budget, so
// that loading it again copies them.
GenBitmap* GenLoadBitmap(const GenBitmapResource* resource);
inline constexpr size_t kGenBitmapCacheBudget = size_t(4) << 20;
void GenClearBitmapCache();
size_t GenBitmapCacheBytes();
GenBitmap* GenCreateBitmapExternal(int32_t width, int32_t height, int32_t colorFormat);
void GenFreeBitmap(GenBitmap* bitmap);

void* GenLockMemory(IDirectFBSurface* surface);
void GenUnlockMemory(IDirectFBSurface* surface);
// A lock for reading only (a source's pixels); ended by GenUnlockMemory.
const void* GenLockMemoryToRead(IDirectFBSurface* surface);

// A run of drawing (an update of the screen): between GenBeginDrawing and GenEndDrawing a
// surface locked for software drawing stays locked until the run ends, so that the run pays
// one lock a surface and not one an operation. A lock for reading only (a source's) outlives
// the run, so that the next frame's runs do not lock their sources again. DirectFB's own
// operations on a surface end its lock first (GenEndLock), and so does its release; so must
// anything that hands a bitmap's surface to DirectFB or to other code. Runs nest; only the GUI
// thread draws, and it ends every lock (GenEndHeldLocks) before DirectFB stops.
void GenBeginDrawing();
void GenEndDrawing();
void GenEndLock(IDirectFBSurface* surface);
void GenEndHeldLocks();
// The outermost run going on, a number never used before; 0 outside a run.
uint64_t GenDrawingRun();

GenIndex8Bitmap* GenCreateIndex8Bitmap(int32_t width, int32_t height);
void GenFreeIndex8Bitmap(GenIndex8Bitmap* bitmap);
uint8_t* GenLockIndex8Bitmap(GenIndex8Bitmap* bitmap);
void GenUnlockIndex8Bitmap(GenIndex8Bitmap* bitmap);
void GenSetColorOfIndex8Bitmap(GenIndex8Bitmap* bitmap, const uint32_t* colors, int32_t first, int32_t count);

// Whether every pixel of the bitmap, or of one frame of it, has alpha 255. Pixels written
// through GenLockMemory must be followed by GenForgetOpacity.
bool GenIsBitmapOpaque(GenBitmap* bitmap);
bool GenIsFrameOpaque(GenBitmap* bitmap, int32_t frame);
void GenForgetOpacity(GenBitmap* bitmap);
// Whether every pixel of rect (cut to the bitmap) has alpha 255; false when that is empty.
// Scanned on every call.
bool GenIsRectOpaque(GenBitmap* bitmap, GenRect rect);
// A stretch of a row whose pixels are alike, to the column End (exclusive) from where the row's
// run before it ends: all of one colour (at least 8 of them), all clear (alpha 0), all opaque,
// or of mixed alpha. A source's runs let a copy fill what is one colour and a blend leave out
// what is clear and copy what is opaque, without reading those pixels.
enum GenRunKind : uint8_t { GEN_RUN_UNIFORM, GEN_RUN_CLEAR, GEN_RUN_OPAQUE, GEN_RUN_MIXED };
struct GenPixelRun {
    int32_t End;
    uint32_t Color; // of a uniform run
    GenRunKind Kind;
};
// The kind of run a pixel of other pixels around it goes into, by its alpha.
inline GenRunKind GenKindOfAlpha(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    return alpha == 0 ? GEN_RUN_CLEAR : alpha == 255 ? GEN_RUN_OPAQUE : GEN_RUN_MIXED;
}
// How a copy or blend of one rectangle of the source goes through its runs, as the drawing works
// it out: band by band down the rectangle, each band pieces of its columns (from at, n pixels)
// drawn by one way each (the drawing's own numbering; run: the source run a piece is drawn by the
// kind of). An icon drawn at every frame of a move is worked out once.
struct GenRunPiece {
    int32_t at, n;
    const GenPixelRun* run;
    uint8_t way;
};
struct GenRunPlanBand {
    int32_t rows;
    bool same;     // every row of the band has the pixels of its first
    uint32_t end;  // its pieces end here
};
struct GenRunPlan {
    GenRect from{0, 0, 0, 0}; // the source rectangle, empty while the plan holds none
    int32_t blend{};
    uint8_t opacity{};
    std::vector<GenRunPlanBand> bands;
    std::vector<GenRunPiece> pieces;
};
struct GenPixelRuns {
    std::vector<uint32_t> rowStart; // each row's first run; one more for the end
    std::vector<int32_t> bandEnd;   // of each row, the first row below whose runs differ
    std::vector<int32_t> sameEnd;   // and the first whose pixels differ
    std::vector<GenPixelRun> runs;
    // The plans of the copies last drawn from the bitmap, taken in turn; they go with the runs.
    static constexpr int kPlans = 8;
    mutable GenRunPlan plans[kPlans];
    mutable int nextPlan = 0;
};
// The runs of a bitmap locked at base (an ARGB source), built the second time it is asked since
// its pixels last changed; null before, and for rows of too many runs.
const GenPixelRuns* GenRunsOf(GenBitmap* bitmap, const void* base);
// The run of row y that holds column x; the row's next runs follow it.
const GenPixelRun* GenRunAt(const GenPixelRuns* runs, int32_t x, int32_t y);
// The same, trying first the row's run of the given index (where the run of the row before was:
// like rows end their runs alike), and then setting the index to the run's.
inline const GenPixelRun* GenRunNear(const GenPixelRuns* runs, int32_t x, int32_t y, int32_t* index) {
    const GenPixelRun* first = runs->runs.data() + runs->rowStart[size_t(y)];
    const int32_t i = *index, count = int32_t(runs->rowStart[size_t(y) + 1] - runs->rowStart[size_t(y)]);
    if (i < count && first[i].End > x && (i == 0 || first[i - 1].End <= x))
        return first + i;
    const GenPixelRun* r = GenRunAt(runs, x, y);
    *index = int32_t(r - first);
    return r;
}
// The first row below y whose runs differ from row y's (a uniform run's colour as well): rows y
// up to it are a band that one lookup serves, drawn run by run down the band.
inline int32_t GenRunBandEnd(const GenPixelRuns* runs, int32_t y) { return runs->bandEnd[size_t(y)]; }
// The first row below y whose pixels differ from row y's (at most its band's end): rows up to it
// can all be drawn from row y, which stays in the cache.
inline int32_t GenSameRowsEnd(const GenPixelRuns* runs, int32_t y) { return runs->sameEnd[size_t(y)]; }

// The frame's rectangle in the bitmap, cut to the bitmap's bounds; empty when the frame
// geometry draws nothing.
GenRect GenFrameRect(const GenBitmap* bitmap, int32_t frame);

// The drawing area of an operation: the clip (null: everything) with its left and top
// edges clamped to 0, cut to the bitmap's bounds.
GenRect GenDrawingArea(const GenBitmap* bitmap, const GenRect* clip);

// A locked surface's pixel (x, y).
inline uint32_t* GenPixelAt(const GenBitmap* bitmap, void* base, int32_t x, int32_t y) {
    return static_cast<uint32_t*>(base) + static_cast<intptr_t>(y) * (bitmap->Width + bitmap->PitchGap) + x;
}
