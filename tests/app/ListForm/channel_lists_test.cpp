// The channel lists over the binding's channel table on the middleware stand-in's channel map:
// the rows they show, the preview tune after 1.5 s of rest, and the skip, label and lock writes
// with their refusal under the OSD lock.
#include "app/ListForm/ChannelLists.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/ListForm/RowViews.h"
#include "platform/nexus/sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/hgl_world_sim.h"
#include "tests/app/ListForm/list_fixture.h"

namespace {

using namespace list_test;
using Rows = std::vector<std::string>;
using sim::hgl::Channel;

class ChannelListsTest : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        Binding();
        medium_ = sim::hgl::CurrentMedium();
    }
    void SetMap(const std::vector<Channel>& map) { sim::hgl::SetChannels(medium_, map); }
    static std::vector<Channel> Map(int32_t medium) { return sim::hgl::Channels(medium); }
    // Copies the map again on each call, so it shows writes made since the last one. The result
    // refers into map_ and is good only until the next call. A channel that isn't found yields the
    // first entry, so the map must not be empty and tests ask for channels they have put in.
    const Channel& InMap(int32_t major, int32_t minor) {
        map_ = Map(medium_);
        for (const auto& c : map_)
            if (c.major == major && c.minor == minor)
                return c;
        return map_.front();
    }
    template <class Row> Row* FocusedRow(ListForm::ListClass* l) { return JqCast<Row>(l->OnGetFocus()); }

    int32_t medium_ = 0;
    std::vector<Channel> map_;
};

TEST_F(ChannelListsTest, MasterRowsShowNumberSkipAndPhysicalChannel) {
    SetMap({Ch(5, 0, false, "FIVE", 12), Ch(7, 0, true, "ZERO", 30), Ch(7, 1, true, "SEVEN", 33)});
    auto* list = Open<ListForm::MasterChannelList>();
    EXPECT_EQ(Shown(list), (Rows{"5", "7-0", "7-1"})) << "analog 5, digital 7-0";
    EXPECT_EQ(list->OnGetItemNum(), 3);
    const auto& rows = list->Items();
    auto* third = static_cast<ListForm::ChannelItem*>(rows[2]);
    // The physical number comes from the last argument of Ch, here 33, and is independent of the
    // shown number 7-1.
    EXPECT_EQ(third->OnGetPhysicalChNum(), 33);
    EXPECT_EQ(Ascii(third->PhysicalText()->OnGetString()), "33");
    EXPECT_FALSE(third->SkipText()->OnGetVisible()) << "in the ring";
    EXPECT_FALSE(static_cast<ListForm::ChannelItem*>(rows[0])->OnGetIsDigital());
    // A record out of the ring reads as skipped; a display minor shows instead of the minor.
    auto* entry = ListForm::ChannelAt(2);
    // IsInRing() hands out the field of the shared table record itself, so this changes the table
    // and not the channel map.
    entry->IsInRing() = 0;
    entry->Added = 3;
    // The rows get the changed record through Reload. The row objects stay the same, so the
    // pointer taken before is still the third row: minor 1 gives way to the display minor 3 and
    // "7-1" becomes "7-3".
    list->Reload();
    Settle();
    EXPECT_TRUE(third->SkipText()->OnGetVisible());
    EXPECT_EQ(Ascii(third->OnGetText()), "7-3");
}

TEST_F(ChannelListsTest, EmptyTableHasNoRowsAndTheGetterAPlaceholder) {
    SetMap({});
    auto* list = Open<ListForm::MasterChannelList>();
    EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), 0);
    EXPECT_TRUE(Shown(list).empty());
    // Index 0 is outside the empty table, yet the getter answers with a filled courier for digital
    // 2-0 on physical channel 2 instead of null.
    auto* c = JqCast<ListForm::ChannelCourier>(list->OnGetDataSource()->GetMasterChannelItemData(0));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Major, 2);
    EXPECT_EQ(c->Minor, 0);
    EXPECT_TRUE(c->IsDigital);
    EXPECT_EQ(c->PhysicalChNum, 2);
    // Toggles on an empty table do nothing.
    list->Items()[0]->SetData(c);
    auto* lock = Open<ListForm::ChannelLockList>();
    lock->LockAllChannels(true);
    EXPECT_EQ(Calls("HGL_SetChannelLock"), 0);
}

