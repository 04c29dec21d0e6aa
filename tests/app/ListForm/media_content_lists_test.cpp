// The media content list over the wrapper's browse chain and the library stand-in: the preview
// that waits for the focus to rest (manual clock), metadata and thumbnails one request at a
// time, the empty folder, the background-music list, and the duration text.
#include "app/FrameState.h"
#include "app/ListForm/MediaContentLists.h"
#include "app/Media/MediaWrapper.h"
#include "platform/kvo/kvo_sim.h"
#include "tests/app/ListForm/list_fixture.h"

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

class MediaContentListTest : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        sim::kvo::Reset();
        sim::kvo::SetContentRoot(dir_.path());
    }
    void TearDown() override {
        sim::kvo::Reset();
        rootObject = nullptr;
        ListFormTest::TearDown();
    }
    void File(const std::string& path, const std::string& bytes = "x") {
        const auto p = std::filesystem::path(dir_.path()) / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // The stick's root folder browsed in the format.
    Media::MediaWrapper* Browse(uint16_t format) {
        auto* library = Lock(JqNew<LibraryRoot>());
        library->screens = root;
        rootObject = library;
        media = Lock(Media::TheWrapper());
        media->KvoInitialize(1, 0, 0);
        media->Initialize(root);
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
    void Down() {
        Press(Core::KeyCode::Down);
        Settle();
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
             std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24));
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

} // namespace

JQ_CLASS_TABLE(LibraryRoot, "LibraryRoot")
