// A table of texts packed by the build and read back through the runtime.
#include "tests/support/runtime_fixture.h"

#include "gen/packed_strings.h"

namespace runtime_test {
namespace {

using PackedStringsTest = RuntimeTest;

TEST_F(PackedStringsTest, EveryLanguageFindsItsTextOrTheDefault) {
    const struct {
        const XStringVariant* text;
        // A language without a text of its own repeats the default: SID_ONLY_ES expects "Back" in
        // French. The last row also takes an escaped tab and a character beyond Latin-1 through
        // packing.
        std::u16string en, fr, es;
    } rows[] = {
        {&PackedStrings::SID_ENTER, u"Enter", u"Entrer", u"Introducir"},
        {&PackedStrings::SID_ONLY_ES, u"Back", u"Back", u"Volver"},
        {&PackedStrings::SID_ONLY_FR, u"OK", u"D'accord", u"OK"},
        {&PackedStrings::SID_DEFAULT, u"Ch. \u20ac\tTab", u"Ch. \u20ac\tTab", u"Ch. \u20ac\tTab"},
    };
    // The lookup uses the language set at that moment, so it is set before the rows are read.
    for (XLangId lang : {0, 1, 2}) {
        JqSetLanguage(lang);
        for (const auto& r : rows) {
            const std::u16string& want = lang == 0 ? r.en : lang == 1 ? r.fr : r.es;
            EXPECT_EQ(Text(JqGetVariantOfString(r.text)), want) << "language " << lang;
        }
    }
}

} // namespace
} // namespace runtime_test
