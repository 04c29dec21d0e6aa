/*
 * Loads the channel list holder from the simulated middleware in its different ways (master,
 * guide, timer, single channel, favourites, source ring, scan events) and checks the rows that
 * come out. The usual path is to set up the simulator's channels, call one load on list_, then
 * read the count, the table type and the rows. Each load replaces what the list held, so one test
 * can load several times in a row. Failures are armed just before the load they should hit. Tests
 * that need sources or the current channel go through w_ as well.
 */
#include "app/Common/Events.h"
#include "tests/support/binding/binding_fixture.h"

namespace binding_test {
namespace {

using runtime_test::Text;

sim::hgl::Channel Ch(int32_t major, int32_t minor, int32_t physical, bool digital = true) {
    sim::hgl::Channel c;
    c.major = major;
    c.minor = minor;
    c.physical = physical;
    c.digital = digital;
    c.name = "N" + std::to_string(major);
    return c;
}

// The base SetUp has to run first, since creating and locking the list relies on what it prepares.
// Each test gets its own empty list, which the empty-table check in IndexInTable counts on.
class HoldersTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        list_ = Lock(JqNew<SkinBin::ChannelListData>());
    }
    SkinBin::ChannelListData* list_ = nullptr;
};

// Pins the arguments of the first walk call of each load. Only the sixth number varies: passing
// true adds 16 (4 becomes 20, 5 becomes 21), and the guide load adds 1 to the master's number. The
// table type depends on the kind of load, not on the flag.
TEST_F(HoldersTest, LoadsWalkWithTheirMasks) {
    struct Case {
        void (*load)(SkinBin::ChannelListData*);
        const char* walk;
        int32_t type;
    } cases[] = {
        {[](SkinBin::ChannelListData* l) { l->LoadMasterChannelTable(true); },
         "HGL_GetNextChannel -1 -1 0 -1 -1 20 0 0", 1},
        {[](SkinBin::ChannelListData* l) { l->LoadMasterChannelTable(false); },
         "HGL_GetNextChannel -1 -1 0 -1 -1 4 0 0", 1},
        {[](SkinBin::ChannelListData* l) { l->LoadGuideChannelTable(true); },
         "HGL_GetNextChannel -1 -1 0 -1 -1 21 0 0", 3},
        {[](SkinBin::ChannelListData* l) { l->LoadGuideChannelTable(false); },
         "HGL_GetNextChannel -1 -1 0 -1 -1 5 0 0", 3},
    };
    for (const auto& c : cases) {
        // The check below reads call 0, so without clearing, every case after the first would be
        // compared with the first case's walk.
        sim::ClearCalls();
        c.load(list_);
        EXPECT_EQ(Calls("HGL_GetNextChannel").at(0), c.walk);
        EXPECT_EQ(list_->GetTableType(), c.type);
    }
    list_->LoadMasterChannelTable(false);
    EXPECT_EQ(list_->GetNumChannels(), 4);
    EXPECT_EQ(Text(list_->Channels[1]->Name), u"Cable One");
    list_->LoadMasterChannelTable(true);
    EXPECT_EQ(list_->GetNumChannels(), 2) << "digital channels only";
}

TEST_F(HoldersTest, IndexInTable) {
    // Must come before any load, while the table still has no rows.
    EXPECT_EQ(list_->GetChannelIndexInTable(3, 0), -1) << "empty table";
    // The repeated 3-0 stands after 5-1, so the expected index 1 does not depend on how the
    // duplicate is treated.
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, {Ch(3, 0, 3), Ch(5, 1, 5), Ch(3, 0, 3)});
    list_->LoadMasterChannelTable(false);
    EXPECT_EQ(list_->GetChannelIndexInTable(5, 1), 1);
    EXPECT_EQ(list_->GetChannelIndexInTable(9, 9), -1);
}

// A row whose information cannot be read is still listed. The first row has no predecessor and
// shows the initial values; when the second read fails, that row repeats the name of the row
// before it.
TEST_F(HoldersTest, FailedInformationTakesThePreviousEntry) {
    sim::Fail("HGL_GetChannelInfo", 1, 1);
    list_->LoadMasterChannelTable(false);
    EXPECT_EQ(Text(list_->Channels[0]->Name), u"XxXx");
    EXPECT_EQ(list_->Channels[0]->Copied[0], 1);
    EXPECT_EQ(list_->Channels[0]->Added, -1);
    sim::Fail("HGL_GetChannelInfo", 2, 1);
    list_->LoadMasterChannelTable(false);
    EXPECT_EQ(Text(list_->Channels[1]->Name), Text(list_->Channels[0]->Name));
}

