// The address settings pages: typed addresses saved or refused by the rules, the greying by
// "Auto Setup", the keys of an address row, and a failed interface read that applies nothing.
#include "app/MenuSystem/SettingsItems.h"
#include "app/Network/AddressPages.h"
#include "platform/hgl/hgl_record_sim.h"
#include "tests/app/Network/network_fixture.h"

#include <cstring>

namespace binding_test {
namespace {

HGL_IF_CONFIG Manual() {
    HGL_IF_CONFIG c{};
    c.automatic = 0;
    const uint8_t a[5][4] = {
        {192, 168, 1, 20}, {255, 255, 255, 0}, {192, 168, 1, 1}, {8, 8, 8, 8}, {8, 8, 4, 4}};
    std::memcpy(c.addresses, a, sizeof a);
    return c;
}

uint32_t Addr(const HGL_IF_CONFIG& c, int i) {
    const uint8_t* a = c.addresses[i];
    return uint32_t(a[0]) << 24 | uint32_t(a[1]) << 16 | uint32_t(a[2]) << 8 | a[3];
}

class AddressPagesTest : public NetworkScreensTest {
protected:
    void SetUp() override {
        NetworkScreensTest::SetUp();
        sim::hgl::SetIfConfig(0, Manual());
    }
    template <class T> T* OpenPage() {
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
        auto* page = JqCast<T>(menu_->ChangeState(SubSystem::NewState(&T::JqClass, p)));
        Pass();
        return page;
    }
    // Right on the row starts editing; each octet's digits, Right between them, then OK.
    void TypeAddress(Network::AddressSetupPage* page, int row, const char* octets) {
        page->OnSetFocus(page->AddressRow(row));
        Press(page, Core::KeyCode::Right);
        for (const char* p = octets; *p; ++p)
            Press(page, *p == '.' ? Core::KeyCode::Right : 10 + (*p - '0'));
        Press(page, 1);
    }
};

TEST_F(AddressPagesTest, TypedAddressesAreSavedOrRefusedByTheirRules) {
    struct Case {
        bool dns;
        int row;
        const char* typed;
        uint32_t value;
        const char* refusal; // null: saved
    } cases[] = {
        {false, 0, "0.0.0.0", 0, "An invalid address was entered."},
        {false, 0, "10.0.0.5", 0x0A000005, nullptr},
        {false, 1, "255.0.255.0", 0xFF00FF00, "Invalid subnet mask"},
        {false, 1, "0.255.255.0", 0x00FFFF00, "Invalid subnet mask"},
        {false, 1, "0.0.0.0", 0, "Invalid subnet mask"},
        {false, 1, "255.255.0.255", 0xFFFF00FF, nullptr}, // need not be contiguous
        {false, 2, "0.0.0.0", 0, "An invalid address was entered."},
        {true, 0, "0.0.0.0", 0, nullptr}, // name servers are not checked
        {true, 1, "1.1.1.1", 0x01010101, nullptr},
    };
    for (const Case& c : cases) {
        sim::hgl::SetIfConfig(0, Manual());
        Network::AddressSetupPage* page =
            c.dns ? static_cast<Network::AddressSetupPage*>(OpenPage<Network::DNSSetupMenu>())
                  : OpenPage<Network::IPAddressSetupMenu>();
        ASSERT_NE(page, nullptr);
        const int property = (c.dns ? 3 : 0) + c.row;
        const uint32_t before = Addr(Manual(), property);
        EXPECT_EQ(page->AddressRow(c.row)->OnGetAddress(), before);
        TypeAddress(page, c.row, c.typed);
        EXPECT_EQ(page->AddressRow(c.row)->OnGetAddrIndex(), -1) << "OK ends editing";
        if (c.refusal) {
            ASSERT_NE(page->ErrorBox(), nullptr) << c.typed;
            EXPECT_EQ(Str(page->ErrorBox()->OnGetCaption()), c.refusal);
            EXPECT_EQ(Addr(sim::hgl::IfConfig(0), property), before) << "a refused value is not written";
            // The first key only closes the box; the row shows the stored value again.
            Press(page, Core::KeyCode::Down);
            EXPECT_EQ(page->ErrorBox(), nullptr);
            EXPECT_EQ(page->OnGetFocus(), page->AddressRow(c.row));
            EXPECT_EQ(page->AddressRow(c.row)->OnGetAddress(), before);
        } else {
            EXPECT_EQ(page->ErrorBox(), nullptr) << c.typed;
            EXPECT_EQ(Addr(sim::hgl::IfConfig(0), property), c.value) << c.typed;
            EXPECT_EQ(Addr(sim::hgl::IfConfig(0), property == 1 ? 0 : 1),
                      Addr(Manual(), property == 1 ? 0 : 1))
                << "the rest of the record is kept";
        }
        page->Close();
        Pass();
    }
}

TEST_F(AddressPagesTest, ErrorBoxClosesAfterTwoSeconds) {
    auto* page = OpenPage<Network::IPAddressSetupMenu>();
    TypeAddress(page, 0, "0.0.0.0");
    ASSERT_NE(page->ErrorBox(), nullptr);
    Wait(1999);
    EXPECT_NE(page->ErrorBox(), nullptr);
    Wait(1);
    EXPECT_EQ(page->ErrorBox(), nullptr);
    EXPECT_EQ(page->AddressRow(0)->OnGetAddress(), 0xC0A80114u);
}

TEST_F(AddressPagesTest, AutoSetupGreysTheAddressRows) {
    HGL_IF_CONFIG c = Manual();
    c.automatic = 1;
    sim::hgl::SetIfConfig(0, c);
    auto* page = OpenPage<Network::IPAddressSetupMenu>();
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(page->AddressRow(i)->OnGetIsDisabled()) << i;
    page->OnSetFocus(page->AddressRow(0));
    Press(page, Core::KeyCode::Right);
    EXPECT_EQ(page->AddressRow(0)->OnGetAddrIndex(), -1) << "a greyed row does not edit";
    // Switching Auto Setup off enables the rows at once and applies it.
    page->OnSetFocus(page->Row(0));
    Press(page, Core::KeyCode::Right);
    EXPECT_EQ(sim::hgl::IfConfig(0).automatic, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(page->AddressRow(i)->OnGetIsDisabled()) << i;
    page->Close();
    Pass();

    // On the DNS page "Auto Setup" can only be switched off: greyed while it is off.
    auto* dns = OpenPage<Network::DNSSetupMenu>();
    EXPECT_TRUE(dns->Row(0)->OnGetIsDisabled());
    EXPECT_FALSE(dns->AddressRow(0)->OnGetIsDisabled());
    dns->Close();
    Pass();
    sim::hgl::SetIfConfig(0, c);
    dns = OpenPage<Network::DNSSetupMenu>();
    EXPECT_FALSE(dns->Row(0)->OnGetIsDisabled());
    EXPECT_TRUE(dns->AddressRow(1)->OnGetIsDisabled());
}

TEST_F(AddressPagesTest, KeysOfAnAddressRow) {
    auto* page = OpenPage<Network::IPAddressSetupMenu>();
    Network::SubMenuItemNetworkAddress* row = page->AddressRow(0);
    page->OnSetFocus(row);
    EXPECT_EQ(row->OnGetHelpMask(), 0x40004);
    Press(page, Core::KeyCode::Left);
    EXPECT_EQ(row->OnGetAddrIndex(), 0) << "Left from showing starts at the first octet too";
    EXPECT_TRUE(row->EditBackground()->OnGetVisible());
    EXPECT_EQ(row->OnGetHelpMask(), 0x40286);
    Press(page, Core::KeyCode::Left);
    EXPECT_EQ(row->OnGetAddrIndex(), 0) << "no wrap";
    for (int i = 0; i < 4; ++i)
        Press(page, Core::KeyCode::Right);
    EXPECT_EQ(row->OnGetAddrIndex(), 3);
    // Down then OK keeps the octet: the cleared field is restored before saving.
    Press(page, Core::KeyCode::Down);
    EXPECT_TRUE(row->Spinner(3)->Cleared());
    Press(page, 1);
    EXPECT_EQ(row->OnGetAddrIndex(), -1);
    EXPECT_EQ(Str(row->Spinner(3)->OnGetText()), "20");
    EXPECT_EQ(Addr(sim::hgl::IfConfig(0), 0), 0xC0A80114u);

    // Back on a changed octet restores it; Back on an unchanged one ends editing unsaved, and
    // octets typed elsewhere stay shown until the next OK saves them.
    Press(page, Core::KeyCode::Right);
    Press(page, 10 + 7);
    Press(page, Core::KeyCode::Right);
    Press(page, 10 + 9);
    Press(page, 41);
    EXPECT_EQ(Str(row->Spinner(1)->OnGetText()), "168");
    EXPECT_EQ(row->OnGetAddrIndex(), 1);
    Press(page, 41);
    EXPECT_EQ(row->OnGetAddrIndex(), -1);
    EXPECT_EQ(Str(row->Spinner(0)->OnGetText()), "7");
    EXPECT_EQ(Addr(sim::hgl::IfConfig(0), 0), 0xC0A80114u) << "not saved";
    Press(page, Core::KeyCode::Right);
    Press(page, 1);
    EXPECT_EQ(Addr(sim::hgl::IfConfig(0), 0), 0x07A80114u);
}

TEST_F(AddressPagesTest, FailedInterfaceReadAppliesNothing) {
    sim::FailAlways("HGL_LAN_GetIFState", -1);
    auto* page = OpenPage<Network::IPAddressSetupMenu>();
    sim::ClearCalls();
    TypeAddress(page, 2, "10.0.0.1");
    // No record to change: a save must not write zeros over the mask and name servers.
    EXPECT_TRUE(Calls("HGL_LAN_SetIFConfig").empty());
    const HGL_IF_CONFIG c = sim::hgl::IfConfig(0);
    EXPECT_EQ(Addr(c, 1), 0xFFFFFF00u);
    EXPECT_EQ(Addr(c, 3), 0x08080808u);
    sim::ClearFailures();
}

} // namespace
} // namespace binding_test
