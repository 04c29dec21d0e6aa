// The access-point lists over the binding's network holder and the middleware stand-in: the
// scan cycle and kept results, the row columns and their texts, the choice recorded in the
// holder, the WPS PIN join and the open-network join, and the framed list's last-row hand-over.
#include "app/ListForm/AccessPointLists.h"
#include "app/Common/Structures.h"
#include "platform/hgl/hgl_record_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/nexus/sim.h"
#include "tests/app/ListForm/list_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using namespace list_test;

// Fills one scan record the way the lists read it: bytes[1] is the security, bytes[2] the mode
// bits, bytes[3] the signal level and bytes[5] the channel. Whatever is not set here stays zero.
HGL_WLAN_AP Ap(const char* ssid, const char* mac, uint8_t security, uint8_t signal, uint8_t channel,
               uint8_t modes) {
    HGL_WLAN_AP e{};
    // A name longer than the record keeps its first 32 bytes.
    const size_t n = std::min(std::strlen(ssid), sizeof e.ssid - 1);
    std::memcpy(e.ssid, ssid, n);
    e.ssid[n] = 0;
    // snprintf cuts a MAC text that is too long and still ends it with a zero, so the field is a
    // valid string for any argument.
    std::snprintf(e.mac, sizeof e.mac, "%s", mac);
    e.bytes[1] = security;
    e.bytes[2] = modes;
    e.bytes[3] = signal;
    e.bytes[5] = channel;
    return e;
}

// An owner dialog that sees the keys the framed list hands on.
class Owner : public Primitives::KeyRoutingForm {
    JQ_CLASS(Owner, Primitives::KeyRoutingForm)
public:
    using KeyRoutingForm::KeyRoutingForm;
    // Returns itself for every event, whether or not it was a key, so a test must look at keys to
    // learn what arrived.
    XObject* HandleEvent(Core::Event* event) override {
        if (auto* k = JqCast<Core::KeyEvent>(event))
            keys.push_back(k->Code);
        return this;
    }
    // Codes in order of arrival; the hand-over test compares the whole vector, so one extra key
    // would fail it.
    std::vector<uint16_t> keys;
};

class AccessPointListsTest : public ListFormTest {
protected:
    // The results must be in place before a list opens, because opening starts the scan. Each
    // record covers other cases: "home" is secured, strong and has mode bits with a name; "cafe"
    // is open, weak and has a mode combination without one; the third has a name too long for its
    // column and a mode value out of range.
    void SetUp() override {
        ListFormTest::SetUp();
        Binding();
        sim::hgl::SetScanResults({
            Ap("home", "aa:bb:cc:00:00:01", 3, 7, 6, 14),
            Ap("cafe", "aa:bb:cc:00:00:02", 0, 1, 11, 10),
            Ap("A network name that is far too long to fit into its column", "aa:bb:cc:00:00:03", 2, 2,
               1, 20),
        });
    }
    SkinBin::NetworkSetup& Net() { return w_->Network; }
    static std::string Str(XString s) { return Ascii(s); }

    // Opens a list with its settings made in the prepare step, before the scan starts. The flag
    // has an effect only for AccessPointList; for another list type the setter call is not even
    // compiled, so that type need not have it.
    template <class L> L* Scanned(bool protocolMode = false) {
        return OpenPrepared<L>([&](L* list) {
            if constexpr (std::is_same_v<L, ListForm::AccessPointList>)
                list->OnSetProtocolMode(protocolMode);
            list->OnSetOnConnectAP(rec->Slot());
        });
    }
    // at() throws for a row that does not exist, while a row of another class gives null, which
    // the protocol mode test uses to check the row class.
    template <class Item> Item* Row(ListForm::ListClass* list, size_t i) {
        return JqCast<Item>(list->Items().at(i));
    }
};

