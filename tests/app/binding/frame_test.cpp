/*
 * Exercises the wrapper's general settings, from the animation count and the screen lock to
 * languages, country, register table and the resets. Results are read from the simulated
 * registers, the key store or the log of middleware calls, so a needless or missing call shows up
 * as well as a wrong value. The two larger reset tests clear the log after their setup, because
 * setup calls are logged too. A test that needs a store asks for it with WithStore, and resetting
 * everything has to work without one.
 */
#include "tests/support/binding/binding_fixture.h"

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

// The logged calls of exactly this name (Calls matches a prefix of the name).
std::vector<std::string> CallsOf(const std::string& name) {
    std::vector<std::string> out;
    // Asking for HGL_Reset by prefix would also return HGL_ResetRatingRegion, so a call is kept
    // when it is the bare name or the name followed by a space and its arguments.
    for (const std::string& call : sim::CallNames(name, true))
        if (call == name || call.rfind(name + " ", 0) == 0)
            out.push_back(call);
    return out;
}

TEST_F(BindingTest, AnimationCountNeverGoesBelowZero) {
    // A stop without a start returns zero. If it went to -1 instead, the next start would return 0
    // and the animation would not count as running.
    EXPECT_EQ(w_->StopAnimation(), 0);
    EXPECT_EQ(w_->StartAnimation(), 1);
    EXPECT_EQ(w_->StartAnimation(), 2);
    EXPECT_TRUE(w_->IsAnimating());
    w_->StopAnimation();
    w_->StopAnimation();
    EXPECT_EQ(w_->StopAnimation(), 0);
    EXPECT_FALSE(w_->IsAnimating());
}

TEST_F(BindingTest, ChannelNumbersPackBothWays) {
    EXPECT_EQ(Wrapper::UniteChannelNum(5, 1), 0x50001);
    // The major goes into the upper 16 bits and the minor into the lower, so 5 and 1 give 0x50001.
    // The minor has to be masked, or the sign bits of -1 would overwrite the major.
    EXPECT_EQ(Wrapper::UniteChannelNum(5, -1), 0x5FFFF);
    EXPECT_EQ(Wrapper::SplitChannelNum(0x5FFFF, true), 5);
    // The lower half is read back as a signed 16-bit number, so 0xFFFF is -1 and not 65535.
    EXPECT_EQ(Wrapper::SplitChannelNum(0x5FFFF, false), -1);
    EXPECT_EQ(Wrapper::SplitChannelNum(Wrapper::UniteChannelNum(-2, -2), true), -2);
}

TEST_F(BindingTest, OsdLockRefusesWithoutMiddlewareCall) {
    w_->SetOSDLock(true);
    // Takes away what was printed so far, so that the count below covers the three refused calls
    // alone.
    TakeOutput();
    EXPECT_EQ(w_->SetSource(0, 15), 1);
    EXPECT_EQ(w_->SetLanguage(2), 1);
    EXPECT_EQ(w_->SetCurrentTime(JqNew<Structures::LocalTime>()), 1);
    EXPECT_TRUE(Calls("HGL_SetSource").empty());
    EXPECT_TRUE(Calls("HGL_SetLocalTime").empty());
    EXPECT_EQ(JqGetLanguage(), 0);
    const std::string out = TakeOutput();
    size_t n = 0;
    for (size_t at = out.find("OSD is locked"); at != std::string::npos;
         at = out.find("OSD is locked", at + 1))
        ++n;
    EXPECT_EQ(n, 3u) << "one trace per refused call";
    w_->Initialize();
    EXPECT_EQ(w_->GetOSDLock(), 0) << "Initialize clears the lock";
}

TEST_F(BindingTest, MenuLanguageMapsToGuiLanguageAndRegisterCodes) {
    // The menu numbers its languages differently from the GUI: menu 2 is French and GUI language
    // 1, menu 1 is Spanish and GUI language 2. The unknown 7 falls back to English.
    struct Case {
        int32_t menu;
        XLangId gui;
        const char *two, *three;
    } cases[] = {{2, 1, "fr", "fre"}, {1, 2, "es", "spa"}, {0, 0, "en", "eng"}, {7, 0, "en", "eng"}};
    for (const auto& c : cases) {
        w_->SetMenuLanguage(c.menu);
        EXPECT_EQ(JqGetLanguage(), c.gui) << c.menu;
        EXPECT_EQ(sim::nusk::RegisterString("LANGUAGE_1"), c.two) << c.menu;
        EXPECT_EQ(sim::nusk::RegisterString("LANGUAGE_2"), c.three) << c.menu;
    }
}

