// Module 1: picture options, from Picture Mode and the basic picture sliders to the PC-input
// geometry and the frame-rate conversion settings.
#include "app/Common/Constants.h"
#include "app/OptionDatabase/BaseModules.h"
#include "app/SkinBin/Wrapper.h"

JQ_CLASS_TABLE(OptionDatabase::PictureModule, "OptionDatabase::PictureModule")

namespace OptionDatabase {

namespace {

using W = Wrapper::Wrapper;
using S = SkinBin::Wrapper;
namespace T = Strings;

constexpr Text kPictureModes[] = {V(T::SID_LUMISENSE), V(T::SID_SPORTS),  V(T::SID_STANDARD),
                                  V(T::SID_MOVIE_1),   V(T::SID_MOVIE_2), V(T::SID_STORE),
                                  V(T::SID_GAME),      V(T::SID_PC)};
// TableVal2Id searches this table and MappedLabelData pairs it with the labels by position, so a
// new mode needs an entry in both and a higher num in row 0.
constexpr int32_t kPictureModeValues[] = {0, 1, 2, 3, 4, 5, 6, 7};
// Choice takes its number of choices from the size of the set, so these seven labels give seven
// choices in this order.
constexpr Text kColorTemperatures[] = {V(T::SID_NORMAL),             V(T::SID_COLOUR_TEMP_COOL1),
                                       V(T::SID_COLOUR_TEMP_COOL2),  V(T::SID_COLOUR_TEMP_WARM),
                                       V(T::SID_COLOUR_TEMP_CUSTOM), V(T::SID_COLOUR_TEMP_COOL),
                                       V(T::SID_COLOUR_TEMP_COMPUTER)};
constexpr Text kVdecSensitivity[] = {V(T::SID_DEFAULT), V(T::More3D), V(T::Less3D)};

// Vertical Position: the initialisation keeps a mode in Offset, chosen by the source of the
// main window: 8 or 10 on a PC input (8 when its format word is 13), 5 elsewhere.
void VerticalPositionInit(TableModule& module, OptionDataClass& option, const OptionRow&) {
    // Without a SkinBin::Wrapper as binding, Offset keeps its former mode, at first the 0 of row
    // 21, with which both mappings do nothing.
    auto* w = JqCast<S>(module.Binding());
    if (!w)
        return;
    if (w->GetSourceType(w->GetCurrentSource(0)) == Constants::HGL_SOURCE_TYPE_AV_VGA)
        option.OnSetOffset(w->GetVideoContentInfo(0)->FrameRateIndex == 13 ? 8 : 10);
    else
        option.OnSetOffset(5);
}

// The property's origin in the mode (0: no mode yet, the mappings leave the option as it is).
int32_t VerticalOrigin(const OptionDataClass& option) {
    // Offset serves as a mode marker for this option, not as a number to add. Modes 8 and 10 share
    // the origin 50, so the two mappings treat them alike.
    switch (option.OnGetOffset()) {
    case 8:
    case 10:
        return 50;
    case 5:
        return 16;
    default:
        return 0;
    }
}

void VerticalPositionId2Val(TableModule&, OptionDataClass& option, const OptionRow&) {
    // Index -5 becomes property 45 on a PC input and 11 elsewhere. With origin 0, Value stays as
    // it was.
    if (const int32_t origin = VerticalOrigin(option))
        option.Value = option.Index + origin;
}

void VerticalPositionVal2Id(TableModule&, OptionDataClass& option, const OptionRow&) {
    // Undoes VerticalPositionId2Val as long as the mode in Offset is the same for both: position 0
    // is property 50 on a PC input and property 16 elsewhere.
    if (const int32_t origin = VerticalOrigin(option))
        option.Index = option.Value - origin;
}

// Horizontal Position: positions -10 to 10 are property 0 to 100 in steps of 5.
void HorizontalPositionId2Val(TableModule&, OptionDataClass& option, const OptionRow&) {
    // Index -10 gives 0, 3 gives 65 and 10 gives 100. Index is not limited here.
    option.Value = 5 * option.Index + 50;
}

void HorizontalPositionVal2Id(TableModule&, OptionDataClass& option, const OptionRow&) {
    // Property 65 gives 3, 63 gives 13 / 5 = 2 and 47 gives -3 / 5 = 0. A property off the steps
    // of 5 therefore does not survive the way back: 63 returns as 60.
    option.Index = (option.Value - 50) / 5; // truncated toward zero
}

// The position of a row is its item number, so row 21 answers to id 0x01000015, and inserting or
// moving a row shifts the ids of the rows after it. Picture Mode maps through its value table and
// the two positions compute their mappings; the other rows leave id2val and val2id null. The third
// argument of Slider, such as the 50 of brightness, is the offset of the default mapping.
constexpr OptionRow kRows[] = {
    /* 0 */ {V(T::SID_PICTURE_MODE), 8, OPTION_PROPERTY(W, VideoPreset), 0, kPictureModes, kPictureModeValues,
             &MappedLabelData, &TableId2Val, &TableVal2Id},
    /* 1 */ Slider(V(T::SID_BACKLIGHT), OPTION_PROPERTY(W, Backlight)),
    /* 2 */ Slider(V(T::SID_CONTRAST), OPTION_PROPERTY(W, Contrast)),
    /* 3 */ Slider(V(T::SID_BRIGHTNESS), OPTION_PROPERTY(W, Brightness), 50),
    /* 4 */ Slider(V(T::SID_COLOR), OPTION_PROPERTY(W, Color), 50),
    /* 5 */ Slider(V(T::PictureSettingHue), OPTION_PROPERTY(W, Tint)),
    /* 6 */ Slider(V(T::SID_SHARPNESS), OPTION_PROPERTY(W, Sharpness), 50),
    /* 7 */ Choice(V(T::SID_COLOUR_TEMPERATURE), kColorTemperatures, OPTION_PROPERTY(W, ColorTemperature)),
    /* 8 */ Choice(V(T::SID_MPEG_NR), kOLMH, OPTION_PROPERTY(W, DigitalNR)),
    /* 9 */ Choice(V(T::SID_CINEMA_MODE), kOffOn, OPTION_PROPERTY(W, CinemaMode)),
    /* 10 */ Slider(V(T::SID_RED_OFFSET), OPTION_PROPERTY(W, Red_Offset)),
    /* 11 */ Slider(V(T::SID_GREEN_OFFSET), OPTION_PROPERTY(W, Green_Offset)),
    /* 12 */ Slider(V(T::SID_BLUE_OFFSET), OPTION_PROPERTY(W, Blue_Offset)),
    /* 13 */ Slider(V(T::SID_RED_GAIN), OPTION_PROPERTY(W, Red_Gain)),
    /* 14 */ Slider(V(T::SID_GREEN_GAIN), OPTION_PROPERTY(W, Green_Gain)),
    /* 15 */ Slider(V(T::SID_BLUE_GAIN), OPTION_PROPERTY(W, Blue_Gain)),
    /* 16 */ Choice(V(T::SID_DNR), kOLMH, OPTION_PROPERTY(W, AnalogNR)),
    /* 17 */ Slider(V(T::SID_DYNAMIC_CONTRAST), OPTION_PROPERTY(W, DynamicContrast)),
    /* 18 */ Choice(V(T::SID_FINELIFT_PLUS), kOffOn, OPTION_PROPERTY(S, SuperResolutionStatus)),
    /* 19 */ Choice(V(T::SID_PRISMTUNE), kOffOn, OPTION_PROPERTY(W, ColorManager)),
    /* 20 */ Choice(V(T::PictureMenuGameMode), kOffOn, OPTION_PROPERTY(W, GameMode)),
    /* 21 */
    {V(T::SID_VERT_POSITION),
     0,
     OPTION_PROPERTY(W, VerticalPosition),
     0,
     {},
     {},
     &SliderData,
     &VerticalPositionId2Val,
     &VerticalPositionVal2Id,
     &VerticalPositionInit},
    /* 22 */
    {V(T::SID_HORZ_POSITION),
     0,
     OPTION_PROPERTY(W, HorizontalPosition),
     0,
     {},
     {},
     &SliderData,
     &HorizontalPositionId2Val,
     &HorizontalPositionVal2Id},
    /* 23 */ Slider(kNoText, OPTION_PROPERTY(W, VerticalSize)),
    /* 24 */ Slider(V(T::SID_SAMPLE_CLOCK), OPTION_PROPERTY(W, HorizontalSize)),
    /* 25 */ Slider(V(T::SID_CLOCK_PHASE), OPTION_PROPERTY(W, VGAPhase), 15),
    /* 26 */ Choice(V(T::SID_FRC_SETTING), kOffOn, OPTION_PROPERTY(S, FrcMode)),
    /* 27 */ Slider(V(T::FRCFilm), OPTION_PROPERTY(S, FrcFilm)),
    /* 28 */ Slider(V(T::FRCVideo), OPTION_PROPERTY(S, FrcVideo)),
    /* 29 */ Choice(V(T::SID_VDEC_SENSITIVITY), kVdecSensitivity, OPTION_PROPERTY(W, VDECSensitivity)),
};

} // namespace

PictureModule::PictureModule(XObject* owner, intptr_t arg) : TableModule(owner, arg) {
    // Build writes one item per row, so the row count and the size of items_ must change together.
    // The assertion stops the build when a row is added or removed without revising the 30.
    static_assert(std::size(kRows) == 30);
    Build(0x01000000, kRows, items_.data());
}

std::span<const OptionRow> PictureModule::Table() {
    return kRows;
}

} // namespace OptionDatabase
