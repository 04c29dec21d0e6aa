// The channel browser's strips over the stand-in's channel map, sources and HDMI-CEC bus: the
// tiles they show, tuning 300 ms after the focus came to rest or on OK, the input lock, the
// favourite rings' edits and the history.
#include <cstring>

#include "app/ListForm/BrowserStrips.h"
#include "app/ListForm/FavHistoryStrips.h"
#include "app/ListForm/RowViews.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_apps_sim.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/nexus/sim.h"
#include "tests/app/ListForm/list_fixture.h"

namespace {

using namespace list_test;
using Rows = std::vector<std::string>;

// Builds a connected device: source is the input it is plugged into, address its logical address
// on the bus. The two differ, and the tests check that selecting source 16 records address 4.
HGL_CEC_DEVICE_INFO Device(uint8_t address, int32_t source, const char* name, bool current = false) {
    HGL_CEC_DEVICE_INFO d{};
    d.logicalAddress = address;
    d.physical[0] = 1;
    std::strncpy(d.name, name, sizeof d.name);
    d.connected = 1;
    d.source = source;
    d.flag = current ? 1 : 0;
    return d;
}

class BrowserStripsTest : public ListFormTest {
protected:
    // The medium is read after the binding is up, and SetMap and RingsOf both use it, so the maps
    // written and the rings read back belong to the same medium.
    void SetUp() override {
        ListFormTest::SetUp();
        Binding();
        medium_ = sim::hgl::CurrentMedium();
    }
    void SetMap(const std::vector<sim::hgl::Channel>& map) { sim::hgl::SetChannels(medium_, map); }
    // channels 10-1, 11-1, ... on the current medium, the first on air.
    void Numbered(int n) {
        std::vector<sim::hgl::Channel> map;
        for (int i = 0; i < n; ++i)
            map.push_back(Ch(10 + i, 1, true, "CH"));
        SetMap(map);
        // Tunes only after the map is stored, since 10-1 has to exist by then. Numbered(10) gives
        // 10-1 to 19-1.
        w_->SetChannel(10, 1, true, false);
    }
    // Walks the strip's controls in display order. The cast is unchecked, so this suits only
    // strips whose children are all CBListItem tiles.
    static std::vector<std::string> Labels(ListForm::ListClass* l) {
        std::vector<std::string> out;
        for (Forms::Ctrl* c = l->GetFirstCtrl(); c; c = l->GetNextCtrl(c))
            out.push_back(Ascii(static_cast<ListForm::CBListItem*>(c)->OnGetLabelText()));
        return out;
    }
    // Neither the index nor the class is checked; the caller must know that tile i exists.
    static ListForm::CBListItem* Tile(ListForm::ListClass* l, size_t i) {
        return static_cast<ListForm::CBListItem*>(l->Items()[i]);
    }
    // Bit n stands for ring n, so ring 1 is tested with the mask 2. A channel missing from the map
    // also gives 0, the same as one in no ring.
    uint32_t RingsOf(int32_t major, int32_t minor) {
        for (const auto& c : sim::hgl::Channels(medium_))
            if (c.major == major && c.minor == minor)
                return c.rings;
        return 0;
    }
    std::string SourceName(int32_t id) { return Ascii(w_->GetSourceName(id)); }

