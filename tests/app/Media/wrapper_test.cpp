// The wrapper's browse chains and event entry: late, dropped and reordered pages, the two
// chains side by side, what reaches the screens, and the play requests' playlists and commands.
#include "tests/app/Media/media_fixture.h"

#include "app/Common/Events.h"
#include "app/Overlay/Player.h"

namespace media_test {
namespace {

// Most tests begin with Stick, which leaves the medium's root listed for music: "Album" in row 0
// and "top.mp3" in row 1.
class WrapperTest : public MediaTest {
protected:
    // A stick with music in the root, in Album and in Album/Deep.
    void Stick() {
        File("stick/Album/Deep/d.mp3", testing_support::SongBytes(3, ".mp3"));
        File("stick/Album/a1.mp3", testing_support::SongBytes(3, ".mp3"));
        File("stick/Album/a2.mp3", testing_support::SongBytes(3, ".mp3"));
        File("stick/Album/a3.mp3", testing_support::SongBytes(3, ".mp3"));
        File("stick/Album/a4.mp3", testing_support::SongBytes(3, ".mp3"));
        // The picture and the video do not show in a music listing, so Album has five rows there:
        // "Deep" and four songs. The later picture and video requests use these two files.
        File("stick/Album/cover.jpg", Png(8, 8));
        File("stick/Album/clip.mp4");
        File("stick/top.mp3", testing_support::SongBytes(3, ".mp3"));
        Start();
        wrapper->RequestBrowseMedium(0, 1);
        Pump();
    }
    // Holds only while the medium's root is listed. Inside Album, row 0 is another folder, so
    // tests that need this URI again browse the medium first.
    XString AlbumUri() { return wrapper->GetMediaItem(0)->Uri; }
    // Each row must be loaded, since a pending one is null and would be dereferenced. Call it
    // after Pump, on a listing that fits in one page.
    std::vector<std::string> Titles() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < wrapper->GetMediaItemCount(); ++i)
            out.push_back(Ansi(wrapper->GetMediaItem(i)->Title));
        return out;
    }
};

TEST_F(WrapperTest, ALateFolderPageIsDroppedAndTheNextOneTaken) {
    Stick();
    const std::vector<std::string> top = {"Album", "top.mp3"};
    ASSERT_EQ(Titles(), top);
    wrapper->RequestBrowseFolder(AlbumUri(), 1);
    // The depth changes with the request, not with the arrival of the page, which is why stepping
    // back is possible while the page is pending.
    EXPECT_EQ(wrapper->GetCurrentFolderDepth(), 1);
    ASSERT_TRUE(wrapper->BrowsePreviousFolder()); // while the page is pending
    // Delivers the page of the folder that was left. It must not replace the root's rows.
    Pump();
    EXPECT_EQ(Titles(), top);
    EXPECT_TRUE(wrapper->IsInRootFolder());
    // The same folder is asked for again: dropping its late page must not cause this new one to be
    // dropped too.
    wrapper->RequestBrowseFolder(AlbumUri(), 1);
    Pump();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Deep", "a1.mp3", "a2.mp3", "a3.mp3", "a4.mp3"}));
    EXPECT_EQ(Ansi(wrapper->GetCurrentFolder()), "Album");
}

TEST_F(WrapperTest, APageTheLibraryNeverSentDoesNotCostTheNextOne) {
    Stick();
    // The first request gets no answer at all. A wrapper that simply skipped the next page to
    // arrive, taking it for the late one, would lose the good page of the second request and show
    // no rows.
    sim::kvo::DropNextPage();
    wrapper->RequestBrowseFolder(AlbumUri(), 1);
    ASSERT_TRUE(wrapper->BrowsePreviousFolder());
    wrapper->RequestBrowseFolder(AlbumUri(), 1);
    Pump();
    EXPECT_EQ(wrapper->GetMediaItemCount(), 5);
}

