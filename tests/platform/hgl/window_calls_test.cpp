// The middleware's window, PC and colour calls change what its getters and its events then say:
// a swap trades the windows' sources and says so, a window's place is kept (a place off the
// screen is refused), a map's current channel is one of that map (a change of the tuner's medium
// makes the new map's current, tunes nothing by itself and is kept), the colour tuning reset and
// the PC input's automatic adjustment write their settings, and the recording source is kept.
#include "platform/hgl/hgl_picture.h"
#include "platform/hgl/hgl_record.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/nexus/sim.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Held by the callback and by the fixture's readers alike, since events are delivered apart from
// the calls that raise them.
std::mutex g_lock;
std::vector<std::vector<int32_t>> g_acquired; // source-acquired payloads: window, source
// SetUp does not empty this, so a test that compares it calls Events() first to drop what came
// before.
std::vector<uint32_t> g_events;               // every event's number

void OnEvent(uint32_t, uint32_t event, const void* payload, uint32_t size) {
    std::lock_guard<std::mutex> l(g_lock);
    g_events.push_back(event);
    // The number is noted before this check, so a short payload still counts as an event. It only
    // skips the copy, which would otherwise read past the payload's end.
    if (event != sim::hgl::kEventSourceAcquired || size < 8)
        return;
    std::vector<int32_t> words(2);
    std::memcpy(words.data(), payload, 8);
    g_acquired.push_back(words);
}

class WindowCalls : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        ASSERT_EQ(HGL_SubscribeEventClient(OnEvent, 0), 0);
    }
    void TearDown() override {
        // Waiting before the unsubscribe and the reset keeps a late event of this test out of the
        // next test's lists.
        EXPECT_TRUE(sim::hgl::WaitDelivered(5000));
        HGL_UnsubscribeEventClient(OnEvent, 0);
        sim::Reset();
    }
    // Waits for delivery, then copies and clears in one hold of the lock, so an event is returned
    // once. A call whose result is ignored just discards what is there.
    std::vector<std::vector<int32_t>> Acquired() {
        EXPECT_TRUE(sim::hgl::WaitDelivered(5000));
        // Locked only after the wait: OnEvent needs the same lock to record, so waiting with it
        // held would block the very delivery waited for.
        std::lock_guard<std::mutex> l(g_lock);
        auto a = g_acquired;
        g_acquired.clear();
        return a;
    }
    // The numbers of the events raised since the last call.
    std::vector<uint32_t> Events() {
        EXPECT_TRUE(sim::hgl::WaitDelivered(5000));
        std::lock_guard<std::mutex> l(g_lock);
        auto e = g_events;
        g_events.clear();
        return e;
    }
    // Packs a channel into one number, major * 100 + minor: 5-1 gives 501. An answer left
    // unwritten would show as -909, which differs from the -202 (-2 and -2) of a window without a
    // channel.
    static int32_t Current(int32_t window = 0) {
        HGL_VIRTUAL_CHANNEL c{-9, -9};
        EXPECT_EQ(HGL_GetCurrentChannel(window, &c), 0);
        return c.major * 100 + c.minor;
    }
};

TEST_F(WindowCalls, ASwapTradesSourcesAndChannelsOnlyWhileTwoWindowsShow) {
    ASSERT_EQ(HGL_SetChannel(0, 5, 1), 0);
    ASSERT_EQ(HGL_SetSource(1, 15), 0);
    // Drops the events of the two setup calls, so that the lists compared below hold the swap's
    // own events alone.
    Acquired();
    EXPECT_EQ(HGL_SwapSources(), HGL_ERROR) << "no second window";
    EXPECT_EQ(sim::hgl::CurrentSource(1), 15);
    EXPECT_TRUE(Acquired().empty());

    // Window 1 already had source 15 when the first swap was refused; showing the second window is
    // the only thing changed before the swap succeeds.
    ASSERT_EQ(HGL_SetDualWindow(1), 0);
    ASSERT_EQ(HGL_SwapSources(), 0);
    int32_t main = -1, second = -1;
    ASSERT_EQ(HGL_GetCurrentSource(0, &main), 0);
    ASSERT_EQ(HGL_GetCurrentSource(1, &second), 0);
    EXPECT_EQ(main, 15);
    EXPECT_EQ(second, 0);
    HGL_VIRTUAL_CHANNEL c{};
    ASSERT_EQ(HGL_GetCurrentChannel(1, &c), 0);
    EXPECT_EQ(c.major * 100 + c.minor, 501) << "the channel goes with its source";
    // The order counts too: window 0 reports its new source first, then window 1, with one event
    // each.
    EXPECT_EQ(Acquired(), (std::vector<std::vector<int32_t>>{{0, 15}, {1, 0}}));
}

