// The life of a recording in the whole application, driven by the remote and the set's clock: a
// programme of the guide becomes a timer, shows in the upcoming recordings, warns and records
// when the clock reaches it, and ends in the recorded shows; a schedule deleted from the list is
// gone from the database; live TV paused and played again shows the time-shift bar.
#include "app/Channels/FullEPG.h"
#include "app/ListForm/GuideLists.h"
#include "app/ListForm/RecordLists.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/RootPages.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Record/RecordListDialogs.h"
#include "app/Record/RecordTimerDialog.h"
#include "app/Record/TimeshiftStatus.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/sim/names.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

int32_t Raw(const char* name) {
    return sim::names::KeyCode(name);
}

Primitives::KeyRoutingForm* Form(int32_t winId) {
    return MainApp::TheWidgetManager()->FindForm(winId);
}
template <class T> T* Shown(int32_t winId) {
    return JqCast<T>(Form(winId));
}
// The open form of class T, whatever its WinID.
template <class T> T* Open() {
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    for (int32_t i = 1; wm && i <= wm->Length(); ++i)
        if (auto* f = JqCast<T>(wm->GetNode(i)->OnGetdata()))
            return f;
    return nullptr;
}

MenuSystem::ReraMainMenu* RootMenu() {
    return JqCast<MenuSystem::ReraMainMenu>(Form(WinIDs::WIN_ID_MainMenu));
}
template <class T> T* FocusedPage() {
    MenuSystem::ReraMainMenu* root = RootMenu();
    auto* menus = root ? JqCast<MenuSystem::MenuSystem>(root->OnGetMenuSystem()) : nullptr;
    return menus ? JqCast<T>(menus->OnGetFocus()) : nullptr;
}

std::string Ansi(XString s) {
    char buf[300] = {};
    JqStringToAnsi(s, buf, sizeof buf, '?');
    return buf;
}

NonMenuSystem::ConfirmMultiOptionDialog* Confirm(uint32_t type) {
    auto* c = Shown<NonMenuSystem::ConfirmMultiOptionDialog>(WinIDs::WIN_ID_ConfirmMultiOptionsDialog);
    return c && c->OnGetConfirmType() == type ? c : nullptr;
}

// A row of a recording list as the viewer reads it.
struct Row {
    std::string title;
    int32_t status = 0;
};
template <class Item> std::vector<Row> Rows(ListForm::ListClass* list) {
    std::vector<Row> rows;
    for (Forms::Ctrl* c : list->Items())
        if (auto* item = JqCast<Item>(c); item && item->OnGetVisible())
            rows.push_back({Ansi(item->ProgramTitle), item->OnGetStatus()});
    return rows;
}
// The list fills its rows a pass after it opens: loaded once every row it shows has its show.
template <class Item> bool Loaded(ListForm::ListClass* list) {
    const std::vector<Row> rows = Rows<Item>(list);
    return list->GetItemsNum() == 0 ||
           (!rows.empty() &&
            std::all_of(rows.begin(), rows.end(), [](const Row& r) { return !r.title.empty(); }));
}

class RecordingLifecycleTest : public ::testing::Test {
protected:
    void PowerOn() {
        ASSERT_TRUE(set.StoreSetupDone());
        ASSERT_TRUE(set.Start({}, [] { sim::world::Load(); }));
        ASSERT_TRUE(set.Event(3, {1})); // wake-up by the power key
        ASSERT_TRUE(set.RunUntilIdle(60000));
    }
    template <class P> bool WaitUntil(P done) { return set.WaitUntil(done, 60000); }
    bool Key(const char* name) { return set.Key(Raw(name)); }

