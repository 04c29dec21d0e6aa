// The renderer install wizard's questions: what each answer sets, and which screen comes next.
#include "app/MediaPlayer/MaxVolume.h"
#include "app/MediaPlayer/MediaSetup.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "tests/app/MediaSetup/media_setup_fixture.h"

namespace binding_test {
namespace {

using namespace MediaPlayer;

// Fixture for single questions of the wizard. Step puts the set into install mode and opens the
// question directly, so a test need not walk through the ones before it, and Answer picks a button
// and confirms it with OK.
class WizardTest : public MediaSetupTest {
protected:
    template <class T> T* Step() {
        // The flag is set on each call because the wizard clears it when it ends, and some tests
        // open a second question after that.
        W()->OnSetIsMediaRenderInstallation(1);
        auto* step = Open<T>(-1, Constants::MSG_FROM_MENUSYSTEM);
        EXPECT_NE(step, nullptr);
        return step;
    }
    void Answer(MediaPlayerConfirmDialog* step, bool yes) {
        // The focus is set directly, so an answer does not depend on which button the question
        // opens on.
        step->OnSetFocus(yes ? step->YesButton() : step->NoButton());
        Press(step, 1);
    }
};

TEST_F(WizardTest, RendererOnGoesToTheNameAndOffBackToThePage) {
    auto* step = Step<MediaRendererOnOffDialog>();
    EXPECT_EQ(step->OnGetFocus(), step->YesButton());
    // The timeout is 60000 ms, so an unanswered question stays for a minute.
    EXPECT_EQ(step->OnGetTimeOutValue(), 60000);
    Answer(step, true);
    EXPECT_FALSE(IsOpen(step));
    // The last call is compared, not the whole log, since opening the question may have made calls
    // of its own. On gives mask 3 and Off gives mask 1, as on the renderer page.
    EXPECT_EQ(KvoCalls("KvoMediaEnableDLNA").back(), "KvoMediaEnableDLNA 3");
    EXPECT_NE(Find<DeviceNameSetupDialog>(), nullptr);

    MainApp::TheWidgetManager()->CloseLayers(-1);
    Pass();
    step = Step<MediaRendererOnOffDialog>();
    Answer(step, false);
    EXPECT_EQ(KvoCalls("KvoMediaEnableDLNA").back(), "KvoMediaEnableDLNA 1");
    EXPECT_NE(Find<MediaRenderSetupMenu>(), nullptr) << "Off ends the wizard on the renderer page";
    EXPECT_EQ(W()->OnGetIsMediaRenderInstallation(), 0);
}

TEST_F(WizardTest, LeftOnYesAndRightOnNoStay) {
    auto* step = Step<MediaRendererOnOffDialog>();
    // The question opens on Yes, its left end. Unlike the items of the wallpaper page, the two
    // buttons do not wrap: Left stays on Yes, and a second Right stays on No.
    Press(step, 6);
    EXPECT_EQ(step->OnGetFocus(), step->YesButton());
    Press(step, 7);
    EXPECT_EQ(step->OnGetFocus(), step->NoButton());
    Press(step, 7);
    EXPECT_EQ(step->OnGetFocus(), step->NoButton());
    EXPECT_TRUE(IsOpen(step));
}

// On leads to the question about registering controllers. With access control off there is nothing
// to register, so Off must go straight to the volume step.
TEST_F(WizardTest, AccessControlAnswerReachesTheLibraryAndOffSkipsRegistration) {
    auto* step = Step<AccessControlSelectDialog>();
    Answer(step, true);
    EXPECT_EQ(sim::kvo::AccessControl(), 1);
    EXPECT_NE(Find<SelectMediaControllerConfirmDialog>(), nullptr);

    MainApp::TheWidgetManager()->CloseLayers(-1);
    Pass();
    step = Step<AccessControlSelectDialog>();
    Answer(step, false);
    EXPECT_EQ(sim::kvo::AccessControl(), 0);
    EXPECT_EQ(W()->OnGetDMC_AccessControl(), 0);
    // The skipped question is checked for as well, so that the volume step cannot pass by opening
    // on top of it.
    EXPECT_EQ(Find<SelectMediaControllerConfirmDialog>(), nullptr);
    EXPECT_NE(Find<MaximumVolumeSetupDialog>(), nullptr);
}

// Yes opens the list of controllers, and No passes it by. Both ways meet again at the volume step,
// since Done in the list leads there too.
TEST_F(WizardTest, RegistrationQuestionOpensTheListOrSkipsToTheVolume) {
    auto* step = Step<SelectMediaControllerConfirmDialog>();
    Answer(step, true);
    EXPECT_NE(Find<SelectMediaControllerDialog>(), nullptr);
    MainApp::TheWidgetManager()->CloseLayers(-1);
    Pass();
    step = Step<SelectMediaControllerConfirmDialog>();
    Answer(step, false);
    EXPECT_NE(Find<MaximumVolumeSetupDialog>(), nullptr);
}

TEST_F(WizardTest, CloseAllKeysEndTheInstallMode) {
    // Step sets the flag again for the second key, so each key has to clear it by itself. Exit, in
    // the next test, goes back a step instead of ending the wizard.
    for (int32_t key : {2, 45}) {
        auto* step = Step<AccessControlSelectDialog>();
        Press(step, key);
        EXPECT_EQ(W()->OnGetIsMediaRenderInstallation(), 0);
        EXPECT_FALSE(IsOpen(step));
    }
}

// The registration question follows access control, so Exit must reopen that question and not the
// renderer page.
TEST_F(WizardTest, ExitGoesBackOneStep) {
    auto* step = Step<SelectMediaControllerConfirmDialog>();
    Press(step, 41);
    EXPECT_FALSE(IsOpen(step));
    EXPECT_NE(Find<AccessControlSelectDialog>(), nullptr);
}

} // namespace
} // namespace binding_test

