#include "kit/GE/GraphicsEngine.h"

#include "kit/GE/GenBlend.h"
#include "kit/GE/GenColor.h"
#include "kit/GE/GenText.h"
#include "kit/GE/WuLine.h"
#include "kit/runtime/jqcore.h"
#include "platform/nexus/gcm.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

// DirectFB blending of the blended copies: source-over of non-premultiplied pixels.
constexpr auto kBlendFull = static_cast<DFBSurfaceBlittingFlags>(DSBLIT_BLEND_ALPHACHANNEL | DSBLIT_SRC_PREMULTIPLY);
// Below full opacity the colour alpha weights the source alpha, and SRC_PREMULTIPLY then
// premultiplies by that weighted alpha. SRC_PREMULTCOLOR as well would weight the colours
// twice (opacity squared), so it is left out.
constexpr auto kBlendFaded = static_cast<DFBSurfaceBlittingFlags>(DSBLIT_BLEND_ALPHACHANNEL | DSBLIT_BLEND_COLORALPHA |
                                                                  DSBLIT_SRC_PREMULTIPLY);

// What a run of drawing knows of the bitmap it last filled: areas of one colour that nothing has
// drawn over since. A translucent fill over one of them gives that colour blended, so it is
// written as a fill of the result, without reading the pixels. The knowledge holds within one run
// and while every drawing into the bitmap says first where it draws (Touch): any other drawing,
// or a bitmap's opacity forgotten, gives it a new stamp, and what was known goes.
struct PlainArea {
    GenRect rect;
    uint32_t color;
};
constexpr int kPlainAreas = 4;
constexpr int64_t kMinPlainArea = 256; // pixels: smaller fills are not worth remembering
struct Plain {
    const GenBitmap* bitmap{};
    uint64_t stamp{}, run{};
    uint64_t carried{};             // the stamp the drawing under way gave a bitmap whose areas are known
    PlainArea areas[kPlainAreas]{}; // apart from each other
    int n{};
    GenRect bounds{}; // of the areas
};
Plain g_plain;

bool PlainKnown(const GenBitmap* b) {
    return g_plain.bitmap == b && g_plain.stamp == b->Stamp && g_plain.run != 0 &&
           g_plain.run == GenDrawingRun();
}

// The destination forgets what it knew of its alpha; its plain areas are carried to the next
// Touch. Again: for another drawing of the same call (a frame's cells), which has forgotten
// already: the drawings share the new stamp.
void Forget(GenBitmap* destination, bool again = false) {
    const bool known = g_plain.n > 0 && PlainKnown(destination);
    if (!again)
        GenForgetOpacity(destination);
    g_plain.carried = known ? destination->Stamp : 0;
}

inline bool Apart(const GenRect& a, const GenRect& b) {
    return a.X1 >= b.X2 || b.X1 >= a.X2 || a.Y1 >= b.Y2 || b.Y1 >= a.Y2;
}

inline int64_t Size(const GenRect& a) {
    return a.Empty() ? 0 : int64_t(a.X2 - a.X1) * (a.Y2 - a.Y1);
}

// The bounding box of two rectangles (neither empty).
inline GenRect Around(const GenRect& a, const GenRect& b) {
    return {std::min(a.X1, b.X1), std::min(a.Y1, b.Y1), std::max(a.X2, b.X2), std::max(a.Y2, b.Y2)};
}

void Bound() {
    GenRect b = g_plain.n > 0 ? g_plain.areas[0].rect : GenRect{0, 0, 0, 0};
    for (int i = 1; i < g_plain.n; ++i)
        b = Around(b, g_plain.areas[i].rect);
    g_plain.bounds = b;
}

// The largest part of a that lies outside r (they overlap).
GenRect LargestOutside(const GenRect& a, const GenRect& r) {
    const GenRect parts[4] = {{a.X1, a.Y1, r.X1, a.Y2},
                              {r.X2, a.Y1, a.X2, a.Y2},
                              {a.X1, a.Y1, a.X2, r.Y1},
                              {a.X1, r.Y2, a.X2, a.Y2}};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (Size(parts[i]) > Size(parts[best]))
            best = i;
    return parts[best];
}

// The areas that r overlaps lose what it covers; true, with its colour, when r lies inside one.
[[gnu::noinline]] bool TouchAreas(const GenRect& r, uint32_t* under) {
    bool inside = false, changed = false;
    for (int i = 0; i < g_plain.n;) {
        PlainArea& a = g_plain.areas[i];
        if (Apart(a.rect, r)) {
            ++i;
            continue;
        }
        if (under && r.X1 >= a.rect.X1 && r.Y1 >= a.rect.Y1 && r.X2 <= a.rect.X2 && r.Y2 <= a.rect.Y2) {
            *under = a.color;
            inside = true;
        }
        changed = true;
        a.rect = LargestOutside(a.rect, r);
        if (a.rect.Empty())
            a = g_plain.areas[--g_plain.n];
        else
            ++i;
    }
    if (changed)
        Bound();
    return inside;
}

// Says that the drawing under way writes inside r only (empty: nothing): the plain areas lose
// what r covers. True, with its colour, when r lies inside one of them.
inline bool Touch(const GenBitmap* destination, const GenRect& r, uint32_t* under = nullptr) {
    if (g_plain.carried == 0 || g_plain.carried != destination->Stamp)
        return false;
    g_plain.carried = 0;
    g_plain.stamp = destination->Stamp;
    return !r.Empty() && !Apart(g_plain.bounds, r) && TouchAreas(r, under);
}

// r of the destination, touched by the drawing under way, now holds the one colour.
void KeepPlain(const GenBitmap* destination, const GenRect& r, uint32_t color) {
    const uint64_t run = GenDrawingRun();
    if (run == 0 || Size(r) < kMinPlainArea)
        return;
    if (!PlainKnown(destination))
        g_plain = {destination, destination->Stamp, run, 0, {}, 0, {}};
    int at = g_plain.n;
    if (at == kPlainAreas) { // the smallest goes, if smaller than r
        at = 0;
        for (int i = 1; i < kPlainAreas; ++i)
            if (Size(g_plain.areas[i].rect) < Size(g_plain.areas[at].rect))
                at = i;
        if (Size(g_plain.areas[at].rect) >= Size(r))
            return;
    } else {
        ++g_plain.n;
    }
    g_plain.areas[at] = {r, color};
    Bound();
}

// The colour a blend of the colour over the pixel gives, worked out by the blend itself.
uint32_t BlendedOver(uint32_t under, uint32_t color) {
    static uint32_t lastUnder = 0, lastColor = 0, last = 0;
    if (under != lastUnder || color != lastColor || last == 0) {
        uint32_t pixel = under;
        GenBlendColorRow(&pixel, 1, color);
        lastUnder = under;
        lastColor = color;
        last = pixel;
    }
    return last;
}

// Every drawing passes here first, so the destination forgets what it knew of its alpha.
bool CheckDestination(GenBitmap* destination) {
    if (!destination || !destination->Surface) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return false;
    }
    Forget(destination);
    if (destination->ColorFormat != GEN_FORMAT_ARGB8888)
        GEN_REPORT(GEN_ERR_UNSUPPORTED_COLOR_FORMAT); // drawn all the same
    return true;
}

bool CheckSource(const GenBitmap* source) {
    if (!source || !source->Surface) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return false;
    }
    if (source->ColorFormat != GEN_FORMAT_ARGB8888)
        GEN_REPORT(GEN_ERR_UNSUPPORTED_COLOR_FORMAT);
    return true;
}

// Sets the blending of a blended blit; false when nothing is to be drawn (opacity 0).
bool SetBlitBlending(IDirectFBSurface* s, int32_t blend, uint8_t opacity) {
    if (!blend) {
        s->SetBlittingFlags(s, DSBLIT_NOFX);
        return true;
    }
    if (opacity == 0)
        return false;
    s->SetSrcBlendFunction(s, DSBF_ONE);
    s->SetDstBlendFunction(s, DSBF_INVSRCALPHA);
    if (opacity == 255) {
        s->SetBlittingFlags(s, kBlendFull);
    } else {
        s->SetColor(s, 0, 0, 0, opacity);
        s->SetBlittingFlags(s, kBlendFaded);
    }
    return true;
}

// A rectangle given right to left (bottom to top) covers (x2 + 1, x1 + 1).
void Normalise(int32_t& a, int32_t& b) {
    if (b < a) {
        const int32_t t = a;
        a = b + 1;
        b = t + 1;
    }
}

// Writes or blends one pixel of a locked surface by the software rule: the colour's alpha
// is the weight, and 255 (or no blending) writes the colour.
inline void PutPixel(uint32_t* p, uint32_t color, int32_t blend) {
    const int32_t alpha = static_cast<int32_t>(color >> 24);
    if (!blend || alpha == 255)
        *p = color;
    else
        *p = GenBlendPixel(*p, color, alpha);
}

// A horizontal span [x1, x2) of row y, already inside the bitmap, on a locked surface.
void PutSpan(const GenBitmap* b, void* base, int32_t x1, int32_t x2, int32_t y, uint32_t color, int32_t blend) {
    uint32_t* p = GenPixelAt(b, base, x1, y);
    for (int32_t x = x1; x < x2; ++x, ++p)
        PutPixel(p, color, blend);
}

void PutColumn(const GenBitmap* b, void* base, int32_t x, int32_t y1, int32_t y2, uint32_t color, int32_t blend) {
    for (int32_t y = y1; y < y2; ++y)
        PutPixel(GenPixelAt(b, base, x, y), color, blend);
}

// Cuts a copy to a source of the given size. Returns false when nothing is left.
bool CutToSource(int32_t sourceWidth, int32_t sourceHeight, int32_t& x, int32_t& y, int32_t& sourceX,
                 int32_t& sourceY, int32_t& width, int32_t& height) {
    if (sourceX < 0) {
        width += sourceX;
        x -= sourceX;
        sourceX = 0;
    }
    if (sourceY < 0) {
        height += sourceY;
        y -= sourceY;
        sourceY = 0;
    }
    width = std::min(width, sourceWidth - sourceX);
    height = std::min(height, sourceHeight - sourceY);
    return width > 0 && height > 0;
}

