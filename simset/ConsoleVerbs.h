// The simulated set's console lines that speak of the GUI's own screens and of the media
// library stand-in: tvgui and the tests that drive the set as it does add the same lines.
#pragma once

namespace qmv {

// Adds "page", "guide-data", "play", "dialog" and "media" to the console (once per process is enough;
// adding them again replaces them).
void AddGuiConsoleVerbs();

} // namespace qmv