TEST_F(WindowCalls, AWindowsPlaceIsKeptAndAPlaceOffTheScreenRefused) {
    EXPECT_EQ(sim::hgl::DisplayWindow(0), sim::hgl::kFullScreen);
    ASSERT_EQ(HGL_SetDisplayWindow(0, 500, 100, 320, 180), 0);
    // This call takes no window and its rectangle is kept apart from the display windows', so the
    // two different places set here must both survive the refusals.
    ASSERT_EQ(HGL_SetVideoWindow(10, 20, 300, 200), 0);
    // Two rows name a missing window, the others spoil one bound each. 900 + 61 = 961 is one past
    // a width of 960, and 500 + 41 = 541 one past a height of 540. With INT32_MAX, x + w does not
    // fit in 32 bits, so a plain sum could not be relied on to catch it.
    const struct {
        int32_t window, x, y, w, h;
    } refused[] = {{2, 0, 0, 960, 540}, {-1, 0, 0, 960, 540}, {0, -1, 0, 100, 100}, {0, 0, 0, 0, 100},
                   {0, 0, 0, 100, -5},  {0, 900, 0, 61, 100}, {0, 0, 500, 100, 41}, {0, 1, 1, INT32_MAX, 1}};
    for (const auto& r : refused) {
        SCOPED_TRACE(testing::Message() << r.window << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h);
        EXPECT_EQ(HGL_SetDisplayWindow(r.window, r.x, r.y, r.w, r.h), HGL_ERROR);
        // In the rows for windows 2 and -1 the rectangle itself is the full screen and only the
        // window is wrong, so they say nothing about a call without a window.
        if (r.window == 0) {
            EXPECT_EQ(HGL_SetVideoWindow(r.x, r.y, r.w, r.h), HGL_ERROR);
        }
    }
    EXPECT_EQ(sim::hgl::DisplayWindow(0), (sim::hgl::Rect{500, 100, 320, 180}));
    EXPECT_EQ(sim::hgl::DisplayWindow(1), sim::hgl::kFullScreen);
    EXPECT_EQ(sim::hgl::VideoWindow(), (sim::hgl::Rect{10, 20, 300, 200}));
}

TEST_F(WindowCalls, AMapsCurrentChannelIsAChannelOfThatMap) {
    const auto temp = [](int32_t map) {
        HGL_VIRTUAL_CHANNEL c{-9, -9};
        EXPECT_EQ(HGL_GetTempCurrentChannel(1, map, &c), 0);
        return c.major * 100 + c.minor;
    };
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_CABLE), 0);
    ASSERT_EQ(HGL_SetChannel(0, 10, 1), 0);
    EXPECT_EQ(temp(HGL_MEDIUM_CABLE), 1001) << "the main window's channel";
    // The antenna list starts with 2-0, hence 200.
    EXPECT_EQ(temp(HGL_MEDIUM_ANTENNA), 200) << "never tuned there: the map's first";
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0);
    ASSERT_EQ(HGL_SetChannel(0, 9, 1), 0);
    EXPECT_EQ(temp(HGL_MEDIUM_ANTENNA), 901);
    EXPECT_EQ(temp(HGL_MEDIUM_CABLE), 1001) << "the one last tuned there";

    // Cable still has 10-1 as its last tuned channel, but with the list empty that memory must not
    // be given out.
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, {});
    HGL_VIRTUAL_CHANNEL c{-9, -9};
    EXPECT_EQ(HGL_GetTempCurrentChannel(0, HGL_MEDIUM_CABLE, &c), HGL_ERROR) << "an empty map";
    // The antenna map has channels, so the null pointer alone causes this error.
    EXPECT_EQ(HGL_GetTempCurrentChannel(0, HGL_MEDIUM_ANTENNA, nullptr), HGL_ERROR);
}

