// Shared records of the application: values handed between the TV binding and the
// screens, the local time with its tick arithmetic, the timer record, the circular
// doubly linked list the agents are built on, and the reference boxes.
//
// Records are GUI objects filled field by field by their producer; every field starts
// zero, none or empty unless noted. Fields described only as copied from a middleware
// record are read and written by the binding that fills them.
#pragma once

#include <cstdint>

#include "kit/runtime/jq.h"

namespace Structures {

// A broken-down calendar time without time zone.
class LocalTime : public XObject {
    JQ_CLASS(LocalTime, XObject)
public:
    using XObject::XObject;

    // Seconds since 1970-01-01 00:00 of this calendar (no zone), signed 32-bit.
    int32_t GetTicks() const;
    // A new time GetTicks() + seconds later (wrapping at 32 bits); wday, yday, dst 0.
    LocalTime* AddTicks(int32_t seconds) const;
    // GetTicks() of this minus that of other; -1 for none.
    int32_t Difference(const LocalTime* other) const;
    // Days before month 0..12 of a normal (leap) year; 0 for any other month.
    static int32_t Month2days(int32_t month);
    static int32_t MonthLeapYear2days(int32_t month);

    int32_t sec = 0;  // 0-59
    int32_t min = 0;  // 0-59
    int32_t hour = 0; // 0-23
    int32_t day = 0;  // 1-31
    int32_t mon = 0;  // 0-11
    int32_t year = 0; // since 1900
    int32_t wday = 0; // the next three are carried as the middleware gives them
    int32_t yday = 0;
    int32_t dst = 0;
};

class AMPMHour : public XObject {
    JQ_CLASS(AMPMHour, XObject)
public:
    using XObject::XObject;
    bool IsAM = false;  // hours 0 to 11
    int32_t Hour12 = 0; // 1-12
};

// One timer of the middleware's timer list.
class TimerData : public XObject {
    JQ_CLASS(TimerData, XObject)
public:
    using XObject::XObject;
    void Mark() override;

    // Whether other differs in what the timer does, or this one starts later; false for
    // none or without a start time.
    bool Difference(const TimerData* other) const;

    uint8_t Enabled = 0;
    int32_t Id = 0; // index in the middleware list
    int32_t DaysOfWeek = 0;
    int32_t Duration = 0;
    int32_t Source = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Volume = 0;
    LocalTime* StartTime = nullptr;
    int32_t TimesType = 0;
    int32_t Reserved1 = 0; // kept from the middleware record and written back
    int32_t Reserved2 = 0;
    int32_t SourceType = 1;
    int32_t MapId = 0;
    int32_t StartEarly = 0;
    int32_t EndDelay = 0;
};

class DuLinkNode : public XObject {
    JQ_CLASS(DuLinkNode, XObject)
public:
    using XObject::XObject;
    void Mark() override;

    DuLinkNode* OnGetnext() const { return next_; }
    void OnSetnext(DuLinkNode* n) { next_ = n; }
    XObject* OnGetdata() const { return data_; }
    void OnSetdata(XObject* d) { data_ = d; }
    DuLinkNode* OnGetprevious() const { return previous_; }
    void OnSetprevious(DuLinkNode* n) { previous_ = n; }

private:
    DuLinkNode* next_ = nullptr;
    XObject* data_ = nullptr;
    DuLinkNode* previous_ = nullptr;
};

// A circular list behind a sentinel head; positions count from 1. Each payload is held
// once (by CompareData).
class DuLinkList : public XObject {
    JQ_CLASS(DuLinkList, XObject)
public:
    DuLinkList(XObject* owner, intptr_t arg);
    void Mark() override;

    virtual bool CompareData(XObject* nodeData, XObject* data); // base: the same object
    virtual void Visit1(XObject* /*arg*/, DuLinkNode* /*node*/) {}
    virtual void Visit2(XObject* /*arg*/, DuLinkNode* /*node*/) {}
    virtual void Visit3(XObject* /*arg*/, DuLinkNode* /*node*/) {}
    // Base: equal values of two RefInt boxes, else the same object.
    virtual bool MatchCriteria(XObject* nodeData, XObject* criteria);