// Cuts a copy to its source and to the drawing area. Returns false when nothing is left.
bool CutCopy(const GenRect& area, int32_t sourceWidth, int32_t sourceHeight, int32_t& x, int32_t& y,
             int32_t& sourceX, int32_t& sourceY, int32_t& width, int32_t& height) {
    if (!CutToSource(sourceWidth, sourceHeight, x, y, sourceX, sourceY, width, height))
        return false;
    const GenRect cut = GenIntersect({x, y, x + width, y + height}, area);
    if (cut.Empty())
        return false;
    sourceX += cut.X1 - x;
    sourceY += cut.Y1 - y;
    x = cut.X1;
    y = cut.Y1;
    width = cut.X2 - cut.X1;
    height = cut.Y2 - cut.Y1;
    return true;
}

// Writes the colour over n pixels. glibc's wide-character fill stores whole vectors (and, long,
// whole cache lines without reading them first), so a clear costs about half a copy; a loop or
// a string store of words is two to four times slower on rows of a few hundred pixels. Spans
// shorter than kShortSpan are stored here: the call's set-up costs more than their pixels (a
// frame's border is a few pixels a row), and so for the copies.
static_assert(sizeof(wchar_t) == sizeof(uint32_t));
constexpr size_t kShortSpan = 32;
using Quad = uint32_t __attribute__((vector_size(16)));

void FillSpan(uint32_t* row, size_t n, uint32_t color) {
    if (n >= kShortSpan) {
        std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(color), n);
    } else if (n >= 4) {
        const Quad q = {color, color, color, color};
        for (size_t i = 0; i + 4 < n; i += 4)
            std::memcpy(row + i, &q, sizeof q);
        std::memcpy(row + n - 4, &q, sizeof q); // the last four, over what is written
    } else {
        for (size_t i = 0; i < n; ++i)
            row[i] = color;
    }
}

// Copies n pixels between different bitmaps.
void CopySpan(uint32_t* out, const uint32_t* in, size_t n) {
    if (n >= kShortSpan) {
        std::memcpy(out, in, n * 4);
    } else if (n >= 4) {
        Quad q;
        for (size_t i = 0; i + 4 < n; i += 4) {
            std::memcpy(&q, in + i, sizeof q);
            std::memcpy(out + i, &q, sizeof q);
        }
        std::memcpy(&q, in + n - 4, sizeof q);
        std::memcpy(out + n - 4, &q, sizeof q);
    } else if (n >= 2) {
        uint64_t first, last;
        std::memcpy(&first, in, 8);
        std::memcpy(&last, in + n - 2, 8);
        std::memcpy(out, &first, 8);
        std::memcpy(out + n - 2, &last, 8);
    } else if (n == 1) {
        *out = *in;
    }
}

// Writes the colour over n pixels of rows rows a pitch apart (in pixels): in one go where the rows
// follow each other, else with the way of the span's width chosen once for all the rows (a frame's
// border and middle are many rows of a few pixels, or of a few hundred).
void FillPitched(uint32_t* out, int32_t pitch, int32_t n, int32_t rows, uint32_t color) {
    if (n == pitch || rows == 1) {
        FillSpan(out, size_t(n) * size_t(rows), color);
    } else if (size_t(n) >= kShortSpan) {
        for (int32_t i = 0; i < rows; ++i, out += pitch)
            std::wmemset(reinterpret_cast<wchar_t*>(out), static_cast<wchar_t>(color), size_t(n));
    } else if (n > 8) {
        const Quad q = {color, color, color, color};
        for (int32_t i = 0; i < rows; ++i, out += pitch) {
            for (int32_t j = 0; j + 4 < n; j += 4)
                std::memcpy(out + j, &q, sizeof q);
            std::memcpy(out + n - 4, &q, sizeof q);
        }
    } else if (n >= 4) { // the first four and the last four
        const Quad q = {color, color, color, color};
        for (int32_t i = 0; i < rows; ++i, out += pitch) {
            std::memcpy(out, &q, sizeof q);
            std::memcpy(out + n - 4, &q, sizeof q);
        }
    } else { // the first, middle and last
        const int32_t mid = n / 2, last = n - 1;
        for (int32_t i = 0; i < rows; ++i, out += pitch) {
            out[0] = color;
            out[mid] = color;
            out[last] = color;
        }
    }
}

// Writes the colour over r (inside the bitmap) of a locked surface.
void FillRows(const GenBitmap* b, void* base, const GenRect& r, uint32_t color) {
    FillPitched(GenPixelAt(b, base, r.X1, r.Y1), b->Width + b->PitchGap, r.X2 - r.X1, r.Y2 - r.Y1, color);
}

struct ClippedPixel {
    GenBitmap* destination;
    GenRect clip;
};

void DrawClippedPixelBlend(void* context, int32_t x, int32_t y, uint32_t color) {
    auto* c = static_cast<ClippedPixel*>(context);
    GenDrawPixel(c->destination, &c->clip, color, x, y, 1);
}

} // namespace

bool GenKnownColor(const GenBitmap* bitmap, int32_t x, int32_t y, uint32_t* color) {
    if (!bitmap || !PlainKnown(bitmap))
        return false;
    for (int i = 0; i < g_plain.n; ++i) {
        const GenRect& r = g_plain.areas[i].rect;
        if (x >= r.X1 && x < r.X2 && y >= r.Y1 && y < r.Y2) {
            *color = g_plain.areas[i].color;
            return true;
        }
    }
    return false;
}

