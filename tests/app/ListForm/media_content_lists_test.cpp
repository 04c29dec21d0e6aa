// The media content list and the photo grid over the wrapper's browse chain and the library
// stand-in: the preview that waits for the focus to rest (manual clock), metadata and
// thumbnails one request at a time, the empty folder, the background-music list, the duration
// text, and the grid's pages on folders of 0, 1, 28, 29 and 40 photos.
#include "app/Resources/Bitmaps.h"
#include "app/Frame/FrameState.h"
#include "app/ListForm/GridViews.h"
#include "app/ListForm/MediaContentLists.h"
#include "tests/app/ListForm/media_list_fixture.h"
#include "tests/support/media_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace list_test;
using ListForm::MediaContentList;

// What the library broadcasts goes to the media wrapper first, as the application root does.
class LibraryRoot : public Core::Root {
    JQ_CLASS(LibraryRoot, Core::Root)
public:
    using Core::Root::Root;
    XObject* Broadcast(Core::Event* event) override {
        if (XObject* taken = Media::TheWrapper()->HandleEvent(event))
            return taken;
        return screens ? screens->Broadcast(event) : nullptr;
    }
    void Mark() override {
        JqMarkObject(screens);
        Core::Root::Mark();
    }
    Core::Root* screens = nullptr;
};

class MediaContentListTest : public LibraryListTest {
protected:
    void File(const std::string& path, const std::string& bytes = "x") {
        const auto p = std::filesystem::path(dir_.path()) / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // The stick's root folder browsed in the format.
    Media::MediaWrapper* Browse(uint16_t format) {
        auto* library = Lock(JqNew<LibraryRoot>());
        library->screens = root;
        media = StartLibrary(library);
        media->RequestBrowseMedium(0, format);
        sim::kvo::Pump();
        return media;
    }
    template <class L> L* OpenList(uint16_t filter) {
        auto* list = JqNew<L>();
        list->Filter = filter;
        form->Add(list, 0);
        form->OnSetFocus(list);
        list->Initialize(nullptr);
        Settle();
        return list;
    }
    int Count(const std::string& prefix) {
        int n = 0;
        for (const std::string& c : sim::kvo::Calls())
            n += c.rfind(prefix, 0) == 0;
        return n;
    }
    std::vector<int32_t> Commands() {
        std::vector<int32_t> out;
        for (const auto& c : sim::kvo::Commands())
            out.push_back(c.command);
        return out;
    }
    Media::MediaWrapper* media = nullptr;
};

TEST_F(MediaContentListTest, APreviewStartsOnlyWhenTheFocusRestsOnAFile) {
    File("stick/Album/x.mp3");
    for (const char* f : {"a.mp3", "b.mp3", "c.mp3"})
        File(std::string("stick/") + f);
    Browse(1);
    auto* list = OpenList<MediaContentList>(MediaContentList::kMusic);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"Album", "a.mp3", "b.mp3", "c.mp3"}));
    Down(); // a.mp3
    Wait(300);
    Down(); // b.mp3, before the preview of a.mp3 began
    Wait(300);
    EXPECT_TRUE(Commands().empty());
    Wait(200);
    EXPECT_EQ(Commands(), std::vector<int32_t>{3}); // b.mp3 alone, played
    EXPECT_TRUE(list->IsPreviewStarted);
    EXPECT_EQ(list->PreviewIndex, 2);
    EXPECT_EQ(Count("KvoGuiSetRepeatMode 1"), 1);
    Press(Core::KeyCode::Up);
    Settle();
    Down(); // back to b.mp3: no second start
    Wait(600);
    EXPECT_EQ(Commands(), std::vector<int32_t>{3});
    // Resting on the folder stops the preview.
    Press(Core::KeyCode::Up);
    Settle();
    Press(Core::KeyCode::Up);
    Settle();
    Wait(500);
    EXPECT_EQ(Commands(), (std::vector<int32_t>{3, 5}));
    EXPECT_FALSE(list->IsPreviewStarted);
}

