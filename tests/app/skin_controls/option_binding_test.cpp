// An option button bound to a property of the TV binding: each step reaches the middleware.
#include "app/MainAppSingletons.h"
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

} // namespace