TEST_F(ChannelListsTest, PreviewTunesOnceAfterRestAndNotToTheChannelOnAir) {
    std::vector<Channel> map;
    for (int i = 0; i < 10; ++i)
        map.push_back(Ch(10 + i, 1, true, "CH"));
    SetMap(map);
    // Tuned before the list opens, so that 10-1 is the channel on air and the cursor starts on row
    // 0.
    w_->SetChannel(10, 1, true, false);
    auto* list = Open<ListForm::ChannelOptionList>();
    EXPECT_EQ(Cursor(list), 0) << "opens on the channel on air";
    // Drops the call made by the tune above, so the counts below hold only what the list does
    // itself.
    sim::ClearCalls();
    for (int i = 0; i < 5; ++i) {
        // Each key restarts the rest time: the 200 ms between keys never reach 1500 ms, so the
        // four channels passed on the way are not tuned.
        Press(Core::KeyCode::Down);
        Wait(200);
    }
    EXPECT_EQ(Calls("HGL_SetChannel"), 0) << "no tune while moving";
    // The loop already left 200 ms after its last key, so this makes 1499 ms, one short of the
    // limit. The next millisecond completes the 1500.
    Wait(1299);
    EXPECT_EQ(Calls("HGL_SetChannel"), 0);
    Wait(1);
    EXPECT_EQ(Calls("HGL_SetChannel"), 1);
    // Row 0 is major 10, so five Downs rest on row 5, major 15.
    EXPECT_EQ(sim::hgl::CurrentChannel(0).major, 15);
    Wait(3000);
    EXPECT_EQ(Calls("HGL_SetChannel"), 1) << "one shot";
    // Resting on the channel already on air tunes nothing.
    Press(Core::KeyCode::Down);
    // Down goes to 16 and Up returns to 15, which is on air. The rest time runs out in full, but
    // the count stays at the one earlier tune.
    Press(Core::KeyCode::Up);
    Wait(1500);
    EXPECT_EQ(Calls("HGL_SetChannel"), 1);
}

TEST_F(ChannelListsTest, RedTogglesTheRingAndOnlyWhatTheBindingTook) {
    SetMap({Ch(3, 1, true, "A"), Ch(4, 1, true, "B")});
    auto* list = Open<ListForm::ChannelOptionList>();
    list->OnSetFocusMove(rec->Slot());
    list->Initialize(nullptr); // the rows take the slot on initialisation
    Settle();
    auto* row = FocusedRow<ListForm::ChannelOptionItem>(list);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->OnGetIsEnabled());

    Press(ListForm::Keys::Red);
    EXPECT_FALSE(row->OnGetIsEnabled());
    // Bit 0 of rings is the flag that Red switches. Row and map are both checked, since the row
    // may change only when the write was taken.
    EXPECT_EQ(InMap(3, 1).rings & 1u, 0u);
    EXPECT_EQ(rec->count, 1);
    Press(ListForm::Keys::Red);
    EXPECT_TRUE(row->OnGetIsEnabled());
    EXPECT_EQ(InMap(3, 1).rings & 1u, 1u);
    EXPECT_EQ(rec->count, 2);

    w_->SetOSDLock(true);
    Press(ListForm::Keys::Red);
    EXPECT_TRUE(row->OnGetIsEnabled()) << "refused: the row stays";
    EXPECT_EQ(InMap(3, 1).rings & 1u, 1u);
    EXPECT_EQ(rec->count, 3) << "the key still reports the focus move";
    // The bulk switch keeps to the same rule as the key: with the OSD lock on, no row changes.
    list->EnableAllChannels(false);
    Settle();
    EXPECT_TRUE(row->OnGetIsEnabled());
    w_->SetOSDLock(false);
    // Repeated with the lock off. The focused row and channel 4-1, which never had the focus, both
    // leave the ring, so the call reaches beyond the focused row.
    list->EnableAllChannels(false);
    Settle();
    EXPECT_FALSE(row->OnGetIsEnabled());
    EXPECT_EQ(InMap(4, 1).rings & 1u, 0u);
}

