/*
 * Simulates the TV service manager that turns the GUI process on and off and sends it commands. A
 * cycle starts with PowerOn or WakeRequest, which lets NUSK_Standby return 1. The GUI then
 * registers its callbacks and window, and after RequestStandby it reports its end so that
 * NUSK_WaitForStandby can return. The shared state sits behind g_lock, and g_cv wakes the calls
 * that block on it. Commands and OSD states reach the GUI on the manager's worker thread, without
 * the lock held. The sim::nusk functions drive the cycle and read back what the GUI did.
 */
#include "platform/nusk/nusk.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"
#include "platform/nusk/nusk_sim.h"
#include "platform/nusk/nusk_apps.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex g_lock;
std::condition_variable g_cv;

// Reset assigns the defaults of these fields by hand, so a changed default must be changed there
// too. A window id of 0 means no window.
struct State {
    bool powerOn = false;
    bool shutdown = false;
    bool standbyRequested = false;
    bool guiEnded = false;
    bool inCycle = false; // between a power-on and the end of its standby wait
    bool enableAfterPowerOn = true;
    bool streamingDue = false; // enable-streaming waits for the GUI's window
    bool streamingAway = false; // the GUI's last streaming reply said it handed the screen over
    int cycles = 0;
    NUSK_ProcessCommandCallback command = nullptr;
    NUSK_KeyReceivedCallback key = nullptr;
    NUSK_OsdStateCallback osd = nullptr;
    uint32_t windowId = 0;
    std::deque<sim::nusk::Report> reports; // the most recent kReportCapacity
    std::map<int32_t, int> reportCounts;   // every report since the reset, by code
    int launchedRc = 0;
    int32_t launchedId = 0;
    int32_t extSource = 22;
    int32_t mmSource = 24;
    int32_t standbyMode = 0;
    int lockRc = 0;
    bool locked = false;
    std::deque<int32_t> tv101;
};
// Limits both the kept reports and the kept TV101 notices.
constexpr size_t kReportCapacity = 256;
State g;
// Told when the set goes on or off; kept over Reset (the simulated set sets it once).
std::atomic<void (*)(bool on)> g_powerHook{nullptr};

// The manager's own thread; lives for the process (it may be inside a callback at exit).
sim::Worker& Manager() {
    static sim::Worker* w = new sim::Worker;
    return *w;
}

// The callback is looked up when the job runs, not when it is posted, so one registered in between
// still gets the command. With no callback the command is dropped. The payload pointer belongs to
// the job and is good only during the call.
void Deliver(int32_t command, std::vector<uint8_t> data) {
    Manager().Post([command, data] {
        NUSK_ProcessCommandCallback cb;
        {
            std::lock_guard<std::mutex> l(g_lock);
            // Copied so that the lock is free during the call; a callback that reports back
            // through NUSK_ReportAsyncEvent takes g_lock itself.
            cb = g.command;
        }
        if (cb)
            cb(0, command, data.empty() ? nullptr : data.data(), uint32_t(data.size()));
    });
}

struct Registrar {
    Registrar() {
        sim::OnReset([] { sim::nusk::Reset(); });
    }
} g_registrar;

} // namespace

