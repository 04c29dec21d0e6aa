// The channel entry on the binding stand-in: typed numbers, tuning by number, the surf timing.
#include "app/SkinBin/EventAgent.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"

namespace binding_test {
namespace {

using namespace NonMenuSystem;

// The tests tune a starting channel, open the entry, send keys and move the clock forward, then
// compare the tuned channel with the number on display. Keys go through DispatchEvent, so the
// focused number field sees them first and the entry gets what the field leaves. The entry has two
// clocks, a 6000 ms time-out for typed numbers and a 1500 ms timer for stepping with the channel
// keys, and many checks sit just before or at those limits.
class ChannelEntryTest : public OverlaysTest {
protected:
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }
    ChannelEntry* OpenEntry() {
        auto* e = Open<ChannelEntry>();
        EXPECT_NE(e, nullptr);
        return e;
    }
    // Presses the keys of text on the entry: digits and '-' (the dash key).
    static void Type(ChannelEntry* e, const char* text) {
        for (const char* p = text; *p; ++p) {
            // Digit keys have the codes 10 to 19, so '8' is sent as 18; 44 is the dash.
            e->DispatchEvent(Key(*p == '-' ? 44 : 10 + (*p - '0')));
            Pass();
        }
    }
    // This Shown takes an entry and returns its typed text; inside this class it hides an
    // inherited function of the same name.
    static std::string Shown(ChannelEntry* e) {
        std::string s;
        XString t = e->number.OnGetTextString();
        for (int32_t i = 0; i < JqGetStringLength(t); ++i)
            s += char(JqGetStringChar(t, i));
        return s;
    }
    // A closed entry has no owner group, so this also works on a pointer kept from before the
    // closing.
    static bool IsOpen(ChannelEntry* e) { return e->OwnerGroup() != nullptr; }
};

TEST_F(ChannelEntryTest, EachNumberKeepsItsLastThreeDigitsWithoutLeadingZeros) {
    struct Case {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"007", "7"}, {"1234", "234"}, {"7-01", "7-1"}, {"000", "0"}, {"12-3456", "12-456"}, {"5-", "5-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        n_->ClearAll();
        Pass();
        ChannelEntry* e = OpenEntry();
        Type(e, c.keys);
        EXPECT_EQ(Shown(e), c.shown);
        EXPECT_TRUE(e->Typing());
    }
}

TEST_F(ChannelEntryTest, OkTunesTheTypedChannelAndTheNumberStaysOneMoreTimeOut) {
    Tune(5, 1);
    ChannelEntry* e = OpenEntry();
    Type(e, "10-1");
    e->DispatchEvent(Key(1));
    Pass();
    EXPECT_EQ(Current().major, 10);
    EXPECT_EQ(Current().minor, 1);
    EXPECT_TRUE(e->Tuned) << "the tune is pending";
    // Key 36 would step to another channel. While the typed tune is pending it must not, or the
    // number just asked for would be lost.
    e->DispatchEvent(Key(36));
    Pass();
    EXPECT_EQ(Current().major, 10) << "channel keys wait for the pending tune";
    // The entry closes at exactly 6000 ms after the tune, so it is still open one millisecond
    // earlier.
    Wait(5999);
    EXPECT_TRUE(IsOpen(e));
    Wait(1);
    EXPECT_FALSE(IsOpen(e));
}

TEST_F(ChannelEntryTest, TheTimeOutTunesTheTypedNumber) {
    Tune(5, 1);
    ChannelEntry* e = OpenEntry();
    Type(e, "8");
    // The first time-out acts as Ok and tunes the number; the second one, counted anew, closes the
    // entry.
    Wait(6000);
    EXPECT_EQ(Current().major, 8);
    EXPECT_TRUE(IsOpen(e)) << "showing the tuned number";
    Wait(6000);
    EXPECT_FALSE(IsOpen(e));
}

TEST_F(ChannelEntryTest, SurfingTunesAtOnceThenPreviewsAndTunesAfterTheLastKey) {
    Tune(5, 1); // cable ring: 3, 5-1, 8, 10-1
    ChannelEntry* e = OpenEntry();
    // From 5-1 the next channel up the ring is 8. This first step starts a 1500 ms wait during
    // which further steps are dropped; when it ends, surf mode begins.
    e->DispatchEvent(Key(36));
    Pass();
    EXPECT_EQ(Current().major, 8) << "the first key tunes at once";
    EXPECT_TRUE(e->SurfWait());
    EXPECT_EQ(Shown(e), "") << "the number on screen is not repeated";
    Wait(1000);
    e->DispatchEvent(Key(36));
    Pass();
    EXPECT_EQ(Current().major, 8) << "a second key within 1500 ms is ignored";
    Wait(500);
    EXPECT_TRUE(e->SurfMode());
    e->DispatchEvent(Key(36));
    Pass();
    EXPECT_EQ(Current().major, 8) << "surf mode moves the preview only";
    EXPECT_EQ(Shown(e), "10-1");
    Wait(1000);
    // Two steps down from the preview 10-1 pass 8 and reach 5-1, while 8 remains tuned.
    e->DispatchEvent(Key(37));
    e->DispatchEvent(Key(37));
    Pass();
    EXPECT_EQ(Shown(e), "5-1");
    // The last keys came 1000 ms after the one before, so without a restart the timer would have
    // fired during this wait. At 1499 ms nothing is tuned, and the next millisecond tunes the
    // preview.
    Wait(1499);
    EXPECT_EQ(Current().major, 8);
    Wait(1);
    EXPECT_EQ(Current().major, 5) << "1500 ms after the last key";
    EXPECT_EQ(Current().minor, 1);
    EXPECT_FALSE(e->SurfMode());
    EXPECT_TRUE(IsOpen(e));
}

TEST_F(ChannelEntryTest, SurfModeWithoutAKeyClosesTheEntry) {
    Tune(5, 1);
    ChannelEntry* e = OpenEntry();
    e->DispatchEvent(Key(37));
    Pass();
    EXPECT_EQ(Current().major, 3);
    // The first 1500 ms end the wait and turn surf mode on. A second 1500 ms without a key leaves
    // no preview to tune, so the entry closes and the channel stays at 3.
    Wait(1500);
    EXPECT_TRUE(e->SurfMode());
    Wait(1500);
    EXPECT_FALSE(IsOpen(e));
    EXPECT_FALSE(e->surfTimer.OnGetEnabled());
    EXPECT_EQ(Current().major, 3);
}

TEST_F(ChannelEntryTest, AnEmptyRingClosesTheEntryAndArmsNoTimer) {
    // With no channels on the cable there is nothing to step to. The entry must close without
    // starting the surf wait, and with both timers stopped.
    sim::hgl::SetChannels(1, {});
    ChannelEntry* e = OpenEntry();
    e->DispatchEvent(Key(36));
    Pass();
    EXPECT_FALSE(IsOpen(e));
    EXPECT_FALSE(e->surfTimer.OnGetEnabled());
    EXPECT_FALSE(e->TimeOutTimer()->OnGetEnabled());
    EXPECT_FALSE(e->SurfWait());
    // The wait is much longer than both 6000 and 1500 ms, so any timer left armed would have run
    // out in it.
    Wait(20000); // nothing fires on the closed entry
    EXPECT_FALSE(IsOpen(e));
}

TEST_F(ChannelEntryTest, AnUnknownNumberSearchesItsPhysicalChannelWithinTheMediumsRange) {
    struct Case {
        int32_t medium;
        const char* number;
        bool searched;
    } cases[] = {
        {0, "70", false}, {0, "69", true},   {0, "1", false},
        {1, "135", true}, {1, "136", false}, {1, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        W()->OnSetAntCableIn(c.medium);
        n_->ClearAll();
        Pass();
        // The calls are cleared for each case, so the count below is that of a single entry.
        sim::ClearCalls();
        ChannelEntry* e = OpenEntry();
        Type(e, c.number);
        e->DispatchEvent(Key(1));
        Pass();
        EXPECT_EQ(Calls("HGL_StartChannelDiscovery").size(), c.searched ? 1u : 0u);
        EXPECT_EQ(e->Tuned, c.searched);
    }
}

TEST_F(ChannelEntryTest, AcquisitionsWaitWhileTheEntryHasNotTunedYet) {
    auto* agent = JqCast<SkinBin::EventAgent>(MainApp::TheEventAgent());
    ASSERT_NE(agent, nullptr);
    // The agent looks for the open widgets through this manager, so it is set before the first
    // check.
    agent->OnSetWidgetManager(MainApp::TheWidgetManager());
    EXPECT_FALSE(agent->CheckWidgetInOperation());
    Tune(5, 1);
    ChannelEntry* e = OpenEntry();
    Type(e, "8");
    EXPECT_TRUE(agent->CheckWidgetInOperation()) << "typing";
    e->DispatchEvent(Key(1));
    Pass();
    ASSERT_TRUE(e->Tuned);
    EXPECT_FALSE(agent->CheckWidgetInOperation()) << "the typed channel is being tuned";
    n_->ClearAll();
    Pass();
    auto* banner = Open<InfoBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(agent->CheckWidgetInOperation());
    // The same open banner changes the answer: one that came up by itself does not hold
    // acquisitions back, one asked for by key does.
    banner->OnSetInfoKeyPressed(true);
    EXPECT_TRUE(agent->CheckWidgetInOperation()) << "the viewer asked for the banner";
}

TEST_F(ChannelEntryTest, DigitAfterAChannelStepStartsANewNumber) {
    Tune(5, 1);
    ChannelEntry* e = OpenEntry();
    Type(e, "8");
    // The step up from 5-1 lands on 8, and the typed 8 is now marked to be replaced by the next
    // digit instead of being added to.
    e->DispatchEvent(Key(36)); // the field has the focus: the step comes to the entry
    Pass();
    EXPECT_EQ(Current().major, 8);
    EXPECT_TRUE(e->number.OnGetNeedClearNumber());
    // A leading zero alone is not yet a number, so the clear mark stays set and the following 3
    // replaces the zero.
    Type(e, "0");
    EXPECT_EQ(Shown(e), "0") << "a zero clears the number but waits for the next digit";
    EXPECT_TRUE(e->number.OnGetNeedClearNumber());
    Type(e, "3");
    EXPECT_EQ(Shown(e), "3");
    EXPECT_FALSE(e->number.OnGetNeedClearNumber());
}

TEST_F(ChannelEntryTest, TuningModesOnTheAntennaCompleteOrRefuseAMajorWithoutMinor) {
    W()->OnSetAntCableIn(0); // antenna: 2, 4-1, 4-2, 7, 9-1
    struct Case {
        int32_t mode;
        const char* number;
        int32_t major, minor; // -1: nothing tuned
        bool open;
    } cases[] = {
        {1, "9", 9, 1, true},
        {2, "9", 9, 1, true},
        {2, "5", -1, -1, false},
        {1, "7", 7, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " in mode " + std::to_string(c.mode));
        W()->OnSetChannelTuningMode(c.mode);
        // Each case starts on channel 2, which no row asks for, so a refused number can be told by
        // the channel still being 2.
        Tune(2, 0);
        n_->ClearAll();
        Pass();
        ChannelEntry* e = OpenEntry();
        Type(e, c.number);
        e->DispatchEvent(Key(1));
        Pass();
        if (c.major < 0) {
            EXPECT_EQ(Current().major, 2);
        } else {
            EXPECT_EQ(Current().major, c.major);
            EXPECT_EQ(Current().minor, c.minor);
        }
        EXPECT_EQ(IsOpen(e), c.open);
    }
}

} // namespace
} // namespace binding_test
