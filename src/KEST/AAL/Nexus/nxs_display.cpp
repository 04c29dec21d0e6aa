// Display component: the panel display and the secondary display from the resource manager,
// the backlight PWM, the panel's 50 Hz and 3D formats, and the colour and graphics settings
// the configuration manager passes through.
#include "src/KEST/AAL/Nexus/nxs_display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/nexus/b_nrm.h"
#include "platform/nexus/bkni.h"
#include "platform/nexus/gcm.h"
#include "platform/nexus/nexus_gpio.h"
#include "platform/nexus/nexus_platform.h"
#include "src/KEST/AAL/Nexus/nxs_common.h"
#include "src/KEST/AAL/Nexus/nxs_video_decoder.h"
#include "src/KEST/AAL/aal_internal.h"

using nxs::LoadWord;
using nxs::StoreWord;

extern "C" {
// Open and close store these handles through StoreWord, and Disp(), Pwm() and the name lookup read
// them through LoadWord. New code should do the same, so that another thread sees a handle whole.
AAL_HANDLE hDisp = nullptr, hDisp1 = nullptr, hPwm = nullptr;
uint32_t g_dfb_cust_video_format = 0;
}

namespace {

// In dtv3DMode this value means that the mode decides nothing and the detected input state is used
// instead.
constexpr uint32_t kNo3D = 8;
using UINT16 = uint16_t; // as the failure texts write it

NEXUS_DisplayHandle Disp() {
    return static_cast<NEXUS_DisplayHandle>(LoadWord(hDisp));
}
NEXUS_PwmChannelHandle Pwm() {
    return static_cast<NEXUS_PwmChannelHandle>(LoadWord(hPwm));
}

// Looked up afresh on each call, and null while pNexusPlatform is not set. The panel actions need
// the platform configuration in place first.
NEXUS_PanelOutputHandle Panel() {
    auto* platform = static_cast<const NEXUS_PlatformConfiguration*>(pNexusPlatform);
    return platform ? platform->panelOutput[0] : nullptr;
}

// Compares without regard to case, so WXGA and wxga both match; an unset variable means another
// panel. The environment is read on each call.
bool WxgaPanel() {
    const char* resolution = std::getenv("output_resolution");
    return resolution && strcasecmp(resolution, "wxga") == 0;
}

// Two of the three handles have names; the PWM is reached only through start and the backlight
// actions.
AAL_HANDLE disp_gethandle(const char* name) {
    if (!name)
        return nullptr;
    if (std::strcmp(name, "DISP") == 0)
        return LoadWord(hDisp);
    if (std::strcmp(name, "DISP1") == 0)
        return LoadWord(hDisp1);
    return nullptr;
}

// A refused handle stays null; the actions on it then fail in the driver.
KEST_RESULT disp_open(AAL_COMPONENT*) {
    B_NRM_ClientHandle client = nxs::NrmClient();
    // Stored even when null, so a refused checkout also wipes a handle left from before. The PWM
    // below is treated the other way round.
    StoreWord(hDisp, static_cast<AAL_HANDLE>(B_NRM_CheckoutHandle(B_NRM_KIND_DISPLAY, 2, client)));
    // A PWM kept from an earlier open stays set when the new client cannot take it.
    if (AAL_HANDLE pwm = static_cast<AAL_HANDLE>(B_NRM_CheckoutHandle(B_NRM_KIND_PWM, 19, client)))
        StoreWord(hPwm, pwm);
    // Open reports success whatever the three checkouts gave, so callers learn about a missing
    // display from the name lookup or from a later action.
    StoreWord(hDisp1, static_cast<AAL_HANDLE>(B_NRM_CheckoutHandle(B_NRM_KIND_DISPLAY, 20, client)));
    return KEST_SUCCESS;
}

// The PWM stays checked out: the backlight keeps running while the library restarts.
KEST_RESULT disp_close(AAL_COMPONENT*) {
    B_NRM_ClientHandle client = nxs::NrmClient();
    // Each handle is checked in at most once: a null one is skipped, and clearing it makes a
    // second close harmless. hPwm is left out on purpose of the loop, as the rule above says.
    for (AAL_HANDLE* h : {&hDisp, &hDisp1}) {
        if (AAL_HANDLE handle = LoadWord(*h))
            B_NRM_CheckinHandle(handle, client);
        StoreWord(*h, static_cast<AAL_HANDLE>(nullptr));
    }
    return KEST_SUCCESS;
}

// Start concerns the PWM channel alone. The stop slot in the table is null; the channel is stopped
// by AAL_ACTION_DISP_BACKLIGHT_OFF.
KEST_RESULT disp_start(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) {
    return AAL_DRIVER_CALL(NEXUS_Pwm_Start((NEXUS_PwmChannelHandle)hPwm));
}

// Takes effect only while spread spectrum is on, so AAL_ACTION_DISP_SET_SPREAD_SPECTRUM has to
// come first. When it is off the values are dropped, not remembered, and the caller still gets
// success. The second printed line shows the old pair, then the new one.
KEST_RESULT SetSpreadSpectrumParam(uintptr_t a, uintptr_t b) {
    NEXUS_PanelOutputSettings s;
    NEXUS_PanelOutput_GetSettings(Panel(), &s);
    if (!s.spreadSpectrumEnabled) {
        std::printf("<SET_SPREAD_SPECTRUM_PARAM> Cannot set SS params as it is disabled!!");
        std::printf(" Parameters of Spread Spectrum - step, scale, hold and range [0..255]");
        return KEST_SUCCESS;
    }
    std::printf("<SET_SPREAD_SPECTRUM_PARAM: >");
    std::printf("\n\t\t\t  %d %d => %d %d\n\n", static_cast<int>(s.spreadSpectrumDelta),
                static_cast<int>(s.spreadSpectrumFrequency), static_cast<int>(a), static_cast<int>(b));
    s.spreadSpectrumDelta = static_cast<uint32_t>(a);
    s.spreadSpectrumFrequency = static_cast<uint32_t>(b);
    NEXUS_PanelOutput_SetSettings(Panel(), &s);
    return KEST_SUCCESS;
}

KEST_RESULT Set50HzOutput(uintptr_t fifty) {
    // The variable's presence is enough, whatever it holds: the display format then stays as it
    // is.
    if (NEXUS_GetEnv("bdtv_blank_50Hz_video"))
        return KEST_SUCCESS;
    NEXUS_DisplaySettings s;
    NEXUS_Display_GetSettings(Disp(), &s);
    // The panel type picks the resolution and the argument picks the rate: a non-zero argument
    // gives 1080p50 on an ordinary panel and Wxga50hz on a wxga one.
    if (WxgaPanel())
        s.format = fifty ? NEXUS_VideoFormat_eWxga50hz : NEXUS_VideoFormat_eWxga60hz;
    else
        s.format = fifty ? NEXUS_VideoFormat_e1080p50hz : NEXUS_VideoFormat_e1080p60hz;
    NEXUS_Display_SetSettings(Disp(), &s);
    return KEST_SUCCESS;
}

// The panel follows a frame-packed source through the host's graphics system: the format is
// handed over in g_dfb_cust_video_format and the screen output is reconfigured.
KEST_RESULT Set3DFormat(const KEST_PATH_INFO* info) {
    if (!info)
        return KEST_ERR_NULL_POINTER;
    // An explicit mode wins over the detected state. With dtv3DMode 8 and an input state of 4 the
    // 720p branch is taken; with dtv3DMode 5 the input state is not looked at.
    uint32_t state = info->vsi.dtv3DMode;
    if (state == kNo3D)
        state = info->vsi.dtv3DStatus.input;
    NEXUS_DisplaySettings s;
    NEXUS_Display_GetSettings(Disp(), &s);
    uint32_t format;
    if (state == 4) {
        // frameRate is a code, not a rate in hertz: 3 and 6 select the 50 Hz format and every
        // other code the plain one.
        const bool fiftyHz = info->vsi.frameRate == 6 || info->vsi.frameRate == 3;
        format = fiftyHz ? NEXUS_VideoFormat_e720p50hz3DOU : NEXUS_VideoFormat_e720p3DOU;
        std::printf("%s: %d\n", "action", static_cast<int>(format));
    } else if (state == 5) {
        // Here codes 4 and 5 select the 30 Hz format, so state 5 with frameRate 4 gives
        // e1080p30hz3DOU.
        const bool thirtyHz = info->vsi.frameRate == 4 || info->vsi.frameRate == 5;
        format = thirtyHz ? NEXUS_VideoFormat_e1080p30hz3DOU : NEXUS_VideoFormat_e1080p3DOU;
        std::printf("%s: %d\n", "action", static_cast<int>(format));
    } else {
        // Leaving 3D asks for 60 Hz even if the output ran at 50 Hz before; a caller that wants 50
        // Hz back has to send AAL_ACTION_DISP_SET_50HZ_OUTPUT again.
        format = NEXUS_VideoFormat_e1080p60hz;
    }
    std::printf("[%s]>>>>>>New Display Format=%d, Current Display Format=%d\n", "action",
                static_cast<int>(format), static_cast<int>(s.format));
    // Repeated requests end here, which spares them the screen reconfiguration and the long sleep
    // below.
    if (format == s.format)
        return KEST_SUCCESS;
    s.format = format;
    std::printf("[%s]>>>>>>Really set display format to %d\n", "action", static_cast<int>(format));
    // A wxga panel leaves before anything is stored or reconfigured, although the line above has
    // already been printed.
    if (WxgaPanel()) {
        std::printf("!!!!Should disable 3D for wxga panel!!!");
        return KEST_SUCCESS;
    }
    IDirectFBDisplayLayer* layer = GCM_GetDisplayLayer(960, 540, DSPF_ARGB);
    std::printf("directfb hack %d \n", 1);
    BKNI_Sleep(1);
    std::printf("directfb hack %d \n", 2);
    // Must be stored before SetOutputConfiguration, since the reconfiguration is what makes the
    // graphics system use it. This path does not call NEXUS_Display_SetSettings.
    StoreWord(g_dfb_cust_video_format, format);
    IDirectFBScreen* screen = nullptr;
    // Without a layer or screen the reconfiguration is skipped, but the format stays stored and
    // the caller still gets success.
    if (layer && layer->GetScreen(layer, &screen) == DFB_OK && screen) {
        DFBScreenOutputConfig config;
        std::memset(&config, 0, sizeof config);
        // The flags tell DirectFB which fields of the config are valid; here only the resolution
        // is, and the zeroed rest is ignored.
        config.flags = DSOCONF_RESOLUTION;
        config.resolution = DSOR_960_540;
        screen->SetOutputConfiguration(screen, 0, &config);
        // GetScreen handed out a reference, which is given back here.
        screen->Release(screen);
    }
    // Holds up the calling thread before the action returns, also when no screen was reconfigured.
    BKNI_Sleep(1000);
    return KEST_SUCCESS;
}

KEST_RESULT EnableColorCorrection(uintptr_t enable) {
    NEXUS_PictureCtrlColorCorrectionSettings s;
    NEXUS_PictureCtrl_GetColorCorrectionSettings(Disp(), &s);
    // Acts only on a change of state, so enabling twice writes once. Enabling sends back the
    // settings just read with the flag set; disabling passes null in place of settings.
    if (enable && !s.enabled) {
        s.enabled = true;
        NEXUS_PictureCtrl_SetColorCorrectionSettings(Disp(), &s);
    } else if (!enable && s.enabled) {
        NEXUS_PictureCtrl_SetColorCorrectionSettings(Disp(), nullptr);
    }
    return KEST_SUCCESS;
}

KEST_RESULT SetGpio(uintptr_t pin, uintptr_t mode, uintptr_t value) {
    // The pin is open only for this one write. A pin the driver refuses is passed over, and the
    // caller gets success just as for a pin that was set.
    NEXUS_GpioHandle gpio = NEXUS_Gpio_OpenAux(static_cast<unsigned>(pin), nullptr);
    if (!gpio)
        return KEST_SUCCESS;
    NEXUS_GpioSettings s;
    NEXUS_Gpio_GetSettings(gpio, &s);
    s.mode = static_cast<NEXUS_GpioMode>(mode);
    s.value = static_cast<NEXUS_GpioValue>(value);
    NEXUS_Gpio_SetSettings(gpio, &s);
    NEXUS_Gpio_Close(gpio);
    return KEST_SUCCESS;
}

// Only a cast: null stays null, so each user tests the result before reading or writing through
// it.
template <class T> T* Out(uintptr_t word) {
    return reinterpret_cast<T*>(word);
}

// The meaning of each word depends on the action: a plain value, or the address of the caller's
// input or output. Most setters read the driver's settings, change one field and write them back,
// so the other fields survive.
KEST_RESULT disp_action(AAL_COMPONENT*, AAL_ACTION action, uintptr_t* action_param) {
    const uintptr_t* w = action_param;
    switch (action) {
    case AAL_ACTION_DISP_SET_CUSTOM_COLOR_CORRECTION:
        return AAL_DRIVER_CALL(NEXUS_PictureCtrl_SetCustomColorCorrectionTable(
            (NEXUS_DisplayHandle)hDisp, (const uint32_t*)action_param[0], (uint32_t)action_param[1]));
    case AAL_ACTION_DISP_SET_GRAPHICS_ENABLE: {
        std::printf("graphics enable: %d\n", static_cast<int>(w[0]));
        NEXUS_GraphicsSettings s;
        NEXUS_Display_GetGraphicsSettings(Disp(), &s);
        s.enabled = w[0] != 0;
        return AAL_DRIVER_CALL(NEXUS_Display_SetGraphicsSettings((NEXUS_DisplayHandle)hDisp, &s));
    }
    case AAL_ACTION_DISP_RAMP_BACKLIGHT:
        return AAL_DRIVER_CALL(
            NEXUS_Pwm_RampOnInterval((NEXUS_PwmChannelHandle)hPwm, (UINT16)action_param[0]));
    case AAL_ACTION_DISP_GET_BACKLIGHT: {
        // The driver fills a 16-bit value while the caller's word has 32 bits, hence the local and
        // the widening store. It starts at 0, which is what the caller gets if the driver fills
        // nothing.
        uint16_t on = 0;
        NEXUS_Pwm_GetOnInterval(Pwm(), &on);
        if (auto* out = Out<uint32_t>(w[0]))
            *out = on;
        return KEST_SUCCESS;
    }
    case AAL_ACTION_DISP_SET_BACKLIGHT:
        // On interval first, then period, each cut to 16 bits. This does not start the channel;
        // disp_start does.
        NEXUS_Pwm_SetOnAndPeriodInterval(Pwm(), static_cast<uint16_t>(w[0]), static_cast<uint16_t>(w[1]));
        return KEST_SUCCESS;
    case AAL_ACTION_DISP_SET_PANEL_WORD: {
        NEXUS_PanelOutputSettings s;
        NEXUS_PanelOutput_GetSettings(Panel(), &s);
        s.dvoMode = static_cast<uint32_t>(w[0]);
        NEXUS_PanelOutput_SetSettings(Panel(), &s);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_DISP_GET_PANEL_WORD: {
        NEXUS_PanelOutputSettings s{};
        NEXUS_PanelOutput_GetSettings(Panel(), &s);
        if (auto* out = Out<uint32_t>(w[0]))
            *out = s.dvoMode;
        return KEST_SUCCESS;
    }
    case AAL_ACTION_DISP_GET_FORMAT_INFO: {
        NEXUS_DisplaySettings s{};
        NEXUS_Display_GetSettings(Disp(), &s);
        NEXUS_VideoFormatInfo fi{};
        // Two steps: the display's current format is looked up in the driver's format table, and
        // its verticalFreq goes to the caller.
        NEXUS_VideoFormat_GetInfo(s.format, &fi);
        if (auto* out = Out<uint32_t>(w[0]))
            *out = fi.verticalFreq;
        return KEST_SUCCESS;
    }
    case AAL_ACTION_DISP_SET_SPREAD_SPECTRUM: {
        std::printf("<SET_SPREAD_SPECTRUM  %s >\n", w[0] ? "ON" : "OFF");
        NEXUS_PanelOutputSettings s;
        NEXUS_PanelOutput_GetSettings(Panel(), &s);
        s.spreadSpectrumEnabled = w[0] != 0;
        NEXUS_PanelOutput_SetSettings(Panel(), &s);
        return KEST_SUCCESS;
    }
    case AAL_ACTION_DISP_SET_SPREAD_SPECTRUM_PARAM:
        return SetSpreadSpectrumParam(w[0], w[1]);
    case AAL_ACTION_DISP_SET_PANEL_COLOR_MATRIX: {
        const auto* matrix = Out<const NEXUS_ColorMatrix>(w[0]);
        // A null matrix is an error here, whereas a null output address in the getters is skipped
        // with success.
        if (!matrix)
            return KEST_ERR_NULL_POINTER;
        NEXUS_PanelOutputSettings s;
        NEXUS_PanelOutput_GetSettings(Panel(), &s);
        s.colorMatrix = *matrix;
        return AAL_DRIVER_CALL(NEXUS_PanelOutput_SetSettings(Panel(), &s));
    }
    case AAL_ACTION_DISP_GET_PANEL_COLOR_MATRIX: {
        NEXUS_PanelOutputSettings s{};
        NEXUS_PanelOutput_GetSettings(Panel(), &s);
        if (auto* out = Out<NEXUS_ColorMatrix>(w[0]))
            *out = s.colorMatrix;
        return KEST_SUCCESS;
    }
    case AAL_ACTION_DISP_ENABLE_COLOR_CORRECTION:
        return EnableColorCorrection(w[0]);
    case AAL_ACTION_DISP_BACKLIGHT_OFF:
        // The interval is zeroed before the channel stops. Setting a backlight level later does
        // not restart the channel, because NEXUS_Pwm_Start is called from disp_start alone in this
        // component.
        NEXUS_Pwm_SetOnInterval(Pwm(), 0);
        NEXUS_Pwm_Stop(Pwm());
        return KEST_SUCCESS;
    case AAL_ACTION_DISP_SET_50HZ_OUTPUT:
        return Set50HzOutput(w[0]);
    case AAL_ACTION_DISP_SET_GRAPHICS_WORD: {
        const auto* value = Out<const int32_t>(w[0]);
        // Word 0 is the address of the value, unlike the panel word, which is passed directly. A
        // negative value such as -1 leaves the alpha alone, while 0 is written.
        if (!value || *value < 0)
            return KEST_SUCCESS;
        NEXUS_GraphicsSettings s;
        NEXUS_Display_GetGraphicsSettings(Disp(), &s);
        s.alpha = static_cast<uint32_t>(*value);
        return AAL_DRIVER_CALL(NEXUS_Display_SetGraphicsSettings((NEXUS_DisplayHandle)hDisp, &s));
    }
    case AAL_ACTION_DISP_GET_GRAPHICS_WORD: {
        NEXUS_GraphicsSettings s{};
        NEXUS_Display_GetGraphicsSettings(Disp(), &s);
        if (auto* out = Out<uint32_t>(w[0]))
            *out = s.alpha;
        return KEST_SUCCESS;
    }
    case AAL_ACTION_DISP_GET_HANDLE:
        // Gives out the handle of the moment, null after a close; a copy the caller keeps is not
        // updated by a later open.
        if (auto* out = Out<AAL_HANDLE>(w[0]))
            *out = LoadWord(hDisp);
        return KEST_SUCCESS;
    case AAL_ACTION_DISP_SET_3D_FORMAT:
        return Set3DFormat(Out<const KEST_PATH_INFO>(w[0]));
    case AAL_ACTION_DISP_SET_GPIO:
        return SetGpio(w[0], w[1], w[2]);
    default:
        // Display mode, mode-detect and field callbacks, the VGA table and every other number:
        // nothing is served.
        return KEST_SUCCESS;
    }
}

} // namespace

extern "C" {

// The unused slots are null here, where the audio stages put functions that return success, so
// code that calls through the table has to test a slot first.
AAL_COMPONENT component_disp = {0,          AAL_COMPONENT_DISP, disp_gethandle, nullptr, nullptr, disp_open,
                                disp_close, disp_start,         nullptr,        nullptr, nullptr, nullptr,
                                disp_action};

} // extern "C"
