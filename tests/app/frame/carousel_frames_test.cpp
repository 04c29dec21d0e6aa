// The whole application on the simulated set: each frame of a root-menu carousel move, drawn as
// the loop draws it (only the areas that changed), shows the picture of a full redraw of the
// same moment; and a move keeps no more objects alive than the page it opens.
#include "app/Common/Events.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/GuiLoop.h"
#include "app/Frame/KeyTranslation.h"
#include "app/MenuSystem/RootMenu.h"
#include "kit/GE/GenBitmap.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Graphics/Canvas.h"
#include "platform/sim/console.h"
#include "platform/sim/set.h"
#include "platform/sim/world.h"
#include "simset/ConsoleVerbs.h"
#include "tests/app/frame/frame_fixture.h"
#include "tests/support/directfb_env.h"
#include "tests/support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t kUp = 32, kDown = 33;

std::vector<uint32_t> ScreenPixels(Core::Root* root) {
    return testing_support::ReadPixels(root->ScreenCanvas()->GetBitmap()->Surface);
}

void Press(int32_t raw) {
    auto* key = JqNew<Events::HGL_EVENT_KEY>();
    key->Initialize(KeyTranslation::RawToCore(raw), true);
    qmv::DispatchEvent(key);
}

// The set with the root menu open on its first item, as the atlas opens it.
class CarouselFrames : public ::testing::Test {
protected:
    void SetUp() override {
        qmv::AddGuiConsoleVerbs();
        sim::set::Options options;
        options.guiIdle = qmv::WaitGuiBufferIdle;
        options.guiStill = qmv::WaitSetStill;
        options.holdAnimations = qmv::HoldLoopingAnimations;
        ASSERT_TRUE(set_.StoreSetupDone());
        ASSERT_TRUE(set_.Start(options, [] { sim::world::Load(); }));
        for (const char* line : {"event wakeup 1", "event channel-acquired 0 5 1",
                                 "until window NonMenuSystem::InfoBanner", "key menu", "idle"}) {
            std::string error;
            ASSERT_EQ(sim::console::RunLine(line, &error), sim::console::LineResult::Done) << line;
            ASSERT_EQ(error, "") << line;
        }
    }

    // One key and the loop's passes after it, the clock stepped 10 ms a pass, until the move
    // and the icon's animation are over; each drawing pass is handed to frame.
    template <class F> int Move(int32_t key, F frame) {
        Core::Root* root = set_.Root();
        Press(key);
        int frames = 0;
        auto pass = [&] {
            JqProcessTimers();
            JqProcessSignals();
            const bool drew = !JqIsRectEmpty(root->Update());
            JqReclaimMemoryIfDue();
            if (drew)
                frame(root, frames++);
            return drew;
        };
        pass();
        for (int quiet = 0, step = 0; (qmv::MenusMoving() || quiet < 30) && step < 1000; ++step) {
            set_.AdvanceClock(10);
            quiet = pass() ? 0 : quiet + 1;
        }
        return frames;
    }

    frame_test::FrameSet set_;
};

TEST_F(CarouselFrames, EachFrameOfAMoveIsTheFullRedrawsPicture) {
    set_.WithGui([&] {
        Core::Root* root = set_.Root();
        ASSERT_TRUE(root);
        root->Update();
        // Down and Up, and Up past the first item (the column wraps).
        for (int32_t key : {kDown, kUp, kUp}) {
            const int frames = Move(key, [&](Core::Root* r, int frame) {
                const std::vector<uint32_t> drawn = ScreenPixels(r);
                r->Invalidate(JqNewRect(0, 0, 960, 540));
                r->Update();
                const std::vector<uint32_t> full = ScreenPixels(r);
                ASSERT_EQ(drawn.size(), full.size());
                size_t differ = 0, first = 0;
                for (size_t i = drawn.size(); i-- > 0;)
                    if (drawn[i] != full[i])
                        ++differ, first = i;
                EXPECT_EQ(differ, 0u) << "key " << key << ", frame " << frame << ": first at ("
                                      << first % 960 << ", " << first / 960 << ")";
            });
            // The slide's frames, the one that ends it and the focused icon's animation.
            EXPECT_GE(frames, 14) << "key " << key;
        }
    });
    EXPECT_TRUE(set_.Stop());
}

// Moves back and forth keep no more objects alive than the first: the pages they close and open,
// the effects and the fade surfaces of the items are made again or kept, never piled up.
TEST_F(CarouselFrames, MovesKeepNoMoreObjectsAliveThanTheFirst) {
    set_.WithGui([&] {
        Core::Root* root = set_.Root();
        ASSERT_TRUE(root);
        root->Update();
        auto there = [&] {
            for (int32_t key : {kDown, kUp})
                EXPECT_GE(Move(key, [](Core::Root*, int) {}), 14) << "key " << key;
            JqReclaimMemory();
        };
        there();
        const int alive = runtime_test::CountObjects();
        for (int round = 0; round < 3; ++round)
            there();
        EXPECT_EQ(runtime_test::CountObjects(), alive);
    });
    EXPECT_TRUE(set_.Stop());
}

} // namespace
