/*
 * Checks the wrapper's smaller helpers, from text and bit functions to slider ranges, change marks
 * and option values. Two classes defined here serve as test parts: Box gives a reference something
 * to write to, and DelayModule offers a single option to the option database. Some tests reach
 * state outside the wrapper; those that change the ambient light state or the option database put
 * it back at their end, so that later tests don't depend on their order.
 */
#include "app/FactorySystem/SerialConsole.h"
#include "app/OptionDatabase/OptionDatabase.h"
#include "app/utility_lumisense/lumisense.h"
#include "tests/support/binding/binding_fixture.h"
#include "tests/support/serial_pty.h"

#include <array>

namespace binding_test {
// One option whose value is the binding's screen-saver delay, offset 10 from its index.
class DelayModule : public OptionDatabase::OptionModuleClass {
    JQ_CLASS(DelayModule, OptionDatabase::OptionModuleClass)
public:
    using OptionDatabase::OptionModuleClass::OptionModuleClass;
    void Mark() override {
        // The option is held by a plain pointer, so it has to be marked here to live through a
        // collection.
        JqMarkObject(option);
        OptionDatabase::OptionModuleClass::Mark();
    }
    OptionDatabase::OptionDataClass* GetOptionData(int32_t index) override {
        // Index 7 is the low part of the id 0x04000007 used below, so an id ending in 8 finds no
        // option.
        return index == 7 ? option : nullptr;
    }
    OptionDatabase::OptionDataClass* option = nullptr;
};

} // namespace binding_test

JQ_CLASS_TABLE(binding_test::DelayModule, "binding_test::DelayModule")

