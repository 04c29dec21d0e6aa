// Single-line and multi-line text views with a real font (DejaVu through the font-engine
// stand-in): ellipses by alignment, the shadow in the fit, auto-size, justification,
// wrapping with ellipses at both ends, where the ink lands on a canvas, and that a new string
// redraws the screen exactly where it changes.
#include "kit/units/Resources/Font.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"
#include "tests/kit/units_views/view_fixture.h"
#include "tests/support/directfb_env.h"

namespace {

using namespace kit_test;

std::u16string Str(XString s) {
    return s ? std::u16string(s) : std::u16string();
}

// The visible lines of a wrapped-text display string.
std::vector<std::u16string> Lines(XString s) {
    std::vector<std::u16string> out;
    const std::u16string d = Str(s);
    size_t i = 1;
    for (size_t n = 0; !d.empty() && n < d[0] && i + 1 < d.size(); ++n) {
        std::u16string t = d.substr(i + 2, d[i] - 2);
        if (!t.empty() && t.back() == u'\n')
            t.pop_back();
        out.push_back(t);
        i += d[i];
    }
    return out;
}

bool StartsWith(const std::u16string& s, const std::u16string& p) {
    return s.compare(0, p.size(), p) == 0;
}
bool EndsWith(const std::u16string& s, const std::u16string& p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

class TextTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        ge_test::StartFontEngine();
        // Not locked: the views hold it, so their marks must keep it.
        font = JqNew<Resources::Font>(reinterpret_cast<intptr_t>(record_.record));
        ASSERT_NE(font->GetFont(), nullptr);
    }
    template <class T> T* Make(const char* text, XRect bounds) {
        T* v = Lock(JqNew<T>());
        v->OnSetFont(font);
        v->OnSetBounds(bounds);
        v->OnSetString(S(text));
        return v;
    }
    static XString S(const char* text) { return JqNewStringAnsi(text); }
    int32_t Width(XString s) { return font->GetTextWidth(s, 0, 0); }

    Resources::Font* font{};

private:
    ge_test::FontRecord record_{20};
};

TEST_F(TextTest, EllipsisByAlignment) {
    const char* text = "The quick brown fox jumps over the lazy dog";
    Views::Text* t = Make<Views::Text>(text, JqNewRect(0, 0, 120, 30));
    EXPECT_EQ(Str(t->DisplayString()), u"The quick brown fox jumps over the lazy dog"); // Ellipsis off
    t->OnSetEllipsis(true);
    const std::u16string left = Str(t->DisplayString());
    EXPECT_TRUE(StartsWith(left, u"The qu")) << std::string(left.begin(), left.end());
    EXPECT_TRUE(EndsWith(left, u"..."));
    t->OnSetAlignH(2);
    const std::u16string right = Str(t->DisplayString());
    EXPECT_TRUE(StartsWith(right, u"...")) << std::string(right.begin(), right.end());
    EXPECT_TRUE(EndsWith(right, u"lazy dog"));
    t->OnSetAlignH(1);
    const std::u16string centre = Str(t->DisplayString());
    EXPECT_TRUE(StartsWith(centre, u"...")) << std::string(centre.begin(), centre.end());
    EXPECT_TRUE(EndsWith(centre, u"..."));
    EXPECT_NE(centre.find(u"jumps"), std::u16string::npos);
    for (uint16_t a : {0, 1, 2}) {
        t->OnSetAlignH(a);
        EXPECT_LE(Width(t->DisplayString()), 120) << "align " << a;
    }
}

TEST_F(TextTest, ShadowCountsInTheFit) {
    const int32_t w = Width(S("Exactly"));
    Views::Text* t = Make<Views::Text>("Exactly", JqNewRect(0, 0, w, 30));
    t->OnSetEllipsis(true);
    EXPECT_EQ(Str(t->DisplayString()), u"Exactly");
    t->OnSetShadow(1);
    EXPECT_TRUE(EndsWith(Str(t->DisplayString()), u"..."));
    t->OnSetShadow(9);
    EXPECT_EQ(t->OnGetShadow(), 3);
}

