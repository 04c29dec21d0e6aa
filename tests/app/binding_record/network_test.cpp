/*
 * Runs the binding's network side against the simulated HGL middleware: interface configuration,
 * access point scans, joins by key and by WPS, and PIN generation. A test plants device, scan or
 * status data, goes through the wrapper's properties or its Network member, and compares the
 * answers, the recorded calls and the printed text. Interface 0 is the wired one and 1 the
 * wireless one. Device state and expected keys stay in the simulator between steps, so their order
 * matters within a test.
 */
#include "platform/hgl/hgl_record_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

// Fixture with a builder for access point entries, used both as scan results and as the wireless
// status.
class NetworkTest : public BindingTest {
protected:
    static HGL_WLAN_AP Ap(const char* ssid, const char* mac, uint8_t firstByte = 0) {
        HGL_WLAN_AP e{};
        // Copies at most one byte less than the field. The entry starts zeroed, so the text stays
        // terminated, and a longer name is cut.
        std::memcpy(e.ssid, ssid, std::min(std::strlen(ssid), sizeof e.ssid - 1));
        std::memcpy(e.mac, mac, std::min(std::strlen(mac), sizeof e.mac - 1));
        // Consecutive values make a reordering of the six bytes visible: a first byte of 20 gives
        // 20 to 25.
        for (uint8_t i = 0; i < 6; ++i)
            e.bytes[i] = uint8_t(firstByte + i);
        e.word = 77;
        return e;
    }
    SkinBin::NetworkSetup& Net() { return w_->Network; }
    // Static because CountPause has no fixture object to reach. The count therefore outlives a
    // test, and a test that uses it must zero it first.
    static int pauses_;
    static void CountPause(uint32_t ms) { pauses_ += int(ms); }
};
int NetworkTest::pauses_ = 0;

TEST_F(NetworkTest, AddressPropertiesWriteTheCachedConfigurationAndApplyIt) {
    // The type decides which interface GetCurrentLanDevId names, so it is set before the
    // configuration is read and cached.
    w_->OnSetNetworkType(1);
    HGL_IF_CONFIG c{};
    c.automatic = 1;
    c.addresses[1][0] = 255;
    sim::hgl::SetIfConfig(1, c);
    w_->OnSetIfConfig(Net().LAN_GetIfState(w_->GetCurrentLanDevId()));
    EXPECT_EQ(w_->OnGetAutoSetup(), 1);
    // The first address byte is the highest one of the integer: 255 in byte 0 gives 0xFF000000.
    // The property is signed, hence the casts.
    EXPECT_EQ(uint32_t(w_->OnGetSubnetMask()), 0xFF000000u);
    sim::ClearCalls();

    w_->OnSetIPAddress(int32_t(0xC0A80102u)); // 192.168.1.2
    const uint8_t* a = w_->OnGetIfConfig()->Addresses[0];
    EXPECT_EQ((std::vector<int>{a[0], a[1], a[2], a[3]}), (std::vector<int>{192, 168, 1, 2}));
    EXPECT_EQ(Calls("HGL_LAN_SetIFConfig"), std::vector<std::string>{"HGL_LAN_SetIFConfig 1"});
    EXPECT_EQ(sim::hgl::IfConfig(1).addresses[0][0], 192);
    EXPECT_EQ(sim::hgl::IfConfig(1).addresses[1][0], 255) << "the whole configuration is sent";
    EXPECT_EQ(uint32_t(w_->OnGetIPAddress()), 0xC0A80102u);

    // The second DNS server is address slot 4, and its last byte is the lowest one of the integer,
    // 4.
    w_->OnSetDNS2(int32_t(0x08080404u));
    w_->OnSetAutoSetup(0);
    EXPECT_EQ(sim::hgl::IfConfig(1).automatic, 0);
    EXPECT_EQ(sim::hgl::IfConfig(1).addresses[4][3], 4);
}

