// The whole set across a restart: what a viewer changed in the picture and sound settings and
// the channel they were on come back from the middleware's store when the program starts again
// on the same settings folder.
#include "app/Common/Structures.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/NetworkSetup.h"
#include "app/Storage/storageEntry.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Storage/PersistentData.h"
#include "app/Storage/PinCode.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_timers_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// As the simulated set starts: its world, then what its stores keep below the settings folder.
std::function<void()> WorldOf(frame_test::FrameSet& set) {
    return [&set] {
        sim::world::Load();
        ASSERT_TRUE(sim::hgl::UseStore(set.StorageFolder()));
        ASSERT_TRUE(sim::hgl::UseTimerStores(set.StorageFolder()));
    };
}
// The set powered on (a fresh program over the same folders) and woken by the power key.
bool PowerOn(frame_test::FrameSet& set) {
    return set.Start({}, WorldOf(set)) && set.Event(3, {1}) && set.RunUntilIdle();
}

TEST(KeptSettings, PictureSoundAndChannelOutliveARestartOfTheProgram) {
    frame_test::FrameSet set;
    // As the simulated set starts: its world, then what its stores keep below the settings folder.
    auto world = [&set] {
        sim::world::Load();
        ASSERT_TRUE(sim::hgl::UseStore(set.StorageFolder()));
        ASSERT_TRUE(sim::hgl::UseTimerStores(set.StorageFolder()));
    };
    auto wake = [&set] { return set.Event(3, {1}) && set.RunUntilIdle(); }; // the power key
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start({}, world));
    ASSERT_TRUE(wake());
    int32_t brightness = 0, bass = 0, backlight = 0;
    set.WithGui([&] {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        brightness = w->OnGetBrightness();
        bass = w->OnGetBass();
        w->OnSetBrightness(brightness + 11);
        w->OnSetBass(bass - 7);
        w->OnSetBacklight(90);
    });
    // A channel of the other map: the tuner and the channel are kept too.
    ASSERT_EQ(HGL_SetMedium(HGL_MEDIUM_ANTENNA), 0);
    ASSERT_EQ(HGL_SetChannel(0, 4, 2), 0);
    ASSERT_TRUE(set.Stop());

    // The program ends: nothing of the middleware's memory is left.
    sim::Reset();
    EXPECT_EQ(sim::hgl::Value("Brightness"), brightness);

    ASSERT_TRUE(set.Start({}, world));
    ASSERT_TRUE(wake());
    set.WithGui([&] {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        EXPECT_EQ(w->OnGetBrightness(), brightness + 11);
        EXPECT_EQ(w->OnGetBass(), bass - 7);
        backlight = w->OnGetBacklight();
    });
    EXPECT_EQ(backlight, 90);
    EXPECT_EQ(sim::hgl::CurrentMedium(), HGL_MEDIUM_ANTENNA);
    const HGL_VIRTUAL_CHANNEL c = sim::hgl::CurrentChannel(0);
    EXPECT_EQ(c.major * 100 + c.minor, 402);
}

