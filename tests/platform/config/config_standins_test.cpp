// The output configuration library's and the configuration manager's calls that the AV
// library makes: what a setter stores its getter answers, and the external demodulator locks
// on the world's analog channel and says so from the driver thread.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"
#include "platform/nexus/bcm_factory_sim.h"
#include "platform/ruq/ruq_factory_sim.h"
#include "platform/ruq/ruq_sim.h"
#include "platform/tuzk/tuzk.h"
#include "src/KEST/kest.h"

namespace {

// Manual delivery holds driver callbacks back until sim::Pump(), so a test can check the state
// before and after a notice without racing a thread. TearDown goes back to threaded delivery, so
// the manual mode does not carry over to later tests in the process.
class ConfigStandIns : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Reset();
        sim::SetDelivery(sim::Delivery::Manual);
    }
    void TearDown() override {
        sim::SetDelivery(sim::Delivery::Thread);
        sim::Reset();
    }
};

TEST_F(ConfigStandIns, FactoryFlagsReadBackWhatTheirSettersStored) {
    struct Row {
        int (*get)(uint32_t*);
        int (*set)(uint32_t);
    };
    // The first getter is TUZK_FactoryMode, whose name does not match its setter; the pair still
    // works on one flag.
    const Row rows[] = {{TUZK_FactoryMode, tuzk_factory_set_facflag},
                        {tuzk_factory_get_burnflag, tuzk_factory_set_burnflag},
                        {tuzk_factory_get_standbyflag, tuzk_factory_set_standbyflag}};
    // All three are written before any is read: flags sharing one word would all read 12 instead
    // of 10, 11 and 12.
    for (size_t i = 0; i < std::size(rows); ++i)
        ASSERT_EQ(rows[i].set(static_cast<uint32_t>(10 + i)), 0);
    for (size_t i = 0; i < std::size(rows); ++i) {
        uint32_t v = 0;
        ASSERT_EQ(rows[i].get(&v), 0);
        EXPECT_EQ(v, 10 + i) << "each flag keeps its own word";
    }
    EXPECT_NE(TUZK_FactoryMode(nullptr), 0);
}

TEST_F(ConfigStandIns, PathResetsClearOnlyTheirHalfOfTheProperties) {
    KEST_PATH path{};
    path.thisPath = 1;
    path.info.sourceId = 3;
    sim::tuzk::SetProperty(1, 3, TUZK_PROPERTY_FIRST_AUDIO, 5);
    sim::tuzk::SetProperty(1, 3, TUZK_PROPERTY_LAST_VIDEO, 6);
    // Same source and property but path 0: a control showing that a reset on path 1 goes by the
    // path too.
    sim::tuzk::SetProperty(0, 3, TUZK_PROPERTY_FIRST_AUDIO, 7);
    ASSERT_EQ(TUZK_ResetPathAudioProperties(&path), 0);
    // The null last argument leaves out the value; the return alone says whether the property is
    // set.
    EXPECT_FALSE(sim::tuzk::Property(1, 3, TUZK_PROPERTY_FIRST_AUDIO, nullptr));
    EXPECT_TRUE(sim::tuzk::Property(1, 3, TUZK_PROPERTY_LAST_VIDEO, nullptr));
    EXPECT_TRUE(sim::tuzk::Property(0, 3, TUZK_PROPERTY_FIRST_AUDIO, nullptr)) << "the other path keeps its own";
    ASSERT_EQ(TUZK_ResetPathVideoProperties(&path), 0);
    EXPECT_FALSE(sim::tuzk::Property(1, 3, TUZK_PROPERTY_LAST_VIDEO, nullptr));
    ASSERT_EQ(TUZK_ResetPathColorTempPreset(&path, 4), 0);
    EXPECT_EQ(sim::tuzk::LastPresetReset("TUZK_ResetPathColorTempPreset", 1), 4);
    // Resets are recorded by function name and path, and -1 answers for one that was not made.
    EXPECT_EQ(sim::tuzk::LastPresetReset("TUZK_ResetPathVideoPreset", 1), -1);
}

TEST_F(ConfigStandIns, PrismtuneResetIsKeptAsThePathsOtherPresetResets) {
    KEST_PATH path{};
    path.thisPath = 0;
    ASSERT_EQ(TUZK_ResetPathPrismtune(&path, 3), 0);
    EXPECT_EQ(sim::tuzk::LastPresetReset("TUZK_ResetPathPrismtune", 0), 3);
    EXPECT_NE(TUZK_ResetPathPrismtune(nullptr, 4), 0);
}

