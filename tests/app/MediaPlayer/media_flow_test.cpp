// A USB stick in the media browser, from the menu's media page: the chooser opens the only stick
// at once or lists several, the browsers list the stick's folders and files, folders open and
// Back walks up and out again to the page that started it.
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/WinIDs.h"
#include "tests/app/MediaPlayer/media_player_fixture.h"

namespace media_player_test {
namespace {

using MediaPlayer::MediaDeviceSelectDialog;
using MediaPlayer::MusicListView;
using MediaPlayer::PhotoListView;
using MediaPlayer::MovieListView;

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
    // The rows of the open browser's list, -1 while it shows none (GUI mutex held).
    template <class T> int32_t Rows() {
        auto* v = Find<T>();
        return v && v->ContentList()->OnGetVisible() ? v->ContentList()->GetItemsNum() : -1;
    }
    // The focused row's text (GUI mutex held).
    template <class T> std::string FocusText() {
        auto* v = Find<T>();
        auto* row = v ? JqCast<ListForm::MediaContentListItem>(v->ContentList()->OnGetFocus()) : nullptr;
        return row ? Ansi(row->OnGetText()) : "";
    }
};

TEST_F(MediaFlowTest, OnlyStickOpensAtOnceAndBackReturnsToTheMenuPage) {
    File("usba/Songs/one.mp3");
    File("usba/two.mp3");
    PowerOn();
    OpenMediaPage();
    ChooseRow(2); // Music
    ASSERT_TRUE(ShowsClass<MusicListView>());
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
    ASSERT_TRUE(sim::kvo::RemoveMedium("usba"));
    ASSERT_TRUE(GoneClass<MusicListView>());
    EXPECT_TRUE(Shows(WinIDs::WIN_ID_DirectMessageBar));
}

} // namespace
} // namespace media_player_test
