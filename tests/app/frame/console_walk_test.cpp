// Console key lines sent back to back walk the menus as a viewer's keys do: a line ends only
// once a menu's move has finished, so the next key never falls into a move (where the menu
// drops it, as on the set).
#include "app/Frame/FrameState.h"
#include "app/MenuSystem/RootPages.h"
#include "app/Storage/PersistentData.h"
#include "platform/sim/console.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frame_test::FrameSet;
using frame_test::Find;

TEST(ConsoleWalk, KeysWithoutPausesReachThePageTheyName) {
    FrameSet set;
    sim::set::Options options;
    options.middlewareStandby = true;
    options.guiIdle = qmv::WaitGuiBufferIdle;
    options.guiStill = qmv::WaitGuiStill;
    ASSERT_TRUE(set.Start(options, [] {
        sim::world::Load();
        ASSERT_TRUE(MainApp::StoreCompletedSetup());
    }));
    // Menu, three items down the carousel to Settings, into it, three rows down to Date & Time.
    const std::vector<std::string> lines = {"event wakeup 1", "event channel-acquired 0 5 1", "wait 1500",
                                            "key menu",       "key down", "key down", "key down", "key ok",
                                            "key down",       "key down", "key down", "key ok"};
    for (const std::string& line : lines) {
        std::string error;
        ASSERT_EQ(sim::console::RunLine(line, &error), sim::console::LineResult::Done) << line;
        ASSERT_EQ(error, "") << line;
    }
    EXPECT_TRUE(set.WaitUntil([] { return Find<MenuSystem::ReraDateTimeMenu>(qmv::RootForCommands()) != nullptr; }));
    EXPECT_TRUE(set.Stop());
}

} // namespace
