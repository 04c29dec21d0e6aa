// The layout check on made-up view trees: each fault it names, and the look-alikes it passes.
#include "tests/app/atlas/layout_check.h"

#include "app/BitmapsTable.h"
#include "app/Resources/Fonts.h"
#include "kit/units/Core/Root.h"
#include "kit/units/Forms/Ctrl.h"
#include "kit/units/Forms/Form.h"
#include "kit/units/Forms/ScrollForm.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"
#include "tests/kit/GE/ge_fixture.h"
#include "tests/support/directfb_env.h"
#include "tests/support/runtime_fixture.h"

#include <gtest/gtest.h>

namespace {

class LayoutCheck : public runtime_test::RuntimeTest {
protected:
    // A control at (x, y) in the form: with a caption when text is given (without a font, as a
    // control whose look was never set up), and a coloured bar when painted.
    Forms::Ctrl* AddCtrl(int32_t y, const char* text, bool painted) {
        auto* c = JqNew<Forms::Ctrl>();
        c->OnSetBounds(JqNewRect(10, y, 130, y + 28));
        form_->Add(c, 0);
        if (text) {
            auto* t = JqNew<Views::Text>();
            t->OnSetBounds(JqNewRect(5, 0, 115, 28));
            t->OnSetString(JqNewStringAnsi(text));
            c->Add(t, 0);
        }
        if (painted) {
            auto* r = JqNew<Views::Rectangle>();
            r->OnSetBounds(JqNewRect(0, 0, 120, 28));
            r->OnSetColor(XColor{40, 60, 80, 255});
            c->Add(r, 0);
        }
        return c;
    }
    // A text in the medium font of the screens.
    Views::Text* AddText(Core::Group* owner, XRect bounds, const char* text) {
        auto* t = JqNew<Views::Text>();
        t->OnSetBounds(bounds);
        t->OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
        t->OnSetString(JqNewStringAnsi(text));
        owner->Add(t, 0);
        return t;
    }
    std::vector<std::string> Findings() {
        return atlas_test::LayoutFindings(root_, std::vector<uint32_t>(960 * 540));
    }
    // No finding where says is empty, else one that starts with says and names also.
    void ExpectFinding(const char* says, const char* also, const std::string& where) {
        const std::vector<std::string> findings = Findings();
        if (!*says) {
            EXPECT_EQ(findings, std::vector<std::string>{}) << where;
            return;
        }
        ASSERT_EQ(findings.size(), 1u) << where << ": " << ::testing::PrintToString(findings);
        EXPECT_EQ(findings[0].find(says), 0u) << findings[0];
        EXPECT_NE(findings[0].find(also), std::string::npos) << findings[0];
    }
    void SetUp() override {
        RuntimeTest::SetUp();
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr); // for the bitmaps
        ge_test::StartFontEngine();
        root_ = Lock(JqNew<Core::Root>());
        root_->OnSetBounds(JqNewRect(0, 0, 960, 540));
        form_ = JqNew<Forms::Form>();
        form_->OnSetBounds(JqNewRect(100, 100, 400, 300));
        root_->Add(form_, 0);
    }
    Core::Root* root_{};
    Forms::Form* form_{};
};

// A control with a caption that draws no pixel (its cells invisible) is named; a painted one,
// and an empty row of a list with nothing to show, are not.
TEST_F(LayoutCheck, ControlWithACaptionDrawnWithNothing) {
    AddCtrl(10, "V-1", false);
    AddCtrl(50, "V-2", true);
    AddCtrl(90, nullptr, false);
    const std::vector<std::string> findings = Findings();
    ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
    EXPECT_NE(findings[0].find("control drawn with nothing: Forms::Ctrl \"V-1\" at (110,110)-(230,138)"),
              std::string::npos)
        << findings[0];
}

