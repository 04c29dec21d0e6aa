// The rating dialogs of the Ratings Locks page that write each toggle at once: the US TV grid and
// the movie and Canadian columns, over the middleware stand-in's block table.
#include "app/ParentalLocks/LinearRatings.h"
#include "app/ParentalLocks/TVRatings.h"
#include "platform/hgl/hgl_locks_sim.h"
#include "tests/app/NonMenuSystem/dialog_fixture.h"

#include <cstring>
#include <string>

namespace binding_test {
namespace {

using namespace ParentalLocks;
using sim::hgl::RatingBlocked;
using sim::hgl::SetRatingBlocked;
constexpr int32_t kAll = Constants::HGL_US_TV_CONTENT_RATING_ALL,
                  kNone = Constants::HGL_US_TV_CONTENT_RATING_NONE;

// Where the middleware keeps a cell's block.
bool MwBlocked(RDXTVRatingItem* c) {
    const int32_t content = c->OnGetContentRating() == kAll ? kNone : c->OnGetContentRating();
    return RatingBlocked(c->OnGetIsChildRating() ? "UsChild" : "UsAge", c->OnGetAgeRating(), content);
}

class RatingDialogTest : public DialogTest {
protected:
    // Every TV rating of the grid's table blocked (or open) in the middleware.
    static void SetAllTV(bool blocked) {
        for (auto [kind, rating] : {std::pair{"UsChild", 1},
                                    {"UsChild", 2},
                                    {"UsAge", 2},
                                    {"UsAge", 3},
                                    {"UsAge", 4},
                                    {"UsAge", 5}})
            for (int32_t content : {kNone, 0x10, 0x100, 0x1000, 0x10000, 0x1000000})
                SetRatingBlocked(kind, rating, content, blocked);
    }
    // Focuses cell i and presses OK on it.
    static void Toggle(Core::Group* d, Core::View* cell) {
        d->OnSetFocus(cell);
        Press(d, {1});
    }
};

TEST_F(RatingDialogTest, TVGridPropagatesEachToggleAndWritesItAtOnce) {
    struct Case {
        bool startBlocked;
        size_t cell;
        const char* blocked; // the 18 cells afterwards, cell 0 first
    };
    const Case cases[] = {
        {false, 0, "111111111111111111"}, // block TV-Y: everything
        {true, 14, "000000000000000000"}, // open TV-MA as a whole: everything
        {false, 7, "000000010000100010"}, // block TV-PG S: TV-14 S and TV-MA S only
        {true, 2, "110111111111111111"},  // open TV-Y7 FV: no earlier cell carries FV
        {false, 4, "000011111111111111"}, // block TV-PG: its content and everything stricter
        {true, 9, "000000000000001111"},  // open TV-14: everything milder and its own content
        {true, 11, "111111011110111111"}, // open TV-14 L: TV-PG L too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        SetAllTV(c.startBlocked);
        auto* d = Open<USTVRatingsDialog>();
        ASSERT_NE(d, nullptr);
        for (size_t i = 0; i < USTVRatingsDialog::kCells; ++i)
            ASSERT_EQ(d->Cell(i)->OnGetIsChecked(), c.startBlocked) << "loaded from the middleware: " << i;
        Toggle(d, d->Cell(c.cell));
        for (size_t i = 0; i < USTVRatingsDialog::kCells; ++i) {
            const bool want = c.blocked[i] == '1';
            EXPECT_EQ(d->Cell(i)->OnGetIsChecked(), want) << "cell " << i;
            EXPECT_EQ(MwBlocked(d->Cell(i)), want) << "middleware of cell " << i;
        }
        MainApp::TheWidgetManager()->CloseLayers(-1);
    }
}

TEST_F(RatingDialogTest, TVGridCouplesChildAndAgeRatingsAsWholes) {
    SetAllTV(false);
    auto* d = Open<USTVRatingsDialog>();
    sim::ClearCalls();
    Toggle(d, d->Cell(0));
    const std::vector<std::string> calls = Calls("HGL_SetUs");
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("HGL_SetUsChildRating 1 17895697 1 1", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1].rfind("HGL_SetUsAgeRating 2 17895697 1 1", 0), 0u) << "blocking TV-Y blocks TV-G";

