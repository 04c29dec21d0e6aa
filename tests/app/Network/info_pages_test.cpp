// The read-only network screens: MAC addresses and the device identifier, with "--" for a value
// the set cannot read.
#include "app/MenuSystem/SmallPages.h"
#include "app/Network/InfoPages.h"
#include "app/Common/Events.h"
#include "app/Network/ValueItem.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_apps_sim.h"
#include "platform/hgl/hgl_record_sim.h"
#include "tests/app/Network/network_fixture.h"

#include <cstdio>
#include <cstring>

namespace binding_test {
namespace {

class InfoPagesTest : public NetworkScreensTest {
protected:
    template <class T> T* OpenPage() {
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
        auto* page = JqCast<T>(menu_->ChangeState(SubSystem::NewState(&T::JqClass, p)));
        Pass();
        return page;
    }
    static std::string Value(MenuSystem::TablePage* page, int row) {
        auto* item = page->RowAs<Network::SubMenuItemValue>(row);
        return item ? Str(item->OnGetValueString()) : "(no row)";
    }
};

TEST_F(InfoPagesTest, MacAddressesAndAFailedRead) {
    sim::hgl::SetMac(0, "00:1a:2b:3c:4d:5e");
    sim::hgl::SetMac(1, "00:1A:2B:3C:4D:5F");
    auto* page = OpenPage<Network::MACAddressMenu>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Str(page->Row(0)->OnGetText()), "Wired");
    EXPECT_EQ(Value(page, 0), "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(Value(page, 1), "00:1A:2B:3C:4D:5F");
    page->Close();
    Pass();
    // A failed read is shown as such, never as a made-up address.
    sim::Fail("HGL_LAN_GetMacAddr", 1, -1);
    page = OpenPage<Network::MACAddressMenu>();
    EXPECT_EQ(Value(page, 0), "--");
    EXPECT_EQ(Value(page, 1), "00:1A:2B:3C:4D:5F");
    sim::ClearFailures();
}

TEST_F(InfoPagesTest, DeviceIdentifierBoxAndAFailedRead) {
    auto* box = Open<Network::ESNDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Str(box->ValueView()->OnGetString()), "KOVA-ESN-000000000001");
    box->Close();
    Pass();
    sim::hgl::Versions v;
    v.esn = "";
    sim::hgl::SetVersions(v);
    box = Open<Network::ESNDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
    EXPECT_EQ(Str(box->ValueView()->OnGetString()), "--");
    // OK goes back to the page that opened it.
    Press(box, 1);
    EXPECT_FALSE(IsOpen(box));
    EXPECT_NE(Find<MenuSystem::NetflixSetupMenu>(), nullptr);
}

} // namespace
} // namespace binding_test

