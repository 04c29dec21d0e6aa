// Drawing: DirectFB copies, frames, tiles, stretches and fills; software pixels, spans,
// outlines, Wu lines and palette copies, all read back from the surfaces.
#include "kit/GE/GenColor.h"
#include "kit/GE/GraphicsEngine.h"
#include "kit/GE/WuLine.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>


namespace {

using ge_test::ErrorText;
using ge_test::Printed;

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
        ge_test::CaptureOutput();
        dst_ = GenCreateBitmap(64, 48, 0);
        ASSERT_NE(dst_, nullptr);
    }
    void TearDown() override {
        for (GenBitmap* b : owned_)
            GenFreeBitmap(b);
        GenFreeBitmap(dst_);
        JqSetOutput(nullptr);
    }
    uint32_t At(int x, int y) const { return testing_support::ReadPixel(dst_->Surface, x, y); }
    void Fill(GenBitmap* b, uint32_t c) { GenFillRectangle(b, nullptr, c, 0, 0, b->Width, b->Height, 0); }
    // A source whose pixel (x, y) is opaque with red x and green y.
    GenBitmap* Coded(int w, int h, int32_t frameW = 0, int32_t frameH = 0) {
        GenBitmap* b = GenCreateBitmap(w, h, 0);
        void* base = GenLockMemory(b->Surface);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                *GenPixelAt(b, base, x, y) = Code(x, y);
        GenUnlockMemory(b->Surface);
        if (frameW) {
            b->FrameWidth = frameW;
            b->FrameHeight = frameH;
        }
        owned_.push_back(b);
        return b;
    }
    static uint32_t Code(int x, int y) { return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x5A; }
    // Pixels of dst_ that differ from c, outside the rectangle r.
    int ChangedOutside(const GenRect& r, uint32_t c) const {
        int n = 0;
        for (int y = 0; y < dst_->Height; ++y)
            for (int x = 0; x < dst_->Width; ++x)
                if ((x < r.X1 || x >= r.X2 || y < r.Y1 || y >= r.Y2) && At(x, y) != c)
                    ++n;
        return n;
    }
    static void ExpectNear(uint32_t got, uint32_t want) {
        EXPECT_TRUE(ge_test::Near(got, want)) << std::hex << got << " vs " << want;
    }

    GenBitmap* dst_ = nullptr;
    std::vector<GenBitmap*> owned_;
};

TEST(SoftwareBlend, WeightsAndRounding) {
    struct Case {
        uint32_t d, s;
        int a;
        uint32_t want;
    } cases[] = {
        {kBlack, kWhite, 128, 0xFF7F7F7F},     // channels 127, alpha stays 255
        {0x00000000, kWhite, 128, 0x7F7F7F7F}, // over transparent black: alpha 127
        {kWhite, 0xFF000000, 128, 0xFF7F7F7F}, // the step down is floored: 255 - 128
        {0x12345678, kWhite, 0, 0x12345678},
        {0x12345678, 0x00102030, 255, 0xFF102030},
        {0x80402010, 0x00FF8040, 64, 0x9F6F381C},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GenBlendPixel(c.d, c.s, c.a), c.want) << std::hex << c.d << " " << c.s << " " << c.a;
}

TEST_F(DrawTest, CopyShiftsNegativeSourceAndCutsToSource) {
    GenBitmap* src = Coded(20, 10);
    GenCopyBitmap(dst_, nullptr, src, 10, 2, -5, 0, 20, 10, 0, 255);
    EXPECT_EQ(At(14, 2), 0u);
    EXPECT_EQ(At(15, 2), Code(0, 0));
    EXPECT_EQ(At(29, 11), Code(14, 9));
    EXPECT_EQ(At(30, 2), 0u);
    EXPECT_EQ(ChangedOutside({15, 2, 30, 12}, 0), 0);
}