// The factory tests' switches keep what they were set to; out-of-range values are refused and
// keep the old one, and erasing the HDMI switch chip's memory turns its audio return off.
TEST_F(ConfigStandIns, FactorySwitchesKeepWhatTheyWereSet) {
    EXPECT_EQ(sim::ruq::LedState(), 1);
    ASSERT_EQ(RUQ_Led_SetState(12), 0);
    EXPECT_EQ(sim::ruq::LedState(), 12);

    ASSERT_EQ(RUQ_hdmiswitch_SetARC(1, 1), 0);
    ASSERT_EQ(RUQ_hdmiswitch_SetARC(3, 1), 0);
    // Port 3 goes on and off again while port 1 stays on, which shows that each port has its own
    // state. Ports 1 and 3 are accepted, 0 and 4 refused.
    ASSERT_EQ(RUQ_hdmiswitch_SetARC(3, 0), 0);
    EXPECT_NE(RUQ_hdmiswitch_SetARC(0, 1), 0);
    EXPECT_NE(RUQ_hdmiswitch_SetARC(4, 1), 0);
    EXPECT_TRUE(sim::ruq::ArcOn(1));
    EXPECT_FALSE(sim::ruq::ArcOn(3));
    EXPECT_FALSE(sim::ruq::ArcOn(4));
    ASSERT_EQ(SI_EraseNVRAM(), 0);
    EXPECT_FALSE(sim::ruq::ArcOn(1));

    EXPECT_TRUE(sim::bcm::PrintsOn());
    ASSERT_EQ(BCM_ControlPrintf(0), 0);
    EXPECT_FALSE(sim::bcm::PrintsOn());
    EXPECT_EQ(sim::bcm::ModelGroup(), -1);
    ASSERT_EQ(BCM_SetModel(2), 0);
    // The refused -1 must leave group 2 in place, as the refused time-out of 0 below must leave 2.
    EXPECT_NE(BCM_SetModel(-1), 0);
    EXPECT_EQ(sim::bcm::ModelGroup(), 2);
    EXPECT_EQ(sim::bcm::HttpTimeout(), 30);
    ASSERT_EQ(BCM_Set_http_timeout(2), 0);
    EXPECT_NE(BCM_Set_http_timeout(0), 0);
    EXPECT_EQ(sim::bcm::HttpTimeout(), 2);
}

TEST_F(ConfigStandIns, PanelResolutionFollowsThePanelSizeAndResetsWithTheProperties) {
    uint32_t w = 0, h = 0;
    ASSERT_EQ(RUQ_DisplayOutput_PanelGetOutputResolution(&w, &h), 0);
    // Packs both sizes into one number, so a failure shows them together: 1920 by 1080 gives
    // 19201080, and 1280 by 720 gives 12800720. Heights below 10000 cannot run into the width.
    EXPECT_EQ(w * 10000 + h, 1920u * 10000 + 1080);
    ASSERT_EQ(RUQ_SetCustomizedProperty(RUQ_PROPERTY_PANEL_SIZE, 1), 0);
    ASSERT_EQ(RUQ_DisplayOutput_PanelGetOutputResolution(&w, &h), 0);
    EXPECT_EQ(w * 10000 + h, 1280u * 10000 + 720);
    ASSERT_EQ(RUQ_ResetCustomizedProperties(), 0);
    ASSERT_EQ(RUQ_DisplayOutput_PanelGetOutputResolution(&w, &h), 0);
    EXPECT_EQ(w, 1920u);
    // Starts at a value the call is not expected to give, so the 1 below must have been written by
    // it.
    int32_t adc = -1;
    EXPECT_EQ(RUQ_source_GetAudioInputADC(5, &adc), 0);
    EXPECT_EQ(adc, 1) << "component sound has its own input";
    EXPECT_NE(RUQ_source_GetAudioInputADC(99, &adc), 0) << "no such source";
}

// Atomic because the lock callback belongs to the driver thread, which is a real thread under
// threaded delivery.
std::atomic<int> gLockNotices{0};
void OnLock(void*, int) { ++gLockNotices; }

TEST_F(ConfigStandIns, TheExternalDemodulatorLocksOnAnAnalogChannel) {
    sim::RfChannel ch;
    ch.frequencyKHz = 61250;
    ch.analog = true;
    ch.quality = 800;
    ch.offsetHz = -1500;
    sim::World::Get().SetRfChannel(ch);
    // Delivers whatever is already pending, so the count set to zero next sees only notices from
    // the tuning below.
    sim::Pump();
    gLockNotices = 0;
    // The tuner takes Hz while the world's channel is in kHz: 61250000 here matches 61250 above.
    ASSERT_EQ(RUQ_ExtDemod_SetFrequency(61250000, 0, OnLock, 0), 0);
    EXPECT_EQ(gLockNotices, 0) << "the notice comes from the driver thread";
    sim::Pump();
    EXPECT_EQ(gLockNotices, 1);
    uint32_t lock = 0, bar = 0, offset = 0;
    ASSERT_EQ(RUQ_ExtDemod_GetStatus(1, &lock), 0);
    ASSERT_EQ(RUQ_ExtDemod_GetStatus(2, &bar), 0);
    ASSERT_EQ(RUQ_ExtDemod_GetOffset(&offset), 0);
    EXPECT_EQ(lock, 1u);
    // The bar is a tenth of the channel's quality: 800 reads as 80.
    EXPECT_EQ(bar, 80u);
    // The offset comes back in an unsigned word: -1500 arrives as 4294965796, and the cast
    // restores the sign.
    EXPECT_EQ(static_cast<int32_t>(offset), -1500);

    ASSERT_EQ(RUQ_ExtDemod_SetFrequency(67250000, 0, OnLock, 0), 0); // nothing on the air there
    // Stopped before the pump, while the notice of the second tuning is still pending. The count
    // therefore stays at 1, and both the lock and the frequency read 0.
    ASSERT_EQ(RUQ_ExtDemod_Stop(0), 0);
    sim::Pump();
    EXPECT_EQ(gLockNotices, 1) << "a stop voids the pending notice";
    ASSERT_EQ(RUQ_ExtDemod_GetStatus(1, &lock), 0);
    EXPECT_EQ(lock, 0u);
    EXPECT_EQ(sim::ruq::ExtDemodFrequency(), 0u);
}

} // namespace
