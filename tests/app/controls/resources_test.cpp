// The Strings and Bitmaps units, and the generator that draws and packs the bitmaps.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Strings.h"
#include "kit/GE/GenBitmap.h"
#include "kit/runtime/jqresource.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/bmpgen/bmpgen.h"
#include "tools/strpack/strpack.h"

namespace {

using namespace controls_test;
using runtime_test::Text;

// The language is global to the process, so each test here leaves it at 0 again. Otherwise a test
// that stopped early on an ASSERT in French or Spanish would change the texts and bitmaps that
// later tests load.
class ResourcesTest : public ControlsTest {
protected:
    void TearDown() override {
        JqSetLanguage(0);
        ControlsTest::TearDown();
    }
};

TEST_F(ResourcesTest, TextsByLanguageWithTheEnglishFallBack) {
    struct Case {
        const XStringVariant* id;
        std::u16string en, fr, es;
    };
    // The texts are compared exactly, so the trailing space of "Canal Bloqueado " and the closing
    // line feeds are part of what is expected. SID_AM has no French or Spanish entry of its own in
    // the text table and gets "AM" from English in all three languages.
    const Case cases[] = {
        {&Strings::SID_BACK, u"Back", u"Retour", u"Volver"},
        {&Strings::SID_CH_BLOCKED, u"Channel Blocked", u"Canal Bloqué", u"Canal Bloqueado "},
        {&Strings::SID_VIDEO_2A, u"Video 2", u"Vidéo 2", u"Video 2"},
        {&Strings::SID_AM, u"AM", u"AM", u"AM"},
        {&Strings::SID_3D_TIMER_LOCK_WARNING,
         u"The 3D viewing time, % minutes has elapsed.\nDo you wish to continue viewing?\n",
         u"Temps de visionnement 3D, % minutes sont écoulées, Voulez-vous continuer de visionner?",
         u"Tiempo de visualización en 3D, % minutos han transcurrido.\n¿Desea continuar viéndolo?\n"},
        {&Strings::Mon, u"Mon", u"lun.", u"lun"},
    };
    // Language ids 0, 1 and 2 stand for English, French and Spanish, the order of the text fields
    // in Case.
    for (XLangId lang : {0, 1, 2}) {
        JqSetLanguage(lang);
        for (const Case& c : cases) {
            const std::u16string& want = lang == 0 ? c.en : lang == 1 ? c.fr : c.es;
            EXPECT_EQ(Text(JqGetVariantOfString(c.id)), want) << lang;
        }
    }
}

// Each case gives the size of one frame, not of the whole sheet, together with the number of
// frames on it. Stills are the bitmaps with a single frame.
TEST_F(ResourcesTest, BitmapsHaveTheirSizesAndFrameGrids) {
    struct Case {
        const XResourceVariant* bitmap;
        XPoint frame;
        int32_t frames;
        bool animated;
    };
    const Case cases[] = {
        {&Bitmaps::MainMenuAudio, {70, 70}, 8, true},
        {&Bitmaps::L1MediaMenuOn, {90, 90}, 16, true},
        {&Bitmaps::AnimationWired, {319, 54}, 5, true},
        {&Bitmaps::WaitingCircleRDX, {36, 36}, 15, true},
        {&Bitmaps::RecordFlag, {50, 50}, 16, true},
        {&Bitmaps::MainMenuBackground, {710, 540}, 1, false},
        {&Bitmaps::ScreenSaverLogo, {168, 59}, 1, false},
        {&Bitmaps::CheckBox, {22, 22}, 1, false},
    };
    for (const Case& c : cases) {
        auto* b = JqLoadResource<Resources::Bitmap>(c.bitmap);
        // An ASSERT, because the lines after it dereference the pointer; a failed load ends the
        // test here instead of crashing it.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->OnGetFrameSize(), c.frame);
        EXPECT_EQ(b->OnGetNoOfFrames(), c.frames);
        EXPECT_EQ(b->OnGetIsAnimated(), c.animated);
        // Animated bitmaps all share a frame delay of 100, while a still reports 0.
        EXPECT_EQ(b->OnGetFrameDelay(), c.animated ? 100 : 0);
    }
    // The button frames divide by three, so that buttons draw them as frames.
    XPoint focus = JqLoadResource<Resources::Bitmap>(&Bitmaps::DialogButtonFocus)->OnGetFrameSize();
    EXPECT_EQ(focus.X % 3, 0);
    EXPECT_EQ(focus.Y % 3, 0);
}

// The per-language bitmaps have a record for each language, and every language draws the same
// pixels: a mark that set one apart would show on the sliders of a French or Spanish set.
TEST_F(ResourcesTest, PerLanguageBitmapsHaveThreeVariantsOfOnePicture) {
    for (const XResourceVariant* bitmap :
         {&Bitmaps::SliderGroove, &Bitmaps::SliderIndicatorRed, &Bitmaps::SliderIndicatorRed0}) {
        // Indexed by language id. The record addresses show whether the variants are separate, and
        // the pixels show whether they look alike.
        const void* records[3];
        std::vector<uint8_t> pixels[3];
        for (XLangId lang : {0, 1, 2}) {
            JqSetLanguage(lang);
            records[lang] = *JqGetVariantOf(bitmap);
            const auto* r = static_cast<const GenBitmapResource*>(records[lang]);
            // Four bytes for each pixel. The factors are widened before the multiplication so that
            // the product is computed in size_t.
            pixels[lang].resize(size_t(r->Width) * size_t(r->Height) * 4);
            // The returned byte count must equal the full buffer. A short decode would leave the
            // zeros from resize at the end, and three equally short decodes could then still
            // compare equal below.
            EXPECT_EQ(JqDecompress(r->Pixels, r->PixelBytes, pixels[lang].data(), pixels[lang].size()),
                      pixels[lang].size());
        }
        const char* name = Bitmaps::NameOf(records[0]);
        // Addresses are compared here, not contents: the variants must be separate records even
        // though their pixels are the same.
        EXPECT_NE(records[0], records[1]) << name;
        EXPECT_NE(records[1], records[2]) << name;
        // Compared inside EXPECT_TRUE so that a mismatch prints the bitmap's name and not three
        // whole pixel buffers.
        EXPECT_TRUE(pixels[0] == pixels[1] && pixels[1] == pixels[2]) << name;
    }
    JqSetLanguage(1);
    // A bitmap with one variant serves every language.
    const void* french = *JqGetVariantOf(&Bitmaps::CheckBox);
    // The record found under French was kept above; going back to language 0 must give the very
    // same address, not just an equal picture.
    JqSetLanguage(0);
    EXPECT_EQ(*JqGetVariantOf(&Bitmaps::CheckBox), french);
}

// Follows one bitmap through the whole chain: list text to entry, entry to drawn image, image to
// packed codes, and codes back to bytes with the decoder that the runtime uses.
TEST_F(ResourcesTest, GeneratedPixelsDecodeToTheDrawing) {
    std::vector<bmpgen::Entry> entries;
    std::string error;
    // Comment lines and blank lines are skipped, so only Dot becomes an entry. Its tab-separated
    // fields are name, frame size, frame grid, shape and colour; two frames of 8x6 side by side
    // make the 16x6 image checked below.
    ASSERT_TRUE(bmpgen::ParseList("# list\n\nDot\t8x6\t2x1\tball\tFF00FF00\n", &entries, &error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    const bmpgen::Image img = bmpgen::Draw(entries[0]);
    ASSERT_EQ(img.width, 16);
    ASSERT_EQ(img.height, 6);
    // Pixels are stored row by row over the whole sheet, so row 3, column 4 is at 3 * 16 + 4 = 52.
    // The row stride is the sheet's width of 16, not the frame's 8.
    EXPECT_EQ(img.pixels[3 * 16 + 4], 0xFF00FF00u); // centre of the first frame
    EXPECT_EQ(img.pixels[0], 0u);                   // corner stays transparent
    // Everything the list names decodes back to what was drawn.
    std::vector<uint8_t> bytes(img.pixels.size() * 4);
    std::memcpy(bytes.data(), img.pixels.data(), bytes.size());
    // The encoder belongs to the build tool and the decoder to the runtime, so this round trip
    // fails if either one changes the code format alone.
    const std::vector<uint8_t> codes = strpack::LzwEncode(bytes.data(), bytes.size());
    std::vector<uint8_t> out(bytes.size());
    EXPECT_EQ(JqDecompress(codes.data(), codes.size(), out.data(), out.size()), bytes.size());
    EXPECT_EQ(out, bytes);
}

// The icon table puts a tinted SVG mark or a pixel-font label on the bitmaps it names; an
// icon it leaves out shows the tail of its name, never an empty tile.
TEST_F(ResourcesTest, IconMarksAreTintedSvgsOrLabels) {
    testing_support::TempDir dir;
    // A mark covering the left half of its square.
    std::ofstream(dir.file("half.svg")) << "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                                           "<rect x='0' y='0' width='8' height='16' fill='#2e3436'/></svg>";
    std::vector<bmpgen::Entry> entries;
    std::string error;
    // The entries keep the order of the list, and the checks below use their indexes: 0 is Play, 1
    // is Tile, 2 is Key and 3 is Banner480. Only Tile names a colour, so only it has an opaque
    // light tile.
    ASSERT_TRUE(bmpgen::ParseList("Play\t20x20\t1x1\tarrow-right\nTile\t20x20\t1x1\ticon\tFFE0E0E0\n"
                                  "Key\t30x24\t1x1\ticon\nBanner480\t37x24\t1x1\ticon\n",
                                  &entries, &error))
        << error;
    // A deque leaves its elements where they are when more are appended, and this one stays in
    // scope for every Draw that follows.
    std::deque<bmpgen::Image> marks;
    // Play gets the mark with a red tint, Tile the same mark without a tint, and Key a text label.
    // Banner480 is left out on purpose to reach the label made from its name. ApplyIcons has to
    // run before Draw, which then uses what it set on the entries.
    ASSERT_TRUE(bmpgen::ApplyIcons("Play\tsvg\thalf.svg\tFFFF0000\nTile\tsvg\thalf.svg\nKey\ttext\tOK\n", dir.path(),
                                   "rsvg-convert", &entries, &marks, &error))
        << error;
    // The mark's square is 18 pixels in a 20-pixel frame, and the drawing covers its left 9.
    // Wherever the square sits inside the frame, columns 5 and 6 lie on the covered half and
    // columns 14 and 15 lie off it.
    ASSERT_EQ(bmpgen::MarkSide(entries[0]), 18);
    const bmpgen::Image play = bmpgen::Draw(entries[0]); // the mark replaces the arrow
    // Row 10, column 5 shows the tint and not the SVG's own fill, so the drawing acts only as a
    // shape to be coloured.
    EXPECT_EQ(play.pixels[10 * 20 + 5], 0xFFFF0000u);
    EXPECT_EQ(play.pixels[10 * 20 + 15], 0u);
    // On a light tile an untinted mark is dark; the tile stays beside it.
    const bmpgen::Image tile = bmpgen::Draw(entries[1]);
    // The expected dark tone is not the fill written in the SVG either: without a tint the colour
    // is picked to stand out from the tile. On a transparent bitmap the untinted mark is white, as
    // the next test shows.
    EXPECT_EQ(tile.pixels[10 * 20 + 6], 0xFF202830u);
    EXPECT_EQ(tile.pixels[10 * 20 + 14], 0xFFE0E0E0u);
    // Labels: white pixels on the tile, for the listed text and for the name's tail.
    for (size_t i : {2u, 3u}) {
        // Only the presence of pure white is checked, not the letter shapes, so a change to the
        // font does not break this.
        const bmpgen::Image img = bmpgen::Draw(entries[i]);
        EXPECT_NE(std::count(img.pixels.begin(), img.pixels.end(), 0xFFFFFFFFu), 0) << entries[i].name;
    }

    struct Case {
        const char* table;
        std::string error;
    };
    const Case cases[] = {
        {"Nope\ttext\tA\n", "line 1: no bitmap 'Nope'"},
        {"Key\tsvg\tgone.svg\n",
         "line 1: icon " + dir.file("gone.svg") + " is missing (is the icon theme installed? scripts/install-deps)"},
        {"Key\ttext\tok\n", "line 1: no glyph for 'o' in 'ok'"},
        {"Key\tpng\tx.png\n", "line 1: expected name, svg PATH or text LABEL [, tint]"},
        {"Key\ttext\tA\tred\n", "line 1: bad tint 'red' (AARRGGBB)"},
        {"Key\tsvg\t'x'.svg\n", "line 1: bad icon path ''x'.svg'"},
        {"Key\tsvg\thalf.svg,\n", "line 1: bad icon path 'half.svg,'"},
        {"Key\tsvg\t,half.svg\n", "line 1: bad icon path ',half.svg'"},
    };
    for (const Case& c : cases) {
        // The store is new for each case, while the entries and the error string are shared. The
        // exact comparison below therefore also needs each failure to replace the previous
        // message, not append to it.
        std::deque<bmpgen::Image> store;
        EXPECT_FALSE(bmpgen::ApplyIcons(c.table, dir.path(), "rsvg-convert", &entries, &store, &error)) << c.table;
        EXPECT_EQ(error, c.error);
    }
}

// An animated bitmap with several icons shows them in turn, one per frame.
TEST_F(ResourcesTest, FramesShowTheirIconsInTurn) {
    testing_support::TempDir dir;
    // The two drawings cover opposite halves of the square, so one sample on each side of a frame
    // tells which icon it shows.
    std::ofstream(dir.file("left.svg")) << "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                                           "<rect x='0' y='0' width='8' height='16' fill='#2e3436'/></svg>";
    std::ofstream(dir.file("right.svg")) << "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                                            "<rect x='8' y='0' width='8' height='16' fill='#2e3436'/></svg>";
    std::vector<bmpgen::Entry> entries;
    std::string error;
    // Three frames but two icons, so the icons run out before the frames do. No colour is given,
    // which leaves the background transparent and makes the untinted marks white.
    ASSERT_TRUE(bmpgen::ParseList("Wave\t20x20\t3x1\tmark\n", &entries, &error)) << error;
    std::deque<bmpgen::Image> marks;
    ASSERT_TRUE(bmpgen::ApplyIcons("Wave\tsvg\tleft.svg,right.svg\n", dir.path(), "rsvg-convert", &entries, &marks,
                                   &error))
        << error;
    const bmpgen::Image img = bmpgen::Draw(entries[0]);
    // Reads row 10 of the sheet at a column counted from the frame's left edge. Frames are 20
    // pixels wide and lie side by side, so at(2, 5) is column 45.
    auto at = [&](int32_t frame, int32_t x) { return img.pixels[10 * size_t(img.width) + size_t(frame * 20 + x)]; };
    for (int32_t frame : {0, 2}) { // the third frame starts the icons again
        EXPECT_EQ(at(frame, 5), 0xFFFFFFFFu) << frame;
        EXPECT_EQ(at(frame, 15), 0u) << frame;
    }
    // The middle frame is the reverse of its neighbours: left half empty, right half drawn.
    EXPECT_EQ(at(1, 5), 0u);
    EXPECT_EQ(at(1, 15), 0xFFFFFFFFu);
}

// Reads the whole file in binary mode, so line ends arrive unchanged. A file that can't be opened
// gives an empty string and no error of its own.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Where a frame of the image has ink: its mark or its symbol, in white or in a colour far from
// the tile's own.
std::vector<bool> Ink(const bmpgen::Image& img, int32_t w, int32_t h) {
    // Takes the tile's colour from the second pixel of the middle row, where a centred mark does
    // not usually reach and which lies inside a rounded corner or a thin outline at the top.
    const uint32_t tile = img.pixels[size_t(h / 2) * size_t(img.width) + 1];
    std::vector<bool> ink(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = img.pixels[size_t(y) * size_t(img.width) + size_t(x)];
            int32_t far = 0;
            // Adds up the distances of the three colour channels and leaves alpha out. The dark
            // mark 202830 on the tile E0E0E0 gives 176 + 184 + 192 = 552 and counts as ink; a pure
            // white pixel on that tile gives 3 * 31 = 93 and does not.
            for (int shift : {0, 8, 16})
                far += std::abs(int32_t((p >> shift) & 0xFF) - int32_t((tile >> shift) & 0xFF));
            // Pixels that are half transparent or fainter are not ink, whatever their colour. The
            // result is packed by the frame's width w, while the image is read with the sheet's
            // width, so only the first frame is covered.
            ink[size_t(y) * size_t(w) + size_t(x)] = (p >> 24) > 0x80 && far > 120;
        }
    return ink;
}

// Every bitmap of the application that stands for a thing (an icon, a key, a logo, a channel
// type) shows it: an icon or letters over its tile, never a plain tile or an empty one. The
// analog and digital channel marks differ by their drawing, not only by their colour.
TEST_F(ResourcesTest, EveryIconOfTheApplicationShowsItsThing) {
    std::vector<bmpgen::Entry> entries;
    std::string error;
    ASSERT_TRUE(bmpgen::ParseList(ReadFile(APP_BITMAPS_LIST), &entries, &error)) << error;
    std::deque<bmpgen::Image> marks;
    // Uses the application's real icon table and icon theme, so an icon missing from the theme
    // stops the test here with the message that names it. The marks have to be in place before the
    // loop below draws the entries.
    ASSERT_TRUE(bmpgen::ApplyIcons(ReadFile(APP_ICONS_TABLE), ICON_THEME, RSVG_CONVERT, &entries, &marks, &error))
        << error;
    // The shapes that stand for a thing. Entries with other shapes, such as plain backgrounds, are
    // skipped, so a new shape of this kind has to be added here to be checked.
    const std::set<std::string> things = {"icon",       "icon-focus",    "keycap",        "key",        "key-up",  "key-down",
                                          "key-left",   "key-right",     "key-updown", "key-leftright",
                                          "key-arrows", "logo",          "mark",       "analog",  "digital"};
    std::map<std::string, std::vector<bool>> inks;
    for (const bmpgen::Entry& e : entries) {
        if (!things.count(e.shape))
            continue;
        const std::vector<bool> ink = Ink(bmpgen::Draw(e), e.frameWidth, e.frameHeight);
        const auto count = std::count(ink.begin(), ink.end(), true);
        // The threshold is 2% of a square on the smaller side, not of the whole area, so a wide
        // bitmap with one small mark can pass. For a 100x50 frame that is 2500 / 50 = 50, and at
        // least 51 pixels of ink are needed.
        const int64_t side = std::min(e.frameWidth, e.frameHeight);
        EXPECT_GT(count, side * side / 50) << e.name << " shows nothing on its tile";
        inks[e.name] = ink;
    }
    // Makes sure the loop really reached these bitmaps. It also protects the lookups below, since
    // operator[] on a map would add an empty entry for a missing name.
    for (const char* name : {"MainMenuPicture", "HelpBarRedBall", "HelpBarUpDown", "HelpBarOk", "RDXLogo", "ATV", "DTV"})
        ASSERT_TRUE(inks.count(name)) << name;
    const std::vector<bool>&atv = inks["ATV"], &dtv = inks["DTV"];
    // The loop below indexes both by the size of the first, so the sizes must match before it
    // runs.
    ASSERT_EQ(atv.size(), dtv.size());
    size_t apart = 0;
    for (size_t i = 0; i < atv.size(); ++i)
        apart += atv[i] != dtv[i];
    // The pixels that differ must exceed a third of the ink in ATV: with 300 inked pixels, more
    // than 100. Ink ignores which colour was used, so a mere recolouring does not count.
    EXPECT_GT(apart, size_t(std::count(atv.begin(), atv.end(), true)) / 3);
}

// Colour changes down the middle of a bitmap's first frame, from its top edge to a quarter of
// its smaller side in: a focus edge with an inner line shows more than a plain edge.
int EdgeChanges(const bmpgen::Entry& e) {
    // The entry is drawn as it stands; the walk then compares each pixel of the middle column with
    // the one above it. For a 60x40 frame it looks at rows 1 to 9 of column 30. A frame with a
    // side under 8 has no row to compare and gives 0.
    const bmpgen::Image img = bmpgen::Draw(e);
    int changes = 0;
    for (int32_t y = 1; y < std::min(e.frameWidth, e.frameHeight) / 4; ++y)
        changes += img.pixels[size_t(y) * size_t(img.width) + size_t(e.frameWidth / 2)] !=
                   img.pixels[size_t(y - 1) * size_t(img.width) + size_t(e.frameWidth / 2)];
    return changes;
}

// A focused button's bitmap differs from the unfocused one by its edge, not only by its colour.
TEST_F(ResourcesTest, FocusedButtonsHaveAFocusEdge) {
    std::vector<bmpgen::Entry> entries;
    std::string error;
    // The icon table is not applied in this test, so the counts come from the shapes in the list
    // alone.
    ASSERT_TRUE(bmpgen::ParseList(ReadFile(APP_BITMAPS_LIST), &entries, &error)) << error;
    // Points into the entries vector, which must not grow or be reassigned while the map is in
    // use.
    std::map<std::string, const bmpgen::Entry*> byName;
    for (const bmpgen::Entry& e : entries)
        byName[e.name] = &e;
    // The unfocused partner of a focused bitmap, by its name.
    auto partner = [&](const std::string& name) -> const bmpgen::Entry* {
        // Suffix pairs are tried in order, from the most specific to the plain "Focus".
        // Mode3D_3D_Focus looks for Mode3D_3D, and OptionButtonFocused looks for
        // OptionButtonNonFocused.
        for (const auto& [focused, plain] : std::vector<std::pair<std::string, std::string>>{
                 {"_Focus", ""}, {"Focused", "NonFocused"}, {"Focus", "Nonfocus"}, {"Focus", ""}}) {
            // The suffix must end the name; a match in the middle does not count.
            const size_t at = name.rfind(focused);
            if (at == std::string::npos || at + focused.size() != name.size())
                continue;
            // When the list has no such partner, the search goes on with the next pair. A name
            // without a partner under any pair yields nullptr and is not compared.
            if (const auto it = byName.find(name.substr(0, at) + plain); it != byName.end())
                return it->second;
        }
        return nullptr;
    };
    std::set<std::string> compared;
    for (const bmpgen::Entry& e : entries)
        if (const bmpgen::Entry* other = partner(e.name)) {
            compared.insert(e.name);
            EXPECT_GT(EdgeChanges(e), EdgeChanges(*other)) << e.name << " against " << other->name;
        }
    // Without these names the test would pass silently if a renaming left no pairs to compare.
    for (const char* name : {"KeyPadNumFocus", "DialogButtonFocus", "OptionButtonFocused", "Mode3D_3D_Focus"})
        EXPECT_TRUE(compared.count(name)) << name;
}

// Each faulty list must be refused with the exact message, which names the line and quotes the
// field at fault.
TEST_F(ResourcesTest, ListErrorsNameTheLine) {
    struct Case {
        const char* list;
        const char* error;
    };
    const Case cases[] = {
        {"A\t10x10\t1x1\tball\nA\t10x10\t1x1\tball\n", "line 2: 'A' appears twice"},
        {"A\t10\t1x1\tball\n", "line 1: bad size '10' (WIDTHxHEIGHT)"},
        {"A\t10x10\t0x1\tball\n", "line 1: bad frame grid '0x1' (COLUMNSxROWS)"},
        {"A\t10x10\t1x1\tblob\n", "line 1: unknown shape 'blob'"},
        {"A\t10x10\t1x1\tball\tred\n", "line 1: bad colour 'red' (AARRGGBB)"},
        {"A\t4000x10\t2x1\tball\n", "line 1: bitmap too large"},
        {"1A\t10x10\t1x1\tball\n", "line 1: '1A' is not an identifier"},
        {"A\t10x10\n", "line 1: expected name, size, frame grid, shape [, colour [, languages]]"},
    };
    for (const Case& c : cases) {
        // New for each case, so entries parsed before an earlier failure can't show up as
        // duplicates.
        std::vector<bmpgen::Entry> entries;
        std::string error;
        EXPECT_FALSE(bmpgen::ParseList(c.list, &entries, &error)) << c.list;
        EXPECT_EQ(error, c.error);
    }
}

// The application's text table as the build packs it.
std::vector<strpack::Row> AppTexts() {
    std::vector<strpack::Row> rows;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so can't be used in a
    // function that returns one. After a failure the callers still run, on whatever rows were
    // parsed.
    EXPECT_TRUE(strpack::ParseTable(ReadFile(APP_STRINGS_TABLE), &rows, &error)) << error;
    return rows;
}

// The id spelled out as a placeholder would be: SID_CHECK_TV_VERSION -> "Check Tv Version",
// VideoScanRate0 -> "Video Scan Rate0". Empty when the id is a single word.
std::string SpelledOut(const std::string& id) {
    std::string out;
    // Starts at one and grows with each boundary found, so it stays at one for ids such as
    // SID_BACK. Their text "Back" is the proper caption and must not be taken for a placeholder.
    int words = 1;
    if (id.rfind("SID_", 0) == 0) {
        bool start = true;
        for (char c : id.substr(4)) {
            if (c == '_') {
                out += ' ';
                ++words;
                start = true;
                continue;
            }
            // Only the first character after an underscore keeps its case; digits pass unchanged,
            // so SID_10_SECONDS becomes "10 Seconds". The cast to unsigned char is needed because
            // tolower is undefined for negative values.
            out += start ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            start = false;
        }
    } else {
        for (size_t i = 0; i < id.size(); ++i) {
            // A word begins only where a capital follows a small letter. Digits and runs of
            // capitals do not split, which is why the 0 of VideoScanRate0 stays attached to Rate.
            if (i > 0 && std::isupper(static_cast<unsigned char>(id[i])) &&
                std::islower(static_cast<unsigned char>(id[i - 1]))) {
                out += ' ';
                ++words;
            }
            out += id[i];
        }
    }
    return words > 1 ? out : std::string();
}

// A new row whose English is only its id spelled out is a placeholder that reaches the screen.
// The ids below read that way on purpose (the caption is the name) or are not quoted anywhere
// and still wait for their text; fix a row by giving it its text and dropping it here.
TEST(AppTextsTest, EnglishIsNotTheIdSpelledOut) {
    // This list must match the table exactly: the two loops at the end check it in both
    // directions.
    const std::set<std::string> known = {
        "CurrentTime", "DefaultGateway", "MainMenuSettings", "MuteAll", "MuteInternal", "SID_10_SECONDS",
        "SID_15_SECONDS", "SID_30_SECONDS", "SID_3_SECONDS", "SID_45_MINUTES", "SID_5_SECONDS",
        "SID_60_SECONDS", "SID_90_SECONDS", "SID_ACCESS_CONTROL", "SID_ADVANCED_NETWORK_SETUP",
        "SID_AMBIENT_LIGHT", "SID_AMPLIFIER_CONTROL", "SID_AMPLIFIER_MUTE", "SID_AMPLIFIER_VOLUME",
        "SID_ANALOG_AUDIO", "SID_ASSISTED_SETUP", "SID_AUDIO_SETTINGS", "SID_AUTOMATIC_POWER_DOWN",
        "SID_AUTO_ASPECT", "SID_AUTO_BRIGHTNESS_SETTINGS", "SID_AUTO_CONTENT_ENHANCEMENT", "SID_AUTO_DEMO",
        "SID_AUTO_INPUT", "SID_AUTO_POWER_OFF", "SID_AUTO_STANDBY", "SID_AUTO_TUNING", "SID_BACKGROUND_MUSIC",
        "SID_BACKLIGHT_CONTROL_LEVEL", "SID_BIT_DEPTH", "SID_BROWSE_MODE", "SID_CAPTION_SIZE",
        "SID_CAPTION_TEXT_EDGE_COLOR", "SID_CHANNELS_LIST", "SID_CHANNEL_BROWSER", "SID_CHANNEL_TUNING_MODE",
        "SID_CHROMA_FORMAT", "SID_CINEMA_MODE", "SID_CINESPAN_1", "SID_CINESPAN_2", "SID_CINESPAN_3",
        "SID_CINE_SPAN_1", "SID_CINE_SPAN_2", "SID_CINE_SPAN_3", "SID_CLOCK_PHASE", "SID_CLOSED_CAPTION",
        "SID_CLOSED_CAPTIONS", "SID_COLOR_SENSOR_SETTINGS", "SID_CONNECTING_MODE", "SID_CONTENTS_MENU",
        "SID_CONTROL_LEVEL", "SID_DEEP_CON", "SID_DEFAULT_GATEWAY", "SID_DELETE_FILE",
        "SID_DELETE_RECORDED_SHOW", "SID_DELETE_SCHEDULED_RECORD", "SID_DEVICE_NAME", "SID_DEVICE_NAME_SETUP",
        "SID_DIGITAL_AUDIO", "SID_DISPLAY_SETTINGS", "SID_DYNAMIC_BASS_BOOST", "SID_DYNAMIC_CONTRAST",
        "SID_DYNAMIC_RANGE_CONTROL", "SID_DYNAMIC_VOLUME", "SID_EASY_SETUP", "SID_EDIT_ALTERNATE_RATINGS",
        "SID_EDIT_RATING_LIMITS", "SID_ENABLE_CONTENT_TYPE", "SID_ENABLE_ON_TIMER",
        "SID_ENABLE_RATING_BLOCKING", "SID_END_DELAY", "SID_ENERGY_SAVING_SETTINGS", "SID_ENHANCED_11N",
        "SID_EXPERT_PICTURE_SETTINGS", "SID_FAVORITES_BROWSER", "SID_FAVORITES_LIST", "SID_FILE_NAME",
        "SID_FILE_SIZE", "SID_FRAME_PACKING", "SID_FRAME_RATE", "SID_FULL_SCREEN", "SID_HISTORY_LIST",
        "SID_HOLD_3_SEC", "SID_INPUTS_LIST", "SID_INPUT_LOCK", "SID_INTERVAL_TIME", "SID_LIP_SYNC",
        "SID_LOCAL_TIME_SETTING", "SID_MANUAL_SETUP", "SID_MANUAL_TUNING", "SID_MAXIMUM_VOLUME_SETUP",
        "SID_MEDIA_PLAYER", "SID_MEDIA_RENDERER", "SID_MENU_LANGUAGE", "SID_MODEL_NAME", "SID_MODE_BROWSE",
        "SID_MODE_SELECT", "SID_MOVIE_1", "SID_MOVIE_2", "SID_MUTE_HALF", "SID_NETFLIX_SETUP",
        "SID_NETWORK_CONNECTION_TEST", "SID_NETWORK_NAME", "SID_NETWORK_SETUP", "SID_NETWORK_TYPE",
        "SID_NOISE_REDUCTION", "SID_NO_INFORMATION_AVAILABLE", "SID_NO_PROGRAMME", "SID_NO_SIGNAL_POWER_DOWN",
        "SID_NO_TRACK_AVAILABLE", "SID_ON_TIME", "SID_ON_TIMER", "SID_PANEL_LOCK", "SID_PHOTO_EDIT",
        "SID_PHOTO_SELECT", "SID_PICTURE_MODE", "SID_PICTURE_SIZE", "SID_QUICK_MENU", "SID_QUICK_SETUP",
        "SID_RECORD_OPTIONS", "SID_RECORD_SCHEDULE_TIMER", "SID_RECORD_SLEEP_WARNING", "SID_ROOM_LIGHTING",
        "SID_ROOT_MENU", "SID_SECURITY_KEY", "SID_SELECT_DEVICE", "SID_SELECT_MODE", "SID_SELECT_MUSIC",
        "SID_SERVICE_1", "SID_SERVICE_2", "SID_SERVICE_3", "SID_SERVICE_4", "SID_SERVICE_5", "SID_SERVICE_6",
        "SID_SETTING_TYPE", "SID_SETUP_MENU", "SID_SIGNAL_STRENGTH", "SID_SINGLE_VIEW", "SID_SLEEP_TIMER",
        "SID_SLIDE_SHOW", "SID_SOFTWARE_LICENCES", "SID_SOFTWARE_UPGRADE", "SID_SPEAKER_PREFERENCE",
        "SID_START_DEMO", "SID_START_EARLY", "SID_START_RECORD", "SID_START_SCAN", "SID_START_TIMESHIFT",
        "SID_STATIC_GAMMA", "SID_STICKER_DEMO", "SID_STOP_RECORD", "SID_STOP_TIMESHIFT", "SID_SUBNET_MASK",
        "SID_SUPPORT_INFORMATION", "SID_TEST_PATTERN", "SID_TIMER_OPTIONS", "SID_TIMER_RECORD_WARNING",
        "SID_TIME_ZONE", "SID_TOP_MENU", "SID_TO_ADD", "SID_TO_DEL", "SID_TUNER_MEDIUM_SELECT",
        "SID_TUNER_SOURCE_SELECT", "SID_UNSUPPORTED_FILE", "SID_UNSUPPORTED_FILE_FORMAT",
        "SID_UNSUPPORTED_SIGNAL_FORMAT", "SID_UNSUPPORTED_VIDEO_SIGNAL", "SID_USER_INPUT", "SID_VIDEO_1",
        "SID_VOICE_ENHANCEMENT", "SID_WALLPAPER_SETUP", "SID_WHITE_BALANCE", "SID_WINDOW_DISPLAY",
        "SID_WIRELESS_INFORMATION", "SID_WIRELESS_SETUP", "StudioSound", "SubnetMask",
    };
    std::set<std::string> spelled;
    for (const strpack::Row& row : AppTexts()) {
        const std::string name = SpelledOut(row.id);
        // The empty result for single words is excluded first, since it would otherwise match a
        // row with an empty English text. Copying char by char into a u16string is enough because
        // the ids are plain ASCII.
        if (!name.empty() && row.text[strpack::kDefault] == std::u16string(name.begin(), name.end()))
            spelled.insert(row.id);
    }
    for (const std::string& id : spelled)
        EXPECT_TRUE(known.count(id)) << id << " shows its own name as its English text";
    // The reverse check keeps the list from going stale. It also reports an id that is no longer
    // in the table at all.
    for (const std::string& id : known)
        EXPECT_TRUE(spelled.count(id)) << id << " has its own text now: drop it from the list";
}

// Texts that read the same in every language (names, standards, figures): one entry serves all
// three. Every other row needs its French and Spanish text; a new row without them falls back to
// English on a French or Spanish set.
TEST(AppTextsTest, EveryTextHasItsFrenchAndSpanish) {
    // Independent of the list in the test above: StudioSound is in both, because its English is
    // its id spelled out and it also serves every language.
    const std::set<std::string> oneForAll = {
        "AC3", "AUDYSSEY", "AdvancedAudioTruSurround", "AudioMenuAEQ", "AudioMenuLevelSet",
        "AudioMenuSSTruSurround", "AudioMenuSSTruVolume", "AudioSampleRate0", "AudioSampleRate1",
        "AudioSampleRate2", "AudioType1", "AudioType2", "AudioType3", "AudioType4", "AudioType5",
        "FixedBlockbuster", "FixedCinemaNowBlue", "FixedDummy", "FixedNapster", "SID_1", "SID_10P", "SID_2D",
        "SID_2P", "SID_3D", "SID_4_3", "SID_AES", "SID_ALT_RS", "SID_AM", "SID_ANT",
        "SID_ASPECT_RATION_4_TO_3", "SID_ASPECT_RATIO_16_TO_9", "SID_AUDYSSEY_EQ", "SID_AUX", "SID_BD_DVD",
        "SID_CC1", "SID_CC2", "SID_CC3", "SID_CC4", "SID_CHROMA_FORMAT_4_2_2", "SID_CHROMA_FORMAT_4_4_4",
        "SID_CINESPAN_1", "SID_CINESPAN_2", "SID_CINESPAN_3", "SID_CINE_SPAN_1", "SID_CINE_SPAN_2",
        "SID_CINE_SPAN_3", "SID_COLOUR_SPACE_SRGB", "SID_COLOUR_SPACE_XVYCC", "SID_DEEP_CON", "SID_DHCP",
        "SID_DNR", "SID_DNS", "SID_ESN", "SID_FRAME_RATE_HZ", "SID_GLOWSHIFT", "SID_HDMI_2", "SID_HDMI_3",
        "SID_HDMI_4", "SID_IRE", "SID_LUMISENSE", "SID_MIREL_LINK", "SID_MTS", "SID_NETFLIX", "SID_NET_TV",
        "SID_PANDORA", "SID_PC", "SID_PCM", "SID_PM", "SID_PRISMTUNE", "SID_PUSH_BUTTON", "SID_QUICKJACK",
        "SID_RATING_G", "SID_RATING_NC17", "SID_RATING_PG", "SID_RATING_PG13", "SID_RATING_R", "SID_RATING_X",
        "SID_REPEAT_ONE", "SID_RGB_YUV", "SID_SAP", "SID_SKYPE", "SID_SMOOTHRUN240", "SID_SWIFTPANE",
        "SID_SWIFTPANE_240", "SID_T1", "SID_T2", "SID_T3", "SID_T4", "SID_TINTWAY_HD1", "SID_TKIP",
        "SID_TV_RATING_14", "SID_TV_RATING_TV_G", "SID_TV_RATING_TV_MA", "SID_TV_RATING_TV_PG",
        "SID_TV_RATING_TV_Y", "SID_TV_RATING_TV_Y7", "SID_US_RATING_G", "SID_US_RATING_NC_17",
        "SID_US_RATING_PG", "SID_US_RATING_PG_13", "SID_US_RATING_R", "SID_US_RATING_TV_14",
        "SID_US_RATING_TV_G", "SID_US_RATING_TV_MA", "SID_US_RATING_TV_PG", "SID_US_RATING_TV_Y",
        "SID_US_RATING_TV_Y7", "SID_US_RATING_X", "SID_VUDU", "SID_WEP", "SID_WIFI_11A", "SID_WIFI_11A_B",
        "SID_WIFI_11A_B_G", "SID_WIFI_11A_B_G_N", "SID_WIFI_11A_G", "SID_WIFI_11A_G_N", "SID_WIFI_11A_N",
        "SID_WIFI_11B", "SID_WIFI_11B_G", "SID_WIFI_11B_G_N", "SID_WIFI_11G", "SID_WIFI_11G_N",
        "SID_WIFI_11N", "SID_WPA2_PSK", "SID_WPA_PSK", "SID_WPS_KEYBOARD", "SID_YOUTUBE", "SRS", "SourceTypeData1",
        "SourceTypeData5", "SourceTypeData6", "SourceTypeData8", "StudioSound", "ThreeDimFormat1",
        "VideoScanRate1", "VideoScanRate10", "VideoScanRate11", "VideoScanRate12", "VideoScanRate13",
        "VideoScanRate14", "VideoScanRate2", "VideoScanRate3", "VideoScanRate4", "VideoScanRate5",
        "VideoScanRate6", "VideoScanRate7", "VideoScanRate8", "VideoScanRate9",
    };
    // The rule works both ways. A listed row must have neither a French nor a Spanish text of its
    // own, and any other row must have both. When both are lacking, the message names French
    // first, and Spanish only once French is there.
    for (const strpack::Row& row : AppTexts()) {
        if (oneForAll.count(row.id))
            EXPECT_FALSE(row.has[strpack::kFrench] || row.has[strpack::kSpanish])
                << row.id << " has its own French or Spanish now: drop it from the list";
        else
            EXPECT_TRUE(row.has[strpack::kFrench] && row.has[strpack::kSpanish])
                << row.id << " (line " << row.line << ") lacks its "
                << (row.has[strpack::kFrench] ? "Spanish" : "French") << " text";
    }
}

} // namespace
