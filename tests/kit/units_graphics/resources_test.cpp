// Resources::Bitmap and Resources::Font: frames and animation from the record, read-only
// properties, glyph and text measures, wrapping into a string.
#include "kit/runtime/jq.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"
#include "tests/kit/GE/ge_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <stdexcept>
#include <string>

namespace {

// Carries the panic text out of the kit; throwing from the handler leaves the panicking call
// before it can go on.
struct Panic : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
        ge_test::StartFontEngine();
        JqSetPanicHandler([](const char* text) { throw Panic(text); });
    }
    void TearDown() override {
        // The throwing handler is removed first, so a panic during the collection does not throw
        // Panic. streams_ and records_ live until the fixture is destroyed, so the bitmaps go
        // before the data they were made from.
        JqSetPanicHandler(nullptr);
        JqReclaimMemory(); // nothing is locked: every object goes
    }
    // A bitmap record of w x h opaque pixels whose red byte is the pixel's column; it
    // lives as long as the test.
    GenBitmapResource& Record(int32_t w, int32_t h, int32_t fw, int32_t fh, int32_t delay) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        // i % w is the column, and the byte wraps: column 300 of a bitmap 400 wide gets 300 & 0xFF
        // = 44.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | static_cast<uint32_t>(i % w & 0xFF) << 16;
        // The stream is stored before the record, because the record keeps a bare pointer to its
        // bytes.
        streams_.push_back(ge_test::PackLiterals(ge_test::PixelBytes(pixels)));
        const auto& s = streams_.back();
        records_.push_back({w, h, s.data(), 0, fw, fh, delay, static_cast<uint32_t>(s.size())});
        return records_.back();
    }
    // Only Panic is caught; another exception passes through and fails the test. An f that returns
    // normally gives an empty string, which matches no expected message.
    static std::string PanicText(const std::function<void()>& f) {
        try {
            f();
        } catch (const Panic& p) {
            return p.what();
        }
        return "";
    }

    // Lists, because a later push_back leaves earlier elements where they are: records point into
    // the streams, and a record's address is the key for JqFindResource.
    std::list<std::vector<uint8_t>> streams_;
    std::list<GenBitmapResource> records_;
};

TEST_F(ResourcesTest, BitmapFramesAndAnimation) {
    // Frames are counted in both directions, (80 / 40) * (80 / 40) = 4, and a frame width of 0
    // gives none. A bitmap is animated only with more than one frame and a delay above 0.
    struct Case {
        int32_t w, h, fw, fh, delay;
        int32_t frames;
        bool animated;
    } cases[] = {
        {400, 40, 40, 40, 100, 10, true},
        {400, 40, 40, 40, 0, 10, false},
        {40, 40, 40, 40, 100, 1, false},
        {80, 80, 40, 40, 1, 4, true},
        {40, 40, 0, 40, 100, 0, false},
    };
    for (const Case& c : cases) {
        GenBitmapResource& r = Record(c.w, c.h, c.fw, c.fh, c.delay);
        auto* b = JqNew<Resources::Bitmap>(reinterpret_cast<intptr_t>(&r));
        ASSERT_NE(b->GetBitmap(), nullptr);
        EXPECT_EQ(b->OnGetSize(), (XPoint{c.w, c.h}));
        EXPECT_EQ(b->OnGetFrameSize(), (XPoint{c.fw, c.fh}));
        EXPECT_EQ(b->OnGetFrameDelay(), c.delay);
        EXPECT_EQ(b->OnGetNoOfFrames(), c.frames) << c.w << "x" << c.h << " frames " << c.fw << "x" << c.fh;
        EXPECT_EQ(b->OnGetIsAnimated(), c.animated);
        EXPECT_EQ(JqFindResource(&r), b);
    }
    // Without a record, or with one that does not load, everything is empty.
    GenBitmapResource& bad = Record(4, 4, 4, 4, 100);
    // Packed with a valid size first, so the zero width alone is what keeps it from loading.
    bad.Width = 0;
    for (intptr_t arg : {intptr_t(0), reinterpret_cast<intptr_t>(&bad)}) {
        auto* b = JqNew<Resources::Bitmap>(arg);
        EXPECT_EQ(b->GetBitmap(), nullptr);
        EXPECT_EQ(b->OnGetSize(), (XPoint{}));
        EXPECT_EQ(b->OnGetNoOfFrames(), 0);
        EXPECT_FALSE(b->OnGetIsAnimated());
    }
}

TEST_F(ResourcesTest, CollectedBitmapIsDeregistered) {
    GenBitmapResource& r = Record(8, 8, 8, 8, 0);
    auto* b = JqNew<Resources::Bitmap>(reinterpret_cast<intptr_t>(&r));
    ASSERT_NE(b->GetBitmap(), nullptr);
    // b is never locked, so the collection takes it. Its map entry must go too, or a later lookup
    // by the same record would return a destroyed object.
    const int before = JqGetMapSize();
    JqReclaimMemory();
    EXPECT_EQ(JqGetMapSize(), before - 1);
    EXPECT_EQ(JqFindResource(&r), nullptr);
}

