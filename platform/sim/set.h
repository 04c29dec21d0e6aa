// The simulated set: DirectFB on the set's panel (a system module of its own), the GUI mutex,
// power on and off through the service manager, remote keys posted into the screen window as its
// driver would, middleware events, and the screen as PNG (the OSD over a stand-in video plane) on
// request or after every flip. The GUI application is started by its caller (tvgui's main, the
// whole-application test fixture). The console that reads script lines is in console.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <directfb.h>
#include <sys/time.h>

#include "platform/hgl/hgl.h"
#include "platform/nexus/dfb_panel.h"
#include "platform/sim/canvas.h"

namespace sim::set {

struct Options {
    const char* system = sim::gcm::kPanelSystem;
    std::string screenshot; // PNG path of the "png" line without a path and of every flip
    bool pngEveryFlip = false;
    // HGL_StandbyMode (the power key, the sleep timer ...) hands the set to the service
    // manager, which ends the GUI, as on the set. Off, the GUI stays up in its standby state.
    bool middlewareStandby = false;
    // Waits until the GUI has worked off what reached its buffer (the GUI's own probe); Settle
    // uses it when given.
    std::function<bool(int timeoutMs)> guiIdle;
    // Waits until the GUI is idle and no effect, animation or menu move runs (the GUI's own
    // probe); WaitStill uses it when given.
    std::function<bool(int timeoutMs)> guiStill;
    // Holds the GUI's endless animations at their first frame, or lets them run on (the GUI's
    // own walk, run under the GUI mutex); HoldAnimations uses it when given.
    std::function<void(bool hold)> holdAnimations;
    // Counts the keys the GUI read but dropped (the GUI's own count); a key line whose key was
    // dropped fails when given.
    std::function<long()> keysDropped;
    // What the factory command interpreter would do with a code and flag now (its own probe):
    // 0 act, 1 nothing outside factory mode, 2 nothing (no command); a factory line that does
    // nothing says so when given.
    std::function<int(uint32_t code, int32_t flag)> factoryAcceptance;
};

// DirectFB up and the GUI mutex made; false (with a message on stderr) when DirectFB fails.
bool Start(const Options& options);
// Releases the mutex and, unless told to keep it for a later Start in this process (creating
// DirectFB again races with its dispatch thread), DirectFB.
void Stop(bool releaseDirectFB = true);
IDirectFB* DirectFB();
OS_SemId GuiMutex();

// True from a power-on until the GUI of that power-on has ended.
bool IsOn();
// The service manager reports the set on, and nothing more (tests raise the wake-up they
// want); waits until the GUI registered its window and sent its first render notice. True at
// once when the set is already on.
bool PowerOn(int timeoutMs = 10000);
// The set's own power-on (plugged in, "poweron", the power key in standby): the service
// manager powers the set on and the middleware reports a wake-up by the power key once the GUI
// is up. False when the set was on or did not come up.
bool Wake(int timeoutMs = 10000);
// Terminate and standby: true once the GUI reported its end (at once when it is off).
bool Standby(int timeoutMs = 10000);
// The service manager reports the set off for good: app_main returns.
void Shutdown();

// Posts a key event of the raw code into the screen window, which stamps it with the time it
// is posted: the time it was made, for the console and the desktop window. The power key while
// the set is in standby goes to the service manager instead (Wake).
bool PostKey(int32_t raw, bool down = true);
// Keys the GUI dropped so far (0 without the options' count).
long KeysDropped();
// The options' factoryAcceptance, 0 (act) without it.
int FactoryAcceptance(uint32_t code, int32_t flag);
// Raises a middleware event with the payload words.
bool RaiseEvent(uint32_t number, const std::vector<int32_t>& words = {});
// Waits until the GUI has read every key posted since the power-on (or its GUI has ended, taking
// its unread keys along). DirectFB hands a window's events to their buffers on its own dispatch
// thread, so a key just posted need not be in the GUI's buffer yet: a probe of the buffer alone
// can find it idle before the key arrives. False when that took longer than the time-out.
bool WaitKeysRead(int timeoutMs = 5000);
// Waits until the GUI has taken every key posted so far and handled what the stand-ins
// delivered; false when that took longer than the time-out.
bool Settle(int timeoutMs = 20000);
// Settles, then waits until the screen no longer changes by itself (no effect, animation or
// menu move runs): what a key finds and a picture shows is the same at any machine load.
// False when that took longer than the time-out.
bool WaitStill(int timeoutMs = 20000);

// Holds the endless animations at their first frame (a picture the same at any time), or lets
// them run on.
void HoldAnimations(bool hold);

// The screen a viewer sees: the OSD window over the stand-in video plane (osdOnly: the bare
// OSD layer with its transparency). Taken under the GUI mutex.
bool SaveScreen(const std::string& path, bool osdOnly = false);
// The composed screen now (as SaveScreen draws it) and the flip it shows (frame).
Canvas Screen(int* frame = nullptr);
// The stand-in video plane alone, under the OSD: the main window's picture in its place.
Canvas Video();
// Called on the GUI thread after every flip with the composed screen and its frame number
// (the window); an empty hook removes it.
using FrameHook = std::function<void(const Canvas& screen, int frame)>;
void OnFrame(FrameHook hook);
// Called on the GUI thread after every flip with its frame number alone: nothing is composed
// for it, so the set flips as it does headless without a screenshot.
using FlipHook = std::function<void(int frame)>;
void OnFlip(FlipHook hook);
// Flips since PowerOn.
int Flips();
// Prints one line per flip (frame number and the area that changed).
void SetFlipLines(bool on);
// Waits until the screenshot of the last flip (options' pngEveryFlip) is written; false after the
// time-out. Settle waits for it too.
bool WaitScreenshot(int timeoutMs = 10000);
// The default screenshot path of the options.
std::string ScreenshotPath();

} // namespace sim::set
