// The number, time and PIN entry fields: digit rules, the values they report, the keys they
// leave alone, and their layouts.
#include "app/SkinBin/EntryControls.h"
#include "tests/app/skin_controls/skin_fixture.h"

namespace {

using namespace skin_test;
namespace K = Core::KeyCode;

// Keeps what the fourth box of the PIN field shows when the entry completes.
class PinWatcher : public XObject {
    // The macro names the class and its base for the Jq class system, and JqCast in Hit relies on
    // such class data to tell a PinEntry from another sender.
    JQ_CLASS(PinWatcher, XObject)
public:
    using XObject::XObject;
    // Reads the box while the signal is being handled, so the test sees whether the last digit was
    // already shown when completion was announced. A sender that is no PinEntry is noted as "?",
    // which fails the comparison with "*".
    void Hit(XObject* sender) {
        auto* pin = JqCast<SkinBin::PinEntry>(sender);
        seen.push_back(pin ? runtime_test::Text(pin->Box(3)->OnGetText()) : u"?");
    }
    std::vector<std::u16string> seen;
};
JQ_CLASS_TABLE(PinWatcher, "skin_test::PinWatcher")

class EntryTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        done = Lock(JqNew<Recorder>());
        cancel = Lock(JqNew<Recorder>());
    }
    // Focuses the new field so that Press reaches it, and wires its time-out signal to rec. In
    // these tests rec->count therefore counts time-out restarts, while done and cancel count the
    // field's own results.
    template <class T> T* Make() {
        auto* f = JqNew<T>();
        form->Add(f, 0);
        form->OnSetFocus(f);
        f->OnSetOnResetTimeout(rec->Slot());
        return f;
    }
    // Takes digits 0 to 9, whose key codes follow one another from Digit0. A failed ASSERT_NE
    // leaves only this helper, so the calling test still runs on.
    void Digits(std::initializer_list<int> digits) {
        for (int d : digits)
            ASSERT_NE(Press(uint16_t(K::Digit0 + d)), nullptr);
    }
    // Joins the texts of the boxes with bars, so an entry of 4 and 2 in a three-box field reads
    // "4|2|-". For the time field the colon and the closing 0 are boxes too.
    template <class T> std::string Shown(T* f) {
        std::string s;
        for (int32_t i = 0; i < T::kBoxes; ++i)
            s += Ascii(f->Box(i)->OnGetText()) + (i + 1 < T::kBoxes ? "|" : "");
        return s;
    }
    template <class T> std::vector<int32_t> Xs(T* f) {
        std::vector<int32_t> xs;
        for (int32_t i = 0; i < T::kBoxes; ++i)
            xs.push_back(f->Box(i)->OnGetBounds().X1);
        return xs;
    }
    Recorder* done{};
    Recorder* cancel{};
};

TEST_F(EntryTest, NumberInput) {
    auto* n = Make<SkinBin::NumberInput>();
    n->OnSetOnNumChanged(done->Slot());
    n->OnSetOnCancelChange(cancel->Slot());
    EXPECT_EQ(Shown(n), "-|-|-");
    Digits({4});
    EXPECT_EQ(n->OnGetFocus(), n->Box(1));
    Digits({2});
    EXPECT_EQ(Shown(n), "4|2|-");
    EXPECT_EQ(Press(K::Ok), n);
    // The empty third box does not count as a zero: 4 and 2 give 42, not 420.
    EXPECT_EQ(n->Num(), 42);
    EXPECT_EQ(done->count, 1);
    EXPECT_EQ(done->senders[0], n);

    // A fourth digit is ignored but still restarts the time-out.
    Digits({7});
    // Zeroed here so that the count below belongs to the fourth digit alone.
    rec->count = 0;
    Digits({9});
    EXPECT_EQ(Shown(n), "4|2|7");
    EXPECT_EQ(rec->count, 1);
    Press(K::Ok);
    EXPECT_EQ(n->Num(), 427);

    // Down empties the boxes and moves the focus back to the first one; Ok on the empty field then
    // reports 0.
    EXPECT_EQ(Press(K::Down), n);
    EXPECT_EQ(Shown(n), "-|-|-");
    EXPECT_EQ(n->OnGetFocus(), n->Box(0));
    Press(K::Ok);
    EXPECT_EQ(n->Num(), 0);
    EXPECT_EQ(Press(K::Exit), n);
    EXPECT_EQ(cancel->count, 1);
    // Keys the field does not take return null and must not restart the time-out either. The same
    // goes for the release of a digit key, tried last.
    rec->count = 0;
    for (uint16_t code : {K::Up, K::Left, K::VolumeUp, K::Power})
        EXPECT_EQ(Press(code), nullptr) << code;
    EXPECT_EQ(Press(K::Digit0 + 1, false), nullptr);
    EXPECT_EQ(rec->count, 0);

    n->OnSetBgColor(kGreenColor);
    n->OnSetBounds(JqNewRect(0, 0, 245, 25));
    // The boxes stand 14 pixels apart.
    EXPECT_EQ(Xs(n), (std::vector<int32_t>{98, 112, 126}));
    EXPECT_EQ(n->Box(0)->OnGetBounds().Y1, 2);
}

