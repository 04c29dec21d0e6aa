// The monitor's threads: "kest_event" takes event blocks from its queue, "kest_timer" ticks
// the timers. Both end by message (run flag cleared, then woken) and are joined, so no thread
// is cancelled while it holds a lock.
#include "src/KEST/kest_monitor.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "os/NoltCore.h"
#include "platform/ruq/ruq.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/AAL/Nexus/nxs_frontend.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/AAL/aal_internal.h"
#include "src/KEST/kest_callbacks.h"
#include "src/KEST/kest_internal.h"
#include "src/KEST/kest_path_util.h"
#include "src/KEST/kest_pip_background.h"
#include "src/KEST/kest_services.h"

extern "C" {
// The shared news of both paths. The timer callbacks change a record and set event bits here under
// its mutex, then kest_monitor_post queues the whole structure. The event thread clears the bits
// when it takes a message and works on the queued copy, so it handles a message without holding
// this mutex.
KEST_EVENT_BLOCK eventMod = {};
// One context per path for driver callbacks. kest_monitor_current accepts a context only while its
// transaction id is non-zero and equals the one in the path's record, so a callback from an
// earlier tune finds no record.
KEST_DRIVER_CONTEXT driverCallerCntxt[KEST_NUM_PATHS] = {{0, 0}, {1, 0}};
// Flips with each kest_monitor_swap. While it is 1, path p uses context 1 - p, because a swap
// exchanges the path numbers inside the contexts and not the contexts themselves.
uint32_t bSwap = 0;
// The composite or S-video type last shown. VideoState1 applies the audio properties again only
// when a shown picture has the other of these two types.
int32_t previousCVBS = 0;
// When non-zero, the timer thread waits without a limit and never ticks by itself; time then
// advances only through kest_monitor_tick.
uint32_t kest_monitor_manual_clock = 0;
}

