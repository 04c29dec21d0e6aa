// Attributed text: markup compiled into records, links and their regions, drawing.
#include "kit/GE/GenAttrText.h"
#include "kit/GE/GraphicsEngine.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Parses markup into attributed strings and checks the compiled 16-bit records, the link queries
// and the drawn pixels. Parse() builds a string from the shared attribute set and keeps it for
// TearDown; Runs() walks its records through Flatten() and returns the text as TextRun values with
// absolute positions, with images and rectangles going to a separate list. Expected positions come
// from the engine's own text widths and font metrics, so they do not depend on exact glyph sizes.
// Drawing is compared with the same picture made by direct engine calls.
struct TextRun {
    char16_t type;
    int32_t x, y;
    int32_t font, color;
    std::u16string text;
    int32_t target; // 'J' only
};

class AttrTextTest : public ::testing::Test {
protected:
    // Builds a set with two fonts, one bitmap and three colours, in the argument order of
    // GenCreateAttrSet. Markup indices refer to these entries, so {fnt9} and {img7} in the tests
    // lie outside the set.
    void SetUp() override {
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
        ge_test::StartFontEngine();
        small_ = GenLoadFont(r16_.record);
        large_ = GenLoadFont(r30_.record);
        set_ = GenCreateAttrSet(2, 1, 3);
        GenSetAttrFont(set_, 0, small_);
        GenSetAttrFont(set_, 1, large_);
        GenSetAttrColor(set_, 0, 0xFFFFFFFF);
        GenSetAttrColor(set_, 1, 0xFFFF0000);
        GenSetAttrColor(set_, 2, 0xFF0000FF);
        image_ = GenCreateBitmap(12, 40, 0); // frames of 12 x 10
        // Splits the 40-row bitmap into four frames of 10 rows, which makes frame 2 a valid choice
        // in the image test.
        image_->FrameHeight = 10;
        GenFillRectangle(image_, nullptr, 0xFF00FF00, 0, 0, 12, 40, 0);
        GenSetAttrBitmap(set_, 0, image_);
    }
    // Strings are released before the set they were parsed against. The set's image and fonts are
    // freed here separately.
    void TearDown() override {
        for (GenAttrString* s : strings_)
            GenFreeAttrString(s);
        for (GenBitmap* b : bitmaps_)
            GenFreeBitmap(b);
        GenFreeBitmap(image_);
        GenFreeAttrSet(set_);
        GenFreeFont(small_);
        GenFreeFont(large_);
    }
    // Takes charge of the string, so tests can pass the result straight on without freeing it.
    GenAttrString* Parse(const char16_t* text, int32_t width) {
        GenAttrString* s = GenParseAttrString(set_, text, width);
        EXPECT_NE(s, nullptr);
        strings_.push_back(s);
        return s;
    }
    // The text and image records with their positions made absolute.
    static void Flatten(const uint16_t* r, int32_t n, int32_t ox, int32_t oy, std::vector<TextRun>& out,
                        std::vector<std::vector<int32_t>>* others = nullptr) {
        // Walks n words of records. The first word is the record's type, and where its length is
        // found depends on that type, so a wrong length would make the next text or coordinate
        // word look like a type.
        while (n > 0) {
            int32_t words = 0;
            switch (r[0]) {
            case 'T':
            case 'J': {
                words = r[3];
                // Six header words come before the characters, and a 'J' record has one more word
                // at its end for the target width. A 'J' record of 12 words therefore holds 12 - 6
                // - 1 = 5 characters.
                const int32_t chars = words - 6 - (r[0] == 'J');
                // Positions are signed values kept in unsigned words; without the int16_t cast an
                // offset of -1 would be added as 65535.
                out.push_back({r[0], ox + int16_t(r[1]), oy + int16_t(r[2]), int16_t(r[4]), int16_t(r[5]),
                               std::u16string(reinterpret_cast<const char16_t*>(r + 6), chars),
                               r[0] == 'J' ? int16_t(r[words - 1]) : 0});
                break;
            }
            case 'I':
                words = 5;
                if (others)
                    others->push_back({r[0], ox + int16_t(r[1]), oy + int16_t(r[2]), int16_t(r[3]), int16_t(r[4])});
                break;
            // Both corners are made absolute. The sixth word is counted in the length but not
            // collected.
            case 'R':
            case 'A':
                words = 6;
                if (others)
                    others->push_back({r[0], ox + int16_t(r[1]), oy + int16_t(r[2]), ox + int16_t(r[3]),
                                       oy + int16_t(r[4])});
                break;
            // Skipped by its stored length; links are checked through the query functions instead.
            case 'L': words = r[1]; break;
            case 'G':
                words = r[5];
                // Records inside a group are relative to it, so the group's position is passed
                // down as the new origin. Word 6 shifts the contents further to the right and has
                // no vertical counterpart.
                Flatten(r + 7, words - 7, ox + int16_t(r[1]) + int16_t(r[6]), oy + int16_t(r[2]), out, others);
                break;
            default: FAIL() << "bad record " << r[0]; return;
            }
            // A length of zero would keep the loop on the same record forever.
            ASSERT_GT(words, 0);
            r += words;
            n -= words;
        }
    }
    // Adds to others without clearing it, so a test that reuses the list must clear it or count
    // the earlier entries too.
    static std::vector<TextRun> Runs(const GenAttrString* s, std::vector<std::vector<int32_t>>* others = nullptr) {
        std::vector<TextRun> out;
        Flatten(s->Words, s->NoOfWords, 0, 0, out, others);
        return out;
    }
    int32_t Width(const char16_t* t, GenFont* f = nullptr) { return GenGetTextWidth(f ? f : small_, t, 0, 0); }
    // An opaque black bitmap that TearDown frees. Two canvases start out identical, so any
    // difference between them comes from the drawing.
    GenBitmap* Canvas() {
        GenBitmap* b = GenCreateBitmap(200, 80, 0);
        GenFillRectangle(b, nullptr, 0xFF000000, 0, 0, 200, 80, 0);
        bitmaps_.push_back(b);
        return b;
    }

