// The engine's software blending of copies, tiles and fills against DirectFB's own blended
// blit and fill on the same pixels: every source alpha x source colour x destination colour
// of a channel, every opacity, and rectangles of every small width at odd places.
#include "kit/GE/GenBlend.h"
#include "kit/GE/GraphicsEngine.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using ge_test::Diff;

using ge_test::Hash;

// DirectFB's blended (or plain) blit and fill with the blending the engine asks for.
void DirectFBBlit(GenBitmap* d, GenBitmap* s, const DFBRectangle& from, int x, int y, uint8_t opacity,
                  bool blend = true) {
    IDirectFBSurface* surface = d->Surface;
    if (!blend) {
        surface->SetBlittingFlags(surface, DSBLIT_NOFX);
        surface->Blit(surface, s->Surface, &from, x, y);
        return;
    }
    surface->SetSrcBlendFunction(surface, DSBF_ONE);
    surface->SetDstBlendFunction(surface, DSBF_INVSRCALPHA);
    surface->SetColor(surface, 0, 0, 0, opacity);
    surface->SetBlittingFlags(surface, static_cast<DFBSurfaceBlittingFlags>(
                                           DSBLIT_BLEND_ALPHACHANNEL | DSBLIT_SRC_PREMULTIPLY |
                                           (opacity == 255 ? 0 : DSBLIT_BLEND_COLORALPHA)));
    surface->Blit(surface, s->Surface, &from, x, y);
}

void DirectFBFill(GenBitmap* d, uint32_t color, int x, int y, int w, int h) {
    IDirectFBSurface* s = d->Surface;
    s->SetColor(s, uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color), uint8_t(color >> 24));
    s->SetSrcBlendFunction(s, DSBF_ONE);
    s->SetDstBlendFunction(s, DSBF_INVSRCALPHA);
    s->SetDrawingFlags(s, static_cast<DFBSurfaceDrawingFlags>(DSDRAW_BLEND | DSDRAW_SRC_PREMULTIPLY));
    s->FillRectangle(s, x, y, w, h);
}

class SoftwareBlendTest : public ge_test::BitmapTest {
protected:
    template <class F> static void Paint(GenBitmap* b, F pixel) {
        void* base = GenLockMemory(b->Surface);
        for (int y = 0; y < b->Height; ++y)
            for (int x = 0; x < b->Width; ++x)
                *GenPixelAt(b, base, x, y) = pixel(x, y);
        GenUnlockMemory(b->Surface);
        GenForgetOpacity(b);
    }
    // A 2 x 2 grid of frames of w x h in a pattern of its own, opaque or of every alpha.
    GenBitmap* Frames(int w, int h, bool opaque) {
        GenBitmap* b = New(2 * w, 2 * h);
        Paint(b, [opaque](int x, int y) { return Hash(uint32_t(y * 1000 + x)) | (opaque ? 0xFF000000u : 0); });
        b->FrameWidth = w;
        b->FrameHeight = h;
        return b;
    }
};

// Source pixel (x, y): alpha y, and x in each colour channel in another order, so that every
// channel meets every (alpha, colour) pair; the destination runs every value through each
// channel, the alpha included.
uint32_t SourceOf(int x, int y) {
    return uint32_t(y) << 24 | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t(x ^ 0x5A);
}
uint32_t DestinationOf(int d) {
    return uint32_t(d) << 24 | uint32_t(255 - d) << 16 | uint32_t(d ^ 0xA5) << 8 | uint32_t(d);
}

// Full opacity, exhaustively: 256 destination values for the 65536 source pixels.
TEST_F(SoftwareBlendTest, BlendedCopyEqualsDirectFBForEveryAlphaColourAndDestination) {
    GenBitmap* source = New(256, 256);
    Paint(source, SourceOf);
    GenBitmap* ours = New(256, 256);
    GenBitmap* theirs = New(256, 256);
    for (int d = 0; d < 256; ++d) {
        Paint(ours, [d](int, int) { return DestinationOf(d); });
        Paint(theirs, [d](int, int) { return DestinationOf(d); });
        GenCopyBitmap(ours, nullptr, source, 0, 0, 0, 0, 256, 256, 1, 255);
        DirectFBBlit(theirs, source, {0, 0, 256, 256}, 0, 0, 255);
        const auto a = Pixels(ours), b = Pixels(theirs);
        ASSERT_EQ(a, b) << "destination " << d << ": " << Diff(a, b, 256);
    }
}