TEST_F(WrapperTest, PagesGoToTheChainThatAskedInWhateverOrderTheyCome) {
    Stick();
    wrapper->RequestBgmBrowse(JqNewStringAnsi("/"));
    wrapper->RequestBrowseFolder(AlbumUri(), 1);
    // Both requests are pending, and the later one is answered first. Matching pages to chains by
    // order of request would swap the two listings, 5 rows against 2.
    sim::kvo::ReversePending();
    EXPECT_EQ(Pump(), 2);
    EXPECT_EQ(wrapper->GetMediaItemCount(), 5);
    EXPECT_EQ(wrapper->GetBgmItemCount(), 2);
    EXPECT_EQ(Ansi(wrapper->GetBgmItem(1)->Title), "top.mp3");
    EXPECT_EQ(wrapper->GetBgmItem(0)->Type, Media::MediaItem::kFolder);
    // The record is not cleared after Stick, so the three updates include the one from the listing
    // made there.
    EXPECT_EQ(root->Count(&Media::DataListUpdateEvent::JqClass), 3);
}

TEST_F(WrapperTest, BackAtTheRootFolderNothingChanges) {
    Stick();
    EXPECT_FALSE(wrapper->BrowsePreviousFolder());
    EXPECT_EQ(wrapper->GetCurrentFolderDepth(), 0);
    EXPECT_EQ(wrapper->GetMediaItemCount(), 2);
}

TEST_F(WrapperTest, LibraryEventsReachTheScreensAsTheirKindSays) {
    Stick();
    // Browsing in Stick has already recorded events, which would upset the checks for empty lists
    // below.
    root->dispatched.clear();
    root->broadcast.clear();
    auto broadcast = [&](Core::Event* e) { return root->Broadcast(e); };
    // A metadata or picture event without its row is dropped, not a halt.
    EXPECT_NE(broadcast(JqNew<Media::MetadataEvent>()), nullptr);
    EXPECT_NE(broadcast(JqNew<Media::PictureEvent>()), nullptr);
    // The renderer is off: its events reach no screen.
    EXPECT_NE(broadcast(JqNew<Events::DMRStatusEvent>()), nullptr);
    EXPECT_TRUE(root->dispatched.empty());
    // Status events go down the focus path; controller events on to every screen.
    auto* status = JqNew<Events::StatusEvent>();
    status->Code = 27;
    EXPECT_NE(broadcast(status), nullptr);
    EXPECT_EQ(root->statusCodes, std::vector<int>{27});
    // Null means that the wrapper left the event. This one and the plain event after it are the
    // two that the broadcast record holds at the end.
    EXPECT_EQ(broadcast(JqNew<Media::DmcEvent>()), nullptr);
    EXPECT_EQ(broadcast(JqNew<Core::Event>()), nullptr);
    EXPECT_EQ(root->broadcast.size(), 2u);
}

TEST_F(WrapperTest, AtMostEightServersAreRegistered) {
    for (int i = 0; i < 10; ++i)
        File("s" + std::to_string(i) + "/medium.ini", "kind=server\nname=S" + std::to_string(i) + "\n");
    Start();
    wrapper->GetMediaServerList();
    ASSERT_EQ(wrapper->GetMediaServerCount(), 10);
    // All ten are tried in order, so indexes 0 to 7 fill the eight places, and 8 is the first one
    // refused.
    for (int i = 0; i < 10; ++i)
        wrapper->RegisterMediaServer(i);
    EXPECT_EQ(wrapper->GetRegisteredServerCount(), 8);
    EXPECT_EQ(wrapper->GetMediaServer(7)->Registered, 1);
    EXPECT_EQ(wrapper->GetMediaServer(8)->Registered, 0);
    wrapper->UnRegisterMediaServer(0);
    EXPECT_EQ(wrapper->GetMediaServer(0)->Registered, 0);
}

