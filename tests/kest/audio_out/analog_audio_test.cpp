// Analog and RF audio decoders: the BTSC mode follows the preference and the pilots, the
// available-modes mask, and settings written only on change.
#include <gtest/gtest.h>

#include "platform/nexus/nexus_analog_audio.h"
#include "platform/nexus/nexus_frontend.h"
#include "platform/nexus/sim.h"
#include "platform/nexus/sim_world.h"
#include "platform/nexus/sim_world_inputs.h"
#include "src/KEST/AAL/Nexus/nxs_analog_audio.h"
#include "src/KEST/AAL/aal_internal.h"
#include "tests/kest/kest_fixture.h"

namespace {

constexpr uint32_t kChannelKHz = 61250;

// Runs the RF audio decoder on a simulated analog channel, with notices delivered by hand. A test
// sets pilots, pumps, and then reads what reached the simulated decoder.
class RfAudio : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        // Manual delivery is chosen before KEST_Init so that callbacks run when Pump is called and
        // not on another thread, which would make the write counts depend on timing.
        sim::SetDelivery(sim::Delivery::Manual);
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
        // The channel must exist before the tuner is tuned to it. It is given in kHz and the tuner
        // takes Hz, so 61250 becomes 61250000.
        sim::RfChannel ch;
        ch.frequencyKHz = kChannelKHz;
        ch.analog = true;
        ch.modulation = 1;
        sim::World::Get().SetRfChannel(ch);
        auto* platform = static_cast<NEXUS_PlatformConfiguration*>(pNexusPlatform);
        NEXUS_FrontendAnalogSettings analog;
        NEXUS_Frontend_GetDefaultAnalogSettings(&analog);
        analog.frequency = kChannelKHz * 1000;
        ASSERT_EQ(NEXUS_Frontend_TuneAnalog(platform->frontend[0], &analog), NEXUS_SUCCESS);
        sim::Pump();
        savedPreference = g_aaudio_Preference;
        info.inputType = 2;
        info.analogVideo = 1;
        // The decoder is brought up step by step without a path: connect from the front end, then
        // config, then start. The pump lets pending notices arrive, and the clear after it keeps
        // the start's own writes out of the counts.
        ASSERT_EQ(component_rf_adc.connect(&component_fe, hFe, &component_rf_adc, hRfAdc, &info),
                  KEST_SUCCESS);
        ASSERT_EQ(component_rf_adc.config(&component_rf_adc, hRfAdc, &info), KEST_SUCCESS);
        ASSERT_EQ(component_rf_adc.start(&component_rf_adc, hRfAdc, "RF_ADC", &info), KEST_SUCCESS);
        sim::Pump();
        sim::ClearCalls();
    }
    void TearDown() override {
        // The result is not checked because one test has already stopped the decoder. Stopping
        // comes before the preference is restored and the last notices are pumped, so these no
        // longer find a running decoder.
        component_rf_adc.stop(&component_rf_adc, hRfAdc, "RF_ADC", &info);
        g_aaudio_Preference = savedPreference;
        sim::Pump();
        KestTest::TearDown();
        sim::SetDelivery(sim::Delivery::Thread);
    }
    // Reads the mode from the simulated decoder and not from a library variable, so it shows what
    // was really written.
    static NEXUS_RfAudioDecoderMode Mode() {
        return sim::nexus::RfAudioDecoderSettings(static_cast<NEXUS_RfAudioDecoderHandle>(hRfAdc)).mode;
    }
    // Changes the pilots and pumps at once, so the library has already reacted when this returns.
    static void Pilots(bool stereo, bool sap) {
        sim::BtscPilots p;
        p.stereo = stereo;
        p.sap = sap;
        sim::SetBtscPilots(kChannelKHz, p);
        sim::Pump();
    }
    // Compares the full name, so whatever else the query returns, just the settings writes are
    // counted.
    static int Writes() {
        int n = 0;
        for (const std::string& c : sim::CallNames("NEXUS_RfAudioDecoder_SetSettings"))
            n += c == "NEXUS_RfAudioDecoder_SetSettings";
        return n;
    }
    KEST_PATH_INFO info{};
    int32_t savedPreference = 2;
};

