// The cells of a frame drawn together, a destination row at a time, against each cell's tiling on
// its own from the source's plain pixels: frames opaque, translucent and with clear parts, whose
// runs go on across the cells, narrower than two cells, clipped at odd places, over colours the
// drawing run knows and over ones it does not.
#include "kit/GE/GraphicsEngine.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using ge_test::Diff;
using ge_test::Hash;

// Frames of cells cw x 13 (3 cw + 1 x 40: a column and a row left over), two side by side: cells
// narrower than a tiling's direct rows and wider.
constexpr int kFH = 40, kCH = 13;
constexpr int kDW = 170, kDH = 70;

enum Look { kOpaque, kTranslucent, kClearParts, kSoftEdges };

// Frame f: a body of one colour over every cell's rows, a two-pixel border, a stripe of another
// colour from the left corner into the band, odd border pixels in the bottom corner and, in the
// top corner, clear and translucent pixels that change from row to row. The opaque frames' middle
// rows are all alike; the translucent ones and those with clear parts have a row of single odd
// pixels there and rows of other pixels in the middle band. Soft edges: opaque, and each cell's
// left side a few pixels of every alpha, alike down the rows.
void PaintFrames(GenBitmap* b, int cw, Look look, uint32_t seed) {
    const int fw = 3 * cw + 1;
    const uint32_t alpha = look == kTranslucent ? 0xA0000000u : 0xFF000000u;
    const bool varied = look == kTranslucent || look == kClearParts;
    void* base = GenLockMemory(b->Surface);
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < kFH; ++y)
            for (int x = 0; x < fw; ++x) {
                const uint32_t h = Hash(seed + uint32_t(f * 7919 + y * fw + x));
                uint32_t c = alpha | (0x203040u + uint32_t(f) * 0x10u);
                if (x < 2 || y < 2 || x >= 3 * cw - 2 || y >= 3 * kCH - 2)
                    c = alpha | 0x5080B0u;
                else if (y >= 4 && y < 7 && x >= cw - 6 && x < cw + 9)
                    c = 0xFF000000u | (0xC02010u + uint32_t(f));
                else if (varied && y == kCH + 5 && x % 5 == 3)
                    c = h | 0xFF000000u;
                else if (varied && y >= kCH + 7 && y < kCH + 9 && x >= cw && x < 2 * cw)
                    c = alpha | (h & 0x00FFFFFFu); // a band's rows of other pixels
                if (x == 3 * cw - 1 && y >= 2 * kCH + 2)
                    c = h | 0xFF000000u; // the bottom corner's border, unlike the rows above
                if (look == kClearParts && x < 6 && y < 6 && x + y < 6)
                    c = x + y < 4 ? 0 : (h & 0x00FFFFFFu) | 0x60000000u;
                if (look == kClearParts && y >= 2 * kCH && y < 2 * kCH + 4 && x >= cw && x < 2 * cw)
                    c = 0; // clear down the bottom band
                if (look == kSoftEdges && y >= 2 && y < 3 * kCH - 2 && x < 3 * cw && x % cw >= 2 &&
                    x % cw < 7) {
                    // each cell's soft left edge, the same down the rows: opaque, clear, translucent
                    const uint32_t edge[5] = {0xFF7090A0u, 0x00102030u, 0x80C04020u, 0x30FFFFFFu,
                                              0xFF406080u};
                    c = edge[x % cw - 2];
                }
                *GenPixelAt(b, base, f * fw + x, y) = c;
            }
    GenUnlockMemory(b->Surface);
    GenForgetOpacity(b);
    b->FrameWidth = fw;
    b->FrameHeight = kFH;
}

// The nine cells of a frame over r, each cut to the clip, as a frame view lays them out: cells meet
// in the middle of a frame narrower (lower) than two cells; skip leaves a cell out.
std::vector<GenTileCell> FrameCells(int cw, GenRect r, GenRect clip, int skip) {
    const int dw = std::min(cw, (r.X2 - r.X1) / 2), dh = std::min(kCH, (r.Y2 - r.Y1) / 2);
    const int xs[4] = {r.X1, r.X1 + dw, r.X2 - dw, r.X2}, ys[4] = {r.Y1, r.Y1 + dh, r.Y2 - dh, r.Y2};
    std::vector<GenTileCell> cells;
    for (int i = 0; i < 9; ++i) {
        const int col = i % 3, row = i / 3;
        const GenRect cut = GenIntersect(clip, {xs[col], ys[row], xs[col + 1], ys[row + 1]});
        if (i == skip || cut.Empty())
            continue;
        const int x = col == 1 ? xs[1] : col == 2 ? r.X2 - cw : r.X1;
        const int y = row == 1 ? ys[1] : row == 2 ? r.Y2 - kCH : r.Y1;
        cells.push_back({cut, x, y, xs[col + 1] - x, ys[row + 1] - y, col * cw, row * kCH, cw, kCH});
    }
    return cells;
}