extern "C" {

int NUSK_Standby(void) {
    sim::Log("NUSK_Standby");
    {
        std::unique_lock<std::mutex> l(g_lock);
        g_cv.wait(l, [] { return g.powerOn || g.shutdown; });
        // A pending power-on wins over a shutdown: with both set, this call still starts a cycle
        // and a later one returns 0.
        if (!g.powerOn)
            return 0;
        // The request is used up and the cycle begun under one lock, so On never sees the set as
        // off in between.
        g.powerOn = false;
        g.inCycle = true;
        ++g.cycles;
        g_cv.notify_all();
    }
    if (auto hook = g_powerHook.load())
        hook(true);
    return 1;
}

int NUSK_WaitForStandby(void) {
    sim::Log("NUSK_WaitForStandby");
    std::unique_lock<std::mutex> l(g_lock);
    // A shutdown asks a running GUI to end first (it was sent terminate); a GUI that never took
    // commands cannot be asked, so the wait ends at once.
    g_cv.wait(l, [] { return (g.standbyRequested && g.guiEnded) || (g.shutdown && !g.command); });
    // Told before the set counts as off, so that what the hook shows is there once it is.
    if (auto hook = g_powerHook.load()) {
        // The hook runs unlocked so that it can call functions that take g_lock. The cycle still
        // counts as running meanwhile, so WakeRequest refuses and WaitOff keeps waiting.
        l.unlock();
        hook(false);
        l.lock();
    }
    g.standbyRequested = false;
    g.guiEnded = false;
    g.inCycle = false;
    g_cv.notify_all();
    return 0;
}

int NUSK_RegisterProcessCommandCallback(int32_t client, NUSK_ProcessCommandCallback callback, int32_t mode) {
    if (int rc = sim::Enter("NUSK_RegisterProcessCommandCallback", nullptr, sim::ArgText({client, mode})))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    g.command = callback;
    return 0;
}

int NUSK_RegisterKeyReceivedCallback(int32_t client, NUSK_KeyReceivedCallback callback, int32_t mode) {
    if (int rc = sim::Enter("NUSK_RegisterKeyReceivedCallback", nullptr, sim::ArgText({client, mode})))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    g.key = callback;
    return 0;
}

int NUSK_RegisterOsdStateCallback(int32_t client, NUSK_OsdStateCallback callback, int32_t mode) {
    if (int rc = sim::Enter("NUSK_RegisterOsdStateCallback", nullptr, sim::ArgText({client, mode})))
        return rc;
    bool enable;
    {
        std::lock_guard<std::mutex> l(g_lock);
        g.osd = callback;
        // The last callback of a power-on: the manager hands the screen to the TV application
        // once its GUI has shown its window (and with it the buffer that takes its events).
        g.streamingDue = g.enableAfterPowerOn && !g.windowId;
        enable = g.enableAfterPowerOn && g.windowId;
    }
    if (enable)
        Deliver(NUSK_COMMAND_ENABLE_STREAMING, {});
    return 0;
}

int NUSK_RegisterWindowID(int32_t kind, uint32_t windowId) {
    if (int rc = sim::Enter("NUSK_RegisterWindowID", nullptr, sim::ArgText({kind, windowId})))
        return rc;
    bool enable;
    {
        std::lock_guard<std::mutex> l(g_lock);
        g.windowId = windowId;
        // Sent once per wait: the flag is cleared here, so a second window id sends nothing more.
        // Registering id 0 leaves the command waiting.
        enable = g.streamingDue && windowId;
        if (enable)
            g.streamingDue = false;
        g_cv.notify_all();
    }
    if (enable)
        Deliver(NUSK_COMMAND_ENABLE_STREAMING, {});
    return 0;
}

int NUSK_ReportAsyncEvent(int32_t kind, int32_t code, const void* data, uint32_t size) {
    sim::Log("NUSK_ReportAsyncEvent", nullptr, sim::ArgText({kind, code, size}));
    sim::nusk::TrackAppReport(code, data, size);
    std::unique_lock<std::mutex> l(g_lock);
    sim::nusk::Report r;
    r.code = code;
    if (data && size)
        r.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    ++g.reportCounts[code];
    sim::PushRing(g.reports, std::move(r), kReportCapacity);
    // Kept until NUSK_WaitForStandby uses it, so the report may arrive before that wait begins.
    if (code == NUSK_REPORT_GUI_ENDED)
        g.guiEnded = true;
    // The streaming reply's first word: 0 the screen went to an application, 1 the GUI has it.
    if (code == NUSK_REPORT_STREAMING && data && size >= 4) {
        int32_t state = 0;
        std::memcpy(&state, data, 4);
        g.streamingAway = state == 0;
    }
    // The GUI asks for the TV resources back: an application that holds them hands them over.
    const bool giveBack = code == NUSK_REPORT_REQUEST_RESOURCES && g.streamingAway && g.inCycle;
    if (giveBack)
        g.streamingAway = false;
    g_cv.notify_all();
    l.unlock();
    if (giveBack)
        Deliver(NUSK_COMMAND_ENABLE_STREAMING, {});
    return sim::nusk::ReportAnswer(code);
}

int NUSK_GetLaunchedAppId(int32_t* appId) {
    if (int rc = sim::Enter("NUSK_GetLaunchedAppId"))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // On a failure result the caller's variable keeps its old value.
    if (g.launchedRc == 0 && appId)
        *appId = g.launchedId;
    return g.launchedRc;
}

int32_t profile_agent_get_ext_source(void) {
    sim::Log("profile_agent_get_ext_source");
    std::lock_guard<std::mutex> l(g_lock);
    return g.extSource;
}

int32_t profile_agent_get_multimedia_source(void) {
    sim::Log("profile_agent_get_multimedia_source");
    std::lock_guard<std::mutex> l(g_lock);
    return g.mmSource;
}

int agent_standby_notify_tv101_state(int32_t state) {
    sim::Log("agent_standby_notify_tv101_state", nullptr, sim::ArgText({state}));
    std::lock_guard<std::mutex> l(g_lock);
    sim::PushRing(g.tv101, state, kReportCapacity);
    return 0;
}

int32_t agent_standby_get_standby_mode(void) {
    sim::Log("agent_standby_get_standby_mode");
    std::lock_guard<std::mutex> l(g_lock);
    return g.standbyMode;
}

int B_NRM_LockExclusiveResource(int32_t kind, int32_t timeoutMs, int32_t flag) {
    sim::Log("B_NRM_LockExclusiveResource", nullptr, sim::ArgText({kind, timeoutMs, flag}));
    std::lock_guard<std::mutex> l(g_lock);
    // A refused lock leaves the flag as it was. The kind is only logged, so one flag stands for
    // all kinds.
    if (g.lockRc == 0)
        g.locked = true;
    return g.lockRc;
}

int B_NRM_UnlockExclusiveResource(int32_t kind) {
    sim::Log("B_NRM_UnlockExclusiveResource", nullptr, sim::ArgText({kind}));
    std::lock_guard<std::mutex> l(g_lock);
    g.locked = false;
    return 0;
}

} // extern "C"