    int32_t medium_ = 0;
};

TEST_F(BrowserStripsTest, NavigationModeTunesOnce300msAfterTheLastMove) {
    Numbered(10);
    w_->OnSetNavigation(1);
    auto* strip = Open<ListForm::CBChannelList>();
    strip->OnSetOnUpdateBanner(rec->Slot());
    EXPECT_EQ(Focused(strip), "10-1");
    Wait(1000); // whatever the opening armed has run out
    sim::ClearCalls();
    // The opening may have reported to the slot already, so the count starts again here.
    rec->count = 0;

    // Each Right restarts the 300 ms. The loop ends 100 ms after the last press, so the 199 ms
    // below reach 299 ms without a tune and one more millisecond brings it, for 13-1 only and not
    // for the channels passed on the way.
    for (int i = 0; i < 3; ++i) {
        Press(Core::KeyCode::Right);
        Wait(100);
    }
    EXPECT_EQ(Focused(strip), "13-1");
    EXPECT_EQ(Calls("HGL_SetChannel"), 0) << "no tune while moving";
    Wait(199);
    EXPECT_EQ(Calls("HGL_SetChannel"), 0);
    EXPECT_EQ(rec->count, 0);
    Wait(1);
    EXPECT_EQ(Calls("HGL_SetChannel"), 1);
    EXPECT_EQ(sim::hgl::CurrentChannel(0).major, 13);
    EXPECT_EQ(rec->count, 1) << "the banner follows the tune";
    // Far longer than the delay: a repeating timer would have tuned again.
    Wait(1000);
    EXPECT_EQ(Calls("HGL_SetChannel"), 1) << "one shot";
    // Moves past the end scroll the data under the last tile: the tune still waits for rest.
    for (int i = 0; i < 4; ++i)
        Press(Core::KeyCode::Right);
    // The four presses go from 13-1 to 17-1 with no waiting between them, so the delay runs from
    // the last one.
    Wait(299);
    EXPECT_EQ(Calls("HGL_SetChannel"), 1);
    Wait(1);
    EXPECT_EQ(sim::hgl::CurrentChannel(0).major, 17);
}

// A strip closed while its tune waits for rest tunes nothing, whether or not the collector has
// freed it yet.
TEST_F(BrowserStripsTest, AClosedStripDropsItsPendingTune) {
    Numbered(10);
    w_->OnSetNavigation(1);
    auto* strip = Open<ListForm::CBChannelList>();
    Wait(1000);
    sim::ClearCalls();
    // Arms the tune timer; the strip closes before the 300 ms are over.
    Press(Core::KeyCode::Right);
    strip->Close();
    Wait(1000);
    EXPECT_EQ(Calls("HGL_SetChannel"), 0);
    // The count alone would not tell a stopped timer from one whose handler does nothing, so the
    // timer itself is checked too.
    EXPECT_FALSE(strip->TuneTimer()->OnGetEnabled());
}

TEST_F(BrowserStripsTest, WithoutNavigationOnlyOkTunes) {
    Numbered(4);
    auto* strip = Open<ListForm::CBChannelList>();
    strip->OnSetOnUpdateBanner(rec->Slot());
    sim::ClearCalls();
    // Navigation is left off, so the two moves from 10-1 to 12-1 change the focus alone, and even
    // a second of rest tunes nothing.
    Press(Core::KeyCode::Right);
    Press(Core::KeyCode::Right);
    Wait(1000);
    EXPECT_EQ(Calls("HGL_SetChannel"), 0);
    EXPECT_EQ(rec->count, 0);
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(sim::hgl::CurrentChannel(0).major, 12);
    EXPECT_EQ(rec->count, 1);
    // OK on the channel on air tunes nothing but still updates the banner.
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(Calls("HGL_SetChannel"), 1);
    EXPECT_EQ(rec->count, 2);
}

TEST_F(BrowserStripsTest, ChannelTilesShowTheNumberTheNameAndTheTunerIcon) {
    // The third argument decides how a minor number of 0 shows: with true, 7 and 0 give "7-0";
    // with false, 8 and 0 give just "8".
    SetMap({Ch(7, 0, true, "ZERO"), Ch(7, 1, true, "SEVEN"), Ch(8, 0, false, "EIGHT")});
    w_->SetChannel(7, 1, true, false);
    // With an input on the main window the tiles still stand for the tuner, at every row.
    w_->SetSource(0, 15);
    auto* strip = Open<ListForm::CBChannelList>();
    EXPECT_EQ(Shown(strip), (Rows{"7-0", "7-1", "8"}));
    EXPECT_EQ(Labels(strip), (Rows{"ZERO", "SEVEN", "EIGHT"}));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Tile(strip, i)->OnGetSourceType(), 1) << i;
        EXPECT_EQ(Tile(strip, i)->SourceId, 0) << i;
        EXPECT_EQ(Tile(strip, i)->SourceIcon()->OnGetBitmap(), ListForm::LoadBitmap(Bitmaps::BannerRF1Input));
    }
    // On the digital tuner the tiles take that one.
    w_->SetSource(0, 29);
    // The open strip is loaded again after the source change so that its tiles take the new tuner:
    // their type goes from 1 to 12.
    strip->Reload();
    Settle();
    EXPECT_EQ(Tile(strip, 2)->OnGetSourceType(), 12);
    // The tile's layout: icon at the top left, caption beside it, the label below.
    ListForm::CBListItem* t = Tile(strip, 0);
    // Lays the tile out now, so the bounds read below are up to date.
    t->Refresh(nullptr);
    EXPECT_EQ(t->SourceIcon()->OnGetBounds().X1, 2);
    EXPECT_EQ(t->CaptionView()->OnGetBounds().X1, t->SourceIcon()->OnGetBounds().X2 + 2);
    EXPECT_EQ(t->CaptionView()->OnGetBounds().Y2, 22); // the upper half and its letters' tails
    EXPECT_EQ(t->LabelView()->OnGetBounds(), JqNewRect(8, 20, 130, 40));
}