namespace binding_test {
namespace {

using MediaPlayer::MediaPlayerOpenConfirmDialog;

// Fixture for the prompt shown when a USB device is attached. Prompt opens it for a device number,
// and Removed builds the event that says such a device is gone.
class UsbPromptTest : public MediaSetupTest {
protected:
    MediaPlayerOpenConfirmDialog* Prompt(int32_t medium) {
        auto* p = JqNew<MediaPlayer::SelectedParam>();
        // The device number travels in ItemIndex, and the prompt keeps it as MediumId, which it
        // later compares with removal events.
        p->ItemIndex = medium;
        auto* d = JqCast<MediaPlayerOpenConfirmDialog>(
            n_->ChangeState(SubSystem::NewState(&MediaPlayerOpenConfirmDialog::JqClass, p)));
        Pass();
        EXPECT_NE(d, nullptr);
        return d;
    }
    static Events::StatusEvent* Removed(int32_t medium) {
        auto* e = JqNew<Events::StatusEvent>();
        e->Code = 18;
        // SubCode0 5 means removed; the photo frame test uses 4 with the same code for attached.
        // SubCode2 is the device number in both.
        e->SubCode0 = 5;
        e->SubCode2 = medium;
        return e;
    }
};

TEST_F(UsbPromptTest, ClosesTheOtherScreensAndOnlyItsOwnDevicesRemoval) {
    auto* other = Open<MediaPlayer::AccessControlSelectDialog>();
    ASSERT_TRUE(IsOpen(other));
    // An unrelated screen is opened first, because the prompt must close whatever else is up when
    // it appears.
    auto* d = Prompt(7);
    EXPECT_FALSE(IsOpen(other));
    EXPECT_TRUE(IsOpen(d));
    EXPECT_EQ(d->MediumId, 7);
    EXPECT_FALSE(d->OnGetHasCaption());
    // The prompt belongs to device 7, so the removal of device 3 must leave it open. After the
    // matching removal a pass is run before the check that it has closed.
    EXPECT_EQ(d->HandleEvent(Removed(3)), d);
    EXPECT_TRUE(IsOpen(d));
    d->HandleEvent(Removed(7));
    Pass();
    EXPECT_FALSE(IsOpen(d));
}

TEST_F(UsbPromptTest, YesOpensTheUsbMenuAndNoOnlyCloses) {
    auto* d = Prompt(1);
    EXPECT_EQ(d->OnGetFocus(), d->YesButton());
    Press(d, 1);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_NE(Find<MediaPlayer::USBMediaPlayerMenu>(), nullptr);
    // The USB menu opened by Yes has to be gone before the second half, which checks that No opens
    // none.
    MainApp::TheWidgetManager()->CloseLayers(-1);
    Pass();

    d = Prompt(1);
    d->OnSetFocus(d->NoButton());
    Press(d, 1);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_EQ(Find<MediaPlayer::USBMediaPlayerMenu>(), nullptr);
}

} // namespace
} // namespace binding_test