// Each value goes through both tables. The mode is a bit set: 1 is a, 2 is b, 4 is g and 8 is n,
// so 7 reads "11a/b/g". Combinations without a name, such as 10 (b and n), read "Unsupported", and
// 0 or anything above 15 reads "None". The signal is "WEAK" at 1, "MEDIUM" at 3 and "STRONG" from
// 4 up.
TEST_F(AccessPointListsTest, TextTablesClampTheirIndexes) {
    struct Case {
        uint32_t value;
        const char* signal;
        const char* mode;
    } cases[] = {{0, "WEAK", "None"},   {1, "WEAK", "11a"},         {3, "MEDIUM", "11a/b"},
                 {4, "STRONG", "11g"},  {7, "STRONG", "11a/b/g"},   {10, "STRONG", "Unsupported"},
                 {11, "STRONG", "Unsupported"}, {15, "STRONG", "11a/b/g/n"}, {16, "STRONG", "None"},
                 {255, "STRONG", "None"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Str(ListForm::SignalText(c.value)), c.signal) << c.value;
        EXPECT_EQ(Str(ListForm::WifiModeText(c.value)), c.mode) << c.value;
    }
}

TEST_F(AccessPointListsTest, ScanShowsEmptyDisabledRowsUntilTheResultsAreLoaded) {
    auto* list = Scanned<ListForm::AccessPointList>();
    EXPECT_EQ(Calls("HGL_WLAN_Scan"), 1);
    EXPECT_FALSE(list->OnGetEnabled());
    EXPECT_EQ(list->PrevArrow()->OnGetBounds().X1, 710) << "arrows out of sight while scanning";
    for (Forms::Ctrl* c : list->Items())
        EXPECT_EQ(Str(static_cast<ListForm::ApItem*>(c)->OnGetNetworkName()), "");

    // The return value is the number of records loaded. This call, not the end of the scan, fills
    // the rows and enables the list.
    EXPECT_EQ(list->GetScanResult(), 3);
    Settle();
    EXPECT_TRUE(list->OnGetEnabled());
    EXPECT_EQ(list->PrevArrow()->OnGetBounds().X1, 690);
    EXPECT_EQ(Str(list->Header(1)->OnGetString()), "MAC Address");
    auto* home = Row<ListForm::ApItem>(list, 0);
    EXPECT_EQ(Str(home->OnGetText()), "home");
    // The record holds the MAC in lower case; the row shows it in capitals.
    EXPECT_EQ(Str(home->SecondView()->OnGetString()), "AA:BB:CC:00:00:01");
    EXPECT_EQ(Str(home->ChannelView()->OnGetString()), "6");
    EXPECT_EQ(Str(home->SignalView()->OnGetString()), "STRONG");
    EXPECT_EQ(Str(Row<ListForm::ApItem>(list, 1)->SignalView()->OnGetString()), "WEAK");
    // Rows past the results stay empty, with no channel or signal.
    auto* empty = Row<ListForm::ApItem>(list, 3);
    EXPECT_EQ(Str(empty->OnGetText()), "");
    EXPECT_EQ(Str(empty->ChannelView()->OnGetString()), "");
    EXPECT_EQ(Str(empty->SignalView()->OnGetString()), "");

    // A short name is centred in its column; one that had to be shortened starts at the left.
    EXPECT_EQ(home->CaptionView()->OnGetAlignH(), 1);
    EXPECT_EQ(Row<ListForm::ApItem>(list, 2)->CaptionView()->OnGetAlignH(), 0);
}

TEST_F(AccessPointListsTest, NothingFoundLeavesTheListDisabled) {
    // Replaces the three records from SetUp, and has to come before the list opens and scans.
    sim::hgl::SetScanResults({});
    auto* list = Scanned<ListForm::AccessPointList>();
    EXPECT_EQ(list->GetScanResult(), 0);
    EXPECT_FALSE(list->OnGetEnabled());
    EXPECT_EQ(list->PrevArrow()->OnGetBounds().X1, 710);
}

