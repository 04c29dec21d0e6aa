// The scrolling text form's keys, and the fast multi-line text, which must draw exactly
// what the plain multi-line text draws wherever it is scrolled to.
#include <algorithm>

#include "app/SkinBin/TextForm.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Font.h"
#include "tests/app/skin_controls/skin_fixture.h"

namespace {

using namespace skin_test;
namespace K = Core::KeyCode;

XString LongText(int lines = 60, const char* words = " of the text that wraps over the width. ") {
    std::string t;
    for (int i = 0; i < lines; ++i)
        t += "Line " + std::to_string(i) + words;
    return JqNewStringAnsi(t.c_str());
}

class TextFormTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        font = Lock(JqNew<Resources::Font>(reinterpret_cast<intptr_t>(record_.record)));
        ASSERT_NE(font->GetFont(), nullptr);
    }
    Resources::Font* font{};
    ge_test::FontRecord record_{20};
};

TEST_F(TextFormTest, Keys) {
    auto* text = JqNew<SkinBin::TextForm>();
    form->Add(text, 0);
    form->OnSetFocus(text);
    text->OnSetBounds(JqNewRect(0, 0, 300, 100));
    text->OnSetFont(font);
    text->OnSetString(LongText());
    text->OnSetPageDownKey(K::ChannelDown);
    text->OnSetOnResetTimeout(rec->Slot());
    Settle();
    ASSERT_GT(JqGetRectH(text->TextView()->OnGetBounds()), 100);

    // At the top, Up moves nothing and is left to the owner; Left is always taken.
    EXPECT_EQ(Press(K::Up), nullptr);
    EXPECT_EQ(rec->count, 0);
    EXPECT_EQ(Press(K::Left), text);
    EXPECT_EQ(rec->count, 1);
    EXPECT_EQ(Press(K::Down), text);
    EXPECT_EQ(rec->count, 2);
    const int32_t line = text->OnGetScrollPos().Y;
    EXPECT_GT(line, 0);
    EXPECT_EQ(Press(K::ChannelDown), text);
    EXPECT_GT(text->OnGetScrollPos().Y, line);
    EXPECT_EQ(Press(K::Up), text);
    EXPECT_EQ(Press(K::ChannelUp), nullptr); // no page-up key set
}

TEST_F(TextFormTest, SettersPassToTheTextView) {
    auto* text = JqNew<SkinBin::TextForm>();
    form->Add(text, 0);
    EXPECT_EQ(text->TextView()->OnGetColor(), (XColor{255, 255, 255, 255}));
    EXPECT_EQ(text->TextView()->OnGetShadowColor(), (XColor{0, 0, 0, 0x40}));
    text->OnSetShadow(7);
    EXPECT_EQ(text->OnGetShadow(), 3);
    EXPECT_EQ(text->TextView()->OnGetShadow(), 3);
    text->OnSetShadow(-2);
    EXPECT_EQ(text->OnGetShadow(), 0);
    text->OnSetAlignH(2);
    EXPECT_EQ(text->TextView()->OnGetAlignH(), 2);
    text->OnSetBounds(JqNewRect(10, 10, 250, 90));
    EXPECT_EQ(text->GetTextViewArea(), JqNewRect(0, 0, 240, 80));
    EXPECT_EQ(JqGetRectW(text->TextView()->OnGetBounds()), 240);
}

class FastTextTest : public TextFormTest {
protected:
    template <class T> T* MakeText(uint16_t alignH, XString s) {
        auto* t = JqNew<T>();
        t->OnSetVisible(true);
        t->OnSetFont(font);
        t->OnSetAlignH(alignH);
        t->OnSetAutoSize(true);
        t->OnSetBounds(JqNewRect(0, 0, 220, 100));
        t->OnSetString(s);
        return t;
    }
    Graphics::Canvas* MakeCanvas() {
        auto* c = Lock(JqNew<Graphics::Canvas>());
        c->OnSetSize(XPoint{220, 100});
        return c;
    }
    // Scrolls both views to y as a scroll form does (moving them up by y), draws them and
    // compares every pixel.
    void ExpectSame(Core::View* plain, Core::View* fast, int32_t y, XRect clip = {0, 0, 220, 100}) {
        for (auto [view, canvas] : {std::pair{plain, a}, std::pair{fast, b}}) {
            view->MoveView(XPoint{0, scrolled - y});
            canvas->DrawRectangle(JqNewRect(0, 0, 220, 100), JqNewRect(0, 0, 220, 100), XColor{}, 0);
            view->Draw(canvas, clip, XPoint{0, 0});
        }
        scrolled = y;
        int differing = 0, inked = 0;
        for (int py = 0; py < 100; ++py)
            for (int px = 0; px < 220; ++px) {
                const uint32_t p = At(a, px, py);
                differing += p != At(b, px, py);
                inked += p != 0;
            }
        EXPECT_EQ(differing, 0) << "scrolled " << y;
        EXPECT_GT(inked, 0) << "scrolled " << y;
    }
    int32_t scrolled = 0;
    Graphics::Canvas* a{};
    Graphics::Canvas* b{};
};