class FrameCellsTest : public ge_test::BitmapTest {
protected:
    // What the drawing run knows of the destination's pixels: 0 where it knows nothing.
    static std::vector<uint32_t> Known(GenBitmap* d) {
        std::vector<uint32_t> known(size_t(d->Width * d->Height), 0);
        for (int y = 0; y < d->Height; ++y)
            for (int x = 0; x < d->Width; ++x) {
                uint32_t c = 0;
                if (GenKnownColor(d, x, y, &c))
                    known[size_t(y * d->Width + x)] = c | 0x1; // told apart from nothing known
            }
        return known;
    }
};

} // namespace

// Frames of each look, drawn copied, blended and faded, over a destination of every alpha or
// over a colour filled in the same drawing run (the run then knows what lies under some cells):
// the pixels of the cells drawn together are those of each cell drawn on its own from the plain
// pixels, and the run knows the same of them afterwards.
TEST_F(FrameCellsTest, CellsTogetherGiveEachCellsPixels) {
    GenBitmap* together = New(kDW, kDH);
    GenBitmap* alone = New(kDW, kDH);
    struct Case {
        GenRect frame, clip;
        int skip; // a cell left out (an edge switched off), -1: none
    };
    const Case cases[] = {
        {{3, 2, 80, 60}, {-9, -9, 200, 200}, -1}, // every cell, the bands tiled more than once
        {{3, 2, 80, 60}, {9, 7, 61, 41}, -1},     // cut inside cells and in the middle of runs
        {{3, 2, 80, 60}, {0, 17, 90, 18}, -1},    // one row across the middle
        {{3, 2, 80, 60}, {21, 0, 22, 70}, -1},    // one column
        {{-7, -5, 70, 50}, {0, 0, 90, 70}, 4},    // over the destination's edges, no interior
        {{10, 10, 32, 30}, {0, 0, 90, 70}, -1},   // narrower and lower than two cells
        {{10, 10, 41, 37}, {12, 11, 39, 36}, -1}, // a band of one pixel across and down
        {{20, 5, 88, 69}, {0, 0, 90, 70}, 1},     // no top band
        {{2, 3, 161, 66}, {-1, 0, 170, 70}, -1},  // bands of wide cells several tiles across
        {{2, 3, 161, 66}, {41, 5, 122, 50}, -1},
        {{2, 2, 58, 44}, {0, 0, 90, 70}, -1},     // every cell on the colour filled first
    };
    int round = 0;
    for (int cw : {15, 33}) {
        GenBitmap* source = New(2 * (3 * cw + 1), kFH);
        for (Look look : {kOpaque, kTranslucent, kClearParts, kSoftEdges})
            for (int frame : {0, 1})
                for (int32_t blend : {0, 1})
                    for (int opacity : {255, 130})
                        for (bool under : {false, true})
                            for (const Case& c : cases) {
                                const std::vector<GenTileCell> cells =
                                    FrameCells(cw, c.frame, c.clip, c.skip);
                                auto draw = [&](GenBitmap* d, bool cellsTogether) {
                                    PaintFrames(source, cw, look, uint32_t(round));
                                    // The cells together have the runs; each alone refuses them.
                                    source->RunsAsked = cellsTogether ? 1 : -1;
                                    Paint(d, 50 + round, false);
                                    GenBeginDrawing();
                                    if (under)
                                        GenFillRectangle(d, nullptr, 0xFF336699u, 0, 0, 60, 45, 0);
                                    if (cellsTogether)
                                        GenTileFrameCells(d, source, frame, cells.data(),
                                                          int32_t(cells.size()), blend, uint8_t(opacity));
                                    else
                                        for (const GenTileCell& t : cells)
                                            GenTileBitmapFrame(d, &t.clip, source, frame, t.x, t.y, t.sourceX,
                                                               t.sourceY, t.width, t.height, t.tileWidth,
                                                               t.tileHeight, blend, uint8_t(opacity));
                                    const auto known = Known(d);
                                    GenEndDrawing();
                                    return known;
                                };
                                const auto knownTogether = draw(together, true);
                                ASSERT_NE(source->Runs, nullptr);
                                const auto knownAlone = draw(alone, false);
                                ++round;
                                const auto a = Pixels(together), b = Pixels(alone);
                                ASSERT_EQ(a, b)
                                    << "look " << look << " frame " << frame << " blend " << blend
                                    << " cells " << cw << " opacity " << opacity << " under " << under
                                    << " case " << (&c - cases) << ": " << Diff(a, b, kDW);
                                // Cells that all lie on the colour filled first say where they draw as
                                // one: the run knows nothing of the box around them, else what each
                                // alone leaves it knowing.
                                GenRect box{0, 0, 0, 0};
                                for (const GenTileCell& t : cells) {
                                    const GenRect v = GenIntersect(
                                        GenIntersect(t.clip, {t.x, t.y, t.x + t.width, t.y + t.height}),
                                        {0, 0, kDW, kDH});
                                    if (!v.Empty())
                                        box = box.Empty() ? v
                                                          : GenRect{std::min(box.X1, v.X1), std::min(box.Y1, v.Y1),
                                                                    std::max(box.X2, v.X2), std::max(box.Y2, v.Y2)};
                                }
                                const bool asOne = under && !box.Empty() && box.X2 <= 60 && box.Y2 <= 45;
                                if (!asOne) {
                                    ASSERT_EQ(knownTogether, knownAlone) << "case " << (&c - cases);
                                }
                                for (int y = box.Y1; asOne && y < box.Y2; ++y)
                                    for (int x = box.X1; x < box.X2; ++x)
                                        ASSERT_EQ(knownTogether[size_t(y * kDW + x)], 0u)
                                            << "case " << (&c - cases) << " at " << x << ", " << y;
                                for (size_t i = 0; i < a.size(); ++i)
                                    if (knownTogether[i] != 0) {
                                        ASSERT_EQ(knownTogether[i], a[i] | 0x1) << "pixel " << i;
                                    }
                            }
    }
}

