/*
 * Keeps the timer ids, the schedules and each channel's guide events in process memory and answers
 * both the C calls and the simulator controls from them. A C call first passes through Enter,
 * whose non-zero code ends it, then takes g_lock and works on the shared lists. A change to timer
 * ids or schedules ends in SaveLocked, which writes the whole state as one image when a store is
 * open; if that fails the change stays in memory and the C call answers DB_NOT_KEPT. The schedule
 * list has to be sorted again after an insertion or a changed start, because the walk calls take
 * the first match. UseStore replaces ids and schedules with what a file holds, while guide events
 * are not written to it.
 */
#include "platform/db/db_sim.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"
#include "os/nvram.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Guards all the state below. It is not recursive: ByTimer, Sort, Add, SaveLocked and LoadLocked
// expect the caller to hold it, while Update and FirstEvent take it themselves.
std::mutex g_lock;
// Bit i is set while timer i is checked out. This is independent of g_schedules: a timer can have
// a schedule without being checked out, and the reverse.
std::bitset<DB_MAX_TIMERS> g_checkedOut;
std::vector<DB_SCHEDULED_SHOW> g_schedules; // kept in (start, schedule id) order
// Keyed by (major, minor). SetEvents leaves each list in start order, which FirstEvent depends on.
std::map<std::pair<int32_t, int32_t>, std::vector<sim::db::Event>> g_events;
// Starts at 32, so a schedule id can't be mistaken for a timer id (0 to 31). Deleting a schedule
// does not give its id back.
int32_t g_nextScheduleId = DB_MAX_TIMERS;
nvram::RecordFile g_store; // no path: the schedules are kept in memory only
bool SaveLocked();
const char* FieldProblem(const DB_SCHEDULED_SHOW& s);

// Defined after the state it clears, since globals of one file are constructed in the order they
// are defined. A reset also opens the store on an empty path, so later changes stay in memory.
struct Registrar {
    Registrar() {
        sim::OnReset([] {
            std::lock_guard<std::mutex> l(g_lock);
            g_checkedOut.reset();
            g_schedules.clear();
            g_events.clear();
            g_nextScheduleId = DB_MAX_TIMERS;
            g_store.Open("");
        });
    }
} g_registrar;

// Called before g_lock is taken, so nothing has been read or changed when a non-zero code sends
// the caller back.
int Enter(const char* name, std::initializer_list<int64_t> args) {
    return sim::Enter(name, nullptr, sim::ArgText(args));
}

// The id breaks ties between equal starts, which gives the walk one fixed order: (1000, 33),
// (1000, 35), (2000, 32).
void Sort() {
    std::sort(g_schedules.begin(), g_schedules.end(), [](const auto& a, const auto& b) {
        return std::pair(a.startSeconds, a.scheduleId) < std::pair(b.startSeconds, b.scheduleId);
    });
}

// The pointer goes into the vector, so it holds only under g_lock and until the list is next
// sorted, extended or erased from.
DB_SCHEDULED_SHOW* ByTimer(int32_t timerId) {
    for (auto& s : g_schedules)
        if (s.timerId == timerId)
            return &s;
    return nullptr;
}

// The schedule's id; kept false when the store could not write it.
int32_t Add(DB_SCHEDULED_SHOW show, bool* kept = nullptr) {
    // Whatever id the caller put in the record is overwritten. The counter moves on before the
    // save, because LoadLocked drops a schedule whose id is not below the header's next id.
    show.scheduleId = g_nextScheduleId++;
    g_schedules.push_back(show);
    Sort();
    const bool saved = SaveLocked();
    if (kept)
        *kept = saved;
    return show.scheduleId;
}

// Copies at most N - 1 bytes and writes no terminator, so the target must already be zeroed, as
// the callers' fresh records are. A 40-character name in the 37-byte field keeps 36 characters and
// the zero already there.
template <size_t N> void CopyText(char (&to)[N], const char* from) {
    std::memcpy(to, from, strnlen(from, N - 1));
}

