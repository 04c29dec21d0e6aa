// ListForm::ScheduledRecordList: the schedule database's timers, one row per schedule, eight at
// a time. A row is read without moving the binding's active timer: screens that edit a timer
// make it active themselves. ListForm::RecordedShowsList: the shows recorded on the disk, with
// their files shown below the disk's mount point.
#pragma once

#include "app/ListForm/ListClass.h"
#include "app/Common/Structures.h"
#include "kit/units/Forms/Indicator.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

namespace ListForm {

// What a recording row and its courier carry of the programme behind the row.
struct RecordProgram {
    bool HasCC = false;
    XStringField Description{};
    int32_t Rating = 0;
    int32_t RecordId = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
    Structures::LocalTime* ProgramStartTime = nullptr; // marked by the owning object
    int32_t Duration = 0;
    XStringField ProgramTitle{};
    void CopyProgram(const RecordProgram& from) { *this = from; }
};

// What both record couriers carry beside the programme: the recording's own start and length,
// its tuner and input, and its status.
class RecordCourier : public ListCourier, public RecordProgram {
    JQ_CLASS(RecordCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    void Mark() override;
    Structures::LocalTime* RecordStartTime = nullptr;
    int32_t RecordDuration = 0;
    int32_t TunerId = 0;
    int32_t MapId = 0;
    int32_t Status = 0;
};

class ScheduledRecordListCourier : public RecordCourier {
    JQ_CLASS(ScheduledRecordListCourier, RecordCourier)
public:
    using RecordCourier::RecordCourier;
    uint8_t Active = 0;
    int32_t TimesType = 0;
    int32_t SourceType = 1;
    int32_t TimerId = 0;
};

// What both record rows show: the channel, date, time and length columns and the status icon.
class RecordRowBase : public ListItem, public RecordProgram {
    JQ_CLASS(RecordRowBase, ListItem)
public:
    RecordRowBase(XObject* owner, intptr_t arg);
    void Mark() override;

    Structures::LocalTime* OnGetRecordStartTime() const { return RecordStartTime_; }
    void OnSetRecordStartTime(Structures::LocalTime* value);
    int32_t OnGetRecordDuration() const { return RecordDuration_; }
    void OnSetRecordDuration(int32_t value);
    int32_t OnGetStatus() const { return Status_; }

    Views::Text* ChannelView() { return &channel_; }
    Views::Text* DateView() { return &date_; }
    Views::Text* TimeView() { return &time_; }
    Views::Text* DurationView() { return &duration_; }
    Views::Image* StatusIcon() { return &status_; }

protected:
    // Shows the courier's programme, channel, start and length; without a courier (false) the
    // row tells that there is no information.
    bool ShowRecord(const RecordCourier* c);
    // The row's programme, start, length and status into the courier.
    void KeepRecord(RecordCourier* c) const;

    Structures::LocalTime* RecordStartTime_{};
    int32_t RecordDuration_{};
    int32_t Status_{};
    Views::Text channel_{this, 0};
    Views::Text date_{this, 0};
    Views::Text time_{this, 0};
    Views::Text duration_{this, 0};
    Views::Image status_{this, 0};
};

class ScheduledRecordListItem : public RecordRowBase {
    JQ_CLASS(ScheduledRecordListItem, RecordRowBase)
public:
    ScheduledRecordListItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;
    // Re-reads the row's timer values from the binding's active timer.
    void UpdateSettings();

    void OnSetStatus(int32_t value);
    bool OnGetActive() const { return Active_; }
    void OnSetActive(bool value);
    int32_t OnGetTimesType() const { return TimesType_; }
    void OnSetTimesType(int32_t value);
    int32_t OnGetSourceType() const { return SourceType_; }
    void OnSetSourceType(int32_t value);

    int32_t TunerId = 0;
    int32_t MapId = 0;
    int32_t TimerId = 0;

