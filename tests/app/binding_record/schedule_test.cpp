/*
 * Exercises timers, the schedule database, the recorded list and the programme guide, through the
 * wrapper and through holder objects that load their own records. ScheduleTest supplies timers,
 * times and database rows on one fixed day; GuideTest builds on it with twenty events on channel
 * 5.1 and a locked holder. Two tests call JqReclaimMemory between loading and reading, to show
 * that a holder keeps what it loaded.
 */
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstring>
#include <ctime>
#include <string>

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

// Builders for the schedule and guide tests. They agree on the day and on channel 3.1, so a test
// has to vary just the hour, the id or the field it is about.
class ScheduleTest : public BindingTest {
protected:
    // 2026-03-10 20:00 local time, and a timer of one hour on 3.1 starting then.
    static Structures::LocalTime* At(int32_t hour, int32_t min = 0) {
        auto* t = JqNew<Structures::LocalTime>();
        // Years count from 1900 and months from 0, so 126 and 2 mean March 2026.
        t->year = 126;
        t->mon = 2;
        t->day = 10;
        t->hour = hour;
        t->min = min;
        return t;
    }
    static int32_t Seconds(int32_t hour, int32_t min = 0) {
        // Expected times go through the same local conversion as the code under test, so the
        // checks hold in whatever time zone the machine uses.
        return int32_t(SkinBin::LocalSeconds(At(hour, min)));
    }
    static Structures::TimerData* Timer(int32_t id, int32_t hour = 20) {
        auto* t = JqNew<Structures::TimerData>();
        t->Id = id;
        t->Enabled = 1;
        t->Major = 3;
        t->Minor = 1;
        t->Duration = 3600;
        t->TimesType = 4;
        t->StartTime = At(hour);
        return t;
    }
    // Gives the copy a StartTime object of its own, so moving the copy leaves the original where
    // it was. Of the start time just the hour is taken over; the minute stays 0.
    static Structures::TimerData* Copy(const Structures::TimerData* from) {
        auto* t = Timer(from->Id);
        t->Enabled = from->Enabled;
        t->Major = from->Major;
        t->Minor = from->Minor;
        t->Duration = from->Duration;
        t->TimesType = from->TimesType;
        t->Source = from->Source;
        t->StartTime->hour = from->StartTime->hour;
        return t;
    }
    static void SetNow(int32_t hour) {
        // The order is second, minute, hour, day, month from 0 and year from 1900, the same day
        // that At builds.
        sim::hgl::SetLocalTime(HGL_LOCAL_TIME{0, 0, hour, 10, 2, 126, 0, 0, 0});
    }
    static DB_SCHEDULED_SHOW Show(int32_t timerId, int32_t start) {
        // Zeroed first, so the status and the texts are empty unless a test fills them in.
        DB_SCHEDULED_SHOW s{};
        s.timerId = timerId;
        s.startSeconds = start;
        s.major = 3;
        s.minor = 1;
        s.timesType = 4;
        return s;
    }
};

TEST_F(ScheduleTest, TimerIdsFrom32AreRefusedBeforeTheDatabase) {
    // Valid ids run from 0 to 31. The ids tried here lie just above and just below that range; an
    // answer of 1 means refused and 0 means done.
    for (int32_t id : {32, 33, -1}) {
        EXPECT_EQ(w_->DB_CheckInTimerId(id), 1);
        EXPECT_EQ(w_->DB_CheckOutTimerId(id), 1);
    }
    EXPECT_TRUE(Calls("DB_").empty());
    // 31 is the last valid id, and it does reach the database.
    EXPECT_EQ(w_->DB_CheckOutTimerId(31), 0);
    EXPECT_TRUE(sim::db::CheckedOut(31));
    EXPECT_EQ(w_->DB_CheckInTimerId(31), 0);
    EXPECT_FALSE(sim::db::CheckedOut(31));
}

TEST_F(ScheduleTest, FirstAvailableTimerIdBecomesTheActiveOne) {
    w_->DB_CheckOutTimerId(0);
    w_->DB_CheckOutTimerId(1);
    EXPECT_EQ(w_->GetFirstAvailableTimerId(), 2);
    EXPECT_EQ(w_->OnGetActiveTimerId(), 2);
    // Takes the rest, 2 to 31, so that no id is left to find.
    for (int32_t id = 2; id < 32; ++id)
        w_->DB_CheckOutTimerId(id);
    EXPECT_EQ(w_->GetFirstAvailableTimerId(), -1);
    // A search that finds nothing answers -1 but leaves the active id at its last good value.
    EXPECT_EQ(w_->OnGetActiveTimerId(), 2);
}

