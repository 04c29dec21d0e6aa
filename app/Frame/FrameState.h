// Process-wide state of the application frame: the flags the start-up unit, the GUI thread,
// the event bridge and the command thread share, the handles they hand each other, and the
// controls of the simulated set (quit flag, shortened waits).
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

#include <directfb.h>

#include "os/NoltCore.h"
#include "platform/hgl/hgl.h"
#include "platform/nexus/bkni.h"

class XObject;
namespace MainApp {
class Root;
}

// Words exported to the other libraries of the process.
extern "C" {
extern XObject* rootObject;
extern OS_SemId g_zelk_mutex;
extern IDirectFB* g_dfb;
extern int32_t update_time;
extern char buildversion[64];
// Ends the GUI loop's wait at once: an outside library calls it after its work under the GUI
// mutex, so that the work is drawn now rather than at the wait's time-out.
void jq_WakeUp(void);
}

namespace qmv {

// Single-word flags read and written by several threads without locks.
extern std::atomic<int32_t> g_IsPowerOn;
extern std::atomic<int32_t> gTVProcessKeysandEvents;
extern std::atomic<int32_t> gKeyEventFlushMarkerFound;
extern std::atomic<int32_t> g_jqRunning;
extern std::atomic<int32_t> g_commandRunning;
extern std::atomic<int32_t> ctvInited;
extern std::atomic<int32_t> bInited;
extern std::atomic<int32_t> g_suspendCCRendering;
extern std::atomic<int32_t> lastNotified;

// Per power-on handles, made by app_main before the threads that use them start.
extern std::atomic<NoltCore_QueueHandle> command_queue_id;
extern std::atomic<BKNI_EventHandle> g_ctv_event_id;

// The GUI thread's event buffer; posting and releasing it are serialised (PostToGuiBuffer).
// Returns the DirectFB result, DFB_DESTROYED when the buffer does not exist.
DFBResult PostToGuiBuffer(const DFBEvent& event);
void SetGuiBuffer(IDirectFBEventBuffer* buffer);
IDirectFBEventBuffer* GuiBuffer();
// True once the GUI thread has worked off its buffer: while the GUI mutex is held (the GUI
// handles events under it) nothing but a wake-up posted here (a user event it ignores) is left.
// False when that took longer than the time-out.
// It also waits while a menu moves (a key that comes during the move is dropped, as on the
// set), so that a script's next key finds the menu at rest.
bool WaitGuiBufferIdle(int timeoutMs);
// The test of WaitGuiBufferIdle, under the GUI mutex: nothing but a wake-up left in the buffer, no
// posted signal, and every area the root recorded drawn, so that the screen shows the objects as
// they are now.
bool GuiWorkedOff();
// Idle as above, and no effect, animation or menu move is running that ends by itself: the
// screen no longer changes until the next key or event. An animation that started over on
// its own, and an effect that is endless or looping, is not waited for.
bool WaitGuiStill(int timeoutMs);
// Holds the exposed animations that started over on their own, and the looping effects, at
// their first frame, or lets every held one run on: a picture then shows the same frame at
// any time. Under the GUI mutex.
void HoldLoopingAnimations(bool hold);
// The GUI buffer's user events: a middleware or service message (its data an EventMessage), or
// a wake-up that carries nothing.
inline constexpr unsigned kUserEventMessage = 0;
inline constexpr unsigned kUserEventWakeUp = 1;
// Ends the GUI loop's wait: a wake-up (a user event the loop ignores) is posted unless one is
// still in the buffer, so that the loop runs a pass after whatever came before the call.
void WakeGuiLoop();
// The loop took the wake-up off its buffer (under the GUI mutex).
void WakeTaken();
// Runs f under the GUI mutex, when there is one, and gives its result: the way of the console's
// lines into the GUI's objects from their own thread. The loop is woken after, so that what f
// changed is drawn at once.
template <class F> auto WithGui(F f) {
    OS_SemId m = g_zelk_mutex;
    if (m)
        OS_SemTakeTrack(m, OS_WAIT_FOREVER, __FILE__, __LINE__);
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        if (m)
            OS_SemGive(m);
        WakeGuiLoop();
    } else {
        auto result = f();
        if (m)
            OS_SemGive(m);
        WakeGuiLoop();
        return result;
    }
}
// Keys the GUI read but dropped (too old, or the set not powered on), for the simulated set's
// key lines, which report a dropped key as a failure.
void NoteKeyDropped();
long KeysDropped();
// Counts the menus whose move is running: +1 when one starts, -1 when it ends or the menu goes.
void NoteMenuMoving(bool moving);
// A menu move is running on the GUI's timer.
bool MenusMoving();

// The root while the GUI thread runs, for the command thread (which only sets its TV-application
// flag); null before the root exists and after the GUI thread let it go.
MainApp::Root* RootForCommands();
void SetRootForCommands(MainApp::Root* root);

// The simulated set and tests end the otherwise endless threads and main's last loop.
void RequestQuit();
bool QuitRequested();
// Sleeps up to ms; returns early (true) once quitting was requested.
bool SleepUnlessQuit(uint32_t ms);

// Waits of the start-up thread, shortened by tests.
struct Timing {
    int32_t ctvWaitMs = 12000;   // for the first picture
    uint32_t ctvSettleMs = 3000; // before the runtimes start
    uint32_t monitorFirstMs = 10000;
    // The GUI loop's waits with a timer armed and idle; tests stretch them to show that an
    // outside answer needs no time-out to reach the screen. The GUI thread reads them while it
    // runs: change them through std::atomic_ref.
    int32_t loopTimerWaitMs = 500;
    int32_t loopIdleWaitMs = 1000;
};
Timing& GetTiming();

} // namespace qmv
