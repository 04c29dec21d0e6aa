// Fonts over the font engine, the glyph cache, measuring, drawing and wrapping text.
#include "kit/GE/GenColor.h"
#include "kit/GE/GraphicsEngine.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ge_test::ErrorText;
using ge_test::FontRecord;
using ge_test::Printed;
using ge_test::SameImage;

constexpr uint32_t kBlack = 0xFF000000;

// Gives each test a running font engine, captured output and a 22-unit font in font_. Fonts made
// through Load and bitmaps made through Canvas belong to the fixture, so a test that frees one
// itself must not have got it from there.
class FontTest : public ::testing::Test {
protected:
    // The engine has to run before a font can be loaded. A failed assertion here skips the test
    // body, but TearDown still runs, with font_ possibly still null.
    void SetUp() override {
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
        ge_test::StartFontEngine();
        ge_test::CaptureOutput();
        font_ = GenLoadFont(r22_.record);
        ASSERT_NE(font_, nullptr);
    }
    void TearDown() override {
        for (GenFont* f : fonts_)
            GenFreeFont(f);
        GenFreeFont(font_);
        for (GenBitmap* b : bitmaps_)
            GenFreeBitmap(b);
        JqSetOutput(nullptr);
    }
    // A null result is handed back but not kept, so fonts_ holds only fonts that TearDown has to
    // free.
    GenFont* Load(const FontRecord& r) {
        GenFont* f = GenLoadFont(r.record);
        if (f)
            fonts_.push_back(f);
        return f;
    }
    GenBitmap* Canvas(int w, int h, uint32_t color) {
        GenBitmap* b = GenCreateBitmap(w, h, 0);
        GenFillRectangle(b, nullptr, color, 0, 0, w, h, 0);
        bitmaps_.push_back(b);
        return b;
    }
    // A count of 0 measures from the start to the end of the string.
    int32_t Width(const char16_t* text) { return GenGetTextWidth(font_, text, 0, 0); }
    // Copies a wrapped text out of its flat form. Word 0 is the number of lines. Each line then
    // starts with its own length in words, itself included, followed by the number of text
    // characters it used up and the characters kept; one closing word follows the last line. For
    // {1, 5, 3, 'a', ' ', 'b', 0} the loop copies five words from index 1, moves to index 6 and
    // takes the closing 0.
    static std::vector<uint16_t> Record(const uint16_t* r) {
        std::vector<uint16_t> words(r, r + 1);
        size_t i = 1;
        for (int line = 0; line < r[0]; ++line) {
            words.insert(words.end(), r + i, r + i + r[i]);
            i += r[i];
        }
        words.push_back(r[i]);
        return words;
    }
    // The words are copied before the record is freed, so the result can be compared afterwards.
    std::vector<uint16_t> Wrap(const char16_t* text, int32_t start, int32_t w, int32_t h) {
        uint16_t* r = GenCreateMultilineText(font_, text, start, w, h);
        EXPECT_NE(r, nullptr);
        std::vector<uint16_t> words = Record(r);
        GenFreeMultilineText(r);
        return words;
    }

    FontRecord r22_{22};
    GenFont* font_ = nullptr;
    std::vector<GenFont*> fonts_;
    std::vector<GenBitmap*> bitmaps_;
};