// With no configuration cached there is nothing to send, so the setters keep the value in their
// field and make no middleware call.
TEST_F(NetworkTest, WithoutCachedConfigurationOnlyTheFieldChanges) {
    w_->OnSetDefaultGateway(0x0A000001);
    w_->OnSetAutoSetup(1);
    EXPECT_EQ(w_->OnGetDefaultGateway(), 0x0A000001);
    EXPECT_EQ(w_->OnGetAutoSetup(), 1);
    EXPECT_TRUE(Calls("HGL_").empty());
}

TEST_F(NetworkTest, NetworkTypeSwitchesTheOtherInterfaceOffFirst) {
    PersistentData::PersistentData* store = WithStore();
    sim::hgl::SetDeviceState(0, 1, 1);
    sim::hgl::SetDeviceState(1, 1, 0);
    w_->OnSetNetworkType(1);
    // The old interface goes off before the new one comes on, so the two are not enabled together
    // during the switch. Going back to type 0 below keeps that order with the roles exchanged.
    EXPECT_EQ(Calls("HGL_"), (std::vector<std::string>{"HGL_Eth_Enable 0", "HGL_WLAN_Enable 1"}));
    EXPECT_EQ(w_->Network.LAN_GetActivatedDev(), 1) << "the wired interface is off";
    EXPECT_EQ(store->GetInteger(S("NetworkType")), 1);
    sim::ClearCalls();
    // Changes the field behind the property's back. The getter still answers 1 because it takes
    // the stored key first.
    w_->NetworkType = 5;
    EXPECT_EQ(w_->OnGetNetworkType(), 1) << "the key holds";
    w_->OnSetNetworkType(0);
    EXPECT_EQ(Calls("HGL_"), (std::vector<std::string>{"HGL_WLAN_Enable 0", "HGL_Eth_Enable 1"}));
    EXPECT_EQ(w_->GetCurrentLanDevId(), 0);
    EXPECT_EQ(w_->Network.LAN_GetActivatedDev(), 0);
}

TEST_F(NetworkTest, InterfaceQueriesAndTheirFailures) {
    sim::hgl::SetDeviceState(1, 1, 0);
    sim::hgl::SetMac(0, "00:1a:2b:3c:4d:ef");
    EXPECT_EQ(Net().LAN_GetActivatedDev(), 1);
    EXPECT_EQ(Text(Net().LAN_GetMacAddr(0)), u"00:1A:2B:3C:4D:EF");
    EXPECT_EQ(Text(Net().LAN_GetMacAddr(1)), u"") << "no made-up address";
    sim::hgl::SetDeviceState(0, 1, 1);
    EXPECT_EQ(Net().LAN_GetActivatedDev(), 0);
    EXPECT_EQ(Net().LAN_GetLinkState(0), 1);
    // From here the state queries fail for good. No active device is then -1, a link state is 0,
    // and the configuration is a zeroed object and not null.
    sim::FailAlways("HGL_LAN_GetDeviceState", 4);
    sim::FailAlways("HGL_LAN_GetLinkStatus", 4);
    sim::FailAlways("HGL_LAN_GetIFState", 4);
    EXPECT_EQ(Net().LAN_GetActivatedDev(), -1);
    EXPECT_EQ(Net().LAN_GetLinkState(0), 0);
    Structures::IF_Configuration* none = Net().LAN_GetIfState(0);
    EXPECT_EQ(none->Mode, 0);
    EXPECT_EQ(none->Addresses[0][0], 0);
    EXPECT_NE(TakeOutput().find("HGL_LAN_GetDeviceState returned error 4\n"), std::string::npos);
    // The configuration is a real object, so the first refusal is due to the interface number and
    // the second to the null pointer.
    EXPECT_EQ(Net().LAN_SetIfConfig(-1, none), -1);
    EXPECT_EQ(Net().LAN_SetIfConfig(0, nullptr), -1);
}

