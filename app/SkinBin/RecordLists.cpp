/*
 * Turns rows of the database and the middleware into collected objects that screens can list. Each
 * load by count empties its slots first, then reads row by row and stores one new object per row,
 * so a failed first read leaves an empty list and not the old one. The event holder also keeps a
 * cursor and a page index between calls: the load by count sets them and the page load goes on
 * from there. Times arrive as network seconds or as local clock seconds, each with its own
 * conversion, and LocalSeconds turns a broken-down time back into seconds for database keys.
 */
#include "app/SkinBin/RecordLists.h"
#include "app/Common/Calendar.h"
#include "app/Wrapper/Wrapper.h"
#include "platform/db/db.h"
#include "platform/hgl/hgl_record.h"
#include "platform/hgl/hgl_world.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

JQ_CLASS_TABLE(SkinBin::RecordData, "SkinBin::RecordData")
JQ_CLASS_TABLE(SkinBin::RecordedShowData, "SkinBin::RecordedShowData")
JQ_CLASS_TABLE(SkinBin::ScheduledRecordData, "SkinBin::ScheduledRecordData")
JQ_CLASS_TABLE(SkinBin::DB_ScheduledInfo, "SkinBin::DB_ScheduledInfo")
JQ_CLASS_TABLE(SkinBin::RecordIds, "SkinBin::RecordIds")
JQ_CLASS_TABLE(SkinBin::DB_RecordedInfo, "SkinBin::DB_RecordedInfo")
JQ_CLASS_TABLE(SkinBin::EPGEventsInfo_DB, "SkinBin::EPGEventsInfo_DB")
JQ_CLASS_TABLE(SkinBin::TimeshiftStatus, "SkinBin::TimeshiftStatus")
JQ_CLASS_TABLE(SkinBin::USBDiskStatus, "SkinBin::USBDiskStatus")

