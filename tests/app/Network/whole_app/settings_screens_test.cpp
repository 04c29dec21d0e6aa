// The whole application on the simulated set, from the network settings page by remote keys:
// the connection test with the middleware's result and the address pages' save and refusal.
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/Network/AddressPages.h"
#include "app/Network/ConnectionTest.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/nexus/sim.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using frame_test::FrameSet;

// Raw remote codes.
constexpr int32_t kOk = 20, kLeft = 30, kRight = 31, kDown = 33, kDigit0 = 9;

class WholeApplicationNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(set.StartInTv());
        // The wired interface on the home router's DHCP.
        HGL_IF_CONFIG c{};
        c.automatic = 1;
        const uint8_t addresses[5][4] = {
            {192, 168, 1, 37}, {255, 255, 255, 0}, {192, 168, 1, 1}, {192, 168, 1, 1}, {9, 9, 9, 9}};
        std::memcpy(c.addresses, addresses, sizeof addresses);
        sim::hgl::SetIfConfig(0, c);
        bool opened = false;
        set.WithGui([&] { opened = MenuSystem::OpenSettingsPage("MenuSystem::NetworkSetupMenu"); });
        ASSERT_TRUE(opened);
        ASSERT_TRUE(set.RunUntilIdle());
    }
    void TearDown() override { EXPECT_TRUE(set.Stop()); }
    // Generous: the collector stress run makes every step slow.
    template <class P> bool WaitUntil(P done, int timeoutMs = 60000) {
        return set.WaitUntil(done, timeoutMs);
    }
    bool Keys(std::initializer_list<int32_t> raws) {
        for (int32_t raw : raws)
            if (!set.Key(raw))
                return false;
        return set.RunUntilIdle();
    }
    // Each octet's digits, Right between them, then OK.
    bool TypeAddress(const char* octets) {
        for (const char* p = octets; *p; ++p)
            if (!set.Key(*p == '.' ? kRight : kDigit0 + (*p - '0')))
                return false;
        return Keys({kOk});
    }
    template <class T> static T* Shown(int32_t winId) {
        return JqCast<T>(MainApp::TheWidgetManager()->FindForm(winId));
    }
    static size_t Count(const char* call) {
        size_t n = 0;
        for (const std::string& c : sim::CallNames(call))
            n += c == call;
        return n;
    }

    FrameSet set;
};

TEST_F(WholeApplicationNetwork, ConnectionTestEndsOnTheMiddlewaresResult) {
    ASSERT_TRUE(Keys({kDown, kDown, kDown, kOk}));
    ASSERT_TRUE(WaitUntil([] { return Shown<Network::NetworkConnectionTest>(0x2000027) != nullptr; }));
    EXPECT_EQ(Count("HGL_LAN_Test_Network"), 1u);
    // A measured rate: the success page two seconds later, and the test is ended.
    ASSERT_TRUE(set.Event(81, {2, 1, 2400})); // time server pending, name server passed, 2400 kbit/s
    ASSERT_TRUE(WaitUntil([] {
        auto* page = Shown<Network::NetworkTestSuccess>(0x2000027);
        return page && page->JqGetClass() == &Network::NetworkTestSuccess::JqClass;
    }));
    EXPECT_EQ(Count("HGL_LAN_Test_Network_Quit"), 1u);
    set.WithGui([] { EXPECT_FALSE(MainApp::TheWrapper()->IsAnimating()); });
}

TEST_F(WholeApplicationNetwork, ConnectionTestFailureShowsTheFailurePage) {
    ASSERT_TRUE(Keys({kDown, kDown, kDown, kOk}));
    ASSERT_TRUE(WaitUntil([] { return Shown<Network::NetworkConnectionTest>(0x2000027) != nullptr; }));
    ASSERT_TRUE(set.Event(81, {0, 0, 0}));
    ASSERT_TRUE(WaitUntil([] {
        auto* page = Shown<Network::NetworkTestSuccess>(0x2000027);
        return page && page->JqGetClass() == &Network::NetworkTestFail::JqClass;
    }));
    EXPECT_EQ(Count("HGL_LAN_Test_Network_Quit"), 1u);
}

TEST_F(WholeApplicationNetwork, AddressPageSavesAndRefusesTypedAddresses) {
    // Advanced Network Setup, IP Address Setup; Auto Setup off; the IP address typed.
    ASSERT_TRUE(Keys({kDown, kDown, kOk}));
    ASSERT_TRUE(WaitUntil([] { return Shown<Network::AdvancedNetworkSetupMenu>(0x1001542) != nullptr; }));
    ASSERT_TRUE(Keys({kOk}));
    ASSERT_TRUE(WaitUntil([] { return Shown<Network::IPAddressSetupMenu>(0x1001542) != nullptr; }));
    ASSERT_TRUE(Keys({kRight, kDown, kRight}));
    ASSERT_TRUE(TypeAddress("10.0.0.5"));
    HGL_IF_CONFIG c = sim::hgl::IfConfig(0);
    EXPECT_EQ(c.automatic, 0);
    const uint8_t typed[4] = {10, 0, 0, 5};
    EXPECT_EQ(std::memcmp(c.addresses[0], typed, 4), 0);
    // A mask of 255.0.255.0 is refused: the box, and nothing written.
    ASSERT_TRUE(Keys({kDown, kLeft}));
    ASSERT_TRUE(TypeAddress("255.0.255.0"));
    set.WithGui([] {
        auto* page = Shown<Network::IPAddressSetupMenu>(0x1001542);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->ErrorBox(), nullptr);
        EXPECT_EQ(JqCompString(page->ErrorBox()->OnGetCaption(), JqNewStringAnsi("Invalid subnet mask")), 0);
    });
    c = sim::hgl::IfConfig(0);
    const uint8_t mask[4] = {255, 255, 255, 0};
    EXPECT_EQ(std::memcmp(c.addresses[1], mask, 4), 0);
    // The box closes by itself and the stored mask shows again.
    ASSERT_TRUE(WaitUntil([] {
        auto* page = Shown<Network::IPAddressSetupMenu>(0x1001542);
        return page && !page->ErrorBox() && page->AddressRow(1)->OnGetAddress() == 0xFFFFFF00u;
    }));
}

} // namespace
