// Product module 0x81: the product's picture settings; Picture Mode and Picture Size build
// their choices when they are initialised.
#include "app/Common/Constants.h"
#include "app/OptionDatabase/ProductModules.h"
#include "app/SkinBin/Wrapper.h"

// Describes the picture settings as constant rows, two of which choose from lists built at run
// time. For those, the initialise step selects labels and values by a bit mask, puts them into the
// module's list and sets the number of choices; the list mappings then translate between position
// and stored value. Picture Size also picks the property it works on from the source and the
// automatic aspect setting. Until a first initialisation the lists hold what ResetLists puts
// there.
JQ_CLASS_TABLE(SkinBin::CustomPictureModule1, "SkinBin::CustomPictureModule1")

namespace SkinBin {

namespace {

using namespace OptionDatabase;
using W = ::Wrapper::Wrapper;
using S = SkinBin::Wrapper;
namespace T = Strings;
namespace C = Constants;

constexpr Text kRoomLighting[] = {V(T::SID_OFF), V(T::SID_AUTO), V(T::SID_INCANDESCENT),
                                  V(T::SID_FLUORESCENT)};
constexpr Text kDnr[] = {V(T::SID_OFF), V(T::SID_LOW), V(T::SID_MIDDLE), V(T::SID_HIGH), V(T::SID_AUTO)};
// Positions 2 and 3 mean Middle and High here, but Smooth and Auto in kFilmAuto, so the two label
// sets cannot be exchanged. This one goes with a property of its own.
constexpr Text kFilm240[] = {V(T::SID_OFF), V(T::SID_STANDARD), V(T::SID_MIDDLE), V(T::SID_HIGH)};
constexpr Text kFilmAuto[] = {V(T::SID_OFF), V(T::SID_STANDARD), V(T::SID_SMOOTH), V(T::SID_AUTO)};
// Rows 0x0E and 0x0F are bound to the same property and differ only in their labels. With three
// choices, WriteIndex refuses index 3 on row 0x0F, while row 0x0E accepts it as Auto.
constexpr Text kFilm[] = {V(T::SID_OFF), V(T::SID_STANDARD), V(T::SID_SMOOTH)};
constexpr Text kSettingTypes[] = {V(T::SID_2P), V(T::SID_10P)};

constexpr Text kPictureModes[] = {V(T::SID_AUTO),    V(T::SID_SPORTS), V(T::SID_STANDARD), V(T::SID_MOVIE_1),
                                  V(T::SID_MOVIE_2), V(T::SID_STORE),  V(T::SID_GAME),     V(T::SID_PC)};
constexpr int32_t kPictureModeValues[] = {0, 1, 2, 3, 4, 5, 6, 7};
// Bit k of the mask keeps entry k. 0xFE clears bit 0 and leaves seven modes with the values 1 to
// 7, so preset 3, Movie 1, sits at list position 2 and not 3.
constexpr uint32_t kPictureModeMask = 0xFE; // "Auto" is never offered

// Normal appears twice, at entries 0 and 6, both with value 0 in kPictureSizeValues. Entry 0 puts
// it first in the video list; entry 6 puts it after Full Screen in the PC list. A mask with both
// bits set would offer it twice.
constexpr Text kPictureSizes[] = {V(T::SID_NORMAL), V(T::SID_FULL_SCREEN), V(T::SID_PANORAMIC),
                                  V(T::SID_ZOOM1),  V(T::SID_ZOOM2),       V(T::SID_4_3),
                                  V(T::SID_NORMAL), V(T::SID_DIRECT)};
constexpr int32_t kPictureSizeValues[] = {0, 1, 2, 3, 4, 5, 0, 7};
// Shown until the first initialisation.
constexpr Text kFirstPictureSizes[] = {V(T::SID_NATIVE),     V(T::SID_FULL),       V(T::SID_CINESPAN_1),
                                       V(T::SID_CINESPAN_2), V(T::SID_CINESPAN_3), V(T::SID_4_3),
                                       V(T::SID_NORMAL),     V(T::SID_DOT_BY_DOT)};
// 0xBF is 1011 1111 in binary: only bit 6, the second Normal, is left out, which gives seven
// choices.
constexpr uint32_t kVideoSizes = 0xBF; // Normal, Full Screen, Panoramic, Zoom1, Zoom2, 4:3, Direct
// 0xC2 is 1100 0010 in binary: bits 1, 6 and 7 give three choices with the values 1, 0 and 7, so
// Normal is at position 1.
constexpr uint32_t kPcSizes = 0xC2;    // Full Screen, Normal, Direct

// These index the module's lists_ and are also the list numbers in rows 0x1B and 0x1C; the
// initialise steps reach their list through that row field.
constexpr int32_t kPictureModeList = 0;
constexpr int32_t kPictureSizeList = 1;

void PictureModeInit(TableModule& module, OptionDataClass& option, const OptionRow& row) {
    // The count has to come from Build, because WriteIndex checks an index against it: with "Auto"
    // masked out, index 7 is refused.
    option.OnSetNum(module.List(row.list)->Build(kPictureModes, kPictureModeValues, kPictureModeMask));
}

// ReadChoice fetches the property after Initialize, so it reads the value through whichever one is
// bound here. A later WriteIndex goes to that same property until the next Initialize.
void PictureSizeInit(TableModule& module, OptionDataClass& option, const OptionRow& row) {
    auto* w = JqCast<S>(module.Binding());
    if (!w)
        return;
    const int32_t type = w->GetSourceType(w->GetCurrentSource(0));
    Structures::VideoContentInfo* info = w->GetVideoContentInfo(0);
    // Without automatic aspect, and on the PC input, the size is the preferred view mode.
    if (w->OnGetAutoAspect() == 0 || type == C::HGL_SOURCE_TYPE_AV_VGA)
        option.OnSetRefValue(OPTION_PROPERTY(W, PreferViewMode)(w));
    else
        option.OnSetRefValue(OPTION_PROPERTY(W, ViewMode)(w));
    // A 640 by 480 picture on an HDMI input is video, whatever the record says.
    bool pc = info->IsPCSignal != 0;
    // Both dimensions must match, and DVI is treated like HDMI. A 1280 by 720 signal marked as PC
    // keeps the PC sizes.
    if ((type == C::HGL_SOURCE_TYPE_AV_HDMI || type == C::HGL_SOURCE_TYPE_AV_DVI) &&
        info->ActiveWidth == 640 && info->ActiveHeight == 480)
        pc = false;
    // These two source types decide by themselves and override the record: VGA gets the PC sizes,
    // EXT the video sizes. Other types keep the result from above.
    if (type == C::HGL_SOURCE_TYPE_AV_VGA)
        pc = true;
    else if (type == C::HGL_SOURCE_TYPE_EXT)
        pc = false;
    option.OnSetNum(
        module.List(row.list)->Build(kPictureSizes, kPictureSizeValues, pc ? kPcSizes : kVideoSizes));
}

// A run-time list with the table mappings over its visible values.
constexpr OptionRow RunTime(Text caption, int32_t num, Binder property, Step init, int32_t list) {
    // The label and value sets stay empty because the list supplies both. The count passed in
    // holds only until the initialise step sets the real one.
    return {caption, num, property, 0, {}, {}, &MappedListData, &ListId2Val, &ListVal2Id, init, list};
}

// Positions are item numbers, as in the hexadecimal comments. Several rows share a property, such
// as 0x19 and 0x1D, yet each is an option with its own id, and a slider's range is looked up by
// that id.
constexpr OptionRow kRows[] = {
    /* 0x00 */ Choice(V(T::SID_SCREEN_GUARD), kOffOn, OPTION_PROPERTY(S, Screenguard)),
    /* 0x01 */ Slider(V(T::SID_BACKLIGHT), OPTION_PROPERTY(S, BacklightAuto)),
    /* 0x02 */ Choice(V(T::SID_BRIGHTNESS_SENSOR), kOffOn, OPTION_PROPERTY(S, AutoBrightnessSensor)),
    /* 0x03 */ Choice(V(T::SID_AUTO_BRIGHTNESS_SETTINGS), kOffOn, OPTION_PROPERTY(S, AutoBrightnessSetting)),
    /* 0x04 */ Choice(V(T::SID_ROOM_LIGHTING), kRoomLighting, OPTION_PROPERTY(S, RoomLighting)),
    /* 0x05 */ Choice(V(T::SID_GLOWSHIFT), kOffOn, OPTION_PROPERTY(S, Glowshift)),
    /* 0x06 */ Choice(V(T::SID_DNR), kDnr, OPTION_PROPERTY(W, AnalogNR)),
    /* 0x07 */ Slider(V(T::SID_DYNAMIC_CONTRAST), OPTION_PROPERTY(W, DynamicContrast), 5),
    /* 0x08 */ Choice(V(T::SID_SWIFTPANE_240), kOffOn, OPTION_PROPERTY(S, Swiftpane240)),
    /* 0x09 */ Choice(V(T::SID_SWIFTPANE), kOffOn, OPTION_PROPERTY(S, Swiftpane)),
    /* 0x0A */ Choice(V(T::SID_RED), kOffOn, OPTION_PROPERTY(S, RGBFilterRed)),
    /* 0x0B */ Choice(V(T::SID_GREEN), kOffOn, OPTION_PROPERTY(S, RGBFilterGreen)),
    /* 0x0C */ Choice(V(T::SID_BLUE), kOffOn, OPTION_PROPERTY(S, RGBFilterBlue)),
    /* 0x0D */ Choice(V(T::SID_FILM_STABLIZATION), kFilm240, OPTION_PROPERTY(S, FilmStabilization240)),
    /* 0x0E */ Choice(V(T::SID_FILM_STABLIZATION), kFilmAuto, OPTION_PROPERTY(S, FilmStabilization)),
    /* 0x0F */ Choice(V(T::SID_FILM_STABLIZATION), kFilm, OPTION_PROPERTY(S, FilmStabilization)),
    /* 0x10 */ Choice(V(T::SID_WINDOW_DISPLAY), kOffOn, OPTION_PROPERTY(S, WB_WindowDisplay)),
    /* 0x11 */ Choice(V(T::SID_SETTING_TYPE), kSettingTypes, OPTION_PROPERTY(S, WB_SettingType)),
    /* 0x12 */ Choice(V(T::SID_TEST_PATTERN), kOffOn, OPTION_PROPERTY(S, TestPattern)),
    /* 0x13 */ Slider(V(T::SID_COLOUR_TEMPERATURE), OPTION_PROPERTY(W, ColorTemperature)),
    /* 0x14 */ Slider(V(T::SID_COLOUR_TEMPERATURE), OPTION_PROPERTY(W, ColorTemperature), 5),
    /* 0x15 */ Slider(V(T::SID_IRE), OPTION_PROPERTY(S, WB_Ire)),
    /* 0x16 */ Slider(V(T::SID_RED), OPTION_PROPERTY(S, WB_Red)),
    /* 0x17 */ Slider(V(T::SID_GREEN), OPTION_PROPERTY(S, WB_Green)),
    /* 0x18 */ Slider(V(T::SID_BLUE), OPTION_PROPERTY(S, WB_Blue)),
    /* 0x19 */ Slider(V(T::SID_LEVEL), OPTION_PROPERTY(S, SuperResolutionLevel)),
    /* 0x1A */ Slider(V(T::SID_STATIC_GAMMA), OPTION_PROPERTY(S, StaticGamma)),
    /* 0x1B */
    RunTime(V(T::SID_PICTURE_MODE), 8, OPTION_PROPERTY(W, VideoPreset), &PictureModeInit, kPictureModeList),
    /* 0x1C */
    RunTime(V(T::SID_PICTURE_SIZE), 8, OPTION_PROPERTY(W, ViewMode), &PictureSizeInit, kPictureSizeList),
    /* 0x1D */ Slider(V(T::SID_LEVEL), OPTION_PROPERTY(S, SuperResolutionLevel)),
    /* 0x1E */ Choice(V(T::SID_CINEMA_MODE), kOffOn, OPTION_PROPERTY(S, QMV_CinemaMode)),
    /* 0x1F */ Choice(V(T::SID_SMOOTHRUN240), kOffOn, OPTION_PROPERTY(S, Swiftpane)),
};

} // namespace

CustomPictureModule1::CustomPictureModule1(XObject* owner, intptr_t arg) : TableModule(owner, arg) {
    static_assert(std::size(kRows) == 32);
    // Unlike a module of fixed rows, this one also passes lists_, which the run-time rows refer to
    // by number.
    Build(0x81000000, kRows, items_.data(), lists_);
    ResetLists();
}

void CustomPictureModule1::ResetLists() {
    // Mask 0xFF fills all eight entries, "Auto" included, to agree with the count of 8 in the row.
    lists_[kPictureModeList].Build(kPictureModes, kPictureModeValues, 0xFF);
    // Other labels over the same values: entry 1 reads Full here and Full Screen after
    // initialisation, with value 1 in both.
    lists_[kPictureSizeList].Build(kFirstPictureSizes, kPictureSizeValues, 0xFF);
}

void CustomPictureModule1::ReInit() {
    // The lists are refilled after the base has run, so choices built for an earlier source do not
    // stay.
    TableModule::ReInit();
    ResetLists();
}

std::span<const OptionRow> CustomPictureModule1::Table() {
    return kRows;
}

} // namespace SkinBin
