/*
 * Checks the sound getters, setters and audio helpers of the wrapper w_ against a simulated HGL
 * middleware. A test seeds values, services or failures in the simulator, calls the wrapper, then
 * compares the logged HGL calls, the simulator's values or the wrapper's own fields with what it
 * expects. The log keeps growing until it is cleared, so the tests clear it between seeding and
 * the calls they want to judge. Several tests set the OSD lock or a failure to see which calls are
 * held back and which default comes out.
 */
#include "app/SkinBin/Sound.h"
#include "platform/hgl/hgl_picture_sim.h"
#include "platform/hgl/hgl_sound_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstring>
#include <functional>
#include <string>

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;
using V = std::vector<std::string>;

class SoundTest : public BindingTest {
protected:
    // The equaliser preset the middleware holds, then a clean call log.
    void Preset(int32_t preset) {
        // The value goes straight into the simulator and through no wrapper setter, so the
        // wrapper's fields stay as earlier calls left them.
        sim::hgl::SetValue("EqualizerPreset", preset);
        sim::ClearCalls();
    }
    // A channel of the default cable map on the tuner: 3-0 analog, 5-1 digital.
    void On(int32_t major, int32_t minor) {
        Tune(major, minor);
        // Cleared after tuning, so that a later Calls() holds only what the test itself causes.
        sim::ClearCalls();
    }
};

using W = SkinBin::Wrapper;

// Every property whose getter reads back what its setter sent, through the reference a widget uses.
TEST_F(SoundTest, EveryPropertyReadsBackThroughItsReference) {
    // The values are ones that survive the round trip. Mute uses 1, for example, because its
    // getter answers 1 for other mute values too. Some rows share one middleware value:
    // EqualizerPreset leaves 4, DynamicBassBoost 2 keeps it at 4 and VoiceEnhancement 1 turns it
    // into 5. Reading a row back before the next one is set keeps them from disturbing each other.
    const struct {
        const char* name;
        XRef ref;
        int32_t value;
    } kRows[] = {
        {"Volume", JqRef<&W::OnGetVolume, &W::OnSetVolume>(w_), 45},
        {"Mute", JqRef<&W::OnGetMute, &W::OnSetMute>(w_), 1},
        {"Balance", JqRef<&W::OnGetBalance, &W::OnSetBalance>(w_), -10},
        {"Bass", JqRef<&W::OnGetBass, &W::OnSetBass>(w_), 8},
        {"Treble", JqRef<&W::OnGetTreble, &W::OnSetTreble>(w_), 9},
        {"EqualizerPreset", JqRef<&W::OnGetEqualizerPreset, &W::OnSetEqualizerPreset>(w_), 4},
        {"MTS", JqRef<&W::OnGetMTS, &W::OnSetMTS>(w_), 2},
        {"DigitalPreference", JqRef<&W::OnGetDigitalPreference, &W::OnSetDigitalPreference>(w_), 2},
        {"AutoVolumeLevel", JqRef<&W::OnGetAutoVolumeLevel, &W::OnSetAutoVolumeLevel>(w_), 1},
        {"MutePreference", JqRef<&W::OnGetMutePreference, &W::OnSetMutePreference>(w_), 1},
        {"SpdifFormat", JqRef<&W::OnGetSpdifFormat, &W::OnSetSpdifFormat>(w_), 2},
        {"DynamicVolume", JqRef<&W::OnGetDynamicVolume, &W::OnSetDynamicVolume>(w_), 3},
        {"AudysseyEQ", JqRef<&W::OnGetAudysseyEQ, &W::OnSetAudysseyEQ>(w_), 1},
        {"SSTruSurround", JqRef<&W::OnGetSSTruSurround, &W::OnSetSSTruSurround>(w_), 1},
        {"SSTruVolume", JqRef<&W::OnGetSSTruVolume, &W::OnSetSSTruVolume>(w_), 1},
        {"SRSTruSurround", JqRef<&W::OnGetSRSTruSurround, &W::OnSetSRSTruSurround>(w_), 1},
        {"SRSTruVolume", JqRef<&W::OnGetSRSTruVolume, &W::OnSetSRSTruVolume>(w_), 1},
        {"LipSync", JqRef<&W::OnGetLipSync, &W::OnSetLipSync>(w_), 60},
        {"MTSKey", JqRef<&W::OnGetMTSKey, &W::OnSetMTSKey>(w_), 0},
        {"MTSKeyDigital", JqRef<&W::OnGetMTSKeyDigital, &W::OnSetMTSKeyDigital>(w_), 1},
        {"DigitalAudioOutput", JqRef<&W::OnGetDigitalAudioOutput, &W::OnSetDigitalAudioOutput>(w_), 1},
        {"DynamicRangeControl", JqRef<&W::OnGetDynamicRangeControl, &W::OnSetDynamicRangeControl>(w_), 1},
        {"DynamicBassBoost", JqRef<&W::OnGetDynamicBassBoost, &W::OnSetDynamicBassBoost>(w_), 2},
        {"VoiceEnhancement", JqRef<&W::OnGetVoiceEnhancement, &W::OnSetVoiceEnhancement>(w_), 1},
        {"AudioEffect", JqRef<&W::OnGetAudioEffect, &W::OnSetAudioEffect>(w_), 2},
        {"Max_Volume_Setup", JqRef<&W::OnGetMax_Volume_Setup, &W::OnSetMax_Volume_Setup>(w_), 80},
        {"ColorTemperature", JqRef<&W::OnGetColorTemperature, &W::OnSetColorTemperature>(w_), 2},
        {"ColorManager", JqRef<&W::OnGetColorManager, &W::OnSetColorManager>(w_), 1},
        {"StaticGamma", JqRef<&W::OnGetStaticGamma, &W::OnSetStaticGamma>(w_), -2},
        {"Red_Gain", JqRef<&W::OnGetRed_Gain, &W::OnSetRed_Gain>(w_), 120},
        {"Green_Offset", JqRef<&W::OnGetGreen_Offset, &W::OnSetGreen_Offset>(w_), -5},
        {"SRV_Green_Offset", JqRef<&W::OnGetSRV_Green_Offset, &W::OnSetSRV_Green_Offset>(w_), 7},
        {"RGBFilterGreen", JqRef<&W::OnGetRGBFilterGreen, &W::OnSetRGBFilterGreen>(w_), 1},
        {"MagentaSaturation", JqRef<&W::OnGetMagentaSaturation, &W::OnSetMagentaSaturation>(w_), -20},
        {"WB_Ire", JqRef<&W::OnGetWB_Ire, &W::OnSetWB_Ire>(w_), 5},
    };
    // The pass without a store has to come first, because once WithStore() has run the persistent
    // properties go to the store.
    for (bool store : {false, true}) {
        if (store)
            WithStore();
        for (const auto& r : kRows) {
            JqOnSet<int32_t>(r.ref, r.value);
            EXPECT_EQ(JqOnGet<int32_t>(r.ref), r.value) << r.name << (store ? " with store" : "");
        }
    }
}