TEST_F(ResourcesTest, ReadOnlyPropertiesPanic) {
    auto* b = JqNew<Resources::Bitmap>(0);
    ge_test::FontRecord fr(22);
    auto* f = JqNew<Resources::Font>(reinterpret_cast<intptr_t>(fr.record));
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { b->OnSetSize({1, 1}); }, "Size"},
        {[&] { b->OnSetFrameSize({1, 1}); }, "FrameSize"},
        {[&] { b->OnSetFrameDelay(5); }, "FrameDelay"},
        {[&] { b->OnSetNoOfFrames(5); }, "NoOfFrames"},
        {[&] { b->OnSetIsAnimated(true); }, "IsAnimated"},
        {[&] { f->OnSetAscent(1); }, "Ascent"},
        {[&] { f->OnSetDescent(1); }, "Descent"},
        {[&] { f->OnSetExtLeading(1); }, "ExtLeading"},
    };
    // The whole text is compared, so a setter that names another property, or does not panic,
    // fails here.
    for (const auto& [call, name] : cases)
        EXPECT_EQ(PanicText(call), std::string("\nPANIC: The property '") + name + "' is READ ONLY.\nSystem halted\n");
}

TEST_F(ResourcesTest, FontMetricsAndGlyphs) {
    ge_test::FontRecord fr(22);
    auto* f = JqNew<Resources::Font>(reinterpret_cast<intptr_t>(fr.record));
    ASSERT_NE(f->GetFont(), nullptr);
    EXPECT_EQ(f->OnGetAscent(), 18);
    EXPECT_EQ(f->OnGetDescent(), 4);
    EXPECT_EQ(f->OnGetExtLeading(), 0);

    // Holds one use of its own while the three wrappers load and free theirs, so a count of 1
    // afterwards shows that they balance.
    GenGlyph* g = GenLoadGlyph(f->GetFont(), u'A');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(f->GetGlyphAdvance(u'A'), (XPoint{g->AdvanceX, g->AdvanceY}));
    EXPECT_EQ(f->GetGlyphSize(u'A'), (XPoint{g->Width, g->Height}));
    EXPECT_EQ(f->GetGlyphOrigin(u'A'), (XPoint{g->OriginX, g->OriginY}));
    EXPECT_EQ(g->UseCount, 1); // the wrappers released theirs
    GenFreeGlyph(g);
    EXPECT_EQ(f->GetGlyphAdvance(0), (XPoint{}));
    EXPECT_EQ(f->GetGlyphAdvance(0x01), (XPoint{})); // a control code has no glyph

    XString ab = JqNewStringAnsi("ab");
    EXPECT_EQ(f->GetTextWidth(ab, 0, 0), f->GetGlyphAdvance(u'a').X + f->GetGlyphAdvance(u'b').X);
    // The start lies past the two characters, so nothing is measured; a count of 0 runs to the end
    // of the string, as the sum above shows.
    EXPECT_EQ(f->GetTextWidth(ab, 5, 0), 0);
    EXPECT_EQ(f->GetTextWidth(nullptr, 0, 0), 0);
    // Text without ink gives an inverted rectangle, not a zero one: its width would come out as
    // -65535 - 65535 = -131070.
    EXPECT_EQ(f->GetTextRect(nullptr), (XRect{65535, 65535, -65535, -65535}));
    const XRect r = f->GetTextRect(ab);
    EXPECT_LT(r.Y1, 0);
    EXPECT_EQ(f->GetTextRectEx(ab, 9, 0), (XRect{65535, 65535, -65535, -65535}));

    auto* none = JqNew<Resources::Font>(0);
    EXPECT_EQ(none->GetFont(), nullptr);
    EXPECT_EQ(none->OnGetAscent(), 0);
    EXPECT_EQ(none->GetGlyphAdvance(u'A'), (XPoint{}));
    EXPECT_EQ(none->GetTextWidth(ab, 0, 0), 0);
    EXPECT_EQ(none->WrapMultilineText(ab, 0, 100, 100), nullptr);
}

TEST_F(ResourcesTest, WrapIntoString) {
    ge_test::FontRecord fr(22);
    auto* f = JqNew<Resources::Font>(reinterpret_cast<intptr_t>(fr.record));
    EXPECT_EQ(f->WrapMultilineText(nullptr, 0, 100, 100), nullptr);
    XString text = JqNewStringAnsi("a b");
    // This is just the width of "a ", so b no longer fits on the first line. The space at the
    // break does not appear in the result.
    const int32_t ab = f->GetTextWidth(text, 0, 2);
    XString wrapped = f->WrapMultilineText(text, 0, ab, 100);
    const char16_t want[] = {2, 3, 2, 'a', 3, 1, 'b'};
    // A fatal check, since the loop below reads the string up to index 6.
    ASSERT_EQ(JqGetStringLength(wrapped), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(wrapped[i], want[i]) << i;
    EXPECT_EQ(f->WrapMultilineText(text, 0, 0, 100), nullptr); // nothing fits: no lines
    EXPECT_EQ(f->WrapMultilineText(text, 40, 100, 100), nullptr);
}

} // namespace