namespace {

// A copy of an opaque source at full opacity gives the pixels of the blend: it is copied.
int32_t CopyBlend(int32_t blend, uint8_t opacity, bool sourceOpaque) {
    return blend && opacity == 255 && sourceOpaque ? 0 : blend;
}

// Cuts a copy of the rectangle (sourceX, sourceY, width, height) of a frame, as the frame
// copy does, to the frame, the bitmap and the area; false when nothing is left.
bool CutFrameCopy(const GenBitmap* source, int32_t frame, const GenRect& area, int32_t& x, int32_t& y,
                  int32_t& sourceX, int32_t& sourceY, int32_t& width, int32_t& height) {
    const int32_t fw = source->FrameWidth;
    const int32_t fh = source->FrameHeight;
    if (fw <= 0 || fw > source->Width)
        return false;
    const int32_t perRow = source->Width / fw;
    const int32_t row = frame / perRow;
    const int32_t column = frame - row * perRow;
    if (!CutToSource(fw, fh, x, y, sourceX, sourceY, width, height))
        return false;
    sourceX += column * fw;
    sourceY += row * fh;
    return CutCopy(area, source->Width, source->Height, x, y, sourceX, sourceY, width, height);
}

// The weight of a blend of the colour: its alpha, faded as a faded copy fades it.
uint32_t UniformWeight(uint32_t color, uint8_t opacity) {
    const uint32_t alpha = color >> 24;
    return opacity == 255 ? alpha : (alpha * (uint32_t(opacity) + 1)) >> 8;
}

// The one colour under the whole of the copy or tiling under way, where it is known (Touch).
const uint32_t* g_under = nullptr;

struct UnderScope {
    explicit UnderScope(const uint32_t* under) { g_under = under; }
    ~UnderScope() { g_under = nullptr; }
    UnderScope(const UnderScope&) = delete;
    UnderScope& operator=(const UnderScope&) = delete;
};

// Blends n source pixels a row onto rows rows of the destination, each a pitch apart (in pixels;
// inPitch 0: the same source pixels every row). Narrow ones (a frame's soft edge, a pixel or two
// a row) are gathered, blended in one go and put back: each pixel's blend is its own, and a call
// a row costs many times its pixels.
void BlendSourceRows(uint32_t* out, int32_t outPitch, const uint32_t* in, int32_t inPitch, int32_t n,
                     int32_t rows, uint8_t opacity) {
    constexpr int32_t kNarrow = 4, kGathered = 64;
    if (n > kNarrow || rows == 1) {
        for (int32_t i = 0; i < rows; ++i)
            GenBlendSourceRow(out + intptr_t(i) * outPitch, in + intptr_t(i) * inPitch, n, opacity);
        return;
    }
    uint32_t under[kGathered], over[kGathered];
    const int32_t per = kGathered / n;
    for (int32_t done = 0; done < rows; done += per) {
        const int32_t k = std::min(per, rows - done);
        uint32_t* o = out + intptr_t(done) * outPitch;
        const uint32_t* s = in + intptr_t(done) * inPitch;
        // By the width, so that each row's pixels are moved as words rather than by a copy call.
        auto gather = [&](auto width) {
            constexpr int32_t w = decltype(width)::value;
            for (int32_t r = 0; r < k; ++r)
                for (int32_t j = 0; j < w; ++j) {
                    under[r * w + j] = o[intptr_t(r) * outPitch + j];
                    over[r * w + j] = s[intptr_t(r) * inPitch + j];
                }
            GenBlendSourceRow(under, over, k * w, opacity);
            for (int32_t r = 0; r < k; ++r)
                for (int32_t j = 0; j < w; ++j)
                    o[intptr_t(r) * outPitch + j] = under[r * w + j];
        };
        switch (n) {
        case 1:
            gather(std::integral_constant<int32_t, 1>{});
            break;
        case 2:
            gather(std::integral_constant<int32_t, 2>{});
            break;
        case 3:
            gather(std::integral_constant<int32_t, 3>{});
            break;
        default:
            gather(std::integral_constant<int32_t, 4>{});
            break;
        }
    }
}

// The copy (blend 0) or blend of n pixels all of the colour onto rows rows a pitch apart (in
// pixels), as fills: a copy writes the colour; a blend weighs by its weight, where 255 writes it
// and 0 leaves the pixels, and over one colour (g_under) writes the result.
void UniformRows(uint32_t* out, int32_t pitch, int32_t n, int32_t rows, uint32_t color, int32_t blend,
                 uint8_t opacity) {
    const uint32_t weight = UniformWeight(color, opacity);
    if (!blend || weight == 255) {
        FillPitched(out, pitch, n, rows, color);
    } else if (weight != 0) {
        color = (color & 0x00FFFFFFu) | weight << 24;
        if (g_under) {
            FillPitched(out, pitch, n, rows, BlendedOver(*g_under, color));
            return;
        }
        for (int32_t i = 0; i < rows; ++i)
            GenBlendColorRow(out + intptr_t(i) * pitch, n, color);
    }
}

// The copy (blend 0) or blend of the n pixels of one source run onto rows rows of a pitch apart
// (in pixels): a run of one colour as fills of it, a clear one left out of a blend, an opaque one
// copied at full opacity (its blend gives the source's bytes).
void RunRows(uint32_t* out, int32_t outPitch, const uint32_t* in, int32_t inPitch, int32_t n, int32_t rows,
             const GenPixelRun& r, int32_t blend, uint8_t opacity) {
    if (r.Kind == GEN_RUN_UNIFORM) {
        UniformRows(out, outPitch, n, rows, r.Color, blend, opacity);
    } else if (!blend || (r.Kind == GEN_RUN_OPAQUE && opacity == 255)) {
        for (int32_t i = 0; i < rows; ++i)
            CopySpan(out + intptr_t(i) * outPitch, in + intptr_t(i) * inPitch, size_t(n));
    } else if (r.Kind != GEN_RUN_CLEAR) {
        for (int32_t i = 0; i < rows; ++i)
            GenBlendSourceRow(out + intptr_t(i) * outPitch, in + intptr_t(i) * inPitch, n, opacity);
    }
}

// How a run's pixels are drawn within a copy or blend: left out (clear in a blend), as plain
// source pixels copied (at full weight: the source's bytes) or blended, or by its kind on its own.
enum RunWay : uint8_t { WAY_NONE, WAY_COPY, WAY_BLEND, WAY_OWN };

// Runs from this long are drawn by their kind on their own (a fill, a copy); shorter ones go with
// the source pixels next to them: a call for a few pixels costs more than copying or blending
// them, and the plain copy or blend of any run gives the pixels its kind gives (an icon's rows
// are a few pixels of each kind in turn).
constexpr int32_t kOwnRun = 64;

inline RunWay WayOf(const GenPixelRun& r, int32_t n, int32_t blend, uint8_t opacity) {
    if (r.Kind == GEN_RUN_UNIFORM) {
        if (n >= kOwnRun)
            return WAY_OWN;
        const uint32_t weight = UniformWeight(r.Color, opacity);
        return !blend || weight == 255 ? WAY_COPY : weight == 0 ? WAY_NONE : WAY_BLEND;
    }
    if (!blend || (r.Kind == GEN_RUN_OPAQUE && opacity == 255))
        return WAY_COPY;
    return r.Kind == GEN_RUN_CLEAR ? WAY_NONE : WAY_BLEND;
}

// The plain copy or blend of n source pixels onto rows rows (pitches apart, in pixels).
void SourceRows(uint32_t* out, int32_t outPitch, const uint32_t* in, int32_t inPitch, int32_t n, int32_t rows,
                int32_t blend, uint8_t opacity) {
    for (int32_t i = 0; i < rows; ++i, out += outPitch, in += inPitch)
        if (blend)
            GenBlendSourceRow(out, in, n, opacity);
        else
            CopySpan(out, in, size_t(n));
}

// How the n source pixels from column x of rows whose runs are alike are copied or blended (with
// the pixels of the plain copy or blend), run by run from the first row's run first that holds x:
// each piece, from the left, goes to piece(at, n, way, run) with at from x. Long runs go by their
// kind (WAY_OWN), and the short ones between them together as one stretch of source pixels,
// copied where all of them copy.
template <class Piece>
void PlanRows(int32_t n, const GenPixelRun* first, int32_t x, int32_t blend, uint8_t opacity, Piece piece) {
    // The stretch from start to at still to draw, blended (else copied) where way is WAY_BLEND.
    int32_t at = x, start = x;
    RunWay way = WAY_NONE;
    auto flush = [&] {
        if (start < at)
            piece(start - x, at - start, way == WAY_BLEND ? WAY_BLEND : WAY_COPY, nullptr);
    };
    for (const GenPixelRun* r = first; at < x + n; ++r) {
        const int32_t m = std::min(r->End, x + n) - at;
        RunWay w = WayOf(*r, m, blend, opacity);
        // A long copy is not made a blend for the pixels after it, nor a blend for the ones before.
        if (w == WAY_COPY && m >= kOwnRun && way == WAY_BLEND)
            w = WAY_OWN;
        if (w == WAY_BLEND && way == WAY_COPY && at - start >= kOwnRun) {
            flush();
            start = at;
        }
        if (w == WAY_NONE || w == WAY_OWN) {
            flush();
            if (w == WAY_OWN)
                piece(at - x, m, WAY_OWN, r);
            start = at + m;
            way = WAY_NONE;
        } else if (way != WAY_BLEND) {
            way = w;
        }
        at += m;
    }
    flush();
}

// One piece of a plan onto rows rows (pitches apart, in pixels) from out and in at its column.
inline void DrawPiece(uint32_t* out, int32_t outPitch, const uint32_t* in, int32_t inPitch, int32_t rows,
                      int32_t at, int32_t n, uint8_t way, const GenPixelRun* run, int32_t blend, uint8_t opacity) {
    if (way == WAY_OWN)
        RunRows(out + at, outPitch, in + at, inPitch, n, rows, *run, blend, opacity);
    else
        SourceRows(out + at, outPitch, in + at, inPitch, n, rows, way == WAY_BLEND, opacity);
}

// The rows of n pixels a piece go in slices that stay in the cache from one piece to the next.
inline int32_t SliceOf(int32_t n, int32_t rows) {
    return rows == 1 ? 1 : std::max<int32_t>(1, (1 << 14) / n);
}

// n source pixels from column x (in points at them) copied or blended onto out, for rows rows
// (pitches apart, in pixels) whose runs are alike, with the pixels of the plain copy or blend:
// by the pieces of PlanRows where the source's runs are known (first: the first row's run that
// holds x; null: they are not), so that the runs are settled once for the band (inPitch 0: every
// row from the first row's pixels).
void DrawRows(uint32_t* out, int32_t outPitch, const uint32_t* in, int32_t inPitch, int32_t n, int32_t rows,
              const GenPixelRun* first, int32_t x, int32_t blend, uint8_t opacity) {
    if (!first) {
        SourceRows(out, outPitch, in, inPitch, n, rows, blend, opacity);
        return;
    }
    const int32_t slice = SliceOf(n, rows);
    for (int32_t done = 0; done < rows; done += slice) {
        const int32_t k = std::min(slice, rows - done);
        uint32_t* o = out + intptr_t(done) * outPitch;
        const uint32_t* i = in + intptr_t(done) * inPitch;
        PlanRows(n, first, x, blend, opacity, [&](int32_t at, int32_t m, RunWay way, const GenPixelRun* r) {
            DrawPiece(o, outPitch, i, inPitch, k, at, m, way, r, blend, opacity);
        });
    }
}

// One row of them: source row y.
void DrawRow(uint32_t* out, const uint32_t* in, int32_t n, const GenPixelRuns* runs, int32_t x, int32_t y,
             int32_t blend, uint8_t opacity) {
    DrawRows(out, 0, in, 0, n, 1, runs ? GenRunAt(runs, x, y) : nullptr, x, blend, opacity);
}

// The plan of a copy or blend of the source rectangle by its runs: one of the last ones kept with
// the runs, or worked out again in the place of the oldest.
const GenRunPlan& PlanOf(const GenPixelRuns* runs, const DFBRectangle_C& from, int32_t blend, uint8_t opacity) {
    const GenRect r{from.x, from.y, from.x + from.w, from.y + from.h};
    for (const GenRunPlan& p : runs->plans)
        if (p.from.X1 == r.X1 && p.from.Y1 == r.Y1 && p.from.X2 == r.X2 && p.from.Y2 == r.Y2 && p.blend == blend &&
            p.opacity == opacity && !p.from.Empty())
            return p;
    GenRunPlan& plan = runs->plans[runs->nextPlan];
    runs->nextPlan = (runs->nextPlan + 1) % GenPixelRuns::kPlans;
    plan.from = r;
    plan.blend = blend;
    plan.opacity = opacity;
    plan.bands.clear();
    plan.pieces.clear();
    for (int32_t row = 0, near = 0; row < from.h;) {
        const int32_t y = from.y + row;
        const int32_t rows = std::min(GenRunBandEnd(runs, y) - y, from.h - row);
        // Rows of the same pixels read one source row: a frame's border pixels of every row
        // would each cost a cache line.
        const bool same = GenSameRowsEnd(runs, y) - y >= rows;
        PlanRows(from.w, GenRunNear(runs, from.x, y, &near), from.x, blend, opacity,
                 [&](int32_t at, int32_t n, RunWay way, const GenPixelRun* run) {
                     plan.pieces.push_back({at, n, run, way});
                 });
        plan.bands.push_back({rows, same, uint32_t(plan.pieces.size())});
        row += rows;
    }
    return plan;
}

// The rectangle of the plan copied or blended onto out (the destination pixel of its first).
void DrawPlan(uint32_t* out, int32_t outPitch, const uint32_t* in, int32_t inPitch, const GenRunPlan& plan) {
    const int32_t n = plan.from.X2 - plan.from.X1;
    const GenRunPiece* pieces = plan.pieces.data();
    uint32_t begin = 0;
    for (const GenRunPlanBand& band : plan.bands) {
        const int32_t slice = SliceOf(n, band.rows), pitch = band.same ? 0 : inPitch;
        for (int32_t done = 0; done < band.rows; done += slice) {
            const int32_t k = std::min(slice, band.rows - done);
            uint32_t* o = out + intptr_t(done) * outPitch;
            const uint32_t* i = in + intptr_t(done) * pitch;
            for (uint32_t p = begin; p < band.end; ++p)
                DrawPiece(o, outPitch, i, pitch, k, pieces[p].at, pieces[p].n, pieces[p].way, pieces[p].run,
                          plan.blend, plan.opacity);
        }
        out += intptr_t(band.rows) * outPitch;
        in += intptr_t(band.rows) * inPitch;
        begin = band.end;
    }
}

// Copies or blends the source rectangles from[i] to the destination at to[i] in software, with
// the pixels DirectFB's blit gives (a copy is the source's bytes; a blend as DirectFB blends);
// false (nothing drawn) when it cannot, so that DirectFB blits instead. A blit's own set-up
// costs more than a small rectangle's pixels. A bitmap onto itself is left to DirectFB.
bool SoftwareRects(GenBitmap* destination, GenBitmap* source, const DFBRectangle_C* from, const DFBPoint_C* to, int n,
                   int32_t blend, uint8_t opacity) {
    IDirectFBSurface* d = destination->Surface;
    IDirectFBSurface* s = source->Surface;
    // DirectFB converts other formats as it copies.
    if (d == s || (!blend && (destination->ColorFormat != GEN_FORMAT_ARGB8888 ||
                              source->ColorFormat != GEN_FORMAT_ARGB8888)))
        return false;
    void* in = const_cast<void*>(GenLockMemoryToRead(s));
    if (!in)
        return false;
    void* out = GenLockMemory(d);
    if (!out) {
        GenUnlockMemory(s);
        return false;
    }
    const GenPixelRuns* runs = GenRunsOf(source, in);
    const int32_t outPitch = destination->Width + destination->PitchGap, inPitch = source->Width + source->PitchGap;
    for (int i = 0; i < n; ++i) {
        uint32_t* o = GenPixelAt(destination, out, to[i].x, to[i].y);
        const uint32_t* p = GenPixelAt(source, in, from[i].x, from[i].y);
        if (runs)
            DrawPlan(o, outPitch, p, inPitch, PlanOf(runs, from[i], blend, opacity));
        else
            SourceRows(o, outPitch, p, inPitch, from[i].w, from[i].h, blend, opacity);
    }
    GenUnlockMemory(d);
    GenUnlockMemory(s);
    return true;
}

// A blit of the rectangles with the blending asked for: in software where it can, by DirectFB
// otherwise.
void BlitRects(GenBitmap* destination, GenBitmap* source, const DFBRectangle_C* from, const DFBPoint_C* to, int n,
               int32_t blend, uint8_t opacity) {
    if ((!blend || opacity != 0) && SoftwareRects(destination, source, from, to, n, blend, opacity))
        return;
    IDirectFBSurface* s = destination->Surface;
    if (!SetBlitBlending(s, blend, opacity))
        return;
    GenEndLock(s);
    GenEndLock(source->Surface);
    if (n == 1)
        s->Blit(s, source->Surface, from, to->x, to->y);
    else
        s->BatchBlit(s, source->Surface, from, to, n);
}

// The colour of the n pixels of a locked bitmap's row y from x, when they are all of one; from
// the runs where they are known (a uniform run is at least 8 pixels long).
bool RowColor(const GenBitmap* source, void* in, const GenPixelRuns* runs, int32_t x, int32_t y, int32_t n,
              uint32_t* color) {
    if (runs && n >= 8) {
        const GenPixelRun* r = GenRunAt(runs, x, y);
        *color = r->Color;
        return r->Kind == GEN_RUN_UNIFORM && r->End >= x + n;
    }
    const uint32_t* p = GenPixelAt(source, in, x, y);
    *color = p[0];
    return std::all_of(p, p + n, [first = p[0]](uint32_t v) { return v == first; });
}

// From this tile width on, a copied tiling goes row by row straight from the tile: laying the
// rows out first would copy every pixel twice.
constexpr int32_t kDirectTileWidth = 32;

// A tile that lies inside its frame is cut by the visible area alone, so each row of the
// tiling is the tile's row repeated: the rows of one tile height are laid out once and each
// destination row is blended (copied) in one go, with the pixels of the tile by tile copies.
// False (nothing drawn) where this does not hold.
bool TileRows(GenBitmap* destination, GenBitmap* source, int32_t frame, int32_t x, int32_t y, int32_t sourceX,
              int32_t sourceY, int32_t tileWidth, int32_t tileHeight, const GenRect& visible, int32_t blend,
              uint8_t opacity) {
    const int32_t fw = source->FrameWidth, fh = source->FrameHeight;
    if (fw <= 0 || fw > source->Width || fh <= 0 || sourceX < 0 || sourceY < 0 || sourceX + tileWidth > fw ||
        sourceY + tileHeight > fh)
        return false;
    const int32_t perRow = source->Width / fw;
    const int32_t left = sourceX + (frame % perRow) * fw, top = sourceY + (frame / perRow) * fh;
    if (frame < 0 || top + tileHeight > source->Height)
        return false;
    const int32_t w = visible.X2 - visible.X1, h = visible.Y2 - visible.Y1;
    // One tile across is one copy a row already.
    if (w <= tileWidth - (visible.X1 - x) % tileWidth || destination->Surface == source->Surface)
        return false;
    IDirectFBSurface* s = source->Surface;
    void* in = const_cast<void*>(GenLockMemoryToRead(s));
    if (!in)
        return false;
    void* out = GenLockMemory(destination->Surface);
    if (!out) {
        GenUnlockMemory(s);
        return false;
    }
    // A tile row of one colour (a flat panel's middle, the rows of a band) gives the pixels of a
    // fill of that colour, weighted as the copy weighs it, which writes without reading the tile
    // for every pixel. Without the source's runs the look is worth it only where the tiling is
    // larger than the tile.
    const GenPixelRuns* runs = GenRunsOf(source, in);
    constexpr int32_t kMaxLook = 256;
    uint32_t colors[kMaxLook];
    bool uniform[kMaxLook] = {};
    int32_t uniformRows = 0;
    if (tileHeight <= kMaxLook && (runs || int64_t(w) * h >= 2 * int64_t(tileWidth) * tileHeight))
        for (int32_t r = 0; r < tileHeight;) {
            uniform[r] = RowColor(source, in, runs, left, top + r, tileWidth, &colors[r]);
            // The rows of a band answer alike where the answer comes from the runs.
            const int32_t end =
                runs && tileWidth >= 8 ? std::min(GenRunBandEnd(runs, top + r) - top, tileHeight) : r + 1;
            for (int32_t k = r + 1; k < end; ++k) {
                uniform[k] = uniform[r];
                colors[k] = colors[r];
            }
            uniformRows += uniform[r] * (end - r);
            r = end;
        }
    auto uniformRow = [&](int32_t dy) {
        const int32_t r = (dy - y) % tileHeight;
        if (!uniform[r])
            return false;
        UniformRows(GenPixelAt(destination, out, visible.X1, dy), 0, w, 1, colors[r], blend, opacity);
        return true;
    };
    const int32_t phase = (visible.X1 - x) % tileWidth;
    if (uniformRows < tileHeight && int64_t(w) * tileHeight > 1 << 18) {
        GenUnlockMemory(destination->Surface);
        GenUnlockMemory(s);
        return false;
    }
    if (uniformRows == tileHeight || (tileWidth >= kDirectTileWidth && (!blend || runs))) {
        // Wide tiles: each destination row straight from the tile's row, a few pieces a row.
        for (int32_t dy = visible.Y1; dy < visible.Y2; ++dy) {
            if (uniformRow(dy))
                continue;
            const int32_t sy = top + (dy - y) % tileHeight;
            const uint32_t* from = GenPixelAt(source, in, left, sy);
            uint32_t* to = GenPixelAt(destination, out, visible.X1, dy);
            for (int32_t i = 0, at = phase; i < w; at = 0) {
                const int32_t n = std::min(tileWidth - at, w - i);
                DrawRow(to + i, from + at, n, runs, left + at, sy, blend, opacity);
                i += n;
            }
        }
        GenUnlockMemory(destination->Surface);
        GenUnlockMemory(s);
        return true;
    }
    thread_local std::vector<uint32_t> rows;
    rows.resize(size_t(w) * size_t(tileHeight));
    for (int32_t r = 0; r < tileHeight; ++r) {
        const uint32_t* from = GenPixelAt(source, in, left, top + r);
        uint32_t* row = &rows[size_t(r) * size_t(w)];
        // The rest of the first tile, one whole tile, then what is laid out so far doubled:
        // from the first whole tile on, the row repeats every tile width.
        const int32_t head = std::min(tileWidth - phase, w);
        std::memcpy(row, from + phase, size_t(head) * 4);
        int32_t filled = head;
        if (filled < w) {
            const int32_t n = std::min(tileWidth, w - filled);
            std::memcpy(row + filled, from, size_t(n) * 4);
            filled += n;
        }
        while (filled < w) {
            const int32_t n = std::min(filled - head, w - filled);
            std::memcpy(row + filled, row + head, size_t(n) * 4);
            filled += n;
        }
    }
    for (int32_t dy = visible.Y1; dy < visible.Y2; ++dy) {
        if (uniformRow(dy))
            continue;
        const uint32_t* row = &rows[size_t((dy - y) % tileHeight) * size_t(w)];
        uint32_t* to = GenPixelAt(destination, out, visible.X1, dy);
        if (blend)
            GenBlendSourceRow(to, row, w, opacity);
        else
            std::memcpy(to, row, size_t(w) * 4);
    }
    GenUnlockMemory(destination->Surface);
    GenUnlockMemory(s);
    return true;
}

} // namespace

