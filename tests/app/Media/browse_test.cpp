// The library stand-in over fixture folders, seen through the wrapper's browse chain: what a
// folder lists for each format and in which order, that answers come only later and once,
// that no name leads out of its medium, metadata, and that every handle comes back once.
#include "tests/app/Media/media_fixture.h"

#include "app/Frame/FrameState.h"

#include <filesystem>

namespace media_test {
namespace {

using Media::MediaItem;

class BrowseTest : public MediaTest {
protected:
    // The titles and types of the rows the browser shows now.
    std::vector<std::pair<std::string, uint16_t>> Rows() {
        std::vector<std::pair<std::string, uint16_t>> rows;
        for (int32_t i = 0; i < wrapper->GetMediaItemCount(); ++i) {
            MediaItem* item = wrapper->GetMediaItem(i);
            rows.emplace_back(item ? Ansi(item->Title) : "(null)", item ? item->Type : 99);
        }
        return rows;
    }
};

TEST_F(BrowseTest, AFolderListsItsFormatFoldersFirstThenByNameWhateverTheCase) {
    File("stick/b.mp3");
    File("stick/a.wav");
    File("stick/C.wav");
    File("stick/c.jpg", Png(4, 3));
    File("stick/Album/x.mp3");
    File("stick/zz/y.mp3");
    File("stick/.hidden.mp3");
    File("stick/notes.txt");
    Start();
    ASSERT_EQ(wrapper->GetMediumCount(), 1);

    struct Case {
        uint16_t format;
        std::vector<std::pair<std::string, uint16_t>> rows;
    };
    const Case cases[] = {
        {1,
         {{"Album", MediaItem::kFolder},
          {"zz", MediaItem::kFolder},
          {"a.wav", MediaItem::kMusic},
          {"b.mp3", MediaItem::kMusic},
          {"C.wav", MediaItem::kMusic}}},
        {2, {{"Album", MediaItem::kFolder}, {"zz", MediaItem::kFolder}, {"c.jpg", MediaItem::kPicture}}},
        {3, {{"Album", MediaItem::kFolder}, {"zz", MediaItem::kFolder}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        wrapper->RequestBrowseMedium(0, c.format);
        // Nothing is answered inside the request: row 0 is the "Loading" row meanwhile.
        EXPECT_FALSE(wrapper->IsBrowseDataReady());
        EXPECT_EQ(wrapper->GetMediaItem(0), nullptr);
        EXPECT_EQ(Ansi(wrapper->OnGetBrowseCurrent()->GetItemAtAbsolute(0)->Caption), "Loading");
        EXPECT_EQ(Pump(), 1);
        EXPECT_TRUE(wrapper->IsBrowseDataReady());
        // The medium's count (every entry) shrinks to what the page brought.
        EXPECT_EQ(Rows(), c.rows);
    }
    EXPECT_EQ(sim::kvo::BrowseRequests().size(), 3u);
}

TEST_F(BrowseTest, NoFolderNameLeadsOutOfItsMedium) {
    File("outside/secret.mp3");
    File("stick/song.mp3");
    Folder("stick/Away");
    std::filesystem::remove(std::filesystem::path(Root()) / "stick/Away");
    std::filesystem::create_directory_symlink(std::filesystem::path(Root()) / "outside",
                                              std::filesystem::path(Root()) / "stick/Away");
    Start();
    // Media are the sub-folders; pick the stick.
    int32_t stick = -1;
    for (int32_t i = 0; i < wrapper->GetMediumCount(); ++i)
        if (Ansi(wrapper->GetMedium(i)->Name) == "stick")
            stick = i;
    ASSERT_GE(stick, 0);
    wrapper->RequestBrowseMedium(stick, 1);
    Pump();
    ASSERT_EQ(Rows().size(), 2u);
    MediaItem* away = wrapper->GetMediaItem(0);
    ASSERT_EQ(Ansi(away->Title), "Away");
    wrapper->RequestBrowseFolder(away->Uri, 1);
    Pump();
    EXPECT_TRUE(wrapper->IsBrowseDataReady());
    EXPECT_EQ(wrapper->GetMediaItemCount(), 0);
}

TEST_F(BrowseTest, MetadataArrivesLaterAsAReadyEventWithTheDateReadable) {
    File("stick/pic.png", Png(640, 360));
    File("stick/tune.mp3");
    Start();
    wrapper->RequestBrowseMedium(0, 2);
    Pump();
    ASSERT_EQ(wrapper->GetMediaItemCount(), 1);
    EXPECT_EQ(wrapper->RequestMetadata(0), 1);
    EXPECT_EQ(root->Count(&Media::MetadataReadyEvent::JqClass), 0);
    Pump();
    EXPECT_EQ(root->Count(&Media::MetadataReadyEvent::JqClass), 1);
    ASSERT_EQ(root->ready.size(), 1u);
    // The library writes "YYYY-MM-DDThh:mm:ss"; the screens get a space for the "T".
    const std::string& ready = root->ready[0];
    ASSERT_EQ(ready.size(), std::string("pic.png|2026-01-01 00:00:00|640 x 360").size()) << ready;
    EXPECT_EQ(ready.substr(0, 8), "pic.png|");
    EXPECT_EQ(ready[18], ' ') << ready;
    EXPECT_EQ(ready.find('T'), std::string::npos) << ready;
    EXPECT_EQ(ready.substr(ready.size() - 9), "640 x 360");
    // Only files have metadata.
    wrapper->RequestBrowseMedium(0, 1);
    Pump();
    EXPECT_EQ(wrapper->RequestMetadata(0), 1);
    EXPECT_EQ(wrapper->RequestMetadata(5), 0);
}

TEST_F(BrowseTest, EveryRowAndPageHandleReturnsOnceWhenCollected) {
    File("stick/a.mp3");
    File("stick/b.mp3");
    File("net/medium.ini", "kind=server\nname=Den\nip=10.0.0.7\n");
    File("net/c.mp3");
    Start();
    ASSERT_EQ(wrapper->GetMediumCount(), 2);
    wrapper->RequestBrowseMedium(1, 1);
    Pump();
    for (int32_t i = 0; i < wrapper->GetMediaItemCount(); ++i)
        wrapper->GetMediaItem(i);
    // A registered server is a copy of the server row, not a second owner of its record.
    wrapper->GetMediaServerList();
    ASSERT_EQ(wrapper->GetMediaServerCount(), 1);
    wrapper->RegisterMediaServer(0);
    EXPECT_EQ(wrapper->GetMediaServer(0)->Registered, 1);
    EXPECT_EQ(Ansi(wrapper->GetMediumDetail(wrapper->GetMedium(0)->Uri)->Name), "Den");
    Unlock(wrapper);
    Unlock(root);
    rootObject = nullptr;
    JqReclaimMemory();
    EXPECT_GT(sim::kvo::DeletedRows(), 0);
    EXPECT_EQ(sim::kvo::DeletedPages(), 2); // the medium list and the one browse page
    EXPECT_EQ(sim::kvo::BadDeletes(), 0);
}

TEST_F(BrowseTest, InsertedAndRemovedMediaRefreshTheMediumList) {
    File("a/one.mp3");
    Start();
    ASSERT_EQ(wrapper->GetMediumCount(), 1);
    File("b/two.mp3");
    ASSERT_TRUE(sim::kvo::InsertMedium("b"));
    EXPECT_FALSE(sim::kvo::InsertMedium("../a")); // only folders of the content root
    EXPECT_EQ(wrapper->GetMediumCount(), 1);      // not before the library's event
    Pump();
    EXPECT_EQ(root->statusCodes, std::vector<int>{18});
    EXPECT_EQ(wrapper->GetMediumCount(), 2);
    ASSERT_TRUE(sim::kvo::RemoveMedium("a"));
    Pump();
    ASSERT_EQ(wrapper->GetMediumCount(), 1);
    EXPECT_EQ(Ansi(wrapper->GetMedium(0)->Name), "b");
}

} // namespace
} // namespace media_test