    // Menu, down to the Record page, into it, and down to its row (1-based), as a viewer goes;
    // each key once the last one's effect is seen.
    void OpenRecordMenuRow(int32_t row) {
        ASSERT_TRUE(Key("menu"));
        ASSERT_TRUE(WaitUntil([] { return RootMenu() && RootMenu()->SecondaryMenu; }));
        // Down to the Record item; the column is one shorter while a tuner records or time-shifts.
        auto onRecord = [] { return RootMenu()->OnGetFocus() == RootMenu()->Item(kRecordItem); };
        for (int i = 0; i < MenuSystem::ReraMainMenu::kItems; ++i) {
            bool there = false;
            int32_t item = 0;
            set.WithGui([&] {
                there = onRecord();
                item = RootMenu()->OnGetCurrentItemIndex();
            });
            if (there)
                break;
            ASSERT_TRUE(Key("down"));
            ASSERT_TRUE(WaitUntil(
                [&] { return RootMenu()->OnGetCurrentItemIndex() != item && RootMenu()->SecondaryMenu; }));
        }
        set.WithGui([&] { ASSERT_TRUE(onRecord()); });
        ASSERT_TRUE(Key("ok"));
        auto at = [](int32_t row) {
            auto* page = FocusedPage<MenuSystem::ReraRecordMenu>();
            return page && !page->OnGetAnimating() && page->OnGetCurrentItemIndex() == row;
        };
        ASSERT_TRUE(WaitUntil([&] { return at(1); }));
        for (int32_t r = 2; r <= row; ++r) {
            ASSERT_TRUE(Key("down"));
            ASSERT_TRUE(WaitUntil([&] { return at(r); }));
        }
        ASSERT_TRUE(Key("ok"));
    }
    // A recording list opened from its row of the Record page, once loaded; the rows it shows.
    template <class Dialog, class Item> std::vector<Row> ListRows(int32_t menuRow, int32_t winId) {
        std::vector<Row> rows;
        OpenRecordMenuRow(menuRow);
        EXPECT_TRUE(WaitUntil([&] {
            Dialog* d = Shown<Dialog>(winId);
            return d && Loaded<Item>(&d->list);
        }));
        set.WithGui([&] {
            if (Dialog* d = Shown<Dialog>(winId))
                rows = Rows<Item>(&d->list);
        });
        return rows;
    }
    std::vector<Row> ScheduledRows() {
        return ListRows<Record::ScheduledRecordDialog, ListForm::ScheduledRecordListItem>(
            2, WinIDs::WIN_ID_ScheduledRecordDialog);
    }
    std::vector<Row> RecordedRows() {
        return ListRows<Record::RecordedShowsDialog, ListForm::RecordedShowsListItem>(
            3, WinIDs::WIN_ID_RecordedShowsDialog);
    }
    // Exit closes every screen: live TV again.
    void BackToTv() {
        ASSERT_TRUE(Key("exit"));
        std::string open;
        ASSERT_TRUE(WaitUntil([&] {
            open = std::string(RootMenu() ? "menu " : "") +
                   (Open<Record::RecordListDialog>() ? "list " : "") +
                   (Open<Channels::FullEPGDialog>() ? "guide " : "") +
                   (Open<Record::RecordTimerDialog>() ? "editor" : "");
            return !RootMenu() && !Open<Record::RecordListDialog>() && !Open<Channels::FullEPGDialog>();
        })) << "still open: "
            << open;
    }

    static constexpr int32_t kRecordItem = 6; // the Record page's item of the main menu
    frame_test::FrameSet set;
};

// "title/status; ..." for a failure's message.
std::string Dump(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& r : rows)
        out += r.title + "/" + std::to_string(r.status) + "; ";
    return out;
}

bool HasTitle(const std::vector<Row>& rows, const std::string& title, int32_t status = -1) {
    for (const Row& r : rows)
        if (r.title == title && (status < 0 || r.status == status))
            return true;
    return false;
}

