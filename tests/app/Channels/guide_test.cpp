// The full guide and the mini guide on the simulated set's world (a week of programmes on every
// digital channel): opened by their keys, paged, moved through channels, and the hand-over of a
// future programme to the record timer.
#include "app/Channels/FullEPG.h"
#include "app/Channels/MiniGuide.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/RecordLists.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "platform/db/db.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

namespace {

using frame_test::FrameSet;

// Raw remote codes.
constexpr int32_t kOk = 20, kGuide = 21, kInfo = 24, kExit = 25, kBack = 134, kLeft = 30, kRight = 31,
                  kDown = 33, kPageDown = 108;
constexpr int32_t kGuideWin = 0x2000032, kMiniGuideWin = 0x2000008;

// The buffer starts zeroed, so the result is an empty string if nothing is written into it.
std::string Ascii(XString s) {
    char buf[512] = {};
    JqStringToAnsi(s, buf, sizeof buf, 0);
    return buf;
}

struct Programme {
    uint32_t start;
    int32_t minutes;
    std::string title, description;
};

// The channel's programmes from the one on air at the world's now, as the database holds them.
std::vector<Programme> Programmes(int32_t major, int32_t minor, size_t n) {
    // Reads the expected programmes straight from the database, so the screens are compared with
    // their source and not with themselves. The result is empty if the first lookup fails and
    // shorter than n if the programmes run out; callers check the size before indexing.
    std::vector<Programme> out;
    DB_EVENT e{};
    if (DB_Get_Program_Info(major, minor, uint32_t(sim::world::kNow), 0, 0, &e) != 0)
        return out;
    // Each further lookup starts from the start time of the event just stored, and e is
    // overwritten by it. The first programme is added before n is looked at, so ask for at least
    // one. Durations come in seconds and are cut to whole minutes: 1800 becomes 30.
    do
        out.push_back({e.startSeconds, e.duration / 60, e.title, e.description});
    while (out.size() < n && DB_Get_Program_Info_Next(major, minor, e.startSeconds, 0, 0, &e) == 0);
    return out;
}

// Runs the whole set against the simulated world. Tests send a key, wait with WaitUntil() for the
// state it leads to, and then read the details inside set.WithGui(). The wait matters because
// screens, rows and details change some time after the key has been accepted.
class GuideTest : public ::testing::Test {
protected:
    // The stored set-up is marked done before the start, and the world is loaded by the start's
    // own callback, so both are there before the wake-up event. A failed step here is fatal, and
    // the test body is then not run.
    void SetUp() override {
        ASSERT_TRUE(set.StoreSetupDone());
        ASSERT_TRUE(set.Start({}, [] { sim::world::Load(); }));
        ASSERT_TRUE(set.Event(3, {1})); // wake-up
        ASSERT_TRUE(set.RunUntilIdle(60000));
    }
    template <class P> bool WaitUntil(P done) { return set.WaitUntil(done, 60000); }
    static Primitives::KeyRoutingForm* Form(int32_t winId) {
        return MainApp::TheWidgetManager()->FindForm(winId);
    }
    // Looked up anew on each call and null while no guide is open, which lets the waits use it for
    // both opening and closing. Don't keep the pointer across a key that may close the guide.
    static Channels::FullEPGDialog* Guide() { return JqCast<Channels::FullEPGDialog>(Form(kGuideWin)); }
    static Channels::MiniGuideDialog* Mini() {
        return JqCast<Channels::MiniGuideDialog>(Form(kMiniGuideWin));
    }
    // Finds a screen by its class where no window id is at hand. Nodes are numbered from 1, so the
    // loop includes Length(); the first match wins, and null means that no such screen is open.
    template <class T> static T* Screen() {
        WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
        for (int32_t i = 1; i <= wm->Length(); ++i)
            if (auto* f = JqCast<T>(wm->GetNode(i)->OnGetdata()))
                return f;
        return nullptr;
    }
    static ListForm::EPGProgramListItem* FocusedRow(Channels::FullEPGDialog* g) {
        return JqCast<ListForm::EPGProgramListItem>(g->ProgramList()->OnGetFocus());
    }
    static std::string FocusedTitle(Channels::FullEPGDialog* g) {
        auto* row = FocusedRow(g);
        return row ? Ascii(row->OnGetText()) : "";
    }
    // A row that is out of range or of another type gives an empty title instead of failing, so a
    // wait can poll this while the list is still being filled.
    static std::string RowTitle(Channels::FullEPGDialog* g, size_t row) {
        const auto& items = g->ProgramList()->Items();
        auto* item = row < items.size() ? JqCast<ListForm::EPGProgramListItem>(items[row]) : nullptr;
        return item ? Ascii(item->OnGetText()) : "";
    }
    static std::pair<int32_t, int32_t> Current() {
        const Structures::VirtualChannel* c = MainApp::TheWrapper()->GetCurrentChannel();
        return {c->Major, c->Minor};
    }
    // Cuts the name off the latest call and keeps its arguments: "f 0 0 0 960 540" gives "0 0 0
    // 960 540". A text without a space is kept whole, because npos + 1 wraps to 0.
    static std::string LastDisplayWindow() {
        const auto calls = sim::CallNames("HGL_SetDisplayWindow", true);
        return calls.empty() ? "" : calls.back().substr(calls.back().find(' ') + 1);
    }
    // An open form is not enough: it also waits for a focus, because the tests go on to send keys
    // that depend on it.
    bool OpenGuide() {
        return set.Key(kGuide) && WaitUntil([] { return Guide() && Guide()->OnGetFocus(); });
    }

