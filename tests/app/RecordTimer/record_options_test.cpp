#include "app/Channels/FullEPG.h"
#include "platform/hgl/hgl_record_sim.h"
#include "tests/app/RecordTimer/record_timer_fixture.h"

namespace record_timer_test {
namespace {

using Record::RecordOptionsDialog;
using Record::RecordTimerDialog;

// Walks the widget manager's list, whose nodes count from 1 to Length(), and returns the first
// editor, or null when none is open.
RecordTimerDialog* Editor() {
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    for (int32_t i = 1; i <= wm->Length(); ++i)
        if (auto* e = JqCast<RecordTimerDialog>(wm->GetNode(i)->OnGetdata()))
            return e;
    return nullptr;
}

// The same walk for the popup. Tests look it up again after leaving the editor, because the popup
// they opened first was closed on the way in.
RecordOptionsDialog* Options() {
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    for (int32_t i = 1; i <= wm->Length(); ++i)
        if (auto* e = JqCast<RecordOptionsDialog>(wm->GetNode(i)->OnGetdata()))
            return e;
    return nullptr;
}

TEST_F(RecordTimerTest, RecordOptionsLayOutTheirButtonsAndWrapWithTheArrows) {
    RecordOptionsDialog* o = Open<RecordOptionsDialog>(1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->OnGetPrevState(), nullptr) << "live TV";
    // Centred, 14 below the caption's divider and 4 apart.
    const int32_t x = (JqGetRectW(o->OnGetBounds()) - 250) / 2, y = o->Divider()->OnGetBounds().Y2 + 14;
    // Buttons are 28 high, so the second starts at y + 28 + 4 = y + 32.
    EXPECT_EQ(o->RecordNowButton()->OnGetBounds(), JqNewRect(x, y, x + 250, y + 28));
    EXPECT_EQ(o->ManualButton()->OnGetBounds(), JqNewRect(x, y + 32, x + 250, y + 60));
    EXPECT_EQ(o->OnGetFocus(), o->RecordNowButton());
    EXPECT_EQ(o->HandleEvent(Key(4)), o);
    EXPECT_EQ(o->OnGetFocus(), o->ManualButton());
    o->HandleEvent(Key(5));
    EXPECT_EQ(o->OnGetFocus(), o->RecordNowButton());
    // Key 5 on the first button wraps to the last one.
    o->HandleEvent(Key(5));
    EXPECT_EQ(o->OnGetFocus(), o->ManualButton());

    // Record now: the current channel on the current tuner, and the popup goes.
    o->DoActivate(o->RecordNowButton());
    EXPECT_EQ(sim::CallNames("HGL_RECORDING_START", true),
              std::vector<std::string>{"HGL_RECORDING_START 0 5 1 0"});
    EXPECT_FALSE(IsOpen(o));
}

TEST_F(RecordTimerTest, ManualRecordingFromTheGuideRecordsTheProgrammeOnAirAndReturns) {
    sim::hgl::SetNetworkTime(uint32_t(sim::world::kNow));
    // The programme began 600 s before now, which is 07:30PM, hence the 07:20PM below. The
    // duration is its full 3600 s and not the 3000 s still to run.
    sim::db::SetEvents(5, 1, {{uint32_t(sim::world::kNow - 600), 3600, "News", "The day's news"}});
    RecordOptionsDialog* o = Open<RecordOptionsDialog>(2);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->OnGetPrevState(), &Channels::FullEPGDialog::JqClass);
    o->DoActivate(o->ManualButton());
    Pass();
    EXPECT_FALSE(IsOpen(o));
    RecordTimerDialog* e = Editor();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->FromGuide);
    EXPECT_EQ(e->RecordSourceType, Record::kSourceStart);
    EXPECT_EQ(e->OnGetPrevState(), &RecordOptionsDialog::JqClass);
    EXPECT_EQ(e->DurationSeconds, 3600);
    EXPECT_EQ(Text(e->TimeButton()), "07:20PM");
    EXPECT_FALSE(e->OptionButton(RecordTimerDialog::kStartEarly)->OnGetEnabled());
    EXPECT_TRUE(e->OptionButton(RecordTimerDialog::kEndDelay)->OnGetEnabled());

    // Exit goes back to the popup as the guide opened it; it opens the editor again.
    e->HandleEvent(Key(41));
    Pass();
    RecordOptionsDialog* back = Options();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->OnGetOptionType(), 2);
    EXPECT_EQ(back->OnGetPrevState(), &Channels::FullEPGDialog::JqClass);
    back->DoActivate(back->ManualButton());
    Pass();
    e = Editor();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->FromGuide);
    // Read while the editor is open: DoneSlot closes it, and the id is needed afterwards to look
    // up the stored description.
    const int32_t id = w->OnGetActiveTimerId();

    // Done records at once, under the programme's title, and goes back to the popup.
    const std::string tuner = w->OnGetTimerSource() != 0 ? "1" : "0";
    e->DoneSlot(e);
    Pass();
    EXPECT_FALSE(IsOpen(e));
    EXPECT_EQ(sim::CallNames("HGL_RECORDING_START", true),
              std::vector<std::string>{"HGL_RECORDING_START " + tuner + " 5 1 0"});
    EXPECT_EQ(sim::db::Description(id), "The day's news");
    ASSERT_EQ(sim::db::Schedules().size(), 1u);
    EXPECT_STREQ(sim::db::Schedules()[0].title, "News");
    EXPECT_EQ(Options(), nullptr) << "a committed editor that is no shortcut only closes";
}

TEST_F(RecordTimerTest, ManualRecordingWithoutProgrammeOrFreeTimer) {
    // No guide for the channel: a manual timer from now for an hour.
    sim::db::SetEvents(5, 1, {});
    RecordOptionsDialog* o = Open<RecordOptionsDialog>(1);
    ASSERT_NE(o, nullptr);
    o->DoActivate(o->ManualButton());
    Pass();
    RecordTimerDialog* e = Editor();
    ASSERT_NE(e, nullptr);
    // The guide has no programme to take times from, so the source is a plain timer where the test
    // above got kSourceStart.
    EXPECT_FALSE(e->FromGuide);
    EXPECT_EQ(e->RecordSourceType, Record::kSourceTimer);
    EXPECT_EQ(Text(e->DurationButton()), "01:00");
    EXPECT_EQ(Text(e->TimeButton()), "07:30PM");
    e->HandleEvent(Key(41));
    Pass();
    RecordOptionsDialog* back = Options();
    ASSERT_NE(back, nullptr) << "Exit returns to the popup";
    EXPECT_EQ(back->OnGetOptionType(), 1);

    // Every timer taken: the notice, no editor, and the popup closes.
    for (int32_t id = 0; id < DB_MAX_TIMERS; ++id)
        DB_CheckOut_Timer(id);
    back->DoActivate(back->ManualButton());
    Pass();
    EXPECT_EQ(BarType(), 44);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(IsOpen(back));
}

} // namespace
} // namespace record_timer_test
