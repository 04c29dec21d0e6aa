// Graphics::Canvas, RootCanvas and Buffer: sizes and allocation, the drawing methods'
// arguments, borders and shadows, and text drawn through a font resource.
#include "kit/GE/GenColor.h"
#include "kit/runtime/jq.h"
#include "kit/units/Graphics/Buffer.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Font.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ReadPixel;

constexpr XColor kWhite{255, 255, 255, 255};
constexpr XColor kBlack{0, 0, 0, 255};
constexpr XRect kAll{0, 0, 1000, 1000};

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
        ge_test::StartFontEngine();
        font_ = JqNew<Resources::Font>(reinterpret_cast<intptr_t>(record_.record));
        JqLockObject(font_);
    }
    void TearDown() override {
        JqUnlockObject(font_);
        JqReclaimMemory();
    }
    Graphics::Canvas* NewCanvas(int32_t w, int32_t h, XColor background) {
        auto* c = JqNew<Graphics::Canvas>();
        c->OnSetSize({w, h});
        c->DrawRectangle(kAll, {0, 0, w, h}, background, 0);
        return c;
    }
    static uint32_t At(Graphics::Canvas* c, int x, int y) { return ReadPixel(c->GetBitmap()->Surface, x, y); }
    static bool Same(Graphics::Canvas* a, Graphics::Canvas* b) {
        return ge_test::SameImage(a->GetBitmap(), b->GetBitmap());
    }
    // The bounding box of pixels that differ from the background.
    static XRect Ink(Graphics::Canvas* c, uint32_t background) {
        XRect r{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (int y = 0; y < c->OnGetSize().Y; ++y)
            for (int x = 0; x < c->OnGetSize().X; ++x)
                if (At(c, x, y) != background)
                    r = {std::min(r.X1, x), std::min(r.Y1, y), std::max(r.X2, x + 1), std::max(r.Y2, y + 1)};
        return r;
    }

    ge_test::FontRecord record_{22};
    Resources::Font* font_ = nullptr;
};

TEST_F(CanvasTest, SizesAndAllocationOncePerSize) {
    auto* c = JqNew<Graphics::Canvas>();
    EXPECT_EQ(c->GetBitmap(), nullptr);
    EXPECT_EQ(c->OnGetSize(), (XPoint{}));
    c->OnSetSize({20, 10});
    ASSERT_NE(c->GetBitmap(), nullptr);
    EXPECT_EQ(c->OnGetSize(), (XPoint{20, 10}));
    EXPECT_EQ(c->OnGetFrameSize(), (XPoint{20, 10}));
    EXPECT_EQ(c->GetBitmap()->Width, 20);
    // The same size again keeps the bitmap and what is drawn on it.
    c->DrawPixel(kAll, {3, 3}, kWhite, 0);
    GenBitmap* first = c->GetBitmap();
    c->OnSetSize({20, 10});
    EXPECT_EQ(c->GetBitmap(), first);
    EXPECT_EQ(At(c, 3, 3), 0xFFFFFFFFu);
    // A new size is a new, empty bitmap.
    c->OnSetSize({30, 10});
    EXPECT_EQ(c->GetBitmap()->Width, 30);
    EXPECT_EQ(At(c, 3, 3), 0u);
    c->OnSetSize({0, 5});
    EXPECT_EQ(c->GetBitmap(), nullptr);
    EXPECT_EQ(c->OnGetSize(), (XPoint{}));
    EXPECT_EQ(c->OnGetFrameSize(), (XPoint{}));
    // Drawing without a bitmap does nothing.
    c->DrawRectangle(kAll, {0, 0, 5, 5}, kWhite, 0);
    c->DrawText(kAll, {0, 20}, kWhite, font_, JqNewStringAnsi("x"), 1);
}

TEST_F(CanvasTest, RootCanvasIsTheScreenWindow) {
    auto* root = JqNew<Graphics::RootCanvas>();
    root->OnSetSize({960, 540});
    ASSERT_NE(root->GetBitmap(), nullptr);
    EXPECT_TRUE(root->GetBitmap()->External);
    EXPECT_EQ(OlebMainWindow, root->GetBitmap()->Window);
    root->OnSetSize({480, 270});
    EXPECT_EQ(OlebMainWindow, root->GetBitmap()->Window);
    EXPECT_EQ(root->GetBitmap()->Width, 480);
    JqReclaimMemory(); // unreachable: destroyed with its window
    EXPECT_EQ(OlebMainWindow, nullptr);
}