// A bitmap is drawn at its own size: one larger than its box, or within its box but past the
// group that holds it, loses part of its picture; one that fits, also centred in a larger box,
// and one that loses only its clear margin, does not.
TEST_F(LayoutCheck, ImagesCutByTheirBoxOrTheirOwner) {
    const struct {
        XRect box; // in the form, 300 x 200
        uint16_t align;
        const char* says; // "" for no finding
    } cases[] = {
        {{10, 10, 32, 32}, 0, ""},
        {{10, 10, 60, 60}, 1, ""},
        {{10, 10, 26, 26},
         0,
         "image cut: Views::Image CheckBox 22x22 at (110,110)-(132,132), its box "
         "(110,110)-(126,126), shown in (110,110)-(126,126)"},
        // Only its clear margin lies past the box: nothing of the picture is lost.
        {{10, 10, 30, 30}, 0, ""},
        {{10, 10, 30, 30}, 1, ""},
        {{284, 10, 306, 32},
         0,
         "image cut: Views::Image CheckBox 22x22 at (384,110)-(406,132), its box "
         "(384,110)-(406,132), shown in (384,110)-(400,132)"},
    };
    for (const auto& c : cases) {
        auto* image = JqNew<Views::Image>();
        image->OnSetBounds(c.box);
        image->OnSetAlignH(c.align);
        image->OnSetAlignV(c.align);
        image->OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::CheckBox));
        form_->Add(image, 0);
        const std::vector<std::string> findings = Findings();
        EXPECT_EQ(::testing::PrintToString(findings),
                  ::testing::PrintToString(*c.says ? std::vector<std::string>{c.says}
                                                   : std::vector<std::string>{}));
        form_->Remove(image);
    }
}

// A caption laid out below its row is lost there (the row's clip hides it, and no cut was seen
// while nothing of it showed); one inside its row, and one on a page scrolled out, are not.
TEST_F(LayoutCheck, TextPushedPastItsRow) {
    auto* row = AddCtrl(10, nullptr, true);
    AddText(row, JqNewRect(5, 30, 115, 58), "Below");
    AddText(row, JqNewRect(5, 0, 115, 28), "Inside");
    auto* page = JqNew<Forms::ScrollForm>();
    page->OnSetBounds(JqNewRect(10, 100, 130, 128));
    form_->Add(page, 0);
    AddText(page, JqNewRect(5, 40, 115, 68), "Scrolled");
    const std::vector<std::string> findings = Findings();
    ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
    EXPECT_NE(findings[0].find("text past its row: Views::Text \"Below\""), std::string::npos) << findings[0];
    EXPECT_NE(findings[0].find("its row Forms::Ctrl (110,110)-(230,138)"), std::string::npos) << findings[0];
}

// Texts the check cannot measure fail the screen in one finding: a font without a record, and
// one whose face is not registered, as on a set that found no font file (the engine gives such
// a font, without height or glyphs). Blank texts and a screen without texts pass.
TEST_F(LayoutCheck, TextsWithoutALoadedFontFailTheScreen) {
    auto* row = AddCtrl(10, nullptr, true);
    AddText(row, JqNewRect(5, 0, 115, 28), "  ");
    EXPECT_EQ(Findings(), std::vector<std::string>{});
    static const ge_test::FontRecord missing(22, GEN_FONT_MODE_GREY, "NoSuchFace");
    const intptr_t records[] = {0, reinterpret_cast<intptr_t>(missing.record)};
    for (const char* s : {"One", "Two"}) {
        auto* t = AddText(row, JqNewRect(5, 0, 115, 28), s);
        t->OnSetFont(JqNew<Resources::Font>(records[s[0] == 'T']));
    }
    const std::vector<std::string> findings = Findings();
    ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
    EXPECT_EQ(findings[0],
              "texts not measured, their font is not loaded: 2 texts, the first Views::Text \"One\"");
}

