// Bands of source rows alike in their runs, drawn run by run down the band, and the short fills
// and copies, each against the plain form on made-up bitmaps.
#include "kit/GE/GraphicsEngine.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using ge_test::Diff;
using ge_test::Hash;

enum StretchKind { kOneColour, kClear, kOpaque, kMixed };
struct Stretch {
    int n;
    StretchKind kind;
    uint32_t color; // of one colour
};

// Bands of 1 to 70 rows: each band keeps a row of stretches (one colour, clear, opaque, mixed, of
// lengths around the shortest uniform run) while the pixels of its clear, opaque and mixed
// stretches change from row to row after its first same rows (in the last band, only its last
// stretch's); the next band differs in one stretch's colour or in where one stretch ends (the
// first, of one colour, 13 or 14 pixels long, followed by 9 or 8 opaque ones).
struct Band {
    int rows, same;
};
constexpr Band kBands[] = {{1, 1}, {2, 1}, {3, 3}, {9, 1}, {70, 70}, {1, 1}, {5, 5}, {60, 20}, {4, 1}};
constexpr int kBandHeight = 155;

void PaintBands(GenBitmap* b, uint32_t seed) {
    const int lengths[] = {1, 3, 7, 8, 9, 13, 40};
    const uint32_t alphas[] = {0, 0x01, 0x80, 0xFE, 0xFF};
    auto colour = [&](uint32_t h) { return (Hash(h) & 0x00FFFFFF) | alphas[h % 5] << 24; };
    std::vector<Stretch> row{{13, kOneColour, colour(seed)}, {9, kOpaque, 0}};
    for (int x = 22, i = 0; x < b->Width; ++i) {
        const uint32_t h = Hash(seed * 131u + uint32_t(i));
        const int n = std::min(lengths[h % 7], b->Width - x);
        row.push_back({n, StretchKind((h >> 8) % 4), colour(h >> 3)});
        x += n;
    }
    row.back().kind = kOpaque;
    void* base = GenLockMemory(b->Surface);
    int y = 0;
    for (int band = 0; band < int(std::size(kBands)); ++band) {
        const uint32_t h = Hash(seed + uint32_t(band) * 7u);
        if (band % 2) {
            row[0].color = colour(h);
        } else {
            const int d = row[0].n == 13 ? 1 : -1;
            row[0].n += d;
            row[1].n -= d;
        }
        for (int r = 0, start = y; r < kBands[band].rows; ++r, ++y) {
            uint32_t* p = GenPixelAt(b, base, 0, y);
            const bool last = band + 1 == int(std::size(kBands));
            for (const Stretch& s : row)
                for (int k = 0; k < s.n; ++k, ++p) {
                    const int key = r < kBands[band].same || (last && &s != &row.back()) ? start : y;
                    const uint32_t v = Hash(seed ^ uint32_t(key * 4099 + (p - GenPixelAt(b, base, 0, y))));
                    *p = s.kind == kOneColour ? s.color
                         : s.kind == kClear   ? v & 0x00FFFFFF
                         : s.kind == kOpaque  ? v | 0xFF000000
                                              : (v & 0x00FFFFFF) | (1 + (v >> 24) % 254) << 24;
                }
        }
    }
    GenUnlockMemory(b->Surface);
    GenForgetOpacity(b);
}

class RunBandTest : public ge_test::BitmapTest {
protected:
    // The run table of a band source painted from the seed, locked for reading to the test's end.
    const GenPixelRuns* BandRuns(uint32_t seed) {
        source_ = New(301, kBandHeight);
        PaintBands(source_, seed);
        const void* base = GenLockMemoryToRead(source_->Surface);
        GenRunsOf(source_, base); // learnt on the second draw
        return GenRunsOf(source_, base);
    }
    void TearDown() override {
        if (source_)
            GenUnlockMemory(source_->Surface);
        BitmapTest::TearDown();
    }
    GenBitmap* source_ = nullptr;
};

// The runs of row y, as (end, kind, colour) triples.
std::vector<uint64_t> RowRuns(const GenPixelRuns* runs, int width, int y) {
    std::vector<uint64_t> out;
    for (const GenPixelRun* r = GenRunAt(runs, 0, y);; ++r) {
        out.push_back(uint64_t(r->End) << 40 | uint64_t(r->Kind) << 32 | r->Color);
        if (r->End >= width)
            return out;
    }
}

} // namespace