namespace {

using kest_util::HasAudioOutputs;
using kest_util::IsRf;
using kest_util::PathOf;
using kest_util::VideoOutputs;

constexpr uint32_t kQueueDepth = 32;
constexpr uint32_t kEventWords = sizeof(KEST_EVENT_DATA) / sizeof(uint32_t);
constexpr int32_t kThreadPriority = 40;
// Timer periods must be positive multiples of this. Tick subtracts it and fires on exactly 0, so
// 200 runs 100, 0 and fires, while 250 would run 150, 50, -50 and miss.
constexpr int32_t kTickMs = 100;
constexpr int32_t kNoSignalFirstRfMs = 500;
constexpr int32_t kNoSignalMs = 2000;
constexpr int32_t kPictureReadyMs = 200;
constexpr int32_t kAfdLossMs = 200;

// State of the two threads and the timers. Where both mutexes are needed, the one in eventMod is
// taken first and the timer mutex inside it.
struct Monitor {
    NoltCore_QueueHandle queue = nullptr;
    BKNI_MutexHandle timerMutex = nullptr;
    BKNI_EventHandle timerWake = nullptr;
    NoltCore_ThreadHandle eventThread = nullptr;
    NoltCore_ThreadHandle timerThread = nullptr;
    std::atomic<bool> eventRun{false};
    std::atomic<bool> timerRun{false};
    std::atomic<bool> running{false};
    // Guarded by the timer mutex.
    int32_t nextWait = -1;
    // 1 while no timer is enabled and the thread waits without a limit. Whoever arms a timer must
    // clear this and set timerWake, or the timer would never start to run.
    uint32_t timerThreadSleep = 1;
    KEST_TIMER timers[KEST_NUM_PATHS][KEST_NUM_TIMERS] = {};
};

Monitor gMonitor;

// ---- Subscription delivery. The slots are written under the interface mutex and this
// mutex; delivery reads them under this one alone and calls without it, counting the calls
// in flight so that an unsubscribe can wait for them.
std::mutex gSlotMutex;
std::condition_variable gSlotIdle;
int gInFlight[KEST_NUM_PATHS][KEST_NUM_EVENT_SLOTS] = {};
// Deliveries this thread is inside at the moment. KEST_UnsubscribeEvent compares it with the
// total, so that a callback can unsubscribe itself without waiting for its own return.
thread_local int tDelivering[KEST_NUM_PATHS][KEST_NUM_EVENT_SLOTS] = {};

void Deliver(KEST_PATH* path, uint32_t slot, void* data, bool userWord, uintptr_t fourth) {
    const uint32_t p = path->thisPath;
    KEST_SUBSCRIPTION s;
    {
        // The slot is copied and the call counted under one hold of the mutex. An unsubscribe
        // therefore either clears the slot first, and no call is made, or sees the count and
        // waits.
        std::lock_guard<std::mutex> g(gSlotMutex);
        s = path->subscriptions[slot];
        if (!s.callback || !s.enabled)
            return;
        ++gInFlight[p][slot];
    }
    ++tDelivering[p][slot];
    s.callback(p, 1u << slot, data, userWord ? s.user : fourth);
    --tDelivering[p][slot];
    std::lock_guard<std::mutex> g(gSlotMutex);
    if (--gInFlight[p][slot] == 0)
        gSlotIdle.notify_all();
}

uint32_t Bits(uint32_t event, uint32_t p) {
    return (event >> KEST_EV_SHIFT(p)) & 0xFFFFu;
}
// Only adds bits, so news that has not been taken yet is kept. The caller holds the eventMod
// mutex.
void SetBits(uint32_t p, uint32_t bits) {
    eventMod.data.event |= bits << KEST_EV_SHIFT(p);
}

bool IsAnalogInput(int32_t type) {
    return type == RUQ_INPUT_TYPE_AV_COMPOSITE || type == RUQ_INPUT_TYPE_SVIDEO ||
           type == RUQ_INPUT_TYPE_COMPONENT || type == RUQ_INPUT_TYPE_VGA;
}
// The function's address is tested before the call; where it is null, no source toggles.
bool Toggles(const KEST_PATH* path) {
    return RUQ_is_source_toggle_enabled && RUQ_is_source_toggle_enabled(path->info.sourceId) != 0;
}

// ---- Timers (callers hold the timer mutex).

void Arm(uint32_t p, uint32_t id, int32_t ms, uint32_t user, bool periodic, KEST_TIMER_CALLBACK callback) {
    KEST_TIMER& t = gMonitor.timers[p][id];
    t.enabled = 1;
    t.reload = periodic ? 1 : 0;
    t.id = id;
    t.remaining = ms;
    t.period = ms;
    t.user = user;
    t.callback = callback;
    gMonitor.nextWait = kTickMs;
}

void Disarm(uint32_t p, uint32_t id) {
    gMonitor.timers[p][id].enabled = 0;
}

// Callers hold no timer mutex.
void WakeTimerThread() {
    BKNI_AcquireMutex(gMonitor.timerMutex);
    const bool sleeping = gMonitor.timerThreadSleep != 0;
    gMonitor.timerThreadSleep = 0;
    BKNI_ReleaseMutex(gMonitor.timerMutex);
    if (sleeping)
        BKNI_SetEvent(gMonitor.timerWake);
}

void onPicRdyExpire(uint32_t, uint32_t) {}
void onNoSignalExpire(uint32_t p, uint32_t user);
void AFDLoss(uint32_t p, uint32_t user);
void onInputToggleSwitch(uint32_t p, uint32_t user);

int32_t TogglePeriod() {
    return aal_context ? static_cast<int32_t>(aal_context->inputTogglePeriodMs) : 1000;
}

// Advances the enabled timers by one tick. Expired ones are collected under the mutex and called
// after its release, because the callbacks take the eventMod mutex, and kest_monitor_start takes
// that one before the timer mutex. Calling them here under the lock would reverse the order and
// could deadlock.
void Tick() {
    struct Expired {
        KEST_TIMER_CALLBACK callback;
        uint32_t path, user;
    } expired[KEST_NUM_PATHS * KEST_NUM_TIMERS];
    int n = 0;
    BKNI_AcquireMutex(gMonitor.timerMutex);
    bool running = false;
    for (uint32_t p = 0; p < KEST_NUM_PATHS; ++p)
        for (KEST_TIMER& t : gMonitor.timers[p]) {
            if (!t.enabled)
                continue;
            t.remaining -= kTickMs;
            if (t.remaining == 0) {
                expired[n++] = {t.callback, p, t.user};
                if (t.reload)
                    t.remaining = t.period;
                else
                    t.enabled = 0;
            }
            // Evaluated after a one-shot timer has been switched off, so the last one to expire
            // lets the thread go back to sleep.
            running = running || t.enabled;
        }
    if (!running) {
        gMonitor.nextWait = -1;
        gMonitor.timerThreadSleep = 1;
    }
    BKNI_ReleaseMutex(gMonitor.timerMutex);
    // A timer may be disarmed or armed for a new tune between the release and this call. The
    // callbacks therefore compare the user word, a transaction id, with the current record before
    // they post news.
    for (int i = 0; i < n; ++i)
        if (expired[i].callback)
            expired[i].callback(expired[i].path, expired[i].user);
}

void* TimerThread(void*) {
    while (gMonitor.timerRun.load()) {
        BKNI_AcquireMutex(gMonitor.timerMutex);
        // The wait is read again on each round, so a wake-up is enough to move the thread from an
        // endless wait to ticking.
        const int32_t wait = kest_monitor_manual_clock ? BKNI_INFINITE : gMonitor.nextWait;
        BKNI_ReleaseMutex(gMonitor.timerMutex);
        const BERR_Code rc = BKNI_WaitForEvent(gMonitor.timerWake, wait < 0 ? BKNI_INFINITE : wait);
        if (!gMonitor.timerRun.load())
            break;
        // A wake-up only re-reads the wait; the tick is the time-out.
        if (rc == BERR_TIMEOUT)
            Tick();
    }
    return nullptr;
}

// ---- Event thread.

struct VideoReport {
    bool any = false;
    uint32_t signal = 0;
    uint32_t status = 0;
};

// A later report replaces an earlier one. Subscribers hear once per message, with the state
// reached after the last pass.
void Report(VideoReport& r, uint32_t signal, uint32_t status) {
    r.any = true;
    r.signal = signal;
    r.status = status;
}

uint32_t SourceIndicator(const KEST_PATH* path) {
    if (path->info.inputType == RUQ_INPUT_TYPE_RF)
        return 0;
    if (path->info.inputType == RUQ_INPUT_TYPE_DIGITAL_RF1)
        return 29;
    return static_cast<uint32_t>(path->info.sourceId);
}

bool DigitalRf(const KEST_PATH* path) {
    return IsRf(path->info.inputType) && !path->info.analogVideo;
}
bool AnalogRf(const KEST_PATH* path) {
    return path->info.inputType == RUQ_INPUT_TYPE_RF && path->info.analogVideo;
}

// Passes the transaction id as the timer's user word, so an expiry that belongs to an earlier tune
// is ignored.
void ArmToggle(KEST_PATH* path, bool on) {
    if (Toggles(path))
        update_single_timer(path->thisPath, KEST_TIMER_INPUT_TOGGLE, path->transactionId, on ? 1 : 0);
}

void Blank(KEST_PATH* path) {
    if (path->destinationMask & KEST_DEST_PIP)
        kest_pip_background_on();
    aal::Action(AAL_ACTION_WINDOW_SET_MUTE_ALIAS, VideoOutputs(path), 1);
}

// HDMI is left alone here. An external input is frozen instead of resumed when sysItem8 is 1;
// everything else resumes.
void ResumeHeld(KEST_CONTEXT* block, KEST_PATH* path) {
    if (path->info.inputType == RUQ_INPUT_TYPE_HDMI)
        return;
    const bool freeze = block->sysItem8 == 1 && path->info.inputType == RUQ_INPUT_TYPE_EXTERNAL;
    aal::Action(freeze ? AAL_ACTION_WINDOW_FREEZE_SOURCE : AAL_ACTION_WINDOW_RESUME_SOURCE,
                VideoOutputs(path));
}

void ThreeDOff(KEST_PATH* path) {
    KEST_VSI& v = path->info.vsi;
    const uint32_t s = v.dtv3DStatus.status[0];
    // Acts only when the first status word is 2 to 6, or is 1 with the second at 2. In other cases
    // there is no 3D state to undo and nobody is notified.
    if (!((s >= 2 && s <= 6) || (s == 1 && v.dtv3DStatus.status[1] == 2)))
        return;
    std::printf("[%s] -- kest_3d_notify[1]\n", "processPathVideoEvent");
    v.dtv3DMode = 8;
    v.dtv3DStatus.input = 1;
    tuzk_apply_3d(path);
    if (s == 1 && v.dtv3DStatus.status[1] == 2)
        RUQ_frc_set_3d_Output(1);
    kest_3d_notify(path);
}

// Takes the copy's picture information; kind 0 from state 1, 1 from state 2.
void TakeVsi(KEST_PATH* path, const KEST_MONITOR_RECORD& r, int kind) {
    KEST_VSI& v = path->info.vsi;
    if (path->info.inputType == RUQ_INPUT_TYPE_HDMI) {
        const uint32_t keep0 = v.dtv3DStatus.status[0], keep1 = v.dtv3DStatus.status[1];
        v = r.vsi;
        v.dtv3DStatus.status[0] = keep0;
        v.dtv3DStatus.status[1] = keep1;
        if (v.dtv3DStatus.input < 2)
            std::printf(kind ? "[%s]>>>>>> HDMI unmute video [1] <<<<<<\n"
                             : "[%s]>>>>>> HDMI unmute video [0] <<<<<<\n",
                        "processPathVideoEvent");
        return;
    }
    v = r.vsi;
    v.dtv3DStatus.input = v.dtv3DStatus.status[0] = v.dtv3DStatus.status[1] = 1;
    if (!kind)
        std::printf("[%s]>>>>>> Other unmute video [0] <<<<<<\n", "processPathVideoEvent");
    else if (path->info.inputType == RUQ_INPUT_TYPE_EXTERNAL)
        std::printf("[%s]>>>>>> Other unmute video [1]--MM input source <<<<<<\n", "processPathVideoEvent");
    else
        std::printf("[%s]>>>>>> Other unmute video [1]--Other input source <<<<<<\n",
                    "processPathVideoEvent");
}

// The picture-format words the aspect and letterbox callbacks leave in the record.
void TakeAspect(KEST_PATH* path, const KEST_MONITOR_RECORD& r) {
    path->info.vsi.AFD = r.vsi.AFD;
    path->info.vsi.WSS = r.vsi.WSS;
    path->info.vsi.CGMS = r.vsi.CGMS;
    path->info.vsi.letterboxStatus = r.vsi.letterboxStatus;
    // A ratio of 0 in the record carries no value, so the one already known to the path is kept.
    if (r.vsi.VideoAspectRatio)
        path->info.vsi.VideoAspectRatio = r.vsi.VideoAspectRatio;
}

void LumiSense(KEST_CONTEXT* block, KEST_PATH* path) {
    if (block->outputSlot[0].ownerPath != static_cast<int32_t>(path->thisPath))
        return;
    int32_t value = 0;
    if (TUZK_GetPathProperty(path, 87, &value, 1) == 0 && (value & 0x100))
        TUZK_ApplyPathProperty(path, 87, -1);
}

void ToggleInput(KEST_PATH* path) {
    // Flips between instances 0 and 1. If the other one is not selectable, nothing changes and the
    // next expiry of the toggle timer tries again.
    int32_t instance = 1 - path->info.inputID, ok = 0;
    RUQ_IsSourceSelectable(static_cast<int32_t>(path->thisPath), path->info.sourceId, &instance, &ok);
    if (!ok)
        return;
    path->info.inputID = instance;
    // Type and connector settings must be those of the new instance before the internal input is
    // looked up, since that lookup is given path->info.
    RUQ_GetSourceType(path->info.sourceId, instance, &path->info.inputType);
    RUQ_GetSourceConfig(path->info.sourceId, instance, &path->info.inputConfig);
    RUQ_source_SetVideoSource(static_cast<int32_t>(path->thisPath), path->info.sourceId, instance);
    int32_t value = 0;
    aal_getinternalinputinfo(&path->info, &value);
    aal::Action(0x0F000000, path->info.inputType, path->info.inputConfig.AvdcConnector, value);
}

// Bits the video states understand. ProcessVideo drops all others first, so that audio news cannot
// keep its loop going.
constexpr uint32_t kVideoBits = KEST_EV_LOCK | KEST_EV_NO_SIGNAL | KEST_EV_FORMAT | KEST_EV_SHOWN |
                                KEST_EV_0x100 | KEST_EV_AFD | KEST_EV_WSS | KEST_EV_INPUT_TOGGLE |
                                KEST_EV_NO_FORMAT_INFO;

// One pass in state 0; returns the bits it handled.
uint32_t VideoState0(KEST_PATH* path, const KEST_MONITOR_RECORD& r, uint32_t bits, VideoReport& rep) {
    if (!(bits & KEST_EV_LOCK)) {
        if ((bits & KEST_EV_INPUT_TOGGLE) && Toggles(path))
            ToggleInput(path);
        if (bits & KEST_EV_NO_SIGNAL) {
            ArmToggle(path, true);
            Report(rep, 0, 0);
        }
        return bits;
    }
    // For inputs that share pins, the kind of signal found decides the instance: component with
    // 240 or 288 lines belongs to instance 1, and composite goes to 0 when both register bits are
    // set.
    if (RUQ_is_source_pin_multiplex_enabled && RUQ_is_source_pin_multiplex_enabled(path->info.sourceId)) {
        KEST_SOURCE source = path->info.input.source;
        int32_t target = -1;
        if (path->info.inputType == RUQ_INPUT_TYPE_COMPONENT &&
            (r.vsi.avHeight == 240 || r.vsi.avHeight == 288))
            target = 1;
        else if (path->info.inputType == RUQ_INPUT_TYPE_AV_COMPOSITE) {
            BKNI_Sleep(300);
            if ((NoltCore_ReadReg32(0x6121C) & 0x400) && (NoltCore_ReadReg32(0x61220) & 1))
                target = 0;
        }
        // On the wrong instance the source is changed under the same transaction id. The state
        // stays 0 and the rest of the message is dropped, as it described the old input.
        if (target >= 0 && target != path->info.inputID) {
            path->info.inputID = target;
            kest_source_change_state_machine(path, &source, nullptr, KEST_OP_VIDEO, path->transactionId,
                                             KEST_TRANSITION_FULL);
            return bits;
        }
    }
    path->monitoredVideoState = 1;
    Report(rep, 1, 1);
    return KEST_EV_LOCK | KEST_EV_NO_SIGNAL | KEST_EV_INPUT_TOGGLE;
}

// Has a lock and waits for the picture. The order of the steps counts: the format is stored before
// a shown picture applies the video properties, and loss of signal comes after both, so that a
// message with both ends in state 0 and reports no signal.
uint32_t VideoState1(KEST_CONTEXT* block, KEST_PATH* path, const KEST_MONITOR_RECORD& r, uint32_t bits,
                     VideoReport& rep) {
    if (bits & KEST_EV_FORMAT) {
        if (r.vsi.unsupported)
            Report(rep, 1, 0xA);
        // Format news from an earlier tune must not overwrite the information of the current one.
        if (r.transactionId == path->transactionId)
            TakeVsi(path, r, 0);
    }
    if (bits & (KEST_EV_AFD | KEST_EV_WSS))
        TakeAspect(path, r);
    if (bits & KEST_EV_SHOWN) {
        // The frame-complete callback has done its work once a picture is shown. VideoState2
        // registers it again when a digital RF signal is lost.
        if (DigitalRf(path))
            aal::Action(AAL_ACTION_VDC_SET_DECODEFRAMECOMPLETECALLBACK, nullptr, nullptr);
        path->monitoredVideoState = 2;
        TUZK_ApplyPathVideoProperties(path);
        ResumeHeld(block, path);
        const int32_t type = path->info.inputType;
        if ((type == RUQ_INPUT_TYPE_AV_COMPOSITE || type == RUQ_INPUT_TYPE_SVIDEO) && type != previousCVBS) {
            previousCVBS = type;
            TUZK_ApplyPathAudioProperties(path);
        }
        Report(rep, 1, 0x4 | (path->info.vsi.unsupported ? 2u : 1u));
    }
    if (bits & KEST_EV_NO_SIGNAL) {
        path->monitoredVideoState = 0;
        kest_freeze_video(path, 0);
        Blank(path);
        ArmToggle(path, true);
        Report(rep, 0, 0);
    }
    if (bits & KEST_EV_INPUT_TOGGLE)
        ArmToggle(path, false);
    return bits;
}

// Watches a shown picture for loss, format changes and new aspect data. A lost signal leads back
// to state 0, and a new format to state 1.
uint32_t VideoState2(KEST_CONTEXT* block, KEST_PATH* path, const KEST_MONITOR_RECORD& r, uint32_t bits,
                     VideoReport& rep) {
    const bool snow = g_bAtvNoSignalShowSnow == 1 && AnalogRf(path);
    if (bits & (KEST_EV_AFD | KEST_EV_WSS)) {
        TakeAspect(path, r);
        if (((bits & KEST_EV_AFD) && DigitalRf(path)) || ((bits & KEST_EV_WSS) && path->info.analogVideo))
            LumiSense(block, path);
    }
    // In snow mode an analog channel stays in state 2 without a signal: the window is neither
    // muted nor frozen, and subscribers only learn whether the signal is there.
    if (snow && (bits & (KEST_EV_NO_SIGNAL | KEST_EV_LOCK))) {
        uint32_t snowState = 0;
        aal::Action(AAL_ACTION_FE_GET_ATV_LOCK, &snowState);
        Report(rep, (bits & KEST_EV_NO_SIGNAL) ? 0 : 1, 1);
        return bits;
    }
    if (bits & KEST_EV_NO_SIGNAL) {
        path->monitoredVideoState = 0;
        kest_freeze_video(path, 0);
        Blank(path);
        ArmToggle(path, true);
        if (DigitalRf(path)) {
            // Picks the context that carries this path's number at the moment: after one swap,
            // path 0 uses context 1.
            const uint32_t ctx = bSwap ? 1 - path->thisPath : path->thisPath;
            aal::Action(AAL_ACTION_VDC_SET_DECODEFRAMECOMPLETECALLBACK, &VDC_FrameCompleteCallback,
                        &driverCallerCntxt[ctx]);
        }
        ThreeDOff(path);
        Report(rep, 0, 0);
        return bits;
    }
    if (path->info.inputType == RUQ_INPUT_TYPE_HDMI) {
        if (bits & KEST_EV_NO_FORMAT_INFO) {
            path->monitoredVideoState = 1;
            Report(rep, 1, 0x8);
        }
        if (bits & KEST_EV_SHOWN) {
            path->monitoredVideoState = 2;
            Report(rep, 1, 0x4 | 1);
        }
    }
    if (bits & KEST_EV_FORMAT) {
        // Only the first 35 words, 140 bytes, are compared; a change in later fields does not
        // count as a new format.
        const bool differs = std::memcmp(&r.vsi, &path->info.vsi, 35 * sizeof(uint32_t)) != 0;
        // After a swap an HDMI record has sourcePending set. Its information is then taken again
        // even if equal, but without the forced retune that a real difference needs.
        if (differs || r.sourcePending) {
            TakeVsi(path, r, 1);
            if (differs) {
                tuzk_libtune_ForceRetune(VideoOutputs(path));
                TUZK_ApplyPathVideoProperties(path);
            }
            ResumeHeld(block, path);
            path->monitoredVideoState = 1;
            if (r.vsi.unsupported)
                Report(rep, 1, 0xA);
            // A shown picture in the same message is taken from state 1.
            return bits & ~KEST_EV_SHOWN;
        }
        if (r.vsi.unsupported)
            Report(rep, 1, 0xA);
    }
    return bits;
}

// Runs the video states over one message, then tells subscribers the outcome. The states run under
// the interface mutex, while the callbacks run without it.
void ProcessVideo(KEST_PATH* path, const KEST_MONITOR_RECORD& r, uint32_t bits) {
    VideoReport rep;
    {
        KestCall call;
        if (call.Initialised().Lock())
            return;
        if (bits & KEST_EV_NO_SIGNAL)
            tuzk_libtune_ForceRetune(VideoOutputs(path));
        bits &= kVideoBits;
        // Each pass removes the bits its state handled and the next state gets the rest. Lock,
        // format and shown arriving together in state 0 take two passes: the first goes to state
        // 1, the second to state 2, and one report goes out with status 5 or 6. The limit of 8
        // ends the loop even if bits remain.
        for (int pass = 0; bits && pass < 8; ++pass) {
            uint32_t handled = 0;
            switch (path->monitoredVideoState) {
            case 0:
                handled = VideoState0(path, r, bits, rep);
                break;
            case 1:
                handled = VideoState1(call.Block(), path, r, bits, rep);
                break;
            default:
                handled = VideoState2(call.Block(), path, r, bits, rep);
                break;
            }
            bits &= ~handled;
        }
        if (!rep.any)
            return;
        // Subscribers are called without the interface mutex: they may call the interface.
        uint32_t data[3] = {SourceIndicator(path), rep.signal, rep.status};
        uint32_t threeD[3];
        const bool report3D = rep.signal && (rep.status & 0x4) && kest_3d_report(path, threeD);
        const bool tellDecoder = path->info.inputType != RUQ_INPUT_TYPE_EXTERNAL && DigitalRf(path);
        if (tellDecoder)
            aal::Action(rep.signal ? AAL_ACTION_VDC_START_IF_STOPPED : AAL_ACTION_VDC_STOP_IF_STARTED,
                        &path->info, path);
        // Gives up the mutex but not the frame. While the frame lives, KEST_Terminate does not
        // free the path that the notifications below still use.
        call.Unlock();
        kest_monitor_notify(path, KEST_EVENT_VIDEO, data);
        if (report3D)
            kest_monitor_notify(path, KEST_EVENT_3D, threeD);
    }
}

// Updates the audio state of one path: 2 when sound is present, 1 when it is lost. HDMI is handled
// apart, because its format can change while the sound goes on.
void ProcessAudio(KEST_PATH* path, const KEST_MONITOR_RECORD& r, uint32_t bits) {
    uint32_t data[12] = {};
    bool report = false;
    {
        KestCall call;
        if (call.Initialised().Lock())
            return;
        const bool outputs = HasAudioOutputs(path);
        if (path->info.inputType == RUQ_INPUT_TYPE_HDMI) {
            RUQ_GetSourceType(path->info.sourceId, path->info.inputID, &path->info.inputType);
            RUQ_GetSourceConfig(path->info.sourceId, path->info.inputID, &path->info.inputConfig);
            if ((bits & KEST_EV_AUDIO_PRESENT) && outputs) {
                path->monitoredAudioState = 2;
                TUZK_ApplyPathAudioProperties(path);
                report = true;
            }
            // Tested after the present bit, so a message with both bits leaves the path without
            // sound.
            if (bits & KEST_EV_AUDIO_LOST) {
                path->monitoredAudioState = 1;
                report = true;
            }
            // Reconnects only if the message belongs to the current tune and the audio data really
            // differ; otherwise each repeated message would interrupt the sound.
            if ((bits & (KEST_EV_AUDIO_CHANGED | KEST_EV_AUDIO_PRESENT)) &&
                r.transactionId == path->transactionId &&
                std::memcmp(&r.audio, &path->info.audio, sizeof(KEST_AUDIO_INFO)) != 0 &&
                r.audio.word[0] != 1) {
                // Saved before the copy overwrites it, since the comparison below decides whether
                // property 32 is tuned as well.
                const uint32_t oldCompressed = path->info.audio.word[7];
                path->info.audio = r.audio;
                if (outputs) {
                    KEST_SOURCE source = path->info.input.source;
                    kest_source_change_state_machine(path, &source, nullptr, KEST_OP_AUDIO,
                                                     path->transactionId, KEST_TRANSITION_RECONNECT);
                    tuzk_libtune_ForceRetune(VideoOutputs(path));
                    TUZK_ApplyPathAudioProperties(path);
                    aal::Action(0x16000007, 0);
                    BKNI_Sleep(50);
                    aal::Action(0x16000007, 1);
                    if (path->info.audio.word[7] != oldCompressed && tuzk_property_Tune)
                        tuzk_property_Tune(path, 32);
                }
            }
        } else {
            if (bits & KEST_EV_AUDIO_LOST) {
                path->monitoredAudioState = 1;
                report = true;
            } else if (bits & KEST_EV_AUDIO_PRESENT) {
                // The properties are applied only on the way into state 2; repeated news of
                // present sound does not set them again.
                if (outputs && path->monitoredAudioState != 2) {
                    const int32_t t = path->info.inputType;
                    if ((t >= RUQ_INPUT_TYPE_AV_COMPOSITE && t <= RUQ_INPUT_TYPE_COMPONENT) ||
                        AnalogRf(path)) {
                        path->info.audio.word[0] = 48000;
                        path->info.audio.word[7] = 0;
                    }
                    TUZK_ApplyPathAudioProperties(path);
                }
                path->monitoredAudioState = 2;
                report = true;
                if (g_bAtvNoSignalShowSnow == 1 && AnalogRf(path)) {
                    uint32_t snowState = 0;
                    aal::Action(AAL_ACTION_FE_GET_ATV_LOCK, &snowState);
                    // In snow mode present sound is reported only when the front end returns a
                    // non-zero lock state, although the audio state is 2 either way.
                    report = snowState != 0;
                }
            }
        }
        report = report && path->info.inputType != RUQ_INPUT_TYPE_EXTERNAL;
        // The message is a present flag, the transaction id and then the audio information from
        // word 2 on, which must fit into the ten words left.
        data[0] = path->monitoredAudioState == 2 ? 1 : 0;
        data[1] = path->transactionId;
        std::memcpy(&data[2], &path->info.audio, sizeof(KEST_AUDIO_INFO));
    }
    if (report)
        kest_monitor_notify(path, KEST_EVENT_AUDIO, data);
}

// Takes one message at a time and handles path 0 before path 1. Since bits pile up until a message
// is taken, two posts in a row can report the same news twice, and the handlers must cope with
// that.
void* EventThread(void*) {
    KEST_EVENT_DATA copy;
    while (gMonitor.eventRun.load()) {
        if (NoltCore_QueueWait(gMonitor.queue, &copy, NOLTCORE_WAIT_FOREVER) != NOLTCORE_SUCCESS)
            continue;
        // Tested again after the wait, because the message that ends the thread is empty and must
        // not be processed.
        if (!gMonitor.eventRun.load())
            break;
        BKNI_AcquireMutex(eventMod.mutex);
        eventMod.data.event = 0;
        eventMod.data.record[0].sourcePending = eventMod.data.record[1].sourcePending = 0;
        BKNI_ReleaseMutex(eventMod.mutex);
        for (uint32_t p = 0; p < KEST_NUM_PATHS; ++p) {
            uint32_t bits = Bits(copy.event, p);
            const KEST_MONITOR_RECORD& r = copy.record[p];
            KEST_PATH* path = PathOf(p);
            // A transaction id of 0 marks a path that has been stopped, whose remaining bits are
            // ignored.
            if (!path || !(bits & KEST_EV_NEWS) || !r.transactionId)
                continue;
            if (r.videoOn)
                ProcessVideo(path, r, bits);
            else if (r.inputType == RUQ_INPUT_TYPE_EXTERNAL)
                bits |= KEST_EV_AUDIO_PRESENT;
            if (r.audioOn)
                ProcessAudio(path, r, bits);
        }
    }
    return nullptr;
}

// ---- Timer callbacks (timer thread, no timer mutex).

KEST_MONITOR_RECORD* CurrentMonitored(uint32_t p, uint32_t user) {
    KEST_MONITOR_RECORD& r = eventMod.data.record[p];
    return r.transactionId && user == r.transactionId && r.videoOn ? &r : nullptr;
}

void onNoSignalExpire(uint32_t p, uint32_t user) {
    KEST_PATH* path = PathOf(p);
    if (!path)
        return;
    BKNI_AcquireMutex(eventMod.mutex);
    KEST_MONITOR_RECORD& rec = eventMod.data.record[p];
    rec.noSignalTimerArmed = 0;
    if (KEST_MONITOR_RECORD* r = CurrentMonitored(p, user)) {
        const int32_t type = r->inputType;
        // Both start at 1, so input types that are neither RF nor analog are not declared lost by
        // this timer.
        uint32_t locked = 1, second = 1;
        if (IsRf(type)) {
            locked = 0;
            // The front end is asked for a lock only once a frequency has been tuned; before that
            // the channel counts as unlocked. A first negative answer is checked by asking a
            // second time.
            if (__atomic_load_n(&g_bFeFrequencyTuned, __ATOMIC_ACQUIRE)) {
                aal::Action(AAL_ACTION_FE_GET_LOCK, &locked, 0, path);
                if (!locked)
                    aal::Action(AAL_ACTION_FE_GET_LOCK, &locked, 0, path);
            }
        } else if (IsAnalogInput(type)) {
            locked = 0;
            aal::Action(0x0F000002, type, &locked, &second);
        }
        if (!locked) {
            // VGA with both answers 0 is posted as a locked signal in an unsupported format, so
            // the user hears of the format instead of a missing signal.
            if (type == RUQ_INPUT_TYPE_VGA && second == 0) {
                r->vsi = KEST_VSI{};
                r->vsi.unsupported = 1;
                SetBits(p, KEST_EV_NEWS | KEST_EV_LOCK | KEST_EV_FORMAT);
            } else {
                uint32_t bits = KEST_EV_NEWS | KEST_EV_NO_SIGNAL;
                // Some inputs keep their sound without a picture; their configuration asks for the
                // audio to be announced along with the loss.
                if (type != RUQ_INPUT_TYPE_HDMI && path->info.inputConfig.audioOnNoSignal)
                    bits |= KEST_EV_AUDIO_PRESENT;
                SetBits(p, bits);
            }
        }
        kest_monitor_post();
    }
    BKNI_ReleaseMutex(eventMod.mutex);
}

void AFDLoss(uint32_t p, uint32_t user) {
    BKNI_AcquireMutex(eventMod.mutex);
    KEST_MONITOR_RECORD& rec = eventMod.data.record[p];
    // An AFD of 0 is already the lost state, so the timer makes news only once until a new value
    // arrives.
    if (rec.vsi.AFD) {
        rec.vsi.AFD = 0;
        if (CurrentMonitored(p, user)) {
            SetBits(p, KEST_EV_NEWS | KEST_EV_AFD);
            kest_monitor_post();
        }
    }
    BKNI_ReleaseMutex(eventMod.mutex);
}

void onInputToggleSwitch(uint32_t p, uint32_t user) {
    BKNI_AcquireMutex(eventMod.mutex);
    // A lock still waiting in the shared bits cancels the toggle, which would otherwise leave an
    // input that has just been found.
    if (CurrentMonitored(p, user) && !(Bits(eventMod.data.event, p) & KEST_EV_LOCK)) {
        SetBits(p, KEST_EV_NEWS | KEST_EV_INPUT_TOGGLE);
        kest_monitor_post();
    }
    BKNI_ReleaseMutex(eventMod.mutex);
}

// ---- Start and stop of the threads.

void Release() {
    if (gMonitor.timerWake)
        BKNI_DestroyEvent(gMonitor.timerWake);
    if (gMonitor.timerMutex)
        BKNI_DestroyMutex(gMonitor.timerMutex);
    if (eventMod.mutex)
        BKNI_DestroyMutex(eventMod.mutex);
    if (gMonitor.queue)
        NoltCore_QueueDelete(gMonitor.queue);
    gMonitor.timerWake = nullptr;
    gMonitor.timerMutex = nullptr;
    eventMod.mutex = nullptr;
    gMonitor.queue = nullptr;
}

void StopEventThread() {
    if (!gMonitor.eventThread)
        return;
    gMonitor.eventRun.store(false);
    // Any message wakes the thread, which then sees the run flag clear. A full queue wakes
    // it as well.
    KEST_EVENT_DATA wake{};
    NoltCore_QueuePost(gMonitor.queue, &wake);
    NoltCore_ThreadJoin(gMonitor.eventThread);
    gMonitor.eventThread = nullptr;
}

void StopTimerThread() {
    if (!gMonitor.timerThread)
        return;
    // The flag goes down before the event is set; in the other order the thread could wake, find
    // it still set and wait again.
    gMonitor.timerRun.store(false);
    BKNI_SetEvent(gMonitor.timerWake);
    NoltCore_ThreadJoin(gMonitor.timerThread);
    gMonitor.timerThread = nullptr;
}

} // namespace

