// The window of a program built without SDL2: the set runs headless.
#include "platform/sim/window.h"

#include <cstdio>

namespace sim::window {

bool Open(const Options&) {
    std::fprintf(
        stderr,
        "simulated set: this tvgui was built without SDL2, so there is no window; going on headless\n");
    return false;
}

void Close() {}

const char* Title() {
    return "tvgui - simulated set";
}

bool WaitShown(int, int) {
    return false;
}

bool OpenSound(std::function<void(int16_t*, size_t)>) {
    return false;
}

void CloseSound() {}

} // namespace sim::window