TEST_F(MediaContentListTest, PhotoThumbnailsComeOneAtATimeWithAPause) {
    for (int i = 0; i < 3; ++i)
        File("stick/p" + std::to_string(i) + ".png",
             testing_support::PngBytes(16, 16));
    Browse(2);
    auto* list = OpenList<MediaContentList>(MediaContentList::kPhoto);
    ASSERT_EQ(list->OnGetItemNum(), 3);
    EXPECT_EQ(list->MaxItemNum, 8);
    EXPECT_EQ(list->LastItemCtrl, list->Items()[2]);
    EXPECT_EQ(Count("KvoMediaRequestMetadata"), 1);
    EXPECT_TRUE(list->MetadataPending);
    sim::kvo::Pump();
    Settle();
    EXPECT_FALSE(list->MetadataPending);
    EXPECT_EQ(Count("KvoMediaRequestMetadata"), 1); // the pause before the next one
    Wait(100);
    EXPECT_EQ(Count("KvoMediaRequestMetadata"), 2);
    sim::kvo::Pump();
    Settle();
    Wait(100);
    sim::kvo::Pump();
    Settle();
    Wait(100);
    EXPECT_EQ(Count("KvoMediaRequestMetadata"), 3); // each row once
    auto* row = JqCast<ListForm::MediaContentListItem>(list->Items()[0]);
    ASSERT_NE(row->MediaItem, nullptr);
    EXPECT_EQ(row->MediaItem->Flag, 1);
    // A photo list previews nothing, but counts as previewing once a file keeps the focus.
    Wait(500);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(list->IsPreviewStarted);
}

TEST_F(MediaContentListTest, AnEmptyFolderHidesTheListAndPassesOnlyTheWayOut) {
    std::filesystem::create_directories(std::filesystem::path(dir_.path()) / "stick");
    Browse(1);
    auto* list = OpenList<MediaContentList>(MediaContentList::kMusic);
    EXPECT_FALSE(list->OnGetVisible());
    EXPECT_EQ(list->OnGetItemNum(), 0);
    EXPECT_EQ(list->HandleEvent(Key(Core::KeyCode::Down)), list);
    EXPECT_NE(list->HandleEvent(Key(Core::KeyCode::Exit)), list);
}

TEST_F(MediaContentListTest, TheMusicListForBackgroundMusicOnlySelects) {
    File("stick/a.mp3");
    File("stick/b.mp3");
    Browse(1);
    media->RequestBgmBrowse(JqNewStringAnsi("/"));
    sim::kvo::Pump();
    auto* list = OpenList<ListForm::BGMList>(MediaContentList::kMusic);
    Down();
    Wait(600);
    EXPECT_EQ(Count("KvoMediaRequestMetadata"), 0);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Focused(list), "b.mp3");
    std::string selected;
    for (const std::string& c : sim::kvo::Calls())
        if (c.rfind("KvoMediaSelectItem", 0) == 0)
            selected = c;
    EXPECT_EQ(selected, "KvoMediaSelectItem /media/usba/b.mp3");
}

TEST_F(MediaContentListTest, DurationText) {
    struct Case {
        int32_t seconds;
        const char16_t* text;
    };
    for (const Case& c : {Case{-1, nullptr}, Case{0, u"00:00:00"}, Case{3725, u"01:02:05"},
                          Case{360000, u"00:00:00"}, Case{359999, u"99:59:59"}}) {
        XString s = ListForm::MediaContentListItem::FormatDuration(c.seconds);
        if (!c.text)
            EXPECT_EQ(s, nullptr);
        else
            EXPECT_EQ(runtime_test::Text(s), c.text) << c.seconds;
    }
}

class PhotoGridTest : public MediaContentListTest {
protected:
    ListForm::PhotoGridView* Grid(int photos) {
        std::filesystem::create_directories(std::filesystem::path(dir_.path()) / "stick");
        for (int i = 0; i < photos; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "stick/p%02d.png", i);
            File(name, testing_support::PngBytes(16, 16));
        }
        Browse(2);
        auto* grid = JqNew<ListForm::PhotoGridView>();
        form->Add(grid, 0);
        form->OnSetFocus(grid);
        grid->Initialize(nullptr);
        Settle();
        return grid;
    }
    // Presses the key n times.
    void Keys(uint16_t code, int n = 1) {
        for (int i = 0; i < n; ++i) {
            Press(code);
            Settle();
        }
    }
    // Page (1-based), focused cell (1-based) and data cursor.
    static std::vector<int32_t> Where(ListForm::PhotoGridView* grid) {
        return {grid->CurrentPage + 1, grid->OnGetCurrentItemIndex(), grid->OnGetDataSource()->OnGetCursor()};
    }
    static constexpr uint16_t kRight = 7, kLeft = 6, kDown = 5, kPageDown = 100, kPageUp = 99;
};

