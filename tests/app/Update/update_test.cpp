// The software-update dialogs on the binding stand-in: the check's result map and its guard, the
// upgrade's progress, outcome and what every way of closing gives back to the set.
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/WinIDs.h"
#include "tests/app/NonMenuSystem/dialog_fixture.h"

namespace binding_test {
namespace {

// Fixture for both update dialogs. The tests act through the simulated middleware's values, the
// store and dispatched events, then read back which window is shown.
class UpdateTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The wrapper gets the fixture's own store, so a value put there by a test is the one the
        // dialogs read or erase, and Stored() sees the outcome.
        MainApp::TheWrapper()->OnSetPersistentData(store_);
    }
    // The unsigned code travels in a signed word, so 0xFFFFFFFF arrives as -1.
    static Events::HGL_EVENT_VQP_RESULT* Result(uint32_t code) {
        auto* e = JqNew<Events::HGL_EVENT_VQP_RESULT>();
        e->Word0 = int32_t(code);
        return e;
    }
    // Gives -1 when no confirm dialog is shown, which lets a case table state "no confirm" as a
    // plain number.
    static int32_t ConfirmType() {
        auto* c =
            JqCast<NonMenuSystem::ConfirmMultiOptionDialog>(Shown(WinIDs::WIN_ID_ConfirmMultiOptionsDialog));
        return c ? int32_t(c->OnGetConfirmType()) : -1;
    }
    static int32_t PowerKey() { return sim::hgl::Value("PowerKeyCtrl"); }
};

TEST_F(UpdateTest, CheckResultsMapToTheConfirmOrANotice) {
    struct Case {
        uint32_t result;
        // In each row -1 means the window must be absent. Result 0 expects confirm type 50 and no
        // notice; 5000 expects no confirm and notice 15.
        int32_t confirm, bar;
    } cases[] = {{0, 50, -1},    {5000, -1, 15}, {6000, -1, 16},
                 {1000, -1, 16}, {5001, -1, 29}, {0xFFFFFFFF, -1, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Closes what the former case left open, so its confirm or notice cannot pass for this
        // one's.
        n_->ClearAll();
        Pass();
        // Put in before the dialog opens, so the empty value read afterwards shows that opening
        // erased it.
        store_->PutString(JqNewStringAnsi("ConfirmedVersion"), JqNewStringAnsi("1.2"));
        auto* m = Open<Update::CheckingMessage>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->OnGetBounds(), JqNewRect(230, 230, 730, 310));
        EXPECT_EQ(Stored("ConfirmedVersion"), "") << "a check forgets the confirmed version";
        // Keys do not dismiss it.
        Press(m, {2, 45, 41, 1});
        EXPECT_EQ(Shown(WinIDs::WIN_ID_VQP_Message), m);
        m->DispatchEvent(Result(c.result));
        Pass();
        EXPECT_EQ(Shown(WinIDs::WIN_ID_VQP_Message), nullptr);
        EXPECT_EQ(ConfirmType(), c.confirm);
        EXPECT_EQ(BarType(), c.bar);
        if (c.bar >= 0) {
            // The notice takes the message's place, centred over it.
            const XRect b = Shown(WinIDs::WIN_ID_DirectMessageBar)->OnGetBounds();
            // Left plus right edge is twice the centre: 230 + 730 = 960, a centre of 480.
            // Comparing sums leaves the notice free to have any size and needs no halving.
            EXPECT_EQ(b.X1 + b.X2, 230 + 730);
            EXPECT_EQ(b.Y1 + b.Y2, 230 + 310);
        }
    }
}

TEST_F(UpdateTest, CheckWithoutAnAnswerGivesUpWithTheNetworkNotice) {
    auto* m = Open<Update::CheckingMessage>();
    ASSERT_NE(m, nullptr);
    // Stops one unit short of the guard, so the next wait of 1 pins the exact moment of closing.
    Wait(Update::CheckingMessage::kGuardTimeOut - 1);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_VQP_Message), m);
    Wait(1);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_VQP_Message), nullptr);
    EXPECT_EQ(BarType(), 29);
}

