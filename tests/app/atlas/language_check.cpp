#include "tests/app/atlas/language_check.h"

#include "app/Controls/Primitives.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Views/Text.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/atlas.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace atlas_test {
namespace {

// The factory menu is the service technician's, opened by the production jig's code: its words
// are the same in every menu language.
bool FactoryForm(const std::string& form) {
    return form.rfind("FactorySystem::", 0) == 0;
}

void Walk(Core::Group* group, const std::string& form, int language, const std::vector<std::string>& names,
          std::vector<std::string>& out) {
    for (Core::View* v = group ? group->FirstChild() : nullptr; v; v = v->NextSibling()) {
        if (!v->OnGetVisible())
            continue;
        if (auto* t = JqCast<Views::Text>(v)) {
            const std::string text = JqStringToUtf8(t->OnGetString());
            const std::string why = sim::atlas::EnglishIn(text, language, names);
            if (!why.empty())
                out.push_back((form.empty() ? t->JqGetClass()->Name : form) + ": \"" + text + "\" (" + why + ")");
        } else if (auto* g = JqCast<Core::Group>(v)) {
            const std::string inner = JqCast<Primitives::KeyRoutingForm>(g) ? g->JqGetClass()->Name : form;
            if (!FactoryForm(inner))
                Walk(g, inner, language, names, out);
        }
    }
}

} // namespace

std::vector<std::string> EnglishFindings(Core::Group* root, int language) {
    // The world's names, and those the row's scenario gave: the home network's controllers, and
    // the recorder's files by their paths from any folder on ("/Recordings/Evening_News_103.ts").
    std::vector<std::string> names = sim::world::Names();
    for (const std::string& n : sim::kvo::ControllerNames())
        names.push_back(n);
    for (const HGL_RECORDED_SHOW& show : sim::hgl::RecordedShows()) {
        const std::string path(show.path, strnlen(show.path, sizeof show.path));
        for (size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1))
            names.push_back(path.substr(at));
    }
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