    // The font records are members so that they outlast the fonts loaded from them, which TearDown
    // frees.
    ge_test::FontRecord r16_{16}, r30_{30};
    GenFont* small_ = nullptr;
    GenFont* large_ = nullptr;
    GenAttrSet* set_ = nullptr;
    GenBitmap* image_ = nullptr;
    std::vector<GenAttrString*> strings_;
    std::vector<GenBitmap*> bitmaps_;
};

// A negative count gives an empty list, an entry not yet set reads as null or 0, and index 2 in a
// list of two is ignored. A null set answers like an empty one.
TEST_F(AttrTextTest, SetEntriesAndCounts) {
    GenAttrSet* s = GenCreateAttrSet(-1, 2, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(GenGetNoOfAttrFonts(s), 0);
    EXPECT_EQ(GenGetNoOfAttrBitmaps(s), 2);
    EXPECT_EQ(GenGetAttrBitmap(s, 0), nullptr);
    GenSetAttrBitmap(s, 1, image_);
    GenSetAttrBitmap(s, 2, image_); // ignored
    EXPECT_EQ(GenGetAttrBitmap(s, 1), image_);
    EXPECT_EQ(GenGetAttrColor(s, 0), 0u);
    EXPECT_EQ(GenGetNoOfAttrColors(nullptr), 0);
    EXPECT_EQ(GenGetAttrFont(nullptr, 0), nullptr);
    GenFreeAttrSet(s);
}

TEST_F(AttrTextTest, PlainTextWrapsLeftAligned) {
    // The line width equals the text's width exactly, so this also checks that text which just
    // fits is not wrapped.
    const int32_t two = Width(u"aaa bbb");
    GenAttrString* s = Parse(u"aaa bbb ccc", two);
    const std::vector<TextRun> runs = Runs(s);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].type, u'T');
    EXPECT_EQ(runs[0].text, u"aaa bbb");
    EXPECT_EQ(runs[0].x, 0);
    EXPECT_EQ(runs[1].text, u"ccc");
    EXPECT_EQ(runs[1].x, 0);
    EXPECT_EQ(runs[0].y, small_->Ascent);
    // A run's y is its baseline, so successive lines lie one full line height apart.
    EXPECT_EQ(runs[1].y - runs[0].y, small_->Ascent + small_->Descent + small_->Leading);
    int32_t w = 0, h = 0;
    GenGetAttrTextSize(s, &w, &h);
    EXPECT_EQ(w, two);
    EXPECT_EQ(h, 2 * (small_->Ascent + small_->Descent + small_->Leading));
    GenGetAttrTextSize(nullptr, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(AttrTextTest, FontsColoursBreaksAndEscapes) {
    // Font and colour changes each start a new run and stay in force until replaced. "%{" and "%%"
    // produce a plain brace and a plain percent sign without ending the run.
    const std::vector<TextRun> runs = Runs(Parse(u"a{fnt1}b{clr2}c{fnt9}d %{x%%", 500));
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, u"a");
    EXPECT_EQ(runs[1].font, 1);
    EXPECT_EQ(runs[2].color, 2);
    EXPECT_EQ(runs[2].text, u"c");
    EXPECT_EQ(runs[3].font, 0); // font 9 names none: font 0
    EXPECT_EQ(runs[3].text, u"d {x%");
    // The line's baseline makes room for the larger font.
    EXPECT_EQ(runs[0].y, large_->Ascent);

    // "^" breaks without showing, "~" shows a hyphen only where it breaks.
    const int32_t ab = std::max(Width(u"aaaa-"), Width(u"bbbbcc"));
    const std::vector<TextRun> broken = Runs(Parse(u"aaaa~bbbb^cc", ab));
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[0].text, u"aaaa-");
    EXPECT_EQ(broken[1].text, u"bbbbcc");
    const std::vector<TextRun> whole = Runs(Parse(u"aaaa~bbbb^cc", 500));
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].text, u"aaaabbbbcc");
    // A line feed ends a line; a word wider than the line is cut.
    EXPECT_EQ(Runs(Parse(u"ab\ncd", 500)).size(), 2u);
    EXPECT_EQ(Runs(Parse(u"abcdef", Width(u"abc"))).size(), 2u);
}

