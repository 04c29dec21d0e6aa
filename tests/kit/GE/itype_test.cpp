// The font-engine stand-in gives what the engine reads: names, metrics in font units,
// 4-bit grey maps two pixels a byte (high nibble first), 1-bit bitmaps, offsets, advances.
#include "platform/itype/itype.h"
#include "platform/itype/itype_sim.h"
#include "tests/kit/GE/ge_fixture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Holds two independent readings of one font: the engine behind state_, which gets the file
// through a symbolic link, and a FreeType face_ opened directly, whose renderings supply the
// expected values. Sizes set on face_ do not reach the engine's clients, so a test that compares
// glyphs has to give both the same size.
class ItypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(FS_init(&state_, 1048000), FS_SUCCESS);
        ASSERT_EQ(FS_add_font(&state_, files_.path().c_str(), nullptr, nullptr, 0), FS_SUCCESS);
        ASSERT_EQ(FT_Init_FreeType(&ft_), 0);
        ASSERT_EQ(FT_New_Face(ft_, sim::itype::DefaultFontFile(), 0, &face_), 0);
    }
    void TearDown() override {
        // The face goes before its library, because FT_Done_FreeType destroys the faces it still
        // owns and a later FT_Done_Face would use freed memory.
        FT_Done_Face(face_);
        FT_Done_FreeType(ft_);
        FS_exit(&state_);
        // The client limit is not part of state_, so it would carry over into later tests; -1
        // lifts it.
        sim::itype::SetClientLimit(-1);
    }
    // Returns a client ready to draw, with the Unicode map (platform 3, encoding 1) and a square,
    // unsheared scale in 16.16 fixed point: 19 pixels is 19 << 16 = 1245184. The caller ends it
    // with FS_end_client.
    FS_STATE* Client(const char* name, int pixels) {
        FS_STATE* c = FS_new_client(&state_);
        EXPECT_NE(c, nullptr);
        EXPECT_EQ(FS_set_font(c, name), FS_SUCCESS);
        EXPECT_EQ(FS_set_cmap(c, 3, 1), FS_SUCCESS);
        EXPECT_EQ(FS_set_scale(c, pixels << 16, 0, 0, pixels << 16), FS_SUCCESS);
        return c;
    }

    ge_test::FontFiles files_;
    FS_STATE state_{};
    // Null from the start because gtest runs TearDown even when an assertion in SetUp fails, and
    // FreeType answers a null handle with an error code.
    FT_Library ft_{};
    FT_Face face_{};
};

TEST_F(ItypeTest, RegistrationNamesAndAlias) {
    EXPECT_EQ(sim::itype::RegisteredNames(state_), "DejaVu Sans");
    EXPECT_EQ(FS_add_font(&state_, "/nonexistent/font.ttf", nullptr, nullptr, 0), FS_ERR_FILE_NOT_FOUND);
    FS_STATE* c = FS_new_client(&state_);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(FS_set_font(c, "DejaVu Sans"), FS_SUCCESS);
    // No font registers this name; an alias leads it to DejaVu Sans.
    EXPECT_EQ(FS_set_font(c, "TiresiasScreenfont"), FS_SUCCESS);
    // No bold face is registered.
    EXPECT_EQ(FS_set_font(c, "TiresiasScreenfont Bold"), FS_ERR_FONT_NOT_FOUND);
    // One letter more than the alias: names have to match whole, not by their beginning.
    EXPECT_EQ(FS_set_font(c, "TiresiasScreenfontX"), FS_ERR_FONT_NOT_FOUND);
    // The alias is looked up when a font is set, so pointing it at an unregistered name makes the
    // same call fail. It is set without a state and must be put back for the tests that use the
    // name.
    sim::itype::SetAlias("TiresiasScreenfont", "Nothing");
    EXPECT_EQ(FS_set_font(c, "TiresiasScreenfont"), FS_ERR_FONT_NOT_FOUND);
    sim::itype::SetAlias("TiresiasScreenfont", "DejaVu Sans");
    EXPECT_EQ(FS_set_cmap(c, 9, 9), FS_ERR_CMAP_NOT_FOUND);
    EXPECT_EQ(FS_set_cmap(c, 1, 0), FS_SUCCESS);
    // The second and third scale values are the shear terms; a nonzero one is refused.
    EXPECT_EQ(FS_set_scale(c, 10 << 16, 1, 0, 10 << 16), FS_ERR_BAD_SCALE);
    EXPECT_EQ(FS_end_client(c), FS_SUCCESS);
}

