// The transport components on their own: input band bits, parser band routing, the STC's
// timebase and the PID channel action for a missing PID.
#include "platform/nexus/nexus_transport.h"
#include "src/KEST/AAL/Nexus/nxs_pid_channel.h"
#include "src/KEST/AAL/aal_internal.h"
#include "tests/kest/kest_fixture.h"

namespace {

class TransportTest : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    }
};

TEST_F(TransportTest, InputBandTakesItsFlagsFromTheSourceConfiguration) {
    uint32_t r[13] = {1, 0x120BC, 0, 0, 1, 0, 1, 0, 1, 0, 0, 3, 0};
    ASSERT_EQ(aal::Action(AAL_ACTION_INPUT_BAND_CONFIG, r), KEST_SUCCESS);
    const auto band = static_cast<NEXUS_InputBand>(reinterpret_cast<uintptr_t>(hInputBand));
    const NEXUS_InputBandSettings s = sim::nexus::InputBandSettings(band);
    EXPECT_EQ(s.validEnabled, 0) << "r9";
    EXPECT_EQ(s.clockActiveHigh, 1) << "r0";
    EXPECT_EQ(s.dataActiveHigh, 1) << "r8";
    EXPECT_EQ(s.syncActiveHigh, 1) << "r6";
    EXPECT_EQ(s.serialInput, 1) << "r4";
    EXPECT_EQ(s.parallelInput, 1) << "r11 is 3";
    EXPECT_EQ(s.packetLength, 0x20BCu) << "the low 16 bits of r1";
}

TEST_F(TransportTest, ParserBandOfTheSecondTunerTakesItsInputBand) {
    AAL_HANDLE pb1 = nullptr;
    AAL_COMPONENT* record = nullptr;
    ASSERT_EQ(get_acl_handle_by_name("PB1", &pb1, &record), KEST_SUCCESS);
    KEST_PATH_INFO info{};
    info.inputType = RUQ_INPUT_TYPE_DIGITAL_RF1;
    ASSERT_EQ(record->config(record, pb1, &info), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::ParserBandSettings(1).inputBand, 1u);
    EXPECT_EQ(sim::nexus::ParserBandSettings(1).transportType, static_cast<uint32_t>(NEXUS_TransportType_eTs));
}

TEST_F(TransportTest, NoPcrLetsTheTimebaseRunFreeAndLeavesTheStc) {
    const NEXUS_StcChannelSettings before = sim::nexus::StcSettings(static_cast<NEXUS_StcChannelHandle>(hStc));
    ASSERT_EQ(aal::Action(AAL_ACTION_STC_SET_PCR, KEST_NO_PID, nullptr), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::TimebaseSettings(0).sourceType, static_cast<uint32_t>(NEXUS_TimebaseSourceType_eFreeRun));
    const NEXUS_StcChannelSettings after = sim::nexus::StcSettings(static_cast<NEXUS_StcChannelHandle>(hStc));
    EXPECT_EQ(after.pcrPidChannel, before.pcrPidChannel);
    EXPECT_TRUE(sim::CallNames("NEXUS_StcChannel_SetSettings").empty());
}

TEST_F(TransportTest, OpeningAChannelForTheMissingPidDoesNothing) {
    uintptr_t channel = 5;
    ASSERT_EQ(aal::Action(AAL_ACTION_PID_OPEN_CHANNEL, hPidChannelVideoDMX, &channel, KEST_NO_PID), KEST_SUCCESS);
    EXPECT_EQ(channel, 5u);
    EXPECT_TRUE(sim::nexus::OpenPidChannels().empty());
    // A filter of parser band 1 opens its channel there.
    ASSERT_EQ(aal::Action(AAL_ACTION_PID_OPEN_CHANNEL, hPidChannelVideoDMX1, &channel, 0x40), KEST_SUCCESS);
    ASSERT_EQ(sim::nexus::OpenPidChannels().size(), 1u);
    EXPECT_EQ(sim::nexus::OpenPidChannels()[0].band, 1u);
    EXPECT_EQ(g_video_pid[1], 0x40u);
    ASSERT_EQ(aal::Action(AAL_ACTION_PID_CLOSE_CHANNEL, hPidChannelVideoDMX1, channel), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::OpenPidChannels().empty());
}

} // namespace