void GenCopyBitmap(GenBitmap* destination, const GenRect* clip, GenBitmap* source, int32_t x, int32_t y,
                   int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, int32_t blend, uint8_t opacity) {
    if (!CheckDestination(destination) || !CheckSource(source))
        return;
    const GenRect area = GenDrawingArea(destination, clip);
    const bool cut = CutCopy(area, source->Width, source->Height, x, y, sourceX, sourceY, width, height);
    uint32_t under = 0;
    const bool plain =
        Touch(destination, cut ? GenRect{x, y, x + width, y + height} : GenRect{0, 0, 0, 0}, &under);
    if (!cut)
        return;
    const DFBRectangle rect{sourceX, sourceY, width, height};
    const DFBPoint at{x, y};
    const UnderScope scope(plain ? &under : nullptr);
    BlitRects(destination, source, &rect, &at, 1,
              CopyBlend(blend, opacity, blend && opacity == 255 && GenIsBitmapOpaque(source)), opacity);
}

void GenCopyBitmapFrame(GenBitmap* destination, const GenRect* clip, GenBitmap* source, int32_t frame, int32_t x,
                        int32_t y, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, int32_t blend,
                        uint8_t opacity) {
    if (!CheckDestination(destination) || !CheckSource(source))
        return;
    const GenRect area = GenDrawingArea(destination, clip);
    const bool cut = CutFrameCopy(source, frame, area, x, y, sourceX, sourceY, width, height);
    uint32_t under = 0;
    const bool plain =
        Touch(destination, cut ? GenRect{x, y, x + width, y + height} : GenRect{0, 0, 0, 0}, &under);
    if (!cut)
        return;
    const bool opaque = blend && opacity == 255 && GenIsFrameOpaque(source, frame);
    const DFBRectangle rect{sourceX, sourceY, width, height};
    const DFBPoint at{x, y};
    const UnderScope scope(plain ? &under : nullptr);
    BlitRects(destination, source, &rect, &at, 1, CopyBlend(blend, opacity, opaque), opacity);
}