TEST_F(BrowserStripsTest, EmptyTableHasNoTilesAndOkOnlyUpdatesTheBanner) {
    SetMap({});
    auto* strip = Open<ListForm::CBChannelList>();
    strip->OnSetOnUpdateBanner(rec->Slot());
    EXPECT_EQ(strip->OnGetItemNum(), 0);
    EXPECT_TRUE(Shown(strip).empty());
    // The getter returns a courier even for an empty table, so a tile filled from it has
    // placeholder texts rather than a null to deal with.
    auto* c = JqCast<ListForm::CBChannelListCourier>(strip->OnGetDataSource()->GetChannelBrowserItemData(0));
    ASSERT_TRUE(c);
    auto* tile = JqNew<ListForm::CBChannelListItem>();
    tile->SetData(c);
    EXPECT_EQ(Ascii(tile->OnGetText()), "---");
    EXPECT_EQ(Ascii(tile->OnGetLabelText()), Ascii(ListForm::Text(Strings::SID_NO_PROGRAMME)));
    sim::ClearCalls();
    // Called directly, because without tiles there is nothing to focus and press OK on.
    strip->TuneAction(strip);
    EXPECT_EQ(Calls("HGL_SetChannel"), 0);
    EXPECT_EQ(rec->count, 1);
}

TEST_F(BrowserStripsTest, RightOnTheLastChannelWrapsToTheFirst) {
    Numbered(20);
    // 20 channels run from 10-1 to 29-1, so this is the last one and the next Right has to wrap.
    w_->SetChannel(29, 1, true, false);
    auto* strip = Open<ListForm::CBChannelList>();
    EXPECT_EQ(Focused(strip), "29-1");
    Press(Core::KeyCode::Right);
    Settle();
    EXPECT_EQ(Focused(strip), "10-1");
    EXPECT_TRUE(Consecutive(strip));
    // The wrap works in the other direction as well, from the first channel back to the last.
    Press(Core::KeyCode::Left);
    Settle();
    EXPECT_EQ(Focused(strip), "29-1");
}

