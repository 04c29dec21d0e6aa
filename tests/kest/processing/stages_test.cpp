// The audio post-processing stages: dropped actions while stopped, the same-settings skip,
// range checks of the indexes in action arguments and the configurations by input.
#include <cstring>

#include "platform/nexus/nexus_audio_playback.h"
#include "platform/nexus/nexus_audio_processing.h"
#include "src/KEST/AAL/Nexus/nxs_audio_processing.h"
#include "tests/kest/processing/processing_fixture.h"

namespace {

using processing_test::CallCount;

// Runs audio post-processing components against the simulated driver and counts the settings
// writes that each action causes. One parameterised suite applies the same stopped, started and
// failed-write checks to seven stages; the fixtures after it cover index ranges, skipped writes
// and defaults of single components. Actions reach a component through the id in their top byte,
// while its state lives in global handles that are set by open and cleared by close. Tests
// therefore follow the order open, start, act, stop, close, and clear the call record before
// counting.
struct Stage {
    AAL_COMPONENT* component;
    const char* instance;
    // Points to the global rather than holding its value, because the table is built before open
    // has filled the handle.
    AAL_HANDLE* handle;
    uint32_t setNumber; // an action number that writes the settings
    const char* write;  // the driver call that writes them
};

// The instance names also become test names, so they must be unique and made of letters, digits
// and underscores.
const Stage kStages[] = {
    {&component_adv, "ADV", &hADV, 0, "NEXUS_AudysseyAdv_SetSettings"},
    {&component_abx, "ABX", &hABX, 0, "NEXUS_AudysseyAbx_SetSettings"},
    {&component_equalizer, "EQUALIZER", &hEqualizer, 0, "NEXUS_AudioEqualizer_SetSettings"},
    {&component_autolevel, "AUTOLEVEL", &hAutoLevel, 0, "NEXUS_AutoVolumeLevel_SetSettings"},
    {&component_srs, "SRS", &hSRS, 0, "NEXUS_TruSurroundHd_SetSettings"},
    {&component_studiosound, "STUDIO", &hStudioSound, 0, "NEXUS_StudioSound_SetSettings"},
    {&component_tru_volume, "TRU_VOLUME", &hTruVolume, 0, "NEXUS_TruVolume_SetSettings"},
};

// Opens and closes the component around each test but leaves it stopped, so that a test decides
// when actions begin to be served.
class StageTest : public ::testing::TestWithParam<Stage> {
protected:
    void SetUp() override {
        sim::Reset();
        AAL_COMPONENT* c = GetParam().component;
        ASSERT_EQ(c->open(c), 0);
    }
    void TearDown() override {
        AAL_COMPONENT* c = GetParam().component;
        // Stop comes before close even if the test has already stopped the stage, so a second stop
        // must do no harm. The handle is read through the pointer here because close sets it back
        // to null.
        c->stop(c, *GetParam().handle, GetParam().instance, nullptr);
        EXPECT_EQ(c->close(c), 0);
        EXPECT_EQ(*GetParam().handle, nullptr);
    }
    // Puts the component id in the top byte and the action number below it: id 0x16 with number 5
    // gives 0x16000005.
    KEST_RESULT Act(uint32_t number, uintptr_t w0) {
        return aal::Action((static_cast<uint32_t>(GetParam().component->id) << 24) | number, w0);
    }
};

TEST_P(StageTest, ActionsAreDroppedWhileStoppedAndServedWhileStarted) {
    const Stage& s = GetParam();
    AAL_COMPONENT* c = s.component;
    EXPECT_EQ(c->gethandle(s.instance), *s.handle);
    EXPECT_NE(*s.handle, nullptr);
    // Drops the calls recorded during open, so that the counts below belong to the actions alone.
    sim::ClearCalls();
    EXPECT_EQ(Act(s.setNumber, 1), 0);
    EXPECT_EQ(CallCount(s.write), 0u) << "a stopped stage takes no settings";

    ASSERT_EQ(c->start(c, *s.handle, s.instance, nullptr), 0);
    EXPECT_EQ(Act(s.setNumber, 1), 0);
    EXPECT_EQ(CallCount(s.write), 1u);

    ASSERT_EQ(c->stop(c, *s.handle, s.instance, nullptr), 0);
    // Sends 0 where the last served value was 1. With the same value, a missing write could also
    // come from a skip of unchanged settings.
    EXPECT_EQ(Act(s.setNumber, 0), 0);
    EXPECT_EQ(CallCount(s.write), 1u);
}

// The driver's result is translated: an injected 9 is reported as KEST_ERR_UNSUPPORTED, while an
// injected 5, the time-out, is reported as success.
TEST_P(StageTest, AFailedWriteIsTwelveAndATimeOutIsSuccess) {
    const Stage& s = GetParam();
    AAL_COMPONENT* c = s.component;
    ASSERT_EQ(c->start(c, *s.handle, s.instance, nullptr), 0);
    sim::Fail(s.write, 1, 9);
    EXPECT_EQ(Act(s.setNumber, 1), KEST_ERR_UNSUPPORTED);
    sim::Fail(s.write, 1, 5);
    EXPECT_EQ(Act(s.setNumber, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageTest, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.instance); });

// The base fixture opens and initialises the component without starting it, so each test calls
// Start before its first action.
class AdvTest : public processing_test::ComponentTest {
protected:
    AdvTest() : ComponentTest(component_adv) {}
    void Start() { ASSERT_EQ(component_adv.start(&component_adv, hADV, "ADV", nullptr), 0); }
    // Reads the driver directly instead of using the component's own get action, which replaces
    // some fields and so can't serve as the reference.
    NEXUS_AudysseyAdvSettings Current() {
        NEXUS_AudysseyAdvSettings s;
        NEXUS_AudysseyAdv_GetSettings(static_cast<NEXUS_AudysseyAdvHandle>(hADV), &s);
        return s;
    }
};

// A whole record is compared with the driver's current settings before it is written. The
// unchanged record causes no write, changing the volume to 42 causes one, and a null record is
// accepted with result 0.
TEST_F(AdvTest, WholeSettingsEqualToTheCurrentOnesAreNotWritten) {
    Start();
    NEXUS_AudysseyAdvSettings record = Current();
    sim::ClearCalls();
    EXPECT_EQ(aal::Action(0x1A00000E, &record), 0);
    EXPECT_EQ(CallCount("NEXUS_AudysseyAdv_SetSettings"), 0u);
    record.volume = 42;
    EXPECT_EQ(aal::Action(0x1A00000E, &record), 0);
    EXPECT_EQ(CallCount("NEXUS_AudysseyAdv_SetSettings"), 1u);
    EXPECT_EQ(Current().volume, 42);
    EXPECT_EQ(aal::Action(0x1A00000E, nullptr), 0);
}

TEST_F(AdvTest, GetSettingsHandsBackTheMeasuredLevels) {
    Start();
    ASSERT_EQ(aal::Action(0x1A00000D, 3, 77), 0); // configured level of channel 3
    NEXUS_AudysseyAdvStatus status{};
    // Gives channel i the level 100 + i, so channel 3 measures 103 and differs from its configured
    // 77.
    for (int i = 0; i < 8; ++i)
        status.chCalcLevel[i] = 100 + i;
    sim::nexus::SetAudysseyAdvStatus(static_cast<NEXUS_AudysseyAdvHandle>(hADV), status);
    NEXUS_AudysseyAdvSettings out{};
    ASSERT_EQ(aal::Action(0x1A00000F, &out), 0);
    // The returned record mixes two sources: measured levels from the status and the remaining
    // settings from the driver. The 77 stored in the driver must survive the read.
    EXPECT_EQ(out.chCalcLevel[3], 103);
    EXPECT_EQ(Current().chCalcLevel[3], 77);
    EXPECT_EQ(out.gainCompression, Current().gainCompression);
}

TEST_F(AdvTest, ChannelIndexesFromEightOnChangeNothing) {
    Start();
    const NEXUS_AudysseyAdvSettings before = Current();
    // 8 is the first index past the eight channels. The all-ones value would read as -1 in a
    // signed comparison and slip below the limit.
    for (uintptr_t index : {uintptr_t{8}, uintptr_t{9}, ~uintptr_t{0}}) {
        EXPECT_EQ(aal::Action(0x1A00000C, index, 5), 0);
        EXPECT_EQ(aal::Action(0x1A00000D, index, 5), 0);
    }
    const NEXUS_AudysseyAdvSettings after = Current();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    // Index 7 is the last valid channel, which shows that the limit is not one too low.
    EXPECT_EQ(aal::Action(0x1A00000C, 7, 5), 0);
    EXPECT_EQ(Current().chCalbGain[7], 5);
}

// Starts the equalizer as part of the setup, so its tests can send actions at once; a test of the
// stopped state has to stop it first.
class EqualizerTest : public processing_test::ComponentTest {
protected:
    EqualizerTest() : ComponentTest(component_equalizer) {}
    void SetUp() override {
        ComponentTest::SetUp();
        ASSERT_EQ(component_equalizer.start(&component_equalizer, hEqualizer, "EQUALIZER", nullptr), 0);
    }
    NEXUS_AudioEqualizerSettings Current() {
        NEXUS_AudioEqualizerSettings s;
        NEXUS_AudioEqualizer_GetSettings(static_cast<NEXUS_AudioEqualizerHandle>(hEqualizer), &s);
        return s;
    }
};

TEST_F(EqualizerTest, OpensWithItsDefaultsAndStartsOnlyForItsOwnHandle) {
    const NEXUS_AudioEqualizerSettings s = Current();
    EXPECT_EQ(s.mode, 1u);
    EXPECT_EQ(s.pairA, 4);
    EXPECT_EQ(s.pairB, 5);
    EXPECT_EQ(s.tone[0], 200);
    EXPECT_EQ(s.tone[3], 1000);
    EXPECT_TRUE(s.sevenBand.enabled);
    EXPECT_FALSE(s.flagPair.enabled);
    component_equalizer.stop(&component_equalizer, hEqualizer, "EQUALIZER", nullptr);
    // The address of a local serves as a handle that is not the equalizer's, and a start with it
    // must leave the started flag at 0.
    int other = 0;
    component_equalizer.start(&component_equalizer, &other, "EQUALIZER", nullptr);
    EXPECT_EQ(bEqualizerStarted, 0u);
}

// The first action brings the gains to 1 to 5, so the second finds them in place and must not
// reach the driver. The read action then returns the values through five pointers.
TEST_F(EqualizerTest, TheCurrentFiveGainsAreNotWrittenAgain) {
    ASSERT_EQ(aal::Action(0x16000005, 1, 2, 3, 4, 5), 0);
    sim::ClearCalls();
    EXPECT_EQ(aal::Action(0x16000005, 1, 2, 3, 4, 5), 0);
    EXPECT_EQ(CallCount("NEXUS_AudioEqualizer_SetSettings"), 0u);
    int32_t gains[5] = {};
    ASSERT_EQ(aal::Action(0x16000006, &gains[0], &gains[1], &gains[2], &gains[3], &gains[4]), 0);
    EXPECT_EQ(gains[4], 5);
}

TEST_F(EqualizerTest, IndexesBeyondTheTablesChangeNothing) {
    const NEXUS_AudioEqualizerSettings before = Current();
    // Numbers are decimal here and are joined to the component's 0x16000000 below, so 27 becomes
    // 0x1600001B.
    struct Case {
        uint32_t number;
        uintptr_t w0, w1, w2;
    } const cases[] = {
        {11, 7, 9, 0}, {13, 7, 9, 0}, {15, 100, 9, 0},           // section 7 and above
        {26, 9, 0, 0},                                           // more than 8 filters
        {27, 5, 0, 9}, {27, 0, 8, 9}, {27, 0, ~uintptr_t{0}, 9}, // coefficient row and entry
    };
    sim::ClearCalls();
    for (const Case& c : cases)
        EXPECT_EQ(aal::Action(0x16000000 | c.number, c.w0, c.w1, c.w2), 0) << c.number;
    EXPECT_EQ(CallCount("NEXUS_AudioEqualizer_SetSettings"), 0u);
    const NEXUS_AudioEqualizerSettings after = Current();
    // Comparing the whole record also catches a write that landed in a neighbouring field.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

    // Prefilled with 11 so that an untouched word can be recognised. Section 7 does not exist, so
    // word 0 keeps its 11, while the trailing value belongs to no section and is still delivered
    // in word 3.
    uint32_t words[4] = {11, 11, 11, 11};
    EXPECT_EQ(aal::Action(0x1600000A, 7, &words[0], &words[1], &words[2], &words[3]), 0);
    EXPECT_EQ(words[0], 11u) << "no section 7 to read";
    EXPECT_EQ(words[3], static_cast<uint32_t>(after.sevenBand.trailing));

    // Row 4, entry 7 is the last valid coefficient, and section 6 below is the last valid section;
    // both must get through.
    EXPECT_EQ(aal::Action(0x1600001B, 4, 7, -3), 0);
    EXPECT_EQ(Current().custom.coefficient[4][7], -3);
    EXPECT_EQ(aal::Action(0x1600000D, 6, 21), 0);
    EXPECT_EQ(Current().sevenBand.section[6][0], 21);
}

TEST_F(EqualizerTest, UnservedNumbersDoNothing) {
    sim::ClearCalls();
    // Numbers without a handler are answered with 0, so a caller can't tell from the result that
    // nothing happened.
    for (uint32_t number : {4u, 19u, 22u, 25u, 0x22u, 30u})
        EXPECT_EQ(aal::Action(0x16000000 | number, 3, 1), 0);
    EXPECT_EQ(CallCount("NEXUS_AudioEqualizer_SetSettings"), 0u);
}

TEST(AutoLevelTest, ConfigWritesTheBroadcastOrTheOtherSet) {
    sim::Reset();
    ASSERT_EQ(component_autolevel.open(&component_autolevel), 0);
    KEST_PATH_INFO info{};
    // HDMI comes first and RF second, so the second pass also shows that config replaces the
    // values left by the first. Config takes effect here without a start.
    for (int32_t type : {RUQ_INPUT_TYPE_HDMI, RUQ_INPUT_TYPE_RF}) {
        info.inputType = type;
        ASSERT_EQ(component_autolevel.config(&component_autolevel, hAutoLevel, &info), 0);
        NEXUS_AutoVolumeLevelSettings s;
        NEXUS_AutoVolumeLevel_GetSettings(static_cast<NEXUS_AutoVolumeLevelHandle>(hAutoLevel), &s);
        EXPECT_TRUE(s.enabled);
        const bool broadcast = type == RUQ_INPUT_TYPE_RF;
        // The first parameter is the same in both sets; the others checked below differ by input.
        EXPECT_EQ(s.parameter[0], -18);
        EXPECT_EQ(s.parameter[4], broadcast ? 25600 : 32736);
        EXPECT_EQ(s.parameter[5], broadcast ? 25600 : 32256);
        EXPECT_EQ(s.parameter[7], broadcast ? 1 : 4);
        EXPECT_EQ(s.parameter[9], broadcast ? 3 : 5);
    }
    component_autolevel.close(&component_autolevel);
}

TEST(MixerTest, MutesPlaybacksAndIgnoresOtherHandles) {
    sim::Reset();
    ASSERT_EQ(component_mixer.open(&component_mixer), 0);
    // The test puts its own device into a global handle, so the old values are kept and put back
    // at the end.
    AAL_HANDLE saved[2] = {hPlayback, hPlaybackHost};
    sim::Object* device = sim::Create("AudioPlayback", 13);
    auto playback = sim::AsHandle<NEXUS_AudioPlaybackHandle>(device);
    hPlayback = playback;
    ASSERT_EQ(aal::Action(AAL_ACTION_MIXER_MUTE_INPUT, playback, 1), 0);
    NEXUS_AudioPlaybackSettings s;
    NEXUS_AudioPlayback_GetSettings(playback, &s);
    EXPECT_TRUE(s.muted);
    sim::ClearCalls();
    // Its address stands for a handle that is no playback; the mixer must accept it without
    // touching the driver.
    int video = 0;
    EXPECT_EQ(aal::Action(AAL_ACTION_MIXER_MUTE_INPUT, &video, 1), 0);
    EXPECT_EQ(aal::Action(AAL_ACTION_MIXER_MUTE_INPUT, nullptr, 1), 0);
    EXPECT_EQ(aal::Action(0x21000002, playback, 0), 0);
    EXPECT_TRUE(sim::CallNames("NEXUS_").empty());
    // Restored before the device is destroyed, so that no global is left pointing to it.
    hPlayback = saved[0];
    hPlaybackHost = saved[1];
    sim::Destroy(device);
    component_mixer.close(&component_mixer);
}

} // namespace
