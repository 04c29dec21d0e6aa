// The simulated set in a window on the desktop: the composed screen (the OSD over the stand-in
// video plane, as the screenshots have it) after every flip, and the PC keyboard as the
// remote (names::PcKeys). It is the simulated set's own window, not DirectFB's: DirectFB keeps
// running on its dummy system. Built into the simulated set's program only, so the product
// does not depend on the window's library.
#pragma once

#include <functional>

namespace sim::window {

struct Options {
    int scale = 1; // 1: 960 x 540, 2: 1920 x 1080
    // The viewer closed the window; called once, on the window's thread.
    std::function<void()> closed;
};

// Opens the window on a thread of its own. False, after one line on stderr, when there is no
// display or the program was built without a window: the set goes on headless.
bool Open(const Options& options);
// Closes the window and ends its thread; nothing when it is not open.
void Close();
// The window's title.
const char* Title();
// Waits until the window shows the picture of that flip (sim::set::Flips); false on time-out.
bool WaitShown(int frame, int timeoutMs);

} // namespace sim::window