// The clock set by hand in Date & Time runs on from there: at the next tick, across a standby
// and across a restart of the program.
TEST(KeptSettings, AClockSetByHandRunsOnAcrossATickAStandbyAndARestart) {
    frame_test::FrameSet set;
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(PowerOn(set));
    auto clock = [&set] {
        std::vector<int32_t> fields;
        set.WithGui([&] {
            const Structures::LocalTime* t = MainApp::TheWrapper()->GetCurrentTime();
            fields = {t->year, t->mon, t->day, t->hour, t->min, t->sec};
        });
        return fields;
    };
    set.WithGui([] {
        auto* t = JqNew<Structures::LocalTime>();
        t->year = 124, t->mon = 11, t->day = 31, t->hour = 23, t->min = 59, t->wday = 2, t->yday = 365;
        EXPECT_EQ(MainApp::TheWrapper()->SetCurrentTime(t), 0);
    });
    sim::hgl::AdvanceRecorder(1);
    EXPECT_EQ(clock(), (std::vector<int32_t>{124, 11, 31, 23, 59, 1}));

    ASSERT_TRUE(sim::set::Standby());
    sim::hgl::AdvanceRecorder(59);
    ASSERT_TRUE(sim::set::Wake());
    ASSERT_TRUE(set.RunUntilIdle());
    EXPECT_EQ(clock(), (std::vector<int32_t>{125, 0, 1, 0, 0, 0}));

    // The program ends and starts again on a world whose clock starts at its own hour again:
    // the set's clock keeps its lead on the broadcast's time.
    ASSERT_TRUE(set.Stop());
    ASSERT_TRUE(PowerOn(set));
    const int64_t lead = int64_t(1735689540) - sim::world::kNow; // Dec 31 2024 23:59:00
    EXPECT_EQ(sim::hgl::SecondsOf(sim::hgl::LocalTime()) - sim::hgl::GuideNow(), lead);
    sim::hgl::AdvanceRecorder(60);
    EXPECT_EQ(clock(), (std::vector<int32_t>{125, 0, 1, 0, 0, 0}));
}

// A byte of the settings file damaged after the viewer set a PIN and changed a setting: the next
// start takes the backup, which followed the last save, so neither is lost.
TEST(KeptSettings, ADamagedSettingsFileFallsBackToItsLastGoodSave) {
    frame_test::FrameSet set;
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(PowerOn(set));
    set.WithGui([] {
        ASSERT_TRUE(
            PinCode::Store(MainApp::ThePersistentData(), PinCode::kParentalPinKey, JqNewStringAnsi("2468")));
        EXPECT_EQ(MainApp::ThePersistentData()->PutInteger(JqNewStringAnsi("MainMenuIndex"), 3), 0);
    });
    ASSERT_TRUE(set.Stop());

    const std::string path = set.StorageFolder() + PersistentData::kSettingsFile;
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 8u);
    bytes[bytes.size() / 2] ^= 0x10;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    testing::internal::CaptureStdout();
    ASSERT_TRUE(PowerOn(set));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("APP CRC Checksum error!"), std::string::npos) << log;
    EXPECT_NE(log.find("Recovered the settings from"), std::string::npos) << log;
    set.WithGui([] {
        PersistentData::PersistentData* pd = MainApp::ThePersistentData();
        EXPECT_TRUE(PinCode::Check(pd, PinCode::kParentalPinKey, JqNewStringAnsi("2468")));
        EXPECT_EQ(pd->GetInteger(JqNewStringAnsi("MainMenuIndex")), 3);
        EXPECT_EQ(pd->GetInteger(JqNewStringAnsi("SetupStep")), 9);
    });
}

// A wireless network joined through the network setup is joined again when the set starts anew.
TEST(KeptSettings, AJoinedWirelessNetworkIsJoinedAgainAfterARestart) {
    frame_test::FrameSet set;
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(PowerOn(set));
    auto joinedTo = [&set] {
        std::string name;
        set.WithGui([&] {
            const Structures::WLAN_Info* info = MainApp::TheWrapper()->Network.WLAN_GetStatus();
            if (info && info->LinkState == 1)
                name = ConvertXStringToAnsi(info->Name);
        });
        return name;
    };
    ASSERT_EQ(joinedTo(), "");
    set.WithGui([] {
        auto* c = JqNew<Structures::WLAN_Connection>();
        c->Name = JqNewStringAnsi("HomeNet");
        c->Key = JqNewStringAnsi("homenet1234");
        c->KeyLength = 11;
        c->Security = 4;
        EXPECT_EQ(MainApp::TheWrapper()->Network.WLAN_JoinNetwork(c), 1);
    });
    ASSERT_EQ(joinedTo(), "HomeNet");
    ASSERT_TRUE(set.Stop());

    ASSERT_TRUE(PowerOn(set));
    EXPECT_EQ(joinedTo(), "HomeNet");
}

} // namespace