void GenTileBitmapFrame(GenBitmap* destination, const GenRect* clip, GenBitmap* source, int32_t frame, int32_t x,
                        int32_t y, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
                        int32_t tileWidth, int32_t tileHeight, int32_t blend, uint8_t opacity) {
    if (!CheckDestination(destination) || !CheckSource(source))
        return;
    if (tileWidth < 1 || tileHeight < 1)
        return;
    const GenRect visible = GenIntersect({x, y, x + width, y + height}, GenDrawingArea(destination, clip));
    uint32_t under = 0;
    const bool plain = Touch(destination, visible, &under);
    if (visible.Empty())
        return;
    const bool opaque = blend && opacity == 255 && GenIsFrameOpaque(source, frame);
    blend = CopyBlend(blend, opacity, opaque);
    if (blend && opacity == 0)
        return;
    const UnderScope scope(plain ? &under : nullptr);
    if (TileRows(destination, source, frame, x, y, sourceX, sourceY, tileWidth, tileHeight, visible, blend, opacity))
        return;
    // The grid is anchored at (x, y); start with the tile holding the visible corner. Each
    // tile is cut as its own frame copy would be, and the tiles go to DirectFB in batches:
    // the set-up of a blit costs more than a small tile.
    constexpr int kBatch = 128;
    // The C structs: the C++ wrappers' constructors would clear every entry on every call.
    DFBRectangle_C from[kBatch];
    DFBPoint_C to[kBatch];
    int n = 0;
    const int32_t left = visible.X1 - (visible.X1 - x) % tileWidth;
    const int32_t top = visible.Y1 - (visible.Y1 - y) % tileHeight;
    for (int32_t ty = top; ty < visible.Y2; ty += tileHeight)
        for (int32_t tx = left; tx < visible.X2; tx += tileWidth) {
            int32_t cx = tx, cy = ty, sx = sourceX, sy = sourceY, cw = tileWidth, ch = tileHeight;
            if (!CutFrameCopy(source, frame, visible, cx, cy, sx, sy, cw, ch))
                continue;
            from[n] = {sx, sy, cw, ch};
            to[n] = {cx, cy};
            if (++n == kBatch) {
                BlitRects(destination, source, from, to, n, blend, opacity);
                n = 0;
            }
        }
    if (n > 0)
        BlitRects(destination, source, from, to, n, blend, opacity);
}

namespace {

// What a stretch of a destination row takes from its source run, and how it is drawn down rows.
enum PieceAction : uint8_t { PIECE_FILL, PIECE_BLEND_COLOR, PIECE_COPY, PIECE_BLEND_SOURCE };
struct Piece {
    int32_t x, n;       // destination columns
    const uint32_t* in; // the source pixels of the first row, of a copy or source blend
    int32_t inPitch;
    uint32_t color; // of a fill or colour blend
    PieceAction action;
};

// Copies W pixels a row onto rows rows (pitches apart, in pixels; inPitch 0: the same pixels down
// the rows), word by word.
template <int32_t W>
void NarrowRows(uint32_t* out, int32_t outPitch, const uint32_t* in, int32_t inPitch, int32_t rows) {
    if (inPitch == 0) {
        uint32_t v[W];
        std::copy(in, in + W, v);
        for (int32_t r = 0; r < rows; ++r, out += outPitch)
            std::copy(v, v + W, out);
        return;
    }
    for (int32_t r = 0; r < rows; ++r, out += outPitch, in += inPitch)
        std::copy(in, in + W, out);
}

constexpr int32_t kMaxCells = 9;
constexpr int kMaxPieces = 64;

// The pieces of the destination rows of a band, each drawn down the band's rows as RunRows draws
// its run: the pieces one after the other where their pixels go on (a fill of one colour, a copy
// from one source row) are one.
class RowPieces {
public:
    RowPieces(uint32_t* out, int32_t outPitch, int32_t blend, uint8_t opacity)
        : out_(out), outPitch_(outPitch), blend_(blend), opacity_(opacity) {}

    void Start(int32_t y, int32_t rows) {
        y_ = y;
        rows_ = rows;
        n_ = 0;
        width_ = 0;
    }
    // n pixels of the run r at destination column x, from in (its source pixels), under the known
    // colour (null: none).
    void Add(const GenPixelRun& r, int32_t x, int32_t n, const uint32_t* in, int32_t inPitch,
             const uint32_t* under) {
        if (r.Kind == GEN_RUN_UNIFORM) {
            const uint32_t weight = UniformWeight(r.Color, opacity_);
            Piece p{x, n, nullptr, 0, r.Color, PIECE_FILL};
            if (blend_ && weight != 255) {
                if (weight == 0)
                    return;
                p.color = (r.Color & 0x00FFFFFFu) | weight << 24;
                if (under)
                    p.color = BlendedOver(*under, p.color);
                else
                    p.action = PIECE_BLEND_COLOR;
            }
            Put(p);
        } else if (r.Kind == GEN_RUN_MIXED && blend_ && inPitch == 0 && n <= kSplitMixed) {
            // A short stretch of mixed alpha that is the same down the rows (a frame's soft edge):
            // its pixels go as runs of their own alpha, so that only the translucent ones blend.
            for (int32_t i = 0, end = 0; i < n; i = end) {
                const GenRunKind kind = GenKindOfAlpha(in[i]);
                for (end = i + 1; end < n && GenKindOfAlpha(in[end]) == kind;)
                    ++end;
                AddVaried(kind, x + i, end - i, in + i, 0);
            }
        } else {
            AddVaried(r.Kind, x, n, in, inPitch);
        }
    }
    // Draws the pieces down the rows, in slices of rows that stay in the cache from one piece to
    // the next.
    void Draw() {
        const int32_t slice = rows_ == 1 ? 1 : std::max<int32_t>(1, (1 << 14) / std::max<int32_t>(width_, 1));
        for (int32_t done = 0; done < rows_; done += slice) {
            const int32_t k = std::min(slice, rows_ - done);
            uint32_t* row = out_ + intptr_t(y_ + done) * outPitch_;
            for (int i = 0; i < n_; ++i) {
                const Piece& p = pieces_[i];
                uint32_t* o = row + p.x;
                const uint32_t* in = p.in + intptr_t(done) * p.inPitch;
                switch (p.action) {
                case PIECE_FILL:
                    FillPitched(o, outPitch_, p.n, k, p.color);
                    break;
                case PIECE_BLEND_COLOR:
                    for (int32_t r = 0; r < k; ++r)
                        GenBlendColorRow(o + intptr_t(r) * outPitch_, p.n, p.color);
                    break;
                case PIECE_COPY:
                    if (p.n == 1) { // a frame's border, a few pixels a row: stored here
                        NarrowRows<1>(o, outPitch_, in, p.inPitch, k);
                        break;
                    }
                    if (p.n == 2) {
                        NarrowRows<2>(o, outPitch_, in, p.inPitch, k);
                        break;
                    }
                    if (p.n == 3) {
                        NarrowRows<3>(o, outPitch_, in, p.inPitch, k);
                        break;
                    }
                    for (int32_t r = 0; r < k; ++r)
                        CopySpan(o + intptr_t(r) * outPitch_, in + intptr_t(r) * p.inPitch, size_t(p.n));
                    break;
                case PIECE_BLEND_SOURCE:
                    BlendSourceRows(o, outPitch_, in, p.inPitch, p.n, k, opacity_);
                    break;
                }
            }
        }
        n_ = 0;
    }

private:
    // Mixed stretches up to this long are split by their pixels' alpha.
    static constexpr int32_t kSplitMixed = 16;

    // n source pixels of a run of the kind (not uniform): copied, blended or, clear in a blend,
    // left out.
    void AddVaried(GenRunKind kind, int32_t x, int32_t n, const uint32_t* in, int32_t inPitch) {
        Piece p{x, n, in, inPitch, 0, PIECE_COPY};
        if (blend_ && !(kind == GEN_RUN_OPAQUE && opacity_ == 255)) {
            if (kind == GEN_RUN_CLEAR)
                return;
            p.action = PIECE_BLEND_SOURCE;
        }
        Put(p);
    }
    // Adds the piece, to the last one where its pixels go on from it.
    void Put(const Piece& p) {
        width_ += p.n;
        if (n_ > 0) {
            Piece& last = pieces_[n_ - 1];
            const bool colour = p.action == PIECE_FILL || p.action == PIECE_BLEND_COLOR;
            if (last.x + last.n == p.x && last.action == p.action &&
                (colour ? last.color == p.color : last.in + last.n == p.in && last.inPitch == p.inPitch)) {
                last.n += p.n;
                return;
            }
        }
        if (n_ == kMaxPieces)
            Draw();
        pieces_[n_++] = p;
    }

