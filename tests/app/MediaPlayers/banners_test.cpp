// The players' banners: the transport, speed, repeat and photo icons by their rules, the times
// and progress from the playback record, the file-size and resolution texts, and what a
// renderer-fed playback hides.
#include "tests/app/MediaPlayers/players_fixture.h"

#include "app/Resources/Bitmaps.h"
#include "platform/hgl/hgl_record_sim.h"

namespace players_test {
namespace {

using MediaPlayer::MovieMusicFullViewBanner;
using MediaPlayer::MusicFullViewBanner;
using MediaPlayer::PhotoFullViewBanner;

// The tests compare these pointers directly, so they count on a repeated load of one resource
// giving back the same bitmap object.
Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}

class BannersTest : public PlayersTest {
protected:
    // Makes a new banner on each call; a test that follows one banner through several cases calls
    // this once and keeps the pointer.
    MovieMusicFullViewBanner* Movie() { return Lock(JqNew<MovieMusicFullViewBanner>()); }
};

TEST_F(BannersTest, TransportIconFollowsTheNavigationStatus) {
    struct Case {
        uint16_t status;
        const XResourceVariant* icon; // null: no bitmap; &kUnchanged: as before
    };
    // A marker recognised by its address alone. Its empty content must not be loaded as a bitmap.
    static const XResourceVariant kUnchanged{};
    const Case cases[] = {
        {1, &Bitmaps::MediaPlay},
        {2, &Bitmaps::MediaPause},
        {7, &Bitmaps::MediaStop},
        {8, &Bitmaps::MediaStop},
        {10, &kUnchanged},
        {12, &kUnchanged},
        {0, nullptr},
        {5, nullptr},
        {6, nullptr},
        {9, nullptr},
        {11, nullptr},
        {13, nullptr},
        {40, nullptr},
    };
    MovieMusicFullViewBanner* b = Movie();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Puts a known icon in place first, so a null result means the icon was cleared and an
        // unchanged one means it was left alone. Status 10, for example, starts from 2 and must
        // keep the pause bitmap.
        b->OnSetNavStatus(c.status == 2 ? 1 : 2); // a status other than the one under test
        Resources::Bitmap* before = b->TransportIcon()->OnGetBitmap();
        b->OnSetNavStatus(c.status);
        EXPECT_EQ(b->NavStatus, c.status);
        // The marker's address is tested before the null check because it is a non-null pointer
        // too and would otherwise be loaded.
        Resources::Bitmap* want = c.icon == &kUnchanged ? before : c.icon ? Bmp(*c.icon) : nullptr;
        EXPECT_EQ(b->TransportIcon()->OnGetBitmap(), want);
    }
    // The same status again changes nothing: a second pause does not redraw.
    b->OnSetNavStatus(2);
    // Clearing the bitmap by hand makes a redraw visible: if the repeated status were not ignored,
    // the pause icon would come back.
    b->TransportIcon()->OnSetBitmap(nullptr);
    b->OnSetNavStatus(2);
    EXPECT_EQ(b->TransportIcon()->OnGetBitmap(), nullptr);
}

TEST_F(BannersTest, SpeedShowsOnlyForTheKnownRatesOfFastForwardAndRewind) {
    struct Case {
        uint16_t status;
        int32_t rate;
        const XResourceVariant* icon; // null: unchanged
        const char* speed;            // null: hidden
    };
    // Rates 1 and 0 in fast forward or rewind bring back the play icon. An unlisted rate such as
    // 3, or a known rate outside those two statuses, keeps the icon but still hides the speed.
    const Case cases[] = {
        {3, 2, &Bitmaps::MediaForward, "x2"},
        {3, 32, &Bitmaps::MediaForward, "x32"},
        {4, 8, &Bitmaps::MediaBackward, "x8"},
        {4, 16, &Bitmaps::MediaBackward, "x16"},
        {3, 1, &Bitmaps::MediaPlay, nullptr},
        {4, 0, &Bitmaps::MediaPlay, nullptr},
        {3, 3, nullptr, nullptr},
        {4, 64, nullptr, nullptr},
        {2, 4, nullptr, nullptr},
        {1, 8, nullptr, nullptr},
    };
    MovieMusicFullViewBanner* b = Movie();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " rate " << c.rate);
        // The fields are written directly to bypass the setters. 99 is a rate no case uses, so
        // each call below is a change of rate.
        b->NavStatus = c.status;
        b->PlayRate = 99;
        // No case expects the stop icon, so finding it afterwards proves the icon was not touched.
        // The speed text likewise starts visible, so that hiding it has to be the setter's work.
        b->TransportIcon()->OnSetBitmap(Bmp(Bitmaps::MediaStop));
        b->SpeedText()->OnSetVisible(true);
        b->OnSetPlayRate(c.rate);
        EXPECT_EQ(b->TransportIcon()->OnGetBitmap(), Bmp(c.icon ? *c.icon : Bitmaps::MediaStop));
        EXPECT_EQ(b->SpeedText()->OnGetVisible(), c.speed != nullptr);
        if (c.speed) {
            EXPECT_EQ(Ansi(b->SpeedText()->OnGetString()), c.speed);
        }
    }
    // Fast forward again at the rate already stored leaves icon and speed as they were.
    b->NavStatus = 0;
    b->OnSetNavStatus(3);
    b->OnSetPlayRate(4);
    // A text the banner would not write itself: a second pass through the setter would replace it
    // with the rate.
    b->SpeedText()->OnSetString(JqNewStringAnsi("kept"));
    b->OnSetPlayRate(4);
    EXPECT_TRUE(b->SpeedText()->OnGetVisible());
    EXPECT_EQ(Ansi(b->SpeedText()->OnGetString()), "kept");
}

