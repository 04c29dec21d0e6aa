// The whole application on the simulated set: from the network menu, the assisted setup (scan,
// pick a secured access point, type its key on the key pad, join, see the complete page) and the
// manual setup (type a hidden network's name and key, join), with the stand-in's join results;
// and the scan dialog over the simulated set's access points.
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/Network/ApListPages.h"
#include "app/Network/AssistedPages.h"
#include "app/Network/ConnectionTest.h"
#include "app/Network/EasySetup.h"
#include "app/Network/ErrorPages.h"
#include "app/Network/ScanDialog.h"
#include "app/Network/WpsDialogs.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/sim/names.h"
#include "platform/sim/world.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_record_sim.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using frame_test::FrameSet;

// Raw remote codes.
constexpr int32_t kOk = 20, kDown = 33, kLeft = 30, kBlue = 115, kDigit0 = 9;
constexpr uint32_t kScanComplete = 82, kConnectComplete = 84;

HGL_WLAN_AP Ap(const char* ssid, uint8_t security) {
    HGL_WLAN_AP e{};
    std::snprintf(e.ssid, sizeof e.ssid, "%s", ssid);
    std::snprintf(e.mac, sizeof e.mac, "a4:2b:b0:11:22:%02x", security);
    e.bytes[1] = security;
    e.bytes[3] = 4;
    e.bytes[5] = 6;
    return e;
}

// The class of the open network page or dialog (one WinID for all of them), or null.
const XClass* Shown() {
    Primitives::KeyRoutingForm* f = MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_NetworkWidget);
    return f && f->OwnerGroup() && f->OnGetVisible() ? f->JqGetClass() : nullptr;
}
bool KeyPadShown() {
    Primitives::KeyRoutingForm* f = MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_KeyPad);
    return f && f->OwnerGroup();
}

// The non-menu subsystem of the normal TV, somewhere below the root.
NonMenuSystem::NonMenuSystem* NonMenu(Core::Group* group) {
    for (Core::View* v = group ? group->FirstChild() : nullptr; v; v = v->NextSibling()) {
        if (auto* n = JqCast<NonMenuSystem::NonMenuSystem>(v))
            return n;
        if (auto* n = NonMenu(JqCast<Core::Group>(v)))
            return n;
    }
    return nullptr;
}

// The open screen of exactly class T on the non-menu subsystem, or null.
template <class T> T* OpenOn(NonMenuSystem::NonMenuSystem* nms) {
    for (Core::View* v = nms ? nms->FirstChild() : nullptr; v; v = v->NextSibling())
        if (v->JqGetClass() == &T::JqClass)
            return static_cast<T*>(v);
    return nullptr;
}

class NetworkFlows : public ::testing::Test {
protected:
    bool Keys(std::initializer_list<int32_t> raws) {
        for (int32_t raw : raws)
            if (!set.Key(raw))
                return false;
        return set.RunUntilIdle();
    }
    // Digits on the key pad, then its Done key.
    bool TypeOnKeyPad(const std::string& digits) {
        if (!set.WaitUntil(KeyPadShown))
            return false;
        for (char c : digits)
            if (!set.Key(kDigit0 + (c - '0')))
                return false;
        return set.Key(kBlue) && set.WaitUntil([] { return !KeyPadShown(); });
    }
    // Starts the set in TV with the access points and opens the network menu's Wireless Setup.
    bool StartAtWirelessSetup() {
        if (!set.StoreSetupDone() ||
            !set.Start({},
                       [] {
                           sim::hgl::SetScanResults({Ap("HomeNet", 4), Ap("Corner Cafe", 0)});
                           sim::hgl::SetDeviceState(1, 1, 0); // the Wi-Fi device, not joined
                       }) ||
            !set.Event(3, {1}) || !set.RunUntilIdle())
            return false;
        bool opened = false;
        set.WithGui([&] { opened = MenuSystem::OpenSettingsPage("MenuSystem::NetworkSetupMenu"); });
        // Network type to wireless, then Wireless Setup.
        return opened && Keys({kLeft, kDown, kOk});
    }

    // The assisted setup's scan, then OK on its first access point (HomeNet): its page.
    bool OpenFirstAccessPoint() {
        return StartAtWirelessSetup() && Keys({kDown, kOk}) &&
               set.WaitUntil([] { return Shown() == &Network::AssistedSetup_ApList::JqClass; }) &&
               set.Event(kScanComplete, {0}) && set.WaitUntil([] {
                   auto* list = JqCast<Network::AssistedSetup_ApList>(
                       MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_NetworkWidget));
                   return list && !list->Busy();
               }) &&
               Keys({kOk}) && set.WaitUntil([] { return Shown() == &Network::AssistedSetup_ApInfo::JqClass; });
    }

    FrameSet set;
};

