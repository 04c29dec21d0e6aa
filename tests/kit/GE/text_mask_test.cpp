// Text drawn again unchanged goes through the run's kept mask: its pixels must be those of the
// run drawn glyph by glyph, over any background, clip, colour and kind of run.
#include "kit/GE/GenText.h"
#include "kit/GE/GraphicsEngine.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ge_test::FontRecord;

constexpr int kW = 300, kH = 60;

class TextMaskTest : public ge_test::BitmapTest {
protected:
    void SetUp() override {
        BitmapTest::SetUp();
        ge_test::StartFontEngine();
        GenDropTextMasks();
        budget_ = GenTextMaskBudget();
    }
    void TearDown() override {
        GenSetTextMaskBudget(budget_);
        GenDropTextMasks();
        for (GenFont* f : fonts_)
            GenFreeFont(f);
        BitmapTest::TearDown();
    }
    GenFont* Font(const FontRecord& r) {
        GenFont* f = GenLoadFont(r.record);
        EXPECT_NE(f, nullptr);
        fonts_.push_back(f);
        return f;
    }
    // A bitmap of made-up pixels, every channel varied, alpha included.
    GenBitmap* Background(uint32_t seed) {
        GenBitmap* b = New(kW, kH);
        void* base = GenLockMemory(b->Surface);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                *GenPixelAt(b, base, x, y) = ge_test::Hash(seed * 100003u + uint32_t(y * kW + x));
        GenUnlockMemory(b->Surface);
        return b;
    }

    int32_t budget_ = 0;
    std::vector<GenFont*> fonts_;
};

struct TextRun {
    const char* name;
    const char16_t* text;
    int32_t start, count; // as GenDrawText takes them
    int32_t x, y;
    GenRect clip;    // X2 = 0: no clip
    int32_t justify; // the width of a justified run, 0: not justified
    uint32_t color;
    int32_t blend;
};

// The run drawn onto a fresh background, through whatever the engine keeps.
std::vector<uint32_t> Draw(GenBitmap* b, GenFont* f, const TextRun& r) {
    const GenRect* clip = r.clip.X2 ? &r.clip : nullptr;
    if (r.justify)
        GenDrawTextJustify(b, clip, r.x, r.y, r.justify, f, r.text, r.start, r.count, r.color, r.blend);
    else
        GenDrawText(b, clip, r.x, r.y, f, r.text, r.start, r.count, r.color, r.blend);
    return ge_test::Pixels(b);
}

// The mask kept for a run, or null.
const GenTextMask* Kept(GenFont* f, const TextRun& r) {
    int32_t first = 0, last = 0;
    GenTextRange(r.text, r.start, r.count, &first, &last);
    return GenFindTextMask({f->Key, r.text + first, last - first, r.justify ? r.justify : -1});
}

TEST_F(TextMaskTest, KeptRunsDrawTheirGlyphsPixels) {
    static const FontRecord r22{22}, r40{40};
    GenFont* f22 = Font(r22);
    GenFont* f40 = Font(r40);
    struct Case {
        TextRun run;
        GenFont* font;
        bool meet = false; // two glyphs' coverage meets on a pixel
    };
    const Case cases[] = {
        {{"plain", u"The quick brown fox", 0, 0, 4, 30, {}, 0, 0xFFFFFFFF, 1}, f22},
        {{"translucent colour", u"Menu Language", 0, 0, 7, 40, {}, 0, 0x80FFC040, 1}, f22},
        {{"odd widths", u"il1|;j", 0, 0, 3, 25, {}, 0, 0xFF20E0A0, 1}, f40},
        {{"unblended", u"Wavy Tj", 0, 0, 5, 45, {}, 0, 0xC0FF8000, 0}, f40},
        {{"part of the string", u"skip this: Sports", 11, 4, 9, 30, {}, 0, 0xFFFFFFFF, 1}, f22},
        {{"clip cuts glyphs on every side",
          u"Clipped words",
          0,
          0,
          6,
          42,
          {17, 14, 131, 37},
          0,
          0xFFFFFFFF,
          1},
         f40},
        {{"pen off the bitmap", u"Off the edge", 0, 0, -9, 8, {}, 0, 0xFFF0F0F0, 1}, f40},
        {{"justified", u"a b  c d", 0, 0, 2, 40, {}, 281, 0xFFFFFFFF, 1}, f40},
        {{"justified, clipped", u"News at ten", 0, 0, 2, 40, {30, 0, 200, 60}, 250, 0xE0FFFFFF, 1}, f40},
        {{"glyphs meet", u"PICTURE //VA fj", 0, 0, 3, 42, {}, 0, 0xFFFFFFFF, 1}, f40, true},
        {{"glyphs meet, unblended", u"//VA", 0, 0, 3, 42, {}, 0, 0x90FFFFFF, 0}, f40, true},
        {{"glyphs meet, clipped", u"PICTURE //VA", 0, 0, 3, 42, {40, 20, 170, 35}, 0, 0xFFFFFFFF, 1},
         f40,
         true},
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run.name);
        GenSetTextMaskBudget(0);
        const std::vector<uint32_t> glyphs = Draw(Background(seed), c.font, c.run);
        EXPECT_EQ(Kept(c.font, c.run), nullptr);
        const int32_t width = GenGetTextWidth(c.font, c.run.text, c.run.start, c.run.count);
        GenSetTextMaskBudget(budget_);
        Draw(Background(seed + 1), c.font, c.run); // drawn glyph by glyph, its mask kept
        const GenTextMask* m = Kept(c.font, c.run);
        ASSERT_TRUE(m && m->Coverage);
        EXPECT_EQ(m->NoOfOverlaps > 0, c.meet);
        const std::vector<uint32_t> masked = Draw(Background(seed), c.font, c.run);
        EXPECT_EQ(masked, glyphs) << ge_test::Diff(masked, glyphs, kW);
        EXPECT_EQ(GenGetTextWidth(c.font, c.run.text, c.run.start, c.run.count), width);
        ++seed;
    }
}