TEST_F(DrawTest, CopyStaysInsideClip) {
    GenBitmap* src = Coded(64, 48);
    const GenRect clip{10, 10, 20, 20};
    GenCopyBitmap(dst_, &clip, src, 0, 0, 0, 0, 64, 48, 0, 255);
    EXPECT_EQ(At(10, 10), Code(10, 10));
    EXPECT_EQ(At(19, 19), Code(19, 19));
    EXPECT_EQ(ChangedOutside(clip, 0), 0);
    // A clip hanging over the top-left corner counts from 0.
    const GenRect over{-5, -5, 2, 2};
    GenCopyBitmap(dst_, &over, src, -3, -3, 0, 0, 64, 48, 0, 255);
    EXPECT_EQ(At(0, 0), Code(3, 3));
    EXPECT_EQ(At(2, 2), 0u);
}

TEST_F(DrawTest, BlendedCopyIsSourceOver) {
    GenBitmap* src = GenCreateBitmap(8, 8, 0);
    owned_.push_back(src);
    Fill(dst_, kBlack);
    Fill(src, 0x80FFFFFF); // half-transparent white
    GenCopyBitmap(dst_, nullptr, src, 0, 0, 0, 0, 8, 8, 1, 255);
    ExpectNear(At(0, 0), 0xFF808080);
    // Faded: weight = alpha x opacity, the colours weighted once.
    Fill(src, kWhite);
    GenCopyBitmap(dst_, nullptr, src, 10, 0, 0, 0, 8, 8, 1, 128);
    ExpectNear(At(10, 0), 0xFF808080);
    // Exact at the ends: opacity 0 draws nothing, an opaque source at 255 replaces.
    GenCopyBitmap(dst_, nullptr, src, 20, 0, 0, 0, 8, 8, 1, 0);
    EXPECT_EQ(At(20, 0), kBlack);
    Fill(src, 0xFF336699);
    GenCopyBitmap(dst_, nullptr, src, 30, 0, 0, 0, 8, 8, 1, 255);
    EXPECT_EQ(At(30, 0), 0xFF336699u);
    Fill(src, 0x00336699);
    GenCopyBitmap(dst_, nullptr, src, 30, 0, 0, 0, 8, 8, 1, 255);
    EXPECT_EQ(At(30, 0), 0xFF336699u);
    // Unblended copies the alpha too.
    GenCopyBitmap(dst_, nullptr, src, 40, 0, 0, 0, 8, 8, 0, 255);
    EXPECT_EQ(At(40, 0), 0x00336699u);
}

TEST_F(DrawTest, FrameCopyPicksRowAndColumn) {
    GenBitmap* src = Coded(40, 20, 10, 10); // 4 x 2 frames
    GenCopyBitmapFrame(dst_, nullptr, src, 5, 0, 0, 0, 0, 64, 48, 0, 255);
    EXPECT_EQ(At(0, 0), Code(10, 10));
    EXPECT_EQ(At(9, 9), Code(19, 19));
    EXPECT_EQ(ChangedOutside({0, 0, 10, 10}, 0), 0);
    // Inside the frame, from its point (2, 3), cut to the frame's rest.
    GenCopyBitmapFrame(dst_, nullptr, src, 2, 20, 20, 2, 3, 64, 48, 0, 255);
    EXPECT_EQ(At(20, 20), Code(22, 3));
    EXPECT_EQ(At(27, 26), Code(29, 9));
    EXPECT_EQ(At(28, 20), 0u);
    // A frame wider than the bitmap draws nothing.
    src->FrameWidth = 41;
    GenCopyBitmapFrame(dst_, nullptr, src, 0, 40, 40, 0, 0, 5, 5, 0, 255);
    src->FrameWidth = 0;
    GenCopyBitmapFrame(dst_, nullptr, src, 0, 40, 40, 0, 0, 5, 5, 0, 255);
    EXPECT_EQ(At(40, 40), 0u);
}