// Each band is rows of the same runs as its first, and the row after it has others; rows of the
// same pixels end where the pixels change.
TEST_F(RunBandTest, BandsAreTheRowsOfAlikeRuns) {
    const GenPixelRuns* runs = BandRuns(3);
    ASSERT_NE(runs, nullptr);
    const int width = source_->Width;
    int y = 0;
    for (auto [rows, same] : kBands) {
        EXPECT_EQ(GenRunBandEnd(runs, y), y + rows) << "row " << y;
        const auto first = RowRuns(runs, width, y);
        for (int r = y; r < y + rows; ++r) {
            EXPECT_EQ(GenRunBandEnd(runs, r), y + rows) << "row " << r;
            EXPECT_EQ(GenSameRowsEnd(runs, r), r < y + same ? y + same : r + 1) << "row " << r;
            ASSERT_EQ(RowRuns(runs, width, r), first) << "row " << r;
        }
        y += rows;
        if (y < kBandHeight) {
            EXPECT_NE(RowRuns(runs, width, y), first) << "row " << y;
        }
    }
}

// A row of the pixels of the row above it takes that row's runs: every row's runs are those a
// bitmap of its pixels alone is given.
TEST_F(RunBandTest, EachRowHasTheRunsOfItsOwnPixels) {
    constexpr int kWidth = 301;
    GenBitmap* source = New(kWidth, kBandHeight);
    PaintBands(source, 9);
    const auto pixels = Pixels(source);
    const void* base = GenLockMemoryToRead(source->Surface);
    GenRunsOf(source, base);
    const GenPixelRuns* runs = GenRunsOf(source, base);
    ASSERT_NE(runs, nullptr);
    std::vector<std::vector<uint64_t>> rows;
    for (int y = 0; y < kBandHeight; ++y)
        rows.push_back(RowRuns(runs, kWidth, y));
    GenUnlockMemory(source->Surface);
    GenBitmap* alone = New(kWidth, 1);
    for (int y = 0; y < kBandHeight; ++y) {
        void* out = GenLockMemory(alone->Surface);
        std::memcpy(out, &pixels[size_t(y) * kWidth], kWidth * 4);
        GenUnlockMemory(alone->Surface);
        GenForgetOpacity(alone);
        const void* in = GenLockMemoryToRead(alone->Surface);
        GenRunsOf(alone, in);
        const GenPixelRuns* own = GenRunsOf(alone, in);
        ASSERT_NE(own, nullptr) << "row " << y;
        EXPECT_EQ(rows[size_t(y)], RowRuns(own, kWidth, 0)) << "row " << y;
        GenUnlockMemory(alone->Surface);
    }
}

// Copies, frame copies and tilings (one pixel wide or tall, odd, wide, of one colour, over a
// band's end) from the band source drawn by its runs against the same draws without runs:
// copied, blended and faded, under clips that cut runs and bands in the middle. The whole
// copy is wide enough that its bands of 60 and 70 rows go in more than one slice.
TEST_F(RunBandTest, BandsDrawThePlainPixels) {
    constexpr int kDW = 320, kDH = 160;
    GenBitmap* source = New(301, kBandHeight);
    PaintBands(source, 5);
    source->FrameWidth = 100;
    source->FrameHeight = kBandHeight;
    GenBitmap* plain = New(kDW, kDH);
    GenBitmap* banded = New(kDW, kDH);
    const GenRect clips[] = {{-5, -5, 400, 400}, {7, 3, 250, 140}, {150, 0, 151, kDH}, {13, 40, 200, 45}};
    struct Tile {
        int frame, sourceX, sourceY, w, h;
    };
    const Tile tiles[] = {{0, 4, 0, 1, 40},  {1, 0, 14, 77, 1}, {2, 3, 5, 13, 7}, {1, 10, 10, 77, 20},
                          {0, 1, 0, 11, 91}, {0, 2, 12, 9, 4},  {2, 0, 0, 100, 91}};
    int round = 0;
    for (int32_t blend : {0, 1})
        for (int opacity : {255, 200, 1})
            for (const GenRect& clip : clips) {
                auto draw = [&](GenBitmap* d, bool byRuns) {
                    Paint(d, 700 + round);
                    for (int op = 0; op < 2 + int(std::size(tiles)); ++op) {
                        GenForgetOpacity(source);
                        source->RunsAsked = byRuns ? 1 : -1;
                        if (op == 0) {
                            GenCopyBitmap(d, &clip, source, 9, 2, 0, 0, 301, kBandHeight, blend, uint8_t(opacity));
                        } else if (op == 1) {
                            GenCopyBitmapFrame(d, &clip, source, 1, 40, 5, 3, 4, 90, 80, blend, uint8_t(opacity));
                        } else {
                            const Tile& t = tiles[op - 2];
                            GenTileBitmapFrame(d, &clip, source, t.frame, -3 + op, 1, t.sourceX, t.sourceY, 300, 155,
                                               t.w, t.h, blend, uint8_t(opacity));
                        }
                        if (byRuns && op == 0) {
                            ASSERT_NE(source->Runs, nullptr);
                        }
                    }
                };
                draw(plain, false);
                draw(banded, true);
                ++round;
                const auto a = Pixels(plain), b = Pixels(banded);
                ASSERT_EQ(a, b) << "blend " << blend << " opacity " << opacity << " clip " << clip.X1 << ","
                                << clip.Y1 << ": " << Diff(a, b, kDW);
            }
}