TEST_F(ChannelListsTest, TypedLabelIsWrittenOnceAndNotUnderTheOsdLock) {
    SetMap({Ch(3, 1, true, "OLD")});
    auto* list = Open<ListForm::ChannelOptionList>();
    auto* row = FocusedRow<ListForm::ChannelOptionItem>(list);
    ASSERT_TRUE(row);
    EXPECT_EQ(Ascii(row->OnGetChannelLabel()), "OLD");
    // Sends what the list receives when label entry ends: a message with the text in a RefString,
    // or with no data at all when text is null.
    auto send = [](const char* text) {
        auto* m = JqNew<Structures::Message>();
        m->MessageId = Constants::MSG_LABEL_CHANGE;
        if (text) {
            auto* s = JqNew<Structures::RefString>();
            s->Value = JqNewStringAnsi(text);
            m->MessageData = s;
        }
        // The message goes through the agent and not to the list directly, so it arrives only
        // while the list is listening.
        MainApp::TheMessageAgent()->Dispatch(m, nullptr);
    };
    sim::ClearCalls();
    // The text equals the present label, so there is nothing to write.
    send("OLD");
    send(nullptr); // left without a text
    EXPECT_EQ(Calls("HGL_SetChannelName"), 0);
    w_->SetOSDLock(true);
    send("NEW");
    EXPECT_EQ(Ascii(row->OnGetChannelLabel()), "OLD");
    w_->SetOSDLock(false);
    send("NEW");
    EXPECT_EQ(Ascii(row->OnGetChannelLabel()), "NEW");
    EXPECT_EQ(InMap(3, 1).name, "NEW");
    // "NEW" was sent twice but only one call is counted, so the refusal under the OSD lock comes
    // before the binding's name call and not from its result.
    EXPECT_EQ(Calls("HGL_SetChannelName"), 1);
    list->Close();
    send("GONE");
    EXPECT_EQ(Ascii(row->OnGetChannelLabel()), "NEW") << "no messages once closed";
}

TEST_F(ChannelListsTest, OkTogglesTheLockAndAStaleRowChangesNothing) {
    SetMap({Ch(3, 1, true, "A"), Ch(4, 1, true, "B")});
    auto* list = Open<ListForm::ChannelLockList>();
    list->OnSetFocusMove(rec->Slot());
    auto* row = FocusedRow<ListForm::ChannelLockItem>(list);
    ASSERT_TRUE(row);
    Press(Core::KeyCode::Ok);
    EXPECT_TRUE(row->OnGetIsLocked());
    EXPECT_TRUE(row->LockView()->OnGetVisible());
    EXPECT_TRUE(InMap(3, 1).locked);
    EXPECT_EQ(rec->count, 1);
    w_->SetOSDLock(true);
    Press(Core::KeyCode::Ok);
    EXPECT_TRUE(row->OnGetIsLocked()) << "refused: the row stays";
    EXPECT_EQ(rec->count, 2);
    w_->SetOSDLock(false);
    // Channel 4-1 never had the focus, so its lock can come only from this call.
    list->LockAllChannels(true);
    Settle();
    EXPECT_TRUE(InMap(4, 1).locked);
    EXPECT_TRUE(static_cast<ListForm::ChannelLockItem*>(list->Items()[1])->OnGetIsLocked());

    // Another screen reloads the shared table with fewer channels: the second row's index is
    // now beyond it.
    SetMap({Ch(3, 1, true, "A")});
    auto* table = ListForm::ChannelTable(false);
    // The table shrinks from two records to one while the list is not reloaded. Its second row
    // still stands for index 1, but only index 0 exists.
    table->LoadMasterChannelTable(false);
    sim::ClearCalls();
    // Called directly with the stale row, because a key would act on the focused one. The index
    // must be checked against the table before the lock is written.
    list->DoChannelLock(list->Items()[1]);
    EXPECT_EQ(Calls("HGL_SetChannelLock"), 0);
}

