// The dimension and level dialogs of the downloadable rating region, over the middleware stand-in's
// region table.
#include "app/ParentalLocks/DownloadableRatings.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/ParentalLocks/CombinedRatings.h"
#include "platform/hgl/hgl_locks_sim.h"
#include "tests/app/NonMenuSystem/dialog_fixture.h"

#include <string>

namespace binding_test {
namespace {

using namespace ParentalLocks;
constexpr int32_t kRegion = 5;

// A region of n dimensions ("D0".., the second one unnamed) of three graduated levels each.
sim::hgl::RatingRegion Region(int n) {
    // Every level starts open. Dimension 1 gets the empty name so that the caption used in place
    // of a missing name can be checked.
    sim::hgl::RatingRegion r;
    r.name = "US";
    for (int i = 0; i < n; ++i) {
        sim::hgl::RatingDimension d;
        d.name = i == 1 ? "" : "D" + std::to_string(i);
        d.graduated = 1;
        d.levels = {{"A", "Mild", false}, {"B", "Some", false}, {"C", "Strong", false}};
        r.dimensions.push_back(d);
    }
    return r;
}

class DownloadableTest : public DialogTest {
protected:
    // The table and the stored region number have to agree, so both are set from kRegion. The
    // tests call this before they open a dialog.
    void UseRegion(int dimensions) {
        sim::hgl::SetRatingRegionTable(kRegion, Region(dimensions));
        store_->PutInteger(JqNewStringAnsi("RRTRegion"), kRegion);
    }
};

TEST_F(DownloadableTest, DimensionDialogIsShortenedByTheRowsItDoesNotShow) {
    UseRegion(8);
    auto* full = Open<RRTDimensionDialog>();
    ASSERT_NE(full, nullptr);
    // Height and row interval are copied into locals here because the dialog is closed before the
    // second one is measured.
    const int32_t fullHeight = JqGetRectH(full->OnGetBounds());
    const int32_t interval = full->List()->OnGetItemInterval();
    ASSERT_EQ(full->List()->MaxItemNum, 8);
    MainApp::TheWidgetManager()->CloseLayers(-1);
    UseRegion(3);
    auto* d = Open<RRTDimensionDialog>();
    // With 8 rows against 3, five rows are not shown, and each accounts for the list's item
    // interval plus 28 pixels of height.
    EXPECT_EQ(fullHeight - JqGetRectH(d->OnGetBounds()), 5 * (interval + 28));
    // The list sits 6 pixels below the caption divider.
    EXPECT_EQ(d->List()->OnGetBounds().Y1, d->Divider()->OnGetBounds().Y2 + 6);
}

TEST_F(DownloadableTest, LevelDialogNamesItsDimensionWritesToggleAndReturnsToItsRow) {
    UseRegion(3);
    // The argument is the dimension index, counted from 0, so 1 picks the dimension whose name is
    // empty.
    auto* levels = Open<RRTLevelDialog>(1);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(Ascii(levels->OnGetCaption()), "Dim 1") << "an unnamed dimension";
    MainApp::TheWidgetManager()->CloseLayers(-1);

    auto* dims = Open<RRTDimensionDialog>();
    ASSERT_NE(dims, nullptr);
    // Two steps down lead from row 0 to row 2, and OK opens the levels of that dimension.
    Press(dims, {5, 5, 1});
    levels = JqCast<RRTLevelDialog>(ShownClass(&RRTLevelDialog::JqClass));
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->List()->Dimension, 2);
    EXPECT_EQ(Ascii(levels->OnGetCaption()), "D2");
    // Blocking the middle level of a graduated dimension blocks the stricter one, in the middleware
    // at once.
    Press(levels, {5, 1});
    // One step down put the focus on level 1 before OK. Blocking spreads to the stricter level 2
    // only, so the milder level 0 has to stay open.
    EXPECT_FALSE(sim::hgl::RatingLevelBlocked(kRegion, 2, 0));
    EXPECT_TRUE(sim::hgl::RatingLevelBlocked(kRegion, 2, 1));
    EXPECT_TRUE(sim::hgl::RatingLevelBlocked(kRegion, 2, 2));

