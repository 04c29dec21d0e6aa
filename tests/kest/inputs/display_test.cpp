// Display component: the panel's 50 Hz and 3D formats, the backlight and the pass-through
// settings.
#include <cstdlib>

#include "platform/nexus/nexus_display.h"
#include "src/KEST/AAL/Nexus/nxs_display.h"
#include "tests/kest/inputs/inputs_fixture.h"

namespace {

using inputs_test::InputsTest;

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
public:
    // Scopes must nest, because each object puts back the value it found when it was built.
    // Objects in one block are destroyed in reverse order, so two of them on the same variable
    // unwind correctly.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv or unsetenv below. had_ keeps a variable that was set but empty apart from
        // one that was not set at all.
        if (const char* old = std::getenv(name))
            old_ = old, had_ = true;
        // A null value removes the variable, so a test can ask for the unset case whatever the
        // shell that runs it has exported.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object. The tests here pass
    // literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class Display : public InputsTest {
protected:
    static NEXUS_DisplayHandle Disp() { return static_cast<NEXUS_DisplayHandle>(hDisp); }
    static uint32_t Format() { return sim::nexus::DisplaySettings(Disp()).format; }
    // The current settings are read first and written back whole, so nothing but the format
    // changes. A failed assertion here leaves this helper, not the calling test, which then goes
    // on.
    static void SetFormat(uint32_t f) {
        NEXUS_DisplaySettings s = sim::nexus::DisplaySettings(Disp());
        s.format = f;
        ASSERT_EQ(NEXUS_Display_SetSettings(Disp(), &s), NEXUS_SUCCESS);
    }
};

TEST_F(Display, OpenTakesBothDisplaysAndThePwm) {
    EXPECT_NE(hDisp, nullptr);
    EXPECT_NE(hDisp1, nullptr);
    EXPECT_NE(hPwm, nullptr);
    EXPECT_EQ(component_disp.gethandle("DISP"), hDisp);
    EXPECT_EQ(component_disp.gethandle("DISP1"), hDisp1);
    // The PWM channel is opened with the displays, yet the component does not answer to its name.
    // The test therefore takes it from the global hPwm.
    EXPECT_EQ(component_disp.gethandle("PWM"), nullptr);
    ASSERT_EQ(component_disp.start(&component_disp, hDisp, "DISP", nullptr), KEST_SUCCESS);
    auto pwm = static_cast<NEXUS_PwmChannelHandle>(hPwm);
    EXPECT_TRUE(sim::nexus::Pwm(pwm).running);
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_SET_BACKLIGHT, 300, 1000), KEST_SUCCESS);
    uint32_t on = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_GET_BACKLIGHT, &on), KEST_SUCCESS);
    EXPECT_EQ(on, 300u);
    // Switching the backlight off must both stop the channel and bring its on-interval from 300
    // down to 0.
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_BACKLIGHT_OFF), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::Pwm(pwm).running);
    EXPECT_EQ(sim::nexus::Pwm(pwm).onInterval, 0);
}

TEST_F(Display, FiftyHertzFollowsThePanel) {
    {
        // With blanking set, the action still answers success but must not touch the display. The
        // format 77 is a marker that differs from each result in the table below, so a write would
        // show. The braces end both variables before the loop sets its own.
        ScopedEnv blank("bdtv_blank_50Hz_video", "1");
        ScopedEnv panel("output_resolution", nullptr);
        SetFormat(77);
        ASSERT_EQ(aal::Action(AAL_ACTION_DISP_SET_50HZ_OUTPUT, 1), KEST_SUCCESS);
        EXPECT_EQ(Format(), 77u) << "blanking 50 Hz video leaves the format";
    }
    // The panel name is matched without regard to case: "WXGA" with 1 gives 46 and "wxga" with 0
    // gives 45. An unset variable gives 31 with 1 and 32 with 0, and "fhd" with 1 gives 31 just
    // like the unset one.
    struct Case {
        const char* resolution;
        uintptr_t fifty;
        uint32_t format;
    } cases[] = {{"WXGA", 1, 46}, {"wxga", 0, 45}, {nullptr, 1, 31}, {nullptr, 0, 32}, {"fhd", 1, 31}};
    for (const Case& c : cases) {
        ScopedEnv blank("bdtv_blank_50Hz_video", nullptr);
        ScopedEnv panel("output_resolution", c.resolution);
        ASSERT_EQ(aal::Action(AAL_ACTION_DISP_SET_50HZ_OUTPUT, c.fifty), KEST_SUCCESS);
        // A null resolution is replaced by a word here, since streaming a null C string is not
        // allowed.
        EXPECT_EQ(Format(), c.format) << (c.resolution ? c.resolution : "unset") << " " << c.fifty;
    }
}

