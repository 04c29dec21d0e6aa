// The whole application on the simulated set: the service manager answers the GUI's request for
// the TV resources. Once the screen went to an embedded application (disable-streaming), the
// request brings it back (enable-streaming) and the remote reaches the GUI again; a request while
// the GUI holds the screen changes nothing.
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/nusk/nusk.h"
#include "platform/sim/names.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using frame_test::FrameSet;

// The first words of the streaming replies so far, oldest first.
std::vector<int32_t> StreamingStates() {
    std::vector<int32_t> states;
    for (const sim::nusk::Report& r : sim::nusk::Reports())
        if (r.code == NUSK_REPORT_STREAMING && r.data.size() >= 4) {
            int32_t s = 0;
            std::memcpy(&s, r.data.data(), 4);
            states.push_back(s);
        }
    return states;
}

bool MenuOpen() {
    return MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_MainMenu) != nullptr;
}

TEST(WholeApplicationManager, ARequestForTheTvResourcesBringsTheScreenBack) {
    FrameSet set;
    ASSERT_TRUE(set.StartInTv());
    const size_t before = StreamingStates().size();
    set.WithGui([] { MainApp::TheWrapper()->RequestTVResources(); });
    ASSERT_TRUE(set.RunUntilIdle());
    EXPECT_EQ(StreamingStates().size(), before) << "the GUI holds the screen: nothing to hand back";

    sim::nusk::SendCommand(NUSK_COMMAND_DISABLE_STREAMING);
    ASSERT_TRUE(set.WaitUntil([&] { return StreamingStates().size() == before + 1; }));
    EXPECT_EQ(StreamingStates().back(), 0);

    set.WithGui([] { MainApp::TheWrapper()->RequestTVResources(); });
    ASSERT_TRUE(set.WaitUntil([&] { return StreamingStates().size() == before + 2; }))
        << "the manager sends enable-streaming";
    EXPECT_EQ(StreamingStates().back(), 1);
    EXPECT_TRUE(sim::nusk::ResourceLocked());
    ASSERT_TRUE(set.Key(sim::names::KeyCode("menu")));
    EXPECT_TRUE(set.WaitUntil([] { return MenuOpen(); }, 60000)) << "the remote reaches the GUI again";
    EXPECT_TRUE(set.Stop());
}

} // namespace
