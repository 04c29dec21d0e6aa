// The option button over the option database: binding, stepping with wrap-around, the toggle
// keys, and the options it cannot show (no option data, no choices, no list courier).
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Controls.h"
#include "tests/app/skin_controls/skin_fixture.h"

namespace {

using namespace skin_test;
namespace K = Core::KeyCode;

class OptionButtonTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        button = JqNew<SkinBin::OptionButton>();
        form->Add(button, 0);
        form->OnSetFocus(button);
        button->OnSetOnValueChanged(rec->Slot());
        reset = Lock(JqNew<Recorder>());
        button->OnSetOnResetTimeout(reset->Slot());
    }
    std::string Value() { return Ascii(button->ValueText()->OnGetString()); }

    SkinBin::OptionButton* button{};
    Recorder* reset{};
};

TEST_F(OptionButtonTest, LookupByModuleAndItem) {
    OptionDatabase::OptionDatabaseClass* db = MainApp::TheOptionDB();
    EXPECT_EQ(db->GetOptionData(kModeOption), &module->mode);
    EXPECT_EQ(module->mode.Id, kModeOption);
    EXPECT_EQ(db->GetOptionData(kOtherOption), &module->other);
    for (int32_t id : {0x00000000, 0x01000002, 0x05000000, int32_t(0x80000000), int32_t(0x88000000)})
        EXPECT_EQ(db->GetOptionData(id), nullptr) << std::hex << id;
}

TEST_F(OptionButtonTest, BindingReadsTheValueAndShowsTheChoice) {
    module->setting = 12;
    button->OnSetOptionType(kModeOption);
    EXPECT_EQ(button->OnGetOptionType(), kModeOption);
    EXPECT_EQ(button->ChoiceCount(), 3);
    EXPECT_EQ(button->CurrentIndex(), 2);
    EXPECT_EQ(Ascii(button->CaptionView()->OnGetString()), "Mode");
    EXPECT_EQ(Value(), "High");
    EXPECT_TRUE(module->writes.empty()); // binding only reads
}

// Values 20 and 5 map outside the three choices: a step brings the index back into them.
TEST_F(OptionButtonTest, SteppingWrapsAndWritesTheProperty) {
    struct Case {
        int32_t setting;
        bool up;
        int32_t index;
        const char* label;
    };
    const Case cases[] = {{12, true, 0, "Off"},  {10, false, 2, "High"}, {11, true, 2, "High"},
                          {11, false, 0, "Off"}, {20, false, 2, "High"}, {5, true, 0, "Off"}};
    for (const Case& c : cases) {
        module->setting = c.setting;
        module->writes.clear();
        rec->count = 0;
        button->OnSetOptionType(kModeOption);
        button->ToggleOption(c.up);
        EXPECT_EQ(button->CurrentIndex(), c.index) << c.setting;
        EXPECT_EQ(module->writes, std::vector<int32_t>{c.index + 10}) << c.setting;
        EXPECT_EQ(Value(), c.label) << c.setting;
        EXPECT_EQ(rec->count, 1);
        EXPECT_EQ(rec->senders.back(), button);
    }
}

TEST_F(OptionButtonTest, ToggleKeys) {
    button->OnSetOptionType(kModeOption); // index 1
    EXPECT_EQ(Press(K::Right), button);
    EXPECT_EQ(button->CurrentIndex(), 2);
    EXPECT_EQ(Press(K::Left), button);
    EXPECT_EQ(button->CurrentIndex(), 1);
    EXPECT_EQ(reset->count, 2);
    EXPECT_EQ(Press(K::Right, false), nullptr); // key-up
    EXPECT_EQ(Press(K::Up), nullptr);

    // A key code 0 switches the key off: Right goes on to key routing untouched.
    button->OnSetToggleIncreaseKey(0);
    EXPECT_EQ(Press(K::Right), nullptr);
    EXPECT_EQ(button->CurrentIndex(), 1);
    EXPECT_EQ(reset->count, 2);
    EXPECT_EQ(rec->count, 2);
}

TEST_F(OptionButtonTest, OptionsItCannotShow) {
    // No option data: the texts stay, a step only moves the index and tells the owner.
    button->OnSetOptionType(kModeOption);
    button->OnSetValueString(JqNewStringAnsi("Kept"));
    button->OnSetOptionType(0x01000007);
    button->ToggleOption(true);
    EXPECT_EQ(button->CurrentIndex(), 2);
    EXPECT_EQ(Value(), "Kept");
    EXPECT_TRUE(module->writes.empty());
    EXPECT_EQ(rec->count, 1);

    // No list courier: the value text is left as it is, also when stepping.
    auto* other = JqNew<SkinBin::OptionButton>();
    form->Add(other, 0);
    other->OnSetOptionType(kOtherOption);
    EXPECT_EQ(Ascii(other->ValueText()->OnGetString()), "Value");
    EXPECT_EQ(Ascii(other->CaptionView()->OnGetString()), "SubMenuItem");
    other->ToggleOption(true);
    EXPECT_EQ(other->CurrentIndex(), 1);
    EXPECT_EQ(Ascii(other->ValueText()->OnGetString()), "Value");

    // No choices: nothing to step to or write, but the owner still hears of each step.
    module->mode.OnSetNum(0);
    button->OnSetOptionType(kModeOption);
    const int32_t index = button->CurrentIndex();
    rec->count = 0;
    module->writes.clear();
    button->ToggleOption(true);
    button->ToggleOption(false);
    EXPECT_EQ(button->CurrentIndex(), index);
    EXPECT_EQ(rec->count, 2);
    EXPECT_TRUE(module->writes.empty());

    // Never bound (an id without option data from the start): a step is still signalled.
    auto* unbound = JqNew<SkinBin::OptionButton>();
    form->Add(unbound, 0);
    unbound->OnSetOnValueChanged(rec->Slot());
    unbound->OnSetOptionType(0x01000007);
    rec->count = 0;
    unbound->ToggleOption(true);
    EXPECT_EQ(rec->count, 1);
    EXPECT_EQ(rec->senders.back(), unbound);
}

TEST_F(OptionButtonTest, ArrowsShowWhileFocusedAndFrameTheCaption) {
    auto* second = JqNew<SkinBin::OptionButton>();
    form->Add(second, 0);
    Settle();
    EXPECT_TRUE(button->LeftArrow()->OnGetVisible());
    EXPECT_TRUE(button->RightArrow()->OnGetVisible());
    EXPECT_FALSE(second->LeftArrow()->OnGetVisible());
    form->OnSetFocus(second);
    Settle();
    EXPECT_FALSE(button->RightArrow()->OnGetVisible());
    EXPECT_TRUE(second->RightArrow()->OnGetVisible());

    const XRect c = second->CaptionView()->OnGetBounds();
    EXPECT_EQ(second->ValueText()->OnGetBounds(), c);
    const XRect l = second->LeftArrow()->OnGetBounds(), r = second->RightArrow()->OnGetBounds();
    EXPECT_EQ(l.X1, c.X1 + 7);
    EXPECT_EQ(r.X1, c.X2 - JqGetRectW(r) - 7);
    EXPECT_EQ(l.Y1, (25 - JqGetRectH(l)) / 2);
    EXPECT_EQ(second->ValueText()->OnGetColor(), second->CaptionView()->OnGetColor());
}

} // namespace
