// The connection test on the manual clock: the dialog's result rows, the wizard's test page and
// its result pages, and the middleware's test ended exactly once on every way out.
#include "app/Resources/Bitmaps.h"
#include "app/Common/Events.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/MenuSystem/RootPages.h"
#include "app/Network/ConnectionTest.h"
#include "app/Resources/Strings.h"
#include "kit/units/Resources/Bitmap.h"
#include "platform/hgl/hgl_record_sim.h"
#include "tests/app/Network/network_fixture.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace binding_test {
namespace {

class ConnectionTestTest : public NetworkScreensTest {
protected:
    static Events::NetworkTestResultsEvent* Result(int32_t dns, int32_t ntp, int32_t throughput) {
        auto* e = JqNew<Events::NetworkTestResultsEvent>();
        e->Word0 = throughput;
        e->Word1 = dns;
        e->Word2 = ntp;
        return e;
    }
    void Deliver(Core::Group* at, Core::Event* e) {
        at->DispatchEvent(e);
        Pass();
    }
    static size_t Quits() { return Calls("HGL_LAN_Test_Network_Quit").size(); }
    static std::string Row(Network::TestingButton* b) {
        return b->Animating() ? "testing" : Str(b->OnGetText());
    }
    static bool Animating() { return MainApp::TheWrapper()->IsAnimating(); }
};

TEST_F(ConnectionTestTest, DialogRowsFollowTheResults) {
    struct Case {
        const char* name;
        std::vector<std::array<int32_t, 3>> results; // dns, ntp, throughput
        const char *dns, *ntp, *throughput;
        bool done;
    } cases[] = {
        {"rate, time server pending", {{1, 2, 1500}}, "Passed", "testing", "1500KBit/sec", false},
        {"then the time server", {{1, 2, 1500}, {1, 1, 1500}}, "Passed", "Passed", "1500KBit/sec", true},
        {"no name server fails every row", {{0, 1, 900}}, "Failed", "Failed", "Failed", true},
        {"time server failed, no rate yet", {{1, 0, 0}}, "Passed", "Failed", "testing", false},
        {"all in, time server failed", {{1, 0, 700}}, "Passed", "Failed", "700KBit/sec", false},
        {"no result yet", {{5, 1, 900}}, "testing", "testing", "testing", false},
    };
    for (const Case& c : cases) {
        sim::ClearCalls();
        auto* d = Open<Network::ConnectionTestDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Calls("HGL_LAN_Test_Network").size(), 1u) << c.name;
        EXPECT_TRUE(Animating());
        for (auto& r : c.results)
            Deliver(d, Result(r[0], r[1], r[2]));
        EXPECT_EQ(Row(d->DnsButton()), c.dns) << c.name;
        EXPECT_EQ(Row(d->NtpButton()), c.ntp) << c.name;
        EXPECT_EQ(Row(d->ThroughputButton()), c.throughput) << c.name;
        EXPECT_EQ(d->OnGetTestDone(), c.done) << c.name;
        EXPECT_EQ(Str(d->SingleButton()->OnGetText()), c.done ? "Done" : "Cancel") << c.name;
        EXPECT_EQ(Quits(), c.done ? 1u : 0u) << c.name;
        d->Close();
        Pass();
        EXPECT_EQ(Quits(), 1u) << c.name << ": ended once, at the result or at the close";
        EXPECT_FALSE(Animating()) << c.name;
    }
    // On a French set the results and the rate's unit are French.
    JqSetLanguage(1);
    auto* d = Open<Network::ConnectionTestDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(d, nullptr);
    Deliver(d, Result(1, 0, 1500));
    EXPECT_EQ(JqStringToUtf8(d->DnsButton()->OnGetText()), "Réussi");
    EXPECT_EQ(JqStringToUtf8(d->NtpButton()->OnGetText()), "Échec");
    EXPECT_EQ(JqStringToUtf8(d->ThroughputButton()->OnGetText()), "1500Kbit/s");
    d->Close();
    Pass();
    JqSetLanguage(0);
}

