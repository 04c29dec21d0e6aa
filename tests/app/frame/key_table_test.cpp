// Every raw key code of the remote and the front panel against the translation table, code by
// code, and the front-panel range with its names.
#include "app/Frame/KeyTranslation.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// Core key code of each raw code 0 to 278; 0 is no key.
constexpr uint16_t kCore[KeyTranslation::TableSize] = {
    0,   0,   80,  63,  0,   0,   38,  77,  83,  10,  // 0-9
    11,  12,  13,  14,  15,  16,  17,  18,  19,  44,  // 10-19
    1,   66,  0,   3,   79,  45,  110, 21,  22,  54,  // 20-29
    6,   7,   4,   5,   46,  47,  84,  36,  37,  89,  // 30-39
    70,  0,   76,  0,   0,   0,   97,  0,   0,   95,  // 40-49
    0,   0,   0,   0,   90,  92,  93,  0,   94,  0,   // 50-59
    0,   81,  73,  0,   0,   0,   0,   0,   0,   0,   // 60-69
    0,   0,   0,   0,   0,   65,  98,  64,  63,  98,  // 70-79
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   // 80-89
    0,   99,  65,  0,   0,   0,   0,   0,   0,   0,   // 90-99
    0,   0,   50,  53,  51,  0,   0,   39,  40,  58,  // 100-109
    59,  52,  20,  21,  23,  22,  0,   0,   0,   48,  // 110-119
    0,   102, 103, 104, 0,   0,   0,   0,   0,   0,   // 120-129
    0,   0,   0,   2,   41,  0,   105, 106, 107, 108, // 130-139
    109, 110, 111, 112, 113, 114, 115, 116, 117, 118, // 140-149
    119, 120, 121, 122, 123, 124, 125, 126, 127, 128, // 150-159
    129, 130, 132, 133, 134, 135, 136, 137, 138, 139, // 160-169
    140, 141, 142, 143, 144, 145, 146, 147, 148, 149, // 170-179
    150, 151, 152, 153, 154, 155, 156, 157, 2,   0,   // 180-189
    160, 161, 162, 163, 164, 165, 166, 167, 168, 169, // 190-199
    170, 171, 172, 173, 174, 44,  176, 177, 178, 179, // 200-209
    180, 181, 182, 183, 184, 185, 186, 187, 188, 189, // 210-219
    190, 191, 192, 193, 194, 0,   0,   0,   0,   195, // 220-229
    196, 0,   0,   0,   0,   0,   0,   0,   0,   0,   // 230-239
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   // 240-249
    0,   0,   0,   0,   0,   80,  46,  47,  36,  37,  // 250-259
    3,   83,  96,  91,  0,   87,  86,  104, 101, 102, // 260-269
    103, 0,   88,  8,   9,   99,  100, 94,  101,      // 270-278
};

// Walks the table's whole index range, then values beyond both ends. The mapping is not
// one-to-one: raw 2 and raw 255 both give core 80, so a core code does not tell which key was
// pressed. If TableSize grows, the entries missing from kCore are zero-filled, and a new code that
// translates to anything else fails here until it is added.
TEST(KeyTable, EveryRawCodeTranslates) {
    for (int32_t raw = 0; raw < KeyTranslation::TableSize; ++raw)
        EXPECT_EQ(KeyTranslation::RawToCore(raw), kCore[raw]) << "raw " << raw;
    // -1 and TableSize are the nearest codes outside the table; the int limits cover the far ends.
    // The answer is 0, the same as for an unused code inside the table.
    for (int32_t raw : {-1, KeyTranslation::TableSize, 300, INT_MIN, INT_MAX})
        EXPECT_EQ(KeyTranslation::RawToCore(raw), 0) << "raw " << raw;
}

TEST(KeyTable, FrontPanelKeysAreTheirRemoteTwins) {
    const struct {
        int32_t raw;
        const char* name;
        int32_t remoteTwin;
    } panel[] = {{255, "Power", 2}, {256, "Vol+", 34}, {257, "Vol-", 35}, {258, "CH+", 37},
                 {259, "CH-", 38},  {260, "Menu", 23}, {261, "Input", 8}};
    for (const auto& p : panel) {
        EXPECT_TRUE(KeyTranslation::IsFrontPanel(p.raw)) << p.raw;
        EXPECT_STREQ(KeyTranslation::FrontPanelName(p.raw), p.name);
        // Both sides go through the translation, so this ties the two keys together whatever their
        // code is: 256 and 34 both give 46. The numbers themselves are checked by the sweep above.
        EXPECT_EQ(KeyTranslation::RawToCore(p.raw), KeyTranslation::RawToCore(p.remoteTwin)) << p.raw;
    }
    // Goes one past each end of the table. Code 262 translates to 96 and still must not count as a
    // front-panel key, so having a core code is not enough.
    for (int32_t raw = -1; raw <= KeyTranslation::TableSize; ++raw) {
        if (raw >= 255 && raw <= 261)
            continue;
        EXPECT_FALSE(KeyTranslation::IsFrontPanel(raw)) << raw;
        // The name is a null pointer here, not an empty string.
        EXPECT_EQ(KeyTranslation::FrontPanelName(raw), nullptr) << raw;
    }
}

} // namespace