TEST_F(BindingTest, MenuLanguageIsKeptInTheStore) {
    auto* store = WithStore();
    w_->OnSetMenuLanguage(1);
    EXPECT_EQ(store->GetInteger(S("Language")), 1);
    EXPECT_EQ(w_->OnGetMenuLanguage(), 1);
    // The count is taken after the first setting, so an equal count later shows that the repeated
    // one wrote nothing.
    const int puts = sim::nusk::RegisterPuts("LANGUAGE_1");
    w_->OnSetMenuLanguage(1);
    EXPECT_EQ(sim::nusk::RegisterPuts("LANGUAGE_1"), puts) << "an unchanged code is not written again";
}

TEST_F(BindingTest, CountryWritesEachCodeOnlyWhenItChanged) {
    w_->OnSetCountry(1);
    w_->OnSetCountry(1);
    EXPECT_EQ(sim::nusk::RegisterPuts("COUNTRY_2"), 1);
    EXPECT_EQ(sim::nusk::RegisterPuts("COUNTRY_3"), 1);
    EXPECT_EQ(sim::nusk::RegisterString("COUNTRY_2"), "CA");
    EXPECT_EQ(w_->OnGetCountry(), 1);
    // An index with no country of its own falls back to the USA, so 9 goes in and 0 comes back.
    w_->OnSetCountry(9);
    EXPECT_EQ(sim::nusk::RegisterString("COUNTRY_3"), "USA");
    EXPECT_EQ(w_->OnGetCountry(), 0);
    // The register is changed without the wrapper, so reading 2 shows that the getter works from
    // the register and not from a remembered index.
    sim::nusk::SetRegisterString("COUNTRY_3", "MEX");
    EXPECT_EQ(w_->OnGetCountry(), 2);
}

TEST_F(BindingTest, RegisterTableRoundTripsAndNotices) {
    w_->PutStringToRegisterTable(S("KEY"), S("value"));
    EXPECT_EQ(Text(w_->GetStringFromRegisterTable(S("KEY"))), u"value");
    EXPECT_EQ(Text(w_->GetStringFromRegisterTable(S("ABSENT"))), u"") << "a failed read is empty";
    w_->PutFloatToRegisterTable(S("GMT_OFFSET"), -5.5);
    EXPECT_DOUBLE_EQ(w_->GetFloatFromRegisterTable(S("GMT_OFFSET")), -5.5);
    w_->RegisterTableChangeNotify(S("LANGUAGE_1"), true);
    EXPECT_TRUE(sim::nusk::NoticeRegistered("LANGUAGE_1"));
    w_->RegisterTableChangeNotify(S("LANGUAGE_1"), false);
    EXPECT_FALSE(sim::nusk::NoticeRegistered("LANGUAGE_1"));
}

TEST_F(BindingTest, LongRegisterTextsAreCutToTheBuffer) {
    sim::nusk::SetRegisterString("LONG", std::string(300, 'x'));
    // 127 characters and a terminating zero fill 128 bytes; a longer text is shortened, not
    // refused.
    EXPECT_EQ(Text(w_->GetStringFromRegisterTable(S("LONG"))).size(), 127u);
}

TEST_F(BindingTest, StandbyPassesBothNumbers) {
    w_->Standby(0, 0);
    EXPECT_EQ(Calls("HGL_StandbyMode"), std::vector<std::string>{"HGL_StandbyMode 0 0"});
}

TEST_F(BindingTest, ResetSetupSetsTheClockTo2006) {
    w_->SetSleepTimer(30);
    w_->ResetSetup();
    EXPECT_EQ(w_->GetSleepTimer(), 0) << "the sleep timer stops";
    HGL_LOCAL_TIME t{};
    ASSERT_EQ(HGL_GetLocalTime(&t), 0);
    // The year counts from 1900 and the month from zero, so 106, 0 and 1 mean 1 January 2006, at
    // midnight.
    EXPECT_EQ(t.year, 106);
    EXPECT_EQ(t.mon, 0);
    EXPECT_EQ(t.mday, 1);
    EXPECT_EQ(t.hour + t.min + t.sec, 0);
}

