// The simulated set in a window on the desktop: the composed screen (the OSD over the stand-in
// video plane, as the screenshots have it) after every flip, and the PC keyboard as the
// remote (names::PcKeys). It is the simulated set's own window, not DirectFB's: DirectFB keeps
// running on the set's panel. Built into the simulated set's program only, so the product
// does not depend on the window's library.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The set's loudspeakers on the desktop's sound output, beside the window: fill gives frames
// frames of 16-bit stereo at 48 kHz (interleaved) on the sound's own thread. False, after one
// line on stderr, when there is no sound output: the set goes on silent. Closed before the window.
bool OpenSound(std::function<void(int16_t* out, size_t frames)> fill);
void CloseSound();

} // namespace sim::window