TEST_F(HoldersTest, TableStopsAtItsCapacity) {
    std::vector<sim::hgl::Channel> many;
    // Minors run from 0 to 999 before the major goes up, so all pairs differ: i = 1005 would give
    // 2-5. The ten extra channels make the load meet its limit while the walk still has entries.
    for (int i = 0; i < SkinBin::ChannelListData::kCapacity + 10; ++i)
        many.push_back(Ch(1 + i / 1000, i % 1000, 1));
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, many);
    list_->LoadTimerChannelTable(-1, -1);
    EXPECT_EQ(list_->GetNumChannels(), SkinBin::ChannelListData::kCapacity);
}

// The cut at 200 counts pairs before skipped ones are dropped. Of 20-1 to 20-250 the first 200 are
// taken, and many[3], which is 20-4, then falls out, leaving 199. Dropping it before the cut would
// give 200.
TEST_F(HoldersTest, SingleLoadCutsAt200AndLeavesSkippedOut) {
    std::vector<sim::hgl::Channel> many;
    for (int i = 1; i <= 250; ++i)
        many.push_back(Ch(20, i, 20));
    many[3].skipped = true;
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, many);
    EXPECT_TRUE(list_->LoadSingleChannelTable(20));
    EXPECT_EQ(list_->GetNumChannels(), 199) << "200 pairs, one of them skipped";
    EXPECT_EQ(list_->GetChannelIndexInTable(20, 4), -1);
}

TEST_F(HoldersTest, ScanEventsMarkNewChannels) {
    // Fills only as many channel slots as found has entries; a test that wants a wrong Count
    // changes it afterwards.
    auto scan = [](std::vector<std::pair<int32_t, int32_t>> found, int32_t strength) {
        auto* e = JqNew<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS>();
        e->Channel = 5;
        e->Param1 = strength;
        e->Progress = 40;
        e->Count = int32_t(found.size());
        for (size_t i = 0; i < found.size(); ++i) {
            e->Channels[i] = JqNew<Structures::VirtualChannel>();
            e->Channels[i]->Major = found[i].first;
            e->Channels[i]->Minor = found[i].second;
        }
        return e;
    };
    // 5-1 counts as digital and 3-0 as analog. Strength 70 is above 59, so both are added to
    // Over59Found as well.
    list_->HandleSingleScanEvent(scan({{5, 1}, {3, 0}}, 70));
    EXPECT_EQ(list_->NewFound, 2);
    EXPECT_EQ(list_->DigitalFound, 1);
    EXPECT_EQ(list_->AnalogFound, 1);
    EXPECT_EQ(list_->Over59Found, 2);
    EXPECT_EQ(list_->ScanValue, 40);
    EXPECT_DOUBLE_EQ(list_->Channels[0]->GetPhysical(), 5.0);
    // NewFound starts again with each event, while Over59Found carries on: strength 10 adds
    // nothing, and the 2 from the first event stays.
    list_->HandleSingleScanEvent(scan({{3, 0}, {10, 1}}, 10));
    EXPECT_EQ(list_->NewFound, 1) << "3-0 was shown by the previous event";
    EXPECT_EQ(list_->Channels[0]->IsNewChannel, 0);
    EXPECT_EQ(list_->Channels[1]->IsNewChannel, 1);
    EXPECT_EQ(list_->Over59Found, 2);
    // Only one slot is filled, so the list must stop at the channels really present instead of
    // trusting Count.
    auto* lying = scan({{5, 1}}, 10);
    lying->Count = 100000; // more than the event holds
    list_->HandleSingleScanEvent(lying);
    EXPECT_EQ(list_->GetNumChannels(), 1);
    // An event of another type, carrying no scanned channels, leaves the list empty rather than
    // keeping the row from before.
    list_->HandleSingleScanEvent(JqNew<Events::HGL_EVENT_CHANNEL_ACQUIRED>());
    EXPECT_EQ(list_->GetNumChannels(), 0);
}