TEST_F(ChannelListsTest, ManualListShowsFiveServicesOfAPhysicalChannelAndScrolls) {
    std::vector<Channel> map;
    for (int i = 0; i < 7; ++i)
        map.push_back(Ch(20, i + 1, true, "S", 44));
    map.push_back(Ch(30, 1, true, "OTHER", 45));
    SetMap(map);
    auto* list = JqNew<ListForm::ManualChannelList>();
    form->Add(list, 0);
    form->OnSetFocus(list);
    // Setting the physical channel picks the entries: the seven services on 44 are kept and 30-1
    // on 45 is left out.
    list->OnSetPhysicalChannel(44);
    Settle();
    EXPECT_EQ(list->OnGetItemNum(), 5);
    EXPECT_EQ(list->OnGetDataSource()->OnGetNum(), 7);
    EXPECT_EQ(Shown(list), (Rows{"20-1", "20-2", "20-3", "20-4", "20-5"}));
    // Six Downs move the focus from 20-1 to 20-7. With five rows the window shifts by two, so it
    // ends on 20-3 to 20-7.
    for (int i = 0; i < 6; ++i)
        Press(Core::KeyCode::Down);
    Settle();
    EXPECT_EQ(Shown(list), (Rows{"20-3", "20-4", "20-5", "20-6", "20-7"}));
}

TEST_F(ChannelListsTest, SignalBarsByStrength) {
    auto* row = JqNew<ListForm::ManualChannelItem>();
    // Each 20 points add a bar, starting with one at strength 1: 19 / 20 + 1 = 1, 20 / 20 + 1 = 2,
    // 79 / 20 + 1 = 4. From 80 on it stays at 5, and zero or a negative strength shows none.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},  {1, 1},  {19, 1},  {20, 2},  {79, 4},
                                                 {80, 5}, {99, 5}, {100, 5}, {250, 5}, {-3, 0}};
    for (auto [strength, frame] : cases) {
        row->OnSetSignalStrength(strength);
        EXPECT_EQ(row->SignalBars()->OnGetImageNumber(), frame) << strength;
    }
}

TEST_F(ChannelListsTest, RowsTakeOnlyTheirOwnCourier) {
    auto* row = JqNew<ListForm::ChannelLockItem>();
    auto* c = JqNew<ListForm::ChannelLockCourier>();
    // A negative major has no number to show, so the row's text becomes "---".
    c->Major = -2;
    c->IsLocked = 1;
    c->Text = JqNewStringAnsi("L");
    row->SetData(c);
    EXPECT_EQ(Ascii(row->OnGetText()), "---");
    EXPECT_TRUE(row->OnGetIsLocked());
    auto* other = JqNew<ListForm::ChannelOptionCourier>();
    other->Major = 9;
    row->SetData(other);
    EXPECT_TRUE(row->OnGetIsLocked()) << "a courier of another family leaves the row's own fields";
    // With no courier passed in, the row supplies one of its own class, filled from its fields.
    // The lock and the label "L" from the first courier come back, untouched by the foreign one.
    auto* back = JqCast<ListForm::ChannelLockCourier>(row->GetData(nullptr));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsLocked);
    EXPECT_EQ(Ascii(back->Text), "L");
}

} // namespace
