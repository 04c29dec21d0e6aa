// The event bridge: event number to event class and fields, the filters (flush marker,
// cookie, power-on), bounded payload reads, and the middleware-side copy and post.
#include "app/Frame/EventBridge.h"
#include "app/Common/Events.h"
#include "app/Frame/FrameState.h"
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/nexus/sim.h"
#include "platform/ntfy/ntfy_sim.h"
#include "platform/ruq/ruq_frame_sim.h"
#include "platform/nusk/nusk_sim.h"
#include "tests/app/frame/recorder.h"
#include "tests/support/directfb_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using frame_test::Recorder;
using sim::hgl::Payload;

std::string Ansi(XString s) {
    std::string out;
    for (int32_t i = 0; i < JqGetStringLength(s); ++i)
        out += char(JqGetStringChar(s, i));
    return out;
}

class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        qmv::g_IsPowerOn = 1;
        qmv::gTVProcessKeysandEvents = 1;
        qmv::gKeyEventFlushMarkerFound = 1;
        qmv::ctvInited = 1;
        rec = JqNew<Recorder>();
        JqLockObject(rec);
        rootObject = rec;
    }
    void TearDown() override {
        rootObject = nullptr;
        JqUnlockObject(rec);
        JqReclaimMemory();
    }
    void Send(uint32_t id, const Payload& p = Payload(), uint32_t cookie = 0) {
        const auto& b = p.Bytes();
        qmv::jq_hglEventCallback(cookie, id, uint32_t(b.size()), b.empty() ? nullptr : b.data());
    }
    template <class T> T* Only() {
        auto all = rec->Of<T>();
        EXPECT_EQ(rec->events.size(), 1u);
        return all.size() == 1 ? all[0] : nullptr;
    }
    Recorder* rec = nullptr;
};

TEST_F(Bridge, AcquisitionEventsCarryWindowChannelAndStatus) {
    struct Case {
        uint32_t id;
        std::vector<int32_t> words;
        int32_t window, major, minor, status;
    };
    const Case cases[] = {
        {19, {1, 7, 3, 0}, 1, 7, 3, 0},   // acquired
        {20, {0, 9, 1, 4}, 0, 9, 1, 4},   // not acquired: channel lock
        {22, {0, 5, 5, 0}, 0, -2, -2, 7}, // channel map empty
    };
    for (const Case& c : cases) {
        rec->events.clear();
        Send(c.id, Payload(c.words));
        auto* e = Only<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_EQ(e->Window, c.window);
        EXPECT_EQ(e->Channel.Major, c.major);
        EXPECT_EQ(e->Channel.Minor, c.minor);
        EXPECT_EQ(e->Status, c.status);
    }
    rec->events.clear();
    Send(5, Payload({1, 7}));
    auto* s = Only<Events::HGL_EVENT_SOURCE_ACQUIRED>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Window, 1);
    EXPECT_EQ(s->SourceId, 7);
    EXPECT_EQ(s->Status, 16);
    rec->events.clear();
    Send(6, Payload({0, 3, 1}));
    s = Only<Events::HGL_EVENT_SOURCE_ACQUIRED>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Status, 17);
}

