// Through the exported interface: an HDMI source selected and then plugged in shows its
// picture; a composite source shows, loses its lock and shows again.
#include <algorithm>

#include "platform/nexus/nexus_video_window.h"
#include "platform/nexus/sim_world.h"
#include "platform/nexus/sim_world_inputs.h"
#include "src/KEST/AAL/Nexus/nxs_video_window.h"
#include "src/KEST/kest_source.h"
#include "tests/kest/kest_fixture.h"

namespace {

constexpr int32_t kHdmi1Source = 15;
constexpr int32_t kCompositeSource = 3; // composite input 1 on the board
constexpr uint32_t kVideoEvent = 0x02;

kest_test::EventCounter gEvents;

class InputsEndToEnd : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        ASSERT_EQ(KEST_SubscribeEvent(0, kVideoEvent, kest_test::EventCounter::Callback, gEvents.User()), KEST_SUCCESS);
    }
    // The notices still on their way finish before the library goes: a notice that mutes
    // the sound waits for the interface mutex, which the library's stop holds.
    // The library stops before the shared fixture resets its hooks, which the monitor's
    // threads read.
    void TearDown() override {
        EXPECT_TRUE(sim::WaitIdle(5000));
        KEST_Terminate();
        KestTest::TearDown();
    }
    static NEXUS_VideoWindowHandle Main() { return static_cast<NEXUS_VideoWindowHandle>(hWindow0); }
    // Waits, re-checking at every video event and at least every 100 ms, until the main
    // window shows a picture (or stops showing one).
    static bool WaitForPicture(bool shown) {
        std::unique_lock<std::mutex> l(gEvents.m);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (sim::nexus::WindowPictureShown(Main()) != shown) {
            if (gEvents.cv.wait_until(
                    l, std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(100))) ==
                    std::cv_status::timeout &&
                std::chrono::steady_clock::now() >= until)
                return false;
        }
        return true;
    }
    static KEST_SOURCE Source(int32_t id) { return KEST_SOURCE{nullptr, id, 0}; }
    static int Events() { return gEvents.Count(); }
    // The middleware hears of the change: a video event after `before`.
    static bool WaitForEventAfter(int before) {
        std::unique_lock<std::mutex> l(gEvents.m);
        return gEvents.cv.wait_for(l, std::chrono::seconds(5), [before] { return gEvents.count > before; });
    }
};

TEST_F(InputsEndToEnd, AnHdmiSourcePluggedInShowsItsPicture) {
    const KEST_SOURCE hdmi = Source(kHdmi1Source);
    ASSERT_EQ(KEST_SetSource(0, &hdmi, 1), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::WindowPictureShown(Main())) << "nothing plugged in yet";
    sim::HdmiSource src;
    src.port = 0;
    src.plugged = true;
    src.format = 32;
    src.width = 1920;
    src.height = 1080;
    src.audioFsCode = 2;
    const int before = Events();
    sim::World::Get().SetHdmiSource(src);
    EXPECT_TRUE(WaitForPicture(true));
    EXPECT_TRUE(WaitForEventAfter(before)) << "the middleware is told of the picture";
    src.plugged = false;
    sim::World::Get().SetHdmiSource(src);
    EXPECT_TRUE(WaitForPicture(false));
}

TEST_F(InputsEndToEnd, ACompositeSourceLosesAndRegainsItsLock) {
    const int connector = sim::AnalogConnector(sim::AnalogKind::Composite, 1);
    sim::AnalogInput in;
    in.connector = connector;
    in.present = true;
    in.locked = true;
    in.noSignal = false;
    in.width = 720;
    in.height = 480;
    in.format = 1; // NTSC
    in.refreshMilliHz = 59940;
    sim::World::Get().SetAnalogInput(in);
    const KEST_SOURCE composite = Source(kCompositeSource);
    ASSERT_EQ(KEST_SetSource(0, &composite, 1), KEST_SUCCESS);
    ASSERT_TRUE(WaitForPicture(true));

    const int before = Events();
    in.locked = false;
    in.noSignal = true;
    sim::World::Get().SetAnalogInput(in);
    EXPECT_TRUE(WaitForPicture(false));
    EXPECT_TRUE(WaitForEventAfter(before)) << "the middleware is told of the lost signal";

    in.locked = true;
    in.noSignal = false;
    sim::World::Get().SetAnalogInput(in);
    EXPECT_TRUE(WaitForPicture(true));
}

} // namespace