namespace binding_test {
namespace {

using Info = Network::WirelessInformationMenu;

HGL_WLAN_AP Status(const char* ssid, uint8_t security, uint8_t modes, uint8_t signal, uint8_t channel,
                   int32_t rate) {
    HGL_WLAN_AP ap{};
    std::snprintf(ap.ssid, sizeof ap.ssid, "%s", ssid);
    std::snprintf(ap.mac, sizeof ap.mac, "%s", "A4:2B:B0:11:22:31");
    ap.bytes[1] = security;
    ap.bytes[2] = modes;
    ap.bytes[3] = signal;
    ap.bytes[5] = channel;
    ap.word = rate;
    return ap;
}

HGL_IF_CONFIG Config(bool dhcp) {
    HGL_IF_CONFIG c{};
    c.automatic = dhcp;
    const uint8_t a[5][4] = {
        {192, 168, 1, 38}, {255, 255, 255, 0}, {192, 168, 1, 1}, {192, 168, 1, 2}, {9, 9, 9, 9}};
    std::memcpy(c.addresses, a, sizeof a);
    return c;
}

class WirelessInfoTest : public InfoPagesTest {
protected:
    // link: 1 connected, 0 device without link, -1 no wireless device.
    Info* OpenWith(int link, const HGL_WLAN_AP& ap, bool dhcp = true) {
        sim::hgl::SetDeviceState(1, link >= 0 ? 1 : 0, link == 1 ? 1 : 0);
        sim::hgl::SetWlanStatus(int8_t(link), ap);
        sim::hgl::SetIfConfig(1, Config(dhcp));
        sim::hgl::SetMac(1, "00:1e:c0:4a:71:0e");
        return OpenPage<Info>();
    }
    static std::string V(Info* page, int row) { return Str(page->Value(row)); }
};

TEST_F(WirelessInfoTest, RowsFollowTheStatus) {
    struct Case {
        const char* name;
        int link;
        HGL_WLAN_AP ap;
        std::vector<std::pair<int, std::string>> rows;
    } cases[] = {
        {"joined",
         1,
         Status("HomeNet", 5, 6, 3, 11, 108),
         {{Info::kStatus, "Connected"},
          {Info::kSignal, "MEDIUM"},
          {Info::kSpeed, "54 Mbps"},
          {Info::kMode, "11b/g"},
          {Info::kChannel, "11"},
          {Info::kNetworkName, "HomeNet"},
          {Info::kAuthentication, "WPA2-PSK"},
          {Info::kEncryption, "TKIP"},
          {Info::kSecurityKey, "*********"},
          {Info::kApMacAddress, "A4:2B:B0:11:22:31"},
          {Info::kTvMacAddress, "00:1E:C0:4A:71:0E"},
          {Info::kDhcp, "Enabled"},
          {Info::kIPAddress, "192.168.1.38"},
          {Info::kDns, "192.168.1.2"}}},
        {"out-of-range signal and modes",
         1,
         Status("HomeNet", 0, 10, 7, 1, 2),
         {{Info::kSignal, "STRONG"}, {Info::kMode, "Unsupported"}, {Info::kSpeed, "1 Mbps"}}},
        {"modes past the table",
         1,
         Status("HomeNet", 0, 20, 0, 1, 2),
         {{Info::kMode, "None"}, {Info::kSignal, "WEAK"}}},
        {"not joined",
         0,
         Status("home", 5, 6, 3, 11, 108),
         {{Info::kStatus, "Disconnected"},
          {Info::kSpeed, ""},
          {Info::kSignal, ""},
          {Info::kApMacAddress, ""},
          {Info::kNetworkName, "home"},
          {Info::kAuthentication, "WPA2-PSK"},
          {Info::kSecurityKey, "*********"},
          {Info::kIPAddress, ""},
          {Info::kDns, ""}}},
        {"unknown method",
         0,
         Status("home", 9, 6, 3, 11, 108),
         {{Info::kAuthentication, "Unsupported"}, {Info::kEncryption, "Unsupported"}}},
        {"no wireless device",
         -1,
         Status("home", 5, 6, 3, 11, 108),
         {{Info::kStatus, "Disconnected"},
          {Info::kNetworkName, ""},
          {Info::kAuthentication, ""},
          {Info::kSecurityKey, ""}}},
    };
    for (const Case& c : cases) {
        Info* page = OpenWith(c.link, c.ap);
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_EQ(page->OnGetFocus(), nullptr) << "no row takes the focus";
        for (auto& [row, text] : c.rows)
            EXPECT_EQ(V(page, row), text) << c.name << " row " << row;
        page->Close();
        Pass();
    }
}

TEST_F(WirelessInfoTest, FixedAddressesFailedReadsAndTheMeasuredRate) {
    // Not joined with fixed addresses: they show.
    Info* page = OpenWith(0, Status("home", 5, 6, 3, 11, 108), false);
    EXPECT_EQ(V(page, Info::kDhcp), "Disabled");
    EXPECT_EQ(V(page, Info::kIPAddress), "192.168.1.38");
    EXPECT_EQ(V(page, Info::kSubnetMask), "255.255.255.0");
    // A test result while the page is open rewrites the speed.
    auto* result = JqNew<Events::NetworkTestResultsEvent>();
    result->Word0 = 4096;
    page->DispatchEvent(result);
    EXPECT_EQ(V(page, Info::kSpeed), "4 Mbps");
    page->Close();
    Pass();
    // Reads that fail show as such: never a made-up MAC address or zeros as addresses.
    sim::FailAlways("HGL_LAN_GetMacAddr", -1);
    sim::FailAlways("HGL_LAN_GetIFState", -1);
    page = OpenWith(1, Status("HomeNet", 5, 6, 3, 11, 108));
    EXPECT_EQ(V(page, Info::kTvMacAddress), "--");
    for (int row : {Info::kDhcp, Info::kIPAddress, Info::kSubnetMask, Info::kDefaultGateway, Info::kDns})
        EXPECT_EQ(V(page, row), "--") << row;
    sim::ClearFailures();
}

TEST_F(WirelessInfoTest, KeysScrollAndTheRedKeyScans) {
    Info* page = OpenWith(1, Status("HomeNet", 5, 6, 3, 11, 108));
    Forms::Ctrl* first = page->Row(Info::kStatus);
    const int32_t top = first->OnGetBounds().Y1;
    EXPECT_FALSE(page->Row(Info::kDns)->OnGetVisible());
    Press(page, Core::KeyCode::Up);
    EXPECT_EQ(first->OnGetBounds().Y1, top) << "not past the first row";
    for (int i = 0; i < 20; ++i)
        Press(page, Core::KeyCode::Down);
    EXPECT_EQ(first->OnGetBounds().Y1, top - 8 * 26) << "eight lines on, then the last row shows";
    EXPECT_TRUE(page->Row(Info::kDns)->OnGetVisible());
    EXPECT_FALSE(first->OnGetVisible());
    sim::ClearCalls();
    Press(page, 20);
    EXPECT_FALSE(IsOpen(page));
    auto* list = Find<Network::WirelessInformation_ApList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->OnGetPrevState(), &Info::JqClass);
    EXPECT_EQ(Calls("HGL_WLAN_Scan").size(), 1u);
}

} // namespace
} // namespace binding_test