TEST_F(Bridge, WordEventsFillTheirFields) {
    Send(24, Payload({2}));
    EXPECT_EQ(Only<Events::HGL_EVENT_RATING_REGION_UPDATED>()->Region, 2);
    rec->events.clear();
    Send(81, Payload({10, 20, 30}));
    auto* n = Only<Events::NetworkTestResultsEvent>();
    EXPECT_EQ(n->Word0, 30);
    EXPECT_EQ(n->Word1, 20);
    EXPECT_EQ(n->Word2, 10);
    rec->events.clear();
    Send(107, Payload({1, 15}).Byte(8, 3).Byte(9, 4));
    auto* d = Only<Events::HGL_EVENT_REPORT_3DMODE>();
    EXPECT_EQ(d->PresWindow, 1);
    EXPECT_EQ(d->SourceId, 15);
    EXPECT_EQ(d->TransitionType, 3);
    EXPECT_EQ(d->Mode, 4);
    rec->events.clear();
    Send(111, Payload({1, 3}));
    auto* r = Only<Events::PVRRecordStatusEvent>();
    EXPECT_EQ(r->TunerId, 1);
    EXPECT_EQ(r->Status, 3);
    rec->events.clear();
    Send(114, Payload().U16(6, 4).U16(8, 9).Word(12, 11).Word(16, 2));
    auto* epg = Only<Events::HGL_EVENT_EPG_CHANNEL_SCAN_PROGRESS>();
    EXPECT_EQ(epg->Current, 4);
    EXPECT_EQ(epg->Total, 9);
    ASSERT_NE(epg->Channel, nullptr);
    EXPECT_EQ(epg->Channel->Major, 11);
    EXPECT_EQ(epg->Channel->Minor, 2);
    rec->events.clear();
    Send(88);
    Send(89);
    auto y = rec->Of<Events::YahooNotifyEvent>();
    ASSERT_EQ(y.size(), 2u);
    EXPECT_EQ(y[0]->Active, 1);
    EXPECT_EQ(y[1]->Active, 0);
}

TEST_F(Bridge, ScanProgressCapsAtNinetyNineAndNeverReadsPastThePayload) {
    Payload full({5, 1, 40, 2});
    full.Word(28, 150);
    for (int i = 0; i < 150; ++i)
        full.Word(36 + 8 * i, 100 + i).Word(40 + 8 * i, i);
    Send(8, full);
    auto* e = Only<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Channel, 5);
    EXPECT_EQ(e->Progress, 40);
    EXPECT_EQ(e->Param3, 2);
    EXPECT_EQ(e->Count, 99);
    ASSERT_NE(e->Channels[98], nullptr);
    EXPECT_EQ(e->Channels[98]->Major, 198);
    EXPECT_EQ(e->Channels[99], nullptr);

    rec->events.clear();
    Payload shortOne({5, 1, 40, 2});
    shortOne.Word(28, 50).Word(36, 7).Word(40, 1).Word(44, 8).Word(48, 2); // two pairs only
    Send(12, shortOne);
    e = Only<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS>();
    EXPECT_EQ(e->Count, 2);
    EXPECT_EQ(e->Channels[1]->Major, 8);
    EXPECT_EQ(e->Channels[2], nullptr);

    rec->events.clear();
    Send(8, Payload({5, 1, 0}).Size(36)); // no lock
    EXPECT_EQ(Only<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS>()->Count, 0);
}

TEST_F(Bridge, TextsAreBoundedByThePayload) {
    // No terminating zero: the name ends with the payload.
    Send(70, Payload({3}).Text(4, "Blu-ray", 8).Size(11));
    auto* n = Only<Events::CEC_EVENT_NAME_UPDATED>();
    EXPECT_EQ(n->SourceId, 3);
    EXPECT_EQ(Ansi(n->Name), "Blu-ray");
    rec->events.clear();
    Send(108, Payload().Text(0, "LANGUAGE_1", 11));
    EXPECT_EQ(Ansi(Only<Events::HGL_EVENT_REPORT_REGISTER_TABLE_CHANGE>()->Key), "LANGUAGE_1");
    rec->events.clear();
    Send(73, Payload({9}).Size(4)); // no text at all
    EXPECT_EQ(Only<Events::CEC_EVENT_UPDATE_STRING>()->Text.Get(), nullptr);
}

