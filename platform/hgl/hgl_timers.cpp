// The middleware's timer slots: records by timer id, the checks HGL_SetTimer makes of an enabled
// recording timer (slot, duration, start of a once timer, overlap on its tuner), and the file
// that keeps them across a restart of the simulated set.
#include "platform/hgl/hgl_timers.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_world.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"
#include "os/nvram.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

namespace {

std::mutex g_lock;
std::map<int32_t, HGL_TIMER_RECORD> g_timers;
nvram::RecordFile g_store; // no path: the records are kept in memory only

constexpr char kMagic[8] = {'T', 'V', 'T', 'I', 'M', 'E', 'R', '2'};
constexpr const char* kStoreFile = "/hgl_timers.dat";
constexpr const char* kStoreName = "timer store";
constexpr int64_t kWeek = 7 * 1440;

struct Header {
    char magic[8];
    uint32_t count;
};

struct Entry {
    int32_t id;
    HGL_TIMER_RECORD record;
};

struct Registrar {
    Registrar() {
        sim::OnReset([] {
            std::lock_guard<std::mutex> l(g_lock);
            g_timers.clear();
            g_store.Open("");
        });
    }
} g_registrar;

bool InRange(int32_t id) {
    return id >= 0 && id < HGL_MAX_SCHEDULES;
}

// False when the change could not be kept (it stays in memory).
bool SaveLocked() {
    if (!g_store.Kept())
        return true;
    Header h{};
    std::copy(kMagic, kMagic + sizeof kMagic, h.magic);
    h.count = uint32_t(g_timers.size());
    std::vector<char> image;
    nvram::PutFrame(&image, &h, sizeof h);
    for (const auto& [id, record] : g_timers) {
        const Entry e{id, record};
        nvram::PutFrame(&image, &e, sizeof e);
    }
    return g_store.Save(kStoreName, image);
}

// ---- The checks of an enabled recording timer

bool IsRecordingTimer(const HGL_TIMER_RECORD& r) {
    const int32_t sourceType = r.reserved[1];
    return r.enabled && (sourceType == 1 || sourceType == 2);
}

// Minutes since 1970 of a broken-down local time, read as it stands.
int64_t Minutes(const HGL_LOCAL_TIME& t) {
    std::tm tm{};
    tm.tm_year = t.year, tm.tm_mon = t.mon, tm.tm_mday = t.mday, tm.tm_hour = t.hour, tm.tm_min = t.min;
    return int64_t(timegm(&tm)) / 60;
}

int32_t Tuner(const HGL_TIMER_RECORD& r) {
    return r.source != 0 ? 1 : 0;
}

bool IsOnce(const HGL_TIMER_RECORD& r) {
    return r.timesType == 4;
}

// The minutes the tuner is taken: [begin, end) around the start, with the margins.
struct Span {
    int64_t begin, end;
};

Span Busy(const HGL_TIMER_RECORD& r, int64_t start) {
    return {start - r.reserved[3] / 60, start + (int64_t(r.duration) + r.reserved[4] + 59) / 60};
}

// The spans of a timer within the week (minute 0 = Sunday 00:00); a once timer has its day only.
std::vector<Span> WeekSpans(const HGL_TIMER_RECORD& r) {
    const int64_t start = Minutes(r.startTime);
    const int64_t tod = ((start % 1440) + 1440) % 1440;
    const int64_t days = start >= 0 ? start / 1440 : (start - 1439) / 1440;
    const int32_t weekday = int32_t(((days + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
    const uint32_t mask = IsOnce(r) || (r.days & 0x7F) == 0 ? 1u << weekday : uint32_t(r.days) & 0x7F;
    std::vector<Span> spans;
    for (int32_t d = 0; d < 7; ++d)
        if (mask & (1u << d))
            spans.push_back(Busy(r, d * 1440 + tod));
    return spans;
}

bool Meet(Span a, Span b) {
    return a.begin < b.end && b.begin < a.end;
}

bool Overlap(const HGL_TIMER_RECORD& a, const HGL_TIMER_RECORD& b) {
    if (IsOnce(a) && IsOnce(b))
        return Meet(Busy(a, Minutes(a.startTime)), Busy(b, Minutes(b.startTime)));
    for (Span x : WeekSpans(a))
        for (Span y : WeekSpans(b))
            for (int64_t shift : {-kWeek, int64_t(0), kWeek})
                if (Meet(x, {y.begin + shift, y.end + shift}))
                    return true;
    return false;
}

// What makes a record one the middleware cannot hold, whatever the timer does; null when none.
const char* FieldProblem(const HGL_TIMER_RECORD& r) {
    const HGL_LOCAL_TIME& t = r.startTime;
    if (r.enabled != 0 && r.enabled != 1)
        return "enabled is neither 0 nor 1";
    if (r.duration < 0 || r.duration > HGL_TIMER_MAX_DURATION)
        return "duration out of range";
    if (r.days < 0 || r.days > 0x7F)
        return "days out of range";
    if (t.sec < 0 || t.sec > 60 || t.min < 0 || t.min > 59 || t.hour < 0 || t.hour > 23 || t.mday < 0 ||
        t.mday > 31 || t.mon < 0 || t.mon > 11 || t.year < 0 || t.year > HGL_TIMER_MAX_YEAR)
        return "start time out of range";
    if (r.volume < 0 || r.volume > 100)
        return "volume out of range";
    if (r.timesType < 0 || r.timesType > 7)
        return "repetition out of range";
    return nullptr;
}

int CheckLocked(int32_t id, const HGL_TIMER_RECORD& r, bool checkStart = true) {
    if (FieldProblem(r))
        return HGL_TIMER_BAD_FIELD;
    if (!IsRecordingTimer(r))
        return 0;
    if (r.duration < HGL_TIMER_MIN_DURATION || r.duration > HGL_TIMER_MAX_DURATION)
        return HGL_TIMER_BAD_DURATION;
    const int64_t now = Minutes(sim::hgl::LocalTime());
    if (checkStart && IsOnce(r) && Minutes(r.startTime) <= now)
        return HGL_TIMER_START_PASSED;
    for (const auto& [other, o] : g_timers) {
        if (other == id || !IsRecordingTimer(o) || Tuner(o) != Tuner(r))
            continue;
        if (IsOnce(o) && Busy(o, Minutes(o.startTime)).end <= now)
            continue; // over: its slot is free again
        if (Overlap(r, o))
            return HGL_TIMER_OVERLAPPED;
    }
    return 0;
}

constexpr int64_t kDay = 86400;

int64_t DayOf(int64_t seconds) {
    return seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay;
}

// Whether a timer records on the day (days since 1970) at its time of day.
bool RecordsOn(const HGL_TIMER_RECORD& r, int64_t day) {
    const int64_t start = Minutes(r.startTime) * 60;
    if (IsOnce(r) || (r.days & 0x7F) == 0)
        return day == DayOf(start);
    const int32_t weekday = int32_t(((day + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
    return day >= DayOf(start) && (r.days & (1 << weekday)) != 0;
}

} // namespace

extern "C" {

int HGL_GetTimer(int32_t timerId, HGL_TIMER_RECORD* record) {
    if (int rc = sim::Enter("HGL_GetTimer", nullptr, sim::ArgText({timerId})))
        return rc;
    return sim::hgl::TimerRecord(timerId, record) ? 0 : HGL_ERROR;
}

int HGL_SetTimer(int32_t timerId, const HGL_TIMER_RECORD* record) {
    if (int rc = sim::Enter("HGL_SetTimer", nullptr, sim::ArgText({timerId})))
        return rc;
    if (!InRange(timerId))
        return HGL_TIMER_NO_SLOT;
    if (!record)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    if (int rc = CheckLocked(timerId, *record))
        return rc;
    g_timers[timerId] = *record;
    return SaveLocked() ? 0 : HGL_TIMER_NOT_KEPT;
}

} // extern "C"

namespace sim::hgl {

void SetTimer(int32_t timerId, const HGL_TIMER_RECORD& record) {
    std::lock_guard<std::mutex> l(g_lock);
    g_timers[timerId] = record;
    SaveLocked();
}

bool TimerRecord(int32_t timerId, HGL_TIMER_RECORD* record) {
    std::lock_guard<std::mutex> l(g_lock);
    auto t = g_timers.find(timerId);
    if (!record || t == g_timers.end())
        return false;
    *record = t->second;
    return true;
}

void ReachTimers(int64_t from, int64_t to) {
    if (to <= from)
        return;
    std::vector<int32_t> due;
    {
        std::lock_guard<std::mutex> l(g_lock);
        for (const auto& [id, r] : g_timers) {
            if (!IsRecordingTimer(r))
                continue;
            const int64_t timeOfDay = Minutes(r.startTime) * 60 - DayOf(Minutes(r.startTime) * 60) * kDay;
            for (int64_t day = DayOf(from + kTimerWarningSeconds); day <= DayOf(to + kTimerWarningSeconds);
                 ++day) {
                const int64_t warning = day * kDay + timeOfDay - kTimerWarningSeconds;
                if (warning > from && warning <= to && RecordsOn(r, day)) {
                    due.push_back(id);
                    break;
                }
            }
        }
    }
    for (int32_t id : due)
        sim::hgl::Raise(kEventTimerRecordWarning, sim::hgl::Payload({id}).Bytes());
}

int64_t TimerRecordingEnd(int32_t timerId, int64_t now) {
    HGL_TIMER_RECORD r{};
    if (!TimerRecord(timerId, &r))
        return 0;
    const int64_t start = Minutes(r.startTime) * 60;
    int64_t occurrence = IsOnce(r) ? start : DayOf(now) * kDay + (start - DayOf(start) * kDay);
    // Started early (after the warning, or by its start-early margin): the occurrence is the next one.
    if (!IsOnce(r) && occurrence + r.duration <= now)
        occurrence += kDay;
    return occurrence + r.duration + r.reserved[4];
}

void FillFreeTimerSlots() {
    std::lock_guard<std::mutex> l(g_lock);
    for (int32_t id = 0; id < HGL_MAX_SCHEDULES; ++id) {
        if (g_timers.count(id))
            continue;
        HGL_TIMER_RECORD r{};
        r.duration = 3600;
        r.source = -1;
        r.major = -2;
        r.minor = -2;
        r.volume = 30;
        r.reserved[2] = 2; // the medium the set is on
        g_timers[id] = r;
    }
    SaveLocked();
}

bool UseTimerStore(const std::string& root) {
    std::lock_guard<std::mutex> l(g_lock);
    g_store.Open(root.empty() ? std::string() : root + kStoreFile);
    const auto loaded = g_store.Load(kStoreName, sizeof(Header), sizeof(Entry), "the whole records are kept");
    if (!loaded.found)
        return true; // nothing kept yet
    Header h{};
    const bool header = nvram::TakeRecord(loaded.frames.header, &h) &&
                        std::equal(kMagic, kMagic + sizeof kMagic, h.magic);
    bool clean = loaded.frames.whole() && header && h.count == loaded.frames.records.size();
    if (loaded.frames.whole() && header && !clean)
        std::fprintf(stderr, "%s: %s holds %zu timers, not the %u it counts\n", kStoreName,
                     g_store.Path().c_str(), loaded.frames.records.size(), h.count);
    // Each record is checked as a new one would be, in slot order: a bad one is dropped alone.
    // A once timer whose start passed while the set was off is no fault of the record.
    std::vector<Entry> entries;
    for (const auto& frame : loaded.frames.records) {
        Entry e{};
        if (nvram::TakeRecord(frame, &e))
            entries.push_back(e);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    std::map<int32_t, HGL_TIMER_RECORD> kept;
    for (const Entry& e : entries) {
        const char* problem = nullptr;
        if (!InRange(e.id))
            problem = "no such slot";
        else if (kept.count(e.id))
            problem = "a second record of the slot";
        else if (const char* field = FieldProblem(e.record))
            problem = field;
        else {
            std::swap(g_timers, kept); // checked against the records taken so far
            const int rc = CheckLocked(e.id, e.record, false);
            std::swap(g_timers, kept);
            if (rc == HGL_TIMER_BAD_DURATION)
                problem = "duration out of range";
            else if (rc == HGL_TIMER_OVERLAPPED)
                problem = "overlaps another recording timer";
        }
        if (problem) {
            std::fprintf(stderr, "%s: the record of timer %d in %s is dropped (%s)\n", kStoreName, e.id,
                         g_store.Path().c_str(), problem);
            clean = false;
            continue;
        }
        kept[e.id] = e.record;
    }
    for (const auto& [id, record] : kept)
        g_timers[id] = record;
    if (!clean || loaded.backup) {
        g_store.Touch(); // the file is written again as it now stands
        SaveLocked();
    }
    return clean && !loaded.backup;
}

bool UseTimerStores(const std::string& root) {
    bool clean = UseTimerStore(root);
    clean = sim::db::UseStore(root) && clean;
    // The timer is written before its schedule: a schedule that does not match its timer missed
    // the timer's last change, and follows it now.
    for (DB_SCHEDULED_SHOW s : sim::db::Schedules()) {
        HGL_TIMER_RECORD t{};
        if (!TimerRecord(s.timerId, &t))
            continue;
        std::tm tm{};
        tm.tm_sec = t.startTime.sec, tm.tm_min = t.startTime.min, tm.tm_hour = t.startTime.hour;
        tm.tm_mday = t.startTime.mday, tm.tm_mon = t.startTime.mon, tm.tm_year = t.startTime.year;
        tm.tm_isdst = -1;
        const DB_SCHEDULED_SHOW before = s;
        s.startSeconds = int32_t(std::mktime(&tm));
        s.duration = t.duration;
        s.timesType = t.timesType;
        s.major = t.major;
        s.minor = t.minor;
        s.flag = t.enabled;
        if (std::memcmp(&before, &s, sizeof s) == 0)
            continue;
        std::fprintf(stderr, "timer store: the schedule of timer %d did not match the timer; it follows it\n",
                     s.timerId);
        sim::db::UpdateSchedule(s);
        clean = false;
    }
    return clean;
}

} // namespace sim::hgl
