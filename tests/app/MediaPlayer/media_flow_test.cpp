// A USB stick in the media browser, from the menu's media page: the chooser opens the only stick
// at once or lists several, the browsers list the stick's folders and files, folders open and
// Back walks up and out again to the page that started it.
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/GE/GenBitmap.h"
#include "kit/units/Graphics/Canvas.h"
#include "platform/kvo/media_write.h"
#include "tests/app/MediaPlayer/media_player_fixture.h"
// After the application's headers: its channel-map macros would stand for their constants.
#include "platform/hgl/hgl_world_sim.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace media_player_test {
namespace {

using MediaPlayer::MediaDeviceSelectDialog;
using MediaPlayer::MusicListView;
using MediaPlayer::PhotoListView;
using MediaPlayer::MovieListView;

constexpr uint32_t kDeviceRemovedMessage = 21;

class MediaFlowTest : public MediaPlayerTest {
protected:
    // The menu's media page; rows Photo, Movie, Music.
    void OpenMediaPage() {
        set.WithGui([] { ASSERT_TRUE(MenuSystem::OpenSettingsPage("MenuSystem::AppMediaPlayerMenu")); });
        ASSERT_TRUE(Shows(WinIDs::WIN_ID_AppMediaPlayerMenu));
    }
    void ChooseRow(int32_t downs) {
        for (int32_t i = 0; i < downs; ++i)
            ASSERT_TRUE(Press(kDown));
        ASSERT_TRUE(Press(kOk));
    }
    // A stick with the folder Songs (one.mp3) and two.mp3, open in the music browser.
    void OpenSongsInMusic() {
        File("usba/Songs/one.mp3");
        File("usba/two.mp3");
        PowerOn();
        OpenMediaPage();
        ChooseRow(2); // Music
        ASSERT_TRUE(ShowsClass<MusicListView>());
    }
};

TEST_F(MediaFlowTest, OnlyStickOpensAtOnceAndBackReturnsToTheMenuPage) {
    ASSERT_NO_FATAL_FAILURE(OpenSongsInMusic());
    ASSERT_TRUE(WaitUntil([&] { return Rows<MusicListView>() == 2; }));
    set.WithGui([&] {
        auto* v = Find<MusicListView>();
        EXPECT_EQ(Ansi(v->PathText()->OnGetString()), "/");
        EXPECT_EQ(MainApp::TheWrapper()->GetCurrentSource(0), MediaPlayer::kMediaSource);
        EXPECT_EQ(Find<MediaDeviceSelectDialog>(), nullptr);
    });
    EXPECT_TRUE(WaitUntil([&] { return FocusText<MusicListView>() == "Songs"; }));
    // Into the folder and up again: the browser stays.
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Rows<MusicListView>() == 1 && FocusText<MusicListView>() == "one.mp3"; }));
    set.WithGui([&] { EXPECT_EQ(Ansi(Find<MusicListView>()->PathText()->OnGetString()), "/Songs"); });
    ASSERT_TRUE(Press(kBack));
    ASSERT_TRUE(WaitUntil([&] { return Rows<MusicListView>() == 2; }));
    // At the top, Back leaves through the chooser (which does not show) to the page.
    ASSERT_TRUE(Press(kBack));
    ASSERT_TRUE(GoneClass<MusicListView>());
    ASSERT_TRUE(Shows(WinIDs::WIN_ID_AppMediaPlayerMenu));
    set.WithGui([&] {
        EXPECT_EQ(Find<MediaDeviceSelectDialog>(), nullptr);
        EXPECT_NE(MainApp::TheWrapper()->GetCurrentSource(0), MediaPlayer::kMediaSource);
        EXPECT_FALSE(MainApp::TheWrapper()->IsAnimating());
    });
}