// Values from 0 to 15 are passed on as given, and those outside, such as -1, 16 or 40, become 15.
TEST_F(NetworkTest, ConnectionTestSet) {
    struct Case {
        int32_t given, passed;
    } cases[] = {{-1, 15}, {40, 15}, {16, 15}, {15, 15}, {4, 4}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        Net().LAN_TestConnection(c.given);
        EXPECT_EQ(sim::hgl::Value("LAN_Test_Network"), c.passed) << c.given;
    }
}

TEST_F(NetworkTest, AccessPointsKeepNamedEntriesAndMarkTheConnectedOne) {
    // The current network has the same address as the first scan entry but other bytes, 10 to 15,
    // so the two records can be told apart below.
    HGL_WLAN_AP status = Ap("home", "aa:bb:cc:dd:ee:01", 10);
    sim::hgl::SetWlanStatus(0, status);
    sim::hgl::SetDeviceState(1, 1, 1);
    sim::hgl::SetScanResults({Ap("home", "aa:bb:cc:dd:ee:01", 20), Ap("", "aa:bb:cc:dd:ee:02"),
                              Ap("home", "aa:bb:cc:dd:ee:03"), Ap("cafe", "11:22:33:44:55:66")});
    // Four entries were scanned and three are kept: the one without a name is dropped, while a
    // repeated name stays.
    ASSERT_EQ(Net().WLAN_LoadAccessPoints(), 3);
    JqReclaimMemory(); // the binding keeps what it loaded
    Structures::WLAN_Info* const* list = Net().ApList;
    EXPECT_EQ(Text(list[0]->Name), u"home");
    EXPECT_EQ(Text(list[0]->Text), u"AA:BB:CC:DD:EE:01");
    EXPECT_EQ(list[0]->LinkState, 1);
    EXPECT_EQ(list[1]->LinkState, 255) << "same name, another access point";
    EXPECT_EQ(Text(list[2]->Name), u"cafe");
    EXPECT_EQ(list[2]->LinkState, 255);
    // Entry bytes 51 to 56 go to status bytes 5, 6, 4, 3, 2, 1; a scan leaves the second at 0.
    const uint8_t* b = list[0]->Bytes;
    // The entry holds 20 to 25. Its first byte, 20, lands in b[4], 21 in b[5], 22 in b[3], 23 in
    // b[2] and 25 in b[0]. The 24 meant for b[1] is left out for a scan entry; the status record
    // checked below keeps its own, 14.
    EXPECT_EQ((std::vector<int>{b[0], b[1], b[2], b[3], b[4], b[5]}),
              (std::vector<int>{25, 0, 23, 22, 20, 21}));
    EXPECT_EQ(list[0]->Word, 77);
    EXPECT_EQ(Net().CurrentAp->Bytes[1], 14);
    // The list ends with a null entry after the last access point.
    EXPECT_EQ(Net().ApList[3], nullptr);
}

TEST_F(NetworkTest, FailedAccessPointLoadPausesAndEmpties) {
    pauses_ = 0;
    // Replaces the wait after a failure with a counter, so the test checks the 1000 ms without
    // spending them.
    Net().PauseAfterFailure = &CountPause;
    sim::hgl::SetScanResults({Ap("home", "aa")});
    // One entry is loaded first, so that the failed load has something to remove.
    ASSERT_EQ(Net().WLAN_LoadAccessPoints(), 1);
    sim::Fail("HGL_WLAN_GetScanResults", 1, 1);
    EXPECT_EQ(Net().WLAN_LoadAccessPoints(), 0);
    EXPECT_EQ(Net().ApCount, 0);
    EXPECT_EQ(Net().ApList[0], nullptr);
    EXPECT_EQ(pauses_, 1000);
    EXPECT_EQ(Calls("HGL_WLAN_StatusEx").size(), 2u) << "the status is read again";
}