namespace SkinBin {

namespace {

using ::Wrapper::FieldText;

// For network seconds only; clock seconds go through NewLocalTime(time_t). A failed conversion
// hands on an all-zero time, not whatever the call may have half written.
Structures::LocalTime* NewNetworkTime(uint32_t seconds) {
    HGL_LOCAL_TIME t{};
    if (HGL_NetworkSeconds2LocalTime(seconds, &t) != 0)
        t = {};
    return ::Wrapper::NewLocalTime(t);
}

// The flags are reduced to 0 or 1: a flag of 2 gives 1, a negative one gives 0. Each text goes
// with the size of its own field, which bounds the read.
RecordedShowData* NewRecordedShow(const HGL_RECORDED_SHOW& s) {
    auto* r = JqNew<RecordedShowData>();
    r->HasCC = s.flag > 0 ? 1 : 0;
    r->Rating = s.value;
    r->TunerId = s.tuner;
    r->Major = s.major;
    r->Minor = s.minor;
    r->RecordStartTime = NewLocalTime(s.endSeconds);
    r->MapId = s.map;
    r->Name = FieldText(s.texts[0], sizeof s.texts[0]);
    r->Description = FieldText(s.texts[1], sizeof s.texts[1]);
    r->RecordDuration = s.word;
    r->Duration = s.duration;
    r->ProgramStartTime = NewLocalTime(s.startSeconds);
    r->ProgramTitle = FieldText(s.title, sizeof s.title);
    r->Status = s.status;
    r->HasProgramInfo = s.flag2 > 0 ? 1 : 0;
    r->RecordId = s.id;
    r->FileName = FieldText(s.path, sizeof s.path);
    return r;
}

} // namespace

XString LongFieldText(const char* field, size_t size) {
    return JqNewStringUtf8N(field, size);
}

int32_t CurrentTuner() {
    // The first argument is the answer when the middleware gives none.
    return ::Wrapper::Wrapper::MwGet(2, HGL_GetCurrent_TunerId);
}

int32_t CurrentMedium() {
    return ::Wrapper::Wrapper::MwGet(1, HGL_GetMedium);
}

// The fields keep the C library's bases: months from 0 and years from 1900. LocalSeconds counts on
// the same bases for the way back.
Structures::LocalTime* NewLocalTime(time_t seconds) {
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return ::Wrapper::NewLocalTime({tm.tm_sec, tm.tm_min, tm.tm_hour, tm.tm_mday, tm.tm_mon, tm.tm_year,
                                    tm.tm_wday, tm.tm_yday, tm.tm_isdst});
}

namespace {

// Seconds from 1970-01-01 00:00 of a calendar time without a zone, its fields normalised as
// mktime normalises them (a month past 11 is in the next year, a day 0 the month's last...).
int64_t CalendarSeconds(int64_t year, int64_t mon, int64_t day, int64_t hour, int64_t min, int64_t sec) {
    // All in 64 bits, so no step overflows for calendar years. For 1970, month 0, day 2, 01:00:00
    // it is one day and one hour: (1 * 24 + 1) * 3600 = 90000.
    return ((Calendar::DaysFromCivil(year, mon, day) * 24 + hour) * 60 + min) * 60 + sec;
}

// The UTC offset at t, false when the C library cannot break t down.
bool OffsetAt(time_t t, long* offset) {
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return false;
    *offset = tm.tm_gmtoff;
    return true;
}

} // namespace

// mktime looks at the zone file on every call (a stat of /etc/localtime): this reads the zone
// again only when TZ changes, as mktime would see it. Where the offset is the same a day either
// side of the answer, the local time has that one reading, which is mktime's; near a change of
// offset (an hour skipped or read twice) mktime itself answers.
time_t LocalSeconds(const Structures::LocalTime* time) {
    // A null time gives 0, the same number as the epoch itself.
    if (!time)
        return 0;
    struct Zone {
        bool known = false;
        std::string tz;
        bool tzSet = false;
        long offset = 0;
    };
    // One cache per thread, so the zone needs no lock; a new thread starts unknown and asks mktime
    // first.
    thread_local Zone zone;
    const char* tz = std::getenv("TZ");
    // An unset TZ and an empty one are different settings, hence the separate tzSet. After a
    // change the old offset is dropped, so the next answer comes from mktime.
    if (!zone.known || zone.tzSet != (tz != nullptr) || (tz && zone.tz != tz)) {
        tzset();
        zone.known = false;
        zone.tzSet = tz != nullptr;
        zone.tz = tz ? tz : "";
    }
    constexpr time_t kDay = 24 * 60 * 60;
    // The local fields read as if they were UTC; taking the zone's offset away gives the real
    // time. At an offset of -18000, local midnight of 1970-01-01 has calendar 0 and t = 18000.
    const int64_t calendar = CalendarSeconds(int64_t(time->year) + 1900, time->mon, time->day, time->hour,
                                             time->min, time->sec);
    if (zone.known) {
        const time_t t = time_t(calendar - zone.offset);
        long at = 0, before = 0, after = 0;
        // The cached offset is only a guess for this date. If it was learnt in winter and the date
        // is in summer, the offset at t differs, the test fails and mktime below answers and
        // teaches the new offset.
        if (OffsetAt(t, &at) && at == zone.offset && OffsetAt(t - kDay, &before) && before == at &&
            OffsetAt(t + kDay, &after) && after == at)
            return t;
    }
    std::tm tm{};
    tm.tm_sec = time->sec;
    tm.tm_min = time->min;
    tm.tm_hour = time->hour;
    tm.tm_mday = time->day;
    tm.tm_mon = time->mon;
    tm.tm_year = time->year;
    // Lets mktime find out for itself whether daylight saving holds; the dst field of the given
    // time is not used.
    tm.tm_isdst = -1;
    const time_t t = std::mktime(&tm);
    // A result of -1 is mktime's error value, so no offset is learnt from it. Otherwise the offset
    // is what mktime applied: calendar 0 and t = 18000 give -18000.
    if (t != time_t(-1)) {
        zone.offset = long(calendar - int64_t(t));
        zone.known = true;
    }
    return t;
}

Structures::EventInfo* NewEventInfo(const DB_EVENT& e) {
    auto* r = JqNew<Structures::EventInfo>();
    r->Flags[0] = e.flags[0];
    r->Flags[1] = e.flags[1];
    r->StartTime = NewNetworkTime(e.startSeconds);
    r->Word = e.duration;
    r->Title = FieldText(e.title, sizeof e.title);
    r->Description = LongFieldText(e.description, sizeof e.description);
    r->Rating[0] = e.rating[0];
    r->Rating[1] = e.rating[1];
    // DB_GetNextProgramInfo casts this back to uint32_t, so starts past the signed range survive:
    // 3000000000 is kept as -1294967296 and comes back unchanged.
    r->Words[0] = int32_t(e.startSeconds); // the guide walks on from here
    return r;
}

// Reports the two times held by plain pointers. The derived records add no such pointers and so
// inherit this; a new object pointer in one of them needs marking too, or its object could be
// collected while in use.
void RecordData::Mark() {
    JqMarkObject(RecordStartTime);
    JqMarkObject(ProgramStartTime);
    XObject::Mark();
}

ScheduledRecordData::ScheduledRecordData(XObject* owner, intptr_t arg) : RecordData(owner, arg) {}

// RecordStartTime is not set here and stays null in a new record, so readers of the shared base
// fields must expect that.
void ScheduledRecordData::Fill(const DB_SCHEDULED_SHOW& s) {
    HasCC = s.flag > 0 ? 1 : 0;
    Rating = s.value;
    TunerId = s.tuner;
    Major = s.major;
    Minor = s.minor;
    MapId = s.map;
    Name = FieldText(s.channelName, sizeof s.channelName);
    Description = LongFieldText(s.description, sizeof s.description);
    RecordDuration = s.word;
    Duration = s.duration;
    ProgramStartTime = NewLocalTime(s.startSeconds);
    ProgramTitle = FieldText(s.title, sizeof s.title);
    Status = s.status;
    TimerId = s.timerId;
    TimesType = s.timesType;
    Extra = s.extra;
    RecordId = s.scheduleId;
}

void DB_ScheduledInfo::Mark() {
    JqMarkObjects(Records, kCapacity);
    XObject::Mark();
}

void DB_ScheduledInfo::GetEventInfoByCount(int32_t n) {
    std::fill(std::begin(Records), std::end(Records), nullptr);
    Count = 0;
    HGL_LOCAL_TIME now{};
    const bool clock = HGL_GetLocalTime(&now) == 0;
    const int32_t seconds = int32_t(LocalSeconds(::Wrapper::NewLocalTime(now)));
    // The list never shows a schedule that lies in the past; without a clock nothing is known to be.
    if (clock)
        DB_Delete_Scheduled_Event_Via_Starttime(seconds);
    HGL_Check_Update_Scheduled_Data_Status();
    // More than the holder keeps is not read.
    const int32_t limit = std::clamp(n, 0, kCapacity);
    DB_SCHEDULED_SHOW show{};
    // The zero limit must be caught here, because the loop below stores a record before it first
    // tests the limit. A negative n has already become 0.
    if (limit == 0 || DB_Get_First_Scheduled_Show(seconds, &show) != 0)
        return;
    // The show just read is both the source of the record and the key of the next read, so Fill
    // has to run before the struct is overwritten. Count grows with each stored record, which
    // leaves no empty slot below it.
    do {
        auto* r = JqNew<ScheduledRecordData>();
        r->Fill(show);
        Records[Count++] = r;
    } while (Count < limit && DB_Get_Scheduled_Show_Next(show.startSeconds, show.scheduleId, &show) == 0);
}

void DB_RecordedInfo::Mark() {
    JqMarkObjects(Records, kCapacity);
    XObject::Mark();
}

void DB_RecordedInfo::GetEventInfoByCount() {
    std::fill(std::begin(Records), std::end(Records), nullptr);
    Count = 0;
    auto* ids = JqNew<RecordIds>();
    int32_t count = 0;
    if (HGL_Get_All_Recorded_Show_Counts(&count, ids->Ids) != 0)
        return;
    // Bounds the loop to the id array, which has the same capacity. Count covers unreadable shows
    // as well: with three ids and the second unreadable it is 3 and Records[1] is null, so readers
    // must test each slot.
    Count = std::clamp(count, 0, kCapacity);
    for (int32_t i = 0; i < Count; ++i) {
        HGL_RECORDED_SHOW show{};
        // A show that cannot be read leaves its slot empty.
        if (HGL_Get_Recorded_Show(ids->Ids[i], &show) == 0)
            Records[i] = NewRecordedShow(show);
    }
}

// Marks the whole array and not just Count slots: ReadAfterCursor stores events before its callers
// raise Count, and those must already be held while further ones are allocated.
void EPGEventsInfo_DB::Mark() {
    JqMarkObjects(Events, kCapacity);
    XObject::Mark();
}

int32_t EPGEventsInfo_DB::ReadAfterCursor(const Structures::VirtualChannel* channel, int32_t from,
                                          int32_t limit) {
    const int32_t tuner = CurrentTuner(), medium = CurrentMedium();
    int32_t read = 0;
    while (read < limit && from + read < kCapacity) {
        DB_EVENT e{};
        // Any nonzero result counts as the end, an error as much as a missing event. EndOfData
        // then stops the page loads until the next load by count clears it.
        if (DB_Get_Program_Info_Next(channel->Major, channel->Minor, Cursor, tuner, medium, &e) != 0) {
            EndOfData = 1;
            break;
        }
        Events[from + read++] = NewEventInfo(e);
        // Moves only after a successful read, so the next read continues after the last stored
        // event.
        Cursor = e.startSeconds;
    }
    return read;
}

void EPGEventsInfo_DB::GetEventInfoByCount(const Structures::VirtualChannel* channel, int32_t n) {
    std::fill(std::begin(Events), std::end(Events), nullptr);
    Count = 0;
    EndOfData = 0;
    if (!channel)
        return;
    JqPrint("######  Get event info of the channel %d.%d from the database.\n", int(channel->Major),
            int(channel->Minor));
    uint32_t now = 0;
    HGL_GetCurrentNetworkTime(&now);
    DB_EVENT e{};
    const int32_t limit = std::clamp(n, 0, kCapacity);
    // An n of 0 or less also ends the data, so later page loads read nothing.
    if (limit == 0 ||
        DB_Get_Program_Info(channel->Major, channel->Minor, now, CurrentTuner(), CurrentMedium(), &e) != 0) {
        EndOfData = 1;
        return;
    }
    // The running event is found by time, the rest by the cursor, which must therefore be set
    // before ReadAfterCursor runs. With n = 1 that call gets a limit of 0 and reads nothing.
    Events[0] = NewEventInfo(e);
    Cursor = e.startSeconds;
    Count = 1 + ReadAfterCursor(channel, 1, limit - 1);
    // Slots 0 to 7 count as page 0, so the next page is written from slot 8. It follows on without
    // a gap when n was 8.
    PageIndex = 1;
}

void EPGEventsInfo_DB::GetEventInfoByPage(const Structures::VirtualChannel* channel) {
    // The slots of a page beyond the holder stay unread; the page index moves on all the same.
    const int64_t from = int64_t(PageIndex) * kPage;
    // The 64-bit product keeps a large page index from overflowing. Page 124 fills slots 992 to
    // 999; page 125 would start at 1000 and is not read.
    if (!EndOfData && channel && from >= 0 && from < kCapacity) {
        const int32_t read = ReadAfterCursor(channel, int32_t(from), kPage);
        // The end position of the list, not a running sum: 3 events read on page 2 give 16 + 3 =
        // 19.
        Count = int32_t(from) + read;
    }
    ++PageIndex;
}

} // namespace SkinBin