// Every opacity over every source pixel, with destinations of every value spread over the
// pixels, and every destination value for a few opacities.
TEST_F(SoftwareBlendTest, FadedCopyEqualsDirectFBForEveryOpacity) {
    GenBitmap* source = New(256, 256);
    Paint(source, SourceOf);
    GenBitmap* ours = New(256, 256);
    GenBitmap* theirs = New(256, 256);
    auto compare = [&](int opacity, auto destination) {
        Paint(ours, destination);
        Paint(theirs, destination);
        GenCopyBitmap(ours, nullptr, source, 0, 0, 0, 0, 256, 256, 1, uint8_t(opacity));
        DirectFBBlit(theirs, source, {0, 0, 256, 256}, 0, 0, uint8_t(opacity));
        const auto a = Pixels(ours), b = Pixels(theirs);
        ASSERT_EQ(a, b) << "opacity " << opacity << ": " << Diff(a, b, 256);
    };
    for (int opacity = 1; opacity < 255; ++opacity)
        compare(opacity, [opacity](int x, int y) { return Hash(uint32_t(opacity << 16 | y << 8 | x)); });
    for (int opacity : {1, 2, 127, 128, 254})
        for (int d = 0; d < 256; d += 3)
            compare(opacity, [d](int, int) { return DestinationOf(d); });
}

// Every colour alpha x colour value x destination value.
TEST_F(SoftwareBlendTest, BlendedFillEqualsDirectFBForEveryColourAndDestination) {
    GenBitmap* ours = New(256, 1);
    GenBitmap* theirs = New(256, 1);
    for (int alpha = 1; alpha < 255; ++alpha)
        for (int value = 0; value < 256; ++value) {
            Paint(ours, [](int x, int) { return DestinationOf(x); });
            Paint(theirs, [](int x, int) { return DestinationOf(x); });
            const uint32_t color = uint32_t(alpha) << 24 | SourceOf(value, 0);
            GenFillRectangle(ours, nullptr, color, 0, 0, 256, 1, 1);
            DirectFBFill(theirs, color, 0, 0, 256, 1);
            const auto a = Pixels(ours), b = Pixels(theirs);
            ASSERT_EQ(a, b) << "colour " << std::hex << color << ": " << Diff(a, b, 256);
        }
}

// Rectangles of every width up to 11 (the rows' ends) at odd places in an odd-sized
// destination, for copies (blended and plain), frame copies, tiles and fills, at full and
// partial opacity.
TEST_F(SoftwareBlendTest, OddRectanglesEqualDirectFB) {
    constexpr int kW = 37, kH = 29;
    GenBitmap* source = Frames(13, 9, false);
    GenBitmap* opaque = Frames(13, 9, true);
    GenBitmap* ours = New(kW, kH);
    GenBitmap* theirs = New(kW, kH);
    int round = 0;
    auto start = [&] {
        ++round;
        Paint(ours, [round](int x, int y) { return Hash(uint32_t(round << 16 | y << 8 | x)); });
        Paint(theirs, [round](int x, int y) { return Hash(uint32_t(round << 16 | y << 8 | x)); });
    };
    auto check = [&](const char* what, int w, int opacity) {
        const auto a = Pixels(ours), b = Pixels(theirs);
        ASSERT_EQ(a, b) << what << " width " << w << " opacity " << opacity << ": " << Diff(a, b, kW);
    };
    for (int opacity : {255, 200, 77})
        for (int w = 1; w <= 11; ++w) {
            const int x = kW - w - (w % 3), y = w % 5, sx = (w * 7) % (26 - w), sy = w % 4;
            start();
            GenCopyBitmap(ours, nullptr, source, x, y, sx, sy, w, 9, 1, uint8_t(opacity));
            DirectFBBlit(theirs, source, {sx, sy, w, 9}, x, y, uint8_t(opacity));
            check("copy", w, opacity);

            start();
            GenCopyBitmap(ours, nullptr, source, x, y, sx, sy, w, 9, 0, uint8_t(opacity));
            DirectFBBlit(theirs, source, {sx, sy, w, 9}, x, y, uint8_t(opacity), false);
            check("plain copy", w, opacity);

            // Frame 3 is the lower right one; cut at the destination's right edge.
            start();
            GenCopyBitmapFrame(ours, nullptr, source, 3, kW - w + 2, 20, 1, 0, w, 9, 1, uint8_t(opacity));
            DirectFBBlit(theirs, source, {13 + 1, 9, w - 2, 9}, kW - w + 2, 20, uint8_t(opacity));
            check("frame", w, opacity);

            // Tiles of w x 2 of frame 1 from (2, 3) over a 23 x 7 area at (5, 4), of the blended
            // source and of an opaque one (copied), the area cut on the left by a clip.
            for (GenBitmap* tiled : {source, opaque}) {
                start();
                const GenRect clip{6, 0, kW, kH};
                GenTileBitmapFrame(ours, &clip, tiled, 1, 5, 4, 2, 3, 23, 7, w, 2, 1, uint8_t(opacity));
                for (int ty = 4; ty < 11; ty += 2)
                    for (int tx = 5; tx < 28; tx += w) {
                        const int cut = std::max(0, 6 - tx), tw = std::min(w, 28 - tx) - cut;
                        if (tw > 0)
                            DirectFBBlit(theirs, tiled, {13 + 2 + cut, 3, tw, std::min(2, 11 - ty)}, tx + cut, ty,
                                         uint8_t(opacity));
                    }
                check(tiled == source ? "tiles" : "opaque tiles", w, opacity);
            }

            start();
            const uint32_t color = uint32_t(opacity == 255 ? 100 : opacity) << 24 | (Hash(uint32_t(w)) & 0xFFFFFF);
            GenFillRectangle(ours, nullptr, color, x, kH - 3, x + w, kH + 5, 1);
            DirectFBFill(theirs, color, x, kH - 3, w, 3);
            check("fill", w, opacity);
        }
}

