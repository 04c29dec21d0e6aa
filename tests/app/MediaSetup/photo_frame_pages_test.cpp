// The wallpaper setup and edit pages: their wrapping navigation, the Start button, what digits
// and volume keys do there, and the quarter turns of the viewer's picture.
#include "app/MediaPlayer/PhotoFrame.h"
#include "app/MediaPlayer/PhotoFrameSetup.h"
#include "app/MenuSystem/SettingsItems.h"
#include "tests/app/MediaSetup/media_setup_fixture.h"

namespace binding_test {
namespace {

using namespace MediaPlayer;

using PhotoFramePagesTest = MediaSetupTest;

// Keys 4, 5, 6 and 7 are Up, Down, Left and Right. The steps run on one page, so each check starts
// from the focus the previous key left. Right is pressed from PhotoSelect, and that is why Left on
// Start must return there and not to the bottom item.
TEST_F(PhotoFramePagesTest, SetupNavigationWrapsAndReachesStart) {
    auto* page = OpenPage<PhotoFrameSetup>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->OnGetFocus(), page->PhotoSelect());
    Press(page, 4);
    EXPECT_EQ(page->OnGetFocus(), page->AutoPowerOff()) << "Up on the top item wraps";
    Press(page, 5);
    EXPECT_EQ(page->OnGetFocus(), page->PhotoSelect()) << "Down on the bottom item wraps";
    Press(page, 7);
    EXPECT_EQ(page->OnGetFocus(), page->StartButton());
    Press(page, {4, 5});
    EXPECT_EQ(page->OnGetFocus(), page->StartButton()) << "Up and Down stay on Start";
    Press(page, 6);
    EXPECT_EQ(page->OnGetFocus(), page->PhotoSelect()) << "Left goes back where Right came from";
}

// The option starts at 0 before the page opens, so Right must give 1 and Left must give 0 again.
// Right on PhotoSelect moves to Start; here the focused row uses the key up, and the unchanged
// focus shows it.
TEST_F(PhotoFramePagesTest, AutoPowerOffTakesLeftAndRightBeforeThePage) {
    W()->OnSetTV_Auto_PowerOff(0);
    auto* page = OpenPage<PhotoFrameSetup>();
    page->OnSetFocus(page->AutoPowerOff());
    Press(page, 7);
    EXPECT_EQ(page->OnGetFocus(), page->AutoPowerOff());
    EXPECT_EQ(W()->OnGetTV_Auto_PowerOff(), 1);
    Press(page, 6);
    EXPECT_EQ(W()->OnGetTV_Auto_PowerOff(), 0);
}

TEST_F(PhotoFramePagesTest, DigitsAndVolumeKeysDoNothing) {
    auto* page = OpenPage<PhotoFrameSetup>();
    // The codes go straight to HandleEvent so that its result can be compared with the page. A
    // failure prints the code that caused it.
    for (int32_t code : {0, 3, 12, 30, 42, 46})
        EXPECT_EQ(page->HandleEvent(Key(code)), page) << code;
    EXPECT_TRUE(IsOpen(page));
    EXPECT_EQ(page->OnGetFocus(), page->PhotoSelect());
}

TEST_F(PhotoFramePagesTest, StartOpensTheFrameOnTheMediaSource) {
    auto* page = OpenPage<PhotoFrameSetup>();
    // The media source, 22, is already selected by the setup page, before Start is pressed.
    EXPECT_EQ(W()->GetCurrentSource(0), 22);
    page->OnSetFocus(page->StartButton());
    Press(page, 1);
    EXPECT_FALSE(IsOpen(page));
    auto* frame = Find<PhotoFrame>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->OnGetMenuTriggered());
}

TEST_F(PhotoFramePagesTest, WithoutTheViewersPictureEditingIsOff) {
    auto* setup = OpenPage<PhotoFrameSetup>();
    EXPECT_TRUE(setup->PhotoEdit()->OnGetIsDisabled());
    // Editing is refused on both pages while the viewer has no picture. The layers are closed and
    // a pass is run between the parts, so the next page opens on its own.
    MainApp::TheWidgetManager()->CloseLayers(-1);
    Pass();
    auto* edit = OpenPage<PhotoFrameEdit>();
    EXPECT_TRUE(edit->RotateItem()->OnGetIsDisabled());
    EXPECT_TRUE(edit->DeleteItem()->OnGetIsDisabled());

    MainApp::TheWidgetManager()->CloseLayers(-1);
    Pass();
    // The picture is put in place while no page is open. The test therefore covers a page that
    // finds it on opening, not one that is already on screen when it arrives.
    UserWallpaper();
    setup = OpenPage<PhotoFrameSetup>();
    EXPECT_FALSE(setup->PhotoEdit()->OnGetIsDisabled());
}

TEST_F(PhotoFramePagesTest, FourTurnsComeBackToTheDecodedPicture) {
    UserWallpaper();
    W()->OnSetWallpaperOrientation(0);
    auto* page = OpenPage<PhotoFrameEdit>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PictureSize.X, 40);
    // One turn adds 90 degrees and the fourth wraps from 270 to 0, so the loop ends in the state
    // it began in.
    const int32_t expected[] = {90, 180, 270, 0};
    for (int32_t degrees : expected) {
        page->OnSetFocus(page->RotateItem());
        Press(page, 1);
        EXPECT_EQ(W()->OnGetWallpaperOrientation(), degrees);
        const bool upright = degrees == 0 || degrees == 180;
        // The picture is 40 wide when upright. At 90 and 270 its sides are swapped, so X must be
        // 20.
        EXPECT_EQ(page->PictureSize.X, upright ? 40 : 20) << degrees;
    }
    // Four turns make three library calls, and the arguments are not the stored angles: 270 is
    // reached with a call of 90, and the return to 0 makes no call.
    EXPECT_EQ(
        KvoCalls("KvoGuiRotateImage"),
        (std::vector<std::string>{"KvoGuiRotateImage 90", "KvoGuiRotateImage 180", "KvoGuiRotateImage 90"}));
}

TEST_F(PhotoFramePagesTest, FailedTurnKeepsTheStoredOrientation) {
    UserWallpaper();
    for (int32_t start : {0, 90}) {
        W()->OnSetWallpaperOrientation(start);
        auto* page = OpenPage<PhotoFrameEdit>();
        const XPoint before = page->PictureSize;
        // Failure is switched on after the page has opened and its size was noted, so it hits the
        // turn asked for by OK and not the opening. The start at 90 shows that a failure keeps the
        // old angle and does not fall back to 0.
        sim::kvo::FailRotations(true);
        page->OnSetFocus(page->RotateItem());
        Press(page, 1);
        EXPECT_EQ(W()->OnGetWallpaperOrientation(), start);
        EXPECT_EQ(page->PictureSize.X, before.X) << start;
        // Rotation must work again before the next round, which opens a page with a stored angle
        // of 90.
        sim::kvo::FailRotations(false);
        MainApp::TheWidgetManager()->CloseLayers(-1);
        Pass();
    }
}

} // namespace
} // namespace binding_test
