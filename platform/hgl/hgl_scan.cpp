// Channel scans of the middleware stand-in. A full scan walks the medium's frequency plan on its
// own thread: one progress report per physical channel with the channels found there (added to
// the medium's channel map as they are found), then the completed report, or the aborted one as
// soon as an abort is asked for. A single-channel scan reports its one channel at once.
#include "platform/hgl/hgl_scan_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// One scan at a time shares this state: lock guards every field, and cv carries all its changes
// (abort, release, held, running), so each waiter checks its own condition again after a wake-up.
struct ScanState {
    std::mutex lock;
    std::condition_variable cv;
    sim::hgl::ScanScript script;
    std::vector<sim::hgl::ScanCall> calls;
    std::thread thread;
    bool running = false;
    bool abort = false;
    bool held = false;
    bool release = false;

    // Ends a running scan and waits for its thread.
    void Stop() {
        // The thread is moved out under the lock but joined after the lock is dropped: RunScan
        // takes the same lock between channels and once more at its end, so joining while holding
        // it would never return.
        std::thread t;
        {
            std::lock_guard<std::mutex> l(lock);
            abort = true;
            cv.notify_all();
            t = std::move(thread);
        }
        if (t.joinable())
            t.join();
    }
    ~ScanState() { Stop(); }
};

// Built on first use, so a caller during static initialisation finds it ready; its destructor ends
// a scan still running at exit.
ScanState& State() {
    static ScanState s;
    return s;
}

// Everything but antenna counts as cable, so a caller that must refuse other values checks the
// medium first, as HGL_StartChannelScan does.
int Index(int32_t medium) {
    return medium == HGL_MEDIUM_ANTENNA ? 0 : 1;
}

bool Wanted(const sim::hgl::Channel& c, bool analog, bool digital) {
    return c.digital ? digital : analog;
}

// The found channels that the map lacks go to its end; answers the report's payload.
std::vector<uint8_t> Report(int32_t medium, int32_t rf, int32_t progress, int32_t kind,
                            const std::vector<sim::hgl::Channel>& found) {
    std::vector<sim::hgl::Channel> map = sim::hgl::Channels(medium);
    for (const auto& c : found) {
        // Major and minor alone decide whether a channel is known. A known one keeps the map's
        // entry even if its other fields differ, and a number found twice is added once, though
        // the payload lists it twice.
        bool known = false;
        for (const auto& m : map)
            known = known || (m.major == c.major && m.minor == c.minor);
        if (!known)
            map.push_back(c);
    }
    sim::hgl::SetChannels(medium, map);
    sim::hgl::Payload p;
    p.Word(0, rf).Word(4, 0).Word(8, progress).Word(12, kind).Word(28, int32_t(found.size()));
    // Keeps the header at 36 bytes even when nothing was found. The pairs follow, 8 bytes each:
    // two channels put their majors at 36 and 44 and their minors at 40 and 48.
    p.Size(36);
    for (size_t i = 0; i < found.size(); ++i)
        p.Word(36 + 8 * i, found[i].major).Word(40 + 8 * i, found[i].minor);
    return p.Bytes();
}

std::vector<sim::hgl::Channel> OnRf(const std::vector<sim::hgl::Channel>& air, int32_t rf, bool analog,
                                    bool digital) {
    std::vector<sim::hgl::Channel> found;
    for (const auto& c : air)
        if (c.physical == rf && Wanted(c, analog, digital))
            found.push_back(c);
    return found;
}

// Body of the scan thread. It works on its own copies of the call, the channels on air and the
// script's values, so it needs the lock only for the flags, and it reports with the lock released.
void RunScan(sim::hgl::ScanCall call, std::vector<sim::hgl::Channel> air, std::map<int32_t, int32_t> kinds,
             int holdAfter, int paceMs) {
    ScanState& s = State();
    const int m = Index(call.medium);
    const int32_t first = sim::hgl::kFirstRf[m], last = sim::hgl::kLastRf[m];
    const int32_t total = last - first + 1;
    int reports = 0;
    bool aborted = false;
    for (int32_t rf = first; rf <= last; ++rf) {
        {
            std::unique_lock<std::mutex> l(s.lock);
            // The hold comes before the report is made: 0 holds ahead of the first one, 3 after
            // the third, and -1 never. A count the plan does not reach, such as 68 on antenna,
            // holds nothing. The round that holds does not pace as well.
            if (holdAfter >= 0 && reports == holdAfter) {
                s.held = true;
                s.cv.notify_all();
                // If ReleaseScan came earlier in this scan, the wait ends without giving up the
                // lock, and WaitScanHeld never sees held set.
                s.cv.wait(l, [&] { return s.abort || s.release; });
                s.held = false;
            } else if (paceMs > 0)
                s.cv.wait_for(l, std::chrono::milliseconds(paceMs), [&] { return s.abort; });
            // Abort is looked at once per channel, so a report already under way still goes out
            // after the abort call has answered, and an abort during the last channel's report
            // ends as completed.
            if (s.abort) {
                aborted = true;
                break;
            }
        }
        const auto k = kinds.find(rf);
        // Whole percent, rounded down: antenna has 68 channels, so RF 2 gives 1, RF 35 gives 50
        // and RF 69 gives 100. On cable, with 135, RF 1 gives 0.
        const int32_t progress = (rf - first + 1) * 100 / total;
        sim::hgl::Raise(sim::hgl::kEventScanProgress,
                        Report(call.medium, rf, progress, k == kinds.end() ? 0 : k->second,
                               OnRf(air, rf, call.analog, call.digital)));
        ++reports;
    }
    // The closing event is raised before running is cleared; WaitScanIdle relies on this order to
    // promise that every event has been raised.
    sim::hgl::Raise(aborted ? sim::hgl::kEventScanAborted : sim::hgl::kEventScanCompleted);
    std::lock_guard<std::mutex> l(s.lock);
    s.running = false;
    s.cv.notify_all();
}

