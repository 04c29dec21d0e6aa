// "until text" on a French set: the text is typed as it reads, accents and all, and is found as
// the screen shows it.
#include "app/Frame/MainApp.h"
#include "platform/sim/console.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UntilText, FindsAFrenchTitleTypedWithItsAccents) {
    qmv::AddGuiConsoleVerbs();
    frame_test::FrameSet set;
    sim::set::Options options;
    options.guiIdle = qmv::WaitGuiBufferIdle;
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(MainApp::StoreMenuLanguage(2)); // the option's French
    ASSERT_TRUE(set.Start(options, [] { sim::world::Load(); }));
    ASSERT_TRUE(set.Event(3, {1}) && set.RunUntilIdle());
    for (const char* line : {"page MenuSystem::HDMISettingsMenu", "until text R\u00e9glages HDMI",
                             "until text R?glages HDMI", "until text HDMI"}) {
        std::string error;
        EXPECT_TRUE(sim::console::RunLine(line, &error)) << line;
        EXPECT_EQ(error, "") << line;
    }
    EXPECT_TRUE(set.Stop());
}

} // namespace