    SetAllTV(true);
    MainApp::TheWidgetManager()->CloseLayers(-1);
    d = Open<USTVRatingsDialog>();
    sim::ClearCalls();
    Toggle(d, d->Cell(14));
    bool coupled = false;
    for (const std::string& call : Calls("HGL_SetUsChildRating"))
        coupled |= call.rfind("HGL_SetUsChildRating 2 17895697 0 1", 0) == 0;
    EXPECT_TRUE(coupled) << "opening an age rating as a whole opens TV-Y7 as a whole";
}

TEST_F(RatingDialogTest, TVGridKeysFollowTheGridWithItsExceptions) {
    auto* d = Open<USTVRatingsDialog>();
    struct Case {
        size_t from;
        int32_t key;
        size_t to;
    };
    const Case cases[] = {{2, 5, 5}, {10, 5, 10}, {15, 6, 14}, {0, 7, 0}, {2, 7, 2},
                          {3, 7, 3}, {14, 7, 15}, {0, 5, 1},   {4, 7, 5}, {5, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        d->OnSetFocus(d->Cell(c.from));
        Press(d, {c.key});
        EXPECT_EQ(d->OnGetFocus(), d->Cell(c.to));
    }
}

TEST_F(RatingDialogTest, LinearDialogsKeepTheirColumnMonotonicAndWriteIt) {
    struct Case {
        const XClass* cls;
        bool startBlocked;
        size_t cell;
        const char* blocked;
    };
    const Case cases[] = {
        {&USMovieRatingsDialog::JqClass, false, 2, "001111"},   // block PG-13
        {&USMovieRatingsDialog::JqClass, true, 0, "011111"},    // open G: nothing lies before it
        {&CANEnglishRatingsDialog::JqClass, true, 5, "000000"}, // open 18+: all six
        {&CANFrenchRatingsDialog::JqClass, false, 0, "11111"},  // block G: all five
        {&CANFrenchRatingsDialog::JqClass, true, 3, "00001"},   // open 16 ans+
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cls->Name << " " << c.cell);
        const bool movie = c.cls == &USMovieRatingsDialog::JqClass;
        const int32_t system = c.cls == &CANFrenchRatingsDialog::JqClass ? 1 : 0;
        const size_t n = std::strlen(c.blocked);
        // The middleware address of cell i: movie codes from G (2), Canadian levels from 1.
        auto mw = [&](size_t i) {
            return movie ? RatingBlocked("UsMovie", int32_t(i) + 2)
                         : RatingBlocked("Canada", system, int32_t(i) + 1);
        };
        for (size_t i = 0; i < n; ++i)
            movie ? SetRatingBlocked("UsMovie", int32_t(i) + 2, 0, c.startBlocked)
                  : SetRatingBlocked("Canada", system, int32_t(i) + 1, c.startBlocked);
        auto* d = JqCast<LinearRatingsDialog>(OpenState(c.cls));
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->CellCount(), n);
        Toggle(d, d->Cell(c.cell));
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(d->Cell(i)->OnGetIsChecked(), c.blocked[i] == '1') << "cell " << i;
            EXPECT_EQ(mw(i), c.blocked[i] == '1') << "middleware of cell " << i;
        }
        MainApp::TheWidgetManager()->CloseLayers(-1);
    }
}

TEST_F(RatingDialogTest, LinearDialogFocusWrapsAtBothEnds) {
    auto* d = Open<CANFrenchRatingsDialog>();
    ASSERT_EQ(d->OnGetFocus(), d->Cell(0));
    Press(d, {4});
    EXPECT_EQ(d->OnGetFocus(), d->Cell(4));
    Press(d, {5});
    EXPECT_EQ(d->OnGetFocus(), d->Cell(0));
    Press(d, {5});
    EXPECT_EQ(d->OnGetFocus(), d->Cell(1));
}

TEST_F(RatingDialogTest, AMovieBlockSetOnTheColumnBlocksAProgrammeWithThatRating) {
    sim::hgl::ChannelRating r;
    r.blockKind = "UsMovie";
    r.blockA = Constants::HGL_US_MOVIE_RATING_R;
    sim::hgl::SetChannelRating(r);
    sim::hgl::SetValue("ParentalLocksState", 2);
    EXPECT_FALSE(sim::hgl::ContentBlocked(0));
    auto* d = Open<USMovieRatingsDialog>();
    Toggle(d, d->Cell(2)); // PG-13 and stricter
    EXPECT_TRUE(sim::hgl::ContentBlocked(0));
    Toggle(d, d->Cell(4)); // open NC-17 and milder
    EXPECT_FALSE(sim::hgl::ContentBlocked(0));
}

} // namespace
} // namespace binding_test