// Copies drawn again and again from a source whose runs stay known take the way worked out for
// the same rectangle, blending and opacity before: rectangles that differ in one of them only,
// drawn in turn (more of them than are kept, so older ones are worked out again), each against
// the same draw from a twin source drawn without runs.
TEST_F(RunBandTest, RepeatedCopiesDrawThePlainPixels) {
    constexpr int kDW = 320, kDH = 160;
    GenBitmap* byRuns = New(301, kBandHeight);
    GenBitmap* twin = New(301, kBandHeight);
    PaintBands(byRuns, 17);
    PaintBands(twin, 17);
    twin->RunsAsked = -1;
    byRuns->RunsAsked = 1;
    GenBitmap* a = New(kDW, kDH);
    GenBitmap* b = New(kDW, kDH);
    Paint(a, 91);
    Paint(b, 91);
    struct Rect {
        int x, y, w, h;
    };
    // Alike but for their top, their height, their left or their width.
    const Rect rects[] = {{0, 0, 301, 155}, {0, 3, 301, 90}, {0, 3, 301, 91}, {5, 3, 200, 91},
                          {6, 3, 200, 91},  {6, 3, 199, 91}, {20, 70, 70, 70}};
    int draws = 0;
    for (int round = 0; round < 3; ++round)
        for (const Rect& r : rects)
            for (int32_t blend : {1, 0})
                for (int opacity : {255, 200, 255}) {
                    const int at = (draws * 7) % 20;
                    for (auto [d, s] : {std::pair{a, byRuns}, std::pair{b, twin}})
                        GenCopyBitmap(d, nullptr, s, at, at / 2, r.x, r.y, r.w, r.h, blend, uint8_t(opacity));
                    ++draws;
                    ASSERT_NE(byRuns->Runs, nullptr);
                    const auto want = Pixels(b), got = Pixels(a);
                    ASSERT_EQ(want, got) << "round " << round << " from " << r.x << "," << r.y << " " << r.w << "x"
                                         << r.h << " blend " << blend << " opacity " << opacity << ": "
                                         << Diff(want, got, kDW);
                }
}

// Fills and copies of every short width, and a few long ones, at every alignment: exactly their
// pixels written and none next to them, for a fill of one row and of two.
TEST_F(RunBandTest, ShortFillsAndCopiesWriteTheirPixelsOnly) {
    constexpr int kW = 80, kH = 4;
    GenBitmap* source = New(kW, kH);
    Paint(source, 11);
    const auto from = Pixels(source);
    GenBitmap* d = New(kW, kH);
    for (int width = 1; width <= 70; width += width < 40 ? 1 : 15)
        for (int x = 0; x < 4; ++x) {
            Paint(d, 800 + width);
            auto want = Pixels(d);
            GenFillRectangle(d, nullptr, 0xFF13579B, x, 1, x + width, 2, 0);
            for (int i = x; i < x + width; ++i)
                want[kW + i] = 0xFF13579B;
            ASSERT_EQ(Pixels(d), want) << "fill of " << width << " at " << x;
            GenFillRectangle(d, nullptr, 0xFF2468AC, x + 1, 2, x + 1 + width, 4, 0);
            for (int i = x + 1; i < x + 1 + width; ++i)
                want[2 * kW + i] = want[3 * kW + i] = 0xFF2468AC;
            ASSERT_EQ(Pixels(d), want) << "fill of two rows of " << width << " at " << x + 1;

            source->RunsAsked = -1; // copied as it is
            GenCopyBitmap(d, nullptr, source, x + 1, 0, x, 2, width, 1, 0, 255);
            for (int i = 0; i < width; ++i)
                want[x + 1 + i] = from[2 * kW + x + i];
            ASSERT_EQ(Pixels(d), want) << "copy of " << width << " at " << x;
        }
}