    uint32_t* out_;
    int32_t outPitch_;
    int32_t blend_;
    uint8_t opacity_;
    int32_t y_ = 0, rows_ = 0, width_ = 0;
    int n_ = 0;
    Piece pieces_[kMaxPieces];
};

// A cell of the frame being drawn: its tiling, where it shows, its tile in the source, and the
// colour known under it.
struct CellDraw {
    const GenTileCell* cell;
    GenRect visible;
    int32_t left, top; // of its tile in the source
    bool sameTile;     // every row of the tile holds the same pixels
    const uint32_t* under;
};

// Whether every row of the tile at (left, top) is one run of one colour (by the runs).
bool UniformTile(const GenPixelRuns* runs, int32_t left, int32_t top, int32_t width, int32_t height) {
    for (int32_t y = top; y < top + height; y = GenRunBandEnd(runs, y)) {
        const GenPixelRun* r = GenRunAt(runs, left, y);
        if (r->Kind != GEN_RUN_UNIFORM || r->End < left + width)
            return false;
    }
    return true;
}

// Whether r lies inside one of the areas of one colour known of the destination, with its colour;
// unlike Touch, nothing is taken from what is known.
bool InsidePlain(const GenBitmap* destination, const GenRect& r, uint32_t* color) {
    if (g_plain.carried == 0 || g_plain.carried != destination->Stamp || r.Empty())
        return false;
    for (int i = 0; i < g_plain.n; ++i) {
        const GenRect& a = g_plain.areas[i].rect;
        if (r.X1 >= a.X1 && r.Y1 >= a.Y1 && r.X2 <= a.X2 && r.Y2 <= a.Y2) {
            *color = g_plain.areas[i].color;
            return true;
        }
    }
    return false;
}

// Draws the cells that show on the same destination rows (from left to right, apart), a band of
// rows at a time: the rows down to where the runs of one of the cells' source rows change.
void DrawCellRows(GenBitmap* source, void* in, const GenPixelRuns* runs, RowPieces& pieces,
                  const CellDraw* cells, int n) {
    const int32_t inPitch = source->Width + source->PitchGap;
    const int32_t y1 = cells[0].visible.Y1, y2 = cells[0].visible.Y2;
    int32_t sy[kMaxCells];
    for (int32_t dy = y1; dy < y2;) {
        int32_t rows = y2 - dy;
        for (int i = 0; i < n; ++i) {
            const GenTileCell& c = *cells[i].cell;
            if (cells[i].sameTile) {
                sy[i] = cells[i].top;
                continue;
            }
            const int32_t phase = (dy - c.y) % c.tileHeight;
            sy[i] = cells[i].top + phase;
            rows = std::min({rows, c.tileHeight - phase, GenRunBandEnd(runs, sy[i]) - sy[i]});
        }
        pieces.Start(dy, rows);
        for (int i = 0; i < n; ++i) {
            const CellDraw& d = cells[i];
            const GenTileCell& c = *d.cell;
            const bool same = d.sameTile || GenSameRowsEnd(runs, sy[i]) - sy[i] >= rows;
            const int32_t pitch = same ? 0 : inPitch;
            const uint32_t* row = GenPixelAt(source, in, 0, sy[i]);
            const GenPixelRun* first = GenRunAt(runs, d.left, sy[i]);
            if (first->Kind == GEN_RUN_UNIFORM && first->End >= d.left + c.tileWidth) {
                // The tile's row is of one colour: so is the cell's.
                pieces.Add(*first, d.visible.X1, d.visible.X2 - d.visible.X1, nullptr, 0, d.under);
                continue;
            }
            for (int32_t x = d.visible.X1, at = (x - c.x) % c.tileWidth; x < d.visible.X2; at = 0) {
                int32_t column = d.left + at;
                const int32_t end = column + std::min(c.tileWidth - at, d.visible.X2 - x);
                const GenPixelRun* r = at == 0 ? first : GenRunAt(runs, column, sy[i]);
                for (; column < end; ++r) {
                    const int32_t m = std::min(r->End, end) - column;
                    pieces.Add(*r, x, m, row + column, pitch, d.under);
                    column += m;
                    x += m;
                }
            }
        }
        pieces.Draw();
        dy += rows;
    }
}

// GenTileFrameCells where the cells' tiles lie inside the frame, apart from each other, from a
// source whose runs are known: false, with nothing done, where this does not hold.
bool TileCellRows(GenBitmap* destination, GenBitmap* source, int32_t frame, const GenTileCell* cells,
                  int32_t n, int32_t blend, uint8_t opacity) {
    if (n > kMaxCells || !destination || !destination->Surface || !source || !source->Surface ||
        destination->Surface == source->Surface || destination->ColorFormat != GEN_FORMAT_ARGB8888 ||
        source->ColorFormat != GEN_FORMAT_ARGB8888 || (blend && opacity == 0) || frame < 0)
        return false;
    const int32_t fw = source->FrameWidth, fh = source->FrameHeight;
    if (fw <= 0 || fw > source->Width || fh <= 0)
        return false;
    const int32_t perRow = source->Width / fw;
    const int32_t left = (frame % perRow) * fw;
    const int64_t top = int64_t(frame / perRow) * fh;
    if (top + fh > source->Height)
        return false;
    CellDraw draws[kMaxCells];
    int shown = 0;
    for (int32_t i = 0; i < n; ++i) {
        const GenTileCell& c = cells[i];
        if (c.tileWidth < 1 || c.tileHeight < 1 || c.sourceX < 0 || c.sourceY < 0 ||
            c.sourceX > fw - c.tileWidth || c.sourceY > fh - c.tileHeight)
            return false;
        const GenRect visible =
            GenIntersect({c.x, c.y, c.x + c.width, c.y + c.height}, GenDrawingArea(destination, &c.clip));
        draws[i] = {&c, visible, left + c.sourceX, int32_t(top) + c.sourceY, false, nullptr};
        if (visible.Empty())
            continue;
        for (int32_t j = 0; j < i; ++j)
            if (!draws[j].visible.Empty() && !Apart(draws[j].visible, visible))
                return false;
        ++shown;
    }
    if (shown == 0)
        return false;
    const bool opaque = blend && opacity == 255 && GenIsFrameOpaque(source, frame);
    IDirectFBSurface* s = source->Surface;
    void* in = const_cast<void*>(GenLockMemoryToRead(s));
    if (!in)
        return false;
    void* out = GenLockMemory(destination->Surface);
    const GenPixelRuns* runs = out ? GenRunsOf(source, in) : nullptr;
    bool fits = runs != nullptr;
    // Narrow tiles many times across are laid out by the tiling, unless they are of one colour.
    for (int32_t i = 0; i < n && fits; ++i) {
        CellDraw& d = draws[i];
        const GenTileCell& c = cells[i];
        if (d.visible.Empty())
            continue;
        d.sameTile = GenSameRowsEnd(runs, d.top) >= d.top + c.tileHeight;
        fits = c.tileWidth >= kDirectTileWidth ||
               d.visible.X2 - d.visible.X1 <= 2 * c.tileWidth - (d.visible.X1 - c.x) % c.tileWidth ||
               UniformTile(runs, d.left, d.top, c.tileWidth, c.tileHeight);
    }
    if (!fits) {
        if (out)
            GenUnlockMemory(destination->Surface);
        GenUnlockMemory(s);
        return false;
    }
    // Cells that all lie on one colour known say where they draw as one: in turn, as their own
    // tilings would, the first ones' cuts of the known area may leave the others outside what is
    // left of it (a frame's corner keeps the part beside it, and the row below the corner is lost).
    // Elsewhere each says where it draws in turn.
    uint32_t unders[kMaxCells];
    GenRect all{0, 0, 0, 0};
    Forget(destination);
    if (g_plain.carried != 0) // something is known
        for (int32_t i = 0; i < n; ++i)
            if (const GenRect& v = draws[i].visible; !v.Empty())
                all = all.Empty() ? v : Around(all, v);
    uint32_t common = 0;
    if (InsidePlain(destination, all, &common)) {
        Touch(destination, all);
        for (int32_t i = 0; i < n; ++i) {
            unders[i] = common;
            draws[i].under = &unders[i];
        }
    } else {
        for (int32_t i = 0; i < n; ++i) {
            if (i > 0)
                Forget(destination, true);
            draws[i].under = Touch(destination, draws[i].visible, &unders[i]) ? &unders[i] : nullptr;
        }
    }
    // The cells in rows of cells on the same destination rows, each from left to right.
    auto before = [](const CellDraw& a, const CellDraw& b) {
        const GenRect &p = a.visible, &q = b.visible;
        return std::tie(p.Y1, p.Y2, p.X1) < std::tie(q.Y1, q.Y2, q.X1);
    };
    CellDraw order[kMaxCells];
    int m = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (draws[i].visible.Empty())
            continue;
        int at = m++;
        for (; at > 0 && before(draws[i], order[at - 1]); --at)
            order[at] = order[at - 1];
        order[at] = draws[i];
    }
    RowPieces pieces(static_cast<uint32_t*>(out), destination->Width + destination->PitchGap,
                     CopyBlend(blend, opacity, opaque), opacity);
    for (int i = 0; i < m;) {
        int j = i + 1;
        const GenRect& rows = order[i].visible;
        while (j < m && order[j].visible.Y1 == rows.Y1 && order[j].visible.Y2 == rows.Y2)
            ++j;
        DrawCellRows(source, in, runs, pieces, order + i, j - i);
        i = j;
    }
    GenUnlockMemory(destination->Surface);
    GenUnlockMemory(s);
    return true;
}

} // namespace

