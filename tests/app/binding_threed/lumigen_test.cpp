/*
 * Builds lookup tables from small tab-separated texts and checks the numbers that lumigen::Build()
 * fills in, then the errors it reports for malformed input. Both tests put their own green gain
 * rows behind the same seven zero tables made by File().
 */
#include "tools/lumigen/lumigen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The smallest table file that builds: every table zero but green gain.
std::string File(const std::string& greenGain) {
    std::string f;
    for (const char* t : {"RGain", "BGain", "DCGain", "Color", "Tint", "Sharpness", "SSR"})
        f += std::string(t) + "\tzero\n";
    return f + greenGain;
}

// Video equals the level itself, which makes scaled results easy to follow. Film is 0 except for
// 10 at level 100.
const std::string kModel0 = "GGain\t0\tvideo\t0,10,20,30,40,50,60,70,80,90,100\n"
                            "GGain\t0\tfilm\t0,0,0,0,0,0,0,0,0,0,10\n";

TEST(LumigenTest, ModelsWithoutRowsFollowModelZeroOntoTheirEnds) {
    std::array<lumigen::Table, lumigen::kTables> tables;
    std::string error;
    ASSERT_TRUE(lumigen::Build(File(kModel0 + "GGain\t4\tvideo\t-20,20\n"), &tables, &error)) << error;
    const lumigen::Table& g = tables[1];
    EXPECT_EQ(g[lumigen::Index(0, 0, 0, 37)], 37) << "between the given levels on the line";
    EXPECT_EQ(g[lumigen::Index(4, 0, 0, 0)], -20);
    EXPECT_EQ(g[lumigen::Index(4, 0, 0, 100)], 20);
    EXPECT_EQ(g[lumigen::Index(4, 0, 0, 50)], 0);
    // Model 2 lies halfway between 0 and 4: its top is (100 + 20) / 2 = 60 and its bottom (0 - 20)
    // / 2 = -10.
    EXPECT_EQ(g[lumigen::Index(2, 0, 0, 100)], 60) << "ends between model 0 and 4 on the line";
    EXPECT_EQ(g[lumigen::Index(2, 0, 0, 0)], -10);
    EXPECT_EQ(g[lumigen::Index(12, 0, 0, 100)], 20) << "beyond the last model its ends";
    EXPECT_EQ(g[lumigen::Index(4, 1, 0, 100)], -16) << "film takes the video map: -20 + 10 x 40 / 100";
    EXPECT_EQ(g[lumigen::Index(4, 1, 1, 100)], g[lumigen::Index(4, 1, 0, 100)]);
}

TEST(LumigenTest, MalformedFilesAreRefusedWithTheLine) {
    // Errors about the file as a whole, such as a missing table, carry no line number.
    const struct {
        std::string file, error;
    } cases[] = {
        {File("GGain\t0\tvideo\t0,1,2\n"), "line 8: expected 11 values"},
        {File("GGain\t13\tvideo\t"
              "0,0,0,0,0,0,0,0,0,0,0\n"),
         "line 8: model '13'"},
        {File("GGain\t0\tvideo\t0,0,0,0,0,0,0,0,0,0,x\n"), "line 8: value 'x'"},
        {File("GGain\t0\tvideo\t0,0,0,0,0,0,0,0,0,0,40000\n"), "line 8: value '40000'"},
        {File("GGain\t0\tmovie\t0,0,0,0,0,0,0,0,0,0,0\n"), "line 8: content 'movie'"},
        {File(kModel0 + "GGain\t0\tfilm\t0,0,0,0,0,0,0,0,0,0,0\n"), "line 10: row given twice"},
        {File(kModel0 + "GGain\tall\tvideo\t0,0,0,0,0,0,0,0,0,0,0\n"), "line 10: table GGain mixes"},
        {File("GGain\t0\tvideo\t0,0,0,0,0,0,0,0,0,0,0\n"), "table GGain needs the video and film rows"},
        {File("Gain\tzero\n"), "line 8: unknown table 'Gain'"},
        {"RGain\tzero\n", "table GGain is missing"},
    };
    for (const auto& c : cases) {
        std::array<lumigen::Table, lumigen::kTables> tables;
        std::string error;
        EXPECT_FALSE(lumigen::Build(c.file, &tables, &error)) << c.error;
        // rfind() from position 0 tests only the beginning, so the message may go on after the
        // given text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

} // namespace