TEST_F(Display, TheThreeDFormatGoesToTheHostsGraphics) {
    ScopedEnv panel("output_resolution", nullptr);
    KEST_PATH_INFO info{};
    info.vsi.dtv3DMode = 8;
    info.vsi.dtv3DStatus.input = 4;
    info.vsi.frameRate = 6; // 50 Hz
    // The display already has the format that this 3D information leads to, so the global keeps
    // the 0 written next. That 0 is the marker for "nothing requested", and it is written again
    // before the WXGA case.
    SetFormat(113);
    g_dfb_cust_video_format = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_SET_3D_FORMAT, &info), KEST_SUCCESS);
    EXPECT_EQ(g_dfb_cust_video_format, 0u) << "already the panel's format";

    // The display now differs from the wanted format. Mode 5 at rate 4, with input still 4, asks
    // for 117, and the request goes into the global while the display itself stays at 32.
    SetFormat(32);
    info.vsi.dtv3DMode = 5;
    info.vsi.frameRate = 4; // 29.97 Hz
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_SET_3D_FORMAT, &info), KEST_SUCCESS);
    EXPECT_EQ(g_dfb_cust_video_format, 117u);
    EXPECT_EQ(Format(), 32u) << "the host's graphics system sets the panel";

    // This second object on the same variable goes out of scope first and restores the unset
    // state, then the first one restores the outer value. The information is the same that gave
    // 117 above, so the panel name alone makes the difference.
    ScopedEnv wxga("output_resolution", "wxga");
    g_dfb_cust_video_format = 0;
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_SET_3D_FORMAT, &info), KEST_SUCCESS);
    EXPECT_EQ(g_dfb_cust_video_format, 0u) << "no 3D on a WXGA panel";
}

TEST_F(Display, SpreadSpectrumParametersNeedItOn) {
    auto* platform = static_cast<const NEXUS_PlatformConfiguration*>(pNexusPlatform);
    NEXUS_PanelOutputHandle panel = platform->panelOutput[0];
    // Parameters sent while spread spectrum is off are accepted with success but do not reach the
    // panel. Once it is on, the same call sets the delta to 7 and the frequency to 9.
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_SET_SPREAD_SPECTRUM_PARAM, 7, 9), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::PanelOutputSettings(panel).spreadSpectrumDelta, 0u);
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_SET_SPREAD_SPECTRUM, 1), KEST_SUCCESS);
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_SET_SPREAD_SPECTRUM_PARAM, 7, 9), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::PanelOutputSettings(panel).spreadSpectrumDelta, 7u);
    EXPECT_EQ(sim::nexus::PanelOutputSettings(panel).spreadSpectrumFrequency, 9u);
}

TEST_F(Display, ColourCorrectionSwitchesOnlyOnChange) {
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_ENABLE_COLOR_CORRECTION, 1), KEST_SUCCESS);
    EXPECT_TRUE(sim::nexus::DisplayColorCorrection(Disp()).enabled);
    // The log is emptied after the first enable, so the count below covers the repeated enable
    // alone. Zero calls shows that the component remembers the state and skips the driver.
    sim::ClearCalls();
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_ENABLE_COLOR_CORRECTION, 1), KEST_SUCCESS);
    EXPECT_EQ(Count("NEXUS_PictureCtrl_SetColorCorrectionSettings"), 0);
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_ENABLE_COLOR_CORRECTION, 0), KEST_SUCCESS);
    EXPECT_FALSE(sim::nexus::DisplayColorCorrection(Disp()).enabled);
    const uint32_t table[3] = {1, 2, 3};
    ASSERT_EQ(aal::Action(AAL_ACTION_DISP_SET_CUSTOM_COLOR_CORRECTION, table, 3), KEST_SUCCESS);
    EXPECT_EQ(sim::nexus::DisplayCustomColorTable(Disp()), (std::vector<uint32_t>{1, 2, 3}));
}

TEST_F(Display, UnservedActionsChangeNothing) {
    sim::ClearCalls();
    uint32_t keep[4] = {5, 6, 7, 8};
    // Each of these codes must answer success without one driver call. The arguments are pointers
    // into keep, so a write through the first of them would change the 5 checked at the end.
    for (AAL_ACTION a : {AAL_ACTION_DISP_GET_DISPLAY_MODE, AAL_ACTION_DISP_SET_DISPLAY_MODE,
                         AAL_ACTION_VC_SET_MODEDETECTCALLBACK, AAL_ACTION_DISP_SET_FIELD_CALLBACK,
                         AAL_ACTION_VC_SET_VGALUT, 0x07000008u, 0x07000017u, 0x07000030u})
        EXPECT_EQ(aal::Action(a, 1, &keep[0], &keep[1], &keep[2]), KEST_SUCCESS) << std::hex << a;
    EXPECT_TRUE(sim::CallNames("NEXUS_").empty());
    EXPECT_EQ(keep[0], 5u);
}

// The failures injected here stay in force for the rest of the test. A checked action turns the
// driver's refusal into KEST_ERR_UNSUPPORTED, while an unchecked one still answers success.
TEST_F(Display, RefusedDriverCallsFailTheCheckedActions) {
    sim::FailAlways("NEXUS_Pwm_RampOnInterval", 2);
    EXPECT_EQ(aal::Action(AAL_ACTION_DISP_RAMP_BACKLIGHT, 100), KEST_ERR_UNSUPPORTED);
    sim::FailAlways("NEXUS_Display_SetGraphicsSettings", 2);
    EXPECT_EQ(aal::Action(AAL_ACTION_DISP_SET_GRAPHICS_ENABLE, 0), KEST_ERR_UNSUPPORTED);
    // The graphics settings call is still refused at this point, and a negative word nevertheless
    // gets success.
    int32_t negative = -1;
    EXPECT_EQ(aal::Action(AAL_ACTION_DISP_SET_GRAPHICS_WORD, &negative), KEST_SUCCESS) << "nothing written";
    sim::FailAlways("NEXUS_PanelOutput_SetSettings", 2);
    EXPECT_EQ(aal::Action(AAL_ACTION_DISP_SET_PANEL_WORD, 3), KEST_SUCCESS) << "unchecked";
}

} // namespace
