/*
 * Tests the wrapper's factory, service and model functions against simulated HGL and RUQ
 * libraries. Many of these settings live in numbered extended properties, so the tests plant a
 * property, call the wrapper, and compare the property, the call log or the trace output. Some
 * values are read anew at each call while others are kept after the first read, and several tests
 * change the platform behind the wrapper to tell the two apart. Planted failures show what a
 * caller gets when a read does not succeed.
 */
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Controls/Primitives.h"
#include "app/SkinBin/ModelInfo.h"
#include "platform/hgl/hgl_picture_sim.h"
#include "platform/ruq/ruq_sim.h"
#include "tests/app/binding_picture/text.h"
#include "tests/support/binding/binding_fixture.h"

#include <cstring>
#include <string>

namespace binding_test {

// A screen that keeps the ids of the messages it is given.
class MessageScreen : public Primitives::KeyRoutingGroup {
    JQ_CLASS(MessageScreen, Primitives::KeyRoutingGroup)
public:
    using Primitives::KeyRoutingGroup::KeyRoutingGroup;
    void HandleMessage(Structures::Message* message) override { ids.push_back(message->MessageId); }
    std::vector<int32_t> ids;
};

} // namespace binding_test

JQ_CLASS_TABLE(binding_test::MessageScreen, "binding_test::MessageScreen")