// With source 15 on the main window the rows carry that source's name, id and type instead of
// channel names. The medium is asked from the set, so the stale antenna value in AntCableIn must
// not reach CableChannel.
TEST_F(HoldersTest, FavouritesOfANonTunerSourceUseItsName) {
    HGL_SetSource(0, 15);
    w_->AntCableIn = HGL_MEDIUM_ANTENNA; // stale: the set is on cable
    list_->LoadFavoritesChannels(0, w_);
    ASSERT_EQ(list_->GetNumChannels(), 4);
    EXPECT_EQ(list_->GetTableType(), 2);
    EXPECT_EQ(Text(list_->Channels[0]->Name), u"HDMI");
    EXPECT_EQ(list_->Channels[0]->SourceId, 15);
    EXPECT_EQ(list_->Channels[0]->SourceType, Constants::HGL_SOURCE_TYPE_AV_HDMI);
    EXPECT_EQ(list_->Channels[0]->CableChannel, 1) << "the medium the set is on";
}

// Rows follow the order in which sources were added. A tuner entry brings its channel and takes
// that channel's name; an entry added with a null channel shows the source name and has
// CableChannel 0.
TEST_F(HoldersTest, SourceRingListsSourcesWithTheirChannelsAndLabels) {
    WithStore();
    w_->SetSourceLabel(15, runtime_test::S("Console"));
    auto* ch = JqNew<Structures::VirtualChannel>();
    ch->Major = 5;
    ch->Minor = 1;
    EXPECT_EQ(w_->AddSourceToRing(1, 0, true, ch), 0);
    EXPECT_EQ(w_->AddSourceToRing(1, 15, false, nullptr), 0);
    EXPECT_EQ(sim::hgl::SourceRing(1).size(), 2u);
    list_->LoadFavoritesChannels0(1, w_);
    ASSERT_EQ(list_->GetNumChannels(), 2);
    EXPECT_EQ(list_->GetTableType(), 2);
    const SkinBin::ChannelData* rf = list_->Channels[0];
    EXPECT_EQ(rf->SourceId, 0);
    EXPECT_EQ(rf->SourceType, Constants::HGL_SOURCE_TYPE_RF_TUNER);
    EXPECT_EQ(rf->Major, 5);
    EXPECT_EQ(rf->CableChannel, 1);
    EXPECT_EQ(Text(rf->Name), u"Cable One");
    const SkinBin::ChannelData* hdmi = list_->Channels[1];
    EXPECT_EQ(hdmi->CableChannel, 0);
    EXPECT_EQ(Text(hdmi->Name), u"HDMI");
    EXPECT_EQ(Text(hdmi->SourceLabel), u"Console");
    // Hits the first information read of the next load, the one for the tuner entry, which then
    // falls back to the source name.
    sim::Fail("HGL_GetChannelInfo", 1, 1);
    list_->LoadFavoritesChannels0(1, w_);
    EXPECT_EQ(Text(list_->Channels[0]->Name), Text(w_->GetSourceName(0))) << "no channel name: the source's";

    EXPECT_EQ(w_->RemoveSourceFromRing(1, 15, false, nullptr), 0);
    EXPECT_NE(w_->RemoveSourceFromRing(1, 15, false, nullptr), 0) << "not in the ring";
    list_->LoadFavoritesChannels0(1, w_);
    EXPECT_EQ(list_->GetNumChannels(), 1);
    list_->LoadFavoritesChannels0(2, w_);
    EXPECT_EQ(list_->GetNumChannels(), 0) << "an empty ring";
}

// Before the first tune the call still returns an object, filled with defaults, so callers get no
// null here.
TEST_F(HoldersTest, CurrentChannelDetail) {
    auto* none = w_->GetCurrentChannelDetailInfo();
    EXPECT_EQ(Text(none->Name), u"WBC") << "no channel on screen: defaults";
    EXPECT_EQ(none->Major, 2);
    Tune(10, 1);
    auto* d = w_->GetCurrentChannelDetailInfo();
    EXPECT_EQ(Text(d->Name), u"Cable Ten");
    EXPECT_EQ(d->Major, 10);
    EXPECT_EQ(d->Words[5], 10) << "physical channel word";
}

// The row keeps 39 of the 80 characters. This limit belongs to the list's name field and is
// separate from the 36 applied when a name is set.
TEST_F(HoldersTest, LongNamesAreCutToTheirField) {
    auto c = Ch(5, 1, 5);
    c.name = std::string(80, 'n');
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, {c});
    list_->LoadMasterChannelTable(false);
    EXPECT_EQ(Text(list_->Channels[0]->Name).size(), 39u);
}

} // namespace
} // namespace binding_test