TEST_F(ItypeTest, MetricsInFontUnits) {
    FS_STATE* c = Client("TiresiasScreenfont", 19);
    FONT_METRICS m{};
    ASSERT_EQ(FS_font_metrics(c, &m), FS_SUCCESS);
    EXPECT_EQ(m.unitsPerEm, face_->units_per_EM);
    EXPECT_EQ(m.ascender, face_->ascender);
    EXPECT_EQ(m.descender, face_->descender);
    EXPECT_LT(m.descender, 0);
    // FreeType's height is the distance between baselines, so the gap is what ascender and
    // descender leave of it: 1900, -480 and a height of 2400 would give 20.
    EXPECT_EQ(m.lineGap, face_->height - (face_->ascender - face_->descender));
    FS_end_client(c);
}

TEST_F(ItypeTest, GraymapPacksFourBitsHighNibbleFirst) {
    FS_STATE* c = Client("DejaVu Sans", 19);
    // Character sizes are in 1/64 point, and at 72 dpi a point is one pixel, so this matches the
    // client's 19 pixels.
    FT_Set_Char_Size(face_, 19 << 6, 19 << 6, 72, 72);
    for (FS_ULONG code : {u'A', u'g', u'W', u'.'}) {
        ASSERT_EQ(FT_Load_Char(face_, code, FT_LOAD_RENDER), 0);
        const FT_Bitmap& ref = face_->glyph->bitmap;
        FS_GRAYMAP* g = FS_get_graymap(c, code);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->width, static_cast<int>(ref.width));
        EXPECT_EQ(g->height, static_cast<int>(ref.rows));
        // An odd width leaves the last low nibble of a row unused: 13 pixels take 7 bytes.
        EXPECT_EQ(g->bytes_per_row, (g->width + 1) / 2);
        EXPECT_EQ(g->left, face_->glyph->bitmap_left);
        // The engine numbers the row just above the baseline 0 where FreeType counts it as 1, so a
        // bitmap_top of 14 becomes 13.
        EXPECT_EQ(g->top, face_->glyph->bitmap_top - 1);
        // The advance is in 1/64 pixel and rounds to the nearest whole one: 850 (13.28) gives 13,
        // 864 (13.5) gives 14.
        EXPECT_EQ(g->dx, (face_->glyph->advance.x + 32) >> 6);
        EXPECT_EQ(g->dy, 0);
        for (int y = 0; y < g->height; ++y)
            for (int x = 0; x < g->width; ++x) {
                const unsigned byte = g->bits[y * g->bytes_per_row + x / 2];
                const unsigned nibble = x % 2 == 0 ? byte >> 4 : byte & 15;
                // Scales 0..255 to 0..15 with rounding: 127 gives 2032 / 255 = 7, 128 gives 2047 /
                // 255 = 8.
                const unsigned want = (ref.buffer[y * ref.pitch + x] * 15u + 127u) / 255u;
                ASSERT_EQ(nibble, want) << "code " << code << " at " << x << "," << y;
            }
        FS_free_char(c, g);
    }
    // A printable code no font maps (private use) shows the replacement character; a control
    // code has no glyph.
    FS_GRAYMAP* replacement = FS_get_graymap(c, 0xFFFD);
    ASSERT_NE(replacement, nullptr);
    for (FS_ULONG code : {0xF8FFu, 0x10FFFDu}) {
        FS_GRAYMAP* g = FS_get_graymap(c, code);
        ASSERT_NE(g, nullptr) << code;
        EXPECT_EQ(g->width, replacement->width);
        EXPECT_EQ(g->dx, replacement->dx);
        EXPECT_EQ(std::memcmp(g->bits, replacement->bits, size_t(g->bytes_per_row) * size_t(g->height)), 0);
        FS_free_char(c, g);
    }
    FS_free_char(c, replacement);
    EXPECT_EQ(FS_get_graymap(c, 0x01), nullptr);
    FS_end_client(c);
}