// Back while the focused file's preview is due: the rows are those of the folder left until they
// reload, so the preview must not start from them (it would ask for that file in the parent).
TEST_F(MediaFlowTest, BackDropsThePreviewDueInTheFolderLeft) {
    ASSERT_NO_FATAL_FAILURE(OpenSongsInMusic());
    ASSERT_TRUE(WaitUntil([&] { return FocusText<MusicListView>() == "Songs"; }));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Rows<MusicListView>() == 1 && FocusText<MusicListView>() == "one.mp3"; }));
    set.WithGui([&] {
        auto* v = Find<MusicListView>();
        v->ContentList()->PlayTimer.OnSetEnabled(true); // as focusing the row arms it
        v->HandleEvent(JqNew<Core::KeyEvent>()->Initialize(Core::KeyCode::Exit, true));
        EXPECT_FALSE(v->ContentList()->PlayTimer.OnGetEnabled());
    });
    EXPECT_TRUE(WaitUntil([&] { return Rows<MusicListView>() == 2 && FocusText<MusicListView>() == "Songs"; }));
}

// Names on a stick are UTF-8: shown as written in every script, and a folder so named opens
// (its path goes back to the library as it came).
TEST_F(MediaFlowTest, NamesInSeveralScriptsAreShownAsWrittenAndTheirFoldersOpen) {
    const std::string folder = "\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe \xe2\x80\x93 2024";  // Фото – 2024
    const std::string tokyo = "\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe5\xa4\x8f.mp3"; // 東京の夏
    const std::string cafe = "Caf\xc3\xa9 No\xc3\xabl \xc3\xa0 Z\xc3\xbcrich.mp3";
    const std::string plane = "\xc3\x87"
                              "a plane pour moi \xe2\x80\x93 Plastic.mp3";
    File("usba/" + folder + "/" + tokyo);
    File("usba/" + cafe);
    File("usba/" + plane);
    PowerOn();
    OpenMediaPage();
    ChooseRow(2); // Music
    ASSERT_TRUE(ShowsClass<MusicListView>());
    ASSERT_TRUE(WaitUntil([&] { return Rows<MusicListView>() == 3; }));
    auto focus = [&] {
        auto* v = Find<MusicListView>();
        auto* row = v ? JqCast<ListForm::MediaContentListItem>(v->ContentList()->OnGetFocus()) : nullptr;
        return row ? JqStringToUtf8(row->OnGetText()) : std::string();
    };
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            ASSERT_TRUE(Press(kDown));
        }
        ASSERT_TRUE(
            WaitUntil([&] { return !focus().empty() && (shown.empty() || focus() != shown.back()); }));
        set.WithGui([&] { shown.push_back(focus()); });
    }
    std::vector<std::string> sorted = shown, names{folder, cafe, plane};
    std::sort(sorted.begin(), sorted.end());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(sorted, names);
    for (auto at = std::find(shown.begin(), shown.end(), folder) + 1; at != shown.end(); ++at)
        ASSERT_TRUE(Press(kUp));
    ASSERT_TRUE(WaitUntil([&] { return focus() == folder; }));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Rows<MusicListView>() == 1 && focus() == tokyo; }));
    set.WithGui(
        [&] { EXPECT_EQ(JqStringToUtf8(Find<MusicListView>()->PathText()->OnGetString()), "/" + folder); });
}

TEST_F(MediaFlowTest, TwoSticksAreListedAndTheChosenOneOpens) {
    File("usba/a.avi");
    File("usbb/Clips/b.mp4");
    File("usbb/c.mp4");
    PowerOn();
    OpenMediaPage();
    ChooseRow(1); // Movie
    ASSERT_TRUE(ShowsClass<MediaDeviceSelectDialog>());
    set.WithGui([&] { EXPECT_EQ(Find<MediaDeviceSelectDialog>()->DeviceList()->GetItemsNum(), 2); });
    ASSERT_TRUE(Press(kDown));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(ShowsClass<MovieListView>());
    EXPECT_TRUE(GoneClass<MediaDeviceSelectDialog>());
    ASSERT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 2; }));
    EXPECT_TRUE(WaitUntil([&] { return FocusText<MovieListView>() == "Clips"; }));
    // Back at the top shows the chooser again, and Back there returns to the page.
    ASSERT_TRUE(Press(kBack));
    ASSERT_TRUE(ShowsClass<MediaDeviceSelectDialog>());
    ASSERT_TRUE(Press(kBack));
    ASSERT_TRUE(GoneClass<MediaDeviceSelectDialog>());
    EXPECT_TRUE(Shows(WinIDs::WIN_ID_AppMediaPlayerMenu));
}

