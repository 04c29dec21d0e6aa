// The shortcuts of the drawing operations against the general way on the same scenes: an
// opaque source copied instead of blended, tiles blitted in batches, glyph rows blended in
// one pass, each giving exactly the pixels of the long way round.
#include "kit/GE/GenColor.h"
#include "kit/GE/GraphicsEngine.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using ge_test::Diff;

// Odd sizes, so that no row or column lines up with anything.
constexpr int kW = 37, kH = 29;

using ge_test::Hash;

class FastPathTest : public ge_test::BitmapTest {};

// Clips over every edge of the destination, inside it, empty, and none.
const GenRect kClips[] = {
    {-5, -5, 100, 100}, {0, 0, kW, kH}, {3, 2, 20, 11},   {-3, 4, 9, 40},  {20, -2, 60, 7},
    {30, 20, 80, 90},   {5, 25, 33, 60}, {12, 12, 12, 30}, {kW - 1, kH - 1, kW, kH},
};

struct CopyCase {
    int x, y, sourceX, sourceY, width, height;
};
// Inside, past every edge, from a negative source point, larger than the source.
const CopyCase kCopies[] = {
    {0, 0, 0, 0, kW, kH},     {4, 3, 0, 0, 21, 13},  {-7, -4, 2, 1, 30, 25}, {25, 20, 0, 0, 21, 13},
    {5, 6, -3, -2, 19, 11},   {-2, 9, 5, 4, 80, 80}, {1, 1, 20, 12, 5, 3},
};

// The copy of an opaque source at full opacity, with the source known to be opaque and
// with that knowledge taken away (the blend), onto the same translucent destination.
TEST_F(FastPathTest, OpaqueCopyGivesTheBlendsPixels) {
    GenBitmap* source = New(23, 17);
    Paint(source, 1, true);
    ASSERT_TRUE(GenIsBitmapOpaque(source));
    GenBitmap* fast = New(kW, kH);
    GenBitmap* blended = New(kW, kH);
    int round = 0;
    for (const GenRect& clip : kClips)
        for (const CopyCase& c : kCopies) {
            Paint(fast, 100 + round, false);
            Paint(blended, 100 + round, false);
            ++round;
            GenCopyBitmap(fast, &clip, source, c.x, c.y, c.sourceX, c.sourceY, c.width, c.height, 1, 255);
            source->OpacityKnown = GEN_OPACITY_MIXED; // as if unknown to be opaque: blended
            GenCopyBitmap(blended, &clip, source, c.x, c.y, c.sourceX, c.sourceY, c.width, c.height, 1, 255);
            source->OpacityKnown = GEN_OPACITY_OPAQUE;
            const auto a = Pixels(fast), b = Pixels(blended);
            ASSERT_EQ(a, b) << "clip " << clip.X1 << "," << clip.Y1 << "," << clip.X2 << "," << clip.Y2 << " copy at "
                            << c.x << "," << c.y << ": " << Diff(a, b, kW);
        }
}

// Below full opacity, or with one translucent pixel, the copy still blends.
TEST_F(FastPathTest, TranslucencyKeepsTheBlend) {
    GenBitmap* source = New(23, 17);
    GenBitmap* dst = New(kW, kH);
    auto blendOf = [&](uint8_t opacity) {
        Paint(dst, 7, false);
        GenCopyBitmap(dst, nullptr, source, 3, 2, 0, 0, 23, 17, 1, opacity);
        return Pixels(dst);
    };
    Paint(source, 2, true);
    const auto fastFaded = blendOf(128);
    source->OpacityKnown = GEN_OPACITY_MIXED;
    EXPECT_EQ(fastFaded, blendOf(128));

    // Drawing into the source forgets that it was opaque.
    Paint(source, 2, true);
    ASSERT_TRUE(GenIsBitmapOpaque(source));
    GenDrawPixel(source, nullptr, 0x80FFFFFF, 11, 9, 0);
    EXPECT_FALSE(GenIsBitmapOpaque(source));
    const auto afterPixel = blendOf(255);
    source->OpacityKnown = GEN_OPACITY_MIXED;
    EXPECT_EQ(afterPixel, blendOf(255));
    EXPECT_NE(afterPixel[(2 + 9) * kW + 3 + 11], 0x80FFFFFFu); // blended in, not copied
}