namespace binding_test {
namespace {

using runtime_test::S;
using runtime_test::Text;

TEST_F(BindingTest, ReplaceString) {
    // "abb" turns into "ab" and then into "a", because the first replacement makes a new match. A
    // single pass would stop at "ab".
    struct Case {
        const char *text, *from, *to, *result;
    } cases[] = {{"aaa", "a", "b", "bbb"},
                 {"abb", "ab", "a", "a"},          // searched again from the start
                 {"a%b%", "%", "[%]", "a[%]b[%]"}, // the new text holds the old one: still ends
                 {"abc", "", "x", "abc"},
                 {"", "a", "b", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Text(w_->ReplaceString(S(c.text), S(c.from), S(c.to))), Text(S(c.result))) << c.text;
}

TEST_F(BindingTest, ParseStringItem) {
    EXPECT_EQ(Text(w_->ParseStringItem(S("a;b;c"), 1, S(";"))), u"b");
    EXPECT_EQ(Text(w_->ParseStringItem(S("a;b;c"), 2, S(";"))), u"c");
    // Items count from zero, so three items end at index 2, and an index outside them gives null.
    // A text without the separator is its own item 0.
    EXPECT_EQ(w_->ParseStringItem(S("a;b;c"), 3, S(";")), nullptr);
    EXPECT_EQ(w_->ParseStringItem(S("a;b;c"), -1, S(";")), nullptr);
    EXPECT_EQ(Text(w_->ParseStringItem(S("abc"), 0, S(";"))), u"abc");
}

TEST_F(BindingTest, FailReasonTexts) {
    EXPECT_EQ(Text(w_->GetFailReasonString(17)), u"No Signal");
    EXPECT_EQ(Text(w_->GetFailReasonString(48)), u"Please re-tune using the menu.");
    EXPECT_EQ(Text(w_->GetFailReasonString(23)), u"Input Lock");
    EXPECT_EQ(w_->GetFailReasonString(0), nullptr);
}

TEST_F(BindingTest, RatingLettersAndLanguages) {
    // 528 is 0x210 and passes for "FV"; 529 has bit 0 as well and fails, so one added bit is
    // enough to turn the answer.
    EXPECT_TRUE(w_->GetUsTVContent(528, S("FV")));
    EXPECT_FALSE(w_->GetUsTVContent(529, S("FV")));
    EXPECT_TRUE(w_->GetUsTVContent(1 << 24, S("D")));
    EXPECT_TRUE(w_->GetUsTVContent(1 << 12, S("V")));
    EXPECT_FALSE(w_->GetUsTVContent(1 << 12, S("X")));
    EXPECT_EQ(Text(w_->GetFullLangName(S("ger"))), u"German");
    EXPECT_EQ(Text(w_->GetFullLangName(S("FRE"))), u"French") << "compared in lower case";
    EXPECT_EQ(Text(w_->LanguageFromHGL(S("Spa"))), u"Spanish");
    EXPECT_EQ(w_->GetFullLangName(S("xyz")), nullptr);
    // The two lookups treat codes without a name differently: GetFullLangName gives null for
    // "xyz", while LanguageFromHGL hands "kor" back unchanged. That path depends on case, as "Kor"
    // gives null, although "Spa" is found in mixed case.
    EXPECT_EQ(Text(w_->LanguageFromHGL(S("kor"))), u"kor");
    EXPECT_EQ(w_->LanguageFromHGL(S("Kor")), nullptr);
    EXPECT_EQ(w_->LanguageFromHGL(nullptr), nullptr);
}

TEST_F(BindingTest, BitHelpers) {
    EXPECT_TRUE(Wrapper::Wrapper::IsBitSet(int32_t(0x80000000u), 31));
    // 33 modulo 32 is 1, and the value 2 has bit 1 set.
    EXPECT_TRUE(Wrapper::Wrapper::IsBitSet(2, 33)) << "bit numbers wrap at 32";
    EXPECT_EQ(Wrapper::Wrapper::SetBit(0, 31, true), int32_t(0x80000000u));
    // Clearing bit 1 of 7, binary 111, leaves 101, which is 5.
    EXPECT_EQ(Wrapper::Wrapper::SetBit(7, 1, false), 5);
    EXPECT_FALSE(Wrapper::Wrapper::Int2Bool(0));
    // A signed test for greater than zero would turn -1 into false.
    EXPECT_TRUE(Wrapper::Wrapper::Int2Bool(-1)) << "compared unsigned";
}

TEST_F(BindingTest, SerialLinesEndInTheirBuffer) {
    testing_support::SerialPty serial;
    // The console is pointed at the pseudo-terminal before the port is opened, so that the lines
    // can be read at its other end.
    FactorySystem::SetSerialDevice(serial.SlavePath());
    ASSERT_EQ(HGL_OpenUART(), 0);
    w_->PrintJqString(nullptr);
    w_->PrintJqString(S("status"));
    w_->PrintJqString(S(std::string(400, 'x').c_str()));
    HGL_CloseUART();
    // "status" with its line end makes 8 bytes. The 400 characters are cut to 253, which leaves
    // room for the line end within 255 bytes, and the null string adds nothing.
    EXPECT_EQ(serial.ReadExactly(8 + 255), "status\r\n" + std::string(253, 'x') + "\r\n");
}

} // namespace
} // namespace binding_test

namespace binding_test {
namespace {

// Holds one integer behind a getter and a setter, the pair that JqRef is built from, so a result
// written through a reference can be read back.
class Box : public XObject {
    JQ_CLASS(Box, XObject)
public:
    using XObject::XObject;
    int32_t OnGetValue() const { return Value; }
    void OnSetValue(int32_t v) { Value = v; }
    int32_t Value = 0;
};

} // namespace
} // namespace binding_test

JQ_CLASS_TABLE(binding_test::Box, "binding_test::Box")

namespace binding_test {
namespace {

// Three int32 boxes for the range references.
class RangeBoxes : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        for (auto*& b : boxes_)
            b = Lock(JqNew<Box>());
    }
    XRef Ref(int i) { return JqRef<&Box::OnGetValue, &Box::OnSetValue>(boxes_[i]); }
    std::array<int32_t, 3> Range(uint32_t id) {
        // The three references receive the upper end, the lower end and the step, in this order,
        // as in 50, -50, 1.
        w_->GetAdjustBarRange(int32_t(id), Ref(0), Ref(1), Ref(2));
        return {boxes_[0]->Value, boxes_[1]->Value, boxes_[2]->Value};
    }
    Box* boxes_[3] = {};
};

TEST_F(RangeBoxes, AdjustBarRanges) {
    // The range can depend on the medium as well as on the id: 0x83000000 gives 135 down to 1 with
    // medium 1, but 69 down to 2 with medium 0.
    struct Case {
        uint32_t id;
        int32_t medium;
        std::array<int32_t, 3> range;
    } cases[] = {{0x01000004, 1, {50, -50, 1}}, {0x8700001B, 1, {255, 0, 1}}, {0x83000000, 1, {135, 1, 1}},
                 {0x83000000, 0, {69, 2, 1}},   {0x12345678, 1, {100, 0, 1}}, {0x01000015, 1, {10, -5, 1}},
                 {0x83000017, 1, {0, -100, 1}}};
    for (const auto& c : cases) {
        w_->AntCableIn = c.medium;
        EXPECT_EQ(Range(c.id), c.range) << std::hex << c.id;
    }
    HGL_SetSource(0, 21); // VGA: the range follows the PC signal's format word
    // The same id gave 10 and -5 in the table above. On source 21 the lower end becomes -10, and
    // rate index 13 narrows both ends to 8 and -8.
    EXPECT_EQ(Range(0x01000015), (std::array<int32_t, 3>{10, -10, 1}));
    HGL_VIDEO_CONTENT_INFO pc{};
    pc.rateIndex = 13;
    sim::hgl::SetVideoContent(0, pc);
    EXPECT_EQ(Range(0x01000015), (std::array<int32_t, 3>{8, -8, 1}));
    w_->FactoryMode = S("M");
    // In this mode the step, the third value, rises from 1 to 4.
    EXPECT_EQ(Range(0x01000004)[2], 4);
    w_->GetAdjustBarRange(0x01000004, JqNullRef, JqNullRef, JqNullRef); // null references are skipped
}

TEST_F(BindingTest, PictureChangeMarksPerMode) {
    auto* store = WithStore();
    w_->OnSetVideoPreset(3);
    w_->MarkOptionChange(0x81000005);
    // The stored number has one bit for each preset, so preset 3 sets 1 << 3 = 8. Under preset 2
    // another bit of the same number is tested, and the option reads as unchanged there.
    EXPECT_EQ(store->GetInteger(S("ResetMark_AdvancedPicture")), 1 << 3);
    EXPECT_TRUE(w_->IsOptionChanged(S("AdvancedPicture")));
    w_->OnSetVideoPreset(2);
    EXPECT_FALSE(w_->IsOptionChanged(S("AdvancedPicture")));
    w_->MarkOptionChange(0x01000001);
    EXPECT_EQ(store->GetInteger(S("ResetMark_CommonPicture")), 1 << 2);
    w_->SetOptionChange(S("Other"), true);
    // A mark isn't made for just any name: "Other" leaves no key in the store.
    EXPECT_FALSE(store->IsStringExist(S("ResetMark_Other")));
    w_->OnSetVideoPreset(3);
    w_->SetOptionChange(S("AdvancedPicture"), false);
    EXPECT_FALSE(w_->IsOptionChanged(S("AdvancedPicture")));
}

TEST_F(BindingTest, PictureInputsOfTheAmbientLightApplyItAgain) {
    WithStore();
    struct Case {
        uint32_t id;
        bool on, applied;
    } cases[] = {{0x01000011, true, true},
                 {0x8100001D, true, true},
                 {0x81000005, true, false},
                 {0x01000011, false, false}};
    for (const auto& c : cases) {
        lumisense::ResetState();
        // The tick makes tickCount non-zero, so finding zero after MarkOptionChange shows that the
        // ambient light was applied again. It takes both a fitting id and LumisenseOn; the last
        // two rows lack one each.
        lumisense::RunTick();
        ASSERT_NE(lumisense::State().tickCount, 0);
        w_->LumisenseOn = c.on;
        w_->MarkOptionChange(int32_t(c.id));
        EXPECT_EQ(lumisense::State().tickCount == 0, c.applied) << std::hex << c.id;
    }
    lumisense::ResetState();
}

TEST_F(BindingTest, RefValueFromIndexWritesThroughTheOption) {
    auto* db = MainApp::TheOptionDB();
    // The option database outlives the test, so the module in place 4 is kept here and put back at
    // the end. Otherwise later tests would find this test's module there.
    OptionDatabase::OptionModuleClass* kept = db->OnGetModule(4);
    auto* module = Lock(JqNew<DelayModule>());
    module->option = JqNew<OptionDatabase::OptionDataClass>();
    module->option->OnSetOffset(10);
    module->option->OnSetRefValue(
        JqRef<&SkinBin::Wrapper::OnGetScreenSaverDelay, &SkinBin::Wrapper::OnSetScreenSaverDelay>(w_));
    db->OnSetModule(4, module);
    // The offset is added to the index, 2 + 10 = 12, and the result goes through the reference
    // into the wrapper's delay.
    w_->SetRefValueFromIndex(0x04000007, 2);
    EXPECT_EQ(w_->ScreenSaverDelay, 12);
    w_->SetRefValueFromIndex(0x04000008, 5); // no such option
    EXPECT_EQ(w_->ScreenSaverDelay, 12);
    module->option->OnSetRefValue(JqNullRef);
    w_->SetRefValueFromIndex(0x04000007, 3);
    EXPECT_EQ(module->option->Value, 13) << "without a property only the option changes";
    EXPECT_EQ(w_->ScreenSaverDelay, 12);
    db->OnSetModule(4, kept);
}

} // namespace
} // namespace binding_test
