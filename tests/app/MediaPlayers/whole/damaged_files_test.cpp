// Damaged files on the stick, on the whole set: the photo grid's thumbnails, the viewer and the
// wallpaper meet each one, and the set stays responsive and shows the unsupported mark.
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoFrame.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/Common/WinIDs.h"
#include "platform/kvo/media_write.h"
#include "tests/app/MediaPlayer/media_player_fixture.h"

namespace media_player_test {
namespace {

class DamagedFilesTest : public MediaPlayerTest {
protected:
    // Every damaged picture, and one sound photo that sorts last.
    int WritePictures() {
        int n = 0;
        for (const kvo::media::Damaged& d : kvo::media::DamagedFiles())
            if (kvo::media::KindOf(d.name) == kvo::media::Kind::Picture) {
                Write("usba/" + d.name, d.bytes);
                ++n;
            }
        Write("usba/zz sound.png", testing_support::PngBytes(320, 200));
        return n;
    }
    MediaPlayer::PhotoSingleView* Viewer() {
        return JqCast<MediaPlayer::PhotoSingleView>(Form(WinIDs::WIN_ID_PhotoSingleView));
    }
};

TEST_F(DamagedFilesTest, TheGridAndTheViewerShowEachDamagedPictureAsUnsupported) {
    const int damaged = WritePictures();
    PowerOn();
    set.WithGui([] { ASSERT_TRUE(MenuSystem::OpenSettingsPage("MenuSystem::AppMediaPlayerMenu")); });
    ASSERT_TRUE(Shows(WinIDs::WIN_ID_AppMediaPlayerMenu));
    ASSERT_TRUE(Press(kOk)); // Photo: the grid, which asks every cell's thumbnail
    ASSERT_TRUE(Shows(WinIDs::WIN_ID_PhotoMultiView));
    ASSERT_TRUE(WaitUntil([] { return sim::kvo::Pending() == 0; }, 20000));
    ASSERT_TRUE(Press(kOk)); // the first photo full screen
    ASSERT_TRUE(Shows(WinIDs::WIN_ID_PhotoSingleView));
    for (int i = 0; i < damaged; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(WaitUntil([&] {
            auto* v = Viewer();
            return v && v->Engine()->OnGetCurrentUID() == i && v->PictureShown && v->Engine()->Current &&
                   v->Engine()->Current->PictureState == 2;
        }, 20000));
        ASSERT_TRUE(Press(kRight));
    }
    EXPECT_TRUE(WaitUntil([&] {
        auto* v = Viewer();
        return v && v->Engine()->OnGetCurrentUID() == damaged && v->PictureShown && v->Engine()->Current &&
               v->Engine()->Current->PictureState == 1;
    }));
}

TEST_F(DamagedFilesTest, ADamagedWallpaperLeavesTheFrameOpenAndResponsive) {
    for (const kvo::media::Damaged& d : kvo::media::DamagedFiles()) {
        if (kvo::media::KindOf(d.name) != kvo::media::Kind::Picture)
            continue;
        SCOPED_TRACE(d.name);
        const std::filesystem::path wallpaper = sim::kvo::WallpaperFile();
        std::filesystem::create_directories(wallpaper.parent_path());
        std::ofstream(wallpaper, std::ios::binary) << d.bytes;
        if (!set.Root())
            PowerOn();
        ASSERT_NE(OpenFromMenu(&MediaPlayer::PhotoFrame::JqClass), nullptr);
        ASSERT_TRUE(Shows(WinIDs::WIN_ID_PhotoFrame));
        ASSERT_TRUE(Press(kExit));
        ASSERT_TRUE(Gone(WinIDs::WIN_ID_PhotoFrame));
    }
}

} // namespace
} // namespace media_player_test