// Cells the row pass does not take (tiles of other pixels many times across, cells over each
// other, a tile outside the frame, a source without runs, opacity 0) are drawn one after the
// other, with the same pixels.
TEST_F(FrameCellsTest, CellsTheRowsDoNotTakeAreDrawnInTurn) {
    GenBitmap* source = New(2 * 46, kFH);
    GenBitmap* together = New(kDW, kDH);
    GenBitmap* alone = New(kDW, kDH);
    const GenRect all{0, 0, kDW, kDH};
    const std::vector<std::vector<GenTileCell>> sets = {
        {{all, 2, 3, 80, 20, 0, kCH + 4, 5, 6}}, // narrow tiles of other pixels
        {{all, 2, 3, 40, 20, 0, 0, 20, 20}, {all, 30, 10, 40, 20, 5, 5, 20, 20}}, // over each other
        {{all, 2, 3, 40, 20, 30, 30, 20, 20}},                                    // past the frame
    };
    int round = 0;
    for (const auto& cells : sets)
        for (int variant = 0; variant < 3; ++variant) {
            const uint8_t opacity = variant == 2 ? 0 : 200;
            auto draw = [&](GenBitmap* d, bool cellsTogether) {
                PaintFrames(source, 15, kClearParts, uint32_t(round));
                source->RunsAsked = variant == 1 ? -1 : 1;
                Paint(d, 80 + round, false);
                if (cellsTogether)
                    GenTileFrameCells(d, source, 1, cells.data(), int32_t(cells.size()), 1, opacity);
                else
                    for (const GenTileCell& t : cells)
                        GenTileBitmapFrame(d, &t.clip, source, 1, t.x, t.y, t.sourceX, t.sourceY, t.width,
                                           t.height, t.tileWidth, t.tileHeight, 1, opacity);
            };
            draw(together, true);
            draw(alone, false);
            ++round;
            const auto a = Pixels(together), b = Pixels(alone);
            ASSERT_EQ(a, b) << "set " << (&cells - sets.data()) << " variant " << variant << ": "
                            << Diff(a, b, kDW);
        }
}