TEST_F(AttrTextTest, ParagraphAlignmentMarginsAndBackground) {
    const int32_t w = Width(u"ab");
    std::vector<std::vector<int32_t>> rects;
    std::vector<TextRun> r = Runs(Parse(u"{parr}ab", 100), &rects);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].x, 100 - w);
    r = Runs(Parse(u"{parc}ab", 100));
    EXPECT_EQ(r[0].x, (100 - w) / 2);
    // 10% of the width of 100 gives a left margin of 10; 5 pixels go above the text and 3 below
    // it, and ":2" adds the background.
    r = Runs(Parse(u"{par10%,20,5,3:2}ab", 100), &rects);
    EXPECT_EQ(r[0].x, 10);
    EXPECT_EQ(r[0].y, 5 + small_->Ascent);
    // The list was also passed to the right-aligned parse above, so a size of one also shows that
    // a paragraph without ":2" adds no rectangle.
    ASSERT_EQ(rects.size(), 1u); // the background behind the whole paragraph
    EXPECT_EQ(rects[0][0], 'R');
    EXPECT_EQ(rects[0][1], 0);
    EXPECT_EQ(rects[0][3], 100);
    EXPECT_EQ(rects[0][4], 5 + small_->Ascent + small_->Descent + small_->Leading + 3);

    // Justified: every line but the last spreads its spare width over its spaces.
    const int32_t line = Width(u"aa bb cc");
    // Five spare pixels are too few for another word, so "dd" moves to the last line and stays a
    // plain 'T' run.
    r = Runs(Parse(u"{parj}aa bb cc dd", line + 5));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].type, u'J');
    EXPECT_EQ(r[0].target, line + 5);
    EXPECT_EQ(r[1].type, u'T');
    // Runs share the spare width by their spaces, the remainder carried on: of 7 spare
    // pixels over three equal spaces the first run (one space) takes 2, the second (two) 5.
    ASSERT_GT(Width(u" e"), 7);
    r = Runs(Parse(u"{parj}a {clr1}b c {clr0}d e", Width(u"a b c d") + 7));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].target, Width(u"a ") + 2);
    // The first run gets 7 / 3 = 2 with 1 left over; the second gets (2 * 7 + 1) / 3 = 5, so all 7
    // pixels are used up.
    EXPECT_EQ(r[1].target, Width(u"b c ") + 5);
    EXPECT_EQ(r[1].x, Width(u"a ") + 2);
    // "d" contains no space to widen, so it remains a 'T' run even on a justified line and is
    // simply moved right by the full 7.
    EXPECT_EQ(r[2].type, u'T');
    EXPECT_EQ(r[2].x, Width(u"a b c ") + 7);
    // A line that ends at a line feed is not spread.
    EXPECT_EQ(Runs(Parse(u"{parj}a b\nc", 200))[0].type, u'T');
}