// A 3 x 2 grid of frames, some opaque and some not: each frame's copy and tiles match the
// blend, and a frame's knowledge is its own.
TEST_F(FastPathTest, FramesKnowTheirOwnOpacity) {
    GenBitmap* source = New(3 * 9, 2 * 7);
    Paint(source, 3, true);
    void* base = GenLockMemory(source->Surface);
    *GenPixelAt(source, base, 9 + 4, 3) &= 0x7FFFFFFF; // frame 1 translucent
    *GenPixelAt(source, base, 2 * 9 + 8, 7 + 6) = 0;   // frame 5 too, at its last pixel
    GenUnlockMemory(source->Surface);
    GenForgetOpacity(source);
    source->FrameWidth = 9;
    source->FrameHeight = 7;
    const bool want[6] = {true, false, true, true, true, false};
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(GenIsFrameOpaque(source, f), want[f]) << "frame " << f;
    EXPECT_FALSE(GenIsFrameOpaque(source, 6)); // past the grid: nothing is drawn
    EXPECT_FALSE(GenIsFrameOpaque(source, -1));

    GenBitmap* fast = New(kW, kH);
    GenBitmap* blended = New(kW, kH);
    const GenRect clip{2, -1, kW - 3, kH + 4};
    for (int f = 0; f < 7; ++f) {
        auto draw = [&](GenBitmap* d) {
            Paint(d, 40 + f, false);
            GenCopyBitmapFrame(d, &clip, source, f, -3, 5, -1, 2, 12, 9, 1, 255);
            GenTileBitmapFrame(d, &clip, source, f, 6, -2, 1, 1, 30, 22, 5, 4, 1, 255);
        };
        draw(fast);
        const uint64_t known = source->FramesKnown, opaque = source->FramesOpaque;
        source->FramesKnown = ~uint64_t(0);
        source->FramesOpaque = 0;
        draw(blended);
        source->FramesKnown = known;
        source->FramesOpaque = opaque;
        const auto a = Pixels(fast), b = Pixels(blended);
        ASSERT_EQ(a, b) << "frame " << f << ": " << Diff(a, b, kW);
    }
}

// Tiles in batches against one frame copy per tile, the way tiling is defined.
TEST_F(FastPathTest, BatchedTilesMatchOneCopyPerTile) {
    GenBitmap* source = New(2 * 11, 2 * 6);
    Paint(source, 4, false);
    source->FrameWidth = 11;
    source->FrameHeight = 6;
    struct TileCase {
        int frame, x, y, sourceX, sourceY, width, height, tileW, tileH, blend, opacity;
    } cases[] = {
        {0, 0, 0, 0, 0, kW, kH, 11, 6, 1, 255},  {1, -4, -3, 2, 1, 50, 40, 5, 3, 1, 255},
        {2, 3, 4, 0, 0, 25, 17, 1, 1, 0, 255},   {3, 7, 2, -2, -1, 20, 30, 7, 4, 1, 128},
        {3, 1, 1, 4, 3, 33, 25, 9, 8, 1, 255},   {1, 10, 10, 0, 0, 3, 3, 40, 40, 1, 255},
        {0, 2, 2, 0, 0, kW, kH, 3, 2, 1, 0},     {5, 0, 0, 0, 0, kW, kH, 4, 4, 1, 255},
    };
    GenBitmap* batched = New(kW, kH);
    GenBitmap* single = New(kW, kH);
    int round = 0;
    for (const GenRect& clip : kClips)
        for (const TileCase& c : cases) {
            Paint(batched, 200 + round, false);
            Paint(single, 200 + round, false);
            ++round;
            GenTileBitmapFrame(batched, &clip, source, c.frame, c.x, c.y, c.sourceX, c.sourceY, c.width, c.height,
                               c.tileW, c.tileH, c.blend, uint8_t(c.opacity));
            const GenRect visible = GenIntersect({c.x, c.y, c.x + c.width, c.y + c.height}, GenDrawingArea(single, &clip));
            if (!visible.Empty())
                for (int ty = visible.Y1 - (visible.Y1 - c.y) % c.tileH; ty < visible.Y2; ty += c.tileH)
                    for (int tx = visible.X1 - (visible.X1 - c.x) % c.tileW; tx < visible.X2; tx += c.tileW)
                        GenCopyBitmapFrame(single, &visible, source, c.frame, tx, ty, c.sourceX, c.sourceY, c.tileW,
                                           c.tileH, c.blend, uint8_t(c.opacity));
            const auto a = Pixels(batched), b = Pixels(single);
            ASSERT_EQ(a, b) << "tile case " << (&c - cases) << " clip " << clip.X1 << "," << clip.Y1 << ": "
                            << Diff(a, b, kW);
        }
}

