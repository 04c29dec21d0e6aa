// The paged container sources: which page a row asks for, the "Loading" row and the single
// request, pages that come out of order, a page shorter than announced, an empty folder, the
// chooser of a medium, and the misuse the playlist sources stop on.
#include "tests/app/Media/media_fixture.h"

#include <chrono>
#include <filesystem>

namespace media_test {
namespace {

using Media::ContainerDataItem;
using Media::ContainerDataSource;

// Tests either build a detached source with Source, to look at single requests, or browse through
// the wrapper and read rows with TitleAt.
class SourcesTest : public MediaTest {
protected:
    // A source under a folder row that announces count entries (no such folder exists).
    ContainerDataSource* Source(int32_t count, bool paging) {
        // The announced count and the paging flag are enough to choose a page, so a case can use
        // 70000 rows without a file on disk.
        auto* folder = JqNew<ContainerDataItem>();
        folder->Uri = JqNewStringAnsi("/media/usba/none");
        folder->Count = count;
        folder->SupportsPaging = paging;
        auto* source = JqNew<Media::MusicContainerDataSource>();
        source->OnSetParent(folder);
        return source;
    }
    // "(null)" stands for a row past the end as well as one whose page is still to come. Reading a
    // row can itself request its page, so a call made only for that effect is not redundant.
    std::string TitleAt(int32_t index) {
        Media::MediaItem* item = wrapper->GetMediaItem(index);
        return item ? Ansi(item->Title) : "(null)";
    }
};

TEST_F(SourcesTest, ARowAsksForThePageThatHoldsIt) {
    Start();
    struct Case {
        int32_t count;
        bool paging;
        int32_t index;
        int32_t start, size;
    };
    // With paging, the start is the index rounded down to a multiple of 256: row 999 gives 3 * 256
    // = 768. The size stays 256 there although only 232 rows remain, but a list of 200 is asked
    // for whole. Without paging the block is 65536 rows, so row 66000 starts at 65536, while a
    // list of 65535 still fits in one request.
    const Case cases[] = {
        {1000, true, 0, 0, 256},         {1000, true, 300, 256, 256}, {1000, true, 999, 768, 256},
        {200, true, 150, 0, 200},        {256, true, 255, 0, 256},    {70000, false, 66000, 65536, 65536},
        {65535, false, 65000, 0, 65535}, {300, false, 299, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " at " + std::to_string(c.index));
        // Clears the recorded requests, so that the single one found below belongs to this case's
        // source.
        sim::kvo::Reset();
        ContainerDataSource* source = Source(c.count, c.paging);
        EXPECT_EQ(source->GetItemAtAbsolute(c.index), Media::LoadingDataItem());
        // Asked again while pending: still "Loading", no second request.
        EXPECT_EQ(source->GetItemAtAbsolute(c.index), Media::LoadingDataItem());
        const auto requests = sim::kvo::BrowseRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].format, 1);
        EXPECT_EQ(requests[0].start, c.start);
        EXPECT_EQ(requests[0].count, c.size);
    }
}

TEST_F(SourcesTest, PagesThatComeOutOfOrderShowTheRowsOfTheirOwnRange) {
    // 600 rows make three pages: 0 to 255, 256 to 511 and 512 to 599.
    Files("stick/Big", 600, "mp3");
    Start();
    wrapper->RequestBrowseMedium(0, 1);
    // The medium's page must arrive before row 0 can give the folder's URI for the next request.
    Pump();
    ASSERT_EQ(TitleAt(0), "Big");
    wrapper->RequestBrowseFolder(wrapper->GetMediaItem(0)->Uri, 1);
    Pump();
    ASSERT_EQ(wrapper->GetMediaItemCount(), 600);
    EXPECT_EQ(TitleAt(0), "f0000.mp3");
    // The cursor wraps to the last row: that page is the second to arrive.
    EXPECT_EQ(TitleAt(599), "(null)");
    // Delivers the page at 512, which the read of row 599 asked for. The middle page has not been
    // requested yet, so row 300 is still null and its read sends that request.
    Pump();
    EXPECT_EQ(TitleAt(599), "f0599.mp3");
    EXPECT_EQ(TitleAt(300), "(null)");
    Pump();
    EXPECT_EQ(TitleAt(300), "f0300.mp3");
    // Rows 511 and 512 lie on either side of a page border. They show that the page that came last
    // neither overwrote nor shifted the one that came before it.
    EXPECT_EQ(TitleAt(511), "f0511.mp3");
    EXPECT_EQ(TitleAt(512), "f0512.mp3");
    EXPECT_EQ(wrapper->GetMediaItemCount(), 600);
    const auto requests = sim::kvo::BrowseRequests();
    ASSERT_EQ(requests.size(), 4u);
    // Requests 0 and 1 are the medium's page and the folder's first page. The next two follow the
    // order in which rows were read, not the order of the pages.
    EXPECT_EQ(requests[2].start, 512);
    EXPECT_EQ(requests[3].start, 256);
}

