// The whole application on the simulated set: the guide shrinks the live picture into its
// video border, and the viewer sees it there through the guide's background; elsewhere the
// guide covers the picture.
#include "app/Frame/FrameState.h"
#include "platform/sim/console.h"
#include "platform/sim/set.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

TEST(WholeApplicationGuide, TheLivePictureShowsInTheVideoBorderOnly) {
    qmv::AddGuiConsoleVerbs(); // the until lines
    frame_test::FrameSet set;
    sim::set::Options options;
    options.guiIdle = qmv::WaitGuiBufferIdle;
    options.guiStill = qmv::WaitGuiStill;
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start(options, [] { sim::world::Load(); }));
    for (const char* line :
         {"event wakeup 1", "event channel-acquired 0 5 1", "until window NonMenuSystem::InfoBanner",
          "key exit", "key guide", "until window Channels::FullEPGDialog", "idle"}) {
        std::string error;
        ASSERT_EQ(sim::console::RunLine(line, &error), sim::console::LineResult::Done) << line;
        ASSERT_EQ(error, "") << line;
    }
    // Inside the border (9, 323)-(377, 531), within its edge lines, every pixel is the video
    // plane's; the picture placed there is not one colour, so a covered box cannot pass.
    const auto preview = [] {
        const sim::Canvas screen = sim::set::Screen(), video = sim::set::Video();
        for (int y = 328; y < 526; ++y)
            for (int x = 14; x < 372; ++x)
                if (screen.At(x, y) != video.At(x, y))
                    return false;
        return true;
    };
    // The screen is composed under the GUI mutex, so it is read outside the fixture's waits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool shown = false;
    while (!(shown = preview()) && std::chrono::steady_clock::now() < deadline)
        ASSERT_TRUE(set.RunUntilIdle());
    EXPECT_TRUE(shown);
    const sim::Canvas screen = sim::set::Screen(), video = sim::set::Video();
    EXPECT_NE(video.At(193, 360), video.At(193, 500)) << "the shrunk picture has its own content";
    EXPECT_NE(screen.At(193, 200), video.At(193, 200)) << "the channel list covers the picture";
    EXPECT_TRUE(set.Stop());
}

} // namespace