TEST_F(ScheduleTest, InsertCarriesTheTimerAndBoundedTexts) {
    EXPECT_EQ(w_->DB_InsertScheduledData(nullptr, S("t"), S("d")), 1);
    Structures::TimerData* timer = Timer(5);
    timer->Major = 99; // no such channel
    // Both texts are longer than their limits: the title is cut from 300 to 255 characters and the
    // description from 3000 to 2047.
    const std::string title(300, 't'), description(3000, 'd');
    EXPECT_EQ(w_->DB_InsertScheduledData(timer, S(title.c_str()), S(description.c_str())), 0);
    ASSERT_EQ(sim::db::Schedules().size(), 1u);
    DB_SCHEDULED_SHOW s = sim::db::Schedules()[0];
    EXPECT_EQ(s.timerId, 5);
    // Schedule ids start above the timer ids, which end at 31, so the two ranges do not overlap.
    EXPECT_GE(s.scheduleId, 32);
    EXPECT_EQ(s.startSeconds, Seconds(20));
    EXPECT_EQ(s.duration, 3600);
    EXPECT_EQ(s.major, 99);
    // An unknown channel does not stop the insert; its number is kept and the name becomes a
    // placeholder.
    EXPECT_STREQ(s.channelName, "---");
    EXPECT_EQ(std::string(s.title), title.substr(0, 255));
    EXPECT_EQ(sim::db::Description(5), description.substr(0, 2047));
    EXPECT_EQ(w_->GetScheduleIdByTimerId(5), s.scheduleId);
    // 0 stands for a timer without a schedule, which is free for this use because real schedule
    // ids are 32 or more.
    EXPECT_EQ(w_->GetScheduleIdByTimerId(6), 0);

    Structures::TimerData* known = Timer(6);
    known->Major = 5;
    w_->DB_InsertScheduledData(known, S("t"), S("d"));
    EXPECT_STREQ(sim::db::Schedules()[1].channelName, "Cable One");
}

TEST_F(ScheduleTest, UpdateOfDifferentTimersChangesNothing) {
    w_->DB_InsertScheduledData(Timer(5), S("news"), S("late"));
    sim::ClearCalls();
    Structures::TimerData* other = Timer(6);
    // The duration differs as well, so if the ids were not compared first, an update call would
    // show up in the log.
    other->Duration = 60;
    EXPECT_EQ(w_->DB_UpdateScheduledData(Timer(5), other), 1);
    EXPECT_EQ(w_->DB_UpdateScheduledData(nullptr, other), 1);
    EXPECT_TRUE(Calls("DB_").empty());
    EXPECT_TRUE(Calls("HGL_Delete").empty());
}

TEST_F(ScheduleTest, UpdateSendsOnlyTheFieldsThatDiffer) {
    Structures::TimerData* old = Timer(5);
    w_->DB_InsertScheduledData(old, S("news"), S("late"));
    Structures::TimerData* changed = Copy(old);
    changed->Duration = 1800;
    changed->StartTime->hour = 21;
    changed->Source = 2;
    sim::ClearCalls();
    EXPECT_EQ(w_->DB_UpdateScheduledData(old, changed), 0);
    // Three fields differ, so three updates are sent and the schedule stays in place. The start
    // goes out as seconds, and source 2 goes out as tuner 1.
    EXPECT_EQ(Calls("DB_"), (std::vector<std::string>{
                                "DB_Update_Scheduled_Show_Duration 5 1800",
                                "DB_Update_Scheduled_Show_Starttime 5 " + std::to_string(Seconds(21)),
                                "DB_Update_Scheduled_Show_TunerId 5 1",
                            }));
    EXPECT_EQ(sim::db::Schedules()[0].duration, 1800);
}

