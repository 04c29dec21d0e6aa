// The product's parental controls: the rating-blocking switch, the None rating, the input lock,
// the lock keys, the stored PINs, the 3D lock timer, and the names, texts and list indexes of
// the US and Canadian ratings.
#include "app/Storage/PinCode.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "platform/hgl/hgl_locks.h"
#include "platform/hgl/hgl_world.h"
#include "platform/nexus/bkni.h"

#include <algorithm>
#include <string>

namespace SkinBin {

namespace {

// Bit 1 of the parental locks mask.
constexpr int32_t kRatingBlockBit = 2;

// Movie ratings and the TV values with a list index of their own.
constexpr int32_t kMovieNA = 1;
constexpr int32_t kMovieNR = 8;
constexpr int32_t kTvNone = 1; // TV level of the age-rating operations

// US TV level bits and content flags.
constexpr uint32_t kLevelMask = 0x70000000u;
// The four content flags together; GetUsRatingText rejects a value with bits outside this mask and
// the level mask.
constexpr uint32_t kContentMask = 0x01111000u;
struct ContentFlag {
    uint32_t bit;
    char letter;
};
// The order matters twice: letters are appended to a rating's text in this order, and
// GetUsRatingText takes the first row as the D flag.
constexpr ContentFlag kContents[] = {
    {0x01000000u, 'D'}, {0x00100000u, 'L'}, {0x00010000u, 'S'}, {0x00001000u, 'V'}};

struct IndexRow {
    int32_t value;
    int32_t index;
};
// Values matched whole, before any level bits are tested. 0x200 and 0x210 share index 2, and
// 0x10000000 has to be listed because none of the bit tests in GetUsRatingIndex catches it.
constexpr IndexRow kUsExact[] = {{1, 13}, {2, 7},  {3, 8},     {4, 9},     {5, 10},    {6, 11},
                                 {7, 12}, {8, 14}, {0x100, 1}, {0x200, 2}, {0x210, 2}, {0x10000000, 0}};
// The indexes run through the English ratings (0 to 5), then the French ones (6 to 10); the two E
// ratings, 1 and 16, come last.
constexpr IndexRow kCanada[] = {{2, 0},  {3, 1},  {4, 2},  {5, 3},   {6, 4},  {7, 5},  {32, 6},
                                {48, 7}, {64, 8}, {80, 9}, {96, 10}, {1, 11}, {16, 12}};

struct TextRow {
    int32_t value;
    const char* text;
};
// Values listed here have one fixed text. The PG, 14 and MA levels are missing because
// GetUsRatingText builds theirs from the bits.
constexpr TextRow kUsTexts[] = {{1, "N/A"},
                                {2, "G"},
                                {3, "PG"},
                                {4, "PG_13"},
                                {5, "R"},
                                {6, "NC_17"},
                                {7, "X"},
                                {8, "NR"},
                                {0x100, "TV_Y"},
                                {0x200, "TV_Y7"},
                                {0x210, "TV_Y7_FV"},
                                {0x10000000, "TV_None"},
                                {0x20000000, "TV_G"}};
constexpr TextRow kCanadaTexts[] = {{1, "English_E"},        {2, "English_C"},         {3, "English_C8PLUS"},
                                    {4, "English_G"},        {5, "English_PG"},        {6, "English_14PLUS"},
                                    {7, "English_18PLUS"},   {16, "French_E"},         {32, "French_G"},
                                    {48, "French_8ANSPLUS"}, {64, "French_13ANSPLUS"}, {80, "16 ans+"},
                                    {96, "French_18ANS+"}};

// Returns the first row with the value, or null; callers must test for null before they use the
// row.
template <class Row, size_t N> const Row* Find(const Row (&rows)[N], int32_t value) {
    for (const Row& r : rows)
        if (r.value == value)
            return &r;
    return nullptr;
}

} // namespace

// ---- Rating blocking and the None rating

int32_t Wrapper::OnGetEnableRatingBlock() {
    // Read from the locks mask on each call, so a change made elsewhere shows up; the field is
    // only a copy.
    EnableRatingBlock = (GetParentalLocksMask() & kRatingBlockBit) ? 1 : 0;
    return EnableRatingBlock;
}

void Wrapper::OnSetEnableRatingBlock(int32_t value) {
    EnableRatingBlock = value;
    // A value other than 0 or 1 is kept in the field but leaves the mask alone.
    if (value != 0 && value != 1)
        return;
    const int32_t mask = GetParentalLocksMask();
    // The mask is written only when the bit has to change, and the other lock bits are carried
    // over.
    const bool on = (mask & kRatingBlockBit) != 0;
    if (value == 1 && !on)
        SetParentalLocksMask(mask | kRatingBlockBit);
    else if (value == 0 && on)
        SetParentalLocksMask(mask & ~kRatingBlockBit);
}

int32_t Wrapper::GetNoneRating() {
    // The None rating counts as blocked only when all three parts are: TV None with all contents,
    // NR and N/A. SetNoneRating sets the same three.
    return GetUsAgeRating(kTvNone, kAllContents) && GetUsMovieRating(kMovieNR) && GetUsMovieRating(kMovieNA)
               ? 1
               : 0;
}

int32_t Wrapper::SetNoneRating(bool block) {
    // A non-zero lock state is returned as the result, and nothing is changed. Otherwise the
    // result is that of the last of the three calls.
    if (uint8_t lock = GetOSDLock())
        return lock;
    JqTrace("%s%b", u"Set None Rating", block);
    SetUsAgeRating(kTvNone, kAllContents, block, false);
    SetUsMovieRating(kMovieNR, block, false);
    return SetUsMovieRating(kMovieNA, block, false);
}

// ---- Locks

void Wrapper::OnSetInputLock(int32_t value) {
    KeySet("InputLock", InputLock, value);
    // The tuner, the media player and the external input stay open.
    const int32_t n = std::clamp(GetNumSources(), 0, int32_t(std::size(SourceNames)));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = GetSourceId(i);
        const int32_t type = GetSourceType(id);
        if (type != Constants::HGL_SOURCE_TYPE_RF_TUNER && type != Constants::HGL_SOURCE_TYPE_RF_DIGITAL &&
            type != Constants::HGL_SOURCE_TYPE_MULTI_MEDIA && type != Constants::HGL_SOURCE_TYPE_EXT)
            SetSourceLock(id, value != 0);
    }
    // Channels 3 and 4 are locked only by the value 2, while any non-zero value locks the sources
    // above. Setting 1 after 2 therefore opens the two channels and keeps the sources locked.
    SetChannelLock(NewChannel(3, 0), value == 2);
    SetChannelLock(NewChannel(4, 0), value == 2);
}

