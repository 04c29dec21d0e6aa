// The GUI thread (jq_task) and its loop: critical sections under the GUI mutex per pass, the
// adaptive event wait outside them, the screen update with its flip region, and the caption rule.
#pragma once

#include <cstdint>
#include <mutex>

#include "kit/runtime/jqcore.h"

class XObject;
namespace Core {
class Event;
}

namespace qmv {

// Thread entry; ends after the terminate command.
void* jq_task(void* argument);

// Hands an event to the root while the set is on; drops it otherwise. The handler or null.
XObject* DispatchEvent(Core::Event* event);

// Waits at most timeoutMs (-1: without limit) for one event of the GUI buffer and handles it.
int handleEvent(int32_t timeoutMs);
// Waits at most timeoutMs (-1: without limit) until an event is in the GUI buffer, without
// taking it; false on a time-out. The loop waits so without holding the GUI mutex.
bool WaitForGuiEvent(int32_t timeoutMs);

// 1 when the GUI mutex is held (or there is none), 0 on failure.
int AcquireKvoZelkSem();
int ReleaseKvoZelkSem();

// Loop waits in milliseconds.
inline constexpr int32_t WaitAnimating = 10;
inline constexpr int32_t WaitTimerArmed = 500;
inline constexpr int32_t WaitIdle = 1000;
int32_t ChooseWait(bool animating, bool postedSignals, bool timerArmed);

// The part of the screen a pass flips: the redrawn union grown by one line up and down,
// inside the screen; empty (no flip) when nothing was redrawn.
struct FlipRegion {
    bool dirty = false;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0; // x2, y2 exclusive
};
FlipRegion GrowRedrawn(XRect redrawn, int32_t screenHeight = 540);

// The caption-render arbitration runs on the GUI, command and service-manager threads; each
// of its steps (the flags and the renderer switch together) holds this lock.
std::mutex& CaptionLock();
// The caption rule for the current GUI state (before the 500 ms and 1000 ms waits).
void handleCC(bool uiOnScreen);
// Another OSD or the caption command asks for captions to be suspended (true) or not.
void SuspendCaptions(bool suspend);
// Ends a suspension without touching the renderer (terminate, streaming disabled).
void ClearCaptionSuspension();

} // namespace qmv