TEST_F(TextTest, AutoSizeKeepsTheAlignmentPoint) {
    Views::Text* t = Make<Views::Text>("Menu", JqNewRect(100, 100, 300, 200));
    t->OnSetAlignH(1);
    t->OnSetAlignV(1);
    t->OnSetAutoSize(true);
    const XRect b = t->OnGetBounds();
    EXPECT_EQ(JqGetRectW(b), Width(S("Menu")));
    EXPECT_EQ(JqGetRectH(b), font->OnGetAscent() + font->OnGetDescent());
    EXPECT_NEAR(b.X1 + JqGetRectW(b) / 2.0, 200, 1);
    EXPECT_NEAR(b.Y1 + JqGetRectH(b) / 2.0, 150, 1);
    t->OnSetString(S("A much longer caption"));
    EXPECT_EQ(JqGetRectW(t->OnGetBounds()), Width(S("A much longer caption")));
    EXPECT_NEAR(t->OnGetBounds().X1 + JqGetRectW(t->OnGetBounds()) / 2.0, 200, 1);
}

class TextInkTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        canvas = Lock(JqNew<Graphics::Canvas>());
        canvas->OnSetSize(XPoint{300, 120});
    }
    void Paint(Core::View* v) {
        canvas->DrawRectangle(XRect{0, 0, 300, 120}, XRect{0, 0, 300, 120}, XColor{0, 0, 0, 255}, 0);
        v->Draw(canvas, XRect{0, 0, 300, 120}, XPoint{0, 0});
    }
    // The box around every pixel that is not black.
    XRect Ink() {
        XRect r{300, 120, 0, 0};
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 300; ++x)
                if (At(canvas, x, y) != 0xFF000000u)
                    r = XRect{std::min(r.X1, x), std::min(r.Y1, y), std::max(r.X2, x + 1),
                              std::max(r.Y2, y + 1)};
        return r;
    }
    Graphics::Canvas* canvas{};
};

TEST_F(TextInkTest, InkLandsInsideTheAlignedBox) {
    Views::Text* t = Make<Views::Text>("Hello", JqNewRect(50, 20, 250, 100));
    const int32_t w = Width(S("Hello"));
    Paint(t);
    XRect ink = Ink();
    EXPECT_GE(ink.X1, 50);
    EXPECT_LE(ink.X2, 50 + w + 2);
    EXPECT_GE(ink.Y1, 20);
    EXPECT_LE(ink.Y2, 20 + font->OnGetAscent() + font->OnGetDescent());
    t->OnSetAlignH(2);
    t->OnSetAlignV(2);
    Paint(t);
    ink = Ink();
    EXPECT_GE(ink.X1, 250 - w - 2);
    EXPECT_LE(ink.X2, 250);
    EXPECT_GE(ink.Y1, 100 - font->OnGetAscent() - font->OnGetDescent());
    EXPECT_LE(ink.Y2, 100);
    t->OnSetAlignH(Views::kAlignJustified); // the spaces take the spare width
    t->OnSetString(S("a b"));
    Paint(t);
    EXPECT_GT(Ink().X2, 230);
    EXPECT_LT(Ink().X1, 60);
}

TEST_F(TextInkTest, ShadowDrawsBehindAtItsOffset) {
    Views::Text* t = Make<Views::Text>("I", JqNewRect(10, 10, 100, 60));
    t->OnSetShadowColor(XColor{0, 0, 255, 255});
    t->OnSetShadow(2);
    Paint(t);
    bool blue = false;
    for (int y = 0; y < 120 && !blue; ++y)
        for (int x = 0; x < 300 && !blue; ++x)
            blue = At(canvas, x, y) == 0xFF0000FFu;
    EXPECT_TRUE(blue);
}

TEST_F(TextTest, MultilineEllipsisAtTheBottom) {
    const int32_t pitch = font->OnGetAscent() + font->OnGetDescent() + font->OnGetExtLeading();
    auto* t = Make<Views::MultilineText>("one two three four five six seven eight nine ten",
                                         JqNewRect(0, 0, 90, 2 * pitch + pitch / 2));
    const size_t all = Lines(t->DisplayString()).size();
    EXPECT_GT(all, 2u);
    t->OnSetEllipsis(true);
    const std::vector<std::u16string> lines = Lines(t->DisplayString());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(StartsWith(lines[0], u"one"));
    EXPECT_TRUE(EndsWith(lines[1], u"..."));
    EXPECT_LE(Width(JqNewStringN(lines[1].data(), lines[1].size())), 90);
}