TEST_F(WindowCalls, TheNewMapsLastTunedOrFirstChannelBecomesCurrent) {
    // The default world: antenna 2-0 4-1 4-2 7-0 9-1, cable 3-0 5-1 8-0 10-1.
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_CABLE), 0);
    ASSERT_EQ(HGL_SetChannel(0, 10, 1), 0);
    // Discards the events of the tune above, so the next check sees only what the change of medium
    // raises.
    Events();
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0);
    EXPECT_TRUE(Events().empty()) << "the change tunes nothing by itself";
    EXPECT_EQ(Current(), 200) << "never tuned on antenna: its first";
    EXPECT_EQ(Current(1), -202) << "a window without a channel keeps none";
    ASSERT_EQ(HGL_SetChannel(0, 9, 1), 0);
    // An exact match: one tune, one event. It also shows the callback was listening when the list
    // above came back empty.
    EXPECT_EQ(Events(), std::vector<uint32_t>{sim::hgl::kEventChannelAcquired})
        << "the set's own tune says so";
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_CABLE), 0);
    EXPECT_EQ(Current(), 1001) << "back on cable: the channel left there";
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_CABLE), 0);
    EXPECT_EQ(Current(), 1001) << "the same medium again changes nothing";
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0);
    EXPECT_EQ(Current(), 901);

    // A scan took the channel left on cable away: the map's first; an empty map has none.
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, {sim::hgl::Channels(HGL_MEDIUM_CABLE)[1]});
    // The cable list now holds 5-1 alone, so the remembered 10-1 cannot be found and the change
    // falls back to the first entry, 501.
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_CABLE), 0);
    EXPECT_EQ(Current(), 501);
    sim::hgl::SetChannels(HGL_MEDIUM_ANTENNA, {});
    // A map without channels does not make the change fail; it succeeds and leaves the window with
    // no channel.
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0);
    EXPECT_EQ(Current(), -202);
    EXPECT_EQ(HGL_SetMedium(7), HGL_ERROR);
    EXPECT_EQ(sim::hgl::CurrentMedium(), HGL_MEDIUM_ANTENNA);
}

TEST_F(WindowCalls, AChangeIsKeptWithTheChannelToComeBackTo) {
    testing_support::TempDir dir;
    // The store is chosen before any change, so that what follows is written to this directory.
    ASSERT_TRUE(sim::hgl::UseStore(dir.path()));
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_CABLE), 0);
    ASSERT_EQ(HGL_SetChannel(0, 10, 1), 0);
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0); // and off before any tune
    EXPECT_TRUE(sim::hgl::WaitDelivered(5000));
    // Plays the part of a restart: what is read after it must come from the store.
    sim::Reset();
    ASSERT_TRUE(sim::hgl::UseStore(dir.path())) << "the store is taken whole";
    EXPECT_EQ(sim::hgl::CurrentMedium(), HGL_MEDIUM_ANTENNA);
    EXPECT_EQ(Current(), 200);
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_CABLE), 0);
    // Without the stored channel this would be cable's first, 3-0, or 300.
    EXPECT_EQ(Current(), 1001) << "the channel last tuned on cable outlived the restart";
    sim::hgl::UseStore("");
}