// A run whose characters, range, font or justified width changed, or whose mask went for the
// budget, is drawn anew from its glyphs.
TEST_F(TextMaskTest, ChangedOrEvictedRunsAreDrawnAnew) {
    static const FontRecord r22{22}, r24{24};
    GenFont* f = Font(r22);
    GenFont* other = Font(r24);
    struct Step {
        TextRun run;
        uint32_t seed;
        GenFont* font = nullptr; // null: f
    };
    std::vector<Step> steps;
    const char16_t* line = u"Channel 101  Channel 102";
    const TextRun first{"first", line, 0, 11, 3, 30, {}, 0, 0xFFFFFFFF, 1};
    // Each change twice, the second time through its mask: the next change finds the characters
    // where the last run was found.
    auto twice = [&](const TextRun& run, uint32_t seed, GenFont* font = nullptr) {
        steps.push_back({run, seed, font});
        steps.push_back({run, seed + 1, font});
    };
    twice(first, 1);
    twice({"other characters at the same place", line + 13, 0, 0, 3, 30, {}, 0, 0xFFFFFFFF, 1}, 2);
    twice({"one character more", line, 0, 12, 3, 30, {}, 0, 0xFFFFFFFF, 1}, 2);
    twice({"one character fewer", line, 0, 10, 3, 30, {}, 0, 0xFFFFFFFF, 1}, 2);
    twice({"another font", line, 0, 10, 3, 30, {}, 0, 0xFFFFFFFF, 1}, 2, other);
    twice({"justified", line, 0, 0, 3, 30, {}, 280, 0xFFFFFFFF, 1}, 3);
    twice({"justified wider", line, 0, 0, 3, 30, {}, 296, 0xFFFFFFFF, 1}, 3);
    twice({"justified narrower than the text", line, 0, 0, 3, 30, {}, 100, 0xFFFFFFFF, 1}, 3);
    twice({"not justified", line, 0, 0, 3, 30, {}, 0, 0xFFFFFFFF, 1}, 3);
    steps.push_back({first, 4});
    const size_t changes = steps.size();
    // Then ten runs, each drawn twice in a row (the second time through its mask), three times
    // over, through a budget that holds a few of their masks; the last run is past it alone.
    const char16_t* words[] = {u"Sports",
                               u"News",
                               u"Movies",
                               u"Kids",
                               u"Music",
                               u"Weather",
                               u"Docs",
                               u"Shows",
                               u"Drama",
                               u"Late",
                               u"A run far too long for the budget of its masks"};
    for (int pass = 0; pass < 3; ++pass)
        for (const char16_t* w : words)
            for (uint32_t seed : {5u, 6u})
                steps.push_back({{"budget", w, 0, 0, 1 + pass, 28, {}, 0, 0xFFFFFFFF, 1}, seed + pass});

    GenSetTextMaskBudget(0);
    std::vector<std::vector<uint32_t>> glyphs;
    for (const Step& s : steps)
        glyphs.push_back(Draw(Background(s.seed), s.font ? s.font : f, s.run));
    GenSetTextMaskBudget(budget_);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i == changes) {
            GenDropTextMasks();
            GenSetTextMaskBudget(3000);
        }
        const Step& s = steps[i];
        const std::vector<uint32_t> drawn = Draw(Background(s.seed), s.font ? s.font : f, s.run);
        EXPECT_EQ(drawn, glyphs[i]) << "step " << i << ", " << steps[i].run.name << ": "
                                    << ge_test::Diff(drawn, glyphs[i], kW);
        EXPECT_LE(GenTextMaskCost(), GenTextMaskBudget());
        if (i == 1) {
            const GenTextMask* m = Kept(f, first);
            EXPECT_TRUE(m && m->Coverage);
        }
    }
    EXPECT_GT(GenTextMaskCount(), 1);
    EXPECT_LT(GenTextMaskCount(), 11);
    const GenTextMask* longest = Kept(f, {"", words[10], 0, 0, 0, 0, {}, 0, 0, 1});
    EXPECT_TRUE(longest == nullptr || longest->Coverage == nullptr);

    // The masks go with the glyphs they were made of.
    for (GenFont* font : fonts_)
        GenFreeFont(font);
    fonts_.clear();
    ge_test::RestartFontEngine(20000);
    EXPECT_EQ(GenTextMaskCount(), 0);
    EXPECT_EQ(GenTextMaskCost(), 0);
}

