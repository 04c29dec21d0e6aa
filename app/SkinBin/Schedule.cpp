// The schedule database (scheduled recordings by timer id) and the guide's readers.
#include "app/SkinBin/Wrapper.h"
#include "platform/db/db.h"
#include "platform/hgl/hgl_record.h"
#include "platform/hgl/hgl_world.h"
#include "platform/nexus/bkni.h"

#include <cstring>

namespace SkinBin {

namespace {

// Timer ids the database checks in and out.
bool TimerIdInRange(int32_t id) {
    // The upper bound is exclusive: DB_MAX_TIMERS itself is no timer id.
    return id >= 0 && id < DB_MAX_TIMERS;
}

} // namespace

// An id out of range gives 1, a failure like other nonzero results here, and never reaches the
// database.
int32_t Wrapper::DB_CheckOutTimerId(int32_t id) {
    return TimerIdInRange(id) ? DB_CheckOut_Timer(id) : 1;
}

int32_t Wrapper::DB_CheckInTimerId(int32_t id) {
    return TimerIdInRange(id) ? DB_CheckIn_Timer(id) : 1;
}

// More than a query: the id found also becomes the active timer id. On failure the active one is
// left alone and the result is -1.
int32_t Wrapper::GetFirstAvailableTimerId() {
    // Starts out of range, so a call that succeeds without writing an id is still refused below.
    int32_t id = -1;
    if (DB_Get_TimerId(&id) != 0 || !TimerIdInRange(id))
        return -1;
    OnSetActiveTimerId(id);
    return id;
}

int32_t Wrapper::GetScheduleIdByTimerId(int32_t timerId) {
    return MwGet(0, DB_Get_ScheduledID, timerId);
}

int32_t Wrapper::DB_DeleteScheduledRecord(int32_t scheduleId) {
    return HGL_Delete_Scheduled_Show(scheduleId);
}

int32_t Wrapper::DB_DeleteRecordedShow(int32_t id) {
    return HGL_Delete_Recorded_Show(id);
}

// Builds the whole record from the timer and stores it under the timer's id. The start goes in as
// calendar fields, whereas DB_UpdateScheduledData passes it as seconds.
int32_t Wrapper::DB_InsertScheduledData(const Structures::TimerData* timer, XString title,
                                        XString description) {
    if (!timer)
        return 1;
    DB_SCHEDULED_DATA record{};
    DB_SCHEDULED_DATA* data = &record;
    // Without a start time the date fields stay zero from the initialisation above.
    if (const Structures::LocalTime* t = timer->StartTime) {
        data->sec = t->sec;
        data->min = t->min;
        data->hour = t->hour;
        data->mday = t->day;
        data->mon = t->mon;
        data->year = t->year;
        data->wday = t->wday;
        data->yday = t->yday;
        data->isdst = t->dst;
    }
    data->enabled = timer->Enabled;
    data->daysOfWeek = timer->DaysOfWeek;
    data->duration = timer->Duration;
    data->source = timer->Source;
    data->major = timer->Major;
    data->minor = timer->Minor;
    data->timesType = timer->TimesType;
    data->mapId = timer->MapId;
    data->kept = timer->Reserved1;
    data->reserved2 = timer->Reserved2;
    data->sourceType = timer->SourceType;
    data->startEarly = timer->StartEarly;
    data->endDelay = timer->EndDelay;
    data->volume = timer->Volume;
    // The timer has only the channel's numbers, so the name is looked up; an unknown channel is
    // stored as "---". The conversions get the size of each target field as their bound.
    const Structures::ChannelData* channel = GetChannelInfo(timer->Major, timer->Minor);
    JqStringToUtf8(channel ? XString(channel->Name) : JqNewStringAnsi("---"), data->channelName,
                   sizeof data->channelName);
    JqStringToUtf8(title, data->title, sizeof data->title);
    JqStringToUtf8(description, data->description, sizeof data->description);
    return DB_Insert_Scheduled_Data(timer->Id, data);
}

int32_t Wrapper::DB_UpdateScheduledData(const Structures::TimerData* oldTimer,
                                        const Structures::TimerData* newTimer) {
    // Both timers must describe the same timer id; anything else gives 1 before the database is
    // touched.
    if (!oldTimer || !newTimer || oldTimer->Id != newTimer->Id)
        return 1;
    const int32_t id = newTimer->Id;
    // The database has no update for the channel or the enabled state: the schedule is made
    // again under its title and description.
    if (oldTimer->Major != newTimer->Major || oldTimer->Minor != newTimer->Minor ||
        oldTimer->Enabled != newTimer->Enabled) {
        DB_SCHEDULED_SHOW show{};
        // The old start and channel find the schedule, and the timer id confirms it, so that
        // another timer's schedule in the same place is not deleted.
        if (DB_Get_Scheduled_Show_Freq(int32_t(LocalSeconds(oldTimer->StartTime)), oldTimer->Major,
                                       oldTimer->Minor, CurrentTuner(), CurrentMedium(), &show) != 0 ||
            show.timerId != id)
            return 1; // the schedule is left as it is
        // The timer data carries no title or description, so both are taken from the stored show
        // before the schedule is deleted. The insert then writes all of the new timer, which is
        // why the single updates below are not needed on this path.
        XString title = ::Wrapper::FieldText(show.title, sizeof show.title);
        XString description = LongFieldText(show.description, sizeof show.description);
        DB_DeleteScheduledRecord(show.scheduleId);
        return DB_InsertScheduledData(newTimer, title, description);
    }
    if (oldTimer->TimesType != newTimer->TimesType)
        DB_Update_Scheduled_Show_Dayofweek(id, newTimer->TimesType);
    if (oldTimer->Duration != newTimer->Duration)
        DB_Update_Scheduled_Show_Duration(id, newTimer->Duration);
    // Compared as seconds and not field by field, so two spellings of one moment are equal: 10:60
    // and 11:00 cause no update.
    const time_t oldStart = LocalSeconds(oldTimer->StartTime), newStart = LocalSeconds(newTimer->StartTime);
    if (oldStart != newStart)
        DB_Update_Scheduled_Show_Starttime(id, int32_t(newStart));
    // The database gets 0 or 1 here: any source other than 0 is sent as 1.
    if (oldTimer->Source != newTimer->Source)
        DB_Update_Scheduled_Show_TunerId(id, newTimer->Source != 0);
    // The results of the single updates are not looked at, so 0 says that they were issued and not
    // that each one succeeded.
    return 0;
}

// The result is never null; callers tell a missing schedule by TimesType 0.
ScheduledRecordData* Wrapper::GetEPGProgramStatus(int32_t major, int32_t minor,
                                                  const Structures::LocalTime* start) {
    auto* r = JqNew<ScheduledRecordData>();
    DB_SCHEDULED_SHOW show{};
    if (DB_Get_Scheduled_Show_Freq(int32_t(LocalSeconds(start)), major, minor, GetCurrentTunerId(),
                                   CurrentMedium(), &show) != 0) {
        r->TimesType = 0; // not scheduled
        return r;
    }
    // Only the schedule's state is copied, not the full show as Fill does. The names, channel
    // numbers and times keep their defaults, so this record is no use as a list entry.
    r->HasCC = show.flag > 0 ? 1 : 0;
    r->RecordId = show.scheduleId;
    r->TimerId = show.timerId;
    r->TimesType = show.timesType;
    r->Extra = show.extra;
    r->Status = show.status;
    return r;
}

Structures::EventInfo* Wrapper::DB_GetCurrentProgramInfo() {
    const Structures::VirtualChannel* channel = GetCurrentChannel();
    uint32_t now = 0;
    if (HGL_GetCurrentNetworkTime(&now) != 0)
        return nullptr;
    DB_EVENT e{};
    if (DB_Get_Program_Info(channel->Major, channel->Minor, now, GetCurrentTunerId(), CurrentMedium(), &e) !=
        0)
        return nullptr;
    return NewEventInfo(e);
}

// Steps from one event to the one after it on the current channel; null at the end of the data or
// on a failed read.
Structures::EventInfo* Wrapper::DB_GetNextProgramInfo(const Structures::EventInfo* event) {
    if (!event)
        return nullptr;
    const Structures::VirtualChannel* channel = GetCurrentChannel();
    DB_EVENT e{};
    // The start that NewEventInfo kept in the first word. Events from GetEventInfoByTime are built
    // by TakeEvent, which does not set that word, so they cannot be used to step on.
    if (DB_Get_Program_Info_Next(channel->Major, channel->Minor, uint32_t(event->Words[0]),
                                 GetCurrentTunerId(), CurrentMedium(), &e) != 0)
        return nullptr;
    return NewEventInfo(e);
}

namespace {

// The middleware's event as a record; its texts are freed here, after the one read.
Structures::EventInfo* TakeEvent(HGL_EVENT_INFO& info) {
    auto* r = JqNew<Structures::EventInfo>();
    // Taken as clock seconds, unlike the start of a database event, which is in network seconds
    // and goes through NewNetworkTime.
    r->StartTime = NewLocalTime(info.startSeconds);
    r->Word = info.duration;
    r->Rating[0] = info.rating[0];
    r->Rating[1] = info.rating[1];
    // Either text may be null; an empty one stands in so that the length and compare calls below
    // have something to read.
    const char* title = info.title ? info.title : "";
    const char* description = info.description ? info.description : "";
    const size_t titleLength = strnlen(title, HGL_EVENT_TEXT_MAX);
    r->Title = LongFieldText(title, titleLength);
    // A description that only repeats the title is left empty.
    const size_t length = strnlen(description, HGL_EVENT_TEXT_MAX);
    // The lengths are compared first, so memcmp runs only when both texts have that many bytes.
    if (length != titleLength || std::memcmp(title, description, length) != 0)
        r->Description = LongFieldText(description, length);
    // Freed only after the comparison and both strings are done, as those read the middleware's
    // memory. The pointers are then cleared so that info does not refer to freed text.
    BKNI_Free(info.title);
    BKNI_Free(info.description);
    info.title = info.description = nullptr;
    return r;
}

} // namespace

// Without a time it gives the running event of the current window, otherwise one event looked up
// on that window's channel at the given local time. Null whenever a step fails.
Structures::EventInfo* Wrapper::GetEventInfoByTime(const Structures::LocalTime* time) {
    HGL_EVENT_INFO info{};
    if (!time) {
        if (HGL_GetCurrentEventInformation(CurrentWindow, &info) != 0)
            return nullptr;
        return TakeEvent(info);
    }
    HGL_CURRENT_CHANNEL_INFO channel{};
    if (HGL_GetCurrentChannelInfo(CurrentWindow, &channel) != 0)
        return nullptr;
    HGL_EVENTS events = nullptr;
    if (HGL_GetEventsByFixedCount(channel.major, channel.minor, int32_t(LocalSeconds(time)), 1, &events) != 0)
        return nullptr;
    Structures::EventInfo* r = nullptr;
    int32_t count = 0;
    // The count is tested before event 0 is asked for. TakeEvent runs only when info was filled,
    // since it frees the texts it finds there.
    if (HGL_GetEventCount(events, &count) == 0 && count > 0 && HGL_GetEventInfo(events, 0, &info) == 0)
        r = TakeEvent(info);
    // Reached whether or not an event was found, so a list once obtained is given back on both
    // paths. It comes after TakeEvent has finished reading.
    HGL_ReleaseEvents(events);
    return r;
}

} // namespace SkinBin