// A lookup that starts from any run's index, in range or not, finds the run that holds the
// column and leaves its index for the next row.
TEST_F(RunBandTest, LookupFromAnIndexFindsTheRun) {
    const GenPixelRuns* runs = BandRuns(9);
    ASSERT_NE(runs, nullptr);
    for (int y = 0; y < kBandHeight; y += 3)
        for (int x = 0; x < source_->Width; x += 7)
            for (int32_t from = 0; from < 50; from += 3) {
                int32_t index = from;
                const GenPixelRun* want = GenRunAt(runs, x, y);
                ASSERT_EQ(GenRunNear(runs, x, y, &index), want) << "row " << y << " column " << x << " from " << from;
                ASSERT_EQ(GenRunAt(runs, 0, y) + index, want) << "row " << y << " column " << x << " from " << from;
            }
}

// Rows of an icon, each its own band: short stretches of every kind (one colour solid, faded or
// clear; opaque, clear, mixed) next to each other go as one stretch of source pixels, and ones
// of 31 to 65 pixels, short and long, around them, copied or blended, against the plain
// copy or blend. Every row starts with a different stretch, so each kind meets each other.
TEST_F(RunBandTest, ShortRunsTogetherDrawThePlainPixels) {
    const Stretch kinds[] = {{0, kOneColour, 0xFF113857}, {0, kOneColour, 0x80FFFFFF},
                             {0, kOneColour, 0x00102030}, {0, kOpaque, 0},
                             {0, kClear, 0},              {0, kMixed, 0}};
    const int lengths[] = {1, 2, 8, 9, 31, 33, 63, 64, 65, 3, 12};
    constexpr int kW = 330, kRows = 48;
    GenBitmap* source = New(kW, kRows);
    void* base = GenLockMemory(source->Surface);
    for (int y = 0; y < kRows; ++y) {
        uint32_t* p = GenPixelAt(source, base, 0, y);
        for (int x = 0, i = y; x < kW; ++i) {
            Stretch s = kinds[(i + i / 6) % 6];
            s.n = std::min(lengths[(i * 5 + y) % 11], kW - x);
            for (int k = 0; k < s.n; ++k, ++x) {
                const uint32_t v = Hash(uint32_t(y * 4099 + x));
                p[x] = s.kind == kOneColour ? s.color
                       : s.kind == kClear   ? v & 0x00FFFFFF
                       : s.kind == kOpaque  ? v | 0xFF000000
                                            : (v & 0x00FFFFFF) | (1 + (v >> 24) % 254) << 24;
            }
        }
    }
    GenUnlockMemory(source->Surface);
    GenForgetOpacity(source);
    GenBitmap* plain = New(kW + 4, kRows);
    GenBitmap* byRuns = New(kW + 4, kRows);
    for (int32_t blend : {0, 1})
        for (int opacity : {255, 140})
            for (int x : {0, 7}) {
                auto draw = [&](GenBitmap* d, bool runs) {
                    Paint(d, 40 + uint32_t(x));
                    GenForgetOpacity(source);
                    source->RunsAsked = runs ? 1 : -1;
                    GenCopyBitmap(d, nullptr, source, 2, 0, x, 0, kW - x, kRows, blend, uint8_t(opacity));
                    if (runs) {
                        ASSERT_NE(source->Runs, nullptr);
                    }
                };
                draw(plain, false);
                draw(byRuns, true);
                const auto a = Pixels(plain), b = Pixels(byRuns);
                ASSERT_EQ(a, b) << "blend " << blend << " opacity " << opacity << " from " << x << ": "
                                << Diff(a, b, kW + 4);
            }
}
