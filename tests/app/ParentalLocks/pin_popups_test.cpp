// The PIN popups over blocked content, on the non-menu controller over the binding stand-in: what
// the stand-in's set presents before and after the PIN.
#include "app/NonMenuSystem/MessageBar.h"
#include "app/ParentalLocks/PinPopups.h"
#include "app/Storage/PinCode.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_locks_sim.h"
#include "tests/app/NonMenuSystem/dialog_fixture.h"

namespace binding_test {
namespace {

using ParentalLocks::ChannelLockEnterPin;
using ParentalLocks::TempUnlock;

class PinPopupTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The current channel is locked and the locks are in force.
        std::vector<sim::hgl::Channel> map = sim::hgl::Channels(sim::hgl::CurrentMedium());
        ASSERT_FALSE(map.empty());
        map[0].locked = true;
        sim::hgl::SetChannels(sim::hgl::CurrentMedium(), map);
        Tune(map[0].major, map[0].minor);
        Pass();
        sim::hgl::SetValue("ParentalLocksState", 2);
    }
    void Pin(const char* digits) {
        PinCode::Store(store_, PinCode::kParentalPinKey, JqNewStringAnsi(digits));
    }
    static bool Blocked() { return sim::hgl::ContentBlocked(0); }
    static int32_t LocksState() { return sim::hgl::Value("ParentalLocksState"); }
    static Primitives::KeyRoutingForm* PinForm() { return Shown(WinIDs::WIN_ID_PinEntry); }
};

TEST_F(PinPopupTest, LockedChannelStaysBlockedUntilTheRightPin) {
    Pin("1234");
    auto* p = Open<ChannelLockEnterPin>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(p->OnGetBounds().X1, 255);
    EXPECT_EQ(p->OnGetBounds().Y1, 440);

    Digits(p, "4321");
    EXPECT_TRUE(Blocked()) << "a wrong PIN keeps the picture and sound blocked";
    EXPECT_EQ(PinForm(), p);
    EXPECT_EQ(p->Entry()->DigitCount(), 0);
    ASSERT_EQ(BarType(), 2);
    // The incorrect-PIN bar is centred over the popup.
    const XRect pb = p->OnGetBounds();
    const XRect bb = Shown(WinIDs::WIN_ID_DirectMessageBar)->OnGetBounds();
    EXPECT_EQ(bb.X1, pb.X1 + (JqGetRectW(pb) - JqGetRectW(bb)) / 2);
    EXPECT_EQ(bb.Y1, pb.Y1 + (JqGetRectH(pb) - JqGetRectH(bb)) / 2);

    Press(p, {2, 41, 45});
    EXPECT_EQ(PinForm(), p) << "the exit keys do not dismiss it";
    Wait(120000);
    EXPECT_EQ(PinForm(), p) << "and it never times out";

    // The popup expects the PIN it read when it opened.
    Pin("5555");
    Digits(p, "5555");
    EXPECT_EQ(PinForm(), p);
    // Three digits and delete: only the last goes, nothing is compared before four.
    Digits(p, "123");
    Press(p, {6});
    EXPECT_EQ(p->Entry()->DigitCount(), 2);
    Digits(p, "34");
    EXPECT_EQ(PinForm(), nullptr);
    EXPECT_EQ(LocksState(), 1);
    EXPECT_FALSE(Blocked());
}

TEST_F(PinPopupTest, WithoutAStoredPinTheLockPopupCanBeLeftOrConfirmedEmpty) {
    auto* p = Open<ChannelLockEnterPin>();
    ASSERT_NE(p, nullptr);
    Digits(p, "0000");
    EXPECT_EQ(BarType(), 2) << "four digits never match the empty PIN";
    EXPECT_TRUE(Blocked());
    Press(p, {1});
    EXPECT_EQ(PinForm(), nullptr) << "OK on the empty entry confirms the empty PIN";
    EXPECT_FALSE(Blocked());

    sim::hgl::SetValue("ParentalLocksState", 2);
    p = Open<ChannelLockEnterPin>();
    Press(p, {41});
    EXPECT_EQ(PinForm(), nullptr) << "the exit keys leave it";
    EXPECT_TRUE(Blocked());
    p = Open<ChannelLockEnterPin>();
    ASSERT_NE(p, nullptr);
    Wait(20000);
    EXPECT_EQ(PinForm(), nullptr) << "it times out like any widget";
}

