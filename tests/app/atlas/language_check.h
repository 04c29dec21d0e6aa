// The language check of an open screen: on a French or Spanish set, every visible text the root
// draws reads that language, but for names (the simulated world's channels, programmes, files,
// networks and devices, the home network's controllers, the recorder's files) and the factory
// menu, which the service technician reads in English.
#pragma once

#include <string>
#include <vector>

namespace Core {
class Group;
}

namespace atlas_test {

// One line per drawn text under root that reads English in the language (1 French, 2 Spanish):
// the form it is in (the view's own class outside any form) and the text. Call it on the GUI
// thread.
std::vector<std::string> EnglishFindings(Core::Group* root, int language);

// Adds a test failure, naming the row, for each of them.
void CheckLanguage(const std::string& row, Core::Group* root, int language);

} // namespace atlas_test
