// The photo frame on the manual clock: the five-minute drift, the auto power-off count, the USB
// prompt and the wallpaper's orientation.
#include "app/MediaPlayer/PhotoFrame.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "tests/app/MediaSetup/media_setup_fixture.h"

namespace binding_test {
namespace {

using MediaPlayer::PhotoFrame;

// Fixture for tests that drive the frame by time. A frame is opened as the menu system would open
// it, Tick moves the manual clock on by one drift period, and Origin reads the picture's top left
// corner, so that two readings show how far it moved.
class PhotoFrameTest : public MediaSetupTest {
protected:
    PhotoFrame* OpenFrame() {
        auto* frame = Open<PhotoFrame>(-1, Constants::MSG_FROM_MENUSYSTEM);
        EXPECT_NE(frame, nullptr);
        Pass();
        return frame;
    }
    void Tick() { Wait(PhotoFrame::kDriftPeriod); }
    static XPoint Origin(PhotoFrame* f) {
        const XRect b = f->Picture()->OnGetBounds();
        return XPoint{b.X1, b.Y1};
    }
};

// Choice 1 stands for six ticks, which is 30 minutes. The first wait stops one unit short of a
// period, so no tick has fired yet; five more periods bring five ticks and the frame is still
// open. The sixth closes it and asks for standby once, with reason 2.
TEST_F(PhotoFrameTest, AutoPowerOffPutsTheSetIntoStandbyAfterItsTicks) {
    W()->OnSetTV_Auto_PowerOff(1);
    auto* frame = OpenFrame();
    Wait(PhotoFrame::kDriftPeriod - 1);
    EXPECT_EQ(Origin(frame).X, 0) << "the first move comes five minutes after opening";
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_TRUE(IsOpen(frame));
    EXPECT_TRUE(root_->standbyReasons.empty());
    Tick();
    EXPECT_FALSE(IsOpen(frame));
    EXPECT_EQ(root_->standbyReasons, std::vector<int32_t>{2});
}

TEST_F(PhotoFrameTest, PowerOffTicksByChoice) {
    // A tick is five minutes, so 6 is half an hour and 144 is twelve hours. Choice 0 and the
    // out-of-range choice 7 both give -1, which means no power-off.
    const int32_t expected[] = {-1, 6, 12, 24, 48, 72, 144, -1};
    for (int32_t choice = 0; choice < 8; ++choice)
        EXPECT_EQ(PhotoFrame::PowerOffTicksFor(choice), expected[choice]) << choice;
}

TEST_F(PhotoFrameTest, WithoutPowerOffTheFrameDriftsWithinItsSquareForever) {
    W()->OnSetTV_Auto_PowerOff(0);
    auto* frame = OpenFrame();
    // The first tick moves the picture by 4 on both axes. The loop below measures from that
    // position and not from the start, because the path returns to it.
    const XPoint start = Origin(frame);
    Tick();
    const XPoint first = Origin(frame);
    EXPECT_EQ(first.X - start.X, 4);
    EXPECT_EQ(first.Y - start.Y, 4);
    // Ten rounds of 16 ticks, plus the first one, make 161. That is more than 144, the longest
    // power-off count, so a count left running would show up as a closed frame or a standby
    // request.
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 16; ++i) {
            Tick();
            const XPoint p = Origin(frame);
            EXPECT_LE(std::abs(p.X - first.X), 16);
            EXPECT_LE(std::abs(p.Y - first.Y), 16);
            // The 16th tick is the one that closes the loop, so it is left out here; on the 15
            // before it the picture must be somewhere else.
            if (i < 15) {
                EXPECT_FALSE(p.X == first.X && p.Y == first.Y) << "tick " << i;
            }
        }
        EXPECT_EQ(Origin(frame).X, first.X) << "back every 16 ticks";
        EXPECT_EQ(Origin(frame).Y, first.Y);
    }
    EXPECT_TRUE(IsOpen(frame));
    EXPECT_TRUE(root_->standbyReasons.empty());
}

TEST_F(PhotoFrameTest, HoldsTheMediaSourceWhileOpen) {
    const int32_t before = W()->GetCurrentSource(0);
    // Without this the checks below would prove nothing, as the source could have been 22 all
    // along. Exit has to bring back the source that was active before.
    ASSERT_NE(before, 22);
    auto* frame = OpenFrame();
    EXPECT_EQ(W()->GetCurrentSource(0), 22);
    Press(frame, 41);
    EXPECT_FALSE(IsOpen(frame));
    EXPECT_EQ(W()->GetCurrentSource(0), before);
}

TEST_F(PhotoFrameTest, AttachedUsbOpensThePromptOnlyWithAutoStart) {
    // Code 18 with SubCode0 4 reports an attached device, and SubCode2 carries its number. The
    // prompt must take that 7 over as its MediumId.
    auto* status = JqNew<Events::StatusEvent>();
    status->Code = 18;
    status->SubCode0 = 4;
    status->SubCode2 = 7;
    W()->OnSetUSBSDAutoStart(0);
    auto* frame = OpenFrame();
    frame->HandleEvent(status);
    Pass();
    EXPECT_TRUE(IsOpen(frame));
    EXPECT_EQ(Find<MediaPlayer::MediaPlayerOpenConfirmDialog>(), nullptr);

    // The option changes while the frame is open and the same event is sent again, so the frame
    // has to look at the option when the event arrives, not when it opens.
    W()->OnSetUSBSDAutoStart(1);
    frame->HandleEvent(status);
    Pass();
    EXPECT_FALSE(IsOpen(frame));
    auto* prompt = Find<MediaPlayer::MediaPlayerOpenConfirmDialog>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->MediumId, 7);
}

TEST_F(PhotoFrameTest, OnlyTheViewersWallpaperIsTurned) {
    // The stored angle stays 90 for both halves, so the difference in the result comes from which
    // picture is shown.
    W()->OnSetWallpaperOrientation(90);
    Png(content_.path() + "/KOVA/default_wallpaper.jpg", 40, 20);
    auto* frame = OpenFrame();
    EXPECT_TRUE(MediaPlayer::IsDefaultWallpaper(frame->WallpaperPath));
    EXPECT_TRUE(KvoCalls("KvoGuiRotateImage").empty());
    EXPECT_EQ(frame->Picture()->OnGetBitmap(), frame->Wallpaper());
    // The frame is closed before the viewer's file is written, so the second one picks its
    // wallpaper afresh. The default file is still there and must lose to the viewer's.
    Press(frame, 41);

    Png(sim::kvo::WallpaperFile(), 40, 20);
    frame = OpenFrame();
    EXPECT_FALSE(MediaPlayer::IsDefaultWallpaper(frame->WallpaperPath));
    // The list holds a single call because the default picture made none. The 40 by 20 picture
    // then comes out as 20 by 40.
    EXPECT_EQ(KvoCalls("KvoGuiRotateImage"), std::vector<std::string>{"KvoGuiRotateImage 90"});
    EXPECT_EQ(frame->PictureSize.X, 20);
    EXPECT_EQ(frame->PictureSize.Y, 40);
}

} // namespace
} // namespace binding_test