// Quotes go only as a pair around the whole name. A single quote character is not a pair and
// stays, two quotes give an empty name, and a name with a quote at just one end is kept whole.
TEST_F(NetworkTest, StatusNameLosesOnlyEnclosingQuotes) {
    struct Case {
        const char* stored;
        std::u16string shown;
    } cases[] = {{"\"home\"", u"home"}, {"\"", u"\""},         {"\"\"", u""},
                 {"a\"b\"", u"a\"b\""}, {"\"open", u"\"open"}, {"plain", u"plain"}};
    for (const auto& c : cases) {
        sim::hgl::SetWlanStatus(1, Ap(c.stored, "aa"));
        EXPECT_EQ(Text(Net().WLAN_GetStatus()->Name), c.shown) << c.stored;
    }
}

TEST_F(NetworkTest, StatusLinkStateComesFromLinkThenDeviceThenTheStateByte) {
    // State byte 7 differs from the answers 1 and 0, so it shows when the byte itself is used:
    // only in the row with neither device nor link. A failed status read gives 255 and an empty
    // name.
    sim::hgl::SetWlanStatus(7, Ap("x", "aa"));
    struct Case {
        int32_t device, link;
        uint8_t state;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 0, 7}};
    for (const auto& c : cases) {
        sim::hgl::SetDeviceState(1, c.device, c.link);
        EXPECT_EQ(Net().WLAN_GetStatus()->LinkState, c.state);
    }
    sim::Fail("HGL_WLAN_StatusEx", 1, 1);
    Structures::WLAN_Info* failed = Net().WLAN_GetStatus();
    EXPECT_EQ(failed->LinkState, 255);
    EXPECT_EQ(Text(failed->Name), u"");
}

TEST_F(NetworkTest, JoinPassesTheKeyToTheMiddlewareOnly) {
    const char* key = "s3cret-phrase";
    sim::hgl::SetExpectedKey(key);
    auto* c = JqNew<Structures::WLAN_Connection>();
    c->Name = S("home");
    c->Key = S(key);
    c->KeyLength = uint8_t(std::strlen(key));
    c->Security = 3;
    // The byte 0xFF reaches the middleware as -1, so it is taken as signed on the way.
    c->Flag = 0xFF;
    TakeOutput();
    EXPECT_EQ(Net().WLAN_JoinNetwork(c), 1);
    sim::hgl::Joined j = sim::hgl::LastJoin();
    EXPECT_EQ(j.ssid, "home");
    EXPECT_TRUE(j.keyMatches);
    EXPECT_EQ(j.keyLength, 13);
    EXPECT_EQ(j.security, 3);
    EXPECT_EQ(j.flag, -1);
    // The current network is left before the new one is joined.
    EXPECT_EQ(Calls("HGL_WLAN_"),
              (std::vector<std::string>{"HGL_WLAN_QuitNetwork", "HGL_WLAN_JoinNetwork home"}));
    sim::Fail("HGL_WLAN_JoinNetwork", 1, 0x21);
    EXPECT_EQ(Net().WLAN_JoinNetwork(c), 0);
    const std::string out = TakeOutput();
    EXPECT_NE(out.find("home"), std::string::npos);
    EXPECT_NE(out.find("Error code 0x21"), std::string::npos);
    // The message for a failed join names the network and the error code, but the key must not
    // appear in it. The loop below checks the recorded calls for the same.
    EXPECT_EQ(out.find(key), std::string::npos);
    for (const auto& call : Calls(""))
        EXPECT_EQ(call.find(key), std::string::npos) << call;
}

