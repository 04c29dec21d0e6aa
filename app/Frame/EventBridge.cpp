#include "app/Frame/EventBridge.h"

#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/FramePrint.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/GuiLoop.h"
#include "app/Frame/MainAppTask.h"
#include "app/Frame/Outside.h"
#include "platform/db/db.h"
#include "platform/kvo/kvo.h"
#include "platform/hgl/hgl.h"
#include "platform/nusk/nusk.h"
#include "platform/ruq/ruq_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace qmv {
namespace {

std::atomic<const XClass*> g_frontPanelClass{nullptr};

// Reads a payload by fixed offsets; fields beyond the payload read as zero.
class Payload {
public:
    Payload(const void* data, uint32_t size) : p_(static_cast<const uint8_t*>(data)), n_(data ? size : 0) {}
    uint32_t Size() const { return n_; }
    bool Has(size_t bytes) const { return n_ >= bytes; }
    int32_t Word(size_t offset) const {
        uint32_t v = 0;
        if (Has(offset + 4))
            for (int i = 0; i < 4; ++i)
                v |= uint32_t(p_[offset + i]) << (8 * i);
        return int32_t(v);
    }
    uint16_t U16(size_t offset) const { return Has(offset + 2) ? uint16_t(p_[offset] | p_[offset + 1] << 8) : 0; }
    uint8_t Byte(size_t offset) const { return Has(offset + 1) ? p_[offset] : 0; }
    double Double(size_t offset) const {
        double d = 0;
        if (Has(offset + 8))
            std::memcpy(&d, p_ + offset, 8);
        return d;
    }
    // The 8-bit text from offset up to its zero, at most max bytes and never past the payload.
    std::string Text(size_t offset, size_t max = SIZE_MAX) const {
        if (offset >= n_)
            return {};
        const size_t limit = std::min<size_t>(n_ - offset, max);
        const uint8_t* start = p_ + offset;
        const void* zero = std::memchr(start, 0, limit);
        return std::string(reinterpret_cast<const char*>(start),
                           zero ? static_cast<const uint8_t*>(zero) - start : limit);
    }

private:
    const uint8_t* p_;
    uint32_t n_;
};

// Texts in events come from outside (device names, on-screen strings): UTF-8.
XString Str(const std::string& s) {
    return JqNewStringUtf8(s.c_str());
}

// Unsigned truncation of a middleware double that may be negative, huge or not a number.
uint32_t TruncateUnsigned(double d) {
    if (!(d >= 0))
        return 0;
    if (d >= 4294967295.0)
        return 0xFFFFFFFFu;
    return uint32_t(d);
}

template <class E> E* New() { return JqNew<E>(); }

const char* SourceReason(int32_t r) {
    switch (r) {
    case 1: return "No Signal";
    case 2: return "Invalid Format";
    case 4: return "Rating Lock";
    default: return "Unknown";
    }
}

const char* ChannelReason(int32_t r) {
    switch (r) {
    case 1: return "No Tuner Lock";
    case 2: return "Not In Stream";
    case 3: return "No Video";
    case 4: return "Channel Lock";
    case 5: return "Rating Lock";
    default: return "Unknown";
    }
}

void ScanProgress(const Payload& p) {
    const int32_t rf = p.Word(0);
    Print("Channel[%2lu:] ", static_cast<unsigned long>(uint32_t(rf)));
    auto* e = New<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS>();
    e->Channel = rf;
    e->Param1 = p.Word(4);
    e->Progress = p.Word(8);
    const int32_t found = p.Word(28);
    if (found == 0) {
        Print(": No lock");
        e->Count = 0;
    } else {
        Print(" %ld   NumChannels =%ld \n", long(p.Word(8)), long(found));
        e->Param3 = p.Word(12);
        // The channel pairs follow the 36-byte header; never more than the payload holds.
        const int64_t held = p.Size() > 36 ? (p.Size() - 36) / 8 : 0;
        const int32_t count = int32_t(std::clamp<int64_t>(std::min<int64_t>(found, held), 0, 99));
        e->Count = count;
        for (int32_t i = 0; i < count; ++i) {
            auto* vc = JqNew<Structures::VirtualChannel>();
            vc->Major = p.Word(36 + 8 * size_t(i));
            vc->Minor = p.Word(40 + 8 * size_t(i));
            e->Channels[i] = vc;
        }
    }
    DispatchEvent(e);
}

void FactoryCommand(const Payload& p) {
    const int32_t kind = p.Word(0);
    if (kind == 2) {
        Print("RUQ_EVENT_CUSTOM_DISCRET_KEY %x\n", unsigned(p.Word(4)));
        auto* e = New<Events::HGL_EVENT_FACTORY_COMMAND>();
        e->Kind = 2;
        e->Value = p.Word(4);
        DispatchEvent(e);
    } else if (kind == 4) {
        auto* e = New<Events::HGL_EVENT_FAN_ERROR>();
        e->Byte1 = p.Byte(5);
        e->Byte2 = p.Byte(4);
        DispatchEvent(e);
    } else if (kind == 0) {
        // The command record follows the kind word; a short one is dropped.
        if (!p.Has(4 + sizeof(FactoryCommandRecord)))
            return;
        FactoryCommandRecord command{};
        command.Code = uint32_t(p.Word(4));
        for (size_t i = 0; i < sizeof command.Text; ++i)
            command.Text[i] = char(p.Byte(8 + i));
        command.Flag = uint32_t(p.Word(28));
        FactoryCommandResult r{};
        FactoryCommandProcess(&command, &r);
        r.Text[sizeof r.Text - 1] = 0;
        auto* e = New<Events::HGL_EVENT_FACTORY_COMMAND>();
        switch (r.Kind) {
        case 1:
            e->Kind = 0;
            e->Class = r.Class;
            e->Value = r.Value;
            break;
        case 2:
            e->Kind = 1;
            e->Text = Str(std::string(r.Text, strnlen(r.Text, 32)));
            e->Value = r.Value;
            break;
        case 3:
            e->Kind = 2;
            e->Value = r.Value;
            break;
        case 4:
            e->Kind = 3;
            e->Class = r.Class;
            e->Text = Str(r.Text);
            e->Value = r.Value;
            break;
        default:
            return;
        }
        DispatchEvent(e);
    }
}

time_t ToTime(const HGL_LOCAL_TIME& t) {
    std::tm tm{};
    tm.tm_sec = t.sec;
    tm.tm_min = t.min;
    tm.tm_hour = t.hour;
    tm.tm_mday = t.mday;
    tm.tm_mon = t.mon;
    tm.tm_year = t.year;
    tm.tm_isdst = t.isdst;
    return std::mktime(&tm);
}

// After a power-key wake-up: re-apply the panel property, record the wake-up, purge the
// one-time recordings that lie in the past, and tell the application player.
void WakeUpExtras() {
    int32_t value = 0;
    if (RUQ_GetCustomizedProperty(107, &value) == 0)
        RUQ_SetCustomizedProperty(107, value);
    if (TimerWakeupRecord)
        TimerWakeupRecord();
    HGL_LOCAL_TIME now{};
    if (HGL_GetLocalTime(&now) == 0) {
        const time_t nowSeconds = ToTime(now);
        int32_t count = 0;
        int32_t ids[HGL_MAX_SCHEDULES] = {};
        if (HGL_Get_All_Scheduled_Data_Counts(&count, ids) == 0) {
            count = std::clamp(count, 0, HGL_MAX_SCHEDULES);
            for (int32_t i = 0; i < count; ++i) {
                int32_t timerId = -1;
                HGL_TIMER_RECORD t{};
                if (DB_Get_TimerId_By_ScheduledID(ids[i], &timerId) != 0 || HGL_GetTimer(timerId, &t) != 0)
                    continue;
                if (t.timesType == Constants::HGL_TIMER_TIMES_TYPE_ONCE &&
                    ToTime(t.startTime) + t.startSeconds + t.extraSeconds < nowSeconds) {
                    HGL_Delete_Scheduled_Show(ids[i]);
                    DB_CheckIn_Timer(timerId);
                    HGL_ResetTimer(timerId);
                }
            }
        }
    }
    SendAppPlayerNotifyMsg(7);
}

void Named(const char* name) { Print("jq_hglEventCallback: %s\n", name); }

// One row per translated event number.
struct Row {
    uint32_t id;
    const char* name; // printed after "jq_hglEventCallback: "; null: the row prints its own line
    void (*translate)(const Payload& p, uint32_t cookie);
};

template <class E> void Plain(const Payload&, uint32_t) { DispatchEvent(New<E>()); }
template <class E> void ValueWord(const Payload& p, uint32_t) {
    auto* e = New<E>();
    e->Value = p.Word(0);
    DispatchEvent(e);
}

const Row kRows[] = {
    {3, "HGL_EVENT_PARAMS_WAKEUP",
     [](const Payload& p, uint32_t) {
         g_IsPowerOn = 1;
         auto* e = New<Events::HGL_EVENT_WAKEUP>();
         e->Reason = p.Word(0);
         DispatchEvent(e);
         if (e->Reason == 1)
             WakeUpExtras();
     }},
    {4, "HGL_EVENT_PARAMS_STANDBY",
     [](const Payload& p, uint32_t) {
         auto* e = New<Events::HGL_EVENT_STANDBY>();
         e->Reason = p.Word(0);
         DispatchEvent(e);
         g_IsPowerOn = 0;
     }},
    {5, "HGL_EVENT_SOURCE_ACQUIRED",
     [](const Payload& p, uint32_t) {
         auto* e = New<Events::HGL_EVENT_SOURCE_ACQUIRED>();
         e->Window = p.Word(0);
         e->SourceId = p.Word(4);
         e->Status = Constants::SOURCE_OK;
         DispatchEvent(e);
     }},
    {6, nullptr,
     [](const Payload& p, uint32_t) {
         const int32_t reason = p.Word(8);
         Print("jq_hglEventCallback: HGL_EVENT_SOURCE_NOT_ACQUIRED (Reason: %s)\n", SourceReason(reason));
         auto* e = New<Events::HGL_EVENT_SOURCE_ACQUIRED>();
         e->Window = p.Word(0);
         e->SourceId = p.Word(4);
         e->Status = reason | Constants::SOURCE_OK;
         DispatchEvent(e);
     }},
    {8, "HGL_EVENT_FULL_CHANNEL_SCAN_PROGRESS", [](const Payload& p, uint32_t) { ScanProgress(p); }},
    {9, "HGL_EVENT_FULL_CHANNEL_SCAN_COMPLETED", Plain<Events::HGL_EVENT_FULL_SCAN_COMPLETE>},
    {10, "HGL_EVENT_FULL_CHANNEL_SCAN_ABORTED", Plain<Events::HGL_EVENT_FULL_SCAN_ABORTED>},
    {12, "HGL_EVENT_SINGLE_CHANNEL_SCAN_COMPLETED", [](const Payload& p, uint32_t) { ScanProgress(p); }},
    {13, "HGL_EVENT_SINGLE_CHANNEL_SCAN_ABORTED", Plain<Events::HGL_EVENT_SINGLE_SCAN_ABORTED>},
    {19, "HGL_EVENT_CHANNEL_ACQUIRED",
     [](const Payload& p, uint32_t) {
         auto* e = New<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
         e->Window = p.Word(0);
         e->Channel.Major = p.Word(4);
         e->Channel.Minor = p.Word(8);
         e->Status = Constants::CHANNEL_OK;
         DispatchEvent(e);
     }},
    {20, nullptr,
     [](const Payload& p, uint32_t) {
         Print("jq_hglEventCallback: HGL_EVENT_CHANNEL_NOT_ACQUIRED (Reason: %s)\n", ChannelReason(p.Word(12)));
         auto* e = New<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
         e->Window = p.Word(0);
         e->Channel.Major = p.Word(4);
         e->Channel.Minor = p.Word(8);
         e->Status = p.Word(12);
         DispatchEvent(e);
     }},
    {21, "HGL_EVENT_CHANNEL_MAP_FULL", Plain<Events::HGL_EVENT_CHANNEL_MAP_FULL>},
    {22, nullptr,
     [](const Payload& p, uint32_t) {
         Print("\njq_hglEventCallback: HGL_EVENT_CHANNEL_MAP_EMPTY ");
         auto* e = New<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
         e->Window = p.Word(0);
         e->Channel.Major = Constants::HGL_VIRTUAL_CHANNEL_MAJOR_NONE;
         e->Channel.Minor = Constants::HGL_VIRTUAL_CHANNEL_MAJOR_NONE;
         e->Status = Constants::CHANNEL_MAP_IS_EMPTY;
         DispatchEvent(e);
     }},
    {24, "HGL_EVENT_RATING_REGION_UPDATED",
     [](const Payload& p, uint32_t) {
         auto* e = New<Events::HGL_EVENT_RATING_REGION_UPDATED>();
         e->Region = p.Word(0);
         DispatchEvent(e);
     }},
    {26, "HGL_EVENT_VIDEO_RESOLUTION_CHANGED", Plain<Events::VideoResolutionChangedEvent>},
    {57, "HGL_EVENT_PVR_PERF_STATUS",
     [](const Payload& p, uint32_t) {
         auto* e = New<Events::PVRPerfStatusEvent>();
         e->Word0 = p.Word(0);
         e->TestStatus = p.Word(4);
         const std::string type = p.Text(24);
         e->FileType = Str(type);
         e->TotalSpace = uint32_t(p.Word(8)) / 1024;
         e->AvailableSpace = uint32_t(p.Word(12)) / 1024;
         const double speed = p.Double(16);
         e->Speed = TruncateUnsigned(speed);
         Print("Test Status %d\n", int(e->TestStatus));
         Print("Total Space %0.1fGB\n", uint32_t(p.Word(8)) / 1024.0);
         Print("Available Space %0.1fGB\n", uint32_t(p.Word(12)) / 1024.0);
         Print("USB Hard Disk Speed: %lf\n", speed);
         Print("USB File Type: %s\n", type.c_str());
         DispatchEvent(e);
     }},
    {70, nullptr,
     [](const Payload& p, uint32_t) {
         const std::string name = p.Text(4);
         Print("jq_hglEventCallback: HGL_EVENT_HDMI_SOURCE_NAME_UPDATED [%ld: %s]\n", long(p.Word(0)), name.c_str());
         auto* e = New<Events::CEC_EVENT_NAME_UPDATED>();
         e->SourceId = p.Word(0);
         e->Name = Str(name);
         DispatchEvent(e);
     }},
    {71, nullptr,
     [](const Payload& p, uint32_t) {
         Print("jq_hglEventCallback: HGL_EVENT_SOURCE_SIGNAL_DETECTED SrcId[%ld]\n", long(p.Word(0)));
         auto* e = New<Events::CEC_EVENT_SOURCE_DETECTED>();
         e->SourceId = p.Word(0);
         e->Detected = p.Byte(4);
         DispatchEvent(e);
     }},
    {73, nullptr,
     [](const Payload& p, uint32_t) {
         const std::string text = p.Text(4);
         Print("jq_hglEventCallback: HGL_EVENT_UPDATE_OSD_STRING [%ld: %s]\n", long(p.Word(0)), text.c_str());
         auto* e = New<Events::CEC_EVENT_UPDATE_STRING>();
         e->StringId = p.Word(0);
         e->Text = Str(text);
         DispatchEvent(e);
     }},
    {74, nullptr,
     [](const Payload& p, uint32_t c) {
         Print("jq_hglEventCallback: HGL_EVENT_UPDATE_CEC_DECK_STATUS [%u]\n", unsigned(p.Word(0)));
         ValueWord<Events::CEC_EVENT_UPDATE_DECK_STATUS>(p, c);
     }},
    {75, "HGL_EVENT_UPDATE_CEC_FEATURES_STATUS", Plain<Events::CEC_EVENT_UPDATE_FEATURES_STATUS>},
    {77, nullptr,
     [](const Payload& p, uint32_t c) {
         Print("jq_hglEventCallback: HGL_EVENT_PARAMS_CEC_AUDIO_STATUS_UPDATE [%u]\n", unsigned(p.Word(0)));
         ValueWord<Events::CEC_EVENT_UPDATE_AUDIO_STATUS>(p, c);
     }},
    {81, nullptr,
     [](const Payload& p, uint32_t) {
         auto* e = New<Events::NetworkTestResultsEvent>();
         e->Word0 = p.Word(8);
         e->Word1 = p.Word(4);
         e->Word2 = p.Word(0);
         DispatchEvent(e);
     }},
    {82, nullptr,
     [](const Payload& p, uint32_t) {
         Print("HGL_EVENT_PARAMS_WLAN_SCAN_COMPLETE - status = %d\n", int(p.Word(0)));
         auto* e = New<Events::WlanScanCompleteEvent>();
         e->Status = p.Word(0);
         DispatchEvent(e);
     }},
    {84, nullptr,
     [](const Payload& p, uint32_t) {
         const int32_t status = p.Word(0);
         Print("HGL_EVENT_PARAMS_WLAN_CONNECT_COMPLETE - status = %d\n", int(status));
         auto* e = New<Events::WlanConnectCompleteEvent>();
         e->Status = status;
         DispatchEvent(e);
         // The factory command interpreter sees the result as one of its own codes.
         uint8_t factory[40] = {};
         const uint32_t code =
             status == Constants::HGL_NETWORK_CONNECT_STATUS_COMPLETE ? 0x40EA44BBu : 0x40EA45BAu;
         for (int i = 0; i < 4; ++i)
             factory[4 + i] = uint8_t(code >> (8 * i));
         jq_hglEventCallback(0, 106, sizeof factory, factory);
     }},
    {85, nullptr,
     [](const Payload& p, uint32_t) {
         if (!p.Has(4))
             return;
         const int32_t status = p.Word(0);
         KvoNetworkStatusChanged(globalKvo, uint16_t(status));
         Core::Event* e = nullptr;
         if (status == 1 || status == 3) {
             auto* up = New<Events::NetworkInterfaceUpEvent>();
             up->Interface = status == 3;
             e = up;
         } else if (status == 0 || status == 5) {
             auto* down = New<Events::NetworkInterfaceDownEvent>();
             down->Interface = status == 5;
             e = down;
         }
         if (e)
             DispatchEvent(e);
     }},
    {88, nullptr,
     [](const Payload&, uint32_t) {
         auto* e = New<Events::YahooNotifyEvent>();
         e->Active = 1;
         DispatchEvent(e);
     }},
    {89, nullptr,
     [](const Payload&, uint32_t) {
         auto* e = New<Events::YahooNotifyEvent>();
         e->Active = 0;
         DispatchEvent(e);
     }},
    {105, "HGL_EVENT_USB_OVER_CURRENT", Plain<Events::HGL_EVENT_USB_OVERCURRENT>},
    {106, nullptr, [](const Payload& p, uint32_t) { FactoryCommand(p); }},
    {107, nullptr,
     [](const Payload& p, uint32_t) {
         Print("jq_hglEventCallback: HGL_EVENT_REPORT_3DMODE PresWindow[%ld], SrcId[%ld], TransitionType[%ld]\n",
               long(p.Word(0)), long(p.Word(4)), long(p.Byte(8)));
         auto* e = New<Events::HGL_EVENT_REPORT_3DMODE>();
         e->PresWindow = p.Word(0);
         e->SourceId = p.Word(4);
         e->TransitionType = p.Byte(8);
         e->Mode = p.Byte(9);
         DispatchEvent(e);
     }},
    {108, nullptr,
     [](const Payload& p, uint32_t) {
         const std::string key = p.Text(0);
         Print("HGL_EVENT_REPORT_REGISTER_TABLE_CHANGED is received for key[%s]\n", key.c_str());
         auto* e = New<Events::HGL_EVENT_REPORT_REGISTER_TABLE_CHANGE>();
         e->Key = Str(key);
         DispatchEvent(e);
     }},
    {109, nullptr,
     [](const Payload& p, uint32_t) {
         Print("jq_hglEventCallback: HGL_EVENT_TV101_STATE(%d)\n", int(p.Word(0)));
         if (!p.Has(4))
             return;
         auto* e = New<Events::HGL_EVENT_TV101_STATE>();
         e->State = p.Word(0);
         DispatchEvent(e);
     }},
    {110, "HGL_EVENT_UPDATE_EXTERNAL_APP_STATUS", Plain<Events::HGL_EVENT_UPDATE_EXTERNAL_APP_STATUS>},
    {111, "HGL_EVENT_RECORD_STATUS",
     [](const Payload& p, uint32_t) {
         Print("Recording Status %d\n", int(p.Word(4)));
         Print("Recording TunerId %d\n", int(p.Word(0)));
         auto* e = New<Events::PVRRecordStatusEvent>();
         e->TunerId = p.Word(0);
         e->Status = p.Word(4);
         DispatchEvent(e);
     }},
    {112, "HGL_EVENT_USB_FORMAT",
     [](const Payload& p, uint32_t c) {
         Print("Recording Status %d\n", int(p.Word(0)));
         ValueWord<Events::PVRUSBFormatEvent>(p, c);
     }},
    {113, "HGL_EVENT_TIMER_STANDBY", ValueWord<Events::TimerStandbyEvent>},
    {114, "HGL_EVENT_EPG_FULL_CHANNEL_SCAN_PROGRESS",
     [](const Payload& p, uint32_t) {
         Print("Channel[%d.%d] ", int(p.Word(12)), int(p.Word(16)));
         auto* e = New<Events::HGL_EVENT_EPG_CHANNEL_SCAN_PROGRESS>();
         e->Current = p.U16(6);
         e->Total = p.U16(8);
         e->Channel = JqNew<Structures::VirtualChannel>();
         e->Channel->Major = p.Word(12);
         e->Channel->Minor = p.Word(16);
         DispatchEvent(e);
     }},
    {115, "HGL_EVENT_EPG_FULL_CHANNEL_SCAN_COMPLETED", Plain<Events::HGL_EVENT_EPG_FULL_SCAN_COMPLETE>},
    {116, "HGL_EVENT_EPG_FULL_CHANNEL_SCAN_ABORTED", Plain<Events::HGL_EVENT_EPG_FULL_SCAN_ABORTED>},
    {117, "HGL_EVENT_TIMER_RECORD_WARNING", ValueWord<Events::TimerRecordWarningEvent>},
};

const Row* FindRow(uint32_t id) {
    for (const Row& r : kRows)
        if (r.id == id)
            return &r;
    return nullptr;
}

bool IsStartupEvent(uint32_t id) { return id == 5 || id == 6 || id == 19 || id == 20 || id == 22; }

} // namespace

