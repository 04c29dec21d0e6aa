/*
 * Turns the middleware's 3D video status into one of four screen states and sends the matching
 * mode and output switch back. RefreshState reads and classifies the status but leaves mode and
 * output alone; ApplyState acts on the stored Display, Input and Mode. Callers therefore fill
 * these fields first, as SwitchTo2DState does before it signals the slot.
 */
#include "app/SkinBin/Setup3D.h"

#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_threed.h"

JQ_CLASS_TABLE(SkinBin::Setup3D, "SkinBin::Setup3D")

namespace SkinBin {

void Setup3D::RefreshState() {
    // A failed read keeps the presets: a 2D input on a 2D display.
    int32_t input = 1, mode = 1, display = 1;
    if (HGL_3DTV_GetVideoStatus(&input, &mode, &display) != 0)
        JqPrint("\nHGL_3DTV_GetVideoStatus returns error");
    JqPrint("[SkinBinSetup3D_RefreshState] >>>> input=%d, mode=%d, display=%d\n", int(input), int(mode),
            int(display));
    Mode = mode;
    Input = input;
    MatchInputAndDisplay(input, display);
    // The left/right swap goes back to 0 in each state except converted 2D, where the current
    // setting survives a refresh.
    if (Display != Setup3D_State_2Dto3D)
        OnSetThreeD_LeftRightImage(0);
}

// Both values count as 3D from 2 upwards: input 3 on display 1 gives 3Dto2D, input 1 on display 2
// gives 2Dto3D.
void Setup3D::MatchInputAndDisplay(int32_t input, int32_t display) {
    if (Is3DMode(input))
        Display = display >= 2 ? Setup3D_State_3D : Setup3D_State_3Dto2D;
    else
        Display = display >= 2 ? Setup3D_State_2Dto3D : Setup3D_State_2D;
}

void Setup3D::ApplyState(XObject*) {
    switch (Display) {
    case Setup3D_State_3D:
        // A 3D input dictates the mode; with any other input the Mode stored earlier is applied.
        if (Is3DMode(Input))
            Mode = Input;
        SetMode(Mode);
        SetOutput(true);
        break;
    case Setup3D_State_2D:
    case Setup3D_State_3Dto2D:
        SetMode(Mode);
        SetOutput(false);
        break;
    case Setup3D_State_2Dto3D:
        SetMode(Mode);
        SetOutput(true);
        break;
    default:
        break;
    }
}

void Setup3D::SwitchTo2DState(bool deferred) {
    if (Is3DMode(Input)) {
        Mode = Input;
        Display = Setup3D_State_3Dto2D;
    } else {
        Mode = 1;
        Display = Setup3D_State_2D;
    }
    const XSlot apply = JqSlot<&Setup3D::ApplyState>(this);
    // A deferred run reads the fields only when the slot executes, so a change made to them in
    // between is what gets applied.
    if (deferred)
        JqIdleSignal(apply);
    else
        JqSignal(apply, this);
}

int32_t Setup3D::SetMode(int32_t mode) {
    JqTrace("%s%i", u"Setup3D SetMode", mode);
    // A negative mode is not passed on and returns 0.
    return mode >= 0 ? HGL_3DTV_SetMode(mode) : 0;
}

int32_t Setup3D::SetOutput(bool on) {
    JqTrace("%s%b", u"Setup3D SetOutput", on);
    return HGL_3DTV_SetOutput(on ? 1 : 0);
}

bool Setup3D::ReadVideoStatus(int32_t& input, int32_t& mode, int32_t& display) {
    return HGL_3DTV_GetVideoStatus(&input, &mode, &display) == 0;
}

int32_t Setup3D::SetVideoStatus(int32_t input, int32_t mode, int32_t display) {
    return HGL_3DTV_SetVideoStatus(input, mode, display);
}

void Setup3D::OnSetThreeD_LeftRightImage(int32_t value) {
    ThreeD_LeftRightImage = value;
    if (HGL_3DTV_Set3DLRReverse(value) != 0)
        JqPrint("\n HGL_3DTV_Set3DLRReverse returns error");
}

} // namespace SkinBin