TEST_F(WindowCalls, ThePrismtuneResetPutsEveryColourBack) {
    // Read from colour 0 but compared with all six at the end, so the test relies on the colours
    // sharing one default.
    int32_t shipped = 0;
    ASSERT_EQ(HGL_GetCM3DPrismtune(0, &shipped), 0);
    // Each colour gets its own value, 0x102030 to 0x102035, so a write to the wrong colour would
    // show.
    for (int32_t colour = 0; colour < 6; ++colour)
        ASSERT_EQ(HGL_SetCM3DPrismtune(colour, 0x102030 + colour), 0);
    EXPECT_EQ(HGL_ResetPrismtune(2, 0), HGL_ERROR) << "no such window";
    int32_t word = 0;
    ASSERT_EQ(HGL_GetCM3DPrismtune(5, &word), 0);
    EXPECT_EQ(word, 0x102035) << "a refused reset changes nothing";
    ASSERT_EQ(HGL_ResetPrismtune(0, 6), 0);
    for (int32_t colour = 0; colour < 6; ++colour) {
        ASSERT_EQ(HGL_GetCM3DPrismtune(colour, &word), 0);
        EXPECT_EQ(word, shipped) << colour;
    }
}

TEST_F(WindowCalls, AutoSyncFitsAPcInputOnly) {
    // Collects the four controls in a fixed order: horizontal, vertical, line, phase. The getters'
    // results are not checked, but one that writes nothing leaves -1, which fails the comparison.
    const auto read = [] {
        std::vector<int32_t> v(4, -1);
        HGL_GetHorizontalPosition(&v[0]);
        HGL_GetVerticalPostition(&v[1]);
        HGL_GetHLineAdjust(&v[2]);
        HGL_GetPhaseAdjust(&v[3]);
        return v;
    };
    // Four different values, none at its centre, so that both a refused adjustment and a
    // successful one can be told from the result.
    ASSERT_EQ(HGL_SetHorizontalPosition(80), 0);
    ASSERT_EQ(HGL_SetVerticalPostition(20), 0);
    ASSERT_EQ(HGL_SetHLineAdjust(3), 0);
    ASSERT_EQ(HGL_SetPhaseAdjust(29), 0);
    ASSERT_EQ(HGL_SetSource(0, 15), 0); // HDMI
    EXPECT_EQ(HGL_AutoSync(), HGL_ERROR);
    EXPECT_EQ(read(), (std::vector<int32_t>{80, 20, 3, 29}));
    ASSERT_EQ(HGL_SetSource(0, 21), 0); // the PC input
    ASSERT_EQ(HGL_AutoSync(), 0);
    // The centre is a different number for each control: 50 for the positions, 0 for the line and
    // 15 for the phase.
    EXPECT_EQ(read(), (std::vector<int32_t>{50, 50, 0, 15})) << "centred: each control at 0";
}

TEST_F(WindowCalls, TheRecordingSourceIsKeptAndAnUnknownOneRefused) {
    EXPECT_EQ(sim::hgl::RecordSource(0), -1);
    // 29 is taken and 30 refused, which pins the end of the source list.
    ASSERT_EQ(hgl_setsource_record(0, 29), 0);
    EXPECT_EQ(hgl_setsource_record(0, 30), HGL_ERROR) << "not a source of the list";
    EXPECT_EQ(hgl_setsource_record(2, 0), HGL_ERROR);
    EXPECT_EQ(sim::hgl::RecordSource(0), 29);
    // Setting index 0 leaves index 1 as it started, with no source.
    EXPECT_EQ(sim::hgl::RecordSource(1), -1);
}

TEST_F(WindowCalls, TheFrontDisplayShowsWhatItWasLastTold) {
    EXPECT_EQ(sim::hgl::FrontDisplay(), sim::hgl::FrontDisplayState{});
    // All three numbers differ between the two calls, so a field left over from the first would
    // show in the comparison.
    ASSERT_EQ(BCM_DisplayChannelNumber(2, 0, 0), 0);
    ASSERT_EQ(BCM_DisplayChannelNumber(3, 5, 1), 0);
    EXPECT_EQ(sim::hgl::FrontDisplay(), (sim::hgl::FrontDisplayState{3, 5, 1}));
}

} // namespace
