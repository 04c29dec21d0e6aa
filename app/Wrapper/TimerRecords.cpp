// Timer records: the middleware's 100-byte record as a Structures::TimerData, the held edit
// record of the active timer id and the record-backed timer properties.
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl_world.h"

namespace Wrapper {

namespace {

// Converts timer records between the middleware's layout and Structures::TimerData and serves the
// timer properties from them. With KeepTimerRecord set and a record held, property setters change
// only TimerRecord, and SetTimer(nullptr) writes it out. Otherwise each property access reads the
// active timer afresh, and each setter writes it back at once. GetTimer must run before SetTimer
// for an id, because it saves two words in keptWords_ that the write puts back.
void Trace(const Structures::TimerData* r) {
    JqTrace("%s%u%u%u%u%i%i%b%i%u", u"Timer", r->Id, r->Duration, r->DaysOfWeek, r->Source, r->Major,
            r->Minor, r->Enabled != 0, r->Volume, r->MapId);
}

} // namespace

Structures::TimerData* Wrapper::GetTimer(int32_t id) {
    HGL_TIMER_RECORD m{};
    if (HGL_GetTimer(id, &m) != 0)
        return nullptr;
    auto* r = JqNew<Structures::TimerData>();
    r->Id = id;
    r->Reserved1 = m.kept;
    r->Enabled = m.enabled ? 1 : 0;
    auto* t = JqNew<Structures::LocalTime>();
    t->sec = m.startTime.sec;
    t->min = m.startTime.min;
    t->hour = m.startTime.hour;
    t->day = m.startTime.mday;
    t->mon = m.startTime.mon;
    t->year = m.startTime.year;
    t->wday = m.startTime.wday;
    t->yday = m.startTime.yday;
    t->dst = m.startTime.isdst;
    r->StartTime = t;
    r->Duration = m.duration;
    r->DaysOfWeek = m.days;
    r->Source = m.source;
    // Keeps the lower 16 bits as a signed number, so 65535 reads as -1.
    r->Major = int16_t(m.major);
    r->Minor = int16_t(m.minor);
    r->Volume = m.volume;
    r->TimesType = m.timesType;
    // The reserved words are matched by position; this order must stay the same as in SetTimer, or
    // a read and write would swap values.
    r->Reserved2 = m.reserved[0];
    r->SourceType = m.reserved[1];
    r->MapId = m.reserved[2];
    r->StartEarly = m.reserved[3];
    r->EndDelay = m.reserved[4];
    keptWords_[id] = {m.startSeconds, m.extraSeconds};
    // While records are kept, each successful read becomes the held record, including one made by
    // IsTimerValid for another id.
    if (KeepTimerRecord)
        TimerRecord = r;
    Trace(r);
    return r;
}

int32_t Wrapper::SetTimer(Structures::TimerData* record) {
    if (osdLock_) {
        // Called for its effect only: the refusal is reported to the caller as 0, not as the lock
        // value.
        GetOSDLock();
        return 0;
    }
    if (!record && KeepTimerRecord)
        record = TimerRecord;
    if (!record)
        return 1;
    Trace(record);
    HGL_TIMER_RECORD m{};
    m.kept = record->Reserved1;
    m.enabled = record->Enabled ? 1 : 0;
    // Positional, so the order must follow the fields of the middleware's time. A record without a
    // start time sends zeros.
    if (const Structures::LocalTime* t = record->StartTime)
        m.startTime = {t->sec, t->min, t->hour, t->day, t->mon, t->year, t->wday, t->yday, t->dst};
    // The binding does not use words 44 and 48: they go back as the middleware gave them.
    auto kept = keptWords_.find(record->Id);
    // An id that was never read has no entry, and both words then go out as 0.
    if (kept != keptWords_.end()) {
        m.startSeconds = kept->second[0];
        m.extraSeconds = kept->second[1];
    }
    m.duration = record->Duration;
    m.days = record->DaysOfWeek;
    m.source = record->Source;
    m.major = record->Major;
    m.minor = record->Minor;
    m.volume = record->Volume;
    m.timesType = record->TimesType;
    m.reserved[0] = record->Reserved2;
    m.reserved[1] = record->SourceType;
    m.reserved[2] = record->MapId;
    m.reserved[3] = record->StartEarly;
    m.reserved[4] = record->EndDelay;
    return HGL_SetTimer(record->Id, &m);
}

void Wrapper::OnSetActiveTimerId(int32_t id) {
    ActiveTimerId = id;
    // Replaces the held record even when KeepTimerRecord is off, and a failed read leaves it null.
    TimerRecord = GetTimer(id);
    if (TimerRecord)
        TimerRecord->Id = id;
}

bool Wrapper::IsTimerValid(int32_t id) {
    Structures::TimerData* r = GetTimer(id);
    return r && r->DaysOfWeek != 0;
}

Structures::TimerData* Wrapper::EditRecord(int32_t id) {
    // The held record wins over any id passed in.
    if (KeepTimerRecord && TimerRecord)
        return TimerRecord;
    return GetTimer(id < 0 ? ActiveTimerId : id);
}

int32_t Wrapper::RecordGet(int32_t Structures::TimerData::*member, int32_t& field, int32_t id) {
    // When no record can be read, the field's last value is the answer.
    if (Structures::TimerData* r = EditRecord(id))
        field = r->*member;
    return field;
}

void Wrapper::RecordSet(int32_t Structures::TimerData::*member, int32_t& field, int32_t value, int32_t id) {
    field = value;
    // Must be worked out before EditRecord: with KeepTimerRecord on and nothing held, its GetTimer
    // fills TimerRecord, and a later test would take the fresh record for a held one and skip the
    // write.
    const bool held = KeepTimerRecord && TimerRecord;
    Structures::TimerData* r = EditRecord(id);
    if (!r)
        return;
    r->*member = value;
    if (!held)
        SetTimer(r);
}

int32_t Wrapper::OnGetEnableTimer() {
    if (Structures::TimerData* r = EditRecord())
        EnableTimer = r->Enabled ? 1 : 0;
    return EnableTimer;
}

void Wrapper::OnSetEnableTimer(int32_t value) {
    EnableTimer = value;
    const bool held = KeepTimerRecord && TimerRecord;
    if (Structures::TimerData* r = EditRecord()) {
        r->Enabled = value ? 1 : 0;
        if (!held)
            SetTimer(r);
    }
}

int32_t Wrapper::OnGetTimerSource() {
    return RecordGet(&Structures::TimerData::Source, TimerSource);
}

void Wrapper::OnSetTimerSource(int32_t value) {
    RecordSet(&Structures::TimerData::Source, TimerSource, value);
}

int32_t Wrapper::OnGetTimerChannel() {
    // Major 5 and minor 1 pack to 5 * 65536 + 1 = 327681; the setter splits the number the same
    // way.
    if (Structures::TimerData* r = EditRecord())
        TimerChannel = UniteChannelNum(r->Major, r->Minor);
    return TimerChannel;
}

void Wrapper::OnSetTimerChannel(int32_t packed) {
    TimerChannel = packed;
    const bool held = KeepTimerRecord && TimerRecord;
    if (Structures::TimerData* r = EditRecord()) {
        r->Major = SplitChannelNum(packed, true);
        r->Minor = SplitChannelNum(packed, false);
        if (!held)
            SetTimer(r);
    }
}

Structures::LocalTime* Wrapper::OnGetTimerStartTime() {
    // Hands out the record's own time object, not a copy, so changing it changes the record.
    if (Structures::TimerData* r = EditRecord())
        TimerStartTime = r->StartTime;
    return TimerStartTime;
}

void Wrapper::OnSetTimerStartTime(Structures::LocalTime* time) {
    TimerStartTime = time;
    const bool held = KeepTimerRecord && TimerRecord;
    if (Structures::TimerData* r = EditRecord()) {
        // The record keeps the caller's pointer, so later changes to that object show in a held
        // record too.
        r->StartTime = time;
        if (!held)
            SetTimer(r);
    }
}

} // namespace Wrapper
