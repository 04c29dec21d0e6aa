// The assisted and manual access-point pages over the binding and the middleware stand-in, pass by
// pass on the manual clock: the key pad's results, the join and its result or time-out, the
// question before an open network, the way back with the kept list, and the manual page that
// starts blank every time.
#include "app/Network/ApListPages.h"
#include "app/Network/AssistedPages.h"
#include "app/Network/EasySetup.h"
#include "app/Network/EntryMenus.h"
#include "app/Network/ErrorPages.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "platform/hgl/hgl_record_sim.h"
#include "tests/app/Network/network_fixture.h"

#include <cstdio>

namespace binding_test {
namespace {

Events::WlanConnectCompleteEvent* Connected(int32_t status) {
    auto* e = JqNew<Events::WlanConnectCompleteEvent>();
    e->Status = status;
    return e;
}

class AssistedPagesTest : public NetworkScreensTest {
protected:
    void SetUp() override {
        NetworkScreensTest::SetUp();
        sim::hgl::SetScanResults({ScannedAp("HomeNet", 4), ScannedAp("Corner Cafe", 0)});
        ASSERT_EQ(Net().WLAN_LoadAccessPoints(), 2);
    }
    Network::AssistedSetup_ApInfo* OpenAp(int32_t selected) {
        Net().SelectedAp = selected;
        return Open<Network::AssistedSetup_ApInfo>(0, Constants::MSG_FROM_MENUSYSTEM);
    }
    // The key pad's answer as it sends it: to the screens of its opener's class.
    void Typed(const XClass* opener, const char* text) {
        auto* m = JqNew<Structures::Message>();
        m->MessageId = Constants::MSG_LABEL_CHANGE;
        if (text) {
            auto* s = JqNew<Structures::RefString>();
            s->Value = JqNewStringAnsi(text);
            m->MessageData = s;
        }
        MainApp::TheMessageAgent()->DispatchToOpener(m, opener);
        Pass();
    }
    // Activates a row of the form or the Done button as OK does.
    void Ok(Core::Group* control) {
        control->HandleEvent(Key(1));
        Pass();
    }
    Core::View* OpenOf(const XClass* cls) const {
        for (Core::View* v = n_->FirstChild(); v; v = v->NextSibling())
            if (v->JqGetClass() == cls)
                return v;
        return nullptr;
    }
    static void Reset() {
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
};

TEST_F(AssistedPagesTest, KeyPadKeyThenDoneJoinsAndTheResultOpensTheCompletePage) {
    auto* page = OpenAp(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Str(page->Form()->NetworkNameItem()->OnGetValueString()), "HomeNet");
    Ok(page->Form()->SecurityKeyItem());
    EXPECT_FALSE(page->OnGetVisible()) << "hidden under the key pad";
    auto* pad = Find<::NonMenuSystem::KeyPad>();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->OnGetPrevState(), &Network::AssistedSetup_ApInfo::JqClass);
    pad->Close();
    Typed(&Network::AssistedSetup_ApInfo::JqClass, "correct horse");
    EXPECT_TRUE(page->OnGetVisible());
    EXPECT_EQ(Str(page->Form()->SecurityKeyItem()->OnGetValueString()), "*************");

    sim::hgl::SetExpectedKey("correct horse");
    Ok(page->DoneButton());
    const auto join = sim::hgl::LastJoin();
    EXPECT_EQ(join.ssid, "HomeNet");
    EXPECT_EQ(join.security, 4);
    EXPECT_TRUE(join.keyMatches);
    EXPECT_TRUE(page->Busy());
    EXPECT_TRUE(page->Form()->OnGetIsDisabled());
    EXPECT_EQ(page->OnGetTimeOutValue(), 36000);
    EXPECT_EQ(Str(Net().CurrentAp->Name), "HomeNet");