namespace binding_test {
namespace {

TEST_F(InfoPagesTest, AccessPointDetailsAndBackToTheKeptList) {
    auto* ap = JqNew<Structures::WLAN_Info>();
    ap->Name = JqNewStringAnsi("Corner Cafe Guest");
    ap->Bytes[0] = 11; // channel
    ap->Bytes[2] = 7;  // signal past the table
    ap->Bytes[3] = 6;  // b/g
    ap->Word = 54;
    Net().ApList[0] = ap;
    Net().ApCount = 1;
    Net().SelectedAp = 0;
    auto* page = Open<Network::WirelessInformation_ApInfo>();
    ASSERT_NE(page, nullptr);
    Network::WInfo_ApInfo* form = page->Form();
    const char* shown[6] = {"Connected", "STRONG", "27 Mbps", "11b/g", "11", "Corner Cafe Guest"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Str(form->Row(i)->OnGetValueString()), shown[i]) << i;
    EXPECT_EQ(ap->Bytes[2], 4) << "the record keeps the clamped level";
    // A screen below that shows its own help as it loses the focus to the page (the media browser
    // does) leaves it until the page holds the focus: then the page's Back is shown again.
    n_->UpdateHelp(0x41200, JqNewStringAnsi("Select,Features,Page,Back"));
    page->UpdateFocus(false);
    page->UpdateFocus(true);
    Pass();
    auto* help = JqCast<NonMenuSystem::HelpBar>(Shown(WinIDs::WIN_ID_HelpBar));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->OnGetHelpButtonMask(), 0x40000u);
    EXPECT_EQ(Str(help->OnGetHelpStringList()), "Back");
    Press(page, 1);
    EXPECT_TRUE(IsOpen(page)) << "OK does nothing here";
    sim::ClearCalls();
    Press(page, 41);
    EXPECT_FALSE(IsOpen(page));
    EXPECT_TRUE(Calls("HGL_WLAN_Scan").empty()) << "the list shows the same access points again";
    EXPECT_NE(Find<Network::WirelessInformation_ApList>(), nullptr);
    MainApp::TheWidgetManager()->CloseLayers(-1);
    Pass();

    // A selection past the list shows an empty record.
    Net().SelectedAp = 5;
    page = Open<Network::WirelessInformation_ApInfo>();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->Form()->Record(), nullptr);
    EXPECT_NE(page->Form()->Record(), ap);
    EXPECT_EQ(Str(page->Form()->Row(5)->OnGetValueString()), "");
}

} // namespace
} // namespace binding_test
