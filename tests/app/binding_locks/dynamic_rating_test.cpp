/*
 * Checks the downloadable rating data of the wrapper against a simulated rating table. A region
 * and dimension are selected first, and the information calls then fill the fields for that
 * selection. Blocking is edited in a matrix that is loaded from the middleware, changed in memory
 * and written back by an apply step. The tests hold the matrix to its limits of 255 dimensions and
 * 100 levels.
 */
#include "platform/hgl/hgl_locks_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <string>

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

// Region 5 with two dimensions: "Age" of three graduated levels (the middle one blocked) and
// "Violence" of 150 levels (level 120 blocked), more than the matrix holds.
sim::hgl::RatingRegion Region() {
    sim::hgl::RatingRegion r;
    r.name = "US (50 states + possessions)";
    r.version = 7;
    sim::hgl::RatingDimension age;
    age.name = "Age";
    age.graduated = 1;
    age.levels = {{"G", "General", false}, {"PG", "Parental", true}, {"R", "Restricted", false}};
    sim::hgl::RatingDimension violence;
    violence.name = "Violence";
    // The blocked levels sit on both sides of the limit: 99 is the last level the matrix holds,
    // 120 lies beyond it.
    for (int i = 0; i < 150; ++i)
        violence.levels.push_back({"V" + std::to_string(i), "", i == 120 || i == 99});
    r.dimensions = {age, violence};
    return r;
}

class DynamicRatingTest : public BindingTest {
protected:
    SkinBin::DynamicRatingData& d() { return w_->DynamicRatingData; }
};

TEST_F(DynamicRatingTest, RegionAndItsInformation) {
    EXPECT_EQ(d().GetRatingRegionId(), 0) << "no downloaded region";
    d().SetRegionDimension(5, 0);
    EXPECT_EQ(d().GetRegionInfo(), 0);
    EXPECT_EQ(d().IsValid, 0);

    // The selection made before the table existed still stands, so it is not repeated.
    sim::hgl::SetRatingRegionTable(5, Region());
    EXPECT_EQ(d().GetRatingRegionId(), 5);
    EXPECT_EQ(d().GetRegionInfoEx(), 2);
    EXPECT_EQ(Text(d().RegionName), u"US (50 states + possessions)");
    EXPECT_EQ(d().IsValid, 1);
    EXPECT_EQ(d().RegionVersion, 7);

    d().GetDimensionInfo();
    EXPECT_EQ(Text(d().DimensionName), u"Age");
    EXPECT_EQ(d().IsGraduated, 1);
    EXPECT_EQ(d().NumLevels, 3);
    d().SetLevel(1);
    d().GetLevelInfo();
    EXPECT_EQ(Text(d().LevelName), u"PG");
    EXPECT_EQ(Text(d().LevelText), u"Parental");
    // This is the blocked flag of the selected level, not its position: "PG" is blocked in Region.
    EXPECT_EQ(d().GetRatingLevel(), 1);

    // Past the region: every field back to empty.
    d().SetRegionDimension(5, 9);
    d().GetDimensionInfo();
    d().GetLevelInfo();
    EXPECT_EQ(Text(d().DimensionName), u"");
    EXPECT_EQ(d().NumLevels, 0);
    EXPECT_EQ(Text(d().LevelName), u"");
    EXPECT_EQ(d().GetRatingLevel(), 0);
}

