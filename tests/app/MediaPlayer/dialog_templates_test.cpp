// The media dialogs' shared keys: the confirm dialog lets only its own keys through, OK walks on
// to the next screen, Exit abandons the renderer set-up, and a focused button fills the help bar.
#include "app/MediaPlayer/DialogTemplates.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "app/SkinBin/Controls.h"
#include "app/Common/WinIDs.h"
#include "tests/app/MediaPlayer/media_player_fixture.h"

namespace media_player_test {

// Ask sets only a window ID and a next state, so the key handling under test is that of
// MediaPlayerConfirmDialogTemplate and its bases. The tests power the set on, open Ask from the
// menu, press raw keys or move the focus, and then read the wrapper and the open forms under
// WithGui. NextScreen is a bare target, recognised by its own window ID.
constexpr int32_t kAskWin = 0x7F000101, kNextWin = 0x7F000102;

class NextScreen : public NonMenuSystem::WidgetClass {
    JQ_CLASS(NextScreen, NonMenuSystem::WidgetClass)
public:
    NextScreen(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) { OnSetWinID(kNextWin); }
};

class Ask : public MediaPlayer::MediaPlayerConfirmDialogTemplate {
    JQ_CLASS(Ask, MediaPlayer::MediaPlayerConfirmDialogTemplate)
public:
    Ask(XObject* owner, intptr_t arg) : MediaPlayerConfirmDialogTemplate(owner, arg) {
        OnSetWinID(kAskWin);
        // The class that OK opens; the first test waits for its window and for this dialog to go.
        OnSetNextState(&NextScreen::JqClass);
    }
};

} // namespace media_player_test

JQ_CLASS_TABLE(media_player_test::NextScreen, "media_player_test::NextScreen")
JQ_CLASS_TABLE(media_player_test::Ask, "media_player_test::Ask")

namespace media_player_test {
namespace {

TEST_F(MediaPlayerTest, ConfirmDialogSwallowsVolumeKeysAndOkOpensTheNextScreen) {
    PowerOn();
    int32_t volume = 0;
    set.WithGui([&] { volume = MainApp::TheWrapper()->OnGetVolume(); });
    OpenFromMenu(&Ask::JqClass);
    ASSERT_TRUE(Shows(kAskWin));
    // Three ups against one down, so that leaked volume keys would not simply cancel out: from 10
    // they would end at 12. Up and the digit must leave the dialog open too.
    for (int32_t raw : {kVolUp, kVolUp, kVolDown, kVolUp, kUp, kDigit0})
        ASSERT_TRUE(Press(raw));
    set.WithGui([&] {
        EXPECT_EQ(MainApp::TheWrapper()->OnGetVolume(), volume);
        EXPECT_EQ(Form(WinIDs::WIN_ID_VolumeBar), nullptr);
        EXPECT_NE(Form(kAskWin), nullptr);
    });
    ASSERT_TRUE(Press(kOk));
    EXPECT_TRUE(Shows(kNextWin));
    EXPECT_TRUE(Gone(kAskWin));
}

TEST_F(MediaPlayerTest, ExitInAMediaDialogEndsTheRendererSetUp) {
    PowerOn();
    // Set beforehand, so that the 0 read after Exit shows that the key cleared it.
    set.WithGui([&] { MainApp::TheWrapper()->OnSetIsMediaRenderInstallation(1); });
    OpenFromMenu(&Ask::JqClass);
    ASSERT_TRUE(Shows(kAskWin));
    ASSERT_TRUE(Press(kExit));
    EXPECT_TRUE(Gone(kAskWin));
    set.WithGui([&] { EXPECT_EQ(MainApp::TheWrapper()->OnGetIsMediaRenderInstallation(), 0); });
}

TEST_F(MediaPlayerTest, FocusedOptionButtonShowsItsHelp) {
    PowerOn();
    auto* ask = JqCast<Ask>(OpenFromMenu(&Ask::JqClass));
    ASSERT_NE(ask, nullptr);
    set.WithGui([&] {
        auto* button = JqNew<SkinBin::OptionButton>();
        button->OnSetHelpMask(0x40300);
        button->OnSetHelpString(JqNewString(u"Select|Enter|Back"));
        ask->DoFocus(button);
        // Comes after the option button on purpose: if a plain button cleared or replaced the
        // help, the wait below would not find the mask.
        ask->DoFocus(JqNew<SkinBin::Button>()); // no option button: the bar stays
    });
    ASSERT_TRUE(WaitUntil([&] {
        // The bar may not be open yet, so a null form counts as not ready and the wait goes on.
        auto* bar = JqCast<NonMenuSystem::HelpBar>(Form(WinIDs::WIN_ID_HelpBar));
        return bar && bar->OnGetHelpButtonMask() == 0x40300u;
    }));
    set.WithGui([&] {
        auto* bar = JqCast<NonMenuSystem::HelpBar>(Form(WinIDs::WIN_ID_HelpBar));
        EXPECT_EQ(Ansi(bar->OnGetHelpStringList()), "Select|Enter|Back");
    });
}

} // namespace
} // namespace media_player_test