    Views::Image* CheckBox() { return &check_; }
    Views::Text* OriginView() { return &origin_; }
    Views::Image* RepeatIcon() { return &repeat_; }

private:
    bool Active_{};
    int32_t TimesType_ = 0;
    int32_t SourceType_ = 1;
    Views::Text origin_{this, 0};
    Views::Image repeat_{this, 0};
    Views::Image check_{this, 0};
};

// What both record lists share: eight rows, the page keys, the scroll arrows and the programme
// of the focused row for the panel beside the list.
class RecordListBase : public ListClass {
    JQ_CLASS(RecordListBase, ListClass)
public:
    RecordListBase(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject* sender) override;

    BUTTON_STORED(XSlot, OnProgramChanged)
    bool FocusedHasCC = false;
    XStringField FocusedTitle{};
    Structures::LocalTime* FocusedStart = nullptr;
    int32_t FocusedDuration = 0;
    XStringField FocusedDescription{};
    int32_t FocusedRating = 0;
    int32_t FocusedRow_ = -1;

protected:
    // Copies the focused row's programme for the panel.
    void KeepFocus(const RecordRowBase* row);

    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};

private:
    XSlot OnProgramChanged_{};
};

class ScheduledRecordList : public RecordListBase {
    JQ_CLASS(ScheduledRecordList, RecordListBase)
public:
    ScheduledRecordList(XObject* owner, intptr_t arg);
    // Reloads the binding's schedules, then opens on the first row.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    int32_t GetItemsNum() override;
    // The timer editor's change of the active timer reaches the focused row; nothing else is
    // handled here.
    void HandleMessage(Structures::Message* message) override;
    // Every refill ends with the panel of the focused row.
    void forceReload(XObject* sender) override;
    // Copies the focused row's programme and signals OnProgramChanged.
    void DoFocus(XObject* sender);
    // OK on a row: the timer editor for the row's timer, made active first; without a tuner
    // on screen the notice that timers cannot be set.
    void UpdateRecordInfo(XObject* sender);
    // The focused row, when it still shows a schedule of the current table.
    ScheduledRecordListItem* FocusedRow();

    int32_t FocusedSourceType = 0;
};

class RecordedShowsListCourier : public RecordCourier {
    JQ_CLASS(RecordedShowsListCourier, RecordCourier)
public:
    using RecordCourier::RecordCourier;
    uint8_t HasProgramInfo = 0;
    XStringField FileName{};
};

class RecordedShowsListItem : public RecordRowBase {
    JQ_CLASS(RecordedShowsListItem, RecordRowBase)
public:
    RecordedShowsListItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    int32_t OnGetTunerId() const { return TunerId_; }
    void OnSetTunerId(int32_t value);
    int32_t OnGetMapId() const { return MapId_; }
    void OnSetMapId(int32_t value);
    void OnSetStatus(int32_t value);

    bool HasProgramInfo = false;
    XStringField FileName{};

    Views::Image* TunerIcon() { return &tuner_; }
    Views::Text* InputView() { return &input_; }
    Views::Text* FileView() { return &file_; }

private:
    int32_t TunerId_{};
    int32_t MapId_{};
    Views::Image tuner_{this, 0};
    Views::Text input_{this, 0};
    Views::Text file_{this, 0};
};

class RecordedShowsList : public RecordListBase {
    JQ_CLASS(RecordedShowsList, RecordListBase)
public:
    RecordedShowsList(XObject* owner, intptr_t arg);
    // Reloads the binding's recorded shows, then opens on the first row.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    int32_t GetItemsNum() override;
    // The recording disk's mount point, "---" without a disk.
    XString GetStringParam() override;
    // Every refill ends with the panel of the focused row.
    void forceReload(XObject* sender) override;
    // Copies the focused row's programme and signals OnProgramChanged.
    void DoFocus(XObject* sender);
    // The focused row, when it still shows a show of the current table.
    RecordedShowsListItem* FocusedRow();

    bool FocusedHasProgramInfo = false;
};

} // namespace ListForm
