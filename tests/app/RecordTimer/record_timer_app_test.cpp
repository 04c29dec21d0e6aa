// The whole application: a timer made in the Record menu's manual schedule is committed, and the
// set finds it again after it was switched off and started anew.
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/RootPages.h"
#include "app/Common/WinIDs.h"
#include "app/Record/RecordOptionsDialog.h"
#include "app/Record/RecordTimerDialog.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/sim/names.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

namespace {

int32_t Raw(const char* name) {
    return sim::names::KeyCode(name);
}

MenuSystem::ReraMainMenu* RootMenu() {
    return JqCast<MenuSystem::ReraMainMenu>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_MainMenu));
}

// The menu page that has the focus, when it is of class T.
template <class T> T* FocusedPage() {
    MenuSystem::ReraMainMenu* root = RootMenu();
    auto* menus = root ? JqCast<MenuSystem::MenuSystem>(root->OnGetMenuSystem()) : nullptr;
    return menus ? JqCast<T>(menus->OnGetFocus()) : nullptr;
}

Record::RecordTimerDialog* Editor() {
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    for (int32_t i = 1; wm && i <= wm->Length(); ++i)
        if (auto* e = JqCast<Record::RecordTimerDialog>(wm->GetNode(i)->OnGetdata()))
            return e;
    return nullptr;
}

// Menu, the Record page, its schedule page, "Manual Schedule": each key once the last one's
// effect is seen (a carousel move takes frames of the GUI's clock). Leaves the editor open on
// its Active box; id is the timer it edits.
void OpenManualSchedule(frame_test::FrameSet& set, int32_t& id) {
    ASSERT_TRUE(set.Key(Raw("menu")));
    ASSERT_TRUE(set.WaitUntil([] { return RootMenu() && RootMenu()->SecondaryMenu; }));
    int32_t item = 0;
    set.WithGui([&] { item = RootMenu()->OnGetCurrentItemIndex(); });
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(set.Key(Raw("down")));
        ++item;
        ASSERT_TRUE(set.WaitUntil(
            [&] { return RootMenu()->OnGetCurrentItemIndex() == item && RootMenu()->SecondaryMenu; }));
    }
    ASSERT_TRUE(set.Key(Raw("ok")));
    ASSERT_TRUE(set.WaitUntil([] { return FocusedPage<MenuSystem::ReraRecordMenu>() != nullptr; }));
    ASSERT_TRUE(set.Key(Raw("ok")));
    auto schedule = [](int32_t item) {
        auto* page = FocusedPage<MenuSystem::ReraScheduleRecordMenu>();
        return page && !page->OnGetAnimating() && page->OnGetCurrentItemIndex() == item;
    };
    ASSERT_TRUE(set.WaitUntil([&] { return schedule(1); }));
    ASSERT_TRUE(set.Key(Raw("down")));
    ASSERT_TRUE(set.WaitUntil([&] { return schedule(2); })) << "on Manual Schedule";
    ASSERT_TRUE(set.Key(Raw("ok")));
    id = -1;
    ASSERT_TRUE(set.WaitUntil([&] {
        Record::RecordTimerDialog* e = Editor();
        if (e)
            id = MainApp::TheWrapper()->OnGetActiveTimerId();
        return e && e->OnGetFocus() == e->ActiveBox();
    })) << "the editor opens on its Active box";
}

TEST(RecordTimerApp, TimerFromTheRecordMenuOutlivesARestart) {
    frame_test::FrameSet set;
    // The set's world, with its timers and schedules kept beside its settings.
    auto world = [&set] {
        sim::world::Load();
        ASSERT_TRUE(sim::hgl::UseTimerStores(set.StorageFolder()));
    };
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start({}, world));
    ASSERT_TRUE(set.Event(3, {1})); // wake-up by the power key
    ASSERT_TRUE(set.RunUntilIdle());

    int32_t id = -1;
    ASSERT_NO_FATAL_FAILURE(OpenManualSchedule(set, id));

    // Active, then down the right-hand column to Done.
    ASSERT_TRUE(set.Key(Raw("ok")));
    ASSERT_TRUE(set.Key(Raw("right")));
    for (int i = 0; i < 8; ++i) {
        bool atDone = false;
        ASSERT_TRUE(set.WaitUntil([&] {
            Record::RecordTimerDialog* e = Editor();
            atDone = e && e->OnGetFocus() == e->DoneButton();
            return e != nullptr;
        }));
        if (atDone)
            break;
        ASSERT_TRUE(set.Key(Raw("down")));
    }
    ASSERT_TRUE(set.Key(Raw("ok")));
    ASSERT_TRUE(set.WaitUntil([] { return Editor() == nullptr; })) << "Done commits and closes";
    EXPECT_TRUE(set.WaitUntil([] {
        auto* page = FocusedPage<MenuSystem::ReraScheduleRecordMenu>();
        return page && page->OnGetVisible() && RootMenu()->OnGetVisible();
    })) << "the menu shows again with its page";

    ASSERT_GE(id, 0);
    HGL_TIMER_RECORD committed{};
    ASSERT_TRUE(sim::hgl::TimerRecord(id, &committed));
    EXPECT_EQ(committed.enabled, 1);
    EXPECT_EQ(committed.duration, 3600);
    EXPECT_GE(committed.major, 1) << "a channel of the set";
    ASSERT_EQ(sim::db::Schedules().size(), 1u);
    EXPECT_EQ(sim::db::Schedules()[0].timerId, id);
    EXPECT_TRUE(sim::db::CheckedOut(id));

    // Off, and on again: a fresh world, then what was kept.
    ASSERT_TRUE(set.Stop());
    ASSERT_TRUE(set.Start({}, world));
    ASSERT_TRUE(set.Event(3, {1}));
    ASSERT_TRUE(set.RunUntilIdle());
    HGL_TIMER_RECORD kept{};
    ASSERT_TRUE(sim::hgl::TimerRecord(id, &kept));
    EXPECT_EQ(kept.enabled, 1);
    EXPECT_EQ(kept.duration, committed.duration);
    EXPECT_EQ(kept.major, committed.major);
    EXPECT_EQ(kept.minor, committed.minor);
    EXPECT_EQ(kept.startTime.hour, committed.startTime.hour);
    ASSERT_EQ(sim::db::Schedules().size(), 1u);
    EXPECT_EQ(sim::db::Schedules()[0].timerId, id);
    EXPECT_TRUE(sim::db::CheckedOut(id));
    int32_t next = -1;
    set.WithGui([&] {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        Structures::TimerData* r = w->GetTimer(id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Enabled, 1) << "the set's binding reads the kept timer";
        next = w->GetFirstAvailableTimerId();
    });
    EXPECT_NE(next, id) << "its timer id stays taken";
}