// Wide opaque tiles (copied row by row from the tile) against one DirectFB blit per tile: the
// grid's phase cut by a clip on the left, a last tile cut on the right and at the bottom.
TEST_F(SoftwareBlendTest, WideCopiedTilesEqualDirectFB) {
    constexpr int kW = 211, kH = 23;
    GenBitmap* source = Frames(45, 7, true);
    GenBitmap* ours = New(kW, kH);
    GenBitmap* theirs = New(kW, kH);
    for (int w : {32, 33, 40, 45}) {
        Paint(ours, [](int x, int y) { return Hash(uint32_t(y << 8 | x)); });
        Paint(theirs, [](int x, int y) { return Hash(uint32_t(y << 8 | x)); });
        const GenRect clip{9, 0, kW, kH};
        // Frame 3 from (0, 1), tiles w x 5 over 190 x 19 at (3, 2).
        GenTileBitmapFrame(ours, &clip, source, 3, 3, 2, 0, 1, 190, 19, w, 5, 1, 255);
        for (int ty = 2; ty < 21; ty += 5)
            for (int tx = 3; tx < 193; tx += w) {
                const int cut = std::max(0, 9 - tx), tw = std::min(w, 193 - tx) - cut;
                if (tw > 0)
                    DirectFBBlit(theirs, source, {45 + cut, 7 + 1, tw, std::min(5, 21 - ty)}, tx + cut, ty, 255,
                                 false);
            }
        const auto a = Pixels(ours), b = Pixels(theirs);
        ASSERT_EQ(a, b) << "tile width " << w << ": " << Diff(a, b, kW);
    }
}

// The portable rows (the build without SSE2) against the ones in use, on the same inputs
// and on every row length up to 17: the widest forms the processor has (AVX-512, AVX2), the
// AVX2 forms and the SSE2 forms.
class SoftwareBlendRows : public ::testing::TestWithParam<GenBlendForm> {
protected:
    void SetUp() override { GenBlendUseAtMost(GetParam()); }
    void TearDown() override { GenBlendUseAtMost(GenBlendForm::Widest); }
};

INSTANTIATE_TEST_SUITE_P(Forms, SoftwareBlendRows,
                         ::testing::Values(GenBlendForm::Widest, GenBlendForm::Avx2, GenBlendForm::Sse2),
                         [](const auto& info) {
                             return info.param == GenBlendForm::Sse2   ? "Sse2"
                                    : info.param == GenBlendForm::Avx2 ? "Avx2"
                                                                       : "Widest";
                         });