bool Wrapper::IsPinExisting() {
    return PinCode::IsSet(store_, PinCode::kParentalPinKey);
}

bool Wrapper::Is3DPinExisting() {
    return PinCode::IsSet(store_, PinCode::k3DPinKey);
}

void Wrapper::Clear3DLockTimer() {
    // The timer works through the setter for the remaining time, so it is stopped before the two
    // times are zeroed.
    Stop3DLockTimer();
    Remain3DTime = 0;
    Accumulated3DTime = 0;
}

void Wrapper::Stop3DLockTimer() {
    JqTrace("%s", u"Stop 3D lock time");
    // A time of 0 on the same timer slot is what stops it.
    SetApplicationTimer(APPTIMER_ID_3D, 0,
                        JqRef<&Wrapper::OnGetRemain3DTime, &Wrapper::OnSetRemain3DTime>(this));
}

void Wrapper::Start3DLockTimer() {
    const int32_t setting = OnGetThreeD_EnableTimer();
    // Settings 1 to 4 mean 30, 60, 90 and 120 minutes. Any other setting gives 0, the same value
    // that Stop3DLockTimer passes.
    const int32_t minutes = setting >= 1 && setting <= 4 ? setting * 30 : 0;
    JqTrace("%s%i", u"Set 3D lock time", minutes);
    SetApplicationTimer(APPTIMER_ID_3D, minutes,
                        JqRef<&Wrapper::OnGetRemain3DTime, &Wrapper::OnSetRemain3DTime>(this));
    Stop3DContinualTimer();
}

void Wrapper::ResetChannelLocks() {
    UnlockChannels(HGL_CHANNEL_FLAG_UNSKIPPED, true);
}

// ---- Names, texts and indexes

int32_t Wrapper::GetUsRatingIndex(int32_t value) {
    if (const IndexRow* r = Find(kUsExact, value))
        return r->index;
    const uint32_t v = uint32_t(value);
    // The levels share bits, so the order of the tests matters: 0x50000000 also contains
    // 0x40000000, and 0x30000000 contains 0x20000000. With the single-bit tests first, 0x50100000
    // would return 5 instead of 6. Content flags are ignored, so a level keeps its index with any
    // of them.
    if ((v & 0x50000000u) == 0x50000000u)
        return 6;
    if (v & 0x40000000u)
        return 5;
    if ((v & 0x30000000u) == 0x30000000u)
        return 4;
    if (v & 0x20000000u)
        return 3;
    return -1;
}

int32_t Wrapper::GetCanRatingIndex(int32_t value) {
    const IndexRow* r = Find(kCanada, value);
    // Canadian values have no flag bits to fall back on: a value not in the table gives -1.
    return r ? r->index : -1;
}