TEST_F(SoundTest, EqualizerPresetCarriesBassBoostAndVoice) {
    // For presets 0 to 5 the preset is 2 x bass + voice, so 5 reads as boost 2 with voice 1.
    // Values outside that range, here 6 and -1, read like preset 1: no boost, voice on.
    const struct {
        int32_t preset, bass, voice;
    } kRead[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}, {4, 2, 0}, {5, 2, 1}, {6, 0, 1}, {-1, 0, 1}};
    for (const auto& r : kRead) {
        Preset(r.preset);
        EXPECT_EQ(w_->OnGetDynamicBassBoost(), r.bass) << r.preset;
        EXPECT_EQ(w_->OnGetVoiceEnhancement(), r.voice) << r.preset;
    }

    Preset(3);
    // Preset 3 is boost 1 with voice 1. Changing one half must keep the other: boost 2 gives 2 x 2
    // + 1 = 5, and voice 0 after that gives 2 x 2 + 0 = 4.
    w_->OnSetDynamicBassBoost(2);
    EXPECT_EQ(sim::hgl::Value("EqualizerPreset"), 5) << "voice kept on";
    w_->OnSetVoiceEnhancement(0);
    EXPECT_EQ(sim::hgl::Value("EqualizerPreset"), 4) << "bass boost kept high";
    // No preset exists for boost 7, so 0 is sent, while the field below still holds 7.
    w_->OnSetDynamicBassBoost(7);
    EXPECT_EQ(sim::hgl::Value("EqualizerPreset"), 0) << "an unknown boost";
    EXPECT_EQ(w_->DynamicBassBoost, 7) << "the setter keeps its own value";

    // Voice 2 is neither off nor on and sends preset 0 whatever boost was set before. The log is
    // compared as a whole, so the call must go out exactly once, even when the preset is 0
    // already.
    for (int32_t preset = 0; preset <= 5; ++preset) {
        Preset(preset);
        w_->OnSetVoiceEnhancement(2);
        EXPECT_EQ(Calls("HGL_SetEqualizerPreset"), V{"HGL_SetEqualizerPreset 0"}) << preset;
    }
}

