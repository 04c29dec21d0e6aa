// Product module 0x87: the hue, saturation and brightness of the six colour axes (id =
// 0x87000000 + 3 x axis + quantity) and the service calibration values, all sliders.
#include "app/OptionDatabase/ProductModules.h"
#include "app/SkinBin/Wrapper.h"

JQ_CLASS_TABLE(SkinBin::CustomPictureModule2, "SkinBin::CustomPictureModule2")

namespace SkinBin {

namespace {

using namespace OptionDatabase;
using S = SkinBin::Wrapper;
namespace T = Strings;

#define COLOUR_AXIS(Colour, sid)                                                                             \
    Slider(V(T::sid), OPTION_PROPERTY(S, Colour##Hue)),                                                      \
        Slider(V(T::sid), OPTION_PROPERTY(S, Colour##Saturation)),                                           \
        Slider(V(T::sid), OPTION_PROPERTY(S, Colour##Brightness))

constexpr OptionRow kRows[] = {
    // Axis 0 red, 1 green, 2 blue, 3 yellow, 4 magenta, 5 cyan.
    COLOUR_AXIS(Red, SID_RED),
    COLOUR_AXIS(Green, SID_GREEN),
    COLOUR_AXIS(Blue, SID_BLUE),
    COLOUR_AXIS(Yellow, SID_YELLOW),
    COLOUR_AXIS(Magenta, SID_MAGENTA),
    COLOUR_AXIS(Cyan, SID_CYAN),
    /* 0x12 */ Slider(kNoText, OPTION_PROPERTY(S, BrightnessCenter)),
    /* 0x13 */ Slider(kNoText, OPTION_PROPERTY(S, ColorCenter)),
    /* 0x14 */ Slider(kNoText, OPTION_PROPERTY(S, BasebandTint)),
    /* 0x15 */ Slider(kNoText, OPTION_PROPERTY(S, ContrastMax)),
    /* 0x16 */ Slider(V(T::SID_RED_OFFSET), OPTION_PROPERTY(S, SRV_Red_Offset)),
    /* 0x17 */ Slider(V(T::SID_GREEN_OFFSET), OPTION_PROPERTY(S, SRV_Green_Offset)),
    /* 0x18 */ Slider(V(T::SID_BLUE_OFFSET), OPTION_PROPERTY(S, SRV_Blue_Offset)),
    /* 0x19 */ Slider(V(T::SID_RED_GAIN), OPTION_PROPERTY(S, SRV_Red_Gain)),
    /* 0x1A */ Slider(V(T::SID_GREEN_GAIN), OPTION_PROPERTY(S, SRV_Green_Gain)),
    /* 0x1B */ Slider(V(T::SID_BLUE_GAIN), OPTION_PROPERTY(S, SRV_Blue_Gain)),
};
#undef COLOUR_AXIS

} // namespace

CustomPictureModule2::CustomPictureModule2(XObject* owner, intptr_t arg) : TableModule(owner, arg) {
    static_assert(std::size(kRows) == 28);
    Build(0x87000000, kRows, items_.data());
}

std::span<const OptionRow> CustomPictureModule2::Table() {
    return kRows;
}

} // namespace SkinBin
