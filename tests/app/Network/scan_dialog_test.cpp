// The access-point scan dialog over the binding and the middleware stand-in's access points (the
// wait, the "No APs found." box, the choice that leads to the key or PIN entry), and the
// access-point form: the pair a record shows, the rows' steps and the request it builds.
#include "app/Network/ApListPages.h"
#include "app/Network/ScanDialog.h"
#include "app/Network/WpsDialogs.h"
#include "platform/hgl/hgl_record_sim.h"
#include "app/Network/ConnectionTest.h"
#include "tests/app/Network/network_fixture.h"

#include <cstdio>

namespace binding_test {
namespace {

class ScanDialogTest : public NetworkScreensTest {
protected:
    void SetUp() override {
        NetworkScreensTest::SetUp();
        sim::hgl::SetScanResults({ScannedAp("HomeNet", 4), ScannedAp("Corner Cafe", 0)});
    }
    Network::WirelessScanDialog* OpenScan(int32_t mode = 0) {
        return Open<Network::WirelessScanDialog>(mode, Constants::MSG_FROM_MENUSYSTEM);
    }
    void ScanDone(Core::Group* d) {
        d->HandleEvent(JqNew<Events::WlanScanCompleteEvent>());
        Pass();
    }
    // The dialog opened by the choice and the value and name it was handed.
    template <class T> T* Next() const { return Find<T>(); }
};

TEST_F(ScanDialogTest, WaitsForTheScanThenLeadsToTheKeyEntry) {
    auto* d = OpenScan();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Waiting());
    EXPECT_EQ(Circle(), 1);
    EXPECT_EQ(Calls("HGL_WLAN_Scan").size(), 1u);
    Press(d, 20);
    Press(d, 1);
    EXPECT_EQ(Calls("HGL_WLAN_Scan").size(), 1u) << "no rescan while the circle shows";
    EXPECT_TRUE(IsOpen(d));

    ScanDone(d);
    EXPECT_FALSE(d->Waiting());
    EXPECT_EQ(d->NoApFoundView(), nullptr);
    EXPECT_EQ(d->OnGetTimeOutValue(), 60000);
    Press(d, 1); // the secured one
    EXPECT_FALSE(IsOpen(d));
    auto* entry = Next<Network::PinEnterDialog>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->PinDialogMode, 0) << "a key, not a PIN";
    EXPECT_EQ(Str(entry->OnGetNetworkName()), "HomeNet");
    EXPECT_EQ(entry->OnGetPrevState(), &Network::WirelessScanDialog::JqClass);
    EXPECT_EQ(Net().SelectedAp, 0);
}

TEST_F(ScanDialogTest, AnOpenNetworkIsJoinedAndGoesToTheStatus) {
    auto* d = OpenScan();
    ScanDone(d);
    Press(d, 5);
    Press(d, 1);
    EXPECT_EQ(sim::hgl::LastJoin().ssid, "Corner Cafe");
    EXPECT_NE(Find<Network::NetworkStatusDialog>(), nullptr);
    EXPECT_EQ(Find<Network::PinEnterDialog>(), nullptr);
}