// Text drawn in one pass per glyph row against the software blend of each covered pixel,
// over every kind of destination pixel, for colours of every alpha class, in both modes and
// under clips over the text's edges.
TEST_F(FastPathTest, TextRowsMatchThePixelByPixelBlend) {
    ge_test::StartFontEngine();
    const ge_test::FontRecord grey(17), mono(15, 15);
    const char16_t* text = u"Wg@ j,Q|";
    const uint32_t colors[] = {0xFFFFFFFF, 0xFE20C040, 0x80FF8000, 0x0F102030, 0x0E7F7F7F, 0x10FFFFFF, 0x00FFFFFF};
    const GenRect clips[] = {{-9, -9, 200, 200}, {6, 9, 30, 20}, {0, 14, 25, 40}, {15, 0, 200, 13}};
    GenBitmap* drawn = New(kW + 20, kH);
    GenBitmap* want = New(kW + 20, kH);
    const int width = kW + 20;
    int round = 0;
    for (const ge_test::FontRecord* record : {&grey, &mono}) {
        GenFont* font = GenLoadFont(record->record);
        ASSERT_NE(font, nullptr);
        int32_t table[16] = {};
        for (uint32_t color : colors)
            for (const GenRect& clip : clips)
                for (int32_t blend : {1, 0}) {
                    Paint(drawn, 300 + round, false);
                    Paint(want, 300 + round, false);
                    ++round;
                    const int32_t x = -2, y = 18;
                    GenDrawText(drawn, &clip, x, y, font, text, 0, 0, color, blend);
                    // The general way: every covered pixel on its own.
                    const int32_t alpha = int32_t(color >> 24);
                    int32_t b = blend;
                    for (int i = 0; i < 16; ++i)
                        table[i] = font->Mode == GEN_FONT_MODE_GREY ? i * (alpha / 15) : (i == 1 ? alpha : 0);
                    if (font->Mode == 15 && alpha == 255)
                        b = 0;
                    const GenRect area = GenDrawingArea(want, &clip);
                    void* base = GenLockMemory(want->Surface);
                    int32_t px = x;
                    for (const char16_t* c = text; *c; ++c) {
                        GenGlyph* g = GenLoadGlyph(font, *c);
                        ASSERT_NE(g, nullptr);
                        for (int gy = 0; gy < g->Height; ++gy)
                            for (int gx = 0; gx < g->Width; ++gx) {
                                const int ox = px + g->OriginX + gx, oy = y + g->OriginY + gy;
                                const uint8_t cov = g->Pixels[gy * g->Width + gx];
                                if (cov == 0 || ox < area.X1 || ox >= area.X2 || oy < area.Y1 || oy >= area.Y2)
                                    continue;
                                uint32_t* p = GenPixelAt(want, base, ox, oy);
                                const int32_t v = table[cov & 15];
                                *p = b ? GenBlendPixel(*p, color & 0xFFFFFF, v)
                                       : (color & 0xFFFFFF) | uint32_t(v) << 24;
                            }
                        px += g->AdvanceX;
                        GenFreeGlyph(g);
                    }
                    GenUnlockMemory(want->Surface);
                    const auto a = Pixels(drawn), e = Pixels(want);
                    ASSERT_EQ(a, e) << "mode " << font->Mode << " colour " << std::hex << color << std::dec
                                    << " blend " << blend << " clip " << clip.X1 << "," << clip.Y1 << ": "
                                    << Diff(a, e, width);
                }
        GenFreeFont(font);
    }
}

// A blended fill against the blit of a bitmap cleared to the colour, for every alpha over
// every kind of destination pixel.
TEST_F(FastPathTest, BlendedFillMatchesTheBlitOfTheColour) {
    GenBitmap* filled = New(kW, kH);
    GenBitmap* blitted = New(kW, kH);
    GenBitmap* colour = New(kW, kH);
    for (int alpha = 1; alpha < 255; ++alpha) {
        const uint32_t c = uint32_t(alpha) << 24 | (Hash(alpha) & 0xFFFFFF);
        Paint(filled, 500 + alpha, false);
        Paint(blitted, 500 + alpha, false);
        const GenRect clip{-2, 3, kW - 4, kH + 9};
        GenFillRectangle(filled, &clip, c, kW - 1, 1, 2, kH, 1);
        GenFillRectangle(colour, nullptr, c, 0, 0, kW, kH, 0);
        GenCopyBitmap(blitted, &clip, colour, 3, 1, 0, 0, kW - 3, kH - 1, 1, 255);
        const auto a = Pixels(filled), b = Pixels(blitted);
        ASSERT_EQ(a, b) << "alpha " << alpha << ": " << Diff(a, b, kW);
    }
}

