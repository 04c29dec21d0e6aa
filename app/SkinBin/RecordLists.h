// The recording holders: scheduled and recorded shows, the guide's event pages, the time-shift
// and usb disk status records the binding hands to the recording screens.
#pragma once

#include <ctime>

#include "app/Common/Structures.h"
#include "kit/runtime/jq.h"

struct DB_SCHEDULED_SHOW;
struct DB_EVENT;
struct HGL_RECORDED_SHOW;

namespace SkinBin {

// The middleware's current tuner (2 when it cannot tell) and antenna/cable input.
int32_t CurrentTuner();
int32_t CurrentMedium();
// A text longer than FieldText keeps (descriptions), bounded by its field all the same.
XString LongFieldText(const char* field, size_t size);
// Seconds of the local clock broken down (localtime_r), and back (as mktime, without its look
// at the zone file on every call).
Structures::LocalTime* NewLocalTime(time_t seconds);
time_t LocalSeconds(const Structures::LocalTime* time);
// A guide event of the database, its start in network seconds as local time; the first word
// keeps the network start.
Structures::EventInfo* NewEventInfo(const DB_EVENT& event);

class RecordData : public XObject {
    JQ_CLASS(RecordData, XObject)
public:
    using XObject::XObject;
    void Mark() override;

    // Named as the recording lists read them.
    uint8_t HasCC = 0; // 1 when the record's flag value is above 0
    int32_t Rating = 0;
    int32_t TunerId = 0; // 0 the first tuner
    int32_t Major = 0;
    int32_t Minor = 0;
    Structures::LocalTime* RecordStartTime = nullptr; // recorded shows only
    int32_t MapId = 0;                                // 0 antenna
    XStringField Name{};
    XStringField Description{};
    int32_t RecordDuration = 0; // seconds; recorded shows only
    int32_t Unset = 0;
    int32_t Duration = 0; // seconds
    Structures::LocalTime* ProgramStartTime = nullptr;
    XStringField ProgramTitle{};
    int32_t Status = 0;
};

class RecordedShowData : public RecordData {
    JQ_CLASS(RecordedShowData, RecordData)
public:
    using RecordData::RecordData;
    uint8_t HasProgramInfo = 0;
    int32_t RecordId = 0;    // the key of DB_DeleteRecordedShow
    XStringField FileName{}; // full path on the disk
};

class ScheduledRecordData : public RecordData {
    JQ_CLASS(ScheduledRecordData, RecordData)
public:
    ScheduledRecordData(XObject* owner, intptr_t arg);
    // Copies the database's show; the start becomes a new local time.
    void Fill(const DB_SCHEDULED_SHOW& show);

    uint8_t Flag = 0;
    int32_t TimerId = 0;
    int32_t TimesType = 0; // 0: not scheduled
    int32_t Extra = 1;
    int32_t RecordId = 0; // the schedule id, key of DB_DeleteScheduledRecord
};

class DB_ScheduledInfo : public XObject {
    JQ_CLASS(DB_ScheduledInfo, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    static constexpr int32_t kCapacity = 40;
    // Purges the schedules that lie in the past, then loads up to n (at most the capacity).
    void GetEventInfoByCount(int32_t n);
    int32_t GetNumEvents() const { return Count; }

    ScheduledRecordData* Records[kCapacity] = {};
    int32_t Count = 0;
};

class RecordIds : public XObject {
    JQ_CLASS(RecordIds, XObject)
public:
    using XObject::XObject;
    static constexpr int32_t kCapacity = 1000;
    int32_t Ids[kCapacity] = {};
};

class DB_RecordedInfo : public XObject {
    JQ_CLASS(DB_RecordedInfo, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    static constexpr int32_t kCapacity = RecordIds::kCapacity;
    void GetEventInfoByCount();
    int32_t GetNumEvents() const { return Count; }

    RecordedShowData* Records[kCapacity] = {};
    int32_t Count = 0;
};

class EPGEventsInfo_DB : public XObject {
    JQ_CLASS(EPGEventsInfo_DB, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    static constexpr int32_t kCapacity = 1000;
    static constexpr int32_t kPage = 8;

    // The event running now on the channel and up to n - 1 after it.
    void GetEventInfoByCount(const Structures::VirtualChannel* channel, int32_t n);
    // The next page of events after the cursor.
    void GetEventInfoByPage(const Structures::VirtualChannel* channel);
    int32_t GetNumEvents() const { return Count; }
    int32_t GetCurrentEventSet() const { return CurrentEventSet; }

    uint8_t EndOfData = 0;
    Structures::EventInfo* Events[kCapacity] = {};
    int32_t Count = 0;
    int32_t CurrentEventSet = 0;
    int32_t PageIndex = 0;
    uint32_t Cursor = 0; // network seconds of the last start read

private:
    // Reads events after the cursor into the slots from `from` on, at most `limit`; the number read.
    int32_t ReadAfterCursor(const Structures::VirtualChannel* channel, int32_t from, int32_t limit);
};

class TimeshiftStatus : public XObject {
    JQ_CLASS(TimeshiftStatus, XObject)
public:
    using XObject::XObject;
    uint8_t Flags[2] = {};
    int32_t Values[6] = {}; // buffered seconds, play position, rate, -, -, play state
};

class USBDiskStatus : public XObject {
    JQ_CLASS(USBDiskStatus, XObject)
public:
    using XObject::XObject;
    uint8_t Mounted = 0;
    XStringField MountPoint{};
    XStringField FileSystem{};
    int32_t TotalMiB = 0;
    int32_t FreeMiB = 0;
};

} // namespace SkinBin
