// The renderer, controller and player set-up pages through the menus: what each row writes and
// what reaches the media library.
#include "app/MediaPlayer/MaxVolume.h"
#include "app/MediaPlayer/MediaSetup.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "tests/app/MediaSetup/media_setup_fixture.h"

JQ_CLASS_TABLE(binding_test::MessageLog, "binding_test::MessageLog")

namespace binding_test {
namespace {

using MediaPlayer::MaxVolSeptupItem;
using MediaPlayer::MediaControllerSetupMenu;
using MediaPlayer::MediaPlayerSetupMenu;
using MediaPlayer::MediaRenderSetupMenu;

// Fixture for the pages that are worked through their rows. RenderPage opens the renderer page,
// and VolumeRow focuses its volume row and runs a pass, so that keys pressed on the page reach
// that row.
class SetupPagesTest : public MediaSetupTest {
protected:
    MediaRenderSetupMenu* RenderPage() {
        auto* page = OpenPage<MediaRenderSetupMenu>();
        EXPECT_NE(page, nullptr);
        return page;
    }
    MaxVolSeptupItem* VolumeRow(MediaRenderSetupMenu* page) {
        auto* row = JqCast<MaxVolSeptupItem>(page->Row(MediaRenderSetupMenu::kMaxVolume));
        page->OnSetFocus(row);
        Pass();
        return row;
    }
};

TEST_F(SetupPagesTest, MediaRendererSettingDrivesTheLibrarysMask) {
    W()->OnSetMediaRenderer(1);
    auto* page = RenderPage();
    auto* row = page->Row(MediaRenderSetupMenu::kMediaRenderer);
    page->OnSetFocus(row);
    // The reset comes after the page has opened, so the exact list at the end holds just the calls
    // made by the two key presses.
    sim::kvo::Reset();
    // Right steps from On to Off and, pressed again, wraps back to On. The mask is 1 with the
    // renderer off and 3 with it on, so the renderer is the bit worth 2 and the other bit stays
    // set.
    Press(page, 7); // Off
    EXPECT_EQ(W()->OnGetMediaRenderer(), 0);
    Press(page, 7); // On
    EXPECT_EQ(W()->OnGetMediaRenderer(), 1);
    EXPECT_EQ(KvoCalls("KvoMediaEnableDLNA"),
              (std::vector<std::string>{"KvoMediaEnableDLNA 1", "KvoMediaEnableDLNA 3"}));
}

TEST_F(SetupPagesTest, MaximumVolumeRowStepsAndTakesTypedDigits) {
    struct Case {
        std::vector<int32_t> keys;
        int32_t expected;
    };
    // Digits are 10..19; OK 1, Down 5, Exit 41, Left 6, Right 7.
    const Case cases[] = {
        {{11, 12, 10, 1}, 100}, // 120 is clamped
        {{17, 1}, 7},
        {{13, 5}, 50},  // Down gives 50 with one digit typed
        {{14, 41}, 30}, // Exit keeps the value
        {{7}, 31},
        {{6, 6}, 28},
    };
    // The option is put back to 30 and a new page opened for each case, so the results do not
    // build on one another. Two Lefts, for example, give 28 whatever was typed before.
    for (const Case& c : cases) {
        W()->OnSetMax_Volume_Setup(30);
        auto* page = RenderPage();
        auto* row = VolumeRow(page);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->OnGetValue(), 30);
        for (int32_t k : c.keys)
            Press(page, k);
        EXPECT_EQ(row->OnGetValue(), c.expected) << "keys from " << c.keys.front();
        EXPECT_EQ(W()->OnGetMax_Volume_Setup(), c.expected);
        // However the entry ended, by OK, Down or Exit, the row must be out of number entry. The
        // arrow cases never enter it.
        EXPECT_FALSE(row->OnGetIsNumberEdit());
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
}

TEST_F(SetupPagesTest, NumberEntryShowsItsHelpAndLeavesOnFocusLoss) {
    auto* page = RenderPage();
    auto* row = VolumeRow(page);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->OnGetHelpMask(), 0x40006);
    // The first digit alone starts number entry: the edit field replaces the arrows and the help
    // mask changes with it.
    Press(page, 12);
    EXPECT_TRUE(row->OnGetIsNumberEdit());
    EXPECT_EQ(row->OnGetHelpMask(), 0x40202);
    EXPECT_TRUE(row->NumberEdit()->OnGetVisible());
    EXPECT_FALSE(row->LeftArrowView()->OnGetVisible());
    // The row is told directly that it lost the focus, with no other key pressed. That must be
    // enough to leave number entry and bring the first help mask back.
    row->HandleFocus(false);
    EXPECT_FALSE(row->OnGetIsNumberEdit());
    EXPECT_EQ(row->OnGetHelpMask(), 0x40006);
}

TEST_F(SetupPagesTest, RangeEndsStillWriteTheOption) {
    W()->OnSetMax_Volume_Setup(100);
    auto* page = RenderPage();
    auto* row = VolumeRow(page);
    // The option is changed behind the open row. Right cannot raise the 100 on show, yet it has to
    // write it; if the row skipped the write at the end of its range, the setting would stay at 99
    // while the screen says 100.
    W()->OnSetMax_Volume_Setup(99); // the row still shows 100
    Press(page, 7);
    EXPECT_EQ(row->OnGetValue(), 100);
    EXPECT_EQ(W()->OnGetMax_Volume_Setup(), 100);
}

TEST_F(SetupPagesTest, OpeningTheRendererPageEndsAnInterruptedWizard) {
    // The flag stands for a wizard that was left halfway. Opening the page must clear it, or
    // dialogs opened later would still act as wizard steps.
    W()->OnSetIsMediaRenderInstallation(1);
    auto* page = RenderPage();
    EXPECT_EQ(W()->OnGetIsMediaRenderInstallation(), 0);
    page->OnSetFocus(page->Row(MediaRenderSetupMenu::kInstallation));
    Press(page, 1);
    EXPECT_FALSE(IsOpen(page));
    // The Installation row sets the flag again for the new run and replaces the page with the
    // first question.
    EXPECT_EQ(W()->OnGetIsMediaRenderInstallation(), 1);
    auto* step = Find<MediaPlayer::MediaRendererOnOffDialog>();
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->OnGetMenuTriggered());
}

