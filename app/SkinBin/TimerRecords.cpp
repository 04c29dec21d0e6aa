// The product's rules for timer records: the on-timer's volume and wake-up time in the store,
// defaults for source, channel and map.
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_world.h"

namespace SkinBin {

namespace {
XString A(const char* ascii) {
    return JqNewStringAnsi(ascii);
}

Structures::TimerData* CopyTimer(const Structures::TimerData* r) {
    auto* c = JqNew<Structures::TimerData>();
    c->Enabled = r->Enabled;
    c->Id = r->Id;
    c->DaysOfWeek = r->DaysOfWeek;
    c->Duration = r->Duration;
    c->Source = r->Source;
    c->Major = r->Major;
    c->Minor = r->Minor;
    c->Volume = r->Volume;
    c->StartTime = r->StartTime;
    c->TimesType = r->TimesType;
    c->Reserved1 = r->Reserved1;
    c->Reserved2 = r->Reserved2;
    c->SourceType = r->SourceType;
    c->MapId = r->MapId;
    c->StartEarly = r->StartEarly;
    c->EndDelay = r->EndDelay;
    return c;
}
} // namespace

Structures::TimerData* Wrapper::GetTimer(int32_t id) {
    Structures::TimerData* r = ::Wrapper::Wrapper::GetTimer(id);
    if (r && store_)
        r->Volume = store_->GetInteger(A("OnTimer_Volume"));
    return r;
}

int32_t Wrapper::SetTimer(Structures::TimerData* record) {
    const int32_t rc = ::Wrapper::Wrapper::SetTimer(record);
    Structures::TimerData* written = record ? record : TimerRecord;
    if (store_ && written)
        store_->PutInteger(A("OnTimer_Volume"), written->Volume);
    return rc;
}

int32_t Wrapper::OnGetTimerMapId() {
    const int32_t map = ::Wrapper::Wrapper::OnGetTimerMapId();
    if (map < 2)
        return map;
    // The medium as the middleware has it now: a cable switch may have bypassed the property.
    const int32_t medium = OnGetAntCableIn();
    OnSetTimerMapId(medium);
    return medium;
}

int32_t Wrapper::OnGetTimerSource() {
    const int32_t source = ::Wrapper::Wrapper::OnGetTimerSource();
    if (source != -1 && source != 30)
        return source;
    OnSetTimerSource(GetCurrentSource(0));
    return TimerSource;
}

int32_t Wrapper::OnGetTimerChannel() {
    const int32_t packed = ::Wrapper::Wrapper::OnGetTimerChannel();
    if (::Wrapper::SplitChannelNum(packed, true) >= 1 && ::Wrapper::SplitChannelNum(packed, false) >= 0)
        return packed;
    const int32_t source = OnGetTimerSource();
    Structures::VirtualChannel* cur = GetTempCurrentChannel(source > 0, OnGetTimerMapId() != 0);
    OnSetTimerChannel(::Wrapper::UniteChannelNum(cur->Major, cur->Minor));
    return TimerChannel;
}

int32_t Wrapper::OnGetOnTimerTime() {
    if (OnGetEnableTimer() == 0) {
        OnTimerTime = 10;
        return OnTimerTime;
    }
    const int32_t t = store_ ? store_->GetInteger(A("OnTimer_Time")) : 0;
    const int32_t now = GetCurrentTime()->GetTicks();
    JqTrace("%s%i%s%i", u"currtick", now, u"tick", t);
    const int64_t d = int64_t(t) - int64_t(now);
    const int64_t m = d % 60 == 0 ? d / 60 : (d + 60) / 60; // a future part-minute counts whole
    if (m >= 0 && m < 721) {
        OnTimerTime = int32_t(m);
    } else {
        OnSetEnableTimer(0);
        OnTimerTime = 10;
    }
    return OnTimerTime;
}

void Wrapper::OnSetOnTimerTime(int32_t minutes) {
    OnTimerTime = minutes;
    if (minutes <= 0)
        return;
    Structures::LocalTime* now = GetCurrentTime();
    // Tick arithmetic wraps at 32 bits; a huge count must not overflow on the way.
    Structures::LocalTime* wake = now->AddTicks(int32_t(int64_t(minutes) * 60));
    JqTrace("%s%i%i", u"curr timer", now->hour, now->min);
    JqTrace("%s%i%i", u"new timer", wake->hour, wake->min);
    TimerHour = wake->hour;
    TimerMin = wake->min;
    if (store_)
        store_->PutInteger(A("OnTimer_Time"), wake->GetTicks());
}

void Wrapper::ResetTimer(int32_t id) {
    Structures::TimerData* r = GetTimer(id);
    if (!r)
        return;
    r->DaysOfWeek = 0;
    r->Duration = 3600;
    r->Source = -1;
    r->Major = -2;
    r->Minor = -2;
    r->Volume = 30;
    r->MapId = 2;
    r->Enabled = 0;
    r->StartEarly = 0;
    r->EndDelay = 0;
    SetTimer(r);
}

void Wrapper::CancelOnTimer(bool cancelOnce) {
    if (cancelOnce && TimerRecord && TimerRecord->TimesType == 4) {
        // The schedule is compared with the record as it was, so that it sees the change.
        Structures::TimerData* before = CopyTimer(TimerRecord);
        TimerRecord->Enabled = 0;
        SetTimer(TimerRecord);
        DB_UpdateScheduledData(before, TimerRecord);
    }
    if (store_ && store_->GetInteger(A("OnTimer_Time")) != 0)
        store_->RemoveString(A("OnTimer_Time"));
}

int32_t Wrapper::SetActiveTimer(int32_t tuner, int32_t timerId) {
    return HGL_SetActiveTimer(tuner, timerId);
}

} // namespace SkinBin