// A movie row the focus lands on shows no progress of the one before it, nor the half bar the
// browser is built with.
TEST_F(MediaFlowTest, AMovieRowStartsItsTransportAtNothing) {
    File("usba/a.avi");
    PowerOn();
    OpenMediaPage();
    ChooseRow(1); // Movie
    ASSERT_TRUE(ShowsClass<MovieListView>());
    ASSERT_TRUE(WaitUntil([&] { return FocusText<MovieListView>() == "a.avi"; }));
    set.WithGui([&] {
        MovieListView* v = Find<MovieListView>();
        v->ProgressBar()->OnSetValue(50);
        v->ElapsedText()->OnSetString(JqNewStringAnsi("00:12:00"));
        v->TotalText()->OnSetString(JqNewStringAnsi("01:30:00"));
        v->UpdateMediaInfo();
        EXPECT_EQ(v->ProgressBar()->OnGetValue(), 0);
        EXPECT_EQ(Ansi(v->ElapsedText()->OnGetString()), "00:00:00");
        EXPECT_EQ(Ansi(v->TotalText()->OnGetString()), "00:00:00");
    });
}

TEST_F(MediaFlowTest, PhotoTypeOpensTheListOrTheGridByTheBrowseMode) {
    File("usba/a.jpg");
    PowerOn();
    set.WithGui([] { MainApp::TheWrapper()->OnSetPhotoBrowseMode(1); });
    OpenMediaPage();
    ChooseRow(0); // Photo
    ASSERT_TRUE(ShowsClass<PhotoListView>());
    ASSERT_TRUE(WaitUntil([&] { return Rows<PhotoListView>() == 1; }));
    set.WithGui([&] { EXPECT_EQ(Form(WinIDs::WIN_ID_PhotoMultiView), Find<PhotoListView>()); });
}

TEST_F(MediaFlowTest, NoMediumClosesTheChooserWithANotice) {
    PowerOn();
    OpenFromMenu(&MediaDeviceSelectDialog::JqClass, 1);
    ASSERT_TRUE(Shows(WinIDs::WIN_ID_DirectMessageBar));
    set.WithGui([&] {
        auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(Form(WinIDs::WIN_ID_DirectMessageBar));
        EXPECT_EQ(bar->OnGetMessageType(), 7u);
        EXPECT_EQ(Find<MediaDeviceSelectDialog>(), nullptr);
    });
}

TEST_F(MediaFlowTest, RemovingTheStickClosesTheListView) {
    File("usba/a.mp3");
    PowerOn();
    OpenFromMenu(&MediaDeviceSelectDialog::JqClass, 1);
    ASSERT_TRUE(ShowsClass<MusicListView>());
    ASSERT_TRUE(WaitUntil([&] { return Rows<MusicListView>() == 1; }));
    // The set goes back to live TV, and the live source's acquisition closes any message bar:
    // held back here, so that the notice stays for the test to see on a slow machine too.
    sim::hgl::SetAutoAcquire(false);
    ASSERT_TRUE(sim::kvo::RemoveMedium("usba"));
    ASSERT_TRUE(GoneClass<MusicListView>());
    EXPECT_TRUE(WaitUntil([] {
        auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(Form(WinIDs::WIN_ID_DirectMessageBar));
        return bar && bar->OnGetMessageType() == kDeviceRemovedMessage;
    })) << "the device-removed notice";
}

} // namespace
} // namespace media_player_test