TEST_F(PhotoGridTest, PagesHoldTwentyEightPhotos) {
    struct Case {
        int photos;
        int32_t pages, cells;
        bool arrows;
    };
    const Case cases[] = {{1, 1, 1, false}, {28, 1, 28, false}, {29, 2, 28, true}, {40, 2, 28, true}};
    // One stick per case, browsed in turn.
    for (const Case& c : cases)
        for (int i = 0; i < c.photos; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "s%02d/p%02d.png", c.photos, i);
            File(name, testing_support::PngBytes(16, 16));
        }
    Browse(2);
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.photos);
        media->RequestBrowseMedium(int32_t(k), 2);
        sim::kvo::Pump();
        auto* grid = JqNew<ListForm::PhotoGridView>();
        form->Add(grid, 0);
        form->OnSetFocus(grid);
        grid->Initialize(nullptr);
        Settle();
        EXPECT_EQ(grid->PageNum, c.pages);
        EXPECT_EQ(grid->OnGetItemNum(), c.cells);
        EXPECT_TRUE(grid->OnGetVisible());
        EXPECT_EQ(grid->NextPageArrow.OnGetVisible(), c.arrows);
        EXPECT_FALSE(grid->PrevPageArrow.OnGetVisible());
        EXPECT_EQ(Where(grid), (std::vector<int32_t>{1, 1, 0}));
        form->Remove(grid);
    }
}

TEST_F(PhotoGridTest, AnEmptyFolderHidesTheGrid) {
    auto* grid = Grid(0);
    EXPECT_FALSE(grid->OnGetVisible());
    EXPECT_EQ(grid->HandleEvent(Key(kRight)), grid);
    EXPECT_NE(grid->HandleEvent(Key(Core::KeyCode::Exit)), grid);
}

TEST_F(PhotoGridTest, MovingPastACellAtAPageEndTurnsThePage) {
    auto* grid = Grid(29);
    Keys(kRight, 27);
    EXPECT_EQ(Where(grid), (std::vector<int32_t>{1, 28, 27}));
    Keys(kRight);
    EXPECT_EQ(Where(grid), (std::vector<int32_t>{2, 1, 28}));
    EXPECT_EQ(grid->OnGetItemNum(), 1);
    EXPECT_TRUE(grid->PrevPageArrow.OnGetVisible());
    EXPECT_FALSE(grid->NextPageArrow.OnGetVisible());
    Keys(kLeft);
    EXPECT_EQ(Where(grid), (std::vector<int32_t>{1, 28, 27}));
    auto* cell = JqCast<ListForm::PhotoGridItem>(grid->OnGetFocus());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(runtime_test::Text(cell->MediaItem->Title), u"p27.png");
}

TEST_F(PhotoGridTest, PageKeysStopAtTheEndsOfTheLastAndFirstPage) {
    auto* grid = Grid(40);
    Keys(kRight, 4);
    Keys(kPageDown);
    EXPECT_EQ(Where(grid), (std::vector<int32_t>{2, 1, 28}));
    EXPECT_EQ(grid->OnGetItemNum(), 12);
    Keys(kPageDown);
    EXPECT_EQ(Where(grid), (std::vector<int32_t>{2, 12, 39}));
    Keys(kPageDown);
    EXPECT_EQ(Where(grid), (std::vector<int32_t>{2, 12, 39}));
    Keys(kPageUp);
    EXPECT_EQ(Where(grid), (std::vector<int32_t>{1, 1, 0}));
    // Rows never leave the page or go below a short last page.
    Keys(kDown, 3);
    EXPECT_EQ(Where(grid), (std::vector<int32_t>{1, 22, 21}));
    EXPECT_EQ(grid->ScrollRows(1), 0);
    Keys(kPageDown);
    Keys(kRight, 5);
    EXPECT_EQ(Where(grid), (std::vector<int32_t>{2, 6, 33}));
    EXPECT_EQ(grid->ScrollRows(1), 0);
}