TEST_F(ItypeTest, GlyphsTheFaceLacksComeFromTheFallbackFontsAtTheClientsSize) {
    FT_Face cjk = nullptr, emoji = nullptr;
    ASSERT_EQ(FT_New_Face(ft_, "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", 0, &cjk), 0);
    ASSERT_EQ(FT_New_Face(ft_, "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf", 0, &emoji), 0);
    FS_STATE* c = Client("TiresiasScreenfont", 19);
    // Japanese from the CJK font, an emoji (beyond 16 bits) from Symbola: each as that font
    // draws it at 19 pixels.
    for (const auto& [code, face] : {std::pair{0x5199ul, cjk}, {0x9F8Dul, cjk}, {0x1F600ul, emoji}}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(FT_Set_Char_Size(face, 19 << 6, 19 << 6, 72, 72), 0);
        ASSERT_EQ(FT_Load_Char(face, code, FT_LOAD_RENDER), 0);
        const FT_Bitmap& ref = face->glyph->bitmap;
        FS_GRAYMAP* g = FS_get_graymap(c, code);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->width, int(ref.width));
        EXPECT_EQ(g->height, int(ref.rows));
        EXPECT_EQ(g->dx, (face->glyph->advance.x + 32) >> 6);
        // Two empty glyphs would agree in width and height; a real advance at this size shows that
        // something was drawn.
        EXPECT_GT(g->dx, 10);
        FS_free_char(c, g);
    }
    FS_end_client(c);
    // Without fallback fonts the replacement character stands in again.
    sim::itype::SetFallbackFonts({});
    // A new client after the list is emptied; U+5199, found in the CJK font above, must now give
    // the replacement's advance and pixels.
    c = Client("TiresiasScreenfont", 19);
    FS_GRAYMAP* replacement = FS_get_graymap(c, 0xFFFD);
    FS_GRAYMAP* g = FS_get_graymap(c, 0x5199);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->dx, replacement->dx);
    EXPECT_EQ(std::memcmp(g->bits, replacement->bits, size_t(g->bytes_per_row) * size_t(g->height)), 0);
    FS_free_char(c, g);
    FS_free_char(c, replacement);
    FS_end_client(c);
    // The fallback list is set without a state too, so it is restored here for the tests that
    // follow.
    sim::itype::SetFallbackFonts({"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                                  "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"});
    FT_Done_Face(cjk);
    FT_Done_Face(emoji);
}

TEST_F(ItypeTest, BitmapIsOneBitMostSignificantFirst) {
    FS_STATE* c = Client("DejaVu Sans", 22);
    FT_Set_Char_Size(face_, 22 << 6, 22 << 6, 72, 72);
    // The mono target makes FreeType hint and render to one bit a pixel, the same form the
    // engine's bitmap has.
    ASSERT_EQ(FT_Load_Char(face_, 'M', FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
    const FT_Bitmap& ref = face_->glyph->bitmap;
    FS_BITMAP* b = FS_get_bitmap(c, 'M');
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->width, static_cast<int>(ref.width));
    ASSERT_EQ(b->height, static_cast<int>(ref.rows));
    EXPECT_EQ(b->bytes_per_row, (b->width + 7) / 8);
    // Compared pixel by pixel because the two row strides may differ in padding. Pixel 10 of a row
    // is byte 1, bit 5.
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x)
            ASSERT_EQ((b->bits[y * b->bytes_per_row + x / 8] >> (7 - x % 8)) & 1,
                      (ref.buffer[y * ref.pitch + x / 8] >> (7 - x % 8)) & 1);
    FS_free_char(c, b);
    FS_end_client(c);
}

TEST_F(ItypeTest, ClientsEndAndRunOut) {
    // Live clients are counted without regard to a state, so the test works relative to the number
    // it finds.
    const int before = sim::itype::LiveClients();
    sim::itype::SetClientLimit(before + 1);
    FS_STATE* a = FS_new_client(&state_);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(FS_new_client(&state_), nullptr);
    EXPECT_EQ(sim::itype::LiveClients(), before + 1);
    FS_end_client(a);
    EXPECT_EQ(sim::itype::LiveClients(), before);

    // A small heap holds few clients.
    FS_STATE small{};
    FS_exit(&state_);
    // With the limit lifted, the small heap alone can be the reason for the refusal below. The
    // engine had to be shut down first, as a running one refuses a second FS_init.
    sim::itype::SetClientLimit(-1);
    ASSERT_EQ(FS_init(&state_, 20000), FS_SUCCESS);
    FS_STATE* only = FS_new_client(&state_);
    EXPECT_NE(only, nullptr);
    EXPECT_EQ(FS_new_client(&state_), nullptr);
    FS_end_client(only);
    EXPECT_EQ(FS_new_client(&small), nullptr); // never started
}

// Mappings of the set's font file in this process: FreeType maps the file of each open face.
int FontFileMappings() {
    char real[4096];
    // The maps file lists resolved paths, so the link the font was registered through has to be
    // resolved to be found. On failure -1 comes back, which the caller's check for more than 0
    // catches.
    if (!realpath(sim::itype::DefaultFontFile(), real))
        return -1;
    std::ifstream maps("/proc/self/maps");
    int n = 0;
    // Counts lines that end in the path. The length is tested first: on a shorter line the
    // subtraction would wrap round and compare would throw.
    for (std::string line; std::getline(maps, line);)
        n += line.size() >= std::strlen(real) && line.compare(line.size() - std::strlen(real), std::string::npos, real) == 0;
    return n;
}

// A face a client let go of serves the next client of its font as a new one would (the Unicode
// map at 12 pixels), without the file mapped again; a bounded number is kept, and the engine's
// end lets go of them.
TEST_F(ItypeTest, EndedClientsLeaveTheirFacesForTheNext) {
    // The glyph's bytes are copied out before it is freed, with the width added so that maps of
    // equal bytes but different shape differ. No glyph gives an empty vector.
    auto glyph = [](FS_STATE* c, FS_ULONG code) {
        FS_GRAYMAP* g = FS_get_graymap(c, code);
        std::vector<uint8_t> bytes;
        if (g) {
            bytes.assign(g->bits, g->bits + size_t(g->bytes_per_row) * size_t(g->height));
            bytes.push_back(uint8_t(g->width));
            FS_free_char(c, g);
        }
        return bytes;
    };
    // Neither map nor scale is set, so these glyphs record what a new client's defaults draw.
    FS_STATE* fresh = FS_new_client(&state_);
    ASSERT_EQ(FS_set_font(fresh, "DejaVu Sans"), FS_SUCCESS);
    const auto a = glyph(fresh, 'A'), omega = glyph(fresh, 0x3A9);
    FS_end_client(fresh);
    const int mapped = FontFileMappings();
    ASSERT_GT(mapped, 0);

    // Leaves its face behind at another size and with another map. If the next client inherited
    // either, its A would differ or its Omega would be missing.
    FS_STATE* other = Client("DejaVu Sans", 40);
    ASSERT_EQ(FS_set_cmap(other, 1, 0), FS_SUCCESS); // Mac Roman: no Omega at U+03A9
    FS_end_client(other);
    FS_STATE* next = FS_new_client(&state_);
    ASSERT_EQ(FS_set_font(next, "TiresiasScreenfont"), FS_SUCCESS);
    EXPECT_EQ(FontFileMappings(), mapped) << "the kept face served it";
    EXPECT_EQ(glyph(next, 'A'), a);
    EXPECT_EQ(glyph(next, 0x3A9), omega);
    FS_end_client(next);

    std::vector<FS_STATE*> many;
    for (int i = 0; i < 24; ++i) {
        many.push_back(FS_new_client(&state_));
        ASSERT_EQ(FS_set_font(many.back(), "DejaVu Sans"), FS_SUCCESS);
    }
    // One of the 24 clients takes the kept face and 23 open their own. If the fixture's face_ is
    // the one other mapping, mapped is 2 and this is 25.
    EXPECT_EQ(FontFileMappings(), mapped + 23);
    for (FS_STATE* c : many)
        FS_end_client(c);
    // Of the 24 faces let go of, 16 stay and 8 are closed: 25 - 8 = 17, which is mapped + 15.
    EXPECT_EQ(FontFileMappings(), mapped + 15) << "at most 16 are kept";
    FS_exit(&state_);
    EXPECT_EQ(FontFileMappings(), mapped - 1) << "the engine's end closes them";
    // TearDown shuts the engine down again, so it has to be running; no font is needed for that.
    ASSERT_EQ(FS_init(&state_, 1048000), FS_SUCCESS); // for the fixture's end
}

} // namespace

