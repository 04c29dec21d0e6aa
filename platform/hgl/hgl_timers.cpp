// The middleware's timer slots: records by timer id, the checks HGL_SetTimer makes of an enabled
// recording timer (slot, duration, start of a once timer, overlap on its tuner), and the file
// that keeps them across a restart of the simulated set.
#include "platform/hgl/hgl_timers.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/hgl/hgl_world.h"
#include "platform/hgl/store_file.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"

#include <cstdio>
#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

namespace {

std::mutex g_lock;
std::map<int32_t, HGL_TIMER_RECORD> g_timers;
std::string g_storePath; // "" keeps the records in memory only

constexpr char kMagic[8] = {'T', 'V', 'T', 'I', 'M', 'E', 'R', '1'};
constexpr const char* kStoreFile = "/hgl_timers.dat";
constexpr int64_t kWeek = 7 * 1440;

struct Entry {
    int32_t id;
    HGL_TIMER_RECORD record;
};

struct Registrar {
    Registrar() {
        sim::OnReset([] {
            std::lock_guard<std::mutex> l(g_lock);
            g_timers.clear();
            g_storePath.clear();
        });
    }
} g_registrar;

bool InRange(int32_t id) {
    return id >= 0 && id < HGL_MAX_SCHEDULES;
}

void SaveLocked() {
    if (g_storePath.empty())
        return;
    std::vector<char> bytes(kMagic, kMagic + sizeof kMagic);
    sim::PutRecord(&bytes, uint32_t(g_timers.size()));
    for (const auto& [id, record] : g_timers)
        sim::PutRecord(&bytes, Entry{id, record});
    sim::WriteWholeFile(g_storePath, bytes);
}

// The file's records, or false when it is damaged.
bool Parse(const std::vector<char>& bytes, std::vector<Entry>* entries) {
    size_t at = sizeof kMagic;
    uint32_t count = 0;
    if (bytes.size() < sizeof kMagic || !std::equal(kMagic, kMagic + sizeof kMagic, bytes.begin()) ||
        !sim::TakeRecord(bytes, &at, &count) || count > HGL_MAX_SCHEDULES)
        return false;
    entries->resize(count);
    for (Entry& e : *entries)
        if (!sim::TakeRecord(bytes, &at, &e) || !InRange(e.id))
            return false;
    return at == bytes.size();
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

int CheckLocked(int32_t id, const HGL_TIMER_RECORD& r) {
    if (!IsRecordingTimer(r))
        return 0;
    if (r.duration < HGL_TIMER_MIN_DURATION || r.duration > HGL_TIMER_MAX_DURATION)
        return HGL_TIMER_BAD_DURATION;
    const int64_t now = Minutes(sim::hgl::LocalTime());
    if (IsOnce(r) && Minutes(r.startTime) <= now)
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
    SaveLocked();
    return 0;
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
    std::vector<char> bytes;
    if (!sim::OpenStoreFile(root, kStoreFile, &g_storePath, &bytes))
        return true; // nothing kept yet
    std::vector<Entry> entries;
    if (!Parse(bytes, &entries)) {
        std::fprintf(stderr, "middleware: the timer file %s is damaged; its timers are ignored\n",
                     g_storePath.c_str());
        return false;
    }
    for (const Entry& e : entries)
        g_timers[e.id] = e.record;
    return true;
}

} // namespace sim::hgl