TEST_F(TextTest, CentredMultilineShowsEllipsesAtBothEnds) {
    const int32_t pitch = font->OnGetAscent() + font->OnGetDescent() + font->OnGetExtLeading();
    auto* t = Make<Views::MultilineText>("one two three four five six seven eight nine ten eleven twelve",
                                         JqNewRect(0, 0, 90, 2 * pitch));
    t->OnSetAlignV(1);
    t->OnSetEllipsis(true);
    const std::vector<std::u16string> lines = Lines(t->DisplayString());
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(StartsWith(lines.front(), u"..."));
    EXPECT_TRUE(EndsWith(lines.back(), u"..."));
    EXPECT_EQ(t->LineCount(), int32_t(lines.size()));
    EXPECT_LE(int32_t(lines.size()) * pitch, 2 * pitch); // no line starts above the view
}

TEST_F(TextTest, MultilineLowerThanOneLine) {
    const int32_t pitch = font->OnGetAscent() + font->OnGetDescent() + font->OnGetExtLeading();
    auto* t = Make<Views::MultilineText>("one two three", JqNewRect(0, 0, 60, pitch / 2));
    EXPECT_FALSE(Lines(t->DisplayString()).empty()); // without Ellipsis the lines stay (and are clipped)
    t->OnSetEllipsis(true);
    EXPECT_EQ(t->DisplayString(), nullptr);
    t->OnSetEllipsis(false);
    t->OnSetAutoSize(true); // the bounds grow to the whole block
    EXPECT_EQ(JqGetRectH(t->OnGetBounds()),
              int32_t(Lines(t->DisplayString()).size()) * pitch - font->OnGetExtLeading());
}

// Fitting the bounds to the lines keeps the lines where the width alone decides them; where the
// height cuts them (ellipsis on a text not sized to its lines) they are cut again. Either way the
// lines shown are those a fresh wrap at the fitted bounds gives.
TEST_F(TextTest, MultilineFitShowsTheLinesOfAFreshWrap) {
    const int32_t pitch = font->OnGetAscent() + font->OnGetDescent() + font->OnGetExtLeading();
    const char* const kLong = "one two three four five six seven eight nine ten eleven twelve";
    struct Case {
        bool autoSize, ellipsis;
        uint32_t alignV;
        const char* first;
        const char* then;
        int32_t height; // of the bounds before the fit, in lines
    } cases[] = {
        {true, false, 0, kLong, "one two", 1},
        {true, false, 1, "one two", kLong, 5},
        {true, true, 2, kLong, "one\ntwo\nthree", 2},
        {false, true, 0, kLong, "one two three four five", 3},
        {false, true, 1, kLong, kLong, 3},
        {false, false, 1, kLong, "one two three", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.then);
        auto* t = Make<Views::MultilineText>(c.first, JqNewRect(10, 0, 100, c.height * pitch + pitch / 2));
        t->OnSetAlignV(c.alignV);
        t->OnSetEllipsis(c.ellipsis);
        t->OnSetAutoSize(c.autoSize);
        t->OnSetString(S(c.then));
        if (!c.autoSize)
            t->AdjustBounds(); // as a page fits a text it laid out itself
        EXPECT_FALSE(Str(t->DisplayString()).empty());
        EXPECT_EQ(JqGetRectW(t->OnGetBounds()), 90);
        auto* fresh = Make<Views::MultilineText>("", t->OnGetBounds());
        fresh->OnSetAlignV(c.alignV);
        fresh->OnSetEllipsis(c.ellipsis);
        fresh->OnSetAutoSize(c.autoSize);
        fresh->OnSetString(S(c.then));
        EXPECT_EQ(Str(t->DisplayString()), Str(fresh->DisplayString()));
        EXPECT_EQ(t->OnGetBounds(), fresh->OnGetBounds());
    }
}