void GenTileFrameCells(GenBitmap* destination, GenBitmap* source, int32_t frame, const GenTileCell* cells,
                       int32_t n, int32_t blend, uint8_t opacity) {
    if (TileCellRows(destination, source, frame, cells, n, blend, opacity))
        return;
    for (int32_t i = 0; i < n; ++i) {
        const GenTileCell& c = cells[i];
        GenTileBitmapFrame(destination, &c.clip, source, frame, c.x, c.y, c.sourceX, c.sourceY, c.width,
                           c.height, c.tileWidth, c.tileHeight, blend, opacity);
    }
}

void GenScaleBitmap(GenBitmap* destination, const GenRect* clip, GenBitmap* source, int32_t x, int32_t y,
                    int32_t width, int32_t height, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                    int32_t sourceHeight, int32_t blend, uint8_t opacity) {
    if (!CheckDestination(destination) || !CheckSource(source))
        return;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    IDirectFBSurface* s = destination->Surface;
    const GenRect area = GenDrawingArea(destination, clip);
    if (area.Empty())
        return;
    if (!SetBlitBlending(s, blend, opacity))
        return;
    // The clip region is set for this stretch only: the other operations never set it and
    // would otherwise be cut to it.
    const DFBRegion region{area.X1, area.Y1, area.X2 - 1, area.Y2 - 1};
    GenEndLock(s);
    GenEndLock(source->Surface);
    s->SetClip(s, &region);
    const DFBRectangle from{sourceX, sourceY, sourceWidth, sourceHeight};
    if (width == sourceWidth && height == sourceHeight) {
        s->Blit(s, source->Surface, &from, x, y);
    } else {
        const DFBRectangle to{x, y, width, height};
        s->StretchBlit(s, source->Surface, &from, &to);
    }
    s->SetClip(s, nullptr);
}

void GenFillRectangle(GenBitmap* destination, const GenRect* clip, uint32_t color, int32_t x1, int32_t y1,
                      int32_t x2, int32_t y2, int32_t blend) {
    if (!CheckDestination(destination))
        return;
    Normalise(x1, x2);
    Normalise(y1, y2);
    const GenRect r = GenIntersect({x1, y1, x2, y2}, GenDrawingArea(destination, clip));
    const uint8_t alpha = static_cast<uint8_t>(color >> 24);
    const bool none = blend && alpha == 0; // blends nothing in
    uint32_t under = 0;
    const bool plain = Touch(destination, none ? GenRect{0, 0, 0, 0} : r, &under);
    if (r.Empty() || none)
        return;
    IDirectFBSurface* s = destination->Surface;
    const uint8_t red = static_cast<uint8_t>(color >> 16), green = static_cast<uint8_t>(color >> 8),
                  blue = static_cast<uint8_t>(color);
    if (!blend || alpha == 255) {
        // An opaque fill writes the colour as it is: wide stores here beat DirectFB's pixel loop.
        if (void* base = GenLockMemory(s)) {
            FillRows(destination, base, r, color);
            GenUnlockMemory(s);
            KeepPlain(destination, r, color);
            return;
        }
        GenEndLock(s);
        s->SetColor(s, red, green, blue, alpha);
        s->SetDrawingFlags(s, DSDRAW_NOFX);
        s->FillRectangle(s, r.X1, r.Y1, r.X2 - r.X1, r.Y2 - r.Y1);
        return;
    }
    if (void* base = GenLockMemory(s)) {
        if (plain) { // over one colour: one result
            const uint32_t result = BlendedOver(under, color);
            FillRows(destination, base, r, result);
            GenUnlockMemory(s);
            KeepPlain(destination, r, result);
            return;
        }
        for (int32_t y = r.Y1; y < r.Y2; ++y)
            GenBlendColorRow(GenPixelAt(destination, base, r.X1, y), r.X2 - r.X1, color);
        GenUnlockMemory(s);
        return;
    }
    // The source-over of the colour, as a blit of a surface cleared to it would blend: the
    // fill blends the same way without the surface.
    GenEndLock(s);
    s->SetColor(s, red, green, blue, alpha);
    s->SetSrcBlendFunction(s, DSBF_ONE);
    s->SetDstBlendFunction(s, DSBF_INVSRCALPHA);
    s->SetDrawingFlags(s, static_cast<DFBSurfaceDrawingFlags>(DSDRAW_BLEND | DSDRAW_SRC_PREMULTIPLY));
    s->FillRectangle(s, r.X1, r.Y1, r.X2 - r.X1, r.Y2 - r.Y1);
}

void GenDrawRectangle(GenBitmap* destination, const GenRect* clip, uint32_t color, int32_t x1, int32_t y1,
                      int32_t x2, int32_t y2, int32_t blend) {
    if (!CheckDestination(destination))
        return;
    Normalise(x1, x2);
    Normalise(y1, y2);
    if (x2 <= x1 || y2 <= y1)
        return;
    const GenRect area = GenDrawingArea(destination, clip);
    Touch(destination, GenIntersect({x1, y1, x2, y2}, area));
    if (area.Empty())
        return;
    void* base = GenLockMemory(destination->Surface);
    if (!base)
        return;
    auto row = [&](int32_t y) {
        if (y < area.Y1 || y >= area.Y2)
            return;
        const int32_t a = std::max(x1, area.X1), b = std::min(x2, area.X2);
        if (a < b)
            PutSpan(destination, base, a, b, y, color, blend);
    };
    auto column = [&](int32_t x) {
        if (x < area.X1 || x >= area.X2)
            return;
        // Without the corners, which the rows drew.
        const int32_t a = std::max(y1 + 1, area.Y1), b = std::min(y2 - 1, area.Y2);
        if (a < b)
            PutColumn(destination, base, x, a, b, color, blend);
    };
    row(y1);
    if (y2 - 1 != y1)
        row(y2 - 1);
    column(x1);
    if (x2 - 1 != x1)
        column(x2 - 1);
    GenUnlockMemory(destination->Surface);
}

void GenDrawPixel(GenBitmap* destination, const GenRect* clip, uint32_t color, int32_t x, int32_t y, int32_t blend) {
    if (!CheckDestination(destination))
        return;
    const GenRect area = GenDrawingArea(destination, clip);
    Touch(destination, GenIntersect({x, y, x + 1, y + 1}, area));
    if (x < area.X1 || x >= area.X2 || y < area.Y1 || y >= area.Y2)
        return;
    void* base = GenLockMemory(destination->Surface);
    if (!base)
        return;
    PutPixel(GenPixelAt(destination, base, x, y), color, blend);
    GenUnlockMemory(destination->Surface);
}

void DrawPixelBlend(GenBitmap* destination, int32_t x, int32_t y, uint32_t color) {
    GenDrawPixel(destination, nullptr, color, x, y, 1);
}

void GenDrawLine(GenBitmap* destination, const GenRect* clip, uint32_t color, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2, int32_t blend) {
    if (!CheckDestination(destination))
        return;
    const GenRect area = GenDrawingArea(destination, clip);
    Touch(destination, area); // its pixels lie somewhere in the area
    if (area.Empty())
        return;
    if (y1 == y2 || x1 == x2) {
        const bool horizontal = y1 == y2;
        int32_t a = horizontal ? x1 : y1, b = horizontal ? x2 : y2;
        Normalise(a, b);
        const int32_t at = horizontal ? y1 : x1;
        const int32_t lo = horizontal ? area.Y1 : area.X1, hi = horizontal ? area.Y2 : area.X2;
        if (at < lo || at >= hi)
            return;
        a = std::max(a, horizontal ? area.X1 : area.Y1);
        b = std::min(b, horizontal ? area.X2 : area.Y2);
        if (a >= b)
            return;
        void* base = GenLockMemory(destination->Surface);
        if (!base)
            return;
        if (horizontal)
            PutSpan(destination, base, a, b, at, color, blend);
        else
            PutColumn(destination, base, at, a, b, color, blend);
        GenUnlockMemory(destination->Surface);
        return;
    }
    const GenRect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    if (GenIntersect(box, area).Empty())
        return;
    // Each pixel is cut to the clip like every other drawing.
    ClippedPixel context{destination, area};
    WuLine(x1, y1, x2, y2, color, &DrawClippedPixelBlend, &context);
}

void GenCopyIndex8Bitmap(GenBitmap* destination, const GenRect* clip, GenIndex8Bitmap* source, int32_t x, int32_t y,
                         int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, int32_t blend,
                         uint8_t opacity) {
    if (!CheckDestination(destination))
        return;
    if (!source) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return;
    }
    const GenRect area = GenDrawingArea(destination, clip);
    if (!CutCopy(area, source->Width, source->Height, x, y, sourceX, sourceY, width, height))
        return;
    Touch(destination, {x, y, x + width, y + height});
    const uint8_t* indexes = GenLockIndex8Bitmap(source);
    void* base = GenLockMemory(destination->Surface);
    if (!base) {
        GenUnlockIndex8Bitmap(source);
        return;
    }
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* in = indexes + static_cast<intptr_t>(sourceY + row) * (source->Width + source->PitchGap) + sourceX;
        uint32_t* out = GenPixelAt(destination, base, x, y + row);
        for (int32_t col = 0; col < width; ++col) {
            const uint32_t c = source->Palette[in[col]];
            if (!blend) {
                out[col] = c;
                continue;
            }
            const int32_t alpha = static_cast<int32_t>(c >> 24);
            const int32_t weight = opacity == 255 ? alpha : (opacity * alpha) >> 8;
            out[col] = GenBlendPixel(out[col], c, weight);
        }
    }
    GenUnlockMemory(destination->Surface);
    GenUnlockIndex8Bitmap(source);
}

