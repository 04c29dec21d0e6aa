// The slideshow engine on the manual clock: its states and status codes, the interval of the
// setting, the end of the list with and without repeat, stepping, rotation, zoom, and
// pictures that cannot be shown; and the decoded canvas that waits for its size.
#include "tests/app/Media/media_fixture.h"

#include "app/Frame/MainAppSingletons.h"
#include "app/Media/SlideShow.h"
#include "app/Storage/PersistentData.h"

namespace media_test {
namespace {

using Media::SlideShowAnimator;
using Overlay::Player;

class SlideShowTest : public MediaTest {
protected:
    // A slideshow over the pictures of stick/Photos.
    void Show(int pictures, bool broken = false) {
        for (int i = 0; i < pictures; ++i)
            File("stick/Photos/p" + std::to_string(i) + ".png", Png(64 + i, 48));
        if (broken)
            File("stick/Photos/p" + std::to_string(pictures) + ".png", "not a picture");
        Start();
        wrapper->RequestBrowseMedium(0, 2);
        Pump();
        wrapper->RequestBrowseFolder(wrapper->GetMediaItem(0)->Uri, 2);
        Pump();
        show = Lock(JqNew<SlideShowAnimator>());
        show->ImageA = JqNew<Media::ScalableImage>();
        show->ImageB = JqNew<Media::ScalableImage>();
        show->Restart();
        show->Root = root;
        show->Playlist = wrapper->SetSlideshowPlaylist();
        root->pictures = show;
    }
    // ms milliseconds of GUI passes, one per millisecond, the world's clock going on with the
    // GUI's and the library answering in each.
    void Run(uint32_t ms) {
        for (uint32_t i = 0; i < ms; ++i) {
            AdvanceClock(1);
            sim::kvo::Advance(1);
            JqProcessTimers();
            JqProcessSignals();
            Pump();
        }
    }
    int Decodes() {
        int n = 0;
        for (const std::string& c : sim::kvo::Calls())
            n += c.rfind("KvoMediaRequestPicture", 0) == 0;
        return n;
    }
    int Shown() {
        int n = 0;
        for (int c : root->statusCodes)
            n += c == 27 || c == 11;
        return n;
    }
    SlideShowAnimator* show = nullptr;
};

TEST_F(SlideShowTest, PlaysEachPictureForItsIntervalAndReportsTheEndOfTheList) {
    Show(3);
    EXPECT_EQ(show->State, Player::kStopped);
    show->OnSetState(Player::kPlaying);
    Run(10);
    EXPECT_EQ(root->statusCodes, (std::vector<int>{30, 27}));
    EXPECT_EQ(show->OnGetCurrentUID(), 0);
    Run(2980);
    EXPECT_EQ(Shown(), 1);
    Run(30);
    EXPECT_EQ(Shown(), 2);
    Run(3000);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(show->OnGetCurrentUID(), 2);
    // Repeat off at the last picture: the end of the list, and no further decode.
    ASSERT_EQ(root->status.back(), (std::vector<int>{5, 0, 0, 1, 0}));
    const int decodes = Decodes();
    Run(10000);
    EXPECT_EQ(Decodes(), decodes);
    EXPECT_EQ(decodes, 3);
    show->OnSetState(Player::kStopped);
    EXPECT_EQ(root->statusCodes.back(), 5);
    EXPECT_EQ(show->Current, nullptr);
}

TEST_F(SlideShowTest, TheIntervalSettingChoosesHowLongAPictureStays) {
    Show(2);
    MainApp::ThePersistentData()->putTempString(JqNewStringAnsi("MM_IntervalTime"), JqNewStringAnsi("6"));
    EXPECT_EQ(show->Interval(), 90000);
    show->OnSetState(Player::kPlaying);
    EXPECT_EQ(root->status[0], (std::vector<int>{30, 90, 0, 0, 0}));
    Run(10);
    Run(89980);
    EXPECT_EQ(Shown(), 1);
    Run(20);
    EXPECT_EQ(Shown(), 2);
    MainApp::ThePersistentData()->putTempString(JqNewStringAnsi("MM_IntervalTime"), JqNewStringAnsi("5"));
    EXPECT_EQ(show->Interval(), 60000);
}

TEST_F(SlideShowTest, OnePictureWithRepeatComesBackAfterEachInterval) {
    Show(1);
    show->OnSetRepeat(2);
    EXPECT_EQ(root->status.back(), (std::vector<int>{14, 2, 0, 0, 0}));
    show->OnSetState(Player::kPlaying);
    Run(3000 * 2 + 20);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(Decodes(), 4); // the next one is on its way
}

TEST_F(SlideShowTest, NextGoesAtOnceAndPrevWhilePausedStaysPaused) {
    Show(3);
    show->OnSetState(Player::kPlaying);
    Run(10); // p0 shown, p1 decoded and waiting for its interval
    show->Next();
    Run(5);
    EXPECT_EQ(root->status.back(), (std::vector<int>{11, 10, 0, 2, 0}));
    show->OnSetState(Player::kPaused);
    EXPECT_EQ(root->statusCodes.back(), 2);
    show->Prev();
    EXPECT_EQ(show->State, Player::kStepping);
    Run(3100);
    EXPECT_EQ(show->State, Player::kPaused);
    EXPECT_EQ(root->status.back(), (std::vector<int>{11, 10, 1, 1, 0}));
    EXPECT_EQ(show->OnGetCurrentUID(), 0);
    // At the first picture there is nothing before it: the end, and still paused.
    show->Prev();
    Run(10);
    EXPECT_EQ(root->status.back(), (std::vector<int>{5, 0, 0, 1, 1}));
    EXPECT_EQ(show->State, Player::kPaused);
}

TEST_F(SlideShowTest, JumpingFromStoppedShowsThatPicturePaused) {
    Show(3);
    show->OnSetCurrentUID(5); // past the end: nothing
    EXPECT_EQ(Decodes(), 0);
    show->OnSetCurrentUID(2);
    Run(10);
    EXPECT_EQ(show->State, Player::kPaused);
    EXPECT_EQ(show->OnGetCurrentUID(), 2);
    EXPECT_EQ(root->status.back(), (std::vector<int>{11, 10, 0, 3, 0}));
}

TEST_F(SlideShowTest, FourTurnsClockwiseReturnToTheStartWithAFreshDecode) {
    Show(1);
    show->OnSetState(Player::kPaused);
    show->OnSetCurrentUID(0);
    Run(10);
    ASSERT_NE(show->Current, nullptr);
    const int decodes = Decodes();
    const std::vector<int> rotations = {90, 180, 270, 0};
    const std::vector<std::pair<int32_t, int32_t>> sizes = {{48, 64}, {64, 48}, {48, 64}, {64, 48}};
    for (size_t i = 0; i < rotations.size(); ++i) {
        show->RotatePicture(0);
        Run(2);
        EXPECT_EQ(show->Current->Rotation, rotations[i]);
        EXPECT_EQ(std::make_pair(show->Current->Width, show->Current->Height), sizes[i]) << i;
    }
    EXPECT_EQ(Decodes(), decodes + 2); // at 180 and back at 0
    show->RotatePicture(1);
    EXPECT_EQ(show->Current->Rotation, 270);
}

TEST_F(SlideShowTest, APictureThatCannotBeShownIsReportedWhenItsTurnComes) {
    Show(0, true);
    show->OnSetState(Player::kPlaying);
    Run(10);
    ASSERT_GE(root->status.size(), 2u);
    EXPECT_EQ(root->status[1], (std::vector<int>{1, 1, 0, 0, 1}));
    EXPECT_EQ(show->Current->PictureState, 2);
}

TEST_F(SlideShowTest, ZoomStaysInsideThePicture) {
    Show(1);
    show->HandleZoomChange(1, 3);
    EXPECT_EQ(show->ZoomRect.X1, 0);
    EXPECT_EQ(show->ZoomRect.X2, 480);
    EXPECT_EQ(root->status.back(), (std::vector<int>{31, 1, 0, 0, 0}));
    for (int i = 0; i < 40; ++i) // 36 steps of 20 reach the right edge
        show->HandleZoomChange(2, 4);
    EXPECT_EQ(show->ZoomRect.X2, 960);
    EXPECT_EQ(show->ZoomRect.X1, 720);
    show->HandleZoomChange(3, 2);
    EXPECT_EQ(show->ZoomRect.X1, 0);
    EXPECT_EQ(show->ZoomRect.Y2, 540);
}

TEST_F(SlideShowTest, BadStatesAndRepeatModesStop) {
    Show(1);
    EXPECT_PANIC(show->OnSetState(3), "Invalid state");
    EXPECT_PANIC(show->OnSetRepeat(7), "Invalid repeat mode");
    show->OnSetRandom(2);
    EXPECT_EQ(show->Random, 1); // there is no random order
}

TEST_F(SlideShowTest, ADecodedCanvasWaitsForItsSize) {
    Start();
    auto* bitmap = Lock(JqNew<Media::ExternalBitmap>());
    File("wall.png", Png(320, 200));
    bitmap->OnSetFileName(JqNewStringAnsi((Root() + "/wall.png").c_str()));
    EXPECT_TRUE(sim::kvo::Calls().empty() || sim::kvo::Calls().back().rfind("KvoGuiDecodeImage", 0) != 0);
    bitmap->OnSetSize(XPoint{960, 540});
    ASSERT_FALSE(sim::kvo::Calls().empty());
    EXPECT_EQ(sim::kvo::Calls().back(), "KvoGuiDecodeImage " + Root() + "/wall.png");
}

} // namespace
} // namespace media_test