// Nothing is called here: the values are those left by the start in SetUp.
TEST_F(RfAudio, StartSetsUpThePilotDetectors) {
    const auto pilots =
        sim::nexus::RfAudioDecoderPilotSettings(static_cast<NEXUS_RfAudioDecoderHandle>(hRfAdc));
    EXPECT_EQ(pilots.threshold, 100u);
    EXPECT_EQ(pilots.level[0][0], 65u);
    EXPECT_EQ(pilots.level[5][1], 38u);
    const auto s = sim::nexus::RfAudioDecoderSettings(static_cast<NEXUS_RfAudioDecoderHandle>(hRfAdc));
    EXPECT_EQ(s.outputLevel, 128u);
    EXPECT_EQ(s.standard, static_cast<uint32_t>(NEXUS_RfAudioDecoderStandard_eUs));
    EXPECT_NE(s.input, nullptr) << "the tuner's sound carrier";
}

// The preference stays at SAP throughout and the pilots decide what can be served: stereo without
// SAP gives stereo, both give SAP, and neither gives mono.
TEST_F(RfAudio, SapFallsBackToStereoThenMono) {
    g_aaudio_Preference = KEST_BTSC_SAP;
    Pilots(true, false);
    EXPECT_EQ(bStereoPresent, 1u);
    EXPECT_EQ(Mode(), NEXUS_RfAudioDecoderMode_eStereo) << "no SAP pilot: stereo";
    uint32_t wanted = KEST_BTSC_SAP;
    // Asking for SAP outright falls back in the same way as the pilot notice does, and the call
    // still reports success.
    ASSERT_EQ(aal::Action(AAL_ACTION_RF_AADC_SET_MODE, &wanted), KEST_SUCCESS);
    EXPECT_EQ(Mode(), NEXUS_RfAudioDecoderMode_eStereo);
    Pilots(true, true);
    EXPECT_EQ(Mode(), NEXUS_RfAudioDecoderMode_eSap) << "the SAP pilot came: the preference is served";
    Pilots(false, false);
    EXPECT_EQ(Mode(), NEXUS_RfAudioDecoderMode_eMono);
    EXPECT_EQ(bSapPresent, 0u);
}

// With stereo wanted and already playing, a new SAP pilot leaves the chosen mode as it was, and
// the notice must then write nothing.
TEST_F(RfAudio, ThePilotNoticeWritesOnlyAChange) {
    g_aaudio_Preference = KEST_BTSC_STEREO;
    Pilots(true, false);
    ASSERT_EQ(Mode(), NEXUS_RfAudioDecoderMode_eStereo);
    sim::ClearCalls();
    Pilots(true, true); // SAP is not wanted: the mode stays
    EXPECT_EQ(Writes(), 0);
}

// In the mask mono is 1, stereo is 2 and SAP is 4. A stereo pilot replaces the mono bit and does
// not add to it, so SAP alone gives 1 + 4 = 5 and both pilots give 2 + 4 = 6.
TEST_F(RfAudio, TheModesMaskShowsMonoOnlyWithoutAStereoPilot) {
    struct Case {
        bool stereo, sap;
        uint32_t mask;
    } cases[] = {{false, false, 1}, {true, false, 2}, {false, true, 5}, {true, true, 6}};
    for (const Case& c : cases) {
        Pilots(c.stereo, c.sap);
        uint32_t mask = 0;
        ASSERT_EQ(aal::Action(AAL_ACTION_RF_AADC_GET_MODE, &mask), KEST_SUCCESS);
        EXPECT_EQ(mask, c.mask);
    }
}