namespace {

// Runs without the fixture because it shuts the engine down midway with a client still open. The
// client's handle must stay usable afterwards: drawing and font calls on it fail in an orderly
// way, and ending it still succeeds.
TEST(ItypeEngine, ClientEndedAfterShutdown) {
    ge_test::FontFiles files;
    FS_STATE state{};
    ASSERT_EQ(FS_init(&state, 1048000), FS_SUCCESS);
    EXPECT_EQ(FS_init(&state, 1048000), FS_ERR_ALREADY_INITIALISED);
    ASSERT_EQ(FS_add_font(&state, files.path().c_str(), nullptr, nullptr, 0), FS_SUCCESS);
    FS_STATE* c = FS_new_client(&state);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(FS_set_font(c, "DejaVu Sans"), FS_SUCCESS);
    EXPECT_EQ(FS_exit(&state), FS_SUCCESS);
    EXPECT_EQ(FS_get_graymap(c, 'A'), nullptr); // the engine is down
    EXPECT_EQ(FS_set_font(c, "DejaVu Sans"), FS_ERR_NOT_INITIALISED);
    EXPECT_EQ(FS_end_client(c), FS_SUCCESS);
    EXPECT_EQ(FS_new_client(&state), nullptr);
    // A second shutdown reports an error and does nothing more, the counterpart of the second
    // FS_init above.
    EXPECT_EQ(FS_exit(&state), FS_ERR_NOT_INITIALISED);
}

} // namespace
