// The recording lists' screens and their programme panel: the header, the panel's rule per
// list, delete refused while recording and confirmed otherwise, volume and mute in the header;
// the panel's time range and rating text.
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "platform/db/db_sim.h"
#include "tests/app/Record/record_fixture.h"
#include "tests/kit/GE/ge_fixture.h"

#include <cstring>

namespace record_test {
namespace {

using namespace Record;

constexpr int32_t kFuture = 2000000000; // kept by the list's purge of past schedules

class RecordListsDialogTest : public RecordTest {
protected:
    // A schedule on timer timerId; sourceType 2 is a timer set from the guide.
    static void Schedule(int32_t timerId, const char* title, int32_t sourceType, int32_t status = 18) {
        DB_SCHEDULED_SHOW s{};
        std::strncpy(s.channelName, "Chan", sizeof s.channelName - 1);
        std::strncpy(s.title, title, sizeof s.title - 1);
        std::strncpy(s.description, "About it", sizeof s.description - 1);
        s.startSeconds = kFuture + timerId;
        s.duration = 3600;
        s.status = status;
        s.timerId = timerId;
        s.extra = 1;
        sim::db::AddSchedule(s);
        HGL_TIMER_RECORD t{};
        t.enabled = 1;
        t.startTime = Morning(21, 0);
        t.duration = 3600;
        t.major = 7;
        t.minor = 1;
        t.timesType = 4;
        t.reserved[1] = sourceType;
        sim::hgl::SetTimer(timerId, t);
    }
    static HGL_RECORDED_SHOW Show(int32_t id, const char* title, bool info) {
        HGL_RECORDED_SHOW h{};
        h.flag = 1;
        h.major = 4;
        h.minor = 1;
        h.startSeconds = 1294047000; // 2011-01-03 09:30
        h.endSeconds = h.startSeconds;
        h.word = 1800;
        h.duration = 1800;
        std::snprintf(h.title, sizeof h.title, "%s", title);
        std::snprintf(h.texts[0], sizeof h.texts[0], "%s", title);
        h.status = 19;
        h.flag2 = info ? 1 : 0;
        h.id = id;
        std::snprintf(h.path, sizeof h.path, "/mnt/usb/sda1/Recordings/%s.ts", title);
        return h;
    }
    static NonMenuSystem::ConfirmMultiOptionDialog* Confirm() {
        return JqCast<NonMenuSystem::ConfirmMultiOptionDialog>(
            Shown(WinIDs::WIN_ID_ConfirmMultiOptionsDialog));
    }
};

TEST_F(RecordListsDialogTest, ScheduledListPanelFollowsTheTimersOriginAndDeleteIsRefusedWhileRecording) {
    Schedule(3, "Guide Show", 2);
    Schedule(4, "Manual", 1);
    Schedule(5, "On Now", 2, /*status=*/1);
    auto* d = Open<ScheduledRecordDialog>(-1, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->OnGetWinID(), WinIDs::WIN_ID_ScheduledRecordDialog);
    EXPECT_EQ(d->OnGetFocus(), &d->list);
    EXPECT_EQ(d->list.GetItemsNum(), 3);
    // The header: the tuner's input and channel, the clock at the right edge, its time written as
    // the rows write theirs.
    EXPECT_EQ(Text(&d->clockText), "Mon, Jan 3, 09:30");
    EXPECT_EQ(d->clockText.OnGetBounds().X2, 940);
    EXPECT_EQ(d->clockFrame.OnGetBounds().X1, d->clockText.OnGetBounds().X1 - 10);
    EXPECT_TRUE(d->channelFrame.OnGetVisible());
    EXPECT_EQ(d->channelFrame.OnGetBounds().X1, d->sourceFrame.OnGetBounds().X2 + 20);
    EXPECT_EQ(Text(&d->columns[8]), "Active");

    // A guide timer shows its programme; a manual one hides the panel.
    EXPECT_TRUE(d->Banner.titleText.OnGetVisible());
    EXPECT_EQ(Text(&d->Banner.titleText), "Guide Show");
    Press(d, {5});
    EXPECT_FALSE(d->Banner.titleText.OnGetVisible());
    EXPECT_TRUE(d->Banner.helpTexts[2].OnGetVisible()) << "the help row stays";

    // The recording one cannot be deleted: the notice, no confirm.
    Press(d, {5});
    Press(d, {20});
    EXPECT_EQ(BarType(), 50);
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(d->list.GetItemsNum(), 3);

    // Another is deleted once confirmed: the schedule goes, its timer is handed back.
    Press(d, {4});
    Press(d, {20});
    auto* c = Confirm();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->OnGetConfirmType(), 62u);
    sim::ClearCalls();
    Press(c, {6, 1}); // Yes
    ASSERT_EQ(sim::hgl::DeletedSchedules().size(), 1u);
    EXPECT_EQ(sim::hgl::DeletedSchedules()[0], 33) << "the second schedule, on timer 4";
    EXPECT_EQ(Calls("DB_CheckIn_Timer"), std::vector<std::string>{"DB_CheckIn_Timer 4"});
    EXPECT_FALSE(Calls("DB_Get_First_Scheduled_Show").empty()) << "the list reads the schedules again";
}

// In a language whose headings are longer than their columns, each still starts a word space
// after the one before it ("Duración Fuente"); a guide timer's origin is in the language too.
TEST_F(RecordListsDialogTest, SpanishHeadingsStayApartAndTheOriginIsTranslated) {
    ge_test::StartFontEngine(); // the headings measure their texts
    Schedule(3, "Guide Show", 2);
    JqSetLanguage(2);
    struct English {
        ~English() { JqSetLanguage(0); }
    } english;
    auto* d = Open<ScheduledRecordDialog>(-1, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(JqStringToUtf8(d->columns[4].OnGetString()), "Duración");
    for (int i = 1; i < 9; ++i)
        EXPECT_GE(d->columns[i].OnGetBounds().X1, d->columns[i - 1].OnGetBounds().X2 + 8) << i;
    auto* row = JqCast<ListForm::ScheduledRecordListItem>(d->list.OnGetFocus());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(JqStringToUtf8(row->OriginView()->OnGetString()), "Guía");
}

TEST_F(RecordListsDialogTest, RecordedListDeletesShowsAndItsPanelFollowsTheProgrammeFlag) {
    sim::hgl::SetUsbDisk(true, "/mnt/usb/sda1", "vfat", 1000, 1000);
    sim::hgl::SetRecordedShows({Show(7, "Kept", true), Show(8, "Bare", false)});
    auto* d = Open<RecordedShowsDialog>(-1, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->list.GetItemsNum(), 2);
    EXPECT_TRUE(d->Banner.titleText.OnGetVisible());
    Press(d, {5});
    EXPECT_FALSE(d->Banner.titleText.OnGetVisible());
    // OK does nothing but keep the screen.
    Press(d, {1});
    EXPECT_EQ(Shown(WinIDs::WIN_ID_RecordedShowsDialog), d);
    Press(d, {20});
    auto* c = Confirm();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->OnGetConfirmType(), 61u);
    Press(c, {6, 1});
    EXPECT_EQ(d->list.GetItemsNum(), 1);
    ASSERT_EQ(sim::hgl::RecordedShows().size(), 1u);
    EXPECT_EQ(sim::hgl::RecordedShows()[0].id, 7);
    // The last one: the list reloads empty and the panel hides.
    Press(d, {20});
    Press(Confirm(), {6, 1});
    EXPECT_EQ(d->list.GetItemsNum(), 0);
    EXPECT_FALSE(d->Banner.titleText.OnGetVisible() && d->list.FocusedRow());
    // Exit returns to the record menu.
    Press(d, {41});
    EXPECT_EQ(Shown(WinIDs::WIN_ID_RecordedShowsDialog), nullptr);
}

TEST_F(RecordListsDialogTest, ARecordingInProgressIsListedGrowsAndIsKeptUntilItEnds) {
    sim::hgl::SetUsbDisk(true, "/mnt/usb/sda1", "vfat", 8000000, 4000000); // room to record
    sim::hgl::SetGuideNow(1294047000);
    ASSERT_EQ(w_->StartRecord(0, w_->GetCurrentChannel()), 0);
    sim::hgl::AdvanceRecorder(600);
    auto* d = Open<RecordedShowsDialog>(-1, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->list.GetItemsNum(), 1);
    ListForm::RecordedShowsListItem* row = d->list.FocusedRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row->DurationView()), "00:10");
    EXPECT_EQ(row->OnGetStatus(), sim::hgl::kShowRecording);
    // The middleware keeps a show while it records: the delete fails and the list still shows it.
    Press(d, {20});
    Press(Confirm(), {6, 1});
    EXPECT_EQ(d->list.GetItemsNum(), 1);
    EXPECT_EQ(Calls("HGL_Delete_Recorded_Show").size(), 1u);
    ASSERT_EQ(w_->StopRecord(0), 0);
    sim::hgl::AdvanceRecorder(600);
    Press(d, {20});
    Press(Confirm(), {6, 1});
    EXPECT_EQ(d->list.GetItemsNum(), 0);
    EXPECT_TRUE(sim::hgl::RecordedShows().empty());
}