TEST_F(WrapperTest, PlayRequestsMakeTheirPlaylistAndSendTheirCommands) {
    Stick();
    wrapper->RequestBrowseFolder(AlbumUri(), 1);
    Pump();
    // The 4th file of the folder (row 4 after the "Deep" folder) in the current-folder mode.
    wrapper->RequestPlay(wrapper->GetMediaItem(4), 5);
    ASSERT_EQ(sim::kvo::Commands().size(), 1u);
    EXPECT_EQ(sim::kvo::Commands()[0].command, 38);
    EXPECT_EQ(sim::kvo::Commands()[0].a, 1);
    // Argument b counts from one and skips folders: row 4 is the fourth song, because "Deep" takes
    // row 0. The playlist's own UID for the same song counts from zero and is 3.
    EXPECT_EQ(sim::kvo::Commands()[0].b, 4);
    EXPECT_EQ(wrapper->GetPlaylistTotal(), 4);
    EXPECT_EQ(wrapper->GetPlaylistCurUID(), 3);
    EXPECT_EQ(Ansi(wrapper->GetPlaylistCurrent()->Title), "a4.mp3");
    // The status event and the playing URI are checked only after the library's queued answers
    // have been delivered.
    Pump();
    EXPECT_EQ(root->statusCodes.back(), 3);
    EXPECT_EQ(sim::kvo::PlayingUri(), Ansi(wrapper->GetMediaItem(4)->Uri));
    auto* info = JqNew<Overlay::PlaybackInfo>();
    wrapper->GetPlaybackInfo(info);
    // The playback record counts from one, so UID 3 appears here as 4.
    EXPECT_EQ(info->Info.CurrentItem, 4u);
    EXPECT_EQ(Ansi(info->Title), "a4.mp3");

    // A picture playlist sends nothing; the slideshow decodes.
    const size_t sent = sim::kvo::Commands().size();
    // Later checks compare with the number of commands sent so far, since the record keeps growing
    // through the test.
    wrapper->RequestBrowseMedium(0, 2);
    Pump();
    wrapper->RequestBrowseFolder(AlbumUri(), 2);
    Pump();
    wrapper->RequestPlay(wrapper->GetMediaItem(1), 5);
    EXPECT_EQ(sim::kvo::Commands().size(), sent);
    // The folder holds one picture, so the playlist has one entry: songs and the video are left
    // out.
    EXPECT_EQ(wrapper->GetPlaylistTotal(), 1);

    // A video file alone: play at once; the preview refuses anything but video.
    wrapper->RequestBrowseMedium(0, 3);
    Pump();
    wrapper->RequestBrowseFolder(AlbumUri(), 3);
    Pump();
    wrapper->RequestPlay(wrapper->GetMediaItem(1), 4);
    // Mode 4 plays the one file, and a single command is sent, without the command 38 that the
    // music playlist needed.
    ASSERT_EQ(sim::kvo::Commands().size(), sent + 1);
    EXPECT_EQ(sim::kvo::Commands().back().command, 3);
    EXPECT_EQ(wrapper->GetCurPlaylistMode(), 4);
    wrapper->RequestBrowseMedium(0, 1);
    Pump();
    // In the music listing of the root, row 1 is "top.mp3", so the preview sends nothing and the
    // command count stays.
    wrapper->RequestMoviePreviewPlay(wrapper->GetMediaItem(1), 4);
    EXPECT_EQ(sim::kvo::Commands().size(), sent + 1);
    // No custom playlist exists: mode 1 is refused, not followed into nothing.
    wrapper->SetPlaylist(1, nullptr, nullptr);
    // Still the mode of the video request: a refused mode leaves the playlist as it was. Mode 6 is
    // out of range and halts instead.
    EXPECT_EQ(wrapper->GetCurPlaylistMode(), 4);
    EXPECT_PANIC(wrapper->SetPlaylist(6, nullptr, nullptr), "Invalid playmode");
}

TEST_F(WrapperTest, BackgroundMusicStopsOnlyWhenItWasStarted) {
    Stick();
    // Nothing has been started yet, so no stop command may go out.
    wrapper->RequestBgmStop();
    EXPECT_TRUE(sim::kvo::Commands().empty());
    wrapper->RequestBgmBrowse(JqNewStringAnsi("/"));
    Pump();
    // Row 1 is "top.mp3". It is the first song after the folder, which is why argument b is 1
    // below.
    wrapper->SetBgmPlaylist(5, wrapper->GetBgmItem(1));
    EXPECT_TRUE(wrapper->IsBgmSelected());
    wrapper->RequestBgmPlay();
    // A copy, so the stop requests that follow do not change what is checked here.
    const auto commands = sim::kvo::Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].command, 38);
    EXPECT_EQ(commands[0].b, 1);
    EXPECT_EQ(commands[1].command, 3);
    wrapper->RequestBgmStop();
    // The second stop finds nothing running. The total of 3 is the two commands from before plus a
    // single stop.
    wrapper->RequestBgmStop();
    EXPECT_EQ(sim::kvo::Commands().size(), 3u);
    // Clears the selection and takes the background chain back to its root folder.
    wrapper->BgmReset();
    EXPECT_FALSE(wrapper->IsBgmSelected());
    EXPECT_TRUE(wrapper->IsInBgmRootFolder());
}

} // namespace
} // namespace media_test