TEST_F(AttrTextTest, ImagesUnderlinesAndLinks) {
    std::vector<std::vector<int32_t>> others;
    std::vector<TextRun> r = Runs(Parse(u"a{imgt0.2}b{img7}", 500), &others);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].x, Width(u"a") + 12); // the image advances by its frame width
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[0][0], 'I');
    EXPECT_EQ(others[0][3], 0); // bitmap
    EXPECT_EQ(others[0][4], 2); // frame
    EXPECT_EQ(others[1][3], 0); // bitmap 7 names none: bitmap 0

    // Runs() appends, so the two image records have to go before the underline is counted.
    others.clear();
    Runs(Parse(u"a{ul+}bc{ul-}d", 500), &others);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0][0], 'R');
    EXPECT_EQ(others[0][1], Width(u"a"));
    EXPECT_EQ(others[0][3], Width(u"abc"));
    // The underline's thickness is taken from the height of the font's hyphen glyph.
    GenGlyph* dash = GenLoadGlyph(small_, u'-');
    EXPECT_EQ(others[0][4] - others[0][2], dash->Height);
    GenFreeGlyph(dash);

    // A link across two lines has two regions.
    GenAttrString* s = Parse(u"see {lnk:help}the help{lnk} page", Width(u"see the"));
    ASSERT_EQ(GenGetNoOfAttrLinks(s), 1);
    EXPECT_EQ(std::u16string(GenGetAttrLinkName(s, 0)), u"help");
    ASSERT_EQ(GenGetNoOfAttrLinkRegions(s, 0), 2);
    GenRect first{}, second{};
    GenGetAttrLinkRect(s, 0, 0, &first);
    GenGetAttrLinkRect(s, 0, 1, &second);
    EXPECT_EQ(first.X1, Width(u"see "));
    EXPECT_EQ(first.X2, Width(u"see the"));
    EXPECT_EQ(second.X1, 0);
    EXPECT_EQ(second.X2, Width(u"help"));
    // A region covers ascent and descent but not the leading, which leaves a gap of that size
    // between the two.
    EXPECT_EQ(second.Y1, first.Y2 + small_->Leading);
    EXPECT_EQ(GenGetAttrLinkBaseline(s, 0, 1), second.Y1 + small_->Ascent);
    // Filled with non-zero values to show that an invalid region index clears the rectangle and
    // does not leave it as it was.
    GenRect none{1, 2, 3, 4};
    GenGetAttrLinkRect(s, 0, 2, &none);
    EXPECT_EQ(none, (GenRect{0, 0, 0, 0}));
    EXPECT_EQ(GenGetAttrLinkBaseline(s, 1, 0), 0);
    EXPECT_EQ(GenGetAttrLinkName(s, 3), nullptr);
}

TEST_F(AttrTextTest, ColumnLayouts) {
    // 50% of 200 makes the first column 100 wide and "*" takes the rest. The second column has
    // three lines, which sets the height of the layout.
    GenAttrString* s = Parse(u"{lay50%,*}{colt}ab{colb5,0}x\ny\nz{end}after", 200);
    const std::vector<TextRun> r = Runs(s);
    ASSERT_EQ(r.size(), 5u);
    const int32_t line = small_->Ascent + small_->Descent + small_->Leading;
    EXPECT_EQ(r[0].text, u"ab");
    EXPECT_EQ(r[0].x, 0);
    EXPECT_EQ(r[0].y, small_->Ascent); // top-aligned
    EXPECT_EQ(r[1].text, u"x");
    EXPECT_EQ(r[1].x, 105);           // second column at 100, left margin 5
    EXPECT_EQ(r[3].y, 2 * line + small_->Ascent);
    EXPECT_EQ(r[4].text, u"after");   // below the layout
    EXPECT_EQ(r[4].y, 3 * line + small_->Ascent);
    int32_t w = 0, h = 0;
    GenGetAttrTextSize(s, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 4 * line);

    // Bottom alignment: the shorter column sits low.
    const std::vector<TextRun> low = Runs(Parse(u"{lay*,*}{colb}a{col}b\nc\nd{end}", 100));
    ASSERT_EQ(low.size(), 4u);
    EXPECT_EQ(low[0].y, 2 * line + small_->Ascent);
    EXPECT_EQ(low[1].x, 50);
}

