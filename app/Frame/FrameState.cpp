#include "app/Frame/FrameState.h"

#include "kit/runtime/jqslot.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Core/Root.h"
#include "kit/units/Effects/Effect.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <condition_variable>
#include <mutex>

namespace qmv {

std::atomic<int32_t> g_IsPowerOn{1};
std::atomic<int32_t> gTVProcessKeysandEvents{0};
std::atomic<int32_t> gKeyEventFlushMarkerFound{1};
std::atomic<int32_t> g_jqRunning{0};
std::atomic<int32_t> g_commandRunning{0};
std::atomic<int32_t> ctvInited{0};
std::atomic<int32_t> bInited{0};
std::atomic<int32_t> g_suspendCCRendering{0};
std::atomic<int32_t> lastNotified{2};

std::atomic<NoltCore_QueueHandle> command_queue_id{nullptr};
std::atomic<BKNI_EventHandle> g_ctv_event_id{nullptr};

namespace {
std::mutex g_bufferLock;
IDirectFBEventBuffer* g_buffer = nullptr;
std::atomic<MainApp::Root*> g_root{nullptr};

std::mutex g_quitLock;
std::condition_variable g_quitCv;
bool g_quit = false;

Timing g_timing;
std::atomic<bool> g_wakePending{false};
std::atomic<int32_t> g_menusMoving{0};
std::atomic<long> g_keysDropped{0};
} // namespace

void NoteKeyDropped() { ++g_keysDropped; }
long KeysDropped() { return g_keysDropped; }

void NoteMenuMoving(bool moving) { g_menusMoving += moving ? 1 : -1; }
bool MenusMoving() { return g_menusMoving.load() > 0; }

DFBResult PostToGuiBuffer(const DFBEvent& event) {
    std::lock_guard<std::mutex> l(g_bufferLock);
    if (!g_buffer)
        return DFB_DESTROYED;
    DFBEvent copy = event;
    return g_buffer->PostEvent(g_buffer, &copy);
}

void SetGuiBuffer(IDirectFBEventBuffer* buffer) {
    std::lock_guard<std::mutex> l(g_bufferLock);
    g_buffer = buffer;
    g_wakePending = false; // a wake-up left in the last buffer went with it
}

IDirectFBEventBuffer* GuiBuffer() {
    std::lock_guard<std::mutex> l(g_bufferLock);
    return g_buffer;
}

void WakeGuiLoop() {
    if (g_wakePending.exchange(true))
        return;
    DFBEvent wake;
    std::memset(&wake, 0, sizeof wake);
    wake.user.clazz = DFEC_USER;
    wake.user.type = kUserEventWakeUp;
    if (PostToGuiBuffer(wake) != DFB_OK)
        g_wakePending = false;
}

void WakeTaken() { g_wakePending = false; }

bool GuiWorkedOff() {
    // A key taken off the buffer may have left its work in posted signals, which the loop
    // runs after letting go of the lock in between: not idle until they ran.
    IDirectFBEventBuffer* buf = GuiBuffer();
    DFBEvent next;
    if ((buf && buf->HasEvent(buf) == DFB_OK &&
         !(buf->PeekEvent(buf, &next) == DFB_OK && next.clazz == DFEC_USER && next.user.type == kUserEventWakeUp)) ||
        JqAnyPendingSignals())
        return false;
    // The loop takes an event and draws in two turns of the lock, and a change made from another
    // thread (a picture's hold) waits for the next pass: what the root has still to draw is not
    // on the screen yet. A busy machine can keep the loop between those turns for as long as it
    // takes to save the screen.
    auto* root = JqCast<Core::Root>(rootObject);
    return !root || root->AreaCount() == 0;
}

bool WaitGuiBufferIdle(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        IDirectFBEventBuffer* pending = GuiBuffer();
        if (pending && pending->HasEvent(pending) == DFB_OK) {
            std::this_thread::yield(); // the GUI is still working them off
            continue;
        }
        WakeGuiLoop();
        const bool idle = WithGui([] { return GuiWorkedOff(); });
        if (idle && !MenusMoving())
            return true;
        if (idle) // a move runs on the GUI's timer: let its frames come
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

namespace {

// An exposed image or frame below group whose frames run through their first cycle: many
// end there (a focused icon's fade), others start over without end and are not waited for.
bool AnyAnimationInFirstCycle(Core::Group* group) {
    for (Core::View* v = group ? group->FirstChild() : nullptr; v; v = v->NextSibling()) {
        if (!v->OnGetVisible())
            continue;
        if (auto* i = JqCast<Views::Image>(v); i && i->Animating() && !i->Looped())
            return true;
        if (auto* f = JqCast<Views::Frame>(v); f && f->Animating() && !f->Looped())
            return true;
        if (AnyAnimationInFirstCycle(JqCast<Core::Group>(v)))
            return true;
    }
    return false;
}

void HoldLooping(Core::Group* group, bool hold) {
    for (Core::View* v = group ? group->FirstChild() : nullptr; v; v = v->NextSibling()) {
        if (!v->OnGetVisible())
            continue;
        // Held frames are stopped, so they count as looping whatever their cycles.
        if (auto* i = JqCast<Views::Image>(v); i && (!hold || i->Looped()))
            i->HoldAnimation(hold);
        if (auto* f = JqCast<Views::Frame>(v); f && (!hold || f->Looped()))
            f->HoldAnimation(hold);
        HoldLooping(JqCast<Core::Group>(v), hold);
    }
}

} // namespace

void HoldLoopingAnimations(bool hold) {
    HoldLooping(JqCast<Core::Group>(rootObject), hold);
    Effects::HoldLooping(hold); // the wandering logo's fades
}

bool WaitGuiStill(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitGuiBufferIdle(int(left.count())))
            return false;
        if (WithGui([] { return !Effects::AnyRunning() && !AnyAnimationInFirstCycle(JqCast<Core::Group>(rootObject)); }))
            return true;
        // The effects run on the GUI's timers: let their frames come.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

MainApp::Root* RootForCommands() { return g_root.load(); }
void SetRootForCommands(MainApp::Root* root) { g_root.store(root); }

void RequestQuit() {
    std::lock_guard<std::mutex> l(g_quitLock);
    g_quit = true;
    g_quitCv.notify_all();
}

bool QuitRequested() {
    std::lock_guard<std::mutex> l(g_quitLock);
    return g_quit;
}

bool SleepUnlessQuit(uint32_t ms) {
    std::unique_lock<std::mutex> l(g_quitLock);
    return g_quitCv.wait_for(l, std::chrono::milliseconds(ms), [] { return g_quit; });
}

Timing& GetTiming() { return g_timing; }

} // namespace qmv
