/*
 * Checks which channels, inputs and devices enter the viewing history and in what order. Tunes
 * enter at once, while a source change waits five seconds as a pending entry that a newer one
 * replaces, so the tests move the time on with Wait. Entries are read with GetHistory, where 1 is
 * the newest. Some tests add hand-made entries directly, and others go through the wrapper, whose
 * tunes, source changes and resets act on the same History.
 */
#include "platform/hgl/hgl_apps_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstring>

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

class HistoryTest : public BindingTest {
protected:
    SkinBin::HistoryAgent& H() { return w_->History; }
    // Builds the least an input entry needs here: its kind and a source id.
    static Structures::HistoryInfo* Input(int32_t id) {
        auto* e = JqNew<Structures::HistoryInfo>();
        e->Type = SkinBin::kHistoryNonRF;
        e->Source = JqNew<Structures::HistorySourceInfo>();
        e->Source->SourceId = id;
        return e;
    }
    int32_t SourceAt(int32_t n) {
        Structures::HistoryInfo* e = H().GetHistory(n);
        // -1 stands both for a missing entry and for one without source detail, such as a channel.
        return e && e->Source ? e->Source->SourceId : -1;
    }
};

TEST_F(HistoryTest, QuickSourceChangesLeaveOnlyTheLastAfterTheDelay) {
    // Each source stays for one second, so each change starts the five-second delay anew. The last
    // has had one second when the loop ends, and the four seconds waited below complete its five.
    for (int32_t id : {15, 16, 17, 12, 21}) {
        w_->SetSource(0, id);
        Wait(1000);
    }
    EXPECT_EQ(H().GetHistoryNum(), 0) << "a source left within 5 s never enters";
    Wait(4000);
    ASSERT_EQ(H().GetHistoryNum(), 1);
    EXPECT_EQ(SourceAt(1), 21);
    EXPECT_EQ(Text(H().GetHistory(1)->Source->Label), u"VGA");
    Wait(10000);
    EXPECT_EQ(H().GetHistoryNum(), 1) << "the delay timer fires once";
}

TEST_F(HistoryTest, LanguageChangeKeepsTheRunningTimers) {
    w_->OnSetIsFrozen(true);
    w_->SetSource(0, 15);
    Wait(1000);
    // One second of the delay has passed here. If ReInit dropped or restarted the timer, source 15
    // would not have entered after the four seconds that follow.
    w_->ReInit();
    Wait(4000);
    EXPECT_EQ(SourceAt(1), 15) << "the pending source still enters";
    Wait(900000);
    EXPECT_FALSE(w_->OnGetIsFrozen()) << "the freeze is still released";
}

TEST_F(HistoryTest, NewestFirstWithoutDuplicatesAnd33rdEvictsTheOldest) {
    // The 33 ids from 0 to 32 go into 32 places: 32 ends at the front, 1 at the back, and 0 drops
    // out.
    for (int32_t id = 0; id < 33; ++id)
        H().AddHistory(Input(id), false);
    ASSERT_EQ(H().GetHistoryNum(), 32);
    EXPECT_EQ(SourceAt(1), 32);
    EXPECT_EQ(SourceAt(32), 1) << "entry 0 was the oldest";
    EXPECT_EQ(H().GetHistory(33), nullptr);
    EXPECT_EQ(H().GetHistory(0), nullptr);

    H().AddHistory(Input(10), false); // an entry already held moves to the front
    EXPECT_EQ(H().GetHistoryNum(), 32);
    EXPECT_EQ(SourceAt(1), 10);
    EXPECT_EQ(SourceAt(2), 32);

    H().DeleteSourceHistory(10);
    // Entry 10 was at the front, so deleting it moves the others up and makes 32 the first again.
    EXPECT_EQ(H().GetHistoryNum(), 31);
    EXPECT_EQ(SourceAt(1), 32);
}

TEST_F(HistoryTest, ImmediateAddDropsThePendingEntry) {
    H().AddHistory(Input(15), true);
    H().AddHistory(Input(16), false);
    // Six seconds are longer than the delay, so source 15 would have entered by now if the direct
    // add had left it pending.
    Wait(6000);
    ASSERT_EQ(H().GetHistoryNum(), 1);
    EXPECT_EQ(SourceAt(1), 16);
}

