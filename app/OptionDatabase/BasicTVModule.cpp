// Module 3: timers, clock, menu language, antenna input, aspect, panel lock, rating blocking,
// closed captions (analog and digital caption styles), channel-scan switches, the screen saver
// and a Yes/No selector of the dialogs.
#include "app/OptionDatabase/BaseModules.h"
#include "app/SkinBin/Wrapper.h"

// Holds the rows of module 3 as constant data and passes them to TableModule's Build together with
// the storage for the options. A row joins a caption, its labels and the property behind it, taken
// from Wrapper::Wrapper or SkinBin::Wrapper. Where the stored number differs from the position of
// the label, a parallel value table goes with the labels and the row is made by Mapped. A widget
// then works on the resulting option through ReadChoice and WriteIndex, which run the row's steps.
JQ_CLASS_TABLE(OptionDatabase::BasicTVModule, "OptionDatabase::BasicTVModule")

namespace OptionDatabase {

namespace {

using W = Wrapper::Wrapper;
using S = SkinBin::Wrapper;
namespace T = Strings;

// Row 0 uses these with no property, so WriteIndex changes only the option's own Index and Value
// and writes nothing to a binding.
constexpr Text kSleep[] = {V(T::SID_OFF), F(u"10 mins"), F(u"30 mins"), F(u"60 mins"), F(u"120 mins")};
// The order here is the order of the choices, and it is not the numeric order of the names: index
// 1 shows Language3 and index 2 shows Language2. The row has no value table to make up for a
// reordering.
constexpr Text kLanguages[] = {V(T::Language1), V(T::Language3), V(T::Language2)};
constexpr Text kInputs[] = {V(T::SID_ANTENNA), V(T::SID_CABLE)};
constexpr Text kAnalogCaptions[] = {V(T::SID_CC1), V(T::SID_CC2), V(T::SID_CC3), V(T::SID_CC4),
                                    V(T::SID_T1),  V(T::SID_T2),  V(T::SID_T3),  V(T::SID_T4)};
// Entry k belongs to entry k of kTimeZoneValues, so the two arrays must be reordered together.
// Choosing Newfoundland, index 1, stores 7; a stored 0 comes back as index 4, Alaska. Zone 8 has
// no entry in this pair.
constexpr Text kTimeZones[] = {V(T::SID_EASTERN),  V(T::SID_NEWFOUNDLAND), V(T::SID_ATLANTIC),
                               V(T::SID_HAWAII),   V(T::SID_ALASKA),       V(T::SID_PACIFIC),
                               V(T::SID_MOUNTAIN), V(T::SID_CENTRAL)};
// The binding's zone numbers run Alaska 0 to Samoa 8.
constexpr int32_t kTimeZoneValues[] = {5, 7, 6, 1, 0, 2, 3, 4};
// Three states, not a plain switch: index 1 is the one that lasts until standby, and "on" is index
// 2.
constexpr Text kBlocking[] = {V(T::SID_OFF), V(T::SID_OFF_UNTIL_STANDBY), V(T::SID_ON)};
constexpr Text kCaptionSizes[] = {V(T::SID_SMALL), V(T::SID_STANDARD), V(T::SID_LARGE), V(T::SID_AUTO)};
constexpr Text kCaptionFonts[] = {V(T::SID_MONO_WO_SERIF), V(T::SID_PROP_WO_SERIF), V(T::SID_MONO_W_SERIF),
                                  V(T::SID_PROP_W_SERIF),  V(T::SID_CURSIVE),       V(T::SID_CASUAL),
                                  V(T::SID_SMALL_CAPS),    V(T::SID_AUTO)};
constexpr Text kCaptionEdges[] = {V(T::SID_NONE),    V(T::SID_RAISED),    V(T::SID_DEPRESSED),
                                  V(T::SID_UNIFORM), V(T::SID_LEFT_DROP), V(T::SID_RIGHT_DROP),
                                  V(T::SID_AUTO)};
// Paired by position with kCaptionColorValues and shared by the edge, text, background and window
// colour rows. Red is index 5 and is stored as 0xAB0000. Auto comes first here, while the size,
// font, edge and opacity lists have it last.
constexpr Text kCaptionColors[] = {V(T::SID_AUTO),  V(T::SID_BLACK),  V(T::SID_WHITE),
                                   V(T::SID_GREEN), V(T::SID_BLUE),   V(T::SID_RED),
                                   V(T::SID_CYAN),  V(T::SID_YELLOW), V(T::SID_MAGENTA)};
// 0x00RRGGBB with 0xAB as the lit level; 0xFF000000 stands for Auto.
constexpr int32_t kCaptionColorValues[] = {
    int32_t(0xFF000000u), 0x000000, 0xABABAB, 0x00AB00, 0x0000AB, 0xAB0000, 0x00ABAB, 0xABAB00, 0xAB00AB};
constexpr Text kCaptionOpacities[] = {V(T::SID_DTVCC_SOLID), V(T::SID_DTVCC_FLASHING),
                                      V(T::SID_DTVCC_TRANSLUCENT), V(T::SID_DTVCC_TRANSPARENT),
                                      V(T::SID_AUTO)};
constexpr Text kYesNo[] = {V(T::SID_YES), V(T::SID_NO)};
constexpr Text kAdvancedCaptions[] = {V(T::DTVCaptionMenuCC1), V(T::DTVCaptionMenuCC2),
                                      V(T::DTVCaptionMenuCC3), V(T::DTVCaptionMenuCC4),
                                      V(T::DTVCaptionMenuCC5), V(T::DTVCaptionMenuCC6)};
constexpr Text kCaptionPreferences[] = {V(T::BASIC), V(T::AlwaysAdvanced), V(T::Automatic)};
// Nine labels, one for each zone number from 0 to 8, so row 30 can do without a value table
// although it is bound to the same TimeZone property as row 2. The same stored zone therefore has
// different indexes in the two rows: zone 5 is index 5 here and index 0 in kTimeZones.
constexpr Text kRegionTimeZones[] = {V(T::TimeZone1), V(T::TimeZone2), V(T::TimeZone3),
                                     V(T::TimeZone4), V(T::TimeZone5), V(T::TimeZone6),
                                     V(T::TimeZone7), V(T::TimeZone8), V(T::TimeZone9)};
constexpr Text kScreenSavers[] = {V(T::SID_OFF),         V(T::ScreenSaver1min), V(T::ScreenSaver2min),
                                  V(T::ScreenSaver3min), V(T::ScreenSaver5min), V(T::ScreenSaver10min),
                                  V(T::SID_15_MINUTES),  V(T::SID_30_MINUTES)};
// Index and minutes agree only up to 3. After that index 4 means 5 minutes and index 7 means 30,
// so the position itself cannot be stored.
constexpr int32_t kScreenSaverValues[] = {0, 1, 2, 3, 5, 10, 15, 30}; // minutes

// A choice mapped through a value table.
constexpr OptionRow Mapped(Text caption, LabelSet labels, ValueTable values, Binder property, Step getData) {
    // The number of choices comes from the labels alone, so the value table must have the same
    // length. The get-data step is left to the caller: the time zone and screen saver rows pass
    // LabelData, the colour rows MappedLabelData.
    return {caption, int32_t(labels.size()), property,    0, labels, values,
            getData, &TableId2Val,           &TableVal2Id};
}

// The Yes/No selector opens on "No" every time.
void SelectYesNoInit(TableModule&, OptionDataClass& option, const OptionRow&) {
    // Row 23 has no property, so ReadChoice loads nothing over this 1, and Val2Id then derives the
    // index of "No" in kYesNo from it. An answer given earlier does not survive the next
    // Initialize.
    option.Value = 1;
}

// A row's position is its item number within the module, as the numbers in the comments show.
// Inserting or removing a row in the middle would shift the ids of all rows after it, so a new row
// belongs at the end.
constexpr OptionRow kRows[] = {
    /* 0 */ Choice(V(T::SID_SLEEP_TIMER), kSleep, nullptr),
    /* 1 */ Choice(V(T::SID_ENABLE_ON_TIMER), kOffOn, OPTION_PROPERTY(W, EnableTimer)),
    /* 2 */
    Mapped(V(T::SID_TIME_ZONE), kTimeZones, kTimeZoneValues, OPTION_PROPERTY(W, TimeZone), &LabelData),
    /* 3 */ Choice(V(T::SID_DAYLIGHT_SAVINGS), kOffOn, OPTION_PROPERTY(W, DaylightSavingTime)),
    /* 4 */ Choice(V(T::SID_MENU_LANGUAGE), kLanguages, OPTION_PROPERTY(S, MenuLanguage)),
    /* 5 */ Choice(V(T::SID_ANT_CABLE_IN), kInputs, OPTION_PROPERTY(W, AntCableIn)),
    /* 6 */ Choice(V(T::SID_AUTO_ASPECT), kOffOn, OPTION_PROPERTY(S, AutoAspect)),
    /* 7 */ Choice(V(T::SID_4_3_STRETCH), kOffOn, OPTION_PROPERTY(S, Stretch43)),
    /* 8 */ Choice(V(T::SID_PANEL_LOCK), kOffOn, OPTION_PROPERTY(W, PanelLock)),
    /* 9 */ Choice(V(T::SID_ENABLE_RATING_BLOCKING), kBlocking, OPTION_PROPERTY(W, ParentalLocks)),
    /* 10 */ Choice(V(T::SID_CLOSED_CAPTIONS), kOffOn, OPTION_PROPERTY(W, ClosedCaptionState)),
    /* 11 */ Choice(V(T::SID_ANALOG_CC_MODE), kAnalogCaptions, OPTION_PROPERTY(W, BasicCCMode)),
    /* 12 */ Choice(V(T::SID_CAPTION_SIZE), kCaptionSizes, OPTION_PROPERTY(W, CC708_FontSize)),
    /* 13 */ Choice(V(T::SID_CC_TEXT_TYPE), kCaptionFonts, OPTION_PROPERTY(W, CC708_FontStyle)),
    /* 14 */ Choice(V(T::SID_CC_TEXT_EDGE), kCaptionEdges, OPTION_PROPERTY(W, CC708_EdgeType)),
    /* 15 */
    Mapped(V(T::SID_CAPTION_TEXT_EDGE_COLOR), kCaptionColors, kCaptionColorValues,
           OPTION_PROPERTY(W, CC708_EdgeColor), &MappedLabelData),
    /* 16 */
    Mapped(V(T::SID_CC_TEXT_COLOR), kCaptionColors, kCaptionColorValues, OPTION_PROPERTY(W, CC708_FontColor),
           &MappedLabelData),
    /* 17 */ Choice(V(T::SID_DTVCC_FG_OPACITY), kCaptionOpacities, OPTION_PROPERTY(W, CC708_FontOpacity)),
    /* 18 */
    Mapped(V(T::SID_CC_BG_COLOR), kCaptionColors, kCaptionColorValues, OPTION_PROPERTY(W, CC708_BgColor),
           &MappedLabelData),
    /* 19 */ Choice(V(T::SID_DTVCC_BG_OPACITY), kCaptionOpacities, OPTION_PROPERTY(W, CC708_BgOpacity)),
    /* 20 */ Choice(kNoText, kCaptionOpacities, OPTION_PROPERTY(W, CC708_WinJustification)),
    /* 21 */
    Mapped(kNoText, kCaptionColors, kCaptionColorValues, OPTION_PROPERTY(W, CC708_WinColor),
           &MappedLabelData),
    /* 22 */ Choice(kNoText, kCaptionOpacities, OPTION_PROPERTY(W, CC708_WinOpacity)),
    /* 23 */ {kNoText, 2, nullptr, 0, kYesNo, {}, &LabelData, nullptr, nullptr, &SelectYesNoInit},
    /* 24 */ Choice(V(T::ChannelsMenuAdditiveScan), kOffOn, OPTION_PROPERTY(S, AdditiveScan)),
    /* 25 */ Choice(V(T::ChannelsMenuAddAnalog), kOffOn, OPTION_PROPERTY(S, AddAnalog)),
    /* 26 */ Choice(V(T::ChannelsMenuAddDigital), kOffOn, OPTION_PROPERTY(S, AddDigital)),
    /* 27 */ Choice(V(T::CCMenuAdvancedSelection), kAdvancedCaptions, OPTION_PROPERTY(W, AdvancedCCMode)),
    /* 28 */ Choice(V(T::CCMenuCaptionPreference), kCaptionPreferences, OPTION_PROPERTY(W, CCPreference)),
    /* 29 */ Choice(V(T::RatingLocksMenuBlockUnratedShows), kOffOn, OPTION_PROPERTY(W, BlockUnratedContent)),
    /* 30 */ Choice(V(T::SID_TIME_ZONE), kRegionTimeZones, OPTION_PROPERTY(W, TimeZone)),
    /* 31 */
    Mapped(V(T::SettingsMenuScreenSaver), kScreenSavers, kScreenSaverValues,
           OPTION_PROPERTY(S, ScreenSaverDelay), &LabelData),
};

} // namespace

BasicTVModule::BasicTVModule(XObject* owner, intptr_t arg) : TableModule(owner, arg) {
    // Ties the table to the 32 given to OPTION_TABLE_MODULE in the header. Without it, a row added
    // only here would leave Build with more rows than items_ has places.
    static_assert(std::size(kRows) == 32);
    // The top byte of the base id is the module number, 3, and the low part is left for the item:
    // row 31, the screen saver, is 0x0300001F.
    Build(0x03000000, kRows, items_.data());
}

// The span refers to constant data with static lifetime, so it stays valid without any module
// object.
std::span<const OptionRow> BasicTVModule::Table() {
    return kRows;
}

} // namespace OptionDatabase
