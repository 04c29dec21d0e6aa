#include "app/Common/Events.h"

JQ_CLASS_TABLE(Events::HGL_EVENT_WAKEUP, "Events::HGL_EVENT_WAKEUP")
JQ_CLASS_TABLE(Events::HGL_EVENT_STANDBY, "Events::HGL_EVENT_STANDBY")
JQ_CLASS_TABLE(Events::HGL_EVENT_SOURCE_ACQUIRED, "Events::HGL_EVENT_SOURCE_ACQUIRED")
JQ_CLASS_TABLE(Events::HGL_EVENT_CHANNEL_ACQUIRED, "Events::HGL_EVENT_CHANNEL_ACQUIRED")
JQ_CLASS_TABLE(Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS, "Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS")
JQ_CLASS_TABLE(Events::HGL_EVENT_FULL_SCAN_COMPLETE, "Events::HGL_EVENT_FULL_SCAN_COMPLETE")
JQ_CLASS_TABLE(Events::HGL_EVENT_FULL_SCAN_ABORTED, "Events::HGL_EVENT_FULL_SCAN_ABORTED")
JQ_CLASS_TABLE(Events::HGL_EVENT_SINGLE_SCAN_ABORTED, "Events::HGL_EVENT_SINGLE_SCAN_ABORTED")
JQ_CLASS_TABLE(Events::HGL_EVENT_CHANNEL_MAP_FULL, "Events::HGL_EVENT_CHANNEL_MAP_FULL")
JQ_CLASS_TABLE(Events::HGL_EVENT_RATING_REGION_UPDATED, "Events::HGL_EVENT_RATING_REGION_UPDATED")
JQ_CLASS_TABLE(Events::VideoResolutionChangedEvent, "Events::VideoResolutionChangedEvent")
JQ_CLASS_TABLE(Events::PVRPerfStatusEvent, "Events::PVRPerfStatusEvent")
JQ_CLASS_TABLE(Events::CEC_EVENT_NAME_UPDATED, "Events::CEC_EVENT_NAME_UPDATED")
JQ_CLASS_TABLE(Events::CEC_EVENT_SOURCE_DETECTED, "Events::CEC_EVENT_SOURCE_DETECTED")
JQ_CLASS_TABLE(Events::CEC_EVENT_UPDATE_STRING, "Events::CEC_EVENT_UPDATE_STRING")
JQ_CLASS_TABLE(Events::CEC_EVENT_UPDATE_DECK_STATUS, "Events::CEC_EVENT_UPDATE_DECK_STATUS")
JQ_CLASS_TABLE(Events::CEC_EVENT_UPDATE_AUDIO_STATUS, "Events::CEC_EVENT_UPDATE_AUDIO_STATUS")
JQ_CLASS_TABLE(Events::CEC_EVENT_UPDATE_FEATURES_STATUS, "Events::CEC_EVENT_UPDATE_FEATURES_STATUS")
JQ_CLASS_TABLE(Events::NetworkTestResultsEvent, "Events::NetworkTestResultsEvent")
JQ_CLASS_TABLE(Events::WlanScanCompleteEvent, "Events::WlanScanCompleteEvent")
JQ_CLASS_TABLE(Events::WlanConnectCompleteEvent, "Events::WlanConnectCompleteEvent")
JQ_CLASS_TABLE(Events::NetworkInterfaceUpEvent, "Events::NetworkInterfaceUpEvent")
JQ_CLASS_TABLE(Events::NetworkInterfaceDownEvent, "Events::NetworkInterfaceDownEvent")
JQ_CLASS_TABLE(Events::YahooNotifyEvent, "Events::YahooNotifyEvent")
JQ_CLASS_TABLE(Events::HGL_EVENT_USB_OVERCURRENT, "Events::HGL_EVENT_USB_OVERCURRENT")
JQ_CLASS_TABLE(Events::HGL_EVENT_UPDATE_EXTERNAL_APP_STATUS, "Events::HGL_EVENT_UPDATE_EXTERNAL_APP_STATUS")
JQ_CLASS_TABLE(Events::HGL_EVENT_FACTORY_COMMAND, "Events::HGL_EVENT_FACTORY_COMMAND")
JQ_CLASS_TABLE(Events::HGL_EVENT_FAN_ERROR, "Events::HGL_EVENT_FAN_ERROR")
JQ_CLASS_TABLE(Events::HGL_EVENT_REPORT_3DMODE, "Events::HGL_EVENT_REPORT_3DMODE")
JQ_CLASS_TABLE(Events::HGL_EVENT_REPORT_REGISTER_TABLE_CHANGE, "Events::HGL_EVENT_REPORT_REGISTER_TABLE_CHANGE")
JQ_CLASS_TABLE(Events::HGL_EVENT_TV101_STATE, "Events::HGL_EVENT_TV101_STATE")
JQ_CLASS_TABLE(Events::PVRRecordStatusEvent, "Events::PVRRecordStatusEvent")
JQ_CLASS_TABLE(Events::PVRUSBFormatEvent, "Events::PVRUSBFormatEvent")
JQ_CLASS_TABLE(Events::TimerStandbyEvent, "Events::TimerStandbyEvent")
JQ_CLASS_TABLE(Events::TimerRecordWarningEvent, "Events::TimerRecordWarningEvent")
JQ_CLASS_TABLE(Events::HGL_EVENT_EPG_CHANNEL_SCAN_PROGRESS, "Events::HGL_EVENT_EPG_CHANNEL_SCAN_PROGRESS")
JQ_CLASS_TABLE(Events::HGL_EVENT_EPG_FULL_SCAN_COMPLETE, "Events::HGL_EVENT_EPG_FULL_SCAN_COMPLETE")
JQ_CLASS_TABLE(Events::HGL_EVENT_EPG_FULL_SCAN_ABORTED, "Events::HGL_EVENT_EPG_FULL_SCAN_ABORTED")
JQ_CLASS_TABLE(Events::HGL_EVENT_KEY, "Events::HGL_EVENT_KEY")
JQ_CLASS_TABLE(Events::USER_EVENT_TIMER_WAKEUP, "Events::USER_EVENT_TIMER_WAKEUP")
JQ_CLASS_TABLE(Events::USER_EVENT_LAST_CHANNEL, "Events::USER_EVENT_LAST_CHANNEL")
JQ_CLASS_TABLE(Events::USER_EVENT_CABLE_ON_OFF, "Events::USER_EVENT_CABLE_ON_OFF")
JQ_CLASS_TABLE(Events::USER_EVENT_CACHED_MESSAGE, "Events::USER_EVENT_CACHED_MESSAGE")
JQ_CLASS_TABLE(Events::HGL_EVENT_FACTORY_RESET, "Events::HGL_EVENT_FACTORY_RESET")
JQ_CLASS_TABLE(Events::HGL_EVENT_SET_AGINGMODE, "Events::HGL_EVENT_SET_AGINGMODE")
JQ_CLASS_TABLE(Events::HGL_EVENT_DPMS, "Events::HGL_EVENT_DPMS")
JQ_CLASS_TABLE(Events::HGL_EVENT_EMERGENCY_ALERT, "Events::HGL_EVENT_EMERGENCY_ALERT")
JQ_CLASS_TABLE(Events::HGL_EVENT_TIMER_NOTIFY, "Events::HGL_EVENT_TIMER_NOTIFY")
JQ_CLASS_TABLE(Events::HGL_EVENT_VQP_MEDIA_INSERTED, "Events::HGL_EVENT_VQP_MEDIA_INSERTED")
JQ_CLASS_TABLE(Events::HGL_EVENT_VQP_RESULT, "Events::HGL_EVENT_VQP_RESULT")
JQ_CLASS_TABLE(Events::HGL_EVENT_VQP_UPDATE_REMIND, "Events::HGL_EVENT_VQP_UPDATE_REMIND")
JQ_CLASS_TABLE(Events::StatusEvent, "Events::StatusEvent")
JQ_CLASS_TABLE(Events::DMRStatusEvent, "Events::DMRStatusEvent")
JQ_CLASS_TABLE(Events::MediaRemovedEvent, "Events::MediaRemovedEvent")
JQ_CLASS_TABLE(Events::USER_EVENT_OSD_UPDATE, "Events::USER_EVENT_OSD_UPDATE")
JQ_CLASS_TABLE(Events::USER_EVENT_OSD_RESTART, "Events::USER_EVENT_OSD_RESTART")
JQ_CLASS_TABLE(Events::HGL_EVENT_EPG_INFO_UPDATED, "Events::HGL_EVENT_EPG_INFO_UPDATED")
JQ_CLASS_TABLE(Events::MediaScanProgressEvent, "Events::MediaScanProgressEvent")
JQ_CLASS_TABLE(Events::MediaScanDoneEvent, "Events::MediaScanDoneEvent")
JQ_CLASS_TABLE(Events::MediaScanFailedEvent, "Events::MediaScanFailedEvent")
JQ_CLASS_TABLE(Events::PhotoListFullEvent, "Events::PhotoListFullEvent")
JQ_CLASS_TABLE(Events::MediaInsertedEvent, "Events::MediaInsertedEvent")
JQ_CLASS_TABLE(Events::PhotoRenderedEvent, "Events::PhotoRenderedEvent")
JQ_CLASS_TABLE(Events::PhotoUpdateEvent, "Events::PhotoUpdateEvent")
JQ_CLASS_TABLE(Events::MultipleMediaDetectedEvent, "Events::MultipleMediaDetectedEvent")
JQ_CLASS_TABLE(Events::MP3PlaybackDoneEvent, "Events::MP3PlaybackDoneEvent")
JQ_CLASS_TABLE(Events::MediaPlayDoneEvent, "Events::MediaPlayDoneEvent")
JQ_CLASS_TABLE(Events::MP3ListFullEvent, "Events::MP3ListFullEvent")
JQ_CLASS_TABLE(Events::TuneToMediaEvent, "Events::TuneToMediaEvent")
JQ_CLASS_TABLE(Events::MediaNotSupport, "Events::MediaNotSupport")

void Events::HGL_EVENT_CHANNEL_ACQUIRED::Mark() {
    JqMarkObject(&Channel);
    Event::Mark();
}

void Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS::Mark() {
    JqMarkObjects(Channels, MaxChannels);
    Event::Mark();
}

void Events::HGL_EVENT_EPG_CHANNEL_SCAN_PROGRESS::Mark() {
    JqMarkObject(Channel);
    Event::Mark();
}

void Events::USER_EVENT_CACHED_MESSAGE::Mark() {
    JqMarkObject(Message);
    Event::Mark();
}

void Events::DMRStatusEvent::Mark() {
    JqMarkObject(DataItem);
    Event::Mark();
}

JQ_CLASS_TABLE(MainApp::ExtKeyEvent, "MainApp::ExtKeyEvent")

MainApp::ExtKeyEvent* MainApp::ExtKeyEvent::Initialize3(uint16_t code, bool down, int32_t a, int32_t b, int32_t c) {
    JqTrace(">>>>>ExtKeyEvent.Initialize()<<<<");
    Word0 = c;
    Word1 = b;
    Word2 = a;
    Initialize(code, down);
    return this;
}