TEST_F(HistoryTest, TunesEnterAtOnceWithTheirChannelDetail) {
    Tune(5, 1);
    ASSERT_EQ(H().GetHistoryNum(), 1);
    Structures::HistoryInfo* e = H().GetHistory(1);
    EXPECT_EQ(e->Type, SkinBin::kHistoryRF1);
    ASSERT_NE(e->Channel, nullptr);
    EXPECT_EQ(e->Channel->Channel->Major, 5);
    EXPECT_EQ(e->Channel->Channel->Minor, 1);
    EXPECT_EQ(e->Channel->AntennaCable, 1);
    EXPECT_EQ(e->Channel->Digital, 1);
    EXPECT_EQ(Text(e->Channel->Name), u"Cable One");
    Tune(3, 0);
    Tune(5, 1);
    EXPECT_EQ(H().GetHistoryNum(), 2) << "the same channel again moves to the front";
    EXPECT_EQ(H().GetHistory(1)->Channel->Channel->Major, 5);

    // The middleware call itself fails, so channel 8 may not be added before the result of the
    // tune is known.
    sim::FailAlways("HGL_SetChannel", 3);
    EXPECT_NE(w_->SetChannel(8, 0, true, true), 0);
    EXPECT_EQ(H().GetHistoryNum(), 2) << "a failed tune is no viewing";
}

TEST_F(HistoryTest, DigitalTunerSourceMakesKindFiveAndReplacesTheOtherTuner) {
    Tune(3, 0); // kind 0 on the analog tuner
    w_->SetSource(0, 29);
    // The source enters after the delay and takes the place of the analog tuner's entry, which is
    // why the count stays at 1.
    Wait(5000);
    ASSERT_EQ(H().GetHistoryNum(), 1);
    EXPECT_EQ(H().GetHistory(1)->Type, SkinBin::kHistoryRF2);
    // The same tune to 5.1 gives kHistoryRF1 in the test before this one, so the kind comes from
    // the current source and not from the channel.
    Tune(5, 1);
    EXPECT_EQ(H().GetHistory(1)->Type, SkinBin::kHistoryRF2) << "the window shows the digital tuner";
}

TEST_F(HistoryTest, MediumSwitchAndTuningModeDropTheirRFEntries) {
    Tune(5, 1);                              // cable
    w_->OnSetAntCableIn(HGL_MEDIUM_ANTENNA); // tunes the antenna map's current channel, its first
    ASSERT_EQ(H().GetHistoryNum(), 1) << "the cable entry went";
    // One entry was dropped and one added, so the count alone can't tell the two apart; the medium
    // and the major show that this is the new one.
    EXPECT_EQ(H().GetHistory(1)->Channel->AntennaCable, 0);
    EXPECT_EQ(H().GetHistory(1)->Channel->Channel->Major, 2);
    // An input is added beside the channel, so the single entry left afterwards shows that the
    // mode change drops channels and spares inputs.
    H().AddHistory(Input(15), false);
    w_->OnSetChannelTuningMode(1); // the antenna entries of the current medium go
    ASSERT_EQ(H().GetHistoryNum(), 1);
    EXPECT_EQ(SourceAt(1), 15);
}

TEST_F(HistoryTest, LabelsNameTheHistoryAndAnEmptyLabelRemovesTheKey) {
    auto* store = WithStore();
    w_->SetSourceLabel(15, S("Blu-ray"));
    EXPECT_EQ(Text(store->GetString(S("Source15Label"))), u"Blu-ray");
    w_->SetSource(0, 15);
    // The label is looked up for the entry itself, so a name given before the source change shows
    // in the history once the delay is over.
    Wait(5000);
    EXPECT_EQ(Text(H().GetHistory(1)->Source->Label), u"Blu-ray");

    w_->SetSourceLabel(15, S(""));
    EXPECT_FALSE(store->IsStringExist(S("Source15Label")));
    w_->SetSourceLabel(16, S("-"));
    // Source 15 is viewed first and 16 last, so 16 is entry 1 and 15 is entry 2 below.
    for (int32_t id : {15, 16}) {
        w_->SetSource(0, id);
        Wait(5000);
    }
    EXPECT_EQ(Text(H().GetHistory(2)->Source->Label), u"HDMI");
    EXPECT_EQ(Text(H().GetHistory(1)->Source->Label), u"HDMI 2") << "\"-\" is no label";
}