TEST_F(DrawTest, TilesAnchorAtTheAreaCorner) {
    GenBitmap* src = Coded(10, 4);
    const GenRect clip{12, 0, 64, 48};
    GenTileBitmapFrame(dst_, &clip, src, 0, 0, 0, 0, 0, 25, 4, 10, 4, 0, 255);
    EXPECT_EQ(At(11, 0), 0u);
    EXPECT_EQ(At(12, 0), Code(2, 0)); // from the tile at x = 10
    EXPECT_EQ(At(20, 3), Code(0, 3));
    EXPECT_EQ(At(24, 1), Code(4, 1));
    EXPECT_EQ(At(25, 0), 0u);
    EXPECT_EQ(ChangedOutside({12, 0, 25, 4}, 0), 0);
    GenTileBitmapFrame(dst_, nullptr, src, 0, 30, 30, 0, 0, 10, 10, 0, 4, 0, 255);
    EXPECT_EQ(At(30, 30), 0u);
}

TEST_F(DrawTest, StretchRestoresClipAndSetsItsBlending) {
    GenBitmap* src = GenCreateBitmap(2, 2, 0);
    owned_.push_back(src);
    Fill(src, 0xFF204060);
    // Blend functions another user left on the surface must not change the stretch.
    dst_->Surface->SetSrcBlendFunction(dst_->Surface, DSBF_ZERO);
    dst_->Surface->SetDstBlendFunction(dst_->Surface, DSBF_ONE);
    const GenRect clip{0, 0, 4, 4};
    GenScaleBitmap(dst_, &clip, src, 0, 0, 8, 8, 0, 0, 2, 2, 1, 255);
    EXPECT_EQ(At(3, 3), 0xFF204060u);
    EXPECT_EQ(At(4, 4), 0u);
    // A fill afterwards is not cut to the stretch's clip.
    GenFillRectangle(dst_, nullptr, kWhite, 40, 40, 50, 45, 0);
    EXPECT_EQ(At(45, 42), kWhite);
    // Equal sizes blit; opacity 0 draws nothing.
    GenScaleBitmap(dst_, nullptr, src, 20, 20, 2, 2, 0, 0, 2, 2, 0, 255);
    EXPECT_EQ(At(21, 21), 0xFF204060u);
    GenScaleBitmap(dst_, nullptr, src, 30, 20, 4, 4, 0, 0, 2, 2, 1, 0);
    EXPECT_EQ(At(31, 21), 0u);
}

TEST_F(DrawTest, FillNormalisesAndBlends) {
    GenFillRectangle(dst_, nullptr, 0xFF112233, 30, 5, 10, 8, 0);
    EXPECT_EQ(At(11, 5), 0xFF112233u);
    EXPECT_EQ(At(30, 7), 0xFF112233u);
    EXPECT_EQ(ChangedOutside({11, 5, 31, 8}, 0), 0);

    Fill(dst_, kBlack);
    GenFillRectangle(dst_, nullptr, 0x00FFFFFF, 0, 0, 10, 10, 1);
    EXPECT_EQ(At(5, 5), kBlack);
    GenFillRectangle(dst_, nullptr, 0xFF445566, 0, 0, 10, 10, 1);
    EXPECT_EQ(At(5, 5), 0xFF445566u);
    GenFillRectangle(dst_, nullptr, 0x80FFFFFF, 20, 0, 30, 10, 1);
    ExpectNear(At(25, 5), 0xFF808080);
    EXPECT_EQ(At(30, 5), kBlack);
    // Unblended, the colour's alpha replaces the pixel's.
    GenFillRectangle(dst_, nullptr, 0x40FFFFFF, 40, 0, 50, 10, 0);
    EXPECT_EQ(At(45, 5), 0x40FFFFFFu);
    const GenRect clip{0, 20, 5, 25};
    GenFillRectangle(dst_, &clip, kWhite, 0, 0, 64, 48, 0);
    EXPECT_EQ(At(4, 24), kWhite);
    EXPECT_EQ(At(5, 24), kBlack);
}