// Two texts on one line read as one when less than a word space of their font lies between their
// ink (3 pixels run "Network NameSecurity" together); a word space apart, or on the next line,
// they do not. Texts that overlap are named as such, not again.
TEST_F(LayoutCheck, TextsCloserThanAWordSpaceOnOneLine) {
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::MediumFont);
    const XString left = JqNewStringAnsi("Network Name"), right = JqNewStringAnsi("Security");
    const int32_t space = font->GetGlyphAdvance(u' ').X;
    ASSERT_GT(space, 3);
    // Where the right text's box starts for its ink to lie gap pixels after the left one's.
    const int32_t leftInk = 10 + font->GetTextRectEx(left, 0, 0).X2;
    auto at = [&](int32_t gap) { return leftInk + gap - font->GetTextRectEx(right, 0, 0).X1; };
    const struct {
        int32_t x, y;
        const char* says; // "" for no finding
    } cases[] = {
        {at(0), 10, "texts closer than a word space: Views::Text \"Network Name\""},
        {at(3), 10, "texts closer than a word space: Views::Text \"Network Name\""},
        {at(space - 1), 10, "texts closer than a word space: Views::Text \"Network Name\""},
        {at(space), 10, ""},
        {at(0), 40, ""},
        {at(-6), 10, "texts overlap: Views::Text \"Network Name\""},
    };
    AddText(form_, JqNewRect(10, 10, 200, 38), "Network Name");
    for (const auto& c : cases) {
        Views::Text* t = AddText(form_, JqNewRect(c.x, c.y, c.x + 100, c.y + 28), "Security");
        const std::vector<std::string> findings = Findings();
        if (!*c.says)
            EXPECT_EQ(findings, std::vector<std::string>{}) << "at x " << c.x << ", y " << c.y;
        else {
            ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
            EXPECT_EQ(findings[0].find(c.says), 0u) << findings[0];
            EXPECT_NE(findings[0].find("and Views::Text \"Security\""), std::string::npos) << findings[0];
        }
        form_->Remove(t);
    }
}