// Opaque fills written by string stores against DirectFB's own fill, for the clear and other
// colours, narrow and wide, inside the rows and over whole rows (in one go only where the rows
// follow each other without a gap).
TEST_F(FastPathTest, OpaqueFillMatchesDirectFBsFill) {
    const uint32_t colors[] = {0x00000000, 0xFFFFFFFF, 0xFF102030, 0x12345678, 0x7F7F7F7F};
    for (int width : {kW, 300, 256}) {
        GenBitmap* filled = New(width, kH);
        GenBitmap* theirs = New(width, kH);
        const GenRect rects[] = {{0, 0, width, kH}, {0, 3, width, 9}, {1, 2, width - 1, 20}, {5, 4, 9, 7}};
        int round = 0;
        for (uint32_t c : colors)
            for (const GenRect& r : rects)
                for (int32_t blend : {0, 1}) {
                    if (blend && (c >> 24) != 255)
                        continue;
                    Paint(filled, 900 + round, false);
                    Paint(theirs, 900 + round, false);
                    ++round;
                    GenFillRectangle(filled, nullptr, c, r.X1, r.Y1, r.X2, r.Y2, blend);
                    IDirectFBSurface* s = theirs->Surface;
                    s->SetColor(s, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24));
                    s->SetDrawingFlags(s, DSDRAW_NOFX);
                    s->FillRectangle(s, r.X1, r.Y1, r.X2 - r.X1, r.Y2 - r.Y1);
                    const auto a = Pixels(filled), b = Pixels(theirs);
                    ASSERT_EQ(a, b) << "width " << width << " colour " << std::hex << c << std::dec << " rect "
                                    << r.X1 << "," << r.Y1 << " blend " << blend << ": " << Diff(a, b, width);
                }
    }
}

// A drawing run keeps its surfaces locked between operations: software drawing, DirectFB's
// own (a stretch, a blit of a bitmap onto itself), a bitmap freed while locked and reading a
// bitmap that is also drawn on give the pixels of the same operations one lock each, and the
// surfaces are free for DirectFB once the run ends.
TEST_F(FastPathTest, DrawingRunGivesThePixelsOfSingleLocks) {
    GenBitmap* source = New(23, 17);
    Paint(source, 41, false);
    auto scene = [&](GenBitmap* d) {
        GenBitmap* temp = GenCreateBitmap(11, 9, 0);
        ASSERT_NE(temp, nullptr);
        GenFillRectangle(temp, nullptr, 0x80FF0000u, 0, 0, 11, 9, 0);
        GenFillRectangle(d, nullptr, 0xFF204060u, 0, 0, kW, kH, 0);
        GenCopyBitmap(d, nullptr, source, 2, 3, 0, 0, 23, 17, 1, 255);
        GenCopyBitmap(d, nullptr, temp, 20, 1, 0, 0, 11, 9, 1, 200);
        GenFreeBitmap(temp); // released while the run holds its lock
        GenScaleBitmap(d, nullptr, source, 1, 1, 30, 10, 0, 0, 23, 17, 1, 255);
        GenCopyBitmap(d, nullptr, d, 0, 15, 0, 0, 20, 10, 0, 255); // onto itself: DirectFB's blit
        GenFillRectangle(d, nullptr, 0x40FFFFFFu, 3, 3, 30, 25, 1);
        GenCopyBitmap(source, nullptr, d, 0, 0, 5, 5, 10, 10, 1, 255); // the drawn bitmap as a source
        GenDrawLine(d, nullptr, 0xC000FF00u, 0, 0, kW - 1, kH - 1, 1);
    };
    GenBitmap* single = New(kW, kH);
    GenBitmap* run = New(kW, kH);
    GenBitmap* sourceCopy = New(23, 17);
    GenCopyBitmap(sourceCopy, nullptr, source, 0, 0, 0, 0, 23, 17, 0, 255);
    scene(single);
    const auto sourceAfterSingle = Pixels(source);
    GenCopyBitmap(source, nullptr, sourceCopy, 0, 0, 0, 0, 23, 17, 0, 255);
    GenBeginDrawing();
    GenBeginDrawing(); // runs nest
    scene(run);
    GenEndDrawing();
    GenEndDrawing();
    const auto a = Pixels(run), b = Pixels(single);
    ASSERT_EQ(a, b) << Diff(a, b, kW);
    EXPECT_EQ(Pixels(source), sourceAfterSingle);
    // Every lock ended: DirectFB draws on the surfaces again.
    IDirectFBSurface* s = run->Surface;
    s->SetColor(s, 1, 2, 3, 255);
    s->SetDrawingFlags(s, DSDRAW_NOFX);
    s->FillRectangle(s, 0, 0, 1, 1);
    EXPECT_EQ(Pixels(run)[0], 0xFF010203u);
}

