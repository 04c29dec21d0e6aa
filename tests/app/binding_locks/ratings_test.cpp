/*
 * Exercises the wrapper's rating tables and lock settings against a simulated HGL platform. The
 * table tests call static lookups, while the fixture tests drive one wrapper, w_, and then look at
 * the simulator's stored values, its log of calls and the wrapper's own fields. Settings kept in
 * the key store need WithStore before they are written. Logged calls, captured output and planted
 * failures carry over from step to step, so the tests clear them where a fresh count matters.
 */
#include "app/Resources/Strings.h"
#include "platform/hgl/hgl_locks_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstring>
#include <string>

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

using W = SkinBin::Wrapper;
using sim::hgl::RatingBlocked;
using sim::hgl::SetValue;
using sim::hgl::Value;

// An index is the position GetUsRatingName takes, and -1 means no such rating. Content bits leave
// the index alone where the rating accepts them: 0x51000000 gives 6 just as 0x50000000 does. With
// 0x10000000 they are refused, so 0x10001000 gives -1.
TEST(RatingTables, UsIndex) {
    const struct {
        int32_t value, index;
    } kCases[] = {
        {1, 13},         {2, 7},          {4, 9},           {7, 12},          {8, 14},
        {0x100, 1},      {0x200, 2},      {0x210, 2},       {0x10000000, 0},  {0x20000000, 3},
        {0x30000000, 4}, {0x40000000, 5}, {0x50000000, 6},  {0x51000000, 6},  {0x60000000, 5},
        {0x70000000, 6}, {0x20001000, 3}, {0x10001000, -1}, {0x10000001, -1}, {0, -1},
        {9, -1},         {0x300, -1},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(W::GetUsRatingIndex(c.value), c.index) << std::hex << c.value;
}

// The content bits choose the letters: 0x1000000 is D, 0x100000 L, 0x10000 S and 0x1000 V, so
// 0x40101000 reads TV_14_LV. This lookup is stricter than the index lookup: 0x51000000, 0x20001000
// and 0x60000000 have an index but no text.
TEST(RatingTables, UsText) {
    const struct {
        int32_t value;
        const char16_t* text;
    } kCases[] = {
        {1, u"N/A"},
        {4, u"PG_13"},
        {6, u"NC_17"},
        {8, u"NR"},
        {0x100, u"TV_Y"},
        {0x210, u"TV_Y7_FV"},
        {0x10000000, u"TV_None"},
        {0x20000000, u"TV_G"},
        {0x30000000, u"TV_PG"},
        {0x31111000, u"TV_PG_DLSV"},
        {0x40101000, u"TV_14_LV"},
        {0x41111000, u"TV_14_DLSV"},
        {0x50100000, u"TV_MA_L"},
        {0x50111000, u"TV_MA_LSV"},
        {0x51000000, u""}, // MA never with D
        {0x20001000, u""}, // TV-G has no content flags
        {0x30000001, u""},
        {0x60000000, u""},
        {0, u""},
        {9, u""},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(runtime_test::Text(W::GetUsRatingText(c.value)), c.text) << std::hex << c.value;
}

// Values are matched whole, so 97 is unknown and not rounded down to 96. Unknown has to be -1
// because 0 is a real index, that of value 2.
TEST(RatingTables, CanadianIndexAndText) {
    const struct {
        int32_t value, index;
        const char16_t* text;
    } kCases[] = {
        {1, 11, u"English_E"},
        {2, 0, u"English_C"},
        {3, 1, u"English_C8PLUS"},
        {7, 5, u"English_18PLUS"},
        {16, 12, u"French_E"},
        {32, 6, u"French_G"},
        {48, 7, u"French_8ANSPLUS"},
        {80, 9, u"16 ans+"},
        {96, 10, u"French_18ANS+"},
        {0, -1, u""},
        {8, -1, u""},
        {97, -1, u""},
        {112, -1, u""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(W::GetCanRatingIndex(c.value), c.index) << c.value;
        EXPECT_EQ(runtime_test::Text(W::GetCanRatingText(c.value)), c.text) << c.value;
    }
}

// Index 0 is read in three languages on one wrapper, so its name must be looked up at each call
// and not kept. Indexes 0 to 14 are valid; 15 and -1 give empty text.
TEST_F(BindingTest, UsRatingNamesByIndexAndLanguage) {
    EXPECT_EQ(Text(w_->GetUsRatingName(0)), u"None");
    EXPECT_EQ(Text(w_->GetUsRatingName(5)), u"TV-14");
    EXPECT_EQ(Text(w_->GetUsRatingName(9)), u"PG-13");
    EXPECT_EQ(Text(w_->GetUsRatingName(12)), u"X");
    EXPECT_EQ(Text(w_->GetUsRatingName(13)), u"N/A");
    EXPECT_EQ(Text(w_->GetUsRatingName(14)), u"NR");
    EXPECT_EQ(Text(w_->GetUsRatingName(15)), u"");
    EXPECT_EQ(Text(w_->GetUsRatingName(-1)), u"");
    JqSetLanguage(1);
    EXPECT_EQ(Text(w_->GetUsRatingName(0)), u"Aucun");
    // Screens drop a leading "None" by comparing with the shared text, so it must be that one.
    EXPECT_EQ(Text(w_->GetUsRatingName(0)), Text(JqGetVariantOfString(&Strings::SID_NONE)));
    EXPECT_EQ(Text(w_->GetUsRatingName(1)), u"TV-Y");
    JqSetLanguage(2);
    EXPECT_EQ(Text(w_->GetUsRatingName(0)), u"Ninguno");
    JqSetLanguage(0);
    EXPECT_EQ(Text(w_->GetCanRatingName()), u"");
}

TEST_F(BindingTest, RatingBlocksRoundTripAndAreRefusedUnderTheOsdLock) {
    w_->SetUsAgeRating(4, 0x100000, true, true);
    w_->SetUsChildRating(0x200, 0x10, true, false);
    w_->SetUsMovieRating(5, true, true);
    w_->SetCanadaLevel(W::kCanadaFrench, 3, true, false);
    EXPECT_EQ(w_->GetUsAgeRating(4, 0x100000), 1);
    EXPECT_EQ(w_->GetUsChildRating(0x200, 0x10), 1);
    EXPECT_EQ(w_->GetUsMovieRating(5), 1);
    EXPECT_EQ(w_->GetCanadaLevel(1, 3), 1);
    // The first argument picks the list, 1 being kCanadaFrench. Level 3 is blocked there, and the
    // same level in list 0 has to stay open.
    EXPECT_EQ(w_->GetCanadaLevel(0, 3), 0);
    EXPECT_EQ(Calls("HGL_SetUsAgeRating"), std::vector<std::string>{"HGL_SetUsAgeRating 4 1048576 1 1"});

    // Rating 5 is still blocked in the simulator, so the 0 comes from the failed read and not from
    // a missing block.
    sim::FailAlways("HGL_GetUsMovieRating", 1);
    EXPECT_EQ(w_->GetUsMovieRating(5), 0) << "a failed read is not blocked";

    w_->SetOSDLock(true);
    // The setters above have already logged HGL_Set calls. The log is emptied so that the check
    // below sees just the refused ones.
    sim::ClearCalls();
    EXPECT_EQ(w_->SetUsAgeRating(5, 0, true, true), 1);
    w_->SetUsMovieRating(6, true, true);
    w_->SetCanadaLevel(0, 1, true, true);
    w_->OnSetBlockUnratedContent(1);
    w_->SetNoneRating(true);
    w_->SetParentalLocksState(1);
    w_->SetParentalLocksMask(0);
    w_->SetSourceLock(15, true);
    EXPECT_TRUE(Calls("HGL_Set").empty());
    // The field takes the requested value although the platform was not written, so under the lock
    // the two can differ.
    EXPECT_EQ(w_->BlockUnratedContent, 1);
}

// The none rating reads as 1 only while three separate blocks are set: US age 1 with kAllContents,
// and US movie 8 and 1. Removing one of them, as the end does, makes it 0 even though the other
// two stay.
TEST_F(BindingTest, NoneRatingIsThreeBlocksTogether) {
    EXPECT_EQ(w_->GetNoneRating(), 0);
    w_->SetNoneRating(true);
    EXPECT_TRUE(RatingBlocked("UsAge", 1, W::kAllContents));
    EXPECT_TRUE(RatingBlocked("UsMovie", 8));
    EXPECT_TRUE(RatingBlocked("UsMovie", 1));
    EXPECT_EQ(w_->GetNoneRating(), 1);
    EXPECT_EQ(Calls("HGL_SetUsMovieRating"),
              (std::vector<std::string>{"HGL_SetUsMovieRating 8 1 0", "HGL_SetUsMovieRating 1 1 0"}));
    sim::hgl::SetRatingBlocked("UsMovie", 1, 0, false);
    EXPECT_EQ(w_->GetNoneRating(), 0);
}

// State and mask are separate platform values. The rating block switch is bit 0x2 of the mask, so
// changing it means reading the mask, altering that bit and writing the rest back as it was.
TEST_F(BindingTest, ParentalStateMaskAndRatingBlockSwitch) {
    w_->OnSetParentalLocks(1);
    EXPECT_EQ(w_->OnGetParentalLocks(), 1);
    for (int32_t bad : {3, 7, -1}) {
        EXPECT_EQ(w_->SetParentalLocksState(bad), 0);
        EXPECT_EQ(Value("ParentalLocksState"), 1) << bad;
    }
    // The simulator still holds state 1 here; 0 is the answer for a failed read.
    sim::FailAlways("HGL_GetParentalLocksState", 1);
    EXPECT_EQ(w_->GetParentalLocksState(), 0);
    sim::ClearFailures();

    // 0x1F1 is cut to its low byte 0xF1, which has bit 0x2 clear. Switching the block on then
    // gives 0xF1 | 0x2 = 0xF3.
    w_->SetParentalLocksMask(0x1F1);
    EXPECT_EQ(Value("ParentalLocksMask"), 0xF1) << "the mask is 8 bits";
    w_->OnSetEnableRatingBlock(1);
    EXPECT_EQ(Value("ParentalLocksMask"), 0xF3) << "the other bits pass through";
    EXPECT_EQ(w_->OnGetEnableRatingBlock(), 1);
    sim::ClearCalls();
    w_->OnSetEnableRatingBlock(1);
    EXPECT_EQ(Calls("HGL_GetParentalLocksMask").size(), 1u);
    EXPECT_TRUE(Calls("HGL_SetParentalLocksMask").empty()) << "already on: nothing written";
    // 5 just counts as on. If its bits were merged into the mask, 0xF3 would become 0xF7.
    w_->OnSetEnableRatingBlock(5);
    EXPECT_EQ(Value("ParentalLocksMask"), 0xF3);
    w_->OnSetEnableRatingBlock(0);
    EXPECT_EQ(Value("ParentalLocksMask"), 0xF1);
    EXPECT_EQ(w_->OnGetEnableRatingBlock(), 0);
}

// The setters reduce nonzero values such as 5 and 9 to 1 before they reach the platform, and a
// failed read of the panel lock answers 0 even while it is set.
TEST_F(BindingTest, UnratedAndFrontPanelReadAsFlags) {
    w_->OnSetBlockUnratedContent(5);
    EXPECT_EQ(Value("UnratedContent"), 1);
    EXPECT_EQ(w_->OnGetBlockUnratedContent(), 1);
    w_->OnSetPanelLock(9);
    EXPECT_EQ(Value("FrontPanelLockState"), 1);
    EXPECT_EQ(w_->OnGetPanelLock(), 1);
    EXPECT_EQ(w_->PanelLock, 1);
    sim::FailAlways("HGL_GetFrontPanelLockState", 1);
    EXPECT_EQ(w_->OnGetPanelLock(), 0);
}

// Copies the simulator's present cable map and appends analog channel 4, marked as skipped.
// Nothing changes in the simulator until the caller hands the result to SetChannels.
std::vector<sim::hgl::Channel> ChannelsWith3And4() {
    std::vector<sim::hgl::Channel> map = sim::hgl::Channels(HGL_MEDIUM_CABLE);
    sim::hgl::Channel four;
    four.major = 4;
    four.digital = false;
    four.skipped = true;
    map.push_back(four);
    return map;
}

// The setting has three steps: 1 locks the inputs, 2 locks channels 3 and 4 as well, and 0 opens
// both. The 0 case runs last, so it proves the release of locks that the case before it set.
TEST_F(BindingTest, InputLockLocksInputsAndChannelsThreeAndFour) {
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, ChannelsWith3And4());
    auto* store = WithStore();
    const struct {
        int32_t value;
        bool inputs, channels;
    } kCases[] = {{1, true, false}, {2, true, true}, {0, false, false}};
    for (const auto& c : kCases) {
        w_->OnSetInputLock(c.value);
        EXPECT_EQ(store->GetInteger(S("InputLock")), c.value);
        for (int32_t id : {15, 16, 17, 12, 1, 21})
            EXPECT_EQ(Value("SourceLock", id), c.inputs ? 1 : 0) << c.value << " source " << id;
        // These sources must not be written for the values tried. The space after the id ends the
        // number, so that one id cannot match a longer one that starts with the same digits.
        for (int32_t id : {0, 29, 22, 24})
            EXPECT_TRUE(Calls("HGL_SetSourceLock " + std::to_string(id) + " ").empty()) << id;
        auto* three = JqNew<Structures::VirtualChannel>();
        three->Major = 3;
        auto* four = JqNew<Structures::VirtualChannel>();
        four->Major = 4;
        EXPECT_EQ(w_->GetChannelLock(three), c.channels ? 1 : 0) << c.value;
        EXPECT_EQ(w_->GetChannelLock(four), c.channels ? 1 : 0) << c.value;
    }
    // The store is changed behind the wrapper, after a last setter call with 0. The getter has to
    // read the store and bring the field up to date.
    store->PutInteger(S("InputLock"), 2);
    EXPECT_EQ(w_->OnGetInputLock(), 2);
    EXPECT_EQ(w_->InputLock, 2);
}

// The locks are planted directly in the simulator, then the OSD lock is switched on. Ordinary
// setters are refused in that state, so the reset has to get its writes through in spite of it.
TEST_F(BindingTest, ResetLockClearsEveryLockEvenUnderTheOsdLock) {
    std::vector<sim::hgl::Channel> map = ChannelsWith3And4();
    for (auto& c : map)
        c.locked = true;
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, map);
    for (int32_t level = 0; level <= 6; ++level)
        sim::hgl::SetRatingBlocked("Canada", 0, level, true);
    for (int32_t level = 0; level <= 5; ++level)
        sim::hgl::SetRatingBlocked("Canada", 1, level, true);
    sim::hgl::SetRatingBlocked("UsMovie", 5, 0, true);
    SetValue("UnratedContent", 1);
    SetValue("FrontPanelLockState", 1);
    SetValue("ParentalLocksState", 1);
    w_->SetOSDLock(true);

    w_->ResetLock();
    // Skipped channel 4 is in this map and must end up unlocked too, although ResetChannelLocks by
    // itself passes over it.
    for (const auto& c : sim::hgl::Channels(HGL_MEDIUM_CABLE))
        EXPECT_FALSE(c.locked) << c.major << "-" << c.minor;
    for (int32_t level = 0; level <= 6; ++level)
        EXPECT_FALSE(RatingBlocked("Canada", 0, level)) << level;
    for (int32_t level = 0; level <= 5; ++level)
        EXPECT_FALSE(RatingBlocked("Canada", 1, level)) << level;
    EXPECT_TRUE(RatingBlocked("UsMovie", 5)) << "US blocks are not touched";
    EXPECT_EQ(Value("UnratedContent"), 0);
    EXPECT_EQ(Value("FrontPanelLockState"), 0);
    // The parental state ends at 2, not at 0 like the two flags above.
    EXPECT_EQ(Value("ParentalLocksState"), 2);
}

TEST_F(BindingTest, ChannelWalkFailureEndsTheWalkButNotTheReset) {
    std::vector<sim::hgl::Channel> map = sim::hgl::Channels(HGL_MEDIUM_CABLE);
    for (auto& c : map)
        c.locked = true;
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, map);
    SetValue("ParentalLocksState", 1);
    // The first channel is unlocked before this failure and the second is not reached. The
    // parental state must still become 2, so the error may stop the walk but not the rest of
    // ResetLock.
    sim::Fail("HGL_GetNextChannel", 2, 5);
    w_->ResetLock();
    const auto after = sim::hgl::Channels(HGL_MEDIUM_CABLE);
    EXPECT_FALSE(after[0].locked);
    EXPECT_TRUE(after[1].locked) << "the walk ended at its failure";
    EXPECT_EQ(Value("ParentalLocksState"), 2);
}

