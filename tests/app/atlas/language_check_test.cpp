// The language check on a made-up screen: the English texts it names, and the texts that read
// the same in every language, which it passes.
#include "tests/app/atlas/language_check.h"

#include "app/Controls/Primitives.h"
#include "kit/units/Core/Root.h"
#include "kit/units/Views/Text.h"
#include "tests/support/runtime_fixture.h"

#include <gtest/gtest.h>

namespace {

class LanguageCheck : public runtime_test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        root_ = Lock(JqNew<Core::Root>());
        root_->OnSetBounds(JqNewRect(0, 0, 960, 540));
        form_ = JqNew<Primitives::KeyRoutingForm>();
        form_->OnSetBounds(JqNewRect(100, 100, 500, 400));
        root_->Add(form_, 0);
    }
    Views::Text* AddText(Core::Group* owner, const char* utf8) {
        auto* t = JqNew<Views::Text>();
        t->OnSetBounds(JqNewRect(0, 0, 300, 30));
        t->OnSetString(JqNewStringUtf8(utf8));
        owner->Add(t, 0);
        return t;
    }
    Core::Root* root_{};
    Primitives::KeyRoutingForm* form_{};
};

TEST_F(LanguageCheck, EnglishTextsAreNamedWithTheirForm) {
    const struct {
        const char* text;
        int language;
        const char* says; // "" when the text reads the language
    } cases[] = {
        {"Fuseau horaire", 1, ""},
        {"Zona horaria", 2, ""},
        {"Time Zone", 1, "Primitives::KeyRoutingForm: \"Time Zone\" (an English text of the table)"},
        {"Time Zone", 2, "Primitives::KeyRoutingForm: \"Time Zone\" (an English text of the table)"},
        // A literal of the code that the table never held.
        {"Please wait while the recording starts.", 1,
         "Primitives::KeyRoutingForm: \"Please wait while the recording starts.\" (English words)"},
        {"Réglages", 1, ""},
        // Names of the world, figures and words that serve every language.
        {"Cable News Now", 1, ""},
        {"Evening News", 2, ""},
        {"Beach at Dawn", 1, ""},
        {"HDMI 2", 1, ""},
        {"5-1", 2, ""},
        {"12:30", 1, ""},
        // A name inside a text of the language, and inside an English one.
        {"Chaîne Cable News Now", 1, ""},
        {"Start the recording of Cable News Now", 1,
         "Primitives::KeyRoutingForm: \"Start the recording of Cable News Now\" (English words)"},
        // English inside a longer text: a text of the table as a label, words of no text of the
        // table, and texts of the language that share words and units with English.
        {"File Size: 441,044Byte", 1,
         "Primitives::KeyRoutingForm: \"File Size: 441,044Byte\" (an English text of the table in it)"},
        {"Connexion | Time Zone", 2,
         "Primitives::KeyRoutingForm: \"Connexion | Time Zone\" (an English text of the table in it)"},
        {"Synt. auto (câble) - Tuner2", 1,
         "Primitives::KeyRoutingForm: \"Synt. auto (câble) - Tuner2\" (an English text of the table in it)"},
        {"Album: Blue", 2, "Primitives::KeyRoutingForm: \"Album: Blue\" (an English text of the table in it)"},
        {"Resolve DNS:", 1, "Primitives::KeyRoutingForm: \"Resolve DNS:\" (English words)"},
        {"Servidor DNS: Reached", 2, "Primitives::KeyRoutingForm: \"Servidor DNS: Reached\" (English words)"},
        {"Taille du fichier: 1 048 575 octets", 1, ""},
        {"MM", 2, ""},
        {"Vidéo: 24000KBit/sec", 1, ""},
        {"Tamaño de archivo: 1.048.575 bytes", 2, ""},
    };
    for (const auto& c : cases) {
        Views::Text* t = AddText(form_, c.text);
        const std::vector<std::string> findings = atlas_test::EnglishFindings(root_, c.language);
        EXPECT_EQ(::testing::PrintToString(findings),
                  ::testing::PrintToString(*c.says ? std::vector<std::string>{c.says} : std::vector<std::string>{}))
            << c.text;
        form_->Remove(t);
    }
}

// Only what is drawn counts: a hidden text, or one in a hidden group, is not looked at; a text
// outside any form is named by its own class; English is not looked for on an English set.
TEST_F(LanguageCheck, OnlyVisibleTextsOnAFrenchOrSpanishSet) {
    AddText(form_, "Time Zone")->OnSetVisible(false);
    auto* hidden = JqNew<Primitives::KeyRoutingForm>();
    hidden->OnSetVisible(false);
    form_->Add(hidden, 0);
    AddText(hidden, "Time Zone");
    EXPECT_TRUE(atlas_test::EnglishFindings(root_, 1).empty());
    AddText(root_, "Time Zone");
    EXPECT_EQ(atlas_test::EnglishFindings(root_, 1),
              std::vector<std::string>{"Views::Text: \"Time Zone\" (an English text of the table)"});
    EXPECT_TRUE(atlas_test::EnglishFindings(root_, 0).empty());
}

} // namespace