// A view drawn between two texts hides the first only where it replaces every pixel: an opaque
// fill does, a translucent one, an opaque one in a translucent group and a frame's outline do not.
TEST_F(LayoutCheck, OnlyAnOpaqueCoverHidesATextBelow) {
    const struct {
        uint8_t alpha;        // the cover's colour
        int32_t groupOpacity; // of the group that holds it
        bool outline;         // a border round the place instead of a fill
        bool named;
    } cases[] = {
        {255, 255, false, false},
        {128, 255, false, true},
        {255, 128, false, true},
        {255, 255, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cover " << int(c.alpha) << ", group " << c.groupOpacity);
        Views::Text* below = AddText(form_, JqNewRect(10, 10, 200, 38), "Sleep Timer");
        auto* group = JqNew<Core::Group>();
        group->OnSetBounds(JqNewRect(0, 0, 300, 200));
        group->OnSetOpacity(c.groupOpacity);
        form_->Add(group, 0);
        Core::View* cover;
        if (c.outline) {
            auto* b = JqNew<Views::Border>();
            b->OnSetBounds(JqNewRect(5, 5, 210, 45));
            b->OnSetColor(XColor{0, 0, 0, c.alpha});
            cover = b;
        } else {
            auto* r = JqNew<Views::Rectangle>();
            r->OnSetBounds(JqNewRect(5, 5, 210, 45));
            r->OnSetColor(XColor{0, 0, 0, c.alpha});
            cover = r;
        }
        group->Add(cover, 0);
        Views::Text* above = AddText(form_, JqNewRect(14, 12, 200, 40), "Off");
        const std::vector<std::string> findings = Findings();
        if (!c.named)
            EXPECT_EQ(findings, std::vector<std::string>{});
        else {
            ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
            EXPECT_EQ(findings[0].find("texts overlap: Views::Text \"Sleep Timer\""), 0u) << findings[0];
        }
        for (Core::View* v : {static_cast<Core::View*>(below), static_cast<Core::View*>(group),
                              static_cast<Core::View*>(above)})
            form_->Remove(v);
    }
}

// Two controls of one window whose boxes meet are named (buttons moved 20 pixels over the next);
// side by side, one holding the other, or in two windows, they are not.
TEST_F(LayoutCheck, ControlsOverEachOther) {
    auto* other = JqNew<Forms::Form>();
    other->OnSetBounds(JqNewRect(100, 100, 400, 300));
    root_->Add(other, 0);
    const struct {
        Core::Group* owner; // of the second control
        XRect box;          // in its owner; the first lies at (10, 10)-(130, 38)
        const char* says;   // "" for no finding
    } cases[] = {
        {form_,
         {110, 10, 230, 38},
         "controls overlap: Forms::Ctrl \"On\" at (110,110)-(230,138) and Forms::Ctrl \"Off\" at "
         "(210,110)-(330,138), over each other in (210,110)-(230,138)"},
        {form_, {130, 10, 250, 38}, ""},
        {form_, {10, 38, 130, 66}, ""},
        {other, {110, 10, 230, 38}, ""},
    };
    Forms::Ctrl* first = AddCtrl(10, "On", true);
    for (const auto& c : cases) {
        auto* ctrl = JqNew<Forms::Ctrl>();
        ctrl->OnSetBounds(c.box);
        auto* r = JqNew<Views::Rectangle>();
        r->OnSetBounds(JqNewRect(0, 0, 120, 28));
        r->OnSetColor(XColor{40, 60, 80, 255});
        ctrl->Add(r, 0);
        AddText(ctrl, JqNewRect(5, 0, 115, 28), "Off");
        c.owner->Add(ctrl, 0);
        const std::vector<std::string> findings = Findings();
        EXPECT_EQ(::testing::PrintToString(findings),
                  ::testing::PrintToString(*c.says ? std::vector<std::string>{c.says}
                                                   : std::vector<std::string>{}));
        c.owner->Remove(ctrl);
    }
    // A control inside another (a list's row in its list) is held, not laid over it.
    auto* inner = JqNew<Forms::Ctrl>();
    inner->OnSetBounds(JqNewRect(2, 2, 60, 26));
    first->Add(inner, 0);
    EXPECT_EQ(Findings(), std::vector<std::string>{});
}

// A text ended with "..." that could have its whole width inside its row, clear of the others, is
// cut for nothing (the time-zone names with 40 pixels to spare); one at its row's end, or one
// whose whole text would run into the next column or up to a mark (also one hidden until the row
// has the focus), is not. Each alignment grows its own way.
TEST_F(LayoutCheck, TextShortenedWithRoomToSpare) {
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::MediumFont);
    const char* name = "Central (US, CA)";
    const int32_t whole = font->GetTextWidth(JqNewStringAnsi(name), 0, 0);
    const struct {
        int32_t rowWidth, align;
        bool neighbour; // a text where the whole one would end
        bool arrow;     // a mark a little after where it would end, shown or kept while hidden
        bool shown;
        bool named;
    } cases[] = {
        {280, 0, false, false, true, true},  {280, 2, false, false, true, true},
        {280, 1, false, false, true, true},  {100, 0, false, false, true, false},
        {280, 0, true, false, true, false},  {280, 0, false, true, true, false},
        {280, 0, false, true, false, false},
    };
    for (const auto& c : cases) {
        auto* row = JqNew<Forms::Ctrl>();
        row->OnSetBounds(JqNewRect(10, 10, 10 + c.rowWidth, 38));
        form_->Add(row, 0);
        // The text's box in the middle of the row, narrower than the name.
        const int32_t x = c.align == 2 ? c.rowWidth - 100 : c.align == 1 ? c.rowWidth / 2 - 50 : 0;
        Views::Text* t = AddText(row, JqNewRect(x, 0, x + 100, 28), name);
        t->OnSetAlignH(uint32_t(c.align));
        t->OnSetEllipsis(true);
        if (c.neighbour)
            AddText(row, JqNewRect(x + whole - 10, 0, x + whole + 60, 28), "UTC-6");
        if (c.arrow) {
            auto* i = JqNew<Views::Image>();
            i->OnSetBounds(JqNewRect(x + whole + 1, 3, x + whole + 23, 25));
            i->OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::CheckBox));
            i->OnSetVisible(c.shown);
            row->Add(i, 0);
        }
        ASSERT_NE(JqCompString(t->DisplayString(), t->OnGetString()), 0);
        const std::vector<std::string> findings = Findings();
        if (!c.named)
            EXPECT_EQ(findings, std::vector<std::string>{}) << c.rowWidth << " " << c.align;
        else {
            ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
            EXPECT_EQ(findings[0].find(
                          "text shortened with room to spare: Views::Text \"Central (US, CA)\" shows \""),
                      0u)
                << findings[0];
        }
        form_->Remove(row);
    }
}