    FrameSet set;
};

TEST_F(GuideTest, GuideKeyShowsTheCurrentChannelsWeekAndExitGivesThePictureBack) {
    ASSERT_TRUE(OpenGuide());
    // The rows take their programmes in the pass after the load.
    ASSERT_TRUE(
        WaitUntil([] { return !RowTitle(Guide(), 0).empty() && RowTitle(Guide(), 0) != "ListItem"; }));
    set.WithGui([&] {
        Channels::FullEPGDialog* g = Guide();
        const auto [major, minor] = Current();
        const std::vector<Programme> week = Programmes(major, minor, 8);
        // Guards the loop below, which indexes all eight entries. Inside this lambda a failed
        // ASSERT leaves the lambda, not the test.
        ASSERT_EQ(week.size(), 8u) << "the world has a week of programmes on " << major << "-" << minor;
        EXPECT_FALSE(g->OnGetIsShortcut()) << "Exit closes a guide opened by its key";
        EXPECT_EQ(g->OnGetFocus(), g->ChannelList());
        EXPECT_EQ(g->ProgramList()->OnGetDataSource()->OnGetNum(), 8);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(RowTitle(g, i), week[i].title) << i;
        // The focus is still in the channel column, yet the details already describe the first
        // programme.
        EXPECT_EQ(Ascii(g->Details()->OnGetTitle()), week[0].title);
        EXPECT_EQ(Ascii(g->Details()->OnGetDescriptionText()), week[0].description);
        EXPECT_EQ(g->Details()->Duration, week[0].minutes);
        EXPECT_NE(Ascii(g->Details()->TimeText()->OnGetString()).find(" - "), std::string::npos);
        // The world's clock: Monday 4 March, 19:30.
        EXPECT_EQ(Ascii(g->ClockText()->OnGetString()), "Mon, Mar 4, 07:30PM");
        EXPECT_EQ(Ascii(g->ChannelNumber()->OnGetString()),
                  Ascii(MainApp::TheWrapper()->GetChannelNumberStr(true, major, minor)));
        EXPECT_FALSE(Ascii(g->ChannelName()->OnGetString()).empty());
        EXPECT_NE(Ascii(g->SourceLabel()->OnGetString()).find(" - "), std::string::npos)
            << Ascii(g->SourceLabel()->OnGetString());
        EXPECT_FALSE(g->RecordingFlag()->OnGetVisible());
        EXPECT_EQ(LastDisplayWindow(), "0 10 324 366 206");
        EXPECT_EQ(Ascii(g->GetFocusedProgramTitle()), week[0].title) << "what the timer editor reads";
    });
    ASSERT_TRUE(set.Key(kExit));
    // The window is restored as part of closing, so the last display call is read after the guide
    // has gone.
    ASSERT_TRUE(WaitUntil([] { return Guide() == nullptr; }));
    set.WithGui([&] { EXPECT_EQ(LastDisplayWindow(), "0 0 0 960 540"); });
}

TEST_F(GuideTest, PagingAndChannelMovesShowTheRightProgrammes) {
    ASSERT_TRUE(OpenGuide());
    std::pair<int32_t, int32_t> first;
    std::vector<Programme> week;
    set.WithGui([&] {
        first = Current();
        // 17 is two pages of eight and one more; the highest index used below is 15.
        week = Programmes(first.first, first.second, 17);
    });
    ASSERT_EQ(week.size(), 17u);
    ASSERT_TRUE(set.Key(kRight));
    ASSERT_TRUE(WaitUntil([] { return Guide()->OnGetFocus() == Guide()->ProgramList(); }));
    // Eight downs: the ninth programme comes in with the second page.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(set.Key(kDown));
    // The details follow the focus once the rows show the new page (both posted).
    ASSERT_TRUE(WaitUntil([&] {
        // Row 0 plus eight downs is index 8, the first row beyond the eight loaded at the start.
        return FocusedTitle(Guide()) == week[8].title &&
               Ascii(Guide()->Details()->OnGetTitle()) == week[8].title;
    }));
    // The second page is added to the first: 8 + 8 = 16 rows, with the earlier ones still in the
    // list.
    set.WithGui([&] { EXPECT_EQ(Guide()->ProgramList()->OnGetDataSource()->OnGetNum(), 16); });
    // From index 8 this stops at 15, the last of the 16 loaded rows. The next page down starts
    // from that edge and so brings in a third page, 16 + 8 = 24.
    ASSERT_TRUE(set.Key(kPageDown));
    ASSERT_TRUE(WaitUntil([&] { return FocusedTitle(Guide()) == week[15].title; }));
    ASSERT_TRUE(set.Key(kPageDown));
    ASSERT_TRUE(WaitUntil([&] { return Guide()->ProgramList()->OnGetDataSource()->OnGetNum() == 24; }));

    // Down in the channel column: after the rest the set tunes, and the acquisition brings the
    // new channel's programmes and header. The next channel is analog: no programmes at all.
    ASSERT_TRUE(set.Key(kLeft));
    ASSERT_TRUE(WaitUntil([] { return Guide()->OnGetFocus() == Guide()->ChannelList(); }));
    // Waits for a whole channel move: the set has left the old channel, the programme list belongs
    // to the new one, and no change is pending. Testing the tuned channel alone could pass while
    // the list still held the old channel's rows.
    auto tunedAway = [&](std::pair<int32_t, int32_t> from) {
        return WaitUntil([&] {
            const Structures::VirtualChannel* c = Guide()->ProgramList()->OnGetm_channel();
            return Current() != from && c && std::pair(c->Major, c->Minor) == Current() &&
                   !Guide()->ChannelList()->ChangePending;
        });
    };
    ASSERT_TRUE(set.Key(kDown));
    ASSERT_TRUE(tunedAway(first));
    std::pair<int32_t, int32_t> second;
    set.WithGui([&] {
        // Has to be read between the two moves. With the first channel as the reference, the next
        // wait could be met before the second move had happened.
        second = Current();
        // Asks the database whether this channel has programmes, so the empty-list checks apply
        // just when it has none.
        if (Programmes(second.first, second.second, 1).empty()) {
            EXPECT_EQ(Guide()->ProgramList()->OnGetItemNum(), 0);
            EXPECT_EQ(Ascii(Guide()->Details()->OnGetTitle()), "No Information Available");
        }
    });
    ASSERT_TRUE(set.Key(kDown));
    ASSERT_TRUE(tunedAway(second));
    ASSERT_TRUE(WaitUntil([] {
        // Both sides are worked out again on each poll, since the rows may arrive after the tune
        // is complete.
        const std::vector<Programme> now = Programmes(Current().first, Current().second, 1);
        return !now.empty() && RowTitle(Guide(), 0) == now[0].title;
    }));
    set.WithGui([&] {
        const auto [major, minor] = Current();
        const std::vector<Programme> other = Programmes(major, minor, 1);
        ASSERT_EQ(other.size(), 1u) << major << "-" << minor;
        EXPECT_EQ(RowTitle(Guide(), 0), other[0].title);
        // The list had grown to 24 rows on the first channel; a new channel starts again with one
        // page of 8.
        EXPECT_EQ(Guide()->ProgramList()->OnGetDataSource()->OnGetNum(), 8) << "back to the first page";
        EXPECT_EQ(Ascii(Guide()->Details()->OnGetTitle()), other[0].title);
        EXPECT_EQ(Ascii(Guide()->ChannelNumber()->OnGetString()),
                  Ascii(MainApp::TheWrapper()->GetChannelNumberStr(true, major, minor)));
    });
}

TEST_F(GuideTest, OkOnAFutureProgrammeHandsItToTheRecordTimer) {
    ASSERT_TRUE(OpenGuide());
    ASSERT_TRUE(set.Key(kRight));
    ASSERT_TRUE(set.Key(kDown));
    // Row 0 is the programme on air, so row 1 is the first one that lies in the future. OK must
    // wait until the focus has reached it.
    ASSERT_TRUE(WaitUntil([] { return Guide()->ProgramList()->FocusedRow == 1; }));
    Structures::LocalTime* start = nullptr;
    int32_t minutes = 0;
    set.WithGui([&] {
        // Taken before OK, while the row has the focus. The pointer belongs to the guide's row and
        // is used again below, where the guide is still open under the timer.
        start = FocusedRow(Guide())->OnGetStartTime();
        minutes = FocusedRow(Guide())->Duration;
    });
    ASSERT_TRUE(set.Key(kOk));
    ASSERT_TRUE(WaitUntil([] { return Screen<Record::RecordTimerDialog>() != nullptr; }));
    set.WithGui([&] {
        auto* timer = Screen<Record::RecordTimerDialog>();
        EXPECT_FALSE(timer->IsUpdate);
        ASSERT_NE(timer->StartTime, nullptr);
        // Compares the ticks and not the pointers, as the two times are separate objects.
        EXPECT_EQ(timer->StartTime->GetTicks(), start->GetTicks()) << "the editor holds its own copy";
        // Without this a duration of 0 would pass the next check, as 0 * 60 is 0. A 30 minute
        // programme has to arrive as 1800.
        EXPECT_GT(minutes, 0);
        EXPECT_EQ(timer->DurationSeconds, minutes * 60) << "seconds";
        EXPECT_NE(Guide(), nullptr) << "the guide stays open underneath";
    });
    // Back closes the timer screen alone: the guide is uncovered.
    ASSERT_TRUE(set.Key(kBack));
    ASSERT_TRUE(WaitUntil([] { return Screen<Record::RecordTimerDialog>() == nullptr; }));
    set.WithGui([&] { EXPECT_NE(Guide(), nullptr); });
}

TEST_F(GuideTest, InfoCyclesTheMiniGuideStages) {
    ASSERT_TRUE(set.Key(kInfo));
    ASSERT_TRUE(WaitUntil([] { return Mini() && Mini()->Banner(); }));
    std::vector<Programme> next;
    set.WithGui([&] {
        const auto [major, minor] = Current();
        // Two programmes are needed: the first for the description when the pane opens, the second
        // for the one shown after Down.
        next = Programmes(major, minor, 2);
        Channels::ProgramForm* banner = Mini()->Banner();
        EXPECT_EQ(banner->OnGetBounds().X1, 100);
        EXPECT_EQ(banner->OnGetBounds().Y1, 360);
        // The first Info brings the banner alone; the pane comes with the second, and the third
        // closes the mini guide.
        EXPECT_EQ(Mini()->Pane(), nullptr);
        EXPECT_EQ(Ascii(banner->ClockText()->OnGetString()), "Mon, Mar 4, 07:30PM");
        EXPECT_TRUE(banner->SignalBars()->OnGetVisible());
    });
    // Stands outside the lambda so that a failure ends the test; otherwise next[0] and next[1]
    // would be read from a list that is too short.
    ASSERT_EQ(next.size(), 2u);
    ASSERT_TRUE(set.Key(kInfo));
    ASSERT_TRUE(WaitUntil([] { return Mini() && Mini()->Pane(); }));
    set.WithGui([&] {
        EXPECT_EQ(Mini()->Mode, 2);
        EXPECT_EQ(Mini()->Pane()->OnGetBounds().Y1, 250);
        EXPECT_EQ(Ascii(Mini()->Pane()->OnGetDescriptionText()), next[0].description);
    });
    // The description follows the focused programme.
    ASSERT_TRUE(set.Key(kDown));
    ASSERT_TRUE(
        WaitUntil([&] { return Ascii(Mini()->Pane()->OnGetDescriptionText()) == next[1].description; }));
    ASSERT_TRUE(set.Key(kInfo));
    ASSERT_TRUE(WaitUntil([] { return Form(kMiniGuideWin) == nullptr; }));
}

} // namespace