// Shared body of the four single-field updates; the member pointer selects which field is written.
int Update(const char* name, int32_t timerId, int32_t value, int32_t DB_SCHEDULED_SHOW::*field) {
    if (int rc = Enter(name, {timerId, value}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    DB_SCHEDULED_SHOW* s = ByTimer(timerId);
    if (!s)
        return DB_ERROR;
    // The new value is tried in place so that FieldProblem can judge the whole record, and is put
    // back if refused: a duration of 90000 leaves the old one standing.
    const int32_t before = s->*field;
    s->*field = value;
    if (FieldProblem(*s)) {
        s->*field = before;
        return DB_ERROR;
    }
    // A new start can move the record within the list, so s must not be used after this.
    Sort();
    return SaveLocked() ? 0 : DB_NOT_KEPT;
}

// The first event of the channel's guide that matches.
template <class P> int FirstEvent(int32_t major, int32_t minor, DB_EVENT* out, P matches) {
    // As the list is in start order, the first match is also the earliest. The find adds no entry
    // for an unknown channel, and out is written only on a match.
    std::lock_guard<std::mutex> l(g_lock);
    auto c = g_events.find({major, minor});
    if (!out || c == g_events.end())
        return DB_ERROR;
    for (const auto& e : c->second)
        if (matches(e)) {
            *out = {};
            out->startSeconds = e.start;
            out->duration = e.duration;
            CopyText(out->title, e.title.c_str());
            CopyText(out->description, e.description.c_str());
            return 0;
        }
    return DB_ERROR;
}

// ---- The file that keeps the timer ids and the schedules across a restart of the set: a
// header frame (magic, checked-out ids, next schedule id, count) and a frame per schedule.

constexpr char kMagic[8] = {'T', 'V', 'S', 'C', 'H', 'E', 'D', '2'};
constexpr const char* kStoreFile = "/db_schedules.dat";
constexpr const char* kStoreName = "schedule store";

// Written to the file as raw bytes, as DB_SCHEDULED_SHOW is, and UseStore hands both sizes to
// Load; changing either struct changes the file format. checkedOut has exactly one bit for each of
// the 32 timers.
struct FileHeader {
    char magic[8];
    uint32_t checkedOut;
    int32_t nextScheduleId;
    uint32_t count;
};

// False when the change could not be kept (it stays in memory).
bool SaveLocked() {
    // Without a store there is nothing to write, and that counts as success.
    if (!g_store.Kept())
        return true;
    FileHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    // Timers 0 and 3 checked out give 1 + 8 = 9.
    h.checkedOut = uint32_t(g_checkedOut.to_ulong());
    h.nextScheduleId = g_nextScheduleId;
    h.count = uint32_t(g_schedules.size());
    std::vector<char> image;
    // The header has to be the first frame, ahead of the schedules. The whole state is rewritten
    // for each change.
    nvram::PutFrame(&image, &h, sizeof h);
    for (const DB_SCHEDULED_SHOW& s : g_schedules)
        nvram::PutFrame(&image, &s, sizeof s);
    return g_store.Save(kStoreName, image);
}

// A field filled to its last byte has no zero: strnlen then answers N, and the text is refused.
template <size_t N> bool Terminated(const char (&text)[N]) {
    return strnlen(text, N) < N;
}

// What makes a schedule one the database cannot hold; null when none.
const char* FieldProblem(const DB_SCHEDULED_SHOW& s) {
    if (s.timerId < 0 || s.timerId >= DB_MAX_TIMERS)
        return "no such timer";
    if (s.scheduleId < DB_MAX_TIMERS)
        return "schedule id out of range";
    // One full day, 86400 seconds, is still accepted, and so is 0.
    if (s.duration < 0 || s.duration > 86400)
        return "duration out of range";
    if (s.timesType < 0 || s.timesType > 7)
        return "repetition out of range";
    if (!Terminated(s.channelName) || !Terminated(s.title) || !Terminated(s.description))
        return "a text overruns its field";
    return nullptr;
}

// Takes what the file holds; a bad schedule is dropped alone. False when anything was damaged.
bool LoadLocked(const nvram::RecordFile::Loaded& loaded) {
    // Everything is gathered in locals and moved into the shared state at the end. The result
    // stays true only while the frames are whole, the header is good, its count matches and no
    // schedule is dropped.
    FileHeader h{};
    const bool header = nvram::TakeRecord(loaded.frames.header, &h) &&
                        std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.nextScheduleId >= DB_MAX_TIMERS;
    bool clean = loaded.frames.whole() && header && h.count == loaded.frames.records.size();
    if (loaded.frames.whole() && header && !clean)
        std::fprintf(stderr, "%s: %s holds %zu schedules, not the %u it counts\n", kStoreName,
                     g_store.Path().c_str(), loaded.frames.records.size(), h.count);
    std::vector<DB_SCHEDULED_SHOW> shows;
    std::bitset<DB_MAX_TIMERS> timers;
    // Ends above every schedule id taken, even without a header: kept ids 32 and 35 make the next
    // one 36.
    int32_t next = header ? h.nextScheduleId : DB_MAX_TIMERS;
    for (const auto& frame : loaded.frames.records) {
        DB_SCHEDULED_SHOW s{};
        if (!nvram::TakeRecord(frame, &s))
            continue;
        const char* problem = FieldProblem(s);
        if (!problem && header && s.scheduleId >= h.nextScheduleId)
            problem = "schedule id not given out yet";
        // Of two schedules with the same id or the same timer, the one that comes first in the
        // file is taken.
        if (!problem && std::any_of(shows.begin(), shows.end(),
                                    [&s](const DB_SCHEDULED_SHOW& o) { return o.scheduleId == s.scheduleId; }))
            problem = "a second schedule of the id";
        if (!problem && timers[size_t(s.timerId)])
            problem = "a second schedule of the timer";
        if (problem) {
            std::fprintf(stderr, "%s: schedule %d of timer %d in %s is dropped (%s)\n", kStoreName,
                         s.scheduleId, s.timerId, g_store.Path().c_str(), problem);
            clean = false;
            continue;
        }
        timers[size_t(s.timerId)] = true;
        next = std::max(next, s.scheduleId + 1);
        shows.push_back(s);
    }
    // Without its header the checked-out ids are those of the timers with a schedule.
    g_checkedOut = header ? std::bitset<DB_MAX_TIMERS>(h.checkedOut) : timers;
    g_nextScheduleId = next;
    g_schedules = std::move(shows);
    Sort();
    return clean;
}

} // namespace

extern "C" {

// Only reports the id and does not reserve it: until DB_CheckOut_Timer is called, a second call
// answers the same one.
int DB_Get_TimerId(int32_t* id) {
    if (int rc = Enter("DB_Get_TimerId", {}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    for (int32_t i = 0; i < DB_MAX_TIMERS; ++i)
        if (!g_checkedOut[i]) {
            if (!id)
                return DB_ERROR;
            *id = i;
            return 0;
        }
    return DB_ERROR;
}

int DB_CheckOut_Timer(int32_t id) {
    if (int rc = Enter("DB_CheckOut_Timer", {id}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // The range is tested first because the bitset's index operator does not check it. A timer
    // already checked out is refused.
    if (id < 0 || id >= DB_MAX_TIMERS || g_checkedOut[id])
        return DB_ERROR;
    g_checkedOut[id] = true;
    return SaveLocked() ? 0 : DB_NOT_KEPT;
}

int DB_CheckIn_Timer(int32_t id) {
    if (int rc = Enter("DB_CheckIn_Timer", {id}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    if (id < 0 || id >= DB_MAX_TIMERS)
        return DB_ERROR;
    // Checking in a timer that is already free succeeds too. Its schedule, if it has one, stays.
    g_checkedOut[id] = false;
    return SaveLocked() ? 0 : DB_NOT_KEPT;
}

int DB_Get_ScheduledID(int32_t timerId, int32_t* scheduleId) {
    if (int rc = Enter("DB_Get_ScheduledID", {timerId}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    const DB_SCHEDULED_SHOW* s = ByTimer(timerId);
    if (!s || !scheduleId)
        return DB_ERROR;
    *scheduleId = s->scheduleId;
    return 0;
}

int DB_Get_TimerId_By_ScheduledID(int32_t scheduleId, int32_t* timerId) {
    if (int rc = Enter("DB_Get_TimerId_By_ScheduledID", {scheduleId}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    if (!timerId)
        return DB_ERROR;
    for (const auto& s : g_schedules)
        if (s.scheduleId == scheduleId) {
            *timerId = s.timerId;
            return 0;
        }
    return DB_ERROR;
}

// Builds a complete record and checks it before touching the list, so a refused insert leaves the
// timer's present schedule in place.
int DB_Insert_Scheduled_Data(int32_t timerId, const DB_SCHEDULED_DATA* data) {
    if (int rc = Enter("DB_Insert_Scheduled_Data", {timerId}))
        return rc;
    if (!data || timerId < 0 || timerId >= DB_MAX_TIMERS)
        return DB_ERROR;
    std::tm tm{};
    tm.tm_sec = data->sec;
    tm.tm_min = data->min;
    tm.tm_hour = data->hour;
    tm.tm_mday = data->mday;
    tm.tm_mon = data->mon;
    tm.tm_year = data->year;
    // Lets mktime work out whether daylight saving applies; the isdst, wday and yday of the input
    // are not used.
    tm.tm_isdst = -1;
    DB_SCHEDULED_SHOW s{};
    s.flag = data->enabled;
    s.tuner = data->source;
    s.major = data->major;
    s.minor = data->minor;
    s.map = data->mapId;
    CopyText(s.channelName, data->channelName);
    CopyText(s.description, data->description);
    CopyText(s.title, data->title);
    s.duration = data->duration;
    // The fields are taken as local time and normalised by mktime, so 20:75 becomes 21:15.
    s.startSeconds = int32_t(std::mktime(&tm));
    s.status = 0;
    s.timerId = timerId;
    s.timesType = data->timesType;
    s.extra = 1;
    // The lowest valid id, there so that FieldProblem passes.
    s.scheduleId = DB_MAX_TIMERS; // given by Add
    if (FieldProblem(s))
        return DB_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    // Keeps one schedule for the timer. The replacement gets a new id: if timer 3 had schedule 32,
    // it may now have 33.
    std::erase_if(g_schedules, [timerId](const auto& x) { return x.timerId == timerId; });
    bool kept = true;
    Add(s, &kept);
    return kept ? 0 : DB_NOT_KEPT;
}

int DB_Update_Scheduled_Show_Dayofweek(int32_t timerId, int32_t timesType) {
    return Update("DB_Update_Scheduled_Show_Dayofweek", timerId, timesType, &DB_SCHEDULED_SHOW::timesType);
}
int DB_Update_Scheduled_Show_Duration(int32_t timerId, int32_t duration) {
    return Update("DB_Update_Scheduled_Show_Duration", timerId, duration, &DB_SCHEDULED_SHOW::duration);
}
int DB_Update_Scheduled_Show_Starttime(int32_t timerId, int32_t seconds) {
    return Update("DB_Update_Scheduled_Show_Starttime", timerId, seconds, &DB_SCHEDULED_SHOW::startSeconds);
}
int DB_Update_Scheduled_Show_TunerId(int32_t timerId, int32_t tuner) {
    return Update("DB_Update_Scheduled_Show_TunerId", timerId, tuner, &DB_SCHEDULED_SHOW::tuner);
}

int DB_Delete_Scheduled_Event_Via_Starttime(int32_t seconds) {
    if (int rc = Enter("DB_Delete_Scheduled_Event_Via_Starttime", {seconds}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // A schedule starting exactly at seconds stays. Checked-out timer ids are not touched.
    if (std::erase_if(g_schedules, [seconds](const auto& s) { return s.startSeconds < seconds; }) == 0)
        return 0; // nothing deleted, nothing to write
    return SaveLocked() ? 0 : DB_NOT_KEPT;
}

int DB_Get_First_Scheduled_Show(int32_t seconds, DB_SCHEDULED_SHOW* show) {
    if (int rc = Enter("DB_Get_First_Scheduled_Show", {seconds}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // The list order makes the first match the earliest. A null show matches nothing and ends in
    // DB_ERROR.
    for (const auto& s : g_schedules)
        if (s.startSeconds >= seconds && show) {
            *show = s;
            return 0;
        }
    return DB_ERROR;
}

int DB_Get_Scheduled_Show_Next(int32_t seconds, int32_t scheduleId, DB_SCHEDULED_SHOW* show) {
    if (int rc = Enter("DB_Get_Scheduled_Show_Next", {seconds, scheduleId}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // Comparing start and id together visits shows that share a start: after (1000, 33) comes
    // (1000, 35), then (2000, 32). The schedule last read need not exist any more for the walk to
    // go on.
    for (const auto& s : g_schedules)
        if (std::pair(s.startSeconds, s.scheduleId) > std::pair(seconds, scheduleId) && show) {
            *show = s;
            return 0;
        }
    return DB_ERROR;
}

int DB_Get_Scheduled_Show_Freq(int32_t seconds, int32_t major, int32_t minor, int32_t tuner, int32_t medium,
                               DB_SCHEDULED_SHOW* show) {
    if (int rc = Enter("DB_Get_Scheduled_Show_Freq", {seconds, major, minor, tuner, medium}))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // The tuner and medium are passed to Enter but play no part in the match.
    for (const auto& s : g_schedules)
        if (s.startSeconds == seconds && s.major == major && s.minor == minor && show) {
            *show = s;
            return 0;
        }
    return DB_ERROR;
}

int DB_Get_Program_Info(int32_t major, int32_t minor, uint32_t seconds, int32_t tuner, int32_t medium,
                        DB_EVENT* event) {
    if (int rc = Enter("DB_Get_Program_Info", {major, minor, seconds, tuner, medium}))
        return rc;
    return FirstEvent(major, minor, event, [seconds](const sim::db::Event& e) {
        // The start is compared first so that the unsigned subtraction cannot wrap. An event at
        // 1000 lasting 60 seconds matches up to 1059 and not at 1060; a duration of 0 or less
        // counts as one second.
        return e.start <= seconds && seconds - e.start < uint32_t(std::max(e.duration, 1));
    });
}

int DB_Get_Program_Info_Next(int32_t major, int32_t minor, uint32_t start, int32_t tuner, int32_t medium,
                             DB_EVENT* event) {
    if (int rc = Enter("DB_Get_Program_Info_Next", {major, minor, start, tuner, medium}))
        return rc;
    // Strictly later, so passing the start of the event just read moves on to the next.
    return FirstEvent(major, minor, event, [start](const sim::db::Event& e) { return e.start > start; });
}

} // extern "C"

namespace sim::db {

void SetEvents(int32_t major, int32_t minor, const std::vector<Event>& events) {
    std::lock_guard<std::mutex> l(g_lock);
    auto& list = g_events[{major, minor}];
    list = events;
    // Stable, so events with the same start keep the order in which they were given.
    std::stable_sort(list.begin(), list.end(),
                     [](const Event& a, const Event& b) { return a.start < b.start; });
}

std::vector<DB_SCHEDULED_SHOW> Schedules() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_schedules;
}

int32_t AddSchedule(DB_SCHEDULED_SHOW show) {
    std::lock_guard<std::mutex> l(g_lock);
    return Add(show);
}

bool DeleteSchedule(int32_t scheduleId) {
    std::lock_guard<std::mutex> l(g_lock);
    if (std::erase_if(g_schedules, [scheduleId](const auto& s) { return s.scheduleId == scheduleId; }) == 0)
        return false;
    SaveLocked();
    return true;
}

bool UseStore(const std::string& root) {
    std::lock_guard<std::mutex> l(g_lock);
    g_store.Open(root.empty() ? std::string() : root + kStoreFile);
    const auto loaded =
        g_store.Load(kStoreName, sizeof(FileHeader), sizeof(DB_SCHEDULED_SHOW), "the whole records are kept");
    if (!loaded.found)
        return true; // nothing kept yet
    const bool clean = LoadLocked(loaded);
    // After damage, or a load from the backup, the file is rewritten at once from what was taken,
    // instead of waiting for the next change.
    if (!clean || loaded.backup) {
        g_store.Touch(); // the file is written again as it now stands
        SaveLocked();
    }
    return clean && !loaded.backup;
}

bool UpdateSchedule(const DB_SCHEDULED_SHOW& show) {
    std::lock_guard<std::mutex> l(g_lock);
    if (FieldProblem(show))
        return false;
    for (auto& s : g_schedules)
        if (s.scheduleId == show.scheduleId) {
            s = show;
            // Moves the records, so the loop must not continue after it; the return that follows
            // sees to that.
            Sort();
            return SaveLocked();
        }
    return false;
}

bool CheckedOut(int32_t timerId) {
    std::lock_guard<std::mutex> l(g_lock);
    return timerId >= 0 && timerId < DB_MAX_TIMERS && g_checkedOut[timerId];
}

std::string Description(int32_t timerId) {
    std::lock_guard<std::mutex> l(g_lock);
    const DB_SCHEDULED_SHOW* s = ByTimer(timerId);
    // The length is bounded by the field, so a text without a zero is not read past its end.
    return s ? std::string(s->description, strnlen(s->description, sizeof s->description)) : std::string();
}

} // namespace sim::db