TEST_F(CanvasTest, BorderStrips) {
    // A half-transparent colour shows every pixel that is filled more than once
    // (DirectFB blends it: within one step of the software blend).
    const XColor half{255, 255, 255, 128};
    const uint32_t once = GenBlendPixel(0xFF000000, 0xFFFFFF, 128);
    struct Case {
        XRect rect;
        int32_t width;
        XRect inner; // the part left unfilled
    } cases[] = {
        {{0, 0, 10, 10}, 3, {3, 3, 7, 7}},
        {{2, 1, 9, 6}, 1, {3, 2, 8, 5}},
        {{0, 0, 10, 10}, 0, {0, 0, 10, 10}},
        {{0, 0, 10, 10}, -2, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        Graphics::Canvas* canvas = NewCanvas(12, 12, kBlack);
        canvas->DrawBorder(kAll, c.rect, half, c.width, 1);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool inRect = x >= c.rect.X1 && x < c.rect.X2 && y >= c.rect.Y1 && y < c.rect.Y2;
                const bool inner = x >= c.inner.X1 && x < c.inner.X2 && y >= c.inner.Y1 && y < c.inner.Y2;
                ASSERT_TRUE(ge_test::Near(At(canvas, x, y), inRect && !inner ? once : 0xFF000000u))
                    << "width " << c.width << " at " << x << "," << y;
            }
    }
    // Wider than the rectangle: cut to it, and nothing beyond it.
    Graphics::Canvas* wide = NewCanvas(16, 12, kBlack);
    wide->DrawBorder(kAll, {2, 2, 12, 8}, kWhite, 20, 0);
    EXPECT_EQ(Ink(wide, 0xFF000000), (XRect{2, 2, 12, 8}));
    EXPECT_EQ(At(wide, 7, 5), 0xFFFFFFFFu);
}

TEST_F(CanvasTest, BitmapsFramesTilesAndBuffers) {
    Graphics::Canvas* strip = NewCanvas(40, 10, kBlack); // four 10 x 10 frames
    for (int f = 0; f < 4; ++f)
        strip->DrawRectangle(kAll, {f * 10, 0, f * 10 + 10, 10}, XColor{uint8_t(f * 60), 0, 0, 255}, 0);
    // The canvas's own frame size is its size; give the strip four frames as a record would.
    strip->GetBitmap()->FrameWidth = 10;

    Graphics::Canvas* c = NewCanvas(64, 32, kBlack);
    c->DrawBitmap(kAll, {0, 0}, strip, 0, 255);
    EXPECT_EQ(At(c, 35, 5), 0xFFB40000u);
    c->DrawBitmapFrame(kAll, {0, 20}, strip, 2, 0, 255);
    EXPECT_EQ(At(c, 0, 20), 0xFF780000u);
    EXPECT_EQ(At(c, 9, 29), 0xFF780000u);
    EXPECT_EQ(At(c, 10, 20), 0xFF000000u);
    // Tiles of 5 pixels of frame 1 from its point (5, 0) over 12 pixels.
    c->TileBitmapFrame(kAll, {20, 20, 32, 25}, strip, 1, {5, 0, 10, 5}, 0, 255);
    EXPECT_EQ(At(c, 20, 20), 0xFF3C0000u);
    EXPECT_EQ(At(c, 31, 24), 0xFF3C0000u);
    EXPECT_EQ(At(c, 32, 20), 0xFF000000u);
    c->DrawBitmap(kAll, {0, 0}, nullptr, 0, 255);

    auto* buffer = JqNew<Graphics::Buffer>();
    buffer->OnSetSize({2, 2});
    ASSERT_NE(buffer->GetBitmap(), nullptr);
    buffer->SetColor(XColor{1, 2, 3, 255}, 7);
    buffer->SetColor(XColor{1, 2, 3, 255}, 300); // no such entry
    EXPECT_EQ(buffer->GetBitmap()->Palette[7], 0xFF010203u);
    buffer->GetBitmap()->Pixels[3] = 7;
    c->DrawBuffer(kAll, {50, 10}, buffer, 0, 255);
    EXPECT_EQ(At(c, 51, 11), 0xFF010203u);
    EXPECT_EQ(At(c, 50, 10), 0u); // entry 0 of the zeroed palette
    buffer->OnSetSize({4, 4});
    EXPECT_EQ(buffer->GetBitmap()->Width, 4);
}

