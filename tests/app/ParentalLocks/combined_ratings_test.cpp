// The combined rating grid of the parental-control settings: presets and toggles stay on screen
// until Done writes them.
#include "app/ParentalLocks/CombinedRatings.h"
#include "platform/hgl/hgl_locks_sim.h"
#include "tests/app/NonMenuSystem/dialog_fixture.h"

#include <string>

namespace binding_test {
namespace {

using namespace ParentalLocks;
using sim::hgl::RatingBlocked;

// The 18 TV cells then the 6 movie cells, '1' for blocked.
std::string Checks(USARatings* g) {
    // TV cell i is character i, the blank is character 18 and movie cell i is character 19 + i, so
    // substr(19) yields the movie part alone.
    std::string s;
    for (size_t i = 0; i < USARatings::kTVCells; ++i)
        s += g->TVCell(i)->OnGetIsChecked() ? '1' : '0';
    s += ' ';
    for (size_t i = 0; i < USARatings::kMovieCells; ++i)
        s += g->MovieCell(i)->OnGetIsChecked() ? '1' : '0';
    return s;
}

TEST_F(DialogTest, PresetsSetTheGridAndNothingIsWrittenBeforeDone) {
    auto* d = Open<EditRatingLimits>();
    ASSERT_NE(d, nullptr);
    USARatings* g = d->Grid();
    ASSERT_EQ(d->OnGetFocus(), g);
    sim::ClearCalls();
    g->SelectButton(g->ButtonAt(USARatings::Children));
    Pass();
    // Children leaves TV cells 0 and 1 and movie cell 0 open and blocks every other cell.
    EXPECT_EQ(Checks(g), "001111111111111111 011111");
    EXPECT_TRUE(g->NoneCell()->OnGetIsChecked());
    g->SelectButton(g->ButtonAt(USARatings::Youth));
    Pass();
    EXPECT_EQ(Checks(g), "000000000111111111 000111") << "TV-Y7 FV, movie PG and PG-13 open again";
    EXPECT_TRUE(Calls("HGL_SetUs").empty()) << "the grid alone changes nothing";

    // Block PG-13 by hand and press Done.
    g->OnSetFocus(g->MovieCell(2));
    Press(g, {1});
    EXPECT_EQ(Checks(g).substr(19), "001111");
    g->OnSetFocus(g->ButtonAt(USARatings::Done));
    Press(g, {1});
    // Movie cell i has code i + 2, so G is 2 and PG-13, cell 2, is 4. The column 001111 on screen
    // must therefore arrive as codes 2 and 3 open and 4 to 7 blocked.
    for (int32_t code = 2; code <= 7; ++code)
        EXPECT_EQ(RatingBlocked("UsMovie", code), code >= 4) << code;
    EXPECT_TRUE(RatingBlocked("UsAge", 4, 1)) << "TV-14 as a whole";
    EXPECT_FALSE(RatingBlocked("UsAge", 3, 1));
    EXPECT_EQ(w_->GetNoneRating(), 1);
    EXPECT_EQ(ShownClass(&EditRatingLimits::JqClass), d) << "Done leaves the dialog open";
}

TEST_F(DialogTest, LeavingWithoutDoneDropsTheEdits) {
    auto* d = Open<EditRatingLimits>();
    USARatings* g = d->Grid();
    sim::ClearCalls();
    // No focus is set first, so OK acts on the cell that holds it when the dialog opens. The movie
    // half stays at 000000 because a TV toggle does not reach it.
    Press(g, {1}); // TV-Y: everything blocked on screen
    EXPECT_EQ(Checks(g), "111111111111111111 000000");
    Press(d, {41});
    EXPECT_EQ(ShownClass(&EditRatingLimits::JqClass), nullptr);
    EXPECT_TRUE(Calls("HGL_SetUs").empty());
}

TEST_F(DialogTest, GridKeysAndTheHelpFollowTheFocus) {
    auto* d = Open<EditRatingLimits>();
    USARatings* g = d->Grid();
    EXPECT_FALSE(g->ButtonAt(USARatings::AltRS)->OnGetEnabled()) << "no region received";
    struct Case {
        Core::View* from;
        int32_t key;
        Core::View* to;
    };
    // Keys 4 and 5 move up and down, 6 and 7 left and right. Moves need not be reversible: down
    // from TV cell 2 reaches the None cell, but up from there lands on TV cell 14.
    const Case cases[] = {
        {g->NoneCell(), 4, g->TVCell(14)},  {g->TVCell(3), 7, g->MovieCell(2)},
        {g->TVCell(2), 5, g->NoneCell()},   {g->MovieCell(5), 5, g->NoneCell()},
        {g->MovieCell(1), 6, g->TVCell(2)}, {g->TVCell(15), 6, g->TVCell(14)},
        {g->TVCell(14), 7, g->TVCell(15)},
    };
    for (const Case& c : cases) {
        g->OnSetFocus(c.from);
        Press(g, {c.key});
        EXPECT_EQ(g->OnGetFocus(), c.to) << "key " << c.key;
    }
    // The focus goes from movie cell 0 to 1 by key, so a help text still describing cell 0 would
    // fail the comparison.
    g->OnSetFocus(g->MovieCell(0));
    Press(g, {5});
    EXPECT_EQ(Ascii(d->Help()->OnGetString()), Ascii(g->MovieCell(1)->OnGetHelpString()));
}

} // namespace
} // namespace binding_test
