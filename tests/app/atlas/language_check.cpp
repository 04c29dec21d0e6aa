#include "tests/app/atlas/language_check.h"

#include "app/Controls/Primitives.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Views/Text.h"
#include "platform/sim/atlas.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"

#include <gtest/gtest.h>

namespace atlas_test {
namespace {

// Texts that read the same in a language as in English, each with its reason; language is its
// code, or null for both.
struct Same {
    const char* text;
    const char* language;
    const char* why;
};
// The factory menu is the service technician's, opened by the production jig's code: its words
// are the same in every menu language.
constexpr const char* kFactory = "a text of the factory menu, which the service technician reads in English";
const std::vector<Same> kSame = {
    {"Status Check", nullptr, kFactory},        {"Factory Test Status", nullptr, kFactory},
    {"A/D Adjust", nullptr, kFactory},          {"IP Address ", nullptr, kFactory},
    {"Subnet Mask ", nullptr, kFactory},        {"Default Photo View JPEG", nullptr, kFactory},
    {"Global Data Version", nullptr, kFactory}, {"DATA", nullptr, kFactory},
};

bool ListedSame(const std::string& text, int language) {
    for (const Same& s : kSame)
        if (text == s.text && (!s.language || std::string(s.language) == sim::atlas::kLanguageCodes[language]))
            return true;
    return false;
}

void Walk(Core::Group* group, const std::string& form, int language, const std::vector<std::string>& names,
          std::vector<std::string>& out) {
    for (Core::View* v = group ? group->FirstChild() : nullptr; v; v = v->NextSibling()) {
        if (!v->OnGetVisible())
            continue;
        if (auto* t = JqCast<Views::Text>(v)) {
            const std::string text = JqStringToUtf8(t->OnGetString());
            const std::string why = sim::atlas::EnglishIn(text, language, names);
            if (!why.empty() && !ListedSame(text, language))
                out.push_back((form.empty() ? t->JqGetClass()->Name : form) + ": \"" + text + "\" (" + why + ")");
        } else if (auto* g = JqCast<Core::Group>(v)) {
            Walk(g, JqCast<Primitives::KeyRoutingForm>(g) ? g->JqGetClass()->Name : form, language, names, out);
        }
    }
}

} // namespace

std::vector<std::string> EnglishFindings(Core::Group* root, int language) {
    std::vector<std::string> names;
    for (const std::string& n : sim::world::Names())
        names.push_back(n);
    std::vector<std::string> out;
    if (root && root->OnGetVisible())
        Walk(root, "", language, names, out);
    return out;
}

void CheckLanguage(const std::string& row, Core::Group* root, int language) {
    for (const std::string& f : EnglishFindings(root, language))
        ADD_FAILURE() << "row " << row << ": English on a set in " << sim::atlas::kLanguageCodes[language] << ": " << f;
}

} // namespace atlas_test