// The second mute finds the decoder already muted and skips the write. The steps after it check
// that a change of one setting carries the others along.
TEST_F(RfAudio, MutingTwiceWritesOnce) {
    ASSERT_EQ(aal::Action(AAL_ACTION_RF_AADC_MUTE, 1), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_RF_AADC_MUTE, 1), KEST_SUCCESS);
    EXPECT_EQ(Writes(), 1);
    EXPECT_TRUE(sim::nexus::RfAudioDecoderSettings(static_cast<NEXUS_RfAudioDecoderHandle>(hRfAdc)).muted);
    // A pilot change meanwhile keeps the mute.
    g_aaudio_Preference = KEST_BTSC_STEREO;
    // This notice does write, as the mode goes to stereo, and the write must keep the muted flag.
    Pilots(true, false);
    EXPECT_TRUE(sim::nexus::RfAudioDecoderSettings(static_cast<NEXUS_RfAudioDecoderHandle>(hRfAdc)).muted);
    ASSERT_EQ(aal::Action(AAL_ACTION_RF_AADC_SET_VOLUME, -0x1000), KEST_SUCCESS);
    int32_t volume = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_RF_AADC_GET_VOLUME, &volume), KEST_SUCCESS);
    EXPECT_EQ(volume, -0x1000);
    EXPECT_EQ(aal::Action(AAL_ACTION_RF_AADC_SET_MODE, nullptr), KEST_ERR_NULL_POINTER);
}

// Stereo is both wanted and present here, which would give stereo on a running decoder. After the
// stop the notice has no effect and the mode stays mono.
TEST_F(RfAudio, StoppedCallbacksHoldThePilotNotice) {
    ASSERT_EQ(component_rf_adc.stop(&component_rf_adc, hRfAdc, "RF_ADC", &info), KEST_SUCCESS);
    g_aaudio_Preference = KEST_BTSC_STEREO;
    Pilots(true, false);
    EXPECT_EQ(Mode(), NEXUS_RfAudioDecoderMode_eMono);
}

class AnalogAudio : public kest_test::KestTest {
protected:
    void SetUp() override {
        KestTest::SetUp();
        ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    }
    static NEXUS_AnalogAudioDecoderSettings Settings() {
        return sim::nexus::AnalogAudioDecoderSettings(static_cast<NEXUS_AnalogAudioDecoderHandle>(hAadc));
    }
};

// Volume 0 stands for a gain of 0x800000, and a negative volume is added to it: -0x100 gives
// 0x7FFF00 on both sides. Reading subtracts it again and returns -0x100.
TEST_F(AnalogAudio, MonoIsTheOnlyModeAndVolumeIsRelativeToUnity) {
    uint32_t mode = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_AADC_GET_MODE, &mode), KEST_SUCCESS);
    EXPECT_EQ(mode, 1u);
    // A request for mode 2 is accepted without an error, although the mode reported above is 1.
    EXPECT_EQ(aal::Action(0x10000001u, 2), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_AADC_SET_VOLUME, -0x100), KEST_SUCCESS);
    EXPECT_EQ(Settings().leftGain, 0x800000 - 0x100);
    EXPECT_EQ(Settings().rightGain, 0x800000 - 0x100);
    int32_t volume = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_AADC_GET_VOLUME, &volume), KEST_SUCCESS);
    EXPECT_EQ(volume, -0x100);
}

TEST_F(AnalogAudio, StartsAndStopsWithThePath) {
    KEST_PATH_INFO info{};
    info.inputType = 3;
    ASSERT_EQ(component_aadc.config(&component_aadc, hAadc, &info), KEST_SUCCESS);
    // The input is attached by config, so it is in place before the decoder starts.
    EXPECT_NE(Settings().input, nullptr);
    ASSERT_EQ(component_aadc.start(&component_aadc, hAadc, "AADC", &info), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::AnalogAudioDecoderStarted(static_cast<NEXUS_AnalogAudioDecoderHandle>(hAadc)));
    EXPECT_EQ(component_aadc.start(&component_aadc, hAadc, "AADC", &info), KEST_ERR_FAILURE)
        << "already started";
    ASSERT_EQ(component_aadc.stop(&component_aadc, hAadc, "AADC", &info), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::AnalogAudioDecoderStarted(static_cast<NEXUS_AnalogAudioDecoderHandle>(hAadc)));
    // The injected failure comes last because it stays in force for later calls. The platform's
    // code 2 is not passed on: the caller sees KEST_ERR_FAILURE.
    sim::FailAlways("NEXUS_AnalogAudioDecoder_SetSettings", 2);
    EXPECT_EQ(component_aadc.config(&component_aadc, hAadc, &info), KEST_ERR_FAILURE);
}

} // namespace