TEST_F(BrowserStripsTest, InputStripSelectsInputsAndTheLockBlocksAllButTuners) {
    // The browser dialog hosts the strip so that a refusal is told.
    auto* nms = Lock(JqNew<NonMenuSystem::NonMenuSystem>());
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = root;
    // The order matters: the dialog layer is set up and opened first, then given to the browser,
    // and only then does the strip open inside the browser. A refused selection can then find its
    // way to the message bar.
    nms->Initialize(p);
    nms->Open();
    auto* browser = Lock(JqNew<NonMenuSystem::ChBrowserDialog>());
    browser->OnSetNonMenuSystem(nms);

    auto* strip = Open<ListForm::CBInputList>(browser);
    strip->OnSetOnUpdateBanner(rec->Slot());
    EXPECT_EQ(strip->OnGetItemNum(), 6);
    EXPECT_EQ(strip->OnGetDataSource()->OnGetNum(), w_->GetValidSourceNum());
    EXPECT_EQ(Focused(strip), SourceName(0)) << "on the source on screen";
    // The third tile is source 15, two steps right of the focused tuner tile; the presses below
    // rely on that position.
    EXPECT_EQ(Tile(strip, 2)->SourceId, 15);
    EXPECT_EQ(Tile(strip, 2)->OnGetSourceType(), 5);
    Press(Core::KeyCode::Right);
    Press(Core::KeyCode::Right);
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(sim::hgl::CurrentSource(0), 15);
    EXPECT_EQ(rec->count, 1);
    sim::ClearCalls();
    Press(Core::KeyCode::Ok);
    // The banner slot is called nevertheless, which brings its count to 2 and explains the 3
    // expected after the locked press.
    EXPECT_EQ(Calls("HGL_SetSource"), 0) << "the input on screen is not selected again";

    // From here on OK on an input is refused. Right moves to the fourth tile, another input.
    w_->OnSetInputLock(1);
    Press(Core::KeyCode::Right);
    Press(Core::KeyCode::Ok);
    Settle();
    EXPECT_EQ(sim::hgl::CurrentSource(0), 15) << "locked";
    EXPECT_EQ(rec->count, 3) << "the banner is updated all the same";
    EXPECT_NE(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_DirectMessageBar), nullptr)
        << "the viewer is told";
    // From the fourth tile two steps left lead to the second, which is the tuner with source 29.
    for (int i = 0; i < 2; ++i)
        Press(Core::KeyCode::Left);
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(sim::hgl::CurrentSource(0), 29) << "a tuner is never locked";
    // The message bar and the dialog layer were opened outside the strip's own form, so the test
    // closes them itself.
    MainApp::TheWidgetManager()->CloseLayers(-1);
    nms->Close();
}

TEST_F(BrowserStripsTest, DeviceStripSelectsTheDeviceEvenOnTheInputOnScreen) {
    sim::hgl::SetCecDevice(1, Device(1, 15, "Recorder"));
    sim::hgl::SetCecDevice(4, Device(4, 16, "Player", true));
    // The Player's input is already on screen before the strip opens, so the OK below selects a
    // source that is current.
    w_->SetSource(0, 16);
    auto* strip = Open<ListForm::CBCECList>();
    strip->OnSetOnUpdateBanner(rec->Slot());
    EXPECT_EQ(Shown(strip), (Rows{SourceName(15), SourceName(16)}));
    EXPECT_EQ(Labels(strip), (Rows{"Recorder", "Player"}));
    EXPECT_EQ(Focused(strip), SourceName(16)) << "on the device the set shows";
    sim::ClearCalls();
    Press(Core::KeyCode::Ok);
    // Unlike the input strip, this one does select the current source again, because the device
    // behind it has to be chosen too: address 4 is recorded for source 16.
    EXPECT_EQ(Calls("HGL_SetSource"), 1);
    EXPECT_EQ(sim::hgl::Value("HdmiCecAddr", 16), 4);
    Press(Core::KeyCode::Left);
    w_->OnSetInputLock(1);
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(sim::hgl::CurrentSource(0), 16) << "locked";
    // One banner update for the selection and one for the refused press.
    EXPECT_EQ(rec->count, 2);
    // No device: no tiles; the getter gives an empty HDMI tile.
    sim::Reset();
    Binding();
    auto* none = Open<ListForm::CBCECList>();
    EXPECT_EQ(none->OnGetItemNum(), 0);
    auto* c = JqCast<ListForm::CBCECListCourier>(none->OnGetDataSource()->GetCECBrowserItemData(0));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->SourceType, 5);
    EXPECT_EQ(c->SourceId, 0);
    EXPECT_EQ(JqGetStringLength(c->LabelText), 0);
}

// ---------------------------------------------------------------------------------------------
// Favourites and history

class FavHistoryTest : public BrowserStripsTest {
protected:
    // The last argument of Ch is the ring bit set: 0b111 has bits 1 and 2 and is in both rings,
    // 0b011 only in ring 1, and 0b001, with bit 0 alone, in neither. Bit 3 is not set anywhere, so
    // ring 3 is empty. Channel 4-1 is on air and ring 1 is the browser's choice before any strip
    // opens.
    void SetUp() override {
        BrowserStripsTest::SetUp();
        // Ring 1 holds 3-1, 4-1 and 6-1; ring 2 holds 3-1 and 6-1.
        SetMap({Ch(3, 1, true, "A", 9, 0b111), Ch(4, 1, true, "B", 9, 0b011), Ch(5, 1, true, "C", 9, 0b001),
                Ch(6, 1, true, "D", 9, 0b111)});
        w_->SetChannel(4, 1, true, false);
        w_->OnSetCurrentCBList(ListForm::kCBFavorites1);
    }
};

