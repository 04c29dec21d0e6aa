// The value-entry buttons: number spinner keys, digit entry and its fall-back, range
// setters; the text spinner's index; the text edit's length, dot and erase rules.
#include "app/Controls/ButtonSpinner.h"
#include "tests/app/controls/controls_fixture.h"

namespace {

using namespace controls_test;
namespace K = Core::KeyCode;

class SpinnerTest : public ControlsTest {
protected:
    template <class T> T* Make() {
        auto* s = JqNew<T>();
        form->Add(s, 0);
        form->OnSetFocus(s);
        return s;
    }
    // Types digits into the focused control; ms apart on the fake clock.
    std::vector<int32_t> Type(Button::NumberSpinner* s, const std::vector<int>& digits, uint32_t ms = 100) {
        std::vector<int32_t> values;
        for (int d : digits) {
            Press(uint16_t(K::Digit0 + d));
            values.push_back(s->OnGetCurrent());
            AdvanceClock(ms);
            RunPass();
        }
        return values;
    }
    static std::string Caption(Button::ButtonClass* b) { return Ascii(b->OnGetText()); }
};

TEST_F(SpinnerTest, DigitsWithinThreeSecondsBuildOneNumber) {
    auto* s = Make<Button::NumberSpinner>();
    s->OnSetMaximum(255);
    s->OnSetCurrent(7);
    EXPECT_EQ(Caption(s), "007");
    s->OnSetOnValueChange(rec->Slot());
    EXPECT_EQ(Type(s, {1, 9, 2}), (std::vector<int32_t>{1, 19, 192}));
    EXPECT_EQ(rec->count, 3);
    AdvanceClock(3000);
    RunPass();
    EXPECT_EQ(Type(s, {3, 0, 0}), (std::vector<int32_t>{3, 30, 0})); // 300 > 255 starts over
    EXPECT_EQ(Caption(s), "000");
    AdvanceClock(3000);
    RunPass();
    // More than 3 s apart, every digit starts a new number.
    EXPECT_EQ(Type(s, {4, 5}, 3000), (std::vector<int32_t>{4, 5}));
}

TEST_F(SpinnerTest, OutOfRangeEntryFallsBackInsideTheRange) {
    auto* s = Make<Button::NumberSpinner>();
    s->OnSetMaximum(99);
    s->OnSetMinimum(1);
    s->OnSetCurrent(50);
    s->OnSetDefaultValue(5);
    s->OnSetOnValueChange(rec->Slot());
    Press(K::Digit0);
    EXPECT_EQ(s->OnGetCurrent(), 0); // below the minimum while typing
    EXPECT_EQ(Caption(s), "00");
    AdvanceClock(2999);
    RunPass();
    EXPECT_EQ(s->OnGetCurrent(), 0);
    AdvanceClock(1);
    RunPass();
    EXPECT_EQ(s->OnGetCurrent(), 5);
    EXPECT_EQ(rec->count, 1); // the correction is not signalled

    // The default itself below the minimum: the fall-back still ends inside the range.
    s->OnSetDefaultValue(0);
    Press(K::Digit0);
    AdvanceClock(3000);
    RunPass();
    EXPECT_EQ(s->OnGetCurrent(), 1);
    EXPECT_FALSE(s->InDigitEntry());

    // -1 is the explicit "no number", shown as "--".
    s->OnSetDefaultValue(-1);
    Press(K::Digit0);
    AdvanceClock(3000);
    RunPass();
    EXPECT_EQ(s->OnGetCurrent(), -1);
    EXPECT_EQ(Caption(s), "--");
}

TEST_F(SpinnerTest, KeysStepAndWrapOrStopAtTheLimits) {
    auto* s = Make<Button::NumberSpinner>();
    s->OnSetMaximum(20);
    s->OnSetMinimum(10);
    s->OnSetCurrent(20);
    s->OnSetOnValueChange(rec->Slot());
    EXPECT_EQ(Press(K::Up), s);
    EXPECT_EQ(s->OnGetCurrent(), 20);
    EXPECT_EQ(rec->count, 1); // signalled at the limit too
    s->OnSetCurrent(10);
    Press(K::Down);
    EXPECT_EQ(s->OnGetCurrent(), 10);
    s->OnSetWrapAround(true);
    Press(K::Down);
    EXPECT_EQ(s->OnGetCurrent(), 20);
    Press(K::Up);
    EXPECT_EQ(s->OnGetCurrent(), 10);
    s->OnSetHasLeadingZeros(false);
    s->OnSetCurrent(12);
    EXPECT_EQ(Caption(s), "12");
    EXPECT_EQ(Press(K::Left), nullptr); // other keys pass on
}

TEST_F(SpinnerTest, RangeSetters) {
    auto* s = Make<Button::NumberSpinner>();
    s->OnSetMaximum(12000);
    EXPECT_EQ(s->OnGetMaximum(), 9999);
    s->OnSetMinimum(-5);
    EXPECT_EQ(s->OnGetMinimum(), 0);
    s->OnSetMinimum(20000);
    EXPECT_EQ(s->OnGetMinimum(), 9999); // at most Maximum
    s->OnSetMaximum(50);
    EXPECT_EQ(s->OnGetMaximum(), 9999); // at least Minimum
    s->OnSetMinimum(10);
    s->OnSetMaximum(50);
    EXPECT_EQ(s->OnGetMaximum(), 50);
    s->OnSetStep(5);
    EXPECT_EQ(s->OnGetStep(), 1); // below Minimum
    s->OnSetStep(15);
    EXPECT_EQ(s->OnGetStep(), 15);
}

TEST_F(SpinnerTest, TextSpinnerIndexStaysOnItsTexts) {
    auto* s = Make<Button::TextSpinner>();
    for (int i = 0; i < 12; ++i)
        s->SetText(i, JqNewStringInt(i, 0));
    s->OnSetMaximum(3);
    s->OnSetCurrent(2);
    EXPECT_EQ(Caption(s), "2");
    s->OnSetOnValueChange(rec->Slot());
    Press(K::Up);
    Press(K::Up);
    EXPECT_EQ(s->OnGetCurrent(), 3);
    EXPECT_EQ(rec->count, 2);
    s->OnSetWrapAround(true);
    Press(K::Up);
    EXPECT_EQ(s->OnGetCurrent(), 0);
    // Limits beyond the twelve texts: the index is clamped to them.
    s->OnSetMaximum(40);
    s->OnSetCurrent(30);
    EXPECT_EQ(s->OnGetCurrent(), 11);
    EXPECT_EQ(Caption(s), "11");
    s->OnSetMinimum(-3);
    s->OnSetCurrent(-2);
    EXPECT_EQ(s->OnGetCurrent(), 0);
}

class TextEditTest : public SpinnerTest {
protected:
    void SetUp() override {
        SpinnerTest::SetUp();
        edit = Make<Button::TextEdit>();
        edit->OnSetEditModeEnabled(true);
        edit->OnSetTextChanged(rec->Slot());
    }
    std::string Keys(std::initializer_list<uint16_t> codes) {
        for (uint16_t c : codes)
            Press(c);
        return Caption(edit);
    }
    Button::TextEdit* edit{};
};

TEST_F(TextEditTest, LengthRule) {
    EXPECT_EQ(Keys({K::Digit0 + 1, K::Digit0 + 2}), "12_");
    EXPECT_EQ(Keys({K::Digit0 + 3, K::Digit0 + 4}), "1234");
    EXPECT_EQ(Keys({K::Digit0 + 5}), "5_"); // beyond the limit a new entry starts
    EXPECT_EQ(Ascii(edit->OnGetTextString()), "5");
    EXPECT_EQ(rec->count, 5);
    edit->OnSetTextString(JqNewStringAnsi("987654"));
    EXPECT_EQ(Ascii(edit->OnGetTextString()), "9876");
    edit->ClearText();
    EXPECT_EQ(Caption(edit), "");
}

TEST_F(TextEditTest, DotRule) {
    Press(K::Dot);
    EXPECT_EQ(Caption(edit), ""); // refused on an empty text
    edit->OnSetSupportDot(true);
    EXPECT_EQ(Press(K::Dot), nullptr);
    EXPECT_EQ(Keys({K::Digit0 + 1, K::Digit0 + 2, K::Dot, K::Digit0 + 3}), "12.3_");
    EXPECT_EQ(Keys({K::Digit0 + 4}), "12.34");
    EXPECT_EQ(Press(K::Dot), nullptr); // a second dot is refused
}

TEST_F(TextEditTest, EraseRule) {
    Keys({K::Digit0 + 1, K::Digit0 + 2});
    EXPECT_EQ(Keys({K::Left}), "1_");
    EXPECT_EQ(Keys({K::Left}), "_");
    const int before = rec->count;
    EXPECT_EQ(Keys({K::Left}), "_");
    EXPECT_EQ(rec->count, before + 1); // signalled on an empty text too
    edit->OnSetEnableEraseKey(false);
    EXPECT_EQ(Press(K::Left), nullptr);
    edit->OnSetEditModeEnabled(false);
    EXPECT_EQ(Press(K::Digit0), nullptr); // no edit mode: keys pass on
}

} // namespace