TEST_F(AccessPointListsTest, ProtocolModeShowsTheModeColumn) {
    auto* list = Scanned<ListForm::AccessPointList>(true);
    list->GetScanResult();
    Settle();
    EXPECT_EQ(Str(list->Header(1)->OnGetString()), "Mode");
    // In this mode the rows are of a class of their own, which still casts to ApItem, so the
    // checks below can read them through the base.
    ASSERT_NE(Row<ListForm::ApItem_Protocol>(list, 0), nullptr);
    // 14 is 2 + 4 + 8, hence b, g and n; the next row's 10 lacks g and has no name, and the third
    // row's 20 is above 15.
    EXPECT_EQ(Str(Row<ListForm::ApItem>(list, 0)->SecondView()->OnGetString()), "11b/g/n");
    EXPECT_EQ(Str(Row<ListForm::ApItem>(list, 1)->SecondView()->OnGetString()), "Unsupported");
    EXPECT_EQ(Str(Row<ListForm::ApItem>(list, 2)->SecondView()->OnGetString()), "None");
    EXPECT_EQ(Str(Row<ListForm::ApItem>(list, 4)->SecondView()->OnGetString()), "");
}

TEST_F(AccessPointListsTest, KeptResultsShowAtOnceAndOnlyOnce) {
    // Fills the holder without any list, as an earlier page would have left it. The calls are
    // cleared afterwards so that only the list's own scan could be counted.
    ASSERT_EQ(Net().WLAN_LoadAccessPoints(), 3);
    Net().KeepScanResults = 1;
    sim::ClearCalls();
    auto* kept = Scanned<ListForm::RDXAccessPointList>();
    EXPECT_EQ(Calls("HGL_WLAN_Scan"), 0);
    // The list takes the flag back when it uses the kept results, which is why the second list
    // below scans.
    EXPECT_EQ(Net().KeepScanResults, 0);
    EXPECT_TRUE(kept->OnGetEnabled());
    EXPECT_EQ(kept->OnGetDataSource()->OnGetNum(), 3);
    EXPECT_EQ(Str(Row<ListForm::RDXApItem>(kept, 1)->OnGetText()), "cafe");

    Scanned<ListForm::RDXAccessPointList>();
    EXPECT_EQ(Calls("HGL_WLAN_Scan"), 1) << "the next list scans again";
}

TEST_F(AccessPointListsTest, ActivationRecordsTheRowAndJoinsByPin) {
    auto* list = Scanned<ListForm::AccessPointList>();
    list->GetScanResult();
    Settle();
    // Starts from another row, so that the 1 expected below can only come from the activation.
    Net().SelectedAp = 0;
    sim::hgl::SetExpectedKey("12345670");
    list->OnSetPIN(JqNewStringAnsi("12345670"));
    list->ConnectAP(Row<ListForm::ApItem>(list, 1));
    EXPECT_EQ(Net().SelectedAp, 1);
    EXPECT_EQ(rec->count, 1);
    EXPECT_EQ(rec->senders.back(), list);
    EXPECT_EQ(sim::hgl::LastPinJoin().ssid, "cafe");
    EXPECT_TRUE(sim::hgl::LastPinJoin().keyMatches);

    // An empty row does nothing at all.
    sim::ClearCalls();
    // With three results, row 5 has no network: no signal to the owner and no join.
    list->ConnectAP(Row<ListForm::ApItem>(list, 5));
    EXPECT_EQ(rec->count, 1);
    EXPECT_EQ(Calls("HGL_WLAN_WPSJoinByPinEx"), 0);

    // A row whose index is past the holder's results keeps the choice but still signals.
    auto* row = Row<ListForm::ApItem>(list, 2);
    // Index 7 is outside the three results, so SelectedAp stays at 1 from the earlier activation.
    row->OnSetDataIndex(7);
    list->OnSetPIN(nullptr);
    list->ConnectAP(row);
    EXPECT_EQ(Net().SelectedAp, 1);
    EXPECT_EQ(rec->count, 2);
    EXPECT_EQ(Calls("HGL_WLAN_WPSJoinByPinEx"), 0) << "no PIN, no WPS join";
}