TEST_F(FastTextTest, DrawsWhatThePlainTextDraws) {
    a = MakeCanvas();
    b = MakeCanvas();
    for (uint16_t alignH : {0, 1, 3}) {
        auto* plain = Lock(MakeText<Views::MultilineText>(alignH, LongText()));
        auto* fast = Lock(MakeText<SkinBin::MultilineText>(alignH, LongText()));
        ASSERT_GT(JqGetRectH(fast->OnGetBounds()), 1000);
        // Down in small and large steps, back up within one table bucket and across it,
        // and a partial clip.
        for (int32_t y : {0, 7, 20, 45, 300, 1000, 1012, 990, 30, 3, 0})
            ExpectSame(plain, fast, y);
        ExpectSame(plain, fast, 500, JqNewRect(0, 40, 220, 70));
        ExpectSame(plain, fast, 480);

        // The far end of one percent of the text first, then its near end: the starting
        // point the first draw left must not hide the lines above it.
        const int32_t h = JqGetRectH(fast->OnGetBounds());
        const int32_t pitch = font->OnGetAscent() + font->OnGetDescent() + font->OnGetExtLeading();
        const int32_t lo = (60 * h + 99) / 100, hi = (61 * h - 1) / 100;
        ASSERT_GT(hi - lo, pitch + 2);
        ExpectSame(plain, fast, hi);
        ExpectSame(plain, fast, lo);
        ExpectSame(plain, fast, 0);
    }
}

TEST_F(FastTextTest, NewTextAndEmptyView) {
    a = MakeCanvas();
    b = MakeCanvas();
    auto* plain = Lock(MakeText<Views::MultilineText>(0, LongText()));
    auto* fast = Lock(MakeText<SkinBin::MultilineText>(0, LongText()));
    for (int32_t y : {0, 400, 800})
        ExpectSame(plain, fast, y);
    // Other texts through the same starting points: a longer one, whose lines lie elsewhere
    // in its string, and a short one.
    const int32_t oldH = JqGetRectH(fast->OnGetBounds());
    XString longer = LongText(150, " has\nits own breaks, words; and width.\n");
    plain->OnSetString(longer);
    fast->OnSetString(longer);
    const int32_t newH = JqGetRectH(fast->OnGetBounds());
    ASSERT_GT(newH, 2 * oldH);
    ExpectSame(plain, fast, 0);
    for (int32_t old : {400, 800}) {
        // The percent the earlier text was drawn at, in the new one.
        const int32_t percent = old * 100 / oldH;
        ExpectSame(plain, fast, (percent * newH + 99) / 100 + 1);
    }
    XString other = JqNewStringAnsi("A short text\n\nwith\nfew lines but some of them long enough to wrap "
                                    "twice over the width of the view, and then more.\nEnd");
    plain->OnSetString(other);
    fast->OnSetString(other);
    for (int32_t y : {0, 20})
        ExpectSame(plain, fast, y);

    // A view of height 0 draws nothing.
    ExpectSame(plain, fast, 0);
    fast->OnSetAutoSize(false);
    fast->OnSetBounds(JqNewRect(0, 0, 220, 0));
    b->DrawRectangle(JqNewRect(0, 0, 220, 100), JqNewRect(0, 0, 220, 100), XColor{}, 0);
    fast->Draw(b, JqNewRect(0, 0, 220, 100), XPoint{0, 0});
    for (int py = 0; py < 100; py += 5)
        for (int px = 0; px < 220; px += 5)
            ASSERT_EQ(At(b, px, py), 0u);
}

} // namespace