extern "C" {

// Queues the whole shared structure. The callers here hold the eventMod mutex, so the records
// cannot change while they are being posted.
void kest_monitor_post(void) {
    if (gMonitor.queue)
        NoltCore_QueuePost(gMonitor.queue, &eventMod.data); // a full queue drops the copy
}

KEST_MONITOR_RECORD* kest_monitor_current(const KEST_DRIVER_CONTEXT* c) {
    if (!c || c->path >= KEST_NUM_PATHS || !c->transactionId)
        return nullptr;
    // The result points into the shared record, so it is to be used under the eventMod mutex.
    KEST_MONITOR_RECORD& r = eventMod.data.record[c->path];
    return r.transactionId == c->transactionId ? &r : nullptr;
}

void kest_monitor_tick(void) {
    Tick();
}

// Creates the queue, the locks and both threads; a failure at any step undoes the earlier ones. A
// second call while the monitor runs changes nothing.
KEST_RESULT kest_monitor_init(void) {
    if (gMonitor.running.load())
        return KEST_SUCCESS;
    gMonitor.queue = NoltCore_QueueCreate(0, kQueueDepth, kEventWords);
    if (!gMonitor.queue || BKNI_CreateMutex(&eventMod.mutex) != BERR_SUCCESS ||
        BKNI_CreateMutex(&gMonitor.timerMutex) != BERR_SUCCESS ||
        BKNI_CreateEvent(&gMonitor.timerWake) != BERR_SUCCESS) {
        Release();
        return KEST_ERR_RESOURCE;
    }
    eventMod.data = KEST_EVENT_DATA{};
    driverCallerCntxt[0] = {0, 0};
    driverCallerCntxt[1] = {1, 0};
    bSwap = 0;
    gMonitor.nextWait = -1;
    gMonitor.timerThreadSleep = 1;
    for (uint32_t p = 0; p < KEST_NUM_PATHS; ++p)
        for (uint32_t id = 0; id < KEST_NUM_TIMERS; ++id)
            gMonitor.timers[p][id] = KEST_TIMER{0, 0, id, 0, 0, 0, nullptr};
    // Each run flag is set before its thread is created, since a thread that finds it clear ends
    // at once.
    gMonitor.eventRun.store(true);
    gMonitor.eventThread = NoltCore_ThreadCreateNamed("kest_event", EventThread, nullptr, kThreadPriority);
    gMonitor.timerRun.store(true);
    gMonitor.timerThread = NoltCore_ThreadCreateNamed("kest_timer", TimerThread, nullptr, kThreadPriority);
    if (!gMonitor.eventThread || !gMonitor.timerThread) {
        StopEventThread();
        StopTimerThread();
        Release();
        return KEST_ERR_RESOURCE;
    }
    gMonitor.running.store(true);
    return KEST_SUCCESS;
}

KEST_RESULT kest_monitor_terminate(void) {
    // The exchange lets one caller do the teardown; others return at once. The threads are joined
    // before Release because they use the queue and the mutexes. The caller must not hold the
    // interface mutex, which the event thread may be waiting for.
    if (!gMonitor.running.exchange(false))
        return KEST_SUCCESS;
    StopEventThread();
    StopTimerThread();
    Release();
    return KEST_SUCCESS;
}

// Begins or resumes monitoring. On the first configuration the record is filled from the path, the
// no-signal timer starts and the drivers are registered. Later calls only switch the monitoring
// flags on and restart the picture timer.
KEST_RESULT kest_monitor_start(KEST_PATH* path, uint32_t opType, uint32_t first) {
    if (!path || !gMonitor.running.load())
        return KEST_ERR_RESOURCE;
    const uint32_t p = path->thisPath;
    BKNI_AcquireMutex(eventMod.mutex);
    KEST_MONITOR_RECORD& r = eventMod.data.record[p];
    if (first) {
        if (opType & KEST_OP_VIDEO) {
            r.inputType = path->info.inputType;
            r.analogVideo = path->info.analogVideo;
            r.transactionId = path->transactionId;
            r.vsi = path->info.vsi;
        }
        if (opType & KEST_OP_AUDIO)
            r.audio = path->info.audio;
    }
    if (opType & KEST_OP_VIDEO) {
        r.videoOn = 1;
        r.fieldCount = 0;
    }
    if ((opType & KEST_OP_AUDIO) && HasAudioOutputs(path))
        r.audioOn = 1;
    r.destinationMask = path->destinationMask;

    BKNI_AcquireMutex(gMonitor.timerMutex);
    gMonitor.nextWait = kTickMs;
    if (opType & KEST_OP_VIDEO)
        Arm(p, KEST_TIMER_PICTURE_READY, kPictureReadyMs, path->transactionId, false, onPicRdyExpire);
    if (first && (opType & KEST_OP_VIDEO)) {
        if (Toggles(path))
            Arm(p, KEST_TIMER_INPUT_TOGGLE, TogglePeriod(), path->transactionId, true, onInputToggleSwitch);
        // RF gets 500 ms, five ticks, and other inputs 2000 ms, twenty ticks, before the lack of a
        // signal is checked.
        Arm(p, KEST_TIMER_NO_SIGNAL, IsRf(path->info.inputType) ? kNoSignalFirstRfMs : kNoSignalMs,
            path->transactionId, false, onNoSignalExpire);
        r.noSignalTimerArmed = 1;
    }
    const bool sleeping = gMonitor.timerThreadSleep != 0;
    gMonitor.timerThreadSleep = 0;
    BKNI_ReleaseMutex(gMonitor.timerMutex);
    BKNI_ReleaseMutex(eventMod.mutex);
    if (sleeping)
        BKNI_SetEvent(gMonitor.timerWake);

    if (first && (opType & KEST_OP_VIDEO)) {
        BKNI_AcquireMutex(eventMod.mutex);
        // The context gets its path and transaction id before the drivers are registered. A
        // callback that came earlier would carry an id of 0 and be turned away by
        // kest_monitor_current.
        KEST_DRIVER_CONTEXT& c = driverCallerCntxt[bSwap ? 1 - p : p];
        c.path = p;
        c.transactionId = path->transactionId;
        BKNI_ReleaseMutex(eventMod.mutex);
        kest_monitor_driver_notification(path, opType, 1);
    }
    return KEST_SUCCESS;
}

// Undoes kest_monitor_start for the operations given. With the first flag set, the transaction ids
// in the record and the context become 0, so late timers and driver callbacks match nothing. The
// drivers are unregistered after both mutexes have been released.
KEST_RESULT kest_monitor_stop(KEST_PATH* path, uint32_t opType, uint32_t first) {
    if (!path)
        return KEST_ERR_NULL_POINTER;
    if (!gMonitor.running.load())
        return KEST_SUCCESS;
    const uint32_t p = path->thisPath;
    bool unregister = false;
    BKNI_AcquireMutex(eventMod.mutex);
    KEST_MONITOR_RECORD& r = eventMod.data.record[p];
    if (opType & KEST_OP_VIDEO)
        r.videoOn = 0;
    if (opType & KEST_OP_AUDIO)
        r.audioOn = 0;
    if (first)
        r.transactionId = 0;
    BKNI_AcquireMutex(gMonitor.timerMutex);
    if (opType & KEST_OP_VIDEO) {
        Disarm(p, KEST_TIMER_PICTURE_READY);
        if (DigitalRf(path))
            Disarm(p, KEST_TIMER_AFD_LOSS);
        if (Toggles(path))
            Disarm(p, KEST_TIMER_INPUT_TOGGLE);
        if (first) {
            Disarm(p, KEST_TIMER_NO_SIGNAL);
            r.noSignalTimerArmed = 0;
            driverCallerCntxt[bSwap ? 1 - p : p] = {p, 0};
            unregister = true;
        }
    }
    BKNI_ReleaseMutex(gMonitor.timerMutex);
    BKNI_ReleaseMutex(eventMod.mutex);
    if (unregister) {
        kest_monitor_driver_notification(path, opType, 0);
        path->monitoredVideoState = 0;
    }
    if (opType & KEST_OP_AUDIO)
        path->monitoredAudioState = 0;
    return KEST_SUCCESS;
}

KEST_RESULT kest_monitor_idle(uint32_t idle) {
    if (!eventMod.mutex)
        return KEST_SUCCESS;
    BKNI_AcquireMutex(eventMod.mutex);
    // Changes only the flags and keeps the rest of each record, so leaving idle needs no new
    // start. A stopped path stays silent even with its flags on, because its transaction id is 0.
    for (KEST_MONITOR_RECORD& r : eventMod.data.record)
        r.videoOn = r.audioOn = idle ? 0 : 1;
    BKNI_ReleaseMutex(eventMod.mutex);
    return KEST_SUCCESS;
}

// Exchanges the two paths for the monitor without registering the drivers again. Records, path
// numbers, timers and bSwap must change together under the mutexes, or news would reach the wrong
// path.
KEST_RESULT kest_monitor_swap(void) {
    if (!eventMod.mutex)
        return KEST_SUCCESS;
    BKNI_AcquireMutex(eventMod.mutex);
    KEST_MONITOR_RECORD* r = eventMod.data.record;
    const KEST_MONITOR_RECORD t = r[0];
    r[0] = r[1];
    r[1] = t;
    // Only the path numbers trade places. Context 0 with path 0 and id 7 becomes path 1 with id 7,
    // and the record with id 7 has moved to index 1, so running callbacks still match.
    const uint32_t c0 = driverCallerCntxt[0].path;
    driverCallerCntxt[0].path = driverCallerCntxt[1].path;
    driverCallerCntxt[1].path = c0;
    BKNI_AcquireMutex(gMonitor.timerMutex);
    for (uint32_t p = 0; p < KEST_NUM_PATHS; ++p) {
        if (r[p].inputType == RUQ_INPUT_TYPE_HDMI)
            r[p].sourcePending = 1;
        if (r[p].inputType == RUQ_INPUT_TYPE_AV_COMPOSITE || r[p].inputType == RUQ_INPUT_TYPE_SVIDEO) {
            std::printf("[%s] path %u toggle timer\n", "kest_monitor_swap", p);
            Disarm(1 - p, KEST_TIMER_INPUT_TOGGLE);
            Arm(p, KEST_TIMER_INPUT_TOGGLE, TogglePeriod(), r[p].transactionId, true, onInputToggleSwitch);
        }
    }
    // An armed no-signal timer moves with its record and restarts at the long period.
    for (uint32_t p = 0; p < KEST_NUM_PATHS; ++p) {
        Disarm(p, KEST_TIMER_NO_SIGNAL);
        if (r[p].noSignalTimerArmed)
            Arm(p, KEST_TIMER_NO_SIGNAL, kNoSignalMs, r[p].transactionId, false, onNoSignalExpire);
    }
    const bool sleeping = gMonitor.timerThreadSleep != 0;
    gMonitor.timerThreadSleep = 0;
    BKNI_ReleaseMutex(gMonitor.timerMutex);
    // Messages queued before the swap hold the records in the old order. They are dropped while
    // the mutex still keeps new ones out.
    NoltCore_QueueReset(gMonitor.queue);
    bSwap = bSwap ? 0 : 1;
    BKNI_ReleaseMutex(eventMod.mutex);
    if (sleeping)
        BKNI_SetEvent(gMonitor.timerWake);
    return KEST_SUCCESS;
}

// Starts or stops one timer from outside the start and stop calls. Starting it again pushes the
// expiry back, so the AFD timer fires only after 200 ms without a new start. Unknown ids, and
// calls before init, are ignored and return success.
KEST_RESULT update_single_timer(uint32_t p, uint32_t id, uint32_t user, uint32_t enable) {
    if (p >= KEST_NUM_PATHS || id >= KEST_NUM_TIMERS || !gMonitor.timerMutex)
        return KEST_SUCCESS;
    BKNI_AcquireMutex(gMonitor.timerMutex);
    switch (id) {
    case KEST_TIMER_NO_SIGNAL:
        enable ? Arm(p, id, kNoSignalMs, user, false, onNoSignalExpire) : Disarm(p, id);
        break;
    case KEST_TIMER_AFD_LOSS:
        enable ? Arm(p, id, kAfdLossMs, user, false, AFDLoss) : Disarm(p, id);
        break;
    case KEST_TIMER_INPUT_TOGGLE:
        enable ? Arm(p, id, TogglePeriod(), user, true, onInputToggleSwitch) : Disarm(p, id);
        break;
    default:
        break;
    }
    BKNI_ReleaseMutex(gMonitor.timerMutex);
    if (enable)
        WakeTimerThread();
    return KEST_SUCCESS;
}

void kest_monitor_notify(KEST_PATH* path, uint32_t event, void* data) {
    if (!path)
        return;
    for (uint32_t slot = 0; slot < KEST_NUM_EVENT_SLOTS; ++slot)
        if (event & (1u << slot))
            Deliver(path, slot, data, true, 0);
}

// Works like kest_monitor_notify, but the callback gets the caller's value as its fourth argument
// instead of the user word given on subscription.
void kest_monitor_notify_with(KEST_PATH* path, uint32_t event, void* data, uintptr_t fourth) {
    if (!path)
        return;
    for (uint32_t slot = 0; slot < KEST_NUM_EVENT_SLOTS; ++slot)
        if (event & (1u << slot))
            Deliver(path, slot, data, false, fourth);
}

// ---- Subscriptions.

KEST_RESULT KEST_SubscribeEvent(uint32_t path, uint32_t mask, KEST_EVENT_CALLBACK callback, uintptr_t user) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Check(mask > 255, KEST_ERR_OUT_OF_RANGE).Initialised().Lock())
        return rc;
    KEST_PATH* p = call.PathRecord(path);
    for (uint32_t slot = 0; slot < KEST_NUM_EVENT_SLOTS; ++slot) {
        if (!(mask & (1u << slot)))
            continue;
        {
            std::lock_guard<std::mutex> g(gSlotMutex);
            if (p->subscriptions[slot].callback)
                return KEST_ERR_RESOURCE; // earlier bits stay subscribed
            p->subscriptions[slot] = {callback, 1, user};
        }
        // The frame-sync callback is registered with the decoder here only if digital RF video is
        // already up.
        if ((1u << slot) == KEST_EVENT_FRAME_SYNC && p->videoState >= KEST_STATE_READY && DigitalRf(p))
            aal::Action(AAL_ACTION_VDC_SET_FRAME_SYNC_CALLBACK, VideoOutputs(p),
                        &Video_Decode_Frame_Sync_Callback, p);
    }
    return KEST_SUCCESS;
}