// A text that runs under a mark of its window is named (a help bar's caption under the next
// key's mark), and so is one wider than the look of its own button; a mark clear of it, and a
// button look that holds the whole caption, are not.
TEST_F(LayoutCheck, TextRunIntoAnImage) {
    auto image = [](Core::Group* owner, XRect box) {
        auto* i = JqNew<Views::Image>();
        i->OnSetBounds(box);
        i->OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::CheckBox));
        owner->Add(i, 0);
        return i;
    };
    AddText(form_, JqNewRect(10, 10, 200, 38), "Regresar Regresar");
    Views::Image* under = image(form_, JqNewRect(60, 12, 82, 34));
    std::vector<std::string> findings = Findings();
    ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
    EXPECT_EQ(findings[0].find("text over an image: Views::Text \"Regresar Regresar\""), 0u) << findings[0];
    EXPECT_NE(findings[0].find("and Views::Image CheckBox at (162,114)-(180,132)"), std::string::npos)
        << findings[0]; // the box's painted part, inside its clear margin
    form_->Remove(under);
    image(form_, JqNewRect(250, 12, 272, 34));
    EXPECT_EQ(Findings(), std::vector<std::string>{});
    auto* button = AddCtrl(60, nullptr, false);
    AddText(button, JqNewRect(5, 0, 115, 28), "Non Non");
    Views::Image* look = image(button, JqNewRect(20, 3, 42, 25));
    findings = Findings();
    ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
    EXPECT_EQ(findings[0].find("text over an image: Views::Text \"Non Non\""), 0u) << findings[0];
    button->Remove(look);
    auto* small = AddCtrl(100, nullptr, false);
    AddText(small, JqNewRect(0, 0, 22, 22), "0");
    image(small, JqNewRect(0, 0, 22, 22));
    EXPECT_EQ(Findings(), std::vector<std::string>{});
}

// A rule (a thin frame, rectangle or line) that runs through a text is named; one beside or
// below it is not.
TEST_F(LayoutCheck, TextCrossedByARule) {
    AddText(form_, JqNewRect(10, 10, 200, 38), "Cable News Now");
    auto* through = JqNew<Views::Line>();
    through->OnSetPoint1(XPoint{60, 4});
    through->OnSetPoint2(XPoint{60, 100});
    through->OnSetColor(XColor{132, 132, 132, 255});
    form_->Add(through, 0);
    auto* below = JqNew<Views::Rectangle>();
    below->OnSetBounds(JqNewRect(4, 40, 290, 42));
    below->OnSetColor(XColor{132, 132, 132, 255});
    form_->Add(below, 0);
    std::vector<std::string> findings = Findings();
    ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
    EXPECT_EQ(findings[0].find("text over a rule: Views::Text \"Cable News Now\""), 0u) << findings[0];
    EXPECT_NE(findings[0].find("Views::Line shape"), std::string::npos) << findings[0];
    through->OnSetPoint1(XPoint{60, 40});
    EXPECT_EQ(Findings(), std::vector<std::string>{});
}