namespace media_player_test {
namespace {

using MediaPlayer::PhotoMultiView;
using MediaPlayer::SelectBGMusicDialog;

constexpr int32_t kGridPageDown = 276; // raw code of the grid's page key

class PhotoGridTest : public MediaFlowTest {
protected:
    // GUI mutex held.
    std::string Counter() {
        auto* v = Find<PhotoMultiView>();
        return v && v->CounterText()->OnGetVisible() ? Ansi(v->CounterText()->OnGetString()) : "";
    }
    std::string Name() {
        auto* v = Find<PhotoMultiView>();
        return v && v->NameText()->OnGetVisible() ? Ansi(v->NameText()->OnGetString()) : "";
    }
    // Photos p0000.jpg, p0001.jpg ... in the folder.
    void Photos(const std::string& folder, int count) {
        for (int i = 0; i < count; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "/p%04d.jpg", i);
            File(folder + name);
        }
    }
    void OpenGrid(const std::string& counter) {
        PowerOn();
        OpenFromMenu(&MediaDeviceSelectDialog::JqClass, 2);
        ASSERT_TRUE(ShowsClass<PhotoMultiView>());
        ASSERT_TRUE(WaitUntil([&] { return Counter() == counter; }));
    }
    void Press(int32_t raw, int times) {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(MediaFlowTest::Press(raw));
    }
    using MediaFlowTest::Press;
    // The grid's page, its arrows and the cells in use (GUI mutex held).
    struct Page {
        int32_t page;
        bool previous, next;
        int32_t cells;
    };
    Page Shown() {
        ListForm::PhotoGridView* g = Find<PhotoMultiView>()->Grid();
        int32_t cells = 0;
        for (Forms::Ctrl* c : g->Items())
            cells += c->OnGetVisible() && c->OnGetEnabled() ? 1 : 0;
        return {g->CurrentPage, g->PrevPageArrow.OnGetVisible(), g->NextPageArrow.OnGetVisible(), cells};
    }
};

// The browser reuses its grid for every folder: each folder starts on its first page.
// A camera photo's cell shows the camera's own thumbnail (red, where the picture is blue), turned
// as the photo is; the library keeps it for the next visit until the stick goes.
TEST_F(PhotoGridTest, ACellShowsTheCameraThumbnailTurnedAndTheStickTakesItsThumbnailsAlong) {
    using namespace kvo::media;
    const Exif exif{"Nolt", "Pocket 5", "2023:08:14 16:05:09", 6}; // turned a quarter right
    Write("usba/a.jpg", EncodeJpeg(Gradient(800, 600, 0xFF1020E0, 0xFF1020C0), &exif,
                                   EncodeJpeg(Gradient(160, 120, 0xFFE02010, 0xFFC02010))));
    ASSERT_NO_FATAL_FAILURE(OpenGrid("1/1"));
    auto cell = [&] { return JqCast<ListForm::PhotoGridItem>(Find<PhotoMultiView>()->Grid()->Items()[0]); };
    ASSERT_TRUE(WaitUntil([&] { return cell()->MediaItem && cell()->MediaItem->Flag == 1; }));
    set.WithGui([&] {
        GenBitmap* bitmap = cell()->MediaItem->Thumb ? cell()->MediaItem->Thumb->GetBitmap() : nullptr;
        ASSERT_NE(bitmap, nullptr);
        IDirectFBSurface* surface = bitmap->Surface;
        GenEndLock(surface);
        void* data = nullptr;
        int pitch = 0;
        ASSERT_EQ(surface->Lock(surface, DSLF_READ, &data, &pitch), DFB_OK);
        auto at = [&](int x, int y) {
            const auto* row = static_cast<const uint8_t*>(data) + size_t(y) * size_t(pitch);
            return reinterpret_cast<const uint32_t*>(row)[x];
        };
        auto white = [](uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF || ((p >> 8) & 0xFF) > 200; };
        // 120 x 160 upright, fitted into the 112 x 84 cell: 63 x 84 from x 24.
        const uint32_t middle = at(56, 42);
        EXPECT_GT((middle >> 16) & 0xFF, 150u) << std::hex << middle;
        EXPECT_LT(middle & 0xFF, 90u) << std::hex << middle;
        EXPECT_TRUE(white(at(24 + 63 - 3, 2)));  // the marker, top left before the turn
        EXPECT_FALSE(white(at(24 + 2, 84 - 3)));
        EXPECT_EQ(at(10, 42) >> 24, 0u); // beside the picture the cell shows through
        surface->Unlock(surface);
    });
    EXPECT_EQ(sim::kvo::ThumbsKept(), 1u);
    ASSERT_TRUE(sim::kvo::RemoveMedium("usba"));
    EXPECT_EQ(sim::kvo::ThumbsKept(), 0u);
    EXPECT_EQ(sim::kvo::ThumbCacheBytes(), 0u);
}

// The media of another content root are other media, though they have the same addresses: the
// thumbnails of the ones before are not theirs.
TEST_F(PhotoGridTest, AnotherContentRootKeepsNoThumbnailOfTheMediaBefore) {
    Write("usba/a.jpg", kvo::media::EncodeJpeg(kvo::media::Gradient(320, 240, 0xFF1020E0, 0xFF1020C0)));
    ASSERT_NO_FATAL_FAILURE(OpenGrid("1/1"));
    auto cell = [&] { return JqCast<ListForm::PhotoGridItem>(Find<PhotoMultiView>()->Grid()->Items()[0]); };
    ASSERT_TRUE(WaitUntil([&] { return cell()->MediaItem && cell()->MediaItem->Flag == 1; }));
    EXPECT_EQ(sim::kvo::ThumbsKept(), 1u);
    testing_support::TempDir other;
    std::filesystem::create_directories(std::filesystem::path(other.path()) / "usba");
    sim::kvo::SetContentRoot(other.path());
    EXPECT_EQ(sim::kvo::ThumbsKept(), 0u);
    EXPECT_EQ(sim::kvo::ThumbCacheBytes(), 0u);
}

TEST_F(PhotoGridTest, EveryFolderStartsOnItsFirstPage) {
    Photos("usba/a", 60);
    Photos("usba/b", 40);
    ASSERT_NO_FATAL_FAILURE(OpenGrid("1/2"));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "1/60"; }));
    ASSERT_NO_FATAL_FAILURE(Press(kGridPageDown, 2));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "57/60"; }));
    ASSERT_TRUE(Press(kBack));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "1/2"; }));
    ASSERT_TRUE(Press(kRight));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "1/40" && Name() == "p0000.jpg"; }));
    set.WithGui([&] {
        const Page p = Shown();
        EXPECT_EQ(p.page, 0);
        EXPECT_FALSE(p.previous);
        EXPECT_TRUE(p.next);
    });
    ASSERT_TRUE(Press(kGridPageDown));
    EXPECT_TRUE(WaitUntil([&] { return Counter() == "29/40" && Name() == "p0028.jpg"; }));
}

