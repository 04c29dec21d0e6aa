// The scheduled-recordings list over the schedule database and the middleware's timers: rows as
// shown, an empty table, more rows than a page, reading rows without moving the active timer,
// and a focused row that no longer names a schedule. The recorded-shows list over the
// middleware's recordings and the usb disk.
#include "app/Common/Constants.h"
#include "app/ListForm/RecordLists.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Screens/WidgetManager.h"
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "tests/app/ListForm/list_fixture.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace list_test;

// Far enough ahead that the list's purge of past schedules keeps them.
constexpr int32_t kFuture = 2000000000;

class RecordListsTest : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        Binding();
        HGL_LOCAL_TIME now{};
        now.year = 126;
        now.mon = 11;
        now.mday = 27;
        sim::hgl::SetLocalTime(now);
    }
    // A schedule named name on timer timerId, with the timer itself (its origin: 1 a timer set by
    // hand, 2 one set from the guide).
    static void Schedule(int32_t timerId, const char* name, int32_t status = 18, int32_t startOffset = 0,
                         int32_t origin = 0) {
        DB_SCHEDULED_SHOW s{};
        std::strncpy(s.channelName, name, sizeof s.channelName - 1);
        std::strncpy(s.title, "Title", sizeof s.title - 1);
        s.startSeconds = kFuture + startOffset;
        s.duration = 60;
        s.status = status;
        s.timerId = timerId;
        s.extra = 1;
        sim::db::AddSchedule(s);
        HGL_TIMER_RECORD t{};
        t.enabled = timerId % 2;
        t.startTime.mon = 2;
        t.startTime.mday = 7;
        t.startTime.hour = 9;
        t.startTime.min = 5;
        t.startTime.year = 133;
        t.duration = 5400;
        t.major = 7;
        t.minor = 1;
        t.timesType = 4;
        t.reserved[1] = origin;
        sim::hgl::SetTimer(timerId, t);
    }
    // The row control at a 0-based position.
    template <class R = ListForm::ScheduledRecordListItem> static R* Row(ListForm::ListClass* list, int32_t n) {
        Forms::Ctrl* c = list->GetFirstCtrl();
        while (c && n-- > 0)
            c = list->GetNextCtrl(c);
        return JqCast<R>(c);
    }
    // A list over an empty table shows no rows and names no focused row; its getter, asked all
    // the same, says that there is no information.
    template <class L, class C>
    L* OpenEmpty(ListForm::ListCourier* (ListForm::ListDataSource::*getter)(int32_t)) {
        auto* list = Open<L>();
        EXPECT_TRUE(Shown(list).empty());
        EXPECT_EQ(list->FocusedRow(), nullptr);
        auto* c = JqCast<C>((list->OnGetDataSource()->*getter)(0));
        EXPECT_NE(c, nullptr);
        if (c) {
            EXPECT_EQ(Ascii(c->Text), "No Information Available");
        }
        return list;
    }
    // Eleven rows "Show 0" to "Show 10" on a page of eight: page down focuses "Show 8".
    void ExpectPageOfEight(ListForm::ListClass* list) {
        EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), 11);
        EXPECT_EQ(Shown(list).size(), 8u);
        EXPECT_TRUE(Consecutive(list));
        Press(40); // page down
        Settle();
        EXPECT_EQ(Focused(list), "Show 8");
    }
};

TEST_F(RecordListsTest, RowsShowTheScheduleAndItsTimer) {
    Schedule(1, "News", 18, 0, 1);
    Schedule(2, "Film", 7, 60, 2);
    auto* list = Open<ListForm::ScheduledRecordList>();
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"News", "Film"}));
    auto* row = Row(list, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Ascii(row->DateView()->OnGetString()), "Mar 07");
    EXPECT_EQ(Ascii(row->TimeView()->OnGetString()), "09:05");
    EXPECT_EQ(Ascii(row->DurationView()->OnGetString()), "01:30");
    EXPECT_EQ(Ascii(row->ChannelView()->OnGetString()), "7-1");
    EXPECT_EQ(row->TimerId, 1);
    EXPECT_TRUE(row->OnGetActive());
    EXPECT_FALSE(Row(list, 1)->OnGetActive());
    EXPECT_NE(row->StatusIcon()->OnGetBitmap(), nullptr);
    EXPECT_NE(row->RepeatIcon()->OnGetBitmap(), nullptr) << "the timer's times type";
    EXPECT_EQ(Ascii(row->OriginView()->OnGetString()), "Timer");
    EXPECT_EQ(Ascii(Row(list, 1)->OriginView()->OnGetString()), "Guide");
    // The panel follows the focused row.
    EXPECT_EQ(list->FocusedRow_, 0);
    EXPECT_EQ(Ascii(list->FocusedTitle), "Title");
}

