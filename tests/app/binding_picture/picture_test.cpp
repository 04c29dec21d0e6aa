/*
 * Drives the picture properties of the binding's wrapper against a simulated HGL middleware, in
 * both directions: what a setter leaves in the simulator, and what a getter answers for a planted
 * value or a failed call. SetValue and Value write and read the simulator, sim::Fail makes a call
 * fail, and Calls lists the recorded middleware calls that match a name. The record grows until
 * sim::ClearCalls, so tests clear it just before the step whose calls they compare. Table tests
 * run their rows through one wrapper, so a row starts from what the row before left unless the
 * loop plants its own state.
 */
#include "app/Screens/Agent.h"
#include "platform/hgl/hgl_picture_sim.h"
#include "platform/ruq/ruq.h"
#include "tests/app/binding_picture/text.h"
#include "tests/support/binding/binding_fixture.h"

#include <string>

namespace binding_test {
namespace {

using W = SkinBin::Wrapper;
using sim::hgl::SetValue;
using sim::hgl::Value;

// Fixture with builders for the content record the simulator reports for a window. Members not
// named here stay zero through the empty initializer.
class PictureTest : public BindingTest {
protected:
    // Scan type 2 stands for progressive in the texts checked below and 1 for interlaced. The
    // default rate index 9 is the one shown as 60Hz.
    static HGL_VIDEO_CONTENT_INFO Video(int32_t width, int32_t height, int32_t scan, int32_t rate = 9) {
        HGL_VIDEO_CONTENT_INFO v{};
        v.width = width;
        v.height = height;
        v.scanType = scan;
        v.rateIndex = rate;
        return v;
    }
    // A PC timing as the content record of window 0 gives it to the banners.
    Structures::VideoContentInfo* Pc(int32_t width, int32_t height, int32_t rate) {
        HGL_VIDEO_CONTENT_INFO v = Video(width, height, 2, rate);
        // Marks the record as a PC timing. Without it GetVGAInfo answers null for the same size
        // and rate.
        v.flag28 = 1;
        sim::hgl::SetVideoContent(0, v);
        return w_->GetVideoContentInfo(0);
    }
};

// The two tables are inverses for modes 0 to 7: mode 4 is sent as 6, and 6 reads back as 4. Modes
// outside that range, here 9 and -1, are sent as 8 like mode 0. Presets 3 and 9 belong to no mode
// and read as 0.
TEST_F(PictureTest, PictureModesMapToTheMiddlewareBothWays) {
    const struct {
        int32_t mode, sent;
    } set[] = {{0, 8}, {1, 4}, {2, 0}, {3, 1}, {4, 6}, {5, 5}, {6, 2}, {7, 7}, {9, 8}, {-1, 8}};
    for (const auto& c : set) {
        w_->OnSetVideoPreset(c.mode);
        EXPECT_EQ(Value("VideoPreset", 0), c.sent) << "mode " << c.mode;
        // The field keeps the mode as given, even 9 or -1, although the middleware got the
        // fallback.
        EXPECT_EQ(w_->VideoPreset, c.mode);
    }
    const int32_t read[] = {2, 3, 6, 0, 1, 5, 4, 7, 0, 0};
    for (int32_t preset = 0; preset < 10; ++preset) {
        SetValue("VideoPreset", preset, 0);
        EXPECT_EQ(w_->OnGetVideoPreset(), read[preset]) << "middleware " << preset;
    }
    // Preset 1 would read as mode 3, so the 0 below can come only from the failure path.
    SetValue("VideoPreset", 1, 0);
    sim::Fail("HGL_GetVideoPreset", 1, 1);
    EXPECT_EQ(w_->OnGetVideoPreset(), 0) << "a failed read is the ambient-light mode";
}

// Modes 5 and 7 change numbers on the way: 5 is sent as 6 and 7 as 5, and reading undoes both.
// Mode 6 shares 0 with mode 0 and mode 8 shares 1 with mode 1, so these two do not survive a round
// trip.
TEST_F(PictureTest, ViewModesMapToTheMiddlewareBothWays) {
    const int32_t sent[] = {0, 1, 2, 3, 4, 6, 0, 5, 1};
    const int32_t read[] = {0, 1, 2, 3, 4, 7, 5, 0, 0};
    for (int32_t mode = 0; mode < 9; ++mode) {
        w_->OnSetViewMode(mode);
        EXPECT_EQ(Value("ViewMode", 0), sent[mode]) << "set " << mode;
        SetValue("ViewMode", 0x300 | mode, 0); // only the low byte counts
        EXPECT_EQ(w_->OnGetViewMode(), read[mode]) << "read " << mode;
    }
    // The loop leaves 0x308 behind, which reads as 0. The answer 1 is therefore the default of a
    // failed read, not the stored value.
    sim::Fail("HGL_GetViewMode", 1, 1);
    EXPECT_EQ(w_->OnGetViewMode(), 1);

    // The preferred word carries flags above the view mode. They pass unchanged while the low byte
    // is mapped: 0x305 keeps 0x300 and turns 5 into 6, and 0x107 read back keeps 0x100 and turns 7
    // into 0.
    w_->OnSetPreferViewMode(0x305);
    EXPECT_EQ(Value("PreferredViewMode", 0), 0x306);
    SetValue("PreferredViewMode", 0x107, 0);
    EXPECT_EQ(w_->GetPreferViewMode(), 0x100);
    sim::Fail("HGL_GetPreferredViewMode", 1, 1);
    EXPECT_EQ(w_->GetPreferViewMode(), 1);
    // The product answers the view mode in use, without flags.
    SetValue("ViewMode", 6, 0);
    EXPECT_EQ(w_->OnGetPreferViewMode(), 5);
    // The qualified name calls the base class's own version, which still reads the preferred word.
    // That word holds 0x107 from above, hence 0x100.
    EXPECT_EQ(w_->::Wrapper::Wrapper::OnGetPreferViewMode(), 0x100);
}

// Bit 0x200 is the 4:3 stretch and bit 0x100 the automatic aspect. A setter reads the word,
// changes its own bit and writes the word back, so the view mode in the low byte and the other
// flag must survive: 0x006, 0x206, 0x306, then 0x106.
TEST_F(PictureTest, AspectFlagsRideOnThePreferredWord) {
    SetValue("PreferredViewMode", 0x006, 0); // view mode 5
    w_->OnSetStretch43(1);
    EXPECT_EQ(Value("PreferredViewMode", 0), 0x206);
    w_->OnSetAutoAspect(1);
    EXPECT_EQ(Value("PreferredViewMode", 0), 0x306);
    EXPECT_EQ(w_->OnGetStretch43(), 1);
    w_->OnSetStretch43(0);
    EXPECT_EQ(Value("PreferredViewMode", 0), 0x106);
    EXPECT_EQ(w_->OnGetStretch43(), 0);
    EXPECT_EQ(w_->OnGetAutoAspect(), 1);
    // The getters answer the middleware's word and leave the fields at the value last set.
    SetValue("PreferredViewMode", 0x206, 0);
    EXPECT_EQ(w_->OnGetAutoAspect(), 0);
    EXPECT_EQ(w_->OnGetStretch43(), 1);
    EXPECT_EQ(w_->AutoAspect, 1);
    EXPECT_EQ(w_->Stretch43, 0);
}

// Under the OSD lock these setters skip the middleware call but still store the value, as Contrast
// and VideoPreset show at the end. A setter added to the guarded group needs a row here with the
// call it must hold back.
TEST_F(PictureTest, GuardedSettersKeepTheFieldOnlyUnderTheOsdLock) {
    const struct {
        const char* call;
        // A plain function pointer is enough because the lambdas capture nothing. Each one binds a
        // getter and setter pair to the wrapper, so one loop can drive properties of different
        // names.
        XRef (*ref)(W*);
    } guarded[] = {
        {"HGL_SetContrast", [](W* w) { return JqRef<&W::OnGetContrast, &W::OnSetContrast>(w); }},
        {"HGL_SetBrightness", [](W* w) { return JqRef<&W::OnGetBrightness, &W::OnSetBrightness>(w); }},
        {"HGL_SetSaturation", [](W* w) { return JqRef<&W::OnGetColor, &W::OnSetColor>(w); }},
        {"HGL_SetHue", [](W* w) { return JqRef<&W::OnGetTint, &W::OnSetTint>(w); }},
        {"HGL_SetSharpness", [](W* w) { return JqRef<&W::OnGetSharpness, &W::OnSetSharpness>(w); }},
        {"HGL_SetBacklight", [](W* w) { return JqRef<&W::OnGetBacklight, &W::OnSetBacklight>(w); }},
        {"HGL_SetNoiseReduction", [](W* w) { return JqRef<&W::OnGetDigitalNR, &W::OnSetDigitalNR>(w); }},
        {"HGL_SetViewMode", [](W* w) { return JqRef<&W::OnGetViewMode, &W::OnSetViewMode>(w); }},
        {"HGL_SetPreferredViewMode",
         [](W* w) { return JqRef<&W::OnGetPreferViewMode, &W::OnSetPreferViewMode>(w); }},
        {"HGL_SetVideoPreset", [](W* w) { return JqRef<&W::OnGetVideoPreset, &W::OnSetVideoPreset>(w); }},
    };
    w_->SetOSDLock(true);
    for (const auto& g : guarded) {
        sim::ClearCalls();
        JqOnSet<int32_t>(g.ref(w_), 4);
        EXPECT_TRUE(Calls(g.call).empty()) << g.call;
    }
    EXPECT_EQ(w_->Contrast, 4);
    EXPECT_EQ(w_->VideoPreset, 4);
    // Unguarded ones go through.
    w_->OnSetAnalogNR(3);
    w_->OnSetDynamicContrast(2);
    EXPECT_EQ(Value("NoiseReduction", 0), 3);
    EXPECT_EQ(Value("DynamicContrast"), 2);
    w_->SetOSDLock(false);
    // The same setter that sent nothing under the lock reaches the middleware once it is released.
    w_->OnSetContrast(7);
    EXPECT_EQ(Value("Contrast", 0), 7);
}

// The fallback is a constant of the property, not the cached field: the field was set to 20, yet
// the failed read answers 33 or 0. The value 20 differs from both defaults, so the two sources
// cannot be confused.
TEST_F(PictureTest, GettersAnswerTheDefaultWhenTheMiddlewareFails) {
    const struct {
        const char* call;
        XRef (*ref)(W*);
        int32_t def;
    } rows[] = {
        {"HGL_GetBrightness", [](W* w) { return JqRef<&W::OnGetBrightness, &W::OnSetBrightness>(w); }, 33},
        {"HGL_GetSaturation", [](W* w) { return JqRef<&W::OnGetColor, &W::OnSetColor>(w); }, 33},
        {"HGL_GetHue", [](W* w) { return JqRef<&W::OnGetTint, &W::OnSetTint>(w); }, 33},
        {"HGL_GetContrast", [](W* w) { return JqRef<&W::OnGetContrast, &W::OnSetContrast>(w); }, 0},
        {"HGL_GetDCRBacklight", [](W* w) { return JqRef<&W::OnGetGlowshift, &W::OnSetGlowshift>(w); }, 0},
    };
    for (const auto& r : rows) {
        JqOnSet<int32_t>(r.ref(w_), 20);
        // Fails one call with error 1. The second read below gets through and shows that the
        // failure did not overwrite the stored value.
        sim::Fail(r.call, 1, 1);
        EXPECT_EQ(JqOnGet<int32_t>(r.ref(w_)), r.def) << r.call;
        EXPECT_EQ(JqOnGet<int32_t>(r.ref(w_)), 20) << r.call << " once the middleware answers";
    }
}

// Both kinds share one middleware property: slot 1 holds the digital value and slot 0 the analog
// one.
TEST_F(PictureTest, NoiseReductionKindsAndCachedGetters) {
    w_->OnSetDigitalNR(2);
    w_->OnSetAnalogNR(1);
    EXPECT_EQ(Value("NoiseReduction", 1), 2);
    EXPECT_EQ(Value("NoiseReduction", 0), 1);
    // SetValue takes the value before the slot, so this plants 3 in the analog slot and leaves the
    // digital 2 alone.
    SetValue("NoiseReduction", 3, 0);
    EXPECT_EQ(w_->OnGetAnalogNR(), 3);
    EXPECT_EQ(w_->AnalogNR, 3) << "the analog getter keeps its answer";
    EXPECT_EQ(w_->OnGetDigitalNR(), 2);
    w_->OnSetCinemaMode(0x102);
    EXPECT_EQ(Value("CinemaMode"), 2) << "the low byte";
    SetValue("SuperResolutionStatus", 1, 0);
    EXPECT_EQ(w_->OnGetSuperResolution(), 1);
    w_->OnSetVerticalPosition(12);
    EXPECT_EQ(Value("VerticalPostition"), 12);
}

// The setting is an offset from a backlight of 50: -10 is sent as 50 - 10 = 40, and a backlight of
// 75 reads as 75 - 50 = 25.
TEST_F(PictureTest, BacklightOffsetOfTheBrightnessSensor) {
    // Drops output printed earlier, so that the search below sees the setter's own message.
    TakeOutput();
    w_->OnSetBacklightAuto(-10);
    EXPECT_EQ(Value("Backlight"), 40);
    EXPECT_NE(TakeOutput().find("set backlight to 40"), std::string::npos);
    SetValue("Backlight", 75);
    EXPECT_EQ(w_->OnGetBacklightAuto(), 25);
}

// The middleware takes one mode for the video and film settings together, so either setter has to
// combine its value with the other one's. Film 2 gives 7 with video 0 but 6 with video 1, while
// film 1 gives 5 with both.
TEST_F(PictureTest, MotionSettingsCombineIntoOneConversionMode) {
    const struct {
        int32_t video, film, mode;
    } cases[] = {{0, 0, 1}, {0, 1, 5}, {0, 2, 7}, {0, 3, 7}, {2, 0, 2}, {1, 1, 5}, {1, 2, 6}};
    for (const auto& c : cases) {
        w_->OnSetFilmStabilization(c.film);
        w_->OnSetSwiftpane(c.video);
        EXPECT_EQ(Value("FrcMode"), c.mode) << "video " << c.video << " film " << c.film;
        // The second round sets the film value last and passes the video value through the 240
        // setter; the mode must come out the same.
        w_->OnSetSwiftpane240(c.video);
        w_->OnSetFilmStabilization(c.film);
        EXPECT_EQ(Value("FrcMode"), c.mode) << "film set last: video " << c.video << " film " << c.film;
    }
    // Set directly, 1 is sent as 6 and reads back as 1, while a middleware mode of 0 reads as 0.
    w_->OnSetFrcMode(1);
    EXPECT_EQ(Value("FrcMode"), 6);
    EXPECT_EQ(w_->OnGetFrcMode(), 1);
    SetValue("FrcMode", 0);
    EXPECT_EQ(w_->OnGetFrcMode(), 0);
}

TEST_F(PictureTest, FilmStabilizationCarriesTheCinemaModeOnSeriesTwoAndThree) {
    for (int32_t series : {0, 1, 2, 3}) {
        // Clears the simulator before the planted cadence mode, so that a round does not see the 0
        // written by an earlier series.
        sim::hgl::Reset();
        w_->OnSetSeriesType(series);
        SetValue("CadenceMode", 1, 1); // window 0, kind 1
        w_->OnSetFilmStabilization(0);
        EXPECT_EQ(Value("CadenceMode", 1), series >= 2 ? 0 : 1) << "series " << series;
    }
    // The wrapper is still on series 3 and the last round left the cadence mode at 0, so the 1
    // expected here comes from this call.
    w_->OnSetFilmStabilization240(2);
    EXPECT_EQ(Value("CadenceMode", 1), 1);
    EXPECT_EQ(Value("FrcFilmStrength"), 2);
    EXPECT_EQ(w_->OnGetQMV_CinemaMode(), 1);
}

// A word of 6 or more means the status is on, and switching it moves the word by 5: 3 becomes 8
// and 8 becomes 3. A word already on the wanted side stays as it is. Switching on from 0 gives 5,
// which still reads as off.
TEST_F(PictureTest, SuperResolutionStatusAndLevelShareOneWord) {
    const struct {
        int32_t status, word, written;
    } statuses[] = {{1, 3, 8}, {0, 8, 3}, {1, 8, 8}, {0, 3, 3}, {1, 0, 5}};
    for (const auto& c : statuses) {
        SetValue("SuperResolutionLevel", c.word, 0);
        w_->OnSetSuperResolutionStatus(c.status);
        EXPECT_EQ(Value("SuperResolutionLevel", 0), c.written) << c.status << " on word " << c.word;
        EXPECT_EQ(w_->OnGetSuperResolutionStatus(), c.written >= 6);
    }
    // In the ambient-light mode the level shows 3 below the middleware's.
    const struct {
        int32_t mode, word, set, written, shown;
    } levels[] = {{0, 2, 2, 5, 2}, {0, 8, 2, 10, 2}, {2, 2, 2, 2, 2}, {2, 8, 3, 8, 3}};
    for (const auto& c : levels) {
        // The mode has to be set before the level, since mode 0 adds 3 to it. The planted word
        // then decides whether 5 more is added for the status. In mode 0, level 2 on word 8 is
        // written as 2 + 3 + 5 = 10 and shown as 2 again; in mode 2, level 3 on word 8 is written
        // as 8.
        w_->OnSetVideoPreset(c.mode);
        SetValue("SuperResolutionLevel", c.word, 0);
        w_->OnSetSuperResolutionLevel(c.set);
        EXPECT_EQ(Value("SuperResolutionLevel", 0), c.written) << "mode " << c.mode << " word " << c.word;
        EXPECT_EQ(w_->OnGetSuperResolutionLevel(), c.shown);
    }
}

TEST_F(PictureTest, GlowshiftDimsLocallyOnSeriesThreeOnly) {
    w_->OnSetSeriesType(2);
    w_->OnSetGlowshift(3);
    EXPECT_EQ(Value("DCRBacklight"), 3);
    EXPECT_TRUE(Calls("HGL_3DTV_Set3DLocalDimming").empty());
    w_->OnSetSeriesType(3);
    w_->OnSetGlowshift(1);
    // A recorded call includes its arguments, so this checks that the call was made once and with
    // the value just set.
    EXPECT_EQ(Calls("HGL_3DTV_Set3DLocalDimming"), std::vector<std::string>{"HGL_3DTV_Set3DLocalDimming 1"});
}

TEST_F(PictureTest, BrightnessSensorIsKeptPerPresetAndSetsTheAmbientLightFlag) {
    w_->OnSetVideoPreset(3); // middleware 1
    w_->OnSetAutoBrightnessSensor(1);
    // The word has the middleware preset in its upper half and the sensor state in its lower half:
    // 0x10001 is preset 1 with the sensor on.
    EXPECT_EQ(Value("ExtOemProperty", 94), 0x10001);
    EXPECT_EQ(w_->LumisenseOn, 1);
    EXPECT_EQ(w_->OnGetAutoBrightnessSensor(), 1);

    SetValue("Backlight", 64);
    sim::ClearCalls();
    w_->OnSetAutoBrightnessSensor(0);
    EXPECT_EQ(w_->LumisenseOn, 0);
    EXPECT_EQ(Calls("HGL_SetBacklight"), std::vector<std::string>{"HGL_SetBacklight 64"})
        << "the manual backlight is written back";

    // A picture mode whose sensor is on takes the flag with it.
    SetValue("ExtOemProperty", 0x60001, 94);
    // Mode 4 is middleware preset 6, which matches the upper half of the word planted above.
    w_->OnSetVideoPreset(4);
    EXPECT_EQ(w_->LumisenseOn, 1);
    SetValue("ExtOemProperty", 0x60000, 94);
    // Setting the mode it already has must still read the sensor state again; otherwise the flag
    // would stay at 1.
    w_->OnSetVideoPreset(4);
    EXPECT_EQ(w_->LumisenseOn, 0);
}

// Writes a curve point through the wrapper and reads it through the RUQ property record, so both
// must work on the same data.
TEST_F(PictureTest, BacklightCurveIsTheOneTheAmbientLightTaskReads) {
    w_->OnSetVideoPreset(4); // middleware 6
    EXPECT_EQ(w_->SetBacklightAdjustment(3, 70), 0);
    EXPECT_EQ(w_->GetBacklightAdjustment(3), 70);
    // The preset and the point number select the record, and the last member receives the value.
    // The preset is the middleware's number, 6, not the mode 4 set above.
    RUQ_BACKLIGHT_POINT point{6, 3, 0};
    ASSERT_EQ(RUQ_GetCustomizedPropertyRecord(RUQ_PROPERTY_CURVE_POINT, &point), 0);
    EXPECT_EQ(point.value, 70);
    point = {0, 3, 0};
    ASSERT_EQ(RUQ_GetCustomizedPropertyRecord(RUQ_PROPERTY_CURVE_POINT, &point), 0);
    EXPECT_NE(point.value, 70) << "the curve is kept per preset";

    // Points 11 and -1 are outside the curve. The setter reports this with a nonzero result, while
    // the getter answers 0, which a caller cannot tell from a stored 0.
    EXPECT_NE(w_->SetBacklightAdjustment(11, 5), 0) << "no such point";
    EXPECT_EQ(w_->GetBacklightAdjustment(-1), 0);
    point = {6, 11, 0};
    EXPECT_NE(RUQ_GetCustomizedPropertyRecord(RUQ_PROPERTY_CURVE_POINT, &point), 0);

    sim::ClearCalls();
    w_->ResetBacklightAdjustment();
    EXPECT_EQ(Calls("HGL_SetExtOemProperty"), std::vector<std::string>{"HGL_SetExtOemProperty 50 0"});
}

TEST_F(PictureTest, VideoContentRecordIsCopiedFieldByField) {
    HGL_VIDEO_CONTENT_INFO v{1920, 1080, 2, 12, 2, 20, 9, 28, 32, 36, 3, 44, 0};
    sim::hgl::SetVideoContent(0, v);
    auto* info = w_->GetVideoContentInfo(0);
    // The list follows the binding's fields, not the order of the middleware record, so height
    // comes before width here.
    EXPECT_EQ((std::vector<int32_t>{info->Flag, info->IsPCSignal, info->PCFormatText, info->ActiveHeight,
                                    info->ActiveWidth, info->ScanType, info->Word1, info->AspectRatio,
                                    info->FrameRateIndex, info->ColorFormat, info->ColorDepth, info->Word2}),
              (std::vector<int32_t>{36, 32, 28, 1080, 1920, 2, 12, 2, 9, 3, 44, 20}));
    // The member holds 32, so a nonzero value counts as true, not just 1.
    EXPECT_TRUE(w_->IsPCSignal());
    EXPECT_TRUE(w_->Is1080p());
    EXPECT_EQ(w_->GetVideoAspectRatio(), 2);

    // When the middleware fails, the caller still gets a record, with a width of 0, and not null.
    // The aspect ratio answers -1 instead, which keeps a failure apart from a ratio of 0.
    sim::FailAlways("HGL_GetVideoContentInfo", 1);
    info = w_->GetVideoContentInfo(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ActiveWidth, 0);
    EXPECT_FALSE(w_->IsPCSignal());
    EXPECT_FALSE(w_->Is1080p());
    EXPECT_EQ(w_->GetVideoAspectRatio(), -1);
}

// A height need not match exactly: 549 still reads as 480p and 599 as 576p, while 479, 600 and
// 1200 have no text. Height 720 reads as 720p even with the interlaced scan type.
TEST_F(PictureTest, ResolutionTexts) {
    const struct {
        int32_t height, scan;
        const char* text;
    } cases[] = {{480, 1, "480i"},    {549, 2, "480p"},   {576, 1, "576i"},   {599, 2, "576p"},
                 {720, 1, "720p"},    {799, 2, "720p"},   {1080, 1, "1080i"}, {1099, 2, "1080p"},
                 {1200, 2, "(null)"}, {600, 1, "(null)"}, {479, 2, "(null)"}};
    for (const auto& c : cases) {
        sim::hgl::SetVideoContent(0, Video(1920, c.height, c.scan));
        EXPECT_EQ(Text(w_->GetResolutionString(w_->GetVideoContentInfo(0))), c.text) << c.height;
    }
    EXPECT_EQ(w_->GetResolutionString(nullptr), nullptr);
}

TEST_F(PictureTest, PcTimingTextAndNoSignal) {
    EXPECT_EQ(Text(w_->GetVGAInfo(Pc(1024, 768, 9))), "1024x768/60Hz");
    EXPECT_EQ(Text(w_->GetVGAInfo(Pc(640, 480, 14))), "640x480/85Hz");
    EXPECT_EQ(Text(w_->GetVGAInfo(Pc(640, 480, 15))), "(null)") << "a frame-rate index past the table";
    EXPECT_EQ(Text(w_->GetVGAInfo(Pc(640, 480, -1))), "(null)");
    sim::hgl::SetVideoContent(0, Video(1024, 768, 2));
    EXPECT_EQ(w_->GetVGAInfo(w_->GetVideoContentInfo(0)), nullptr) << "not a PC timing";
    EXPECT_EQ(w_->GetVGAInfo(nullptr), nullptr);

    auto* agent = Lock(JqNew<Agent::EventAgent>());
    auto* lost = JqNew<Events::HGL_EVENT_SOURCE_ACQUIRED>();
    lost->Window = 0;
    lost->Status = 17;
    agent->InsertEvent(lost);
    // From here the agent's event goes ahead of the record: a valid timing and a null record both
    // read as No Signal. The checks that expect a null answer must therefore run before this line.
    w_->OnSetEventAgent(agent);
    EXPECT_EQ(Text(w_->GetVGAInfo(Pc(1024, 768, 9))), "No Signal");
    EXPECT_EQ(Text(w_->GetVGAInfo(nullptr)), "No Signal");
}

TEST_F(PictureTest, TestPatternSavesTheSourceOnceAndRestoresIt) {
    ASSERT_EQ(HGL_SetSource(0, 15), 0);
    w_->OnSetVideoPreset(3);
    sim::ClearCalls();
    w_->OnSetTestPattern(1);
    EXPECT_EQ(sim::hgl::PathProperty(0, HGL_EXT_PATH_TEST_PATTERN), 9);
    EXPECT_EQ(Calls("HGL_SetVideoPreset"), std::vector<std::string>{"HGL_SetVideoPreset 0 1"})
        << "the picture mode is applied again";
    ASSERT_EQ(HGL_SetSource(0, 27), 0); // the pattern's own source
    EXPECT_EQ(w_->OnGetTestPattern(), 1);
    // The pattern has moved the window to source 27. Saving again here would replace 15, and
    // switching the pattern off would then return to the pattern's own source.
    w_->OnSetTestPattern(1);
    EXPECT_EQ(w_->SavedSource, 15);

    w_->OnSetTestPattern(0);
    // Starts from a value that is not 15, so a read that fails cannot pass the comparison.
    int32_t source = -1;
    HGL_GetCurrentSource(0, &source);
    EXPECT_EQ(source, 15);
    EXPECT_EQ(w_->OnGetTestPattern(), 0);
    sim::ClearCalls();
    w_->OnSetTestPattern(0);
    EXPECT_TRUE(Calls("HGL_").empty()) << "0 while already 0 does nothing";
}

TEST_F(PictureTest, SmallMethods) {
    // Half the difference of the sizes: (960 - 100) / 2 = 430 and (540 - 41) / 2 = 249. For an
    // item larger than its area, (3 - 8) / 2 gives -2, where a right shift would give -3.
    EXPECT_EQ(W::GetCenterPosition({960, 540}, {100, 41}), (XPoint{430, 249}));
    EXPECT_EQ(W::GetCenterPosition({3, 3}, {8, 8}), (XPoint{-2, -2})) << "truncates toward zero";
    EXPECT_FALSE(w_->IsHDMIAvMuted());

    // The preset was planted in the middleware and not set through the wrapper, so the 6 in the
    // reset call shows that ResetVideo asks the middleware for the current preset.
    SetValue("VideoPreset", 6, 0);
    w_->ResetVideo();
    EXPECT_EQ(Calls("HGL_ResetVideoPreset"), std::vector<std::string>{"HGL_ResetVideoPreset 0 6"});
    EXPECT_EQ(Calls("HGL_New_Picture_Preset"), std::vector<std::string>{"HGL_New_Picture_Preset 0"});

    TakeOutput();
    sim::Fail("HGL_ResetAudioVideoProperties", 1, 0x2a);
    w_->ResetAudioVideoSettings();
    EXPECT_NE(TakeOutput().find("HGL_ResetAudioVideoProperties Error 0x2a"), std::string::npos);

    sim::hgl::SetFirmwareVersion("KR-2.1.7");
    EXPECT_EQ(Text(w_->GetFirmwareVersion()), "KR-2.1.7");
    // A version was read successfully just before, so the null answer shows that a failed read
    // does not fall back on it.
    sim::Fail("HGL_GetFirmwareVersion", 1, 1);
    EXPECT_EQ(w_->GetFirmwareVersion(), nullptr);
    EXPECT_NE(TakeOutput().find("Cannot get the firmware version info."), std::string::npos);

    w_->OnSetHDMIInformationDisplay(1);
    EXPECT_EQ(w_->OnGetHDMIInformationDisplay(), 1) << "without a store the field";
    // With a store attached, the same setter writes the value under this key.
    auto* store = WithStore();
    w_->OnSetHDMIInformationDisplay(1);
    EXPECT_EQ(store->GetInteger(JqNewStringAnsi("HDMIInformationDisplay")), 1);
}

} // namespace
} // namespace binding_test
