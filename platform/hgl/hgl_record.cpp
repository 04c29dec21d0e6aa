/*
 * Plays the recorder, time-shift buffer, usb disk, guide data and network side of the middleware
 * from memory. The middleware calls first enter through the call log, where a non-zero result ends
 * them, then read or change one shared state under one lock. Outcomes go back as return codes and
 * as raised events, either at once or later from the world's thread. The control functions at the
 * end set up that state for a test or the simulated set and read back what the calls did. Time
 * moves only when the recorder clock is advanced, which grows recordings, moves the time-shift
 * position and reaches timers. A reset drops the pending answers and then puts the whole state
 * back to its defaults.
 */
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/hgl/hgl_rows.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/bkni.h"
#include "platform/nexus/sim.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <type_traits>
#include <mutex>
#include <vector>

#include <sys/stat.h>

namespace {

// The world's thread: answers due later and the set's running clock. A reset drops what is
// pending.
sim::Worker& TheWorld() {
    // A function-local static is built on first use, so code running during static initialization
    // elsewhere can already reach the worker.
    static sim::Worker world;
    return world;
}

// The one disk the set knows. While mounted is false, recording, time-shift, format, speed test
// and space calls fail whatever the other fields hold.
struct Usb {
    bool mounted = false;
    std::string mountPoint, fileSystem;
    uint32_t totalKiB = 0, freeKiB = 0;
};

// One network interface, held in State::lan with index 0 for wired and 1 for wireless. An empty
// mac means the address is unknown and makes HGL_LAN_GetMacAddr fail.
struct Interface {
    int32_t state = 0, link = 0;
    HGL_IF_CONFIG config{};
    std::string mac;
};

// A recording in progress: its show in the recorded list grows with the clock.
struct Recording {
    // showId is the link to the entry in State::shows; elapsed counts recorded seconds and gives
    // both the show's duration and the file size.
    int32_t tuner = 0, showId = 0, elapsed = 0;
    int64_t endSeconds = 0; // a timer's recording stops itself then (local seconds); 0 runs on
    std::string path;
};

// The recorder, the time-shift buffer and the usb disk's format and speed test.
struct Recorder {
    // Holds at most one recording per tuner, which HGL_RECORDING_START enforces; stopping and
    // removing by tuner number rely on that.
    std::vector<Recording> recordings;
    // Written by HGL_Set_Timer_Record_Valid and erased by the start that succeeds. A refused start
    // leaves the entry, so a second try still belongs to the timer.
    std::map<int32_t, int32_t> timerOfTuner; // the timer the next recording of a tuner belongs to
    bool timeshifting = false;
    int32_t formatStatus = 0;
    // When false a format is counted and returns 0, but nothing is erased and no event follows, as
    // with a disk that never answers.
    bool formatAnswers = true;
    int32_t speedStatus = 0;
    double speedMBps = 0;
    bool speedAnswers = true;
    int formats = 0, speedTests = 0, speedAborts = 0;
    std::string diskFolder;
    // Goes up by one with each started recording and is not lowered by a delete or a format, so
    // file names and ids do not repeat until a reset.
    int32_t nextShowId = 1000;
    int64_t bytesPerSecond = 1500000; // about 12 Mbit/s
    int32_t recordSource[2] = {-1, -1}; // the source a window's recordings come from (-1: its own)
};

// Everything a reset restores. The reset assigns State{} as a whole, so a new field needs nothing
// more than a default initializer here.
struct State {
    Recorder recorder;
    Usb usb;
    // Path to size in bytes. Recordings enter their files here too, and the clock keeps their
    // sizes growing.
    std::map<std::string, int64_t> files;
    // Every path given to HGL_Delete_File, including those for which no file was found.
    std::vector<std::string> deleted;
    std::deque<std::string> asked;
    HGL_TIMESHIFT_STATUS timeshift{};
    std::vector<HGL_RECORDED_SHOW> shows;
    // A count from 0 up is reported in place of the real number of shows; negative means the real
    // number.
    int32_t showCount = -1;
    // 0 means the network time is not set; AdvanceRecorder then leaves it standing.
    uint32_t networkTime = 0;
    Interface lan[2];
    std::vector<HGL_WLAN_AP> scan;
    // 1 after a network is joined and 0 after it is left; -1 is the value before either has
    // happened.
    int8_t wlanState = -1;
    HGL_WLAN_AP wlanStatus{};
    std::string expectedKey;
    std::map<std::string, std::string> keys; // the world's secured access points
    std::set<std::string> away;               // access points out of reach
    int32_t joinFailure = -1;                 // the status every join answers; -1 none
    // Despite the name this also gates the guide-data scans and the network test: while off, those
    // calls return 0 and report nothing.
    bool wlanAnswers = false;
    int scanMs = 1000, joinMs = 1500;
    int wlanScan = 0, wlanScans = 0; // the Wi-Fi scan under way (0 none), so that a stop ends it
    // The guide-data scan and network test under way (0 none), so that a stop ends their reports.
    int epgScan = 0, epgScans = 0, networkTest = 0;
    // The last join attempts by key and by PIN, recorded whether or not they were accepted.
    sim::hgl::Joined joined, pinJoined;
    HGL_WLAN_JOIN kept{}; // the network joined last, with its key (no name: none)
    uint32_t wpsPin = 12345670;
    // Keyed by major and minor channel number. Events should be in order of start, because the
    // first one that has not ended is taken as the current one.
    std::map<std::pair<int32_t, int32_t>, std::vector<sim::hgl::GuideEvent>> guide;
    // The guide clock in seconds. 0 means not set: AdvanceRecorder does not move it and hands
    // ReachTimers an empty span.
    int32_t guideNow = 0;
    // Event lists handed out and not yet released, so that a test can find a missing
    // HGL_ReleaseEvents.
    int openLists = 0;
};

// Guards g_state and g_mediaFiles. It is not recursive: the helpers marked as called under g_lock
// must not take it again, and a function that takes it must not be called while it is held.
std::mutex g_lock;
State g_state;
// Kept across resets: the simulated set sets it once at start.
std::function<std::string(const std::string&)> g_mediaFiles;

// Its constructor registers the reset handler during static initialization, before a test or the
// set makes its first call.
struct Registrar {
    Registrar() {
        sim::OnReset([] {
            // Dropped before g_lock is taken, since the pending answers take that lock themselves,
            // and before the state is cleared, so that an answer of the old world does not act on
            // the new one.
            TheWorld().Drop();
            std::lock_guard<std::mutex> l(g_lock);
            g_state = State{};
        });
    }
} g_registrar;

// Enters a call with its numeric arguments as text. Callers return a non-zero result at once,
// before they touch any state.
int Enter(const char* name, std::initializer_list<int64_t> args = {}) {
    return sim::Enter(name, nullptr, sim::ArgText(args));
}

// A text of an interface field, read no further than the field.
std::string Field(const char* text, size_t size) {
    // A field filled to its last byte has no terminating zero, so the length is bounded by the
    // field size. Null gives an empty text.
    return text ? std::string(text, strnlen(text, size)) : "";
}

// Copies the text with its terminating zero into a BKNI_Malloc block. Ownership passes to whoever
// receives the pointer.
char* Allocated(const std::string& text) {
    auto* p = static_cast<char*>(BKNI_Malloc(text.size() + 1));
    std::memcpy(p, text.c_str(), text.size() + 1);
    return p;
}

// Overwrites the whole record with two fresh allocations. A caller that reuses a record has to
// release its earlier texts first, because their pointers are lost here.
void FillEvent(const sim::hgl::GuideEvent& e, HGL_EVENT_INFO* info) {
    *info = {e.start, e.duration, {e.rating[0], e.rating[1]}, Allocated(e.title), Allocated(e.description)};
}

// The events of a channel from the one running at start on.
std::vector<sim::hgl::GuideEvent> From(int32_t major, int32_t minor, int32_t start) {
    // Keeps events whose end lies after start; one that ends exactly then is left out. A duration
    // below 1 counts as one second: an event at 100 with duration 0 is found for start 100 but not
    // for 101. Reads the guide, so g_lock must be held.
    std::vector<sim::hgl::GuideEvent> out;
    auto c = g_state.guide.find({major, minor});
    if (c != g_state.guide.end())
        for (const auto& e : c->second)
            if (e.start + std::max(e.duration, 1) > start)
                out.push_back(e);
    return out;
}

// Null for a number other than 0 or 1, which the calls turn into HGL_ERROR. The pointer leads into
// g_state and is to be used only under g_lock.
Interface* Lan(int32_t wireless) {
    return wireless == 0 || wireless == 1 ? &g_state.lan[wireless] : nullptr;
}

// The kept switch of an interface (both are on until switched off).
const char* EnableRow(int32_t wireless) {
    // These are the rows HGL_Eth_Enable and HGL_WLAN_Enable store, so the names must stay the same
    // in both places.
    return wireless ? "WLAN_Enable" : "Eth_Enable";
}
bool Enabled(int32_t wireless) {
    return sim::hgl::RowLoad(EnableRow(wireless), 0) != 0;
}

// One value of an interface's state; an interface switched off is down.
template <class T> int LanRead(const char* name, int32_t wireless, T* out, T Interface::*field) {
    // Shared body of the three interface getters; the member pointer selects the field, and T
    // follows from it.
    if (int rc = Enter(name, {wireless}))
        return rc;
    const bool on = Enabled(wireless);
    std::lock_guard<std::mutex> l(g_lock);
    Interface* i = Lan(wireless);
    if (!i || !out)
        return HGL_ERROR;
    *out = i->*field;
    // Only the int32_t fields, state and link, read as 0 while the interface is off; the stored
    // values stay and show again once it is on. The address configuration is handed out either
    // way.
    if constexpr (std::is_same_v<T, int32_t>)
        if (!on)
            *out = 0;
    return 0;
}

// The wireless interface leaves its network. Called under g_lock.
void DisconnectWireless() {
    // The status and link are cleared in any case, but wlanState turns 0 only when the wireless
    // device is present, so a set without one keeps the value it had.
    g_state.wlanStatus = {};
    if (g_state.lan[1].state != 0)
        g_state.wlanState = 0;
    g_state.lan[1].link = 0;
}

// A join that the access point accepts leaves the wireless interface connected to that network:
// its status is the network's scan entry (or just its name when it is not in reach of the last
// scan) and its link is up. Called under g_lock.
void ConnectWireless(const std::string& ssid) {
    // Without a name, a wireless device or the switch on, nothing changes. The join still counts
    // as accepted for the caller, so JoinNetwork keeps the network and reports it as joined.
    if (ssid.empty() || g_state.lan[1].state == 0 || !Enabled(1))
        return;
    HGL_WLAN_AP status{};
    std::snprintf(status.ssid, sizeof status.ssid, "%s", ssid.c_str());
    for (const HGL_WLAN_AP& ap : g_state.scan)
        if (Field(ap.ssid, sizeof ap.ssid) == ssid) {
            // The complete scan entry replaces the record that so far held only the name.
            status = ap;
            break;
        }
    g_state.wlanStatus = status;
    g_state.wlanState = 1;
    g_state.lan[1].link = 1;
}

// The key a join gives opens the network: the one a test expects for every network, else the
// access point's own (any key for one without). Called under g_lock.
bool KeyAccepted(const std::string& ssid, const std::string& key) {
    if (!g_state.expectedKey.empty())
        return key == g_state.expectedKey;
    // Reached only when no test key is set. A network missing from the map is an open one and
    // takes whatever key is given.
    auto k = g_state.keys.find(ssid);
    return k == g_state.keys.end() || k->second == key;
}

// A network is in reach when the scan list holds it and it has not been marked away; a name the
// list does not know is out of reach. Called under g_lock.
bool InReach(const std::string& ssid) {
    return !g_state.away.count(ssid) &&
           std::any_of(g_state.scan.begin(), g_state.scan.end(),
                       [&](const HGL_WLAN_AP& ap) { return Field(ap.ssid, sizeof ap.ssid) == ssid; });
}

// The access points a scan finds now. Called under g_lock.
std::vector<HGL_WLAN_AP> InReachNow() {
    // Keeps the order of the scan list, on which the push-button join depends when it takes the
    // first entry.
    std::vector<HGL_WLAN_AP> found;
    for (const HGL_WLAN_AP& ap : g_state.scan)
        if (!g_state.away.count(Field(ap.ssid, sizeof ap.ssid)))
            found.push_back(ap);
    return found;
}

// The outcome of a join reported as the middleware does, a moment later (answers on). Called
// under g_lock.
void AnswerLater(int ms, uint32_t event, int32_t status) {
    // With answers off a join still changes the state at once; only the event is missing.
    if (!g_state.wlanAnswers)
        return;
    // The callback holds copies of its values and does not look at g_state. It has no scan number
    // to compare, so a later join or quit does not cancel it.
    TheWorld().After(ms, [event, status] { sim::hgl::Raise(event, sim::hgl::Payload({status}).Bytes()); });
}

// A guide-data scan of these channels: each channel's guide data takes a moment, then the end;
// a stop ends the reports. Called under g_lock.
void ScanGuide(const std::vector<std::pair<int32_t, int32_t>>& channels) {
    // A fresh number marks this scan as the current one. Reports of an earlier scan carry an older
    // number and are dropped when due; 0 stands for no scan.
    const int scan = g_state.epgScan = ++g_state.epgScans;
    // With scanMs 1000 the pace is 250 ms: for two channels the reports come at 250 and 500 ms and
    // the end at 750 ms. At least 1 ms keeps the steps apart when scanMs is below 4.
    const int pace = std::max(g_state.scanMs / 4, 1);
    // Runs one turn past the last channel; that turn queues the completion event. An empty list
    // therefore gives just the completion after one pace.
    for (size_t i = 0; i <= channels.size(); ++i) {
        sim::hgl::Payload p;
        uint32_t event = sim::hgl::kEventEpgScanComplete;
        if (i < channels.size()) {
            event = sim::hgl::kEventEpgScanProgress;
            // Progress layout: 16-bit channel number counted from 1 at offset 6, 16-bit total at
            // 8, then major at 12 and minor at 16 as words. The completion event leaves the
            // payload empty.
            p.U16(6, uint16_t(i + 1)).U16(8, uint16_t(channels.size())).Word(12, channels[i].first).Word(16, channels[i].second);
        }
        // Raised under the lock (it only queues the event): none is sent once a stop returned.
        TheWorld().After(pace * int(i + 1), [scan, event, bytes = p.Bytes()] {
            std::lock_guard<std::mutex> l(g_lock);
            if (g_state.epgScan != scan)
                return;
            // Cleared before the event goes out, so an abort that comes after the end finds no
            // scan running and raises no abort event.
            if (event == sim::hgl::kEventEpgScanComplete)
                g_state.epgScan = 0;
            sim::hgl::Raise(event, bytes);
        });
    }
}

// A WPS join takes the network's key from the access point: the set keeps both. Called under
// g_lock.
void KeepWpsNetwork(const std::string& ssid) {
    // Replaces the kept network as a whole. An access point without a known key is kept with an
    // empty key and length 0.
    HGL_WLAN_JOIN join{};
    std::snprintf(join.ssid, sizeof join.ssid, "%s", ssid.c_str());
    auto k = g_state.keys.find(ssid);
    if (k != g_state.keys.end()) {
        // snprintf cuts a key that is too long and terminates it, so keyLength below matches what
        // is really stored.
        std::snprintf(join.key, sizeof join.key, "%s", k->second.c_str());
        join.keyLength = uint8_t(strnlen(join.key, sizeof join.key));
    }
    g_state.kept = join;
    std::memset(&join, 0, sizeof join);
}

// A join by name and key; true when the access point accepted it.
bool JoinNetwork(const HGL_WLAN_JOIN* join) {
    std::lock_guard<std::mutex> l(g_lock);
    const std::string key = Field(join->key, sizeof join->key);
    // The attempt is recorded before it is judged. The last field only compares the key with the
    // test's expected key; it does not tell whether the join was accepted.
    g_state.joined = {Field(join->ssid, sizeof join->ssid), join->keyLength, join->security, join->flag,
                      key == g_state.expectedKey};
    // With answers off reach does not matter, so a test can join a network without first filling
    // the scan list.
    const bool reach = !g_state.wlanAnswers || InReach(g_state.joined.ssid);
    const bool accepted = reach && KeyAccepted(g_state.joined.ssid, key) && g_state.joinFailure < 0;
    if (accepted) {
        ConnectWireless(g_state.joined.ssid);
        // Kept only on acceptance: a failed join leaves the network remembered before it in place.
        g_state.kept = *join;
    }
    using namespace sim::hgl;
    // The first matching status counts: joined, then the failure forced by SetJoinFailure, then
    // wrong key, then no access point. A forced failure is thus reported even for a network out of
    // reach.
    AnswerLater(g_state.joinMs, kEventWlanConnectComplete,
                accepted                   ? kWlanJoined
                : g_state.joinFailure >= 0 ? g_state.joinFailure
                : reach                    ? kWlanWrongKey
                                           : kWlanNoAccessPoint);
    return accepted;
}
} // namespace