// A text shown again in the same font at the same width takes the lines it had; any change of
// the text (also one made in place in the string set before), the width or the font wraps it
// again. After every step the view shows what a fresh view shows, and the lines a wrap gave stay
// across more texts than a list's page holds.
TEST_F(TextTest, MultilineShowsAgainTheLinesOfAFreshWrap) {
    ge_test::FontRecord smallRecord{12};
    Resources::Font* small = JqNew<Resources::Font>(reinterpret_cast<intptr_t>(smallRecord.record));
    const char* const kLong = "one two three four five six seven eight nine ten";
    const char* const kOther = "eleven twelve thirteen fourteen fifteen";
    XStringField inPlace;
    inPlace = S("alpha beta gamma delta epsilon");
    auto* t = Make<Views::MultilineText>("", JqNewRect(0, 0, 90, 200));
    // What a new view shows of t's text in t's font and bounds.
    auto expectFresh = [&] {
        auto* fresh = Make<Views::MultilineText>("", t->OnGetBounds());
        fresh->OnSetFont(t->OnGetFont());
        fresh->OnSetString(t->OnGetString());
        EXPECT_EQ(Str(t->DisplayString()), Str(fresh->DisplayString()));
        EXPECT_EQ(t->LineCount(), fresh->LineCount());
        Unlock(fresh);
    };
    struct Step {
        const char* text; // null: the string wrapped before, changed in place and set again
        int32_t width;
        bool small;
    } steps[] = {
        {kLong, 90, false}, {kOther, 90, false}, {kLong, 90, false}, {kLong, 60, false},   {kLong, 90, true},
        {kLong, 90, false}, {kOther, 60, true},  {"", 90, false},    {nullptr, 90, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.text ? step.text : "(in place)") + " at " + std::to_string(step.width) +
                     (step.small ? " small" : ""));
        if (!step.text) {
            t->OnSetString(inPlace);
            t->OnSetString(S(kOther));
            JqSetStringChar(inPlace, 0, u'A');
            JqSetStringChar(inPlace, 5, u'\n');
        }
        t->OnSetFont(step.small ? small : font);
        t->OnSetBounds(JqNewRect(0, 0, step.width, 200));
        t->OnSetString(step.text ? S(step.text) : inPlace.Get());
        expectFresh();
    }
    // Only the lines kept in it hold the small font now: their marks keep it.
    t->OnSetFont(font);
    JqReclaimMemory();
    // Past a page of other texts, the first text still shows the lines of a fresh wrap.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        t->OnSetString(JqNewStringInt(i, 0));
        t->OnSetString(S(kLong));
        expectFresh();
    }
}

TEST_F(TextInkTest, MultilineDrawsEveryLineAndClipsToTheView) {
    const int32_t pitch = font->OnGetAscent() + font->OnGetDescent() + font->OnGetExtLeading();
    auto* t = Make<Views::MultilineText>("one\ntwo\nthree", JqNewRect(20, 10, 200, 10 + pitch / 2));
    Paint(t);
    XRect ink = Ink();
    EXPECT_GE(ink.Y1, 10);
    EXPECT_LE(ink.Y2, 10 + pitch / 2); // lower than one line: clipped
    t->OnSetBounds(JqNewRect(20, 10, 200, 110));
    Paint(t);
    ink = Ink();
    EXPECT_GT(ink.Y2, 10 + 2 * pitch); // the third line is drawn
    EXPECT_LE(ink.Y2, 10 + 3 * pitch);
}

// A text on a background in a group away from the screen's corner.
class TextRedrawTest : public TextTest {
protected:
    static constexpr int32_t kW = 360, kH = 200;
    void SetUp() override {
        TextTest::SetUp();
        root = MakeRoot(kW, kH);
        root->Initialize(kW, kH);
        group = JqNew<Core::Group>();
        group->OnSetBounds(JqNewRect(7, 5, kW - 3, kH - 2));
        root->Add(group, 0);
        auto* back = JqNew<Views::Rectangle>();
        back->OnSetBounds(JqNewRect(0, 0, kW, kH));
        back->OnSetColor(XColor{20, 40, 60, 255});
        group->Add(back, 0);
    }
    std::vector<uint32_t> Screen() {
        return testing_support::ReadPixels(root->ScreenCanvas()->GetBitmap()->Surface);
    }
    // The screen as the recorded areas leave it is the screen drawn whole.
    bool SameAsWhole() {
        root->Update();
        const std::vector<uint32_t> updated = Screen();
        root->Invalidate(JqNewRect(0, 0, kW, kH));
        root->Update();
        return updated == Screen();
    }
    ProbeRoot* root{};
    Core::Group* group{};
};

struct RedrawCase {
    const char* name;
    bool multiline;
    uint16_t alignH, alignV;
    bool ellipsis, autoSize;
    int32_t shadow;
    XRect bounds;
    std::vector<const char*> texts; // shown in turn, and the second again once the view moved
};