TEST_F(ScheduleTest, ChannelOrEnabledChangeMakesTheScheduleAgain) {
    Structures::TimerData* old = Timer(5);
    w_->DB_InsertScheduledData(old, S("news"), S("late"));
    const int32_t firstId = sim::db::Schedules()[0].scheduleId;
    // The rounds build on each other. The first moves the timer from channel 3 to 10; the second
    // starts from that result and disables it, so the major number is 10 in both while the flag
    // goes from 1 to 0.
    for (bool channel : {true, false}) {
        Structures::TimerData* changed = Copy(old);
        if (channel)
            changed->Major = 10;
        else
            changed->Enabled = 0;
        // Read before the update, because the schedule made in its place gets a new id.
        const int32_t before = sim::db::Schedules()[0].scheduleId;
        sim::ClearCalls();
        EXPECT_EQ(w_->DB_UpdateScheduledData(old, changed), 0);
        EXPECT_TRUE(Calls("DB_Update_Scheduled_Show_Duration").empty());
        EXPECT_EQ(Calls("HGL_Delete_Scheduled_Show"),
                  std::vector<std::string>{"HGL_Delete_Scheduled_Show " + std::to_string(before)});
        ASSERT_EQ(sim::db::Schedules().size(), 1u);
        DB_SCHEDULED_SHOW s = sim::db::Schedules()[0];
        EXPECT_EQ(s.major, 10);
        EXPECT_EQ(s.flag, channel ? 1 : 0);
        EXPECT_EQ(s.duration, 3600) << "the duration is untouched";
        // The update call passes no texts, so the title and description have to be carried over
        // from the schedule that is deleted.
        EXPECT_STREQ(s.title, "news");
        EXPECT_EQ(sim::db::Description(5), "late");
        EXPECT_NE(s.scheduleId, firstId);
        // The next round must describe the schedule as it is now, or the old one would not be
        // found.
        old = changed;
    }
    // Without the old schedule nothing is deleted.
    sim::ClearCalls();
    // Same timer id, but no schedule starts at 5:00, so the old one is not found. The channel
    // change in moved asks for a new schedule, yet the update answers 1 before deleting anything.
    Structures::TimerData* lost = Copy(old);
    lost->StartTime->hour = 5;
    Structures::TimerData* moved = Copy(lost);
    moved->Major = 11;
    EXPECT_EQ(w_->DB_UpdateScheduledData(lost, moved), 1);
    EXPECT_TRUE(Calls("HGL_Delete").empty());
}

TEST_F(ScheduleTest, ScheduledListPurgesThePastAndStopsAtItsCapacity) {
    SetNow(20);
    // One hour before the time set above, so loading the list has to remove it.
    sim::db::AddSchedule(Show(1, Seconds(19)));
    // Fifty shows at 21:00 to 21:49, more than the list can hold. The timer ids wrap at 32 to stay
    // in range, and the minute tells the shows apart.
    for (int32_t i = 0; i < 50; ++i)
        sim::db::AddSchedule(Show(i % 32, Seconds(21, i)));
    auto* list = JqNew<SkinBin::DB_ScheduledInfo>();
    w_->OnSetScheduledRecordList(list);
    list->GetEventInfoByCount(64);
    EXPECT_EQ(sim::db::Schedules().size(), 50u) << "the past schedule is deleted";
    EXPECT_EQ(
        Calls("DB_Delete_Scheduled_Event_Via_Starttime"),
        std::vector<std::string>{"DB_Delete_Scheduled_Event_Via_Starttime " + std::to_string(Seconds(20))});
    EXPECT_EQ(Calls("HGL_Check_Update_Scheduled_Data_Status").size(), 1u);
    ASSERT_EQ(list->Count, SkinBin::DB_ScheduledInfo::kCapacity);
    for (int32_t i = 0; i < list->Count; ++i) {
        ASSERT_NE(list->Records[i], nullptr);
        // The minute equals the index, so the records are in order of start and it is the latest
        // ones that are left out.
        EXPECT_EQ(list->Records[i]->ProgramStartTime->min, i);
        EXPECT_EQ(list->Records[i]->ProgramStartTime->hour, 21);
    }
    JqReclaimMemory();
    EXPECT_EQ(list->Records[39]->TimesType, 4) << "the list keeps its records";

    // When the first read fails, the earlier records must go as well: the count drops to 0 and the
    // slots are cleared, so nothing stale can be shown.
    sim::Fail("DB_Get_First_Scheduled_Show", 1, 1);
    list->GetEventInfoByCount(64);
    EXPECT_EQ(list->Count, 0);
    EXPECT_EQ(list->Records[0], nullptr);
}