TEST_F(SoundTest, VolumeUnmutesFirst) {
    sim::hgl::SetValue("Mute", 1);
    w_->OnSetVolume(20);
    // Calls() selects by the beginning of the name, so reads are left out here. The order counts:
    // the unmute comes before the new volume. The extra parentheses around V{...} are needed
    // because the preprocessor would otherwise split the macro argument at the comma between the
    // braces.
    EXPECT_EQ(Calls("HGL_Set"), (V{"HGL_SetMute 8 0", "HGL_SetVolume 20"}));
    EXPECT_EQ(w_->OnGetMute(), 0);

    sim::ClearCalls();
    w_->OnSetVolume(21);
    EXPECT_EQ(Calls("HGL_Set"), V{"HGL_SetVolume 21"}) << "not muted: the volume alone";

    // A mute value other than 0 and 1, to show that the getter reduces it to 1.
    sim::hgl::SetValue("Mute", 3);
    EXPECT_EQ(w_->OnGetMute(), 1) << "any mute reads as 1";
    w_->SetOSDLock(true);
    sim::ClearCalls();
    w_->OnSetVolume(30);
    EXPECT_TRUE(Calls("HGL_Set").empty()) << "unmute and volume both refused";
    // The fields move although nothing was sent: Volume becomes 30 and Mute 0, while the
    // middleware still holds mute 3.
    EXPECT_EQ(w_->Volume, 30);
    EXPECT_EQ(w_->Mute, 0);
}

TEST_F(SoundTest, GuardedSettersStopAtTheOsdLock) {
    const struct {
        const char* call;
        std::function<void(SkinBin::Wrapper*)> set;
        // True when the setter must send nothing under the OSD lock, false when its call must
        // still go out once.
        bool guarded;
    } kRows[] = {
        {"HGL_SetMute", [](auto* w) { w->OnSetMute(1); }, true},
        {"HGL_SetBalance", [](auto* w) { w->OnSetBalance(4); }, true},
        {"HGL_SetBass", [](auto* w) { w->OnSetBass(4); }, true},
        {"HGL_SetTreble", [](auto* w) { w->OnSetTreble(4); }, true},
        {"HGL_SetPreferredAudioDecodeMode", [](auto* w) { w->OnSetMTS(2); }, true},
        {"HGL_SetMuteExtOutput", [](auto* w) { w->OnSetMutePreference(1); }, true},
        {"HGL_SetAudioDecodeMode", [](auto* w) { w->OnSetMTSKey(2); }, true},
        {"HGL_SetEqualizerPreset", [](auto* w) { w->OnSetEqualizerPreset(3); }, false},
        {"HGL_SetPreferredAudioLanguage", [](auto* w) { w->OnSetDigitalPreference(1); }, false},
        {"HGL_SetVolumeLevelling", [](auto* w) { w->OnSetAutoVolumeLevel(1); }, false},
        {"HGL_SetSpdifFormat", [](auto* w) { w->OnSetDigitalAudioOutput(2); }, false},
        {"HGL_SetAudioService", [](auto* w) { w->OnSetMTSKeyDigital(1); }, false},
        {"HGL_SetDolbyDRC", [](auto* w) { w->OnSetDynamicRangeControl(1); }, false},
    };
    // Set once before the loop; the lock holds for all the rows.
    w_->SetOSDLock(true);
    for (const auto& r : kRows) {
        // Names match by their beginning, so HGL_SetMute would also count an HGL_SetMuteExtOutput
        // left over from another row. Clearing for each row keeps the counts apart.
        sim::ClearCalls();
        r.set(w_);
        EXPECT_EQ(Calls(r.call).size(), r.guarded ? 0u : 1u) << r.call;
    }
}