TEST_F(SourcesTest, AFolderIsScannedOnceForAllItsPagesUntilItChanges) {
    Files("stick/Big", 600, "mp3");
    // Brought from elsewhere: the folder last changed an hour ago.
    const std::string big = Root() + "/stick/Big";
    // Adding a file later sets the folder's time to the present. With an hour between the two, the
    // change cannot be lost in the file system's time resolution.
    std::filesystem::last_write_time(big, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    Start();
    wrapper->RequestBrowseMedium(0, 1);
    Pump();
    // Kept as text of its own, because the folder is opened a second time after the medium has
    // been browsed anew.
    const std::string folder = Ansi(wrapper->GetMediaItem(0)->Uri);
    wrapper->RequestBrowseFolder(JqNewStringAnsi(folder.c_str()), 1);
    Pump();
    // Taken after the first page, so that only scans made for further pages would raise it.
    const int scans = sim::kvo::FolderScans();
    // Row 512 shares its page with row 599, which is loaded by then, so the three reads need two
    // further pages.
    for (int32_t row : {300, 599, 512}) {
        TitleAt(row);
        Pump();
    }
    EXPECT_EQ(TitleAt(599), "f0599.mp3");
    EXPECT_EQ(TitleAt(300), "f0300.mp3");
    EXPECT_EQ(sim::kvo::FolderScans(), scans) << "a page scanned the folder again";
    // A file added: the folder is read anew.
    File("stick/Big/a new one.mp3");
    // The chain starts again from the medium to open the folder afresh. The new name sorts before
    // "f0000.mp3" and so becomes row 0 of 601.
    wrapper->RequestBrowseMedium(0, 1);
    Pump();
    wrapper->RequestBrowseFolder(JqNewStringAnsi(folder.c_str()), 1);
    Pump();
    EXPECT_EQ(wrapper->GetMediaItemCount(), 601);
    EXPECT_EQ(TitleAt(0), "a new one.mp3");
    EXPECT_GT(sim::kvo::FolderScans(), scans);
}

TEST_F(SourcesTest, APageShorterThanAnnouncedEndsTheList) {
    Files("stick/Few", 10, "mp3");
    Start();
    wrapper->RequestBrowseMedium(0, 1);
    Pump();
    // Set only after the medium's page has arrived, so that it is the folder's page that gets cut
    // from 10 rows to 7.
    sim::kvo::ShortenNextPage(7);
    wrapper->RequestBrowseFolder(wrapper->GetMediaItem(0)->Uri, 1);
    Pump();
    // The count follows the rows delivered, not the 10 announced, so row 7 is now past the end
    // instead of pending.
    EXPECT_EQ(wrapper->GetMediaItemCount(), 7);
    EXPECT_EQ(TitleAt(6), "f0006.mp3");
    EXPECT_EQ(TitleAt(7), "(null)");
}

TEST_F(SourcesTest, AnEmptyFolderIsReportedToTheScreensOnce) {
    Folder("stick/Empty");
    File("stick/a.mp3");
    Start();
    wrapper->RequestBrowseMedium(0, 1);
    Pump();
    // Browsing the medium may already have sent updates, so the test compares with this number
    // rather than with zero.
    const int updates = root->Count(&Media::DataListUpdateEvent::JqClass);
    wrapper->RequestBrowseFolder(wrapper->GetMediaItem(0)->Uri, 1);
    // There is no Pump here: the empty result is known at once, without a request to the library.
    // Reading three rows must not repeat the update event.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(wrapper->GetMediaItem(i), nullptr);
    EXPECT_EQ(root->Count(&Media::DataListUpdateEvent::JqClass), updates + 1);
    EXPECT_TRUE(sim::kvo::BrowseRequests().size() == 1u); // the medium's page only
    EXPECT_EQ(wrapper->GetMediaItemCount(), 0);
}

TEST_F(SourcesTest, TheChooserShowsOnlyTheKindsOnTheMedium) {
    File("stick/Trip/a.jpg", Png(2, 2));
    File("stick/b.png", Png(2, 2));
    Start();
    auto* chooser = JqNew<Media::MediaTopDataSource>();
    chooser->OnSetParent(wrapper->MediumList()->GetItemAtAbsolute(0));
    // Pictures in a subfolder and in the medium's root make one row together, and kinds that are
    // absent get none.
    ASSERT_EQ(chooser->OnGetCount(), 1);
    EXPECT_EQ(Ansi(chooser->GetItemAtAbsolute(0)->Caption), "Picture");
    File("stick/c.mp3");
    // Marks the source as changed so that the new song is counted. Music takes row 0, ahead of the
    // picture row.
    chooser->OnSetChanged(true);
    EXPECT_EQ(chooser->OnGetCount(), 2);
    EXPECT_EQ(Ansi(chooser->GetItemAtAbsolute(0)->Caption), "Music");
}

TEST_F(SourcesTest, AMediumRowLeadsToTheChooser) {
    File("stick/a.mp3");
    // The ini file makes this folder a server, while the stick without one is listed as USB.
    File("den/medium.ini", "kind=server\nname=Den\nip=192.168.1.5\n");
    Start();
    ASSERT_EQ(wrapper->GetMediumCount(), 2);
    auto* server = JqCast<Media::ServerTopDataItem>(wrapper->MediumList()->GetItemAtAbsolute(0));
    auto* usb = JqCast<Media::UsbTopDataItem>(wrapper->MediumList()->GetItemAtAbsolute(1));
    ASSERT_NE(server, nullptr);
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(server->DataSourceClass, &Media::MediaTopDataSource::JqClass);
    EXPECT_EQ(Ansi(server->IpAddr), "192.168.1.5");
    EXPECT_EQ(wrapper->GetMedium(0)->Type, Media::MediumDevice::kServer);
    EXPECT_EQ(wrapper->GetMedium(1)->Type, Media::MediumDevice::kUsb);
    EXPECT_EQ(Ansi(wrapper->GetMediumDetail(usb->Uri)->Name), "stick");
    // Only the whole URI finds a medium.
    EXPECT_EQ(wrapper->GetMediumDetail(JqNewStringAnsi("/media/usb")), nullptr);
}

TEST_F(SourcesTest, FactoriesAndPlaylistModesStopOnMisuse) {
    Start();
    // This data source hides the fixture's member of the same name for the rest of the test.
    auto* root = JqNew<Media::RootDataSource>();
    EXPECT_PANIC(root->CreateRoot(&Media::MusicDataItem::JqClass, nullptr, nullptr, 0, 0, 0, nullptr),
                 "root class invalid");
    EXPECT_PANIC(root->CreateContainer(nullptr, nullptr, 0, 0, 0, 0), "container class invalid");
    EXPECT_PANIC(root->CreateItem(nullptr, nullptr, 0), "item class invalid");
    auto* page = JqNew<Media::DataItemList>();
    // Only the count is set, so valid indexes are 0 and 1. The two checks hit the first index
    // outside on either side, and their messages differ.
    page->Count = 2;
    EXPECT_PANIC(page->GetObjectAt(-1), "Index out of bounds");
    EXPECT_PANIC(page->GetObjectAt(2), "Index exceeds number of objects in the list");

    auto* folder = JqNew<ContainerDataItem>();
    auto* file = JqNew<Media::MusicDataItem>();
    struct Case {
        uint16_t mode;
        Media::DataItem* row;
        const char* panic;
    };
    // Modes 1 to 5 are in range, so 0 and 6 fail before the row matters. Mode 2 takes no row, 3
    // and 5 need a container, and 4 needs a file. A null row is no container either, as mode 5
    // shows.
    const Case cases[] = {
        {0, nullptr, "Invalid playlist mode"},          {6, nullptr, "Invalid playlist mode"},
        {2, file, "DataItem should be null"},           {3, file, "DataItem should be a container"},
        {5, nullptr, "DataItem should be a container"}, {4, folder, "DataItem should be a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new list for each case, since a list accepts its mode only once.
        auto* list = JqNew<Media::MusicPlaylistDataSource>();
        EXPECT_PANIC(list->Initialize(c.mode, c.row, nullptr), c.panic);
    }
    auto* list = JqNew<Media::MusicPlaylistDataSource>();
    // A valid pair of mode and row. Setting mode 5 afterwards halts although 5 is itself a valid
    // mode, and a folder is refused as an entry.
    list->Initialize(4, file, nullptr);
    EXPECT_PANIC(list->OnSetPlaylistMode(5), "Can only set playlist mode once");
    EXPECT_PANIC(list->Insert(folder, nullptr, nullptr), "Cannot add container to list");
}

} // namespace
} // namespace media_test