TEST_F(BindingTest, ResetAllClearsKeysAndResetsTheSet) {
    auto* store = WithStore();
    // "Keep" is a key the reset has no reason to touch. It shows that keys are removed by name and
    // the store isn't simply emptied.
    for (const char* key : {"CB_List", "OnTimer_Day", "Password", "Language", "SourceLabel15", "Keep"})
        store->PutString(S(key), S("1"));
    // Country, language, animation count and window are moved away from their defaults first, so
    // the values expected below can come from the reset alone.
    w_->OnSetCountry(1);
    w_->SetMenuLanguage(2);
    w_->StartAnimation();
    w_->CurrentWindow = 1;
    sim::ClearCalls();
    EXPECT_EQ(w_->ResetAll(), 0);
    for (const char* key : {"CB_List", "OnTimer_Day", "Password", "SourceLabel15"})
        EXPECT_FALSE(store->IsStringExist(S(key))) << key;
    EXPECT_TRUE(store->IsStringExist(S("Keep")));
    EXPECT_TRUE(store->GetBool(S("TVForceOn")));
    EXPECT_EQ(sim::nusk::RegisterString("COUNTRY_3"), "USA");
    EXPECT_EQ(sim::nusk::RegisterString("LANGUAGE_2"), "eng");
    EXPECT_EQ(JqGetLanguage(), 0);
    EXPECT_EQ(w_->AnimationCount, 0);
    EXPECT_EQ(w_->CurrentWindow, 0);
    EXPECT_EQ(CallsOf("HGL_Reset"), std::vector<std::string>{"HGL_Reset 0"});
}

TEST_F(BindingTest, ResetAllResetsTheTopicsInOrder) {
    WithStore();
    w_->OnSetPlayclockIndex(3);
    sim::ClearCalls();
    EXPECT_EQ(w_->ResetAll(), 0);
    // Rating region, white balance and backlight curve, then the network applications, the
    // menu language and finally the middleware's own reset.
    std::vector<std::string> seen;
    // The trailing spaces in the names matter: without them "HGL_SetExtOemProperty" would also
    // match the PropertyRecord call and "HGL_Reset" the rating region call, and those would be
    // listed twice.
    for (const std::string& call : Calls(""))
        for (const char* name :
             {"HGL_ResetRatingRegion", "HGL_SetExtOemPropertyRecord", "HGL_SetExtOemProperty ",
              "NUSK_ResetConnectedApps", "HGL_SetUILanguage", "HGL_Reset "})
            if (call.rfind(name, 0) == 0)
                seen.push_back(name);
    EXPECT_EQ(seen, (std::vector<std::string>{"HGL_ResetRatingRegion", "HGL_SetExtOemPropertyRecord",
                                              "HGL_SetExtOemProperty ", "NUSK_ResetConnectedApps",
                                              "NUSK_ResetConnectedApps", "HGL_SetUILanguage", "HGL_Reset "}));
    EXPECT_EQ(Calls("NUSK_ResetConnectedApps"),
              (std::vector<std::string>{"NUSK_ResetConnectedApps 2", "NUSK_ResetConnectedApps 3"}));
    EXPECT_EQ(CallsOf("HGL_SetExtOemProperty"), std::vector<std::string>{"HGL_SetExtOemProperty 50 0"});
    EXPECT_EQ(w_->OnGetPlayclockIndex(), 0);
    EXPECT_EQ(w_->NetworkType, 0);
}

TEST_F(BindingTest, MenuLanguageReachesRatingsAndHdmiCec) {
    w_->SetMenuLanguage(2);
    // The middleware gets the three-letter code, the same form that goes into LANGUAGE_2.
    EXPECT_EQ(Calls("HGL_SetUILanguage"), std::vector<std::string>{"HGL_SetUILanguage fre"});
    EXPECT_FALSE(Calls("HGL_SetPreferredRatingLanguage").empty());
    EXPECT_EQ(Calls("HGL_SetPreferredRatingLanguage").front(), "HGL_SetPreferredRatingLanguage fre");
}

TEST_F(BindingTest, ResetAllWorksWithoutStore) {
    EXPECT_EQ(w_->ResetAll(), 0);
    EXPECT_EQ(sim::hgl::Count("Reset"), 1);
}

TEST_F(BindingTest, SourceNamesAreBoundedByTheTable) {
    EXPECT_EQ(Text(w_->GetSourceName(21)), u"VGA");
    // A negative id has to be caught as well as a large one, since either would index outside the
    // table.
    EXPECT_EQ(Text(w_->GetSourceName(-1)), u"Unknown") << "LastSource -1 has no name";
    EXPECT_EQ(Text(w_->GetSourceName(26)), u"Unknown");
    EXPECT_EQ(Text(w_->GetSourceName(30)), u"Unknown");
}

} // namespace
} // namespace binding_test