// Network names are UTF-8 both ways: decoded for the list, encoded again for the join, and a
// name cut by its field loses only the broken character.
TEST_F(NetworkTest, AccessPointNamesAreUtf8BothWays) {
    const std::string cafe = "Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac \xd0\x96";
    // The letters leave two bytes of the field, and the builder keeps the last one for the
    // terminator. Only the first byte of the two-byte character fits, and it decodes to U+FFFD
    // after the letters.
    std::string cut(sizeof(HGL_WLAN_AP::ssid) - 2, 'a');
    cut += "\xc3\xa9"; // its second byte falls outside the field
    sim::hgl::SetScanResults({Ap(cafe.c_str(), "aa:bb:cc:dd:ee:01"), Ap(cut.c_str(), "aa:bb:cc:dd:ee:02")});
    ASSERT_EQ(Net().WLAN_LoadAccessPoints(), 2);
    EXPECT_EQ(Text(Net().ApList[0]->Name), u"Caf\u00e9 \u6771\u4eac \u0416");
    EXPECT_EQ(Text(Net().ApList[1]->Name), std::u16string(cut.size() - 2, u'a') + u"\ufffd");
    auto* c = JqNew<Structures::WLAN_Connection>();
    c->Name = Net().ApList[0]->Name;
    c->Security = 0;
    EXPECT_EQ(Net().WLAN_JoinNetwork(c), 1);
    // The name went from UTF-8 to the list's 16-bit text and back, and must arrive with the same
    // bytes.
    EXPECT_EQ(sim::hgl::LastJoin().ssid, cafe);
}

TEST_F(NetworkTest, WpsJoinByMethod) {
    auto* c = JqNew<Structures::WPS_Connection>();
    c->Texts[0] = S("home");
    c->Texts[1] = S("12345670");
    // A Word of 1 chooses the push button and 0 the PIN. With the button, neither the name nor the
    // PIN set above is used in the call.
    c->Word = 1;
    Net().WPS_Join(c);
    EXPECT_EQ(Calls("HGL_WLAN_WPS"), std::vector<std::string>{"HGL_WLAN_WPSJoinByPb"});
    sim::ClearCalls();
    sim::hgl::SetExpectedKey("12345670");
    c->Word = 0;
    c->Mode = 1;
    TakeOutput();
    // WPS_Join answers 0 on success and the middleware's error code on failure, whereas
    // WLAN_JoinNetwork answers 1 on success and 0 on failure.
    EXPECT_EQ(Net().WPS_Join(c), 0);
    EXPECT_TRUE(sim::hgl::LastPinJoin().keyMatches);
    EXPECT_EQ(sim::hgl::LastPinJoin().flag, 1);
    sim::Fail("HGL_WLAN_WPSJoinByPinEx", 1, 2);
    EXPECT_EQ(Net().WPS_Join(c), 2);
    const std::string out = TakeOutput();
    EXPECT_NE(out.find("home"), std::string::npos);
    EXPECT_EQ(out.find("12345670"), std::string::npos);
    for (const auto& call : Calls(""))
        EXPECT_EQ(call.find("12345670"), std::string::npos) << call;
}