// Tiles of one colour (filled instead of copied tile by tile) against one frame copy per tile:
// clear, translucent, nearly clear and opaque colours, copied, blended and faded, in a frame
// whose other pixels are of every alpha.
TEST_F(FastPathTest, UniformTilesMatchOneCopyPerTile) {
    GenBitmap* source = New(2 * 13, 2 * 9);
    GenBitmap* tiled = New(kW, kH);
    GenBitmap* single = New(kW, kH);
    const uint32_t colors[] = {0x00123456, 0x80FF8040, 0x01FFFFFF, 0xFE000000, 0xFF204060};
    int round = 0;
    for (uint32_t c : colors) {
        Paint(source, 7, false);
        GenFillRectangle(source, nullptr, c, 13 + 2, 3, 13 + 7, 5, 0); // frame 1's tile (2, 3, 5 x 2)
        source->FrameWidth = 13;
        source->FrameHeight = 9;
        for (int32_t blend : {0, 1})
            for (int opacity : {255, 200, 1})
                for (const GenRect& clip : {GenRect{-5, -5, 100, 100}, GenRect{6, 5, 30, 20}}) {
                    Paint(tiled, 600 + round, false);
                    Paint(single, 600 + round, false);
                    ++round;
                    GenTileBitmapFrame(tiled, &clip, source, 1, 3, 2, 2, 3, 31, 24, 5, 2, blend, uint8_t(opacity));
                    const GenRect visible = GenIntersect({3, 2, 34, 26}, GenDrawingArea(single, &clip));
                    for (int ty = visible.Y1 - (visible.Y1 - 2) % 2; ty < visible.Y2; ty += 2)
                        for (int tx = visible.X1 - (visible.X1 - 3) % 5; tx < visible.X2; tx += 5)
                            GenCopyBitmapFrame(single, &visible, source, 1, tx, ty, 2, 3, 5, 2, blend, uint8_t(opacity));
                    const auto a = Pixels(tiled), b = Pixels(single);
                    ASSERT_EQ(a, b) << "colour " << std::hex << c << std::dec << " blend " << blend << " opacity "
                                    << opacity << " clip " << clip.X1 << ": " << Diff(a, b, kW);
                }
    }
}

} // namespace

namespace {

// A source whose rows are made of stretches of every kind, of lengths around the shortest
// uniform run and none of them a multiple of a vector's width: one colour (clear, translucent,
// opaque), clear pixels of different colours, opaque ones, mixed ones, and single odd pixels;
// every fifth row is all of one colour.
void PaintRuns(GenBitmap* b, uint32_t seed) {
    const int lengths[] = {1, 3, 7, 8, 9, 13, 40};
    const uint32_t alphas[] = {0, 0x01, 0x80, 0xFE, 0xFF};
    void* base = GenLockMemory(b->Surface);
    for (int y = 0; y < b->Height; ++y) {
        uint32_t* row = GenPixelAt(b, base, 0, y);
        if (y % 5 == 0) {
            std::fill_n(row, b->Width, (Hash(seed + y) & 0x00FFFFFF) | alphas[y / 5 % 5] << 24);
            continue;
        }
        for (int x = 0, i = 0; x < b->Width; ++i) {
            const uint32_t h = Hash(seed * 131u + uint32_t(y * 977 + i));
            const int n = std::min(lengths[h % 7], b->Width - x);
            const uint32_t kind = (h >> 8) % 5, one = Hash(h);
            for (int k = 0; k < n; ++k, ++x) {
                const uint32_t v = Hash(h + uint32_t(k) + 1);
                row[x] = kind == 0   ? (one & 0x00FFFFFF) | alphas[(h >> 12) % 5] << 24
                         : kind == 1 ? v & 0x00FFFFFF
                         : kind == 2 ? v | 0xFF000000
                         : kind == 3 ? v
                                     : (k % 2 ? v | 0xFF000000 : v & 0x00FFFFFF);
            }
        }
    }
    GenUnlockMemory(b->Surface);
    GenForgetOpacity(b);
}

} // namespace

// Every run is what it says of its pixels, and a row's runs cover it in order.
TEST_F(FastPathTest, PixelRunsDescribeTheirPixels) {
    GenBitmap* source = New(77, 23);
    PaintRuns(source, 1);
    const void* base = GenLockMemoryToRead(source->Surface);
    EXPECT_EQ(GenRunsOf(source, base), nullptr); // learnt on the second draw only
    const GenPixelRuns* runs = GenRunsOf(source, base);
    ASSERT_NE(runs, nullptr);
    int uniform = 0, clear = 0, opaque = 0, mixed = 0;
    for (int y = 0; y < source->Height; ++y) {
        const uint32_t* row = GenPixelAt(source, const_cast<void*>(base), 0, y);
        for (int x = 0; x < source->Width;) {
            const GenPixelRun* r = GenRunAt(runs, x, y);
            ASSERT_GT(r->End, x) << "row " << y;
            ASSERT_LE(r->End, source->Width) << "row " << y;
            EXPECT_EQ(GenRunAt(runs, r->End - 1, y), r);
            for (int i = x; i < r->End; ++i) {
                const uint32_t alpha = row[i] >> 24;
                if (r->Kind == GEN_RUN_UNIFORM) {
                    ASSERT_EQ(row[i], r->Color) << "row " << y << " column " << i;
                } else if (r->Kind == GEN_RUN_CLEAR) {
                    ASSERT_EQ(alpha, 0u) << "row " << y << " column " << i;
                } else if (r->Kind == GEN_RUN_OPAQUE) {
                    ASSERT_EQ(alpha, 255u) << "row " << y << " column " << i;
                }
            }
            if (r->Kind == GEN_RUN_UNIFORM) {
                EXPECT_GE(r->End - x, 8) << "row " << y;
            }
            uniform += r->Kind == GEN_RUN_UNIFORM;
            clear += r->Kind == GEN_RUN_CLEAR;
            opaque += r->Kind == GEN_RUN_OPAQUE;
            mixed += r->Kind == GEN_RUN_MIXED;
            x = r->End;
        }
    }
    GenUnlockMemory(source->Surface);
    EXPECT_GT(uniform, 0);
    EXPECT_GT(clear, 0);
    EXPECT_GT(opaque, 0);
    EXPECT_GT(mixed, 0);
}