TEST_F(EntryTest, TimeDigitRules) {
    struct Case {
        std::vector<int> digits;
        const char* shown;
        int32_t minutes;
    };
    // The expected time is hours x 60 plus minute tens x 10, with blank boxes counting as 0. {0,
    // 3, 5} gives 3 x 60 + 50 = 230, and a lone 1 is the tens digit of the hour, so it gives 10 x
    // 60 = 600.
    const Case cases[] = {
        {{1, 3}, "1|-|:|-|0", 600},       // hours above 12 refused
        {{1, 2, 5}, "1|2|:|-|0", 720},    // after 12 only 0
        {{1, 2, 5, 0}, "1|2|:|0|0", 720}, // and 0 taken
        {{0, 9, 4}, "0|9|:|4|0", 580},    // 9 x 60 + 40
        {{1}, "1|-|:|-|0", 600},          // a lone tens digit
        {{2}, "-|-|:|-|0", 0},            // no hour tens from 2 on
        {{0, 9, 4, 5}, "0|9|:|5|0", 590}, // further digits replace the minute tens
        {{0, 9, 7}, "0|9|:|-|0", 540},    // no minute tens from 6 on
        {{0, 3, 5}, "0|3|:|5|0", 230},    // hour units 3 and more after a 0
    };
    for (const Case& c : cases) {
        auto* t = Make<SkinBin::EnterTime>();
        t->OnSetOnTimeChanged(done->Slot());
        // A refused digit is still taken by the field: the 3 after a 1 changes nothing on screen,
        // yet Press returns t.
        for (int d : c.digits)
            EXPECT_EQ(Press(uint16_t(K::Digit0 + d)), t);
        EXPECT_EQ(Press(K::Ok), t);
        EXPECT_EQ(Shown(t), c.shown) << c.minutes;
        EXPECT_EQ(t->Time(), c.minutes);
        EXPECT_EQ(done->count, 1);
        // The recorder is shared by the cases, so its count goes back to 0, and the used field
        // leaves the form before the next one is made.
        done->count = 0;
        form->Remove(t);
    }
}

TEST_F(EntryTest, TimeClearsAndLaysOut) {
    auto* t = Make<SkinBin::EnterTime>();
    t->OnSetOnCancelChange(cancel->Slot());
    Digits({1, 0, 3});
    // The focus skips the colon in box 2 after the hours and stays on box 3 after the minute tens,
    // because the last box is disabled. That is why a further digit replaces the tens.
    EXPECT_EQ(t->OnGetFocus(), t->Box(3));
    Press(K::Down);
    EXPECT_EQ(Shown(t), "-|-|:|-|0");
    EXPECT_EQ(t->OnGetFocus(), t->Box(0));
    Press(K::Exit);
    EXPECT_EQ(cancel->count, 1);
    EXPECT_TRUE(t->Box(4)->OnGetIsDisabled());
    t->OnSetBounds(JqNewRect(0, 0, 245, 25));
    // Digit boxes take 21 pixels, the colon only 11: 117 + 11 = 128.
    EXPECT_EQ(Xs(t), (std::vector<int32_t>{75, 96, 117, 128, 149}));
}

TEST_F(EntryTest, PinEntry) {
    // Set up by hand instead of through Make: the field gets its parent directly and is then
    // opened, and rec is not connected.
    auto* pin = JqNew<SkinBin::PinEntry>();
    pin->OnSetParent(form);
    pin->Open();
    form->OnSetFocus(pin);
    auto* watcher = Lock(JqNew<PinWatcher>());
    pin->OnSetOnCompleteEntry(JqSlot<&PinWatcher::Hit>(watcher));
    Digits({1, 2, 3});
    EXPECT_EQ(Ascii(pin->Box(0)->OnGetText()) + Ascii(pin->Box(2)->OnGetText()), "**");
    EXPECT_EQ(Ascii(pin->Box(3)->OnGetText()), "");
    EXPECT_EQ(pin->OnGetFocus(), pin->Box(3));
    EXPECT_TRUE(watcher->seen.empty());
    Digits({4});
    // One signal has come, and the fourth box already showed its star by then. The box must
    // therefore be filled before completion is announced.
    EXPECT_EQ(watcher->seen, std::vector<std::u16string>{u"*"});
    // A digit after completion is still taken, but it must not announce the entry a second time.
    Digits({5});
    EXPECT_EQ(watcher->seen.size(), 1u);

    pin->Clear();
    EXPECT_EQ(Ascii(pin->Box(0)->OnGetText()), "");
    EXPECT_EQ(pin->OnGetFocus(), pin->Box(0));
    // The new indicator shows in the digit typed after it is set.
    pin->OnSetIndicator(u'#');
    Digits({9});
    EXPECT_EQ(Ascii(pin->Box(0)->OnGetText()), "#");

    pin->OnSetBounds(JqNewRect(0, 0, 210, 110));
    EXPECT_EQ(Xs(pin), (std::vector<int32_t>{36, 71, 106, 141}));
    EXPECT_EQ(pin->Box(0)->OnGetBounds().Y1, 39);
}

} // namespace
