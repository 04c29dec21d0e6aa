// "until text" and "screen" on a French set: the text is typed as it reads, accents and all, is
// found as the screen shows it, and "screen" prints it so (UTF-8).
#include "app/Frame/MainApp.h"
#include "platform/sim/console.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UntilText, FindsAndPrintsAFrenchTitleWithItsAccents) {
    qmv::AddGuiConsoleVerbs();
    frame_test::FrameSet set;
    sim::set::Options options;
    options.guiIdle = qmv::WaitGuiBufferIdle;
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(MainApp::StoreMenuLanguage(2)); // the option's French
    ASSERT_TRUE(set.Start(options, [] { sim::world::Load(); }));
    ASSERT_TRUE(set.Event(3, {1}) && set.RunUntilIdle());
    for (const char* line :
         {"page MenuSystem::HDMISettingsMenu", "until text R\u00e9glages HDMI", "until text HDMI"}) {
        std::string error;
        EXPECT_EQ(sim::console::RunLine(line, &error), sim::console::LineResult::Done) << line;
        EXPECT_EQ(error, "") << line;
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(sim::console::RunLine("screen"), sim::console::LineResult::Done);
    const std::string screen = testing::internal::GetCapturedStdout();
    EXPECT_NE(screen.find("\"R\u00e9glages HDMI"), std::string::npos) << screen;
    EXPECT_TRUE(set.Stop());
}

} // namespace
