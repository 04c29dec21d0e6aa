// The PIN entry base: digit count, delete, and what it consumes.
#include "app/Controls/PinEntry.h"
#include "tests/app/controls/controls_fixture.h"

namespace {

using namespace controls_test;
namespace K = Core::KeyCode;

// Sends key presses to a focused PIN entry and checks the digits it collects, the slots it signals
// and the keys it lets through. SetUp sets the parent before opening the entry, then attaches one
// recorder to the time-out reset and another to the step back to the previous PIN. Press returns
// the view that consumed the key, or null if none did.
class PinTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        pin = JqNew<PinEntry::PinEntry>();
        pin->OnSetParent(form);
        pin->Open();
        form->OnSetFocus(pin);
        pin->OnSetOnResetTimeout(rec->Slot());
        prev = Lock(JqNew<Recorder>());
        pin->OnSetOnPrevPin(prev->Slot());
    }
    PinEntry::PinEntry* pin{};
    Recorder* prev{};
};

TEST_F(PinTest, TakesUpToMaxNumDigits) {
    EXPECT_EQ(Press(K::Digit0 + 1), pin); // default 0 digits: consumed, refused
    EXPECT_EQ(Ascii(pin->CurrentPin()), "");
    pin->OnSetMaxNumDigits(4);
    for (int d : {1, 2, 3, 4, 5})
        EXPECT_EQ(Press(uint16_t(K::Digit0 + d)), pin);
    EXPECT_EQ(Ascii(pin->CurrentPin()), "1234");
    EXPECT_EQ(pin->DigitCount(), 4);
    // One press before the limit was raised plus five after it: a consumed digit key signals the
    // reset even when its digit is refused.
    EXPECT_EQ(rec->count, 6); // the refused keys too
    EXPECT_EQ(rec->senders[0], pin);
    pin->Clear();
    EXPECT_EQ(pin->DigitCount(), 0);
    EXPECT_EQ(pin->CurrentPin(), nullptr);
}

TEST_F(PinTest, DeleteDropsTheLastDigitOrGoesBack) {
    pin->OnSetMaxNumDigits(4);
    EXPECT_EQ(Press(K::Left), pin);
    // With no digits to delete, Left signals the previous-PIN slot.
    EXPECT_EQ(prev->count, 1);
    EXPECT_EQ(rec->count, 1);
    Press(K::Digit0 + 1);
    Press(K::Digit0 + 2);
    Press(K::Left);
    EXPECT_EQ(Ascii(pin->CurrentPin()), "1");
    Press(K::Left);
    EXPECT_EQ(Ascii(pin->CurrentPin()), "");
    // Deleting the final digit merely empties the entry; going back would take another press.
    EXPECT_EQ(prev->count, 1);
}

TEST_F(PinTest, OtherKeysPassOn) {
    for (uint16_t code : {K::Ok, K::Up, K::Down, K::Right, K::Exit})
        EXPECT_EQ(Press(code), nullptr) << code;
    // The release of a digit key is not consumed and does not signal a reset.
    EXPECT_EQ(Press(K::Digit0, false), nullptr);
    EXPECT_EQ(rec->count, 0);
}

} // namespace