// A caption on its button's frame that reaches a side of the frame's painted border (the
// time-zone row's focus frame, 2 pixels) is named, also when it only touches it; one that keeps
// a pixel clear is not.
TEST_F(LayoutCheck, TextOnItsFramesBorder) {
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::MediumFont);
    const XString name = JqNewStringAnsi("Mountain");
    auto* button = AddCtrl(10, nullptr, false);
    button->OnSetBounds(JqNewRect(10, 10, 190, 37));
    auto* frame = JqNew<Views::Frame>();
    frame->OnSetBounds(JqNewRect(0, 0, 180, 27));
    frame->OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::TimeZoneListButtonFocus));
    button->Add(frame, 0);
    const struct {
        int32_t inkEnd;   // where the ink ends in the button; its border starts at 178
        const char* says; // "" for no finding
    } cases[] = {
        {177, ""},
        {178, "text on its frame's border: Views::Text \"Mountain\""},
        {179, "text on its frame's border: Views::Text \"Mountain\""},
    };
    for (const auto& c : cases) {
        const int32_t x = c.inkEnd - font->GetTextRectEx(name, 0, 0).X2;
        Views::Text* t = AddText(button, JqNewRect(x, 0, 180, 27), "Mountain");
        ExpectFinding(c.says, "Views::Frame TimeZoneListButtonFocus inside (112,110)-(288,137)",
                      "ink to " + std::to_string(c.inkEnd));
        button->Remove(t);
    }
}

// A label that runs into the entry box of another control beside it is named, also when it only
// touches it; one a few pixels clear, a caption inside its own box, a label that lies wholly on
// another control's frame (its background), and a box in another window, are not.
TEST_F(LayoutCheck, TextRunIntoAnotherControl) {
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::MediumFont);
    const XString label = JqNewStringAnsi("Zip Code:");
    const int32_t inkEnd = 10 + font->GetTextRectEx(label, 0, 0).X2; // the label's box starts at 10
    auto* other = JqNew<Forms::Form>();
    other->OnSetBounds(JqNewRect(100, 100, 400, 300));
    root_->Add(other, 0);
    auto entry = [&](Core::Group* owner, XRect box) {
        auto* c = JqNew<Forms::Ctrl>();
        c->OnSetBounds(box);
        auto* f = JqNew<Views::Frame>();
        f->OnSetBounds(JqNewRect(0, 0, box.X2 - box.X1, box.Y2 - box.Y1));
        f->OnSetBitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::TimeZoneListButtonFocus));
        c->Add(f, 0);
        owner->Add(c, 0);
        return c;
    };
    AddText(form_, JqNewRect(10, 10, 200, 38), "Zip Code:");
    const struct {
        Core::Group* owner; // of the entry box
        int32_t gap;        // from the label's ink to the box
        const char* says;   // "" for no finding
    } cases[] = {
        {form_, -6, "text runs into a control: Views::Text \"Zip Code:\""},
        {form_, 0, "text runs into a control: Views::Text \"Zip Code:\""},
        {form_, 3, ""},
        {other, -6, ""},
    };
    for (const auto& c : cases) {
        Forms::Ctrl* box = entry(c.owner, JqNewRect(inkEnd + c.gap, 8, inkEnd + c.gap + 100, 40));
        ExpectFinding(c.says, "and Forms::Ctrl \"\" Views::Frame TimeZoneListButtonFocus at (",
                      "gap " + std::to_string(c.gap));
        c.owner->Remove(box);
    }
    // The caption of a button inside its own box, and a label wholly on the frame of a control
    // laid behind it.
    Forms::Ctrl* button = entry(form_, JqNewRect(10, 60, 190, 90));
    AddText(button, JqNewRect(6, 0, 174, 30), "Connecting Mode");
    entry(form_, JqNewRect(10, 100, 190, 140));
    AddText(form_, JqNewRect(16, 105, 184, 135), "Open");
    EXPECT_EQ(Findings(), std::vector<std::string>{});
}

} // namespace
