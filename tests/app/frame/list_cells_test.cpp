// The whole application on the simulated set, opened by the viewer's keys: the background-music
// chooser over the full-screen photo viewer shows its own help (the viewer behind shows its help
// as it loses the focus), and the upcoming-recordings list shows a weekly timer's source, status
// and type.
#include "app/Resources/Bitmaps.h"
#include "app/Frame/FrameState.h"
#include "app/ListForm/RecordLists.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/console.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using frame_test::Find;
using frame_test::FrameSet;

class WholeApplicationListCells : public ::testing::Test {
protected:
    void SetUp() override {
        qmv::AddGuiConsoleVerbs(); // the "play" line
        sim::set::Options options;
        options.guiIdle = qmv::WaitGuiBufferIdle;
        options.guiStill = qmv::WaitGuiStill;
        ASSERT_TRUE(set.StoreSetupDone());
        ASSERT_TRUE(set.Start(options, [&] {
            sim::world::Load();
            ASSERT_TRUE(sim::world::WriteContent(content.path()));
            sim::kvo::SetContentRoot(content.path());
        }));
        sim::kvo::StartWorker(); // the media library answers on its own thread, as on the set
    }
    void TearDown() override {
        sim::kvo::StopWorker();
        EXPECT_TRUE(set.Stop());
    }
    void Run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            std::string error;
            ASSERT_EQ(sim::console::RunLine(line, &error), sim::console::LineResult::Done) << line;
            ASSERT_EQ(error, "") << line;
        }
    }
    // The help bar's texts, joined by commas.
    std::string Help() {
        std::string help = "(none)";
        set.WithGui([&] {
            auto* bar = JqCast<NonMenuSystem::HelpBar>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_HelpBar));
            if (bar && bar->OwnerGroup()) {
                char text[256] = {};
                JqStringToAnsi(bar->OnGetHelpStringList(), text, sizeof text, 0);
                help = text;
            }
        });
        return help;
    }

    testing_support::TempDir content;
    FrameSet set;
};

const std::vector<std::string> kToLiveTv = {"event wakeup 1", "event channel-acquired 0 5 1",
                                            "until window NonMenuSystem::InfoBanner", "key exit"};

TEST_F(WholeApplicationListCells, SelectMusicOverThePhotoViewerShowsItsOwnHelp) {
    Run(kToLiveTv);
    Run({"play photo Mountain Lake.png", "idle"});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Help(), "Previous/Next,Rotate,Slide Show,Features,Back");
    // The quick menu, its Background Music page, its Select Music row.
    Run({"key quick", "key down", "key down", "key down", "key ok", "key down", "key ok",
         "until window MediaPlayer::SelectBGMusicDialog", "idle"});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Help(), "Select,Page,Back");
}

TEST_F(WholeApplicationListCells, UpcomingRecordingsShowAWeeklyTimersSourceStatusAndType) {
    // A weekly timer set by hand, its schedule waiting to record.
    HGL_TIMER_RECORD timer{};
    timer.enabled = 1;
    timer.startTime.year = 133, timer.startTime.mon = 2, timer.startTime.mday = 7;
    timer.startTime.hour = 9, timer.startTime.min = 5;
    timer.duration = 1800;
    timer.major = 5, timer.minor = 1;
    timer.timesType = 5;   // weekly
    timer.reserved[1] = 1; // set by hand
    sim::hgl::SetTimer(3, timer);
    DB_SCHEDULED_SHOW show{};
    std::strncpy(show.channelName, "Weekly News", sizeof show.channelName - 1);
    show.startSeconds = 2000000000; // ahead of the set's clock
    show.duration = 1800;
    show.status = 18; // will record
    show.timerId = 3;
    sim::db::AddSchedule(show);
    // The menu's Record page, its Upcoming Recordings row.
    Run(kToLiveTv);
    Run({"key menu", "key down", "key down", "key down", "key down", "key down", "key down", "key ok", "key down",
         "key ok", "until window Record::ScheduledRecordDialog", "idle"});
    ASSERT_FALSE(HasFatalFailure());
    set.WithGui([] {
        auto* list = Find<ListForm::ScheduledRecordList>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_ScheduledRecordDialog));
        ASSERT_NE(list, nullptr);
        auto* row = JqCast<ListForm::ScheduledRecordListItem>(list->GetFirstCtrl());
        ASSERT_NE(row, nullptr);
        char origin[32] = {};
        JqStringToAnsi(row->OriginView()->OnGetString(), origin, sizeof origin, 0);
        EXPECT_STREQ(origin, "Timer") << "Source";
        EXPECT_EQ(row->StatusIcon()->OnGetBitmap(),
                  JqLoadResource<Resources::Bitmap>(&Bitmaps::RecordStatusWillRecord)) << "Status";
        EXPECT_EQ(row->RepeatIcon()->OnGetBitmap(), JqLoadResource<Resources::Bitmap>(&Bitmaps::EPG_RecordTypeWeekly))
            << "Type";
        EXPECT_EQ(row->CheckBox()->OnGetBitmap(), JqLoadResource<Resources::Bitmap>(&Bitmaps::CheckBoxCheck))
            << "Active";
        // Each cell sits in its heading's column, left to right, inside the row.
        const XRect o = row->OriginView()->OnGetBounds(), s = row->StatusIcon()->OnGetBounds(),
                    t = row->RepeatIcon()->OnGetBounds(), a = row->CheckBox()->OnGetBounds();
        EXPECT_LT(row->DurationView()->OnGetBounds().X2, o.X1 + 1);
        EXPECT_LT(o.X2, s.X1);
        EXPECT_LT(s.X2, t.X1);
        EXPECT_LT(t.X2, a.X1);
        EXPECT_LE(a.X2, JqGetRectW(row->OnGetBounds()));
    });
}

} // namespace