struct Registrar {
    Registrar() {
        // A reset installs the default script, which also stops and joins a running scan.
        sim::OnReset([] { sim::hgl::SetScanScript({}); });
    }
} g_registrar;

} // namespace

extern "C" {

int HGL_StartChannelScan(int32_t medium, uint8_t analog, uint8_t digital, uint8_t additive, uint16_t first,
                         uint16_t last) {
    if (int rc = sim::Enter("HGL_StartChannelScan", nullptr,
                            sim::ArgText({medium, analog, digital, additive, first, last})))
        return rc;
    if (medium != HGL_MEDIUM_ANTENNA && medium != HGL_MEDIUM_CABLE)
        return HGL_ERROR;
    ScanState& s = State();
    std::lock_guard<std::mutex> l(s.lock);
    // The refusals come before anything changes: a start that is refused or scripted to fail
    // leaves the channel map alone and is not listed in Scans().
    if (s.running)
        return HGL_ERROR;
    if (s.script.startResult != 0)
        return s.script.startResult;
    // Joining under the lock cannot block here: the thread clears running as its last act under
    // the lock, and needs the lock no more after that.
    if (s.thread.joinable())
        s.thread.join(); // the last scan's thread has finished its work
    const int m = Index(medium);
    // Copied before the map is emptied below. Without a script the map itself is what is on air,
    // and clearing it first would leave the scan nothing to find.
    std::vector<sim::hgl::Channel> air = s.script.onAir[m] ? *s.script.onAir[m] : sim::hgl::Channels(medium);
    if (!additive)
        sim::hgl::SetChannels(medium, {});
    const sim::hgl::ScanCall call{medium, analog != 0, digital != 0, additive != 0};
    s.calls.push_back(call);
    s.running = true;
    // Flags left by the last scan must go before the new thread starts, or it would abort at its
    // first channel or run through its hold point.
    s.abort = s.release = false;
    s.thread =
        std::thread(RunScan, call, std::move(air), s.script.reportKind, s.script.holdAfter, s.script.paceMs);
    return 0;
}

// Only asks for the end and does not wait for it: the aborted event comes later from the scan's
// thread. With no scan running it answers 0 and leaves the flag alone.
int HGL_AbortChannelScan(void) {
    if (int rc = sim::Enter("HGL_AbortChannelScan"))
        return rc;
    ScanState& s = State();
    std::lock_guard<std::mutex> l(s.lock);
    if (s.running) {
        s.abort = true;
        s.cv.notify_all();
    }
    return 0;
}

// Runs on the caller's thread for the current medium and only adds to the channel map. The
// completed event is raised even when the channel holds nothing, with progress 100 and kind 0.
int HGL_StartChannelDiscovery(int32_t physical, uint8_t analog, uint8_t digital, uint8_t x, uint8_t y,
                              uint8_t z) {
    if (int rc = sim::Enter("HGL_StartChannelDiscovery", nullptr,
                            sim::ArgText({physical, analog, digital, x, y, z})))
        return rc;
    const int32_t medium = sim::hgl::CurrentMedium();
    std::vector<sim::hgl::Channel> air;
    {
        ScanState& s = State();
        std::lock_guard<std::mutex> l(s.lock);
        const auto& scripted = s.script.onAir[Index(medium)];
        air = scripted ? *scripted : sim::hgl::Channels(medium);
    }
    sim::hgl::Raise(sim::hgl::kEventSingleScanCompleted,
                    Report(medium, physical, 100, 0, OnRf(air, physical, analog != 0, digital != 0)));
    return 0;
}

int HGL_AbortChannelDiscovery(void) {
    // The single-channel scan reports at once: nothing is left to abort.
    return sim::Enter("HGL_AbortChannelDiscovery");
}

} // extern "C"

namespace sim::hgl {

void SetScanScript(const ScanScript& script) {
    ScanState& s = State();
    // Must come before the lock is taken, since Stop locks the same non-recursive mutex. It leaves
    // abort set, which is cleared again below.
    s.Stop();
    std::lock_guard<std::mutex> l(s.lock);
    s.script = script;
    s.calls.clear();
    s.running = s.abort = s.held = s.release = false;
}

ScanScript CurrentScanScript() {
    ScanState& s = State();
    std::lock_guard<std::mutex> l(s.lock);
    return s.script;
}

std::vector<ScanCall> Scans() {
    ScanState& s = State();
    std::lock_guard<std::mutex> l(s.lock);
    return s.calls;
}

bool WaitScanHeld(int timeoutMs) {
    ScanState& s = State();
    std::unique_lock<std::mutex> l(s.lock);
    return s.cv.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return s.held; });
}

// The release stays set until the next start or script, so it also lets through a hold that the
// running scan has yet to reach.
void ReleaseScan() {
    ScanState& s = State();
    std::lock_guard<std::mutex> l(s.lock);
    s.release = true;
    s.cv.notify_all();
}

// False when the time runs out first; true at once when no scan was started.
bool WaitScanIdle(int timeoutMs) {
    ScanState& s = State();
    std::unique_lock<std::mutex> l(s.lock);
    return s.cv.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return !s.running; });
}

} // namespace sim::hgl
