// The simulated set: DirectFB on the dummy system, the GUI mutex, power on and off through the
// service manager, remote keys posted into the screen window as its driver would, middleware
// events by number, and the screen as PNG on request or after every flip. The GUI application
// is started by its caller (tvgui's main, the whole-application test fixture).
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include <directfb.h>
#include <sys/time.h>

#include "platform/hgl/hgl.h"

namespace sim::set {

struct Options {
    const char* system = "dummy";
    std::string screenshot;      // PNG path of the "png" line without a path and of every flip
    bool pngEveryFlip = false;
};

// DirectFB up and the GUI mutex made; false (with a message on stderr) when DirectFB fails.
bool Start(const Options& options);
// Releases the mutex and DirectFB.
void Stop();
IDirectFB* DirectFB();
OS_SemId GuiMutex();

// Power on: the service manager reports the set on; waits until the GUI registered its window
// and sent its first render notice.
bool PowerOn(int timeoutMs = 10000);
// Terminate and standby: true once the GUI reported its end.
bool Standby(int timeoutMs = 10000);
// The service manager reports the set off for good: app_main returns.
void Shutdown();

// The raw code of a key name ("ok", "menu", "up", "5", "fp-menu" ...), or of a number; -1 unknown.
int32_t KeyCode(const std::string& name);
// Posts a key event of the raw code into the screen window (stamped now unless stamp is given).
bool PostKey(int32_t raw, bool down = true, const timeval* stamp = nullptr);
// Raises a middleware event with the payload words.
bool RaiseEvent(uint32_t number, const std::vector<int32_t>& words = {});
// Saves the screen window's surface (taken under the GUI mutex).
bool SaveScreen(const std::string& path);
// Flips since PowerOn.
int Flips();

// One line of a script: "key NAME [up]", "event N [words...]", "command N", "png [PATH]",
// "wait MS", "standby", "poweron", "quit", "# comment". False for "quit"; errors go to *error.
bool RunLine(const std::string& line, std::string* error = nullptr);
// Powers on, runs the lines of the script (if any) then of input until "quit" or its end,
// and powers off for good (standby, shutdown).
void RunConsole(const std::string& scriptPath, std::istream& input);

} // namespace sim::set
