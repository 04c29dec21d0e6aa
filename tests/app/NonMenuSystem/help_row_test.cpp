// The help rows that screens draw themselves: items keep their places where their texts fit, a
// longer text pushes the items after it along, and the row stays between its edges.
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/Resources/Fonts.h"
#include "kit/units/Core/Root.h"
#include "kit/units/Resources/Font.h"
#include "tests/kit/GE/ge_fixture.h"
#include "tests/support/directfb_env.h"
#include "tests/support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HelpRow : public runtime_test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ASSERT_NE(testing_support::RequireDirectFB(), nullptr);
        ge_test::StartFontEngine();
        root_ = Lock(JqNew<Core::Root>());
        root_->OnSetBounds(JqNewRect(0, 0, 960, 540));
    }
    // Items with 30-pixel icons at the given x and their texts 36 to the right.
    std::vector<NonMenuSystem::HelpRowItem> Row(const std::vector<int32_t>& xs,
                                                const std::vector<const char16_t*>& texts) {
        std::vector<NonMenuSystem::HelpRowItem> items;
        for (size_t i = 0; i < xs.size(); ++i) {
            auto* icon = JqNew<Views::Image>();
            icon->OnSetBounds(JqNewRect(xs[i], 496, xs[i] + 30, 524));
            root_->Add(icon, 0);
            auto* text = JqNew<Views::Text>();
            text->OnSetBounds(JqNewRect(xs[i] + 36, 501, xs[i] + 36 + 110, 524));
            text->OnSetFont(JqLoadResource<Resources::Font>(&Fonts::EPGListFont0));
            text->OnSetString(JqNewString(texts[i]));
            root_->Add(text, 0);
            items.push_back({icon, text, xs[i], xs[i] + 36});
        }
        return items;
    }
    // The pixels the text's string covers.
    static int32_t Ink(Views::Text* t) { return t->OnGetFont()->GetTextWidth(t->OnGetString(), 0, 0); }
    // Every text ends a clear gap before the next icon, its box holds its string, its icon stays
    // as wide and as high as it was, and the row keeps between left and right.
    static void ExpectClear(const std::vector<NonMenuSystem::HelpRowItem>& items, int32_t left,
                            int32_t right) {
        EXPECT_GE(items.front().icon->OnGetBounds().X1, left);
        EXPECT_LE(items.back().text->OnGetBounds().X1 + Ink(items.back().text), right);
        for (size_t i = 0; i < items.size(); ++i) {
            const XRect icon = items[i].icon->OnGetBounds();
            const XRect text = items[i].text->OnGetBounds();
            EXPECT_EQ(JqGetRectW(icon), 30) << i;
            EXPECT_EQ(icon.Y1, 496) << i;
            EXPECT_EQ(text.Y1, 501) << i;
            EXPECT_GE(text.X1, icon.X2 + 3) << i;
            EXPECT_GT(JqGetRectW(text), Ink(items[i].text)) << i;
            if (i + 1 < items.size()) {
                EXPECT_GE(items[i + 1].icon->OnGetBounds().X1 - (text.X1 + Ink(items[i].text)), 6) << i;
            }
        }
    }
    Core::Root* root_{};
};

TEST_F(HelpRow, ItemsThatFitKeepTheirPlaces) {
    const auto items = Row({400, 520, 640}, {u"Up", u"Dn", u"Exit"});
    NonMenuSystem::LayOutHelpRow(items, 386, 942);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].icon->OnGetBounds().X1, items[i].iconX) << i;
        EXPECT_EQ(items[i].text->OnGetBounds().X1, items[i].textX) << i;
    }
    ExpectClear(items, 386, 942);
}

TEST_F(HelpRow, ALongTextPushesOnlyTheItemsItReaches) {
    const auto items = Row({400, 520, 640, 800}, {u"Page suivante", u"Dn", u"Exit", u"Back"});
    NonMenuSystem::LayOutHelpRow(items, 386, 942);
    EXPECT_EQ(items[0].icon->OnGetBounds().X1, 400);
    EXPECT_GT(items[1].icon->OnGetBounds().X1, 520);
    EXPECT_EQ(items[3].icon->OnGetBounds().X1, 800); // the pushed items leave it room
    ExpectClear(items, 386, 942);
}

// Cases of a row that would pass its right edge: first the room between items goes, then the
// whole row moves left, and a row longer than its panel draws closer together.
TEST_F(HelpRow, ARowPastItsRightEdgeComesBackInside) {
    const struct {
        std::vector<int32_t> xs;
        std::vector<const char16_t*> texts;
        int32_t left, right;
        bool closer; // too long for the panel: texts nearer their icons
    } cases[] = {
        {{400, 520, 640, 755, 867}, {u"Page Up", u"Page Dn", u"Feature", u"Back", u"Exit"}, 386, 942, false},
        {{400, 520, 640, 755, 867},
         {u"Page préc.", u"Page suiv.", u"Fonct.", u"Effacer", u"Sortir"},
         386,
         942,
         false},
        {{400, 520, 640, 755, 867},
         {u"Pág. ant.", u"Pág. sig.", u"Función", u"Volver", u"Salir"},
         386,
         942,
         false},
        {{20, 130, 240, 360, 483},
         {u"Choisir", u"Enreg.", u"Page préc.", u"Page suiv.", u"Sortir"},
         8,
         560,
         false},
        {{20, 130, 240}, {u"A much longer text than fits", u"Another long text", u"Exit"}, 8, 555, true},
    };
    for (const auto& c : cases) {
        const auto items = Row(c.xs, c.texts);
        NonMenuSystem::LayOutHelpRow(items, c.left, c.right);
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        ExpectClear(items, c.left, c.right);
        EXPECT_EQ(items[0].text->OnGetBounds().X1 - items[0].icon->OnGetBounds().X1 < 36, c.closer);
        for (Core::View* v = root_->FirstChild(); v;) {
            Core::View* next = v->NextSibling();
            root_->Remove(v);
            v = next;
        }
    }
}

} // namespace