// The help bar offers "Page": the remote's page keys and the channel keys turn the grid's pages.
TEST_F(PhotoGridTest, PageAndChannelKeysTurnThePages) {
    Photos("usba", 60);
    ASSERT_NO_FATAL_FAILURE(OpenGrid("1/60"));
    constexpr int32_t kRawPageDown = 108, kRawChannelUp = 37, kRawChannelDown = 38, kRawPageUp = 107;
    ASSERT_TRUE(Press(kRawPageDown));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "29/60"; })) << Counter();
    ASSERT_TRUE(Press(kRawChannelDown));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "57/60"; })) << Counter();
    ASSERT_TRUE(Press(kRawChannelUp));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "29/60"; })) << Counter();
    ASSERT_TRUE(Press(kRawPageUp));
    EXPECT_TRUE(WaitUntil([&] { return Counter() == "1/60"; })) << Counter();
}

// Rows of a large folder come in pages of 256: a page that arrives fills in the cells and keeps
// the grid's page and focus.
TEST_F(PhotoGridTest, RowsArrivingLaterKeepThePageAndTheFocus) {
    Photos("usba/many", 600); // a folder below the stick's top reads in pages
    ASSERT_NO_FATAL_FAILURE(OpenGrid("1/1"));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "1/600"; }));
    sim::kvo::HoldAnswers(true);                      // the next page comes once the viewer has moved on
    ASSERT_NO_FATAL_FAILURE(Press(kGridPageDown, 9)); // page 10 holds photos 253 to 280
    ASSERT_NO_FATAL_FAILURE(Press(kRight, 5));
    sim::kvo::HoldAnswers(false);
    ASSERT_TRUE(WaitUntil([&] { return Name() == "p0257.jpg"; })) << Name();
    set.WithGui([&] {
        EXPECT_EQ(Counter(), "258/600");
        const Page p = Shown();
        EXPECT_EQ(p.page, 9);
        EXPECT_TRUE(p.previous);
        EXPECT_TRUE(p.next);
    });
    ASSERT_NO_FATAL_FAILURE(Press(kRight, 2));
    EXPECT_TRUE(WaitUntil([&] { return Counter() == "260/600" && Name() == "p0259.jpg"; })) << Name();
}