TEST_F(DrawTest, PixelsAndOutlineInSoftware) {
    Fill(dst_, kBlack);
    GenDrawPixel(dst_, nullptr, 0x80FFFFFF, 1, 1, 1);
    EXPECT_EQ(At(1, 1), 0xFF7F7F7Fu);
    GenDrawPixel(dst_, nullptr, 0x80FFFFFF, 2, 1, 0);
    EXPECT_EQ(At(2, 1), 0x80FFFFFFu);
    GenDrawPixel(dst_, nullptr, 0x00FFFFFF, 3, 1, 1);
    EXPECT_EQ(At(3, 1), kBlack);
    const GenRect clip{0, 0, 4, 4};
    GenDrawPixel(dst_, &clip, kWhite, 4, 1, 0);
    EXPECT_EQ(At(4, 1), kBlack);
    GenDrawPixel(dst_, nullptr, kWhite, 64, 0, 0); // outside the bitmap

    Fill(dst_, kBlack);
    GenDrawRectangle(dst_, nullptr, 0xFF00FF00, 10, 10, 14, 13, 0);
    int lit = 0;
    for (int y = 10; y < 13; ++y)
        for (int x = 10; x < 14; ++x) {
            const bool edge = y == 10 || y == 12 || x == 10 || x == 13;
            EXPECT_EQ(At(x, y), edge ? 0xFF00FF00u : kBlack) << x << "," << y;
            lit += edge;
        }
    EXPECT_EQ(lit, 10);
    EXPECT_EQ(ChangedOutside({10, 10, 14, 13}, kBlack), 0);
    // Blended, every outline pixel is blended once (corners too).
    GenDrawRectangle(dst_, nullptr, 0x80FFFFFF, 20, 20, 23, 23, 1);
    EXPECT_EQ(At(20, 20), 0xFF7F7F7Fu);
    EXPECT_EQ(At(22, 21), 0xFF7F7F7Fu);
    EXPECT_EQ(At(21, 21), kBlack);
}

TEST_F(DrawTest, StraightLinesAreSpansInsideTheClip) {
    Fill(dst_, kBlack);
    const GenRect clip{5, 0, 20, 48};
    GenDrawLine(dst_, &clip, 0x80FFFFFF, 30, 3, 0, 3, 1); // right to left: covers 1..30
    EXPECT_EQ(At(4, 3), kBlack);
    EXPECT_EQ(At(5, 3), 0xFF7F7F7Fu);
    EXPECT_EQ(At(19, 3), 0xFF7F7F7Fu);
    EXPECT_EQ(At(20, 3), kBlack);
    GenDrawLine(dst_, &clip, kWhite, 3, 0, 30, 0, 0);
    EXPECT_EQ(At(4, 0), kBlack);
    EXPECT_EQ(At(5, 0), kWhite);
    GenDrawLine(dst_, &clip, kWhite, 2, 10, 2, 20, 0); // a column outside the clip
    EXPECT_EQ(At(2, 15), kBlack);

    // A vertical blended line leaves the surface unlocked: a copy right after works.
    GenDrawLine(dst_, nullptr, 0x80FFFFFF, 40, 10, 40, 20, 1);
    EXPECT_EQ(At(40, 10), 0xFF7F7F7Fu);
    EXPECT_EQ(At(40, 19), 0xFF7F7F7Fu);
    EXPECT_EQ(At(40, 20), kBlack);
    GenBitmap* src = Coded(4, 4);
    GenCopyBitmap(dst_, nullptr, src, 50, 10, 0, 0, 4, 4, 0, 255);
    EXPECT_EQ(At(51, 11), Code(1, 1));
}