TEST_F(PinPopupTest, TempUnlockChecksTheCurrentPinOnDoneOnly) {
    Pin("1234");
    auto* t = Open<TempUnlock>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(PinForm(), t);
    EXPECT_EQ(t->OnGetFocus(), t->Entry());
    Digits(t, "1234");
    EXPECT_EQ(PinForm(), t) << "four digits alone do nothing";
    EXPECT_EQ(BarType(), -1);

    // The PIN changed since the dialog opened: Done checks the one stored now.
    Pin("9876");
    Press(t, {5, 7});
    ASSERT_EQ(t->OnGetFocus(), t->DoneButton());
    Press(t, {1});
    EXPECT_EQ(BarType(), 2);
    EXPECT_EQ(t->Entry()->DigitCount(), 0);
    EXPECT_TRUE(Blocked());
    Press(t, {4});
    EXPECT_EQ(t->OnGetFocus(), t->Entry());
    Digits(t, "9876");
    Press(t, {5, 7, 1});
    EXPECT_EQ(PinForm(), nullptr);
    EXPECT_FALSE(Blocked());

    // Cancel and key 41 close without unlocking; 2 clears every widget.
    for (int32_t key : {0, 41, 2}) {
        SCOPED_TRACE(key);
        sim::hgl::SetValue("ParentalLocksState", 2);
        t = Open<TempUnlock>();
        Digits(t, "9876");
        if (key == 0) {
            t->OnSetFocus(t->CancelButton());
            Press(t, {1});
        } else {
            Press(t, {key});
        }
        EXPECT_EQ(PinForm(), nullptr);
        EXPECT_TRUE(Blocked());
    }
}

TEST_F(PinPopupTest, TempUnlockWithoutAStoredPinTakesOnlyTheEmptyEntry) {
    auto* t = Open<TempUnlock>();
    Digits(t, "12");
    t->OnSetFocus(t->DoneButton());
    Press(t, {1});
    EXPECT_EQ(BarType(), 2);
    EXPECT_EQ(PinForm(), t);
    Press(t, {1});
    EXPECT_EQ(PinForm(), nullptr);
    EXPECT_EQ(LocksState(), 1);
}

// While wrong PINs in a row make the set wait, the popups refuse the PIN and say for how long;
// both popups share the count.
TEST_F(PinPopupTest, WrongPinsInARowMakeThePopupsWaitAndSaySo) {
    Pin("1234");
    auto* p = Open<ChannelLockEnterPin>();
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 5; ++i)
        Digits(p, "0000");
    auto bar = [] { return JqCast<NonMenuSystem::DirectMessageBar>(Shown(WinIDs::WIN_ID_DirectMessageBar)); };
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(Ascii(bar()->OnGetMessageInfo()), "Too many incorrect PIN codes. Please try again in 30 seconds.");
    Wait(10000);
    Digits(p, "1234");
    EXPECT_TRUE(Blocked()) << "the right PIN is refused while the wait runs";
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(Ascii(bar()->OnGetMessageInfo()), "Too many incorrect PIN codes. Please try again in 20 seconds.");
    Wait(20000);
    Digits(p, "0000");
    EXPECT_EQ(PinCode::WaitSeconds(store_, PinCode::kParentalPinKey), 60);
    p->Close();
    Pass();
    Wait(60000);

    auto* t = Open<TempUnlock>();
    ASSERT_NE(t, nullptr);
    Digits(t, "0000");
    t->ButtonSlot(t->DoneButton());
    Pass();
    EXPECT_EQ(PinCode::WaitSeconds(store_, PinCode::kParentalPinKey), 120) << "the count goes on";
    Wait(120000);
    Digits(t, "1234");
    t->ButtonSlot(t->DoneButton());
    Pass();
    EXPECT_FALSE(Blocked());
}

} // namespace
} // namespace binding_test
