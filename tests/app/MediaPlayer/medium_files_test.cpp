// The simulated media on the whole set: sticks that come and go keep addresses of their own,
// and deleting a movie deletes its file below its medium only, with a notice when it cannot.
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/DeviceSelect.h"
#include "app/MediaPlayer/ListViews.h"
#include "app/MediaPlayer/Players.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/Common/WinIDs.h"
#include "tests/app/MediaPlayer/media_player_fixture.h"

#include <set>

namespace media_player_test {
namespace {

using MediaPlayer::MovieListView;

class MediumFilesTest : public MediaPlayerTest {
protected:
    void OpenMovies() {
        set.WithGui([] { ASSERT_TRUE(MenuSystem::OpenSettingsPage("MenuSystem::AppMediaPlayerMenu")); });
        ASSERT_TRUE(Shows(WinIDs::WIN_ID_AppMediaPlayerMenu));
        ASSERT_TRUE(Press(kDown));
        ASSERT_TRUE(Press(kOk));
    }
    // The URI of each medium the library lists now.
    std::vector<std::string> MediumUris() {
        std::vector<std::string> uris;
        set.WithGui([&] {
            Media::MediaWrapper* m = Media::TheWrapper();
            m->RequestMediumList();
            for (int32_t i = 0; i < m->GetMediumCount(); ++i)
                uris.push_back(Ansi(m->GetMedium(i)->Uri));
        });
        return uris;
    }
    // The texts of the message bars open over the movie browser (GUI mutex held).
    std::string Notice() {
        std::string texts;
        if (auto* v = Find<MovieListView>())
            for (Core::View* c = v->FirstChild(); c; c = c->NextSibling())
                if (auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(c))
                    texts += Ansi(bar->OnGetMessageInfo());
        return texts;
    }
};

TEST_F(MediumFilesTest, ARemovedStickGivesItsAddressBackAndAReinsertedOneNeverSharesOne) {
    for (const char* stick : {"a", "b", "c"})
        File(std::string(stick) + "/x.avi");
    PowerOn();
    EXPECT_EQ(MediumUris(), (std::vector<std::string>{"/media/usba", "/media/usbb", "/media/usbc"}));
    std::string why;
    EXPECT_FALSE(sim::kvo::InsertMedium("b", &why));
    EXPECT_EQ(why, "b is inserted already (media remove b first)");
    EXPECT_FALSE(sim::kvo::InsertMedium("nothing", &why));
    EXPECT_EQ(why, "no folder nothing below the content root");
    // Out goes a; in again it takes the address a left, not one still used by c.
    ASSERT_TRUE(sim::kvo::RemoveMedium("a"));
    ASSERT_TRUE(sim::kvo::InsertMedium("a"));
    const std::vector<std::string> uris = MediumUris();
    EXPECT_EQ(std::set<std::string>(uris.begin(), uris.end()).size(), uris.size()) << "two media share a URI";
    EXPECT_EQ(sim::kvo::HostFile("/media/usba/x.avi"), Content() + "/a/x.avi");
    EXPECT_EQ(sim::kvo::HostFile("/media/usbc/x.avi"), Content() + "/c/x.avi");
    for (const char* stick : {"d", "e", "f"})
        File(std::string(stick) + "/x.avi");
    EXPECT_TRUE(sim::kvo::InsertMedium("d"));
    EXPECT_TRUE(sim::kvo::InsertMedium("e"));
    EXPECT_FALSE(sim::kvo::InsertMedium("f", &why));
    EXPECT_EQ(why, "every USB and SD slot holds a medium");
}

TEST_F(MediumFilesTest, DeletingAMovieDeletesItsFileOnItsMediumOnlyAndAFailureShowsANotice) {
    for (const char* movie : {"usba/a.avi", "usba/b.avi", "outside.avi"}) // the last beside the medium
        Write(movie, testing_support::MovieBytes(20));
    std::filesystem::create_symlink(Content() + "/outside.avi", Content() + "/usba/c.avi");
    PowerOn();
    OpenMovies();
    ASSERT_TRUE(ShowsClass<MovieListView>());
    ASSERT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 3 && FocusText<MovieListView>() == "a.avi"; }));
    set.WithGui([&] { Find<MovieListView>()->DeleteFocusedMovie(); });
    EXPECT_FALSE(std::filesystem::exists(Content() + "/usba/a.avi"));
    ASSERT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 2 && FocusText<MovieListView>() == "b.avi"; }));
    EXPECT_EQ(Notice(), "");
    // A file gone from the stick behind the set's back cannot be deleted: the viewer is told.
    std::filesystem::remove(Content() + "/usba/b.avi");
    set.WithGui([&] { Find<MovieListView>()->DeleteFocusedMovie(); });
    EXPECT_TRUE(WaitUntil([&] { return Notice() == "The file could not be deleted."; }));
    // A link that leads off the medium: neither it nor the file it leads to is deleted.
    ASSERT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 1 && FocusText<MovieListView>() == "c.avi"; }));
    set.WithGui([&] { Find<MovieListView>()->DeleteFocusedMovie(); });
    EXPECT_TRUE(std::filesystem::exists(Content() + "/outside.avi"));
    EXPECT_TRUE(std::filesystem::is_symlink(Content() + "/usba/c.avi"));
}