// Left from the first photo wraps to the last page: its counter names the last photo and only
// the photos there have cells.
TEST_F(PhotoGridTest, LeftFromTheFirstPhotoShowsTheLastPage) {
    Photos("usba/many", 2000);
    ASSERT_NO_FATAL_FAILURE(OpenGrid("1/1"));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "1/2000"; }));
    ASSERT_TRUE(Press(kLeft));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "2000/2000" && Name() == "p1999.jpg"; }))
        << Counter() << " " << Name();
    set.WithGui([&] {
        const Page p = Shown();
        EXPECT_EQ(p.page, 2000 / 28);
        EXPECT_EQ(p.cells, 2000 % 28);
        EXPECT_TRUE(p.previous);
        EXPECT_FALSE(p.next);
    });
}

TEST_F(PhotoGridTest, GridPagesThroughTheStickAndShowsTheFocusedPhoto) {
    for (int i = 0; i < 29; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "usba/p%02d.jpg", i);
        File(name, 1000 + i);
    }
    PowerOn();
    OpenFromMenu(&MediaDeviceSelectDialog::JqClass, 2);
    ASSERT_TRUE(ShowsClass<PhotoMultiView>());
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "1/29"; }));
    set.WithGui([&] {
        auto* v = Find<PhotoMultiView>();
        EXPECT_EQ(v->Grid()->GetItemsCount(), 29);
        EXPECT_EQ(Ansi(v->NameText()->OnGetString()), "p00.jpg");
        EXPECT_FALSE(v->PickerTitle()->OnGetVisible());
    });
    // The frame sits around the focused cell and follows it.
    auto frameAroundFocus = [&] {
        auto* g = Find<PhotoMultiView>()->Grid();
        auto* focus = JqCast<Forms::Ctrl>(g->OnGetFocus());
        const XRect f = g->ThumbFocusFrame.OnGetBounds();
        const XRect c = focus ? focus->OnGetBounds() : XRect{};
        return g->ThumbFocusFrame.OnGetVisible() && focus && f.X1 <= c.X1 && f.Y1 <= c.Y1 && f.X2 >= c.X2 &&
               f.Y2 >= c.Y2;
    };
    EXPECT_TRUE(WaitUntil(frameAroundFocus));
    ASSERT_TRUE(Press(kRight));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "2/29"; }));
    EXPECT_TRUE(WaitUntil(frameAroundFocus));
    ASSERT_TRUE(Press(kGridPageDown));
    ASSERT_TRUE(WaitUntil([&] { return Counter() == "29/29"; }));
    set.WithGui([&] { EXPECT_EQ(Ansi(Find<PhotoMultiView>()->NameText()->OnGetString()), "p28.jpg"); });
    ASSERT_TRUE(Press(kExit));
    EXPECT_TRUE(GoneClass<PhotoMultiView>());
}

