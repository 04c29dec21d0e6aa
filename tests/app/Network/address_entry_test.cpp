// Typing an address octet on the manual clock, and the box that refuses an address.
#include "app/Network/AddressEntry.h"
#include "tests/app/Network/network_fixture.h"

namespace binding_test {
namespace {

class AddressEntryTest : public BindingTest {
protected:
    Network::NumberSpinner* Spinner() {
        auto* s = Lock(JqNew<Network::NumberSpinner>());
        s->OnSetOnValueSaved(JqSlot<&Counter::Saved>(counter_));
        s->OnSetOnValueBack(JqSlot<&Counter::Back>(counter_));
        return s;
    }
    static void Type(Network::NumberSpinner* s, const char* digits) {
        for (const char* p = digits; *p; ++p)
            s->HandleEvent(JqNew<Core::KeyEvent>()->Initialize(uint16_t(10 + (*p - '0')), true));
    }
    static void Key(Network::NumberSpinner* s, uint16_t code) {
        s->HandleEvent(JqNew<Core::KeyEvent>()->Initialize(code, true));
    }
    class Counter : public XObject {
        JQ_CLASS(Counter, XObject)
    public:
        using XObject::XObject;
        void Saved(XObject*) { ++saved; }
        void Back(XObject*) { ++back; }
        int saved = 0, back = 0;
    };
    void SetUp() override {
        BindingTest::SetUp();
        counter_ = Lock(JqNew<Counter>());
    }
    Counter* counter_ = nullptr;
};

TEST_F(AddressEntryTest, DigitsBuildAnOctetHeldAt255) {
    struct Case {
        const char* typed;
        uint32_t pauseAfterFirst;
        int32_t value;
        const char* shown;
    } cases[] = {
        {"192", 0, 192, "192"},
        {"300", 0, 255, "255"},   // held, not wrapped
        {"3004", 0, 4, "4"},      // past 255 the next digit starts a new number
        {"19", 3000, 9, "9"},     // a pause of 3 s starts a new number
        {"19", 2999, 19, "19"},
        {"007", 0, 7, "7"},       // no leading zeros
    };
    for (const Case& c : cases) {
        Network::NumberSpinner* s = Spinner();
        EXPECT_EQ(Str(s->OnGetText()), "255");
        Type(s, std::string(c.typed, 1).c_str());
        if (c.pauseAfterFirst)
            Wait(c.pauseAfterFirst);
        Type(s, c.typed + 1);
        EXPECT_EQ(s->OnGetCurrent(), c.value) << c.typed << " " << c.pauseAfterFirst;
        EXPECT_EQ(Str(s->OnGetText()), c.shown) << c.typed;
        Wait(3000);
    }
}

TEST_F(AddressEntryTest, KeysOfAnOctet) {
    Network::NumberSpinner* s = Spinner();
    s->OnSetCurrent(10);
    Key(s, Core::KeyCode::Up);
    EXPECT_EQ(s->OnGetCurrent(), 10) << "no stepping";
    Key(s, Core::KeyCode::Down);
    EXPECT_TRUE(s->Cleared());
    EXPECT_TRUE(s->RestartEntry);
    // OK on a cleared field first restores the octet, then saves.
    Key(s, 1);
    EXPECT_EQ(counter_->back, 1);
    EXPECT_EQ(counter_->saved, 1);
    Key(s, 41);
    EXPECT_EQ(counter_->back, 2);
    // Losing the focus with a cleared field restores it too.
    Key(s, Core::KeyCode::Down);
    s->HandleFocus(false);
    EXPECT_EQ(counter_->back, 3);
}

TEST_F(AddressEntryTest, ErrorBoxClosesOnAnyKeyOrAfterTwoSeconds) {
    auto* box = Lock(JqNew<Network::AddressErrorInfo>());
    EXPECT_EQ(Str(box->TextView()->OnGetString()), "An invalid address was entered.");
    box->OnSetOnClose(JqSlot<&Counter::Saved>(counter_));
    EXPECT_EQ(box->HandleEvent(JqNew<Core::KeyEvent>()->Initialize(Core::KeyCode::Down, true)), box);
    EXPECT_EQ(counter_->saved, 1);
    box->HandleFocus(true);
    Wait(1999);
    EXPECT_EQ(counter_->saved, 1);
    Wait(1);
    EXPECT_EQ(counter_->saved, 2);
}

} // namespace
} // namespace binding_test

JQ_CLASS_TABLE(binding_test::AddressEntryTest::Counter, "AddressEntryTest::Counter")
