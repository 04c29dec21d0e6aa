// The layout check of an open screen: walks the visible view tree as the root draws it and
// reports texts cut without an ellipsis or ended with "..." where their box has room to grow, texts
// over each other or closer than a word space on one line (a view hides a text only where it
// replaces every pixel), images cut by their box, views off the screen, controls over each other
// or outside the panel that holds them, controls with a caption that draw nothing, framed panels
// whose inside is not one colour, texts on the painted sides of their own control's frame and
// texts that run into another control beside them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Core {
class Root;
}

namespace atlas_test {

// One line per fault of the screen under root; osd is the saved OSD layer (960 x 540 ARGB).
// Call it on the GUI thread.
std::vector<std::string> LayoutFindings(Core::Root* root, const std::vector<uint32_t>& osd);

// Adds a test failure for every finding of the row's screen but those that name one of left
// (findings known and still standing), and one for an entry of left that names none.
void CheckLayout(const std::string& row, Core::Root* root, const std::vector<uint32_t>& osd,
                 const std::vector<std::string>& left = {});

} // namespace atlas_test
