// The wizard's access-point list pages over the binding and the middleware stand-in: the scan on
// entry and its time-out with the "No APs found." box, the rescan key, leaving a busy list, the
// choice that opens the next page, and the PIN page's fresh PIN joined with.
#include "app/Network/AssistedPages.h"
#include "app/Network/ApListPages.h"
#include "app/Network/EasySetup.h"
#include "app/Network/EntryMenus.h"
#include "platform/hgl/hgl_record_sim.h"
#include "tests/app/Network/network_fixture.h"

#include <cstdio>

namespace binding_test {
namespace {

class ApListPagesTest : public NetworkScreensTest {
protected:
    void SetUp() override {
        NetworkScreensTest::SetUp();
        sim::hgl::SetScanResults({ScannedAp("home", 3), ScannedAp("cafe", 0)});
    }
    void ScanDone(Core::Group* page) {
        page->HandleEvent(JqNew<Events::WlanScanCompleteEvent>());
        Pass();
    }
};

TEST_F(ApListPagesTest, ScanThenChooseOpensTheAccessPointPage) {
    auto* page = Open<Network::AssistedSetup_ApList>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Busy());
    EXPECT_EQ(Calls("HGL_WLAN_Scan").size(), 1u);
    Press(page, 1);
    EXPECT_TRUE(IsOpen(page)) << "no choice while scanning";

    ScanDone(page);
    EXPECT_FALSE(page->Busy());
    EXPECT_EQ(page->Box(), nullptr);
    EXPECT_EQ(page->OnGetTimeOutValue(), 60000);
    Press(page, 5); // to "cafe"
    Press(page, 1);
    EXPECT_EQ(Net().SelectedAp, 1);
    EXPECT_FALSE(IsOpen(page));
    EXPECT_NE(Find<Network::AssistedSetup_ApInfo>(), nullptr);
}

TEST_F(ApListPagesTest, ScanTimeOutShowsTheBoxUntilTheNextKey) {
    auto* page = Open<Network::AssistedSetup_ApList>();
    Wait(120000);
    ASSERT_NE(page->Box(), nullptr);
    EXPECT_FALSE(page->Busy());
    EXPECT_EQ(Calls("HGL_WLAN_StopScan").size(), 0u) << "the scan is not stopped";
    Press(page, 4);
    EXPECT_EQ(page->Box(), nullptr);

    // The red key scans again, now with the minute of an idle page.
    sim::ClearCalls();
    Press(page, 20);
    EXPECT_TRUE(page->Busy());
    EXPECT_EQ(Calls("HGL_WLAN_Scan").size(), 1u);
    Wait(59999);
    EXPECT_TRUE(page->Busy());
    Wait(1);
    EXPECT_NE(page->Box(), nullptr);

    // A scan that finds nothing shows the box as well.
    sim::hgl::SetScanResults({});
    Press(page, 20);
    ScanDone(page);
    EXPECT_NE(page->Box(), nullptr);
}

TEST_F(ApListPagesTest, BackOnABusyListStopsTheScanWithoutAsking) {
    auto* page = Open<Network::AssistedSetup_ApList>();
    Press(page, 41);
    EXPECT_FALSE(IsOpen(page));
    EXPECT_EQ(Find<Network::CancelDialog>(), nullptr);
    EXPECT_EQ(Calls("HGL_WLAN_StopScan").size(), 1u);
    EXPECT_NE(Find<Network::WirelessSetupMenu>(), nullptr);
}

TEST_F(ApListPagesTest, KeptResultsOpenIdle) {
    ASSERT_EQ(Net().WLAN_LoadAccessPoints(), 2);
    Net().KeepScanResults = 1;
    sim::ClearCalls();
    auto* page = Open<Network::AssistedSetup_ApList>();
    EXPECT_FALSE(page->Busy());
    EXPECT_EQ(Calls("HGL_WLAN_Scan").size(), 0u);
    EXPECT_EQ(Str(JqCast<ListForm::ApItem>(page->List()->Items()[1])->OnGetNetworkName()), "cafe");
}

TEST_F(ApListPagesTest, PinPageShowsEightDigitsAndJoinsWithThem) {
    sim::hgl::SetWpsPin(1234);
    sim::hgl::SetExpectedKey("00001234");
    auto* page = Open<Network::EasySetupPIN_ApList>();
    EXPECT_EQ(Str(page->PinValue()->OnGetString()), "00001234");
    ScanDone(page);
    Press(page, 1);
    EXPECT_EQ(sim::hgl::LastPinJoin().ssid, "home");
    EXPECT_TRUE(sim::hgl::LastPinJoin().keyMatches);
    auto* waiting = Find<Network::EasySetupPIN>();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->Busy());
}

TEST_F(ApListPagesTest, PinPageMakesAFreshValidPinWhenTheMiddlewareCannot) {
    sim::FailAlways("HGL_GenerateWPSPin", 1);
    auto* first = Open<Network::EasySetupPIN_ApList>();
    const std::string pin = Str(first->PinValue()->OnGetString());
    ASSERT_EQ(pin.size(), 8u);
    EXPECT_TRUE(SkinBin::NetworkSetup::IsValidWpsPin(uint32_t(std::stoul(pin))));
    EXPECT_NE(pin, "03918052");
    EXPECT_EQ(Str(first->List()->OnGetPIN()), pin);
}

} // namespace
} // namespace binding_test