TEST_F(MediumFilesTest, ADeletedMovieLeavesTheListOfTheFolderItWasIn) {
    for (const char* movie : {"usba/Trip/a.avi", "usba/Trip/b.avi", "usba/Trip/c.avi", "usba/Trip/Inner/d.avi"})
        Write(movie, testing_support::MovieBytes(20));
    PowerOn();
    OpenMovies();
    ASSERT_TRUE(ShowsClass<MovieListView>());
    ASSERT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 1 && FocusText<MovieListView>() == "Trip"; }));
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 4 && FocusText<MovieListView>() == "Inner"; }));
    // Into Inner and back: the folder entered last is not the one shown.
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 1 && FocusText<MovieListView>() == "d.avi"; }));
    ASSERT_TRUE(Press(kBack));
    ASSERT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 4; }));
    ASSERT_TRUE(Press(kDown));
    ASSERT_TRUE(WaitUntil([&] { return FocusText<MovieListView>() == "a.avi"; }));
    set.WithGui([&] { Find<MovieListView>()->DeleteFocusedMovie(); });
    EXPECT_FALSE(std::filesystem::exists(Content() + "/usba/Trip/a.avi"));
    // The folder is read again in its place: Inner, then the two movies left.
    EXPECT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 3 && FocusText<MovieListView>() == "Inner"; }));
    set.WithGui([&] { EXPECT_EQ(Media::TheWrapper()->GetCurrentFolderDepth(), 1); });
    ASSERT_TRUE(Press(kDown));
    auto counter = [&] { return Ansi(Find<MovieListView>()->CounterText()->OnGetString()); };
    EXPECT_TRUE(WaitUntil([&] { return FocusText<MovieListView>() == "b.avi" && counter() == "2/3"; }));
}

TEST_F(MediumFilesTest, NamesInAnyScriptAndWithEmojiAreListedPlayedAndDeletedAsWritten) {
    const std::string trip = "\xe6\x97\x85\xe8\xa1\x8c.avi";                  // 旅行.avi
    const std::string party = "\xf0\x9f\x8e\x89 party \xf0\x9f\x98\x80.avi"; // 🎉 party 😀.avi
    Write("usba/" + trip, testing_support::MovieBytes(20));
    Write("usba/" + party, testing_support::MovieBytes(20));
    PowerOn();
    OpenMovies();
    ASSERT_TRUE(ShowsClass<MovieListView>());
    auto focus = [&] {
        auto* v = Find<MovieListView>();
        auto* row = v ? JqCast<ListForm::MediaContentListItem>(v->ContentList()->OnGetFocus()) : nullptr;
        return row ? JqStringToUtf8(row->OnGetText()) : std::string();
    };
    ASSERT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 2 && !focus().empty(); }));
    std::string first;
    set.WithGui([&] { first = focus(); });
    ASSERT_TRUE(first == trip || first == party) << first;
    if (first != party) {
        ASSERT_TRUE(Press(kDown));
    }
    ASSERT_TRUE(WaitUntil([&] { return focus() == party; }));
    // The file plays under its own name.
    ASSERT_TRUE(Press(kOk));
    ASSERT_TRUE(ShowsClass<MediaPlayer::MovieFullScreenPlay>());
    ASSERT_TRUE(WaitUntil([] { return !sim::kvo::PlayingUri().empty(); }));
    EXPECT_EQ(sim::kvo::PlayingUri(), "/media/usba/" + party);
    ASSERT_TRUE(Press(kBack));
    ASSERT_TRUE(ShowsClass<MovieListView>());
    ASSERT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 2 && focus() == party; }));
    // And it is deleted, the other left.
    set.WithGui([&] { Find<MovieListView>()->DeleteFocusedMovie(); });
    EXPECT_FALSE(std::filesystem::exists(Content() + "/usba/" + party));
    EXPECT_TRUE(std::filesystem::exists(Content() + "/usba/" + trip));
    EXPECT_TRUE(WaitUntil([&] { return Rows<MovieListView>() == 1 && focus() == trip; }));
    set.WithGui([&] { EXPECT_EQ(Notice(), ""); });
}

} // namespace
} // namespace media_player_test