// The focused photo's line: the name's box fits its text, a long name ends before the resolution
// on its line and, without one, at the screen's edge; the counter and resolution follow the focus.
TEST_F(PhotoGridTest, NameLineFollowsTheFocusedPhoto) {
    const std::string longName(60, 'n'), longerName(120, 'u');
    Write("usba/a" + longName + ".png", testing_support::PngBytes(64, 48));
    Write("usba/b.png", testing_support::PngBytes(32, 24));
    File("usba/c" + longerName + ".jpg"); // no picture in it: no resolution
    ASSERT_NO_FATAL_FAILURE(OpenGrid("1/3"));
    struct Line {
        std::string counter, name, resolution; // resolution "" when hidden
        XRect nameBox, resolutionBox;
        int32_t fitted;
    };
    // GUI mutex held.
    auto line = [&] {
        auto* v = Find<PhotoMultiView>();
        return Line{Counter(), Name(),
                    v->ResolutionText()->OnGetVisible() ? Ansi(v->ResolutionText()->OnGetString()) : "",
                    v->NameText()->OnGetBounds(), v->ResolutionText()->OnGetBounds(),
                    MediaPlayer::FittedWidth(v->NameText())};
    };
    enum End { kFits, kBeforeResolution, kScreenEdge };
    const struct {
        int32_t key; // pressed before the look; 0 none
        const char* counter;
        std::string name;
        const char* resolution;
        End end;
    } cases[] = {
        {0, "1/3", "a" + longName + ".png", "Resolution: 64 X 48", kBeforeResolution},
        {kRight, "2/3", "b.png", "Resolution: 32 X 24", kFits},
        {kRight, "3/3", "c" + longerName + ".jpg", "", kScreenEdge},
        {kLeft, "2/3", "b.png", "Resolution: 32 X 24", kFits},
        {kLeft, "1/3", "a" + longName + ".png", "Resolution: 64 X 48", kBeforeResolution},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter + std::string(" ") + c.name.substr(0, 8));
        if (c.key) {
            ASSERT_TRUE(Press(c.key));
        }
        Line l;
        ASSERT_TRUE(WaitUntil([&] {
            l = line();
            return l.counter == c.counter && l.resolution == c.resolution;
        })) << l.counter << " " << l.resolution;
        EXPECT_EQ(l.name, c.name);
        EXPECT_EQ(l.nameBox.X1, 46);
        EXPECT_EQ(l.nameBox.Y1, 478);
        switch (c.end) {
        case kFits:
            EXPECT_EQ(l.nameBox.X2, 46 + l.fitted);
            EXPECT_LT(l.nameBox.X2, l.resolutionBox.X1 - 10);
            break;
        case kBeforeResolution:
            EXPECT_GT(46 + l.fitted, l.resolutionBox.X1 - 10);
            EXPECT_EQ(l.nameBox.X2, l.resolutionBox.X1 - 10);
            break;
        case kScreenEdge:
            EXPECT_GT(46 + l.fitted, 914);
            EXPECT_EQ(l.nameBox.X2, 914);
            break;
        }
    }
}

TEST_F(MediaFlowTest, BackgroundMusicChoiceBecomesThePlaylist) {
    File("usba/Music/a.mp3");
    File("usba/Music/b.mp3");
    File("usba/c.jpg");
    PowerOn();
    OpenFromMenu(&MediaDeviceSelectDialog::JqClass, 2);
    ASSERT_TRUE(ShowsClass<PhotoMultiView>());
    OpenFromMenu(&SelectBGMusicDialog::JqClass);
    ASSERT_TRUE(Shows(WinIDs::WIN_ID_BGM_SELECT));
    auto rows = [&] {
        auto* d = Find<SelectBGMusicDialog>();
        return d && d->MusicList()->OnGetVisible() ? d->MusicList()->GetItemsNum() : -1;
    };
    ASSERT_TRUE(WaitUntil([&] { return rows() == 1; })); // the folder; the photo is no music
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return rows() == 2; }));
    set.WithGui([&] { EXPECT_EQ(Ansi(Find<SelectBGMusicDialog>()->PathText()->OnGetString()), "/Music"); });
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(Gone(WinIDs::WIN_ID_BGM_SELECT));
    set.WithGui([&] {
        EXPECT_TRUE(MainApp::TheMediaWrapper()->IsBgmSelected());
        // The photo browse is left as it was.
        ASSERT_NE(Find<PhotoMultiView>(), nullptr);
        EXPECT_EQ(Find<PhotoMultiView>()->Grid()->Filter, ListForm::MediaContentList::kPhoto);
    });
}

TEST(MovieDelete, OnlyFilesBelowTheLocalMediumGo) {
    auto* usb = JqNew<Media::MediumDevice>();
    usb->Type = Media::MediumDevice::kUsb;
    usb->Uri = JqNewStringAnsi("/media/usba");
    auto* server = JqNew<Media::MediumDevice>();
    server->Type = Media::MediumDevice::kServer;
    server->Uri = JqNewStringAnsi("dms://TV");
    const struct {
        Media::MediumDevice* medium;
        const char* uri;
        bool deletable;
    } cases[] = {
        {usb, "/media/usba/a.mp4", true},         {usb, "/media/usba/Clips/b.avi", true},
        {usb, "/media/usba", false},              {usb, "/media/usbab/a.mp4", false},
        {usb, "/media/usba/../etc/passwd", false}, {usb, "/media/usbb/a.mp4", false},
        {server, "dms://TV/a.mp4", false},        {nullptr, "/media/usba/a.mp4", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MediaPlayer::IsDeletableMovie(JqNewStringAnsi(c.uri), c.medium), c.deletable) << c.uri;
    const struct {
        const char* uri;
        const char* companion;
    } names[] = {{"/media/usba/a.mp4", "/media/usba/a.nav"},
                 {"/media/usba/film.mpeg", "/media/usba/film.nav"},
                 {"/media/usba/x.y/noext", ""},
                 {"/media/usba/.hidden", ""}};
    for (const auto& n : names) {
        char buf[128] = {};
        JqStringToAnsi(MediaPlayer::CompanionPath(JqNewStringAnsi(n.uri)), buf, sizeof buf, 0);
        EXPECT_STREQ(buf, n.companion) << n.uri;
    }
}

} // namespace
} // namespace media_player_test

