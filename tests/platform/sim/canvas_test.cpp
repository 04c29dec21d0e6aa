// The simulated display's composition: the OSD laid over the video plane pixel for pixel as the
// straight-alpha "over" defines it, wherever it is placed and whatever the pixels are.
#include "platform/sim/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The plain form: each channel weighted by the source's alpha and the destination's remaining
// alpha, over the alpha of the result.
uint32_t PlainOver(uint32_t d, uint32_t s) {
    const unsigned a = s >> 24, da = d >> 24;
    if (a == 0)
        return d;
    const unsigned oa = a + da * (255 - a) / 255;
    uint32_t out = oa << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned sc = (s >> shift) & 0xFF, t = (d >> shift) & 0xFF;
        const unsigned v = oa ? (sc * a + t * da * (255 - a) / 255) / oa : 0;
        out |= std::min(v, 255u) << shift;
    }
    return out;
}

// Pixels as an OSD has them: runs of clear, of opaque and of other alphas (the edges 1, 127, 128
// and 254 among them), of lengths from one pixel to a few vectors' widths.
std::vector<uint32_t> MadeUpPixels(std::mt19937& rng, size_t n) {
    static const unsigned kAlphas[] = {0, 255, 1, 127, 128, 254};
    std::vector<uint32_t> px;
    while (px.size() < n) {
        const unsigned kind = rng() % 8;
        const size_t run = 1 + rng() % 24;
        for (size_t k = 0; k < run && px.size() < n; ++k) {
            const unsigned a = kind < 6 ? kAlphas[kind] : rng() & 0xFF;
            px.push_back(a << 24 | (rng() & 0xFFFFFF));
        }
    }
    return px;
}

TEST(CanvasOver, MatchesThePlainFormWhereverItIsPlaced) {
    constexpr int kW = 61, kH = 23; // no multiple of a vector's width
    const struct {
        const char* what;
        uint32_t background; // 0: made-up pixels of every alpha
        int width, height, padding, x, y;
    } cases[] = {
        {"opaque, whole canvas", 0xFF102030, kW, kH, 0, 0, 0},
        {"opaque, in the middle, odd size", 0xFF80FF00, 17, 9, 0, 21, 7},
        {"opaque, one pixel", 0xFF000000, 1, 1, 0, 60, 22},
        {"cut left and top", 0xFF445566, 40, 15, 0, -13, -5},
        {"cut right and bottom", 0xFFFFFFFF, 40, 15, 0, 35, 14},
        {"wider and taller than the canvas", 0xFF203040, 90, 40, 0, -7, -9},
        {"rows with a gap after them", 0xFF0000FF, 33, 11, 12, 5, 3},
        {"wholly outside", 0xFF112233, 10, 10, 0, 70, 2},
        {"transparent canvas", 0x00000000, kW, kH, 0, 0, 0},
        {"canvas of every alpha, cut", 0, 50, 20, 4, -3, 6},
    };
    std::mt19937 rng(65);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int pitchPixels = c.width + c.padding;
        const std::vector<uint32_t> src = MadeUpPixels(rng, size_t(pitchPixels) * size_t(c.height));
        sim::Canvas canvas(kW, kH, c.background);
        std::vector<uint32_t> expected(size_t(kW) * kH, c.background);
        if (!c.background) { // made-up pixels laid over the transparent canvas first
            const std::vector<uint32_t> under = MadeUpPixels(rng, expected.size());
            for (size_t i = 0; i < under.size(); ++i)
                expected[i] = PlainOver(0, under[i]);
            canvas.Over(under.data(), kW, kH, kW * 4, 0, 0);
        }

        canvas.Over(src.data(), c.width, c.height, pitchPixels * 4, c.x, c.y);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int cx = c.x + x, cy = c.y + y;
                if (cx >= 0 && cy >= 0 && cx < kW && cy < kH)
                    expected[size_t(cy) * kW + size_t(cx)] =
                        PlainOver(expected[size_t(cy) * kW + size_t(cx)], src[size_t(y) * size_t(pitchPixels) + size_t(x)]);
            }
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(canvas.At(x, y), expected[size_t(y) * kW + size_t(x)]) << "at " << x << "," << y;
    }
}

// Every source and destination channel value at every alpha over an opaque pixel: the form
// that most of a screen takes.
TEST(CanvasOver, EveryValueOverAnOpaquePixel) {
    std::vector<uint32_t> row(256);
    for (unsigned a = 0; a < 256; ++a) {
        for (unsigned v = 0; v < 256; ++v)
            row[v] = a << 24 | v << 16 | (255 - v) << 8 | (v * 37 & 0xFF);
        for (unsigned t = 0; t < 256; t += 5) {
            const uint32_t d = 0xFF000000u | t << 16 | (t * 11 & 0xFF) << 8 | (255 - t);
            sim::Canvas canvas(256, 1, d);
            canvas.Over(row.data(), 256, 1, 256 * 4, 0, 0);
            for (unsigned v = 0; v < 256; ++v)
                ASSERT_EQ(canvas.At(int(v), 0), PlainOver(d, row[v])) << "alpha " << a << " value " << v << " under " << t;
        }
    }
}

} // namespace
