// The simulated set's console lines that speak of the GUI's own screens and of the media
// library stand-in: tvgui and the tests that drive the set as it does add the same lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/runtime/jqcore.h"

struct XClass;

namespace qmv {

// Adds "page", "guide-data", "play", "dialog", "media", "clock", "until" and "screen" to the
// console (once per process is enough; adding them again replaces them).
void AddGuiConsoleVerbs();

// The set's clock: the middleware's (the recorder, the guide's time) and the media library's
// (playback, the slide show) run with this machine's time, or stand still.
void RunSetClock(bool run);

// The GUI at rest (qmv::WaitGuiStill) with no answer of the media library on its way: what the
// simulated set's WaitStill waits for. False when that took longer than the time-out.
bool WaitSetStill(int timeoutMs);

// A text as the shown texts are kept: ASCII, every other character as one '?'.
std::string Ascii(XString s);

// A form a viewer sees now: its class, WinID, bounds on the screen and the texts shown inside
// it (its own forms' texts too), front to back in the order drawn.
struct ShownForm {
    const XClass* cls = nullptr;
    int32_t winId = 0;
    XRect bounds{};
    std::vector<std::string> texts; // ASCII, other characters as '?'
};
// The exposed forms of the view tree, backmost first; call under the GUI mutex.
std::vector<ShownForm> ShownForms();
// The shown form of the class named (exact class, not a subclass), or of the WinID; null
// when none is shown. Points into forms.
const ShownForm* FindShown(const std::vector<ShownForm>& forms, const std::string& window);
// True when one of the form's texts holds text.
bool Shows(const ShownForm& form, const std::string& text);

} // namespace qmv