TEST_F(SoundTest, SettersSendTheirValues) {
    sim::hgl::SetValue("Mute", 1);
    w_->OnSetMute(5);
    w_->OnSetBalance(-7);
    w_->OnSetAutoVolumeLevel(9);
    w_->OnSetMutePreference(4);
    w_->OnSetAudysseyEQ(3);
    w_->OnSetLipSync(120);
    w_->OnSetDynamicRangeControl(6);
    // On/off settings are sent as 1 for these non-zero inputs (5, 9, 4, 3 and 6), while the
    // balance of -7 and the delay of 120 pass through as given. The mute goes out although the
    // middleware was muted already.
    EXPECT_EQ(Calls("HGL_Set"),
              (V{"HGL_SetMute 8 1", "HGL_SetBalance -7", "HGL_SetVolumeLevelling 1", "HGL_SetMuteExtOutput 1",
                 "HGL_SetAEQ 1", "HGL_SetAdditionalAudioDelay 120", "HGL_SetDolbyDRC 1"}));
    EXPECT_EQ(w_->Mute, 5) << "the field keeps the value as given";
}

TEST_F(SoundTest, GettersKeepTheirDefaultsWhenTheMiddlewareFails) {
    const struct {
        const char* call;
        std::function<int32_t(SkinBin::Wrapper*)> get;
        // stored is what the middleware holds, answer what the getter makes of it, and failed what
        // it returns when the read fails. Volume levelling stored as 7 answers 1, for example, and
        // TruVolume stored as -4 answers 0.
        int32_t stored, answer, failed;
    } kRows[] = {
        {"HGL_GetVolume", [](auto* w) { return w->OnGetVolume(); }, 40, 40, 33},
        {"HGL_GetMute", [](auto* w) { return w->OnGetMute(); }, 2, 1, 0},
        {"HGL_GetBass", [](auto* w) { return w->OnGetBass(); }, -3, -3, 0},
        {"HGL_GetPreferredAudioDecodeMode", [](auto* w) { return w->OnGetMTS(); }, 2, 2, 1},
        {"HGL_GetAudioDecodeMode", [](auto* w) { return w->OnGetMTSKey(); }, 0, 0, 1},
        {"HGL_GetCurrentAudioService", [](auto* w) { return w->OnGetMTSKeyDigital(); }, 2, 2, 0},
        {"HGL_GetVolumeLevelling", [](auto* w) { return w->OnGetAutoVolumeLevel(); }, 7, 1, 0},
        {"HGL_GetMuteExtOutput", [](auto* w) { return w->OnGetMutePreference(); }, 7, 1, 0},
        {"HGL_GetTruSurround", [](auto* w) { return w->OnGetSRSTruSurround(); }, 4, 1, 0},
        {"HGL_GetStudioSoundTruVolume", [](auto* w) { return w->OnGetSSTruVolume(); }, -4, 0, 0},
        {"HGL_GetAudDynamicVolume", [](auto* w) { return w->OnGetDynamicVolume(); }, 3, 3, 0},
        {"HGL_GetDolbyDRC", [](auto* w) { return w->OnGetDynamicRangeControl(); }, 9, 1, 0},
        {"HGL_GetSpdifFormat", [](auto* w) { return w->OnGetDigitalAudioOutput(); }, 2, 2, 0},
    };
    for (const auto& r : kRows) {
        // Dropping the seven characters of "HGL_Get" leaves the simulator's name for the value:
        // "HGL_GetVolume" becomes "Volume".
        const std::string row = std::string(r.call).substr(7);
        sim::hgl::SetValue(row, r.stored);
        EXPECT_EQ(r.get(w_), r.answer) << r.call;
        // The failing read follows a good one on purpose: the volume has just been read as 40, and
        // must now come back as the default 33 and not as the last good value.
        sim::FailAlways(r.call, 1);
        EXPECT_EQ(r.get(w_), r.failed) << r.call << " failing";
        // Without this, HGL_GetAudDynamicVolume would still fail when it is read once more after
        // the loop.
        sim::ClearFailures();
    }
    sim::hgl::SetValue("AudDynamicVolume", 6);
    // The returned value is dropped; what counts is that the getter also writes the field.
    w_->OnGetDynamicVolume();
    EXPECT_EQ(w_->DynamicVolume, 6) << "caching getter";
}