namespace binding_test {
namespace {

using WizardWalkTest = MediaSetupTest;

// The whole install wizard by remote keys, from the renderer page back to it.
TEST_F(WizardWalkTest, EveryStepInOrderAndBackToThePage) {
    // The phone starts out not allowed, so its state at the end proves that the tick was handed
    // over.
    sim::kvo::AddController("Phone", "00:00:00:00:00:01", "10.0.0.1", false);
    W()->OnSetMax_Volume_Setup(20);
    auto* page = OpenPage<MediaPlayer::MediaRenderSetupMenu>();
    ASSERT_NE(page, nullptr);
    Press(page, 1); // Installation
    auto* onOff = Find<MediaPlayer::MediaRendererOnOffDialog>();
    // Each step is opened by the keys sent to the one before it. The assertions stop the walk at
    // the first missing step, where the next key press would otherwise use a null pointer.
    ASSERT_NE(onOff, nullptr);
    Press(onOff, 1); // On
    auto* name = Find<MediaPlayer::DeviceNameSetupDialog>();
    ASSERT_NE(name, nullptr);
    // Down leaves the name field for the Done button, and OK confirms it with the name unchanged.
    Press(name, {5, 1}); // Done
    auto* access = Find<MediaPlayer::AccessControlSelectDialog>();
    ASSERT_NE(access, nullptr);
    Press(access, 1); // On
    auto* question = Find<MediaPlayer::SelectMediaControllerConfirmDialog>();
    ASSERT_NE(question, nullptr);
    Press(question, 1); // Yes
    auto* list = Find<MediaPlayer::SelectMediaControllerDialog>();
    ASSERT_NE(list, nullptr);
    Press(list, {1, 7, 1}); // tick the phone, Done
    auto* volume = Find<MediaPlayer::MaximumVolumeSetupDialog>();
    ASSERT_NE(volume, nullptr);
    // Right raises the cap from 20 to 21 and OK passes it to the library, which ends the wizard.
    Press(volume, {7, 1});
    EXPECT_NE(Find<MediaPlayer::MediaRenderSetupMenu>(), nullptr);
    // All answers are checked together at the end: install mode is over, and the renderer, access
    // control, the phone and the cap have reached the library.
    EXPECT_EQ(W()->OnGetIsMediaRenderInstallation(), 0);
    EXPECT_EQ(KvoCalls("KvoMediaEnableDLNA").back(), "KvoMediaEnableDLNA 3");
    EXPECT_EQ(sim::kvo::AccessControl(), 1);
    EXPECT_TRUE(sim::kvo::ControllerAllowed("00:00:00:00:00:01"));
    EXPECT_EQ(sim::kvo::MaxVolume(), 21);
}

} // namespace
} // namespace binding_test