TEST_F(BindingTest, ResetChannelLocksWalksUnskippedChannelsAndPrintsEach) {
    std::vector<sim::hgl::Channel> map = ChannelsWith3And4(); // 4-0 is skipped
    map[1].locked = map[3].locked = map.back().locked = true;
    sim::hgl::SetChannels(HGL_MEDIUM_CABLE, map);
    TakeOutput();
    w_->ResetChannelLocks();
    // The whole output is compared. Three channels were locked but two lines appear, because the
    // walk does not visit skipped 4-0, and channels that were not locked print nothing.
    EXPECT_EQ(TakeOutput(), "Unlock Channel 5.1\nUnlock Channel 10.1\n");
    const auto after = sim::hgl::Channels(HGL_MEDIUM_CABLE);
    EXPECT_FALSE(after[1].locked);
    EXPECT_FALSE(after[3].locked);
    EXPECT_TRUE(after.back().locked);
}

TEST_F(BindingTest, PreferredRatingLanguagesFollowTheMenuLanguage) {
    const struct {
        int32_t language;
        std::vector<std::string> codes;
    } kCases[] = {{1, {"spa", "fre", "eng"}}, {2, {"fre", "eng"}}, {0, {"eng"}}, {7, {"eng"}}};
    for (const auto& c : kCases) {
        // Drops the codes of the case before, so each comparison sees the complete list of one
        // call. Language 7 is unknown and gets eng alone, like 0.
        sim::Reset();
        w_->SetPreferRatingLanguage(c.language);
        EXPECT_EQ(sim::hgl::PreferredRatingLanguages(), c.codes) << c.language;
    }
}