TEST_F(FavHistoryTest, TheStripShowsTheRingOfTheBrowsersChoice) {
    const struct {
        int32_t shown, ring;
        Rows tiles;
    } cases[] = {
        {ListForm::kCBFavorites1, 1, {"3-1", "4-1", "6-1"}},
        {ListForm::kCBFavorites2, 2, {"3-1", "6-1"}},
        {ListForm::kCBFavorites3, 3, {}},
    };
    for (const auto& c : cases) {
        w_->OnSetCurrentCBList(c.shown);
        auto* strip = Open<ListForm::CBFavoritesList>();
        EXPECT_EQ(strip->FavListNumber, c.ring);
        EXPECT_EQ(Shown(strip), c.tiles) << c.ring;
        // Closes the strip before the next case changes the choice and opens another one.
        strip->Close();
    }
}

TEST_F(FavHistoryTest, GreenAddsAndRedRemovesTheirChannelAndOnlyWhatTheRingTook) {
    auto* strip = Open<ListForm::CBFavoritesList>();
    strip->OnSetFocusMove(rec->Slot());
    EXPECT_EQ(Labels(strip), (Rows{"A", "B", "D"}));
    EXPECT_EQ(Focused(strip), "4-1") << "on the channel on air";

    // The focus is on 4-1, so Red takes that channel out of ring 1 and clears bit 1 of its rings.
    Press(ListForm::Keys::Red);
    Settle();
    EXPECT_EQ(RingsOf(4, 1) & 2u, 0u);
    EXPECT_EQ(Shown(strip), (Rows{"3-1", "6-1"}));
    EXPECT_EQ(Focused(strip), "3-1") << "the channel on air is no longer in the ring";
    EXPECT_EQ(rec->count, 1);

    // Green adds the channel on air, not the focused one: the focus is on 3-1, yet 4-1 comes back,
    // at its place in channel order and with the focus.
    Press(ListForm::Keys::Green);
    Settle();
    EXPECT_EQ(Shown(strip), (Rows{"3-1", "4-1", "6-1"}));
    EXPECT_EQ(Focused(strip), "4-1");
    EXPECT_EQ(rec->count, 2);

    // With this lock the middleware side refuses the edit. The focus is on 4-1, so its ring bit
    // shows whether the strip followed the refusal.
    w_->SetOSDLock(true);
    Press(ListForm::Keys::Red);
    Settle();
    EXPECT_EQ(Shown(strip), (Rows{"3-1", "4-1", "6-1"})) << "refused: the ring and the strip stay";
    EXPECT_NE(RingsOf(4, 1) & 2u, 0u);
    // Lifted before the next step, so that only the input on screen can keep Green from adding.
    w_->SetOSDLock(false);

    // With an input on screen Green adds nothing, but still reports the key.
    w_->SetSource(0, 15);
    sim::ClearCalls();
    Press(ListForm::Keys::Green);
    EXPECT_EQ(Calls("HGL_AddChannelToRing"), 0);
    // Red, Green, the refused Red and this Green: each press was reported, whether or not it
    // changed the ring.
    EXPECT_EQ(rec->count, 4);
}