TEST(IntegerDivisionTest, RoundsAboveHalf) {
    // An exact half goes towards zero: 7/2 gives 3 and -7/2 gives -3, while 8/3 goes up to 3. The
    // last two cases are the ascent and descent sums of the 22-unit font: 1901 x 22 = 41822 and
    // 483 x 22 = 10626.
    struct {
        int32_t a, b, want;
    } cases[] = {{7, 2, 3}, {8, 3, 3}, {5, 10, 0}, {6, 10, 1}, {-7, 2, -3}, {41822, 2384, 18}, {10626, 2384, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(IntegerDivision(c.a, c.b), c.want) << c.a << "/" << c.b;
}

TEST_F(FontTest, MetricsScaledFromFontUnits) {
    // DejaVu Sans: 2048 units per em, ascender 1901, descender -483, no line gap.
    EXPECT_EQ(font_->Ascent, 18);
    // The divisor 2384 is 1901 + 483, so a size spans ascent and descent together, not the em.
    // 10626 / 2384 is 4.46 and gives 4; with the ascent of 18 that makes the 22-pixel line the
    // wrapping test counts on.
    EXPECT_EQ(font_->Descent, 4);
    EXPECT_EQ(font_->Leading, 0);
    EXPECT_EQ(font_->NoOfFaces, 1);
    EXPECT_EQ(font_->Mode, 13);
    FontRecord r30(30);
    GenFont* big = Load(r30);
    // 1901 x 30 / 2384 is 23.92, rounded up to 24; the descent, 483 x 30 / 2384, is 6.08, rounded
    // down to 6.
    EXPECT_EQ(big->Ascent, 24);
    EXPECT_EQ(big->Descent, 6);
    // The pixel em of 22 is IntegerDivision(2048 x 22, 2384) = 19: the engine renders at it.
    GenGlyph* g = GenLoadGlyph(font_, u'H');
    ASSERT_NE(g, nullptr);
    // OriginY is the glyph's top relative to the baseline, negative upwards, so adding the height
    // gives its bottom edge.
    EXPECT_EQ(g->OriginY + g->Height, 0); // standing on the baseline
    EXPECT_EQ(-g->OriginY, 14);          // cap height of DejaVu at 19 pixels
    GenFreeGlyph(g);
}

// A face the engine refuses does not make the load fail: the font comes back, yet it yields no
// glyphs and drawing with it leaves the bitmap as it was. A null record does fail the load.
TEST_F(FontTest, RefusedFaceKeepsTheFont) {
    FontRecord missing(22, GEN_FONT_MODE_GREY, "NoSuchFont");
    GenFont* f = Load(missing);
    ASSERT_NE(f, nullptr);
    // The message is matched in two halves because the error code between them is not fixed by the
    // test.
    EXPECT_TRUE(Printed("The font 'NoSuchFont' is not available. The iType(R) font engine has raised the error code '"));
    EXPECT_TRUE(Printed("'. Ensure, that the font is installed and registered properly by the font engine.\n"));
    EXPECT_EQ(GenLoadGlyph(f, u'A'), nullptr);
    GenBitmap* b = Canvas(40, 30, kBlack);
    GenDrawText(b, nullptr, 2, 20, f, u"AAA", 0, 0, 0xFFFFFFFF, 1);
    GenBitmap* empty = Canvas(40, 30, kBlack);
    EXPECT_TRUE(SameImage(b, empty));

    ge_test::Output().clear();
    GenRegisterFont("/nonexistent/fonts/tt7268m_803.ttf");
    EXPECT_TRUE(Printed("The registration of the font file '/nonexistent/fonts/tt7268m_803.ttf' is failed. The "
                        "iType(R) font engine has raised the error code '"));
    ge_test::Output().clear();
    EXPECT_EQ(GenLoadFont(nullptr), nullptr);
    EXPECT_TRUE(Printed(ErrorText(1)));
}

TEST_F(FontTest, OutOfClientsEndsTheClientsMade) {
    static const GenFontFace faces[2] = {{"TiresiasScreenfont", 20, 0, 0, 1.0f},
                                         {"TiresiasScreenfont", 24, 0, 0, 1.0f}};
    static const int32_t mode = 13;
    static const GenFontResource two{faces, nullptr, 2, 0, &mode};
    const int live = sim::itype::LiveClients();
    // live already counts the fixture's font. One more client is enough for the first of the two
    // faces but not for the second, so the load fails halfway and has to end the client it has
    // just made.
    sim::itype::SetClientLimit(live + 1);
    EXPECT_EQ(GenLoadFont(&two), nullptr);
    // The limit is lifted before any check, so that the second load below can get both its
    // clients.
    sim::itype::SetClientLimit(-1);
    EXPECT_TRUE(Printed(ErrorText(2)));
    EXPECT_EQ(sim::itype::LiveClients(), live);
    GenFont* f = GenLoadFont(&two);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(sim::itype::LiveClients(), live + 2);
    // 1901 x 24 / 2384 is 19.14, which gives 19. The 20-unit face alone would give 16, so the
    // value shows that the font takes the larger ascent.
    EXPECT_EQ(f->Ascent, 19); // the larger face's: IntegerDivision(1901 x 24, 2384)
    GenFreeFont(f);
    EXPECT_EQ(sim::itype::LiveClients(), live);
}

TEST_F(FontTest, GlyphsAreKeyedByFontRecord) {
    GenGlyph* a = GenLoadGlyph(font_, u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->UseCount, 1);
    EXPECT_EQ(a->OriginY, -a->Height); // a capital stands on the baseline

    // A separate font object, but the cache finds the same glyph through the record, so the second
    // load only raises the use count.
    GenFont* again = Load(r22_); // a second font of the same record
    GenGlyph* shared = GenLoadGlyph(again, u'A');
    EXPECT_EQ(shared, a);
    EXPECT_EQ(a->UseCount, 2);

    FontRecord r30(30);
    GenFont* big = Load(r30);
    GenGlyph* large = GenLoadGlyph(big, u'A');
    ASSERT_NE(large, nullptr);
    EXPECT_NE(large, a);
    EXPECT_GT(large->Height, a->Height);
    GenFreeGlyph(large);
    GenFreeGlyph(shared);
    GenFreeGlyph(a);
    // Reading the glyph after its last release works because release only lowers the count. The
    // glyph stays in the cache until an eviction, and nothing is loaded in between that could
    // cause one.
    EXPECT_EQ(a->UseCount, 0);
    ge_test::Output().clear();
    // One release too many is reported, and the count stays at 0 instead of going negative.
    GenFreeGlyph(a);
    EXPECT_TRUE(Printed(ErrorText(1)));
    EXPECT_EQ(a->UseCount, 0);
    ge_test::Output().clear();
    EXPECT_EQ(GenLoadGlyph(font_, 0), nullptr);
    EXPECT_TRUE(Printed(ErrorText(1)));
}

TEST_F(FontTest, CacheCostAndEvictionSparesGlyphsInUse) {
    // The fixture's font belongs to the engine about to be restarted, so it is freed first and the
    // pointer cleared. A new one is loaded at the end for TearDown to free.
    GenFreeFont(font_);
    font_ = nullptr;
    ge_test::RestartFontEngine(1000); // raised to the minimum of 4096
    EXPECT_EQ(GenGlyphCacheBudget(), 4096);
    FontRecord r30(30);
    GenFont* f = GenLoadFont(r30.record);
    ASSERT_NE(f, nullptr);

    const int32_t before = GenGlyphCacheCost();
    GenGlyph* held = GenLoadGlyph(f, u'W');
    ASSERT_NE(held, nullptr);
    // A glyph costs one unit per pixel of its box plus a fixed 32.
    EXPECT_EQ(GenGlyphCacheCost() - before, held->Width * held->Height + 32);

    // Each letter is released as soon as it is checked, so it may be evicted by a later load; only
    // the held W has to survive the whole run.
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        GenGlyph* g = GenLoadGlyph(f, c);
        ASSERT_NE(g, nullptr);
        // Eviction runs before the lookup: only the newest glyph may stand above the budget.
        EXPECT_LE(GenGlyphCacheCost() - (g->Width * g->Height + 32), 4096);
        GenFreeGlyph(g);
    }
    // The oldest glyph was held all along and is still the cached one.
    GenGlyph* again = GenLoadGlyph(f, u'W');
    EXPECT_EQ(again, held);
    EXPECT_EQ(held->UseCount, 2);
    GenFreeGlyph(again);
    // Both uses of W must be given back before the restart below, or the cache would still hold a
    // glyph in use and its count and cost would not reach 0.
    GenFreeGlyph(held);
    GenFreeFont(f);

    // Shutting down evicts every glyph not in use.
    ge_test::RestartFontEngine(20000);
    EXPECT_EQ(GenGlyphCacheCount(), 0);
    EXPECT_EQ(GenGlyphCacheCost(), 0);
    font_ = GenLoadFont(r22_.record);
}

TEST_F(FontTest, AlphaTableMapsCoverage) {
    GenGlyph* g = GenLoadGlyph(font_, u'O');
    ASSERT_NE(g, nullptr);
    struct Case {
        uint32_t color;
        int32_t blend;
    } cases[] = {{0xFFFFFFFF, 1}, {0x80FFC040, 1}, {0xFFFFFFFF, 0}, {0x80FFC040, 0}};
    for (const Case& c : cases) {
        GenBitmap* b = Canvas(40, 40, kBlack);
        GenDrawText(b, nullptr, 5, 30, font_, u"O", 0, 0, c.color, c.blend);
        // Entry i of the table is i x (alpha / 15): white at 255 writes coverage 15 as 255
        // and blends coverage 8 with weight 136; alpha 128 peaks at 120.
        const int32_t step = static_cast<int32_t>(c.color >> 24) / 15;
        // Guards against an empty comparison: a glyph without a fully covered pixel would not test
        // the top entry of the table.
        bool sawFull = false;
        for (int y = 0; y < g->Height; ++y)
            for (int x = 0; x < g->Width; ++x) {
                const uint8_t coverage = g->Pixels[y * g->Width + x];
                const int32_t v = coverage * step;
                // Pixels without coverage keep the background in both modes, even when blending is
                // off.
                uint32_t want = kBlack;
                if (coverage && c.blend)
                    want = GenBlendPixel(kBlack, c.color & 0xFFFFFF, v);
                else if (coverage)
                    want = (c.color & 0xFFFFFF) | static_cast<uint32_t>(v) << 24;
                // The pen stands at (5, 30) on the baseline; the glyph's origin offsets lead from
                // there to the top left corner of its pixels.
                ASSERT_EQ(testing_support::ReadPixel(b->Surface, 5 + g->OriginX + x, 30 + g->OriginY + y), want)
                    << "coverage " << int(coverage) << " colour " << std::hex << c.color;
                sawFull |= coverage == 15;
            }
        EXPECT_TRUE(sawFull);
    }
    GenFreeGlyph(g);
}

TEST_F(FontTest, OneBitModes) {
    static const int32_t mode15 = 15, mode1 = 1;
    static const GenFontFace face{"TiresiasScreenfont", 22, 0, 0, 1.0f};
    static const GenFontResource r15{&face, nullptr, 1, 0, &mode15}, r1{&face, nullptr, 1, 0, &mode1};
    // These two fonts do not go through Load, so the test frees them itself.
    GenFont* f15 = GenLoadFont(&r15);
    GenFont* f1 = GenLoadFont(&r1);
    ASSERT_TRUE(f15 && f1);
    GenGlyph* g = GenLoadGlyph(f15, u'X');
    ASSERT_NE(g, nullptr);
    GenBitmap* b = Canvas(40, 40, kBlack);
    GenDrawText(b, nullptr, 5, 30, f15, u"X", 0, 0, 0xFF00FF00, 1);
    for (int y = 0; y < g->Height; ++y)
        for (int x = 0; x < g->Width; ++x) {
            // In mode 15 a pixel is only on or off, and an on pixel takes the full text colour
            // rather than a step of 15.
            ASSERT_LE(g->Pixels[y * g->Width + x], 1);
            EXPECT_EQ(testing_support::ReadPixel(b->Surface, 5 + g->OriginX + x, 30 + g->OriginY + y),
                      g->Pixels[y * g->Width + x] ? 0xFF00FF00u : kBlack);
        }
    GenFreeGlyph(g);
    // Any other mode has no alpha table: reported, nothing visible.
    ge_test::Output().clear();
    GenBitmap* c = Canvas(40, 40, kBlack);
    GenDrawText(c, nullptr, 5, 30, f1, u"X", 0, 0, 0xFF00FF00, 1);
    EXPECT_TRUE(Printed(ErrorText(32)));
    EXPECT_TRUE(SameImage(c, Canvas(40, 40, kBlack)));
    GenFreeFont(f15);
    GenFreeFont(f1);
}

TEST_F(FontTest, MeasuresWithClampedStart) {
    const char16_t* abc = u"abc";
    const int32_t a = GenGetTextWidth(font_, u"a", 0, 0), b = GenGetTextWidth(font_, u"b", 0, 0);
    EXPECT_GT(a, 0);
    EXPECT_EQ(GenGetTextWidth(font_, abc, 0, 2), a + b);
    EXPECT_EQ(GenGetTextWidth(font_, abc, 1, 1), b);
    // A negative start is moved to 0 without shortening the count, so one character is still
    // measured.
    EXPECT_EQ(GenGetTextWidth(font_, abc, -4, 1), a);
    EXPECT_EQ(GenGetTextWidth(font_, abc, 3, 0), 0);
    EXPECT_EQ(GenGetTextWidth(font_, abc, 10, 0), 0);

    GenRect r{};
    GenGetTextSize(font_, u"", 0, 0, &r);
    // With nothing to measure, the box is inverted: its left edge lies right of its right edge, so
    // X2 - X1 is -131070 and not 0. Callers have to expect that before using it as a size.
    EXPECT_EQ(r, (GenRect{65535, 65535, -65535, -65535}));
    GenGetTextSize(font_, abc, 10, 0, &r);
    EXPECT_EQ(r, (GenRect{65535, 65535, -65535, -65535}));
    GenGlyph* h = GenLoadGlyph(font_, u'H');
    GenGetTextSize(font_, u"H", 0, 0, &r);
    EXPECT_EQ(r, (GenRect{h->OriginX, h->OriginY, h->OriginX + h->Width, h->OriginY + h->Height}));
    GenGetTextSize(font_, u"HH", 0, 0, &r);
    // The box surrounds the drawn pixels, not the advances: the second H begins one advance along
    // and ends at its own right edge, with no trailing space added.
    EXPECT_EQ(r.X2, h->AdvanceX + h->OriginX + h->Width);
    GenFreeGlyph(h);
    GenGetTextSize(font_, abc, 0, 0, nullptr); // no room: nothing stored

    // A start past the end draws nothing.
    GenBitmap* drawn = Canvas(60, 30, kBlack);
    GenDrawText(drawn, nullptr, 0, 20, font_, abc, 7, 0, 0xFFFFFFFF, 1);
    GenDrawTextJustify(drawn, nullptr, 0, 20, 50, font_, abc, 4, 0, 0xFFFFFFFF, 1);
    EXPECT_TRUE(SameImage(drawn, Canvas(60, 30, kBlack)));
}

TEST_F(FontTest, ASurrogatePairIsOneCharacterMeasuredAndDrawnAsItsOneGlyph) {
    // The two halves combine to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    const char16_t text[] = {u'a', 0xD83D, 0xDE00, u'b', 0}; // a, U+1F600, b
    GenGlyph* smile = GenLoadGlyph(font_, 0x1F600);
    ASSERT_NE(smile, nullptr);
    GenGlyph* replacement = GenLoadGlyph(font_, 0xFFFD);
    EXPECT_NE(smile->AdvanceX, replacement->AdvanceX) << "the emoji's own glyph, not the replacement";
    const int32_t a = Width(u"a"), b = Width(u"b");
    EXPECT_EQ(Width(text), a + smile->AdvanceX + b);
    // Start and count are in 16-bit units, not characters, so the pair needs a count of 2.
    EXPECT_EQ(GenGetTextWidth(font_, text, 1, 2), smile->AdvanceX);
    EXPECT_EQ(GenGetTextWidth(font_, text, 2, 1), 0) << "a second half alone draws nothing";
    // Drawn, the pair is the glyph drawn alone.
    GenBitmap* pair = Canvas(80, 40, kBlack);
    GenDrawText(pair, nullptr, 5, 30, font_, text + 1, 0, 2, 0xFFFFFFFF, 1);
    GenBitmap* alone = Canvas(80, 40, kBlack);
    GenDrawText(alone, nullptr, 5, 30, font_, u"\U0001F600", 0, 0, 0xFFFFFFFF, 1);
    EXPECT_TRUE(SameImage(pair, alone));
    // Without this check two blank bitmaps would also pass as equal.
    EXPECT_FALSE(SameImage(alone, Canvas(80, 40, kBlack)));
    GenFreeGlyph(replacement);
    GenFreeGlyph(smile);
}

TEST_F(FontTest, JustifyGivesTheRemainderToTheLastSpaces) {
    const char16_t* text = u"ab cd ef gh";
    const int32_t width = Width(text);
    GenBitmap* justified = Canvas(200, 30, kBlack);
    // The 10 spare pixels over three spaces give 3 each, with 1 left over for the last.
    GenDrawTextJustify(justified, nullptr, 4, 22, width + 10, font_, text, 0, 0, 0xFFFFFFFF, 1);

    // The same words placed by hand: 3, 3 and 4 extra pixels after the three spaces.
    GenBitmap* placed = Canvas(200, 30, kBlack);
    int32_t x = 4;
    const char16_t* words[] = {u"ab ", u"cd ", u"ef ", u"gh"};
    const int32_t extra[] = {3, 3, 4, 0};
    for (int i = 0; i < 4; ++i) {
        GenDrawText(placed, nullptr, x, 22, font_, words[i], 0, 0, 0xFFFFFFFF, 1);
        // Each word carries its own trailing space, so its width already includes the normal gap
        // and only the share of the spare width is added.
        x += Width(words[i]) + extra[i];
    }
    EXPECT_TRUE(SameImage(justified, placed));

    // Narrower than the text: no spare width, drawn as plain text.
    GenBitmap* narrow = Canvas(200, 30, kBlack);
    GenBitmap* plain = Canvas(200, 30, kBlack);
    GenDrawTextJustify(narrow, nullptr, 4, 22, width - 5, font_, text, 0, 0, 0xFFFFFFFF, 1);
    GenDrawText(plain, nullptr, 4, 22, font_, text, 0, 0, 0xFFFFFFFF, 1);
    EXPECT_TRUE(SameImage(narrow, plain));
}

TEST_F(FontTest, WrappingTable) {
    // Widths are measured from the font, so the cases sit exactly on the limit: a + sp + b still
    // fits on one line, and one pixel less breaks it.
    const int32_t a = Width(u"a"), sp = Width(u" "), b = Width(u"b");
    const int32_t abc = Width(u"abc");
    using W = std::vector<uint16_t>;
    // A space dropped at a line's end still counts as used: the line {3, 2, 'a'} stores three
    // words but covers "a" and the space. A line feed is both counted and kept, as 10. For height,
    // a line is made as long as its top lies inside: with 22-pixel lines, height 22 gives one line
    // and 23 gives two.
    struct Case {
        const char16_t* text;
        int32_t start, width, height;
        W want;
    } cases[] = {
        {u"a b", 0, a + sp + b, 100, W{1, 5, 3, 'a', ' ', 'b', 0}},
        {u"a b", 0, a + sp + b - 1, 100, W{2, 3, 2, 'a', 3, 1, 'b', 0}},
        {u"\n\nab", 0, 100, 100, W{3, 3, 1, 10, 3, 1, 10, 4, 2, 'a', 'b', 0}},
        {u"ab  \ncd", 0, 100, 100, W{2, 5, 5, 'a', 'b', 10, 4, 2, 'c', 'd', 0}},
        {u"abcdef", 0, abc, 100, W{2, 5, 3, 'a', 'b', 'c', 5, 3, 'd', 'e', 'f', 0}},
        {u"a b", 0, a - 1, 100, W{0, 0}},             // not even the first character fits
        {u"a b", 0, 100, 0, W{0, 0}},                 // no height
        {u"a\nb\nc", 0, 100, 30, W{2, 4, 2, 'a', 10, 4, 2, 'b', 10, 0}}, // 22-pixel lines
        {u"a\nb\nc", 0, 100, 23, W{2, 4, 2, 'a', 10, 4, 2, 'b', 10, 0}}, // partly visible last line
        {u"a\nb\nc", 0, 100, 22, W{1, 4, 2, 'a', 10, 0}},
        {u"a b", 2, 100, 100, W{1, 3, 1, 'b', 0}},
        {u"a b", 9, 100, 100, W{0, 0}},               // start past the end
        {u"a b", -2, 100, 100, W{1, 5, 3, 'a', ' ', 'b', 0}},
        {u"", 0, 100, 100, W{0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(c.text, c.start, c.width, c.height), c.want)
            << "width " << c.width << " height " << c.height << " start " << c.start;
    ge_test::Output().clear();
    EXPECT_EQ(GenCreateMultilineText(nullptr, u"a", 0, 10, 10), nullptr);
    EXPECT_TRUE(Printed(ErrorText(1)));
}

// The record counts in 16-bit words: a line longer than that allows is split (after its last
// space when it has one), and the lines stop at the largest count.
TEST_F(FontTest, WrappingKeepsTheRecordsCountsWithin16Bits) {
    constexpr size_t kMaxLine = 65533; // 2 + characters must fit a word
    using W = std::vector<uint16_t>;
    // Builds the expected form of a line that keeps all its characters, so both counts follow from
    // n. It holds up to kMaxLine; beyond that the first word would wrap round.
    auto line = [](size_t n, char16_t c) {
        W words{uint16_t(2 + n), uint16_t(n)};
        words.insert(words.end(), n, c);
        return words;
    };
    auto record = [](std::initializer_list<W> lines) {
        W words{uint16_t(lines.size())};
        for (const W& l : lines)
            words.insert(words.end(), l.begin(), l.end());
        words.push_back(0);
        return words;
    };

    // With width and height unlimited, only the count can split the text: 65533 characters go on
    // the first line and the other 4467 on the second.
    const std::u16string unbroken(70000, u'a');
    EXPECT_EQ(Wrap(unbroken.c_str(), 0, INT32_MAX, INT32_MAX),
              record({line(kMaxLine, u'a'), line(70000 - kMaxLine, u'a')}));

    // The text has 65541 characters, too many for one line. The break falls back to just after the
    // space at 65531 instead of cutting the second word at 65533.
    std::u16string spaced(65530, u'a');
    spaced += u' ';
    spaced += std::u16string(10, u'b');
    W first = line(65530, u'a');
    first[1] = 65531; // the space is used, not kept
    EXPECT_EQ(Wrap(spaced.c_str(), 0, INT32_MAX, INT32_MAX), record({first, line(10, u'b')}));

    const std::u16string feeds(65537, u'\n');
    uint16_t* r = GenCreateMultilineText(font_, feeds.c_str(), 0, 100, INT32_MAX);
    ASSERT_NE(r, nullptr);
    // Two of the 65537 feeds are left out. Counting them all in 16 bits would wrap round to 1, and
    // a reader would miss nearly the whole record.
    EXPECT_EQ(r[0], 65535);
    // Every line here is the three words {3, 1, 10}, which with the line count and the closing
    // word makes 196607 words.
    EXPECT_EQ(Record(r).size(), 1 + 3 * size_t(65535) + 1);
    GenFreeMultilineText(r);
}

} // namespace