TEST_F(HistoryTest, ResetAllEmptiesTheHistory) {
    Tune(5, 1);
    H().AddHistory(Input(15), false);
    ASSERT_EQ(H().GetHistoryNum(), 2);
    w_->ResetAll();
    EXPECT_EQ(H().GetHistoryNum(), 0);
}

TEST_F(HistoryTest, MatchRules) {
    // The major is dropped when channel is false. In the row where neither entry has a channel,
    // the majors 0 and 9 therefore never reach the entries, and the two match.
    auto rf = [](int32_t kind, int32_t cable, int32_t source, int32_t major, bool channel) {
        auto* e = JqNew<Structures::HistoryInfo>();
        e->Type = kind;
        e->Channel = JqNew<Structures::HistoryChannelInfo>();
        e->Channel->AntennaCable = uint8_t(cable);
        e->Channel->SourceId = source;
        if (channel) {
            e->Channel->Channel = JqNew<Structures::VirtualChannel>();
            e->Channel->Channel->Major = major;
        }
        return e;
    };
    auto cec = [](int32_t address) {
        auto* e = JqNew<Structures::HistoryInfo>();
        e->Type = SkinBin::kHistoryCEC;
        e->CEC = JqNew<Structures::HistoryCECInfo>();
        e->CEC->DeviceWord = address;
        return e;
    };
    struct Case {
        const char* what;
        Structures::HistoryInfo *a, *b;
        bool match;
    } cases[] = {
        {"same channel", rf(0, 1, 0, 5, true), rf(0, 1, 0, 5, true), true},
        {"other major", rf(0, 1, 0, 5, true), rf(0, 1, 0, 6, true), false},
        {"other medium", rf(0, 1, 0, 5, true), rf(0, 0, 0, 5, true), false},
        {"other kind", rf(0, 1, 0, 5, true), rf(5, 1, 0, 5, true), false},
        {"neither has a channel", rf(5, 1, 29, 0, false), rf(5, 1, 29, 9, false), true},
        {"one has a channel", rf(5, 1, 29, 0, false), rf(5, 1, 29, 0, true), false},
        {"inputs by id", Input(15), Input(15), true},
        {"other input", Input(15), Input(16), false},
        {"devices by address", cec(4), cec(4), true},
        {"other device", cec(4), cec(5), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(H().MatchCriteria(c.a, c.b), c.match) << c.what;
    // Two nulls match, while a null beside an entry doesn't, so both pointers have to be tested
    // before either is read.
    EXPECT_TRUE(H().MatchCriteria(nullptr, nullptr));
    EXPECT_FALSE(H().MatchCriteria(Input(1), nullptr));
}

TEST_F(HistoryTest, EntriesSurviveCollection) {
    auto* e = JqNew<Structures::HistoryInfo>();
    e->Type = SkinBin::kHistoryCEC;
    e->CEC = JqNew<Structures::HistoryCECInfo>();
    e->CEC->Name = S("Player");
    H().AddHistory(e, true);
    // The first collection runs while the entry is pending and the second once it is in the list,
    // so both places have to keep the entry and its parts alive.
    JqReclaimMemory();
    Wait(5000);
    JqReclaimMemory();
    ASSERT_EQ(H().GetHistoryNum(), 1);
    EXPECT_EQ(Text(H().GetHistory(1)->CEC->Name), u"Player");
}

TEST_F(HistoryTest, HdmiSourceWithACecDeviceEntersAsTheDevice) {
    HGL_CEC_DEVICE_INFO d{};
    d.logicalAddress = 4;
    d.connected = 1;
    d.source = 15;
    std::strncpy(d.name, "Player", sizeof d.name);
    sim::hgl::SetCecSourceDevice(15, d);
    // Source 15 alone enters as an input in the tests above. With control switched on and a
    // connected device at that source, the entry takes the device's kind, address and name
    // instead.
    w_->OnSetEnableMIREL(1); // HDMI-CEC control on
    w_->SetSource(0, 15);
    Wait(5000);
    ASSERT_EQ(H().GetHistoryNum(), 1);
    Structures::HistoryInfo* e = H().GetHistory(1);
    EXPECT_EQ(e->Type, SkinBin::kHistoryCEC);
    ASSERT_NE(e->CEC, nullptr);
    EXPECT_EQ(e->CEC->DeviceWord, 4);
    EXPECT_EQ(e->CEC->SourceId, 15);
    EXPECT_EQ(Text(e->CEC->Name), u"Player");
}

} // namespace
} // namespace binding_test