    // From the level dialog, key 41 leads back to the dimension list instead of closing
    // everything.
    Press(levels, {41});
    auto* back = JqCast<RRTDimensionDialog>(ShownClass(&RRTDimensionDialog::JqClass));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->List()->FocusDimension, 2) << "back on the row of dimension 2";
    EXPECT_TRUE(sim::hgl::RatingLevelBlocked(kRegion, 2, 1)) << "the reload keeps what was written";
}

TEST_F(DownloadableTest, AlternateRatingsEditorWritesOnlyOnDone) {
    UseRegion(2);
    auto* d = Open<EditDynamicRatings>();
    ASSERT_NE(d, nullptr);
    Pass();
    // This marks dimension 0, level 1 as blocked straight in the rating record's array, without
    // going through a level dialog. The middleware must not see it yet.
    ListForm::RatingRecord()->SetRRTArray(0, 1, 1);
    EXPECT_FALSE(sim::hgl::RatingLevelBlocked(kRegion, 0, 1)) << "kept in the array until Done";
    d->OnSetFocus(d->DoneButton());
    Pass();
    // Clearing the log right before OK makes the count below cover Done alone. The region has 2 x
    // 3 = 6 levels and one of them was changed, so a single call is expected.
    sim::ClearCalls();
    Press(d, {1});
    EXPECT_TRUE(sim::hgl::RatingLevelBlocked(kRegion, 0, 1));
    EXPECT_EQ(Calls("HGL_SetRatingLevel").size(), 1u) << "only the level that differs is written";
    EXPECT_EQ(ShownClass(&EditDynamicRatings::JqClass), d);
}

// Reset on either editor closes it and asks the reset question from the menus, the editor as the
// screen to come back to.
TEST_F(DownloadableTest, ResetOnEitherEditorAsksItsQuestionAndComesBackToIt) {
    UseRegion(2);
    struct Case {
        const XClass* editor;
        uint32_t type;
    };
    // Each editor is paired with the confirm type its Reset must ask for: 35 for the rating
    // limits, 38 for the downloadable ratings.
    for (const Case& c : {Case{&EditRatingLimits::JqClass, 35}, Case{&EditDynamicRatings::JqClass, 38}}) {
        SCOPED_TRACE(c.type);
        Primitives::KeyRoutingForm* form = OpenState(c.editor);
        ASSERT_NE(form, nullptr);
        Pass();
        // The cast gives null for the other editor and so selects the branch. The Reset button
        // belongs to the grid in one editor and to the dialog itself in the other, and OK must be
        // sent to the group in which the focus was set.
        if (auto* limits = JqCast<EditRatingLimits>(form)) {
            limits->Grid()->OnSetFocus(limits->Grid()->ButtonAt(USARatings::Reset));
            Press(limits->Grid(), {1});
        } else {
            auto* dynamic = JqCast<EditDynamicRatings>(form);
            dynamic->OnSetFocus(dynamic->ResetButton());
            Press(dynamic, {1});
        }
        EXPECT_EQ(ShownClass(c.editor), nullptr);
        auto* confirm = JqCast<NonMenuSystem::ConfirmMultiOptionDialog>(
            ShownClass(&NonMenuSystem::ConfirmMultiOptionDialog::JqClass));
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->OnGetConfirmType(), c.type);
        // The screen to come back to is held as a class, not as an instance, which fits the editor
        // having been closed by now.
        EXPECT_EQ(confirm->OnGetPrevState(), c.editor);
        EXPECT_TRUE(confirm->OnGetMenuTriggered());
        // The question is closed here so that the second editor starts without a dialog left over
        // from the first.
        MainApp::TheWidgetManager()->CloseLayers(-1);
    }
}

} // namespace
} // namespace binding_test