// Copies, frame copies and tilings (narrow tiles laid out, wide ones straight from the tile,
// one pixel wide or tall) from a source drawn by its runs against the same source drawn plainly:
// copied, blended and faded, under clips that cut rows in the middle of a run.
TEST_F(FastPathTest, DrawingByRunsGivesThePlainPixels) {
    constexpr int kDW = 53, kDH = 31;
    GenBitmap* source = New(77, 23);
    PaintRuns(source, 2);
    // A run of one colour at a tile's left edge that ends inside the tile.
    GenFillRectangle(source, nullptr, 0xFF445566, 20, 1, 30, 23, 0);
    source->FrameWidth = 77;
    source->FrameHeight = 23;
    GenBitmap* plain = New(kDW, kDH);
    GenBitmap* runs = New(kDW, kDH);
    const GenRect clips[] = {{-5, -5, 100, 100}, {3, 2, 50, 29}, {9, 0, 10, 31}, {17, 4, 46, 9}};
    struct Tile {
        int sourceX, sourceY, w, h;
    };
    const Tile tiles[] = {{0, 0, 40, 23}, {5, 1, 12, 21}, {3, 0, 1, 23}, {0, 5, 77, 1}, {31, 2, 9, 7}, {20, 1, 16, 21}};
    int round = 0;
    for (int32_t blend : {0, 1})
        for (int opacity : {255, 200, 1})
            for (const GenRect& clip : clips) {
                auto draw = [&](GenBitmap* d, bool byRuns) {
                    Paint(d, 900 + round, false);
                    for (int op = 0; op < 2 + int(std::size(tiles)); ++op) {
                        // Each draw on its own: the plain one refuses the runs, the other has them.
                        GenForgetOpacity(source);
                        source->RunsAsked = byRuns ? 1 : -1;
                        if (op == 0) {
                            GenCopyBitmap(d, &clip, source, -6, 3, 2, 0, 70, 23, blend, uint8_t(opacity));
                        } else if (op == 1) {
                            GenCopyBitmapFrame(d, &clip, source, 0, 4, -2, 9, 1, 41, 20, blend, uint8_t(opacity));
                        } else {
                            const Tile& t = tiles[op - 2];
                            GenTileBitmapFrame(d, &clip, source, 0, -3 + op, 1, t.sourceX, t.sourceY, 60, 29, t.w,
                                               t.h, blend, uint8_t(opacity));
                        }
                        if (byRuns && op < 2) {
                            ASSERT_NE(source->Runs, nullptr);
                        }
                    }
                };
                draw(plain, false);
                draw(runs, true);
                ++round;
                const auto a = Pixels(plain), b = Pixels(runs);
                ASSERT_EQ(a, b) << "blend " << blend << " opacity " << opacity << " clip " << clip.X1 << ","
                                << clip.Y1 << ": " << Diff(a, b, kDW);
            }
}