// Once this returns, no other thread is still inside a callback of the cleared slots, so the
// subscriber can release what the callback used.
KEST_RESULT KEST_UnsubscribeEvent(uint32_t path, uint32_t mask) {
    KestCall call;
    if (KEST_RESULT rc = call.Path(path).Check(mask > 255, KEST_ERR_OUT_OF_RANGE).Initialised().Lock())
        return rc;
    KEST_PATH* p = call.PathRecord(path);
    {
        std::lock_guard<std::mutex> g(gSlotMutex);
        for (uint32_t slot = 0; slot < KEST_NUM_EVENT_SLOTS; ++slot)
            if (mask & (1u << slot))
                p->subscriptions[slot] = KEST_SUBSCRIPTION{};
    }
    if ((mask & KEST_EVENT_FRAME_SYNC) && p->videoState >= KEST_STATE_READY && DigitalRf(p))
        aal::Action(AAL_ACTION_VDC_SET_FRAME_SYNC_CALLBACK, VideoOutputs(p), nullptr, nullptr);
    // A delivery that read a slot before it was cleared may still be running: wait for it,
    // without the interface mutex, which its callback may want. A callback that unsubscribes
    // itself does not wait for its own call.
    call.Unlock();
    std::unique_lock<std::mutex> g(gSlotMutex);
    // With one call in flight, made by this very thread, 1 > 1 is false and the wait ends at once.
    // The same call made by another thread gives 1 > 0 and is waited for.
    gSlotIdle.wait(g, [&] {
        for (uint32_t slot = 0; slot < KEST_NUM_EVENT_SLOTS; ++slot)
            if ((mask & (1u << slot)) && gInFlight[path][slot] > tDelivering[path][slot])
                return false;
        return true;
    });
    return KEST_SUCCESS;
}

} // extern "C"