TEST_F(SoundTest, PreferredLanguageTravelsAsThreeLetterCode) {
    // Languages 0 to 2 have codes of their own; other numbers, such as 7 and -1, are sent as
    // "eng".
    const struct {
        int32_t language;
        const char* code;
    } kSend[] = {{0, "eng"}, {1, "spa"}, {2, "fre"}, {7, "eng"}, {-1, "eng"}};
    for (const auto& s : kSend) {
        w_->OnSetDigitalPreference(s.language);
        EXPECT_EQ(sim::hgl::PreferredAudioLanguage(), s.code) << s.language;
    }
    const struct {
        const char* code;
        int32_t language;
    } kRead[] = {{"eng", 0}, {"spa", 1}, {"fre", 2}, {"ger", 0}, {"", 0}};
    for (const auto& r : kRead) {
        // Seeded directly, because a code such as "ger" is none that the setter sends. It reads as
        // language 0.
        sim::hgl::SetPreferredAudioLanguage(r.code);
        EXPECT_EQ(w_->OnGetDigitalPreference(), r.language) << r.code;
    }
    // "fre" would read as 2, so the 0 below can come only from the failed call.
    sim::hgl::SetPreferredAudioLanguage("fre");
    sim::FailAlways("HGL_GetPreferredAudioLanguage", 1);
    EXPECT_EQ(w_->OnGetDigitalPreference(), 0);
}

TEST_F(SoundTest, DecodeModeFollowsPictureInPicture) {
    w_->OnSetMTS(2);
    w_->SetAudioDecodeMode(0);
    // With a single window OnSetMTS() sends only the preferred mode, so the one decode call here
    // belongs to SetAudioDecodeMode().
    EXPECT_EQ(Calls("HGL_SetAudioDecodeMode"), V{"HGL_SetAudioDecodeMode 0 0"});
    HGL_SetDualWindow(1);
    // HGL_SetDualWindow also begins with HGL_Set, so the log is cleared after it.
    sim::ClearCalls();
    w_->OnSetMTS(1);
    w_->SetAudioDecodeMode(2);
    // The first number is the window, the second the mode. With two windows OnSetMTS(1) also sets
    // window 1 directly, and SetAudioDecodeMode(2) sets window 0 and then window 1.
    EXPECT_EQ(Calls("HGL_Set"), (V{"HGL_SetPreferredAudioDecodeMode 1", "HGL_SetAudioDecodeMode 1 1",
                                   "HGL_SetAudioDecodeMode 0 2", "HGL_SetAudioDecodeMode 1 2"}));
}

TEST_F(SoundTest, ReceptionFlagsAreSeparate) {
    sim::hgl::SetAudioReception(false, true);
    EXPECT_FALSE(w_->IsStereo_Present());
    EXPECT_TRUE(w_->IsSAP_Present());
    // The simulator still reports SAP as present, so the false comes from the failed read.
    sim::FailAlways("HGL_GetAudioReceptionInfo", 1);
    EXPECT_FALSE(w_->IsSAP_Present());
}

TEST_F(SoundTest, AudioServiceLanguageMustBeThreeLetters) {
    // Only a code of exactly three letters comes back: "en" has two and "engl" has four, and both
    // give nullptr.
    sim::hgl::SetAudioServices(0, {"eng", "en", "engl", "spanish!", "spa"});
    EXPECT_EQ(Text(w_->GetAudioServiceLang(0)), u"eng");
    EXPECT_EQ(w_->GetAudioServiceLang(1), nullptr);
    EXPECT_EQ(w_->GetAudioServiceLang(2), nullptr);
    EXPECT_EQ(w_->GetAudioServiceLang(3), nullptr) << "a full field without its zero";
    EXPECT_EQ(w_->GetAudioServiceLang(9), nullptr) << "no such service";
    // Index 4 comes after three refused entries, which must not hide a good one behind them.
    EXPECT_EQ(Text(w_->GetAudioServiceLang(4)), u"spa");
}