TEST_F(PhotoGridTest, OnOnePageTheCursorWrapsWithTheFocus) {
    auto* grid = Grid(28);
    Keys(kLeft);
    EXPECT_EQ(Where(grid), (std::vector<int32_t>{1, 28, 27}));
    Keys(kRight);
    EXPECT_EQ(Where(grid), (std::vector<int32_t>{1, 1, 0}));
    auto* cell = JqCast<ListForm::PhotoGridItem>(grid->OnGetFocus());
    EXPECT_EQ(runtime_test::Text(cell->MediaItem->Title), u"p00.png");
}

// The page's cells ask a few at a time without pause, in the order the viewer reads them;
// turning the page withdraws the requests of the page left, and the answers fill the page shown.
TEST_F(PhotoGridTest, APageAsksWithoutPauseAndAPageLeftIsNoLongerRead) {
    const int window = int(ListForm::PhotoGridView::kMetadataWindow);
    auto* grid = Grid(40);
    auto asked = [] {
        std::vector<std::string> names;
        for (const std::string& c : sim::kvo::Calls())
            if (c.rfind("KvoMediaRequestMetadata ", 0) == 0)
                names.push_back(c.substr(c.rfind('/') + 1));
        return names;
    };
    EXPECT_EQ(asked().size(), size_t(window));
    EXPECT_TRUE(grid->MetadataPending);
    Keys(kPageDown);
    EXPECT_EQ(Count("KvoMediaRequestMetadata"), 2 * window) << "the second page asks for its first cells";
    EXPECT_EQ(sim::kvo::Pending(), window) << "the first page's requests are withdrawn";
    EXPECT_EQ(asked().back(), "p" + std::to_string(28 + window - 1) + ".png");
    // Each answer asks for the next cell at once: one delivery fills the page.
    EXPECT_EQ(sim::kvo::Pump(), 12);
    Settle();
    EXPECT_FALSE(grid->MetadataPending);
    for (int i = 0; i < grid->OnGetItemNum(); ++i) {
        auto* cell = JqCast<ListForm::PhotoGridItem>(grid->Items()[size_t(i)]);
        EXPECT_EQ(cell->MediaItem->Flag, 1) << i;
        // No thumbnail came with the metadata here: the cell shows the broken picture.
        EXPECT_NE(cell->OnGetBitmap(), nullptr);
    }
    EXPECT_EQ(Count("KvoMediaRequestMetadata"), window + 12);
    const std::vector<std::string> names = asked();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "in the order the cells are read";
}

// A late answer of a folder left carries an index that a cell of the folder shown may have: the
// cell takes only an answer for its own file.
TEST_F(PhotoGridTest, AnAnswerForAnotherFileWithTheCellsIndexIsNotTaken) {
    auto* grid = Grid(2);
    auto* first = JqCast<ListForm::PhotoGridItem>(grid->Items()[0]);
    auto* stale = JqNew<Media::MediaItem>();
    stale->Index = first->OnGetDataIndex();
    stale->Uri = JqNewStringAnsi("/media/usba/Left/p00.png");
    auto* ready = JqNew<Media::MetadataReadyEvent>();
    ready->Item = stale;
    EXPECT_FALSE(grid->UpdateItemMetadata(ready));
    EXPECT_EQ(first->MediaItem->Flag, 0);
    stale->Uri = first->MediaItem->Uri;
    EXPECT_TRUE(grid->UpdateItemMetadata(ready));
    EXPECT_EQ(first->MediaItem->Flag, 1);
}

TEST_F(PhotoGridTest, ACellDrawsItsIconBehindEverythingAndNoBackgroundBitmap) {
    auto* grid = Grid(1);
    auto* cell = JqCast<ListForm::PhotoGridItem>(grid->Items()[0]);
    ASSERT_NE(cell, nullptr);
    // The focus frame is the grid's: a focused-state bitmap would show in no cell.
    cell->OnSetFocused_Bitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::ChannelOptionButtonFocus));
    cell->RefreshCtrlState(Button::States::Focused);
    EXPECT_EQ(cell->FirstChild(), cell->IconView());
    EXPECT_FALSE(cell->FrameView()->OnGetVisible());
    EXPECT_FALSE(cell->ImageView()->OnGetVisible());
    EXPECT_FALSE(cell->CaptionView()->OnGetVisible());
    EXPECT_EQ(cell->IconView()->OnGetAlignH(), 1);
    EXPECT_EQ(cell->IconView()->OnGetAlignV(), 1);
}

} // namespace

JQ_CLASS_TABLE(LibraryRoot, "LibraryRoot")