TEST_F(RecordingLifecycleTest, GuideProgrammeIsScheduledRecordedAtItsTimeAndThenListedAsRecorded) {
    PowerOn();
    // Guide, into the programmes of the channel on screen, one programme on: the next one.
    ASSERT_TRUE(Key("guide"));
    using Guide = Channels::FullEPGDialog;
    auto guide = [] { return Shown<Guide>(WinIDs::WIN_ID_FullEPGDialog); };
    ASSERT_TRUE(WaitUntil([&] { return guide() != nullptr; }));
    ASSERT_TRUE(Key("right"));
    ASSERT_TRUE(WaitUntil([&] { return guide()->OnGetFocus() == guide()->ProgramList(); }));
    ASSERT_TRUE(Key("down"));
    auto focused = [&] { return JqCast<ListForm::EPGProgramListItem>(guide()->ProgramList()->OnGetFocus()); };
    ASSERT_TRUE(WaitUntil([&] { return focused() && focused()->OnGetDataIndex() == 1; }));
    std::string title;
    int32_t durationMinutes = 0;
    set.WithGui([&] {
        title = Ansi(guide()->GetFocusedProgramTitle());
        durationMinutes = focused()->Duration;
    });
    ASSERT_FALSE(title.empty());
    ASSERT_GT(durationMinutes, 0);

    // OK: the timer editor for the programme, active; Done down its right-hand column.
    ASSERT_TRUE(Key("ok"));
    using Editor = Record::RecordTimerDialog;
    ASSERT_TRUE(WaitUntil([] { return Open<Editor>() != nullptr; }));
    int32_t timerId = -1;
    set.WithGui([&] {
        EXPECT_TRUE(Open<Editor>()->ActiveBox()->OnGetIsChecked()) << "a guide programme is recorded";
        timerId = MainApp::TheWrapper()->OnGetActiveTimerId();
    });
    ASSERT_TRUE(Key("right"));
    for (int i = 0; i < 8; ++i) {
        bool atDone = false;
        ASSERT_TRUE(WaitUntil([&] {
            atDone = Open<Editor>() && Open<Editor>()->OnGetFocus() == Open<Editor>()->DoneButton();
            return Open<Editor>() != nullptr;
        }));
        if (atDone)
            break;
        ASSERT_TRUE(Key("down"));
    }
    ASSERT_TRUE(Key("ok"));
    ASSERT_TRUE(WaitUntil([] { return Open<Editor>() == nullptr; })) << "Done commits and closes";
    // The guide takes the keys back in a pass after the editor has gone; Exit waits for it.
    ASSERT_TRUE(WaitUntil([&] {
        Guide* g = guide();
        return g && g->OnGetNonMenuSystem() && g->OnGetNonMenuSystem()->OnGetFocus() == g;
    })) << "the guide has the keys again";
    HGL_TIMER_RECORD timer{};
    ASSERT_TRUE(sim::hgl::TimerRecord(timerId, &timer));
    EXPECT_EQ(timer.enabled, 1);
    EXPECT_EQ(timer.duration, durationMinutes * 60);
    ASSERT_EQ(sim::db::Schedules().size(), 1u);
    const DB_SCHEDULED_SHOW schedule = sim::db::Schedules()[0];
    EXPECT_EQ(schedule.timerId, timerId);
    EXPECT_EQ(schedule.title, title);
    BackToTv();

    EXPECT_TRUE(HasTitle(ScheduledRows(), title)) << "the upcoming recordings show it";
    BackToTv();

    // The clock reaches the warning, 15 s before the start: the viewer keeps the recording.
    const int32_t toWarning = schedule.startSeconds - sim::world::kNow - sim::hgl::kTimerWarningSeconds;
    ASSERT_GT(toWarning, 0);
    sim::hgl::AdvanceRecorder(toWarning - 1);
    ASSERT_TRUE(set.RunUntilIdle(60000));
    set.WithGui([] { EXPECT_EQ(Confirm(64), nullptr) << "no warning before its time"; });
    sim::hgl::AdvanceRecorder(1);
    ASSERT_TRUE(WaitUntil([] { return Confirm(64) != nullptr; }));
    set.WithGui([&] { EXPECT_EQ(MainApp::TheWrapper()->OnGetActiveTimerId(), timerId); });
    ASSERT_TRUE(Key("ok")); // Yes
    ASSERT_TRUE(WaitUntil([] { return Confirm(64) == nullptr; }));
    auto inProgress = [] {
        for (const HGL_RECORDED_SHOW& s : sim::hgl::RecordedShows())
            if (s.status == sim::hgl::kShowRecording)
                return s;
        return HGL_RECORDED_SHOW{};
    };
    ASSERT_TRUE(WaitUntil([&] { return inProgress().id != 0; })) << "Yes starts the timer's recording";
    const HGL_RECORDED_SHOW recording = inProgress();
    EXPECT_EQ(recording.major, timer.major);
    EXPECT_EQ(recording.minor, timer.minor);
    EXPECT_STREQ(recording.title, title.c_str()) << "the recording is named after its schedule";
    // The timer's input decides the tuner: the second one here, while the first shows live TV.
    set.WithGui(
        [&] { EXPECT_EQ(MainApp::TheWrapper()->GetLiveTVState(recording.tuner), 3) << "recording live TV"; });

    // Ten minutes in: the recorded shows list it while it records.
    sim::hgl::AdvanceRecorder(sim::hgl::kTimerWarningSeconds + 600);
    EXPECT_TRUE(HasTitle(RecordedRows(), title, sim::hgl::kShowRecording));
    BackToTv();

    // Past its end the recorder stops by itself; the show is recorded, and the schedule is done.
    sim::hgl::AdvanceRecorder(durationMinutes * 60);
    ASSERT_TRUE(set.RunUntilIdle(60000));
    HGL_RECORDED_SHOW done{};
    for (const HGL_RECORDED_SHOW& s : sim::hgl::RecordedShows())
        if (s.id == recording.id)
            done = s;
    EXPECT_EQ(done.status, sim::hgl::kShowRecorded);
    EXPECT_EQ(done.duration, durationMinutes * 60 + sim::hgl::kTimerWarningSeconds)
        << "from the warning's Yes to the timer's end";
    set.WithGui(
        [&] { EXPECT_EQ(MainApp::TheWrapper()->GetLiveTVState(recording.tuner), 1) << "live TV again"; });
    const std::vector<Row> recorded = RecordedRows();
    EXPECT_TRUE(HasTitle(recorded, title, sim::hgl::kShowRecorded)) << Dump(recorded);
    BackToTv();
    EXPECT_FALSE(HasTitle(ScheduledRows(), title)) << "no longer upcoming";
}