TEST_F(AttrTextTest, DrawingMatchesTheEngineCalls) {
    // A font index naming no font draws in font 0.
    GenBitmap* a = Canvas();
    GenBitmap* b = Canvas();
    GenDrawAttrText(a, nullptr, 5, 5, set_, Parse(u"{fnt9}Hello", 200), 255, 1);
    // Attributed text is placed by its top edge and plain text by its baseline, hence the added
    // ascent.
    GenDrawText(b, nullptr, 5, 5 + small_->Ascent, small_, u"Hello", 0, 0, 0xFFFFFFFF, 1);
    EXPECT_TRUE(ge_test::SameImage(a, b));

    // Opacity 128 scales every alpha by 128 / 255, rounded down.
    GenBitmap* c = Canvas();
    GenBitmap* d = Canvas();
    GenDrawAttrText(c, nullptr, 5, 5, set_, Parse(u"{clr1}Hi{ul+}there", 200), 128, 1);
    // Colour 1 has alpha 255, and 255 * 128 / 255 = 128, or 0x80. "Hi" and "there" are drawn
    // separately because {ul+} splits them into two runs.
    GenDrawText(d, nullptr, 5, 5 + small_->Ascent, small_, u"Hi", 0, 0, 0x80FF0000, 1);
    const int32_t hi = Width(u"Hi");
    GenDrawText(d, nullptr, 5 + hi, 5 + small_->Ascent, small_, u"there", 0, 0, 0x80FF0000, 1);
    GenGlyph* dash = GenLoadGlyph(small_, u'-');
    // The underline begins one hyphen height below the baseline and is one hyphen height thick.
    GenFillRectangle(d, nullptr, 0x80FF0000, 5 + hi, 5 + small_->Ascent + dash->Height, 5 + hi + Width(u"there"),
                     5 + small_->Ascent + 2 * dash->Height, 1);
    GenFreeGlyph(dash);
    EXPECT_TRUE(ge_test::SameImage(c, d));

    // A group narrows the clip to its rectangle; images draw their frame.
    GenBitmap* e = Canvas();
    GenDrawAttrText(e, nullptr, 0, 0, set_, Parse(u"{lay20,*}{col}{img0}{col}x{end}", 60), 255, 0);
    EXPECT_EQ(testing_support::ReadPixel(e->Surface, 0, small_->Ascent / 2), 0xFF00FF00u);
    // Column 12 is the first pixel to the right of the 12-pixel frame but still inside the
    // 20-pixel layout column, so it must keep the canvas colour.
    EXPECT_EQ(testing_support::ReadPixel(e->Surface, 12, small_->Ascent / 2), 0xFF000000u);
}

// Covers unclosed braces, more {col} tags than columns, stray {end} tags, a lone "%", a frame
// number far too high and margins larger than the line. No layout is compared: parsing has to give
// a string, and drawing and link queries have to return.
TEST_F(AttrTextTest, MalformedMarkupStaysBounded) {
    const char16_t* texts[] = {u"{",         u"{par",          u"{lay",           u"{lay*,*,*,*}{col}{col}{col}{col}x{end}",
                               u"%",         u"{img99.5",      u"{lnk:abc",       u"{col}{end}{end}x",
                               u"{lay}{col", u"{parj5000,5000}x y", u"{fnt}{clr}{ul+}", u"~~~^^^   \n\n\n"};
    for (const char16_t* t : texts) {
        GenAttrString* s = Parse(t, 40);
        ASSERT_NE(s, nullptr);
        GenBitmap* b = Canvas();
        GenDrawAttrText(b, nullptr, 0, 0, set_, s, 255, 1);
        for (int i = 0; i < GenGetNoOfAttrLinks(s); ++i)
            GenGetAttrLinkName(s, i);
    }
    // Null text still gives a string object, so callers get something they can draw and free.
    EXPECT_NE(Parse(nullptr, 10), nullptr);
}

} // namespace