TEST_F(SetupPagesTest, SelectControllerFollowsAccessControlAndTheLibraryLearnsIt) {
    W()->OnSetDMC_AccessControl(0);
    auto* page = OpenPage<MediaControllerSetupMenu>();
    ASSERT_NE(page, nullptr);
    auto* select = page->Row(MediaControllerSetupMenu::kSelectController);
    EXPECT_TRUE(select->OnGetIsDisabled());
    EXPECT_EQ(sim::kvo::AccessControl(), 0);
    page->OnSetFocus(page->Row(MediaControllerSetupMenu::kAccessControl));
    // Turning access control on reaches the library and enables the row at once; the same row
    // object is checked, without opening the page again.
    Press(page, 7);
    EXPECT_EQ(sim::kvo::AccessControl(), 1);
    EXPECT_FALSE(select->OnGetIsDisabled());
    page->OnSetFocus(select);
    Press(page, 1);
    EXPECT_FALSE(IsOpen(page));
    EXPECT_NE(Find<MediaPlayer::SelectMediaControllerDialog>(), nullptr);
}

TEST_F(SetupPagesTest, PlayerPageNeverShowsTheServerRow) {
    auto* page = OpenPage<MediaPlayerSetupMenu>();
    ASSERT_NE(page, nullptr);
    // The page has one item, so asking for row 1 gives null.
    EXPECT_EQ(page->ItemsNum, 1);
    EXPECT_EQ(page->Row(1), nullptr);
    // The cast is needed because 0x83000006 does not fit a signed 32-bit value and the literal is
    // therefore unsigned.
    EXPECT_EQ(page->Row(0)->OnGetOptionType(), int32_t(0x83000006));
}

} // namespace
} // namespace binding_test