TEST_F(ScheduleTest, RecordedListIsCappedAndSkipsUnreadableShows) {
    std::vector<HGL_RECORDED_SHOW> shows(3);
    for (int32_t i = 0; i < 3; ++i) {
        shows[i].id = 100 + i;
        shows[i].startSeconds = Seconds(10 + i);
        std::strcpy(shows[i].path, "/mnt/usb/a.ts");
    }
    // The copy has to stop at the size of the field, which leaves 255 characters of the title.
    std::memset(shows[2].title, 'x', sizeof shows[2].title); // no terminating zero
    sim::hgl::SetRecordedShows(shows);
    // The second read fails. Its slot stays null but still counts, so Count is 3 and a reader of
    // the list must check each slot.
    sim::Fail("HGL_Get_Recorded_Show", 2, 1);
    auto* list = JqNew<SkinBin::DB_RecordedInfo>();
    list->GetEventInfoByCount();
    EXPECT_EQ(list->Count, 3);
    ASSERT_NE(list->Records[0], nullptr);
    EXPECT_EQ(list->Records[0]->RecordId, 100);
    EXPECT_EQ(list->Records[0]->ProgramStartTime->hour, 10);
    EXPECT_EQ(list->Records[1], nullptr);
    ASSERT_NE(list->Records[2], nullptr);
    EXPECT_EQ(Text(list->Records[2]->ProgramTitle).size(), 255u);

    // Reports 5000 shows although three are supplied. Reading stops at the capacity of 1000, and
    // the log still holds the 3 reads of the first load.
    sim::hgl::SetRecordedShows(shows, 5000);
    list->GetEventInfoByCount();
    EXPECT_EQ(list->Count, SkinBin::DB_RecordedInfo::kCapacity);
    EXPECT_EQ(Calls("HGL_Get_Recorded_Show").size(), 3u + 1000u);
}

TEST_F(ScheduleTest, ProgramStatusMarksScheduledProgrammes) {
    DB_SCHEDULED_SHOW s = Show(7, Seconds(20));
    s.status = 1;
    const int32_t id = sim::db::AddSchedule(s);
    SkinBin::ScheduledRecordData* on = w_->GetEPGProgramStatus(3, 1, At(20));
    EXPECT_EQ(on->TimesType, 4);
    EXPECT_EQ(on->TimerId, 7);
    EXPECT_EQ(on->RecordId, id);
    EXPECT_EQ(on->Status, 1);
    // A programme is matched by both channel and start time. Without a match the answer is still
    // an object, with TimesType 0, not null.
    EXPECT_EQ(w_->GetEPGProgramStatus(3, 1, At(21))->TimesType, 0);
    EXPECT_EQ(w_->GetEPGProgramStatus(4, 1, At(20))->TimesType, 0);
}

// Adds a guide of twenty half-hour shows on channel 5.1. The channel and the holder are locked,
// because the tests use them across a JqReclaimMemory.
class GuideTest : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        std::vector<sim::db::Event> events;
        for (uint32_t i = 0; i < 20; ++i)
            events.push_back({kStart + i * 1800, 1800, "show " + std::to_string(i), "about it"});
        sim::db::SetEvents(5, 1, events);
        // 100 seconds into show 0, which makes it the current programme.
        sim::hgl::SetNetworkTime(kStart + 100);
        channel_ = Lock(JqNew<Structures::VirtualChannel>());
        channel_->Major = 5;
        channel_->Minor = 1;
        guide_ = Lock(JqNew<SkinBin::EPGEventsInfo_DB>());
    }
    // A missing event turns into a text, so a comparison fails with a message and the test does
    // not crash on null.
    static std::u16string Title(const Structures::EventInfo* e) { return e ? Text(e->Title) : u"(none)"; }
    // A multiple of 3600: show 0 starts on a full hour and show 1 at minute 30, given a time zone
    // that is whole hours from UTC.
    static constexpr uint32_t kStart = 1773000000;
    Structures::VirtualChannel* channel_ = nullptr;
    SkinBin::EPGEventsInfo_DB* guide_ = nullptr;
};

