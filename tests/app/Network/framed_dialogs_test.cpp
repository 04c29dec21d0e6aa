// The framed network dialogs' bases on the overlays' controller, pass by pass on the manual clock:
// the waiting dialog's keys (nothing passes while the middleware works, Exit and the close keys
// cancel the wait first), the standby rule, and the OK/Cancel dialog's focus, button layout,
// warning sizing and the hand-over of the network name and open mode to the next screen.
#include "app/Network/FramedDialogs.h"
#include "app/Resources/Strings.h"
#include "tests/app/Network/network_fixture.h"

namespace binding_test {

// A confirm dialog whose OK action is counted.
class CountingConfirm : public Network::NetworkConfirmDialog {
    JQ_CLASS(CountingConfirm, Network::NetworkConfirmDialog)
public:
    CountingConfirm(XObject* owner, intptr_t arg) : NetworkConfirmDialog(owner, arg) {
        OnSetOnYesSlot(JqSlot<&CountingConfirm::Yes>(this));
        OnSetNextState(&OpenedScreen::JqClass);
    }
    void Yes(XObject*) { ++yes; }
    int yes = 0;
};

} // namespace binding_test

JQ_CLASS_TABLE(binding_test::OpenedScreen, "binding_test::OpenedScreen")
JQ_CLASS_TABLE(binding_test::CountingConfirm, "binding_test::CountingConfirm")

namespace binding_test {
namespace {

class FramedDialogsTest : public NetworkScreensTest {
protected:
    Network::RDXNetworkWidgetClass* Waiting(int32_t mode = Constants::MSG_FROM_MENUSYSTEM) {
        auto* d = Open<Network::RDXNetworkWidgetClass>(0, mode);
        d->OnSetShowWaiting(1);
        Pass();
        return d;
    }
};

TEST_F(FramedDialogsTest, WaitingDialogSwallowsKeysAndCancelsBeforeLeaving) {
    auto* d = Waiting();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->OnGetIsModal());
    EXPECT_EQ(d->OnGetTimeOutValue(), 60000) << "opened from a menu";
    EXPECT_EQ(Circle(), 1);
    for (int32_t code : {1, 18, int32_t(Core::KeyCode::VolumeUp)}) {
        Wait(59000);
        Press(d, code);
        EXPECT_TRUE(IsOpen(d)) << code;
    }
    Wait(59000);
    EXPECT_TRUE(IsOpen(d)) << "every key restarted the time-out";

    Press(d, 41);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_EQ(d->OnGetShowWaiting(), 0);
    EXPECT_NE(Circle(), 1) << "the circle never outlives the dialog";

    // The close keys cancel the wait too; an idle dialog moves on with OK.
    auto* e = Waiting();
    Press(e, 45);
    EXPECT_FALSE(IsOpen(e));
    EXPECT_NE(Circle(), 1);
    auto* idle = Open<Network::RDXNetworkWidgetClass>(0, Constants::MSG_FROM_MENUSYSTEM);
    idle->OnSetNextState(&OpenedScreen::JqClass);
    Press(idle, 1);
    EXPECT_FALSE(IsOpen(idle));
    EXPECT_NE(Find<OpenedScreen>(), nullptr);
}

TEST_F(FramedDialogsTest, StandbyCancelsTheWait) {
    auto* d = Waiting();
    d->HandleEvent(JqNew<Events::HGL_EVENT_STANDBY>());
    Pass();
    EXPECT_FALSE(IsOpen(d));
    EXPECT_NE(Circle(), 1);
}

TEST_F(FramedDialogsTest, ConfirmDialogFocusAndLayout) {
    auto* d = Open<CountingConfirm>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->OnGetWinID(), WinIDs::WIN_ID_ConfirmMultiOptionsDialog);
    EXPECT_EQ(Str(d->OnGetCaption()), "WiFi Setup");
    EXPECT_EQ(JqGetRectW(d->OnGetBounds()), 530);
    EXPECT_EQ(JqGetRectH(d->OnGetBounds()), 200);
    const XRect ok = d->OkButton()->OnGetBounds(), cancel = d->CancelButton()->OnGetBounds();
    EXPECT_EQ(ok.X1, 145);
    EXPECT_EQ(ok.Y1, 148);
    EXPECT_EQ(JqGetRectW(ok), 110);
    EXPECT_EQ(cancel.X1, 275);
    EXPECT_EQ(cancel.Y1, 148);
    EXPECT_EQ(Str(d->OkButton()->OnGetText()), "OK");
    EXPECT_EQ(Str(d->CancelButton()->OnGetText()), "Cancel");

    struct Step {
        int32_t key;
        bool okAfter;
    } steps[] = {{7, false}, {6, true}, {6, true}, {7, false}};
    EXPECT_EQ(d->OnGetFocus(), d->CancelButton());
    for (const Step& s : steps) {
        Press(d, s.key);
        EXPECT_EQ(d->OnGetFocus() == d->OkButton(), s.okAfter) << s.key;
    }
}

TEST_F(FramedDialogsTest, OkRunsTheActionThenHandsOnNameAndOpenMode) {
    for (int32_t mode : {Constants::MSG_FROM_MENUSYSTEM, Constants::MSG_FROM_QUICKMENU, 0}) {
        auto* d = Open<CountingConfirm>(0, mode);
        d->OnSetNetworkName(JqNewString(u"Home"));
        Press(d, 6);
        Press(d, 1);
        EXPECT_EQ(d->yes, 1);
        EXPECT_FALSE(IsOpen(d));
        auto* next = Find<OpenedScreen>();
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next->param, nullptr);
        EXPECT_EQ(Str(next->param->Text), "Home");
        EXPECT_EQ(next->param->OpenMode, mode ? mode : Constants::MSG_FROM_NONMENUSYSTEM);
        EXPECT_EQ(next->OnGetPrevState(), &CountingConfirm::JqClass);
        MainApp::TheWidgetManager()->CloseLayers(-1);
        next->Close();
        Pass();
    }
}

TEST_F(FramedDialogsTest, CancelLeavesWithoutTheAction) {
    auto* d = Open<CountingConfirm>(0, Constants::MSG_FROM_MENUSYSTEM);
    Press(d, 1); // Cancel has the focus
    EXPECT_EQ(d->yes, 0);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_EQ(Find<OpenedScreen>(), nullptr);
}

} // namespace
} // namespace binding_test