// Copies the letters without a closing zero; the zero-filled struct supplies it.
HGL_RATING_DIMENSION_ENTRY Entry(int32_t dimension, int32_t level) {
    HGL_RATING_DIMENSION_ENTRY e{};
    e.dimension = dimension;
    e.level = level;
    std::memcpy(e.name, "Dim", 3);
    std::memcpy(e.text, "Text", 4);
    std::memcpy(e.abbrev, "Ab", 2);
    return e;
}

// The number of dimensions is the lowest of three limits: the reported count, the entries present
// and a cap of 120. So 130 entries give 120, a reported 40 with 2 entries gives 2, and a negative
// count gives 0.
TEST_F(BindingTest, CurrentRatingRecordIsBoundedAndFreed) {
    EXPECT_EQ(w_->GetCurrentChannelRatingInfo()->Count, 0) << "no record";
    const Structures::EventInfo* none = w_->GetCurrentRatingInfo();
    ASSERT_NE(none, nullptr);
    EXPECT_NE(none->StartTime, nullptr);
    EXPECT_EQ(none->Rating[0], 0);

    sim::hgl::ChannelRating rating;
    rating.usRating = 0x40101000;
    rating.canadaRating = 0x35;
    for (int32_t i = 0; i < 130; ++i)
        rating.entries.push_back(Entry(i, i % 7));
    // Texts that fill their fields without a zero end at the field.
    std::memset(rating.entries[0].name, 'N', sizeof rating.entries[0].name);
    std::memset(rating.entries[0].text, 'T', sizeof rating.entries[0].text);
    std::memset(rating.entries[0].abbrev, 'A', sizeof rating.entries[0].abbrev);
    sim::hgl::SetChannelRating(rating);

    const Structures::EventInfo* info = w_->GetCurrentRatingInfo();
    EXPECT_EQ(info->Rating[0], 0x40101000);
    EXPECT_EQ(info->Rating[1], 0x35);
    TakeOutput();
    const SkinBin::UsAlternateRatingInfo* alt = w_->GetCurrentChannelRatingInfo();
    // The trace prints the count as the record reports it, before the limits are applied.
    EXPECT_EQ(TakeOutput(), "Num Alt Ratings = 130\n");
    ASSERT_EQ(alt->Count, 120);
    // The expected lengths are the field sizes: 21 for the name, 12 for the abbreviation and 151
    // for the text. A read that ran on to the next zero would return more characters.
    EXPECT_EQ(Text(alt->Dimensions[0]->DimensionName), std::u16string(21, u'N'));
    EXPECT_EQ(Text(alt->Dimensions[0]->ValueTexts[0]), std::u16string(12, u'A'));
    EXPECT_EQ(Text(alt->Dimensions[0]->ValueTexts[1]), std::u16string(151, u'T'));
    const Structures::RRTDimensionData* last = alt->Dimensions[119];
    EXPECT_EQ(last->Dimension, 119);
    EXPECT_EQ(last->Level, 119 % 7);
    EXPECT_EQ(Text(last->DimensionName), u"Dim");
    EXPECT_EQ(Text(last->ValueTexts[0]), u"Ab");
    EXPECT_EQ(Text(last->ValueTexts[1]), u"Text");

    // A count beyond the entries the record holds reads only those.
    rating.entries.resize(2);
    rating.reportedCount = 40;
    sim::hgl::SetChannelRating(rating);
    TakeOutput();
    alt = w_->GetCurrentChannelRatingInfo();
    EXPECT_EQ(TakeOutput(), "Num Alt Ratings = 40\n");
    ASSERT_EQ(alt->Count, 2);
    EXPECT_EQ(alt->Dimensions[1]->Dimension, 1);
    EXPECT_EQ(alt->Dimensions[2], nullptr);

    // A negative count and a record without entries give no dimensions.
    rating.entries.resize(3);
    rating.reportedCount = -5;
    sim::hgl::SetChannelRating(rating);
    EXPECT_EQ(w_->GetCurrentChannelRatingInfo()->Count, 0);
    rating.reportedCount = 3;
    rating.withoutArray = true;
    sim::hgl::SetChannelRating(rating);
    EXPECT_EQ(w_->GetCurrentChannelRatingInfo()->Count, 0);
}