TEST(RecordTimerApp, ArrowsMoveTheFocusWithinTheEditorOverTheMenu) {
    frame_test::FrameSet set;
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start({}, [] { sim::world::Load(); }));
    ASSERT_TRUE(set.Event(3, {1}));
    ASSERT_TRUE(set.RunUntilIdle());
    int32_t id = -1;
    ASSERT_NO_FATAL_FAILURE(OpenManualSchedule(set, id));

    // Down from the Active box: the duration below it (the date is off for a repeating timer);
    // Up comes back. The hidden menu page beneath keeps its row.
    auto focused = [](auto control) {
        return [control] {
            Record::RecordTimerDialog* e = Editor();
            return e && e->OnGetFocus() == (e->*control)();
        };
    };
    auto pageStays = [] {
        auto* page = FocusedPage<MenuSystem::ReraScheduleRecordMenu>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->OnGetCurrentItemIndex(), 2);
        EXPECT_FALSE(page->OnGetAnimating());
        EXPECT_FALSE(page->OnGetVisible());
    };
    ASSERT_TRUE(set.Key(Raw("down")));
    EXPECT_TRUE(set.WaitUntil(focused(&Record::RecordTimerDialog::DurationButton)));
    set.WithGui(pageStays);
    ASSERT_TRUE(set.Key(Raw("up")));
    EXPECT_TRUE(set.WaitUntil(focused(&Record::RecordTimerDialog::ActiveBox)));
    set.WithGui(pageStays);
}

} // namespace

namespace {

Record::RecordOptionsDialog* OptionsPopup() {
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    for (int32_t i = 1; wm && i <= wm->Length(); ++i)
        if (auto* o = JqCast<Record::RecordOptionsDialog>(wm->GetNode(i)->OnGetdata()))
            return o;
    return nullptr;
}

TEST(RecordTimerApp, RecordKeyRecordsTheProgrammeOnAirThroughAManualRecording) {
    frame_test::FrameSet set;
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start({}, [] { sim::world::Load(); }));
    ASSERT_TRUE(set.Event(3, {1}));
    ASSERT_TRUE(set.RunUntilIdle());
    // The programme on air on the channel on screen, in the schedule database's guide.
    int32_t major = 0, minor = 0;
    set.WithGui([&] {
        Structures::VirtualChannel* c = MainApp::TheWrapper()->GetCurrentChannel();
        major = c->Major, minor = c->Minor;
    });
    ASSERT_GE(major, 1);
    sim::db::SetEvents(major, minor, {{uint32_t(sim::world::kNow - 900), 3600, "Evening News", "Today"}});

    ASSERT_TRUE(set.Key(Raw("record")));
    ASSERT_TRUE(set.WaitUntil([] { return OptionsPopup() != nullptr; }));
    ASSERT_TRUE(set.Key(Raw("down")));
    ASSERT_TRUE(set.WaitUntil(
        [] { return OptionsPopup() && OptionsPopup()->OnGetFocus() == OptionsPopup()->ManualButton(); }));
    ASSERT_TRUE(set.Key(Raw("ok")));
    ASSERT_TRUE(set.WaitUntil([] { return Editor() != nullptr && OptionsPopup() == nullptr; }));
    set.WithGui([] {
        EXPECT_EQ(Editor()->RecordSourceType, Record::kSourceStart);
        EXPECT_TRUE(Editor()->ActiveBox()->OnGetIsChecked());
    });

    // To Done: the editable controls only, down the right-hand column.
    ASSERT_TRUE(set.Key(Raw("right")));
    for (int i = 0; i < 6; ++i) {
        bool atDone = false;
        ASSERT_TRUE(set.WaitUntil([&] {
            atDone = Editor() && Editor()->OnGetFocus() == Editor()->DoneButton();
            return Editor() != nullptr;
        }));
        if (atDone)
            break;
        ASSERT_TRUE(set.Key(Raw("down")));
    }
    sim::ClearCalls();
    ASSERT_TRUE(set.Key(Raw("ok")));
    ASSERT_TRUE(set.WaitUntil([] { return Editor() == nullptr; }));
    EXPECT_EQ(sim::CallNames("HGL_RECORDING_START").size(), 1u) << "recording at once";
    ASSERT_EQ(sim::db::Schedules().size(), 1u);
    EXPECT_STREQ(sim::db::Schedules()[0].title, "Evening News");
    EXPECT_EQ(sim::db::Schedules()[0].duration, 3600);
}

} // namespace