uint32_t RenumberEvent(uint32_t e) {
    switch (e) {
    case 14: return 8;
    case 15: return 9;
    case 16: return 10;
    case 17: return 12;
    case 18: return 13;
    default: return e;
    }
}

EventMessage* NewEventMessage(uint32_t cookie, uint32_t id, const void* data, uint32_t size) {
    auto* m = static_cast<EventMessage*>(std::malloc(sizeof(EventMessage)));
    if (!m)
        return nullptr;
    *m = EventMessage{cookie, id, 0, nullptr};
    if (data && size) {
        m->Payload = std::malloc(size);
        if (!m->Payload) {
            std::free(m);
            return nullptr;
        }
        std::memcpy(m->Payload, data, size);
        m->Size = size;
    }
    return m;
}

void FreeEventMessage(EventMessage* message) {
    if (!message)
        return;
    std::free(message->Payload);
    std::free(message);
}

int post_hgl_event(EventMessage* message) {
    DFBEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.user.clazz = DFEC_USER;
    ev.user.type = kUserEventMessage;
    ev.user.data = message;
    return PostToGuiBuffer(ev) == DFB_OK ? 0 : 1;
}

void hglEventCallback(uint32_t cookie, uint32_t event, const void* data, uint32_t size) {
    if (!gTVProcessKeysandEvents || event == 25)
        return;
    if (event == 85) {
        if (!data || size < 4)
            return;
        int32_t status;
        std::memcpy(&status, data, 4);
        int32_t report[2];
        bool known = true;
        switch (status) {
        case 0: report[0] = 0, report[1] = 0; break;
        case 1: report[0] = 0, report[1] = 1; break;
        case 3: report[0] = 1, report[1] = 1; break;
        default: known = false;
        }
        if (known)
            NUSK_ReportAsyncEvent(1, NUSK_REPORT_NETWORK, report, sizeof report);
        else
            Print("\n\nNetwork Status is Unknown\n");
    }
    // Scan events carry their channel pairs behind a 36-byte header; the GUI side reads them
    // from there, so the copy needs no pointer of its own.
    EventMessage* m = NewEventMessage(cookie, RenumberEvent(event), data, size);
    if (!m) {
        Print("hglEventCallback: Out of memory");
        return;
    }
    if (int rc = post_hgl_event(m)) {
        Print("hglEventCallback: NoltCore_QueuePost = 0x%08X Failed\n", unsigned(rc));
        FreeEventMessage(m);
    }
}

void jq_hglEventCallback(uint32_t cookie, uint32_t id, uint32_t size, const void* payload) {
    if (!gTVProcessKeysandEvents || !gKeyEventFlushMarkerFound) {
        if (id == EVENT_FLUSH_MARKER) {
            gTVProcessKeysandEvents = 1;
            gKeyEventFlushMarkerFound = 1;
        }
        return;
    }
    Print("jq_hglEventCallback: Cookie = %x, Event = %x\n", cookie, id);
    if ((cookie & 0xABCDEF00u) == 0xABCDEF00u)
        return;
    if (!ctvInited && IsStartupEvent(id))
        if (BKNI_EventHandle e = g_ctv_event_id.load())
            BKNI_SetEvent(e);
    if (id == 25)
        return;
    const Row* row = FindRow(id);
    if (!row) {
        Print("jq_hglEventCallback: 0x%08X unhandled\n", id);
        return;
    }
    if (row->name)
        Named(row->name);
    row->translate(Payload(payload, size), cookie);
}

void SetFrontPanelMessageClass(const XClass* cls) { g_frontPanelClass = cls; }
const XClass* FrontPanelMessageClass() { return g_frontPanelClass; }

} // namespace qmv
