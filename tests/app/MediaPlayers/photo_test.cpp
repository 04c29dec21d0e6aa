// The photo viewer over the pictures of the simulated USB stick: the chosen picture with its
// banner, the slideshow on the clock and its help texts, rotation outside 3D only, the way out
// after a full stop, and the renderer-fed viewer reporting what it shows.
#include "tests/app/MediaPlayers/players_fixture.h"

#include "app/ListForm/MediaContentLists.h"
#include "app/MediaPlayer/BGMusic.h"
#include "app/NonMenuSystem/HelpBar.h"
#include "platform/hgl/hgl_threed.h"

namespace players_test {
namespace {

using MediaPlayer::PhotoSingleView;
using MediaPlayer::PhotoSingleViewDMR;
using Overlay::Player;

class PhotoViewTest : public PlayersTest {
protected:
    PhotoSingleView* OpenPhotos(const std::string& chosen) {
        for (int i = 0; i < 3; ++i)
            File("stick/Photos/p" + std::to_string(i) + ".png", Png(64 + i, 48));
        Browse("Photos", 2);
        auto* view = Play<PhotoSingleView>(Row(chosen));
        Run(100); // the picture's change
        return view;
    }
    static std::string HelpTexts() {
        auto* bar = JqCast<NonMenuSystem::HelpBar>(Shown(WinIDs::WIN_ID_HelpBar));
        return bar && bar->OwnerGroup() ? Ansi(bar->OnGetHelpStringList()) : std::string("(none)");
    }
    static int Calls(const std::string& prefix) {
        int n = 0;
        for (const std::string& c : sim::kvo::Calls())
            n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(PhotoViewTest, APictureThatCannotBeShownClearsThePreviousResolution) {
    File("stick/Photos/p3.png", "\x89PNG\r\n\x1a\n broken");
    PhotoSingleView* view = OpenPhotos("p2.png");
    MediaPlayer::PhotoFullViewBanner* banner = view->OnGetBanner();
    ASSERT_EQ(Ansi(banner->ResolutionText()->OnGetString()), "Resolution: 66 X 48");
    Press(7);
    Run(100);
    EXPECT_EQ(view->Engine()->OnGetCurrentUID(), 3);
    EXPECT_EQ(Ansi(banner->ResolutionText()->OnGetString()), "");
    EXPECT_EQ(Ansi(banner->TitleText()->OnGetString()), "p3.png");
}

TEST_F(PhotoViewTest, ShowsTheChosenPictureAndRunsTheSlideshowOnTheClock) {
    PhotoSingleView* view = OpenPhotos("p1.png");
    ASSERT_TRUE(IsOpen(view));

    EXPECT_TRUE(view->PictureShown);
    EXPECT_EQ(view->Engine()->OnGetCurrentUID(), 1);
    MediaPlayer::PhotoFullViewBanner* banner = view->OnGetBanner();
    ASSERT_TRUE(IsOpen(banner));
    EXPECT_TRUE(banner->OnGetVisible());
    EXPECT_EQ(Ansi(banner->ResolutionText()->OnGetString()), "Resolution: 65 X 48");
    EXPECT_EQ(Ansi(banner->TitleText()->OnGetString()), "p1.png");
    EXPECT_EQ(Ansi(banner->CounterText()->OnGetString()), "2/3");
    EXPECT_EQ(HelpTexts(), "Previous/Next,Rotate,Slide Show,Features,Back");
    // Left and Right step through the folder.
    Press(6);
    Run(100);
    EXPECT_EQ(view->Engine()->OnGetCurrentUID(), 0);
    Press(7);
    Run(100);
    EXPECT_EQ(view->Engine()->OnGetCurrentUID(), 1);
    // OK: the slideshow, in the binding, the banner's icon and the help text.
    Press(1);
    EXPECT_TRUE(view->IsSlideshow);
    EXPECT_EQ(W()->OnGetIsSlideshow(), 1);
    EXPECT_TRUE(banner->Slideshow);
    EXPECT_EQ(HelpTexts(), "Previous/Next,Rotate,Single View,Features,Back");
    Run(3200);
    EXPECT_EQ(view->Engine()->OnGetCurrentUID(), 2);
    // OK again: single view, the picture stays.
    Press(1);
    EXPECT_FALSE(view->IsSlideshow);
    EXPECT_EQ(view->Engine()->OnGetState(), Player::kPaused);
    Run(10000);
    EXPECT_EQ(view->Engine()->OnGetCurrentUID(), 2);
    EXPECT_TRUE(IsOpen(view));
    // The banner hid itself after its time-out, and the help bar with it.
    EXPECT_FALSE(banner->OnGetVisible());
    EXPECT_EQ(HelpTexts(), "(none)");
}

TEST_F(PhotoViewTest, AFullStopLeavesAtOnceInSingleViewAndOneIntervalLaterInASlideshow) {
    PhotoSingleView* view = OpenPhotos("p0.png");
    Status(5, 0, 0, 1, 1); // the start of the list going back: not a full stop
    EXPECT_TRUE(IsOpen(view));
    Status(5, 0, 0, 1, 0);
    EXPECT_FALSE(IsOpen(view));
    EXPECT_EQ(W()->OnGetIsSlideshow(), 0);

    // In a slideshow one interval later (3 s at the first interval setting).
    view = Play<PhotoSingleView>(Row("p0.png"));
    Press(1);
    ASSERT_TRUE(view->IsSlideshow);
    Status(5, 0, 0, 1, 0);
    Run(2999);
    EXPECT_TRUE(IsOpen(view));
    Run(1);
    EXPECT_FALSE(IsOpen(view));
}

TEST_F(PhotoViewTest, UpAndDownRotateOutside3DOnly) {
    PhotoSingleView* view = OpenPhotos("p0.png");
    Media::PictureDataItem* current = view->Engine()->Current;
    ASSERT_NE(current, nullptr);
    Press(4);
    EXPECT_EQ(current->Rotation, 90);
    Press(5);
    EXPECT_EQ(current->Rotation, 0);
    // 3D shown as 3D on a 3D set: the keys do nothing.
    W()->OnSetSeriesType(2);
    HGL_3DTV_SetVideoStatus(3, 3, 2);
    Press(4);
    Press(5);
    EXPECT_EQ(current->Rotation, 0);
    EXPECT_TRUE(IsOpen(view));
    W()->OnSetSeriesType(4);
}

TEST_F(PhotoViewTest, BackLeavesMediaAndStopsTheBackgroundMusic) {
    PhotoSingleView* view = OpenPhotos("p0.png");
    W()->OnSetBackgroundMusicOnOff(1);
    m_->BgmPlaying = 1;
    const int stops = Calls("KvoMediaStop");
    Press(45);
    EXPECT_FALSE(IsOpen(view));
    EXPECT_EQ(m_->BgmPlaying, 0);
    EXPECT_EQ(W()->OnGetBackgroundMusicOnOff(), 0);
    EXPECT_GT(Calls("KvoMediaStop"), stops);
}

TEST_F(PhotoViewTest, RendererPhotoShowsThePushedPictureAndReportsIt) {
    File("stick/Photos/p0.png", Png(80, 60));
    File("stick/Photos/p1.png", Png(90, 70));
    File("stick/Photos/bad.png", "not a picture");
    Start();
    auto pushed = [&](const char* name, uint16_t state) {
        auto* e = JqNew<Events::DMRStatusEvent>();
        e->Code1 = 10;
        e->Code2 = state;
        e->Uri = JqNewStringAnsi((std::string("/media/usba/Photos/") + name).c_str());
        root_->Broadcast(e);
        Run(0);
    };
    pushed("p0.png", 3);
    auto* view = JqCast<PhotoSingleViewDMR>(Shown(WinIDs::WIN_ID_PhotoSingleViewDMR));
    ASSERT_TRUE(IsOpen(view));
    EXPECT_TRUE(view->PictureShown);
    EXPECT_EQ(Calls("updateDMRState 2"), 1); // shown
    EXPECT_EQ(Ansi(view->OnGetBanner()->ResolutionText()->OnGetString()), "Resolution: 80 X 60");
    EXPECT_EQ(HelpTexts(), "Rotate,Features,Back");
    EXPECT_EQ(view->DmrStartBar(), nullptr);
    // The next picture, then the renderer stops: the screen leaves 3 s later.
    pushed("p1.png", 3);
    EXPECT_EQ(Ansi(view->OnGetBanner()->ResolutionText()->OnGetString()), "Resolution: 90 X 70");
    EXPECT_EQ(Calls("updateDMRState 2"), 2);
    pushed("bad.png", 3);
    EXPECT_EQ(Calls("updateDMRState 1"), 1); // could not be shown
    // Left and OK are the local viewer's only.
    Press(1);
    EXPECT_FALSE(view->IsSlideshow);
    pushed("p1.png", 4);
    Run(3000);
    EXPECT_FALSE(IsOpen(view));
    EXPECT_EQ(HelpTexts(), "(none)");
}

} // namespace
} // namespace players_test

namespace players_test {
namespace {

TEST_F(PhotoViewTest, BackgroundMusicFollowsTheSlideshowAndOutlivesTheExitKey) {
    File("stick/Music/song.wav", Wav(60));
    PhotoSingleView* view = OpenPhotos("p0.png");
    // The music the viewer chose for the slideshow (as the background-music dialog does).
    m_->RequestBgmBrowse(JqNewStringAnsi("/"));
    Run(0);
    for (int32_t i = 0; i < m_->GetBgmItemCount(); ++i)
        if (Ansi(m_->GetBgmItem(i)->Title) == "Music") {
            m_->RequestBgmBrowse(m_->GetBgmItem(i)->Uri);
            break;
        }
    Run(0);
    ASSERT_EQ(m_->GetBgmItemCount(), 1);
    m_->SetBgmPlaylist(5, m_->GetBgmItem(0));
    W()->OnSetBackgroundMusicOnOff(1);
    Press(1);
    EXPECT_TRUE(view->IsSlideshow);
    EXPECT_EQ(m_->BgmPlaying, 1);
    EXPECT_TRUE(view->OnGetBanner()->IsBGM);
    EXPECT_EQ(sim::kvo::PlayingUri().substr(sim::kvo::PlayingUri().size() - 8), "song.wav");
    // Exit leaves the photo but not the music.
    Press(41);
    EXPECT_FALSE(IsOpen(view));
    EXPECT_FALSE(sim::kvo::PlayingUri().empty());
    EXPECT_EQ(m_->BgmPlaying, 1);
    // Back from the viewer opened again stops it.
    Browse("Photos", 2);
    view = Play<PhotoSingleView>(Row("p1.png"));
    Press(45);
    EXPECT_FALSE(IsOpen(view));
    EXPECT_EQ(m_->BgmPlaying, 0);
    EXPECT_TRUE(sim::kvo::PlayingUri().empty());
    W()->OnSetBackgroundMusicOnOff(0);
}

TEST_F(PhotoViewTest, MusicChosenDuringTheSlideshowPutsTheMusicIconOnTheBanner) {
    File("stick/Music/song.wav", Wav(60));
    PhotoSingleView* view = OpenPhotos("p0.png");
    W()->OnSetBackgroundMusicOnOff(1);
    Press(1); // the slideshow runs, no music chosen yet
    ASSERT_TRUE(view->IsSlideshow);
    EXPECT_FALSE(view->OnGetBanner()->IsBGM);
    auto* dialog = Open<MediaPlayer::SelectBGMusicDialog>();
    ASSERT_TRUE(IsOpen(dialog));
    Run(0);
    auto activate = [&](const std::string& title) {
        for (Forms::Ctrl* c : dialog->MusicList()->Items())
            if (auto* row = JqCast<ListForm::BGMListItem>(c);
                row && row->OnGetVisible() && row->MediaItem && Ansi(row->MediaItem->Title) == title) {
                dialog->DoItemActivate(row);
                Run(0);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(activate("Music"));
    ASSERT_TRUE(activate("song.wav"));
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(m_->BgmPlaying, 1);
    EXPECT_TRUE(view->OnGetBanner()->IsBGM);
    W()->OnSetBackgroundMusicOnOff(0);
}

} // namespace
} // namespace players_test