TEST_F(RecordListsTest, DurationAndStatusColumns) {
    auto* row = Lock(JqNew<ListForm::ScheduledRecordListItem>());
    const std::pair<int32_t, const char*> durations[] = {{5400, "01:30"}, {59, "00:00"}, {360000, "100:00"}};
    for (auto [seconds, text] : durations) {
        row->OnSetRecordDuration(seconds);
        EXPECT_EQ(Ascii(row->DurationView()->OnGetString()), text) << seconds;
    }
    for (int32_t status : {1, 4, 5, 6, 7, 12, 18}) {
        row->OnSetStatus(status);
        EXPECT_NE(row->StatusIcon()->OnGetBitmap(), nullptr) << status;
    }
    for (int32_t status : {0, 2, 3, 13, 17, 19}) {
        row->OnSetStatus(status);
        EXPECT_EQ(row->StatusIcon()->OnGetBitmap(), nullptr) << status;
    }
    // Type: one repeat icon per times type 1 to 5, none for 0; 6 and more keep the icon shown.
    std::vector<Resources::Bitmap*> icons;
    for (int32_t type = 1; type <= 5; ++type) {
        row->OnSetTimesType(type);
        ASSERT_NE(row->RepeatIcon()->OnGetBitmap(), nullptr) << type;
        EXPECT_EQ(std::count(icons.begin(), icons.end(), row->RepeatIcon()->OnGetBitmap()), 0) << type;
        icons.push_back(row->RepeatIcon()->OnGetBitmap());
    }
    row->OnSetTimesType(9);
    EXPECT_EQ(row->RepeatIcon()->OnGetBitmap(), icons.back());
    EXPECT_EQ(row->OnGetTimesType(), 9);
    row->OnSetTimesType(0);
    EXPECT_EQ(row->RepeatIcon()->OnGetBitmap(), nullptr);
    // Source: the timer's origin.
    for (auto [origin, text] : {std::pair<int32_t, const char*>{1, "Timer"}, {2, "Guide"}, {0, ""}, {3, ""}}) {
        row->OnSetSourceType(origin);
        EXPECT_EQ(Ascii(row->OriginView()->OnGetString()), text) << origin;
    }
}

TEST_F(RecordListsTest, AnEmptyTableShowsNoRows) {
    OpenEmpty<ListForm::ScheduledRecordList, ListForm::ScheduledRecordListCourier>(
        &ListForm::ListDataSource::GetScheduledRecordItemData);
}

TEST_F(RecordListsTest, MoreThanAPageScrollsAndReadingLeavesTheActiveTimer) {
    for (int32_t i = 0; i < 11; ++i)
        Schedule(i + 1, ("Show " + std::to_string(i)).c_str(), 18, i * 60);
    w_->OnSetActiveTimerId(5);
    ExpectPageOfEight(Open<ListForm::ScheduledRecordList>());
    // Filling the rows read every timer, but the one a screen chose stays active.
    EXPECT_EQ(w_->OnGetActiveTimerId(), 5);
}

TEST_F(RecordListsTest, AFocusedRowOfAShrunkTableNamesNoSchedule) {
    Schedule(1, "A");
    Schedule(2, "B", 18, 60);
    auto* list = Open<ListForm::ScheduledRecordList>();
    Press(Core::KeyCode::Down);
    Settle();
    ASSERT_NE(list->FocusedRow(), nullptr);
    EXPECT_EQ(list->FocusedRow()->OnGetDataIndex(), 1);
    // The table empties under the list (deleted elsewhere): the row it still shows is stale.
    w_->OnGetScheduledRecordList()->Count = 1;
    EXPECT_EQ(list->FocusedRow(), nullptr);
    const int32_t before = list->FocusedRow_;
    list->DoFocus(nullptr);
    EXPECT_EQ(list->FocusedRow_, before);
}