TEST_F(TextRedrawTest, ANewStringLeavesTheScreenAFullRedrawGives) {
    const char* longText = "jaunty fjords of Evening News and Weather tonight f";
    const char* wrapped =
        "The day's headlines from home and abroad, with the weather and sport, and a look at "
        "tomorrow's papers";
    const RedrawCase cases[] = {
        {"left", false, 0, 1, false, false, 0, {10, 10, 330, 40}, {longText, "jaf", "", longText}},
        {"centred", false, 1, 0, false, false, 0, {10, 10, 330, 40}, {"Late", longText, "Business Today"}},
        {"right", false, 2, 2, false, false, 0, {10, 10, 330, 50}, {longText, "fj", "Late Edition"}},
        {"ellipsis", false, 0, 1, true, false, 0, {10, 10, 150, 40}, {longText, "News", longText}},
        {"centred ellipsis", false, 1, 1, true, false, 0, {10, 10, 150, 40}, {"Late", longText, "fj"}},
        {"right ellipsis", false, 2, 1, true, false, 0, {10, 10, 150, 40}, {longText, "News", wrapped}},
        {"shadow", false, 2, 2, false, false, 3, {10, 10, 330, 50}, {"Business Today", "fj", longText}},
        {"shadow cut by the bounds", false, 0, 0, false, false, 3, {10, 10, 120, 32}, {longText, "Late"}},
        {"sized to the text",
         false,
         2,
         1,
         false,
         true,
         1,
         {10, 10, 330, 40},
         {longText, "Late", "Business Today"}},
        {"justified",
         false,
         Views::kAlignJustified,
         1,
         false,
         false,
         0,
         {10, 10, 330, 40},
         {"a b c", "Late News"}},
        {"wrapped", true, 0, 0, false, false, 0, {10, 10, 300, 150}, {wrapped, "fjord", longText, wrapped}},
        {"wrapped centred", true, 1, 1, false, false, 1, {10, 10, 300, 150}, {"Late", wrapped, longText}},
        {"wrapped right", true, 2, 2, false, false, 2, {10, 10, 300, 150}, {wrapped, "News", wrapped}},
        {"wrapped with ellipses", true, 1, 1, true, false, 0, {10, 10, 200, 50}, {wrapped, "News", longText}},
        {"wrapped and sized to its lines",
         true,
         0,
         0,
         false,
         true,
         0,
         {10, 10, 300, 150},
         {"News", wrapped, "fj"}},
    };
    for (const RedrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Views::Text* t = c.multiline ? JqNew<Views::MultilineText>() : JqNew<Views::Text>();
        t->OnSetFont(font);
        t->OnSetBounds(c.bounds);
        t->OnSetAlignH(c.alignH);
        t->OnSetAlignV(c.alignV);
        t->OnSetEllipsis(c.ellipsis);
        t->OnSetShadow(c.shadow);
        t->OnSetShadowColor(XColor{0, 0, 255, 255});
        t->OnSetAutoSize(c.autoSize);
        group->Add(t, 0);
        for (const char* text : c.texts) {
            t->OnSetString(S(text));
            EXPECT_TRUE(SameAsWhole()) << "\"" << text << "\"";
        }
        // Moved since its string last changed: the next change starts from where it is now.
        t->MoveView(XPoint{9, 3});
        EXPECT_TRUE(SameAsWhole());
        t->OnSetString(S(c.texts[1]));
        EXPECT_TRUE(SameAsWhole()) << "moved, then \"" << c.texts[1] << "\"";
        group->Remove(t);
        root->Update();
    }
}

TEST_F(TextRedrawTest, ANewStringRedrawsOnlyWhereEitherTextDraws) {
    auto* t = Make<Views::Text>("Evening News", JqNewRect(10, 10, 330, 40));
    group->Add(t, 0);
    root->Update();
    t->OnSetString(S("Late Edition"));
    ASSERT_EQ(root->AreaCount(), 1);
    const XRect area = root->Area(0);
    const int32_t wider = std::max(Width(S("Evening News")), Width(S("Late Edition")));
    EXPECT_GE(area.X1, 7 + 10);
    EXPECT_LE(area.X2, 7 + 10 + wider + 2);
    EXPECT_GE(area.Y1, 5 + 10);
    EXPECT_LE(area.Y2, 5 + 40);
    EXPECT_TRUE(SameAsWhole());
}

} // namespace