TEST_F(DynamicRatingTest, MatrixLoadsWithinItsBoundsAndAppliesOnlyChanges) {
    EXPECT_EQ(d().GetRRTArray(0, 1), 0) << "no matrix before the load";
    // Without a matrix the write has nowhere to go and must be ignored.
    d().SetRRTArray(0, 1, 1);
    sim::hgl::SetRatingRegionTable(5, Region());
    d().SetRegionDimension(5, 0);
    d().GetRegionInfo();
    d().LoadRRTArray();
    // The longest dimension has 150 levels and is cut to 100.
    EXPECT_EQ(d().MaxLevels, 100);
    EXPECT_EQ(d().GetRRTArray(0, 1), 1);
    EXPECT_EQ(d().GetRRTArray(0, 0), 0);
    EXPECT_EQ(d().GetRRTArray(1, 99), 1);
    EXPECT_TRUE(Calls("HGL_GetRatingLevel 5 1 100").empty()) << "levels past the matrix are not read";

    // Dimension 2 would fit the matrix but the region has only 0 and 1, so the region's own count
    // is a limit too. Level 100 is the first past the end.
    for (auto [dim, level] : {std::pair{300, 5}, {2, 0}, {-1, 0}, {0, -1}, {0, 100}, {255, 0}}) {
        d().SetRRTArray(dim, level, 1);
        EXPECT_EQ(d().GetRRTArray(dim, level), 0) << dim << "/" << level;
    }

    // The edit: block R, unblock PG, set V0 and V0 again; then apply.
    d().SetRRTArray(0, 2, 1);
    d().SetRRTArray(0, 1, 0);
    d().SetRRTArray(1, 0, 1);
    sim::ClearCalls();
    d().ApplyRRTArray();
    // Only the three changed cells are sent, by dimension and level and not in the order of the
    // edits. The numbers are region, dimension, level, blocked and the dimension's graduated flag:
    // "5 0 2 1 1" blocks R.
    EXPECT_EQ(Calls("HGL_SetRatingLevel"),
              (std::vector<std::string>{"HGL_SetRatingLevel 5 0 1 0 1", "HGL_SetRatingLevel 5 0 2 1 1",
                                        "HGL_SetRatingLevel 5 1 0 1 0"}));
    EXPECT_TRUE(sim::hgl::RatingLevelBlocked(5, 0, 2));
    EXPECT_FALSE(sim::hgl::RatingLevelBlocked(5, 0, 1));
    EXPECT_TRUE(sim::hgl::RatingLevelBlocked(5, 1, 120)) << "untouched past the matrix";
    sim::ClearCalls();
    // The first apply made the edited state the new baseline, so nothing is left to send.
    d().ApplyRRTArray();
    EXPECT_TRUE(Calls("HGL_SetRatingLevel").empty());
}

TEST_F(DynamicRatingTest, DimensionCountBeyondTheMatrixIsCut) {
    sim::hgl::RatingRegion r = Region();
    r.reportedDimensions = 300;
    sim::hgl::SetRatingRegionTable(5, r);
    d().SetRegionDimension(5, 0);
    // The reported count comes back uncut; the limit applies when the matrix is loaded.
    EXPECT_EQ(d().GetRegionInfo(), 300);
    d().LoadRRTArray();
    EXPECT_EQ(Calls("HGL_GetRatingDimensionInfo").size(), 255u);
    // 254 is the last dimension of the matrix. It is accepted although the table describes only
    // two, because the reported count of 300 is what limits it.
    d().SetRRTArray(254, 3, 1);
    EXPECT_EQ(d().GetRRTArray(254, 3), 1);
    // Below the reported 300 but past the matrix, so the write is dropped.
    d().SetRRTArray(260, 3, 1);
    EXPECT_EQ(d().GetRRTArray(260, 3), 0);
}

TEST_F(DynamicRatingTest, RegionEnableAndReset) {
    d().SetRatingRegionEnable(0, true);
    EXPECT_TRUE(Calls("HGL_SetRatingRegion").empty()) << "region 0 is not a region";
    d().SetRatingRegionEnable(5, true);
    EXPECT_EQ(sim::hgl::Value("SetRatingRegion", 5), 1);
    // ResetRegion takes no argument and works on the region selected here.
    d().SetRegionDimension(5, 0);
    d().ResetRegion();
    EXPECT_EQ(Calls("HGL_ResetRatingRegion"), std::vector<std::string>{"HGL_ResetRatingRegion 5"});
}

} // namespace
} // namespace binding_test