// The characters are looked for where they were found last: changed in place, dropped with
// the masks or evicted, they are not taken for the run kept from there.
TEST_F(TextMaskTest, CharactersChangedInPlaceAreNotTakenForTheKeptRun) {
    static const FontRecord r22{22};
    GenFont* f = Font(r22);
    char16_t line[] = u"Sports";
    const TextRun run{"in place", line, 0, 0, 3, 30, {}, 0, 0xFFFFFFFF, 1};
    GenSetTextMaskBudget(0);
    const std::vector<uint32_t> sports = Draw(Background(7), f, run);
    const std::vector<uint32_t> sportz = Draw(Background(7), f, {"changed", u"Sportz", 0, 0, 3, 30, {}, 0, 0xFFFFFFFF, 1});
    GenSetTextMaskBudget(budget_);
    ASSERT_NE(sportz, sports);
    for (int i = 0; i < 3; ++i) // kept, then drawn from its mask
        EXPECT_EQ(Draw(Background(7), f, run), sports) << "draw " << i;
    line[5] = u'z';
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Draw(Background(7), f, run), sportz) << "changed, draw " << i;
    EXPECT_TRUE(Kept(f, run) && Kept(f, run)->Coverage);
    GenDropTextMasks();
    EXPECT_EQ(Kept(f, run), nullptr);
    EXPECT_EQ(Draw(Background(7), f, run), sportz);
    // Evicted by other runs through a small budget, then kept again.
    GenSetTextMaskBudget(GenTextMaskCost() + 200);
    for (const char16_t* w : {u"News", u"Movies", u"Kids"})
        Draw(Background(7), f, {"other", w, 0, 0, 3, 30, {}, 0, 0xFFFFFFFF, 1});
    EXPECT_EQ(Kept(f, run), nullptr);
    GenSetTextMaskBudget(budget_);
    EXPECT_EQ(Draw(Background(7), f, run), sportz);
    EXPECT_EQ(Draw(Background(7), f, run), sportz);
}

// A character without a glyph leaves the run glyph by glyph, and a justified one reports it at
// every draw.
TEST_F(TextMaskTest, MissingGlyphsKeepTheRunGlyphByGlyph) {
    static const int32_t mode = GEN_FONT_MODE_GREY;
    static const GenFontFace face{"TiresiasScreenfont", 22, 0, 0, 1.0f};
    static const GenCodeRange ranges[] = {{u'#', u'#', 0, 7}}; // face 7 does not exist
    static const GenFontResource record{&face, ranges, 1, 1, &mode};
    GenFont* f = GenLoadFont(&record);
    ASSERT_NE(f, nullptr);
    fonts_.push_back(f);
    const TextRun r{"", u"No # here", 0, 0, 4, 30, {}, 200, 0xFFFFFFFF, 1};
    std::vector<uint32_t> first;
    for (int i = 0; i < 2; ++i) {
        ge_test::Output().clear();
        const std::vector<uint32_t> drawn = Draw(Background(1), f, r);
        EXPECT_TRUE(ge_test::Printed(ge_test::ErrorText(3)));
        if (i == 0)
            first = drawn;
        EXPECT_EQ(drawn, first);
        EXPECT_NE(drawn, ge_test::Pixels(Background(1)));
    }
    const GenTextMask* m = Kept(f, r);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Coverage, nullptr);
    EXPECT_EQ(GenGetTextWidth(f, r.text, 0, 0), GenGetTextWidth(f, u"No  here", 0, 0));
}

} // namespace
