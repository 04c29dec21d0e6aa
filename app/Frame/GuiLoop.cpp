#include "app/Frame/GuiLoop.h"

#include "app/Frame/EventBridge.h"
#include "app/Common/Events.h"
#include "app/Frame/FramePrint.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/KeyTranslation.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppTask.h"
#include "kit/GE/GenBitmap.h"
#include "kit/GE/GenFont.h"
#include "kit/runtime/jq.h"
#include "kit/units/Graphics/Canvas.h"
#include "platform/hgl/hgl.h"
#include "platform/nusk/nusk.h"
#include "platform/ruq/ruq_frame.h"
#include "platform/runtimes/runtimes.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/time.h>
#include <unistd.h>

namespace qmv {
namespace {

constexpr int32_t kWidth = 960;
constexpr int32_t kHeight = 540;

// The screen record: the root canvas's surface and the region the last update left to flip.
struct Screen {
    IDirectFBSurface* surface = nullptr;
    struct {
        int16_t x, y, w, h;
    } clip{};
    FlipRegion region;
    bool dirty = false;
    BKNI_MutexHandle mutex = nullptr;
};

Screen g_screen;
bool First_Blit = false;

// The GUI mutex this thread holds: the handle is read once per critical section, so a mutex
// stored meanwhile is never given back without having been taken.
thread_local OS_SemId t_held = nullptr;

void UpdateRoot(MainApp::Root* root) {
    IDirectFBSurface* s = g_screen.surface;
    if (!First_Blit) {
        if (s) {
            GenEndLock(s);
            s->Clear(s, 0, 0, 0, 0);
            s->Flip(s, nullptr, DSFLIP_NONE);
        }
        HGL_RenderClient(0, 2);
        First_Blit = true;
    }
    if (g_screen.mutex)
        BKNI_AcquireMutex(g_screen.mutex);
    const FlipRegion f = GrowRedrawn(root->Update(), kHeight);
    if (f.dirty) {
        g_screen.region = f;
        g_screen.clip = {int16_t(f.x1), int16_t(f.y1), int16_t(f.x2 - f.x1), int16_t(f.y2 - f.y1)};
        g_screen.dirty = true;
    }
    if (g_screen.mutex)
        BKNI_ReleaseMutex(g_screen.mutex);
    if (g_screen.dirty) {
        const FlipRegion& r = g_screen.region;
        const DFBRegion region{r.x1, r.y1, std::min(r.x2, kWidth - 1), std::min(r.y2, kHeight - 1)};
        if (s) {
            // The update's lock of the window ended with it, unless the screen was drawn from.
            GenEndLock(s);
            s->Flip(s, &region, DSFLIP_NONE);
        }
        g_screen.dirty = false;
        HGL_RenderClient(0, 1);
    }
}

void HandleKey(const DFBWindowEvent& w) {
    const int32_t raw = w.key_code;
    if (hgl_relayhdmicecrcu(0, raw) && RUQ_CEC_GetKeyType(raw) == 2)
        return;
    if (raw == KeyTranslation::IgnoredCode || (w.type & DWET_KEYUP))
        return;
    timeval now{};
    gettimeofday(&now, nullptr);
    if (KeyTranslation::IsTooOld(now, w.timestamp)) {
        NoteKeyDropped();
        return;
    }
    if (g_IsPowerOn != 1)
        NoteKeyDropped(); // DispatchEvent does not hand it on
    auto* key = JqNew<Events::HGL_EVENT_KEY>();
    const uint16_t code = KeyTranslation::RawToCore(raw);
    if (KeyTranslation::IsFrontPanel(raw)) {
        key->KeySource = 1;
        auto* fc = JqNew<Events::HGL_EVENT_FACTORY_COMMAND>();
        fc->Kind = 3;
        fc->Class = FrontPanelMessageClass();
        fc->Value = 0x10010;
        fc->Text = JqNewStringAnsi(KeyTranslation::FrontPanelName(raw));
        DispatchEvent(fc);
        if (raw == KeyTranslation::FrontPanelMenuCode)
            usleep(100 * 1000);
    }
    key->Initialize(code, true);
    DispatchEvent(key);
}

// Frees the messages still queued in the buffer (posted after the last pass).
void DrainBuffer(IDirectFBEventBuffer* buf) {
    DFBEvent ev;
    while (buf->GetEvent(buf, &ev) == DFB_OK)
        if (ev.clazz == DFEC_USER && ev.user.type == kUserEventMessage && ev.user.data)
            FreeEventMessage(static_cast<EventMessage*>(ev.user.data));
}

void RegisterFont() {
    char cwd[192];
    const char* dir = getcwd(cwd, sizeof cwd);
    if (!dir) {
        Print("jq_task: getcwd failed, fonts are looked for in \".\"\n");
        dir = ".";
    }
    char path[256];
    std::snprintf(path, sizeof path, "%s/fonts/tt7268m_803.ttf", dir);
    GenRegisterFont(path);
}

} // namespace

int32_t ChooseWait(bool animating, bool postedSignals, bool timerArmed) {
    if (animating || postedSignals)
        return WaitAnimating;
    return timerArmed ? WaitTimerArmed : WaitIdle;
}

FlipRegion GrowRedrawn(XRect r, int32_t screenHeight) {
    FlipRegion f;
    if (JqIsRectEmpty(r))
        return f;
    f.dirty = true;
    f.x1 = r.X1;
    f.x2 = r.X2;
    f.y1 = r.Y1 > 0 ? r.Y1 - 1 : r.Y1;
    f.y2 = r.Y2 < screenHeight ? r.Y2 + 1 : r.Y2;
    return f;
}

int AcquireKvoZelkSem() {
    OS_SemId sem = __atomic_load_n(&g_zelk_mutex, __ATOMIC_ACQUIRE);
    t_held = nullptr;
    if (!sem)
        return 1;
    if (OS_SemTakeTrack(sem, OS_WAIT_FOREVER, __FILE__, __LINE__) != 0) {
        Print("jq_task: failed to get g_zelk_mutex %p\n", static_cast<void*>(sem));
        return 0;
    }
    t_held = sem;
    return 1;
}

int ReleaseKvoZelkSem() {
    OS_SemId sem = t_held;
    t_held = nullptr;
    if (!sem)
        return 1;
    if (OS_SemGive(sem) != 0) {
        Print("jq_task: failed to release g_zelk_mutex %p\n", static_cast<void*>(sem));
        return 0;
    }
    usleep(1);
    return 1;
}

XObject* DispatchEvent(Core::Event* event) {
    if (g_IsPowerOn != 1)
        return nullptr;
    auto* root = JqCast<Core::Group>(rootObject);
    return root ? root->DispatchEvent(event) : nullptr;
}

namespace {
// The loop's chosen wait in milliseconds as this set runs it (tests stretch the long ones).
int32_t LoopWait(int32_t wait) {
    if (wait == WaitTimerArmed)
        return std::atomic_ref(GetTiming().loopTimerWaitMs).load(std::memory_order_relaxed);
    if (wait == WaitIdle)
        return std::atomic_ref(GetTiming().loopIdleWaitMs).load(std::memory_order_relaxed);
    return wait;
}
} // namespace

bool WaitForGuiEvent(int32_t timeoutMs) {
    IDirectFBEventBuffer* buf = GuiBuffer();
    if (!buf) {
        // Without a buffer nothing can arrive; keep the pass rate of a real wait.
        usleep(useconds_t(std::max(timeoutMs, 0)) * 1000);
        return false;
    }
    const DFBResult r =
        timeoutMs < 0 ? buf->WaitForEvent(buf) : buf->WaitForEventWithTimeout(buf, 0, unsigned(timeoutMs));
    return r == DFB_OK;
}

int handleEvent(int32_t timeoutMs) {
    IDirectFBEventBuffer* buf = GuiBuffer();
    if (!buf || (timeoutMs != 0 && !WaitForGuiEvent(timeoutMs)))
        return 6;
    DFBEvent ev;
    if (buf->GetEvent(buf, &ev) != DFB_OK)
        return 6;
    if (ev.clazz == DFEC_USER) {
        if (ev.user.type == kUserEventWakeUp)
            WakeTaken();
        if (ev.user.type == kUserEventMessage && ev.user.data) {
            auto* m = static_cast<EventMessage*>(ev.user.data);
            jq_hglEventCallback(m->Cookie, m->Id, m->Size, m->Payload);
            FreeEventMessage(m);
        }
        return 6;
    }
    if (ev.clazz == DFEC_WINDOW && (ev.window.type & (DWET_KEYDOWN | DWET_KEYUP))) {
        HandleKey(ev.window);
        return 0;
    }
    return 6;
}

std::mutex& CaptionLock() {
    static std::mutex lock;
    return lock;
}

namespace {
void NoteUiShown() {
    if (lastNotified == 0 || lastNotified == 2)
        lastNotified = 1;
}
} // namespace

void handleCC(bool uiOnScreen) {
    // The test of the suspension and the switch are one step: an OSD that starts in between
    // must not find captions switched on under it.
    std::lock_guard<std::mutex> l(CaptionLock());
    if (uiOnScreen) {
        NoteUiShown();
        HGL_EnableCaptionRender(0);
        return;
    }
    if (lastNotified == 1)
        lastNotified = 0;
    if (g_suspendCCRendering != 1)
        HGL_EnableCaptionRender(1);
}

void ClearCaptionSuspension() {
    std::lock_guard<std::mutex> l(CaptionLock());
    g_suspendCCRendering = 0;
}

void SuspendCaptions(bool suspend) {
    std::lock_guard<std::mutex> l(CaptionLock());
    if (suspend) {
        if (!g_suspendCCRendering) {
            g_suspendCCRendering = 1;
            HGL_EnableCaptionRender(0);
        }
    } else if (g_suspendCCRendering) {
        if (lastNotified == 0)
            HGL_EnableCaptionRender(1);
        g_suspendCCRendering = 0;
    }
}

void* jq_task(void*) {
    PrintError("(APP:jq_task: Started)\n");
    IDirectFB* dfb = __atomic_load_n(&g_dfb, __ATOMIC_ACQUIRE);
    IDirectFBEventBuffer* buf = nullptr;
    if (!dfb)
        Print("jq_task: no DirectFB interface (g_dfb), running without events\n");
    else if (dfb->CreateEventBuffer(dfb, &buf) != DFB_OK)
        buf = nullptr;
    SetGuiBuffer(buf);
    bInited = 1;
    // Every power-on takes events from its start, as the process's first does: a flush marker
    // still awaited from a streaming stop of an earlier power-on would drop them all.
    gTVProcessKeysandEvents = 1;
    gKeyEventFlushMarkerFound = 1;
    HGL_SubscribeEventClient(hglEventCallback, 0);
    HGL_Init();
    GenInitGlyphCache(20000);
    RegisterFont();

    // What outlived the last power-on cycle (rows a library let go of only after its end) goes
    // first: else this cycle's root would take over that cycle's singletons with their screens.
    if (AcquireKvoZelkSem()) {
        JqReclaimMemory();
        ReleaseKvoZelkSem();
    }
    auto* root = JqNew<MainApp::Root>();
    rootObject = root;
    JqLockObject(root);
    root->Initialize(kWidth, kHeight);

    g_screen = Screen{};
    First_Blit = false;
    if (Graphics::RootCanvas* canvas = root->ScreenCanvas())
        if (GenBitmap* bitmap = canvas->GetBitmap())
            g_screen.surface = bitmap->Surface;
    BKNI_CreateMutex(&g_screen.mutex);

    IDirectFBWindow* window = OlebMainWindow;
    if (window && buf) {
        window->AttachEventBuffer(window, buf);
        DFBWindowID id = 0;
        window->GetID(window, &id);
        NUSK_RegisterWindowID(1, id);
    } else {
        Print("\n   %s:%d Can not create event buffer on  OlebMainWindow!!!!! \n\n", "InitDisplay", 655);
    }
    root->SetTV101State(1);
    SetRootForCommands(root);
    ruq_dbg_init();
    StartMonitorOnce();
    Turn_On_EP936();
    // g_jqRunning was set by app_main before this thread started, so that a terminate command
    // arriving during the start-up is not overwritten.

    for (;;) {
        if (!AcquireKvoZelkSem()) {
            if (!g_jqRunning)
                break;
            continue;
        }
        int32_t osd = 0;
        HGL_GetOsdState(&osd);
        const bool ui = root->HasUIOnScreen();
        if ((osd != 0) != ui)
            HGL_SetOsdState(ui ? 1 : 0);
        ReleaseKvoZelkSem();

        if (!AcquireKvoZelkSem()) {
            if (!g_jqRunning)
                break;
            continue;
        }
        const int32_t wait = ChooseWait(root->IsAnimationActive(), JqAnyPostedSignals(), JqAnyTimerEnabled());
        if (wait == WaitAnimating) {
            std::lock_guard<std::mutex> l(CaptionLock());
            NoteUiShown();
        } else {
            handleCC(root->HasUIOnScreen());
        }
        ReleaseKvoZelkSem();
        // The wait holds no lock: an outside library that calls into the GUI meanwhile gets the
        // mutex at once, and what it or any other thread posts ends the wait.
        WaitForGuiEvent(LoopWait(wait));
        if (!AcquireKvoZelkSem()) {
            if (!g_jqRunning)
                break;
            continue;
        }
        handleEvent(0);
        if (wait == WaitTimerArmed)
            update_time = 1;
        ReleaseKvoZelkSem();

        if (!AcquireKvoZelkSem()) {
            if (!g_jqRunning)
                break;
            continue;
        }
        JqProcessTimers();
        JqProcessSignals();
        UpdateRoot(root);
        // Not every pass: an animation's frames make no garbage, and a collection costs more
        // than such a frame's drawing.
        JqReclaimMemoryIfDue();
        ReleaseKvoZelkSem();
        if (!g_jqRunning)
            break;
    }

    SetRootForCommands(nullptr);
    if (window && buf)
        window->DetachEventBuffer(window, buf);
    SetGuiBuffer(nullptr);
    if (buf) {
        DrainBuffer(buf);
        buf->Release(buf);
    }
    if (AcquireKvoZelkSem()) {
        rootObject = nullptr;
        JqUnlockObject(root);
        JqReclaimMemory();
        GenDoneGlyphCache();
        // The sources' locks kept between frames end before DirectFB may stop.
        GenEndHeldLocks();
        ReleaseKvoZelkSem();
    }
    if (g_screen.mutex)
        BKNI_DestroyMutex(g_screen.mutex);
    g_screen = Screen{};
    PrintError("(APP:jq_task: Stopped)\n");
    NUSK_ReportAsyncEvent(1, NUSK_REPORT_GUI_ENDED, nullptr, 0);
    // Only now is no pass of this thread left that calls the middleware.
    HGL_Term();
    return nullptr;
}

} // namespace qmv