TEST_F(ConnectionTestTest, DialogEndsTheTestOnceOnEveryWayOut) {
    enum Way { ExitKey, ClearAllKey, CancelButton, TimeOut };
    for (Way way : {ExitKey, ClearAllKey, CancelButton, TimeOut}) {
        sim::ClearCalls();
        auto* d = Open<Network::ConnectionTestDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
        ASSERT_NE(d, nullptr);
        switch (way) {
        case ExitKey:
            Press(d, 2);
            break;
        case ClearAllKey:
            Press(d, 45);
            break;
        case CancelButton:
            Press(d, 1);
            break;
        case TimeOut:
            Wait(119999);
            EXPECT_FALSE(d->OnGetTestDone());
            Wait(1);
            // Rows still open are failed; "Done" and six seconds to leave.
            EXPECT_EQ(Row(d->DnsButton()), "Failed");
            EXPECT_EQ(Str(d->SingleButton()->OnGetText()), "Done");
            EXPECT_EQ(Quits(), 1u);
            Wait(5999);
            EXPECT_TRUE(IsOpen(d));
            Wait(1);
            break;
        }
        EXPECT_FALSE(IsOpen(d)) << way;
        EXPECT_EQ(Quits(), 1u) << way;
        EXPECT_FALSE(Animating()) << way;
        // Opened as a shortcut of the root menu: leaving shows the menus again.
        EXPECT_GT(Count(Constants::MSG_CHANGE_APPEARANCE), 0) << way;
        MainApp::TheWidgetManager()->CloseLayers(-1);
        menu_->ClearAll();
        log_->seen.clear();
        Pass();
    }
}

TEST_F(ConnectionTestTest, TestingTextCyclesEveryHalfSecond) {
    auto* d = Open<Network::ConnectionTestDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
    Network::TestingButton* b = d->NtpButton();
    EXPECT_EQ(Str(b->OnGetText()), "Testing ");
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        Wait(500);
        seen.push_back(Str(b->OnGetText()));
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Testing ", "Testing .", "Testing ..", "Testing ...", "Testing "}));
}

TEST_F(ConnectionTestTest, StatusScreenButtonAndJoinResult) {
    auto* s = Open<Network::NetworkStatusDialog>();
    ASSERT_NE(s, nullptr);
    auto* joined = JqNew<Events::WlanConnectCompleteEvent>();
    joined->Status = 2;
    EXPECT_EQ(s->HandleEvent(joined), s);
    joined->Status = 0;
    EXPECT_NE(s->HandleEvent(joined), s) << "other results are left to the base";
    s->OnSetPrevState(&MenuSystem::ReraNetworkingMenu::JqClass);
    EXPECT_EQ(Str(s->SingleButton()->OnGetText()), "Cancel");
    Press(s, 1);
    EXPECT_FALSE(IsOpen(s));
    EXPECT_NE(Find<MenuSystem::ReraNetworkingMenu>(), nullptr);
}

// The status screen names the network from its opener and shows the step it waits on; the join's
// result turns it into what the set got: the signal and the address, or the failure.
TEST_F(ConnectionTestTest, StatusScreenShowsTheJoin) {
    HGL_WLAN_AP ap{};
    std::snprintf(ap.ssid, sizeof ap.ssid, "%s", "Corner Cafe");
    ap.bytes[3] = 3; // a medium signal
    HGL_IF_CONFIG config{};
    const uint8_t address[4] = {192, 168, 1, 38};
    std::memcpy(config.addresses[0], address, 4);
    struct Case {
        const char* name;
        const char* opener; // the network name the opener hands on, or null
        int32_t result;     // the join's result event, -1 for none yet
        std::array<const char*, 5> rows;
    } cases[] = {
        {"waiting", "Corner Cafe", -1, {"Wireless", "Corner Cafe", "Connecting...", "--", "--"}},
        {"joined", "Corner Cafe", 2, {"Wireless", "Corner Cafe", "Connected", "MEDIUM", "192.168.1.38"}},
        {"push button: the network joined", nullptr, 2, {"Wireless", "Corner Cafe", "Connected", "MEDIUM", "192.168.1.38"}},
        {"wrong key", "Corner Cafe", 1, {"Wireless", "Corner Cafe", "Disconnected", "--", "--"}},
        {"no access point, no name", "", 0, {"Wireless", "--", "Disconnected", "--", "--"}},
    };
    for (const Case& c : cases) {
        const bool joined = c.result == 2;
        sim::hgl::SetDeviceState(1, 1, joined);
        sim::hgl::SetWlanStatus(joined ? 1 : 0, joined ? ap : HGL_WLAN_AP{});
        sim::hgl::SetIfConfig(1, config);
        auto* p = JqNew<SkinBin::UserRefInt>();
        if (c.opener)
            p->Text = JqNewStringAnsi(c.opener);
        auto* s = JqCast<Network::NetworkStatusDialog>(
            n_->ChangeState(SubSystem::NewState(&Network::NetworkStatusDialog::JqClass, p)));
        Pass();
        ASSERT_NE(s, nullptr) << c.name;
        if (c.result >= 0) {
            auto* e = JqNew<Events::WlanConnectCompleteEvent>();
            e->Status = c.result;
            Deliver(s, e);
        }
        for (int32_t row = 0; row < Network::NetworkStatusDialog::kStatusRows; ++row)
            EXPECT_EQ(Str(s->StatusValue(row)->OnGetString()), c.rows[size_t(row)]) << c.name << ", row " << row;
        if (c.result == 2) {
            // Another menu language re-texts the labels and the values shown.
            JqSetLanguage(1);
            EXPECT_EQ(Str(s->StatusValue(2)->OnGetString()), Str(JqGetVariantOfString(&Strings::SID_CONNECTED)));
            EXPECT_NE(Str(s->StatusValue(2)->OnGetString()), "Connected");
            EXPECT_EQ(Str(s->StatusValue(0)->OnGetString()), Str(JqGetVariantOfString(&Strings::SID_WIRELESS)));
            JqSetLanguage(0);
        }
        s->Close();
        Pass();
    }
    // The connection test's dialog has rows of its own.
    auto* test = Open<Network::ConnectionTestDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(test, nullptr);
    EXPECT_FALSE(test->StatusValue(0)->OnGetVisible());
}