TEST_F(Bridge, PerformanceReportTruncatesSpeedAndSpaces) {
    Send(57, Payload({1, 2, 4096, 1536}).Double(16, 87.9).Text(24, "NTFS"));
    auto* e = Only<Events::PVRPerfStatusEvent>();
    EXPECT_EQ(e->TestStatus, 2);
    EXPECT_EQ(e->TotalSpace, 4u);
    EXPECT_EQ(e->AvailableSpace, 1u);
    EXPECT_EQ(e->Speed, 87u);
    EXPECT_EQ(Ansi(e->FileType), "NTFS");
    rec->events.clear();
    Send(57, Payload({1, 2, 0, 0}).Double(16, -5.0));
    EXPECT_EQ(Only<Events::PVRPerfStatusEvent>()->Speed, 0u);
}

TEST_F(Bridge, NetworkStatusBuildsInterfaceEventsOnlyForKnownStatuses) {
    const struct {
        int32_t status;
        bool up, down;
        int32_t iface;
    } cases[] = {{1, true, false, 0}, {0, false, true, 0}, {3, true, false, 1}, {5, false, true, 1}, {2, false, false, 0}};
    for (const auto& c : cases) {
        rec->events.clear();
        Send(85, Payload({c.status}));
        auto up = rec->Of<Events::NetworkInterfaceUpEvent>();
        auto down = rec->Of<Events::NetworkInterfaceDownEvent>();
        ASSERT_EQ(up.size(), c.up ? 1u : 0u) << c.status;
        ASSERT_EQ(down.size(), c.down ? 1u : 0u) << c.status;
        if (c.up) {
            EXPECT_EQ(up[0]->Interface, c.iface);
        }
        if (c.down) {
            EXPECT_EQ(down[0]->Interface, c.iface);
        }
    }
    rec->events.clear();
    Send(85);
    EXPECT_TRUE(rec->events.empty());
}

TEST_F(Bridge, FactoryCommandsByKind) {
    Send(106, Payload({2, 0x1234}));
    auto* f = Only<Events::HGL_EVENT_FACTORY_COMMAND>();
    EXPECT_EQ(f->Kind, 2);
    EXPECT_EQ(f->Value, 0x1234);
    rec->events.clear();
    Send(106, Payload({4}).Byte(4, 7).Byte(5, 9));
    auto* fan = Only<Events::HGL_EVENT_FAN_ERROR>();
    EXPECT_EQ(fan->Byte1, 9);
    EXPECT_EQ(fan->Byte2, 7);
    rec->events.clear();
    Send(106, Payload({9, 1}));
    EXPECT_TRUE(rec->events.empty());
    // The connect result is also handed to the factory interpreter (absent here: nothing more).
    Send(84, Payload({2}));
    EXPECT_EQ(Only<Events::WlanConnectCompleteEvent>()->Status, 2);
}

TEST_F(Bridge, DroppedEvents) {
    const struct {
        uint32_t id;
        uint32_t cookie;
        bool translated;
    } cases[] = {
        {25, 0, false},            // never reaches the GUI
        {86, 0, false},            // flush marker outside a flush: unhandled
        {200, 0, false},           // unknown
        {11, 0, false},            // inside the range, no row
        {19, 0xABCDEF00, false},   // every cookie bit set
        {19, 0xFFFFFFFF, false},
        {19, 0xABCDEE00, true},    // one bit missing
        {109, 0, false},           // TV state without its payload
    };
    for (const auto& c : cases) {
        rec->events.clear();
        Send(c.id, c.id == 19 ? Payload({0, 1, 1, 0}) : Payload(), c.cookie);
        EXPECT_EQ(!rec->events.empty(), c.translated) << c.id << " " << std::hex << c.cookie;
    }
}

TEST_F(Bridge, FlushMarkerDropsEverythingBeforeIt) {
    qmv::gTVProcessKeysandEvents = 0;
    qmv::gKeyEventFlushMarkerFound = 0;
    Send(19, Payload({0, 1, 1, 0}));
    EXPECT_TRUE(rec->events.empty());
    Send(qmv::EVENT_FLUSH_MARKER);
    EXPECT_TRUE(rec->events.empty());
    EXPECT_EQ(qmv::gTVProcessKeysandEvents, 1);
    EXPECT_EQ(qmv::gKeyEventFlushMarkerFound, 1);
    Send(19, Payload({0, 1, 1, 0}));
    EXPECT_EQ(rec->events.size(), 1u);
}

