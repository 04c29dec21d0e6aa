// The WLAN security methods and key rules, and the manual wireless dialog that builds a join
// request by hand over the binding and the middleware stand-in: each connecting mode's method, the
// key-pad results with their error screens, the open-network question and the greying.
#include "app/Network/AssistedPages.h"
#include "app/Network/ErrorPages.h"
#include "app/Network/Security.h"
#include "app/Network/WirelessAdvanced.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/NonMenuSystem/OptionDialogs.h"
#include "platform/hgl/hgl_record_sim.h"
#include "app/Network/ConnectionTest.h"
#include "tests/app/Network/network_fixture.h"

#include <string>

namespace binding_test {
namespace {

XString S(const std::string& s) {
    return JqNewStringAnsi(s.c_str());
}

TEST(KeyRules, EveryMethodByLengthAndHex) {
    const std::string hex10 = "0123456789", hex26 = "0123456789abcdefABCDEF0123";
    const std::string hex64 = std::string(32, 'a') + std::string(32, '9');
    struct Case {
        std::string key;
        bool wep, wpa, other;
    } cases[] = {
        {"", false, false, true},
        {"abcde", true, false, true},
        {"abcdef", false, false, true},
        {"abcdefg", false, false, true},
        {"abcdefgh", false, true, true},
        {hex10, true, true, true},
        {"ghijklmnop", false, true, true},
        {"ABCDEF0a9b", true, true, true},
        {"a b c d e f g", true, true, true},
        {hex26, true, true, true},
        {std::string(25, 'a') + "g", false, true, true},
        {std::string(63, '#'), false, true, true},
        {hex64, false, true, true},
        {std::string(63, 'a') + "x", false, false, true},
        {std::string(65, 'a'), false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Network::CheckKey(1, S(c.key)), c.wep) << "WEP " << c.key.size() << " " << c.key;
        for (int m = 2; m <= 5; ++m)
            EXPECT_EQ(Network::CheckKey(m, S(c.key)), c.wpa) << "method " << m << " " << c.key.size();
        for (int m : {-1, 0, 6})
            EXPECT_EQ(Network::CheckKey(m, S(c.key)), c.other) << "method " << m;
    }
    EXPECT_FALSE(Network::IsKeyHex(S("")));
    EXPECT_TRUE(Network::IsKeyHex(S("09afAF")));
    EXPECT_FALSE(Network::IsKeyHex(S("09afg")));
}

TEST(KeyRules, PairsAndMethods) {
    // Every pair of authentication and encryption choices, Unsupported included.
    const int8_t expect[4][5] = {
        {0, 1, 6, 6, 6}, // Open/Shared: None, WEP
        {6, 6, 3, 2, 6}, // WPA-PSK: TKIP, AES
        {6, 6, 5, 4, 6}, // WPA2-PSK
        {6, 6, 6, 6, 6}, // Unsupported
    };
    for (int a = 0; a < 4; ++a)
        for (int e = 0; e < 5; ++e)
            EXPECT_EQ(Network::MethodOfPair(a, e), expect[a][e]) << a << "," << e;
    for (int m = 0; m <= 6; ++m)
        EXPECT_EQ(Network::MethodOfPair(Network::kAuthenticationTable[m], Network::kEncryptionTable[m]), m);
    EXPECT_EQ(Network::MethodIndex(-1), 6);
    EXPECT_EQ(Network::MethodIndex(7), 6);
    EXPECT_EQ(Network::CheckLabel(Network::LabelRow::Name, 4, S(std::string(32, 'n'))), 1);
    EXPECT_EQ(Network::CheckLabel(Network::LabelRow::Name, 4, S(std::string(33, 'n'))), 2);
    EXPECT_EQ(Network::CheckLabel(Network::LabelRow::Key, 4, S("short")), 3);
    EXPECT_EQ(Network::CheckLabel(Network::LabelRow::Other, 4, S("short")), 1);
}

class AdvancedDialogTest : public NetworkScreensTest {
protected:
    void SetUp() override {
        NetworkScreensTest::SetUp();
        Net().CurrentAp = nullptr;
        sim::hgl::SetExpectedKey("");
    }
    Network::WirelessAdvancedDialog* OpenIn(int32_t mode, int32_t authentication = 2,
                                            int32_t encryption = 3) {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        w->OnSetConnectMode(mode);
        w->OnSetAuthentication(authentication);
        w->OnSetEncryption(encryption);
        return Open<Network::WirelessAdvancedDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
    }
    using Row = Network::WirelessAdvancedDialog::Row;
    // The key pad's answer for the row: the text reaches the dialog as its opener.
    void Type(Network::WirelessAdvancedDialog* d, Row row, const std::string& text) {
        d->OnSetFocus(d->RowButton(row));
        auto* m = JqNew<Structures::Message>();
        m->MessageId = Constants::MSG_LABEL_CHANGE;
        auto* s = JqNew<Structures::RefString>();
        s->Value = S(text);
        m->MessageData = s;
        MainApp::TheMessageAgent()->DispatchToOpener(m, &Network::WirelessAdvancedDialog::JqClass);
        Pass();
    }
    void PressOk(Network::WirelessAdvancedDialog* d) {
        d->OnSetFocus(d->OkButton());
        Press(d, 1);
    }
    int OpenCount(const XClass* cls) const {
        int n = 0;
        for (Core::View* v = n_->FirstChild(); v; v = v->NextSibling())
            n += v->JqGetClass() == cls;
        return n;
    }
};

TEST_F(AdvancedDialogTest, ManualWpa2JoinsWithTheTypedNameAndKey) {
    auto* d = OpenIn(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->OnGetFocus(), d->RowButton(Row::ConnectMode));
    EXPECT_EQ(Str(d->RowButton(Row::ConnectMode)->OnGetText()), "Manual");
    EXPECT_EQ(Str(d->RowButton(Row::Authentication)->OnGetText()), "WPA2-PSK");
    EXPECT_EQ(Str(d->RowButton(Row::Encryption)->OnGetText()), "AES");
    EXPECT_EQ(Str(d->RowLabel(Row::NetworkName)->OnGetString()), "Network Name:");
    ASSERT_NE(Net().CurrentAp, nullptr) << "a blank current access point is made";

    Type(d, Row::NetworkName, "HomeNet");
    Type(d, Row::Password, "correct horse");
    EXPECT_EQ(Str(d->RowButton(Row::NetworkName)->OnGetText()), "HomeNet");
    EXPECT_EQ(Str(d->RowButton(Row::Password)->OnGetText()), "*************") << "the key is never shown";
    sim::hgl::SetExpectedKey("correct horse");
    PressOk(d);
    const auto join = sim::hgl::LastJoin();
    EXPECT_EQ(join.ssid, "HomeNet");
    EXPECT_EQ(join.keyLength, 13);
    EXPECT_EQ(join.security, 4);
    EXPECT_EQ(join.flag, 0);
    EXPECT_TRUE(join.keyMatches);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_EQ(OpenCount(&Network::NetworkStatusDialog::JqClass), 1) << "the status screen, once";
    EXPECT_EQ(Str(Net().CurrentAp->Name), "HomeNet");
    EXPECT_EQ(Net().CurrentAp->Bytes[5], 4);
}

TEST_F(AdvancedDialogTest, EachRefusalOpensItsOwnScreenOnce) {
    struct Case {
        int32_t mode, authentication, encryption;
        Row row;
        std::string text;
        const XClass* screen;
    } cases[] = {
        {2, 2, 3, Row::Password, "1234567", &Network::AssistedSetupInvalidWPAKey::JqClass},
        {2, 2, 3, Row::Password, std::string(65, 'k'), &Network::AssistedSetupInvalidWPAKey::JqClass},
        {2, 0, 1, Row::Password, "abcdef", &Network::AssistedSetupInvalidWEPKey::JqClass},
        {2, 0, 1, Row::Password, "ghijklmnop", &Network::AssistedSetupInvalidWEPKey::JqClass},
        {2, 2, 3, Row::NetworkName, std::string(33, 'n'), &Network::AssistedSetupInvalidName::JqClass},
    };
    for (const Case& c : cases) {
        auto* d = OpenIn(c.mode, c.authentication, c.encryption);
        Type(d, c.row, c.text);
        EXPECT_FALSE(IsOpen(d)) << c.text;
        EXPECT_EQ(OpenCount(c.screen), 1) << c.text;
        // The error screen leads back to a new manual dialog, with nothing typed kept.
        Network::AssistedSetupSecureError* error = nullptr;
        for (Core::View* v = n_->FirstChild(); v; v = v->NextSibling())
            if (v->JqGetClass() == c.screen)
                error = JqCast<Network::AssistedSetupSecureError>(v);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(Str(error->OnGetCaption()), "WiFi Setup");
        Press(error, 1);
        auto* again = Find<Network::WirelessAdvancedDialog>();
        ASSERT_NE(again, nullptr) << c.text;
        EXPECT_NE(again, d);
        EXPECT_EQ(Str(again->RowButton(Row::NetworkName)->OnGetText()), "");
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }

    // No method for the pair, or for Discovery: the encryption error without a join.
    sim::ClearCalls();
    for (auto [mode, authentication, encryption] : {std::tuple{2, 0, 3}, std::tuple{0, 2, 3}}) {
        auto* d = OpenIn(mode, authentication, encryption);
        EXPECT_EQ(d->GetSecurityMethod(), 6);
        Type(d, Row::NetworkName, "HomeNet");
        PressOk(d);
        EXPECT_EQ(OpenCount(&Network::AssistedSetupSecureError::JqClass), 1);
        EXPECT_EQ(OpenCount(&Network::NetworkStatusDialog::JqClass), 0);
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
    EXPECT_EQ(Calls("HGL_WLAN_JoinNetwork").size(), 0u);

    // A join the middleware refuses.
    sim::FailAlways("HGL_WLAN_JoinNetwork", 1);
    auto* d = OpenIn(1);
    PressOk(d);
    EXPECT_EQ(OpenCount(&Network::AssistedSetupNoApFound::JqClass), 1);
    EXPECT_EQ(OpenCount(&Network::NetworkStatusDialog::JqClass), 0);
}

TEST_F(AdvancedDialogTest, NormalModeTakesAnyKeyAndProbes) {
    auto* d = OpenIn(1);
    EXPECT_EQ(d->GetSecurityMethod(), -1);
    EXPECT_FALSE(d->RowButton(Row::Authentication)->OnGetEnabled());
    EXPECT_TRUE(d->RowButton(Row::Password)->OnGetEnabled());
    Type(d, Row::NetworkName, std::string(32, 'n'));
    Type(d, Row::Password, "x");
    EXPECT_TRUE(IsOpen(d));
    PressOk(d);
    const auto join = sim::hgl::LastJoin();
    EXPECT_EQ(join.ssid, std::string(32, 'n'));
    EXPECT_EQ(join.security, 255);
    EXPECT_EQ(join.flag, 1) << "no scan record: the middleware probes";
    EXPECT_EQ(OpenCount(&Network::NetworkStatusDialog::JqClass), 1);
}

TEST_F(AdvancedDialogTest, OpenNetworkAsksFirst) {
    auto* d = OpenIn(2, 0, 0);
    Type(d, Row::NetworkName, "Cafe");
    PressOk(d);
    auto* q = Find<Network::CheckNoEncryption>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Opener(), d);
    EXPECT_EQ(Str(q->OnGetCaption()), "WiFi Setup");
    EXPECT_FALSE(d->OnGetVisible());
    EXPECT_TRUE(IsOpen(d));
    EXPECT_EQ(Calls("HGL_WLAN_JoinNetwork").size(), 0u);
    EXPECT_EQ(OpenCount(&Network::NetworkStatusDialog::JqClass), 0) << "nothing moves on before the answer";

    Press(q, 1); // "No"
    EXPECT_FALSE(IsOpen(q));
    EXPECT_TRUE(d->OnGetVisible());
    EXPECT_EQ(Calls("HGL_WLAN_JoinNetwork").size(), 0u);

    PressOk(d);
    q = Find<Network::CheckNoEncryption>();
    ASSERT_NE(q, nullptr);
    Press(q, 6); // to "Yes"
    Press(q, 1);
    EXPECT_EQ(sim::hgl::LastJoin().ssid, "Cafe");
    EXPECT_EQ(sim::hgl::LastJoin().security, 0);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_EQ(OpenCount(&Network::NetworkStatusDialog::JqClass), 1);
}

TEST_F(AdvancedDialogTest, GreyingFollowsModeAndEncryption) {
    auto* d = OpenIn(2, 0, 0);
    EXPECT_TRUE(d->RowButton(Row::Authentication)->OnGetEnabled());
    EXPECT_FALSE(d->RowButton(Row::Password)->OnGetEnabled());
    EXPECT_TRUE(d->RowButton(Row::Password)->OnGetIsDisabled());
    d->OnSetFocus(d->OkButton());
    Press(d, 4);
    EXPECT_EQ(d->OnGetFocus(), d->RowButton(Row::NetworkName)) << "up past the greyed key row";

    // Encryption through its option dialog: WEP enables the key row at once.
    d->OnSetFocus(d->RowButton(Row::Encryption));
    Press(d, 1);
    auto* options = Find<::NonMenuSystem::OptionDialog>();
    ASSERT_NE(options, nullptr);
    MainApp::TheWrapper()->OnSetEncryption(1);
    options->DoValueChange(options);
    Pass();
    EXPECT_EQ(Str(d->RowButton(Row::Encryption)->OnGetText()), "WEP");
    EXPECT_TRUE(d->RowButton(Row::Password)->OnGetEnabled());
    d->OnSetFocus(d->OkButton());
    Press(d, 4);
    EXPECT_EQ(d->OnGetFocus(), d->RowButton(Row::Password));

    // The key rows open the key pad for their opener; back keeps the last scan.
    d->OnSetFocus(d->RowButton(Row::Password));
    Press(d, 1);
    auto* pad = Find<::NonMenuSystem::KeyPad>();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->OnGetPrevState(), &Network::WirelessAdvancedDialog::JqClass);
    pad->Close();
    Pass();
    Net().KeepScanResults = 0;
    d->OnSetPrevState(&OpenedScreen::JqClass); // the menu page that opened it
    d->OnSetFocus(d->RowButton(Row::ConnectMode));
    Press(d, 41);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_EQ(Net().KeepScanResults, 1);
}

} // namespace
} // namespace binding_test
