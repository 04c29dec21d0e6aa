// The per-call checks of the exported functions: which check decides, in which order, and
// what the call answers before and after the library starts.
#include <cctype>
#include <functional>
#include <string>

#include "tests/kest/kest_fixture.h"

namespace {

using kest_test::KestTest;

// Runs a table of exported calls, one per test case, in three states: before KEST_Init, after it,
// and after KEST_Terminate. Many rows break more than one rule at once, so the single code that
// comes back shows which check decides first. Equal before and after values mean that the
// library's state plays no part in that answer. The rows are lambdas, so nothing is called while
// the table is built, and they share gWord and gRecord as places to write to.
uint32_t gWord = 0;
char gRecord[64];

struct CheckCase {
    const char* name;
    // Runs three times in one test, twice with the library down, so a row must give the same
    // answer when it is repeated.
    std::function<KEST_RESULT()> call;
    KEST_RESULT before; // library not started
    KEST_RESULT after;  // library started
};

std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.name; }

// Never entered: the one subscription that names it is refused for its mask.
void Callback(uint32_t, uint32_t, void*, uintptr_t) {}

// KEST_GetAudioState(2, 99, nullptr) breaks three rules and answers 2 for the path; with path 0
// and item 15 it answers 6 for the item; with item 14 just the null pointer is left, which is 1.
// Code 8 means the library is not started, so a row with 8 before and another code after has the
// library check ahead of whatever decides the second answer, as KEST_BlankVideo(0, 8, 1) does with
// 8, then 6.
const CheckCase kCases[] = {
    // The path index is checked first wherever a function has one.
    {"GetAudioState bad path before item", [] { return KEST_GetAudioState(2, 99, nullptr); }, 2, 2},
    {"GetAudioState item before pointer", [] { return KEST_GetAudioState(0, 15, nullptr); }, 6, 6},
    {"GetAudioState pointer before library", [] { return KEST_GetAudioState(0, 14, nullptr); }, 1, 1},
    {"GetAudioState in range", [] { return KEST_GetAudioState(1, 14, gRecord); }, 8, 7},
    {"SetAudioState refuses a null record after the entry checks", [] { return KEST_SetAudioState(0, 3, nullptr); }, 8, 1},
    {"SetAudioState item", [] { return KEST_SetAudioState(1, 15, nullptr); }, 6, 6},
    {"GetVideoState item 32", [] { return KEST_GetVideoState(0, 32, gRecord); }, 6, 6},
    {"GetVideoState item 27 not served", [] { return KEST_GetVideoState(0, 27, gRecord); }, 8, 7},
    {"SetVideoState bad path", [] { return KEST_SetVideoState(7, 0, nullptr); }, 2, 2},
    {"GetFEState item 4", [] { return KEST_GetFEState(0, 4, gRecord); }, 6, 6},
    {"SetFEState null record", [] { return KEST_SetFEState(0, 3, nullptr); }, 1, 1},
    // Library before mask for these two.
    {"BlankVideo mask checked after library", [] { return KEST_BlankVideo(0, 8, 1); }, 8, 6},
    {"BlankVideo bad path", [] { return KEST_BlankVideo(2, 8, 1); }, 2, 2},
    {"MuteAudio mask with video bits", [] { return KEST_MuteAudio(0, 0x1F9, 0, 1); }, 8, 6},
    {"MuteAudio mask above the outputs", [] { return KEST_MuteAudio(1, 0x200, 0, 1); }, 8, 6},
    {"SubscribeEvent mask 256", [] { return KEST_SubscribeEvent(0, 256, Callback, 0); }, 6, 6},
    {"UnsubscribeEvent bad path", [] { return KEST_UnsubscribeEvent(5, 1); }, 2, 2},
    {"VBI_Register mask 4", [] { return KEST_VBI_Register(0, 4, nullptr); }, 6, 6},
    {"VBI_Register null record", [] { return KEST_VBI_Register(0, 3, nullptr); }, 1, 1},
    {"VBI_GetVBIData null count", [] { return KEST_VBI_GetVBIData(0, 0, 4, gRecord, nullptr); }, 1, 1},
    {"SetDestination mask 512", [] { return KEST_SetDestination(0, 512); }, 3, 3},
    {"SetDestination path before mask", [] { return KEST_SetDestination(2, 512); }, 2, 2},
    {"Swap library before mode", [] { return KEST_Swap(2); }, 8, 6},
    // Pointers before the path index.
    {"DisplayImage pointers first", [] { return KEST_DisplayImage(9, nullptr, gRecord); }, 1, 1},
    {"DisplayImage then path", [] { return KEST_DisplayImage(9, gRecord, gRecord); }, 2, 2},
    {"GetSysState item 12", [] { return KEST_GetSysState(12, nullptr); }, 6, 6},
    {"GetSysState null record", [] { return KEST_GetSysState(5, nullptr); }, 1, 1},
    {"GetSysState item 10 needs no library", [] { return KEST_GetSysState(10, gRecord); }, 0, 0},
    {"SetSysState item 0 needs the library", [] { return KEST_SetSysState(0, gRecord); }, 8, 7},
    {"ScanFrequency missing argument after library", [] { return KEST_ScanFrequency(0, 1, 0, &gWord, nullptr); }, 8, 13},
    {"ScanFrequency reaches the front end", [] { return KEST_ScanFrequency(1, 57000, 7, &gWord, &gWord); }, 8, 0},
    {"GetBufferOffset checks the descriptor after the library", [] { return KEST_GetBufferOffset(99, nullptr, nullptr); }, 8, 6},
    {"GetDestination null mask", [] { return KEST_GetDestination(0, nullptr); }, 1, 1},
    {"GetDestination", [] { return KEST_GetDestination(1, &gWord); }, 8, 0},
    {"GetPVRMode bad path", [] { return KEST_GetPVRMode(3, &gWord); }, 2, 2},
    {"UpdateBlockedInfo", [] { return KEST_UpdateBlockedInfo(0, 1); }, 8, 0},
};

class EntryChecks : public KestTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(EntryChecks, AnswerBeforeAndAfterStart) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(c.call(), c.before) << "before KEST_Init";
    ASSERT_EQ(KEST_Init(), KEST_SUCCESS);
    EXPECT_EQ(c.call(), c.after) << "after KEST_Init";
    ASSERT_EQ(KEST_Terminate(), KEST_SUCCESS);
    // A start must leave no trace once it is undone: a row that answered 8 at first has to answer
    // 8 again.
    EXPECT_EQ(c.call(), c.before) << "after KEST_Terminate";
}

INSTANTIATE_TEST_SUITE_P(Exported, EntryChecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                             // GoogleTest takes just letters, digits and underscores:
                             // "SetDestination mask 512" becomes "SetDestination_mask_512". Test
                             // names must be unique, so two rows have to differ in more than
                             // punctuation.
                             std::string name = info.param.name;
                             // isalnum is undefined for negative values, which a plain char can
                             // hold, hence the cast.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