TEST_F(NetworkFlows, AssistedSetupJoinsTheChosenAccessPointWithTheTypedKey) {
    ASSERT_TRUE(OpenFirstAccessPoint());

    // The key row has the focus: OK opens the key pad.
    sim::hgl::SetExpectedKey("12345678");
    ASSERT_TRUE(Keys({kOk}));
    ASSERT_TRUE(TypeOnKeyPad("12345678"));
    ASSERT_TRUE(set.WaitUntil([] { return Shown() == &Network::AssistedSetup_ApInfo::JqClass; }));
    ASSERT_TRUE(Keys({kDown, kOk})); // Done
    ASSERT_TRUE(set.WaitUntil([] { return sim::hgl::LastJoin().ssid == "HomeNet"; }));
    const auto join = sim::hgl::LastJoin();
    EXPECT_EQ(join.security, 4);
    EXPECT_EQ(join.keyLength, 8);
    EXPECT_TRUE(join.keyMatches);

    ASSERT_TRUE(set.Event(kConnectComplete, {2}));
    ASSERT_TRUE(set.WaitUntil([] { return Shown() == &Network::AssistedSetup_ApConnected::JqClass; }));
    // The complete page shows the network the set is joined to now, its key hidden.
    set.WithGui([] {
        auto* page = JqCast<Network::AssistedSetup_ApConnected>(
            MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_NetworkWidget));
        ASSERT_NE(page, nullptr);
        Network::ApInfo* form = page->Form();
        EXPECT_EQ(JqStringToUtf8(form->NetworkNameItem()->OnGetValueString()), "HomeNet");
        EXPECT_EQ(JqStringToUtf8(form->AuthenticationItem()->OnGetValueString()), "WPA2-PSK");
        EXPECT_EQ(JqStringToUtf8(form->EncryptionItem()->OnGetValueString()), "AES");
        EXPECT_EQ(JqStringToUtf8(form->SecurityKeyItem()->OnGetValueString()), "******");
    });
    EXPECT_TRUE(set.Stop());
}

TEST_F(NetworkFlows, AKeyTypedWithTheRemotesKeyboardKeysJoinsByKeysAlone) {
    ASSERT_TRUE(OpenFirstAccessPoint());
    sim::hgl::SetExpectedKey("homenet1234");
    ASSERT_TRUE(Keys({kOk}));
    ASSERT_TRUE(set.WaitUntil(KeyPadShown));
    // The keys as the console names them: letters by their keyboard keys, digits by the digit
    // keys, then the blue key (Done).
    for (const char* name : {"char-h", "char-o", "char-m", "char-e", "char-n", "char-e", "char-t", "1", "2", "3", "4"}) {
        const int32_t raw = sim::names::KeyCode(name);
        ASSERT_GE(raw, 0) << name;
        ASSERT_TRUE(set.Key(raw)) << name;
    }
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([] {
        auto* pad = JqCast<NonMenuSystem::KeyPad>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_KeyPad));
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(JqStringToUtf8(pad->OnGetLabelString()), "homenet1234");
    });
    ASSERT_TRUE(set.Key(sim::names::KeyCode("blue")));
    ASSERT_TRUE(set.WaitUntil([] { return !KeyPadShown(); }));
    ASSERT_TRUE(set.WaitUntil([] { return Shown() == &Network::AssistedSetup_ApInfo::JqClass; }));
    ASSERT_TRUE(Keys({kDown, kOk})); // Done
    ASSERT_TRUE(set.WaitUntil([] { return sim::hgl::LastJoin().ssid == "HomeNet"; }));
    EXPECT_EQ(sim::hgl::LastJoin().keyLength, 11);
    EXPECT_TRUE(sim::hgl::LastJoin().keyMatches);
    ASSERT_TRUE(set.Event(kConnectComplete, {2}));
    EXPECT_TRUE(set.WaitUntil([] { return Shown() == &Network::AssistedSetup_ApConnected::JqClass; }));
}