TEST_F(GuideTest, PagesFollowTheFirstLoadUntilTheEnd) {
    guide_->GetEventInfoByCount(channel_, 8);
    EXPECT_EQ(guide_->Count, 8);
    EXPECT_EQ(guide_->PageIndex, 1);
    EXPECT_EQ(guide_->EndOfData, 0);
    EXPECT_EQ(Title(guide_->Events[0]), u"show 0");
    // The cursor is the start of the last event loaded, show 7, and the next page goes on behind
    // it without repeating that show.
    EXPECT_EQ(guide_->Cursor, kStart + 7 * 1800);
    EXPECT_EQ(guide_->Events[1]->StartTime->min, 30);

    guide_->GetEventInfoByPage(channel_);
    JqReclaimMemory();
    EXPECT_EQ(guide_->Count, 16);
    EXPECT_EQ(Title(guide_->Events[15]), u"show 15");
    guide_->GetEventInfoByPage(channel_);
    // Just four shows are left for the third page, and coming up short is what sets EndOfData.
    EXPECT_EQ(guide_->Count, 20);
    EXPECT_EQ(guide_->EndOfData, 1);
    EXPECT_EQ(guide_->PageIndex, 3);
    sim::ClearCalls();
    guide_->GetEventInfoByPage(channel_);
    EXPECT_EQ(guide_->Count, 20);
    EXPECT_EQ(guide_->PageIndex, 4) << "the page index moves on after the end";
    EXPECT_TRUE(Calls("DB_").empty());
}

TEST_F(GuideTest, FirstReadFailureAndHolderEnd) {
    sim::Fail("DB_Get_Program_Info", 1, 1);
    guide_->GetEventInfoByCount(channel_, 8);
    EXPECT_EQ(guide_->Count, 0);
    EXPECT_EQ(guide_->EndOfData, 1);

    guide_->GetEventInfoByCount(channel_, 5000);
    EXPECT_EQ(guide_->Count, 20);
    // Cleared by hand, so that the size of the holder is the one thing left that can stop the next
    // read.
    guide_->EndOfData = 0;
    // The index of the first page that no longer fits, 125. The call below reads nothing but still
    // moves it to 126.
    guide_->PageIndex = SkinBin::EPGEventsInfo_DB::kCapacity / SkinBin::EPGEventsInfo_DB::kPage;
    sim::ClearCalls();
    guide_->GetEventInfoByPage(channel_);
    EXPECT_TRUE(Calls("DB_").empty()) << "no page lies beyond the holder";
    EXPECT_EQ(guide_->PageIndex, 126);
}

TEST_F(GuideTest, CurrentAndNextProgrammeOfTheChannelOnScreen) {
    Tune(5, 1);
    Structures::EventInfo* now = w_->DB_GetCurrentProgramInfo();
    EXPECT_EQ(Title(now), u"show 0");
    EXPECT_EQ(Text(now->Description), u"about it");
    EXPECT_EQ(Title(w_->DB_GetNextProgramInfo(now)), u"show 1");
    EXPECT_EQ(w_->DB_GetNextProgramInfo(nullptr), nullptr);
    // Ten seconds before the first show nothing is on, so there is no current programme.
    sim::hgl::SetNetworkTime(kStart - 10);
    EXPECT_EQ(w_->DB_GetCurrentProgramInfo(), nullptr);
}

TEST_F(GuideTest, EventAtATimeFromTheMiddlewareGuide) {
    Tune(5, 1);
    // News runs from 1000 to 1600 and Film from 1600 to 2200. A null time asks for the guide's own
    // now, 1100, which falls in News.
    sim::hgl::SetGuideEvents(5, 1, {{1000, 600, "News", "News"}, {1600, 600, "Film", "A film"}});
    sim::hgl::SetGuideNow(1100);
    Structures::EventInfo* now = w_->GetEventInfoByTime(nullptr);
    EXPECT_EQ(Title(now), u"News");
    EXPECT_EQ(Text(now->Description), u"") << "a description that repeats the title";
    Structures::EventInfo* later = w_->GetEventInfoByTime(SkinBin::NewLocalTime(1700));
    EXPECT_EQ(Title(later), u"Film");
    EXPECT_EQ(Text(later->Description), u"A film");
    // The event carries its own start, 1600, not the time that was asked for.
    EXPECT_EQ(later->StartTime->min, SkinBin::NewLocalTime(1600)->min);
    EXPECT_EQ(w_->GetEventInfoByTime(SkinBin::NewLocalTime(5000)), nullptr);
    // Each lookup closes the event list it opened, also the one that found nothing.
    EXPECT_EQ(sim::hgl::OpenEventLists(), 0);
}

} // namespace
} // namespace binding_test