TEST_F(SoundTest, CurrentAudioServiceRecord) {
    // A negative index is answered with the default texts, without asking the middleware.
    auto* fresh = w_->GetCurrentAudioServiceInfo(-1);
    EXPECT_EQ(Text(fresh->Language), u"WBC");
    EXPECT_EQ(Text(fresh->Text), u"WBC");
    EXPECT_TRUE(Calls("HGL_GetCurrentAudioServiceInfo").empty());

    HGL_CURRENT_AUDIO_SERVICE_INFO r{};
    std::memset(r.language, 'x', sizeof r.language); // the whole field, no zero
    std::memcpy(r.text, "AC3!", 4);
    // Three different numbers show which source feeds which field: codingType goes to AudioFormat,
    // word72 to ChannelMode and word76 to Extra.
    r.codingType = 4;
    r.word72 = 2;
    r.word76 = 9;
    sim::hgl::SetCurrentAudioServiceInfo(1, r);
    auto* info = w_->GetCurrentAudioServiceInfo(1);
    // No zero ends the language, so the conversion must stop by itself at the field's 64
    // characters; going further would read bytes that belong to other members.
    EXPECT_EQ(Text(info->Language), std::u16string(64, u'x'));
    EXPECT_EQ(Text(info->Text), u"AC3!");
    EXPECT_EQ(info->AudioFormat, 4);
    EXPECT_EQ(info->ChannelMode, 2);
    EXPECT_EQ(info->Extra, 9);

    // The same index was just read with success, so the default text shows that a failure does not
    // leave the 64 letters in place.
    sim::FailAlways("HGL_GetCurrentAudioServiceInfo", 1);
    EXPECT_EQ(Text(w_->GetCurrentAudioServiceInfo(1)->Language), u"WBC");
}

TEST_F(SoundTest, AudioBannerText) {
    // On an analog channel the text comes from the preferred decode mode; mode 5 has no name and
    // gives the "NOT AVAILABLE" text.
    On(3, 0);
    const struct {
        int32_t mode;
        const char16_t* text;
    } kAnalog[] = {{0, u"Mono"}, {1, u"Stereo"}, {2, u"SAP"}, {5, u"NOT AVAILABLE"}};
    for (const auto& a : kAnalog) {
        sim::hgl::SetValue("PreferredAudioDecodeMode", a.mode);
        EXPECT_EQ(Text(w_->GetAutoAudioName()), a.text) << a.mode;
    }
    // On a digital channel the text comes from the language of the current audio service. Service
    // 2 is "de", which has only two letters, so the general word is used.
    On(5, 1);
    sim::hgl::SetAudioServices(0, {"eng", "spa", "de"});
    sim::hgl::SetValue("CurrentAudioService", 1);
    EXPECT_EQ(Text(w_->GetAutoAudioName()), u"Spanish") << "the language's name, not its code";
    sim::hgl::SetValue("CurrentAudioService", 2);
    EXPECT_EQ(Text(w_->GetAutoAudioName()), u"Audio") << "no three-letter language";

    HGL_SetSource(0, 15);
    EXPECT_EQ(Text(w_->GetAutoAudioName()), u"NOT AVAILABLE") << "not a tuner";
    // Under the lock the answer is a null pointer and no text at all, so it is compared without
    // Text().
    w_->SetOSDLock(true);
    EXPECT_EQ(w_->GetAutoAudioName(), nullptr);
}

TEST_F(SoundTest, AudioKeySteps) {
    On(3, 0);
    // The analog key steps through modes 0 to 2, so the step after 2 wraps to 0.
    sim::hgl::SetValue("PreferredAudioDecodeMode", 2);
    w_->AutoAudioSwitch();
    EXPECT_EQ(sim::hgl::Value("PreferredAudioDecodeMode"), 0) << "SAP to mono";
    sim::hgl::SetValue("PreferredAudioDecodeMode", -4);
    w_->AutoAudioSwitch();
    EXPECT_EQ(sim::hgl::Value("PreferredAudioDecodeMode"), 0) << "an odd middleware mode stays in range";

    On(5, 1);
    sim::hgl::SetAudioServices(0, {"eng", "spa", "fre"});
    sim::hgl::SetValue("CurrentAudioService", 2);
    w_->AutoAudioSwitch();
    // Service 2 is the last of three, so the step wraps to service 0, the second number of the
    // call.
    EXPECT_EQ(Calls("HGL_SetAudioService"), V{"HGL_SetAudioService 0 0"});

    sim::hgl::SetAudioServices(0, {"eng"});
    sim::ClearCalls();
    w_->AutoAudioSwitch();
    EXPECT_TRUE(Calls("HGL_Set").empty()) << "one service: nothing to step to";

    // Two services are given again, so that the empty log below is due to the source and not to
    // having a single service.
    sim::hgl::SetAudioServices(0, {"eng", "spa"});
    HGL_SetSource(0, 15);
    // HGL_SetSource begins with HGL_Set as well and must not count as a step.
    sim::ClearCalls();
    w_->AutoAudioSwitch();
    EXPECT_TRUE(Calls("HGL_Set").empty()) << "not a tuner";
}