TEST_F(NetworkFlows, ManualSetupJoinsAHiddenNetworkAndAWrongKeyShowsItsPage) {
    ASSERT_TRUE(StartAtWirelessSetup());
    ASSERT_TRUE(Keys({kDown, kDown, kOk}));
    ASSERT_TRUE(set.WaitUntil([] { return Shown() == &Network::ManualSetup_ApInfo::JqClass; }));

    // The name row has the focus; the key row is three rows down.
    ASSERT_TRUE(Keys({kOk}));
    ASSERT_TRUE(TypeOnKeyPad("2468"));
    ASSERT_TRUE(set.WaitUntil([] { return Shown() == &Network::ManualSetup_ApInfo::JqClass; }));
    ASSERT_TRUE(Keys({kDown, kDown, kDown, kOk}));
    ASSERT_TRUE(TypeOnKeyPad("87654321"));
    ASSERT_TRUE(set.WaitUntil([] { return Shown() == &Network::ManualSetup_ApInfo::JqClass; }));
    ASSERT_TRUE(Keys({kDown, kOk}));
    ASSERT_TRUE(set.WaitUntil([] { return sim::hgl::LastJoin().ssid == "2468"; }));
    EXPECT_EQ(sim::hgl::LastJoin().security, 4);
    EXPECT_EQ(sim::hgl::LastJoin().flag, 0);

    // The middleware refuses the key: the encryption error page, and OK leads back to a blank page.
    ASSERT_TRUE(set.Event(kConnectComplete, {3}));
    ASSERT_TRUE(set.WaitUntil([] { return Shown() == &Network::AssistedSetupSecureError::JqClass; }));
    ASSERT_TRUE(Keys({kOk}));
    ASSERT_TRUE(set.WaitUntil([] { return Shown() == &Network::ManualSetup_ApInfo::JqClass; }));
    set.WithGui([] {
        auto* page = JqCast<Network::ManualSetup_ApInfo>(
            MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_NetworkWidget));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(JqGetStringLength(page->Form()->NetworkNameItem()->OnGetValueString()), 0);
    });
    EXPECT_TRUE(set.Stop());
}

TEST_F(NetworkFlows, ScanDialogListsTheSetsAccessPointsAndJoinsWithTheTypedKey) {
    ASSERT_TRUE(set.StoreSetupDone());
    ASSERT_TRUE(set.Start({}, [] {
        sim::world::Load();
        sim::hgl::SetWlanAnswers(true, 200, 200); // as on the simulated set, a little faster
    }));
    ASSERT_TRUE(set.Event(3, {1}));
    ASSERT_TRUE(set.RunUntilIdle());
    Network::WirelessScanDialog* dialog = nullptr;
    NonMenuSystem::NonMenuSystem* nms = nullptr;
    set.WithGui([&] {
        nms = NonMenu(set.Root());
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
        dialog = JqCast<Network::WirelessScanDialog>(
            nms->ChangeState(SubSystem::NewState(&Network::WirelessScanDialog::JqClass, p)));
    });
    ASSERT_NE(dialog, nullptr);
    // The world's middleware ends the scan by itself.
    ASSERT_TRUE(set.WaitUntil([&] { return !dialog->Waiting(); }));
    set.WithGui([&] {
        ListForm::RDXAccessPointList* list = dialog->AccessPointList();
        auto* first = JqCast<ListForm::RDXApItem>(list->Items()[0]);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(JqCompString(first->OnGetNetworkName(), JqNewStringAnsi("HomeNet-5G")), 0);
        EXPECT_EQ(MainApp::TheWrapper()->Network.ApCount, 5);
    });

    // The first one is secured: its key is typed on the key pad and sent whole.
    ASSERT_TRUE(Keys({kOk}));
    ASSERT_TRUE(set.WaitUntil([&] { return OpenOn<Network::PinEnterDialog>(nms) != nullptr; }));
    sim::hgl::SetExpectedKey("13572468");
    ASSERT_TRUE(Keys({kOk})); // KB
    ASSERT_TRUE(TypeOnKeyPad("13572468"));
    set.WithGui([&] {
        Network::PinEnterDialog* d = OpenOn<Network::PinEnterDialog>(nms);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(JqCompString(d->EntryText()->OnGetString(), JqNewStringAnsi("********")), 0);
        d->OnSetFocus(d->OkButton());
    });
    ASSERT_TRUE(Keys({kOk}));
    ASSERT_TRUE(set.WaitUntil([] { return sim::hgl::LastJoin().ssid == "HomeNet-5G"; }));
    EXPECT_TRUE(sim::hgl::LastJoin().keyMatches);
    EXPECT_EQ(sim::hgl::LastJoin().keyLength, 8);
    EXPECT_TRUE(set.WaitUntil([&] { return OpenOn<Network::NetworkStatusDialog>(nms) != nullptr; }));
    EXPECT_TRUE(set.Stop());
}

} // namespace
