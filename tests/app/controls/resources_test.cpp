// The Strings and Bitmaps units, and the generator that draws and packs the bitmaps.
#include <cstring>

#include "app/Bitmaps.h"
#include "app/Strings.h"
#include "kit/runtime/jqresource.h"
#include "tests/app/controls/controls_fixture.h"
#include "tools/bmpgen/bmpgen.h"
#include "tools/strpack/strpack.h"

namespace {

using namespace controls_test;
using runtime_test::Text;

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
    const Case cases[] = {
        {&Strings::SID_BACK, u"Back", u"Retour", u"Regresar"},
        {&Strings::SID_CH_BLOCKED, u"Channel Blocked", u"Canal Bloqué", u"Canal Bloqueado "},
        {&Strings::SID_VIDEO_2A, u"Video 2", u"Vidéo 2", u"Video 2"},
        {&Strings::SID_AM, u"AM", u"AM", u"AM"},
        {&Strings::SID_3D_TIMER_LOCK_WARNING,
         u"The 3D viewing time, % minutes has elapsed.\nDo you wish to continue viewing?\n",
         u"Temps de visionnement 3D, % minutes sont écoulées, Voulez-vous continuer de visionner?",
         u"Tiempo de visualización en 3D, % minutos han transcurrido.\n¿Desea continuar viéndolo?\n"},
        {&Strings::Mon, u"Mon", u"Lun", u"Lun"},
    };
    for (XLangId lang : {0, 1, 2}) {
        JqSetLanguage(lang);
        for (const Case& c : cases) {
            const std::u16string& want = lang == 0 ? c.en : lang == 1 ? c.fr : c.es;
            EXPECT_EQ(Text(JqGetVariantOfString(c.id)), want) << lang;
        }
    }
}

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
        {&Bitmaps::CheckBox, {24, 24}, 1, false},
    };
    for (const Case& c : cases) {
        auto* b = JqLoadResource<Resources::Bitmap>(c.bitmap);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->OnGetFrameSize(), c.frame);
        EXPECT_EQ(b->OnGetNoOfFrames(), c.frames);
        EXPECT_EQ(b->OnGetIsAnimated(), c.animated);
        EXPECT_EQ(b->OnGetFrameDelay(), c.animated ? 100 : 0);
    }
    // The button frames divide by three, so that buttons draw them as frames.
    XPoint focus = JqLoadResource<Resources::Bitmap>(&Bitmaps::DialogButtonFocus)->OnGetFrameSize();
    EXPECT_EQ(focus.X % 3, 0);
    EXPECT_EQ(focus.Y % 3, 0);
}

TEST_F(ResourcesTest, PerLanguageBitmapsHaveThreeVariants) {
    const void* records[3];
    for (XLangId lang : {0, 1, 2}) {
        JqSetLanguage(lang);
        records[lang] = *JqGetVariantOf(&Bitmaps::SliderGroove);
    }
    EXPECT_NE(records[0], records[1]);
    EXPECT_NE(records[1], records[2]);
    // A bitmap with one variant serves every language.
    const void* french = *JqGetVariantOf(&Bitmaps::CheckBox);
    JqSetLanguage(0);
    EXPECT_EQ(*JqGetVariantOf(&Bitmaps::CheckBox), french);
}

TEST_F(ResourcesTest, GeneratedPixelsDecodeToTheDrawing) {
    std::vector<bmpgen::Entry> entries;
    std::string error;
    ASSERT_TRUE(bmpgen::ParseList("# list\n\nDot\t8x6\t2x1\tball\tFF00FF00\n", &entries, &error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    const bmpgen::Image img = bmpgen::Draw(entries[0]);
    ASSERT_EQ(img.width, 16);
    ASSERT_EQ(img.height, 6);
    EXPECT_EQ(img.pixels[3 * 16 + 4], 0xFF00FF00u); // centre of the first frame
    EXPECT_EQ(img.pixels[0], 0u);                   // corner stays transparent
    // Everything the list names decodes back to what was drawn.
    std::vector<uint8_t> bytes(img.pixels.size() * 4);
    std::memcpy(bytes.data(), img.pixels.data(), bytes.size());
    const std::vector<uint8_t> codes = strpack::LzwEncode(bytes.data(), bytes.size());
    std::vector<uint8_t> out(bytes.size());
    EXPECT_EQ(JqDecompress(codes.data(), codes.size(), out.data(), out.size()), bytes.size());
    EXPECT_EQ(out, bytes);
}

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
        std::vector<bmpgen::Entry> entries;
        std::string error;
        EXPECT_FALSE(bmpgen::ParseList(c.list, &entries, &error)) << c.list;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