    page->HandleEvent(Connected(2));
    Pass();
    EXPECT_FALSE(IsOpen(page));
    auto* done = Find<Network::AssistedSetup_ApConnected>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(Str(done->OnGetCaption()), "Assisted Setup");
    EXPECT_TRUE(done->Form()->OnGetIsDisabled());
    Press(done, 1);
    EXPECT_NE(Find<Network::WirelessSetupMenu>(), nullptr);
}

TEST_F(AssistedPagesTest, EachFailureOpensItsPage) {
    struct Case {
        const char* what;
        int32_t status; // -1: no result within the wait
        const XClass* page;
    } cases[] = {
        {"no access point", 0, &Network::AssistedSetupNoApFound::JqClass},
        {"wrong key", 3, &Network::AssistedSetupSecureError::JqClass},
        {"no result", -1, &Network::AssistedSetupNoApFound::JqClass},
    };
    for (const Case& c : cases) {
        auto* page = OpenAp(0);
        page->Form()->OnSetFocus(page->Form()->SecurityKeyItem());
        Typed(&Network::AssistedSetup_ApInfo::JqClass, "12345678");
        Ok(page->DoneButton());
        ASSERT_TRUE(page->Busy()) << c.what;
        if (c.status >= 0) {
            page->HandleEvent(Connected(c.status));
            Pass();
        } else {
            Wait(35999);
            EXPECT_TRUE(IsOpen(page));
            Wait(1);
        }
        EXPECT_FALSE(IsOpen(page)) << c.what;
        auto* error = JqCast<Network::AssistedSetupSecureError>(OpenOf(c.page));
        ASSERT_NE(error, nullptr) << c.what;
        EXPECT_EQ(Str(error->OnGetCaption()), "Assisted Setup");
        Press(error, 1);
        auto* again = Find<Network::AssistedSetup_ApInfo>();
        ASSERT_NE(again, nullptr) << "OK returns to a fresh page";
        EXPECT_EQ(Str(again->Form()->NetworkNameItem()->OnGetValueString()), "HomeNet");
        Reset();
    }

    // A refused key or name never joins.
    sim::ClearCalls();
    auto* page = OpenAp(0);
    page->Form()->OnSetFocus(page->Form()->SecurityKeyItem());
    Typed(&Network::AssistedSetup_ApInfo::JqClass, "short");
    EXPECT_NE(Find<Network::AssistedSetupInvalidWPAKey>(), nullptr);
    Reset();
    page = OpenAp(0);
    page->Form()->OnSetFocus(page->Form()->NetworkNameItem());
    Typed(&Network::AssistedSetup_ApInfo::JqClass, "a name that is longer than 32 ch");
    EXPECT_TRUE(IsOpen(page)) << "32 characters are taken";
    Typed(&Network::AssistedSetup_ApInfo::JqClass, "a name that is longer than 32 chr");
    EXPECT_NE(Find<Network::AssistedSetupInvalidName>(), nullptr);
    EXPECT_EQ(Calls("HGL_WLAN_JoinNetwork").size(), 0u);
}

TEST_F(AssistedPagesTest, AnOpenNetworkAsksFirstAndBackKeepsTheList) {
    auto* page = OpenAp(1);
    EXPECT_EQ(page->Form()->OnGetSecurityMethod(), 0);
    Ok(page->DoneButton());
    auto* q = Find<Network::CheckNoEncryption>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(Str(q->OnGetCaption()), "Assisted Setup") << "the opener's caption";
    EXPECT_EQ(Calls("HGL_WLAN_JoinNetwork").size(), 0u);
    Press(q, 1); // "No"
    EXPECT_TRUE(page->OnGetVisible());
    EXPECT_FALSE(page->Busy());
    EXPECT_EQ(Calls("HGL_WLAN_JoinNetwork").size(), 0u);

    Ok(page->DoneButton());
    q = Find<Network::CheckNoEncryption>();
    Press(q, 6);
    Press(q, 1); // "Yes"
    EXPECT_EQ(sim::hgl::LastJoin().ssid, "Corner Cafe");
    EXPECT_EQ(sim::hgl::LastJoin().security, 0);
    EXPECT_TRUE(page->Busy());

    // A result while idle still opens the complete page; back from an idle page keeps the list.
    Reset();
    auto* idle = OpenAp(0);
    Net().KeepScanResults = 0;
    sim::ClearCalls();
    Press(idle, 41);
    EXPECT_FALSE(IsOpen(idle));
    auto* list = Find<Network::AssistedSetup_ApList>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->Busy()) << "the same list again";
    EXPECT_EQ(Calls("HGL_WLAN_Scan").size(), 0u);
    Reset();
    idle = OpenAp(0);
    idle->HandleEvent(Connected(2));
    Pass();
    EXPECT_NE(Find<Network::AssistedSetup_ApConnected>(), nullptr);
}

TEST_F(AssistedPagesTest, ManualPageStartsBlankAndErrorsComeBackToIt) {
    auto* page = Open<Network::ManualSetup_ApInfo>(0, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Str(page->OnGetCaption()), "Manual Setup");
    EXPECT_EQ(Str(page->Form()->NetworkNameItem()->OnGetValueString()), "");
    EXPECT_EQ(page->Form()->OnGetSecurityMethod(), 4) << "whatever the list chose";
    EXPECT_EQ(page->Form()->OnGetFocus(), page->Form()->NetworkNameItem());
    EXPECT_EQ(Net().CurrentAp, page->Form()->ApRecord());

    Typed(&Network::ManualSetup_ApInfo::JqClass, "Hidden");
    page->Form()->OnSetFocus(page->Form()->SecurityKeyItem());
    Typed(&Network::ManualSetup_ApInfo::JqClass, "12345678");
    Ok(page->DoneButton());
    EXPECT_EQ(sim::hgl::LastJoin().ssid, "Hidden");
    page->HandleEvent(Connected(3));
    Pass();
    auto* error = Find<Network::AssistedSetupSecureError>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(Str(error->OnGetCaption()), "Manual Setup");
    Press(error, 1);
    auto* again = Find<Network::ManualSetup_ApInfo>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Str(again->Form()->NetworkNameItem()->OnGetValueString()), "") << "blank again";

    // Back goes to Wireless Setup and leaves no kept list behind.
    Net().KeepScanResults = 0;
    Press(again, 41);
    EXPECT_NE(Find<Network::WirelessSetupMenu>(), nullptr);
    EXPECT_EQ(Net().KeepScanResults, 0);

    // Connected: the manual complete page, back to the manual page.
    Reset();
    page = Open<Network::ManualSetup_ApInfo>(0, Constants::MSG_FROM_MENUSYSTEM);
    page->HandleEvent(Connected(2));
    Pass();
    auto* done = Find<Network::ManualSetup_ApConnected>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->OnGetPrevState(), &Network::ManualSetup_ApInfo::JqClass);
}

} // namespace
} // namespace binding_test