extern "C" {

// ---- Recording, time-shift and the usb disk's format and speed test (the recorder block)

// The recorder answers a start by the record-status event: started, or why it cannot record.
int HGL_RECORDING_START(int32_t tuner, int32_t major, int32_t minor, int32_t mode) {
    if (int rc = Enter("HGL_RECORDING_START", {tuner, major, minor, mode}))
        return rc;
    // The channel map, the timer's end and the schedules are read while g_lock is free; the lock
    // is held only briefly below to copy the timer id and the clock.
    const int32_t medium = sim::hgl::CurrentMedium();
    // Only a digital channel with a signal records; a channel the map does not hold is taken as one.
    int32_t refused = 0;
    // A channel that is not digital is refused for that reason even when it also has no signal.
    for (const sim::hgl::Channel& c : sim::hgl::Channels(medium))
        if (c.major == major && c.minor == minor)
            refused = !c.digital ? sim::hgl::kRecordStatusNotDigital : c.status ? sim::hgl::kRecordStatusNoSignal : 0;
    int32_t timerId = -1, now = 0;
    {
        std::lock_guard<std::mutex> l(g_lock);
        auto t = g_state.recorder.timerOfTuner.find(tuner);
        if (t != g_state.recorder.timerOfTuner.end())
            timerId = t->second;
        now = g_state.guideNow;
    }
    // 0 means no end, and the recording runs until it is stopped. The guide clock copied above is
    // passed on to work out the timer's end.
    const int64_t end = timerId >= 0 ? sim::hgl::TimerRecordingEnd(timerId, now) : 0;
    // A timer's recording is named after its schedule, as the set's recorder names it.
    std::string title;
    if (timerId >= 0)
        for (const DB_SCHEDULED_SHOW& s : sim::db::Schedules())
            if (s.timerId == timerId)
                title = std::string(s.title, strnlen(s.title, sizeof s.title));
    // From here to the end the lock is held once, so the disk, space and tuner checks still hold
    // when the recording is added.
    std::lock_guard<std::mutex> l(g_lock);
    Recorder& r = g_state.recorder;
    // Raises the status as an event and turns it into the return code: 0 for a start, HGL_ERROR
    // for a refusal, so both always tell the same story.
    const auto report = [tuner](int32_t status) {
        sim::hgl::Raise(sim::hgl::kEventRecordStatus, sim::hgl::Payload({tuner, status}).Bytes());
        return status == sim::hgl::kRecordStatusStart ? 0 : HGL_ERROR;
    };
    // The order decides which reason is reported: disk, space, busy tuner, and last the channel.
    // An analog channel without a disk mounted is reported as no usb.
    if (!g_state.usb.mounted)
        return report(sim::hgl::kRecordStatusNoUsb);
    if (g_state.usb.freeKiB < sim::hgl::kRecordMinFreeKiB)
        return report(sim::hgl::kRecordStatusNoSpace);
    for (const Recording& x : r.recordings)
        if (x.tuner == tuner)
            return report(sim::hgl::kRecordStatusTunerInUse); // a tuner records one channel at a time
    if (refused)
        return report(refused);
    Recording rec;
    rec.tuner = tuner;
    rec.endSeconds = end;
    // The timer's claim is used up by this recording; the next one on the tuner is an ordinary one
    // unless a timer claims it again.
    r.timerOfTuner.erase(tuner);
    rec.showId = r.nextShowId++;
    // With mount point /mnt/usb the first recording after a reset becomes
    // /mnt/usb/Recordings/Record_1000.ts.
    rec.path = g_state.usb.mountPoint + "/Recordings/Record_" + std::to_string(rec.showId) + ".ts";
    HGL_RECORDED_SHOW show{};
    show.flag = 1;
    show.tuner = tuner;
    show.major = major;
    show.minor = minor;
    show.map = medium;
    // A new show starts with no length; AdvanceRecorder moves endSeconds on from startSeconds.
    show.startSeconds = show.endSeconds = g_state.guideNow;
    show.status = sim::hgl::kShowRecording;
    show.id = rec.showId;
    if (title.empty())
        std::snprintf(show.title, sizeof show.title, "%d-%d", int(major), int(minor));
    else
        std::snprintf(show.title, sizeof show.title, "%s", title.c_str());
    std::snprintf(show.path, sizeof show.path, "%s", rec.path.c_str());
    g_state.shows.push_back(show);
    // The file exists from the first moment with size 0, so size and delete calls find it before
    // the clock has moved.
    g_state.files[rec.path] = 0;
    r.recordings.push_back(rec);
    // The row is set to 3 while the tuner records, 2 in time-shift and 1 when neither is under
    // way.
    sim::hgl::RowStore("_TV_State", tuner, 3);
    return report(sim::hgl::kRecordStatusStart);
}

int HGL_RECORDING_STOP(int32_t tuner) {
    if (int rc = Enter("HGL_RECORDING_STOP", {tuner}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    auto& list = g_state.recorder.recordings;
    auto it = std::find_if(list.begin(), list.end(), [&](const Recording& x) { return x.tuner == tuner; });
    if (it == list.end())
        return HGL_ERROR;
    // The show and its file stay and only change to recorded. This has to come before the erase
    // below, which ends the life of the iterator that gives the id.
    for (HGL_RECORDED_SHOW& s : g_state.shows)
        if (s.id == it->showId)
            s.status = sim::hgl::kShowRecorded;
    list.erase(it);
    sim::hgl::RowStore("_TV_State", tuner, g_state.recorder.timeshifting ? 2 : 1);
    sim::hgl::Raise(sim::hgl::kEventRecordStatus, sim::hgl::Payload({tuner, sim::hgl::kRecordStatusStop}).Bytes());
    return 0;
}

namespace {
// Live TV pauses where it is: the buffer starts empty and fills while paused. HGL_ERROR without
// a disk.
int StartTimeshift() {
    // Shared by HGL_TIMESHIFT_START and the Pause key on live TV. A call while time-shift already
    // runs leaves the buffer alone, raises no second event and still returns 0.
    const int32_t tuner = sim::hgl::RowLoad("Current_TunerId", 0);
    bool started = false;
    {
        std::lock_guard<std::mutex> l(g_lock);
        Recorder& r = g_state.recorder;
        if (!g_state.usb.mounted)
            return HGL_ERROR;
        if (!r.timeshifting) {
            r.timeshifting = true;
            started = true;
            // In values, 0 is the buffered length and 1 the play position, both in seconds and
            // both 0 here; 2 is the rate step and 5 the play state, set below.
            g_state.timeshift = HGL_TIMESHIFT_STATUS{};
            g_state.timeshift.values[2] = 1;
            g_state.timeshift.values[5] = sim::hgl::kTimeshiftPause;
        }
    }
    sim::hgl::RowStore("_TV_State", tuner, 2);
    if (started)
        sim::hgl::Raise(sim::hgl::kEventRecordStatus,
                        sim::hgl::Payload({tuner, sim::hgl::kTimeshiftStatusStart}).Bytes());
    return 0;
}
} // namespace

int HGL_TIMESHIFT_START(void) {
    if (int rc = Enter("HGL_TIMESHIFT_START"))
        return rc;
    return StartTimeshift();
}

int HGL_TIMESHIFT_STOP(void) {
    if (int rc = Enter("HGL_TIMESHIFT_STOP"))
        return rc;
    const int32_t tuner = sim::hgl::RowLoad("Current_TunerId", 0);
    // The stop event is raised only if time-shift was running, while the status is cleared and 0
    // returned in either case.
    bool stopped = false;
    {
        std::lock_guard<std::mutex> l(g_lock);
        stopped = g_state.recorder.timeshifting;
        g_state.recorder.timeshifting = false;
        g_state.timeshift = HGL_TIMESHIFT_STATUS{};
    }
    sim::hgl::RowStore("_TV_State", tuner, 1);
    if (stopped)
        sim::hgl::Raise(sim::hgl::kEventRecordStatus,
                        sim::hgl::Payload({tuner, sim::hgl::kTimeshiftStatusStop}).Bytes());
    return 0;
}

int HGL_USB_Format_Start(void) {
    if (int rc = Enter("HGL_USB_Format_Start"))
        return rc;
    int32_t status = 0;
    {
        std::lock_guard<std::mutex> l(g_lock);
        Recorder& r = g_state.recorder;
        if (!g_state.usb.mounted)
            return HGL_ERROR;
        // Counted before the answer is decided, so RecorderCalls also shows formats that were
        // never answered.
        ++r.formats;
        if (!r.formatAnswers)
            return 0;
        status = r.formatStatus;
        // A status other than 0 is reported as the outcome with the disk left as it was.
        if (status == 0) {
            // Everything on the disk goes: its files, its shows, and the folder that stands for it.
            const std::string prefix = g_state.usb.mountPoint + "/";
            // The prefix ends in a slash, so formatting /mnt/usb1 does not take the files of
            // /mnt/usb10. Erasing returns the next iterator, because the erased one can no longer
            // be advanced.
            for (auto f = g_state.files.begin(); f != g_state.files.end();)
                f = f->first.compare(0, prefix.size(), prefix) == 0 ? g_state.files.erase(f) : std::next(f);
            g_state.shows.clear();
            r.recordings.clear();
            g_state.usb.freeKiB = g_state.usb.totalKiB;
            std::error_code ec;
            if (!r.diskFolder.empty() && std::filesystem::is_directory(r.diskFolder, ec))
                for (const auto& e : std::filesystem::directory_iterator(r.diskFolder, ec))
                    std::filesystem::remove_all(e.path(), ec);
        }
    }
    // Raised after the lock is released, when the emptied disk is already visible to whoever
    // handles the event.
    sim::hgl::Raise(sim::hgl::kEventUsbFormat, sim::hgl::Payload({status}).Bytes());
    return 0;
}

int HGL_USB_Test(void) {
    if (int rc = Enter("HGL_USB_Test"))
        return rc;
    sim::hgl::Payload p;
    {
        std::lock_guard<std::mutex> l(g_lock);
        Recorder& r = g_state.recorder;
        if (!g_state.usb.mounted)
            return HGL_ERROR;
        ++r.speedTests;
        if (!r.speedAnswers)
            return 0;
        // Layout of the report: 0 at offset 0, status at 4, total and free KiB at 8 and 12, the
        // speed as an 8-byte double at 16, and so the file system's name from 24 on.
        p.Word(0, 0)
            .Word(4, r.speedStatus)
            .Word(8, int32_t(g_state.usb.totalKiB))
            .Word(12, int32_t(g_state.usb.freeKiB))
            .Double(16, r.speedMBps)
            .Text(24, g_state.usb.fileSystem, HGL_USB_TEXT_SIZE);
    }
    sim::hgl::Raise(sim::hgl::kEventPerfStatus, p.Bytes());
    return 0;
}

int HGL_Delete_Recorded_Show(int32_t id) {
    if (int rc = Enter("HGL_Delete_Recorded_Show", {id}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // A show still being recorded cannot be deleted: the next clock step would write its file
    // entry again.
    for (const Recording& r : g_state.recorder.recordings)
        if (r.showId == id)
            return HGL_ERROR;
    auto& shows = g_state.shows;
    auto it = std::find_if(shows.begin(), shows.end(), [&](const HGL_RECORDED_SHOW& s) { return s.id == id; });
    if (it == shows.end())
        return HGL_ERROR;
    // The path is read out of the show, so the file entry has to go before the show is erased.
    g_state.files.erase(Field(it->path, HGL_PATH_SIZE));
    shows.erase(it);
    return 0;
}

int HGL_USB_Test_Abort(void) {
    if (int rc = Enter("HGL_USB_Test_Abort"))
        return rc;
    // HGL_USB_Test reports within its own call, so there is nothing to cancel here; the abort is
    // only counted.
    std::lock_guard<std::mutex> l(g_lock);
    ++g_state.recorder.speedAborts;
    return 0;
}

int hgl_setsource_record(int32_t window, int32_t value) {
    if (int rc = Enter("hgl_setsource_record", {window, value}))
        return rc;
    // Refuses windows other than 0 and 1 and a source for which SourceType gives a negative type;
    // the former setting then stays.
    if (window < 0 || window > 1 || sim::hgl::SourceType(value) < 0)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    g_state.recorder.recordSource[window] = value;
    return 0;
}

// once, tuner, timer id, start-early margin: the next recording of the tuner is the timer's and
// stops at the timer's end.
int HGL_Set_Timer_Record_Valid(int32_t once, int32_t tuner, int32_t timerId, int32_t startEarly) {
    if (int rc = Enter("HGL_Set_Timer_Record_Valid", {once, tuner, timerId, startEarly}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // A timer id outside 0 to HGL_MAX_SCHEDULES - 1 is ignored, yet the call returns 0. A new id
    // replaces the one waiting for the tuner. The once and startEarly values only reach the call
    // log.
    if (timerId >= 0 && timerId < HGL_MAX_SCHEDULES)
        g_state.recorder.timerOfTuner[tuner] = timerId;
    return 0;
}

int Timeshift_KeyProc(int32_t code) {
    if (int rc = Enter("Timeshift_KeyProc", {code}))
        return rc;
    constexpr int32_t kPause = 104;
    // A unique_lock, because the live TV branch has to let go of the lock before the function
    // ends.
    std::unique_lock<std::mutex> l(g_lock);
    if (!g_state.recorder.timeshifting) {
        // The recorder answers Pause on live TV by itself: with a disk, time-shift starts there.
        const bool pauseLive = code == kPause && g_state.usb.mounted;
        // StartTimeshift takes g_lock itself; calling it with the lock still held would block
        // forever.
        l.unlock();
        return pauseLive ? StartTimeshift() : 0;
    }
    // Both are references into g_state, so changes through them take effect directly and need the
    // lock held until the return.
    int32_t& rate = g_state.timeshift.values[2];
    int32_t& state = g_state.timeshift.values[5];
    using namespace sim::hgl;
    switch (code) {
    case 102:
        state = kTimeshiftPlay;
        rate = 1;
        break;
    case 104:
        // Pause toggles: a second press plays on. Pressed during fast forward or backward it
        // pauses.
        state = state == kTimeshiftPause ? kTimeshiftPlay : kTimeshiftPause;
        rate = 1;
        break;
    case 110:
    case 109: {
        const int32_t fast = code == 110 ? kTimeshiftFastForward : kTimeshiftFastBackward;
        // The first press gives step 2, further presses in the same direction 3, 4 and so on to 9,
        // then 2 again. Changing direction starts at 2. AdvanceRecorder turns step n into a speed
        // of 2 to the power n - 1, so step 2 is double speed and step 9 is 256 times.
        rate = state == fast ? (rate >= 9 ? 2 : rate + 1) : 2;
        state = fast;
        break;
    }
    default: break; // the jumps keep the play state
    }
    return 0;
}

int HGL_TimeShifting_Status_Check(int32_t tuner, HGL_TIMESHIFT_STATUS* status) {
    if (int rc = Enter("HGL_TimeShifting_Status_Check", {tuner}))
        return rc;
    if (!status)
        return HGL_ERROR;
    // There is one buffer for the whole set; the tuner number only reaches the call log.
    std::lock_guard<std::mutex> l(g_lock);
    *status = g_state.timeshift;
    return 0;
}

int HGL_Get_USB_MountPoint(int32_t* mounted) {
    if (int rc = Enter("HGL_Get_USB_MountPoint"))
        return rc;
    if (!mounted)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    *mounted = g_state.usb.mounted ? 1 : 0;
    return 0;
}

int HGL_Get_USB_MountPoint_File(int32_t* mounted, char mountPoint[HGL_USB_TEXT_SIZE],
                                char fileSystem[HGL_USB_TEXT_SIZE]) {
    if (int rc = Enter("HGL_Get_USB_MountPoint_File"))
        return rc;
    if (!mounted || !mountPoint || !fileSystem)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    *mounted = g_state.usb.mounted ? 1 : 0;
    // Without a disk the call returns 0 and leaves both texts untouched, so a caller must look at
    // mounted before reading them.
    if (g_state.usb.mounted) {
        const std::string& mp = g_state.usb.mountPoint;
        const std::string& fs = g_state.usb.fileSystem;
        // Clearing the full buffers and copying at most one byte less than their size leaves a
        // terminating zero even when a text is cut.
        std::memset(mountPoint, 0, HGL_USB_TEXT_SIZE);
        std::memset(fileSystem, 0, HGL_USB_TEXT_SIZE);
        std::memcpy(mountPoint, mp.data(), std::min<size_t>(mp.size(), HGL_USB_TEXT_SIZE - 1));
        std::memcpy(fileSystem, fs.data(), std::min<size_t>(fs.size(), HGL_USB_TEXT_SIZE - 1));
    }
    return 0;
}

int HGL_CheckUSB_Space(const char* mountPoint, uint32_t* totalKiB, uint32_t* freeKiB) {
    if (int rc = Enter("HGL_CheckUSB_Space"))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // The mount point has to match exactly; with a trailing slash it fails. On an error the two
    // results are not written.
    if (!mountPoint || !totalKiB || !freeKiB || !g_state.usb.mounted ||
        Field(mountPoint, HGL_USB_TEXT_SIZE) != g_state.usb.mountPoint)
        return HGL_ERROR;
    *totalKiB = g_state.usb.totalKiB;
    *freeKiB = g_state.usb.freeKiB;
    return 0;
}

int HGL_Delete_File(const char path[HGL_PATH_SIZE]) {
    if (int rc = Enter("HGL_Delete_File"))
        return rc;
    const std::string p = Field(path, HGL_PATH_SIZE);
    std::function<std::string(const std::string&)> lookup;
    {
        std::lock_guard<std::mutex> l(g_lock);
        g_state.deleted.push_back(p);
        // Files held in memory come first; only a path not found among them goes to the media
        // lookup and so to a real file on this machine.
        if (g_state.files.erase(p))
            return 0;
        // The function is copied under the lock, so it can be called after the unlock even if
        // SetMediaFiles replaces it meanwhile.
        lookup = g_mediaFiles;
    }
    // A medium's file: the lookup gives its file on this machine only below the medium's
    // folder (outside the lock: it belongs to another stand-in).
    const std::string host = lookup ? lookup(p) : std::string();
    std::error_code ec;
    // Only a regular file is removed, so a folder gives HGL_ERROR, as do a missing file and a
    // failed removal.
    if (host.empty() || !std::filesystem::is_regular_file(host, ec) || !std::filesystem::remove(host, ec))
        return HGL_ERROR;
    return 0;
}

int HGL_Get_File_Size(const char path[HGL_PATH_SIZE], int64_t* size) {
    if (int rc = Enter("HGL_Get_File_Size"))
        return rc;
    const std::string p = Field(path, HGL_PATH_SIZE);
    std::function<std::string(const std::string&)> lookup;
    {
        std::lock_guard<std::mutex> l(g_lock);
        // The request is recorded before the null check, so a question without a result pointer
        // appears in AskedFiles too. Failures of this call are -1.
        sim::PushRing(g_state.asked, p, sim::hgl::kAskedFilesCapacity);
        if (!size)
            return -1;
        if (auto f = g_state.files.find(p); f != g_state.files.end()) {
            *size = f->second;
            return 0;
        }
        lookup = g_mediaFiles;
    }
    // Outside the lock: the lookup belongs to another stand-in.
    const std::string host = lookup ? lookup(p) : std::string();
    // One look at the file gives both its kind and its size.
    struct stat info {};
    if (host.empty() || ::stat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    *size = int64_t(info.st_size);
    return 0;
}

int HGL_Get_All_Recorded_Show_Counts(int32_t* count, int32_t ids[HGL_MAX_RECORDED_SHOWS]) {
    if (int rc = Enter("HGL_Get_All_Recorded_Show_Counts"))
        return rc;
    if (!count || !ids)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    *count = g_state.showCount >= 0 ? g_state.showCount : int32_t(g_state.shows.size());
    // Writes one id per real show up to the array's size. The count above is not limited by this
    // and may be a forced one, so it can be larger than the number of ids written.
    for (size_t i = 0; i < g_state.shows.size() && i < HGL_MAX_RECORDED_SHOWS; ++i)
        ids[i] = g_state.shows[i].id;
    return 0;
}

int HGL_Get_Recorded_Show(int32_t id, HGL_RECORDED_SHOW* show) {
    if (int rc = Enter("HGL_Get_Recorded_Show", {id}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // An unknown id and a null show both end in HGL_ERROR.
    for (const auto& s : g_state.shows)
        if (s.id == id && show) {
            *show = s;
            return 0;
        }
    return HGL_ERROR;
}

int HGL_GetCurrentNetworkTime(uint32_t* seconds) {
    if (int rc = Enter("HGL_GetCurrentNetworkTime"))
        return rc;
    if (!seconds)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    *seconds = g_state.networkTime;
    return 0;
}

int HGL_NetworkSeconds2LocalTime(uint32_t seconds, HGL_LOCAL_TIME* time) {
    if (int rc = Enter("HGL_NetworkSeconds2LocalTime", {seconds}))
        return rc;
    if (!time)
        return HGL_ERROR;
    // The stand-in's network time counts from 1970 and its set lives on UTC.
    const std::time_t t = std::time_t(seconds);
    std::tm tm{};
    // Fields follow the C library's struct tm: months from 0, years from 1900, weekdays from
    // Sunday as 0. 86400 seconds gives 2 January 1970, that is day 2, month 0, year 70, weekday 5
    // and day of the year 1.
    gmtime_r(&t, &tm);
    *time = {tm.tm_sec, tm.tm_min, tm.tm_hour, tm.tm_mday, tm.tm_mon, tm.tm_year, tm.tm_wday, tm.tm_yday, 0};
    return 0;
}

// tuner, first and last RF channel, medium, tuner id: the scan walks the channels of the guide.
int HGL_EPG_FullChannelScan(int32_t tuner, int32_t a, int32_t b, int32_t c, int32_t d) {
    if (int rc = Enter("HGL_EPG_FullChannelScan", {tuner, a, b, c, d}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    if (!g_state.wlanAnswers)
        return 0;
    std::vector<std::pair<int32_t, int32_t>> channels;
    // The map orders by major and then minor number, so the progress reports come in that order.
    // The RF range, medium and tuner id only reach the call log.
    for (const auto& [channel, events] : g_state.guide)
        channels.push_back(channel);
    ScanGuide(channels);
    return 0;
}

// tuner, RF channel, medium, tuner id: the scan walks the channels of that RF channel.
int HGL_EPG_SingleChannelScan(int32_t tuner, int32_t rf, int32_t medium, int32_t tunerId) {
    if (int rc = Enter("HGL_EPG_SingleChannelScan", {tuner, rf, medium, tunerId}))
        return rc;
    std::vector<std::pair<int32_t, int32_t>> channels;
    // Collected before g_lock is taken. If no channel lies on the RF channel, the scan still runs
    // and reports just its end.
    for (const sim::hgl::Channel& c : sim::hgl::Channels(medium))
        if (c.physical == rf)
            channels.push_back({c.major, c.minor});
    std::lock_guard<std::mutex> l(g_lock);
    if (g_state.wlanAnswers)
        ScanGuide(channels);
    return 0;
}

int HGL_EPG_AbortScan(int32_t tuner) {
    if (int rc = sim::hgl::RowEnter("HGL_EPG_AbortScan", "EPG_AbortScan", 0, {tuner}))
        return rc;
    sim::hgl::RowStore("EPG_AbortScan", 0, tuner);
    bool running;
    {
        std::lock_guard<std::mutex> l(g_lock);
        // Remembered before it is cleared, because the abort event is raised only when a scan was
        // really running.
        running = g_state.epgScan != 0;
        g_state.epgScan = 0; // the reports due belong to the scan that ended
    }
    if (running)
        sim::hgl::Raise(sim::hgl::kEventEpgScanAborted);
    return 0;
}

int HGL_LAN_Test_Network(int32_t tests) {
    if (int rc = sim::hgl::RowEnter("HGL_LAN_Test_Network", "LAN_Test_Network", 0, {tests}))
        return rc;
    sim::hgl::RowStore("LAN_Test_Network", 0, tests);
    const bool wired = Enabled(0), wireless = Enabled(1);
    std::lock_guard<std::mutex> l(g_lock);
    if (!g_state.wlanAnswers)
        return 0;
    // Makes this the current test; reports of an earlier test, or of one quit since, no longer
    // match the number and are dropped when due.
    const int test = ++g_state.networkTest;
    // The world's network is reachable through any interface switched on with its link up.
    const bool up = (wired && g_state.lan[0].link != 0) || (wireless && g_state.lan[1].link != 0);
    const int32_t passed = up ? 1 : 0;
    // Builds a callback that holds its values by copy, since it runs on the world's thread after
    // this call has returned.
    const auto report = [test](int32_t ntp, int32_t dns, int32_t rate) {
        return [test, ntp, dns, rate] {
            std::lock_guard<std::mutex> l(g_lock); // as the guide-data scan's reports
            if (g_state.networkTest == test)
                sim::hgl::Raise(sim::hgl::kEventNetworkTest, sim::hgl::Payload({ntp, dns, rate}).Bytes());
        };
    };
    if (up)
        TheWorld().After(g_state.joinMs / 2, report(-1, passed, 0)); // the name lookup first
    // With joinMs 1500 and a link up, the reports are -1, 1, 0 at 750 ms and 1, 1, 24000 at 1500
    // ms. Without a link the only report is 0, 0, 0 at 1500 ms.
    TheWorld().After(g_state.joinMs, report(passed, passed, up ? 24000 : 0));
    return 0;
}

int HGL_LAN_Test_Network_Quit(void) {
    if (int rc = sim::hgl::RowEnter("HGL_LAN_Test_Network_Quit", "LAN_Test_Network_Quit", 0, {}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    ++g_state.networkTest; // what is due is dropped
    return 0;
}

int HGL_GetCurrentEventInformation(int32_t window, HGL_EVENT_INFO* info) {
    if (int rc = Enter("HGL_GetCurrentEventInformation", {window}))
        return rc;
    HGL_CURRENT_CHANNEL_INFO channel{};
    // Asked before g_lock is taken, as it is a middleware call of its own.
    if (!info || HGL_GetCurrentChannelInfo(window, &channel) != 0)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    const auto events = From(channel.major, channel.minor, g_state.guideNow);
    // The first event not yet over may still lie ahead. At 1000 with the next event at 1200 there
    // is a gap in the guide, and the call fails.
    if (events.empty() || events[0].start > g_state.guideNow)
        return HGL_ERROR;
    FillEvent(events[0], info);
    return 0;
}
}

// What an HGL_EVENTS handle points to. It holds its own copy of the events, so changing the guide
// later does not alter an open list.
struct HGL_EventList {
    std::vector<sim::hgl::GuideEvent> events;
};

extern "C" {

int HGL_GetEventsByFixedCount(int32_t major, int32_t minor, int32_t start, int32_t count,
                              HGL_EVENTS* events) {
    if (int rc = Enter("HGL_GetEventsByFixedCount", {major, minor, start, count}))
        return rc;
    if (!events || count < 0)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    // An empty result is also a list. The caller owns it and has to hand it to HGL_ReleaseEvents.
    auto* list = new HGL_EventList{From(major, minor, start)};
    if (list->events.size() > size_t(count))
        list->events.resize(size_t(count));
    ++g_state.openLists;
    *events = list;
    return 0;
}

int HGL_GetEventCount(HGL_EVENTS events, int32_t* count) {
    if (int rc = Enter("HGL_GetEventCount"))
        return rc;
    if (!events || !count)
        return HGL_ERROR;
    *count = int32_t(events->events.size());
    return 0;
}

int HGL_GetEventInfo(HGL_EVENTS events, int32_t index, HGL_EVENT_INFO* info) {
    if (int rc = Enter("HGL_GetEventInfo", {index}))
        return rc;
    if (!events || !info || index < 0 || size_t(index) >= events->events.size())
        return HGL_ERROR;
    // Each call allocates the two texts anew; releasing the list does not release them.
    FillEvent(events->events[size_t(index)], info);
    return 0;
}

int HGL_ReleaseEvents(HGL_EVENTS events) {
    if (int rc = Enter("HGL_ReleaseEvents"))
        return rc;
    if (!events)
        return HGL_ERROR;
    // The handle is dead afterwards. A null handle was refused above and does not lower the count
    // of open lists.
    delete events;
    std::lock_guard<std::mutex> l(g_lock);
    --g_state.openLists;
    return 0;
}

int HGL_LAN_GetDeviceState(int32_t wireless, int32_t* state) {
    return LanRead("HGL_LAN_GetDeviceState", wireless, state, &Interface::state);
}

int HGL_LAN_GetLinkStatus(int32_t wireless, int32_t* state) {
    return LanRead("HGL_LAN_GetLinkStatus", wireless, state, &Interface::link);
}

int HGL_LAN_GetIFState(int32_t wireless, HGL_IF_CONFIG* config) {
    return LanRead("HGL_LAN_GetIFState", wireless, config, &Interface::config);
}

int HGL_LAN_SetIFConfig(int32_t wireless, const HGL_IF_CONFIG* config) {
    if (int rc = Enter("HGL_LAN_SetIFConfig", {wireless}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    Interface* i = Lan(wireless);
    if (!i || !config)
        return HGL_ERROR;
    i->config = *config;
    return 0;
}

int HGL_LAN_GetMacAddr(int32_t wireless, char mac[HGL_MAC_SIZE]) {
    if (int rc = Enter("HGL_LAN_GetMacAddr", {wireless}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    Interface* i = Lan(wireless);
    if (!i || !mac || i->mac.empty())
        return HGL_ERROR;
    // The buffer is cleared first and its last byte never written, so the text is always
    // terminated.
    std::memset(mac, 0, HGL_MAC_SIZE);
    std::memcpy(mac, i->mac.data(), std::min<size_t>(i->mac.size(), HGL_MAC_SIZE - 1));
    return 0;
}

int HGL_LAN_SetMacAddr(int32_t wireless, const char* mac) {
    if (int rc = Enter("HGL_LAN_SetMacAddr", {wireless}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    Interface* i = Lan(wireless);
    if (!i || !mac)
        return HGL_ERROR;
    // Cut to the length HGL_LAN_GetMacAddr can hand back. An empty text makes that call fail from
    // then on.
    i->mac.assign(mac, strnlen(mac, HGL_MAC_SIZE - 1));
    return 0;
}

int HGL_LAN_NetMonitor_Status(uint8_t id, int32_t* on) {
    if (int rc = Enter("HGL_LAN_NetMonitor_Status", {id}))
        return rc;
    if (!on)
        return HGL_ERROR;
    // The monitor is on as the last enable call left it.
    *on = sim::hgl::RowLoad("LAN_NetMonitor_Enable", 0);
    return 0;
}

int HGL_WLAN_Scan(const char* ssid) {
    // The network name a scan looks for is not secret; null scans for all.
    const std::string args = ssid ? Field(ssid, 33) : std::string("(all)");
    if (int rc = sim::Enter("HGL_WLAN_Scan", nullptr, args))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    if (!g_state.wlanAnswers)
        return 0;
    // A second scan takes over the number, so of two overlapping scans only the later one reports.
    // The name asked for does not narrow the results.
    const int scan = g_state.wlanScan = ++g_state.wlanScans;
    TheWorld().After(g_state.scanMs, [scan] {
        std::lock_guard<std::mutex> l(g_lock); // as the guide-data scan's reports
        if (g_state.wlanScan != scan)
            return;
        g_state.wlanScan = 0;
        sim::hgl::Raise(sim::hgl::kEventWlanScanComplete, sim::hgl::Payload({0}).Bytes());
    });
    return 0;
}

// A stopped scan reports nothing more.
int HGL_WLAN_StopScan(void) {
    if (int rc = sim::hgl::RowEnter("HGL_WLAN_StopScan", "WLAN_StopScan", 0, {}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    g_state.wlanScan = 0;
    return 0;
}

// The interfaces' switches: a wired interface switched on has its link (the cable is in); the
// wireless one switched off leaves its network.
int HGL_Eth_Enable(int32_t on) {
    if (int rc = sim::hgl::RowEnter("HGL_Eth_Enable", "Eth_Enable", 1, {on}))
        return rc;
    // Only the row changes. The wired state and link stay stored, and LanRead hides them while the
    // switch is off.
    return sim::hgl::RowStore("Eth_Enable", 0, on);
}

int HGL_WLAN_Enable(int32_t on) {
    if (int rc = sim::hgl::RowEnter("HGL_WLAN_Enable", "WLAN_Enable", 1, {on}))
        return rc;
    if (!on) {
        std::lock_guard<std::mutex> l(g_lock);
        // Unlike the wired link, which is only hidden, the wireless one is really dropped and
        // needs a new join to come back.
        DisconnectWireless();
    }
    return sim::hgl::RowStore("WLAN_Enable", 0, on);
}

int HGL_WLAN_GetScanResults(void* buffer, int32_t max, int32_t* count) {
    if (int rc = Enter("HGL_WLAN_GetScanResults", {max}))
        return rc;
    if (!buffer || !count || max < 0)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    // Worked out at the time of the call, not when the scan ran, so an access point that went away
    // since is already missing.
    const std::vector<HGL_WLAN_AP> found = InReachNow();
    const size_t n = std::min<size_t>(found.size(), size_t(max));
    if (n > 0) // an empty list has no data to copy from
        std::memcpy(buffer, found.data(), n * sizeof(HGL_WLAN_AP));
    *count = int32_t(n);
    return 0;
}

int HGL_WLAN_StatusEx(int8_t* state, HGL_WLAN_AP* status) {
    if (int rc = Enter("HGL_WLAN_StatusEx"))
        return rc;
    if (!state || !status)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    *state = g_state.wlanState;
    *status = g_state.wlanStatus;
    return 0;
}

int HGL_WLAN_JoinNetwork(const HGL_WLAN_JOIN* join) {
    // Only the network's name goes into the call log; the key is left out.
    if (int rc =
            sim::Enter("HGL_WLAN_JoinNetwork", nullptr, join ? Field(join->ssid, sizeof join->ssid) : ""))
        return rc;
    if (!join)
        return HGL_ERROR;
    // A refused join returns 0 as well: callers learn the outcome from the connect event.
    // JoinNetwork has released g_lock by the time the store is told.
    if (JoinNetwork(join))
        sim::hgl::StoreChanged(); // a network joined is joined again at power-on
    return 0;
}

int HGL_WLAN_QuitNetwork(void) {
    if (int rc = sim::hgl::RowEnter("HGL_WLAN_QuitNetwork", "WLAN_QuitNetwork", 0, {}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // The kept network is not forgotten, so JoinKeptNetwork can join it again.
    DisconnectWireless();
    return 0;
}

int HGL_WLAN_WPSJoinByPb(void) {
    if (int rc = sim::hgl::RowEnter("HGL_WLAN_WPSJoinByPb", "WLAN_WPSJoinByPb", 0, {}))
        return rc;
    // The simulated set's button is pressed on the first access point in reach.
    bool joins = false;
    {
        std::lock_guard<std::mutex> l(g_lock);
        const std::vector<HGL_WLAN_AP> found = InReachNow();
        // No key is checked, since the button stands in for it. This also makes sure the list is
        // not empty before front() is used below.
        joins = !found.empty() && g_state.joinFailure < 0;
        if (joins) {
            ConnectWireless(Field(found.front().ssid, sizeof found.front().ssid));
            KeepWpsNetwork(Field(found.front().ssid, sizeof found.front().ssid));
        }
        AnswerLater(g_state.joinMs, sim::hgl::kEventWlanConnectComplete,
                    joins                      ? sim::hgl::kWlanJoined
                    : g_state.joinFailure >= 0 ? g_state.joinFailure
                                               : sim::hgl::kWlanNoAccessPoint);
    }
    if (joins)
        sim::hgl::StoreChanged();
    return 0;
}

int HGL_WLAN_WPSJoinByPinEx(const char ssid[33], const char pin[9], int32_t flag) {
    if (int rc = sim::Enter("HGL_WLAN_WPSJoinByPinEx", nullptr, Field(ssid, 33)))
        return rc;
    if (!ssid || !pin)
        return HGL_ERROR;
    bool accepted = false;
    {
        std::lock_guard<std::mutex> l(g_lock);
        const std::string given = Field(pin, 9);
        // The attempt is recorded even when refused. The security field is -1, as a PIN join names
        // none, and the length is that of the PIN.
        g_state.pinJoined = {Field(ssid, 33), int32_t(given.size()), -1, flag, given == g_state.expectedKey};
        // The access point takes the PIN the set shows (its registrar is told it), or a test's.
        accepted = (g_state.expectedKey.empty() || given == g_state.expectedKey) && g_state.joinFailure < 0;
        if (accepted) {
            ConnectWireless(g_state.pinJoined.ssid);
            KeepWpsNetwork(g_state.pinJoined.ssid);
        }
        // Reach is not looked at here, so a refusal is either the forced failure or a wrong key.
        AnswerLater(g_state.joinMs, sim::hgl::kEventWlanConnectComplete,
                    accepted                   ? sim::hgl::kWlanJoined
                    : g_state.joinFailure >= 0 ? g_state.joinFailure
                                               : sim::hgl::kWlanWrongKey);
    }
    if (accepted)
        sim::hgl::StoreChanged();
    return 0;
}

int HGL_GenerateWPSPin(uint32_t* pin) {
    if (int rc = Enter("HGL_GenerateWPSPin"))
        return rc;
    if (!pin)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    *pin = g_state.wpsPin;
    return 0;
}

} // extern "C"

namespace sim::hgl {

void SetUsbDisk(bool mounted, const std::string& mountPoint, const std::string& fileSystem, uint32_t totalKiB,
                uint32_t freeKiB) {
    std::lock_guard<std::mutex> l(g_lock);
    // Replaces the disk's description only. Files, shows and running recordings stay as they are,
    // also when the disk is unmounted.
    g_state.usb = {mounted, mountPoint, fileSystem, totalKiB, freeKiB};
}
void SetFile(const std::string& path, int64_t size) {
    std::lock_guard<std::mutex> l(g_lock);
    g_state.files[path] = size;
}
void SetMediaFiles(std::function<std::string(const std::string& path)> hostFile) {
    std::lock_guard<std::mutex> l(g_lock);
    // An empty function is allowed and switches the lookup of real files off.
    g_mediaFiles = std::move(hostFile);
}
std::vector<std::string> DeletedFiles() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_state.deleted;
}
std::vector<std::string> AskedFiles() {
    std::lock_guard<std::mutex> l(g_lock);
    return {g_state.asked.begin(), g_state.asked.end()};
}
// ---- The recorder block's controls

void AdvanceRecorder(int32_t seconds) {
    // One clock step. The state moves on under the lock first; what other parts must hear, the
    // local time, ended recordings and timers, follows after it is released. A step of 0 or less
    // does nothing.
    if (seconds <= 0)
        return;
    int64_t from = 0, to = 0, network = 0;
    std::vector<int32_t> stopped; // tuners whose timer recording ended
    bool shifting = false;
    {
        std::lock_guard<std::mutex> l(g_lock);
        Recorder& r = g_state.recorder;
        // With the guide clock not set, from and to both stay 0.
        if (g_state.guideNow) {
            from = g_state.guideNow;
            g_state.guideNow += seconds;
            to = g_state.guideNow;
        }
        if (g_state.networkTime)
            g_state.networkTime += uint32_t(seconds);
        network = g_state.networkTime;
        for (Recording& rec : r.recordings) {
            rec.elapsed += seconds;
            // Stays null when the show list was replaced under a running recording; the file then
            // goes on growing without a show.
            HGL_RECORDED_SHOW* show = nullptr;
            for (HGL_RECORDED_SHOW& s : g_state.shows)
                if (s.id == rec.showId)
                    show = &s;
            const bool ends = rec.endSeconds > 0 && g_state.guideNow >= rec.endSeconds;
            // A step can pass the end, so the length is cut back to it. For a show from 1000 with
            // its end at 1060, a step of 100 gives 60 seconds and a file of 90,000,000 bytes.
            if (ends && show)
                rec.elapsed = int32_t(std::max<int64_t>(0, rec.endSeconds - show->startSeconds));
            g_state.files[rec.path] = int64_t(rec.elapsed) * r.bytesPerSecond;
            if (show) {
                show->duration = show->word = rec.elapsed;
                show->endSeconds = show->startSeconds + rec.elapsed;
                if (ends)
                    show->status = kShowRecorded;
            }
            if (ends)
                stopped.push_back(rec.tuner);
        }
        shifting = r.timeshifting;
        // Removed after the loop, which must not erase from the vector it walks. Matching by tuner
        // is enough, as a tuner has one recording at most.
        std::erase_if(r.recordings, [&](const Recording& rec) {
            return std::find(stopped.begin(), stopped.end(), rec.tuner) != stopped.end();
        });
        if (r.timeshifting) {
            int32_t* v = g_state.timeshift.values;
            // The clamp keeps the shift below valid for a status set by a test: steps 1 to 9 give
            // factors 1 to 256. At step 3 a second of fast forward moves 4 seconds.
            const int32_t rate = std::clamp(v[2], 1, 9);
            const int64_t factor = int64_t(1) << (rate - 1);
            v[0] += seconds; // live TV keeps filling the buffer
            int64_t position = v[1];
            switch (v[5]) {
            case kTimeshiftPlay: position += seconds; break;
            case kTimeshiftFastForward: position += seconds * factor; break;
            case kTimeshiftSlowForward: position += seconds / factor; break;
            case kTimeshiftFastBackward: position -= seconds * factor; break;
            case kTimeshiftSlowBackward: position -= seconds / factor; break;
            default: break;
            }
            // Play is left out because watching at the end of the buffer is its normal state, and
            // pause because its position must not move.
            if (position >= v[0] && v[5] != kTimeshiftPause && v[5] != kTimeshiftPlay) {
                // Fast forward catches up with live TV and plays on from there.
                v[5] = kTimeshiftPlay;
                v[2] = 1;
            }
            // Keeps the position inside the buffer. Going back 8 seconds from position 5 stops at
            // 0, and play cannot run ahead of live TV.
            v[1] = int32_t(std::clamp<int64_t>(position, 0, v[0]));
        }
    }
    // The set keeps its own clock; only a time it took from outside changes what it keeps.
    if (RunLocalTime(seconds, to, network))
        StoreChanged();
    // A tuner whose timer recording ended goes back to 2 if time-shift runs, else to 1, just as
    // after HGL_RECORDING_STOP.
    for (int32_t tuner : stopped) {
        RowStore("_TV_State", tuner, shifting ? 2 : 1);
        Raise(kEventRecordStatus, Payload({tuner, kRecordStatusStop}).Bytes());
    }
    // Last, with the lock free and the ended recordings gone, so that a recording starting in this
    // same step does not find its tuner still in use.
    ReachTimers(from, to);
}

void SetUsbFormatResult(int32_t status, bool answers) {
    std::lock_guard<std::mutex> l(g_lock);
    g_state.recorder.formatStatus = status;
    g_state.recorder.formatAnswers = answers;
}

void SetUsbSpeedResult(int32_t status, double megabytesPerSecond, bool answers) {
    std::lock_guard<std::mutex> l(g_lock);
    g_state.recorder.speedStatus = status;
    g_state.recorder.speedMBps = megabytesPerSecond;
    g_state.recorder.speedAnswers = answers;
}

void SetUsbDiskFolder(const std::string& folder) {
    std::lock_guard<std::mutex> l(g_lock);
    // A successful HGL_USB_Format_Start deletes everything inside this folder on the real machine.
    // An empty name leaves the machine's files alone.
    g_state.recorder.diskFolder = folder;
}

int32_t RecordSource(int32_t window) {
    std::lock_guard<std::mutex> l(g_lock);
    // Any window other than 1 reads as window 0.
    return g_state.recorder.recordSource[window == 1 ? 1 : 0];
}

RecorderCounts RecorderCalls() {
    std::lock_guard<std::mutex> l(g_lock);
    const Recorder& r = g_state.recorder;
    return {r.formats, r.speedTests, r.speedAborts, int(r.recordings.size()), r.timeshifting};
}

HGL_TIMESHIFT_STATUS TimeshiftStatus() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_state.timeshift;
}

std::vector<HGL_RECORDED_SHOW> RecordedShows() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_state.shows;
}

int64_t FileSize(const std::string& path) {
    std::lock_guard<std::mutex> l(g_lock);
    auto f = g_state.files.find(path);
    // Looks only at the files held in memory and gives -1 for a path not among them; real media
    // files are not consulted.
    return f == g_state.files.end() ? -1 : f->second;
}

// ----

void SetTimeshiftStatus(const HGL_TIMESHIFT_STATUS& status) {
    std::lock_guard<std::mutex> l(g_lock);
    // Does not start time-shift: the clock and the keys leave this status alone until it runs, and
    // a start clears it.
    g_state.timeshift = status;
}
void SetRecordedShows(const std::vector<HGL_RECORDED_SHOW>& shows, int32_t count) {
    std::lock_guard<std::mutex> l(g_lock);
    g_state.shows = shows;
    g_state.showCount = count;
}
void SetNetworkTime(uint32_t seconds) {
    std::lock_guard<std::mutex> l(g_lock);
    g_state.networkTime = seconds;
}
void SetGuideEvents(int32_t major, int32_t minor, const std::vector<GuideEvent>& events) {
    std::lock_guard<std::mutex> l(g_lock);
    // Replaces the whole list of the channel.
    g_state.guide[{major, minor}] = events;
}
void SetGuideNow(int32_t seconds) {
    std::lock_guard<std::mutex> l(g_lock);
    g_state.guideNow = seconds;
}
int32_t GuideNow() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_state.guideNow;
}
int OpenEventLists() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_state.openLists;
}
void SetDeviceState(int32_t wireless, int32_t state, int32_t link) {
    std::lock_guard<std::mutex> l(g_lock);
    if (Interface* i = Lan(wireless)) {
        i->state = state;
        i->link = link;
    }
}
void SetIfConfig(int32_t wireless, const HGL_IF_CONFIG& config) {
    std::lock_guard<std::mutex> l(g_lock);
    if (Interface* i = Lan(wireless))
        i->config = config;
}
HGL_IF_CONFIG IfConfig(int32_t wireless) {
    std::lock_guard<std::mutex> l(g_lock);
    Interface* i = Lan(wireless);
    return i ? i->config : HGL_IF_CONFIG{};
}
void SetMac(int32_t wireless, const std::string& mac) {
    std::lock_guard<std::mutex> l(g_lock);
    if (Interface* i = Lan(wireless))
        i->mac = mac;
}
void SetScanResults(const std::vector<HGL_WLAN_AP>& entries) {
    std::lock_guard<std::mutex> l(g_lock);
    // Names marked away by SetAccessPointInReach stay away, even if the new list holds them.
    g_state.scan = entries;
}
void SetWlanStatus(int8_t state, const HGL_WLAN_AP& status) {
    std::lock_guard<std::mutex> l(g_lock);
    // Sets what HGL_WLAN_StatusEx answers and nothing else; the link of the wireless interface is
    // not touched.
    g_state.wlanState = state;
    g_state.wlanStatus = status;
}
HGL_WLAN_JOIN KeptWirelessNetwork() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_state.kept;
}
void SetKeptWirelessNetwork(const HGL_WLAN_JOIN& network) {
    std::lock_guard<std::mutex> l(g_lock);
    g_state.kept = network;
}
bool JoinKeptNetwork() {
    std::lock_guard<std::mutex> l(g_lock);
    const std::string ssid = Field(g_state.kept.ssid, sizeof g_state.kept.ssid);
    // Does nothing if already joined, out of reach, or if the kept key no longer opens the
    // network. A failure forced by SetJoinFailure is not considered, and no event is raised.
    if (ssid.empty() || g_state.wlanState == 1 || !InReach(ssid) ||
        !KeyAccepted(ssid, Field(g_state.kept.key, sizeof g_state.kept.key)))
        return false;
    ConnectWireless(ssid);
    // ConnectWireless may decline without saying so, for instance with the interface switched off,
    // so the result is read back from the state.
    return g_state.wlanState == 1;
}
Joined LastJoin() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_state.joined;
}
Joined LastPinJoin() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_state.pinJoined;
}
void SetExpectedKey(const std::string& key) {
    std::lock_guard<std::mutex> l(g_lock);
    g_state.expectedKey = key;
}
void SetWpsPin(uint32_t pin) {
    std::lock_guard<std::mutex> l(g_lock);
    g_state.wpsPin = pin;
}
void SetAccessPointKey(const std::string& ssid, const std::string& key) {
    std::lock_guard<std::mutex> l(g_lock);
    g_state.keys[ssid] = key;
}
void SetWlanAnswers(bool on, int scanMs, int joinMs) {
    std::lock_guard<std::mutex> l(g_lock);
    g_state.wlanAnswers = on;
    g_state.scanMs = scanMs;
    g_state.joinMs = joinMs;
}
bool SetAccessPointInReach(const std::string& ssid, bool inReach) {
    std::lock_guard<std::mutex> l(g_lock);
    // Only a network in the scan list can be moved; an unknown name gives false and changes
    // nothing.
    if (std::none_of(g_state.scan.begin(), g_state.scan.end(),
                     [&](const HGL_WLAN_AP& ap) { return Field(ap.ssid, sizeof ap.ssid) == ssid; }))
        return false;
    if (inReach) {
        g_state.away.erase(ssid);
        return true;
    }
    g_state.away.insert(ssid);
    // Taking away the joined network drops the connection at once. Bringing it back does not join
    // it again; that takes a new join or JoinKeptNetwork.
    if (g_state.wlanState == 1 && Field(g_state.wlanStatus.ssid, sizeof g_state.wlanStatus.ssid) == ssid)
        DisconnectWireless();
    return true;
}
void SetJoinFailure(int32_t status) {
    std::lock_guard<std::mutex> l(g_lock);
    // From 0 up, joins by key, button and PIN are refused and answer this status; a negative value
    // lets them be judged normally again.
    g_state.joinFailure = status;
}
void RunClock(int tickMs) {
    // Each tick is one simulated second whatever its real length: a tickMs of 1000 runs in real
    // time, 100 ten times as fast.
    TheWorld().Every(tickMs, [] { AdvanceRecorder(1); });
}

} // namespace sim::hgl