TEST_F(Bridge, OnlyTheWakeUpReachesTheRootInStandby) {
    Send(4, Payload({1}));
    EXPECT_EQ(Only<Events::HGL_EVENT_STANDBY>()->Reason, 1);
    EXPECT_EQ(qmv::g_IsPowerOn, 0);
    rec->events.clear();
    Send(19, Payload({0, 1, 1, 0}));
    EXPECT_TRUE(rec->events.empty());
    // A timer wake-up: on again, but none of the power-key extras.
    Send(3, Payload({2}));
    EXPECT_EQ(Only<Events::HGL_EVENT_WAKEUP>()->Reason, 2);
    EXPECT_EQ(qmv::g_IsPowerOn, 1);
    EXPECT_TRUE(sim::ntfy::SentMessages().empty());
    // The power key: the panel property is applied again and the player told with code 7.
    sim::ruq::SetCustomizedProperty(107, 1);
    Send(3, Payload({1}));
    auto sent = sim::ntfy::SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 7);
    EXPECT_EQ(sent[0].key, 0x5B0000);
    EXPECT_EQ(sim::ntfy::LiveMessages(), 0);
    EXPECT_EQ(sim::CallNames("RUQ_SetCustomizedProperty", true),
              std::vector<std::string>{"RUQ_SetCustomizedProperty 107 1"});
}

// A power-key wake-up removes the one-time recordings whose time has passed, and only those.
TEST_F(Bridge, PowerKeyWakeUpPurgesExpiredOneTimeRecordings) {
    const HGL_LOCAL_TIME now{0, 0, 12, 10, 0, 124, 0, 0, 0}; // 10 January 2024, 12:00
    sim::hgl::SetLocalTime(now);
    struct Case {
        int32_t timer;
        int32_t timesType;
        int32_t hour, startSeconds, extraSeconds;
        bool purged;
    } cases[] = {
        {1, 4, 10, 0, 0, true},        // once, two hours ago
        {2, 4, 11, 1800, 1799, true},  // once, ends a second before now
        {3, 4, 11, 1800, 1800, false}, // once, ends now
        {4, 4, 14, 0, 0, false},       // once, still to come
        {5, 2, 10, 0, 0, false},       // daily
    };
    std::vector<int32_t> scheduleIds, purged;
    for (const Case& c : cases) {
        DB_SCHEDULED_SHOW show{};
        show.timerId = c.timer;
        const int32_t id = sim::db::AddSchedule(show);
        scheduleIds.push_back(id);
        ASSERT_EQ(DB_CheckOut_Timer(c.timer), 0);
        HGL_TIMER_RECORD t{};
        t.startTime = now;
        t.startTime.hour = c.hour;
        t.startSeconds = c.startSeconds;
        t.extraSeconds = c.extraSeconds;
        t.timesType = c.timesType;
        sim::hgl::SetTimer(c.timer, t);
        if (c.purged)
            purged.push_back(id);
    }
    scheduleIds.push_back(999); // unknown to the database: left alone
    sim::hgl::SetSchedules(scheduleIds);

    Send(3, Payload({2})); // a timer wake-up purges nothing
    EXPECT_TRUE(sim::hgl::DeletedSchedules().empty());
    Send(3, Payload({1}));
    EXPECT_EQ(sim::hgl::DeletedSchedules(), purged);
    EXPECT_EQ(sim::hgl::ResetTimers(), (std::vector<int32_t>{1, 2}));
    for (const Case& c : cases)
        EXPECT_EQ(sim::db::CheckedOut(c.timer), !c.purged) << c.timer;
}