TEST_F(FavHistoryTest, StepKeysMoveLikeRightAndWrap) {
    w_->OnSetNavigation(1);
    // Cleared before the strip opens, so a tune caused by the opening itself would be counted.
    sim::ClearCalls();
    auto* strip = Open<ListForm::CBFavoritesList>();
    Wait(1000);
    EXPECT_EQ(Calls("HGL_SetChannel"), 0) << "the opening focus is no move: the channel on air stays";
    // Each round starts on 4-1: the key moves to 6-1, then wraps to 3-1, and Right returns to 4-1
    // so that the second key meets the same start.
    for (uint16_t key : {uint16_t(100), uint16_t(110)}) {
        Press(key);
        Settle();
        EXPECT_EQ(Focused(strip), "6-1") << key;
        Press(key);
        Settle();
        EXPECT_EQ(Focused(strip), "3-1") << key << ": wrapped";
        Press(Core::KeyCode::Right);
        Settle();
    }
    // From 4-1 to 6-1, then exactly the rest time, which tunes channel 6.
    Press(Core::KeyCode::Right);
    Wait(300);
    EXPECT_EQ(sim::hgl::CurrentChannel(0).major, 6);
}

TEST_F(FavHistoryTest, HistoryTakesWhatIsOnScreenAndRefocusesTheNewestAfterASelection) {
    // Starts from an empty history, so the tiles expected below come from this test and from the
    // strip's opening alone.
    w_->History.DeleteAllHistory();
    w_->History.AddHistory(w_->NewInputHistory(15), false);
    auto* photo = JqNew<Structures::HistoryInfo>();
    photo->Type = SkinBin::kHistoryPhoto;
    w_->History.InsertHistory(photo);
    // Adding source 15 a second time moves its entry instead of making a second one: the strip
    // shows it once. Channel 4-1 is not added here; it enters as what is on screen when the strip
    // opens.
    w_->History.AddHistory(w_->NewInputHistory(15), false); // back in front of the photo
    auto* strip = Open<ListForm::CBHistoryList>();
    EXPECT_EQ(Shown(strip), (Rows{"4-1", SourceName(15), ""})) << "newest first; a photo shows empty";
    EXPECT_EQ(Labels(strip)[0], "B");
    EXPECT_EQ(Focused(strip), "4-1") << "the newest entry: what is on screen";

    Press(Core::KeyCode::Right);
    Press(Core::KeyCode::Ok);
    Settle();
    EXPECT_EQ(sim::hgl::CurrentSource(0), 15);
    EXPECT_EQ(w_->History.Pending(), nullptr) << "the selection entered the history at once";
    // The selected input moves to the front and 4-1 drops to second place, so the focus returns to
    // the first tile, not to the position where OK was pressed.
    EXPECT_EQ(Shown(strip), (Rows{SourceName(15), "4-1", ""}));
    EXPECT_EQ(Focused(strip), SourceName(15));

    // A tile of the tuner tunes its channel.
    Press(Core::KeyCode::Right);
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(sim::hgl::CurrentChannel(0).major, 4);
}

TEST_F(FavHistoryTest, HistoryDeviceTilesReselectTheirDevice) {
    sim::hgl::SetCecDevice(4, Device(4, 16, "Player"));
    // The device has to be known for source 16, and CEC switched on, before the history entry is
    // made, so that the entry carries the device and its tile shows "Player" as label.
    sim::hgl::SetCecSourceDevice(16, Device(4, 16, "Player"));
    w_->HdmiCec.SetHdmiCecStatus(true);
    w_->History.DeleteAllHistory();
    w_->History.AddHistory(w_->NewInputHistory(16), false);
    auto* strip = Open<ListForm::CBHistoryList>();
    EXPECT_EQ(Shown(strip), (Rows{"4-1", SourceName(16)}));
    EXPECT_EQ(Labels(strip)[1], "Player");
    // The lock holds for history tiles too: the press is refused and the focus goes back to the
    // first tile.
    w_->OnSetInputLock(1);
    Press(Core::KeyCode::Right);
    Press(Core::KeyCode::Ok);
    EXPECT_NE(sim::hgl::CurrentSource(0), 16) << "locked";
    EXPECT_EQ(Focused(strip), "4-1") << "back on the newest entry";
    // The same two presses now succeed, which shows that the lock alone stopped them. Besides the
    // source, the device's address 4 is recorded again.
    w_->OnSetInputLock(0);
    Press(Core::KeyCode::Right);
    Press(Core::KeyCode::Ok);
    EXPECT_EQ(sim::hgl::CurrentSource(0), 16);
    EXPECT_EQ(sim::hgl::Value("HdmiCecAddr", 16), 4);
}

} // namespace