XString Wrapper::GetUsRatingName(int32_t index) {
    static const XStringVariant* const kNames[] = {&Strings::SID_NONE,
                                                   &Strings::SID_US_RATING_TV_Y,
                                                   &Strings::SID_US_RATING_TV_Y7,
                                                   &Strings::SID_US_RATING_TV_G,
                                                   &Strings::SID_US_RATING_TV_PG,
                                                   &Strings::SID_US_RATING_TV_14,
                                                   &Strings::SID_US_RATING_TV_MA,
                                                   &Strings::SID_US_RATING_G,
                                                   &Strings::SID_US_RATING_PG,
                                                   &Strings::SID_US_RATING_PG_13,
                                                   &Strings::SID_US_RATING_R,
                                                   &Strings::SID_US_RATING_NC_17,
                                                   &Strings::SID_US_RATING_X};
    // The positions match the indexes from GetUsRatingIndex, so a new name must go in at the same
    // place in both. Indexes 13 and 14 have fixed texts outside the table, and -1 gives null.
    if (index >= 0 && index < int32_t(std::size(kNames)))
        return JqGetVariantOfString(kNames[index]);
    if (index == 13)
        return JqNewString(u"N/A");
    if (index == 14)
        return JqNewString(u"NR");
    return nullptr;
}

XString Wrapper::GetUsRatingText(int32_t value) {
    if (const TextRow* r = Find(kUsTexts, value))
        return JqNewStringAnsi(r->text);
    const uint32_t v = uint32_t(value);
    // Level and flags are separated here: 0x40110000 has the level 0x40000000 and the flags L and
    // S, and its text becomes "TV_14_LS". 0x51000000 gives null, as it joins MA with D.
    const uint32_t level = v & kLevelMask;
    // Only the PG, 14 and MA levels combine with content flags, and MA never with D.
    if ((v & ~(kLevelMask | kContentMask)) != 0)
        return nullptr;
    std::string text;
    if (level == 0x30000000u)
        text = "TV_PG";
    else if (level == 0x40000000u)
        text = "TV_14";
    else if (level == 0x50000000u && !(v & kContents[0].bit))
        text = "TV_MA";
    else
        return nullptr;
    // The underscore is added only when a flag follows, so a bare 0x30000000 reads "TV_PG".
    if (v & kContentMask) {
        text += '_';
        for (const ContentFlag& f : kContents)
            if (v & f.bit)
                text += f.letter;
    }
    return JqNewStringAnsi(text.c_str());
}

XString Wrapper::GetCanRatingText(int32_t value) {
    const TextRow* r = Find(kCanadaTexts, value);
    return r ? JqNewStringAnsi(r->text) : nullptr;
}

// ---- The current programme's rating

Structures::EventInfo* Wrapper::GetCurrentRatingInfo() {
    // The caller gets an object with a start time even when the rating cannot be read; the ratings
    // then stay as the new object has them.
    auto* info = JqNew<Structures::EventInfo>();
    info->StartTime = JqNew<Structures::LocalTime>();
    HGL_CHANNEL_RATING_INFO* record = nullptr;
    if (HGL_GetCurrentChannelRatingInfo(0, &record) == 0 && record) {
        info->Rating[0] = record->usRating;
        info->Rating[1] = record->canadaRating;
        // The middleware hands the record over to the caller, so it is freed here once both
        // ratings have been taken.
        BKNI_Free(record);
    }
    return info;
}

UsAlternateRatingInfo* Wrapper::GetCurrentChannelRatingInfo() {
    auto* holder = JqNew<UsAlternateRatingInfo>();
    HGL_CHANNEL_RATING_INFO* record = nullptr;
    // A failed call or a missing record returns the new holder as it is, not null.
    if (HGL_GetCurrentChannelRatingInfo(0, &record) != 0 || !record)
        return holder;
    JqPrint("Num Alt Ratings = %ld\n", long(record->numDimensions));
    if (record->entries) {
        // The reported count is the stream's word; the array holds numEntries.
        const int32_t n = std::clamp(std::min(record->numDimensions, record->numEntries), 0,
                                     UsAlternateRatingInfo::kMaxDimensions);
        // With 12 dimensions reported and 3 entries in the array, n is 3 and only those are read.
        for (int32_t i = 0; i < n; ++i) {
            const HGL_RATING_DIMENSION_ENTRY& e = record->entries[i];
            auto* d = JqNew<Structures::RRTDimensionData>();
            d->Dimension = e.dimension;
            d->Level = e.level;
            d->DimensionName = ::Wrapper::FieldText(e.name, sizeof e.name);
            d->ValueTexts[0] = ::Wrapper::FieldText(e.abbrev, sizeof e.abbrev);
            d->ValueTexts[1] = ::Wrapper::FieldText(e.text, sizeof e.text);
            holder->Dimensions[i] = d;
        }
        // The count is the clamped number, so it matches the slots filled above and not the number
        // the stream reported.
        holder->Count = n;
    }
    // Freed only after the loop, since e refers into the record's entries.
    BKNI_Free(record);
    return holder;
}

} // namespace SkinBin