TEST_F(CanvasTest, LinesPixelsAndColours) {
    Graphics::Canvas* c = NewCanvas(20, 20, kBlack);
    c->DrawLine({0, 0, 10, 20}, {0, 5}, {20, 5}, XColor{0x10, 0x20, 0x30, 255}, 0);
    EXPECT_EQ(At(c, 9, 5), 0xFF102030u);
    EXPECT_EQ(At(c, 10, 5), 0xFF000000u);
    c->DrawPixel(kAll, {1, 1}, XColor{255, 255, 255, 128}, 1);
    EXPECT_EQ(At(c, 1, 1), 0xFF7F7F7Fu);
    c->DrawPixel(kAll, {2, 1}, XColor{255, 255, 255, 128}, 2); // only 1 blends
    EXPECT_EQ(At(c, 2, 1), 0x80FFFFFFu);
}

TEST_F(CanvasTest, TextInkWhereTheMetricsSay) {
    Graphics::Canvas* c = NewCanvas(200, 60, kBlack);
    XString text = JqNewStringAnsi("Hg");
    const XPoint at{10, 35};
    c->DrawText(kAll, at, kWhite, font_, text, 1);
    const XRect box = JqMoveRectPos(font_->GetTextRect(text), at);
    EXPECT_EQ(Ink(c, 0xFF000000), box);
    // The capital stands on the baseline; the descender stays within the font's descent.
    EXPECT_EQ(box.Y1, at.Y + font_->GetGlyphOrigin(u'H').Y);
    EXPECT_GE(box.Y1, at.Y - font_->OnGetAscent());
    EXPECT_GT(box.Y2, at.Y);
    EXPECT_LE(box.Y2, at.Y + font_->OnGetDescent());
    EXPECT_LE(box.X2 - at.X, font_->GetTextWidth(text, 0, 0) + 1);

    // An empty string, a missing font or a font without a GE font draw nothing.
    Graphics::Canvas* d = NewCanvas(200, 60, kBlack);
    d->DrawText(kAll, at, kWhite, font_, nullptr, 1);
    d->DrawText(kAll, at, kWhite, nullptr, text, 1);
    d->DrawText(kAll, at, kWhite, JqNew<Resources::Font>(0), text, 1);
    EXPECT_EQ(Ink(d, 0xFF000000).X2, -(1 << 20));
}

TEST_F(CanvasTest, ShadowModes) {
    XString text = JqNewStringAnsi("Ab c");
    const XColor shadow{0, 0, 255, 255};
    struct Case {
        int32_t mode;
        std::vector<XPoint> offsets;
    } cases[] = {
        {1, {{1, 1}}},
        {2, {{2, 0}, {0, 2}, {2, 2}}},
        {3, {{3, 0}, {0, 3}, {2, 1}, {1, 2}, {3, 3}}},
        {0, {}},
        {4, {}},
    };
    for (const Case& k : cases) {
        Graphics::Canvas* ex = NewCanvas(120, 40, kBlack);
        ex->DrawTextEx(kAll, {5, 25}, 0, kWhite, shadow, k.mode, font_, text, 0, 0, 1);
        Graphics::Canvas* byHand = NewCanvas(120, 40, kBlack);
        for (XPoint o : k.offsets)
            byHand->DoDrawText(kAll, {5 + o.X, 25 + o.Y}, 0, shadow, font_, text, 0, 0, 1);
        byHand->DoDrawText(kAll, {5, 25}, 0, kWhite, font_, text, 0, 0, 1);
        EXPECT_TRUE(Same(ex, byHand)) << "mode " << k.mode;
    }
    // A width justifies.
    Graphics::Canvas* justified = NewCanvas(120, 40, kBlack);
    justified->DoDrawText(kAll, {5, 25}, font_->GetTextWidth(text, 0, 0) + 20, kWhite, font_, text, 0, 0, 1);
    Graphics::Canvas* plain = NewCanvas(120, 40, kBlack);
    plain->DoDrawText(kAll, {5, 25}, 0, kWhite, font_, text, 0, 0, 1);
    EXPECT_FALSE(Same(justified, plain));
}

} // namespace
