// A media server that appears on the home network while the device chooser is open, its
// device information from the quick menu, and a stick's photo picked as the wallpaper from the
// wallpaper setup page (the page keeps the keys when an answer for the picker comes late), all
// by remote keys.
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/DeviceDialogs.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoFrameSetup.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/Common/WinIDs.h"
#include "app/QuickMenu/QuickPages.h"
#include "platform/kvo/media_write.h"
#include "tests/app/MediaPlayer/media_player_fixture.h"

namespace media_player_test {
namespace {

using MediaPlayer::DmsDeviceInfo;
using MediaPlayer::MediaDeviceSelectDialog;
using MediaPlayer::PhotoFrameSetup;
using MediaPlayer::PhotoMultiView;

constexpr int32_t kQuick = 119; // raw code of the quick-menu key

class HomeServerTest : public MediaPlayerTest {
protected:
    // Rows of the open chooser's list (GUI mutex held); -1 without the chooser.
    int32_t ChooserRows() const {
        auto* d = Find<MediaDeviceSelectDialog>();
        return d ? d->DeviceList()->GetItemsNum() : -1;
    }
    // The open form of exactly this class anywhere on screen, or null (GUI mutex held).
    template <class T> static T* Open() {
        WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
        for (int32_t i = 1; i <= wm->Length(); ++i)
            if (auto* f = JqCast<T>(wm->GetNode(i)->OnGetdata()); f && f->JqGetClass() == &T::JqClass)
                return f;
        return nullptr;
    }
    // The focused grid cell's name (GUI mutex held).
    std::string GridName() const {
        auto* v = Find<PhotoMultiView>();
        return v && v->NameText()->OnGetVisible() ? Ansi(v->NameText()->OnGetString()) : "";
    }
};

TEST_F(HomeServerTest, ServerThatAppearsIsListedAndItsInformationGivesItsAddress) {
    File("usba/a.jpg");
    File("usbb/b.jpg");
    File(".den/Holiday/c.jpg"); // the server's share: hidden, so no stick of its own
    File(".den/Party/d.jpg");
    PowerOn();
    OpenFromMenu(&MediaDeviceSelectDialog::JqClass, 2);
    ASSERT_TRUE(ShowsClass<MediaDeviceSelectDialog>());
    set.WithGui([&] { EXPECT_EQ(ChooserRows(), 2); });

    ASSERT_TRUE(sim::kvo::AddServer("Den", ".den", "10.0.0.7"));
    ASSERT_TRUE(WaitUntil([&] { return ChooserRows() == 3; }))
        << "the chooser reloads on the server's report";
    EXPECT_FALSE(sim::kvo::AddServer("Den", ".den", "10.0.0.7")) << "a server is known once";
    ASSERT_TRUE(Press(kDown));
    ASSERT_TRUE(Press(kDown));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(ShowsClass<PhotoMultiView>());
    ASSERT_TRUE(WaitUntil([&] { return GridName() == "Holiday"; }));

    // The quick menu of a server's photos offers its information (third row).
    ASSERT_TRUE(Press(kQuick));
    ASSERT_TRUE(Shows(WinIDs::WIN_ID_QuickMenu));
    ASSERT_TRUE(Press(kDown));
    ASSERT_TRUE(Press(kDown));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(ShowsClass<DmsDeviceInfo>());
    set.WithGui([&] {
        auto* info = Find<DmsDeviceInfo>();
        EXPECT_EQ(Ansi(info->NameValue()->OnGetText()), "Den");
        EXPECT_TRUE(info->AddressValue()->OnGetVisible());
        EXPECT_EQ(Ansi(info->AddressValue()->OnGetText()), "10.0.0.7");
    });

    // Back returns to the quick menu, and Back again to the server's photos.
    ASSERT_TRUE(Press(kBack));
    ASSERT_TRUE(GoneClass<DmsDeviceInfo>());
    EXPECT_TRUE(Shows(WinIDs::WIN_ID_QuickMenu));
    ASSERT_TRUE(Press(kBack));
    EXPECT_TRUE(Gone(WinIDs::WIN_ID_QuickMenu));
    ASSERT_TRUE(Press(kRight));
    EXPECT_TRUE(WaitUntil([&] { return GridName() == "Party"; })) << "the browser has the keys again";

    // The server goes: every media screen closes with the notice.
    sim::kvo::ServerGone("Den");
    EXPECT_TRUE(GoneClass<PhotoMultiView>());
    EXPECT_TRUE(Shows(WinIDs::WIN_ID_DirectMessageBar));
}

TEST_F(HomeServerTest, PhotoPickedOnTheSetupPageBecomesTheWallpaper) {
    File("usba/a.jpg", 300);
    File("usba/b.jpg", 200);
    PowerOn();
    set.WithGui([] {
        MainApp::TheWrapper()->OnSetWallpaperOrientation(90);
        ASSERT_TRUE(MenuSystem::OpenSettingsPage("MediaPlayer::PhotoFrameSetup"));
    });
    ASSERT_TRUE(WaitUntil([] { return Open<PhotoFrameSetup>() != nullptr; }));
    set.WithGui([&] { EXPECT_TRUE(Open<PhotoFrameSetup>()->PhotoEdit()->OnGetIsDisabled()); });
    EXPECT_FALSE(std::filesystem::exists(sim::kvo::WallpaperFile()));

    // Photo Select: the only stick opens at once as a picker.
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(ShowsClass<PhotoMultiView>());
    set.WithGui([&] {
        EXPECT_TRUE(Find<PhotoMultiView>()->ChoosingFramePicture);
        EXPECT_TRUE(Find<PhotoMultiView>()->PickerTitle()->OnGetVisible());
    });
    ASSERT_TRUE(WaitUntil([&] { return GridName() == "a.jpg"; }));
    ASSERT_TRUE(Press(kRight));
    ASSERT_TRUE(WaitUntil([&] { return GridName() == "b.jpg"; }));
    // While the copy is on its way the grid asks for a thumbnail again, whose
    // answer comes only after the setup page is back.
    sim::kvo::HoldAnswers(true);
    ASSERT_TRUE(Press(kOk));
    set.WithGui([] { EXPECT_TRUE(MainApp::TheMediaWrapper()->RequestMetadata(0)); });
    sim::kvo::HoldAnswers(false);

    // The copy done, the setup page is back and offers to edit the viewer's picture.
    ASSERT_TRUE(GoneClass<PhotoMultiView>());
    ASSERT_TRUE(WaitUntil([] { return Open<PhotoFrameSetup>() != nullptr; }));
    EXPECT_EQ(std::filesystem::file_size(sim::kvo::WallpaperFile()), 200u);
    set.WithGui([&] {
        EXPECT_FALSE(Open<PhotoFrameSetup>()->PhotoEdit()->OnGetIsDisabled());
        EXPECT_EQ(MainApp::TheWrapper()->OnGetWallpaperOrientation(), 0);
    });
    // The late answer leaves the keys with the page.
    ASSERT_TRUE(WaitUntil([] { return sim::kvo::Pending() == 0; }));
    ASSERT_TRUE(Press(kDown));
    set.WithGui([&] {
        auto* page = Open<PhotoFrameSetup>();
        EXPECT_EQ(page->OnGetFocus(), page->PhotoEdit());
    });
}

// A screen that the quick menu opens over the photo viewer takes the place of the viewer's banner.
TEST_F(HomeServerTest, QuickMenuScreenOverThePhotoViewerHidesItsBanner) {
    Write("usba/a.jpg", kvo::media::EncodeJpeg(kvo::media::Gradient(320, 240, 0xFF1020E0, 0xFF1020C0)));
    PowerOn();
    OpenFromMenu(&MediaDeviceSelectDialog::JqClass, 2);
    ASSERT_TRUE(ShowsClass<PhotoMultiView>());
    ASSERT_TRUE(WaitUntil([&] { return GridName() == "a.jpg"; }));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] {
        auto* viewer = Open<MediaPlayer::PhotoSingleView>();
        return viewer && viewer->BannerVisible();
    }));
    ASSERT_TRUE(Press(kQuick));
    ASSERT_TRUE(Shows(WinIDs::WIN_ID_QuickMenu));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Press(kDown)); // the background music row
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Open<QuickMenu::BgMusicMenu>() != nullptr; }));
    set.WithGui([&] {
        auto* viewer = Open<MediaPlayer::PhotoSingleView>();
        ASSERT_NE(viewer, nullptr);
        EXPECT_FALSE(viewer->BannerVisible());
    });
}

} // namespace
} // namespace media_player_test
