// The programme guide's lists: the full guide's channel column (resting on a row tunes to it, or
// only picks it while the set records), its programme column (loaded eight programmes at a
// time; the record key schedules) and the mini guide's next programmes of the channel on air.
#pragma once

#include "app/ListForm/ListClass.h"
#include "app/Common/Structures.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Forms/Indicator.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

namespace ListForm {

// The length of a guide event in minutes (the schedule database gives seconds).
int32_t EventMinutes(const Structures::EventInfo* e);

class EPGChannelCourier : public ListCourier {
    JQ_CLASS(EPGChannelCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    uint8_t IsDigital = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
};

// What a programme row shows; the two programme lists each have their own class of it.
class ProgramCourier : public ListCourier {
    JQ_CLASS(ProgramCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    void Mark() override;
    uint8_t ProgramFlag = 0;
    Structures::LocalTime* StartTime = nullptr;
    int32_t Duration = 0; // minutes
    XStringField Description{};
    int32_t ProgramAttr1 = 0;
    int32_t ProgramAttr2 = 0;
    int32_t RecordType = 0; // repeat kind of the recording that covers it; 0 none
    int32_t TimerId = 0;
};

class EPGProgramListCourier : public ProgramCourier {
    JQ_CLASS(EPGProgramListCourier, ProgramCourier)
public:
    using ProgramCourier::ProgramCourier;
};

class MiniGuideListCourier : public ProgramCourier {
    JQ_CLASS(MiniGuideListCourier, ProgramCourier)
public:
    using ProgramCourier::ProgramCourier;
};

class EPGChannelItem : public ListItem {
    JQ_CLASS(EPGChannelItem, ListItem)
public:
    EPGChannelItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    bool OnGetIsDigital() const { return IsDigital_; }
    void OnSetIsDigital(bool value) { IsDigital_ = value; }
    int32_t Major = 0;
    int32_t Minor = 0;
    Views::Text* NumberText() { return &number_; }

protected:
    // The name between the number and the arrow.
    XRect CaptionBounds(XPoint size) override;

private:
    bool IsDigital_{true};
    Views::Text number_{this, 0};
    Views::Image arrow_{this, 0};
};

// A programme row: start time, title and the mark of the recording that covers it.
class ProgramRowBase : public ListItem {
    JQ_CLASS(ProgramRowBase, ListItem)
public:
    ProgramRowBase(XObject* owner, intptr_t arg);
    void Mark() override;
    // Only a courier of the row's own class fills it; any other blanks it.
    XObject* SetData(XObject* data) override;
    // The row's values in a courier of its class (the one given when it is of that class).
    XObject* GetData(XObject* data) override;

    Structures::LocalTime* OnGetStartTime() const { return StartTime_; }
    // Also the time (and the date) text; null leaves them empty.
    virtual void OnSetStartTime(Structures::LocalTime* value);
    int32_t OnGetRecordType() const { return RecordType_; }
    // The mark of repeat kinds 1 to 5; 0 clears it, 6 and above are only kept.
    virtual void OnSetRecordType(int32_t value);

    uint8_t ProgramFlag = 0;
    int32_t Duration = 0;
    XStringField Description{};
    int32_t ProgramAttr1 = 0;
    int32_t ProgramAttr2 = 0;
    int32_t TimerId = 0;
    Views::Text* TimeText() { return &time_; }
    Views::Image* RecordMark() { return &mark_; }

protected:
    // The courier class that fills the row.
    virtual const XClass* CourierClass() const { return &ProgramCourier::JqClass; }