TEST_F(AccessPointListsTest, FramedListJoinsOpenNetworksAndRecordsSecuredOnes) {
    auto* list = Scanned<ListForm::RDXAccessPointList>();
    // No bars while scanning.
    EXPECT_FALSE(Row<ListForm::RDXApItem>(list, 0)->SignalBar()->OnGetVisible());
    list->GetScanResult();
    Settle();
    auto* home = Row<ListForm::RDXApItem>(list, 0);
    EXPECT_TRUE(home->LockView()->OnGetVisible());
    EXPECT_TRUE(home->SignalBar()->OnGetVisible());
    EXPECT_EQ(home->SignalBar()->OnGetValue(), 4) << "level 7 fills the bar";
    EXPECT_EQ(Str(home->ProtocolView()->OnGetString()), "11b/g/n");
    EXPECT_FALSE(Row<ListForm::RDXApItem>(list, 1)->LockView()->OnGetVisible());

    sim::ClearCalls();
    // A secured network is only recorded, with security 3 and its name, and signalled; joining is
    // left to the receiver, which still needs a key.
    list->ConnectAP(home);
    EXPECT_EQ(list->SelectedSecurity, 3);
    EXPECT_EQ(Str(list->SelectedNetworkName), "home");
    EXPECT_EQ(Calls("HGL_WLAN_JoinNetwork"), 0);
    EXPECT_EQ(rec->count, 1);

    list->ConnectAP(Row<ListForm::RDXApItem>(list, 1));
    EXPECT_EQ(Net().SelectedAp, 1);
    EXPECT_EQ(list->SelectedSecurity, 0);
    EXPECT_EQ(sim::hgl::LastJoin().ssid, "cafe");
    // The row's own security is 0, yet the join passes 0xFF and no key.
    EXPECT_EQ(sim::hgl::LastJoin().security, 0xFF) << "the access point decides";
    EXPECT_EQ(sim::hgl::LastJoin().keyLength, 0);
    EXPECT_EQ(rec->count, 2);
}

TEST_F(AccessPointListsTest, FramedListHandsDownOnTheLastRowToItsOwner) {
    auto* owner = JqNew<Owner>();
    // The list is built by hand here because it needs an owner that records keys. Focus has to run
    // from the form through the owner to the list.
    form->Add(owner, 0);
    form->OnSetFocus(owner);
    auto* list = JqNew<ListForm::RDXAccessPointList>();
    owner->Add(list, 0);
    owner->OnSetFocus(list);
    auto* param = JqNew<Primitives::KeyRoutingParameter>();
    param->Owner = owner;
    list->Initialize(param);
    Settle();
    list->GetScanResult();
    Settle();
    // Connected only now, so that focus changes made while opening and loading are not counted.
    list->OnSetFocusMove(rec->Slot());
    // Three results fill rows 0 to 2: two Downs move 0 to 1 to 2 and are handled by the list
    // itself, and the third finds no row below and goes to the owner without a focus move.
    EXPECT_EQ(list->HandleEvent(Key(Core::KeyCode::Down, true)), list);
    EXPECT_EQ(list->HandleEvent(Key(Core::KeyCode::Down, true)), list);
    EXPECT_EQ(rec->count, 2);
    EXPECT_TRUE(owner->keys.empty());
    list->HandleEvent(Key(Core::KeyCode::Down, true));
    EXPECT_EQ(owner->keys, std::vector<uint16_t>{Core::KeyCode::Down}) << "no wrap on the last row";
    EXPECT_EQ(rec->count, 2);
}

} // namespace

JQ_CLASS_TABLE(Owner, "Owner")