namespace media_player_test {
namespace {

using MediaPlayer::USBMediaPlayerMenu;

TEST_F(MediaFlowTest, UsbMenuOffersTheThreeTypesAndOpensTheChosenBrowser) {
    File("usba/a.avi");
    PowerOn();
    OpenFromMenu(&USBMediaPlayerMenu::JqClass);
    ASSERT_TRUE(ShowsClass<USBMediaPlayerMenu>());
    auto focusTag = [&] {
        auto* m = Find<USBMediaPlayerMenu>();
        auto* b = m ? JqCast<Forms::Ctrl>(m->OnGetFocus()) : nullptr;
        return b ? b->OnGetTag() : -1;
    };
    set.WithGui([&] {
        EXPECT_EQ(focusTag(), MediaPlayer::kPhotoFilter);
        for (int32_t i = 0; i < USBMediaPlayerMenu::kButtons; ++i)
            EXPECT_FALSE(Find<USBMediaPlayerMenu>()->Buttons()[i].OnGetIsDisabled());
    });
    // Up from the first button wraps to the last; Down wraps back.
    ASSERT_TRUE(Press(kUp));
    ASSERT_TRUE(WaitUntil([&] { return focusTag() == MediaPlayer::kMusicFilter; }));
    ASSERT_TRUE(Press(kDown));
    ASSERT_TRUE(Press(kDown));
    ASSERT_TRUE(WaitUntil([&] { return focusTag() == MediaPlayer::kMovieFilter; }));
    ASSERT_TRUE(Press(kOk));
    EXPECT_TRUE(ShowsClass<MovieListView>());
}

// The media wrapper outlives a power cycle when no collection ran in between: the next power-on
// lists the media there now, not those of the last one.
TEST_F(MediaFlowTest, APowerOnListsOnlyTheMediaThereNow) {
    File("usba/a.avi");
    PowerOn();
    int32_t media = -1;
    set.WithGui([&] { media = MainApp::TheMediaWrapper()->GetMediumCount(); });
    EXPECT_EQ(media, 1);
    sim::kvo::StopWorker();
    ASSERT_TRUE(set.Stop());
    testing_support::TempDir empty;
    sim::kvo::SetContentRoot(empty.path());
    ASSERT_TRUE(set.StartInTv());
    sim::kvo::StartWorker();
    set.WithGui([&] { media = MainApp::TheMediaWrapper()->GetMediumCount(); });
    EXPECT_EQ(media, 0);
    OpenFromMenu(&USBMediaPlayerMenu::JqClass);
    ASSERT_TRUE(ShowsClass<USBMediaPlayerMenu>());
    set.WithGui([&] { EXPECT_TRUE(Find<USBMediaPlayerMenu>()->Buttons()[0].OnGetIsDisabled()); });
}

TEST_F(MediaFlowTest, UsbMenuWithoutMediaDisablesItsButtons) {
    PowerOn();
    OpenFromMenu(&USBMediaPlayerMenu::JqClass);
    ASSERT_TRUE(ShowsClass<USBMediaPlayerMenu>());
    set.WithGui([&] {
        for (int32_t i = 0; i < USBMediaPlayerMenu::kButtons; ++i)
            EXPECT_TRUE(Find<USBMediaPlayerMenu>()->Buttons()[i].OnGetIsDisabled());
    });
    ASSERT_TRUE(Press(kOk));
    set.WithGui([&] { EXPECT_EQ(Find<MediaDeviceSelectDialog>(), nullptr); });
}

} // namespace
} // namespace media_player_test