    Views::Text time_{this, 0};
    Views::Image mark_{this, 0};

private:
    Structures::LocalTime* StartTime_{};
    int32_t RecordType_{};
};

class EPGProgramListItem : public ProgramRowBase {
    JQ_CLASS(EPGProgramListItem, ProgramRowBase)
public:
    EPGProgramListItem(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject* sender) override;
    void OnSetStartTime(Structures::LocalTime* value) override;
    // No mark for 0: the image is hidden as well.
    void OnSetRecordType(int32_t value) override;
    Views::Text* DateText() { return &date_; }

protected:
    const XClass* CourierClass() const override { return &EPGProgramListCourier::JqClass; }
    XRect CaptionBounds(XPoint size) override;

private:
    Views::Text date_{this, 0};
};

class MiniGuideListItem : public ProgramRowBase {
    JQ_CLASS(MiniGuideListItem, ProgramRowBase)
public:
    MiniGuideListItem(XObject* owner, intptr_t arg);
    void Refresh(XObject* sender) override;

protected:
    const XClass* CourierClass() const override { return &MiniGuideListCourier::JqClass; }
    // From the time to a little before the mark.
    XRect CaptionBounds(XPoint size) override;
};

// The list's copy of the focused programme, read by the owner after OnProgramChanged.
struct FocusedProgramInfo {
    uint8_t ProgramFlag = 0;
    XStringField Title{};
    Structures::LocalTime* StartTime = nullptr;
    int32_t Duration = 0;
    XStringField Description{};
    int32_t ProgramAttr1 = 0;
    int32_t ProgramAttr2 = 0;
};

// The two guide columns' frame: arrows side by side in the bottom right corner, the page keys.
class GuideListBase : public ListClass {
    JQ_CLASS(GuideListBase, ListClass)
public:
    GuideListBase(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject* sender) override;
    Forms::ImageIndicator* PrevArrow() { return &prev_; }
    Forms::ImageIndicator* NextArrow() { return &next_; }

protected:
    // The guide screen's waiting circle (only under the full guide).
    void WaitingCircle(bool on);

    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};
};

class EPGChannelList : public GuideListBase {
    JQ_CLASS(EPGChannelList, GuideListBase)
public:
    static constexpr uint32_t kTuneDelayMs = 500;
    // A tune that never reports its acquisition frees the scroll keys after this long.
    static constexpr uint32_t kBusyTimeoutMs = 10000;

    EPGChannelList(XObject* owner, intptr_t arg);
    void Mark() override;
    // OK signals the owner's OnExit; the guide's channels are loaded first.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    int32_t GetItemsNum() override;
    int32_t GetFocusItemIndex() override;

    void DoFocus(XObject* sender);
    // Tunes to the focused row, or only picks it as the guide channel in browse-only mode.
    void TuneToChannel(XObject* sender);

    // Sets or clears the busy flag; a set flag clears itself after kBusyTimeoutMs.
    void SetBusy(bool busy);
    void BusyTimeout(XObject* sender);

    bool BrowseOnly = false;
    bool ChangePending = false; // busy: a tune or a programme load is pending
    BUTTON_STORED(XSlot, OnFocusChanged)
    Structures::VirtualChannel* GuideChannel = nullptr;
    Core::Timer* Timer() { return &timer_; }
    Core::Timer* BusyTimer() { return &busyTimer_; }

private:
    Core::Timer timer_{this, 0};
    Core::Timer busyTimer_{this, 0};
    XSlot OnFocusChanged_{};
};

class EPGProgramList : public GuideListBase {
    JQ_CLASS(EPGProgramList, GuideListBase)
public:
    EPGProgramList(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    // Every row in the data source's range gives a programme: the range answers.
    bool IsItemValid(int32_t offset) override;
    void HandleMessage(Structures::Message* message) override;

    Structures::VirtualChannel* OnGetm_channel() const { return m_channel_; }
    // Loads the first page of the channel's programmes.
    void OnSetm_channel(Structures::VirtualChannel* value);
    // Appends the next page unless the guide has no more.
    void UpdateEPGbyPage();
    void DoFocus(XObject* sender);
    // The record key on a row: the recording options for the programme on air, else the
    // timer screen on a free timer or on the one that records it already.
    void ToggleRecord(XObject* sender);

    FocusedProgramInfo FocusedProgram;
    int32_t FocusedRow = 0;
    BUTTON_STORED(XSlot, OnProgramChanged)

private:
    // The data source's count and channel after a load.
    void TakeCount();
    Structures::VirtualChannel* m_channel_{};
    XSlot OnProgramChanged_{};
};

class MiniGuideList : public ListClass {
    JQ_CLASS(MiniGuideList, ListClass)
public:
    MiniGuideList(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    // Loads ten programmes of the channel on air; at least one row.
    int32_t GetItemsNum() override;
    void DoFocus(XObject* sender);

    FocusedProgramInfo FocusedProgram;
    int32_t FocusedRow = 0;
    BUTTON_STORED(XSlot, OnProgramChanged)

private:
    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};
    XSlot OnProgramChanged_{};
};

} // namespace ListForm
