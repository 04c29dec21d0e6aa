// SkinBin::Setup3D: the 3D state of the set as the binding sees it. It reads the middleware's
// 3D video status, decides whether 3D, 2D, 2D converted to 3D or 3D shown as 2D is on screen,
// and is the only path to the middleware's 3D mode and output switches.
#pragma once

#include "kit/runtime/jq.h"

namespace SkinBin {

// 3D states.
inline constexpr int32_t Setup3D_State_None = 0;
inline constexpr int32_t Setup3D_State_3D = 1;
inline constexpr int32_t Setup3D_State_2D = 2;
inline constexpr int32_t Setup3D_State_2Dto3D = 3;
inline constexpr int32_t Setup3D_State_3Dto2D = 4;
inline constexpr int32_t Setup3D_State_Unsupported = 5;

class Setup3D : public XObject {
    JQ_CLASS(Setup3D, XObject)
public:
    using XObject::XObject;

    void RefreshState();
    void MatchInputAndDisplay(int32_t input, int32_t display);
    // A slot too, so that it can run at the next idle moment.
    void ApplyState(XObject* sender = nullptr);
    void SwitchTo2DState(bool deferred);
    int32_t SetMode(int32_t mode);
    int32_t SetOutput(bool on);
    // The middleware's 3D video status as it is now, and set anew (the photo viewer's start).
    bool ReadVideoStatus(int32_t& input, int32_t& mode, int32_t& display);
    int32_t SetVideoStatus(int32_t input, int32_t mode, int32_t display);

    int32_t OnGetThreeD_LeftRightImage() const { return ThreeD_LeftRightImage; }
    void OnSetThreeD_LeftRightImage(int32_t value);
    int32_t OnGetDetected3DSource() const { return Detected3DSource; }
    void OnSetDetected3DSource(int32_t value) { Detected3DSource = value; }

    // Value classes of modes, input formats, source types and states.
    static bool Is3DMode(int32_t value) { return value >= 2; }
    static bool IsFramePacking(int32_t input) { return input == 5 || input == 6; }
    static bool IsFormatSupported(int32_t input) { return input != 0 && input != -2; }
    static bool IsSourceSupported3D(int32_t sourceType) { return sourceType == 5 || sourceType == 10; }
    static bool Is3DDisplay(int32_t state) {
        return state == Setup3D_State_3D || state == Setup3D_State_2Dto3D;
    }
    bool Is3DDisplay() const { return Is3DDisplay(Display); }
    bool IsFormatSelected() const { return Is3DMode(Input) || Display == Setup3D_State_2Dto3D; }

    int32_t Detected3DSource = 0;
    int32_t Mode = 1;    // the middleware 3D mode to apply
    int32_t Display = 0; // the 3D state, one of Setup3D_State_*
    int32_t Input = 1;   // the input 3D format the middleware last reported
    int32_t ThreeD_LeftRightImage = 0;
};

} // namespace SkinBin
