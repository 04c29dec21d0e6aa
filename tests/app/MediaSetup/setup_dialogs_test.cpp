// The volume-cap step, the controller list, the server list, the device information and the
// wallpaper's delete question.
#include "app/Media/DataModel.h"
#include "app/MediaPlayer/DeviceDialogs.h"
#include "app/MediaPlayer/MaxVolume.h"
#include "app/MediaPlayer/MediaSetup.h"
#include "app/MediaPlayer/PhotoFrameSetup.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "tests/app/MediaSetup/media_setup_fixture.h"

#include <filesystem>

namespace binding_test {
namespace {

using namespace MediaPlayer;

using SetupDialogsTest = MediaSetupTest;

// The step runs in install mode, and that flag decides where it leads back to: to the access
// control question here, to the renderer page in the next test, which leaves the flag alone. Right
// writes the setting at once, while the library keeps its -1 until OK.
TEST_F(SetupDialogsTest, VolumeStepHandsTheCapToTheLibraryAndReturnsToThePage) {
    W()->OnSetMax_Volume_Setup(40);
    W()->OnSetIsMediaRenderInstallation(1);
    auto* d = Open<MaximumVolumeSetupDialog>(-1, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Button()->OnGetValue(), 40);
    EXPECT_EQ(d->OnGetPrevState(), &AccessControlSelectDialog::JqClass);
    Press(d, 7);
    EXPECT_EQ(W()->OnGetMax_Volume_Setup(), 41);
    EXPECT_EQ(sim::kvo::MaxVolume(), -1) << "only OK passes it on";
    Press(d, 1);
    EXPECT_EQ(sim::kvo::MaxVolume(), 41);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_NE(Find<MediaRenderSetupMenu>(), nullptr);
}

// The dialog opens at the top of the range, so Right has nowhere to go. Both the button and the
// stored setting must stay at 100 and not become 101 or wrap.
TEST_F(SetupDialogsTest, VolumeArrowsStayWithinTheRange) {
    W()->OnSetMax_Volume_Setup(100);
    auto* d = Open<MaximumVolumeSetupDialog>(-1, Constants::MSG_FROM_MENUSYSTEM);
    EXPECT_EQ(d->OnGetPrevState(), &MediaRenderSetupMenu::JqClass);
    Press(d, 7);
    EXPECT_EQ(d->Button()->OnGetValue(), 100);
    EXPECT_EQ(W()->OnGetMax_Volume_Setup(), 100);
}

// The three controllers cover the cases Done has to write: one newly ticked, one unticked that was
// allowed before, and one left alone. They are told apart by hardware address when the result is
// checked.
TEST_F(SetupDialogsTest, ControllerListDoneRegistersWhatIsTicked) {
    sim::kvo::AddController("Phone", "00:00:00:00:00:01", "10.0.0.1", false);
    sim::kvo::AddController("Tablet", "00:00:00:00:00:02", "10.0.0.2", true);
    sim::kvo::AddController("Laptop", "00:00:00:00:00:03", "10.0.0.3", false);
    // In install mode Done leads on to the volume step. Without the flag it goes back to the
    // controller page, as the next test shows.
    W()->OnSetIsMediaRenderInstallation(1);
    auto* d = Open<SelectMediaControllerDialog>(-1, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->OnGetFocus(), d->List());
    // OK toggles the focused row and the focus stays in the list, so Down then reaches the second
    // row. Right leaves the list for the Done button.
    Press(d, 1); // ticks the first row
    Press(d, 5);
    Press(d, 1); // unticks the second
    Press(d, 7);
    EXPECT_EQ(d->OnGetFocus(), d->DoneButton());
    Press(d, 1);
    EXPECT_TRUE(sim::kvo::ControllerAllowed("00:00:00:00:00:01"));
    EXPECT_FALSE(sim::kvo::ControllerAllowed("00:00:00:00:00:02"));
    EXPECT_FALSE(sim::kvo::ControllerAllowed("00:00:00:00:00:03"));
    EXPECT_FALSE(IsOpen(d));
    EXPECT_NE(Find<MaximumVolumeSetupDialog>(), nullptr);
}

TEST_F(SetupDialogsTest, ControllerListFromThePageReturnsThereAndDeletesTheFocusedRow) {
    sim::kvo::AddController("Phone", "00:00:00:00:00:01", "10.0.0.1", true);
    sim::kvo::AddController("Tablet", "00:00:00:00:00:02", "10.0.0.2", true);
    // Access control has to be on before the page opens, because the row that opens the list is
    // disabled while it is off.
    W()->OnSetDMC_AccessControl(1);
    auto* page = OpenPage<MediaControllerSetupMenu>();
    page->OnSetFocus(page->Row(MediaControllerSetupMenu::kSelectController));
    Press(page, 1);
    auto* d = Find<SelectMediaControllerDialog>();
    ASSERT_NE(d, nullptr);
    // Key 22 removes the focused row, here the first one. The library loses the controller right
    // away, without waiting for Done, and the list shrinks from two rows to one.
    Press(d, 22);
    EXPECT_EQ(sim::kvo::ControllerMacs(), std::vector<std::string>{"00:00:00:00:00:02"});
    EXPECT_EQ(d->List()->OnGetItemNum(), 1);
    Press(d, 7);
    Press(d, 1);
    EXPECT_NE(Find<MediaControllerSetupMenu>(), nullptr);
    // Done after a deletion must still keep the tick of the row that is left.
    EXPECT_TRUE(sim::kvo::ControllerAllowed("00:00:00:00:00:02"));
}

TEST_F(SetupDialogsTest, ServerListDoneGoesToThePlayerPage) {
    auto* d = Open<MediaServerSetupDialog>(-1, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(d, nullptr);
    // Right reaches Done as in the controller list, but this Done opens the player page.
    Press(d, 7);
    EXPECT_EQ(d->OnGetFocus(), d->DoneButton());
    Press(d, 1);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_NE(Find<MediaPlayerSetupMenu>(), nullptr);
}

TEST_F(SetupDialogsTest, DeviceInformationShowsAnAddressForServersOnly) {
    std::filesystem::create_directories(content_.path() + "/stick");
    std::filesystem::create_directories(content_.path() + "/nas");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the library looks at the folder. The ini makes this folder a server; the stick has
    // none.
    std::ofstream(content_.path() + "/nas/medium.ini") << "kind=server\nname=NAS\nip=10.0.0.9\n";
    sim::kvo::SetContentRoot(content_.path());
    Media::MediaWrapper* media = MainApp::TheMediaWrapper();
    // The list is marked as changed once both folders exist and the content root is set, so that
    // the count that follows takes them in.
    media->MediumList()->OnSetChanged(true);
    ASSERT_EQ(media->GetMediumCount(), 2);
    struct Case {
        std::string name;
        bool address;
    };
    for (const Case& c : {Case{"NAS", true}, Case{"stick", false}}) {
        Media::MediumDevice* medium = nullptr;
        // The medium is looked up by name, so the test does not depend on the order in which the
        // library lists the folders. If nothing matches, the pointer stays null and the check
        // below stops the test.
        for (int32_t i = 0; i < media->GetMediumCount(); ++i)
            if (Str(media->GetMedium(i)->Name) == c.name)
                medium = media->GetMedium(i);
        ASSERT_NE(medium, nullptr) << c.name;
        // The dialog gets no parameter and shows the current medium, so this must come before it
        // is opened.
        media->SetCurMedium(medium);
        auto* d = Open<DmsDeviceInfo>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Str(d->NameValue()->OnGetText()), c.name);
        EXPECT_EQ(d->AddressValue()->OnGetVisible(), c.address) << c.name;
        if (c.address) {
            EXPECT_EQ(Str(d->AddressValue()->OnGetText()), "10.0.0.9");
        }
        // The wait also clears the screen for the second case, which then opens a dialog of its
        // own.
        Wait(60000);
        EXPECT_FALSE(IsOpen(d)) << "it closes after a minute without a key";
    }
}

TEST_F(SetupDialogsTest, DeleteQuestionOpensOnNoAndYesDeletesTheViewersPicture) {
    UserWallpaper();
    W()->OnSetWallpaperOrientation(90);
    auto* page = OpenPage<PhotoFrameEdit>();
    ASSERT_NE(page, nullptr);
    page->OnSetFocus(page->DeleteItem());
    Press(page, 1);
    // The question opens inside the page and becomes its focus, so it is fetched from there and
    // the keys below still go to the page. Index 0 is Yes and 1 is No.
    auto* d = JqCast<DeletePhotoFramePhotoDialog>(page->OnGetFocus());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Choice()->CurrentIndex(), 1) << "it opens on No";
    // OK on No must leave the file alone and put the focus back on the delete item, which is why
    // the next OK asks again without setting the focus.
    Press(page, 1);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_TRUE(std::filesystem::exists(sim::kvo::WallpaperFile()));
    EXPECT_EQ(page->OnGetFocus(), page->DeleteItem());

    Press(page, 1);
    d = JqCast<DeletePhotoFramePhotoDialog>(page->OnGetFocus());
    ASSERT_NE(d, nullptr);
    Press(page, 6);
    EXPECT_EQ(d->Choice()->CurrentIndex(), 0);
    Press(page, 1);
    EXPECT_FALSE(std::filesystem::exists(sim::kvo::WallpaperFile()));
    // Deleting also resets the angle from 90 to 0, so a later picture does not inherit the turn.
    // With no picture left, both items become disabled while the page stays open.
    EXPECT_EQ(W()->OnGetWallpaperOrientation(), 0);
    EXPECT_TRUE(page->RotateItem()->OnGetIsDisabled());
    EXPECT_TRUE(page->DeleteItem()->OnGetIsDisabled());
}

} // namespace
} // namespace binding_test