TEST_F(RecordListsTest, TheEditorsChangeReachesTheFocusedRowOnly) {
    Schedule(1, "A");
    Schedule(2, "B", 18, 60);
    auto* list = Open<ListForm::ScheduledRecordList>();
    HGL_TIMER_RECORD t{};
    t.enabled = 1;
    t.duration = 600;
    t.major = 9;
    t.minor = 3;
    sim::hgl::SetTimer(2, t);
    w_->OnSetActiveTimerId(2);
    auto* msg = JqNew<Structures::Message>();
    msg->MessageId = 0x1F0019; // another message changes nothing
    list->HandleMessage(msg);
    EXPECT_EQ(Ascii(Row(list, 0)->ChannelView()->OnGetString()), "7-1");
    msg->MessageId = Constants::MSG_UPDATE_RECORD_TYPE;
    list->HandleMessage(msg);
    EXPECT_EQ(Ascii(Row(list, 0)->ChannelView()->OnGetString()), "9-3");
    EXPECT_EQ(Ascii(Row(list, 0)->DurationView()->OnGetString()), "00:10");
    EXPECT_EQ(Ascii(Row(list, 1)->ChannelView()->OnGetString()), "7-1");
    // Without a row that still names a schedule, nothing changes.
    w_->OnGetScheduledRecordList()->Count = 0;
    sim::hgl::SetTimer(2, HGL_TIMER_RECORD{});
    w_->OnSetActiveTimerId(2);
    list->HandleMessage(msg);
    EXPECT_EQ(Ascii(Row(list, 0)->ChannelView()->OnGetString()), "9-3");
}

TEST_F(RecordListsTest, OkOpensTheEditorOnTheRowsTimerOnlyWhileTheRowIsCurrent) {
    ASSERT_TRUE(w_->IsTunerSource());
    Schedule(3, "A");
    Schedule(4, "B", 18, 60);
    auto* nms = Lock(JqNew<NonMenuSystem::NonMenuSystem>());
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = root;
    nms->Initialize(p);
    nms->Open();
    auto* dialog = Lock(JqNew<::Record::ScheduledRecordDialog>());
    dialog->OnSetNonMenuSystem(nms);
    auto* list = Open<ListForm::ScheduledRecordList>(dialog);
    auto timerScreen = [] {
        WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
        for (int32_t i = 1; i <= wm->Length(); ++i)
            if (auto* f = JqCast<::Record::RecordTimerDialog>(wm->GetNode(i)->OnGetdata()))
                return f;
        return static_cast<::Record::RecordTimerDialog*>(nullptr);
    };
    Press(Core::KeyCode::Down);
    Settle();
    // The rows are stale once the table shrinks under them: no editor, the active timer stays.
    w_->OnGetScheduledRecordList()->Count = 1;
    w_->OnSetActiveTimerId(0);
    list->UpdateRecordInfo(list);
    Settle();
    EXPECT_EQ(timerScreen(), nullptr);
    EXPECT_EQ(w_->OnGetActiveTimerId(), 0);

    w_->OnGetScheduledRecordList()->Count = 2;
    list->UpdateRecordInfo(list);
    Settle();
    auto* timer = timerScreen();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(w_->OnGetActiveTimerId(), 4);
    EXPECT_TRUE(timer->IsUpdate);
    EXPECT_EQ(timer->DurationSeconds, 5400);
    EXPECT_EQ(Ascii(timer->DurationButton()->OnGetText()), "01:30") << "applied by the opener";
    MainApp::TheWidgetManager()->CloseLayers(-1);
    nms->Close();
}

// ---------------------------------------------------------------------------------------------
// Recorded shows

// A recorded show: id, name, file path, tuner, medium, status.
HGL_RECORDED_SHOW Recorded(int32_t id, const char* name, const char* path, int32_t tuner = 0, int32_t map = 0,
                           int32_t status = 19) {
    HGL_RECORDED_SHOW r{};
    r.id = id;
    std::strncpy(r.texts[0], name, sizeof r.texts[0] - 1);
    std::strncpy(r.texts[1], "About it", sizeof r.texts[1] - 1);
    std::strncpy(r.path, path, sizeof r.path - 1);
    r.tuner = tuner;
    r.map = map;
    r.status = status;
    r.major = 4;
    r.minor = 1;
    r.word = 5400;
    r.flag2 = id % 2;
    struct tm t{};
    t.tm_year = 124, t.tm_mon = 2, t.tm_mday = 7, t.tm_hour = 9, t.tm_min = 5, t.tm_isdst = -1;
    r.endSeconds = int32_t(mktime(&t));
    r.startSeconds = r.endSeconds;
    return r;
}