TEST_P(SoftwareBlendRows, PortableRowsEqualTheOnesInUse) {
    std::vector<uint32_t> in(65536), base(65536);
    for (int i = 0; i < 65536; ++i)
        in[i] = SourceOf(i & 255, i >> 8);
    for (int opacity : {255, 254, 128, 77, 1})
        for (int d = 0; d < 256; d += opacity == 255 ? 1 : 5) {
            for (int i = 0; i < 65536; ++i)
                base[i] = d == 0 ? Hash(uint32_t(i)) : DestinationOf(d);
            std::vector<uint32_t> a = base, b = base;
            GenBlendSourceRow(a.data(), in.data(), 65536, uint8_t(opacity));
            GenBlendSourceRowGeneric(b.data(), in.data(), 65536, uint8_t(opacity));
            ASSERT_EQ(a, b) << "opacity " << opacity << " destination " << d;
        }
    for (int alpha = 1; alpha < 255; ++alpha) {
        for (int i = 0; i < 256; ++i)
            base[i] = DestinationOf(i);
        const uint32_t color = uint32_t(alpha) << 24 | (Hash(uint32_t(alpha)) & 0xFFFFFF);
        std::vector<uint32_t> a(base.begin(), base.begin() + 256), b = a;
        GenBlendColorRow(a.data(), 256, color);
        GenBlendColorRowGeneric(b.data(), 256, color);
        ASSERT_EQ(a, b) << "colour " << std::hex << color;
    }
    // Glyph rows: every coverage over every destination value, for every alpha of a grey
    // colour, of the one-bit table and of a table that is no multiple of its first entry.
    std::vector<uint8_t> coverage(65536);
    for (int i = 0; i < 65536; ++i)
        coverage[i] = uint8_t(((i >> 8) & 15) | (i & 0x1000 ? 0x30 : 0)); // the high bits are ignored
    for (int alpha = 0; alpha < 256; ++alpha)
        for (int kind = 0; kind < 3; ++kind) {
            GenTextWeights w;
            for (int i = 0; i < 16; ++i)
                w.table[i] = kind == 0 ? i * (alpha / 15) : kind == 1 ? (i == 1 ? alpha : 0) : (i * 7 + alpha) % 256;
            w.Spread(Hash(uint32_t(alpha * 3 + kind)));
            for (int i = 0; i < 65536; ++i)
                base[i] = DestinationOf(i & 255);
            std::vector<uint32_t> a = base, b = base;
            GenBlendCoverage(a.data(), 256, coverage.data(), 256, 256 - alpha % 4, 256, w);
            GenBlendCoverageGeneric(b.data(), 256, coverage.data(), 256, 256 - alpha % 4, 256, w);
            ASSERT_EQ(a, b) << "alpha " << alpha << " table " << kind;
        }
    // Coverage that changes from pixel to pixel, with clear stretches of every length up to 17 at
    // every phase of the wide groups, so that each pixel's weight must reach its own pixel; the
    // block's pitches differ from its width.
    constexpr int kWidth = 61, kRows = 9, kOutPitch = 64, kCoveragePitch = 67;
    for (int clear = 1; clear <= 17; ++clear)
        for (uint32_t color : {0xFFE0C0A0u, 0x80102030u}) {
            std::vector<uint8_t> c(kRows * kCoveragePitch);
            for (size_t i = 0; i < c.size(); ++i)
                c[i] = (i / size_t(clear)) % 2 ? 0 : uint8_t(Hash(uint32_t(i * 7 + size_t(clear))) & 15);
            GenTextWeights w;
            for (int i = 0; i < 16; ++i)
                w.table[i] = i * (int(color >> 24) / 15);
            w.Spread(color);
            std::vector<uint32_t> a(kRows * kOutPitch);
            for (size_t i = 0; i < a.size(); ++i)
                a[i] = Hash(uint32_t(i + 977));
            std::vector<uint32_t> b = a;
            GenBlendCoverage(a.data(), kOutPitch, c.data(), kCoveragePitch, kWidth, kRows, w);
            GenBlendCoverageGeneric(b.data(), kOutPitch, c.data(), kCoveragePitch, kWidth, kRows, w);
            ASSERT_EQ(a, b) << "clear stretches of " << clear << ", colour " << std::hex << color;
        }
    // Runs of clear, solid and partial pixels of every length up to 9, so that groups of the
    // wide forms are all clear, all solid or mixed at every phase; clear pixels keep colour.
    for (int run = 1; run <= 9; ++run) {
        const uint32_t alphas[] = {0, 255, 0, 128, 255, 1, 254};
        std::vector<uint32_t> runs(4099);
        for (size_t i = 0; i < runs.size(); ++i)
            runs[i] = alphas[(i / size_t(run)) % std::size(alphas)] << 24 | (Hash(uint32_t(i)) & 0xFFFFFF);
        for (int opacity : {255, 200}) {
            std::vector<uint32_t> a(runs.size()), b;
            for (size_t i = 0; i < a.size(); ++i)
                a[i] = Hash(uint32_t(i * 31 + size_t(run)));
            b = a;
            GenBlendSourceRow(a.data(), runs.data(), int32_t(runs.size()), uint8_t(opacity));
            GenBlendSourceRowGeneric(b.data(), runs.data(), int32_t(runs.size()), uint8_t(opacity));
            ASSERT_EQ(a, b) << "run " << run << " opacity " << opacity;
        }
    }
    for (int n = 0; n <= 17; ++n) {
        // Pixels past the row's end stay as they are.
        std::vector<uint32_t> a(20, 0x12345678u), b(20, 0x12345678u), src(20, 0x80FF00FFu);
        GenBlendSourceRow(a.data() + 1, src.data(), n, 200);
        GenBlendSourceRowGeneric(b.data() + 1, src.data(), n, 200);
        EXPECT_EQ(a, b) << "length " << n;
        EXPECT_EQ(a[0], 0x12345678u);
        EXPECT_EQ(a[size_t(n) + 1], 0x12345678u) << "length " << n;
        GenBlendColorRow(a.data() + 1, n, 0x40102030u);
        GenBlendColorRowGeneric(b.data() + 1, n, 0x40102030u);
        EXPECT_EQ(a, b) << "length " << n;
        EXPECT_EQ(a[size_t(n) + 1], 0x12345678u) << "length " << n;
        GenTextWeights w;
        for (int i = 0; i < 16; ++i)
            w.table[i] = i * 17;
        w.Spread(0xFF8040C0u);
        uint8_t full[20];
        std::fill(std::begin(full), std::end(full), uint8_t(15));
        GenBlendCoverage(a.data() + 1, 0, full, 0, n, 1, w);
        GenBlendCoverageGeneric(b.data() + 1, 0, full, 0, n, 1, w);
        EXPECT_EQ(a, b) << "length " << n;
        EXPECT_EQ(a[size_t(n) + 1], 0x12345678u) << "length " << n;
    }
}