namespace {

// Unblended: the colour with the coverage's weight as alpha, where there is coverage.
void WriteRow(uint32_t* out, const uint8_t* coverage, int32_t n, uint32_t rgb, const GenTextWeights& w) {
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t c = coverage[i];
        if (c != 0)
            out[i] = rgb | static_cast<uint32_t>(w.table[c & 15]) << 24;
    }
}

// Blends (or, unblended, writes) coverage rows over the cut of the destination.
void BlendCoverage(GenBitmap* destination, void* base, const GenRect& cut, const uint8_t* in, int32_t inPitch,
                   int32_t blend, const GenTextWeights& weights) {
    uint32_t* out = GenPixelAt(destination, base, cut.X1, cut.Y1);
    const int32_t pitch = destination->Width + destination->PitchGap;
    const int32_t n = cut.X2 - cut.X1, rows = cut.Y2 - cut.Y1;
    if (blend)
        GenBlendCoverage(out, pitch, in, inPitch, n, rows, weights);
    else
        for (int32_t row = 0; row < rows; ++row)
            WriteRow(out + row * pitch, in + row * inPitch, n, weights.rgb, weights);
}

// A glyph of a run: its box relative to the pen's start, its coverage at an offset of the ink.
struct PlacedGlyph {
    int32_t x, y, width, height;
    size_t at;
};

// Composes a run's glyphs into its mask: each pixel takes its first glyph's coverage, and a
// later glyph's coverage of a pixel already covered is kept as an overlap.
void KeepMask(const GenTextRunKey& key, const std::vector<PlacedGlyph>& placed, const std::vector<uint8_t>& ink,
              int32_t advance) {
    GenRect box{0, 0, 0, 0};
    for (const PlacedGlyph& p : placed)
        box = box.Empty() ? GenRect{p.x, p.y, p.x + p.width, p.y + p.height}
                          : GenRect{std::min(box.X1, p.x), std::min(box.Y1, p.y), std::max(box.X2, p.x + p.width),
                                    std::max(box.Y2, p.y + p.height)};
    const int32_t w = box.X2 - box.X1, h = box.Y2 - box.Y1;
    const int64_t bytes = int64_t(w) * h;
    if (bytes > GenTextMaskBudget()) {
        GenKeepGlyphByGlyph(key, advance);
        return;
    }
    static std::vector<uint8_t> mask;
    static std::vector<GenTextOverlap> overlaps;
    mask.assign(size_t(bytes), 0);
    overlaps.clear();
    for (const PlacedGlyph& p : placed)
        for (int32_t row = 0; row < p.height; ++row) {
            const uint8_t* in = ink.data() + p.at + static_cast<size_t>(row) * p.width;
            const int32_t at = (p.y - box.Y1 + row) * w + (p.x - box.X1);
            uint8_t* out = mask.data() + at;
            // Eight bytes at a time where the mask is still clear: glyph boxes meet only at their edges.
            for (int32_t col = 0; col < p.width;) {
                uint64_t was = 1;
                if (col + 8 <= p.width)
                    std::memcpy(&was, out + col, 8);
                if (was == 0) {
                    std::memcpy(out + col, in + col, 8);
                    col += 8;
                    continue;
                }
                for (const int32_t end = std::min(col + 8, p.width); col < end; ++col) {
                    if (!in[col])
                        continue;
                    if (out[col])
                        overlaps.push_back({at + col, in[col]});
                    else
                        out[col] = in[col];
                }
            }
        }
    if (!GenKeepTextMask(key, box.X1, box.Y1, w, h, mask.data(), overlaps.data(),
                         static_cast<int32_t>(overlaps.size()), advance))
        GenKeepGlyphByGlyph(key, advance);
}

// Draws a kept mask at the pen's start (x, y), cut to the area.
void DrawMask(GenBitmap* destination, const GenRect& area, int32_t x, int32_t y, const GenTextMask& m, int32_t blend,
              const GenTextWeights& weights) {
    const int32_t mx = x + m.X, my = y + m.Y;
    const GenRect cut = GenIntersect({mx, my, mx + m.Width, my + m.Height}, area);
    Touch(destination, cut);
    if (cut.Empty())
        return;
    void* base = GenLockMemory(destination->Surface);
    if (!base)
        return;
    BlendCoverage(destination, base, cut, m.Coverage + (cut.Y1 - my) * m.Width + (cut.X1 - mx), m.Width, blend,
                  weights);
    for (int32_t i = 0; i < m.NoOfOverlaps; ++i) {
        const GenTextOverlap& o = m.Overlaps[i];
        const int32_t px = mx + o.At % m.Width, py = my + o.At / m.Width;
        if (px >= cut.X1 && px < cut.X2 && py >= cut.Y1 && py < cut.Y2)
            BlendCoverage(destination, base, {px, py, px + 1, py + 1}, &o.Coverage, 1, blend, weights);
    }
    GenUnlockMemory(destination->Surface);
}

// The weights of a colour in a font's mode (no weight in an unknown one). Texts mostly follow
// others of their colour: the last ones are kept.
const GenTextWeights& WeightsOf(int32_t mode, uint32_t color) {
    static GenTextWeights weights;
    static bool known = false;
    static int32_t lastMode = 0;
    static uint32_t lastColor = 0;
    if (known && mode == lastMode && color == lastColor)
        return weights;
    const int32_t alpha = static_cast<int32_t>(color >> 24);
    weights = {};
    if (mode == GEN_FONT_MODE_GREY) {
        for (int32_t i = 0; i < 16; ++i)
            weights.table[i] = i * (alpha / 15);
    } else if (mode == 15) {
        weights.table[1] = alpha;
    }
    weights.Spread(color);
    known = true;
    lastMode = mode;
    lastColor = color;
    return weights;
}

void DrawTextRun(GenBitmap* destination, const GenRect* clip, int32_t x, int32_t y, int32_t width, bool justify,
                 GenFont* font, const char16_t* text, int32_t start, int32_t count, uint32_t color, int32_t blend) {
    if (!destination || !destination->Surface || !font || !text) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return;
    }
    Forget(destination);
    if (destination->ColorFormat != GEN_FORMAT_ARGB8888)
        GEN_REPORT(GEN_ERR_UNSUPPORTED_COLOR_FORMAT);
    if (font->Mode == 15 && color >> 24 == 255)
        blend = 0;
    else if (font->Mode != GEN_FONT_MODE_GREY && font->Mode != 15)
        GEN_REPORT(GEN_ERR_UNSUPPORTED_COLOR_FORMAT);
    const GenTextWeights& weights = WeightsOf(font->Mode, color);
    int32_t first = 0, last = 0;
    GenTextRange(text, start, count, &first, &last);
    const GenRect area = GenDrawingArea(destination, clip);
    const GenTextRunKey key{font->Key, text + first, last - first, justify ? width : -1};
    const GenTextMask* kept = GenFindTextMask(key);
    if (kept && kept->Coverage) {
        DrawMask(destination, area, x, y, *kept, blend, weights);
        return;
    }
    int32_t spaces = 0, spare = 0;
    if (justify) {
        for (int32_t i = first; i < last; ++i)
            spaces += text[i] == u' ';
        const int32_t textWidth = last > first ? GenGetTextWidth(font, text, first, last - first) : 0;
        spare = std::max(width - textWidth, 0);
    }
    Touch(destination, area); // its glyphs' boxes lie in the area
    void* base = GenLockMemory(destination->Surface);
    if (!base)
        return;
    // A run not seen before is drawn glyph by glyph while its glyphs are gathered for its mask;
    // one with more glyph bytes than the masks' budget stays glyph by glyph.
    bool gather = !kept;
    static std::vector<PlacedGlyph> placed;
    static std::vector<uint8_t> ink;
    placed.clear();
    ink.clear();
    bool whole = true;
    int32_t px = x, py = y, advance = 0;
    for (int32_t i = first; i < last; ++i) {
        const uint32_t code = GenCodeAt(text, i);
        if (!code)
            continue;
        GenGlyph* g = GenLoadGlyph(font, code);
        if (!g) {
            whole = false;
            if (justify)
                GEN_REPORT(GEN_ERR_OPERATION_FAILED);
            continue;
        }
        const int32_t gx = px + g->OriginX, gy = py + g->OriginY;
        const GenRect cut = GenIntersect({gx, gy, gx + g->Width, gy + g->Height}, area);
        if (!cut.Empty())
            BlendCoverage(destination, base, cut, g->Pixels + (cut.Y1 - gy) * g->Width + (cut.X1 - gx), g->Width,
                          blend, weights);
        if (gather && g->Width > 0 && g->Height > 0) {
            placed.push_back({gx - x, gy - y, g->Width, g->Height, ink.size()});
            ink.insert(ink.end(), g->Pixels, g->Pixels + g->Width * g->Height);
            if (ink.size() > static_cast<size_t>(GenTextMaskBudget())) {
                gather = false;
                whole = false;
            }
        }
        px += g->AdvanceX;
        py += g->AdvanceY;
        advance += g->AdvanceX;
        GenFreeGlyph(g);
        if (justify && text[i] == u' ' && spare > 0 && spaces > 0) {
            const int32_t add = spare / spaces;
            px += add;
            spare -= add;
            --spaces;
        }
    }
    GenUnlockMemory(destination->Surface);
    if (kept)
        return;
    if (whole)
        KeepMask(key, placed, ink, advance);
    else
        GenKeepGlyphByGlyph(key, advance);
}

} // namespace

void GenDrawText(GenBitmap* destination, const GenRect* clip, int32_t x, int32_t y, GenFont* font,
                 const char16_t* text, int32_t start, int32_t count, uint32_t color, int32_t blend) {
    DrawTextRun(destination, clip, x, y, 0, false, font, text, start, count, color, blend);
}

void GenDrawTextJustify(GenBitmap* destination, const GenRect* clip, int32_t x, int32_t y, int32_t width,
                        GenFont* font, const char16_t* text, int32_t start, int32_t count, uint32_t color,
                        int32_t blend) {
    DrawTextRun(destination, clip, x, y, width, true, font, text, start, count, color, blend);
}
