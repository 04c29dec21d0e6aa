// Through the exported interface: an HDMI source selected and then plugged in shows its
// picture; a composite source shows, loses its lock and shows again.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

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
constexpr uint32_t kShownStatus = 0x4;
constexpr auto kPatience = std::chrono::seconds(30);

// What the middleware hears of the main path's video: signal and status of each report.
struct VideoReports {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::pair<uint32_t, uint32_t>> heard;

    static void Callback(uint32_t, uint32_t, void* data, uintptr_t user) {
        auto* self = reinterpret_cast<VideoReports*>(user);
        const auto* d = static_cast<const uint32_t*>(data);
        {
            std::lock_guard<std::mutex> g(self->m);
            self->heard.emplace_back(d[1], d[2]);
        }
        self->cv.notify_all();
    }
    size_t Count() {
        std::lock_guard<std::mutex> g(m);
        return heard.size();
    }
};
VideoReports gReports;

class InputsEndToEnd : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        {
            std::lock_guard<std::mutex> g(gReports.m);
            gReports.heard.clear();
        }
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        ASSERT_EQ(KEST_SubscribeEvent(0, kVideoEvent, VideoReports::Callback,
                                      reinterpret_cast<uintptr_t>(&gReports)),
                  KEST_SUCCESS);
    }
    // The notices still on their way finish before the library goes: a notice that mutes
    // the sound waits for the interface mutex, which the library's stop holds.
    // The library stops before the shared fixture resets its hooks, which the monitor's
    // threads read.
    void TearDown() override {
        EXPECT_TRUE(sim::WaitIdle(30000));
        KEST_Terminate();
        KestTest::TearDown();
    }
    static NEXUS_VideoWindowHandle Main() { return static_cast<NEXUS_VideoWindowHandle>(hWindow0); }
    // Waits, re-checking at every video report and at least every 100 ms, until the main
    // window shows a picture (or stops showing one).
    static bool WaitForPicture(bool shown) {
        std::unique_lock<std::mutex> l(gReports.m);
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (sim::nexus::WindowPictureShown(Main()) != shown) {
            if (gReports.cv.wait_until(
                    l, std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(100))) ==
                    std::cv_status::timeout &&
                std::chrono::steady_clock::now() >= until)
                return false;
        }
        return true;
    }
    static KEST_SOURCE Source(int32_t id) { return KEST_SOURCE{nullptr, id, 0}; }
    static size_t Reports() { return gReports.Count(); }
    // The middleware hears of the change: a report after the first `before` ones with this
    // signal (and, for a shown picture, the shown status).
    static bool WaitForReportAfter(size_t before, uint32_t signal, uint32_t status = 0) {
        std::unique_lock<std::mutex> l(gReports.m);
        return gReports.cv.wait_for(l, kPatience, [&] {
            for (size_t i = before; i < gReports.heard.size(); ++i)
                if (gReports.heard[i].first == signal && (gReports.heard[i].second & status) == status)
                    return true;
            return false;
        });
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
    const size_t before = Reports();
    sim::World::Get().SetHdmiSource(src);
    EXPECT_TRUE(WaitForPicture(true));
    EXPECT_TRUE(WaitForReportAfter(before, 1, kShownStatus)) << "the middleware is told of the picture";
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

    const size_t before = Reports();
    in.locked = false;
    in.noSignal = true;
    sim::World::Get().SetAnalogInput(in);
    EXPECT_TRUE(WaitForPicture(false));
    // Told either by the decoder's notice or, while the first no-signal timer still runs, when
    // it runs out: then the library has blanked the window.
    EXPECT_TRUE(WaitForReportAfter(before, 0)) << "the middleware is told of the lost signal";

    const size_t lost = Reports();
    in.locked = true;
    in.noSignal = false;
    sim::World::Get().SetAnalogInput(in);
    ASSERT_TRUE(WaitForReportAfter(lost, 1, kShownStatus)) << "the middleware is told of the picture";
    // The middleware shows the picture again.
    EXPECT_EQ(KEST_BlankVideo(0, KEST_DEST_MAIN, 0), KEST_SUCCESS);
    EXPECT_TRUE(WaitForPicture(true));
}

} // namespace
