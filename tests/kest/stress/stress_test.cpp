// The library under concurrency: exported calls, driver callbacks and subscriptions on several
// threads while another thread starts and stops the library, for a bounded number of rounds.
// Nothing may crash, race or be left inside; every call answers 0 or "not initialised".
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/nexus/sim_world.h"
#include "platform/nexus/sim_world_inputs.h"
#include "src/KEST/kest_callbacks.h"
#include "src/KEST/kest_monitor.h"
#include "src/KEST/kest_source.h"
#include "src/KEST/kest_state.h"
#include "tests/kest/kest_fixture.h"

namespace {

constexpr int kRounds = 40;
constexpr int32_t kCompositeSource = 3;

std::atomic<int> gHeard{0};
void Count(uint32_t, uint32_t, void*, uintptr_t) {
    ++gHeard;
}

bool Answered(KEST_RESULT rc) {
    return rc == KEST_SUCCESS || rc == KEST_ERR_NOT_INITIALIZED;
}

class Stress : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        sim::AnalogInput in;
        in.connector = sim::AnalogConnector(sim::AnalogKind::Composite, 1);
        in.present = true;
        in.locked = true;
        in.width = 720;
        in.height = 480;
        in.format = 1;
        in.refreshMilliHz = 59940;
        sim::World::Get().SetAnalogInput(in);
    }

    // Runs each worker in a loop on a thread of its own while this thread starts the library,
    // selects a source and stops it again, kRounds times.
    void Run(const std::vector<std::function<void()>>& workers) {
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (const auto& work : workers)
            threads.emplace_back([&stop, work] {
                while (!stop.load())
                    work();
            });
        const KEST_SOURCE composite{nullptr, kCompositeSource, 0};
        for (int round = 0; round < kRounds; ++round) {
            kest_test::ProvidePlatform(); // the components give it back when they close
            ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
            const KEST_RESULT selected = KEST_SetSource(KEST_MAIN_PATH, &composite, 1);
            EXPECT_TRUE(Answered(selected)) << selected;
            EXPECT_EQ(KEST_Terminate(), KEST_SUCCESS);
        }
        stop = true;
        for (std::thread& t : threads)
            t.join();
    }
};

TEST_F(Stress, ReadingTheVideoFormatWhileTheLibraryStartsAndStops) {
    Run({[] {
        uint32_t format = 0;
        int32_t type = 0;
        EXPECT_EQ(KEST_GetCurrentVideoFormat(KEST_MAIN_PATH, &format, &type), KEST_SUCCESS);
    }});
}

TEST_F(Stress, DriverCallbacksWhileTheLibraryStartsAndStops) {
    Run({[] {
             KEST_VIDEO_INFO info{};
             info.inputType = RUQ_INPUT_TYPE_AV_COMPOSITE;
             info.analogDecoder = 1;
             info.signalValid = 1;
             VideoInfoChangedCallback(&driverCallerCntxt[0], &info);
             VC_FieldCompleteCallback(&driverCallerCntxt[0], 0);
         },
         [] {
             FE_Callback(&driverCallerCntxt[0], 1);
             ADCLockCallback(&driverCallerCntxt[0], 0);
             ADCSourceChangeCallback(&driverCallerCntxt[0], 0);
             SI_APR_Completion_Notification(0, 0, 0, &driverCallerCntxt[0]);
         },
         [] {
             KEST_HDMI_INFO info{};
             info.video.noSignal = 1;
             Hdmi_InfoNotifyCallback(&driverCallerCntxt[1], &info);
             VDC_FrameCompleteCallback(&driverCallerCntxt[1], 0);
         }});
}

TEST_F(Stress, CallsAndSubscriptionsWhileTheLibraryStartsAndStops) {
    Run({[] {
             const KEST_RESULT rc =
                 KEST_SubscribeEvent(KEST_MAIN_PATH, KEST_EVENT_VIDEO | KEST_EVENT_AUDIO, Count, 0);
             EXPECT_TRUE(Answered(rc) || rc == KEST_ERR_RESOURCE) << rc;
             EXPECT_TRUE(Answered(KEST_UnsubscribeEvent(KEST_MAIN_PATH, 0xFF)));
         },
         [] {
             uint32_t mask = 0;
             EXPECT_TRUE(Answered(KEST_GetDestination(KEST_MAIN_PATH, &mask)));
         },
         [] {
             uint32_t mask = 0;
             EXPECT_TRUE(Answered(KEST_GetDestination(KEST_PIP_PATH, &mask)));
             uint32_t out[2] = {0, 0};
             EXPECT_TRUE(Answered(KEST_GetFEState(KEST_MAIN_PATH, 2, out)));
             // Takes the interface mutex and drives the outputs; its answer depends on the round.
             KEST_MuteAudio(KEST_MAIN_PATH, KEST_DEST_AUDIO_MASK, 0, 0);
         }});
}

} // namespace
