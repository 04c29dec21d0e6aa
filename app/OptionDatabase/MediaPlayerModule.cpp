// Product module 0x86: photo slideshow and browsing, repeat modes, sorting, automatic power on
// and off while media play, the maximum volume and background music.
#include "app/OptionDatabase/ProductModules.h"
#include "app/SkinBin/Wrapper.h"

// Describes the media player's settings as constant rows, most of them bound to properties of
// SkinBin::Wrapper. Sorting and the movie and music repeat modes go through value tables; the
// other choices have none. The delete question has no property and gets its starting answer from
// its initialise step.
JQ_CLASS_TABLE(SkinBin::MediaPlayerModule, "SkinBin::MediaPlayerModule")

namespace SkinBin {

namespace {

using namespace OptionDatabase;
using S = SkinBin::Wrapper;
namespace T = Strings;

constexpr Text kYesNo[] = {V(T::SID_YES), V(T::SID_NO)};
constexpr Text kSortModes[] = {V(T::SID_FILE_NAME), V(T::SID_NEW), V(T::SID_OLD)};
// Value 1 is skipped, so position and value differ after the first entry: New is index 1 but
// stored as 2, and Old is index 2 stored as 3.
constexpr int32_t kSortValues[] = {0, 2, 3};
constexpr Text kIntervals[] = {V(T::SID_3_SEC),  V(T::SID_5_SEC),  V(T::SID_10_SEC), V(T::SID_15_SEC),
                               V(T::SID_30_SEC), V(T::SID_60_SEC), V(T::SID_90_SEC)};
constexpr Text kRepeats[] = {V(T::SID_OFF), V(T::SID_ALL), V(T::SID_REPEAT_ONE)};
// Value and position are equal here; the table is there because Mapped takes one.
constexpr int32_t kRepeatValues[] = {0, 1, 2};
// Seven choices, so index 3 is the two-hour entry; the row has no value table, and a new time in
// the middle would shift the later ones.
constexpr Text kPowerOffTimes[] = {V(T::SID_OFF), F(u"00:30"), F(u"01:00"), F(u"02:00"),
                                   F(u"04:00"),   F(u"06:00"), F(u"12:00")};
constexpr Text kBrowseModes[] = {V(T::SID_BROWSE_THUMBNAIL), V(T::SID_BROWSE_LIST)};

// The delete dialog's question starts at "Yes" each time.
void SelectYesInit(TableModule&, OptionDataClass& option, const OptionRow&) {
    // Row 0 has no property to overwrite this, so Val2Id derives the index of "Yes" from it.
    option.Value = 0;
}

constexpr OptionRow Mapped(Text caption, LabelSet labels, ValueTable values, Binder property) {
    // Labels and values pair by position, and the count is taken from the labels, so both need the
    // same length.
    return {caption, int32_t(labels.size()), property,     0,           labels,
            values,  &MappedLabelData,       &TableId2Val, &TableVal2Id};
}

// The photo repeat, row 3, is a plain off/on choice, while rows 4 and 5 offer three modes.
constexpr OptionRow kRows[] = {
    /* 0x00 */ {kNoText, 2, nullptr, 0, kYesNo, {}, &LabelData, nullptr, nullptr, &SelectYesInit},
    /* 0x01 */ Mapped(V(T::SID_SORT), kSortModes, kSortValues, OPTION_PROPERTY(S, MM_SortMode)),
    /* 0x02 */ Choice(V(T::SID_INTERVAL_TIME), kIntervals, OPTION_PROPERTY(S, MM_IntervalTime)),
    /* 0x03 */ Choice(V(T::SID_REPEAT), kOffOn, OPTION_PROPERTY(S, Photo_Repeat)),
    /* 0x04 */ Mapped(V(T::SID_REPEAT), kRepeats, kRepeatValues, OPTION_PROPERTY(S, Movie_Repeat)),
    /* 0x05 */ Mapped(V(T::SID_REPEAT), kRepeats, kRepeatValues, OPTION_PROPERTY(S, Music_Repeat)),
    /* 0x06 */ Choice(V(T::SID_TV_AUTO_POWER_ON), kOffOn, OPTION_PROPERTY(S, TV_Auto_PowerOn)),
    /* 0x07 */ Choice(V(T::SID_AUTO_POWER_OFF), kPowerOffTimes, OPTION_PROPERTY(S, TV_Auto_PowerOff)),
    /* 0x08 */ Slider(V(T::SID_MAXIMUM_VOLUME_SETUP), OPTION_PROPERTY(S, Max_Volume_Setup)),
    /* 0x09 */ Choice(kNoText, kOffOn, nullptr),
    /* 0x0A */ Choice(V(T::SID_BACKGROUND_MUSIC), kOffOn, OPTION_PROPERTY(S, BackgroundMusicOnOff)),
    /* 0x0B */ Choice(V(T::SID_BROWSE_MODE), kBrowseModes, OPTION_PROPERTY(S, PhotoBrowseMode)),
};

} // namespace

MediaPlayerModule::MediaPlayerModule(XObject* owner, intptr_t arg) : TableModule(owner, arg) {
    // Keeps the table in step with the size of items_, which Build fills from these rows.
    static_assert(std::size(kRows) == 12);
    Build(0x86000000, kRows, items_.data());
}

std::span<const OptionRow> MediaPlayerModule::Table() {
    return kRows;
}

} // namespace SkinBin
