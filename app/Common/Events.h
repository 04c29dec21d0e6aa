// The events vocabulary: every middleware event, service notice and application-wide happening
// travels through the view tree as an object of one of these classes. The class is the message;
// handlers test it with JqCast and read the fields. Fields not filled by the builder stay 0.
#pragma once

#include "app/Common/Structures.h"
#include "kit/runtime/jq.h"
#include "kit/units/Core/Event.h"

namespace Events {

// Reason: 1 power, 2 timer, 3 force on, 4 device, 5 aging mode.
class HGL_EVENT_WAKEUP : public Core::Event {
    JQ_CLASS(HGL_EVENT_WAKEUP, Core::Event)
public:
    HGL_EVENT_WAKEUP(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Reason{0};
};

// Reason: 1 power, 2 timer, 3 force on, 4 DPMS, 5 sleep timer, 6 no-signal timer expired,
// 7 immediate power-down.
class HGL_EVENT_STANDBY : public Core::Event {
    JQ_CLASS(HGL_EVENT_STANDBY, Core::Event)
public:
    HGL_EVENT_STANDBY(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Reason{0};
};

// Window 0 main, 1 picture-in-picture; Status one of the SOURCE_ constants.
class HGL_EVENT_SOURCE_ACQUIRED : public Core::Event {
    JQ_CLASS(HGL_EVENT_SOURCE_ACQUIRED, Core::Event)
public:
    HGL_EVENT_SOURCE_ACQUIRED(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint8_t Handled{0};
    int32_t SourceId{0};
    int32_t Window{0};
    int32_t Status{0};
    int32_t ParkCount{0};
};

// Also channel not acquired and channel map empty (Status 7, channel -2.-2).
class HGL_EVENT_CHANNEL_ACQUIRED : public Core::Event {
    JQ_CLASS(HGL_EVENT_CHANNEL_ACQUIRED, Core::Event)
public:
    HGL_EVENT_CHANNEL_ACQUIRED(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    void Mark() override;
    uint8_t Handled{0};
    Structures::VirtualChannel Channel{this, 0};
    int32_t Window{0};
    int32_t Status{0};
    int32_t ParkCount{0};
};

// Channel is the RF channel being scanned, Progress 0 to 100; Count channels (at most 99) in Channels.
class HGL_EVENT_CHANNEL_SCAN_PROGRESS : public Core::Event {
    JQ_CLASS(HGL_EVENT_CHANNEL_SCAN_PROGRESS, Core::Event)
public:
    static constexpr int MaxChannels = 100;
    HGL_EVENT_CHANNEL_SCAN_PROGRESS(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    void Mark() override;
    int32_t Channel{0};
    int32_t Param1{0};
    int32_t Progress{0};
    int32_t Count{0};
    Structures::VirtualChannel* Channels[MaxChannels]{};
    int32_t Param3{0};
};

class HGL_EVENT_FULL_SCAN_COMPLETE : public Core::Event {
    JQ_CLASS(HGL_EVENT_FULL_SCAN_COMPLETE, Core::Event)
public:
    HGL_EVENT_FULL_SCAN_COMPLETE(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Unused1{-1};
    int32_t Unused2{-1};
};

class HGL_EVENT_FULL_SCAN_ABORTED : public Core::Event {
    JQ_CLASS(HGL_EVENT_FULL_SCAN_ABORTED, Core::Event)
public:
    HGL_EVENT_FULL_SCAN_ABORTED(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Unused1{-1};
    int32_t Unused2{-1};
};

class HGL_EVENT_SINGLE_SCAN_ABORTED : public Core::Event {
    JQ_CLASS(HGL_EVENT_SINGLE_SCAN_ABORTED, Core::Event)
public:
    HGL_EVENT_SINGLE_SCAN_ABORTED(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Unused1{-1};
    int32_t Unused2{-1};
};

class HGL_EVENT_CHANNEL_MAP_FULL : public Core::Event {
    JQ_CLASS(HGL_EVENT_CHANNEL_MAP_FULL, Core::Event)
public:
    HGL_EVENT_CHANNEL_MAP_FULL(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

// Region: 1 US, 2 Canada, 3 Taiwan, 4 South Korea, 5 alternate US.
class HGL_EVENT_RATING_REGION_UPDATED : public Core::Event {
    JQ_CLASS(HGL_EVENT_RATING_REGION_UPDATED, Core::Event)
public:
    HGL_EVENT_RATING_REGION_UPDATED(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint8_t Handled{0};
    int32_t Region{0};
};

class VideoResolutionChangedEvent : public Core::Event {
    JQ_CLASS(VideoResolutionChangedEvent, Core::Event)
public:
    VideoResolutionChangedEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Value{0};
};

class PVRPerfStatusEvent : public Core::Event {
    JQ_CLASS(PVRPerfStatusEvent, Core::Event)
public:
    PVRPerfStatusEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Word0{0};
    int32_t TestStatus{0};
    XStringField FileType{};
    uint32_t TotalSpace{0};
    uint32_t AvailableSpace{0};
    uint32_t Speed{0};
};

class CEC_EVENT_NAME_UPDATED : public Core::Event {
    JQ_CLASS(CEC_EVENT_NAME_UPDATED, Core::Event)
public:
    CEC_EVENT_NAME_UPDATED(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t SourceId{0};
    XStringField Name{};
};

class CEC_EVENT_SOURCE_DETECTED : public Core::Event {
    JQ_CLASS(CEC_EVENT_SOURCE_DETECTED, Core::Event)
public:
    CEC_EVENT_SOURCE_DETECTED(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint8_t Detected{0};
    int32_t SourceId{0};
};

class CEC_EVENT_UPDATE_STRING : public Core::Event {
    JQ_CLASS(CEC_EVENT_UPDATE_STRING, Core::Event)
public:
    CEC_EVENT_UPDATE_STRING(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t StringId{0};
    XStringField Text{};
};

class CEC_EVENT_UPDATE_DECK_STATUS : public Core::Event {
    JQ_CLASS(CEC_EVENT_UPDATE_DECK_STATUS, Core::Event)
public:
    CEC_EVENT_UPDATE_DECK_STATUS(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Value{0};
};

class CEC_EVENT_UPDATE_AUDIO_STATUS : public Core::Event {
    JQ_CLASS(CEC_EVENT_UPDATE_AUDIO_STATUS, Core::Event)
public:
    CEC_EVENT_UPDATE_AUDIO_STATUS(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Value{0};
};

class CEC_EVENT_UPDATE_FEATURES_STATUS : public Core::Event {
    JQ_CLASS(CEC_EVENT_UPDATE_FEATURES_STATUS, Core::Event)
public:
    CEC_EVENT_UPDATE_FEATURES_STATUS(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

// Filled from payload words 2, 1 and 0 in this order.
class NetworkTestResultsEvent : public Core::Event {
    JQ_CLASS(NetworkTestResultsEvent, Core::Event)
public:
    NetworkTestResultsEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Word0{0};
    int32_t Word1{0};
    int32_t Word2{0};
};

class WlanScanCompleteEvent : public Core::Event {
    JQ_CLASS(WlanScanCompleteEvent, Core::Event)
public:
    WlanScanCompleteEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Word0{0};
    int32_t Word1{0};
    int32_t Status{0};
};

// Status: 2 complete, 0 join failed.
class WlanConnectCompleteEvent : public Core::Event {
    JQ_CLASS(WlanConnectCompleteEvent, Core::Event)
public:
    WlanConnectCompleteEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Status{0};
};

class NetworkInterfaceUpEvent : public Core::Event {
    JQ_CLASS(NetworkInterfaceUpEvent, Core::Event)
public:
    NetworkInterfaceUpEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Interface{0};
};

class NetworkInterfaceDownEvent : public Core::Event {
    JQ_CLASS(NetworkInterfaceDownEvent, Core::Event)
public:
    NetworkInterfaceDownEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Interface{0};
};

class YahooNotifyEvent : public Core::Event {
    JQ_CLASS(YahooNotifyEvent, Core::Event)
public:
    YahooNotifyEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Active{0};
};

class HGL_EVENT_USB_OVERCURRENT : public Core::Event {
    JQ_CLASS(HGL_EVENT_USB_OVERCURRENT, Core::Event)
public:
    HGL_EVENT_USB_OVERCURRENT(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class HGL_EVENT_UPDATE_EXTERNAL_APP_STATUS : public Core::Event {
    JQ_CLASS(HGL_EVENT_UPDATE_EXTERNAL_APP_STATUS, Core::Event)
public:
    HGL_EVENT_UPDATE_EXTERNAL_APP_STATUS(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

// Kind: 0 menu command, 1 value, 2 discrete key, 3 message; Class a class record.
class HGL_EVENT_FACTORY_COMMAND : public Core::Event {
    JQ_CLASS(HGL_EVENT_FACTORY_COMMAND, Core::Event)
public:
    HGL_EVENT_FACTORY_COMMAND(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Kind{0};
    const XClass* Class{nullptr};
    int32_t Value{0};
    XStringField Text{};
};

class HGL_EVENT_FAN_ERROR : public Core::Event {
    JQ_CLASS(HGL_EVENT_FAN_ERROR, Core::Event)
public:
    HGL_EVENT_FAN_ERROR(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint8_t Byte1{0};
    uint8_t Byte2{0};
};

class HGL_EVENT_REPORT_3DMODE : public Core::Event {
    JQ_CLASS(HGL_EVENT_REPORT_3DMODE, Core::Event)
public:
    HGL_EVENT_REPORT_3DMODE(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Word0{0};
    int32_t TransitionType{0};
    int32_t SourceId{0};
    int32_t PresWindow{0};
    int32_t Mode{0};
};

class HGL_EVENT_REPORT_REGISTER_TABLE_CHANGE : public Core::Event {
    JQ_CLASS(HGL_EVENT_REPORT_REGISTER_TABLE_CHANGE, Core::Event)
public:
    HGL_EVENT_REPORT_REGISTER_TABLE_CHANGE(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    XStringField Key{};
};

// State: 1 the TV application is active, 0 an embedded application has the screen.
class HGL_EVENT_TV101_STATE : public Core::Event {
    JQ_CLASS(HGL_EVENT_TV101_STATE, Core::Event)
public:
    HGL_EVENT_TV101_STATE(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t State{0};
};

class PVRRecordStatusEvent : public Core::Event {
    JQ_CLASS(PVRRecordStatusEvent, Core::Event)
public:
    PVRRecordStatusEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t TunerId{0};
    int32_t Status{0};
};

class PVRUSBFormatEvent : public Core::Event {
    JQ_CLASS(PVRUSBFormatEvent, Core::Event)
public:
    PVRUSBFormatEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Value{0};
};

class TimerStandbyEvent : public Core::Event {
    JQ_CLASS(TimerStandbyEvent, Core::Event)
public:
    TimerStandbyEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Value{0};
};

class TimerRecordWarningEvent : public Core::Event {
    JQ_CLASS(TimerRecordWarningEvent, Core::Event)
public:
    TimerRecordWarningEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Value{0};
};

class HGL_EVENT_EPG_CHANNEL_SCAN_PROGRESS : public Core::Event {
    JQ_CLASS(HGL_EVENT_EPG_CHANNEL_SCAN_PROGRESS, Core::Event)
public:
    HGL_EVENT_EPG_CHANNEL_SCAN_PROGRESS(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    void Mark() override;
    int32_t Current{0};
    int32_t Total{0};
    Structures::VirtualChannel* Channel{nullptr};
};

class HGL_EVENT_EPG_FULL_SCAN_COMPLETE : public Core::Event {
    JQ_CLASS(HGL_EVENT_EPG_FULL_SCAN_COMPLETE, Core::Event)
public:
    HGL_EVENT_EPG_FULL_SCAN_COMPLETE(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class HGL_EVENT_EPG_FULL_SCAN_ABORTED : public Core::Event {
    JQ_CLASS(HGL_EVENT_EPG_FULL_SCAN_ABORTED, Core::Event)
public:
    HGL_EVENT_EPG_FULL_SCAN_ABORTED(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

// KeySource: 0 remote, 1 front panel.
class HGL_EVENT_KEY : public Core::KeyEvent {
    JQ_CLASS(HGL_EVENT_KEY, Core::KeyEvent)
public:
    HGL_EVENT_KEY(XObject* owner, intptr_t arg) : Core::KeyEvent(owner, arg) {}
    int32_t KeySource{0};
};

class USER_EVENT_TIMER_WAKEUP : public Core::Event {
    JQ_CLASS(USER_EVENT_TIMER_WAKEUP, Core::Event)
public:
    USER_EVENT_TIMER_WAKEUP(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint8_t AlreadyOn{0};
    uint8_t Handled{0};
};

class USER_EVENT_LAST_CHANNEL : public Core::Event {
    JQ_CLASS(USER_EVENT_LAST_CHANNEL, Core::Event)
public:
    USER_EVENT_LAST_CHANNEL(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint8_t Handled{0};
};

class USER_EVENT_CABLE_ON_OFF : public Core::Event {
    JQ_CLASS(USER_EVENT_CABLE_ON_OFF, Core::Event)
public:
    USER_EVENT_CABLE_ON_OFF(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint8_t Handled{0};
    int32_t Medium{0};
};

// Message: a Structures::Message delivered later through the event agent.
class USER_EVENT_CACHED_MESSAGE : public Core::Event {
    JQ_CLASS(USER_EVENT_CACHED_MESSAGE, Core::Event)
public:
    USER_EVENT_CACHED_MESSAGE(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    void Mark() override;
    uint8_t Handled{0};
    XObject* Message{nullptr};
};

class HGL_EVENT_FACTORY_RESET : public Core::Event {
    JQ_CLASS(HGL_EVENT_FACTORY_RESET, Core::Event)
public:
    HGL_EVENT_FACTORY_RESET(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Value{0};
};

class HGL_EVENT_SET_AGINGMODE : public Core::Event {
    JQ_CLASS(HGL_EVENT_SET_AGINGMODE, Core::Event)
public:
    HGL_EVENT_SET_AGINGMODE(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint8_t Mode{0};
};

// Code: 840 warning, 880 or more power down.
class HGL_EVENT_DPMS : public Core::Event {
    JQ_CLASS(HGL_EVENT_DPMS, Core::Event)
public:
    HGL_EVENT_DPMS(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Code{0};
    int32_t Word1{0};
};

class HGL_EVENT_EMERGENCY_ALERT : public Core::Event {
    JQ_CLASS(HGL_EVENT_EMERGENCY_ALERT, Core::Event)
public:
    HGL_EVENT_EMERGENCY_ALERT(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint8_t Start{0};
};

class HGL_EVENT_TIMER_NOTIFY : public Core::Event {
    JQ_CLASS(HGL_EVENT_TIMER_NOTIFY, Core::Event)
public:
    HGL_EVENT_TIMER_NOTIFY(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Word0{0};
    int32_t Word1{0};
};

class HGL_EVENT_VQP_MEDIA_INSERTED : public Core::Event {
    JQ_CLASS(HGL_EVENT_VQP_MEDIA_INSERTED, Core::Event)
public:
    HGL_EVENT_VQP_MEDIA_INSERTED(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint8_t Handled{0};
    XStringField Text{};
};

class HGL_EVENT_VQP_RESULT : public Core::Event {
    JQ_CLASS(HGL_EVENT_VQP_RESULT, Core::Event)
public:
    HGL_EVENT_VQP_RESULT(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    int32_t Word0{0};
    int32_t Word1{0};
    XStringField Text{};
};

class HGL_EVENT_VQP_UPDATE_REMIND : public Core::Event {
    JQ_CLASS(HGL_EVENT_VQP_UPDATE_REMIND, Core::Event)
public:
    HGL_EVENT_VQP_UPDATE_REMIND(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint8_t Handled{0};
    int32_t Value{0};
};

class StatusEvent : public Core::Event {
    JQ_CLASS_EXPORTED(StatusEvent, Core::Event, "__vmt_EventsStatusEvent")
public:
    StatusEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    uint16_t Code{1};
    int32_t SubCode0{0};
    int32_t SubCode1{0};
    int32_t SubCode2{0};
    int32_t SubCode3{0};
};

class DMRStatusEvent : public Core::Event {
    JQ_CLASS_EXPORTED(DMRStatusEvent, Core::Event, "__vmt_EventsDMRStatusEvent")
public:
    DMRStatusEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    void Mark() override;
    uint16_t Code1{0};
    uint16_t Code2{1};
    XObject* DataItem{nullptr};
    XStringField Uri{};
    XStringField Title{};
};

class MediaRemovedEvent : public Core::Event {
    JQ_CLASS(MediaRemovedEvent, Core::Event)
public:
    MediaRemovedEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class USER_EVENT_OSD_UPDATE : public Core::Event {
    JQ_CLASS(USER_EVENT_OSD_UPDATE, Core::Event)
public:
    USER_EVENT_OSD_UPDATE(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class USER_EVENT_OSD_RESTART : public Core::Event {
    JQ_CLASS(USER_EVENT_OSD_RESTART, Core::Event)
public:
    USER_EVENT_OSD_RESTART(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class HGL_EVENT_EPG_INFO_UPDATED : public Core::Event {
    JQ_CLASS(HGL_EVENT_EPG_INFO_UPDATED, Core::Event)
public:
    HGL_EVENT_EPG_INFO_UPDATED(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class MediaScanProgressEvent : public Core::Event {
    JQ_CLASS(MediaScanProgressEvent, Core::Event)
public:
    MediaScanProgressEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class MediaScanDoneEvent : public Core::Event {
    JQ_CLASS(MediaScanDoneEvent, Core::Event)
public:
    MediaScanDoneEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class MediaScanFailedEvent : public Core::Event {
    JQ_CLASS(MediaScanFailedEvent, Core::Event)
public:
    MediaScanFailedEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class PhotoListFullEvent : public Core::Event {
    JQ_CLASS(PhotoListFullEvent, Core::Event)
public:
    PhotoListFullEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class MediaInsertedEvent : public Core::Event {
    JQ_CLASS(MediaInsertedEvent, Core::Event)
public:
    MediaInsertedEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class PhotoRenderedEvent : public Core::Event {
    JQ_CLASS(PhotoRenderedEvent, Core::Event)
public:
    PhotoRenderedEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class PhotoUpdateEvent : public Core::Event {
    JQ_CLASS(PhotoUpdateEvent, Core::Event)
public:
    PhotoUpdateEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class MultipleMediaDetectedEvent : public Core::Event {
    JQ_CLASS(MultipleMediaDetectedEvent, Core::Event)
public:
    MultipleMediaDetectedEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class MP3PlaybackDoneEvent : public Core::Event {
    JQ_CLASS(MP3PlaybackDoneEvent, Core::Event)
public:
    MP3PlaybackDoneEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class MediaPlayDoneEvent : public Core::Event {
    JQ_CLASS(MediaPlayDoneEvent, Core::Event)
public:
    MediaPlayDoneEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class MP3ListFullEvent : public Core::Event {
    JQ_CLASS(MP3ListFullEvent, Core::Event)
public:
    MP3ListFullEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
};

class TuneToMediaEvent : public Core::Event {
    JQ_CLASS(TuneToMediaEvent, Core::Event)
public:
    TuneToMediaEvent(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    XStringField Text{};
};

class MediaNotSupport : public Core::Event {
    JQ_CLASS(MediaNotSupport, Core::Event)
public:
    MediaNotSupport(XObject* owner, intptr_t arg) : Core::Event(owner, arg) {}
    XStringField Text{};
};

} // namespace Events

namespace MainApp {

// A key event made by outside libraries through the exported class record and initialiser.
class ExtKeyEvent : public Core::KeyEvent {
    JQ_CLASS_EXPORTED(ExtKeyEvent, Core::KeyEvent, "__vmt_MainAppExtKeyEvent")
public:
    ExtKeyEvent(XObject* owner, intptr_t arg) : Core::KeyEvent(owner, arg) {}
    ExtKeyEvent* Initialize3(uint16_t code, bool down, int32_t a, int32_t b, int32_t c);
    int32_t Word0{};
    int32_t Word1{};
    int32_t Word2{};
};

} // namespace MainApp