TEST_F(DrawTest, DiagonalLinesAreAntiAliasedAndClipped) {
    Fill(dst_, kBlack);
    GenDrawLine(dst_, nullptr, kWhite, 2, 2, 12, 12, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(At(x, y), (x == y && x >= 2 && x <= 12) ? kWhite : kBlack) << x << "," << y;

    // Gradient 1/2 from (20, 20): y = 20 + k/2; coverage 1 - f on row i, f on row i + 1.
    GenDrawLine(dst_, nullptr, kWhite, 20, 20, 24, 22, 0);
    EXPECT_EQ(At(20, 20), kWhite);
    EXPECT_EQ(At(21, 20), GenBlendPixel(kBlack, kWhite, 127)); // alpha floor(255 x 0.5)
    EXPECT_EQ(At(21, 21), GenBlendPixel(kBlack, kWhite, 127));
    EXPECT_EQ(At(22, 21), kWhite);
    EXPECT_EQ(At(22, 22), kBlack);

    // Clipped like every other drawing: nothing outside the clip.
    Fill(dst_, kBlack);
    const GenRect clip{0, 0, 32, 10};
    GenDrawLine(dst_, &clip, kWhite, 0, 0, 40, 30, 1);
    EXPECT_EQ(ChangedOutside(clip, kBlack), 0);
    EXPECT_EQ(At(0, 0), kWhite);
    // A line whose box misses the clip draws nothing.
    const GenRect far{50, 40, 60, 48};
    GenDrawLine(dst_, &far, kWhite, 0, 0, 20, 30, 1);
    EXPECT_EQ(ChangedOutside(clip, kBlack), 0);
}

TEST_F(DrawTest, WuLineRefusesStraightLines) {
    int calls = 0;
    auto count = [](void* c, int32_t, int32_t, uint32_t) { ++*static_cast<int*>(c); };
    WuLine(0, 5, 10, 5, kWhite, count, &calls);
    EXPECT_EQ(ge_test::Output(), "Support diagonal line only!");
    EXPECT_EQ(calls, 0);
    WuLine(0, 0, 3, 3, kWhite, count, &calls);
    EXPECT_EQ(calls, 4); // full coverage on the line, none beside it
}

TEST_F(DrawTest, PaletteCopyWeighsPaletteAlpha) {
    GenIndex8Bitmap* p = GenCreateIndex8Bitmap(4, 2);
    const uint32_t palette[] = {0x00FFFFFF, 0x80FFFFFF, 0xFF123456, 0x40FFFFFF};
    GenSetColorOfIndex8Bitmap(p, palette, 0, 4);
    for (int i = 0; i < 8; ++i)
        p->Pixels[i] = static_cast<uint8_t>(i % 4);
    Fill(dst_, kBlack);
    GenCopyIndex8Bitmap(dst_, nullptr, p, 0, 0, 0, 0, 4, 2, 0, 255);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(At(i, 0), palette[i]);
    GenCopyIndex8Bitmap(dst_, nullptr, p, 0, 10, 0, 0, 4, 2, 1, 255);
    EXPECT_EQ(At(0, 10), kBlack);
    EXPECT_EQ(At(1, 10), GenBlendPixel(kBlack, kWhite, 128));
    EXPECT_EQ(At(2, 11), 0xFF123456u);
    EXPECT_EQ(At(3, 11), GenBlendPixel(kBlack, kWhite, 64));
    GenCopyIndex8Bitmap(dst_, nullptr, p, 0, 20, 0, 0, 4, 2, 1, 100);
    EXPECT_EQ(At(1, 20), GenBlendPixel(kBlack, kWhite, 100 * 128 / 256));
    EXPECT_EQ(At(2, 20), GenBlendPixel(kBlack, 0xFF123456, 100 * 255 / 256));
    // Source cut by a negative source point and the clip.
    const GenRect clip{0, 30, 2, 48};
    GenCopyIndex8Bitmap(dst_, &clip, p, 0, 30, -1, 0, 4, 2, 0, 255);
    EXPECT_EQ(At(1, 30), palette[0]);
    EXPECT_EQ(At(2, 30), kBlack);
    GenFreeIndex8Bitmap(p);
}

TEST_F(DrawTest, MissingTargetsAndOtherFormats) {
    GenFillRectangle(nullptr, nullptr, kWhite, 0, 0, 4, 4, 0);
    EXPECT_TRUE(Printed(ErrorText(1) + "GraphicsEngine.cpp"));
    ge_test::Output().clear();
    GenCopyBitmap(dst_, nullptr, nullptr, 0, 0, 0, 0, 4, 4, 0, 255);
    EXPECT_TRUE(Printed(ErrorText(1)));
    ge_test::Output().clear();
    dst_->ColorFormat = 3;
    GenFillRectangle(dst_, nullptr, kWhite, 0, 0, 4, 4, 0);
    EXPECT_TRUE(Printed(ErrorText(32)));
    EXPECT_EQ(At(3, 3), kWhite); // drawn all the same
    dst_->ColorFormat = 0;
}

} // namespace