TEST_F(RecordListsDialogTest, VolumeStaysWithinItsRangeAndMuteToggles) {
    auto* d = Open<RecordedShowsDialog>(-1, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(d, nullptr);
    struct Case {
        int32_t from, key, to;
    } cases[] = {{50, 46, 51}, {50, 47, 49}, {0, 46, 1}, {100, 47, 99}, {100, 46, 100}, {0, 47, 0}};
    for (const Case& c : cases) {
        w_->OnSetVolume(c.from);
        Press(d, {c.key});
        EXPECT_EQ(w_->OnGetVolume(), c.to) << c.from << " " << c.key;
        EXPECT_EQ(Text(&d->volumeText), "Volume: " + std::to_string(c.to));
        EXPECT_TRUE(d->volumeText.OnGetVisible());
    }
    Wait(2000);
    EXPECT_FALSE(d->volumeText.OnGetVisible()) << "the value goes after two seconds";
    w_->OnSetMute(0);
    Press(d, {84});
    EXPECT_TRUE(d->volumeText.OnGetVisible());
    EXPECT_EQ(Text(&d->volumeText), "Mute");
    EXPECT_NE(w_->OnGetMute(), 0);
    Press(d, {84});
    EXPECT_FALSE(d->volumeText.OnGetVisible()) << "at once";
    EXPECT_EQ(w_->OnGetMute(), 0);
}

TEST_F(RecordListsDialogTest, PanelTimeRangeAndRatingText) {
    auto* f = Lock(JqNew<EPGInfoForm>());
    struct Range {
        int32_t hour, minute, duration;
        const char* text;
    } ranges[] = {{23, 30, 45, "23:30 - 00:15"},
                  {10, 50, 130, "10:50 - 13:00"},
                  {9, 0, 0, "09:00 - 09:00"}};
    for (const Range& r : ranges) {
        auto* t = JqNew<Structures::LocalTime>();
        t->hour = r.hour;
        t->min = r.minute;
        f->Duration = r.duration;
        f->OnSetStartTime(t);
        EXPECT_EQ(Text(&f->timeText), r.text);
    }
    f->OnSetStartTime(nullptr);
    EXPECT_EQ(Text(&f->timeText), "");

    struct Rating {
        int32_t word;
        const char* text;
    } ratings[] = {
        {0x30000000 | 1 << 24 | 1 << 20, "TV-PG-D-L"},
        {4, "PG-13"},          // movie bits only
        {0x10000000 | 5, "R"}, // "None" gives way to the movie part
        {0x40000000 | 1 << 12 | 3, "TV-14-V PG"},
        {0x210, "TV-Y7-FV"},
    };
    for (const Rating& r : ratings) {
        f->Rating = r.word;
        f->UpdateBanner();
        EXPECT_TRUE(f->ratingText.OnGetVisible());
        EXPECT_EQ(Text(&f->ratingText), r.text) << std::hex << r.word;
    }
    f->Rating = 0;
    f->HasCC = 1;
    f->UpdateBanner();
    EXPECT_FALSE(f->ratingText.OnGetVisible());
    EXPECT_TRUE(f->ccMark.OnGetVisible());
    f->HideAllInfo();
    EXPECT_FALSE(f->ccMark.OnGetVisible());
    EXPECT_FALSE(f->description.OnGetVisible());
    EXPECT_EQ(Text(&f->helpTexts[3]), "Page Up");
}

} // namespace
} // namespace record_test