TEST_F(Bridge, StartUpEventWakesTheStartUpThreadUntilItHasRun) {
    BKNI_EventHandle ev = nullptr;
    ASSERT_EQ(BKNI_CreateEvent(&ev), BERR_SUCCESS);
    qmv::g_ctv_event_id = ev;
    qmv::ctvInited = 1;
    Send(19, Payload({0, 1, 1, 0}));
    EXPECT_EQ(BKNI_WaitForEvent(ev, 0), BERR_TIMEOUT);
    qmv::ctvInited = 0;
    for (uint32_t id : {5u, 6u, 19u, 20u, 22u}) {
        Send(id, Payload({0, 1, 1, 0}));
        EXPECT_EQ(BKNI_WaitForEvent(ev, 0), BERR_SUCCESS) << id;
    }
    Send(24, Payload({1}));
    EXPECT_EQ(BKNI_WaitForEvent(ev, 0), BERR_TIMEOUT);
    qmv::g_ctv_event_id = nullptr;
    BKNI_DestroyEvent(ev);
}

// The middleware side: renumbering, the network report and the post into the GUI buffer.
TEST(BridgeMiddlewareSide, CopiesRenumbersAndPosts) {
    sim::Reset();
    IDirectFB* dfb = testing_support::RequireDirectFB();
    IDirectFBEventBuffer* buf = nullptr;
    ASSERT_EQ(dfb->CreateEventBuffer(dfb, &buf), DFB_OK);
    qmv::SetGuiBuffer(buf);
    qmv::gTVProcessKeysandEvents = 1;
    auto take = [buf]() -> EventMessage* {
        DFBEvent ev;
        if (buf->GetEvent(buf, &ev) != DFB_OK || ev.clazz != DFEC_USER)
            return nullptr;
        return static_cast<EventMessage*>(ev.user.data);
    };
    for (auto [mw, gui] : {std::pair{14u, 8u}, {15u, 9u}, {16u, 10u}, {17u, 12u}, {18u, 13u}, {19u, 19u}}) {
        const auto p = Payload({1, 2}).Bytes();
        qmv::hglEventCallback(0x55, mw, p.data(), uint32_t(p.size()));
        EventMessage* m = take();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Id, gui);
        EXPECT_EQ(m->Cookie, 0x55u);
        ASSERT_EQ(m->Size, 8u);
        EXPECT_EQ(std::memcmp(m->Payload, p.data(), 8), 0);
        qmv::FreeEventMessage(m);
    }
    // Network status: reported to the service manager, then posted like any other event.
    const auto three = Payload({3}).Bytes();
    qmv::hglEventCallback(0, 85, three.data(), 4);
    auto reports = sim::nusk::Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, 17);
    EXPECT_EQ(reports[0].data, Payload({1, 1}).Bytes());
    qmv::FreeEventMessage(take());
    const auto seven = Payload({7}).Bytes();
    qmv::hglEventCallback(0, 85, seven.data(), 4);
    EXPECT_EQ(sim::nusk::Reports().size(), 1u);
    qmv::FreeEventMessage(take());
    // Never posted: event 25, a short network status, and anything while events are off.
    qmv::hglEventCallback(0, 25, nullptr, 0);
    qmv::hglEventCallback(0, 85, three.data(), 3);
    qmv::gTVProcessKeysandEvents = 0;
    qmv::hglEventCallback(0, 19, nullptr, 0);
    EXPECT_EQ(buf->HasEvent(buf), DFB_BUFFEREMPTY);
    // Without a buffer the post fails and the message is freed by the poster.
    qmv::gTVProcessKeysandEvents = 1;
    qmv::SetGuiBuffer(nullptr);
    qmv::hglEventCallback(0, 19, three.data(), 4);
    EXPECT_EQ(qmv::post_hgl_event(nullptr), 1);
    buf->Release(buf);
}

} // namespace