TEST_F(RecordingLifecycleTest, DeletedScheduleLeavesTheDatabaseAndTheList) {
    PowerOn();
    // Two upcoming recordings of the guide, as the timer editor stores them.
    auto add = [](int32_t timerId, int32_t startIn, const char* title) {
        DB_SCHEDULED_SHOW s{};
        s.timerId = timerId;
        s.major = 5, s.minor = 1;
        s.startSeconds = sim::world::kNow + startIn;
        s.duration = 1800;
        s.timesType = 4;
        s.extra = 1;
        std::snprintf(s.title, sizeof s.title, "%s", title);
        EXPECT_EQ(DB_CheckOut_Timer(timerId), 0);
        return sim::db::AddSchedule(s);
    };
    add(3, 3600, "Late Film");
    add(4, 7200, "Night Talk");

    std::vector<Row> rows = ScheduledRows();
    ASSERT_TRUE(HasTitle(rows, "Late Film")) << Dump(rows);
    ASSERT_TRUE(HasTitle(rows, "Night Talk")) << Dump(rows);
    using D = Record::ScheduledRecordDialog;
    auto list = [] { return Shown<D>(WinIDs::WIN_ID_ScheduledRecordDialog); };
    set.WithGui([&] { ASSERT_EQ(Ansi(list()->list.FocusedRow()->ProgramTitle), "Late Film"); });
    // Red (delete), then Yes on the question, which opens on No.
    ASSERT_TRUE(Key("red"));
    ASSERT_TRUE(WaitUntil([] { return Confirm(62) != nullptr; }));
    ASSERT_TRUE(Key("left"));
    ASSERT_TRUE(Key("ok"));
    ASSERT_TRUE(WaitUntil([&] { return Confirm(62) == nullptr && list() != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<Row> now = Rows<ListForm::ScheduledRecordListItem>(&list()->list);
        return !HasTitle(now, "Late Film") && HasTitle(now, "Night Talk");
    })) << "the list no longer shows it, and shows the other";
    const std::vector<DB_SCHEDULED_SHOW> left = sim::db::Schedules();
    ASSERT_EQ(left.size(), 1u) << "the schedule database lost it";
    EXPECT_STREQ(left[0].title, "Night Talk");
    EXPECT_FALSE(sim::db::CheckedOut(3)) << "its timer id is free again";
    EXPECT_TRUE(sim::db::CheckedOut(4));
}