TEST_F(BannersTest, RepeatIconsOfTheTwoBannerKinds) {
    struct Case {
        uint16_t code;
        const XResourceVariant* movie;
        const XResourceVariant* photo;
    };
    // The movie banner tells repeat all (2) from repeat one (7), while the photo banner has a
    // single repeat icon for both. They also differ on code 5: disabled for the movie, repeat for
    // the photo.
    const Case cases[] = {
        {1, &Bitmaps::MediaPlayerMediaPlayerRepeatDisable, &Bitmaps::MediaPlayerMediaPlayerRepeatDisable},
        {2, &Bitmaps::MediaPlayerMediaPlayerRepeatAll, &Bitmaps::MediaPlayerMediaPlayerRepeat},
        {7, &Bitmaps::MediaPlayerMediaPlayerRepeatOne, &Bitmaps::MediaPlayerMediaPlayerRepeat},
        {5, &Bitmaps::MediaPlayerMediaPlayerRepeatDisable, &Bitmaps::MediaPlayerMediaPlayerRepeat},
    };
    MovieMusicFullViewBanner* movie = Movie();
    auto* photo = Lock(JqNew<PhotoFullViewBanner>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        movie->OnSetRepeatMode(c.code);
        photo->OnSetRepeatMode(c.code);
        EXPECT_EQ(movie->RepeatIcon()->OnGetBitmap(), Bmp(*c.movie));
        EXPECT_EQ(photo->RepeatIcon()->OnGetBitmap(), Bmp(*c.photo));
    }
}

TEST_F(BannersTest, FileSizeFromTheBinding) {
    // A 2 MiB file reads in KB; a file it cannot size hides the text.
    sim::hgl::SetFile("/media/usba/a.avi", 2097152);
    MovieMusicFullViewBanner* b = Movie();
    // No label without a size: hidden until one is known.
    EXPECT_FALSE(b->FileSizeText()->OnGetVisible());
    EXPECT_FALSE(Lock(JqNew<PhotoFullViewBanner>())->FileSizeText()->OnGetVisible());
    // The URI carries a scheme, yet the size is found for the file registered under the bare path.
    // 2097152 / 1024 = 2048, shown with a thousands separator.
    b->ShowFileSize(JqNewStringAnsi("file:///media/usba/a.avi"));
    EXPECT_TRUE(b->FileSizeText()->OnGetVisible());
    EXPECT_EQ(Ansi(b->FileSizeText()->OnGetString()), "File Size: 2,048KB");
    b->ShowFileSize(JqNewStringAnsi("/media/usba/missing.avi"));
    EXPECT_FALSE(b->FileSizeText()->OnGetVisible());
}

TEST_F(BannersTest, TimesAndProgressFromThePlaybackRecord) {
    struct Case {
        uint32_t elapsed, total;
        int32_t progress;
        const char *shown, *length;
    };
    // 3725 s is 1 h 2 min 5 s, half of 7450 s, hence 50. An elapsed time beyond the total counts
    // as zero instead of being capped: 120 of 60 shows 00:00:00 and no progress, and a total of 0
    // takes the same way without a division.
    const Case cases[] = {
        {3725, 7450, 50, "01:02:05", "02:04:10"},
        {0, 0, 0, "00:00:00", "00:00:00"},
        {90, 0, 0, "00:00:00", "00:00:00"},
        {120, 60, 0, "00:00:00", "00:01:00"},
    };
    MovieMusicFullViewBanner* b = Movie();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        b->Info()->Info.ElapsedTime = c.elapsed;
        b->Info()->Info.TotalTime = c.total;
        // The banner reads both times from its own record, so writing them there and calling this
        // is enough; no playback is needed.
        b->UpdateTime();
        EXPECT_EQ(b->ProgressBar()->OnGetValue(), c.progress);
        EXPECT_EQ(Ansi(b->ElapsedText()->OnGetString()), c.shown);
        EXPECT_EQ(Ansi(b->TotalText()->OnGetString()), c.length);
    }
}