namespace sim::nusk {

void OnPowerChange(void (*hook)(bool on)) { g_powerHook = hook; }

// The registered callbacks and the cycle count are kept, so tests should compare Cycles with an
// earlier reading instead of expecting it to restart at 0.
void Reset() {
    std::lock_guard<std::mutex> l(g_lock);
    g.powerOn = g.shutdown = g.standbyRequested = g.guiEnded = g.inCycle = false;
    g.enableAfterPowerOn = true;
    g.streamingDue = g.streamingAway = false;
    g.windowId = 0;
    g.reports.clear();
    g.reportCounts.clear();
    g.launchedRc = 0;
    g.launchedId = 0;
    g.extSource = 22;
    g.mmSource = 24;
    g.standbyMode = 0;
    g.lockRc = 0;
    g.locked = false;
    g.tv101.clear();
    // Runs with g_lock held, so ResetApps must not call anything here that takes it.
    ResetApps();
}

void PowerOn() {
    std::lock_guard<std::mutex> l(g_lock);
    // Set without looking at the state, unlike WakeRequest: during a cycle it stays pending for
    // the next NUSK_Standby.
    g.powerOn = true;
    g.streamingAway = false;
    // Forgets the previous cycle's window, so WaitWindow and the enable-streaming command wait for
    // the new one.
    g.windowId = 0;
    g_cv.notify_all();
}

void Shutdown() {
    bool terminate;
    {
        std::lock_guard<std::mutex> l(g_lock);
        g.shutdown = true;
        // Only a running cycle needs a terminate. Otherwise the flag alone is enough, as it wakes
        // NUSK_Standby to return 0.
        terminate = g.inCycle && !g.standbyRequested;
        g_cv.notify_all();
    }
    // Called after the lock is released because RequestStandby takes it too. It tests the request
    // again, so a standby requested in between still gives one terminate.
    if (terminate)
        RequestStandby();
}

void RequestStandby() {
    bool send;
    {
        std::lock_guard<std::mutex> l(g_lock);
        send = !g.standbyRequested; // one terminate per standby
        // Stays set until NUSK_WaitForStandby or a reset clears it; further calls before then send
        // nothing.
        g.standbyRequested = true;
        g_cv.notify_all();
    }
    if (send)
        Deliver(NUSK_COMMAND_TERMINATE, {});
}

bool On() {
    std::lock_guard<std::mutex> l(g_lock);
    // A power-on that NUSK_Standby hasn't picked up yet already counts as on.
    return g.inCycle || g.powerOn;
}

bool WaitOff(int timeoutMs) {
    std::unique_lock<std::mutex> l(g_lock);
    return g_cv.wait_for(l, std::chrono::milliseconds(timeoutMs), [] { return !g.inCycle && !g.powerOn; });
}

bool WakeRequest() {
    std::lock_guard<std::mutex> l(g_lock);
    // Test and set share one lock, so of two simultaneous wake requests only one returns true.
    if (g.inCycle || g.powerOn || g.shutdown)
        return false;
    g.powerOn = true;
    g.streamingAway = false;
    g.windowId = 0;
    g_cv.notify_all();
    return true;
}

int Cycles() {
    std::lock_guard<std::mutex> l(g_lock);
    return g.cycles;
}

void SendCommand(int32_t command, const std::vector<uint8_t>& data) { Deliver(command, data); }

void SetOtherOsd(int32_t state) {
    Manager().Post([state] {
        NUSK_OsdStateCallback cb;
        {
            std::lock_guard<std::mutex> l(g_lock);
            cb = g.osd;
        }
        if (cb)
            cb(0, state);
    });
}

void SetEnableStreamingAfterPowerOn(bool on) {
    std::lock_guard<std::mutex> l(g_lock);
    // Read when the OSD callback is registered, so a change after that has no effect until the
    // next registration.
    g.enableAfterPowerOn = on;
}

bool WaitDelivered(int timeoutMs) { return Manager().WaitIdle(timeoutMs); }

std::vector<Report> Reports() {
    std::lock_guard<std::mutex> l(g_lock);
    return {g.reports.begin(), g.reports.end()};
}

bool WaitReport(int32_t code, int count, int timeoutMs) {
    std::unique_lock<std::mutex> l(g_lock);
    // Counts from the last reset, not from this call: if the code has come twice, a count of 2
    // returns at once and 3 waits for the next. The report list can't serve here, as it keeps only
    // the latest 256.
    return g_cv.wait_for(l, std::chrono::milliseconds(timeoutMs), [code, count] {
        const auto it = g.reportCounts.find(code);
        return it != g.reportCounts.end() && it->second >= count;
    });
}

uint32_t WindowId() {
    std::lock_guard<std::mutex> l(g_lock);
    return g.windowId;
}

bool WaitWindow(int timeoutMs) {
    std::unique_lock<std::mutex> l(g_lock);
    return g_cv.wait_for(l, std::chrono::milliseconds(timeoutMs), [] { return g.windowId != 0; });
}

void SetLaunchedAppId(int rc, int32_t appId) {
    std::lock_guard<std::mutex> l(g_lock);
    g.launchedRc = rc;
    g.launchedId = appId;
}
void SetExtSource(int32_t source) {
    std::lock_guard<std::mutex> l(g_lock);
    g.extSource = source;
}
void SetMultimediaSource(int32_t source) {
    std::lock_guard<std::mutex> l(g_lock);
    g.mmSource = source;
}
void SetStandbyMode(int32_t mode) {
    std::lock_guard<std::mutex> l(g_lock);
    g.standbyMode = mode;
}
void SetLockResult(int rc) {
    std::lock_guard<std::mutex> l(g_lock);
    // Applies to later lock calls; a resource already marked as locked stays so.
    g.lockRc = rc;
}
std::vector<int32_t> Tv101Notices() {
    std::lock_guard<std::mutex> l(g_lock);
    return {g.tv101.begin(), g.tv101.end()};
}
bool ResourceLocked() {
    std::lock_guard<std::mutex> l(g_lock);
    return g.locked;
}

} // namespace sim::nusk
