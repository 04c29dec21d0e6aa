// Tables and rules of the frame: the key table and the key-age bound, the loop's wait choice,
// the flip region, the caption rule, the constants units.
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/GuiLoop.h"
#include "app/Frame/KeyTranslation.h"
#include "app/Frame/MainAppTask.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/nexus/sim.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <thread>
#include <vector>

namespace {

using KeyTranslation::RawToCore;

TEST(KeyTable, RawCodesMapToCoreCodes) {
    const struct {
        int32_t raw;
        uint16_t core;
    } cases[] = {
        {2, 80}, {9, 10}, {18, 19}, {20, 1}, {23, 3}, {30, 6}, {31, 7}, {32, 4}, {33, 5}, {34, 46},
        {36, 84}, {37, 36}, {38, 37}, {134, 41}, {136, 105}, {161, 130}, {162, 132}, {187, 157},
        {190, 160}, {204, 174}, {206, 176}, {224, 194}, {230, 196}, {255, 80}, {260, 3}, {261, 83},
        {265, 87}, {266, 86}, {268, 101}, {270, 103}, {278, 101},
        // shared codes
        {3, 63}, {78, 63}, {19, 44}, {205, 44}, {133, 2}, {188, 2}, {91, 99}, {275, 99},
        // no key, and out of range
        {0, 0}, {1, 0}, {4, 0}, {189, 0}, {264, 0}, {271, 0}, {279, 0}, {300, 0}, {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RawToCore(c.raw), c.core) << "raw " << c.raw;
    int keys = 0;
    for (int raw = 0; raw < KeyTranslation::TableSize; ++raw)
        keys += RawToCore(raw) != 0;
    EXPECT_EQ(keys, 182);
}

TEST(KeyTable, FrontPanelNames) {
    EXPECT_STREQ(KeyTranslation::FrontPanelName(255), "Power");
    EXPECT_STREQ(KeyTranslation::FrontPanelName(258), "CH+");
    EXPECT_STREQ(KeyTranslation::FrontPanelName(261), "Input");
    EXPECT_EQ(KeyTranslation::FrontPanelName(254), nullptr);
    EXPECT_EQ(KeyTranslation::FrontPanelName(262), nullptr);
}

TEST(KeyAge, HundredMillisecondsIsTheLimit) {
    const timeval now{1000, 200000};
    const struct {
        timeval stamp;
        bool old;
    } cases[] = {
        {{1000, 100000}, false}, // exactly 100000 us
        {{1000, 99999}, true},   // 100001 us
        {{999, 200000}, true},   // 1.000000 s
        {{999, 300001}, true},   // 0.899999 s after the borrow
        {{1000, 250000}, false}, // stamped in the future
        {{1001, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyTranslation::IsTooOld(now, c.stamp), c.old) << c.stamp.tv_sec << "." << c.stamp.tv_usec;
}

TEST(GuiLoop, WaitChoice) {
    const struct {
        bool animating, posted, timer;
        int32_t wait;
    } cases[] = {
        {true, false, false, 10}, {false, true, true, 10}, {false, false, true, 500}, {false, false, false, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qmv::ChooseWait(c.animating, c.posted, c.timer), c.wait);
}

TEST(GuiLoop, FlipRegionGrowsOneLineInsideTheScreen) {
    const struct {
        XRect redrawn;
        bool dirty;
        int32_t y1, y2;
    } cases[] = {
        {{10, 20, 30, 40}, true, 19, 41},
        {{0, 0, 960, 10}, true, 0, 11},     // top line
        {{0, 500, 960, 540}, true, 499, 540}, // bottom line
        {{0, 0, 960, 540}, true, 0, 540},
        {{5, 5, 5, 9}, false, 0, 0},        // nothing redrawn: no flip
    };
    for (const auto& c : cases) {
        const qmv::FlipRegion f = qmv::GrowRedrawn(c.redrawn);
        EXPECT_EQ(f.dirty, c.dirty);
        if (c.dirty) {
            EXPECT_EQ(f.x1, c.redrawn.X1);
            EXPECT_EQ(f.x2, c.redrawn.X2);
            EXPECT_EQ(f.y1, c.y1);
            EXPECT_EQ(f.y2, c.y2);
        }
    }
}

TEST(GuiLoop, CaptionRuleWithSuspension) {
    sim::Reset();
    qmv::lastNotified = 2;
    qmv::g_suspendCCRendering = 0;
    auto captions = [] { return sim::hgl::Value("EnableCaptionRender"); };
    qmv::handleCC(false); // initial state stays 2, captions on
    EXPECT_EQ(qmv::lastNotified, 2);
    EXPECT_EQ(captions(), 1);
    qmv::handleCC(true); // a menu opens
    EXPECT_EQ(qmv::lastNotified, 1);
    EXPECT_EQ(captions(), 0);
    qmv::handleCC(false); // it closes
    EXPECT_EQ(qmv::lastNotified, 0);
    EXPECT_EQ(captions(), 1);
    qmv::SuspendCaptions(true); // another OSD
    EXPECT_EQ(captions(), 0);
    const int calls = sim::hgl::Count("EnableCaptionRender");
    qmv::handleCC(false); // suspended: not switched on
    EXPECT_EQ(sim::hgl::Count("EnableCaptionRender"), calls);
    qmv::SuspendCaptions(false); // no GUI on screen: on again
    EXPECT_EQ(captions(), 1);
    EXPECT_EQ(qmv::g_suspendCCRendering, 0);
    qmv::handleCC(true);
    qmv::SuspendCaptions(true);
    qmv::SuspendCaptions(false); // GUI still on screen: stays off
    EXPECT_EQ(captions(), 0);
}

// The OSD callback arrives on the service manager's thread: it waits while the GUI thread
// tests the suspension and switches, so captions never end up on under another OSD.
TEST(GuiLoop, CaptionSwitchAndOsdCallbackAreOneStepEach) {
    sim::Reset();
    qmv::lastNotified = 0;
    qmv::g_suspendCCRendering = 0;
    std::vector<bool> lockedDuringSwitch;
    std::thread osd;
    sim::hgl::OnCaptionRender([&](int32_t on) {
        // Seen from another thread, the arbitration's lock is held during every switch.
        lockedDuringSwitch.push_back(!std::async(std::launch::async, [] {
                                          if (!qmv::CaptionLock().try_lock())
                                              return false;
                                          qmv::CaptionLock().unlock();
                                          return true;
                                      }).get());
        if (on == 1 && !osd.joinable())
            osd = std::thread([] { qmv::tvOsdStateCallback(0, 1); }); // between test and switch
    });
    qmv::handleCC(false);
    osd.join();
    sim::hgl::OnCaptionRender(nullptr);
    EXPECT_EQ(lockedDuringSwitch, (std::vector<bool>{true, true}));
    EXPECT_EQ(qmv::g_suspendCCRendering, 1);
    EXPECT_EQ(sim::hgl::Value("EnableCaptionRender"), 0);
    qmv::SuspendCaptions(false);
}

TEST(ConstantUnits, NamedValues) {
    EXPECT_EQ(Constants::ERROR_UNKNOWN, int32_t(0xFF000000u));
    EXPECT_EQ(Constants::MSG_RECORD_SLEEP_WARNING, 0x1F001D);
    EXPECT_EQ(Constants::HGL_VIRTUAL_CHANNEL_MINOR_DIGITAL_WILDCARD, -7);
    EXPECT_EQ(WinIDs::WIN_ID_AutoInputMenu, WinIDs::WIN_ID_ThreeDMenu);
    EXPECT_EQ(WinIDs::WIN_ID_PhotoFrame, 0x1200003A);
    // 0xAABBGGRR: red in the low byte.
    EXPECT_EQ(Colors::Red, (XColor{0xFF, 0, 0, 0xFF}));
    EXPECT_EQ(Colors::TitleTextColor, (XColor{0xE5, 0xD0, 0x17, 0xFF}));
    const GenFontResource* f = Fonts::RecordOf(Fonts::BannerChannelNumber);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Faces[0].Size, 43);
    EXPECT_STREQ(f->Faces[0].Name, "TiresiasScreenfont");
}

} // namespace

namespace {

TEST(GuiLoop, TheMutexGivenBackIsTheOneTaken) {
    g_zelk_mutex = nullptr;
    EXPECT_EQ(qmv::AcquireKvoZelkSem(), 1); // no GUI mutex: unlocked
    EXPECT_EQ(qmv::ReleaseKvoZelkSem(), 1);

    OS_SemId first = nullptr, second = nullptr;
    ASSERT_EQ(OS_SemCreate(&first, 1), 0);
    ASSERT_EQ(OS_SemCreate(&second, 1), 0);
    g_zelk_mutex = first;
    ASSERT_EQ(qmv::AcquireKvoZelkSem(), 1);
    EXPECT_NE(OS_SemTakeTrack(first, 0, __FILE__, __LINE__), 0); // held
    g_zelk_mutex = second; // stored by an outside library meanwhile
    ASSERT_EQ(qmv::ReleaseKvoZelkSem(), 1);
    EXPECT_EQ(OS_SemTakeTrack(first, 0, __FILE__, __LINE__), 0);  // given back
    EXPECT_EQ(OS_SemTakeTrack(second, 0, __FILE__, __LINE__), 0); // never given
    EXPECT_NE(OS_SemTakeTrack(second, 0, __FILE__, __LINE__), 0);
    g_zelk_mutex = nullptr;
    OS_SemDelete(first);
    OS_SemDelete(second);
}

} // namespace
