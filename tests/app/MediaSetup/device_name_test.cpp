// The renderer's name: the checks on what the key pad brings back, the refusal bar, Reset, and
// where Done and Exit lead in and out of the install wizard.
#include "app/Screens/Agent.h"
#include "app/MediaPlayer/DeviceName.h"
#include "app/MediaPlayer/MediaSetup.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "tests/app/MediaSetup/media_setup_fixture.h"

namespace binding_test {
namespace {

using MediaPlayer::DeviceNameSetupDialog;

// Opens the device name dialog and plays the key pad's part by sending its result message, so that
// each answer can be given without typing. A text that passes the check changes only the field;
// Done is what writes it to the media wrapper. The installation flag, set before the dialog opens,
// decides together with the way it was opened where Done and Exit lead.
class DeviceNameTest : public MediaSetupTest {
protected:
    DeviceNameSetupDialog* OpenDialog(bool installing) {
        W()->OnSetIsMediaRenderInstallation(installing ? 1 : 0);
        auto* d = Open<DeviceNameSetupDialog>(-1, Constants::MSG_FROM_MENUSYSTEM);
        EXPECT_NE(d, nullptr);
        return d;
    }
    // What the key pad sends its opener when it is left with a text (or without one).
    void KeyPadReturns(const char* text) {
        // With a null text the message carries no data at all, which the dialog takes as leaving
        // the pad, unlike an empty text. The Pass afterwards lets the dialog act before the caller
        // checks it.
        auto* m = JqNew<Structures::Message>();
        m->MessageId = Constants::MSG_LABEL_CHANGE;
        if (text) {
            auto* s = JqNew<Structures::RefString>();
            s->Value = JqNewStringAnsi(text);
            m->MessageData = s;
        }
        MainApp::TheMessageAgent()->DispatchToOpener(m, &DeviceNameSetupDialog::JqClass);
        Pass();
    }
    static std::string Name(DeviceNameSetupDialog* d) { return Str(d->NameField()->OnGetText()); }
};

TEST_F(DeviceNameTest, NameChecks) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // The pairs mark the edges: 64 characters pass and 65 do not, a space may stand inside the
    // name but not at its end, and an empty name is accepted.
    const Case cases[] = {
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"Living Room TV", true},
        {"Living Room ", false},
        {"TV#1", false},
        {"TV~", false},
        {"me@home", false},
        {"", true},
        {"a{b}", false},
        {"back\\slash", false},
        {"caret^", false},
        {"$tv", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceNameSetupDialog::IsValidName(JqNewStringAnsi(c.text.c_str())), c.accepted) << c.text;
}

TEST_F(DeviceNameTest, KeyPadTextIsCheckedAndARefusalBringsThePadBack) {
    auto* d = OpenDialog(false);
    EXPECT_EQ(Name(d), "CORVANE LCDTV");
    EXPECT_EQ(d->OnGetFocus(), d->NameField());
    Press(d, 1);
    EXPECT_TRUE(IsOpen(d)) << "the dialog waits hidden behind the key pad";
    EXPECT_FALSE(d->OnGetVisible());
    EXPECT_NE(Find<NonMenuSystem::KeyPad>(), nullptr);

    KeyPadReturns("Den");
    EXPECT_TRUE(d->OnGetVisible());
    EXPECT_EQ(Name(d), "Den");
    EXPECT_EQ(Str(MainApp::TheMediaWrapper()->GetDmrName()), "CORVANE LCDTV")
        << "nothing is stored before Done";

    KeyPadReturns("TV#2");
    // A refusal shows the bar in place of the name field and leaves the last accepted name, "Den",
    // untouched underneath.
    ASSERT_NE(d->MessageBar(), nullptr);
    EXPECT_FALSE(d->NameField()->OnGetVisible());
    EXPECT_EQ(Name(d), "Den");
    // Runs out the bar's time; the dialog then hides again behind the pad for another try.
    Wait(2000);
    EXPECT_EQ(d->MessageBar(), nullptr);
    EXPECT_FALSE(d->OnGetVisible()) << "the key pad comes back";

    KeyPadReturns(nullptr);
    EXPECT_TRUE(d->OnGetVisible());
    EXPECT_EQ(Name(d), "Den") << "leaving the pad keeps the name";
}

TEST_F(DeviceNameTest, ExitDuringTheRefusalShowsTheDialog) {
    auto* d = OpenDialog(false);
    KeyPadReturns("bad ");
    ASSERT_NE(d->MessageBar(), nullptr);
    // Exit here takes down only the refusal bar. The dialog itself stays open with its field
    // visible, and a second Exit would be needed to leave it.
    Press(d, 41);
    EXPECT_EQ(d->MessageBar(), nullptr);
    EXPECT_TRUE(d->NameField()->OnGetVisible());
    EXPECT_TRUE(IsOpen(d));
}

TEST_F(DeviceNameTest, ResetPutsTheWrappersNameBack) {
    auto* d = OpenDialog(false);
    KeyPadReturns("Den");
    Press(d, 7);
    EXPECT_EQ(d->OnGetFocus(), d->ResetButton());
    // "Den" was never stored, so the wrapper still holds the first name and Reset can fetch it
    // from there.
    Press(d, 1);
    EXPECT_EQ(Name(d), "CORVANE LCDTV");
    EXPECT_EQ(d->OnGetFocus(), d->NameField());
}

TEST_F(DeviceNameTest, DoneStoresTheNameAndWalksOn) {
    auto* d = OpenDialog(true);
    KeyPadReturns("Den");
    Press(d, 5);
    EXPECT_EQ(d->OnGetFocus(), d->DoneButton());
    Press(d, 1);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_EQ(Str(MainApp::TheMediaWrapper()->GetDmrName()), "Den");
    EXPECT_NE(Find<MediaPlayer::AccessControlSelectDialog>(), nullptr);

    // Clears the dialog that Done opened, so that the Exit half starts from a fresh name dialog
    // and finds only what Exit itself opens.
    MainApp::TheWidgetManager()->CloseLayers(-1);
    Pass();
    d = OpenDialog(true);
    Press(d, 41);
    EXPECT_NE(Find<MediaPlayer::MediaRendererOnOffDialog>(), nullptr)
        << "Exit goes back to the first question";
}

TEST_F(DeviceNameTest, FromTheRendererPageAfterAnInterruptedWizardDoneReturnsThere) {
    // Leaves the flag as a wizard broken off halfway would. Done must then go by the page that
    // opened the dialog, not by the flag, or the viewer would land in the wizard's access control
    // question.
    W()->OnSetIsMediaRenderInstallation(1);
    auto* page = OpenPage<MediaPlayer::MediaRenderSetupMenu>();
    page->OnSetFocus(page->Row(MediaPlayer::MediaRenderSetupMenu::kDeviceName));
    Press(page, 1);
    auto* d = Find<DeviceNameSetupDialog>();
    ASSERT_NE(d, nullptr);
    d->OnSetFocus(d->DoneButton());
    Press(d, 1);
    EXPECT_NE(Find<MediaPlayer::MediaRenderSetupMenu>(), nullptr);
    EXPECT_EQ(Find<MediaPlayer::AccessControlSelectDialog>(), nullptr);
}

} // namespace
} // namespace binding_test