TEST_F(ScanDialogTest, FromTheWpsPinPageThePinModeDecides) {
    struct Case {
        int32_t pinMode;
        const XClass* next;
    } cases[] = {{0, &Network::WPSGeneratePinDialog::JqClass}, {1, &Network::PinEnterDialog::JqClass}};
    for (const Case& c : cases) {
        MainApp::TheWrapper()->OnSetWPSPinMode(c.pinMode);
        auto* d = OpenScan(1);
        ScanDone(d);
        Press(d, 1);
        Core::View* next = nullptr;
        for (Core::View* v = n_->FirstChild(); v; v = v->NextSibling())
            if (v->JqGetClass() == c.next)
                next = v;
        ASSERT_NE(next, nullptr) << c.pinMode;
        auto* dialog = static_cast<Network::NetworkConfirmDialog*>(static_cast<Core::Group*>(next));
        EXPECT_EQ(Str(dialog->OnGetNetworkName()), "HomeNet");
        if (auto* pin = JqCast<Network::PinEnterDialog>(next)) {
            EXPECT_EQ(pin->PinDialogMode, 1) << "the router's PIN";
        }
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
}

TEST_F(ScanDialogTest, NothingFoundShowsTheBoxAndTheRedKeyScansAgain) {
    auto* d = OpenScan();
    Wait(60000);
    ASSERT_NE(d->NoApFoundView(), nullptr) << "the scan did not complete in time";
    EXPECT_TRUE(IsOpen(d));
    EXPECT_FALSE(d->Waiting());
    sim::ClearCalls();
    Press(d, 20);
    EXPECT_EQ(d->NoApFoundView(), nullptr);
    EXPECT_TRUE(d->Waiting());
    EXPECT_EQ(Calls("HGL_WLAN_Scan").size(), 1u);
    sim::hgl::SetScanResults({});
    ScanDone(d);
    EXPECT_NE(d->NoApFoundView(), nullptr);

    // Exit while scanning stops the scan; the circle goes with the dialog.
    Press(d, 20);
    Press(d, 41);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_EQ(Calls("HGL_WLAN_StopScan").size(), 1u);
    EXPECT_NE(Circle(), 1);
}

TEST_F(ScanDialogTest, KeptResultsNeedNoScan) {
    ASSERT_EQ(Net().WLAN_LoadAccessPoints(), 2);
    Net().KeepScanResults = 1;
    sim::ClearCalls();
    auto* d = OpenScan();
    EXPECT_FALSE(d->Waiting());
    EXPECT_EQ(Calls("HGL_WLAN_Scan").size(), 0u);
    EXPECT_EQ(Net().KeepScanResults, 0);
}

// ---------------------------------------------------------------------------------------------
// The access-point form

class ApFormTest : public NetworkScreensTest {
protected:
    Network::ApInfo* Form(Structures::WLAN_Info* rec, bool withParameter = true) {
        auto* f = Lock(JqNew<Network::ApInfo>());
        auto* p = JqNew<Primitives::KeyRoutingParameter>();
        p->Owner = host_;
        p->Data = rec;
        f->Initialize(withParameter ? p : nullptr);
        Pass();
        return f;
    }
    static Structures::WLAN_Info* Record(const char* ssid, uint8_t method) {
        auto* r = JqNew<Structures::WLAN_Info>();
        r->Name = JqNewStringAnsi(ssid);
        r->Bytes[5] = method;
        return r;
    }
    static std::string Value(Network::ApInfoItem* row) { return Str(row->OnGetValueString()); }
    static void Key(Network::ApInfoItem* row, int32_t code) {
        row->HandleEvent(OverlaysTest::Key(code));
        Pass();
    }
};

TEST_F(ApFormTest, ShowsTheRecordsPairAndStepsBetweenPairs) {
    auto* f = Form(Record("HomeNet", 5));
    EXPECT_EQ(Value(f->NetworkNameItem()), "HomeNet");
    EXPECT_EQ(Value(f->AuthenticationItem()), "WPA2-PSK");
    EXPECT_EQ(Value(f->EncryptionItem()), "TKIP");
    EXPECT_EQ(f->OnGetSecurityMethod(), 5);
    EXPECT_EQ(f->KeyIdItem()->OwnerGroup(), nullptr) << "the key number is never shown";
    EXPECT_EQ(f->OnGetFocus(), f->SecurityKeyItem());

    // Left from WPA-PSK to Open/Shared brings WEP; Right back brings AES; the rows show it at once.
    f->OnSetSecurityMethod(2);
    f->LoadOptionItem(f->AuthenticationItem());
    f->LoadOptionItem(f->EncryptionItem());
    Key(f->AuthenticationItem(), 6);
    EXPECT_EQ(Value(f->AuthenticationItem()), "Open/Shared");
    EXPECT_EQ(Value(f->EncryptionItem()), "WEP");
    EXPECT_EQ(f->OnGetSecurityMethod(), 1);
    Key(f->AuthenticationItem(), 7);
    EXPECT_EQ(Value(f->AuthenticationItem()), "WPA-PSK");
    EXPECT_EQ(Value(f->EncryptionItem()), "AES");
    // The authentication choices wrap round (Unsupported is not one of them).
    Key(f->AuthenticationItem(), 6);
    Key(f->AuthenticationItem(), 6);
    EXPECT_EQ(Value(f->AuthenticationItem()), "WPA2-PSK");

    // Encryption None greys the key row out; stepping on brings it back.
    f->OnSetEncryption(1);
    f->LoadOptionItem(f->EncryptionItem());
    Key(f->EncryptionItem(), 6);
    EXPECT_EQ(Value(f->EncryptionItem()), "None");
    EXPECT_TRUE(f->SecurityKeyItem()->OnGetIsDisabled());
    Key(f->EncryptionItem(), 7);
    EXPECT_FALSE(f->SecurityKeyItem()->OnGetIsDisabled());
}

TEST_F(ApFormTest, KeyRulesAndTheRequest) {
    auto* f = Form(Record("HomeNet", 4));
    f->OnSetFocus(f->SecurityKeyItem());
    EXPECT_EQ(f->UpdateLabel(JqNewStringAnsi("1234567")), 3);
    EXPECT_EQ(f->UpdateLabel(JqNewStringAnsi("12345678")), 1);
    EXPECT_EQ(Value(f->SecurityKeyItem()), "********");
    f->OnSetFocus(f->NetworkNameItem());
    EXPECT_EQ(f->UpdateLabel(JqNewStringAnsi(std::string(33, 'n').c_str())), 2);
    EXPECT_EQ(Value(f->NetworkNameItem()), "HomeNet");
    EXPECT_EQ(f->UpdateLabel(JqNewStringAnsi("Other")), 1);
    Structures::WLAN_Connection* c = f->GetConnection();
    EXPECT_EQ(Str(c->Name), "Other");
    EXPECT_EQ(Str(c->Key), "12345678");
    EXPECT_EQ(c->KeyLength, 8);
    EXPECT_EQ(c->Security, 4);
    EXPECT_EQ(c->Flag, 0) << "a record backs it";

    // Without a record the form starts as WPA2 with AES; without any parameter it probes.
    auto* blank = Form(nullptr);
    EXPECT_EQ(blank->OnGetSecurityMethod(), 4);
    EXPECT_EQ(blank->GetConnection()->Flag, 0);
    auto* bare = Form(nullptr, false);
    EXPECT_EQ(bare->GetConnection()->Flag, 1);

    // A form that only shows never shows a key.
    auto* shown = Lock(JqNew<Network::ApInfo>());
    shown->OnSetIsDisabled(true);
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = host_;
    p->Data = Record("HomeNet", 4);
    shown->Initialize(p);
    EXPECT_EQ(Value(shown->SecurityKeyItem()), "******");
    EXPECT_TRUE(shown->NetworkNameItem()->OnGetIsDisabled());
}

} // namespace
} // namespace binding_test