TEST_F(NetworkTest, AJoinThatSucceedsLeavesTheSetConnectedToThatNetwork) {
    sim::hgl::SetDeviceState(1, 1, 0);
    sim::hgl::SetScanResults({Ap("first", "11:11:11:11:11:11", 3), Ap("home", "22:22:22:22:22:22", 5)});
    auto* byKey = JqNew<Structures::WLAN_Connection>();
    byKey->Name = S("home");
    byKey->Key = S("right-key");
    auto* byPin = JqNew<Structures::WPS_Connection>();
    byPin->Texts[0] = S("home");
    byPin->Texts[1] = S("12345670");
    auto* byButton = JqNew<Structures::WPS_Connection>();
    byButton->Word = 1;
    struct Case {
        const char* what;
        std::function<void()> join;
        const char* expected; // the key (or PIN) the network takes
        const char16_t* name; // the network the status names afterwards; empty: not connected
        const char16_t* mac;
    } cases[] = {
        {"key", [&] { Net().WLAN_JoinNetwork(byKey); }, "right-key", u"home", u"22:22:22:22:22:22"},
        {"wrong key", [&] { Net().WLAN_JoinNetwork(byKey); }, "other-key", u"", u""},
        {"no key expected", [&] { Net().WLAN_JoinNetwork(byKey); }, "", u"home", u"22:22:22:22:22:22"},
        {"WPS PIN", [&] { Net().WPS_Join(byPin); }, "12345670", u"home", u"22:22:22:22:22:22"},
        {"wrong WPS PIN", [&] { Net().WPS_Join(byPin); }, "49226874", u"", u""},
        {"push button", [&] { Net().WPS_Join(byButton); }, "", u"first", u"11:11:11:11:11:11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the network of the row before; otherwise a rejected key or PIN could still show
        // the earlier connection.
        Net().WLAN_QuitNetwork();
        Structures::WLAN_Info* left = Net().WLAN_GetStatus();
        EXPECT_EQ(left->LinkState, 0) << "left: the device is there, not connected";
        EXPECT_EQ(Text(left->Name), u"");
        // An empty expected key accepts what is sent, which is why the third row connects with the
        // same key that the second row had refused.
        sim::hgl::SetExpectedKey(c.expected);
        c.join();
        Structures::WLAN_Info* s = Net().WLAN_GetStatus();
        EXPECT_EQ(Text(s->Name), c.name);
        EXPECT_EQ(Text(s->Text), c.mac);
        EXPECT_EQ(s->LinkState, *c.name ? 1 : 0);
    }

    // A failed request, or no wireless device, connects nothing.
    Net().WLAN_QuitNetwork();
    sim::hgl::SetExpectedKey("");
    sim::Fail("HGL_WLAN_JoinNetwork", 1, 0x21);
    EXPECT_EQ(Net().WLAN_JoinNetwork(byKey), 0);
    EXPECT_EQ(Text(Net().WLAN_GetStatus()->Name), u"");
    sim::hgl::SetDeviceState(1, 0, 0);
    // The result 1 tells that the request was accepted, not that a connection exists: without a
    // wireless device the status still names no network.
    EXPECT_EQ(Net().WLAN_JoinNetwork(byKey), 1);
    EXPECT_EQ(Text(Net().WLAN_GetStatus()->Name), u"");
}

// A PIN from the middleware is passed on as it is. When that call fails, the binding makes its
// own, which must pass the check digit test and vary over eight tries.
TEST_F(NetworkTest, WpsPinFromTheMiddlewareElseAFreshValidOne) {
    sim::hgl::SetWpsPin(49226874);
    EXPECT_EQ(Net().WPS_GeneratePin(), 49226874);
    sim::FailAlways("HGL_GenerateWPSPin", 1);
    std::set<int32_t> pins;
    for (int i = 0; i < 8; ++i) {
        const int32_t pin = Net().WPS_GeneratePin();
        EXPECT_TRUE(SkinBin::NetworkSetup::IsValidWpsPin(uint32_t(pin))) << pin;
        EXPECT_NE(pin, 3918052);
        pins.insert(pin);
    }
    EXPECT_GT(pins.size(), 1u) << "no fixed PIN";
    // The WPS check weights the digits 3 and 1 in turn and needs a sum divisible by 10: 3 + 2 + 9
    // + 4 + 15 + 6 + 21 + 0 = 60. A last digit of 1 makes it 61.
    EXPECT_TRUE(SkinBin::NetworkSetup::IsValidWpsPin(12345670));
    EXPECT_FALSE(SkinBin::NetworkSetup::IsValidWpsPin(12345671));
}

TEST_F(NetworkTest, HomeNetworkProperties) {
    PersistentData::PersistentData* store = WithStore();
    w_->OnSetEnableDlna(1);
    w_->OnSetMediaRenderer(1);
    EXPECT_EQ(store->GetInteger(S("EnableDlna")), 1);
    EXPECT_EQ(store->GetInteger(S("MediaRenderer")), 1);
    w_->OnSetDMC_AccessControl(0);
    // Unlike the two stored properties above, this getter answers 1 even right after 0 was set.
    EXPECT_EQ(w_->OnGetDMC_AccessControl(), 1);
}

} // namespace
} // namespace binding_test