TEST_F(ConnectionTestTest, WizardPageLeadsToItsResultPage) {
    struct Case {
        const char* name;
        int32_t dns, throughput; // dns -1: no result
        uint32_t after;          // ms from the result to the result page
        const XClass* page;
    } cases[] = {
        {"a rate, even without a name server", 0, 800, 2000, &Network::NetworkTestSuccess::JqClass},
        {"no name server, no rate", 0, 0, 0, &Network::NetworkTestFail::JqClass},
        {"no result at all", -1, 0, 120000, &Network::NetworkTestFail::JqClass},
    };
    for (const Case& c : cases) {
        sim::ClearCalls();
        auto* page = Open<Network::NetworkConnectionTest>(0, Constants::MSG_FROM_MENUSYSTEM);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Calls("HGL_LAN_Test_Network").size(), 1u);
        EXPECT_TRUE(Animating());
        if (c.dns >= 0)
            Deliver(page, Result(c.dns, 2, c.throughput));
        if (c.after) {
            Wait(c.after - 1);
            EXPECT_TRUE(IsOpen(page)) << c.name;
            Wait(1);
        }
        EXPECT_FALSE(IsOpen(page)) << c.name;
        auto* result = JqCast<Network::NetworkTestSuccess>(
            MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_NetworkWidget));
        ASSERT_NE(result, nullptr) << c.name;
        EXPECT_EQ(result->JqGetClass(), c.page) << c.name;
        // Leaving the page by its result ends the middleware's test too.
        EXPECT_EQ(Quits(), 1u) << c.name;
        EXPECT_FALSE(Animating()) << c.name;
        Wait(4000);
        EXPECT_FALSE(IsOpen(result)) << c.name;
        EXPECT_NE(Find<MenuSystem::NetworkSetupMenu>(), nullptr) << c.name;
        menu_->ClearAll();
        Pass();
    }
}

TEST_F(ConnectionTestTest, WizardPageKeysEndTheTestOnce) {
    for (int32_t code : {2, 41, 1}) {
        sim::ClearCalls();
        auto* page = Open<Network::NetworkConnectionTest>(0, Constants::MSG_FROM_MENUSYSTEM);
        Press(page, code);
        EXPECT_FALSE(IsOpen(page)) << code;
        EXPECT_EQ(Quits(), 1u) << code;
        EXPECT_FALSE(Animating()) << code;
        MainApp::TheWidgetManager()->CloseLayers(-1);
        menu_->ClearAll();
        Pass();
    }
    // The animation shows the interface in use.
    MainApp::TheWrapper()->NetworkType = 1;
    auto* page = Open<Network::NetworkConnectionTest>(0, Constants::MSG_FROM_MENUSYSTEM);
    EXPECT_EQ(page->Animation()->OnGetBitmap(),
              JqLoadResource<Resources::Bitmap>(&Bitmaps::AnimationWireless));
}

} // namespace
} // namespace binding_test
