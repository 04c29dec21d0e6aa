// An option button bound to a property of the TV binding: each step reaches the middleware; over
// the application's own option database it shows the option's caption and choice.
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Controls.h"
#include "tests/app/skin_controls/skin_fixture.h"
#include "tests/support/binding/binding_fixture.h"

namespace {

using skin_test::kModeOption;
using skin_test::TestModule;

class OptionBindingTest : public binding_test::BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        auto* db = Lock(MainApp::TheOptionDB());
        module = JqNew<TestModule>();
        db->OnSetModule(1, module);
    }
    void TearDown() override {
        MainApp::TheOptionDB()->OnSetModule(1, nullptr);
        BindingTest::TearDown();
    }
    TestModule* module{};
};

TEST_F(OptionBindingTest, StepsWriteTheVolume) {
    module->mode.OnSetNum(101);
    module->mode.OnSetOffset(0);
    module->mode.OnSetRefValue(JqRef<&Wrapper::Wrapper::OnGetVolume, &Wrapper::Wrapper::OnSetVolume>(w_));
    auto* button = Lock(JqNew<SkinBin::OptionButton>());
    button->OnSetOptionType(kModeOption);
    EXPECT_EQ(button->CurrentIndex(), 33); // the middleware's volume
    sim::ClearCalls();
    button->ToggleOption(true);
    button->ToggleOption(true);
    EXPECT_EQ(Calls("HGL_SetVolume").size(), 2u);
    EXPECT_EQ(w_->OnGetVolume(), 35);
}

// The application's option database as the menus use it.
class RealOptionButtonTest : public binding_test::BindingTest {
protected:
    static std::string Ascii(XString s) {
        char text[64];
        JqStringToAnsi(s, text, sizeof text, '?');
        return text;
    }
    SkinBin::OptionButton* Button(int32_t id) {
        auto* button = Lock(JqNew<SkinBin::OptionButton>());
        button->OnSetOptionType(id);
        return button;
    }
};

TEST_F(RealOptionButtonTest, ShowsCaptionAndChoiceOfEachKind) {
    w_->OnSetMTS(1);
    w_->OnSetTimeZone(0); // Alaska, through the time-zone table
    struct Case {
        int32_t id;
        const char *caption, *value;
    } cases[] = {
        {0x02000000, "MTS", "Stereo"},         // labels of the module
        {0x02000006, "Dynamic Volume", "Off"}, // shared labels
        {0x03000002, "Time Zone", "Alaska"},   // value table
        {0x0400000B, "Key ID", "1"},           // made from the index
        {0x01000014, "Game Mode", "Off"},      // fixed caption
    };
    for (const Case& c : cases) {
        SkinBin::OptionButton* b = Button(c.id);
        EXPECT_EQ(Ascii(b->CaptionView()->OnGetString()), c.caption) << std::hex << c.id;
        EXPECT_EQ(Ascii(b->ValueText()->OnGetString()), c.value) << std::hex << c.id;
    }
    // A slider has no choice to show: the button keeps its own texts.
    SkinBin::OptionButton* slider = Button(0x02000004);
    EXPECT_EQ(Ascii(slider->ValueText()->OnGetString()), "Value");
    EXPECT_EQ(Ascii(slider->CaptionView()->OnGetString()), "SubMenuItem");
}

TEST_F(RealOptionButtonTest, StepsWriteAndTheOsdLockKeepsTheHeldChoice) {
    w_->OnSetMTS(2);
    SkinBin::OptionButton* b = Button(0x02000000);
    b->ToggleOption(true); // SAP wraps to Mono
    EXPECT_EQ(w_->OnGetMTS(), 0);
    EXPECT_EQ(Ascii(b->ValueText()->OnGetString()), "Mono");
    // The lock is the application binding's; the button shows what the set still holds.
    MainApp::TheWrapper()->SetOSDLock(true);
    b->ToggleOption(true);
    EXPECT_EQ(w_->OnGetMTS(), 0);
    EXPECT_EQ(b->CurrentIndex(), 0);
    EXPECT_EQ(Ascii(b->ValueText()->OnGetString()), "Mono");
    MainApp::TheWrapper()->SetOSDLock(false);
}

} // namespace