// Each row pairs a store key with a property reference made from its getter and setter. A write
// through the reference must land under the key, and a value put straight into the store must come
// back, so the getter cannot be answering from a field.
TEST_F(BindingTest, LockKeysAreKeptInTheStore) {
    auto* store = WithStore();
    const struct {
        const char* key;
        XRef (*ref)(W*);
    } kRows[] = {
        {"Screenguard", [](W* w) { return JqRef<&W::OnGetScreenguard, &W::OnSetScreenguard>(w); }},
        {"ThreeD_Lock", [](W* w) { return JqRef<&W::OnGetThreeDLock, &W::OnSetThreeDLock>(w); }},
        {"ThreeD_TimerLock",
         [](W* w) { return JqRef<&W::OnGetThreeDTimerLock, &W::OnSetThreeDTimerLock>(w); }},
    };
    for (const auto& r : kRows) {
        JqOnSet<int32_t>(r.ref(w_), 3);
        EXPECT_EQ(store->GetInteger(S(r.key)), 3) << r.key;
        store->PutInteger(S(r.key), 1);
        EXPECT_EQ(JqOnGet<int32_t>(r.ref(w_)), 1) << r.key;
    }
}

// The setting is a choice and not a number of minutes: 1, 2 and 4 stand for 30, 60 and 120. Cases
// 0 and 5 follow 120, so their 0 shows that starting again replaces the old time.
TEST_F(BindingTest, ThreeDLockTimerArmsFromTheSettingAndClears) {
    auto* store = WithStore();
    const struct { int32_t setting, minutes; } kCases[] = {{1, 30}, {2, 60}, {4, 120}, {0, 0}, {5, 0}};
    for (const auto& c : kCases) {
        store->PutInteger(S("ThreeD_EnableTimer"), c.setting);
        w_->Start3DLockTimer();
        EXPECT_EQ(w_->GetApplicationTimer(W::APPTIMER_ID_3D), c.minutes) << c.setting;
    }
    store->PutInteger(S("ThreeD_EnableTimer"), 2);
    w_->Start3DLockTimer();
    EXPECT_EQ(w_->Remain3DTime, 60);
    // Set by hand to a nonzero value, since otherwise the 0 after the clear would prove nothing.
    w_->Accumulated3DTime = 45;
    w_->Clear3DLockTimer();
    EXPECT_EQ(w_->GetApplicationTimer(W::APPTIMER_ID_3D), 0);
    EXPECT_EQ(w_->Remain3DTime, 0);
    EXPECT_EQ(w_->Accumulated3DTime, 0);
}

} // namespace
} // namespace binding_test
