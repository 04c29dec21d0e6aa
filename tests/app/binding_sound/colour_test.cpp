/*
 * Exercises the colour controls: RGB filter, prismtune, white balance, colour temperature and the
 * white balance window. Many of these settings share a packed word or a record, so a setter reads
 * the whole, replaces its own part and writes it back; the tests look at the neighbouring parts
 * and at reads that fail. White balance records are looked up by the preset and source of window
 * 0, which Input sets.
 */
#include "app/SkinBin/Colour.h"
#include "platform/hgl/hgl_picture_sim.h"
#include "platform/hgl/hgl_sound_sim.h"
#include "tests/support/binding/binding_fixture.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>

namespace binding_test {
namespace {

using V = std::vector<std::string>;
using W = SkinBin::Wrapper;
using Values = std::array<int32_t, 6>;
using Base = ::Wrapper::Wrapper;

// Hold and Held reach the stored white balance directly, past the wrapper, so a test can check
// what a setter did without trusting the matching getter.
class ColourTest : public BindingTest {
protected:
    // The white balance the middleware holds for a preset and source, written the middleware's way.
    static void Hold(int32_t preset, int32_t source, const Values& values) {
        HGL_WHITE_BALANCE r{preset, source, {}};
        std::memcpy(r.value, values.data(), sizeof r.value);
        // On failure ASSERT_EQ returns from this helper alone, which is why it must be void; the
        // calling test runs on.
        ASSERT_EQ(HGL_SetExtOemPropertyRecord(HGL_EXT_WHITE_BALANCE, &r, sizeof r), 0);
        sim::ClearCalls();
    }
    static Values Held(int32_t preset, int32_t source) {
        const std::string bytes = sim::hgl::ExtRecord(HGL_EXT_WHITE_BALANCE, preset, source);
        Values v{};
        // The smaller size wins, so a short or empty record leaves the remaining values at 0 and
        // nothing is read past its end.
        std::memcpy(v.data(), bytes.data(), std::min(bytes.size(), sizeof v));
        return v;
    }
    // Middleware preset 3 on window 0, which shows HDMI 15.
    void Input() {
        HGL_SetVideoPreset(0, 3);
        HGL_SetSource(0, 15);
        sim::ClearCalls();
    }
};

TEST_F(ColourTest, RgbFilterSwitchesOneColourOfTheWord) {
    const auto red = [](W* w, int32_t v) { w->OnSetRGBFilterRed(v); };
    const auto green = [](W* w, int32_t v) { w->OnSetRGBFilterGreen(v); };
    const auto blue = [](W* w, int32_t v) { w->OnSetRGBFilterBlue(v); };
    // Each colour owns two hex digits of the word: red 0x100100, green 0x010010, blue 0x001001.
    // Switching on sets both, switching off clears both digits whole, and a value such as 5 counts
    // as on.
    const struct {
        std::function<void(W*, int32_t)> set;
        int32_t word, value, written;
    } kRows[] = {
        {green, 0, 1, 0x10010},
        {green, 0x1111, 0, 0x1101}, // red's 0x100 stays
        {red, 0x1001, 1, 0x101101},
        {red, 0xFFFFFF, 0, 0x0FF0FF},
        {blue, 0x110110, 5, 0x111111},
    };
    for (const auto& r : kRows) {
        sim::hgl::SetValue("ColorTemperature_RGB_Filter", r.word);
        r.set(w_, r.value);
        EXPECT_EQ(sim::hgl::Value("ColorTemperature_RGB_Filter"), r.written) << std::hex << r.word;
    }
    // Only the upper of red's two digits is set, and that is enough for red to read as on.
    sim::hgl::SetValue("ColorTemperature_RGB_Filter", 1 << 20);
    EXPECT_EQ(w_->OnGetRGBFilterRed(), 1);
    EXPECT_EQ(w_->OnGetRGBFilterGreen(), 0);
    EXPECT_EQ(w_->OnGetRGBFilterBlue(), 0);
}

TEST_F(ColourTest, PrismtuneReplacesOneByte) {
    // The word holds hue in the low byte, saturation in the middle and brightness on top, each
    // stored plus 128. Saturation -28 becomes 100, or 0x64, and the outer bytes stay.
    sim::hgl::SetValue("CM3DPrismtune", 0x807F80, SkinBin::PRISM_TUNE_3D_INDEX_CYAN);
    w_->OnSetCyanSaturation(-28);
    EXPECT_EQ(sim::hgl::Value("CM3DPrismtune", SkinBin::PRISM_TUNE_3D_INDEX_CYAN), 0x806480);

    const struct {
        std::function<int32_t(W*)> get;
        int32_t word, answer;
    } kRead[] = {
        {[](W* w) { return w->OnGetRedHue(); }, 0x80, 0},
        {[](W* w) { return w->OnGetRedHue(); }, 0x7F, -1},
        {[](W* w) { return w->OnGetRedSaturation(); }, 0xFF00, 127},
        {[](W* w) { return w->OnGetRedBrightness(); }, 0x00FFFF, -128},
    };
    for (const auto& r : kRead) {
        sim::hgl::SetValue("CM3DPrismtune", r.word, SkinBin::PRISM_TUNE_3D_INDEX_RED);
        EXPECT_EQ(r.get(w_), r.answer) << std::hex << r.word;
    }

    sim::hgl::SetValue("CM3DPrismtune", 0x808080, SkinBin::PRISM_TUNE_3D_INDEX_YELLOW);
    // 300 is limited to 127, stored as 0xFF. The hue of -300 below is limited to -128, stored as
    // 0x00, and keeps this brightness.
    w_->OnSetYellowBrightness(300);
    EXPECT_EQ(sim::hgl::Value("CM3DPrismtune", SkinBin::PRISM_TUNE_3D_INDEX_YELLOW), 0xFF8080)
        << "out of range clamps instead of spilling into the next byte";
    w_->OnSetYellowHue(-300);
    EXPECT_EQ(sim::hgl::Value("CM3DPrismtune", SkinBin::PRISM_TUNE_3D_INDEX_YELLOW), 0xFF8000);
}

TEST_F(ColourTest, FailedWordReadWritesNothing) {
    sim::FailAlways("HGL_GetColorTemperature_RGB_Filter", 1);
    sim::FailAlways("HGL_GetCM3DPrismtune", 1);
    w_->OnSetRGBFilterGreen(1);
    w_->OnSetMagentaHue(10);
    // Without the old word the other parts are unknown, and writing would wipe them. The wrapper's
    // own fields still take the new values.
    EXPECT_TRUE(Calls("HGL_Set").empty());
    EXPECT_EQ(w_->RGBFilterGreen, 1);
    EXPECT_EQ(w_->MagentaHue, 10);
    EXPECT_EQ(w_->OnGetRGBFilterGreen(), 0);
    EXPECT_EQ(w_->OnGetMagentaHue(), -128) << "the getter reads a failed word as 0";
}

TEST_F(ColourTest, WhiteBalanceChangesOneValueAndReappliesTheColourTemperature) {
    Input();
    Hold(3, 15, {1, 2, 3, 4, 5, 6});
    Hold(3, 16, {9, 9, 9, 9, 9, 9});
    sim::hgl::SetValue("ColorTemperature", 2);
    w_->OnSetBlue_Offset(12);
    EXPECT_EQ(Held(3, 15), (Values{1, 2, 3, 4, 5, 12}));
    EXPECT_EQ(Held(3, 16), (Values{9, 9, 9, 9, 9, 9})) << "another input keeps its own";
    // The record is written first and then the unchanged colour temperature, 2, is sent again; the
    // other order would apply it before the new value is stored.
    EXPECT_EQ(Calls("HGL_Set"), (V{"HGL_SetExtOemPropertyRecord 54 3 15 1", "HGL_SetColorTemperature 2"}));
    EXPECT_TRUE(Calls("HGL_SetColorTemperatureOffset").empty()) << "the product works on the record";
    EXPECT_EQ(w_->Blue_Offset, 12);

    // The held values are all different, so a getter that reads the wrong slot is noticed. The
    // last one is 12 from the write above, not 6.
    const struct {
        std::function<int32_t(W*)> get;
        int32_t answer;
    } kGet[] = {
        {[](W* w) { return w->OnGetRed_Gain(); }, 1},     {[](W* w) { return w->OnGetGreen_Gain(); }, 2},
        {[](W* w) { return w->OnGetBlue_Gain(); }, 3},    {[](W* w) { return w->OnGetRed_Offset(); }, 4},
        {[](W* w) { return w->OnGetGreen_Offset(); }, 5}, {[](W* w) { return w->OnGetBlue_Offset(); }, 12}};
    for (size_t i = 0; i < std::size(kGet); ++i)
        EXPECT_EQ(kGet[i].get(w_), kGet[i].answer) << i;
}

TEST_F(ColourTest, WhiteBalanceWritesNothingItDidNotRead) {
    Input();
    Hold(3, 15, {1, 2, 3, 4, 5, 6});
    sim::FailAlways("HGL_GetExtOemPropertyRecord", 1);
    w_->OnSetRed_Gain(50);
    EXPECT_EQ(w_->OnGetRed_Gain(), 0);
    // With reads working again, the lock alone has to stop the second write.
    sim::ClearFailures();
    w_->SetOSDLock(true);
    w_->OnSetGreen_Gain(60);
    EXPECT_TRUE(Calls("HGL_Set").empty());
    EXPECT_EQ(Held(3, 15), (Values{1, 2, 3, 4, 5, 6}));
    // The fields keep what was asked for even though the record did not change, so a field can
    // differ from the stored value.
    EXPECT_EQ(w_->Red_Gain, 50);
    EXPECT_EQ(w_->Green_Gain, 60);
}

TEST_F(ColourTest, WhiteBalanceResetAndCopySendTheInputAndMode) {
    Input();
    w_->WB_Reset();
    w_->WB_Copy2AllInputs();
    // Reset goes out as 56 and copy as 55, both with preset 3 and source 15 to tell which record
    // is meant.
    EXPECT_EQ(Calls("HGL_SetExtOemPropertyRecord"),
              (V{"HGL_SetExtOemPropertyRecord 56 3 15 -1", "HGL_SetExtOemPropertyRecord 55 3 15 -1"}));
}

TEST_F(ColourTest, BaseColourTemperatureGainsAndOffsets) {
    // The platform-neutral accessors (which the product overrides) go to the colour temperature.
    w_->Base::OnSetGreen_Gain(7);
    w_->Base::OnSetBlue_Offset(-3);
    EXPECT_EQ(Calls("HGL_Set"), (V{"HGL_SetColorTemperatureGain 1 7", "HGL_SetColorTemperatureOffset 2 -3"}));
    EXPECT_EQ(w_->Base::OnGetGreen_Gain(), 7);
    sim::FailAlways("HGL_GetColorTemperatureOffset", 1);
    EXPECT_EQ(w_->Base::OnGetBlue_Offset(), 0);

    w_->SetOSDLock(true);
    // Cleared after locking, so that the earlier gain and offset writes are not taken for writes
    // made under the lock.
    sim::ClearCalls();
    w_->OnSetColorTemperature(3);
    w_->Base::OnSetRed_Gain(1);
    EXPECT_TRUE(Calls("HGL_Set").empty());
    EXPECT_EQ(w_->ColorTemperature, 3);
}

TEST_F(ColourTest, ServiceWhiteBalanceUsesItsExtendedProperties) {
    w_->OnSetSRV_Red_Gain(11);
    w_->OnSetSRV_Blue_Offset(16);
    // These values do not share a record: each has a property number of its own, so a setter
    // writes straight away with nothing to read first.
    EXPECT_EQ(Calls("HGL_SetExtOemProperty"),
              (V{"HGL_SetExtOemProperty 57 11", "HGL_SetExtOemProperty 62 16"}));
    sim::hgl::SetValue("ExtOemProperty", 21, 59);
    EXPECT_EQ(w_->OnGetSRV_Blue_Gain(), 21);
    // The getter also stores what it read in the field.
    EXPECT_EQ(w_->SRV_Blue_Gain, 21);
}

TEST_F(ColourTest, WhiteBalanceWindow) {
    HGL_SetSource(0, 15);
    w_->OnSetWB_WindowDisplay(1);
    EXPECT_EQ(sim::hgl::PathProperty(0, HGL_EXT_PATH_TEST_PATTERN), 13);
    // The source on screen is remembered when the window opens, so that closing it can go back
    // there.
    EXPECT_EQ(w_->SavedSource, 15);
    // Now the pattern source is showing. Opening the window again further down must not overwrite
    // the remembered 15 with 27.
    HGL_SetSource(0, 27);
    EXPECT_EQ(w_->OnGetWB_WindowDisplay(), 1);
    sim::hgl::SetPathProperty(0, HGL_EXT_PATH_TEST_PATTERN, 18);
    EXPECT_EQ(w_->OnGetWB_WindowDisplay(), 1) << "18 reads as the window too";
    sim::hgl::SetPathProperty(0, HGL_EXT_PATH_TEST_PATTERN, 9);
    EXPECT_EQ(w_->OnGetWB_WindowDisplay(), 0) << "and the field follows";

    w_->OnSetWB_WindowDisplay(1);
    EXPECT_EQ(w_->SavedSource, 15) << "the pattern source is never remembered";
    sim::ClearCalls();
    w_->OnSetWB_WindowDisplay(0);
    // Closing the window brings back the remembered source on window 0.
    EXPECT_EQ(Calls("HGL_SetSource"), V{"HGL_SetSource 0 15"});
}

TEST_F(ColourTest, ResetPrismtuneUsesThePresetOfWindowZero) {
    // The preset set here has to turn up as the second argument of the reset, after the window
    // number 0.
    HGL_SetVideoPreset(0, 6);
    sim::ClearCalls();
    w_->ResetPrismtune();
    EXPECT_EQ(Calls("HGL_ResetPrismtune"), V{"HGL_ResetPrismtune 0 6"});
}

} // namespace
} // namespace binding_test