TEST_F(SoundTest, ResetAudioRunsEveryStepAndUnmutes) {
    sim::hgl::SetValue("Mute", 1);
    sim::hgl::SetPreferredAudioLanguage("fre");
    // The first step fails with code 4, and the steps after it must run all the same.
    sim::Fail("HGL_SetPreferredAudioDecodeMode", 1, 4);
    // Throws away what was printed so far, so that the search below sees only the output of
    // ResetAudio().
    TakeOutput();
    w_->ResetAudio();
    EXPECT_EQ(Calls("HGL_"), (V{"HGL_SetPreferredAudioDecodeMode 1", "HGL_SetPreferredAudioLanguage eng",
                                "HGL_ResetAudioDefaults", "HGL_GetMute", "HGL_SetMute 8 0"}));
    EXPECT_NE(TakeOutput().find("HGL_SetPreferredAudioDecodeMode returned error: 4\n"), std::string::npos);
    EXPECT_EQ(sim::hgl::PreferredAudioLanguage(), "eng");

    sim::ClearCalls();
    // The first reset has unmuted the sound. Without muting it again, a missing HGL_SetMute would
    // prove nothing, since there would be nothing to unmute.
    sim::hgl::SetValue("Mute", 1);
    sim::FailAlways("HGL_GetMute", 2);
    w_->ResetAudio();
    EXPECT_TRUE(Calls("HGL_SetMute").empty()) << "ends at the failed mute read";
    EXPECT_NE(TakeOutput().find("HGL_GetMute returned error: 2\n"), std::string::npos);
}

TEST_F(SoundTest, DrcFailureIsPrinted) {
    // Empties the captured output first, so the message found below must come from this setter.
    TakeOutput();
    sim::FailAlways("HGL_SetDolbyDRC", 3);
    w_->OnSetDynamicRangeControl(1);
    EXPECT_NE(TakeOutput().find("HGL_SetDolbyDRC failed with result code 3"), std::string::npos);
}

TEST_F(SoundTest, PersistentSoundKeys) {
    w_->OnSetAudioEffect(2);
    EXPECT_EQ(w_->OnGetAudioEffect(), 2) << "without a store: the field";
    auto* store = WithStore();
    w_->OnSetAudioEffect(3);
    w_->OnSetMax_Volume_Setup(60);
    EXPECT_EQ(store->GetInteger(S("AudioEffect")), 3);
    EXPECT_EQ(store->GetInteger(S("MaxVolSetupDefault")), 60);
    // Changed in the store behind the wrapper's back: the getter must answer 45 from the store and
    // not the 60 that was set through the wrapper.
    store->PutInteger(S("MaxVolSetupDefault"), 45);
    EXPECT_EQ(w_->OnGetMax_Volume_Setup(), 45);
}

TEST_F(SoundTest, HalfMuteIsPathPropertyOfTheCurrentWindow) {
    w_->SetHalfMute(1);
    EXPECT_EQ(sim::hgl::PathProperty(0, HGL_EXT_PATH_HALF_MUTE), 1);
    // 7 comes back unchanged, unlike OnGetMute(), which reduces non-zero values to 1.
    sim::hgl::SetPathProperty(0, HGL_EXT_PATH_HALF_MUTE, 7);
    EXPECT_EQ(w_->GetHalfMute(), 7);
    // The property still holds 7, so the 0 is the answer to a failed read.
    sim::FailAlways("HGL_GetExtOemPathProperty", 1);
    EXPECT_EQ(w_->GetHalfMute(), 0);
}

} // namespace
} // namespace binding_test