#include "app/Frame/FrameState.h"
#include "platform/sim/canvas.h"
#include "tests/support/directfb_env.h"

namespace media_test {
namespace {

// With DirectFB, pictures are really decoded into their canvas and really turned.
class PicturePixelsTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        g_dfb = testing_support::RequireDirectFB();
    }
    void TearDown() override {
        g_dfb = nullptr;
        MediaTest::TearDown();
    }
};

TEST_F(PicturePixelsTest, APictureIsDecodedCentredAndTurnsWithItsPixels) {
    // 40 x 20: red on the left, blue on the right.
    sim::Canvas picture(40, 20, 0xFFFF0000);
    picture.Fill(20, 0, 20, 20, 0xFF0000FF);
    Folder("stick");
    ASSERT_TRUE(picture.SavePng(Root() + "/stick/pic.png"));
    File("stick/broken.png", "not a picture");
    Start();
    auto* canvas = Lock(JqNew<Graphics::Canvas>());
    canvas->OnSetSize(XPoint{960, 540});
    ASSERT_NE(canvas->GetBitmap(), nullptr);
    auto* row = Lock(JqNew<Media::PictureDataItem>());
    row->Uri = JqNewStringAnsi("/media/usba/pic.png");
    row->Target = canvas;
    row->RequestPicture();
    Pump();
    EXPECT_EQ(row->PictureState, 1);
    EXPECT_EQ(std::make_pair(row->Width, row->Height), std::make_pair(40, 20));
    auto* surface = static_cast<IDirectFBSurface*>(canvas->GetBitmap()->Surface);
    const int x0 = (960 - 40) / 2, y0 = (540 - 20) / 2;
    EXPECT_EQ(testing_support::ReadPixel(surface, x0 + 2, y0 + 10), 0xFFFF0000u);
    EXPECT_EQ(testing_support::ReadPixel(surface, x0 + 37, y0 + 10), 0xFF0000FFu);
    EXPECT_EQ(testing_support::ReadPixel(surface, 10, 10), 0u);

    // A quarter turn clockwise: the left half goes to the top.
    const XPoint size = wrapper->SetBitmapOrientation(canvas, 90, 40, 20);
    EXPECT_EQ(size.X, 20);
    EXPECT_EQ(size.Y, 40);
    const int tx = (960 - 20) / 2, ty = (540 - 40) / 2;
    EXPECT_EQ(testing_support::ReadPixel(surface, tx + 10, ty + 2), 0xFFFF0000u);
    EXPECT_EQ(testing_support::ReadPixel(surface, tx + 10, ty + 37), 0xFF0000FFu);
    EXPECT_EQ(testing_support::ReadPixel(surface, x0 + 2, y0 + 10), 0u); // outside the turned picture

    // A file DirectFB cannot read cannot be shown.
    row->Uri = JqNewStringAnsi("/media/usba/broken.png");
    row->RequestPicture();
    Pump();
    EXPECT_EQ(row->PictureState, 2);
}

} // namespace
} // namespace media_test