namespace binding_test {
namespace {

using W = SkinBin::Wrapper;
using sim::hgl::SetValue;
using sim::hgl::Value;

TEST_F(BindingTest, ExtendedPropertiesWriteTheirNumberAndReadBack) {
    const struct {
        int32_t number;
        XRef (*ref)(W*);
    } rows[] = {
        {108, [](W* w) { return JqRef<&W::OnGetWindowHPos, &W::OnSetWindowHPos>(w); }},
        {109, [](W* w) { return JqRef<&W::OnGetWindowVPos, &W::OnSetWindowVPos>(w); }},
        {110, [](W* w) { return JqRef<&W::OnGetWindowHSize, &W::OnSetWindowHSize>(w); }},
        {111, [](W* w) { return JqRef<&W::OnGetWindowVSize, &W::OnSetWindowVSize>(w); }},
        {63, [](W* w) { return JqRef<&W::OnGetBrightnessCenter, &W::OnSetBrightnessCenter>(w); }},
        {64, [](W* w) { return JqRef<&W::OnGetColorCenter, &W::OnSetColorCenter>(w); }},
        {65, [](W* w) { return JqRef<&W::OnGetBasebandTint, &W::OnSetBasebandTint>(w); }},
        {66, [](W* w) { return JqRef<&W::OnGetContrastMax, &W::OnSetContrastMax>(w); }},
        {96, [](W* w) { return JqRef<&W::OnGetPowerLed, &W::OnSetPowerLed>(w); }},
        {98, [](W* w) { return JqRef<&W::OnGetHDMI_InputMode, &W::OnSetHDMI_InputMode>(w); }},
        {99, [](W* w) { return JqRef<&W::OnGetHDMI_Quickjack, &W::OnSetHDMI_Quickjack>(w); }},
        {47, [](W* w) { return JqRef<&W::OnGetRoomLighting, &W::OnSetRoomLighting>(w); }},
        {37, [](W* w) { return JqRef<&W::OnGetSideSharedAudio, &W::OnSetSideSharedAudio>(w); }},
        {36, [](W* w) { return JqRef<&W::OnGetRearSharedAudio, &W::OnSetRearSharedAudio>(w); }},
        {105, [](W* w) { return JqRef<&W::OnGetTVPowerOnControl, &W::OnSetTVPowerOnControl>(w); }},
        {101, [](W* w) { return JqRef<&W::OnGetDeepcon, &W::OnSetDeepcon>(w); }},
    };
    // For row 108, 109 is written through the reference and must arrive in property 108; then 110
    // is planted there and must come back. Using a new number for each step exposes a wrong
    // property number or a getter that answers from its field. In SetValue the value comes before
    // the property number.
    for (const auto& r : rows) {
        JqOnSet<int32_t>(r.ref(w_), r.number + 1);
        EXPECT_EQ(Value("ExtOemProperty", r.number), r.number + 1) << r.number;
        SetValue("ExtOemProperty", r.number + 2, r.number);
        EXPECT_EQ(JqOnGet<int32_t>(r.ref(w_)), r.number + 2) << r.number;
        sim::Fail("HGL_GetExtOemProperty", 1, 1);
        EXPECT_EQ(JqOnGet<int32_t>(r.ref(w_)), 0) << r.number << " on failure";
    }
}

TEST_F(BindingTest, SeriesTypeIsDerivedOnceAndCanBeOverridden) {
    const int32_t types[] = {2, 1, 2, 2, 1, 1, 0, 0, 0, 3, 3, 3, 2, 1, 1}; // codes 0 to 14
    for (int32_t code = 0; code < 15; ++code) {
        // 4 marks the type as not derived yet. Without putting it back, the type found for the
        // previous code would be returned again.
        w_->SeriesType = 4; // not read yet
        SetValue("ExtOemProperty", code, 38);
        EXPECT_EQ(w_->OnGetSeriesType(), types[code]) << "code " << code;
    }
    w_->SeriesType = 4;
    // The fallback is 1. Code 0 gives 2, so a failed read is not treated as code 0.
    sim::Fail("HGL_GetExtOemProperty", 1, 1);
    EXPECT_EQ(w_->OnGetSeriesType(), 1);

    w_->SeriesType = 4;

    SetValue("ExtOemProperty", 12, 38);
    EXPECT_EQ(w_->OnGetSeriesType(), 2);
    // Code 9 would give 3, so getting 2 shows that the property is not read a second time.
    SetValue("ExtOemProperty", 9, 38);
    EXPECT_EQ(w_->OnGetSeriesType(), 2) << "kept from the first read";
    w_->OnSetSeriesType(1);
    sim::ClearCalls();
    EXPECT_EQ(w_->OnGetSeriesType(), 1);
    EXPECT_TRUE(Calls("HGL_GetExtOemProperty").empty());

    // A type without a name gives the text (null), so even -1 yields a printable string.
    const struct {
        int32_t type;
        const char* name;
    } names[] = {{0, "KR240"}, {1, "KR260"}, {2, "KR330"}, {3, "KR820"}, {5, "(null)"}, {-1, "(null)"}};
    for (const auto& n : names) {
        w_->OnSetSeriesType(n.type);
        EXPECT_EQ(Text(w_->GetModelName()), n.name) << n.type;
    }
}

// Row 6 is for unknown ids and lies between the rows of 0x31 to 0x33 and those of 0x41 to 0x43, so
// a row cannot be found by counting known ids. The whole id is compared: 0x121 gives 6, although
// its low byte 0x21 would give 0.
TEST_F(BindingTest, ModelIdsSelectTheirModelTableRow) {
    const struct {
        int32_t id, row;
    } cases[] = {{0x21, 0}, {0x22, 1}, {0x23, 2},  {0x31, 3},  {0x32, 4},  {0x33, 5}, {0x41, 7},
                 {0x42, 8}, {0x43, 9}, {0x51, 10}, {0x52, 11}, {0x53, 12}, {0x44, 6}, {0x20, 6},
                 {0x61, 6}, {0x11, 6}, {0, 6},     {-1, 6},    {0x121, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(w_->SetTVModelID(c.id), c.row) << std::hex << c.id;
    w_->OnSetTVModelId(0x42);
    EXPECT_EQ(w_->TVModelId, 0x42);
    SetValue("ExtOemProperty", 0x33, 18);
    EXPECT_EQ(w_->OnGetTVModelId(), 0x33);
}

TEST_F(BindingTest, ModelInformationFromTheConfigurationLibrary) {
    RUQ_MODEL_INFO r{};
    std::memset(r.modelName, 'M', sizeof r.modelName); // no zero inside the field
    r.word16 = 0x1A;
    r.modelType = 4;
    std::strcpy(r.text28, "third");
    std::strcpy(r.text60, "vendor");
    sim::ruq::SetModelInfo(r);
    auto* info = w_->GetModelInfo();
    EXPECT_EQ(Text(info->ModelName), std::string(16, 'M'));
    EXPECT_EQ(info->ModelId, 0x1A);
    EXPECT_EQ(info->ModelType, 4);
    EXPECT_EQ(Text(info->ModelText), "third");
    EXPECT_EQ(Text(info->PanelVendor), "vendor");

    // The record's name is still sixteen M, so for type 6 the name does not come from the record,
    // as it did for type 4.
    r.modelType = 6;
    sim::ruq::SetModelInfo(r);
    EXPECT_EQ(Text(w_->GetModelInfo()->ModelName), "32KR7U");

    sim::Fail("RUQ_GetModelInfo", 1, 1);
    // On failure the caller gets an object with empty fields and not null, so it is the name that
    // needs a null check.
    info = w_->GetModelInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ModelName, nullptr);
    EXPECT_EQ(info->ModelType, 0);
}

TEST_F(BindingTest, OutputModeAlternatesBetweenOneAndTwo) {
    auto* screen = Lock(JqNew<MessageScreen>());
    MainApp::TheMessageAgent()->Register(screen);
    const struct { int32_t read, written; } cases[] = {{2, 1}, {1, 2}, {0, 1}, {5, 1}, {-3, 1}};
    for (const auto& c : cases) {
        SetValue("ExtOemProperty", c.read, 107);
        w_->SwitchOutputMode();
        EXPECT_EQ(Value("ExtOemProperty", 107), c.written) << "from " << c.read;
    }
    SetValue("ExtOemProperty", 1, 107);
    // The property holds 1, which would normally switch to 2. The failed read counts as 0, so 1 is
    // written. This is the sixth switch, hence six messages below.
    sim::Fail("HGL_GetExtOemProperty", 1, 1);
    w_->SwitchOutputMode();
    EXPECT_EQ(Value("ExtOemProperty", 107), 1) << "a failed read counts as 0";
    EXPECT_EQ(screen->ids, std::vector<int32_t>(6, Constants::MSG_SET_VIDEO_PREVIEW_WINDOW))
        << "preview windows are placed again after every switch";
    MainApp::TheMessageAgent()->UnRegister(screen);
}

TEST_F(BindingTest, FactoryAndServiceModeTransitions) {
    w_->AutomaticPowerDown = 1; // the automatic power-off is armed outside factory mode
    w_->StartAutoPowerTimer();
    ASSERT_EQ(w_->GetApplicationTimer(3), 240);

    w_->OnSetFactoryMode(JqNewStringAnsi("M"));
    EXPECT_EQ(w_->GetApplicationTimer(3), 0) << "no automatic power-off in factory mode";
    // A marker value: a second stop would set the slot to 0, so 17 surviving shows that repeating
    // M leaves the timer alone.
    w_->ApplicationTimerValues[3] = 17;
    w_->OnSetFactoryMode(JqNewStringAnsi("M"));
    EXPECT_EQ(w_->GetApplicationTimer(3), 17) << "stopped once only";
    EXPECT_TRUE(Calls("HGL_SetExtOemProperty").empty());

    // Going from M to S restarts the timer at 240 and writes 1 to property 112. The property is
    // written when S begins or ends: a repeated S writes nothing, and null after S writes 0.
    w_->OnSetFactoryMode(JqNewStringAnsi("S"));
    EXPECT_EQ(w_->GetApplicationTimer(3), 240) << "leaving factory mode starts it again";
    EXPECT_EQ(Calls("HGL_SetExtOemProperty"), std::vector<std::string>{"HGL_SetExtOemProperty 112 1"});
    EXPECT_EQ(Text(w_->OnGetFactoryMode()), "S");

    sim::ClearCalls();
    w_->OnSetFactoryMode(JqNewStringAnsi("S"));
    EXPECT_TRUE(Calls("HGL_SetExtOemProperty").empty());
    w_->OnSetFactoryMode(nullptr);
    EXPECT_EQ(Calls("HGL_SetExtOemProperty"), std::vector<std::string>{"HGL_SetExtOemProperty 112 0"});
}

TEST_F(BindingTest, SharedPcInputMovesTheLosingInputEverywhere) {
    // With v = 1 input 13 is kept and 21 loses; with v = 0 it is the other way round. The losing
    // input is made current and put into three of the four automatic settings, while CableSat gets
    // 15 to show that an unrelated choice is left alone.
    for (int32_t v : {1, 0}) {
        const int32_t lost = v ? 21 : 13, kept = v ? 13 : 21;
        ASSERT_EQ(HGL_SetSource(0, lost), 0);
        w_->OnSetAutoInputTV(lost);
        w_->OnSetAutoInputCableSat(15);
        w_->OnSetAutoInputBDDVD(lost);
        w_->OnSetAutoInputAUX(lost);
        w_->OnSetSharedPCInput(v);
        EXPECT_EQ(Value("ExtOemProperty", 35), v);
        EXPECT_EQ(w_->GetCurrentSource(0), kept);
        EXPECT_EQ((std::vector<int32_t>{w_->OnGetAutoInputTV(), w_->OnGetAutoInputCableSat(),
                                        w_->OnGetAutoInputBDDVD(), w_->OnGetAutoInputAUX()}),
                  (std::vector<int32_t>{kept, 15, kept, kept}))
            << v;
    }
    ASSERT_EQ(HGL_SetSource(0, 15), 0);
    sim::ClearCalls();
    w_->OnSetSharedPCInput(1);
    EXPECT_TRUE(Calls("HGL_SetSource").empty()) << "another input stays";
    EXPECT_EQ(w_->OnGetSharedPCInput(), 1);
}

TEST_F(BindingTest, FactoryTestStatusIsTheSixteenBitSum) {
    // 0xFFFF + 1 is 0x10000, whose low sixteen bits are 0. Property 75 is the last of the nine
    // that start at 67; setting it to 0x12 makes the sum 0x10012 and the text 0x0012H.
    const int32_t words[] = {0xFFFF, 1, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t i = 0; i < 9; ++i)
        SetValue("ExtOemProperty", words[i], 67 + i);
    EXPECT_EQ(Text(w_->GetFactoryTestStatus()), "0x0000H");
    SetValue("ExtOemProperty", 0x12, 75);
    EXPECT_EQ(Text(w_->GetFactoryTestStatus()), "0x0012H");
}

TEST_F(BindingTest, AgingModeFollowsTheAcquisitionStatus) {
    // The steps share one wrapper, so their order matters. With setting 3, status 17 or 1 gives
    // mode 3 and status 16 or 0 gives 0; with settings 0 and 2 the mode stays as it was. That is
    // why 0/16 expects 3: the steps before it left the mode on.
    const struct {
        int32_t setting, status, aging;
    } steps[] = {{0, 17, 0}, {3, 16, 0}, {3, 0, 0}, {3, 17, 3}, {2, 17, 3},
                 {0, 16, 3}, {3, 16, 0}, {3, 1, 3}, {3, 0, 0}};
    for (const auto& s : steps) {
        w_->ProcessAgingMode(s.setting, s.status);
        EXPECT_EQ(w_->OnGetTVAgingMode(), s.aging) << s.setting << "/" << s.status;
    }
}

TEST_F(BindingTest, FrontPanelKeysAndServiceSwitches) {
    SetValue("ExtOemProperty", 1, 52);
    SetValue("ExtOemProperty", 2, 53);
    EXPECT_TRUE(w_->GetKeyHeld(1));
    EXPECT_FALSE(w_->GetKeyHeld(79)) << "held reads exactly 1";
    EXPECT_FALSE(w_->GetKeyHeld(84));
    sim::ClearCalls();
    EXPECT_FALSE(w_->GetKeyHeld(2));
    EXPECT_TRUE(Calls("HGL_").empty());

    // The getter returns the value as it was set, while the library gets one of two codes: 10 for
    // 0, and 9 for a nonzero value such as 5.
    w_->OnSetFactoryLocalDimming(0);
    EXPECT_EQ(sim::ruq::FrcIOControl(), 10);
    w_->OnSetFactoryLocalDimming(5);
    EXPECT_EQ(sim::ruq::FrcIOControl(), 9);
    EXPECT_EQ(w_->OnGetFactoryLocalDimming(), 5);

    // The argument is cut to a signed byte: 0x1FF becomes 0xFF, which is -1.
    w_->PowerKeyControl(0x1FF);
    EXPECT_EQ(Calls("HGL_PowerKeyCtrl"), std::vector<std::string>{"HGL_PowerKeyCtrl -1"});

    TakeOutput();
    w_->OnSetIRControl(1);
    SetValue("ExtOemProperty", 0, 103);
    EXPECT_EQ(w_->OnGetIRControl(), 0);
    EXPECT_EQ(w_->IRControl, 1) << "the getter does not keep its answer";
    const std::string out = TakeOutput();
    EXPECT_NE(out.find("[OLEB]Set IR control to 1"), std::string::npos);
    EXPECT_NE(out.find("[OLEB]IR Control got is 0"), std::string::npos);
}

TEST_F(BindingTest, VersionsOfTheSetsProcessors) {
    // The version is the low byte alone, so 0x1234 gives 0x34.
    SetValue("ExtOemProperty", 0x1234, 95);
    EXPECT_EQ(w_->GetTvmVersion(), 0x34);
    SetValue("ExtOemProperty", 77, 12);
    EXPECT_EQ(w_->GetADCCalibResult(5), 77);
    sim::Fail("HGL_GetExtOemProperty", 1, 1);
    EXPECT_EQ(w_->GetADCCalibResult(5), 0);

    TakeOutput();
    // The model id is given in decimal, 0x42 as 66. The trace pads it with a space; the returned
    // text does not.
    sim::ruq::SetFrcVersion(3, 0x42, 55);
    EXPECT_EQ(Text(w_->Get3DE2PROMVersion()), "3 66 55");
    EXPECT_NE(TakeOutput().find("version: 3, model Id:  66, panel Size 55"), std::string::npos);
    sim::Fail("RUQ_frc_get_firmware_versionRC", 1, 1);
    // A failure gives null and a trace line, so a caller must check the result before using it as
    // text.
    EXPECT_EQ(w_->Get3DE2PROMVersion(), nullptr);
    EXPECT_NE(TakeOutput().find("Error RUQ_frc_get_firmware_versionRC"), std::string::npos);
}

} // namespace
} // namespace binding_test