    void Init(); // makes the head when there is none
    bool Empty() const;
    int32_t Length() const;
    DuLinkNode* GetNode(int32_t pos) const;
    int32_t LocateNode(XObject* data); // position or 0
    // Inserts data as the pos-th node (appends when pos <= 0, answering 0, or when pos is
    // past the end); a payload already held answers its position and changes nothing.
    int32_t Insert(int32_t pos, XObject* data);
    void DeleteNode(DuLinkNode* node); // unlinks; the node keeps its own links
    int32_t DeleteData(XObject* data); // position of the unlinked node or 0
    XObject* Delete(int32_t pos);      // payload of the unlinked node or none
    void Clear();
    // Visits every node (Visit2 for which 2, Visit3 for 3, else Visit1); a visit may
    // unlink the node it is given.
    void Traverse(XObject* arg, int32_t which);
    void TraverseBack(XObject* arg, int32_t which);
    DuLinkNode* FindNode(XObject* criteria);

    DuLinkNode* OnGethead() const { return head_; }

private:
    void Visit(XObject* arg, DuLinkNode* node, int32_t which);

    DuLinkNode* head_ = nullptr;
};

// Reference boxes: one value passed by reference.
class RefInt : public XObject {
    JQ_CLASS(RefInt, XObject)
public:
    using XObject::XObject;
    int32_t Value = 0;
};

class RefBool : public XObject {
    JQ_CLASS(RefBool, XObject)
public:
    using XObject::XObject;
    bool Value = false;
};

class RefString : public XObject {
    JQ_CLASS(RefString, XObject)
public:
    using XObject::XObject;
    XStringField Value{};
};

class RefColor : public XObject {
    JQ_CLASS(RefColor, XObject)
public:
    using XObject::XObject;
    XColor Value{};
};

class RefFloat : public XObject {
    JQ_CLASS(RefFloat, XObject)
public:
    using XObject::XObject;
    double Value = 0.0;
};

class RefClass : public XObject {
    JQ_CLASS(RefClass, XObject)
public:
    using XObject::XObject;
    int32_t Value = 0;
    const XClass* Class = nullptr; // not marked: class records are not objects
};

class ArrayInt : public XObject {
    JQ_CLASS(ArrayInt, XObject)
public:
    using XObject::XObject;
    int32_t Items[10] = {};
    int32_t Count = 0; // Items in use, 0-10
};

// Channel and programme records.
class VirtualChannel : public XObject {
    JQ_CLASS(VirtualChannel, XObject)
public:
    using XObject::XObject;
    int32_t Major = 0;
    int32_t Minor = 0;
};

class ChannelData : public XObject {
    JQ_CLASS(ChannelData, XObject)
public:
    using XObject::XObject;
    uint8_t Flags[2] = {};
    uint8_t Valid = 0;      // 1 when filled from the middleware
    uint8_t Copied[3] = {}; // from the middleware's channel record
    uint8_t Digital = 0;    // shows its minor number even when 0; offers the guide
    XStringField Name{};
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Words[7] = {};
};

class EventInfo : public XObject {
    JQ_CLASS(EventInfo, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    uint8_t Flags[2] = {};
    LocalTime* StartTime = nullptr;
    int32_t Word = 0;
    XStringField Title{};
    XStringField Description{};
    int32_t Rating[2] = {}; // the first two words of the middleware's rating record
    XStringField Text{};
    int32_t Words[4] = {};
};

class RRTDimensionData : public XObject {
    JQ_CLASS(RRTDimensionData, XObject)
public:
    using XObject::XObject;
    int32_t Dimension = 0;
    int32_t Level = 0;
    XStringField DimensionName{};
    XStringField ValueTexts[2]{};
};

class CaptionServiceInfo : public XObject {
    JQ_CLASS(CaptionServiceInfo, XObject)
public:
    using XObject::XObject;
    uint8_t EasyReader = 0;
    uint8_t NextFlag = 0; // the flag after it in the caption service descriptor
    XStringField Language{};
};

class SignalQuality : public XObject {
    JQ_CLASS(SignalQuality, XObject)
public:
    using XObject::XObject;
    int32_t Words[7] = {};
};

// History records of the binding's source and channel history.
class HistorySourceInfo : public XObject {
    JQ_CLASS(HistorySourceInfo, XObject)
public:
    using XObject::XObject;
    int32_t SourceId = 0;
    XStringField Label{};
};

class HistoryChannelInfo : public XObject {
    JQ_CLASS(HistoryChannelInfo, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    uint8_t Digital = 0;
    uint8_t AntennaCable = 0; // 1 when the antenna/cable input is set
    int32_t SourceId = 0;
    VirtualChannel* Channel = nullptr;
    XStringField Name{};
};

class HistoryMediaInfo : public XObject {
    JQ_CLASS(HistoryMediaInfo, XObject)
public:
    using XObject::XObject;
    XStringField Text{};
    int32_t Word = 0;
};

class HistoryCECInfo : public XObject {
    JQ_CLASS(HistoryCECInfo, XObject)
public:
    using XObject::XObject;
    int32_t DeviceWord = 0;
    int32_t SourceId = 0;
    XStringField Name{};
};

class HistoryInfo : public XObject {
    JQ_CLASS(HistoryInfo, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    int32_t Type = 0; // source type: 0 and 5 the tuner inputs, 4 an HDMI-CEC device
    HistorySourceInfo* Source = nullptr;
    HistoryChannelInfo* Channel = nullptr;
    XObject* Objects[2] = {};
    HistoryCECInfo* CEC = nullptr;
};

// Device, network and application records.
class CECDeviceInfo : public XObject {
    JQ_CLASS(CECDeviceInfo, XObject)
public:
    using XObject::XObject;
    uint8_t Valid = 0;
    uint8_t DeviceByte = 0;
    uint8_t Kind = 0; // selects the default label
    XStringField Name{};
    int32_t RequestedId = 0;
    uint8_t Bytes[4] = {};
};

class VideoContentInfo : public XObject {
    JQ_CLASS(VideoContentInfo, XObject)
public:
    using XObject::XObject;
    // The middleware record's three flags in reverse order.
    uint8_t Flag = 0;
    uint8_t IsPCSignal = 0;
    uint8_t PCFormatText = 0;
    int32_t ActiveHeight = 0;
    int32_t ActiveWidth = 0;
    int32_t ScanType = 0;
    int32_t Word1 = 0;
    int32_t AspectRatio = 0;
    int32_t FrameRateIndex = 0;
    int32_t ColorFormat = 0;
    int32_t ColorDepth = 0;
    int32_t Word2 = 0;
};

class IF_Configuration : public XObject {
    JQ_CLASS(IF_Configuration, XObject)
public:
    using XObject::XObject;
    uint8_t Mode = 0;
    uint8_t Addresses[5][4] = {}; // IPv4, in the middleware record's order
};

class WLAN_Connection : public XObject {
    JQ_CLASS(WLAN_Connection, XObject)
public:
    using XObject::XObject;
    uint8_t Security = 0;
    uint8_t Flag = 0;
    uint8_t KeyLength = 0;
    XStringField Name{};
    XStringField Key{};
};

class WLAN_Info : public XObject {
    JQ_CLASS(WLAN_Info, XObject)
public:
    using XObject::XObject;
    uint8_t LinkState = 0; // 1 up, 0 device without link, 255 neither
    uint8_t Bytes[6] = {};
    XStringField Name{};
    XStringField Text{};
    int32_t Word = 0;
};

class WPS_Connection : public XObject {
    JQ_CLASS(WPS_Connection, XObject)
public:
    using XObject::XObject;
    uint8_t Mode = 0;
    XStringField Texts[2]{};
    int32_t Word = 0;
};

class ActiveAppStatus : public XObject {
    JQ_CLASS(ActiveAppStatus, XObject)
public:
    using XObject::XObject;
    int32_t Word1 = 0;
    XStringField Name{};
    int32_t Word2 = 0;
};

class AllActiveAppStatus : public XObject {
    JQ_CLASS(AllActiveAppStatus, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    int32_t Count = 0;
    XObject* Apps[8] = {};
};

// Media records; nothing creates them.
class PhotoInfo : public XObject {
    JQ_CLASS(PhotoInfo, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    XStringField Texts[3]{};
    XObject* Object = nullptr;
    int32_t Words[8] = {};
};

class MusicInfo : public XObject {
    JQ_CLASS(MusicInfo, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    XStringField Texts[5]{};
    XObject* Object = nullptr;
    int32_t Words[4] = {};
};

class FolderInfo : public XObject {
    JQ_CLASS(FolderInfo, XObject)
public:
    using XObject::XObject;
    XStringField Text{};
};

// What one screen tells others through the message agent.
class Message : public XObject {
    JQ_CLASS(Message, XObject)
public:
    using XObject::XObject;
    void Mark() override;
    int32_t MessageId = 0;           // one of the MSG_ codes
    XObject* MessageData = nullptr;  // a state, an event, a text box, ...
    int32_t MessageParam = -1;       // integer argument
    const XClass* TargetClass = nullptr; // receivers' exact class; none: every screen
};

} // namespace Structures