// Blends over one colour take each pixel's result from that colour's, worked out once: a
// destination of one colour with islands of others (at the first, a middle and the last pixel of
// the wide groups) and a second colour further on, for block widths that are no multiple of the
// groups, against the portable rows.
TEST_P(SoftwareBlendRows, BlendsOverOneColourEqualThePortableRows) {
    constexpr int kRows = 5, kOutPitch = 83, kCoveragePitch = 90;
    auto destination = [](int width, uint32_t under, uint32_t other) {
        std::vector<uint32_t> d(kRows * kOutPitch, under);
        for (int row = 0; row < kRows; ++row) {
            uint32_t* r = d.data() + row * kOutPitch;
            for (int x = 0; x < width; ++x)
                if (x >= 2 * width / 3)
                    r[x] = other; // a second colour
            for (int x : {row, 7 + row, 15 + 16 * row, 16 + row})
                if (x < width / 2)
                    r[x] = Hash(uint32_t(x * 5 + row)); // islands
        }
        return d;
    };
    const uint32_t unders[][2] = {{0xFF203040u, 0xFF203041u}, {0x00000000u, 0x80FFFFFFu}, {0xFFFFFFFFu, 0x12345678u}};
    for (const auto& u : unders)
        for (int width = 1; width <= 80; width += width < 20 ? 1 : 7) {
            // Coverage of every value, with clear stretches and stray high bits.
            std::vector<uint8_t> c(kRows * kCoveragePitch);
            for (size_t i = 0; i < c.size(); ++i) {
                const int stray = i % 7 ? 0 : i % 2 ? 0x30 : 0x90; // the top bit among them
                c[i] = (i / 5) % 3 == 0 ? 0 : uint8_t((Hash(uint32_t(i + size_t(width))) & 15) | stray);
            }
            for (uint32_t color : {0xFFE0C0A0u, 0x80102030u, 0x1EFF00FFu}) {
                GenTextWeights w;
                for (int i = 0; i < 16; ++i)
                    w.table[i] = i * (int(color >> 24) / 15);
                w.Spread(color);
                std::vector<uint32_t> a = destination(width, u[0], u[1]), b = a;
                GenBlendCoverage(a.data(), kOutPitch, c.data(), kCoveragePitch, width, kRows, w);
                GenBlendCoverageGeneric(b.data(), kOutPitch, c.data(), kCoveragePitch, width, kRows, w);
                ASSERT_EQ(a, b) << "text of width " << width << " colour " << std::hex << color << " over " << u[0];
                a = destination(width, u[0], u[1]);
                b = a;
                for (int row = 0; row < kRows; ++row) {
                    GenBlendColorRow(a.data() + row * kOutPitch, width, color);
                    GenBlendColorRowGeneric(b.data() + row * kOutPitch, width, color);
                }
                ASSERT_EQ(a, b) << "fill of width " << width << " colour " << std::hex << color << " over " << u[0];
            }
        }
}

} // namespace