// Drawing into a source forgets its runs: a copy after it shows the new pixels.
TEST_F(FastPathTest, ChangedSourceForgetsItsRuns) {
    // A 2 x 1 frame of cells of one colour each, drawn into the source by its runs once known.
    GenBitmap* cells = New(24, 2);
    GenFillRectangle(cells, nullptr, 0xFF445566, 0, 0, 12, 2, 0);
    GenFillRectangle(cells, nullptr, 0xFF778899, 12, 0, 24, 2, 0);
    cells->FrameWidth = 24;
    cells->FrameHeight = 2;
    const GenRect all{0, 0, 40, 10};
    const GenTileCell two[2] = {{all, 2, 1, 14, 6, 0, 0, 12, 2}, {all, 16, 1, 20, 6, 12, 0, 12, 2}};
    struct Case {
        const char* change;
        std::function<void(GenBitmap*)> draw;
    } cases[] = {
        {"a fill", [](GenBitmap* s) { GenFillRectangle(s, nullptr, 0xFF112233, 10, 2, 30, 3, 0); }},
        {"a frame's cells", [&](GenBitmap* s) { GenTileFrameCells(s, cells, 0, two, 2, 0, 255); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GenBitmap* source = New(40, 10);
        GenFillRectangle(source, nullptr, 0xFF336699, 0, 0, 40, 10, 0);
        GenBitmap* d = New(40, 10);
        // Twice: the frame's cells go by their runs the second time.
        for (int i = 0; i < 2; ++i) {
            for (int copies = 0; copies < 2; ++copies)
                GenCopyBitmap(d, nullptr, source, 0, 0, 0, 0, 40, 10, 0, 255);
            ASSERT_NE(source->Runs, nullptr);
            c.draw(source);
            EXPECT_EQ(source->Runs, nullptr);
            for (int copies = 0; copies < 2; ++copies)
                GenCopyBitmap(d, nullptr, source, 0, 0, 0, 0, 40, 10, 0, 255);
            EXPECT_EQ(Pixels(d), Pixels(source));
        }
    }
}

// Within a run, a translucent fill, or a source's run of one colour blended, over an area the run
// filled with one colour and nothing drew over since is written as a fill of the blend's result.
// Made-up scenes of every kind of drawing, each drawn within one run and outside any (where
// nothing is remembered), must give the same pixels after every operation.
TEST_F(FastPathTest, BlendsOverFilledAreasMatchTheBlend) {
    ge_test::StartFontEngine();
    GenFont* font = GenLoadFont(ge_test::FontRecord(13).record);
    ASSERT_NE(font, nullptr);
    constexpr int W = 61, H = 47;
    // Two 12 x 12 frames; rows of one colour (translucent, opaque, clear, faint) and of mixed pixels.
    GenBitmap* source = New(24, 12);
    void* base = GenLockMemory(source->Surface);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x)
            *GenPixelAt(source, base, x, y) = y < 4    ? 0x80336699u
                                              : y < 6  ? 0xFF102030u
                                              : y < 8  ? 0u
                                              : y < 10 ? (x < 12 ? 0x20FFEEDDu : 0xC0405060u)
                                                       : Hash(uint32_t(x * 31 + y));
    GenUnlockMemory(source->Surface);
    GenForgetOpacity(source);
    source->FrameWidth = source->FrameHeight = 12;
    GenBitmap* other = New(W, H);
    GenBitmap* inRun = New(W, H);
    GenBitmap* alone = New(W, H);
    int64_t known = 0;
    for (uint32_t scene = 0; scene < 400; ++scene) {
        // What the run knows of a pixel, it has.
        auto knownHeld = [&](GenBitmap* d, const std::vector<uint32_t>& pixels) {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    uint32_t c = 0;
                    if (!GenKnownColor(d, x, y, &c))
                        continue;
                    ++known;
                    if (pixels[size_t(y * W + x)] != c)
                        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is taken for "
                                                             << c << " but is " << pixels[size_t(y * W + x)];
                }
            return ::testing::AssertionSuccess();
        };
        auto draw = [&](GenBitmap* d, std::vector<std::vector<uint32_t>>& steps) {
            uint32_t seed = scene * 7919u;
            auto next = [&](uint32_t n) { return Hash(++seed) % n; };
            GenRect filled{0, 0, W, H}; // the last opaque fill: blends go inside it half the time
            auto rect = [&]() -> GenRect {
                if (next(2) && !filled.Empty()) {
                    const int32_t x1 = filled.X1 + int32_t(next(uint32_t(filled.X2 - filled.X1)));
                    const int32_t y1 = filled.Y1 + int32_t(next(uint32_t(filled.Y2 - filled.Y1)));
                    return {x1, y1, x1 + 1 + int32_t(next(uint32_t(filled.X2 - x1))),
                            y1 + 1 + int32_t(next(uint32_t(filled.Y2 - y1)))};
                }
                const int32_t x1 = int32_t(next(W + 10)) - 5, y1 = int32_t(next(H + 10)) - 5;
                return {x1, y1, x1 + 1 + int32_t(next(40)), y1 + 1 + int32_t(next(30))};
            };
            auto translucent = [&] { return (Hash(++seed) & 0x00FFFFFFu) | (1 + next(254)) << 24; };
            GenFillRectangle(other, nullptr, 0xFF000000u, 0, 0, W, H, 0);
            GenFillRectangle(d, nullptr, 0xFF000000u | Hash(scene), 0, 0, W, H, 0);
            steps.push_back(Pixels(d));
            for (int op = 0; op < 40; ++op) {
                const GenRect r = rect();
                const GenRect clip = next(4) ? GenRect{-10, -10, W + 10, H + 10} : rect();
                switch (next(24)) {
                case 0:
                case 1:
                case 2: // opaque
                    GenFillRectangle(d, &clip, 0xFF000000u | Hash(++seed), r.X1, r.Y1, r.X2, r.Y2, 1);
                    filled = GenIntersect(GenIntersect(r, clip), {0, 0, W, H});
                    break;
                case 3: // copied, of any alpha
                    GenFillRectangle(d, &clip, Hash(++seed), r.X1, r.Y1, r.X2, r.Y2, 0);
                    filled = GenIntersect(GenIntersect(r, clip), {0, 0, W, H});
                    break;
                case 4:
                case 5:
                case 6:
                case 7:
                case 8: { // half of them strips a pixel or two across, to find an edge drawn past
                    const int32_t across = 1 + int32_t(next(2));
                    const GenRect s = next(2)   ? r
                                      : next(2) ? GenRect{r.X1, r.Y1, r.X1 + across, r.Y2}
                                                : GenRect{r.X1, r.Y1, r.X2, r.Y1 + across};
                    GenFillRectangle(d, &clip, translucent(), s.X1, s.Y1, s.X2, s.Y2, 1);
                    break;
                }
                case 9:
                    GenFillRectangle(d, &clip, 0x00FFFFFFu, r.X1, r.Y1, r.X2, r.Y2, 1);
                    break;
                case 10:
                case 11:
                    GenDrawPixel(d, &clip, translucent(), r.X1, r.Y1, int32_t(next(2)));
                    break;
                case 12:
                    GenDrawLine(d, &clip, translucent(), r.X1, r.Y1, next(3) ? r.X2 : r.X1,
                                next(3) ? r.Y1 : r.Y2, 1);
                    break;
                case 13:
                    GenDrawRectangle(d, &clip, translucent(), r.X1, r.Y1, r.X2, r.Y2, 1);
                    break;
                case 14:
                case 15:
                    GenCopyBitmap(d, &clip, source, r.X1, r.Y1, int32_t(next(6)), int32_t(next(6)),
                                  r.X2 - r.X1, r.Y2 - r.Y1, int32_t(next(3) != 0),
                                  next(2) ? 255 : uint8_t(1 + next(254)));
                    break;
                case 16:
                    GenCopyBitmapFrame(d, &clip, source, int32_t(next(2)), r.X1, r.Y1, 0, int32_t(next(4)),
                                       12, 12, 1, 255);
                    break;
                case 17:
                case 18:
                    GenTileBitmapFrame(d, &clip, source, int32_t(next(2)), r.X1, r.Y1, int32_t(next(3)),
                                       int32_t(next(3)), r.X2 - r.X1, r.Y2 - r.Y1, 4 + int32_t(next(9)),
                                       1 + int32_t(next(6)), 1, next(2) ? 255 : 128);
                    break;
                case 19:
                    GenDrawText(d, &clip, r.X1, r.Y1 + 10, font, u"Hi, ja", 0, 0,
                                next(2) ? translucent() : 0xFFFFFFFFu, 1);
                    break;
                case 20: { // written past the engine, which is then told
                    if (r.X1 >= 0 && r.Y1 >= 0 && r.X1 < W && r.Y1 < H) {
                        void* pixels = GenLockMemory(d->Surface);
                        *GenPixelAt(d, pixels, r.X1, r.Y1) = Hash(++seed);
                        GenUnlockMemory(d->Surface);
                    }
                    GenForgetOpacity(d);
                    break;
                }
                case 22:
                case 23: { // a frame's cells, side by side and one below: each may lie in a filled area
                    const int32_t w = 1 + int32_t(next(12)), h = 1 + int32_t(next(9));
                    GenTileCell cells[3];
                    for (int i = 0; i < 3; ++i) {
                        const int32_t x = r.X1 + (i == 1 ? w : 0), y = r.Y1 + (i == 2 ? h : 0);
                        const int32_t tw = 1 + int32_t(next(4)), th = 1 + int32_t(next(4));
                        const int32_t sx = int32_t(next(uint32_t(13 - tw)));
                        const int32_t sy = int32_t(next(uint32_t(13 - th)));
                        const GenRect cut = next(4) ? GenRect{-10, -10, W + 10, H + 10} : clip;
                        cells[i] = {cut, x, y, w, h, sx, sy, tw, th};
                    }
                    GenTileFrameCells(d, source, int32_t(next(2)), cells, 3, int32_t(next(4) != 0),
                                      next(3) ? 255 : uint8_t(1 + next(254)));
                    break;
                }
                default: // another bitmap
                    GenFillRectangle(other, nullptr, 0xFF000000u | Hash(++seed), r.X1, r.Y1, r.X2, r.Y2, 0);
                    GenCopyBitmap(d, &clip, other, r.X1, r.Y1, r.X1, r.Y1, 9, 9, 1, 255);
                    break;
                }
                steps.push_back(Pixels(d));
                ASSERT_TRUE(knownHeld(d, steps.back())) << "scene " << scene << " after operation " << op;
            }
        };
        std::vector<std::vector<uint32_t>> a, b;
        GenBeginDrawing();
        draw(inRun, a);
        GenEndDrawing();
        draw(alone, b);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_TRUE(a[i] == b[i])
                << "scene " << scene << " after operation " << i << ": " << Diff(a[i], b[i], W);
    }
    EXPECT_GT(known, 0); // the runs did know areas
    GenFreeFont(font);
}
