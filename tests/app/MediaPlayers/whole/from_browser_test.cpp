// The players on the whole set, reached as a viewer reaches them: the menu's media page, the
// stick's list, OK on a file. A song plays with its banner and Back returns to the list; a photo
// opens full screen, its slideshow advances, and removing the stick closes the viewer with the
// notice.
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/Banners.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/Resources/Bitmaps.h"
#include "app/MediaPlayer/ListViews.h"
#include "app/MediaPlayer/Browser.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/MediaPlayer/Players.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/Common/WinIDs.h"
#include "platform/kvo/kvo.h"
#include "platform/sim/canvas.h"
#include "tests/app/MediaPlayer/media_player_fixture.h"

namespace media_player_test {
namespace {

// Drives the media players with key presses only, from the menu's media page through the file list
// to the full-screen player or viewer, over files written under usba before the set is switched
// on. Each test waits for a form and its focused file name before the next key, so that a key
// never lands on a list still filling. What the screens say is compared with the simulated
// library: the URI it plays, its playback info and the frames it draws. Objects of the set are
// read inside WaitUntil or WithGui. Time in playback and slideshows moves by itself only after
// sim::kvo::RunClock(true).
class PlayersFromBrowserTest : public MediaPlayerTest {
protected:
    // The menu's media page, then its row (0 Photo, 1 Movie, 2 Music).
    void ChooseKind(int32_t downs) {
        // A failed ASSERT here leaves only this helper, not the test that called it; the check for
        // the list's class after each ChooseKind call is what then stops the test.
        set.WithGui([] { ASSERT_TRUE(MenuSystem::OpenSettingsPage("MenuSystem::AppMediaPlayerMenu")); });
        ASSERT_TRUE(Shows(WinIDs::WIN_ID_AppMediaPlayerMenu));
        for (int32_t i = 0; i < downs; ++i)
            ASSERT_TRUE(Press(kDown));
        ASSERT_TRUE(Press(kOk));
    }
    void Picture(const std::string& relative, int width, int height) {
        Write(relative, testing_support::PngBytes(width, height));
    }
};

TEST_F(PlayersFromBrowserTest, ASongChosenInTheListPlaysWithItsBannerAndBackReturnsToTheList) {
    // The clock is not set running in this test, so the song cannot end and hand over to another
    // before Back is pressed.
    Write("usba/one.mp3", testing_support::SongBytes(60, ".mp3"));
    Write("usba/two.mp3", testing_support::SongBytes(60, ".mp3"));
    PowerOn();
    ChooseKind(2);
    ASSERT_TRUE(ShowsClass<MediaPlayer::MusicListView>());
    ASSERT_TRUE(WaitUntil([&] { return FocusText<MediaPlayer::MusicListView>() == "one.mp3"; }));
    ASSERT_TRUE(Press(kDown));
    ASSERT_TRUE(WaitUntil([&] { return FocusText<MediaPlayer::MusicListView>() == "two.mp3"; }));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(ShowsClass<MediaPlayer::MusicFullScreenPlay>());
    EXPECT_TRUE(WaitUntil([&] {
        auto* p = Find<MediaPlayer::MusicFullScreenPlay>();
        return p && p->OnGetBanner() &&
               Ansi(p->OnGetBanner()->TitleText()->OnGetString()) == "Title: two.mp3";
    }));
    // Read only after the banner names two.mp3, when playback has begun. The last 7 characters are
    // the length of "two.mp3", so the check does not depend on the folder part of the URI.
    const std::string playing = sim::kvo::PlayingUri();
    EXPECT_EQ(playing.substr(playing.size() - 7), "two.mp3");
    ASSERT_TRUE(Press(kBack));
    ASSERT_TRUE(GoneClass<MediaPlayer::MusicFullScreenPlay>());
    EXPECT_TRUE(ShowsClass<MediaPlayer::MusicListView>());
    EXPECT_EQ(sim::kvo::PlayingUri(), "");
    // Out of media again, as the viewer leaves it.
    ASSERT_TRUE(Press(kBack));
    EXPECT_TRUE(GoneClass<MediaPlayer::MusicListView>());
}

TEST_F(PlayersFromBrowserTest, ATaggedSongShowsItsTagTitleAndItsCoverArtInTheListAndItsBanner) {
    // The accented letter is two UTF-8 bytes, and the space after \xa9 ends the escape; a hex
    // digit there would be taken into it. The tag title lacks the file name's "01 " and ".mp3", so
    // a label made from the file name cannot pass for the tag's.
    const std::string file = "01 Caf\xc3\xa9 del Mar.mp3", title = "Caf\xc3\xa9 del Mar";
    Write("usba/" + file, testing_support::TaggedSongBytes(title, "Energy 52", "Ibiza", 600, 400));
    Write("usba/02 plain.mp3", testing_support::SongBytes(2, ".mp3"));
    PowerOn();
    ChooseKind(2);
    ASSERT_TRUE(ShowsClass<MediaPlayer::MusicListView>());
    // Puts title, album and kind of picture into one string, so that a single wait needs all three
    // to be right at the same moment and cannot pass on a half-updated pane.
    auto details = [&] {
        auto* v = Find<MediaPlayer::MusicListView>();
        auto* row = v ? JqCast<ListForm::MediaContentListItem>(v->ContentList()->OnGetFocus()) : nullptr;
        // With no focused row or no item behind it the empty string matches no expectation, and
        // the wait simply polls again.
        if (!row || !row->MediaItem)
            return std::string();
        // The pictures are told apart by identity, not by pixels: "own" means the preview holds
        // the very bitmap of the focused item. The null test on cover keeps a missing preview and
        // a missing Thumb, both null, from counting as equal.
        Resources::Bitmap* cover = v->PreviewPicture()->OnGetBitmap();
        // Looked up now: a collection makes the resource anew.
        const char* art = cover == NonMenuSystem::Parts::Res<Resources::Bitmap>(Bitmaps::MediaDefaultMusic)
                              ? "default"
                          : cover && cover == row->MediaItem->Thumb ? "own"
                                                                    : "other";
        return JqStringToUtf8(v->TitleText()->OnGetString()) + " | " +
               JqStringToUtf8(v->AlbumText()->OnGetString()) + " | " + art;
    };
    // The trailing details() runs only when the wait has failed, and prints what the pane shows at
    // that time.
    EXPECT_TRUE(WaitUntil([&] { return details() == "Title: " + title + " | Album: Ibiza | own"; }))
        << details();
    // A song without tags keeps its file name and the generic picture.
    ASSERT_TRUE(Press(kDown));
    // The two spaces after "Album:" are right: the label ends in one, the album is empty, and the
    // separator " | " begins with the other.
    EXPECT_TRUE(WaitUntil([&] { return details() == "Title: 02 plain.mp3 | Album:  | default"; }))
        << details();
    // Going back checks that the cover returns after another row has replaced it in the preview.
    ASSERT_TRUE(Press(kUp));
    ASSERT_TRUE(WaitUntil([&] { return details() == "Title: " + title + " | Album: Ibiza | own"; }));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(ShowsClass<MediaPlayer::MusicFullScreenPlay>());
    EXPECT_TRUE(WaitUntil([&] {
        auto* p = Find<MediaPlayer::MusicFullScreenPlay>();
        // The cast gives null until the player has a banner of the music kind, so the wait covers
        // both the player opening and its banner being made.
        auto* b = p ? JqCast<MediaPlayer::MusicFullViewBanner>(p->OnGetBanner()) : nullptr;
        return b && JqStringToUtf8(b->TitleText()->OnGetString()) == "Title: " + title &&
               Ansi(b->ArtistText()->OnGetString()) == "Artist: Energy 52";
    }));
}

TEST_F(PlayersFromBrowserTest, SongsPlayOnTheWorldsClockToTheirEndAndTheNextOneFollows) {
    Write("usba/a.mp3", testing_support::SongBytes(1, ".mp3"));
    Write("usba/b.mp3", testing_support::SongBytes(1, ".mp3"));
    PowerOn();
    ChooseKind(2);
    ASSERT_TRUE(ShowsClass<MediaPlayer::MusicListView>());
    ASSERT_TRUE(WaitUntil([&] { return FocusText<MediaPlayer::MusicListView>() == "a.mp3"; }));
    // Started only once a.mp3 has the focus and before OK, so that both one-second songs run their
    // whole length on the moving clock.
    sim::kvo::RunClock(true); // as the simulated set's clock runs
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(ShowsClass<MediaPlayer::MusicFullScreenPlay>());
    // Compares the end of the URI. The length test must come first: with nothing playing the URI
    // is empty, and 0 - 6 for "/a.mp3" would wrap to a huge position. The leading slash makes the
    // whole file name match, so "aa.mp3" would not pass for "a.mp3".
    auto playing = [](const std::string& name) {
        const std::string uri = sim::kvo::PlayingUri();
        return uri.size() >= name.size() && uri.compare(uri.size() - name.size(), name.size(), name) == 0;
    };
    // No console line moves the clock: the first song ends by itself and the second plays.
    ASSERT_TRUE(WaitUntil([&] { return playing("/a.mp3"); }));
    ASSERT_TRUE(WaitUntil([&] { return playing("/b.mp3"); }));
    KvoPlaybackInfo info{};
    // Ends at one second elapsed, or as soon as b.mp3 is no longer playing: a song this short can
    // finish between two polls, and waiting for the elapsed time alone would then run into the
    // timeout. info lives outside the lambda so that the checks below see the last reading.
    ASSERT_TRUE(WaitUntil([&] {
        KvoGuiPlaybackGetInfo(globalKvo, &info);
        return !playing("/b.mp3") || info.ElapsedTime >= 1;
    }));
    EXPECT_EQ(info.TotalTime, 1u);
    // Items count from 1 here: b.mp3, second in the list, is item 2.
    EXPECT_EQ(info.CurrentItem, 2u);
}

TEST_F(PlayersFromBrowserTest, APlayingMovieShowsItsOwnFramesOnTheVideoPlane) {
    Write("usba/clip.mp4", testing_support::MovieBytes(20, ".mp4"));
    PowerOn();
    sim::Canvas before(960, 540);
    EXPECT_FALSE(sim::DrawPlayingMovie(before)); // live TV: the source's own picture
    ChooseKind(1);
    ASSERT_TRUE(ShowsClass<MediaPlayer::MovieListView>());
    ASSERT_TRUE(WaitUntil([&] { return FocusText<MediaPlayer::MovieListView>() == "clip.mp4"; }));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(ShowsClass<MediaPlayer::MovieFullScreenPlay>());
    ASSERT_TRUE(WaitUntil([] { return !sim::kvo::PlayingUri().empty(); }));
    // The banner gives the movie's file size, not its label alone.
    std::string size;
    // The expected text comes from the same formatting function the application has, so the test
    // ties the banner to this file's size without fixing the format.
    set.WithGui([&] {
        size = Ansi(MediaPlayer::FileSizeText(
            MainApp::TheWrapper()->GetFileSize(JqNewStringAnsi("/media/usba/clip.mp4"))));
    });
    // An empty expected text would match a banner that shows no size at all.
    ASSERT_NE(size, "");
    EXPECT_TRUE(WaitUntil([&] {
        auto* p = Find<MediaPlayer::MovieFullScreenPlay>();
        return p && p->OnGetBanner() && Ansi(p->OnGetBanner()->FileSizeText()->OnGetString()) == size;
    }));
    sim::Canvas plane(960, 540);
    ASSERT_TRUE(sim::DrawPlayingMovie(plane));
    // The movie (4:3) fills the plane's height, centred; its colour is no channel's picture.
    EXPECT_EQ(plane.At(60, 270), 0xFF000000u);
    // At 4:3 a height of 540 gives a width of 720, which leaves (960 - 720) / 2 = 120 pixels of
    // black on each side. So x = 60 lies in the left bar, while x = 480 is the centre column,
    // inside the picture even at y = 60.
    const uint32_t middle = plane.At(480, 60);
    EXPECT_NE(middle, 0xFF000000u);
    EXPECT_GT((middle >> 16) & 0xFF, 20u);
    ASSERT_TRUE(Press(kExit));
    // The stop is waited for before drawing again; only then must the plane have no movie to show.
    EXPECT_TRUE(WaitUntil([] { return sim::kvo::PlayingUri().empty(); }));
    sim::Canvas after(960, 540);
    EXPECT_FALSE(sim::DrawPlayingMovie(after));
}

TEST_F(PlayersFromBrowserTest, APhotoOpensFullScreenItsSlideshowRunsAndRemovingTheStickClosesIt) {
    Picture("usba/a.png", 320, 200);
    Picture("usba/b.png", 300, 200);
    PowerOn();
    // Set before the page is opened, because the mode decides which view the Photo row leads to.
    set.WithGui([] { MainApp::TheWrapper()->OnSetPhotoBrowseMode(1); }); // the list, not the grid
    ChooseKind(0);
    ASSERT_TRUE(ShowsClass<MediaPlayer::PhotoListView>());
    ASSERT_TRUE(WaitUntil([&] { return FocusText<MediaPlayer::PhotoListView>() == "a.png"; }));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(Shows(WinIDs::WIN_ID_PhotoSingleView));
    // Both conditions are needed: the current UID alone does not tell that its picture is on the
    // screen. a.png is 0 and b.png is 1.
    auto shown = [&](int32_t uid) {
        auto* v = JqCast<MediaPlayer::PhotoSingleView>(Form(WinIDs::WIN_ID_PhotoSingleView));
        return v && v->PictureShown && v->Engine()->OnGetCurrentUID() == uid;
    };
    ASSERT_TRUE(WaitUntil([&] { return shown(0); }));
    // The slideshow waits for the set's clock: standing still, the picture stays.
    ASSERT_TRUE(Press(kOk));
    // Waits until the slideshow has a decode pending while the library has no work left, so that a
    // slow decode cannot be what keeps the first photo up in the next check.
    ASSERT_TRUE(WaitUntil([&] {
        auto* v = JqCast<MediaPlayer::PhotoSingleView>(Form(WinIDs::WIN_ID_PhotoSingleView));
        return v && v->Engine()->DecodePending && sim::kvo::Pending() == 0;
    }));
    // Ten seconds are more than three slideshow intervals, yet the photo must stay, as the
    // library's clock has not been set running.
    set.AdvanceClock(10000);
    ASSERT_TRUE(set.RunUntilIdle());
    set.WithGui([&] { EXPECT_TRUE(shown(0)); });
    // Running, the next picture comes one interval (3 s) later.
    sim::kvo::RunClock(true);
    EXPECT_TRUE(WaitUntil([&] { return shown(1); }));
    sim::kvo::RemoveMedium("usba");
    EXPECT_TRUE(Gone(WinIDs::WIN_ID_PhotoSingleView));
    // The notice has a wait of its own, since the viewer's closing does not prove that the bar is
    // already open.
    EXPECT_TRUE(WaitUntil([&] {
        auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(Form(WinIDs::WIN_ID_DirectMessageBar));
        return bar && bar->OnGetMessageType() == 21;
    }));
}

// The subfolder is listed before the photos, so a.png is the second row but the first photo.
// Taking one index for the other would show a neighbour's details in the banner, which the
// different picture sizes make visible.
TEST_F(PlayersFromBrowserTest, ThePhotoBannerGivesEachPhotosOwnFileSizeAndResolutionBesideASubfolder) {
    Picture("usba/Photos/a.png", 1600, 1200);
    Picture("usba/Photos/b.png", 400, 300);
    Picture("usba/Photos/Sub/c.png", 64, 48);
    PowerOn();
    set.WithGui([] { MainApp::TheWrapper()->OnSetPhotoBrowseMode(1); });
    ChooseKind(0);
    ASSERT_TRUE(ShowsClass<MediaPlayer::PhotoListView>());
    ASSERT_TRUE(WaitUntil([&] { return FocusText<MediaPlayer::PhotoListView>() == "Photos"; }));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return FocusText<MediaPlayer::PhotoListView>() == "Sub"; }));
    ASSERT_TRUE(Press(kDown));
    ASSERT_TRUE(WaitUntil([&] { return FocusText<MediaPlayer::PhotoListView>() == "a.png"; }));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(Shows(WinIDs::WIN_ID_PhotoSingleView));
    auto banner = [&] {
        auto* v = JqCast<MediaPlayer::PhotoSingleView>(Form(WinIDs::WIN_ID_PhotoSingleView));
        MediaPlayer::PhotoFullViewBanner* b = v ? v->OnGetBanner() : nullptr;
        return b ? Ansi(b->ResolutionText()->OnGetString()) + " | " + Ansi(b->FileSizeText()->OnGetString())
                 : std::string();
    };
    // Asks by the path the set sees: what the test writes as usba/Photos is /media/usba/Photos
    // there. It calls the wrapper directly, so it has to run inside WithGui.
    auto sizeOf = [&](const char* name) {
        return Ansi(MediaPlayer::FileSizeText(MainApp::TheWrapper()->GetFileSize(
            JqNewStringAnsi((std::string("/media/usba/Photos/") + name).c_str()))));
    };
    std::string a, b;
    set.WithGui([&] { a = sizeOf("a.png"), b = sizeOf("b.png"); });
    // If both files had the same size text, a banner that kept the first photo's size after Right
    // would go unnoticed.
    ASSERT_NE(a, b);
    EXPECT_TRUE(WaitUntil([&] { return banner() == "Resolution: 1600 X 1200 | " + a; })) << banner();
    ASSERT_TRUE(Press(kRight));
    EXPECT_TRUE(WaitUntil([&] { return banner() == "Resolution: 400 X 300 | " + b; })) << banner();
}

} // namespace
} // namespace media_player_test