TEST_F(UpdateTest, UpgradeShowsProgressOnceReportedAndEndsWithItsNotice) {
    struct Case {
        uint32_t result;
        bool usb;
        // The result alone does not choose the notice: 0 gives 18 without a USB path in the store
        // and 19 with one. The power key value is the one expected after closing.
        int32_t bar, powerKey;
    } cases[] = {{0, false, 18, 0}, {0, true, 19, 0}, {17, false, 17, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        n_->ClearAll();
        Pass();
        // The simulated value outlasts a case: without this reset the 40 set below would still
        // stand when the next dialog opens, and its bar could show too early.
        sim::hgl::SetValue("UpdateProgress", 0);
        store_->PutString(JqNewStringAnsi("USBUpdate"),
                          JqNewStringAnsi(c.usb ? "/mnt/usb/sda1/update.bin" : ""));
        store_->PutString(JqNewStringAnsi("ConfirmedVersion"), JqNewStringAnsi("1.2"));
        auto* d = Open<Update::UpdatingDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(MainApp::TheWrapper()->InAppCriticalSection());
        EXPECT_EQ(PowerKey(), 0);
        EXPECT_EQ(d->BarView()->OnGetBounds(), JqNewRect(20, 96, 521, 124));
        EXPECT_EQ(d->ProgressView()->OnGetBounds(), JqNewRect(86, 105, 434, 115));
        // No progress reported: the bar stays hidden; every key and standby is held back.
        Wait(3000);
        EXPECT_FALSE(d->ProgressView()->OnGetVisible());
        Press(d, {2, 45, 3});
        d->DispatchEvent(JqNew<Events::HGL_EVENT_STANDBY>());
        EXPECT_EQ(Shown(WinIDs::WIN_ID_VQP_Updating), d);
        // No event announces the new value; the dialog has to pick it up itself during the wait.
        sim::hgl::SetValue("UpdateProgress", 40);
        Wait(1000);
        EXPECT_TRUE(d->ProgressView()->OnGetVisible());
        EXPECT_EQ(d->ProgressView()->OnGetValue(), 40);

        d->DispatchEvent(Result(c.result));
        Pass();
        EXPECT_EQ(Shown(WinIDs::WIN_ID_VQP_Updating), nullptr);
        EXPECT_EQ(BarType(), c.bar);
        EXPECT_FALSE(MainApp::TheWrapper()->InAppCriticalSection());
        EXPECT_EQ(PowerKey(), c.powerKey) << "after a success the set restarts";
        EXPECT_EQ(Stored("USBUpdate"), "");
        EXPECT_EQ(Stored("ConfirmedVersion"), "");
    }
}

TEST_F(UpdateTest, UpgradeClosedByAClearAllOrItsGuardGivesTheSetBack) {
    auto* d = Open<Update::UpdatingDialog>();
    ASSERT_NE(d, nullptr);
    // No result event comes before this close, so the dialog's closing itself must end the
    // critical section and set the power key back to 1.
    n_->ClearAll();
    Pass();
    EXPECT_EQ(Shown(WinIDs::WIN_ID_VQP_Updating), nullptr);
    EXPECT_FALSE(MainApp::TheWrapper()->InAppCriticalSection());
    EXPECT_EQ(PowerKey(), 1);

    d = Open<Update::UpdatingDialog>();
    ASSERT_NE(d, nullptr);
    // With no result at all, the guard ends in notice 17, the same as the failing result 17 above,
    // and the power key returns to 1.
    Wait(Update::UpdatingDialog::kGuardTimeOut);
    EXPECT_EQ(Shown(WinIDs::WIN_ID_VQP_Updating), nullptr);
    EXPECT_EQ(BarType(), 17);
    EXPECT_FALSE(MainApp::TheWrapper()->InAppCriticalSection());
    EXPECT_EQ(PowerKey(), 1);
}

} // namespace
} // namespace binding_test
