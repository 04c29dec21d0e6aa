// The network setup dialog and its address dialog: addresses saved by kind or refused, DHCP
// greying, Exit keeping the old address, and typed octets.
#include "app/Network/SetupDialogs.h"
#include "platform/hgl/hgl_record_sim.h"
#include "tests/app/Network/network_fixture.h"

#include <cstring>

namespace binding_test {
namespace {

HGL_IF_CONFIG Manual() {
    HGL_IF_CONFIG c{};
    const uint8_t a[5][4] = {{10, 0, 0, 20}, {255, 255, 255, 0}, {10, 0, 0, 1}, {9, 9, 9, 9}, {8, 8, 8, 8}};
    std::memcpy(c.addresses, a, sizeof a);
    return c;
}

uint32_t Addr(const HGL_IF_CONFIG& c, int i) {
    const uint8_t* a = c.addresses[i];
    return uint32_t(a[0]) << 24 | uint32_t(a[1]) << 16 | uint32_t(a[2]) << 8 | a[3];
}

class SetupDialogsTest : public NetworkScreensTest {
protected:
    void SetUp() override {
        NetworkScreensTest::SetUp();
        sim::hgl::SetIfConfig(0, Manual());
    }
    Network::NetworkSetupDialog* OpenSetup() {
        return Open<Network::NetworkSetupDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
    }
    // OK on the kind's button opens the address dialog; each octet typed, Right between them.
    Network::IPConfigDialog* Edit(Network::NetworkSetupDialog* d, int kind, const char* octets) {
        d->OnSetFocus(d->AddressButton(kind));
        Press(d, 1);
        auto* ip = Find<Network::IPConfigDialog>();
        if (!ip)
            return nullptr;
        for (const char* p = octets; *p; ++p)
            Press(ip, *p == '.' ? Core::KeyCode::Right : 10 + (*p - '0'));
        return ip;
    }
};

TEST_F(SetupDialogsTest, AddressesAreSavedByKindOrRefused) {
    struct Case {
        int kind;
        const char* typed;
        uint32_t value;
        const char* refusal;
    } cases[] = {
        {Network::kSubnetMask, "255.255.255.0", 0xFFFFFF00, nullptr},
        {Network::kSubnetMask, "128.0.0.0", 0x80000000, nullptr},
        {Network::kSubnetMask, "0.255.255.255", 0, "Invalid subnet mask"},
        {Network::kSubnetMask, "0.0.0.0", 0, "Invalid subnet mask"},
        {Network::kSubnetMask, "255.0.255.0", 0, "Invalid subnet mask"},
        {Network::kIPAddress, "0.0.0.0", 0, "An invalid address was entered."},
        {Network::kIPAddress, "0.0.0.1", 1, nullptr},
        {Network::kDefaultGateway, "0.0.0.0", 0, "An invalid address was entered."},
        {Network::kFirstDNS, "0.0.0.0", 0, nullptr},
        {Network::kSecondDNS, "1.2.3.4", 0x01020304, nullptr},
    };
    for (const Case& c : cases) {
        sim::hgl::SetIfConfig(0, Manual());
        auto* d = OpenSetup();
        ASSERT_NE(d, nullptr);
        const uint32_t before = Addr(Manual(), c.kind);
        EXPECT_EQ(d->AddressButton(c.kind)->OnGetAddress(), before);
        Network::IPConfigDialog* ip = Edit(d, c.kind, c.typed);
        ASSERT_NE(ip, nullptr) << c.typed;
        EXPECT_EQ(ip->AddressKind, c.kind);
        Press(ip, 1);
        EXPECT_FALSE(IsOpen(ip)) << "OK closes the address dialog in every case";
        if (c.refusal) {
            ASSERT_NE(d->ErrorBox(), nullptr) << c.typed;
            EXPECT_EQ(Str(d->ErrorBox()->OnGetCaption()), c.refusal);
            EXPECT_EQ(Addr(sim::hgl::IfConfig(0), c.kind), before);
            Press(d, Core::KeyCode::Up);
            EXPECT_EQ(d->ErrorBox(), nullptr);
            EXPECT_EQ(d->AddressButton(c.kind)->OnGetAddress(), before);
            EXPECT_EQ(d->OnGetFocus(), d->AddressButton(c.kind));
        } else {
            EXPECT_EQ(d->ErrorBox(), nullptr) << c.typed;
            EXPECT_EQ(Addr(sim::hgl::IfConfig(0), c.kind), c.value) << c.typed;
            EXPECT_EQ(d->AddressButton(c.kind)->OnGetAddress(), c.value);
        }
        d->Close();
        Pass();
    }
}

TEST_F(SetupDialogsTest, ExitKeepsTheAddressAndDhcpGreysTheButtons) {
    auto* d = OpenSetup();
    Network::IPConfigDialog* ip = Edit(d, Network::kIPAddress, "1.2.3.4");
    ASSERT_NE(ip, nullptr);
    Press(ip, 41);
    EXPECT_FALSE(IsOpen(ip));
    EXPECT_TRUE(IsOpen(d));
    EXPECT_EQ(d->AddressButton(Network::kIPAddress)->OnGetAddress(), 0x0A000014u);
    EXPECT_EQ(Addr(sim::hgl::IfConfig(0), 0), 0x0A000014u);
    // Its time-out closes the address dialog only, unsaved.
    ip = Edit(d, Network::kSubnetMask, "1.2.3.4");
    ASSERT_NE(ip, nullptr);
    Wait(uint32_t(ip->OnGetTimeOutValue()));
    EXPECT_FALSE(IsOpen(ip));
    EXPECT_TRUE(IsOpen(d));
    EXPECT_EQ(Addr(sim::hgl::IfConfig(0), 1), 0xFFFFFF00u);

    // Checking DHCP greys all five buttons and applies it at once.
    d->OnSetFocus(d->DhcpCheckBox());
    Press(d, 1);
    EXPECT_TRUE(d->DhcpCheckBox()->OnGetIsChecked());
    EXPECT_EQ(sim::hgl::IfConfig(0).automatic, 1);
    for (int k = 0; k < Network::kAddressSettings; ++k) {
        EXPECT_TRUE(d->AddressButton(k)->OnGetIsDisabled()) << k;
        EXPECT_FALSE(d->AddressButton(k)->OnGetEnabled()) << k;
    }
    // Up and Down wrap over the controls left: the check box and OK.
    Press(d, Core::KeyCode::Down);
    EXPECT_EQ(d->OnGetFocus(), d->OkButton());
    Press(d, Core::KeyCode::Down);
    EXPECT_EQ(d->OnGetFocus(), d->DhcpCheckBox());
    Press(d, Core::KeyCode::Up);
    EXPECT_EQ(d->OnGetFocus(), d->OkButton());
}

TEST_F(SetupDialogsTest, OctetFieldsTakeDigitsAndRestoreWhenLeftEmpty) {
    auto* ip = Open<Network::IPConfigDialog>();
    ASSERT_NE(ip, nullptr);
    ip->OnSetAddress(0x0A000014);
    Press(ip, 13);
    Press(ip, 10);
    Press(ip, 10);
    EXPECT_EQ(Str(ip->Octet(0)->OnGetText()), "255") << "3, 0, 0 is held at 255";
    // Down leaves the field empty; leaving it shows its saved octet again.
    Press(ip, Core::KeyCode::Down);
    EXPECT_TRUE(ip->Octet(0)->Cleared());
    JoinFocusChain();
    Press(ip, Core::KeyCode::Right);
    EXPECT_EQ(ip->OnGetFocus(), ip->Octet(1));
    EXPECT_EQ(Str(ip->Octet(0)->OnGetText()), "10");
    Press(ip, Core::KeyCode::Left);
    Press(ip, Core::KeyCode::Left);
    EXPECT_EQ(ip->OnGetFocus(), ip->Octet(3)) << "wraps";
    LeaveFocusChain();
}

} // namespace
} // namespace binding_test
