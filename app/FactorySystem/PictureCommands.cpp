// Factory commands for picture, sound and captions: direct settings, the service white balance,
// test patterns, the video ADC calibration, and keys handed to the factory subsystem.
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/Targets.h"
#include "kit/runtime/jq.h"
#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_picture.h"
#include "platform/hgl/hgl_world.h"
#include "platform/ruq/ruq.h"
#include "platform/ruq/ruq_factory.h"

#include <cstdio>

namespace FactorySystem {

namespace {

constexpr int32_t kRedGain = 57, kBlueGain = 59;
constexpr int32_t kPatternProperty = 122, kCalibrationProperty = 140;
constexpr uint32_t kShort = 0x30; // shown at once for 3 s

constexpr uint32_t kCaptionColors[] = {0xFF000000, 0x00000000, 0x00ABABAB, 0x0000AB00, 0x000000AB,
                                       0x00AB0000, 0x0000ABAB, 0x00ABAB00, 0x00AB00AB};

int32_t Value(const Call& c) {
    return int32_t(c.code & 0xFF);
}

const char* GainName(int32_t property) {
    return property == kRedGain ? "RDRV" : "BDRV";
}

const char* GainProperty(int32_t property) {
    return property == kRedGain ? "RUQ_PROP_SRV_COLORTEMP_RGAIN" : "RUQ_PROP_SRV_COLORTEMP_BGAIN";
}

void PropertyError(const char* call, int32_t property, int rc) {
    char name[96];
    std::snprintf(name, sizeof name, "%s %s", call, GainProperty(property));
    ConsoleError(name, rc);
}

// ---- Direct settings

End Saturation(const Call& c) {
    JqPrint("HGL_SetSaturation %d\n", int(Value(c)));
    HGL_SetSaturation(0, Value(c));
    SetResultDisplayMenu(&MenuSystem::PictureMenu::JqClass, 5, c.result);
    return End::Normal;
}

End Hue(const Call& c) {
    const int32_t h = Value(c) - 50;
    JqPrint("HGL_SetHue %d\n", int(h));
    HGL_SetHue(0, h);
    SetResultDisplayMenu(&MenuSystem::PictureMenu::JqClass, 6, c.result);
    return End::Normal;
}

End Volume(const Call& c) {
    JqPrint("HGL_SetVolume %d\n", int(Value(c)));
    HGL_SetVolume(Value(c));
    SetResultDisplayMenu(&NonMenuSystem::CommonVolumeBar::JqClass, 0, c.result);
    return End::Normal;
}

End Balance(const Call& c) {
    const int32_t b = Value(c) - 50;
    JqPrint("HGL_SetBalance %d\n", int(b));
    HGL_SetBalance(b);
    SetResultDisplayMenu(&MenuSystem::SoundMenu::JqClass, 1, c.result);
    return End::Normal;
}

// Red or blue service gain (arg is the property).
End SetGain(const Call& c) {
    const int32_t property = int32_t(c.arg);
    if (int rc = RUQ_SetCustomizedProperty(property, Value(c)))
        PropertyError("RUQ_SetCustomizedProperty", property, rc);
    SetResultDisplayValue(GainName(property), Value(c), c.result);
    return End::Normal;
}

End ReadGain(const Call& c) {
    const int32_t property = int32_t(c.arg);
    int32_t v = 0;
    if (int rc = RUQ_GetCustomizedProperty(property, &v)) {
        PropertyError("RUQ_GetCustomizedProperty", property, rc);
        v = 0;
    }
    SetResultDisplayValue(GainName(property), v, c.result);
    return End::Normal;
}

// A step of the selected gain (arg is the signed step). A failed read writes nothing, so the
// calibrated gain is never replaced by a step from 0.
End StepGain(const Call& c) {
    const int32_t target = State().wb_status;
    if (target != 1 && target != 2)
        return End::Normal;
    const int32_t property = target == 1 ? kRedGain : kBlueGain;
    int32_t v = 0;
    if (int rc = RUQ_GetCustomizedProperty(property, &v)) {
        PropertyError("RUQ_GetCustomizedProperty", property, rc);
        return End::Fail;
    }
    const int32_t next = v + int32_t(c.arg);
    if (next < 0 || next > 255)
        return End::Normal;
    if (int rc = RUQ_SetCustomizedProperty(property, next))
        PropertyError("RUQ_SetCustomizedProperty", property, rc);
    SetResultDisplayValue(GainName(property), next, c.result);
    return End::Normal;
}

// ---- Picture

// Backlight by the preset: arg holds the level for preset 0 in its low half and the level for
// the other presets in its high half (both signed 16-bit).
End Backlight(const Call& c) {
    int32_t preset = 0;
    if (int rc = HGL_GetVideoPreset(0, &preset)) {
        ConsoleError("HGL_GetVideoPreset", rc);
        return End::Fail;
    }
    const int32_t level = preset == 0 ? int16_t(c.arg & 0xFFFF) : int16_t(c.arg >> 16);
    if (int rc = HGL_SetBacklight(level)) {
        ConsoleError("HGL_SetBacklight", rc);
        return End::Fail;
    }
    return End::Normal;
}

End SuperResolution(const Call& c) {
    int32_t status = 0;
    if (int rc = HGL_GetSuperResolutionStatus(0, &status)) {
        ConsoleError("HGL_GetSuperResolutionStatus", rc);
        return End::Fail;
    }
    if (status == 0) {
        if (int rc = HGL_SetSuperResolutionStatus(0, 1)) {
            ConsoleError("HGL_SetSuperResolutionStatus", rc);
            return End::Fail;
        }
        if (int rc = HGL_SetSuperResolutionLevel(0, 5)) {
            ConsoleError("HGL_SetSuperResolutionLevel", rc);
            return End::Fail;
        }
    } else if (int rc = HGL_SetSuperResolutionStatus(0, 0)) {
        ConsoleError("HGL_SetSuperResolutionStatus", rc);
        return End::Fail;
    }
    SetResultDisplayMessage(&SmallMessage::JqClass, status == 0 ? "Finelift+ :enable" : "Finelift+ :disable",
                            kShort, c.result);
    return End::Normal;
}

End MotionSmoothing(const Call& c) {
    int32_t strength = 0;
    HGL_GetFrcVideoStrength(&strength);
    const int32_t s = strength == 0 ? 1 : 0;
    HGL_SetFrcMode(s == 1 ? 6 : 7);
    HGL_SetFrcVideoStrength(s);
    JqPrint("Swift Pane %d\n", int(s));
    SetResultDisplayMenu(&MenuSystem::AdvancedPictureMenu::JqClass, 9, c.result);
    return End::Normal;
}

End Preferences(const Call& c) {
    SetResultDisplayMenu(&MenuSystem::PreferencesMenu::JqClass, 0, c.result);
    return End::Normal;
}

// ---- Sound

// The preferred decode mode (arg): 0 mono, 1 stereo, 2 SAP.
End DecodeMode(const Call& c) {
    static const char* const kNames[] = {"MONO", "STEREO", "SAP"};
    const char* name = kNames[c.arg];
    int32_t mode = 0;
    if (int rc = HGL_GetPreferredAudioDecodeMode(&mode)) {
        JqPrint("HGL_GetPreferredAudioDecodeMode %s Error 0x%x\n", name, unsigned(rc));
        return End::Fail;
    }
    JqPrint("HGL_GetPreferredAudioDecodeMode %s OK 0x%x %d\n", name, 0u, int(mode));
    if (int rc = HGL_SetPreferredAudioDecodeMode(int32_t(c.arg))) {
        JqPrint("HGL_SetPreferredAudioDecodeMode %s Error 0x%x\n", name, unsigned(rc));
        return End::Fail;
    }
    SetResultDisplayMenu(&MenuSystem::SoundMenu::JqClass, 0, c.result);
    return End::Normal;
}

End DynamicRange(const Call& c) {
    int32_t v = 0;
    if (int rc = HGL_GetDolbyDRC(&v)) {
        ConsoleError("HGL_GetDolbyDRC", rc);
        return End::Fail;
    }
    if (int rc = HGL_SetDolbyDRC(v == 0 ? 1 : 0)) {
        ConsoleError("HGL_SetDolbyDRC", rc);
        return End::Fail;
    }
    SetResultDisplayMenu(&MenuSystem::SoundMenu::JqClass, 6, c.result);
    return End::Normal;
}

End Equalizer(const Call& c) {
    int32_t preset = 0;
    if (int rc = HGL_GetEqualizerPreset(&preset)) {
        ConsoleError("HGL_GetEqualizerPreset", rc);
        return End::Fail;
    }
    const int32_t next = preset == 1 ? 5 : preset == 0 ? 4 : (preset == 3 || preset == 5) ? 1 : 0;
    if (int rc = HGL_SetEqualizerPreset(next)) {
        ConsoleError("HGL_SetEqualizerPreset", rc);
        return End::Fail;
    }
    SetResultDisplayMenu(&MenuSystem::AdvancedSoundSettingsMenu::JqClass, 1, c.result);
    return End::Normal;
}

End OpticalFormat(const Call& c) {
    int32_t format = 0;
    if (int rc = HGL_GetSpdifFormat(&format)) {
        ConsoleError("HGL_GetSpdifFormat", rc);
        return End::Fail;
    }
    if (int rc = HGL_SetSpdifFormat(format == 0 ? 1 : 0)) {
        ConsoleError("HGL_SetSpdifFormat", rc);
        return End::Fail;
    }
    SetResultDisplayMenu(&MenuSystem::AVConnectionMenu::JqClass, 7, c.result);
    return End::Normal;
}

// The audio return channel on (arg 1) or off (0).
End AudioReturn(const Call& c) {
    uint8_t port = 1;
    RUQ_hdmiswitch_GetARCPort(&port);
    if (int rc = RUQ_hdmiswitch_SetARC(port, int32_t(c.arg))) {
        ConsoleError("RUQ_hdmiswitch_SetARC", rc);
        return End::Fail;
    }
    SetResultDisplayMessage(&LargeMessage::JqClass, c.arg ? "ARC:enabled" : "ARC:disabled", kShort, c.result);
    return End::Normal;
}

// ---- Captions

// The basic caption service (arg) shown.
End BasicCaptions(const Call& c) {
    Checked("HGL_SetCaptionRenderState", HGL_SetCaptionRenderState(0, 1));
    Checked("HGL_SetCaptionRenderState", HGL_SetCaptionRenderState(0, 0));
    Checked("HGL_SetPreferredBasicCaptionService", HGL_SetPreferredBasicCaptionService(int32_t(c.arg)));
    Checked("HGL_SetCaptionRenderState", HGL_SetCaptionRenderState(0, 1));
    Checked("HGL_EnableCaptionRender", HGL_EnableCaptionRender(1));
    return End::Normal;
}

End CaptionsOff(const Call&) {
    Checked("HGL_SetCaptionRenderState", HGL_SetCaptionRenderState(0, 0));
    return End::Normal;
}

// arg: the caption property in bits 0-7, the highest value in bits 8-15 (0 for a colour), the
// menu item in bits 16-23.
End CaptionStep(const Call& c) {
    const int32_t id = int32_t(c.arg & 0xFF), top = int32_t((c.arg >> 8) & 0xFF), item = int32_t(c.arg >> 16);
    int32_t v = 0;
    if (int rc = HGL_GetAdvancedCaptionProperty(id, &v)) {
        ConsoleError("HGL_GetAdvancedCaptionProperty", rc);
        return End::Fail; // nothing written after a failed read
    }
    int32_t next;
    if (top == 0) {
        int32_t index = int32_t(cc_color_index_get(uint32_t(v))) + 1;
        next = int32_t(cc_color_get(index >= int32_t(cc_color_num_get()) ? 0 : index));
    } else {
        next = v + 1 > top || v < 0 ? 0 : v + 1;
    }
    Checked("HGL_SetAdvancedCaptionProperty", HGL_SetAdvancedCaptionProperty(id, next));
    SetResultDisplayMenu(&MenuSystem::DigitalCCMenu::JqClass, item, c.result);
    return End::Normal;
}

constexpr uint32_t CaptionArg(int id, int top, int item) {
    return uint32_t(id) | uint32_t(top) << 8 | uint32_t(item) << 16;
}

// ---- Test patterns and calibration

End Pattern(const Call& c) {
    HGL_SetExtOemPathProperty(0, kPatternProperty, int32_t(c.arg));
    return End::Normal;
}

End WhiteBalanceWindow(const Call& c) {
    int32_t source = 0, type = 0;
    if (int rc = HGL_GetCurrentSource(0, &source)) {
        ConsoleError("HGL_GetCurrentSource", rc);
        return End::Fail;
    }
    if (int rc = HGL_GetSourceType(source, &type)) {
        ConsoleError("HGL_GetSourceType", rc);
        return End::Fail;
    }
    if (type == 11) {
        JqPrint("Nothing to do\n");
        return End::Fail;
    }
    State().prevSourceId = source;
    JqPrint("CURRENT SOURCE ID %lu\n", static_cast<unsigned long>(uint32_t(source)));
    const auto fail = [](const char* name, int rc) {
        ConsoleError(name, rc);
        return End::Fail;
    };
    if (int rc = HGL_SetExtOemPathProperty(0, kPatternProperty, 18))
        return fail("HGL_SetExtOemPathProperty", rc);
    if (int rc = HGL_SetVideoPreset(0, 4))
        return fail("HGL_SetVideoPreset", rc);
    if (int rc = HGL_SetBacklight(100))
        return fail("HGL_SetBacklight", rc);
    if (int rc = HGL_SetDCRBacklight(0))
        return fail("HGL_SetDCRBacklight", rc);
    if (int rc = HGL_SetColorTemperature(10))
        return fail("HGL_SetColorTemperature", rc);
    SetResultRawCommand(c.code, c.result);
    return End::Normal;
}

End RestoreSource(const Call&) {
    if (int rc = HGL_SetSource(0, State().prevSourceId)) {
        ConsoleError("HGL_SetSource", rc);
        return End::Fail;
    }
    JqPrint("SET SOURCE ID %lu\n", static_cast<unsigned long>(uint32_t(State().prevSourceId)));
    DispatchFollowUp(0x40EA42BD);
    return End::Normal;
}

End AdcCalibration(const Call& c) {
    if (HGL_SetViewMode(0, 1) != 0)
        JqPrint("HGL_SetViewMode KOVA_PROP_VIDEO_VIEW_MODE_FULL\n");
    if (HGL_SetExtOemPathProperty(0, kCalibrationProperty, 0) != 0) {
        JqPrint("KOVA_PROP_VIDEO_CALIB_AUTO failed \n");
        SetResultDisplayMessage(&LargeMessage::JqClass, "ADC Adjust : NG", kShort, c.result);
        return End::Normal;
    }
    int32_t r = 0, g = 0, b = 0;
    RUQ_GetCustomizedProperty(20, &r);
    RUQ_GetCustomizedProperty(22, &b);
    RUQ_GetCustomizedProperty(21, &g);
    JqPrint(" ADC Calibration Result R %d,G %d,B %d\n", int(r), int(g), int(b));
    JqPrint("KOVA_PROP_VIDEO_CALIB_AUTO OK \n");
    const auto inRange = [](int32_t v) { return v >= 3277 && v <= 4914; };
    SetResultDisplayMessage(&LargeMessage::JqClass,
                            inRange(r) && inRange(b) ? "ADC Adjust : OK"
                                                     : "ADC Adjust : NG! Make sure you are using 100% Colorbar!",
                            kShort, c.result);
    return End::Normal;
}

constexpr uint32_t Levels(int16_t preset0, int16_t others) {
    return uint32_t(uint16_t(preset0)) | uint32_t(uint16_t(others)) << 16;
}

constexpr uint8_t F = NEEDS_FACTORY_MODE;

constexpr Command kCommands[] = {
    {0x40E20200, 0x40E20264, F, Saturation},
    {0x40E20300, 0x40E20364, F, Hue},
    {0x40E21000, 0x40E21064, F, Volume},
    {0x40E21300, 0x40E21364, F, Balance},
    {0x40E23300, 0x40E233FF, F, SetGain, kRedGain},
    {0x40E23400, 0x40E234FF, F, SetGain, kBlueGain},
    {0x40E333CC, 0x40E333CC, F, ReadGain, kRedGain},
    {0x40E334CB, 0x40E334CB, F, ReadGain, kBlueGain},
    {0x40EE1CE3, 0x40EE1CE3, F, StepGain, 1},
    {0x40EE1DE2, 0x40EE1DE2, F, StepGain, uint32_t(-1)},
    {0x40EE1EE1, 0x40EE1EE1, F, StepGain, 4},
    {0x40EE1FE0, 0x40EE1FE0, F, StepGain, uint32_t(-4)},
    {0x40EE42BD, 0x40EE42BD, 0, Backlight, Levels(50, 100)},
    {0x40EE43BC, 0x40EE43BC, 0, Backlight, Levels(-50, 0)},
    {0x40EE609F, 0x40EE609F, 0, SuperResolution},
    {0x40EE639C, 0x40EE639C, 0, MotionSmoothing},
    {0x40EE20DF, 0x40EE20DF, 0, Preferences},
    {0x40EEAD52, 0x40EEAD52, 0, DecodeMode, 2},
    {0x40EEAE51, 0x40EEAE51, 0, DecodeMode, 0},
    {0x40EEAF50, 0x40EEAF50, 0, DecodeMode, 1},
    {0x40EE6A95, 0x40EE6A95, 0, DynamicRange},
    {0x40EE738C, 0x40EE738C, 0, Equalizer},
    {0x40EEE619, 0x40EEE619, 0, OpticalFormat},
    {0x40EE9966, 0x40EE9966, 0, AudioReturn, 1},
    {0x40EE9977, 0x40EE9977, 0, AudioReturn, 1},
    {0x40EE9988, 0x40EE9988, 0, AudioReturn, 0},
    {0x40EED32C, 0x40EED32C, 0, AudioReturn, 0},
    {0x40BFB24D, 0x40BFB24D, 0, BasicCaptions, 5},
    {0x40BFB44B, 0x40BFB44B, 0, BasicCaptions, 1},
    {0x40BFBE41, 0x40BFBE41, 0, CaptionsOff},
    {0x40BFF40B, 0x40BFF40B, 0, CaptionStep, CaptionArg(3, 3, 0)},
    {0x40BFF50A, 0x40BFF50A, 0, CaptionStep, CaptionArg(4, 7, 1)},
    {0x40BFF609, 0x40BFF609, 0, CaptionStep, CaptionArg(6, 6, 2)},
    {0x40BFF708, 0x40BFF708, 0, CaptionStep, CaptionArg(7, 0, 3)},
    {0x40BFF807, 0x40BFF807, 0, CaptionStep, CaptionArg(8, 4, 4)},
    {0x40BFF906, 0x40BFF906, 0, CaptionStep, CaptionArg(9, 0, 5)},
    {0x40BFFA05, 0x40BFFA05, 0, CaptionStep, CaptionArg(10, 4, 6)},
    {0x40BFFB04, 0x40BFFB04, 0, CaptionStep, CaptionArg(5, 0, 7)},
    {0x40EA01FE, 0x40EA01FE, F, Pattern, 5},
    {0x40EA02FD, 0x40EA02FD, F, Pattern, 6},
    {0x40EA03FC, 0x40EA03FC, F, Pattern, 7},
    {0x40EA04FB, 0x40EA04FB, F, Pattern, 4},
    {0x40EA05FA, 0x40EA05FA, F, Pattern, 1},
    {0xCFA90FFF, 0xCFA90FFF, F, WhiteBalanceWindow},
    {0xD0000000, 0xD0000000, F, RestoreSource},
    {0x40EA42BD, 0x40EA42BD, F, HandOn, 0x40EA42BD},
    {0x40EEA35C, 0x40EEA35C, 0, AdcCalibration},
    {0x40BFCD32, 0x40BFCD32, 0, HandOn, 0x40BFCD},
    {0x40BFCE31, 0x40BFCE31, 0, HandOn, 0x40BFCE},
    {0x40BFCF30, 0x40BFCF30, 0, HandOn, 0x40BFCF},
    {0x40BFD22D, 0x40BFD22D, 0, HandOn, 0x40BE50},
    {0x40BFCF31, 0x40BFCF31, 0, HandOn, 0x40BE57},
    {0x40BFCF32, 0x40BFCF32, 0, HandOn, 0x40BE51},
    {0x40BFCF33, 0x40BFCF33, 0, HandOn, 0x40BE52},
    {0x40BFCF34, 0x40BFCF34, 0, HandOn, 0x40BE53},
    {0x40BF0CF3, 0x40BF0CF3, 0, HandOn, 0x40BF0CF3},
    {0x40EE53AC, 0x40EE53AC, 0, HandOn, 0x40EE53AC},
    {0x40EE54AB, 0x40EE54AB, 0, HandOn, 0x40EE54AB},
    {0x40EE9A65, 0x40EE9A65, 0, HandOn, 0x40EE9A65},
};

} // namespace

uint32_t cc_color_num_get() {
    return uint32_t(std::size(kCaptionColors));
}
uint32_t cc_color_get(int32_t index) {
    return index >= 0 && index < int32_t(std::size(kCaptionColors)) ? kCaptionColors[index] : 0;
}
uint32_t cc_color_index_get(uint32_t color) {
    for (uint32_t i = 0; i < std::size(kCaptionColors); ++i)
        if (kCaptionColors[i] == color)
            return i;
    return 0;
}

std::span<const Command> PictureCommands() {
    return kCommands;
}

} // namespace FactorySystem