TEST_F(RecordingLifecycleTest, PausedLiveTvAndPlayAgainShowTheBar) {
    PowerOn();
    using Bar = Record::TimeshiftStatusDialog;
    auto bar = [] { return Shown<Bar>(WinIDs::WIN_ID_TimeshiftStatusDialog); };
    // Red on live TV asks to pause it into the buffer; Yes is focused.
    ASSERT_TRUE(Key("red"));
    ASSERT_TRUE(WaitUntil([] { return Confirm(57) != nullptr; }));
    ASSERT_TRUE(Key("ok"));
    ASSERT_TRUE(WaitUntil([&] { return bar() != nullptr; })) << "the middleware's start opens the bar";
    EXPECT_TRUE(sim::hgl::RecorderCalls().timeshifting);
    set.WithGui([&] { EXPECT_EQ(bar()->PlayState, Record::HGL_TIMESHIFT_PLAY_STATE_PAUSE); });

    sim::hgl::AdvanceRecorder(40); // paused: the buffer fills, the picture stays
    ASSERT_TRUE(WaitUntil([&] { return bar() && bar()->bufferBar.OnGetValue() == 40; }));
    ASSERT_TRUE(Key("play"));
    ASSERT_TRUE(
        WaitUntil([&] { return bar() && bar()->PlayState == Record::HGL_TIMESHIFT_PLAY_STATE_PLAY; }));
    EXPECT_EQ(sim::hgl::TimeshiftStatus().values[5], sim::hgl::kTimeshiftPlay);
    sim::hgl::AdvanceRecorder(10);
    ASSERT_TRUE(WaitUntil([&] { return bar() && bar()->positionBar.OnGetValue() == 10; }))
        << "playing behind live TV";

    // Closed, the pause key shows the bar again with live TV paused.
    ASSERT_TRUE(Key("exit"));
    ASSERT_TRUE(WaitUntil([&] { return bar() == nullptr; }));
    ASSERT_TRUE(Key("pause"));
    ASSERT_TRUE(
        WaitUntil([&] { return bar() && bar()->PlayState == Record::HGL_TIMESHIFT_PLAY_STATE_PAUSE; }));
    EXPECT_EQ(sim::hgl::TimeshiftStatus().values[5], sim::hgl::kTimeshiftPause);
}

// The pause key on live TV is handed to the middleware, whose recorder starts time-shift there
// with a disk (and does nothing without one); its start shows the bar.
TEST_F(RecordingLifecycleTest, PauseOnLiveTvStartsTimeshiftWithADisk) {
    PowerOn();
    auto bar = [] { return Shown<Record::TimeshiftStatusDialog>(WinIDs::WIN_ID_TimeshiftStatusDialog); };
    sim::hgl::SetUsbDisk(false);
    ASSERT_TRUE(Key("pause"));
    ASSERT_TRUE(set.RunUntilIdle(60000));
    EXPECT_FALSE(sim::hgl::RecorderCalls().timeshifting) << "no disk, no time-shift";
    set.WithGui([&] { EXPECT_EQ(bar(), nullptr); });

    sim::hgl::SetUsbDisk(true, "/mnt/usb/sda1", "vfat", 7812500, 6400000);
    ASSERT_TRUE(Key("pause"));
    ASSERT_TRUE(WaitUntil([&] { return bar() != nullptr; })) << "the recorder's start opens the bar";
    EXPECT_TRUE(sim::hgl::RecorderCalls().timeshifting);
    EXPECT_EQ(sim::hgl::TimeshiftStatus().values[5], sim::hgl::kTimeshiftPause);
    set.WithGui([&] {
        EXPECT_EQ(bar()->PlayState, Record::HGL_TIMESHIFT_PLAY_STATE_PAUSE);
        EXPECT_EQ(MainApp::TheWrapper()->GetLiveTVState(MainApp::TheWrapper()->GetCurrentTunerId()), 2);
    });
}

// A recording that stops while live TV is time-shifted: its notice (a bar of a higher layer)
// shows in front of the time-shift bar, which stays open below it.
TEST_F(RecordingLifecycleTest, RecordingStoppedShowsInFrontOfTheTimeshiftBar) {
    PowerOn();
    using Bar = Record::TimeshiftStatusDialog;
    using Notice = NonMenuSystem::DirectMessageBar;
    auto bar = [] { return Shown<Bar>(WinIDs::WIN_ID_TimeshiftStatusDialog); };
    auto notice = [] { return Shown<Notice>(WinIDs::WIN_ID_DirectMessageBar); };
    // True when the notice is drawn after (in front of) the bar in their common group.
    auto noticeInFront = [&] {
        for (Core::View* v = bar(); v; v = v->NextSibling())
            if (v == notice())
                return true;
        return false;
    };
    ASSERT_TRUE(Key("pause"));
    ASSERT_TRUE(WaitUntil([&] { return bar() != nullptr; }));
    ASSERT_TRUE(set.Event(sim::hgl::kEventRecordStatus, {0, sim::hgl::kRecordStatusStop}));
    ASSERT_TRUE(WaitUntil([&] { return notice() != nullptr; }));
    set.WithGui([&] {
        EXPECT_EQ(notice()->OnGetMessageType(), 40u);
        ASSERT_NE(bar(), nullptr);
        EXPECT_EQ(bar()->OwnerGroup(), notice()->OwnerGroup());
        EXPECT_TRUE(noticeInFront());
    });
}

} // namespace