TEST_F(RecordListsTest, RecordedRowsShowTheShowAndItsFileBelowTheMountPoint) {
    sim::hgl::SetUsbDisk(true, "/mnt/usb/sda1", "vfat", 1000, 500);
    sim::hgl::SetRecordedShows({Recorded(7, "Evening News", "/mnt/usb/sda1/rec/a.ts", 0, 0, 19),
                                Recorded(8, "Iron Valley", "/other/b.ts", 1, 1, 3),
                                Recorded(9, "Top Twenty", "/mnt/usb/sda1/c.ts", 0, 1, 1)});
    auto* list = Open<ListForm::RecordedShowsList>();
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"Evening News", "Iron Valley", "Top Twenty"}));
    auto* a = Row<ListForm::RecordedShowsListItem>(list, 0);
    auto* b = Row<ListForm::RecordedShowsListItem>(list, 1);
    auto* c = Row<ListForm::RecordedShowsListItem>(list, 2);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(Ascii(a->DateView()->OnGetString()), "Mar 07");
    EXPECT_EQ(Ascii(a->TimeView()->OnGetString()), "09:05");
    EXPECT_EQ(Ascii(a->DurationView()->OnGetString()), "01:30");
    EXPECT_EQ(Ascii(a->ChannelView()->OnGetString()), "4-1");
    EXPECT_EQ(Ascii(a->FileView()->OnGetString()), "/rec/a.ts");
    EXPECT_EQ(Ascii(b->FileView()->OnGetString()), "/other/b.ts") << "not below the mount point";
    EXPECT_EQ(Ascii(a->InputView()->OnGetString()), "ANT");
    EXPECT_EQ(Ascii(b->InputView()->OnGetString()), "Cable");
    EXPECT_NE(a->TunerIcon()->OnGetBitmap(), b->TunerIcon()->OnGetBitmap());
    EXPECT_EQ(a->RecordId, 7);
    // Complete and stopped shows have an icon; a show still recording has none.
    EXPECT_NE(a->StatusIcon()->OnGetBitmap(), nullptr);
    EXPECT_NE(b->StatusIcon()->OnGetBitmap(), nullptr);
    EXPECT_NE(a->StatusIcon()->OnGetBitmap(), b->StatusIcon()->OnGetBitmap());
    EXPECT_EQ(c->StatusIcon()->OnGetBitmap(), nullptr);
    // The panel takes the focused row's name; OK activates nothing.
    EXPECT_EQ(Ascii(list->FocusedTitle), "Evening News");
    EXPECT_TRUE(list->FocusedHasProgramInfo);
    EXPECT_EQ(a->OnGetActivateKey(), 0u);
    Press(Core::KeyCode::Down);
    Settle();
    EXPECT_EQ(list->FocusedRow_, 1);
    EXPECT_FALSE(list->FocusedHasProgramInfo);
}

TEST_F(RecordListsTest, RecordedFilesKeepTheirWholePathWithoutADisk) {
    sim::hgl::SetRecordedShows({Recorded(1, "A", "/mnt/usb/sda1/rec/a.ts")});
    auto* list = Open<ListForm::RecordedShowsList>();
    EXPECT_EQ(Ascii(list->GetStringParam()), "---");
    EXPECT_EQ(Ascii(Row<ListForm::RecordedShowsListItem>(list, 0)->FileView()->OnGetString()), "/mnt/usb/sda1/rec/a.ts");
}

TEST_F(RecordListsTest, RecordedListPagesAndAnEmptyDiskShowsNoRows) {
    auto* empty = OpenEmpty<ListForm::RecordedShowsList, ListForm::RecordedShowsListCourier>(
        &ListForm::ListDataSource::GetRecordedShowItemData);
    form->Remove(empty);

    std::vector<HGL_RECORDED_SHOW> shows;
    for (int32_t i = 0; i < 11; ++i)
        shows.push_back(Recorded(i + 1, ("Show " + std::to_string(i)).c_str(), "/x.ts"));
    sim::hgl::SetRecordedShows(shows);
    auto* list = Open<ListForm::RecordedShowsList>();
    ExpectPageOfEight(list);
    EXPECT_EQ(Ascii(list->FocusedTitle), "Show 8");
}

} // namespace