TEST_F(BannersTest, PhotoBannerTextsAndIcons) {
    auto* b = Lock(JqNew<PhotoFullViewBanner>());
    b->UpdateResolution(1920, 1080);
    EXPECT_EQ(Ansi(b->ResolutionText()->OnGetString()), "Resolution: 1920 X 1080");
    // One zero dimension is enough to drop the whole text, label included.
    b->UpdateResolution(0, 1080);
    EXPECT_EQ(b->ResolutionText()->OnGetString(), nullptr);
    b->OnSetSlideshow(true);
    EXPECT_EQ(b->SlideshowIcon()->OnGetBitmap(), Bmp(Bitmaps::MediaPlayerMediaPlayerSlideshow));
    b->OnSetIsBGM(true);
    EXPECT_EQ(b->BgmIcon()->OnGetBitmap(), Bmp(Bitmaps::MediaPlayerMediaPlayerBGM));
    b->OnSetIsBGM(false);
    EXPECT_EQ(b->BgmIcon()->OnGetBitmap(), Bmp(Bitmaps::MediaPlayerBgmGrayout));
    // Shown: the music icon follows the background-music setting.
    W()->OnSetBackgroundMusicOnOff(1);
    // The icon was left grey just above, so the full one can only come from showing the banner
    // with the setting on.
    b->ShowInfo(true);
    EXPECT_TRUE(b->SlideshowIcon()->OnGetVisible());
    EXPECT_TRUE(b->BgmIcon()->OnGetVisible());
    EXPECT_EQ(b->BgmIcon()->OnGetBitmap(), Bmp(Bitmaps::MediaPlayerMediaPlayerBGM));
    W()->OnSetBackgroundMusicOnOff(0);
}

TEST_F(BannersTest, RendererPlaybackHidesCounterRepeatAndPhotoIcons) {
    W()->OnSetIsInDmrPlay(1);
    MovieMusicFullViewBanner* movie = Movie();
    auto* photo = Lock(JqNew<PhotoFullViewBanner>());
    // The casts give both list elements the same base type; with two different pointer types the
    // list's type could not be deduced.
    for (MediaPlayer::MediaPlayerBannerTemplate* b :
         {static_cast<MediaPlayer::MediaPlayerBannerTemplate*>(movie),
          static_cast<MediaPlayer::MediaPlayerBannerTemplate*>(photo)}) {
        b->ShowInfo(true);
        EXPECT_FALSE(b->CounterText()->OnGetVisible());
        EXPECT_FALSE(b->RepeatIcon()->OnGetVisible());
        // The title must still show, otherwise a banner that stayed hidden altogether would pass
        // the checks above.
        EXPECT_TRUE(b->TitleText()->OnGetVisible());
    }
    EXPECT_FALSE(photo->SlideshowIcon()->OnGetVisible());
    EXPECT_FALSE(photo->BgmIcon()->OnGetVisible());
    W()->OnSetIsInDmrPlay(0);
    // Showing the same banner again after the flag is cleared brings both items back, so the
    // hiding is decided at each showing.
    movie->ShowInfo(true);
    EXPECT_TRUE(movie->CounterText()->OnGetVisible());
    EXPECT_TRUE(movie->RepeatIcon()->OnGetVisible());
}

TEST_F(BannersTest, MusicBannerTakesTitleAndMetadata) {
    auto* b = Lock(JqNew<MusicFullViewBanner>());
    // Before any metadata arrives the label stands alone with an empty value.
    EXPECT_EQ(Ansi(b->ArtistText()->OnGetString()), "Artist: ");
    auto* item = JqNew<Media::MediaItem>();
    auto* md = JqNew<Media::MusicMetadata>();
    md->Artist = JqNewStringAnsi("Ann");
    md->Album = JqNewStringAnsi("Blue");
    md->Genre = JqNewStringAnsi("Jazz");
    item->Metadata = md;
    b->UpdateMetadata(item);
    EXPECT_EQ(Ansi(b->ArtistText()->OnGetString()), "Artist: Ann");
    EXPECT_EQ(Ansi(b->AlbumText()->OnGetString()), "Album: Blue");
    EXPECT_EQ(Ansi(b->GenreText()->OnGetString()), "Genre: Jazz");
    // A null item leaves the last texts standing; it does not clear them.
    b->UpdateMetadata(nullptr);
    EXPECT_EQ(Ansi(b->ArtistText()->OnGetString()), "Artist: Ann");
    // The labels in the language.
    JqSetLanguage(2);
    // The labels are put together during the update, so the same item is passed again after the
    // language change.
    b->UpdateMetadata(item);
    // Ansi() cuts each character to one byte, which would not give the UTF-8 form of the accented
    // letters expected here.
    EXPECT_EQ(JqStringToUtf8(b->AlbumText()->OnGetString()), "Álbum: Blue");
    EXPECT_EQ(JqStringToUtf8(b->GenreText()->OnGetString()), "Género: Jazz");
    JqSetLanguage(0);
}

} // namespace
} // namespace players_test
