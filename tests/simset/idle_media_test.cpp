// "idle" waits for what the media library still owes the screen: after it, the photo grid's page
// shows every thumbnail, not the placeholders of the cells still being read.
#include "app/Common/Constants.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/MainApp.h"
#include "app/ListForm/GridViews.h"
#include "app/MediaPlayer/DeviceSelect.h"
#include "app/MediaPlayer/PhotoMultiView.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "platform/kvo/kvo_sim.h"
#include "platform/sim/console.h"
#include "simset/ConsoleVerbs.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/media_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Fills a folder with 28 small PNGs, starts the simulated set on it, sends the menu system into
// its device selection for photos and runs the console line "idle". The grid is looked at only
// after that line returns, so a wait that ended too early shows up as cells with a null Thumb or a
// Flag other than 1. The content root is set before the set starts, and GUI objects are touched
// only inside WithGui.
TEST(IdleLine, WaitsUntilThePhotoGridShowsEveryThumbnail) {
    qmv::AddGuiConsoleVerbs();
    testing_support::TempDir content;
    std::filesystem::create_directories(content.path() + "/usba");
    for (int i = 0; i < 28; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/usba/p%02d.png", i);
        // The temporary stream closes at the end of this statement, so each picture is complete on
        // disk before the set starts.
        std::ofstream(content.path() + name, std::ios::binary) << testing_support::PngBytes(64, 48);
    }
    frame_test::FrameSet set;
    sim::set::Options options; // as tvgui waits
    options.guiIdle = qmv::WaitGuiBufferIdle;
    options.guiStill = qmv::WaitSetStill;
    options.holdAnimations = qmv::HoldLoopingAnimations;
    sim::kvo::SetContentRoot(content.path());
    ASSERT_TRUE(set.StartInTv(options));
    sim::kvo::StartWorker();
    // Searches the menu system's children afresh on each call and gives null while no photo view
    // is among them. Call it from inside WithGui.
    auto grid = []() -> ListForm::PhotoGridView* {
        NonMenuSystem::NonMenuSystem* nms =
            JqCast<MainApp::Root>(rootObject)->StandbyGroup()->OnGetActiveApp()->OnGetNonMenuSystem();
        for (Core::View* v = nms->FirstChild(); v; v = v->NextSibling())
            if (auto* view = JqCast<MediaPlayer::PhotoMultiView>(v))
                return view->Grid();
        return nullptr;
    };
    set.WithGui([] {
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
        p->Value = 2; // the photos
        JqCast<MainApp::Root>(rootObject)
            ->StandbyGroup()
            ->OnGetActiveApp()
            ->OnGetNonMenuSystem()
            ->ChangeState(SubSystem::NewState(&MediaPlayer::MediaDeviceSelectDialog::JqClass, p));
    });
    std::string error;
    ASSERT_EQ(sim::console::RunLine("idle", &error), sim::console::LineResult::Done) << error;
    set.WithGui([&] {
        ListForm::PhotoGridView* g = grid();
        // A failed ASSERT in here leaves only this lambda, so the worker and the set are still
        // stopped below.
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->OnGetItemNum(), 28);
        for (int i = 0; i < 28; ++i) {
            auto* cell = JqCast<ListForm::PhotoGridItem>(g->Items()[size_t(i)]);
            ASSERT_NE(cell->MediaItem, nullptr) << i;
            EXPECT_EQ(cell->MediaItem->Flag, 1) << i;
            EXPECT_NE(cell->MediaItem->Thumb, nullptr) << i;
        }
    });
    sim::kvo::StopWorker();
    EXPECT_TRUE(set.Stop());
    sim::kvo::SetContentRoot("");
}

} // namespace
